// Byte streams over disk files.
#include "radio/stream.h"

#include "services/error_status.h"

C_FILE_STREAM::C_FILE_STREAM(const std::string& path, bool for_writing) {
  file_ = std::fopen(path.c_str(), for_writing ? "wb" : "rb");
  if (!file_) error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_OPEN);
}

C_FILE_STREAM::~C_FILE_STREAM() {
  if (file_) std::fclose(file_);
}

long C_FILE_STREAM::Read(void* buffer, long length) {
  if (!file_ || length < 0 ||
      std::fread(buffer, 1, static_cast<std::size_t>(length), file_) != static_cast<std::size_t>(length)) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
    return 1;
  }
  return 0;
}

long C_FILE_STREAM::Write(const void* buffer, long length) {
  if (!file_ || length < 0 ||
      std::fwrite(buffer, 1, static_cast<std::size_t>(length), file_) != static_cast<std::size_t>(length)) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
    return 1;
  }
  return 0;
}

long C_FILE_STREAM::Seek(long position) {
  if (!file_ || position < 0 || std::fseek(file_, position, SEEK_SET) != 0) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_SEEK);
    return 1;
  }
  return 0;
}

int C_FILE_STREAM::Status() { return file_ ? std::ferror(file_) : 1; }

long C_FILE_STREAM::Length() {
  if (!file_) return -1;
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return length;
}

int C_FILE_STREAM::Close() {
  const bool failed = !file_ || std::ferror(file_) != 0 || std::fclose(file_) != 0;
  file_ = nullptr;
  if (failed) error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  return failed ? 1 : 0;
}

int C_CODEPLUG_IO::Read(C_CODEPLUG*) { return 1; }
int C_CODEPLUG_IO::Write(C_CODEPLUG*) { return 1; }
