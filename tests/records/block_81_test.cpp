// Record 0x81 with 0xA8: the layouts of each version cut, the rows appended after a decode, the
// defaults reset on every write and the checksums written one above the formula.
#include <gtest/gtest.h>

#include "records/block_81.h"
#include "records/codeplug.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"

namespace {

// One table row: the text is checked as column 0 and the byte as column 1. In a version 13 image a
// row takes 14 + 1 = 15 bytes.
struct ROW {
  std::string text;
  int byte;
};

// 0xA8 laid out by hand: length 195, type, two bytes, the two texts, checksum + 1.
BYTES block_a8(int byte1, int byte2, const std::string& long_text, const std::string& short_text) {
  // The length 195 counts the type and the items, 1 + 2 + 177 + 15, but neither itself nor the
  // checksum. The whole record is therefore 197 bytes.
  return short_record(0xA8, C_IMAGE_BUILDER().u8(byte1).u8(byte2).text(long_text, 177).text(short_text, 15).data(), 1);
}

// 0x81 of version 13 standing at image offset `at`, followed by its 0xA8.
BYTES block_81_v13(int at, int byte1, int byte2, int selected, int byte5, int word1, int byte6, int byte7,
                   const std::vector<ROW>& rows, int bytes_base, const BYTES& a8) {
  // The fixed 28 bytes are the length word 2, the type 1, the items before the rows 9, the twelve
  // bytes 12, the offset 2 and the checksum 2. Twelve rows give 28 + 180 = 208.
  const int size = 28 + 15 * static_cast<int>(rows.size());
  C_IMAGE_BUILDER items;
  items.u8(byte1).u8(byte2).u8(selected).u8(static_cast<int>(rows.size())).u8(byte5).u16(word1).u8(byte6).u8(byte7);
  for (const ROW& r : rows) items.text(r.text, 14).u8(r.byte);
  for (int i = 0; i < 12; ++i) items.u8(bytes_base + i);
  // The 0xA8 starts directly behind this record, and version 13 stores its image position plus
  // 651. With `at` 0 and twelve rows that is 208 + 651 = 859.
  items.u16(at + size + 651);
  // The offset is already among the items here, so the checksum covers its final value.
  BYTES image = long_record(0x81, items.data(), 1);
  image.insert(image.end(), a8.begin(), a8.end());
  return image;
}

// Version 13 is the starting point. Tests of older layouts set their version before they decode,
// because the decode picks the layout from the document's header.
class Block81Test : public CodeplugStateTest {
 protected:
  void SetUp() override { doc.header.SetVersion(13); }
  C_CODEPLUG doc;
};

TEST_F(Block81Test, Version13DecodesEveryItemAndItsA8) {
  std::vector<ROW> rows;
  for (int r = 0; r < 12; ++r) rows.push_back({"ROW" + std::to_string(r), r});
  const BYTES image = block_81_v13(0, 7, 8, 3, 9, 0x1234, 5, 6, rows, 40, block_a8(1, 2, "LONG", "SHORT"));
  C_BLOCK_81 record(&doc.context);
  // The cursor stops behind the 0x81 itself. The 0xA8 is reached through its offset and does not
  // count as consumed.
  EXPECT_EQ(decode_at(record, image), 28u + 180u);
  ASSERT_FALSE(decode_aborted());
  // The record's 208 bytes less the length word and the checksum word give 204.
  EXPECT_EQ(record.length.GetValue(), 24 + 180);
  EXPECT_EQ(record.byte1.GetValue(), 7);
  EXPECT_EQ(record.byte2.GetValue(), 8);
  EXPECT_EQ(record.SelectedPersonality(), 3);
  EXPECT_EQ(record.byte5.GetValue(), 9);
  EXPECT_EQ(record.word1.GetValue(), 0x1234);
  EXPECT_EQ(record.byte6.GetValue(), 5);
  EXPECT_EQ(record.byte7.GetValue(), 6);
  EXPECT_EQ(record.table.GetRowCount(), 12);  // twelve rows: nothing appended
  EXPECT_EQ(record.table.GetCellText(11, 0), "ROW11");
  EXPECT_EQ(record.table.GetCellValue(11, 1), 11);
  // The twelve bytes count up from 40, so the last one is 40 + 11 = 51.
  EXPECT_EQ(record.bytes8_19.Element(11).GetValue(), 51);
  // The item holds the plain image position; the 651 of the stored form is already taken off.
  EXPECT_EQ(record.offset_a8.GetValue(), 208);
  EXPECT_EQ(record.block_a8.long_text.GetText(), "LONG");
  EXPECT_EQ(record.block_a8.short_text.GetText(), "SHORT");
  EXPECT_EQ(record.block_a8.byte2.GetValue(), 2);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
}

TEST_F(Block81Test, WritingAtTarget13ResetsTheDefaultsAndBumpsBothChecksums) {
  std::vector<ROW> decoded_rows;
  for (int r = 0; r < 10; ++r) decoded_rows.push_back({"NAME", 12});
  const BYTES a8 = block_a8(4, 5, "TEXT", "T");
  // Byte 2, word 1 and the rows are decoded with values other than their defaults, so that the
  // reset on writing shows. Ten rows are enough that none are appended, which keeps the sizes
  // below fixed.
  const BYTES image = block_81_v13(0, 7, 8, 2, 9, 0x1234, 5, 6, decoded_rows, 0, a8);
  C_BLOCK_81 record(&doc.context);
  decode_at(record, image);

  // Written: byte 2, word 1 and every row back to their defaults, at image offset 40.
  const BYTES expected =
      placed(block_81_v13(40, 7, 0, 2, 9, 0, 5, 6, std::vector<ROW>(10, ROW{"", 0}), 0, a8), 40);
  // Ten rows give 24 + 150 = 174 for the type and items. With headers that becomes 178, and the
  // 197 bytes of the 0xA8 are added.
  EXPECT_EQ(record.SizeForVersion(13, false), 174);
  EXPECT_EQ(record.SizeForVersion(13, true), 178 + 197);
  // The encode starts at offset 40, so the stored offset must be 40 + 178 + 651. A value counted
  // from the start of the record would differ.
  EXPECT_EQ(encode_image(expected.size(), [&](C_CURSOR& c) { record.EncodeForVersion(c, 13); }, 40), expected);
  EXPECT_EQ(record.byte2.GetValue(), 0);  // the document keeps the defaults
  EXPECT_EQ(record.word1.GetValue(), 0);
  EXPECT_EQ(record.table.GetCellText(3, 0), "");
  EXPECT_EQ(record.table.GetRowCount(), 10);

  // Reading the written image back validates.
  C_BLOCK_81 again(&doc.context);
  // The second record starts from position 40 as well, since the offset to the 0xA8 counts from
  // the start of the image and not from the record.
  decode_at(again, expected, 40);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(again.Validate(false, nullptr), 1);
}

TEST_F(Block81Test, Version9ReadsTextRowsAndAppendsDefaultsUpTo10) {
  doc.header.SetVersion(9);
  C_IMAGE_BUILDER items;
  // Version 9 has three words behind byte 5, where version 13 has one word and two single bytes.
  // Its rows are bare 14-byte texts without the extra byte.
  items.u8(1).u8(2).u8(1).u8(3).u8(4).u16(0x0102).u16(0x0304).u16(0x0506);
  items.text("A", 14).text("B", 14).text("C", 14);
  const BYTES image = long_record(0x81, items.data());
  C_BLOCK_81 record(&doc.context);
  EXPECT_EQ(decode_at(record, image), image.size());
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.word2.GetValue(), 0x0304);
  EXPECT_EQ(record.word3.GetValue(), 0x0506);
  // Three rows are read and seven default rows are appended. The row count item moves along with
  // the table, so it no longer shows the 3 that was in the image.
  EXPECT_EQ(record.table.GetRowCount(), 10);
  EXPECT_EQ(record.row_count.GetValue(), 10);
  EXPECT_EQ(record.table.GetCellText(2, 0), "C");
  EXPECT_EQ(record.table.GetCellText(9, 0), "");
  EXPECT_EQ(record.offset_a8.GetValue(), 0);  // below 13 there is no 0xA8
  // The stored word is kept as read. It is the plain 16-bit formula over everything before it,
  // without the added one that version 13 images carry.
  EXPECT_EQ(record.checksum.Stored(), ck16(BYTES(image.begin(), image.end() - 2)));
}

TEST_F(Block81Test, Version12ReadsWordsAndBytesAndIsWrittenWithAnA8) {
  doc.header.SetVersion(12);
  C_IMAGE_BUILDER items;
  // Version 12 lies between the two layouts: it still has words 2 and 3, but its rows already
  // carry a byte and the twelve single bytes follow them.
  items.u8(1).u8(2).u8(1).u8(1).u8(4).u16(0).u16(0x0A0B).u16(0x0C0D);
  items.text("X", 14).u8(3);
  for (int i = 0; i < 12; ++i) items.u8(100 + i);
  const BYTES image = long_record(0x81, items.data());
  C_BLOCK_81 record(&doc.context);
  EXPECT_EQ(decode_at(record, image), image.size());
  EXPECT_EQ(record.word2.GetValue(), 0x0A0B);
  EXPECT_EQ(record.table.GetCellValue(0, 1), 3);
  EXPECT_EQ(record.bytes8_19.Element(0).GetValue(), 100);
  EXPECT_EQ(record.offset_a8.GetValue(), 0);
  // The version 12 layout has no byte 6, so a value is set here to show where the version 13 write
  // puts it.
  record.byte6.SetValue(0x11);
  // The document stays at version 12; only the write targets 13. Size and encode must be given the
  // same version, or the buffer would not match what is written.
  const BYTES written = encode_image(static_cast<std::size_t>(record.SizeForVersion(13, true)),
                                     [&](C_CURSOR& c) { record.EncodeForVersion(c, 13); });
  EXPECT_EQ(written[10], 0x11);                        // byte 6 where version 12 kept word 2
  // The single decoded row was filled up to ten, so the 0x81 takes 28 + 150 = 178 bytes and the
  // 0xA8 starts at index 178.
  EXPECT_EQ(written[178], 195);                        // the 0xA8 behind the record
  EXPECT_EQ(written[179], 0xA8);
  EXPECT_EQ((written[174] << 8) | written[175], 178 + 651);  // its offset
}

TEST_F(Block81Test, BelowVersion7TheShortFormCountsTheSelectedPersonalityFrom0) {
  doc.header.SetVersion(5);
  // Below version 7 the record has a one-byte length and no byte 5 or words. The type, four items
  // and one 14-byte text give the length 19.
  const BYTES image = short_record(0x81, C_IMAGE_BUILDER().u8(1).u8(2).u8(0).u8(1).text("OLD", 14).data());
  C_BLOCK_81 record(&doc.context);
  EXPECT_EQ(decode_at(record, image), image.size());
  ASSERT_FALSE(decode_aborted());
  // The stored 0 becomes 1 in memory. From version 7 on, as the next test shows, a stored 0 stays
  // 0.
  EXPECT_EQ(record.SelectedPersonality(), 1);
  EXPECT_EQ(record.length.GetValue(), 19);
  EXPECT_EQ(record.table.GetCellText(0, 0), "OLD");
  // The short form ends in an 8-bit checksum, computed over all bytes before the last one.
  const int computed = ck8(BYTES(image.begin(), image.end() - 1));
  EXPECT_EQ(record.checksum.GetValue(), computed);
  EXPECT_EQ(record.checksum.Stored(), computed);
}

TEST_F(Block81Test, Version7ClearsTheChecksumAndKeepsAStoredZeroSelection) {
  doc.header.SetVersion(7);
  C_IMAGE_BUILDER items;
  items.u8(1).u8(2).u8(0).u8(0).u8(4).u16(0).u16(0).u16(0);
  const BYTES image = long_record(0x81, items.data());
  C_BLOCK_81 record(&doc.context);
  decode_at(record, image);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.SelectedPersonality(), 0);
  // After a version 7 decode both checksum values read 0, unlike version 9, where the stored word
  // is kept.
  EXPECT_EQ(record.checksum.GetValue(), 0);
  EXPECT_EQ(record.checksum.Stored(), 0);
}

TEST_F(Block81Test, AStoredChecksumIsNeverCompared) {
  std::vector<ROW> rows(10, ROW{"", 0});
  BYTES image = block_81_v13(0, 0, 0, 1, 0, 0, 0, 0, rows, 0, block_a8(0, 0, "", ""));
  // Ten rows make the record 178 bytes long, so its checksum word lies at 176 and 177 and this
  // changes the high byte.
  image[176] ^= 0x5A;  // the 0x81 checksum
  image.back() ^= 0x5A;  // the 0xA8 checksum
  C_BLOCK_81 record(&doc.context);
  decode_at(record, image);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(Block81Test, CopyTakesEverythingButTheShortLength) {
  C_BLOCK_81 source(&doc.context);
  C_BLOCK_81 target(&doc.context);
  source.length8.SetValue(33);
  source.SetSelectedPersonality(2);
  source.table.AppendRow();
  source.table.SetCellText("COPIED", 0, 0);
  source.block_a8.long_text.SetText("A8");
  source.word3.SetValue(77);
  // The two short lengths differ before the copy, 33 and 5, so a copied length would show in the
  // first check.
  target.length8.SetValue(5);
  copy_record(target, source);
  EXPECT_EQ(target.length8.GetValue(), 5);
  EXPECT_EQ(target.SelectedPersonality(), 2);
  EXPECT_EQ(target.table.GetCellText(0, 0), "COPIED");
  EXPECT_EQ(target.block_a8.long_text.GetText(), "A8");
  EXPECT_EQ(target.word3.GetValue(), 77);
}

TEST_F(Block81Test, RemoveOptionalEmptiesTheListAndDropsTheA8) {
  C_BLOCK_81 record(&doc.context);
  record.table.AppendRow();
  // Removing the optional record clears the appended row as well as the offset, so a later write
  // of the record has no list left over.
  record.RemoveOptional();
  EXPECT_EQ(record.table.GetRowCount(), 0);
  EXPECT_FALSE(record.offset_a8.IsPresent());
}

TEST_F(Block81Test, DamagedImagesDecodeOrFailCleanly) {
  std::vector<ROW> rows(10, ROW{"R", 1});
  const BYTES image = block_81_v13(0, 0, 0, 1, 0, 0, 0, 0, rows, 0, block_a8(0, 0, "L", "S"));
  // length word, type, row count, the 0xA8 offset, the 0xA8's length and type
  damage_sweep(image, {0, 1, 2, 6, 174, 175, 178, 179}, [&](const BYTES& damaged) {
    // A fresh record for each damaged image keeps rows or values of one case from reaching the
    // next.
    C_BLOCK_81 record(&doc.context);
    EXPECT_LE(decode_at(record, damaged), damaged.size());
    // The row count is stored in one byte, so 255 rows is the most that a damaged count can ask
    // for.
    EXPECT_LE(record.table.GetRowCount(), 255);
  });
  doc.header.SetVersion(5);
  const BYTES old = short_record(0x81, C_IMAGE_BUILDER().u8(1).u8(2).u8(0).u8(2).text("A", 14).text("B", 14).data());
  // In the short form the length is at 0, the type at 1 and the row count at 5, behind two bytes
  // and the selection.
  damage_sweep(old, {0, 1, 5}, [&](const BYTES& damaged) {
    C_BLOCK_81 record(&doc.context);
    EXPECT_LE(decode_at(record, damaged), damaged.size());
  });
}

}  // namespace
