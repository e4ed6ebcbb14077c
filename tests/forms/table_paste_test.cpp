// Pasting clipboard text into the address book: the line parser and the rows it adds.

#include "forms/table_paste.h"

#include <gtest/gtest.h>

#include "personality/address_book.h"
#include "records/radio_family.h"
#include "support/numbering_items.h"

namespace {

// Each line goes through parse_paste_line and all four result fields are compared. Lines of kind
// NOTHING or REFUSED must also come back with empty texts and ring tone 0, so a number read before
// the fault may not stay in the result.
TEST(PasteLine, EntriesAndRefusals) {
  using L = PASTE_LINE;
  struct CASE {
    std::string line;
    L::KIND kind;
    std::string number, name;
    int ring_tone;
  };
  // Twenty characters is the longest text accepted: the case with twenty in both columns is an
  // entry, and one character more in either column refuses the line.
  const std::string twenty(20, '7');
  const std::vector<CASE> cases = {
      {"123\tjohn\t2", L::ENTRY, "123", "john", 2},
      {"ab12\tX\t7", L::ENTRY, "AB12", "X", 0},        // ring tones outside 0..3 give 0
      {"*9#\tA b\t-1", L::ENTRY, "*9#", "A b", 0},
      {"0123456789", L::ENTRY, "0123456789", "", 0},   // digits only: a number alone
      {"12\tann", L::ENTRY, "12", "ann", 0},
      {"12\tann\t", L::ENTRY, "12", "ann", 0},
      {"12\t\tann\t 3 ", L::ENTRY, "12", "ann", 3},     // blanks after a tab are skipped
      {"12\tann\t99999999999999999999", L::ENTRY, "12", "ann", 0},
      {twenty + "\t" + twenty + "\t1", L::ENTRY, twenty, twenty, 1},
      {"\tjohn\t2", L::NOTHING, "", "", 0},             // no dial string
      {twenty + "1\tjohn", L::REFUSED, "", "", 0},      // a text over 20 is not cut in two
      {"12\t" + twenty + "x", L::REFUSED, "", "", 0},
      {"12\tann\tabc", L::REFUSED, "", "", 0},         // a ring tone that is no number
      {"12\tann\t2x", L::REFUSED, "", "", 0},
      {"12\tann\t-", L::REFUSED, "", "", 0},
      {"12\x01\tann", L::REFUSED, "", "", 0},          // control characters
      {std::string("12\tan\0n", 7), L::REFUSED, "", "", 0},
      {"\x1b[2J", L::REFUSED, "", "", 0},
      {"12\t\xd5\xc5\xc8\xfd", L::REFUSED, "", "", 0},  // double-byte names
      {"12\tann\xd5", L::REFUSED, "", "", 0},           // half a double-byte character
      {"\xd5\t1", L::REFUSED, "", "", 0},
  };
  for (const CASE& c : cases) {
    // All cases share the same EXPECT lines, so the trace tells which input failed, with its
    // control characters printed as escapes.
    SCOPED_TRACE(::testing::PrintToString(c.line));
    const PASTE_LINE line = parse_paste_line(c.line);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.number, c.number);
    EXPECT_EQ(line.name, c.name);
    EXPECT_EQ(line.ring_tone, c.ring_tone);
  }
}

TEST(PasteLine, LinesEndAtEitherBreakAndEmptyLinesVanish) {
  std::vector<std::string> lines;
  // The text splits into a, b, two empty lines, c and d. The empty ones never reach the callback,
  // and "\r\n" counts as one break.
  for_each_paste_line("a\r\nb\n\n\rc\rd", [&](std::string_view line) {
    lines.emplace_back(line);
    // The third line makes this false, which ends the walk before "d".
    return lines.size() < 3;
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));  // stops when told
}

class AddressBookPaste : public C_RECORD_FIXTURE {
 protected:
  AddressBookPaste() {
    C_RADIO_FAMILY::Set(2);
    bench.AddSource([this](int field) { return record.FindItem(field); });
    // Five entries cap the book's rows, which the test with seven lines relies on.
    book.SetReservedEntries(5);
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < book.GetRowCount(); ++r) {
      rows.push_back(book.GetCellText(r, 0) + "|" + book.GetCellText(r, 1) + "|" +
                     std::to_string(book.GetCellValue(r, 2)));
    }
    return rows;
  }
  C_ADDRESS_BOOK record{o};
  // Declared after record because members are initialised in order and this refers to a part of
  // it.
  C_ADDRESS_BOOK_TABLE& book = record.table;
};

// Of the six lines, "\tnobody" has no number and counts neither as added nor as refused. The
// control character and the double-byte name make the two refusals, which share one message.
TEST_F(AddressBookPaste, GoodLinesAreAppendedAndBadLinesRefusedWithOneMessage) {
  ASSERT_EQ(book.InsertRow(-1), 1);
  book.SetCellText("1", 0, 0);
  std::vector<int> heard;
  const PASTE_RESULT result = paste_into_address_book(
      book, "123\tjohn\t2\r\n\tnobody\nab12\tX\t7\n12\x01\tbad\n55\t\xd5\xc5\n9\n",
      [&](int row) { heard.push_back(row); });
  EXPECT_EQ(result.added, 3);
  EXPECT_EQ(result.refused, 2);
  // Row 0 existed before the paste, so the callback hears the new rows from 1 on.
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1||0", "123|john|2", "AB12|X|0", "9||0"}));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_TRUE(book.Check(false));
}

TEST_F(AddressBookPaste, MoreLinesThanFreeRowsStopAtTheFirstRefusedRow) {
  const PASTE_RESULT result = paste_into_address_book(book, "1\ta\n2\tb\n3\tc\n4\td\n5\te\n6\tf\n7\tg\n");
  EXPECT_EQ(result.added, 5);
  EXPECT_EQ(Rows().back(), "5|e|0");
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("114"), std::string::npos);
}

// All three lines are under the parser's limit of 20, so here the book's own lengths decide:
// "12345" exceeds 4, "anne" exceeds 3, and "1234" with "ann" just fits. A refused line must not
// leave an empty or half-filled row.
TEST_F(AddressBookPaste, TextsLongerThanTheBooksLengthsAddNoRow) {
  record.shortform_dial_string_size.SetValue(4);
  record.shortform_alphnum_name_size.SetValue(3);
  const PASTE_RESULT result = paste_into_address_book(book, "12345\tann\n1234\tanne\n1234\tann\n");
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(result.refused, 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1234|ann|0"}));
  EXPECT_EQ(presenter.shown.size(), 1u);
  EXPECT_TRUE(book.Check(false));
}

TEST_F(AddressBookPaste, UntrustedTextNeverCrashesNorLeavesARowTheBookRefuses) {
  book.SetReservedEntries(100);
  std::string text;
  // A fixed seed gives the same text on every run, so a failure can be repeated.
  unsigned seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const char pool[] = "09aZ*# \t\t\r\n\n\x01\xd5\xff-+3";
    // The shift takes the generator's higher bits, as its low bits repeat quickly. The minus 1
    // keeps the literal's closing null out of the choice.
    text.push_back(pool[(seed >> 16) % (sizeof pool - 1)]);
  }
  paste_into_address_book(book, text);
  EXPECT_LE(book.GetRowCount(), 100);
  EXPECT_TRUE(book.Check(false));
}

}  // namespace
