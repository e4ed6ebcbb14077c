// The self-defined character table: appending, the current character and its row, deletion.
#include <gtest/gtest.h>

#include "params/numeric_param.h"
#include "params/sdef_char_table.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

// Exercises a table of self-defined characters whose row count and current row live in two
// separate byte items, handed to it by pointer. A row has ten cells, eight of pattern and then two
// of code. Appending, deleting and copying change the count, which decides which cells are tested
// and which row can be current. The two items are declared before the table so that they exist
// before it and outlive it.
class SdefCharTableTest : public CodeplugStateTest {
 protected:
  C_BYTE_PARAM count{nullptr, NO_FIELD, 0, 52, 1, 0xFF, 0};
  C_BYTE_PARAM current{nullptr, NO_FIELD, 0, 52, 1, 0xF0, 0};
  C_SDEF_CHAR_TABLE table{nullptr, &count, NO_FIELD, &current};

  // A failed assertion leaves this helper only; the calling test would go on with fewer rows.
  void Fill(int rows) {
    for (int i = 0; i < rows; ++i) ASSERT_EQ(table.AppendRow(), 1);
  }
};

TEST_F(SdefCharTableTest, AppendOnAnEmptyTableMakesRowZeroCurrent) {
  ASSERT_EQ(table.AppendRow(), 1);
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetCurrent(), 0);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(table.GetCellValue(0, c), 0);
}

TEST_F(SdefCharTableTest, The52ndCharacterIsTheLast) {
  C_SCRIPTED_PRESENTER presenter;
  Fill(51);
  ASSERT_EQ(table.AppendRow(), 1);
  EXPECT_EQ(table.GetCurrent(), 51);
  EXPECT_TRUE(presenter.shown.empty());
  // At the limit of 52 rows the append returns 0, shows M114 and leaves both the count and the
  // current row as they were.
  EXPECT_EQ(table.AppendRow(), 0);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].text, "M114");
  EXPECT_EQ(table.GetRowCount(), 52);
  EXPECT_EQ(table.GetCurrent(), 51);
}

TEST_F(SdefCharTableTest, CurrentRowOutsideItsRangeIsStoredAsZero) {
  Fill(5);
  struct CASE {
    int set, stored;
  } cases[] = {{53, 0}, {-1, 0}, {52, 52}, {3, 3}};
  for (const CASE& c : cases) {
    // SetCurrent checks the item's range of 0 to 52 and not the five rows, so 52 is stored as
    // given.
    table.SetCurrent(c.set);
    EXPECT_EQ(current.GetValue(), c.stored) << c.set;
  }
  // Writing to the item directly bypasses SetCurrent, so GetCurrent has to test the value again
  // when it reads.
  current.SetValue(53);
  EXPECT_EQ(table.GetCurrent(), 0);
  current.SetValue(7);  // beyond the five rows: no character of the table
  EXPECT_EQ(table.GetCurrent(), 0);
}

TEST_F(SdefCharTableTest, CurrentRowReadsBackWhatWasWritten) {
  Fill(3);
  table.SetCurrent(1);
  const C_SDEF_CHAR_TABLE::PATTERN pattern = {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00};
  const C_SDEF_CHAR_TABLE::CODES codes = {0xB0, 0xA1};
  table.SetCurrentRow(pattern, codes);
  C_SDEF_CHAR_TABLE::PATTERN p{};
  C_SDEF_CHAR_TABLE::CODES k{};
  table.GetCurrentRow(p, k);
  EXPECT_EQ(p, pattern);
  EXPECT_EQ(k, codes);
  // The pattern fills cells 0 to 7 and the codes cells 8 and 9, so the first code lands in cell 8.
  EXPECT_EQ(table.GetCellValue(1, 8), 0xB0);
  EXPECT_EQ(table.GetCellValue(0, 8), 0);
}

TEST_F(SdefCharTableTest, CurrentRowOfAnEmptyTableTouchesNothing) {
  current.SetValue(5);
  C_SDEF_CHAR_TABLE::PATTERN p;
  // The arrays start full of 9 to show that the read zeroes them when there is no row, even with a
  // current row of 5 left over.
  p.fill(9);
  C_SDEF_CHAR_TABLE::CODES k;
  k.fill(9);
  table.GetCurrentRow(p, k);
  EXPECT_EQ(p, C_SDEF_CHAR_TABLE::PATTERN{});
  EXPECT_EQ(k, C_SDEF_CHAR_TABLE::CODES{});
  table.SetCurrentRow(p, k);  // no row to write: nothing happens
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST_F(SdefCharTableTest, DeletingRowZeroMovesTheOthersUp) {
  Fill(3);
  for (int r = 0; r < 3; ++r) table.SetCellValue(10 + r, r, 8);
  ASSERT_EQ(table.DeleteRow(0), 1);
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetCellValue(0, 8), 11);
  EXPECT_EQ(table.GetCellValue(1, 8), 12);
}

TEST_F(SdefCharTableTest, FiveCharactersEncodeAs50Bytes) {
  Fill(5);
  table.SetCellValue(0x7E, 4, 3);
  BYTES image(50, 0);
  C_CURSOR cursor(image.data(), image.size());
  table.Encode(cursor);
  EXPECT_EQ(table.GetImageSize(false), 50);
  EXPECT_EQ(cursor.Position(), 50u);
  // Rows follow each other whole with no count in front, so row 4, cell 3 is byte 4 * 10 + 3 = 43.
  EXPECT_EQ(image[43], 0x7E);
}

TEST_F(SdefCharTableTest, CellTestsPassBeyondTheCountAndCheckTheRangeBelowIt) {
  Fill(1);
  EXPECT_EQ(table.TestCellValue(300, 0, 0, false), 0);
  EXPECT_EQ(table.TestCellValue(255, 0, 9, false), 1);
  EXPECT_EQ(table.TestCellValue(300, 1, 0, false), 1);  // no character there yet
  // SetCellValue stores 256 without testing it; the later Check is what finds it above 255.
  table.SetCellValue(256, 0, 2);
  EXPECT_FALSE(table.Check(false));
}

TEST_F(SdefCharTableTest, CopyRowsTakesTheOtherTablesCharacters) {
  Fill(2);
  C_BYTE_PARAM other_count{nullptr, NO_FIELD, 0, 52, 1, 0xFF, 0};
  C_BYTE_PARAM other_current{nullptr, NO_FIELD, 0, 52, 1, 0xF0, 0};
  C_SDEF_CHAR_TABLE other{nullptr, &other_count, NO_FIELD, &other_current};
  for (int i = 0; i < 4; ++i) other.AppendRow();
  other.SetCellValue(0x55, 3, 9);
  // CopyRows replaces the rows instead of adding to them: two become four, not six.
  table.CopyRows(other);
  EXPECT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(table.GetCellValue(3, 9), 0x55);
}

}  // namespace
