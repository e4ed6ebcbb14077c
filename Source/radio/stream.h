#pragma once
// Byte streams: the codeplug readers and writers move bytes through C_STREAM. Two kinds stand
// behind it and answer differently, and each caller is written for the kind it is given:
// C_FILE_STREAM over a disk file answers 0 for success and 1 for failure from Read, Write and
// Seek; the radio protocol answers byte counts and the address reached.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "services/error_status.h"  // the file error codes the streams record

class C_STREAM {
 public:
  virtual ~C_STREAM() = default;
  virtual long Read(void* buffer, long length) = 0;
  virtual long Write(const void* buffer, long length) = 0;
  virtual long Seek(long position) = 0;
  virtual int Status() = 0;
};

class C_FILE_STREAM : public C_STREAM {
 public:
  // Opens the file for reading ("rb") or writing ("wb": created or emptied). When the open
  // fails the stream has no file and the error status is set to (1, 1).
  C_FILE_STREAM(const std::string& path, bool for_writing);
  // A file held in memory, open for reading and writing from its start: a file already read
  // (or arriving from elsewhere) is read from it, and a file is built in it before it goes to
  // disk. Writes past the end make it longer (a gap behind the old end is zero-filled), up to
  // MEMORY_FILE_LIMIT bytes; a write beyond that fails as on a full disk.
  static constexpr std::size_t MEMORY_FILE_LIMIT = std::size_t{1} << 24;
  explicit C_FILE_STREAM(std::vector<std::uint8_t> bytes);
  ~C_FILE_STREAM() override;
  C_FILE_STREAM(const C_FILE_STREAM&) = delete;
  C_FILE_STREAM& operator=(const C_FILE_STREAM&) = delete;

  // Reads exactly length bytes: 0, or 1 with (1, 3) when no file is open or fewer came.
  long Read(void* buffer, long length) override;
  // Writes length bytes: 0, or 1 with (1, 4).
  long Write(const void* buffer, long length) override;
  // Moves to the position from the start of the file: 0, or 1 with (1, 7).
  long Seek(long position) override;
  // 1 without a file, else the file's error indicator.
  int Status() override;
  // The length of the open file, or -1 without one; the position is kept.
  long Length();
  // Closes the file at once: 0 when every byte written reached it, else 1 with (1, 4) (also
  // without a file). Later operations fail as on a stream whose open failed.
  int Close();
  // The bytes of a file held in memory (kept after Close); empty for a disk file.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  bool ReadBytes(void* buffer, std::size_t count);
  bool WriteBytes(const void* buffer, std::size_t count);

  std::FILE* file_ = nullptr;
  bool in_memory_ = false;  // open over bytes_ rather than a disk file
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};


class C_CODEPLUG;

// Base of the codeplug transfers that work on a stream.
class C_CODEPLUG_IO {
 public:
  explicit C_CODEPLUG_IO(C_STREAM* stream) : stream_(stream) {}
  virtual ~C_CODEPLUG_IO() = default;
  // Both answer 1 (failure) here; the file classes replace Read.
  virtual int Read(C_CODEPLUG* document);
  virtual int Write(C_CODEPLUG* document);

 protected:
  C_STREAM* stream_;  // not owned
};
