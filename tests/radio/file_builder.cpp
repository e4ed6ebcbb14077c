/*
 * Lays codeplug headers out byte by byte at fixed offsets and moves such buffers to and from disk
 * in binary. An older-format file is made in steps: old_file gives the plain header over zeroed
 * records, the caller fills the records, and scramble_old_file then changes the buffer in place,
 * so filling must come first. XOR undoes itself, so a second pass with the same storage restores
 * the plain bytes.
 */
#include "radio/file_builder.h"

#include <fstream>
#include <iterator>

// The format word's high byte sits at offset 212, and 212 % 7 = 2 selects this key's 0x03. For 512
// the stored bytes become 0x00 ^ 0x3C and 0x02 ^ 0x03, which read as 0x013C = 316.
const OLD_FORMAT_KEY TEST_NETWORK_KEY = {0x5A, 0x3C, 0x03, 0x96, 0xE1, 0x47, 0xB8};
const OLD_FORMAT_KEY TEST_COMPLETE_KEY = {0xC3, 0x19, 0x7E, 0x28, 0xD4, 0x6B, 0x90};

OLD_FORMAT_KEYS test_keys() { return {TEST_NETWORK_KEY, TEST_COMPLETE_KEY}; }

void put_le16(BYTES& bytes, std::size_t at, int value) {
  bytes.at(at) = static_cast<std::uint8_t>(value & 0xFF);
  bytes.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void put_le32(BYTES& bytes, std::size_t at, long long value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

BYTES hand_header(int type, const std::string& description, const std::string& version, int kind,
                  std::uint32_t save_time, int format, int second_format) {
  BYTES h(227, 0);
  const int signature[] = {0x9B, 0x37, 0xF2, 0xB1, 0xC9, 0x5E, 0x9A, 0x40, 0x1D};
  for (int i = 0; i < 9; ++i) h[i] = static_cast<std::uint8_t>(signature[i]);
  put_le16(h, 9, type);
  for (std::size_t i = 0; i < description.size() && i < 200; ++i) h[11 + i] = static_cast<std::uint8_t>(description[i]);
  put_le16(h, 211, format);
  put_le16(h, 213, second_format);
  put_le32(h, 215, save_time);
  h[219] = static_cast<std::uint8_t>(kind);
  for (std::size_t i = 0; i < 3 && i < version.size(); ++i) h[223 + i] = static_cast<std::uint8_t>(version[i]);
  // Only offsets 0 to 218 are summed, so the kind at 219 and the version at 223 can change without
  // changing the checksum.
  unsigned sum = 0xA5;
  for (int i = 0; i <= 218; ++i) sum += h[i];
  h[226] = static_cast<std::uint8_t>(sum % 256);
  return h;
}

BYTES old_file(int format, int type, std::size_t size, const std::string& description) {
  BYTES f(size, 0);
  const int signature[] = {0x9B, 0x37, 0xF2, 0xB1, 0xC9, 0x5E, 0x9A, 0x40, 0x1D};
  for (int i = 0; i < 9; ++i) f.at(i) = static_cast<std::uint8_t>(signature[i]);
  put_le16(f, 9, type);
  for (std::size_t i = 0; i < description.size() && i < 200; ++i) f[11 + i] = static_cast<std::uint8_t>(description[i]);
  put_le16(f, 211, format);
  return f;
}

namespace {
void xor_key(BYTES& f, std::size_t from, std::size_t to, const OLD_FORMAT_KEY& key) {
  // The key index follows the absolute offset, not the start of the range: at 220 the complete key
  // begins with key[3], since 220 % 7 = 3.
  for (std::size_t i = from; i < to && i < f.size(); ++i) f[i] ^= key[i % 7];
}
}  // namespace

void scramble_old_file(BYTES& file, OLD_STORAGE storage) {
  switch (storage) {
    case OLD_STORAGE::PLAIN:
      break;
    case OLD_STORAGE::NETWORK_KEY:
      xor_key(file, 0, file.size(), TEST_NETWORK_KEY);
      break;
    case OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY:
      xor_key(file, 0, 220, TEST_NETWORK_KEY);
      xor_key(file, 220, file.size(), TEST_COMPLETE_KEY);
      break;
    case OLD_STORAGE::COMPLETE_KEY:
      xor_key(file, 0, file.size(), TEST_COMPLETE_KEY);
      break;
  }
}

std::string write_file(const std::string& path, const BYTES& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

BYTES read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
