/*
 * Lays out record bytes by appending to one growing buffer, closing a record with a checksum taken
 * over what the buffer already holds. short_record and long_record wrap that sequence for one
 * record, and short_record_at goes the other way and finds such a record in finished bytes. The
 * remaining helpers convert offsets and compare, print or load byte strings.
 */
#include "support/image_builder.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {
unsigned long sum(const BYTES& b) {
  unsigned long s = 0;
  for (auto x : b) s += x;
  return s;
}
}  // namespace

std::uint8_t ck8(const BYTES& b) { return static_cast<std::uint8_t>((sum(b) + 171) % 256); }
std::uint16_t ck16(const BYTES& b) { return static_cast<std::uint16_t>((sum(b) + 43691) % 65536); }
// The remainder lies in 0 to 255, so adding 256 keeps the difference positive before the last
// modulo: a sum of 100 gives -10, then 246.
std::uint8_t ckh(const BYTES& b) { return static_cast<std::uint8_t>(((90 - static_cast<long>(sum(b) % 256)) + 256) % 256); }

C_IMAGE_BUILDER& C_IMAGE_BUILDER::u8(int v) {
  data_.push_back(static_cast<std::uint8_t>(v));
  return *this;
}
// Only the low 16 bits are kept, high byte first: 0x1234 appends 0x12, 0x34.
C_IMAGE_BUILDER& C_IMAGE_BUILDER::u16(int v) {
  data_.push_back(static_cast<std::uint8_t>(v >> 8));
  data_.push_back(static_cast<std::uint8_t>(v));
  return *this;
}
C_IMAGE_BUILDER& C_IMAGE_BUILDER::u32(long long v) {
  for (int s = 24; s >= 0; s -= 8) data_.push_back(static_cast<std::uint8_t>(v >> s));
  return *this;
}
C_IMAGE_BUILDER& C_IMAGE_BUILDER::bytes(std::initializer_list<int> v) {
  for (int x : v) u8(x);
  return *this;
}
C_IMAGE_BUILDER& C_IMAGE_BUILDER::bytes(const BYTES& v) {
  data_.insert(data_.end(), v.begin(), v.end());
  return *this;
}
// Text longer than the width is cut, so the field takes exactly `width` bytes either way.
C_IMAGE_BUILDER& C_IMAGE_BUILDER::text(const std::string& s, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
  return *this;
}
C_IMAGE_BUILDER& C_IMAGE_BUILDER::zeros(std::size_t n) {
  data_.insert(data_.end(), n, 0);
  return *this;
}
// The sum runs to the current end of the buffer, so this must come right after the last byte it
// covers, and start must not exceed size(). A nonzero bump gives a wrong checksum on purpose; the
// result wraps to one byte, 255 + 1 becoming 0.
C_IMAGE_BUILDER& C_IMAGE_BUILDER::ck8_from(std::size_t start, int bump) {
  BYTES span(data_.begin() + static_cast<long>(start), data_.end());
  return u8(ck8(span) + bump);
}
C_IMAGE_BUILDER& C_IMAGE_BUILDER::ck16_from(std::size_t start, int bump) {
  BYTES span(data_.begin() + static_cast<long>(start), data_.end());
  return u16(ck16(span) + bump);
}
// Both bytes must exist already: at() throws std::out_of_range instead of growing the buffer.
C_IMAGE_BUILDER& C_IMAGE_BUILDER::put16(std::size_t at, int v) {
  data_.at(at) = static_cast<std::uint8_t>(v >> 8);
  data_.at(at + 1) = static_cast<std::uint8_t>(v);
  return *this;
}

// The checksum covers the length byte too, as it starts from 0. Three items give length 4 and 6
// bytes in all; more than 254 items would wrap the length byte.
BYTES short_record(int type, const BYTES& items, int bump) {
  C_IMAGE_BUILDER b;
  b.u8(static_cast<int>(items.size()) + 1).u8(type).bytes(items).ck8_from(0, bump);
  return b.data();
}

// Takes five bytes beyond the items: two of length, one of type and two of checksum.
BYTES long_record(int type, const BYTES& items, int bump) {
  C_IMAGE_BUILDER b;
  b.u16(static_cast<int>(items.size()) + 1).u8(type).bytes(items).ck16_from(0, bump);
  return b.data();
}

std::size_t short_record_at(const BYTES& bytes, int type, int length) {
  const auto size = static_cast<std::size_t>(length);
  // A whole record is length + 2 bytes, so the bound keeps its checksum byte inside the buffer.
  for (std::size_t at = 0; at + size + 2 <= bytes.size(); ++at) {
    if (bytes[at] != length || bytes[at + 1] != type) continue;
    const BYTES record(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size + 1));
    // Length and type can match by chance in other data, so a wrong checksum only moves the search
    // on by one byte.
    if (ck8(record) == bytes[at + size + 1]) return at;
  }
  return std::string::npos;
}

// An offset of 100 is stored as 100 below version 8, as 623 for 8 to 12 and as 751 from 13 on.
int stored_offset(int offset, int version) {
  if (offset == 0) return 0;
  if (version < 8) return offset;
  if (version <= 12) return offset + 523;
  return offset + 651;
}

std::string hex(const BYTES& bytes) {
  std::string s;
  char buf[4];
  for (auto b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    s += buf;
  }
  return s;
}

long first_difference(const BYTES& a, const BYTES& b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<long>(i);
  }
  // When one string is the start of the other, they differ where the shorter ends: lengths 2 and 3
  // give 2.
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}

BYTES file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return BYTES(std::istreambuf_iterator<char>(in), {});
}
