// Codeplug files as the program meets them: recognised from their first bytes and described as
// the open dialog does, then read into edit_codeplug by the reader of their kind and format;
// every file is also offered to the option-board reader. A file that is refused before its body
// is decoded leaves the document as it was; a file that reads is saved, read back and saved
// again with the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "services/cursor.h"
#include "radio/codeplug_file.h"
#include "radio/codeplug_file_old.h"
#include "radio/file_builder.h"
#include "records/codeplug.h"

namespace {

// The kind of this format's file that an older file's records are saved as.
int saved_kind(int type) {
  if (type == FILE_TYPE::OLD_512_NETWORK || type == FILE_TYPE::OLD_768_NETWORK) return FILE_TYPE::NETWORK;
  if (type == FILE_TYPE::OLD_512_PERSONALITY || type == FILE_TYPE::OLD_768_PERSONALITY) return FILE_TYPE::PERSONALITY;
  return FILE_TYPE::COMPLETE;
}

int read_old_file(int type, C_FILE_STREAM& stream) {
  fuzz_touch();
  const int format = type <= FILE_TYPE::OLD_512_COMPLETE ? CODEPLUG_FILE::OLD_FORMAT_512 : CODEPLUG_FILE::OLD_FORMAT_768;
  clear_decode_abort();
  clear_personality_overflow();
  switch (saved_kind(type)) {
    case FILE_TYPE::NETWORK:
      return C_OLD_NETWORK_FILE(&stream).ReadOld(&edit_codeplug, format, test_keys());
    case FILE_TYPE::PERSONALITY:
      return C_OLD_PERSONALITY_FILE(&stream).ReadOld(&edit_codeplug, format, test_keys());
    default:
      return C_OLD_COMPLETE_FILE(&stream).ReadOld(&edit_codeplug, format, test_keys());
  }
}

void read_by_kind(const FUZZ_BYTES& bytes) {
  C_FILE_STREAM stream(bytes);
  const int type = codeplug_file_type(stream, test_keys());
  std::string description;
  codeplug_file_description(stream, test_keys(), description);
  char version[7];
  codeplug_file_version_text(stream, version);

  if (type == FILE_TYPE::NETWORK || type == FILE_TYPE::PERSONALITY || type == FILE_TYPE::COMPLETE) {
    const int rc = fuzz_read_file(type, bytes);
    if (rc == 0) {
      fuzz_check_file_round_trip(type);
    } else if (!decode_aborted() && !personality_overflow_set()) {
      fuzz_check_unchanged("a refused file changed the document");
    } else {
      fuzz_check_put_back("a file refused part way left its mark on the documents put back");
    }
    return;
  }
  if (type < FILE_TYPE::OLD_512_NETWORK || type > FILE_TYPE::OLD_768_COMPLETE) return;
  const int rc = read_old_file(type, stream);
  if (rc == 0 && !decode_aborted() && !personality_overflow_set()) {
    fuzz_check_file_round_trip(saved_kind(type));
  } else if (rc != 0) {
    fuzz_check_unchanged("a refused older file changed the document");
  } else {
    fuzz_check_put_back("an older file refused part way left its mark on the documents put back");
  }
}

void read_option_board(const FUZZ_BYTES& bytes) {
  // The reader refuses a file before it reaches the document.
  C_FILE_STREAM stream(bytes);
  if (C_OPTION_BOARD_FILE(&stream).Read(&edit_codeplug) == 0) {
    fuzz_touch();
    fuzz_check_file_round_trip(FILE_TYPE::COMPLETE);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FUZZ_BYTES bytes(data, data + size);
  fuzz_reset();
  read_by_kind(bytes);
  fuzz_reset();
  read_option_board(bytes);
  return 0;
}
