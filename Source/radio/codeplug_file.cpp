#include "radio/codeplug_file.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "records/codeplug.h"
#include "records/menu_options.h"
#include "services/config.h"
#include "services/cursor.h"
#include "services/error_status.h"
#include "records/version_gates.h"
#include "services/message_numbers.h"
#include "services/messages.h"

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


// The version stated in the header of a file written now for edit_codeplug's target version.
int header_version_now() { return file_header_version(edit_codeplug.context.EncodeVersion()); }

// Writes a body as data of the version its file header states. While the data are of a later
// version, the document and the current version (which the version gates read) say the stated
// one, so that every record takes the layout by which the reader decodes the body again.
class C_WRITTEN_AS_VERSION {
 public:
  C_WRITTEN_AS_VERSION(C_CODEPLUG& document, int version)
      : document_(document), held_(document.header.Version()), current_(edit_codeplug.header.Version()) {
    if (held_ > version) document_.header.SetVersion(version);
    if (current_ > version) edit_codeplug.header.SetVersion(version);
  }
  ~C_WRITTEN_AS_VERSION() {
    edit_codeplug.header.SetVersion(current_);
    document_.header.SetVersion(held_);
  }
  C_WRITTEN_AS_VERSION(const C_WRITTEN_AS_VERSION&) = delete;
  C_WRITTEN_AS_VERSION& operator=(const C_WRITTEN_AS_VERSION&) = delete;

 private:
  C_CODEPLUG& document_;
  int held_;
  int current_;
};

}  // namespace

int read_codeplug_file_contents(C_FILE_STREAM& stream, int type, int newest_version, CODEPLUG_FILE_CONTENTS& contents) {
  const long length = stream.Length();
  if (length < 0) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  if (length <= static_cast<long>(HEADER_SIZE)) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  if (length - static_cast<long>(HEADER_SIZE) > MAX_BODY_SIZE) {
    return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  }
  if (const long rc = stream.Seek(0)) return static_cast<int>(rc);
  if (const long rc = stream.Read(contents.header.data(), static_cast<long>(HEADER_SIZE))) return static_cast<int>(rc);
  // Only a file that is what the reader expects is decoded.
  FILE_ERROR_PAIR error;
  if (codeplug_file_type_of(contents.header, length, OLD_FORMAT_KEYS{}, error) != type) {
    return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  }
  std::memcpy(contents.version_text, &contents.header[KIND_AT], 6);
  contents.version_text[6] = '\0';
  contents.version = version_text_value(std::string(contents.version_text, 6));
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
  // The option-board record holds no empty grid: it reads one back as a column of other entries.
  if (length != OPTION_BOARD_SKIP + 2 + table || table < 1 || table > C_OPTION_BOARD_DATA::ENTRIES) {
    return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  }
  bytes.assign(static_cast<std::size_t>(2 + table), 0);
  bytes[0] = counts[0];
  bytes[1] = counts[1];
  return static_cast<int>(stream.Read(bytes.data() + 2, table));
}

int codeplug_file_type(C_FILE_STREAM& stream, const OLD_FORMAT_KEYS& keys) {
  std::vector<std::uint8_t> head;
  long length = 0;
  int type = FILE_TYPE::UNKNOWN;
  FILE_ERROR_PAIR error{ERROR_CATEGORY::FILE_HEADER, FILE_ERROR::TYPE_UNKNOWN};
  if (read_head(stream, head, length) == 0) type = codeplug_file_type_of(head, length, keys, error);
  if (type == FILE_TYPE::UNKNOWN) error_status.Set(error.category, error.code);
  return type;
}

int codeplug_file_description(C_FILE_STREAM& stream, const OLD_FORMAT_KEYS& keys, std::string& text) {
  text.clear();
  const int type = codeplug_file_type(stream, keys);
  std::vector<std::uint8_t> head;
  long length = 0;
  if (const int rc = read_head(stream, head, length)) return rc;
  text = codeplug_file_description_of(type, head, keys);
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

int file_header_version(int target_version) {
  return target_version >= 15 ? target_version : OLDER_BODY_VERSION;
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

int replace_file(FILE_SYSTEM& files, const std::string& path, const std::function<int(C_FILE_STREAM&)>& write) {
  C_FILE_STREAM stream(std::vector<std::uint8_t>{});
  if (const int rc = write(stream)) return rc;
  const SAVE_RESULT saved = replace_file_contents(files, path, stream.Bytes());
  if (saved.Ok()) return 0;
  const bool opening = saved.step == SAVE_STEP::TARGET || saved.step == SAVE_STEP::OPEN;
  return fail(ERROR_CATEGORY::FILE, opening ? FILE_ERROR_OPEN : FILE_ERROR_WRITE);
}

// --- the file classes ------------------------------------------------------------------------------

int C_CODEPLUG_FILE::WriteNetwork(C_CODEPLUG* document, const std::string& description) {
  if (document->current_kind != C_PERSONALITY::KIND_TRUNKED) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  return WritePart(document, FILE_TYPE::NETWORK, 0, description, &C_CODEPLUG::EncodeNetworkBody);
}

int C_CODEPLUG_FILE::WritePersonality(C_CODEPLUG* document, const std::string& description) {
  const int kind = document->current_kind == C_PERSONALITY::KIND_CONVENTIONAL ? 1 : 0;
  return WritePart(document, FILE_TYPE::PERSONALITY, kind, description, &C_CODEPLUG::EncodePersonalityBody);
}

int C_CODEPLUG_FILE::WritePart(C_CODEPLUG* document, int type, int kind, const std::string& description,
                               PART_ENCODER encode) {
  const int version = header_version_now();
  const C_WRITTEN_AS_VERSION written_as(*document, version);
  document->BeforeWrite();
  const int size = document->ImageSize(true);
  const CODEPLUG_FILE_HEADER header{type, description, FORMAT_WORD, SECOND_FORMAT_WORD, 0, kind, version};
  return write_codeplug_file(*file_, header, static_cast<std::size_t>(size), [&](std::span<std::uint8_t> body) {
    return (document->*encode)(body.data(), body.size());
  });
}

int C_CODEPLUG_FILE::WriteComplete(C_CODEPLUG* document, const std::string& description) {
  const int version = header_version_now();
  const C_WRITTEN_AS_VERSION written_as(*document, version);
  document->BeforeWrite();
  if (document->SelectedNumber() < 1) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  // The body holds the whole image, zero-filled to at least its usual size; a larger image is
  // stored whole and read back by its length.
  const long image = C_RADIO_HEADER::LONG_SIZE + document->PersonalityAreaSize(version, true);
  const long size = std::max(static_cast<long>(COMPLETE_BODY_SIZE), image);
  if (size > MAX_BODY_SIZE) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
  const CODEPLUG_FILE_HEADER header{FILE_TYPE::COMPLETE, description, FORMAT_WORD, SECOND_FORMAT_WORD, 0, 0, version};
  return write_codeplug_file(*file_, header, static_cast<std::size_t>(size), [&](std::span<std::uint8_t> body) {
    if (!document->EncodeImage(body.data(), body.size(), version)) return false;
    RestateImageVersion(document, body, version);
    return true;
  });
}

// A radio keeps its own header, so an image for a radio may carry any version in its header; a
// file keeps the image's header, and its reader decodes the body by it. The header in the file
// therefore states the version the body was encoded at: the target below 15, else the data's own
// version when it is later (with the data's minor version, unless that would announce the layout
// of 15.2, which the version gates did not give the body: data of 13.2 raised to 15 are 15.0).
void C_CODEPLUG_FILE::RestateImageVersion(C_CODEPLUG* document, std::span<std::uint8_t> image, int version) {
  C_RADIO_HEADER& header = document->header;
  const int held = header.Version();
  const int held_minor = header.MinorVersion();
  const bool body_of_15_2 = codeplug_version_ge_15_2();  // the gate the body was encoded by
  const int stated = version < 15 ? version : std::max(held, version);
  header.SetVersion(stated);
  if (!body_of_15_2 && version_ge_15_2(stated, held_minor)) header.minor_version.SetValue(0);
  C_CURSOR cursor(image.data(), image.size());
  header.Encode(cursor);
  header.SetVersion(held);
  header.minor_version.SetValue(held_minor);
}

int C_NETWORK_FILE::Read(C_CODEPLUG* document) { return ReadUpTo(document, edit_codeplug.header.Version()); }

int C_NETWORK_FILE::ReadUpTo(C_CODEPLUG* document, int newest_version) {
  CODEPLUG_FILE_CONTENTS contents;
  if (const int rc = read_codeplug_file_contents(*file_, FILE_TYPE::NETWORK, newest_version, contents)) return rc;
  document->DecodeNetworkBody(contents.body.data(), contents.body.size(), std::string(contents.version_text, 6));
  return 0;
}

int C_PERSONALITY_FILE::Read(C_CODEPLUG* document) { return ReadUpTo(document, edit_codeplug.header.Version()); }

int C_PERSONALITY_FILE::ReadUpTo(C_CODEPLUG* document, int newest_version) {
  CODEPLUG_FILE_CONTENTS contents;
  if (const int rc = read_codeplug_file_contents(*file_, FILE_TYPE::PERSONALITY, newest_version, contents)) return rc;
  const std::string version_text(contents.version_text, 6);
  if (contents.version >= 7 && contents.kind == 1) {
    document->DecodeConvPersonalityBody(contents.body.data(), contents.body.size(), version_text);
  } else {
    document->DecodeMptPersonalityBody(contents.body.data(), contents.body.size(), version_text);
  }
  return 0;
}

int C_COMPLETE_FILE::Read(C_CODEPLUG* document) {
  CODEPLUG_FILE_CONTENTS contents;
  if (const int rc = read_codeplug_file_contents(*file_, FILE_TYPE::COMPLETE, NEWEST_VERSION, contents)) return rc;
  // The oldest complete files are read over a complete image already loaded.
  if (contents.version < 8 && !(edit_codeplug.context.CompleteLoaded() && edit_codeplug.context.CompleteValid())) {
    return 2;
  }
  document->header.SetVersion(contents.version);
  edit_codeplug.header.SetVersion(contents.version);  // the current version follows the file
  start_decode();
  document->DecodeImage(contents.body.data(), contents.body.size());
  if (contents.version < 13) document->header.SetVersion(13);
  return 0;
}

int C_OPTION_BOARD_FILE::Read(C_CODEPLUG* document) {
  std::vector<std::uint8_t> bytes;
  if (const int rc = read_option_board_contents(*file_, bytes)) return rc;
  document->LoadOptionBoard(bytes.data(), bytes.size());
  return 0;
}

int load_network_list(C_CODEPLUG* document) {
  const std::string path = (std::filesystem::path(program_directory) / NETWORK_LIST_FILE_NAME).string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    message_box_format(MSG_FILE_NOT_FOUND, 0);
    return 0;
  }
  C_FILE_STREAM stream(path, false);
  if (stream.Status() != 0) return 0;
  // A read that fails or is abandoned leaves the document and the load state as they were.
  const C_LOAD_STATE state = C_LOAD_STATE::Save();
  C_CODEPLUG backup;
  backup = *document;
  int rc = 1;
  if (codeplug_file_type(stream, old_format_keys()) != FILE_TYPE::NETWORK) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  } else {
    clear_decode_abort();
    C_NETWORK_FILE file(&stream);
    rc = file.ReadUpTo(document, NEWEST_VERSION);
    if (rc == 0 && decode_aborted()) {
      rc = 1;
      error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
    }
  }
  if (rc != 0) {
    *document = backup;
    state.Restore();
    error_status.Show();
    return 0;
  }
  return 1;
}

namespace {

// Whether a file just made reads back as File Open reads it: decoded into a copy of the document
// it was made from, whatever codeplug version the data now hold. The decode changes nothing else:
// the load state (the current codeplug version, the radio family and the decode flags) is put back.
bool reads_back(const std::vector<std::uint8_t>& bytes, int type, const C_CODEPLUG& document) {
  const C_LOAD_STATE state = C_LOAD_STATE::Save();
  C_CODEPLUG copy;
  copy = document;
  C_FILE_STREAM stream(bytes);
  start_decode();
  int read = 1;
  if (type == FILE_TYPE::NETWORK) read = C_NETWORK_FILE(&stream).ReadUpTo(&copy, NEWEST_VERSION);
  if (type == FILE_TYPE::PERSONALITY) read = C_PERSONALITY_FILE(&stream).ReadUpTo(&copy, NEWEST_VERSION);
  if (type == FILE_TYPE::COMPLETE) read = C_COMPLETE_FILE(&stream).Read(&copy);
  const bool whole = read == 0 && !decode_aborted() && !personality_overflow_set();
  state.Restore();
  return whole;
}

}  // namespace

int save_codeplug_file(FILE_SYSTEM& files, const std::string& path, int type, C_CODEPLUG* document,
                       const std::string& description) {
  return replace_file(files, path, [&](C_FILE_STREAM& stream) {
    C_CODEPLUG_FILE file(&stream);
    int written = 0;
    switch (type) {
      case FILE_TYPE::NETWORK:
        written = file.WriteNetwork(document, description);
        break;
      case FILE_TYPE::PERSONALITY:
        written = file.WritePersonality(document, description);
        break;
      case FILE_TYPE::COMPLETE:
        written = file.WriteComplete(document, description);
        break;
      default:
        return fail(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
    }
    if (written != 0) return written;
    // A file that would not open again never takes the place of the one there.
    return reads_back(stream.Bytes(), type, *document) ? 0 : fail(ERROR_CATEGORY::FILE, FILE_ERROR_NOT_READ_BACK);
  });
}
