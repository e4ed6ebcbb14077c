#include "radio/codeplug_file_header.h"

#include <algorithm>
#include <cstring>

#include "services/error_status.h"

using namespace CODEPLUG_FILE;

namespace {

void put16(std::uint8_t* at, int v) {
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

using OLD_HEADER = std::array<std::uint8_t, OLD_HEADER_SIZE>;

// Whether bytes hold a header of the older formats: the signature, format word 512 or 768 and a
// type of 0 to 2 (for a header unscrambled with the complete key: the complete type only).
bool is_old_header(std::span<const std::uint8_t> h, bool complete_only) {
  if (!codeplug_signature_matches(h)) return false;
  const int format = file_word(h, FORMAT_AT);
  const int type = file_word(h, TYPE_AT);
  if (format != OLD_FORMAT_512 && format != OLD_FORMAT_768) return false;
  return complete_only ? type == FILE_TYPE::COMPLETE : (type >= 0 && type <= FILE_TYPE::COMPLETE);
}

const OLD_FILE_LAYOUT layout_512 = {1189, 1945, 2913, 1188};
const OLD_FILE_LAYOUT layout_768 = {1213, 2033, 3025, 1212};

bool has_scrambled_old_length(long length) {
  for (const OLD_FILE_LAYOUT* l : {&layout_512, &layout_768}) {
    if (length == l->network_size || length == l->complete_size) return true;
  }
  return false;
}

std::string description_field(std::span<const std::uint8_t> header) {
  if (header.size() < DESCRIPTION_AT) return {};
  const std::size_t available = std::min(DESCRIPTION_SIZE, header.size() - DESCRIPTION_AT);
  const std::uint8_t* first = header.data() + DESCRIPTION_AT;
  const std::uint8_t* end = std::find(first, first + available, std::uint8_t{0});
  return std::string(first, end);
}

}  // namespace

CODEPLUG_HEADER_BYTES codeplug_header_bytes(const CODEPLUG_FILE_HEADER& header) {
  CODEPLUG_HEADER_BYTES b{};
  std::copy(SIGNATURE.begin(), SIGNATURE.end(), b.begin());
  put16(&b[TYPE_AT], header.type);
  // A description of 199 characters or more keeps its first 199 and the terminator.
  const std::size_t length = std::min(header.description.size(), DESCRIPTION_SIZE - 1);
  std::memcpy(&b[DESCRIPTION_AT], header.description.data(), length);
  put16(&b[FORMAT_AT], header.format);
  put16(&b[SECOND_FORMAT_AT], header.second_format);
  put32(&b[SAVE_TIME_AT], header.save_time);
  const std::array<char, VERSION_SIZE> version = codeplug_version_text(header.version);
  std::memcpy(&b[VERSION_AT], version.data(), VERSION_SIZE);
  b[CHECKSUM_AT] = codeplug_header_checksum(b.data());
  // The kind byte lies outside the checksum.
  b[KIND_AT] = static_cast<std::uint8_t>(header.kind);
  return b;
}

std::uint8_t codeplug_header_checksum(const std::uint8_t* header) {
  unsigned sum = CHECKSUM_ADDEND;
  for (std::size_t i = 0; i < KIND_AT; ++i) sum += header[i];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

std::array<char, VERSION_SIZE> codeplug_version_text(int version) {
  std::array<char, VERSION_SIZE> text{};
  const std::string digits = std::to_string(version < 0 ? 0 : version) + "l";
  std::copy_n(digits.begin(), std::min(digits.size(), text.size()), text.begin());
  return text;
}

int file_word(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return 0;
  return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool codeplug_signature_matches(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= SIGNATURE.size() && std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin());
}

std::optional<OLD_HEADER> old_file_header(std::span<const std::uint8_t> head, const OLD_FORMAT_KEYS& keys) {
  if (head.size() < OLD_HEADER_SIZE) return std::nullopt;
  OLD_HEADER stored;
  std::copy_n(head.begin(), OLD_HEADER_SIZE, stored.begin());
  if (is_old_header(stored, false)) return stored;
  // Scrambled: the header by the network key, or a complete file wholly by the complete key.
  if (keys.network) {
    OLD_HEADER h = stored;
    old_format_scramble(h, *keys.network);
    if (is_old_header(h, false)) return h;
  }
  if (keys.complete) {
    OLD_HEADER h = stored;
    old_format_scramble(h, *keys.complete);
    if (is_old_header(h, true)) return h;
  }
  return std::nullopt;
}

int codeplug_file_type_of(std::span<const std::uint8_t> head, long file_length, const OLD_FORMAT_KEYS& keys,
                          FILE_ERROR_PAIR& error) {
  error = {};
  // This format: the signature and a format word below 512, in a file holding a whole header.
  // Only the types of files that exist are answered; anything else is not recognised, so that no
  // stray type field can pass for an older format.
  if (file_length >= static_cast<long>(HEADER_SIZE) && head.size() >= HEADER_SIZE &&
      codeplug_signature_matches(head)) {
    const int format = file_word(head, FORMAT_AT) & 0xFFFF;
    if (format < OLDER_FORMATS) {
      const int type = file_word(head, TYPE_AT);
      if (type >= FILE_TYPE::NETWORK && type <= FILE_TYPE::QSR_PERSONALITY) return type;
      error = {ERROR_CATEGORY::FILE_HEADER, FILE_ERROR::TYPE_UNKNOWN};
      return FILE_TYPE::UNKNOWN;
    }
  }
  // The older formats, recognised by their signature once unscrambled.
  if (const auto h = old_file_header(head, keys)) {
    const int type = file_word(*h, TYPE_AT);
    return (file_word(*h, FORMAT_AT) == OLD_FORMAT_512 ? FILE_TYPE::OLD_512_NETWORK : FILE_TYPE::OLD_768_NETWORK) +
           type;
  }
  if ((!keys.network || !keys.complete) && has_scrambled_old_length(file_length)) {
    error = {ERROR_CATEGORY::FILE, FILE_ERROR::KEYS_MISSING};
  } else {
    error = {ERROR_CATEGORY::FILE_HEADER, FILE_ERROR::TYPE_UNKNOWN};
  }
  return FILE_TYPE::UNKNOWN;
}

std::string codeplug_file_description_of(int type, std::span<const std::uint8_t> head, const OLD_FORMAT_KEYS& keys) {
  if (type >= FILE_TYPE::NETWORK && type <= FILE_TYPE::COMPLETE) return description_field(head);
  if (type >= FILE_TYPE::OLD_512_NETWORK && type <= FILE_TYPE::OLD_768_COMPLETE) {
    const auto h = old_file_header(head, keys);
    return h ? description_field(*h) : std::string();
  }
  if (type == FILE_TYPE::QSR_NETWORK) return "QSR Network file";
  if (type == FILE_TYPE::QSR_PERSONALITY) return "QSR Personality file";
  return "Unknown";
}

const OLD_FILE_LAYOUT& old_file_layout(int format) { return format == OLD_FORMAT_768 ? layout_768 : layout_512; }
