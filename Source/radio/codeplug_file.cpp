#include "radio/codeplug_file.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/error_status.h"

using namespace CODEPLUG_FILE;

namespace {

int fail(int category, int code) {
  error_status.Set(category, code);
  return 1;
}

// The first bytes of an open file (at most a header's worth) and its length.
int read_head(C_FILE_STREAM& stream, std::vector<std::uint8_t>& head, long& length) {
  length = stream.Length();
  if (length < 0) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  head.assign(static_cast<std::size_t>(std::min<long>(length, static_cast<long>(HEADER_SIZE))), 0);
  if (const long rc = stream.Seek(0)) return static_cast<int>(rc);
  return static_cast<int>(stream.Read(head.data(), static_cast<long>(head.size())));
}

// A name beside the target that no file has yet.
std::string temporary_name(const std::string& path) {
  std::error_code ec;
  for (int n = 0;; ++n) {
    std::string name = path + ".~kpv" + std::to_string(n);
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

}  // namespace

int read_codeplug_file_contents(C_FILE_STREAM& stream, int type, int newest_version, CODEPLUG_FILE_CONTENTS& contents) {
  const long length = stream.Length();
  if (length < 0) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  if (length <= static_cast<long>(HEADER_SIZE)) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  if (length - static_cast<long>(HEADER_SIZE) > MAX_BODY_SIZE) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  if (const long rc = stream.Seek(0)) return static_cast<int>(rc);
  if (const long rc = stream.Read(contents.header.data(), static_cast<long>(HEADER_SIZE))) return static_cast<int>(rc);
  // Only a file that is what the reader expects is decoded.
  FILE_ERROR_PAIR error;
  if (codeplug_file_type_of(contents.header, length, OLD_FORMAT_KEYS{}, error) != type) {
    return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  }
  std::memcpy(contents.version_text, &contents.header[KIND_AT], 6);
  contents.version_text[6] = '\0';
  contents.version = version_text_value(contents.version_text);
  contents.kind = contents.header[KIND_AT];
  if (contents.version <= 0) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  if (contents.version > newest_version) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::NEWER_VERSION);
  contents.body.assign(static_cast<std::size_t>(length - static_cast<long>(HEADER_SIZE)), 0);
  return static_cast<int>(stream.Read(contents.body.data(), static_cast<long>(contents.body.size())));
}

int read_option_board_contents(C_FILE_STREAM& stream, std::vector<std::uint8_t>& bytes) {
  const long length = stream.Length();
  if (length < 0) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  if (length < OPTION_BOARD_SKIP + 2) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  std::uint8_t counts[2] = {};
  if (const long rc = stream.Seek(OPTION_BOARD_SKIP)) return static_cast<int>(rc);
  if (const long rc = stream.Read(counts, 2)) return static_cast<int>(rc);
  const long table = static_cast<long>(counts[0]) * counts[1];
  if (length != OPTION_BOARD_SKIP + 2 + table || table > OPTION_BOARD_MAX_TABLE) {
    return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  }
  bytes.assign(static_cast<std::size_t>(2 + table), 0);
  bytes[0] = counts[0];
  bytes[1] = counts[1];
  if (table == 0) return 0;
  return static_cast<int>(stream.Read(bytes.data() + 2, table));
}

int codeplug_file_type(C_FILE_STREAM& stream) {
  std::vector<std::uint8_t> head;
  long length = 0;
  int type = FILE_TYPE::UNKNOWN;
  FILE_ERROR_PAIR error{ERROR_CATEGORY::FILE_HEADER, FILE_ERROR::TYPE_UNKNOWN};
  if (read_head(stream, head, length) == 0) type = codeplug_file_type_of(head, length, old_format_keys(), error);
  if (type == FILE_TYPE::UNKNOWN) error_status.Set(error.category, error.code);
  return type;
}

int codeplug_file_description(C_FILE_STREAM& stream, std::string& text) {
  text.clear();
  const int type = codeplug_file_type(stream);
  std::vector<std::uint8_t> head;
  long length = 0;
  if (const int rc = read_head(stream, head, length)) return rc;
  text = codeplug_file_description_of(type, head, old_format_keys());
  return 0;
}

int codeplug_file_version_text(C_FILE_STREAM& stream, char text[7]) {
  std::memset(text, 0, 7);
  std::vector<std::uint8_t> head;
  long length = 0;
  if (read_head(stream, head, length) != 0 || head.size() < HEADER_SIZE || !codeplug_signature_matches(head)) {
    return 0;
  }
  std::memcpy(text, &head[KIND_AT], 6);
  return 1;
}

int file_header_version(int target_version, int document_version) {
  return target_version >= 15 ? target_version : document_version;
}

int write_codeplug_file(C_STREAM& stream, CODEPLUG_FILE_HEADER header, std::size_t body_size,
                        const BODY_ENCODER& encode) {
  std::vector<std::uint8_t> body(body_size, 0);
  if (!encode(body)) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  header.save_time = static_cast<std::uint32_t>(std::time(nullptr));
  const CODEPLUG_HEADER_BYTES bytes = codeplug_header_bytes(header);
  return write_codeplug_file_contents(stream, bytes, body);
}

int write_codeplug_file_contents(C_STREAM& stream, std::span<const std::uint8_t> header,
                                 std::span<const std::uint8_t> body) {
  if (const long rc = stream.Seek(0)) return static_cast<int>(rc);
  if (const long rc = stream.Write(header.data(), static_cast<long>(header.size()))) return static_cast<int>(rc);
  return static_cast<int>(stream.Write(body.data(), static_cast<long>(body.size())));
}

int replace_file(const std::string& path, const std::function<int(C_FILE_STREAM&)>& write) {
  const std::string temporary = temporary_name(path);
  int rc = 0;
  {
    C_FILE_STREAM stream(temporary, true);
    if (stream.Status() != 0) return 1;  // the open failure is recorded
    rc = write(stream);
    const int closed = stream.Close();
    if (rc == 0) rc = closed;
  }
  std::error_code ec;
  if (rc == 0) {
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return 0;
    rc = fail(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  }
  std::filesystem::remove(temporary, ec);
  return rc;
}
