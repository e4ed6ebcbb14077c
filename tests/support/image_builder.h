#pragma once
// Builds expected image bytes by hand, independent of the encoders: records are laid out from
// their byte tables, with the checksum formulas written out here.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using BYTES = std::vector<std::uint8_t>;

// (S + 171) mod 256 over the bytes.
std::uint8_t ck8(const BYTES& bytes);
// (S + 43691) mod 65536 over the bytes.
std::uint16_t ck16(const BYTES& bytes);
// (90 - S) mod 256 over the bytes.
std::uint8_t ckh(const BYTES& bytes);

class C_IMAGE_BUILDER {
 public:
  C_IMAGE_BUILDER& u8(int v);
  C_IMAGE_BUILDER& u16(int v);  // big-endian
  C_IMAGE_BUILDER& u32(long long v);  // big-endian
  C_IMAGE_BUILDER& bytes(std::initializer_list<int> v);
  C_IMAGE_BUILDER& bytes(const BYTES& v);
  C_IMAGE_BUILDER& text(const std::string& s, std::size_t width);  // zero-padded, no terminator
  C_IMAGE_BUILDER& zeros(std::size_t n);
  // Appends the 8-bit (or 16-bit) record checksum over the bytes from `start`.
  C_IMAGE_BUILDER& ck8_from(std::size_t start, int bump = 0);
  C_IMAGE_BUILDER& ck16_from(std::size_t start, int bump = 0);
  // Overwrites a big-endian word at a position (patching an offset).
  C_IMAGE_BUILDER& put16(std::size_t at, int v);
  std::size_t size() const { return data_.size(); }
  const BYTES& data() const { return data_; }
  BYTES& data() { return data_; }

 private:
  BYTES data_;
};

// A short-form record: length byte (the type and the items), type, items, 8-bit checksum.
BYTES short_record(int type, const BYTES& items, int bump = 0);
// A long-form record: length word (the type and the items), type, items, 16-bit checksum.
BYTES long_record(int type, const BYTES& items, int bump = 0);

// Where the first short-form record of `type` whose length byte holds `length` and whose 8-bit
// checksum checks stands in the bytes (its length byte); std::string::npos when none does. Its
// checksum is the byte at that place + length + 1.
std::size_t short_record_at(const BYTES& bytes, int type, int length);

// The stored form of an image offset for a codeplug version (0 stays 0).
int stored_offset(int offset, int version);

std::string hex(const BYTES& bytes);
// The first offset at which two byte strings differ, -1 when they are equal.
long first_difference(const BYTES& a, const BYTES& b);

// The bytes of a file (none when it cannot be read).
BYTES file_bytes(const std::string& path);
