#pragma once
// Reading files of the older formats 512 and 768 (read only). Their records start right behind
// the 220-byte header:
//
//   kind         format 512                       format 768                       stored
//   network      1189 bytes, network record @220  1213 bytes, network record @220  scrambled
//   personality  1945 bytes, personality @220     2033 bytes, personality @220     plain
//   complete     2913 bytes, network @220,        3025 bytes, network @220,        scrambled
//                personality @1188                personality @1212
//
// A network file is scrambled wholly with the network key. A complete file's records are
// scrambled with the complete key and its header with the network key (a file scrambled wholly
// with the complete key is read as well). The key position follows the file offset.

#include <cstdint>
#include <span>
#include <vector>

#include "radio/codeplug_file.h"
#include "radio/codeplug_file_header.h"
#include "radio/stream.h"

// An older file as read and unscrambled, with its records.
struct OLD_FILE_CONTENTS {
  int format = 0;
  std::vector<std::uint8_t> bytes;  // the whole file, unscrambled
  // The records inside `bytes` (empty when the kind has none).
  std::span<const std::uint8_t> NetworkRecord() const { return Part(network_at, network_size); }
  std::span<const std::uint8_t> PersonalityRecord() const { return Part(personality_at, personality_size); }

  std::size_t network_at = 0, network_size = 0;
  std::size_t personality_at = 0, personality_size = 0;

 private:
  std::span<const std::uint8_t> Part(std::size_t at, std::size_t size) const {
    return at + size <= bytes.size() ? std::span<const std::uint8_t>(bytes).subspan(at, size)
                                     : std::span<const std::uint8_t>();
  }
};

// Reads an older file of a kind (FILE_TYPE::NETWORK, PERSONALITY or COMPLETE) and format (512 or
// 768): 0 success; 1 with the error status set: the stream's errors, (1, 3) for a file shorter
// than its format's size, (1, 40) when a key it needs is not set, (1, 6) when the file is not an
// older file of that kind and format once unscrambled. Bytes behind the format's size are not
// read.
int read_old_file_contents(C_FILE_STREAM& stream, int kind, int format, const OLD_FORMAT_KEYS& keys,
                           OLD_FILE_CONTENTS& contents);

// The readers of the older formats over an open file stream, each unscrambling with the keys
// given. Each answers 0 on success (check decode_abort and personality_overflow afterwards), 1 on
// failure with the error status set; the complete reader also answers 2 when no complete image is
// loaded and valid (nothing read).
class C_OLD_NETWORK_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  // Imports the network record into the current trunked personality.
  int ReadOld(C_CODEPLUG* document, int format, const OLD_FORMAT_KEYS& keys);
};

class C_OLD_PERSONALITY_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  // Imports the personality record into the current personality, of the document's current kind.
  int ReadOld(C_CODEPLUG* document, int format, const OLD_FORMAT_KEYS& keys);
};

class C_OLD_COMPLETE_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  // Replaces the personality list by two personalities: 1 trunked (network and personality
  // record imported) and 2 conventional (personality record imported); the radio header and the
  // radio-wide data stay.
  int ReadOld(C_CODEPLUG* document, int format, const OLD_FORMAT_KEYS& keys);
};

// Hands an old record to the document's importer of the file's format.
void import_old_network_record(C_CODEPLUG& document, int format, std::span<const std::uint8_t> record);
void import_old_personality_record(C_CODEPLUG& document, int format, std::span<const std::uint8_t> record);
