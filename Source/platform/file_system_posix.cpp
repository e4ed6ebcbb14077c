// The file-system interface over POSIX calls.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace {

// The longest link text read.
constexpr std::size_t MAX_LINK_TEXT = 1 << 16;

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_in_directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An open handle, closed when it goes.
class C_HANDLE {
 public:
  explicit C_HANDLE(int handle) : handle_(handle) {}
  ~C_HANDLE() {
    if (handle_ >= 0) close(handle_);
  }
  C_HANDLE(const C_HANDLE&) = delete;
  C_HANDLE& operator=(const C_HANDLE&) = delete;
  operator int() const { return handle_; }

 private:
  int handle_;
};

// A link in a sticky directory that others may write into (such as /tmp) is followed only when it
// belongs to the user or to the directory's owner: another user may have planted it there.
bool link_protected(const struct stat& link, const struct stat& directory) {
  const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != geteuid() && link.st_uid != directory.st_uid;
}

// The status of the file at a path itself: a link there is not followed but answered ELOOP (the
// links of a save's target are followed before, so one found now came after).
int status_of(const std::string& path, struct stat& status) {
  if (fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return S_ISLNK(status.st_mode) ? ELOOP : 0;
}

// A write beyond the file-size limit fails with EFBIG instead of ending the program.
void ignore_file_size_signal() {
  static const bool ignored = [] {
    struct sigaction action {};
    if (sigaction(SIGXFSZ, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
      action.sa_handler = SIG_IGN;
      sigaction(SIGXFSZ, &action, nullptr);
    }
    return true;
  }();
  (void)ignored;
}

class C_POSIX_FILE_SYSTEM : public FILE_SYSTEM {
 public:
  int ReadLink(const std::string& path, std::string& target) override {
    // The directory and the link are each opened once and asked everything through their
    // handles, so that the link whose owner is checked is the link whose text is read: a link
    // put in the name's place meanwhile is never followed unchecked.
    const C_HANDLE directory(open(directory_of(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (directory < 0) return errno;
    const C_HANDLE link(openat(directory, name_in_directory(path).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (link < 0) return errno;
    struct stat link_status {}, directory_status {};
    if (fstat(link, &link_status) != 0 || fstat(directory, &directory_status) != 0) return errno;
    if (!S_ISLNK(link_status.st_mode)) return EINVAL;
    if (link_protected(link_status, directory_status)) return EACCES;
    std::vector<char> buffer(256);
    for (;;) {
      const ssize_t n = readlinkat(link, "", buffer.data(), buffer.size());
      if (n < 0) return errno;
      if (static_cast<std::size_t>(n) < buffer.size()) {
        target.assign(buffer.data(), static_cast<std::size_t>(n));
        return 0;
      }
      if (buffer.size() >= MAX_LINK_TEXT) return ENAMETOOLONG;
      buffer.resize(buffer.size() * 2);
    }
  }

  int PermissionBits(const std::string& path, unsigned& bits) override {
    struct stat status {};
    if (const int rc = status_of(path, status)) return rc;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return EINVAL;
    bits = static_cast<unsigned>(status.st_mode) & 07777u;
    return 0;
  }

  int CreateExclusive(const std::string& path, unsigned bits, int& handle) override {
    handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(bits));
    return handle < 0 ? errno : 0;
  }

  int CreateUnnamed(const std::string& directory, unsigned bits, int& handle) override {
#ifdef O_TMPFILE
    handle = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(bits));
    return handle < 0 ? errno : 0;
#else
    (void)directory;
    (void)bits;
    handle = -1;
    return EOPNOTSUPP;
#endif
  }

  int Link(int handle, const std::string& path) override {
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int error = errno;
    if (error != ENOENT) return error;
    // Without /proc mounted the file is named by its handle itself.
    return linkat(handle, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
  }

  int SetOwnerOf(int handle, const std::string& path) override {
    struct stat wanted {}, own {};
    if (const int rc = status_of(path, wanted)) return rc;
    if (fstat(handle, &own) != 0) return errno;
    if (wanted.st_uid == own.st_uid && wanted.st_gid == own.st_gid) return 0;
    if (fchown(handle, wanted.st_uid, wanted.st_gid) == 0) return 0;
    if (errno != EPERM) return errno;
    // A user who may not give the file away keeps it, with the group where it is one of theirs.
    if (wanted.st_gid != own.st_gid && fchown(handle, static_cast<uid_t>(-1), wanted.st_gid) != 0 && errno != EPERM) {
      return errno;
    }
    return 0;
  }

  int SetPermissionBits(int handle, unsigned bits) override {
    return fchmod(handle, static_cast<mode_t>(bits)) == 0 ? 0 : errno;
  }

  int Write(int handle, std::span<const std::uint8_t> bytes) override {
    ignore_file_size_signal();
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(handle, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return EIO;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int Sync(int handle) override {
    while (fsync(handle) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }

  int Close(int handle) override {
    // An interrupted close has closed the file all the same; its data are on the disk already.
    return close(handle) == 0 || errno == EINTR ? 0 : errno;
  }

  int Exchange(const std::string& first, const std::string& second) override {
    return renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int SyncDirectory(const std::string& directory) override {
    const int handle = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return errno;
    const int rc = Sync(handle);
    close(handle);
    // A file system that cannot sync a directory has nothing more to bring to the disk.
    return rc == EINVAL ? 0 : rc;
  }

  int Remove(const std::string& path) override { return unlink(path.c_str()) == 0 ? 0 : errno; }
};

}  // namespace

int open_regular_file(const std::string& path, std::FILE*& file) {
  file = nullptr;
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return errno;
  struct stat status {};
  int rc = fstat(handle, &status) == 0 ? 0 : errno;
  if (rc == 0 && S_ISDIR(status.st_mode)) rc = EISDIR;
  if (rc == 0 && !S_ISREG(status.st_mode)) rc = EINVAL;
  // Reads of a regular file never wait; the flag goes so that the stream reads as it always does.
  if (rc == 0 && fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) rc = errno;
  if (rc == 0) {
    file = fdopen(handle, "rb");
    if (!file) rc = errno;
  }
  if (rc != 0) close(handle);
  return rc;
}

FILE_SYSTEM& posix_file_system() {
  static C_POSIX_FILE_SYSTEM system;
  return system;
}
