// The tables of the radio-wide records: the 0x81 list, the fixed 0x93 and 0x99 tables, the
// option-board entries and the directory's personality offsets.
#include <gtest/gtest.h>

#include <vector>

#include "params/personality_offset_table.h"
#include "params/radio_wide_tables.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/radio_wide_data.h"
#include "records/wide_test_support.h"
#include "services/window_numbers.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/recording_observer.h"
#include "support/scripted_presenter.h"

namespace {

// Builds the item that holds a table's row count, covering a whole byte. The tables are given its
// address, so it has to outlive the table that uses it.
C_BYTE_PARAM count_item(CODEPLUG_CONTEXT* owner, int initial = 0, int max = 255) {
  return C_BYTE_PARAM(owner, NO_FIELD, 0, max, 1, 0xFF, initial);
}

// Looks for a box whose whole text matches, so other boxes shown before or after it do not matter.
bool shown(const C_SCRIPTED_PRESENTER& p, const std::string& text) {
  for (const SHOWN_BOX& box : p.shown) {
    if (box.text == text) return true;
  }
  return false;
}

// The buffer is exactly as large as the table says it needs, so the position check catches a
// GetImageSize that disagrees with what Encode writes.
BYTES encode_table(C_TABLE_PARAM& table) {
  BYTES out(static_cast<std::size_t>(table.GetImageSize(false)), 0);
  C_CURSOR cursor(out.data(), out.size());
  table.Encode(cursor);
  EXPECT_EQ(cursor.Position(), out.size());
  return out;
}

// --- record 0x81's list ------------------------------------------------------------------------

class Block81TableTest : public CodeplugStateTest {
 protected:
  C_CODEPLUG doc;
  C_BYTE_PARAM count = count_item(&doc.context);
  // The table keeps to the order of declaration: it is given the addresses of doc's context and of
  // count, so both have to be declared before it to be constructed earlier and destroyed later.
  C_BLOCK_81_TABLE table{&doc.context, &count, NO_FIELD};
};

// Column 0 holds the text and column 1 the byte. AppendRow answers 1 on success and 0 when the row
// is refused.
TEST_F(Block81TableTest, NewRowHoldsEmptyTextAndZeroAndPassesTheCheck) {
  ASSERT_EQ(table.AppendRow(), 1);
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetCellText(0, 0), "");
  EXPECT_EQ(table.GetCellValue(0, 1), 0);
  EXPECT_TRUE(table.Check(false));
}

TEST_F(Block81TableTest, AppendRowFillsUpTo255RowsThenShowsMessage114) {
  C_SCRIPTED_PRESENTER presenter;
  for (int i = 0; i < 254; ++i) ASSERT_EQ(table.AppendRow(), 1);
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_EQ(table.AppendRow(), 1);  // the 255th row
  EXPECT_EQ(table.GetRowCount(), 255);
  EXPECT_EQ(table.AppendRow(), 0);
  EXPECT_TRUE(shown(presenter, "M114"));
  // The count item is the table's row count, and the refused append must leave it at 255; one more
  // would not fit in a byte.
  EXPECT_EQ(count.GetValue(), 255);
}

// Resetting empties the cells in place. Unlike deleting the rows, it leaves the count item alone.
TEST_F(Block81TableTest, ResetAllRowsKeepsTheCount) {
  for (int i = 0; i < 12; ++i) table.AppendRow();
  for (int r = 0; r < 12; ++r) {
    table.SetCellText("NAME" + std::to_string(r), r, 0);
    table.SetCellValue(r % 13, r, 1);
  }
  table.ResetAllRows();
  EXPECT_EQ(table.GetRowCount(), 12);
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(table.GetCellText(r, 0), "");
    EXPECT_EQ(table.GetCellValue(r, 1), 0);
  }
}

TEST_F(Block81TableTest, CellTestsFollowTheTextLengthAndClassAndTheByteRange) {
  table.AppendRow();
  struct CASE {
    std::string text;
    int status;
  } cases[] = {
      {"FOURTEEN CHARS", 1},   // exactly 14
      {"FIFTEEN CHARS!!", 0},  // 15 characters are refused whatever they are
      {"TAB\tALLOWED", 1},     // class 6 takes control bytes
      {"", 1},
  };
  for (const CASE& c : cases) EXPECT_EQ(table.TestCellText(c.text, 0, 0, false), c.status) << c.text;
  // The byte column ends at 12, so 12 and 13 are the two sides of its upper limit.
  EXPECT_EQ(table.TestCellValue(12, 0, 1, false), 1);
  EXPECT_EQ(table.TestCellValue(13, 0, 1, false), 0);
}

TEST_F(Block81TableTest, CheckFailsOnAByteOutsideItsRangeAndReportsOnce) {
  C_SCRIPTED_PRESENTER presenter;
  table.AppendRow();
  table.AppendRow();
  // SetCellValue stores 40 untested although the column ends at 12. The bad cell is in the second
  // row, so Check has to go past a valid first row to find it.
  table.SetCellValue(40, 1, 1);
  EXPECT_FALSE(table.Check(false));
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_FALSE(table.Check(true));
  EXPECT_EQ(presenter.shown.size(), 1u);
}

// The version in the header decides the row layout: below 10 a row is 14 bytes of text, from 10 on
// a byte follows the text. Two rows therefore take 28 or 30 bytes, and the position check shows
// that the right layout was used.
TEST_F(Block81TableTest, DecodeReadsTextOnlyBelowVersion10) {
  struct CASE {
    int version;
    BYTES image;
    int byte_of_row1;
  } cases[] = {
      {9, C_IMAGE_BUILDER().text("ALPHA", 14).text("BETA", 14).data(), 0},
      {10, C_IMAGE_BUILDER().text("ALPHA", 14).u8(7).text("BETA", 14).u8(12).data(), 12},
  };
  for (const CASE& c : cases) {
    doc.header.SetVersion(c.version);
    // The row count is not part of this image, so the count item has to be set before the table is
    // decoded.
    count.SetValue(2);
    C_CURSOR cursor(c.image.data(), c.image.size());
    table.Decode(cursor);
    EXPECT_FALSE(decode_aborted());
    EXPECT_EQ(cursor.Position(), c.image.size()) << c.version;
    EXPECT_EQ(table.GetCellText(0, 0), "ALPHA");
    EXPECT_EQ(table.GetCellText(1, 0), "BETA");
    EXPECT_EQ(table.GetCellValue(1, 1), c.byte_of_row1) << c.version;
  }
}

// --- record 0x93's rows --------------------------------------------------------------------------

TEST(Block93Table, HoldsSixteenRowsOfThreeBytes) {
  // This table has a fixed number of rows and works without a count item, hence the null pointers.
  C_BLOCK_93_TABLE table(nullptr, nullptr, NO_FIELD);
  EXPECT_EQ(table.GetRowCount(), 16);
  table.SetRowCount(3);  // the count cannot change
  EXPECT_EQ(table.GetRowCount(), 16);
  // 16 rows of 3 bytes.
  EXPECT_EQ(table.GetImageSize(false), 48);
  EXPECT_EQ(encode_table(table), BYTES(48, 0));
}

TEST(Block93Table, WorkedRowEncodesAndDecodes) {
  // The six cells pack into three bytes. 1 and 100 share the first: 0x80 | 0x64 is 0xE4. The next
  // two bytes carry three single bits, 0, 1 and 0, above a 13-bit number: 0x4000 | 5000 (0x1388)
  // is 0x5388.
  const int values[6] = {1, 100, 0, 1, 0, 5000};
  C_BLOCK_93_TABLE table(nullptr, nullptr, NO_FIELD);
  for (int c = 0; c < 6; ++c) table.SetCellValue(values[c], 2, c);
  const BYTES image = encode_table(table);
  // Row 2 starts at byte 2 * 3 = 6.
  EXPECT_EQ(BYTES(image.begin() + 6, image.begin() + 9), (BYTES{0xE4, 0x53, 0x88}));

  C_BLOCK_93_TABLE decoded(nullptr, nullptr, NO_FIELD);
  C_CURSOR cursor(image.data(), image.size());
  decoded.Decode(cursor);
  EXPECT_EQ(cursor.Position(), 48u);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(decoded.GetCellValue(2, c), values[c]) << c;
  EXPECT_TRUE(decoded.Check(false));
}

TEST(Block93Table, CopyTakesEveryCellEvenFromANeverDecodedTable) {
  C_BLOCK_93_TABLE source(nullptr, nullptr, NO_FIELD);
  C_BLOCK_93_TABLE target(nullptr, nullptr, NO_FIELD);
  // The target is filled with non-zero values first, so the zeros expected below can only come
  // from the source. The 4095 in the last cell shows that the copy reaches the end of the table.
  for (int r = 0; r < 16; ++r) target.SetCellValue(r + 1, r, 1);
  source.SetCellValue(4095, 15, 5);
  target.CopyFrom(source);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(target.GetCellValue(r, 1), 0);
  EXPECT_EQ(target.GetCellValue(15, 5), 4095);
}

// The number of rows is fixed, so deleting them all replaces them with zero rows, and the encoded
// size stays at 48 bytes.
TEST(Block93Table, EmptyingPutsFreshRowsInPlace) {
  C_BLOCK_93_TABLE table(nullptr, nullptr, NO_FIELD);
  table.SetCellValue(99, 0, 1);
  table.DeleteAllRows();
  EXPECT_EQ(table.GetRowCount(), 16);
  EXPECT_EQ(table.GetCellValue(0, 1), 0);
  EXPECT_EQ(encode_table(table).size(), 48u);
}

// Both calls answer 0 and show a message. M114 is the one a full table shows when a row is added;
// M115 belongs to the refused deletion.
TEST(Block93Table, RowsCanBeNeitherAddedNorDeleted) {
  C_SCRIPTED_PRESENTER presenter;
  C_BLOCK_93_TABLE table(nullptr, nullptr, NO_FIELD);
  EXPECT_EQ(table.InsertRow(-1), 0);
  EXPECT_EQ(table.DeleteRow(0), 0);
  EXPECT_EQ(table.GetRowCount(), 16);
  EXPECT_TRUE(shown(presenter, "M114"));
  EXPECT_TRUE(shown(presenter, "M115"));
}

// --- record 0x99's texts -------------------------------------------------------------------------

TEST(Block99Table, SixteenTextsOf14BytesCheckedByTheirClass) {
  C_CODEPLUG_STATE_GUARD guard;
  C_BLOCK_99_TABLE table(nullptr, nullptr, NO_FIELD);
  EXPECT_EQ(table.GetRowCount(), 16);
  EXPECT_EQ(table.GetImageSize(false), 224);
  table.SetCellText("HELLO", 3, 0);
  const BYTES image = encode_table(table);
  // Row 3 starts at byte 3 * 14 = 42, and the text fills its 14 bytes the same way the image
  // builder does.
  EXPECT_EQ(BYTES(image.begin() + 42, image.begin() + 56), C_IMAGE_BUILDER().text("HELLO", 14).data());
  EXPECT_TRUE(table.Check(false));
  // The edit version is lowered only after the first Check, so the same table is judged under two
  // versions. 13.0 is below the 15.2 from which double-byte characters are accepted.
  set_edit_version(13, 0);
  table.SetCellText("\xB0\xA1", 4, 0);  // a double-byte character before version 15.2
  EXPECT_FALSE(table.Check(false));
  EXPECT_EQ(table.TestCellText("ANY", 0, 0, false), 0);
  table.ResetRow(4);
  EXPECT_EQ(table.GetCellText(4, 0), "");
}

// An empty source text has to overwrite as well: "OLD" in the first row disappears, and the last
// row shows that the copy covers the whole table.
TEST(Block99Table, CopyReplacesEveryText) {
  C_BLOCK_99_TABLE source(nullptr, nullptr, NO_FIELD);
  C_BLOCK_99_TABLE target(nullptr, nullptr, NO_FIELD);
  target.SetCellText("OLD", 0, 0);
  source.SetCellText("NEW", 15, 0);
  target.CopyFrom(source);
  EXPECT_EQ(target.GetCellText(0, 0), "");
  EXPECT_EQ(target.GetCellText(15, 0), "NEW");
  EXPECT_EQ(target.GetRowCount(), 16);
}

// --- option-board entries ------------------------------------------------------------------------

TEST(BlockA1Table, EntriesAreSingleBytesUpTo251) {
  C_CODEPLUG_STATE_GUARD guard;
  C_BYTE_PARAM count = count_item(nullptr, 251);
  C_BLOCK_A1_TABLE table(nullptr, &count, NO_FIELD);
  EXPECT_EQ(table.GetImageSize(false), 251);
  // The count item allows up to 255, so it can hold 252 although the table ends at 251. The table
  // has to check the count itself.
  count.SetValue(252);
  EXPECT_EQ(table.GetRowCount(), 0);  // more than the table holds reads as empty
  // The image has a byte for each of the 252 entries, so the abort comes from the count and not
  // from running out of data.
  const BYTES image(252, 7);
  C_CURSOR cursor(image.data(), image.size());
  table.Decode(cursor);
  EXPECT_TRUE(decode_aborted());  // and cannot be decoded
}

// --- personality offsets -------------------------------------------------------------------------

class PersonalityOffsetTableTest : public CodeplugStateTest {
 protected:
  // The version is set before each test, so the tables work on a document of version 13.
  void SetUp() override { doc.header.SetVersion(13); }
  // Adds rows at the end, which is what the index -1 asks for. A failed ASSERT here leaves only
  // this helper; the calling test runs on.
  void Fill(C_PERSONALITY_OFFSET_TABLE& table, int rows) {
    for (int i = 0; i < rows; ++i) ASSERT_EQ(table.InsertRow(-1), 1);
  }
  C_CODEPLUG doc;
  // The references reach into doc, so doc must be declared before them. The offset table finds the
  // same buttons through doc's context, which is how its deletions become visible here.
  C_RADIO_WIDE_DATA& wide = doc.directory.radio_wide;
  C_BUTTON_FUNCTION_PARAM& sb2 = wide.mobile_parameters.programmable_buttons.sb2;
  C_BUTTON_FUNCTION_PARAM& sb3 = wide.mobile_parameters.programmable_buttons.sb3;
  C_BUTTON_FUNCTION_PARAM& tbutton = wide.mobile_parameters.programmable_buttons.tbutton;
};

// The family is a global that is set before the table is built. Its numbers fall into groups with
// room for 2, 4 or 60 rows, and 0 leaves no room at all.
TEST_F(PersonalityOffsetTableTest, CapacityFollowsTheRadioFamily) {
  struct CASE {
    int family, capacity;
  } cases[] = {{1, 2}, {8, 2}, {2, 4}, {16, 4}, {4, 60}, {32, 60}, {64, 60}, {0, 0}};
  for (const CASE& c : cases) {
    radio_family = c.family;
    C_BYTE_PARAM count = count_item(&doc.context);
    C_PERSONALITY_OFFSET_TABLE table(&doc.context, &count, NO_FIELD);
    EXPECT_EQ(table.MaxRows(), c.capacity) << c.family;
  }
}

TEST_F(PersonalityOffsetTableTest, DecodeTakesTheCapacityOfTheFamilyAtThatMoment) {
  radio_family = 1;
  C_BYTE_PARAM count = count_item(&doc.context, 3);
  C_PERSONALITY_OFFSET_TABLE table(&doc.context, &count, NO_FIELD);
  // The table was built while the family allowed 2 rows. Decoding looks at the family again, so
  // three offsets fit now.
  radio_family = 4;
  // The image holds each offset 651 higher than the cell value: 751 in the image reads as 100.
  const BYTES image = C_IMAGE_BUILDER().u16(100 + 651).u16(200 + 651).u16(300 + 651).data();
  C_CURSOR cursor(image.data(), image.size());
  table.Decode(cursor);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(table.MaxRows(), 60);
  EXPECT_EQ(table.GetCellValue(2, 0), 300);

  // The image still has all the bytes needed; it is the count of 3 against a capacity of 2 that
  // aborts the decode.
  radio_family = 1;  // three offsets do not fit a family of two
  C_CURSOR again(image.data(), image.size());
  table.Decode(again);
  EXPECT_TRUE(decode_aborted());
}

// What counts is the number of rows left, not which row goes. From 2 to 1 the buttons holding code
// 1 are set to 0; from 3 to 2 they are kept. The button with code 4 is left alone in each case.
TEST_F(PersonalityOffsetTableTest, DeletingDownToOnePersonalityClearsButtonsOfCode1) {
  struct CASE {
    int rows, deleted;
    bool cleared;
  } cases[] = {{2, 1, true}, {2, 0, true}, {3, 0, false}, {3, 2, false}};
  radio_family = 4;
  for (const CASE& c : cases) {
    C_BYTE_PARAM count = count_item(&doc.context, 0, 60);
    C_PERSONALITY_OFFSET_TABLE table(&doc.context, &count, NO_FIELD);
    Fill(table, c.rows);
    // The codes are set again for each case because the case before may have cleared them.
    sb2.SetRawCode(1);
    sb3.SetRawCode(1);
    tbutton.SetRawCode(4);
    ASSERT_EQ(table.DeleteRow(c.deleted), 1);
    EXPECT_EQ(count.GetValue(), c.rows - 1);
    EXPECT_EQ(sb2.GetRawCode(), c.cleared ? 0 : 1) << c.rows;
    EXPECT_EQ(sb3.GetRawCode(), c.cleared ? 0 : 1) << c.rows;
    EXPECT_EQ(tbutton.GetRawCode(), 4);
  }
}

TEST_F(PersonalityOffsetTableTest, DeletingDownToOnePersonalityRefreshesTheButtonForms) {
  radio_family = 4;
  C_BYTE_PARAM count = count_item(&doc.context, 0, 60);
  C_PERSONALITY_OFFSET_TABLE table(&doc.context, &count, NO_FIELD);
  Fill(table, 3);
  // Created after the rows are filled in, so only the deletions can be recorded.
  C_RECORDING_OBSERVER views;
  table.DeleteRow(0);  // two left: nothing to refresh
  EXPECT_TRUE(views.refreshed.empty());
  const std::vector<int> button_forms = {W_PROGRAMMABLE_BUTTON_PREFERRED, W_PROGRAMMABLE_BUTTON_POPULAR};
  table.DeleteRow(0);
  EXPECT_EQ(views.refreshed, button_forms);
  // The observer adds to its list, so without this the comparison after the last deletion would
  // see the forms twice. Going from one row to none refreshes them again.
  views.Clear();
  table.DeleteRow(0);
  EXPECT_EQ(views.refreshed, button_forms);
}

// The offsets 100, 200 and 300 become 200 and 300. The row freed at the end is no longer
// reachable, so Cell answers null for it.
TEST_F(PersonalityOffsetTableTest, DeletingMovesTheLaterOffsetsUp) {
  radio_family = 4;
  C_BYTE_PARAM count = count_item(&doc.context, 0, 60);
  C_PERSONALITY_OFFSET_TABLE table(&doc.context, &count, NO_FIELD);
  Fill(table, 3);
  for (int r = 0; r < 3; ++r) table.SetCellValue(100 * (r + 1), r, 0);
  ASSERT_EQ(table.DeleteRow(0), 1);
  EXPECT_EQ(table.GetCellValue(0, 0), 200);
  EXPECT_EQ(table.GetCellValue(1, 0), 300);
  EXPECT_EQ(table.Cell(2, 0), nullptr);
  // Only two rows are left, so index 5 names no row, and DeleteRow answers 0.
  EXPECT_EQ(table.DeleteRow(5), 0);
}

}  // namespace
