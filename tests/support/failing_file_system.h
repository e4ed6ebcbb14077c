#pragma once
// A file system for tests: the system's own, with one operation made to fail. The failing
// operation answers the error given without doing its work (a failing close still releases the
// file), so that a test can stop a save at any step. It can also kill its process at the n-th
// call, as a crash or a power cut would stop a save (a write killed in this way has written the
// first half of its bytes). It counts every call by operation. A test hands it to what saves.

#include <array>
#include <functional>
#include <string>

#include "platform/file_system.h"

enum class FS_OPERATION {
  READ_LINK,
  PERMISSION_BITS,
  CREATE,  // with a name or without
  LINK,
  SET_OWNER,
  SET_PERMISSIONS,
  WRITE,
  SYNC,
  CLOSE,
  EXCHANGE,
  RENAME,
  SYNC_DIRECTORY,
  REMOVE,
  NONE,  // nothing fails
};

class C_FAILING_FILE_SYSTEM : public FILE_SYSTEM {
 public:
  explicit C_FAILING_FILE_SYSTEM(FS_OPERATION failing = FS_OPERATION::NONE, int error = 0);
  C_FAILING_FILE_SYSTEM(const C_FAILING_FILE_SYSTEM&) = delete;
  C_FAILING_FILE_SYSTEM& operator=(const C_FAILING_FILE_SYSTEM&) = delete;

  int ReadLink(const std::string& path, std::string& target) override;
  int PermissionBits(const std::string& path, unsigned& bits) override;
  int CreateExclusive(const std::string& path, unsigned bits, int& handle) override;
  int CreateUnnamed(const std::string& directory, unsigned bits, int& handle) override;
  int Link(int handle, const std::string& path) override;
  int SetOwnerOf(int handle, const std::string& path) override;
  int SetPermissionBits(int handle, unsigned bits) override;
  int Write(int handle, std::span<const std::uint8_t> bytes) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Exchange(const std::string& first, const std::string& second) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncDirectory(const std::string& directory) override;
  int Remove(const std::string& path) override;

  int Calls(FS_OPERATION operation) const { return calls_[static_cast<std::size_t>(operation)]; }
  // Kills the process (SIGKILL) at the n-th call of any operation, counted from 1, before it is
  // done.
  void KillAtCall(int n) { kill_at_ = n; }
  // Answers EOPNOTSUPP to every creation of a file without a name, as a file system that cannot.
  void WithoutUnnamedFiles() { unnamed_ = false; }

 private:
  // Counts the call; true when it is to fail.
  bool Fails(FS_OPERATION operation);

  FS_OPERATION failing_;
  int error_;
  std::array<int, static_cast<std::size_t>(FS_OPERATION::NONE)> calls_{};
  int all_calls_ = 0;
  int kill_at_ = 0;
  bool unnamed_ = true;
};

// Runs a check as a user without the superuser's right to ignore permission bits: in a child
// process under the "nobody" ids when the tests run as root. True when the check held.
bool as_plain_user(const std::function<bool()>& check);
