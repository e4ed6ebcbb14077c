// The radio memory map and the raw image transfer.
#include "radio/radio_image.h"

#include <cstring>
#include <string>

#include "app/error_status.h"
#include "params/cursor.h"
#include "radio/model_table.h"

char radio_software_version[10] = {};
char radio_codeplug_version[10] = {};

namespace {

// The model number text of a radio header: up to 16 characters, ending at the first zero.
std::string header_model_number(const std::uint8_t* header) {
  const char* text = reinterpret_cast<const char*>(header + RADIO_HEADER_MODEL_OFFSET);
  std::size_t n = 0;
  while (n < RADIO_HEADER_MODEL_LENGTH && text[n] != 0) ++n;
  return std::string(text, n);
}

}  // namespace

bool C_RADIO_IMAGE::ReadAt(long address, std::uint8_t* into, long n) {
  if (stream_->Seek(address) != address) return false;
  return stream_->Read(into, n) == n;
}

bool C_RADIO_IMAGE::WriteAt(long address, const std::uint8_t* from, long n) {
  if (stream_->Seek(address) != address) return false;
  return stream_->Write(from, n) == n;
}

int C_RADIO_IMAGE::ReadImage() {
  layout_ = -1;
  body_length_ = 0;
  radio_software_version[0] = 0;
  radio_codeplug_version[0] = 0;
  if (!radio_ || !radio_->ReadSoftwareVersion(radio_software_version, sizeof radio_software_version) ||
      !radio_->ReadCodeplugVersion(radio_codeplug_version, sizeof radio_codeplug_version)) {
    error_status.Show();
    return 1;
  }
  std::memset(buffer_, 0xFF, sizeof buffer_);

  // The layout is the first whose header holds a model number of the model table.
  int found = -1;
  for (int layout = 0; layout < 2 && found < 0; ++layout) {
    const RADIO_LAYOUT& l = RADIO_LAYOUTS[layout];
    set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));
    if (!ReadAt(l.base + RADIO_HEADER_OFFSET, buffer_, l.header_length)) return 1;
    if (model_info_find(header_model_number(buffer_)).key != 0) found = layout;
  }
  if (found < 0) return 1;
  const RADIO_LAYOUT& l = RADIO_LAYOUTS[found];
  set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));

  std::uint8_t word[2];
  if (!ReadAt(l.base + RADIO_LENGTH_WORD_OFFSET, word, 2)) return 1;
  long length = (long{word[0]} << 8) | word[1];
  if (length == 0) length = RADIO_IMAGE_MAX_BODY;
  if (length > RADIO_IMAGE_MAX_BODY) {
    // More than the image can hold: nothing more is read, nothing decoded.
    error_status.Set(ERROR_CATEGORY::RADIO_DATA, RADIO_DATA_TOO_LONG);
    return 1;
  }
  if (!ReadAt(l.base + RADIO_HEADER_OFFSET, buffer_, l.header_length + length)) return 1;
  layout_ = found;
  body_length_ = length;
  return 0;
}

int C_RADIO_IMAGE::ReadHeader(int layout, std::uint8_t* header) {
  if (layout < 0 || layout > 1) return 1;
  const RADIO_LAYOUT& l = RADIO_LAYOUTS[layout];
  return ReadAt(l.base + RADIO_HEADER_OFFSET, header, l.header_length) ? 0 : 1;
}

int C_RADIO_IMAGE::WriteImage(int layout, const std::uint8_t* body, long size) {
  if (layout < 0 || layout > 1) return 1;
  if (size < 0 || size > RADIO_IMAGE_MAX_BODY) {
    error_status.Set(ERROR_CATEGORY::RADIO_DATA, RADIO_DATA_TOO_LONG);
    return 1;
  }
  const RADIO_LAYOUT& l = RADIO_LAYOUTS[layout];
  set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));
  const std::uint8_t word[2] = {static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
  if (!WriteAt(l.base + RADIO_LENGTH_WORD_OFFSET, word, 2)) return 1;
  if (!WriteAt(l.base + RADIO_HEADER_OFFSET + l.header_length, body, size)) return 1;
  return 0;
}
