#pragma once
// The two seven-byte keys with which files of the older formats 512 and 768 are scrambled: one
// for network files and for the file headers, one for complete files. The keys are settings, not
// part of the program: each is taken from its environment variable when that is set, else from
// the key file "kpvkeys.cfg" in the program's directory. A key that is set nowhere is missing,
// and the files that need it are refused (every other file reads without keys).
//
// A key is written as fourteen hexadecimal digits, optionally separated by spaces, colons or
// hyphens ("1F 2E 3D 4C 5B 6A 79"). The key file holds one key a line as "network = <key>" and
// "complete = <key>"; empty lines and lines starting with "#" are ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using OLD_FORMAT_KEY = std::array<std::uint8_t, 7>;

struct OLD_FORMAT_KEYS {
  std::optional<OLD_FORMAT_KEY> network;   // network files and every file header
  std::optional<OLD_FORMAT_KEY> complete;  // the records of complete files
};

namespace OLD_FORMAT_KEY_SETTING {
constexpr const char* NETWORK_VARIABLE = "KPV_OLD_NETWORK_KEY";
constexpr const char* COMPLETE_VARIABLE = "KPV_OLD_COMPLETE_KEY";
constexpr const char* FILE_NAME = "kpvkeys.cfg";
}  // namespace OLD_FORMAT_KEY_SETTING

// Reads a key written as above; false (key unchanged) for anything else.
bool parse_old_format_key(std::string_view text, OLD_FORMAT_KEY& key);

// The keys of a key file's text; a line that names a key but does not hold a valid one leaves
// that key missing.
OLD_FORMAT_KEYS parse_old_format_key_file(std::string_view text);

// The keys as the settings give them now: the environment variables first, then the key file in
// the program's directory. The readers of files take the keys from their caller, which reads the
// settings here.
OLD_FORMAT_KEYS old_format_keys();

// Combines bytes that start at file offset `first_offset` with the key by exclusive-or, the key
// position following the file offset (file offset 0 takes key byte 0). Scrambling and
// unscrambling are the same operation.
void old_format_scramble(std::span<std::uint8_t> bytes, const OLD_FORMAT_KEY& key, std::size_t first_offset = 0);
