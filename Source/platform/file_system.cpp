// The safe replacement of a file over the file-system interface.
#include "platform/file_system.h"

#include <cerrno>

namespace {

FILE_SYSTEM* current = nullptr;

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

  // Creates the first free name beside the target.
  int Create(const std::string& target, unsigned bits) {
    int rc = EEXIST;
    for (int n = 0; n < MAX_TEMPORARY_NAMES && rc == EEXIST; ++n) {
      const std::string name = temporary_file_name(target, n);
      rc = fs_.CreateExclusive(name, bits, handle_);
      if (rc == 0) name_ = name;
    }
    if (rc != 0) handle_ = -1;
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
  std::string name_;
};

}  // namespace

FILE_SYSTEM& file_system() { return current ? *current : posix_file_system(); }

FILE_SYSTEM* set_file_system(FILE_SYSTEM* file_system) {
  FILE_SYSTEM* previous = current;
  current = file_system;
  return previous;
}

std::string temporary_file_name(const std::string& target, int n) { return target + ".~kpv" + std::to_string(n); }

SAVE_RESULT replace_file_contents(FILE_SYSTEM& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string target;
  if (const int rc = resolve_target(fs, path, target)) return {SAVE_STEP::TARGET, rc};
  unsigned bits = 0666;
  const int found = fs.PermissionBits(target, bits);
  if (found != 0 && found != ENOENT) return {SAVE_STEP::TARGET, found};
  const bool existed = found == 0;
  bits &= 0777;

  C_TEMPORARY_FILE temporary(fs);
  if (const int rc = temporary.Create(target, existed ? bits : 0666)) return {SAVE_STEP::OPEN, rc};
  if (existed) {
    if (const int rc = fs.SetPermissionBits(temporary.Handle(), bits)) return {SAVE_STEP::PERMISSIONS, rc};
  }
  if (const int rc = fs.Write(temporary.Handle(), bytes)) return {SAVE_STEP::WRITE, rc};
  if (const int rc = fs.Sync(temporary.Handle())) return {SAVE_STEP::SYNC, rc};
  if (const int rc = temporary.Close()) return {SAVE_STEP::CLOSE, rc};

  // An existing target is swapped with the temporary file, which then holds the old contents
  // until the new name is on the disk; where the file system cannot swap, it is replaced.
  bool exchanged = false;
  int rc = existed ? fs.Exchange(temporary.Name(), target) : ENOENT;
  if (rc == 0) {
    exchanged = true;
  } else if (!existed || cannot_exchange(rc) || rc == ENOENT) {
    rc = fs.Rename(temporary.Name(), target);
    if (rc == 0) temporary.Keep();
  }
  if (rc != 0) return {SAVE_STEP::RENAME, rc};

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
