#pragma once
// Helpers of the radio-wide record tests: decode a record from hand-laid bytes, encode one into a
// zero-filled buffer, and sweep damaged copies of a golden image through a decoder.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "services/cursor.h"
#include "support/image_builder.h"

// Decodes a record standing at image offset `at`; answers where the cursor stopped.
template <class RECORD>
std::size_t decode_at(RECORD& record, const BYTES& image, std::size_t at = 0) {
  C_CURSOR cursor(image.data(), image.size(), at);
  record.Decode(cursor);
  return cursor.Position();
}

// A zero-filled image of `size` bytes into which `write` encodes at image offset `at`; expects
// the encode to end exactly at the image's end and not to overflow.
inline BYTES encode_image(std::size_t size, const std::function<void(C_CURSOR&)>& write, std::size_t at = 0) {
  BYTES image(size, 0);
  C_CURSOR cursor(image.data(), image.size(), at);
  write(cursor);
  EXPECT_FALSE(encode_overflowed());
  EXPECT_EQ(cursor.Position(), size);
  return image;
}

// An image whose bytes before `at` are zeros, followed by `record`.
inline BYTES placed(const BYTES& record, std::size_t at) {
  BYTES image(at, 0);
  image.insert(image.end(), record.begin(), record.end());
  return image;
}

// Decodes every truncation of `golden` and copies with single bytes changed at `positions`
// through `decode` (which builds a fresh record each time). Each must decode or abandon the decode
// cleanly; the sanitizers see every access.
inline void damage_sweep(const BYTES& golden, const std::vector<std::size_t>& positions,
                         const std::function<void(const BYTES&)>& decode) {
  for (std::size_t n = 0; n < golden.size(); ++n) {
    clear_decode_abort();
    decode(BYTES(golden.begin(), golden.begin() + static_cast<long>(n)));
  }
  for (std::size_t at : positions) {
    ASSERT_LT(at, golden.size());
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, golden[at] ^ 0x01, golden[at] ^ 0x80}) {
      BYTES damaged = golden;
      damaged[at] = static_cast<std::uint8_t>(value);
      clear_decode_abort();
      decode(damaged);
    }
  }
  clear_decode_abort();
}
