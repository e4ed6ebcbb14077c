#pragma once
// Data-file containers: a small read-only file system inside one file (256-byte blocks, a
// superblock, 64-byte inodes, directories of named entries, objects read as byte streams of
// little-endian records). The language files of the program are such containers.
//
// Every number taken from the file (block numbers, inode numbers, sizes, text lengths) is checked
// against the file before it is used: a damaged container gives an error code, never a read
// outside the file or the caller's buffers.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DATA_ERROR {
constexpr int NOT_FOUND = 2, NOT_OPEN = 9, NO_MEMORY = 12, INVALID = 22, CACHE_FULL = 34;
}

struct DATA_INODE {
  std::uint32_t size = 0;
  std::uint32_t created = 0;
  std::uint32_t modified = 0;
  std::array<std::uint16_t, 21> direct{};
  std::uint16_t single_indirect = 0;
  std::uint16_t double_indirect = 0;
  std::uint16_t link = 0;  // bit 15 directory, bits 0-14 entry count; 0 = not in use

  bool InUse() const { return link != 0; }
  bool IsDirectory() const { return (link & 0x8000) != 0; }
};

struct DATA_DIRECTORY_ENTRY {
  std::uint32_t inode = 0;
  std::int16_t object_id = 0;
  std::string name;
};

class C_DATA_OBJECT;

class C_DATA_FILE {
 public:
  static constexpr std::size_t BLOCK_SIZE = 256;
  static constexpr std::size_t INODE_SIZE = 64;
  static constexpr std::uint16_t MAGIC = 0x05AF;
  static constexpr int MAX_NAME = 64;
  // The characters a counted text holds: bits 0 to 14 of its length word count them (bit 15 marks
  // characters stored in 16 bits). Whatever is written into a container is held to it.
  static constexpr int MAX_TEXT = 0x7FFF;
  static constexpr std::uint32_t MAX_INODE_BLOCKS = 1106;
  static constexpr std::uint32_t MAX_OBJECT_BLOCKS = 16533;
  static constexpr const char* SIGNATURE = "Zinc Data File Version 4.21";

  // Opens the container: a name with a directory part is opened as given; a bare name is looked
  // up along the kit's search path (see set_data_search_path).
  explicit C_DATA_FILE(const std::string& name);
  ~C_DATA_FILE();
  C_DATA_FILE(const C_DATA_FILE&) = delete;
  C_DATA_FILE& operator=(const C_DATA_FILE&) = delete;

  int Error() const { return error_; }
  int Version() const { return major_ * 100 + minor_; }
  const std::string& Path() const { return path_; }

  // Makes the directory named by the path current: 0, or -1 (the current directory stays).
  int ChDir(const std::string& path);

  // Walks the entries of the current directory; false when the walk is over. The walk cursor
  // belongs to this file, so walks over different containers never disturb each other.
  bool FindFirst(const std::string& pattern, std::string& name);
  bool FindNext(std::string& name);
  bool FindFirstId(int object_id, std::string& name);
  bool FindNextId(std::string& name);

  // Lower-level access used by the objects and by tools that list a container.
  bool ReadInode(std::uint32_t number, DATA_INODE& inode);
  // Maps a logical block of an object to its block in the file; 0 when the inode does not
  // name a valid block for it.
  std::uint16_t MapBlock(const DATA_INODE& inode, std::uint32_t logical);
  bool ReadBlock(std::uint16_t block, std::uint8_t* buffer);
  // The entries of a directory inode, in stored order; false when the directory is damaged.
  bool ReadDirectory(std::uint32_t inode, std::vector<DATA_DIRECTORY_ENTRY>& entries);
  // The inode of the directory named by a path, starting at the current directory.
  bool ResolvePath(const std::string& path, std::uint32_t& inode);
  std::uint32_t CurrentDirectory() const { return current_; }
  void SetError(int error) { error_ = error; }

 private:
  friend class C_DATA_OBJECT;
  bool ReadBytes(std::uint64_t offset, std::uint8_t* buffer, std::size_t count);
  // The bytes of a block in memory, or null when the file does not hold it.
  const std::uint8_t* Block(std::uint16_t block) const;
  std::uint16_t InodeBlockStart(std::uint32_t k);
  bool FindMatching(std::string& name);

  // The container is read in pieces of CHUNK_BLOCKS blocks, each when a read first reaches it, and
  // kept in memory while the file is open (block numbers reach 65,535 blocks at most, so no more
  // than that is read). A container opened only to check its version or to list a few entries
  // reads a few pieces, not the whole file. The file stays open until the container closes, so a
  // piece is read from the file that was opened even if another has taken its name since.
  static constexpr std::size_t CHUNK_BLOCKS = 64;
  static constexpr std::size_t CHUNK_SIZE = CHUNK_BLOCKS * BLOCK_SIZE;
  // The piece holding a byte of the file, read if need be; null when it cannot be read whole.
  const std::uint8_t* Chunk(std::size_t index) const;
  mutable std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
  bool open_ = false;
  std::uint64_t file_size_ = 0;
  // Directories read once, by inode (the container never changes while it is open).
  std::map<std::uint32_t, std::vector<DATA_DIRECTORY_ENTRY>> directories_;
  std::string path_;
  int error_ = 0;
  int major_ = 0, minor_ = 0;
  std::array<std::uint8_t, BLOCK_SIZE> super_{};
  std::uint32_t current_ = 0;

  // The find walk of this file.
  std::vector<DATA_DIRECTORY_ENTRY> walk_;
  std::size_t walk_index_ = 0;
  bool walk_by_id_ = false;
  std::string walk_pattern_;
  std::uint16_t walk_id_ = 0;
};

// One object of a container, opened for reading.
class C_DATA_OBJECT {
 public:
  C_DATA_OBJECT(C_DATA_FILE& file, const std::string& name);
  // The object of an entry of a directory already read (ReadDirectory): opened without looking
  // its name up again, so that a caller walking a large directory reads it once.
  C_DATA_OBJECT(C_DATA_FILE& file, const DATA_DIRECTORY_ENTRY& entry);
  int Error() const { return error_; }
  std::int16_t ObjectId() const { return object_id_; }
  std::uint32_t Size() const { return inode_.size; }
  std::uint32_t Position() const { return position_; }

  // Reads up to count bytes at the position: the bytes read (0 at the end), or -1 on error. The
  // many small reads of a record that stay in the block last read from are taken from it here.
  int Read(void* buffer, std::size_t count) {
    const std::uint32_t in_block = position_ % C_DATA_FILE::BLOCK_SIZE;
    if (block_ && error_ == 0 && position_ / C_DATA_FILE::BLOCK_SIZE == block_logical_ &&
        count <= C_DATA_FILE::BLOCK_SIZE - in_block && position_ <= inode_.size && count <= inode_.size - position_) {
      std::memcpy(buffer, block_ + in_block, count);
      position_ += static_cast<std::uint32_t>(count);
      return static_cast<int>(count);
    }
    return ReadAcross(buffer, count);
  }
  int Read(std::uint8_t& value) { return Read(&value, 1); }
  int Read(std::int8_t& value) { return Read(&value, 1); }
  int Read(std::uint16_t& value);
  int Read(std::int16_t& value);
  int Read(std::uint32_t& value);
  int Read(std::int32_t& value);

  // Reads a counted text of at most `maximum` characters: the bytes consumed, or -1 when it is
  // longer (the position then goes back to its length word) or the object has an error.
  int ReadText(std::string& text, int maximum);
  // Reads a counted text of any length that fits in the object.
  int ReadText(std::string& text) { return ReadText(text, C_DATA_FILE::MAX_TEXT); }

 private:
  // Read when the bytes wanted leave the block last read from, or at the object's end.
  int ReadAcross(void* buffer, std::size_t count);

  C_DATA_FILE& file_;
  DATA_INODE inode_;
  std::uint32_t position_ = 0;
  int error_ = 0;
  std::int16_t object_id_ = 0;
  // The block last read from, so that the many small reads of a record map their block once.
  std::uint32_t block_logical_ = UINT32_MAX;
  const std::uint8_t* block_ = nullptr;
};

// Directories that a bare container name is looked for in, in order. Set by the application.
void set_data_search_path(const std::vector<std::string>& directories);
const std::vector<std::string>& data_search_path();

// Visits every directory of the container from the root, depth first, each inode once (a
// directory that names itself or an ancestor is not entered again), to a bounded depth.
// The visitor gets the path ("~"-separated, root "~") and the entry.
// Answers false when a directory could not be read.
bool data_file_walk(C_DATA_FILE& file,
                    const std::function<void(const std::string& path, const DATA_DIRECTORY_ENTRY& entry,
                                             const DATA_INODE& inode)>& visit);
