// Record 0x82: read at every version cut, always written in the 14-byte layout with ten values
// reset and the checksum one above its sum.

#include <gtest/gtest.h>

#include "personality/mpt_unnamed_data.h"
#include "support/damage.h"
#include "support/numbering_items.h"

namespace {

class MptUnnamedData : public C_RECORD_FIXTURE {
 protected:
  C_MPT_UNNAMED_DATA record{o};
};

// The body (bytes 2 to 12) of the version-13 layout with a distinct value in every item.
BYTES body_v13() {
  return {0x11, 0x22,  // byte A, byte B
          0xD5, 0x55,  // flag A 1, bit B 1, nibble 5, 10-bit value 0x155
          0x01, 0xFF,  // word A 511
          0x33,        // byte C
          0x02,        // byte D
          0xAB,        // high nibble 10, flags 1 0 1 1
          0x1F, 0xFF};  // word B 8191
}

TEST_F(MptUnnamedData, DecodesTheVersion13Layout) {
  const BYTES golden = short_record(0x82, body_v13());
  ASSERT_EQ(golden.size(), 14u);
  decode_record(record, golden);
  EXPECT_EQ(record.u82_byte_a.GetValue(), 0x11);
  EXPECT_EQ(record.u82_byte_b.GetValue(), 0x22);
  EXPECT_EQ(record.u82_flag_a.GetValue(), 1);
  EXPECT_EQ(record.u82_bit_b.GetValue(), 1);
  EXPECT_EQ(record.u82_nibble.GetValue(), 5);
  EXPECT_EQ(record.u82_value_10bit.GetValue(), 0x155);
  EXPECT_EQ(record.u82_word_a.GetValue(), 511);
  EXPECT_EQ(record.u82_byte_c.GetValue(), 0x33);
  EXPECT_EQ(record.u82_byte_d.GetValue(), 2);
  EXPECT_EQ(record.u82_high_nibble.GetValue(), 10);
  EXPECT_EQ(record.u82_flag_3.GetValue(), 1);
  EXPECT_EQ(record.u82_flag_2.GetValue(), 0);
  EXPECT_EQ(record.u82_flag_1.GetValue(), 1);
  EXPECT_EQ(record.u82_flag_0.GetValue(), 1);
  EXPECT_EQ(record.u82_word_b.GetValue(), 8191);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
}

TEST_F(MptUnnamedData, EveryWriteResetsTenValuesAndBumpsTheChecksum) {
  decode_record(record, short_record(0x82, body_v13()));
  for (int target : {12, 13, 15}) {
    BYTES body(11, 0);
    body[8] = 0xAB;  // byte 10 keeps its values
    EXPECT_EQ(hex(encode_record_for(record, target)), hex(short_record(0x82, body, 1))) << target;
  }
  EXPECT_EQ(record.u82_byte_a.GetValue(), 0);
  EXPECT_EQ(record.u82_word_b.GetValue(), 0);
  EXPECT_EQ(record.SizeForVersion(13, false), 12);
}

TEST_F(MptUnnamedData, ABumpedChecksumOfFFIsWrittenAsZero) {
  record.u82_high_nibble.SetValue(12);
  record.u82_flag_2.SetValue(1);
  record.u82_flag_1.SetValue(1);  // byte 10 = 0xC6: the sum's checksum is 0xFF
  const BYTES bytes = encode_record_for(record, 13);
  EXPECT_EQ(bytes[10], 0xC6);
  EXPECT_EQ(bytes[13], 0x00);
  // the checksum is never tested, so the record stays valid
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(MptUnnamedData, Version12HasNoByte10) {
  bench.doc.header.SetVersion(12);
  BYTES body = body_v13();
  body.erase(body.begin() + 8);  // no byte 10
  const BYTES image = short_record(0x82, body);
  ASSERT_EQ(image[0], 11);
  decode_record(record, image);
  EXPECT_EQ(record.length.GetValue(), 12);  // taken as the written layout
  EXPECT_EQ(record.u82_word_b.GetValue(), 8191);
  EXPECT_EQ(record.u82_high_nibble.GetValue(), 0);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(encode_record_for(record, 13).size(), 14u);

  // below 12 the length is kept as read, and the record is not valid
  C_MPT_UNNAMED_DATA older(o);
  bench.doc.header.SetVersion(11);
  decode_record(older, image);
  EXPECT_EQ(older.length.GetValue(), 11);
  EXPECT_EQ(older.Validate(false, nullptr), 0);
}

TEST_F(MptUnnamedData, WhatValidationAndCheckTestByVersion) {
  record.u82_flag_0.SetValue(2);  // byte 10 value out of range
  bench.doc.header.SetVersion(12);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  bench.doc.header.SetVersion(13);
  EXPECT_EQ(record.Validate(false, nullptr), 0);
  record.u82_flag_0.SetValue(0);

  record.u82_nibble.SetValue(15);  // above 11
  bench.doc.header.SetVersion(5);
  EXPECT_EQ(record.Check(false), 1);
  bench.doc.header.SetVersion(6);
  EXPECT_EQ(record.Check(false), 0);
}

TEST_F(MptUnnamedData, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = short_record(0x82, body_v13());
  const int aborted = decode_damaged(golden, 0, {0, 1, 13}, [&](C_CURSOR& cursor) {
    C_MPT_UNNAMED_DATA r(o);
    r.Decode(cursor);
  });
  EXPECT_GT(aborted, 0);
}

}  // namespace
