// Record 0xA9: the self-defined characters, their sizes, the row count guard and the current
// character kept in the document only.
#include <gtest/gtest.h>

#include "records/codeplug.h"
#include "records/sdef_chars.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"

namespace {

// A character row: eight pattern bytes and two code bytes, all from one seed.
BYTES character(int seed) {
  // Seed 0x10 gives 0x10 to 0x19, so a cell's value tells both its row and its column.
  BYTES row;
  for (int i = 0; i < 10; ++i) row.push_back(static_cast<std::uint8_t>(seed + i));
  return row;
}

// Builds the record with the row count in front of the rows; the size comes to 6 + 10 bytes per
// seed.
BYTES record_a9(std::initializer_list<int> seeds) {
  C_IMAGE_BUILDER items;
  items.u8(static_cast<int>(seeds.size()));
  for (int s : seeds) items.bytes(character(s));
  return long_record(0xA9, items.data());
}

class SdefCharsTest : public CodeplugStateTest {
 protected:
  void SetUp() override { doc.header.SetVersion(15); }
  C_CODEPLUG doc;
};

TEST_F(SdefCharsTest, ThreeCharactersMakeA36ByteRecord) {
  const BYTES golden = record_a9({0x10, 0x40, 0x80});
  ASSERT_EQ(golden.size(), 36u);
  C_SDEF_CHARS record(&doc.context);
  EXPECT_EQ(decode_at(record, golden), 36u);
  ASSERT_FALSE(decode_aborted());
  // The length word leaves out itself and the two checksum bytes: 36 - 4 = 32.
  EXPECT_EQ(record.length.GetValue(), 32);
  EXPECT_EQ(record.RowCount(), 3);
  EXPECT_EQ(record.table.GetCellValue(1, 0), 0x40);
  // Seed 0x80 plus column 9.
  EXPECT_EQ(record.table.GetCellValue(2, 9), 0x89);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
  EXPECT_EQ(record.Size(true), 36);
  EXPECT_EQ(encode_image(36, [&](C_CURSOR& c) { record.Encode(c); }), golden);
}

TEST_F(SdefCharsTest, AnEmptyTableMakesASixByteRecord) {
  C_SDEF_CHARS record(&doc.context);
  EXPECT_EQ(record.Size(true), 6);
  // Only the identifier and the row count remain without the length word and the checksum.
  EXPECT_EQ(record.Size(false), 2);
  EXPECT_EQ(encode_image(6, [&](C_CURSOR& c) { record.Encode(c); }), record_a9({}));
}

TEST_F(SdefCharsTest, TheLengthWordFollowsTheRowCount) {
  C_SDEF_CHARS record(&doc.context);
  // The steps give 1, 18, 35 and 52 rows, ending exactly on the limit. At 52 rows the length is
  // 522, which needs both bytes of the word.
  for (int rows = 1; rows <= 52; rows += 17) {
    while (record.RowCount() < rows) record.table.AppendRow();
    const BYTES image = encode_image(static_cast<std::size_t>(record.Size(true)), [&](C_CURSOR& c) { record.Encode(c); });
    EXPECT_EQ((image[0] << 8) | image[1], 2 + 10 * rows);
    EXPECT_EQ(image[3], rows);
  }
}

TEST_F(SdefCharsTest, MoreThan52RowsAbandonTheDecode) {
  C_IMAGE_BUILDER items;
  // The data for 53 rows is really there, so the abort comes from the count and not from a short
  // image.
  items.u8(53).zeros(530);
  const BYTES image = long_record(0xA9, items.data());
  C_SDEF_CHARS record(&doc.context);
  decode_at(record, image);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(record.RowCount(), 0);
}

TEST_F(SdefCharsTest, TheCurrentCharacterStaysInTheDocument) {
  // The byte after the row count is the first pattern byte; it says nothing of the current one.
  const BYTES golden = record_a9({0xF0, 0x20});
  C_SDEF_CHARS record(&doc.context);
  decode_at(record, golden);
  EXPECT_EQ(record.current_character.GetValue(), 0);
  record.table.SetCurrent(1);
  C_SDEF_CHARS copy(&doc.context);
  copy_record(copy, record);
  EXPECT_EQ(copy.table.GetCurrent(), 1);
  EXPECT_EQ(copy.RowCount(), 2);
  EXPECT_EQ(copy.table.GetCellValue(1, 0), 0x20);
  // The copy has character 1 as current, yet the bytes equal the original image: the choice is
  // copied between records but not written.
  EXPECT_EQ(encode_image(26, [&](C_CURSOR& c) { copy.Encode(c); }), golden);
}

TEST_F(SdefCharsTest, ADamagedChecksumFailsValidation) {
  BYTES golden = record_a9({1});
  golden.back() ^= 0x01;
  C_SDEF_CHARS record(&doc.context);
  decode_at(record, golden);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(record.Validate(false, nullptr), 0);
}

TEST_F(SdefCharsTest, RemoveOptionalEmptiesTheTable) {
  C_SDEF_CHARS record(&doc.context);
  record.table.AppendRow();
  record.table.AppendRow();
  record.RemoveOptional();
  EXPECT_EQ(record.RowCount(), 0);
  EXPECT_EQ(record.table.GetCurrent(), 0);
}

TEST_F(SdefCharsTest, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = record_a9({0x10, 0x40, 0x80});
  // Damages the length word, the identifier, the row count and the two checksum bytes.
  damage_sweep(golden, {0, 1, 2, 3, 34, 35}, [&](const BYTES& image) {
    C_SDEF_CHARS record(&doc.context);
    // Whatever the damage, the cursor stays within the image and the table within 52 rows.
    EXPECT_LE(decode_at(record, image), image.size());
    EXPECT_LE(record.RowCount(), 52);
  });
}

}  // namespace
