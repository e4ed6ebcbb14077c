// The safe replacement of a file over the file-system interface.
#include "platform/file_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/directory.h"

namespace {

// A chain of symbolic links longer than this is taken for a loop, as the system does.
constexpr int MAX_LINKS = 40;
// Temporary names tried before a save gives up.
constexpr int MAX_TEMPORARY_NAMES = 1000;

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool cannot_exchange(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }
bool cannot_be_unnamed(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS; }

constexpr const char* TEMPORARY_PREFIX = ".~kpv";

// The name of a temporary file of a process, without its directory: the prefix, the process
// number, "-" and the number of the name among those a save tries.
std::string temporary_name(long process, int n) {
  return TEMPORARY_PREFIX + std::to_string(process) + "-" + std::to_string(n);
}

// The process that wrote a temporary file of this program, from its name; 0 for any other name.
// Only a name exactly as temporary_name makes it counts, so that a file of the user's that merely
// looks like one (".~kpv4000000-notes") is never taken for a leftover.
long temporary_writer(const std::string& name) {
  const std::string_view prefix = TEMPORARY_PREFIX;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char* const end = name.data() + name.size();
  long process = 0;
  int n = 0;
  const auto [dash, process_error] = std::from_chars(name.data() + prefix.size(), end, process);
  if (process_error != std::errc() || dash == end || *dash != '-') return 0;
  const auto [after, n_error] = std::from_chars(dash + 1, end, n);
  if (n_error != std::errc() || after != end) return 0;
  if (process <= 0 || process > std::numeric_limits<pid_t>::max() || n < 0 || n >= MAX_TEMPORARY_NAMES) return 0;
  return name == temporary_name(process, n) ? process : 0;  // written without leading zeros
}

// Removes the temporary files in the directory whose writers are gone: a save killed before its
// temporary file took the target's place, or before the old contents it held were removed.
void remove_stale_temporaries(FILE_SYSTEM& fs, const std::string& directory) {
  std::vector<DIRECTORY_ENTRY> entries;
  if (!list_directory(directory, entries)) return;
  for (const DIRECTORY_ENTRY& entry : entries) {
    const long writer = temporary_writer(entry.name);
    if (writer == 0 || writer == static_cast<long>(getpid())) continue;
    if (kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;  // still running
    fs.Remove(join_path(directory, entry.name));
  }
}

// Follows the links of the target's last component: the file a save replaces.
int resolve_target(FILE_SYSTEM& fs, const std::string& path, std::string& resolved) {
  resolved = path;
  for (int hops = 0; hops < MAX_LINKS; ++hops) {
    std::string text;
    const int rc = fs.ReadLink(resolved, text);
    if (rc == EINVAL || rc == ENOENT) return 0;  // no link (or nothing yet) at this name
    if (rc != 0) return rc;
    if (text.empty()) return ENOENT;
    resolved = text.front() == '/' ? text : directory_of(resolved) + "/" + text;
  }
  return ELOOP;
}

// The temporary file of a save while it is being written; removed on every failure.
class C_TEMPORARY_FILE {
 public:
  explicit C_TEMPORARY_FILE(FILE_SYSTEM& fs) : fs_(fs) {}
  ~C_TEMPORARY_FILE() {
    if (handle_ >= 0) fs_.Close(handle_);
    if (!name_.empty()) fs_.Remove(name_);
  }
  C_TEMPORARY_FILE(const C_TEMPORARY_FILE&) = delete;
  C_TEMPORARY_FILE& operator=(const C_TEMPORARY_FILE&) = delete;

  // Creates the file without a name in the target's directory where the file system can, else
  // under the first free name beside the target.
  int Create(const std::string& target, unsigned bits) {
    int rc = fs_.CreateUnnamed(directory_of(target), bits, handle_);
    if (rc == 0) {
      unnamed_ = true;
      return 0;
    }
    if (!cannot_be_unnamed(rc)) {
      handle_ = -1;
      return rc;
    }
    rc = EEXIST;
    for (int n = 0; n < MAX_TEMPORARY_NAMES && rc == EEXIST; ++n) {
      const std::string name = temporary_file_name(target, n);
      rc = fs_.CreateExclusive(name, bits, handle_);
      if (rc == 0) name_ = name;
    }
    if (rc != 0) handle_ = -1;
    return rc;
  }
  // Gives a file without a name the target's name when there is no file there (then it is in
  // place and kept), else a temporary name beside it. Nothing to do for a named file.
  int Name(const std::string& target, bool existed, bool& in_place) {
    in_place = false;
    if (!unnamed_) return 0;
    if (!existed) {
      const int rc = fs_.Link(handle_, target);
      if (rc != EEXIST) {
        in_place = rc == 0;
        return rc;
      }
    }
    int rc = EEXIST;
    for (int n = 0; n < MAX_TEMPORARY_NAMES && rc == EEXIST; ++n) {
      const std::string name = temporary_file_name(target, n);
      rc = fs_.Link(handle_, name);
      if (rc == 0) name_ = name;
    }
    return rc;
  }
  int Close() {
    const int rc = fs_.Close(handle_);
    handle_ = -1;
    return rc;
  }
  // The file now holds what must stay (or has been renamed): it is no longer removed.
  void Keep() { name_.clear(); }

  int Handle() const { return handle_; }
  const std::string& Name() const { return name_; }

 private:
  FILE_SYSTEM& fs_;
  int handle_ = -1;
  bool unnamed_ = false;
  std::string name_;
};

}  // namespace

std::string temporary_file_name(const std::string& target, int n) {
  return join_path(directory_of(target), temporary_name(getpid(), n));
}

SAVE_RESULT replace_file_contents(FILE_SYSTEM& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string target;
  if (const int rc = resolve_target(fs, path, target)) return {SAVE_STEP::TARGET, rc};
  unsigned bits = 0666;
  const int found = fs.PermissionBits(target, bits);
  if (found != 0 && found != ENOENT) return {SAVE_STEP::TARGET, found};
  const bool existed = found == 0;
  bits &= 0777;

  remove_stale_temporaries(fs, directory_of(target));
  C_TEMPORARY_FILE temporary(fs);
  if (const int rc = temporary.Create(target, existed ? bits : 0666)) return {SAVE_STEP::OPEN, rc};
  if (existed) {
    // The owner first: giving a file away clears its set-user and set-group bits.
    if (const int rc = fs.SetOwnerOf(temporary.Handle(), target)) return {SAVE_STEP::PERMISSIONS, rc};
    if (const int rc = fs.SetPermissionBits(temporary.Handle(), bits)) return {SAVE_STEP::PERMISSIONS, rc};
  }
  if (const int rc = fs.Write(temporary.Handle(), bytes)) return {SAVE_STEP::WRITE, rc};
  if (const int rc = fs.Sync(temporary.Handle())) return {SAVE_STEP::SYNC, rc};
  bool in_place = false;
  if (const int rc = temporary.Name(target, existed, in_place)) return {SAVE_STEP::RENAME, rc};
  if (const int rc = temporary.Close()) {
    if (in_place) fs.Remove(target);  // there was no file before the save, and there is none after it
    return {SAVE_STEP::CLOSE, rc};
  }

  // An existing target is swapped with the temporary file, which then holds the old contents
  // until the new name is on the disk; where the file system cannot swap, it is replaced. A new
  // file given the target's name at once is in place already.
  bool exchanged = false;
  if (!in_place) {
    int rc = existed ? fs.Exchange(temporary.Name(), target) : ENOENT;
    if (rc == 0) {
      exchanged = true;
    } else if (!existed || cannot_exchange(rc) || rc == ENOENT) {
      rc = fs.Rename(temporary.Name(), target);
      if (rc == 0) temporary.Keep();
    }
    if (rc != 0) return {SAVE_STEP::RENAME, rc};
  }

  const int synced = fs.SyncDirectory(directory_of(target));
  if (synced == 0) return {};  // an exchanged temporary file, the old contents, is removed now
  if (exchanged) {
    // The old contents go back in place, and the new ones are removed with the temporary name;
    // should the swap back fail, the old contents are kept under the temporary name.
    if (fs.Exchange(temporary.Name(), target) != 0) temporary.Keep();
  } else if (!existed) {
    fs.Remove(target);  // there was no file before the save, and there is none after it
  }
  return {SAVE_STEP::SYNC_DIRECTORY, synced};
}
