#pragma once
// The file system as the program's saves use it, and the safe replacement of a file.
//
// A save never writes into the file it replaces. The new contents go into a temporary file in the
// target's directory, with the target's permission bits and, where the user may, its owner and
// group; they reach the disk, and then take the target's place in one step; the directory is synced
// afterwards. The temporary file has no name while it is written where the file system allows
// that (a killed save leaves nothing behind); elsewhere it is created exclusively (never an
// existing file, never through a symbolic link) under a hidden name that holds the number of the
// process writing it, ".~kpv<process>-<n>", which adds no length to the target's name. Such a file
// left by a process that is gone is removed by the next save into that directory. A target that
// is a symbolic link is replaced where the link points, but a link in a sticky directory that
// others may write into is followed only when it belongs to the user or to the directory's owner.
// When any step fails the existing file is left as it was, byte for byte, and the temporary file
// is removed. A file-size limit makes a write fail with EFBIG rather than end the program.
//
// Every operation answers 0 or the system's error number (errno), so that tests can hand a file
// system of their own to what saves, in the place of the system's, and fail any step.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

class FILE_SYSTEM {
 public:
  virtual ~FILE_SYSTEM() = default;

  // The text of a symbolic link; EINVAL when the path is no link, ENOENT when nothing is there,
  // EACCES for a link in a sticky directory that others may write into, owned neither by the user
  // nor by the directory's owner (as the system's protection of such links has it). The link
  // checked is the link read, in one step: one swapped in meanwhile is not followed unchecked.
  virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // The permission bits of an existing file, the one at the path itself; ENOENT when there is
  // none, EISDIR for a directory, ELOOP for a symbolic link (a save follows the target's links
  // first: one there now was put there since) and EINVAL for anything else that is no plain file.
  virtual int PermissionBits(const std::string& path, unsigned& bits) = 0;
  // Creates a new file for writing with the permission bits (less the process's mask); EEXIST
  // when the name is taken, by a link too.
  virtual int CreateExclusive(const std::string& path, unsigned bits, int& handle) = 0;
  // Creates a new file without a name in the directory, for writing, with the permission bits
  // (less the process's mask); EOPNOTSUPP, EISDIR or EINVAL where the file system cannot.
  virtual int CreateUnnamed(const std::string& directory, unsigned bits, int& handle) = 0;
  // Gives an open file made by CreateUnnamed a name; EEXIST when the name is taken.
  virtual int Link(int handle, const std::string& path) = 0;
  // Gives an open file the owner and group of the file at the path itself (ELOOP for a symbolic
  // link, as above), as far as the user may (a user who may not give a file away keeps it, and
  // the group where it is one of theirs).
  virtual int SetOwnerOf(int handle, const std::string& path) = 0;
  // Sets the permission bits of an open file exactly.
  virtual int SetPermissionBits(int handle, unsigned bits) = 0;
  // Writes all the bytes.
  virtual int Write(int handle, std::span<const std::uint8_t> bytes) = 0;
  // Brings the file's data to the disk.
  virtual int Sync(int handle) = 0;
  virtual int Close(int handle) = 0;
  // Swaps the files of two names in one step; EINVAL, ENOSYS or EOPNOTSUPP where the file system
  // cannot.
  virtual int Exchange(const std::string& first, const std::string& second) = 0;
  // Gives a file another name, replacing a file of that name in one step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Brings a directory's entries to the disk.
  virtual int SyncDirectory(const std::string& directory) = 0;
  virtual int Remove(const std::string& path) = 0;
};

// The system's file system.
FILE_SYSTEM& posix_file_system();


// The steps of a safe replacement, in order.
enum class SAVE_STEP {
  NONE,            // success
  TARGET,          // following the target's links, reading its permission bits
  OPEN,            // creating the temporary file
  PERMISSIONS,     // giving it the target's owner and permission bits
  WRITE,
  SYNC,
  CLOSE,
  RENAME,          // putting it in the target's place
  SYNC_DIRECTORY,  // bringing the new name to the disk
};

struct SAVE_RESULT {
  SAVE_STEP step = SAVE_STEP::NONE;  // the step that failed
  int error = 0;                     // its error number; 0 on success
  bool Ok() const { return error == 0; }
};

// Replaces the file at the path (or creates it) with the bytes, safely as described above.
SAVE_RESULT replace_file_contents(FILE_SYSTEM& file_system, const std::string& path,
                                  std::span<const std::uint8_t> bytes);

// The name of this process's n-th temporary file beside a target: ".~kpv<process>-<n>" in the
// target's directory.
std::string temporary_file_name(const std::string& target, int n);

// Opens an existing file for reading, and only a regular file: the open never waits (a named pipe
// with no writer, a device or a socket cannot hold the program), and what was opened is checked
// before a byte is read. Answers 0 with the open stream, or the error number with none: ENOENT
// when nothing is there, EISDIR for a directory, EINVAL for anything else that is no regular file.
int open_regular_file(const std::string& path, std::FILE*& file);
