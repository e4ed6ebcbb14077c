#pragma once
// Builds codeplug file bytes by hand for the tests, from the byte tables of the file formats and
// independent of the program's writers: headers of this format, files of the older formats with
// their records and scrambling, and the test's own scrambling keys.

#include <cstdint>
#include <string>

#include "radio/codeplug_file_keys.h"
#include "support/image_builder.h"

// Keys of the tests' own. The network key's third byte turns the format word 512 of a scrambled
// header into a value below 512, as stored.
extern const OLD_FORMAT_KEY TEST_NETWORK_KEY;
extern const OLD_FORMAT_KEY TEST_COMPLETE_KEY;
OLD_FORMAT_KEYS test_keys();

// A 227-byte header of this format, laid out field by field; the checksum is
// (sum of bytes 0..218 + 0xA5) mod 256. `version` holds the three bytes at 223.
BYTES hand_header(int type, const std::string& description, const std::string& version, int kind = 0,
                  std::uint32_t save_time = 0, int format = 258, int second_format = 284);

// Little-endian helpers for file bytes.
void put_le16(BYTES& bytes, std::size_t at, int value);
void put_le32(BYTES& bytes, std::size_t at, long long value);

// How an older-format file is stored.
enum class OLD_STORAGE { PLAIN, NETWORK_KEY, COMPLETE_HEADER_NETWORK_KEY, COMPLETE_KEY };

// An older-format file of `size` bytes: the 220-byte header (signature, type, description,
// format word) and zero-filled records behind it, which the caller fills before scrambling.
BYTES old_file(int format, int type, std::size_t size, const std::string& description = "old file");
// Scrambles a file as stored: wholly by one key, or the header by the network key and the rest by
// the complete key.
void scramble_old_file(BYTES& file, OLD_STORAGE storage);

// Writes bytes into a file; answers the path.
std::string write_file(const std::string& path, const BYTES& bytes);
BYTES read_file(const std::string& path);
