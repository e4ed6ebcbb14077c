#pragma once
// The header of codeplug files, and what the program learns from a file's first bytes: its kind
// and format, its description and its codeplug version.
//
// Files of this program begin with a 227-byte little-endian header:
//   0    9  signature 9B 37 F2 B1 C9 5E 9A 40 1D
//   9    2  file type: 0 network, 1 personality, 2 complete
//   11 200  description, zero-terminated when shorter than 200 characters, zero-filled behind
//   211  2  format word 258 (any value below 512 marks this format)
//   213  2  second format word 284
//   215  4  save time, seconds of the calendar clock
//   219  1  personality kind of a personality file: 1 conventional, 0 trunked; else 0
//   220  3  zero
//   223  3  codeplug version: decimal digits followed by "l", no terminator ("15l", "7l\0")
//   226  1  checksum: (sum of bytes 0 to 218 + CHECKSUM_ADDEND) mod 256; not checked on reading
// Files of the older formats 512 and 768 begin with a 220-byte header whose first 219 bytes are
// laid out the same way (the format word holding 512 or 768); network and complete files of those
// formats are stored scrambled (radio/codeplug_file_keys.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "radio/codeplug_file_keys.h"

namespace CODEPLUG_FILE {
constexpr std::size_t HEADER_SIZE = 227;
constexpr std::size_t OLD_HEADER_SIZE = 220;
constexpr std::array<std::uint8_t, 9> SIGNATURE = {0x9B, 0x37, 0xF2, 0xB1, 0xC9, 0x5E, 0x9A, 0x40, 0x1D};
constexpr std::size_t TYPE_AT = 9;
constexpr std::size_t DESCRIPTION_AT = 11;
constexpr std::size_t DESCRIPTION_SIZE = 200;
constexpr std::size_t FORMAT_AT = 211;
constexpr std::size_t SECOND_FORMAT_AT = 213;
constexpr std::size_t SAVE_TIME_AT = 215;
constexpr std::size_t KIND_AT = 219;
constexpr std::size_t VERSION_AT = 223;
constexpr std::size_t VERSION_SIZE = 3;
constexpr std::size_t CHECKSUM_AT = 226;
constexpr int FORMAT_WORD = 258;
constexpr int SECOND_FORMAT_WORD = 284;
// Format words from this value on mark the older formats.
constexpr int OLDER_FORMATS = 512;
constexpr int OLD_FORMAT_512 = 512;
constexpr int OLD_FORMAT_768 = 768;
// Our fixed addend of the header checksum.
constexpr std::uint8_t CHECKSUM_ADDEND = 0xA5;
// The body of a complete file: the whole image, zero-filled to at least this many bytes.
constexpr std::size_t COMPLETE_BODY_SIZE = 4000;
}  // namespace CODEPLUG_FILE

// The kinds and formats of codeplug files, as codeplug_file_type answers them.
namespace FILE_TYPE {
constexpr int NETWORK = 0;
constexpr int PERSONALITY = 1;
constexpr int COMPLETE = 2;
constexpr int QSR_NETWORK = 3;
constexpr int QSR_PERSONALITY = 4;
constexpr int UNKNOWN = 5;
constexpr int OLD_512_NETWORK = 6;
constexpr int OLD_512_PERSONALITY = 7;
constexpr int OLD_512_COMPLETE = 8;
constexpr int OLD_768_NETWORK = 9;
constexpr int OLD_768_PERSONALITY = 10;
constexpr int OLD_768_COMPLETE = 11;
}  // namespace FILE_TYPE

// Codes of the file errors (category 1) and file-header errors (category 6) recorded here.
namespace FILE_ERROR {
constexpr int BAD_FORMAT = 6;          // (1, 6): not a file of the kind expected
constexpr int NEWER_VERSION = 39;      // (1, 39): written for a newer codeplug version
constexpr int KEYS_MISSING = 40;       // (1, 40): a scrambled older file while its key is not set
constexpr int TYPE_UNKNOWN = 3;        // (6, 3): the file's kind is not recognised
}  // namespace FILE_ERROR

// The fields of a header of this program's format.
struct CODEPLUG_FILE_HEADER {
  int type = FILE_TYPE::NETWORK;
  std::string description;
  int format = CODEPLUG_FILE::FORMAT_WORD;
  int second_format = CODEPLUG_FILE::SECOND_FORMAT_WORD;
  std::uint32_t save_time = 0;
  int kind = 0;
  int version = 0;
};

using CODEPLUG_HEADER_BYTES = std::array<std::uint8_t, CODEPLUG_FILE::HEADER_SIZE>;

// Packs a header: the description is cut to 199 characters and always terminated; the version is
// written as its decimal digits and "l" in the three bytes at 223 (cut to three bytes); the
// checksum is computed last.
CODEPLUG_HEADER_BYTES codeplug_header_bytes(const CODEPLUG_FILE_HEADER& header);

// The checksum byte of a header: bytes 0 to 218 and the addend.
std::uint8_t codeplug_header_checksum(const std::uint8_t* header);

// The three bytes of a codeplug version at 223: "15l", "7l" and a zero.
std::array<char, CODEPLUG_FILE::VERSION_SIZE> codeplug_version_text(int version);

// The little-endian 16-bit word at an offset, taken as a signed value.
int file_word(std::span<const std::uint8_t> bytes, std::size_t at);

// Whether the bytes begin with the signature.
bool codeplug_signature_matches(std::span<const std::uint8_t> bytes);

// The older-format header of a file's first bytes, unscrambled when it was stored scrambled: the
// header as stored when it carries the signature, else unscrambled with the network key, else
// (a complete file) with the complete key. Nothing when neither gives a header of the older
// formats (signature, format word 512 or 768, type 0 to 2).
std::optional<std::array<std::uint8_t, CODEPLUG_FILE::OLD_HEADER_SIZE>> old_file_header(
    std::span<const std::uint8_t> head, const OLD_FORMAT_KEYS& keys);

// The kind and format of a file from its first bytes (up to 227) and its whole length:
// 0 to 4 for this format (the type field; any other type field answers 5), 6 to 8 and 9 to 11
// for the older formats 512 and 768, 5 when the file is not recognised. With 5 the reason is
// given in `error` as (category, code): (6, 3), or (1, 40) when the file has the length of a
// scrambled older file and a key needed to recognise it is not set.
struct FILE_ERROR_PAIR {
  int category = 0;
  int code = 0;
};
int codeplug_file_type_of(std::span<const std::uint8_t> head, long file_length, const OLD_FORMAT_KEYS& keys,
                          FILE_ERROR_PAIR& error);

// The description of a file of a type: the header's description field for this format and the
// older ones (at most 200 characters, up to the first zero), the fixed texts otherwise.
std::string codeplug_file_description_of(int type, std::span<const std::uint8_t> head, const OLD_FORMAT_KEYS& keys);

// The sizes of files of the older formats.
struct OLD_FILE_LAYOUT {
  long network_size;       // the whole network file
  long personality_size;   // the whole personality file
  long complete_size;      // the whole complete file
  long complete_personality_at;  // the personality record inside a complete file
};
const OLD_FILE_LAYOUT& old_file_layout(int format);
