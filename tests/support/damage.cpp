#include "support/damage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool decode_copy(const BYTES& bytes, std::size_t at, const DECODE_AT& decode) {
  clear_decode_abort();
  // An exact-size heap copy: a read past its end is a sanitizer error.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
  for (std::size_t i = 0; i < bytes.size(); ++i) copy[i] = bytes[i];
  C_CURSOR cursor(static_cast<const std::uint8_t*>(copy.get()), bytes.size(), at);
  decode(cursor);
  const bool aborted = decode_aborted();
  if (!aborted) {
    EXPECT_LE(cursor.Position(), bytes.size());
  }
  clear_decode_abort();
  return aborted;
}

}  // namespace

int decode_damaged(const BYTES& image, std::size_t at, const std::vector<std::size_t>& places, const DECODE_AT& decode) {
  int aborted = 0;
  for (std::size_t n = 0; n < image.size(); ++n) {
    const BYTES cut(image.begin(), image.begin() + static_cast<long>(n));
    if (decode_copy(cut, at, decode)) ++aborted;
  }
  for (std::size_t place : places) {
    if (place >= image.size()) continue;
    const int original = image[place];
    for (int v : {0x00, 0x01, 0x7F, 0xFF, (original + 1) & 0xFF, (original + 255) & 0xFF}) {
      BYTES changed = image;
      changed[place] = static_cast<std::uint8_t>(v);
      if (decode_copy(changed, at, decode)) ++aborted;
    }
  }
  return aborted;
}
