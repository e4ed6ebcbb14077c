// Byte streams over disk files and over files held in memory.
#include "radio/stream.h"

#include <cstring>

#include "platform/file_system.h"
#include "services/error_status.h"

// Gives one read, write and seek interface to a disk file or to a byte vector, with in_memory_
// choosing the path in each call. Read, Write and Seek answer 0 or 1 and record failures in
// error_status, while ReadBytes and WriteBytes do the transfer and only answer true or false. A
// failed open is reported the same way, and later transfers then fail on the null file_.
C_FILE_STREAM::C_FILE_STREAM(const std::string& path, bool for_writing) {
  // A file is read only when it is a regular one: a named pipe or a device would hold the program.
  if (for_writing) {
    file_ = std::fopen(path.c_str(), "wb");
  } else {
    open_regular_file(path, file_);
  }
  if (!file_) error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_OPEN);
}

C_FILE_STREAM::C_FILE_STREAM(std::vector<std::uint8_t> bytes) : in_memory_(true), bytes_(std::move(bytes)) {}

// Discards the result of fclose; call Close first to learn whether the last writes succeeded.
C_FILE_STREAM::~C_FILE_STREAM() {
  if (file_) std::fclose(file_);
}

long C_FILE_STREAM::Read(void* buffer, long length) {
  // A negative length is refused before the cast, which would turn it into a huge count.
  if (length < 0 || !ReadBytes(buffer, static_cast<std::size_t>(length))) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
    return 1;
  }
  return 0;
}

long C_FILE_STREAM::Write(const void* buffer, long length) {
  if (length < 0 || !WriteBytes(buffer, static_cast<std::size_t>(length))) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
    return 1;
  }
  return 0;
}

long C_FILE_STREAM::Seek(long position) {
  bool moved = false;
  if (position >= 0 && in_memory_) {
    // A position past the end is accepted: reading there fails, writing fills the gap.
    position_ = static_cast<std::size_t>(position);
    moved = true;
  } else if (position >= 0) {
    moved = file_ && std::fseek(file_, position, SEEK_SET) == 0;
  }
  if (!moved) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_SEEK);
    return 1;
  }
  return 0;
}

bool C_FILE_STREAM::ReadBytes(void* buffer, std::size_t count) {
  if (!in_memory_) return file_ && std::fread(buffer, 1, count, file_) == count;
  // Subtracting avoids overflow in position_ + count. With 10 bytes, position 8 and count 3, 3
  // exceeds 2, so nothing is copied or moved.
  if (position_ > bytes_.size() || count > bytes_.size() - position_) return false;
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return true;
}

bool C_FILE_STREAM::WriteBytes(const void* buffer, std::size_t count) {
  if (!in_memory_) return file_ && std::fwrite(buffer, 1, count, file_) == count;
  if (position_ > MEMORY_FILE_LIMIT || count > MEMORY_FILE_LIMIT - position_) return false;
  // With 4 bytes, position 6 and count 2, the vector grows to 8 and bytes 4 and 5 become zero.
  if (bytes_.size() < position_ + count) bytes_.resize(position_ + count, 0);
  if (count > 0) std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return true;
}

int C_FILE_STREAM::Status() {
  if (in_memory_) return 0;
  return file_ ? std::ferror(file_) : 1;
}

long C_FILE_STREAM::Length() {
  if (in_memory_) return static_cast<long>(bytes_.size());
  if (!file_) return -1;
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file_);
  // Returns to the old position so that asking the length does not disturb reading.
  std::fseek(file_, here, SEEK_SET);
  return length;
}

int C_FILE_STREAM::Close() {
  if (in_memory_) {
    in_memory_ = false;  // the bytes stay readable through Bytes()
    return 0;
  }
  // fclose writes out buffered bytes, so its failure counts as a write error.
  const bool failed = !file_ || std::ferror(file_) != 0 || std::fclose(file_) != 0;
  file_ = nullptr;
  if (failed) error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  return failed ? 1 : 0;
}

int C_CODEPLUG_IO::Read(C_CODEPLUG*) { return 1; }
int C_CODEPLUG_IO::Write(C_CODEPLUG*) { return 1; }
