/*
 * Reads a container file that holds its own tree of directories and objects, addressed by inodes
 * and 16-bit block numbers. The constructor finds and checks the file and leaves the root as
 * current directory. From then on a name is looked up through ReadDirectory, its inode through
 * ReadInode, and each part of its data through MapBlock and Block, which loads the file in chunks
 * on demand and keeps them. C_DATA_OBJECT adds a read position over one inode, and its reads are
 * only as good as the file object it refers to, which must outlive it.
 */
#include "kit/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <type_traits>

#include "platform/directory.h"
#include "platform/file_system.h"

namespace {

// Shared by every container opened afterwards; files already open keep the path they found.
std::vector<std::string> search_path;

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) {
  // Each byte is widened before its shift, since a high byte shifted by 24 would not fit a signed
  // int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A little-endian number read from an object. A short read leaves the bytes past the object's end
// as the value held them.
template <class T>
int read_number(C_DATA_OBJECT& object, T& value) {
  using UNSIGNED = std::make_unsigned_t<T>;
  // The buffer starts out holding the old value, which is what a short read leaves in place. If
  // value is 0x1234 and only the byte 0xAB remains, the buffer goes from 34 12 to AB 12 and the
  // result is 0x12AB. With nothing read, or on an error, value is not touched.
  auto bits = static_cast<UNSIGNED>(value);
  std::uint8_t b[sizeof bits];
  for (std::size_t i = 0; i < sizeof b; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  const int n = object.Read(b, sizeof b);
  if (n > 0) {
    bits = 0;
    for (std::size_t i = sizeof b; i-- > 0;) bits = static_cast<UNSIGNED>(bits << 8 | b[i]);
    value = static_cast<T>(bits);
  }
  return n;
}

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Splits a "~"-separated path into its parts, keeping empty parts (they mean the root).
std::vector<std::string> split_path(const std::string& path) {
  // There is always at least one part: "~A~B" gives "", "A", "B", and an empty path gives one
  // empty part.
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '~') {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(part);
  return parts;
}

// Reads one directory entry from a directory's bytes; false at the end or on a damaged entry.
bool parse_entry(const std::vector<std::uint8_t>& bytes, std::size_t& at, DATA_DIRECTORY_ENTRY& entry, bool& damaged) {
  damaged = false;
  if (at >= bytes.size()) return false;
  // The subtraction cannot wrap, because at only moves over bytes that an earlier need() has
  // confirmed.
  auto need = [&](std::size_t n) { return bytes.size() - at >= n; };
  // The comma expression sets the flag and returns false, which is how the caller tells damage
  // from a regular end.
  if (!need(2)) return damaged = true, false;
  std::uint32_t inode = get16(&bytes[at]);
  at += 2;
  // 0xFFFF is an escape: the real inode number follows in four bytes. An entry thus takes 10 bytes
  // plus its name, or 14 with the escape.
  if (inode == 0xFFFF) {
    if (!need(4)) return damaged = true, false;
    inode = get32(&bytes[at]);
    at += 4;
  }
  if (!need(8)) return damaged = true, false;
  entry.inode = inode;
  entry.object_id = static_cast<std::int16_t>(get16(&bytes[at]));
  at += 6;  // object id and two reserved words
  const std::uint16_t length_word = get16(&bytes[at]);
  at += 2;
  const std::size_t n = length_word & C_DATA_FILE::MAX_TEXT;
  // The top bit of the length word marks a name stored with two bytes a character; the length
  // counts characters, so the name "AB" then takes 4 bytes. Only the low byte of each is kept.
  const std::size_t width = (length_word & 0x8000) ? 2 : 1;
  if (n > static_cast<std::size_t>(C_DATA_FILE::MAX_NAME) || !need(n * width)) return damaged = true, false;
  entry.name.clear();
  for (std::size_t i = 0; i < n; ++i) entry.name.push_back(static_cast<char>(bytes[at + i * width]));
  at += n * width;
  return true;
}

}  // namespace

void set_data_search_path(const std::vector<std::string>& directories) { search_path = directories; }
const std::vector<std::string>& data_search_path() { return search_path; }

C_DATA_FILE::C_DATA_FILE(const std::string& name) {
  // The file part ends at the first "~"; what follows names a place inside the container.
  std::string file_name = name.substr(0, name.find('~'));
  if (file_name.empty()) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  path_ = file_name;
  // The search applies only to a name without a slash and only while a search path is set;
  // otherwise the name is opened as it stands.
  if (file_name.find('/') == std::string::npos && !search_path.empty()) {
    // A bare name is taken from the search path only, never from whatever directory the
    // process happens to run in.
    path_.clear();
    for (const std::string& dir : search_path) {
      // An empty entry would turn the candidate into "/name" and look in the root directory of the
      // system.
      if (dir.empty()) continue;
      const std::string candidate = dir + "/" + file_name;
      if (is_regular_file(candidate)) {
        path_ = candidate;
        break;
      }
    }
    if (path_.empty()) {
      error_ = DATA_ERROR::NOT_FOUND;
      return;
    }
  }
  if (!is_regular_file(path_)) {
    error_ = DATA_ERROR::NOT_FOUND;
    return;
  }
  std::FILE* file = nullptr;
  // EINVAL is reported as a missing file; other codes from the open are passed on unchanged in
  // error_.
  if (const int rc = open_regular_file(path_, file)) {
    error_ = rc == EINVAL ? DATA_ERROR::NOT_FOUND : rc;
    return;
  }
  file_.reset(file);
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || status.st_size < 0) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  // No block past number 65,535 can be named, so no more than that is ever read.
  constexpr std::uint64_t LIMIT = 65536ull * BLOCK_SIZE;
  file_size_ = std::min<std::uint64_t>(static_cast<std::uint64_t>(status.st_size), LIMIT);
  // Rounds up, so a last partial chunk gets a slot too. The slots start empty and Chunk fills them
  // when first needed.
  chunks_.resize(static_cast<std::size_t>((file_size_ + CHUNK_SIZE - 1) / CHUNK_SIZE));
  // Set before the checks below, because ReadBytes, Block and ReadInode refuse to work without it.
  // A file that fails those checks therefore has open_ set and error_ as well, and callers must
  // test error_.
  open_ = true;
  if (file_size_ < BLOCK_SIZE || !ReadBytes(0, super_.data(), BLOCK_SIZE)) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  major_ = super_[64];
  minor_ = super_[65];
  if (major_ == 3 && minor_ == 0) {  // 3.0 files read as 3.2
    // Only the copy in memory is changed; the file is not written.
    minor_ = 2;
    super_[65] = 2;
    super_[25] = '2';
    super_[80] = super_[81] = 0;
  }
  if (get16(&super_[66]) != MAGIC || major_ < 3) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  // The root directory is inode 0. Path lookups start from it, so a container without a readable
  // root is refused here.
  DATA_INODE root;
  if (!ReadInode(0, root) || !root.IsDirectory()) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  current_ = 0;
}

C_DATA_FILE::~C_DATA_FILE() = default;

// Answers one chunk of the file, reading it the first time it is asked for. The bytes then stay in
// chunks_, so pointers into them remain usable by later calls, which the block pointer kept in
// C_DATA_OBJECT relies on.
const std::uint8_t* C_DATA_FILE::Chunk(std::size_t index) const {
  if (index >= chunks_.size()) return nullptr;
  std::unique_ptr<std::uint8_t[]>& chunk = chunks_[index];
  if (chunk) return chunk.get();
  const std::uint64_t start = static_cast<std::uint64_t>(index) * CHUNK_SIZE;
  // The last chunk is only as long as the rest of the file.
  const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(CHUNK_SIZE, file_size_ - start));
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::size_t done = 0;
  while (done < size) {
    // pread may deliver fewer bytes than asked, so the loop goes on from where it stopped, and an
    // interrupted call is simply repeated.
    const ssize_t got = pread(fileno(file_.get()), bytes.get() + done, size - done, static_cast<off_t>(start + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return nullptr;  // the file has been cut short since it was opened
    done += static_cast<std::size_t>(got);
  }
  // Stored only when complete, so a failed read leaves the slot empty and the next call tries
  // again.
  chunk = std::move(bytes);
  return chunk.get();
}

bool C_DATA_FILE::ReadBytes(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  // Comparing count with what is left behind offset avoids a sum that could overflow.
  if (!open_ || offset > file_size_ || count > file_size_ - offset) return false;
  while (count > 0) {
    const std::uint8_t* chunk = Chunk(static_cast<std::size_t>(offset / CHUNK_SIZE));
    if (!chunk) return false;
    const std::size_t at = static_cast<std::size_t>(offset % CHUNK_SIZE);
    const std::size_t piece = std::min(count, CHUNK_SIZE - at);
    std::memcpy(buffer, chunk + at, piece);
    buffer += piece;
    offset += piece;
    count -= piece;
  }
  return true;
}

const std::uint8_t* C_DATA_FILE::Block(std::uint16_t block) const {
  // Block 0 doubles as the mark for "no block", so a 0 from MapBlock or from a table ends here as
  // null. A block that the file holds only in part is refused too.
  if (!open_ || block == 0 || static_cast<std::uint64_t>(block + 1) * BLOCK_SIZE > file_size_) return nullptr;
  // A chunk holds whole blocks, so a block never spans two of them.
  const std::uint8_t* chunk = Chunk(block / CHUNK_BLOCKS);
  return chunk ? chunk + (block % CHUNK_BLOCKS) * BLOCK_SIZE : nullptr;
}

bool C_DATA_FILE::ReadBlock(std::uint16_t block, std::uint8_t* buffer) {
  const std::uint8_t* bytes = Block(block);
  if (!bytes) return false;
  std::memcpy(buffer, bytes, BLOCK_SIZE);
  return true;
}

// The first block of inode block k (four consecutive blocks), or 0 when there is none.
std::uint16_t C_DATA_FILE::InodeBlockStart(std::uint32_t k) {
  // Inode blocks are found in three ranges: 82 entries in the superblock, 512 in one table, and
  // the rest in a second table reached through the first entry of another. For k = 300 the index
  // is 300 - 82 = 218, which is entry 90 of the table's second block.
  if (k < 82) return get16(&super_[88 + 2 * k]);
  auto table_entry = [&](std::uint16_t first, std::uint32_t index) -> std::uint16_t {
    // A 1,024-byte table over four consecutive blocks: entry index lies in block index / 128.
    if (first == 0 || index >= 512) return 0;
    const std::uint32_t block = first + index / 128u;
    const std::uint8_t* table = block > 0xFFFF ? nullptr : Block(static_cast<std::uint16_t>(block));
    return table ? get16(&table[(index % 128u) * 2]) : 0;
  };
  if (k < 594) return table_entry(get16(&super_[252]), k - 82);
  if (k < MAX_INODE_BLOCKS) return table_entry(table_entry(get16(&super_[254]), 0), k - 594);
  return 0;
}

bool C_DATA_FILE::ReadInode(std::uint32_t number, DATA_INODE& inode) {
  if (!open_) return false;
  // Sixteen inodes share one inode block: number 35 lies in inode block 2, at slot 3.
  const std::uint32_t k = number / 16;
  if (k >= MAX_INODE_BLOCKS) return false;
  const std::uint16_t first = InodeBlockStart(k);
  const std::uint32_t byte = (number % 16) * INODE_SIZE;
  // The slot's byte offset picks one of the four consecutive blocks. The sum is held in 32 bits so
  // that a start near the top of the range is caught below instead of wrapping.
  const std::uint32_t block = first + byte / BLOCK_SIZE;
  const std::uint8_t* data = first == 0 || block > 0xFFFF ? nullptr : Block(static_cast<std::uint16_t>(block));
  if (!data) return false;
  const std::uint8_t* p = data + byte % BLOCK_SIZE;
  inode.size = get32(p);
  inode.created = get32(p + 4);
  inode.modified = get32(p + 8);
  for (std::size_t i = 0; i < inode.direct.size(); ++i) inode.direct[i] = get16(p + 12 + 2 * i);
  inode.single_indirect = get16(p + 54);
  inode.double_indirect = get16(p + 56);
  inode.link = get16(p + 60);
  return true;
}

std::uint16_t C_DATA_FILE::MapBlock(const DATA_INODE& inode, std::uint32_t logical) {
  // Maps a block index within an object to a block of the file: 21 direct entries, then 128
  // through one table, then 128 x 128 through two. Index 300 leaves 300 - 21 - 128 = 151, so outer
  // entry 1 and middle entry 23 are used. The answer is 0 when there is no such block.
  if (logical < 21) return inode.direct[logical];
  logical -= 21;
  if (logical < 128) {
    const std::uint8_t* table = Block(inode.single_indirect);
    return table ? get16(&table[logical * 2]) : 0;
  }
  logical -= 128;
  if (logical >= 128u * 128u) return 0;
  const std::uint8_t* outer = Block(inode.double_indirect);
  const std::uint8_t* middle = outer ? Block(get16(&outer[(logical / 128) * 2])) : nullptr;
  return middle ? get16(&middle[(logical % 128) * 2]) : 0;
}

bool C_DATA_FILE::ReadDirectory(std::uint32_t number, std::vector<DATA_DIRECTORY_ENTRY>& entries) {
  // A directory that was read whole once is answered from memory, without touching its inode
  // again.
  if (const auto known = directories_.find(number); known != directories_.end()) {
    entries = known->second;
    return true;
  }
  entries.clear();
  DATA_INODE inode;
  if (!ReadInode(number, inode) || !inode.IsDirectory()) return false;
  // The size comes from the file, so it is checked against the file's own length before that much
  // memory is reserved.
  if (inode.size > static_cast<std::uint64_t>(MAX_OBJECT_BLOCKS) * BLOCK_SIZE || inode.size > file_size_) return false;
  std::vector<std::uint8_t> bytes(inode.size);
  for (std::uint32_t done = 0; done < inode.size;) {
    const std::uint8_t* block = Block(MapBlock(inode, done / BLOCK_SIZE));
    if (!block) return false;
    const std::uint32_t piece = std::min<std::uint32_t>(BLOCK_SIZE - done % BLOCK_SIZE, inode.size - done);
    std::memcpy(&bytes[done], block + done % BLOCK_SIZE, piece);
    done += piece;
  }
  std::size_t at = 0;
  DATA_DIRECTORY_ENTRY entry;
  bool damaged = false;
  while (parse_entry(bytes, at, entry, damaged)) entries.push_back(entry);
  // A damaged directory fails and is not remembered, though entries still holds what was read
  // before the damage; callers go by the answer.
  if (damaged) return false;
  directories_.emplace(number, entries);
  return true;
}

bool C_DATA_FILE::ResolvePath(const std::string& path, std::uint32_t& result) {
  if (error_ || path.empty()) return false;
  // Starts from the current directory, and an empty part jumps to the root: "~A~B" goes to the
  // root, then A, then B, while "A" alone is looked up where the caller stands. The result is
  // written only on success, so ChDir leaves the current directory alone when a part is missing.
  std::uint32_t at = current_;
  std::vector<DATA_DIRECTORY_ENTRY> entries;
  for (const std::string& part : split_path(path)) {
    if (part.empty()) {
      at = 0;
      continue;
    }
    if (!ReadDirectory(at, entries)) return false;
    bool found = false;
    for (const DATA_DIRECTORY_ENTRY& entry : entries) {
      if (entry.name != part) continue;
      DATA_INODE inode;
      // The first entry of that name decides; if it is not a directory the whole path fails.
      if (!ReadInode(entry.inode, inode) || !inode.IsDirectory()) return false;
      at = entry.inode;
      found = true;
      break;
    }
    if (!found) return false;
  }
  result = at;
  return true;
}

int C_DATA_FILE::ChDir(const std::string& path) {
  std::uint32_t inode = 0;
  if (!ResolvePath(path, inode)) return -1;
  current_ = inode;
  return 0;
}

bool C_DATA_FILE::FindMatching(std::string& name) {
  while (walk_index_ < walk_.size()) {
    // The index moves on before the test, so the next call continues behind the entry just
    // answered. The walk runs over its own copy of the entries, so a ChDir between calls does not
    // disturb it.
    const DATA_DIRECTORY_ENTRY& entry = walk_[walk_index_++];
    // Both ids are compared as 16-bit patterns, so a search for -1 and one for 65535 find the same
    // entries.
    const bool match = walk_by_id_ ? static_cast<std::uint16_t>(entry.object_id) == walk_id_
                                   : match_pattern(walk_pattern_, entry.name, true);
    if (match) {
      name = entry.name;
      return true;
    }
  }
  return false;
}

bool C_DATA_FILE::FindFirst(const std::string& pattern, std::string& name) {
  walk_.clear();
  walk_index_ = 0;
  walk_by_id_ = false;
  walk_pattern_ = pattern;
  // On failure the walk is emptied, because ReadDirectory may leave part of its entries behind.
  if (error_ || !ReadDirectory(current_, walk_)) walk_.clear();
  return FindMatching(name);
}

bool C_DATA_FILE::FindFirstId(int object_id, std::string& name) {
  walk_.clear();
  walk_index_ = 0;
  walk_by_id_ = true;
  walk_id_ = static_cast<std::uint16_t>(object_id);
  if (error_ || !ReadDirectory(current_, walk_)) walk_.clear();
  return FindMatching(name);
}

bool C_DATA_FILE::FindNext(std::string& name) { return FindMatching(name); }
bool C_DATA_FILE::FindNextId(std::string& name) { return FindMatching(name); }

C_DATA_OBJECT::C_DATA_OBJECT(C_DATA_FILE& file, const std::string& name) : file_(file) {
  if (name.empty()) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  if (file.Error()) {
    error_ = DATA_ERROR::NOT_OPEN;
    return;
  }
  std::uint32_t directory = file.CurrentDirectory();
  // The last "~" separates directory from object: "~A~X" looks for X in the directory "~A".
  const std::size_t last = name.rfind('~');
  std::string object_name = name;
  if (last != std::string::npos) {
    const std::string dir_part = name.substr(0, last);
    object_name = name.substr(last + 1);
    std::uint32_t resolved = 0;
    if (dir_part.empty()) {
      directory = 0;  // "~X" names an object of the root
    } else if (file.ResolvePath(dir_part, resolved)) {
      directory = resolved;
    }
  }
  // A name that ends in "~" means the directory itself, which is found through its "." entry.
  if (object_name.empty()) object_name.push_back('.');
  std::vector<DATA_DIRECTORY_ENTRY> entries;
  if (!file.ReadDirectory(directory, entries)) {
    error_ = DATA_ERROR::NOT_FOUND;
    return;
  }
  for (const DATA_DIRECTORY_ENTRY& entry : entries) {
    if (entry.name != object_name) continue;
    if (!file.ReadInode(entry.inode, inode_) || !inode_.InUse()) {
      error_ = DATA_ERROR::NOT_FOUND;
      return;
    }
    object_id_ = entry.object_id;
    return;
  }
  error_ = DATA_ERROR::NOT_FOUND;
}

C_DATA_OBJECT::C_DATA_OBJECT(C_DATA_FILE& file, const DATA_DIRECTORY_ENTRY& entry) : file_(file) {
  // Opens an entry that a directory listing has already supplied, so no name or path is looked up.
  if (file.Error()) {
    error_ = DATA_ERROR::NOT_OPEN;
  } else if (!file.ReadInode(entry.inode, inode_) || !inode_.InUse()) {
    error_ = DATA_ERROR::NOT_FOUND;
  } else {
    object_id_ = entry.object_id;
  }
}

int C_DATA_OBJECT::ReadAcross(void* buffer, std::size_t count) {
  // An error stays: after one failed block, all further reads answer -1.
  if (error_) return -1;
  if (count == 0) return 0;
  // Tested before the subtraction below, which would wrap if the position lay past the end.
  if (position_ >= inode_.size) return 0;
  count = std::min<std::size_t>(count, inode_.size - position_);
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const std::uint32_t logical = position_ / C_DATA_FILE::BLOCK_SIZE;
    // The last block's address is kept between calls, so a run of small reads within one block
    // maps it only once.
    if (logical != block_logical_) {
      block_ = logical < C_DATA_FILE::MAX_OBJECT_BLOCKS ? file_.Block(file_.MapBlock(inode_, logical)) : nullptr;
      block_logical_ = logical;
    }
    const std::uint8_t* block = block_;
    if (!block) {
      error_ = DATA_ERROR::INVALID;  // the object names a block the file does not hold
      return -1;
    }
    const std::size_t offset = position_ % C_DATA_FILE::BLOCK_SIZE;
    const std::size_t piece = std::min(C_DATA_FILE::BLOCK_SIZE - offset, count - done);
    std::memcpy(out + done, block + offset, piece);
    done += piece;
    // The position moves with each piece, so after a failure it stands at the start of the block
    // that could not be read.
    position_ += static_cast<std::uint32_t>(piece);
  }
  return static_cast<int>(done);
}

int C_DATA_OBJECT::Read(std::uint16_t& value) { return read_number(*this, value); }
int C_DATA_OBJECT::Read(std::int16_t& value) { return read_number(*this, value); }
int C_DATA_OBJECT::Read(std::uint32_t& value) { return read_number(*this, value); }
int C_DATA_OBJECT::Read(std::int32_t& value) { return read_number(*this, value); }

int C_DATA_OBJECT::ReadText(std::string& text, int maximum) {
  text.clear();
  if (error_) return -1;
  const std::uint32_t start = position_;
  std::uint16_t length_word = 0;
  const int got = Read(length_word);
  if (got < 0) return -1;
  if (got < 2) return got;  // the end of the object: an empty text
  const int n = length_word & C_DATA_FILE::MAX_TEXT;
  if (n > maximum) {
    // The length word is put back, so the caller can try again with a larger maximum.
    position_ = start;
    return -1;
  }
  const std::size_t width = (length_word & 0x8000) ? 2 : 1;
  if (width == 1) {
    text.resize(static_cast<std::size_t>(n));
    const int read = Read(text.data(), text.size());
    if (read < 0) {
      text.clear();
      return -1;
    }
    text.resize(static_cast<std::size_t>(read));
    if (read < n) return read;  // cut short: the character bytes only
    // A complete text counts its length word as well: 5 characters answer 7, but if only 3 of the
    // 5 are there the answer is 3.
    return read + 2;
  }
  // Two-byte characters are read raw and reduced to their low bytes. For 4 characters that is 8
  // bytes read and an answer of 10.
  std::string raw(static_cast<std::size_t>(n) * width, '\0');
  const int read = Read(raw.data(), raw.size());
  if (read < 0) return -1;
  const std::size_t characters = static_cast<std::size_t>(read) / width;
  text.resize(characters);
  for (std::size_t i = 0; i < characters; ++i) text[i] = raw[i * width];
  if (characters < static_cast<std::size_t>(n)) return read;  // cut short: the character bytes only
  return read + 2;
}

bool data_file_walk(C_DATA_FILE& file,
                    const std::function<void(const std::string&, const DATA_DIRECTORY_ENTRY&, const DATA_INODE&)>& visit) {
  constexpr int MAX_DEPTH = 32;
  // Directories already entered, starting with the root. An inode listed in two places is visited
  // at each but entered once, which also ends any loop in the tree.
  std::set<std::uint32_t> seen{0};
  bool ok = true;
  std::function<void(std::uint32_t, const std::string&, int)> walk = [&](std::uint32_t dir, const std::string& path, int depth) {
    std::vector<DATA_DIRECTORY_ENTRY> entries;
    if (!file.ReadDirectory(dir, entries)) {
      // A directory or inode that cannot be read turns the final answer to false, but the walk
      // goes on with the rest.
      ok = false;
      return;
    }
    for (const DATA_DIRECTORY_ENTRY& entry : entries) {
      DATA_INODE inode;
      if (!file.ReadInode(entry.inode, inode)) {
        ok = false;
        continue;
      }
      visit(path, entry, inode);
      // The "." and ".." entries are shown to visit but not entered.
      if (entry.name == "." || entry.name == ".." || !inode.IsDirectory()) continue;
      if (depth >= MAX_DEPTH || !seen.insert(entry.inode).second) continue;
      // The root's path is already "~", so its children join without a second separator: "~A",
      // then "~A~B".
      walk(entry.inode, path == "~" ? "~" + entry.name : path + "~" + entry.name, depth + 1);
    }
  };
  if (file.Error()) return false;
  walk(0, "~", 0);
  return ok;
}
