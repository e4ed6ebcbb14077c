#pragma once
// Encoding and decoding a record on its own, checked against the size it gives itself.

#include <gtest/gtest.h>

#include "services/cursor.h"
#include "support/image_builder.h"

// Encodes a record for a target version into a buffer of exactly the size the record gives itself
// for that version, and checks that the encoder wrote exactly that much.
template <class RECORD>
BYTES encode_record_for(RECORD& record, int version) {
  BYTES out(static_cast<std::size_t>(record.SizeForVersion(version, true)), 0);
  C_CURSOR cursor(out.data(), out.size());
  record.EncodeForVersion(cursor, version);
  EXPECT_EQ(cursor.Position(), out.size()) << "the size is what the encoder writes";
  EXPECT_FALSE(encode_overflowed());
  return out;
}

// The same for the records that are written the same way at every version.
template <class RECORD>
BYTES encode_record(RECORD& record) {
  BYTES out(static_cast<std::size_t>(record.Size(true)), 0);
  C_CURSOR cursor(out.data(), out.size());
  record.Encode(cursor);
  EXPECT_EQ(cursor.Position(), out.size()) << "the size is what the encoder writes";
  EXPECT_FALSE(encode_overflowed());
  return out;
}

// Decodes a record from an image at a position and checks the decode ran to the end given.
template <class RECORD>
void decode_record(RECORD& record, const BYTES& image, std::size_t at = 0, std::size_t end = 0) {
  C_CURSOR cursor(image.data(), image.size(), at);
  record.Decode(cursor);
  EXPECT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(cursor.Position(), end == 0 ? image.size() : end);
}
