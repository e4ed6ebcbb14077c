// Whole radio images as a radio read hands them to the documents: decoded into
// reference_codeplug and, when they decode, copied whole into edit_codeplug. An image that is
// refused leaves edit_codeplug, the current codeplug version and the radio family as they were;
// one that decodes is saved, read back and saved again with the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "radio/codeplug_file_header.h"
#include "records/model_table.h"
#include "radio/radio_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_reset();
  // A radio hands no more than a header and the largest body, and an image whose header names
  // no model of the table is never decoded.
  if (size > C_RADIO_IMAGE::BUFFER_SIZE || size < RADIO_HEADER_MODEL_OFFSET + RADIO_HEADER_MODEL_LENGTH) return 0;
  const char* model = reinterpret_cast<const char*>(data + RADIO_HEADER_MODEL_OFFSET);
  const MODEL_INFO& info = model_info_find(std::string(model, RADIO_HEADER_MODEL_LENGTH).c_str());
  if (info.key == 0) return 0;

  fuzz_touch();
  const int rc = C_RADIO_IMAGE::LoadImage(data, size, info.layout == 1 ? 1 : 0, RADIO_READ_MODE::ALL);
  if (rc != RADIO_READ::DONE) {
    fuzz_check_unchanged("a refused image changed the documents");
    return 0;
  }
  fuzz_check_file_round_trip(FILE_TYPE::COMPLETE);
  return 0;
}
