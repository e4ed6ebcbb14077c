// Records 0x92, 0x93 and 0x99: the chain as written, the version-6 layout of 0x92, the checksums
// one above the formula, and the contents that RemoveOptional takes back to their defaults.
#include <gtest/gtest.h>

#include "records/block_92.h"
#include "records/codeplug.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"

namespace {

// The 16 rows of 0x93, three bytes each, all zero but one row.
BYTES rows_93(int row, BYTES bytes) {
  // Sixteen rows of three bytes make 48, and a row starts at three times its number. Row 2 fills
  // indexes 6 to 8.
  BYTES rows(48, 0);
  for (std::size_t i = 0; i < 3; ++i) rows[static_cast<std::size_t>(row) * 3 + i] = bytes[i];
  return rows;
}

// The caller sets just the first of the sixteen 14-byte texts. Type, two bytes and 224 bytes of
// text give the length 227, or 229 bytes with length and checksum.
BYTES record_99(int byte1, int byte2, const std::string& text0) {
  C_IMAGE_BUILDER items;
  items.u8(byte1).u8(byte2).text(text0, 14).zeros(15 * 14);
  return short_record(0x99, items.data(), 1);
}

BYTES record_93(int at_99, int byte1, int byte2, const BYTES& rows) {
  // A position of 0 stands for an absent 0x99 and is stored as 0, without the 651 added. The
  // trailing 1 raises the checksum by one. The record takes 55 bytes: four of frame and offset
  // around two bytes, the 48 row bytes and the checksum.
  return short_record(0x93, C_IMAGE_BUILDER().u8(byte1).u8(byte2).u16(at_99 ? at_99 + 651 : 0).bytes(rows).data(), 1);
}

BYTES record_92(int at_93, std::initializer_list<int> bytes2_7) {
  C_IMAGE_BUILDER items;
  // The six bytes land at +2 to +7 of the record and the offset at +8. No raise is passed here:
  // the 0x92 carries the plain checksum, unlike the 0x93 and 0x99 behind it.
  items.bytes(bytes2_7).u16(at_93 ? at_93 + 651 : 0);
  return short_record(0x92, items.data());
}

// The chain as this program writes it at image offset 0.
BYTES chain(std::initializer_list<int> bytes2_7, int byte1_93, const BYTES& rows, int byte1_99, const std::string& text) {
  C_IMAGE_BUILDER image;
  // The 0x92 is 11 bytes long, so the 0x93 stands at 11, and the 0x99 at 11 + 55 = 66. These
  // positions hold only for a chain that starts at image offset 0.
  image.bytes(record_92(11, bytes2_7)).bytes(record_93(66, byte1_93, 0, rows)).bytes(record_99(byte1_99, 0, text));
  return image.data();
}

// Version 13 is set before each test, and the tests of older layouts replace it before they decode
// or call AddOptional.
class Block92Test : public CodeplugStateTest {
 protected:
  void SetUp() override { doc.header.SetVersion(13); }
  C_CODEPLUG doc;
};

TEST_F(Block92Test, DefaultChainIs295BytesEachRecordBehindItsParent) {
  C_BLOCK_92 record(&doc.context);
  record.AddOptional();
  EXPECT_EQ(record.Size(false), 9);
  // With headers the size covers the whole chain; the 9 above counts just the type and items of
  // the 0x92.
  EXPECT_EQ(record.Size(true), 11 + 55 + 229);
  const BYTES expected = chain({0, 0, 0, 0, 0, 0}, 0, BYTES(48, 0), 0, "");
  ASSERT_EQ(expected.size(), 295u);
  EXPECT_EQ(encode_image(295, [&](C_CURSOR& c) { record.Encode(c); }), expected);
}

TEST_F(Block92Test, GoldenChainDecodesEveryItem) {
  // byte 5: item 8 = 5, item 7 = 0, DISABLE_SHORT_DATA_DISPLAY = 1 -> 0x15; byte 6: nibbles 0xA, 0x3
  const BYTES golden = chain({1, 2, 3, 0x15, 0xA3, 4}, 9, rows_93(2, {0xE4, 0x53, 0x88}), 7, "FIRST");
  C_BLOCK_92 record(&doc.context);
  // The cursor stops behind the 0x92, although the decode has also followed the offsets to 11 and
  // 66.
  EXPECT_EQ(decode_at(record, golden), 11u);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.byte3.GetValue(), 1);
  EXPECT_EQ(record.byte5.GetValue(), 3);
  EXPECT_EQ(record.value8.GetValue(), 5);
  EXPECT_EQ(record.flag7.GetValue(), 0);
  EXPECT_EQ(record.disable_short_data_display.GetValue(), 1);
  EXPECT_EQ(record.nibble10.GetValue(), 0xA);
  EXPECT_EQ(record.nibble9.GetValue(), 0x3);
  EXPECT_EQ(record.byte11.GetValue(), 4);
  EXPECT_EQ(record.block_93.byte1.GetValue(), 9);
  // The row bytes are E4 53 88. The low seven bits of 0xE4 are 0x64, which is 100, and 5000 is
  // 0x1388, found in the low bits of 0x5388.
  EXPECT_EQ(record.block_93.table.GetCellValue(2, 1), 100);
  EXPECT_EQ(record.block_93.table.GetCellValue(2, 5), 5000);
  EXPECT_EQ(record.block_93.block_99.byte1.GetValue(), 7);
  EXPECT_EQ(record.block_93.block_99.table.GetCellText(0, 0), "FIRST");
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
  // written back as it was read
  EXPECT_EQ(encode_image(295, [&](C_CURSOR& c) { record.Encode(c); }), golden);
}

TEST_F(Block92Test, SharedByteOfTheWorkedExample) {
  C_BLOCK_92 record(&doc.context);
  // Without the optional records the encode ends after 11 bytes, so the small buffer is enough.
  record.RemoveOptional();
  record.disable_short_data_display.SetValue(1);
  record.flag7.SetValue(0);
  record.value8.SetValue(5);
  const BYTES image = encode_image(11, [&](C_CURSOR& c) { record.Encode(c); });
  // The flag for the display is bit 0, item 7 is bit 1 and item 8 starts at bit 2: 1 + 0 * 2 + 5 *
  // 4 = 21, which is 0x15.
  EXPECT_EQ(image[5], 0x15);
}

TEST_F(Block92Test, Block99ChecksumIsOneAboveTheFormula) {
  // 227 + 0x99 + 217 = 597, which is 0x55 modulo 256: the written checksum is (0x55 + 172) mod 256.
  C_BLOCK_99 record(&doc.context);
  // With 217 the plain formula ends exactly at 0, so the written 1 shows the raise by itself.
  record.byte1.SetValue(217);
  const BYTES image = encode_image(229, [&](C_CURSOR& c) { record.Encode(c); });
  EXPECT_EQ(image[0], 227);
  EXPECT_EQ(image.back(), 0x01);
}

TEST_F(Block92Test, Block93ChecksumCoversTheFilledInOffsetAndIsBumpedWithoutA99) {
  C_BLOCK_93 record(&doc.context);
  // An offset of 0 marks the 0x99 as absent, so the write stops after the 55 bytes of the 0x93.
  // Its checksum is still one above the formula.
  record.offset_99.SetValue(0);
  const BYTES image = encode_image(55, [&](C_CURSOR& c) { record.Encode(c); });
  EXPECT_EQ(image, record_93(0, 0, 0, BYTES(48, 0)));
}

TEST_F(Block92Test, Version6KeepsTheItemsItDoesNotRead) {
  doc.header.SetVersion(6);
  C_BLOCK_92 record(&doc.context);
  // These values are set before the decode and differ from the 0xEE in the image, so an item that
  // the version 6 decode wrongly took over would show.
  record.byte5.SetValue(50);
  record.nibble9.SetValue(9);
  record.nibble10.SetValue(10);
  record.byte11.SetValue(11);
  record.flag7.SetValue(1);
  // bytes +4, +6, +7 and bit 1 of +5 hold what the version does not read
  const BYTES image = record_92(0, {1, 2, 0xEE, 0x15 | 0x02, 0xEE, 0xEE});
  EXPECT_EQ(decode_at(record, image), image.size());
  EXPECT_EQ(record.byte3.GetValue(), 1);
  EXPECT_EQ(record.value8.GetValue(), 5);
  EXPECT_EQ(record.disable_short_data_display.GetValue(), 1);
  EXPECT_EQ(record.byte5.GetValue(), 50);
  EXPECT_EQ(record.flag7.GetValue(), 1);
  EXPECT_EQ(record.nibble9.GetValue(), 9);
  EXPECT_EQ(record.byte11.GetValue(), 11);
  // The image stores 0 as the offset, which reads as an absent 0x93.
  EXPECT_FALSE(record.offset_93.IsPresent());
  // the next write stores them in their version-7 places
  const BYTES written = encode_image(11, [&](C_CURSOR& c) { record.Encode(c); });
  // The kept 50 goes to +4 and 11 to +7. Nibble 10 is the high half of 0xA9 and nibble 9 the low
  // half, and 0x17 is 1 + 2 + 5 * 4 with item 7 set.
  EXPECT_EQ(written, record_92(0, {1, 2, 50, 0x17, 0xA9, 11}));
}

TEST_F(Block92Test, BelowVersion6AddOptionalLeavesThe93Absent) {
  doc.header.SetVersion(5);
  C_BLOCK_92 record(&doc.context);
  // The call still reaches the 0x93, whose own offset to the 0x99 becomes present. Nothing below
  // is sized or written, however, because the 0x92 holds no offset to the 0x93.
  record.AddOptional();
  EXPECT_FALSE(record.offset_93.IsPresent());
  EXPECT_TRUE(record.block_93.offset_99.IsPresent());
  EXPECT_EQ(record.Size(true), 11);
  EXPECT_EQ(encode_image(11, [&](C_CURSOR& c) { record.Encode(c); }), record_92(0, {0, 0, 0, 0, 0, 0}));
}

TEST_F(Block92Test, RemoveOptionalTakesThe93And99ContentsBackToTheirDefaults) {
  const BYTES golden = chain({1, 2, 3, 0x15, 0xA3, 4}, 9, rows_93(2, {0xE4, 0x53, 0x88}), 7, "FIRST");
  C_BLOCK_92 record(&doc.context);
  decode_at(record, golden);
  record.RemoveOptional();
  EXPECT_FALSE(record.offset_93.IsPresent());
  EXPECT_FALSE(record.block_93.offset_99.IsPresent());
  // A later document whose 0x92 has no 0x93 does not carry this one's rows and texts.
  const BYTES later = record_92(0, {0, 0, 0, 0, 0, 0});
  // The same record object is used again on purpose. This image has no 0x93 to overwrite the old
  // contents, so rows and texts from the first decode would reappear once AddOptional brings the
  // chain back.
  decode_at(record, later);
  record.AddOptional();
  const BYTES written = encode_image(295, [&](C_CURSOR& c) { record.Encode(c); });
  EXPECT_EQ(written, chain({0, 0, 0, 0, 0, 0}, 0, BYTES(48, 0), 0, ""));
}

TEST_F(Block92Test, ChecksumsOfTheChainAreNeverCompared) {
  BYTES golden = chain({1, 2, 3, 0x15, 0xA3, 4}, 9, BYTES(48, 0), 7, "X");
  // The checksums are the last byte of each record: 11 - 1 = 10, 66 - 1 = 65 and 295 - 1 = 294.
  golden[10] ^= 1;
  golden[65] ^= 1;
  golden[294] ^= 1;
  C_BLOCK_92 record(&doc.context);
  decode_at(record, golden);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(Block92Test, ValidationFindsAText99CannotHold) {
  C_BLOCK_92 record(&doc.context);
  record.block_93.block_99.table.SetCellText("\x01", 5, 0);  // a control byte in a class-0 text
  // The 0x92 passes the validation down through the 0x93 to the 0x99, so a bad text at the end of
  // the chain fails the whole.
  EXPECT_EQ(record.Validate(false, nullptr), 0);
  // Taking away the offset of the 0x93 cuts off the 0x99 too, even though the bad text is still in
  // its table.
  record.offset_93.SetValue(0);
  EXPECT_EQ(record.Validate(false, nullptr), 1);  // absent records are not validated
}

TEST_F(Block92Test, CopyTakesTheWholeChain) {
  // Row 15 is the last one and has all its bits set, so a copy that lost a column or stopped a row
  // early would change the encoded bytes.
  const BYTES golden = chain({1, 2, 3, 0x15, 0xA3, 4}, 9, rows_93(15, {0xFF, 0xFF, 0xFF}), 7, "COPY");
  C_BLOCK_92 source(&doc.context);
  decode_at(source, golden);
  C_BLOCK_92 target(&doc.context);
  copy_record(target, source);
  EXPECT_EQ(encode_image(295, [&](C_CURSOR& c) { target.Encode(c); }), golden);
  // The search has to end at the item inside the target, not at the source's item.
  EXPECT_EQ(target.FindItem(FIELD::DISABLE_SHORT_DATA_DISPLAY), &target.disable_short_data_display);
}

TEST_F(Block92Test, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = chain({1, 2, 3, 0x15, 0xA3, 4}, 9, BYTES(48, 0), 7, "X");
  // The positions are the length, type, offset and checksum of the 0x92, then the length, type and
  // offset of the 0x93 at 11, 12, 15 and 16, and the length and type of the 0x99 at 66 and 67.
  damage_sweep(golden, {0, 1, 8, 9, 10, 11, 12, 15, 16, 66, 67}, [&](const BYTES& image) {
    C_BLOCK_92 record(&doc.context);
    EXPECT_LE(decode_at(record, image), image.size());
    // Both tables have a fixed 16 rows with no count in the image, so no damage may change that
    // number, even if the decode gives up before reaching them.
    EXPECT_EQ(record.block_93.table.GetRowCount(), 16);
    EXPECT_EQ(record.block_93.block_99.table.GetRowCount(), 16);
  });
}

}  // namespace
