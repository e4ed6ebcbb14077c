/*
 * Stands between a test and posix_file_system(): an override asks Fails() whether to answer error_
 * or pass the call on, and that question also counts the call and may kill the process. Write and
 * Close do real work before asking, so that a half-written file or a released handle is what
 * remains. as_plain_user is separate: it runs a check under ids that permission bits bind.
 */
#include "support/failing_file_system.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

C_FAILING_FILE_SYSTEM::C_FAILING_FILE_SYSTEM(FS_OPERATION failing, int error)
    : failing_(failing), error_(error) {}

bool C_FAILING_FILE_SYSTEM::Fails(FS_OPERATION operation) {
  // NONE must not come in here: it is the size of calls_, so it would index one past the end.
  ++calls_[static_cast<std::size_t>(operation)];
  // Compared after the increment, so KillAtCall(1) stops the first call and the initial 0 matches
  // none.
  if (++all_calls_ == kill_at_) raise(SIGKILL);
  return operation == failing_;
}

int C_FAILING_FILE_SYSTEM::ReadLink(const std::string& path, std::string& target) {
  return Fails(FS_OPERATION::READ_LINK) ? error_ : posix_file_system().ReadLink(path, target);
}

int C_FAILING_FILE_SYSTEM::PermissionBits(const std::string& path, unsigned& bits) {
  return Fails(FS_OPERATION::PERMISSION_BITS) ? error_ : posix_file_system().PermissionBits(path, bits);
}

int C_FAILING_FILE_SYSTEM::CreateExclusive(const std::string& path, unsigned bits, int& handle) {
  return Fails(FS_OPERATION::CREATE) ? error_ : posix_file_system().CreateExclusive(path, bits, handle);
}

int C_FAILING_FILE_SYSTEM::CreateUnnamed(const std::string& directory, unsigned bits, int& handle) {
  if (Fails(FS_OPERATION::CREATE)) return error_;
  // The refusal is already counted under CREATE, so a caller that falls back to CreateExclusive
  // makes two CREATE calls.
  if (!unnamed_) return EOPNOTSUPP;
  return posix_file_system().CreateUnnamed(directory, bits, handle);
}

int C_FAILING_FILE_SYSTEM::Link(int handle, const std::string& path) {
  return Fails(FS_OPERATION::LINK) ? error_ : posix_file_system().Link(handle, path);
}

int C_FAILING_FILE_SYSTEM::SetOwnerOf(int handle, const std::string& path) {
  return Fails(FS_OPERATION::SET_OWNER) ? error_ : posix_file_system().SetOwnerOf(handle, path);
}

int C_FAILING_FILE_SYSTEM::SetPermissionBits(int handle, unsigned bits) {
  return Fails(FS_OPERATION::SET_PERMISSIONS) ? error_ : posix_file_system().SetPermissionBits(handle, bits);
}

int C_FAILING_FILE_SYSTEM::Write(int handle, std::span<const std::uint8_t> bytes) {
  // This call is not counted yet, hence the + 1: with kill_at_ 4 and three calls made, 2 of 5
  // bytes are written before the kill.
  if (all_calls_ + 1 == kill_at_) posix_file_system().Write(handle, bytes.first(bytes.size() / 2));
  return Fails(FS_OPERATION::WRITE) ? error_ : posix_file_system().Write(handle, bytes);
}

int C_FAILING_FILE_SYSTEM::Sync(int handle) {
  return Fails(FS_OPERATION::SYNC) ? error_ : posix_file_system().Sync(handle);
}

int C_FAILING_FILE_SYSTEM::Close(int handle) {
  // Closed before Fails() is asked, so a made-up error does not leak the handle.
  const int rc = posix_file_system().Close(handle);
  return Fails(FS_OPERATION::CLOSE) ? error_ : rc;
}

int C_FAILING_FILE_SYSTEM::Exchange(const std::string& first, const std::string& second) {
  return Fails(FS_OPERATION::EXCHANGE) ? error_ : posix_file_system().Exchange(first, second);
}

int C_FAILING_FILE_SYSTEM::Rename(const std::string& from, const std::string& to) {
  return Fails(FS_OPERATION::RENAME) ? error_ : posix_file_system().Rename(from, to);
}

int C_FAILING_FILE_SYSTEM::SyncDirectory(const std::string& directory) {
  return Fails(FS_OPERATION::SYNC_DIRECTORY) ? error_ : posix_file_system().SyncDirectory(directory);
}

int C_FAILING_FILE_SYSTEM::Remove(const std::string& path) {
  return Fails(FS_OPERATION::REMOVE) ? error_ : posix_file_system().Remove(path);
}

bool as_plain_user(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  // Root given up by setuid cannot be regained, so a child gives it up; what the check changes in
  // memory is lost with it.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first, because a process that has dropped its user id may no longer change
    // it.
    const bool held = setgid(65534) == 0 && setuid(65534) == 0 && check();
    // _exit skips the exit handlers and unflushed stream buffers inherited from the parent.
    _exit(held ? 0 : 1);
  }
  int status = 0;
  // A failed fork or a child ended by a signal counts as a check that did not hold.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
