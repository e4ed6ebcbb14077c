/*
 * Turns key settings written as text into seven-byte keys and applies such a key to bytes in
 * place. old_format_keys parses the key file first and then lets each environment variable replace
 * its key. Both sources pass through key_of, which makes text that parse_old_format_key rejects a
 * missing key. Nothing is cached, so each call reads the settings again.
 */
#include "radio/codeplug_file_keys.h"

#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"
#include "services/config.h"

namespace {

// A key file is a few lines; anything longer is not one.
constexpr std::size_t KEY_FILE_LIMIT = 4096;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::optional<OLD_FORMAT_KEY> key_of(std::string_view text) {
  OLD_FORMAT_KEY key{};
  if (!parse_old_format_key(text, key)) return std::nullopt;
  return key;
}

// The text of the key file in the program's directory; empty when there is none.
std::string read_key_file() {
  const std::string path = program_directory + "/" + OLD_FORMAT_KEY_SETTING::FILE_NAME;
  std::FILE* file = nullptr;
  if (open_regular_file(path, file) != 0) return {};
  // The extra byte tells a file of exactly 4096 bytes, which is accepted, from a longer one, which
  // counts as no file.
  std::string text(KEY_FILE_LIMIT + 1, '\0');
  const std::size_t n = std::fread(text.data(), 1, text.size(), file);
  std::fclose(file);
  if (n > KEY_FILE_LIMIT) return {};
  text.resize(n);
  return text;
}

}  // namespace

bool parse_old_format_key(std::string_view text, OLD_FORMAT_KEY& key) {
  OLD_FORMAT_KEY parsed{};
  std::size_t digits = 0;
  for (char c : trim(text)) {
    if (c == ' ' || c == ':' || c == '-' || c == '\t') continue;
    const int d = hex_digit(c);
    // The digit count is checked before the store, so a fifteenth digit cannot index past the key.
    if (d < 0 || digits >= 2 * parsed.size()) return false;
    // The high digit comes first: "1F" makes the byte 0x01, then 0x1F.
    parsed[digits / 2] = static_cast<std::uint8_t>((parsed[digits / 2] << 4) | d);
    ++digits;
  }
  if (digits != 2 * parsed.size()) return false;
  key = parsed;
  return true;
}

OLD_FORMAT_KEYS parse_old_format_key_file(std::string_view text) {
  OLD_FORMAT_KEYS keys;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = trim(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    // The last line for a name wins, even when its value is invalid and clears an earlier key.
    if (name == "network") keys.network = key_of(value);
    else if (name == "complete") keys.complete = key_of(value);
  }
  return keys;
}

OLD_FORMAT_KEYS old_format_keys() {
  OLD_FORMAT_KEYS keys = parse_old_format_key_file(read_key_file());
  // An empty variable leaves the file's key in place, but an invalid one removes it.
  if (const char* v = std::getenv(OLD_FORMAT_KEY_SETTING::NETWORK_VARIABLE); v && *v) keys.network = key_of(v);
  if (const char* v = std::getenv(OLD_FORMAT_KEY_SETTING::COMPLETE_VARIABLE); v && *v) keys.complete = key_of(v);
  return keys;
}

void old_format_scramble(std::span<std::uint8_t> bytes, const OLD_FORMAT_KEY& key, std::size_t first_offset) {
  // Offset 220 starts at key byte 3, since 220 = 31 x 7 + 3.
  std::size_t k = first_offset % key.size();
  for (std::uint8_t& b : bytes) {
    b ^= key[k];
    if (++k == key.size()) k = 0;
  }
}
