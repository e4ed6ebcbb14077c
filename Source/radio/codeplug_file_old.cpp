/*
 * Reads a whole file of format 512 or 768 into memory, unscrambles it, and only marks where its
 * records lie once its header proves the kind and format asked for. The three ReadOld methods call
 * read_old_file_contents first, so a file that cannot be read leaves the document untouched, and
 * then hand the records to the document's importers. The importers work on the personality
 * selected in the document, so the complete reader has to select the right one before each import.
 */
#include "radio/codeplug_file_old.h"

#include "records/codeplug.h"
#include "services/cursor.h"
#include "services/error_status.h"

using namespace CODEPLUG_FILE;

namespace {

// Answers 1, the failure code of the readers, so that a caller can set the status and leave in one
// statement.
int fail(int category, int code) {
  error_status.Set(category, code);
  return 1;
}

// Whether the first bytes are the header of an older file of this format and kind.
bool header_is(std::span<const std::uint8_t> bytes, int format, int kind) {
  // Bytes unscrambled with a key that does not fit fail here; this test is the only way the
  // readers learn whether a key was right.
  return codeplug_signature_matches(bytes) && file_word(bytes, FORMAT_AT) == format &&
         file_word(bytes, TYPE_AT) == kind;
}

void scramble(std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to, const OLD_FORMAT_KEY& key) {
  // The offset is passed twice: it picks the slice and sets the key position. Records starting at
  // byte 220 must be keyed from 220, not from 0.
  old_format_scramble(std::span(bytes).subspan(from, to - from), key, from);
}

// Unscrambles a complete file: the header by the network key and the records by the complete
// key, or else the whole by the complete key. False when neither gives its header.
bool unscramble_complete(std::vector<std::uint8_t>& bytes, int format, const OLD_FORMAT_KEYS& keys) {
  // The network key is tried on a copy, because the whole-file attempt below needs the header
  // bytes still scrambled.
  std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + OLD_HEADER_SIZE);
  if (keys.network) {
    scramble(header, 0, header.size(), *keys.network);
    if (header_is(header, format, FILE_TYPE::COMPLETE)) {
      std::copy(header.begin(), header.end(), bytes.begin());
      scramble(bytes, OLD_HEADER_SIZE, bytes.size(), *keys.complete);
      return true;
    }
  }
  // This changes the bytes even when the answer is false, so the caller must then discard them.
  // The complete key is used unchecked; the caller has made sure that it is set.
  scramble(bytes, 0, bytes.size(), *keys.complete);
  return header_is(bytes, format, FILE_TYPE::COMPLETE);
}

}  // namespace

int read_old_file_contents(C_FILE_STREAM& stream, int kind, int format, const OLD_FORMAT_KEYS& keys,
                           OLD_FILE_CONTENTS& contents) {
  // Emptied first and filled only after the header is recognised, so after a failure both record
  // spans are empty.
  contents = {};
  if ((format != OLD_FORMAT_512 && format != OLD_FORMAT_768) || kind < FILE_TYPE::NETWORK ||
      kind > FILE_TYPE::COMPLETE) {
    return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
  }
  const OLD_FILE_LAYOUT& layout = old_file_layout(format);
  const long size = kind == FILE_TYPE::NETWORK       ? layout.network_size
                    : kind == FILE_TYPE::PERSONALITY ? layout.personality_size
                                                     : layout.complete_size;
  const long length = stream.Length();
  if (length < 0 || length < size) return fail(ERROR_CATEGORY::FILE, FILE_ERROR_READ);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // Seek and Read of this stream answer 0 for success and otherwise an error to pass on, unlike
  // the radio stream, which answers an address and byte counts.
  if (const long rc = stream.Seek(0)) return static_cast<int>(rc);
  if (const long rc = stream.Read(bytes.data(), size)) return static_cast<int>(rc);

  bool recognised = false;
  if (kind == FILE_TYPE::PERSONALITY) {
    recognised = header_is(bytes, format, kind);
  } else if (kind == FILE_TYPE::NETWORK) {
    if (!keys.network) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::KEYS_MISSING);
    scramble(bytes, 0, bytes.size(), *keys.network);
    recognised = header_is(bytes, format, kind);
  } else {
    if (!keys.complete) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::KEYS_MISSING);
    recognised = unscramble_complete(bytes, format, keys);
    // Its header may need the network key that is not set.
    if (!recognised && !keys.network) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::KEYS_MISSING);
  }
  if (!recognised) return fail(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);

  contents.format = format;
  contents.bytes = std::move(bytes);
  // The size is taken from contents because the local vector has been moved from.
  const std::size_t end = contents.bytes.size();
  if (kind == FILE_TYPE::NETWORK) {
    contents.network_at = OLD_HEADER_SIZE;
    contents.network_size = end - OLD_HEADER_SIZE;
  } else if (kind == FILE_TYPE::PERSONALITY) {
    contents.personality_at = OLD_HEADER_SIZE;
    contents.personality_size = end - OLD_HEADER_SIZE;
  } else {
    contents.network_at = OLD_HEADER_SIZE;
    contents.personality_at = static_cast<std::size_t>(layout.complete_personality_at);
    // In format 512 the network record takes 1188 - 220 = 968 bytes and the personality record
    // 2913 - 1188 = 1725.
    contents.network_size = contents.personality_at - OLD_HEADER_SIZE;
    contents.personality_size = end - contents.personality_at;
  }
  return 0;
}

// --- importing into a document ----------------------------------------------------------------------

void import_old_network_record(C_CODEPLUG& document, int format, std::span<const std::uint8_t> record) {
  document.ImportOldNetwork(record, format);
}

void import_old_personality_record(C_CODEPLUG& document, int format, std::span<const std::uint8_t> record) {
  document.ImportOldPersonality(record, format);
}

// --- the readers --------------------------------------------------------------------------------------

int C_OLD_NETWORK_FILE::ReadOld(C_CODEPLUG* document, int format, const OLD_FORMAT_KEYS& keys) {
  OLD_FILE_CONTENTS contents;
  if (const int rc = read_old_file_contents(*file_, FILE_TYPE::NETWORK, format, keys, contents)) return rc;
  import_old_network_record(*document, format, contents.NetworkRecord());
  return 0;
}

int C_OLD_PERSONALITY_FILE::ReadOld(C_CODEPLUG* document, int format, const OLD_FORMAT_KEYS& keys) {
  OLD_FILE_CONTENTS contents;
  if (const int rc = read_old_file_contents(*file_, FILE_TYPE::PERSONALITY, format, keys, contents)) return rc;
  import_old_personality_record(*document, format, contents.PersonalityRecord());
  return 0;
}

int C_OLD_COMPLETE_FILE::ReadOld(C_CODEPLUG* document, int format, const OLD_FORMAT_KEYS& keys) {
  OLD_FILE_CONTENTS contents;
  if (const int rc = read_old_file_contents(*file_, FILE_TYPE::COMPLETE, format, keys, contents)) return rc;
  // Tested before the list is cleared, so that answer 2 changes nothing.
  if (!(edit_codeplug.context.CompleteLoaded() && edit_codeplug.context.CompleteValid())) return 2;
  // Only the personality list is replaced: the radio header and the radio-wide data stay.
  document->directory.Clear();
  document->directory.SetSelectedNumber(0);
  // The caller checks the abort flag afterwards, so one left by an earlier decode must not count
  // against this import.
  clear_decode_abort();
  document->AddMptPersonality(0);
  document->AddConvPersonality(0);
  // The one personality record serves both personalities. The conventional one is filled first, so
  // that the trunked one is left selected at the end.
  document->SelectPersonality(2);
  import_old_personality_record(*document, format, contents.PersonalityRecord());
  document->SelectPersonality(1);
  import_old_network_record(*document, format, contents.NetworkRecord());
  import_old_personality_record(*document, format, contents.PersonalityRecord());
  return 0;
}
