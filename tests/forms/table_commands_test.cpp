// The row commands of table fields on their items, the address book at its capacity and empty.

#include "forms/table_commands.h"

#include <gtest/gtest.h>

#include "personality/address_book.h"
#include "records/radio_family.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "support/numbering_items.h"

namespace {

// Runs the row commands and the paste function directly on an address book item, with no form or
// widget. Fill sets the capacity and the starting rows, the command under test changes the book,
// then Rows and Messages turn the outcome into plain strings to compare. One book and one list of
// shown boxes serve a whole test, so what an earlier step left behind counts unless it is cleared.
class AddressBookCommands : public C_RECORD_FIXTURE {
 protected:
  AddressBookCommands() {
    C_RADIO_FAMILY::Set(2);
    bench.AddSource([this](int field) { return record.FindItem(field); });
  }
  // A book reserving `reserved` entries, holding the rows "number|name".
  void Fill(int reserved, const std::vector<std::string>& rows) {
    // The capacity is set before the rows go in, because each insertion below must succeed within
    // it.
    book.SetReservedEntries(reserved);
    for (const std::string& row : rows) {
      ASSERT_EQ(book.InsertRow(-1), 1);
      const int r = book.GetRowCount() - 1;
      // Both cells are written even for an empty name: "2|" gives "2" and "". An appended row can
      // start as a copy of the last one, as the "append" case below expects.
      book.SetCellText(row.substr(0, row.find('|')), r, 0);
      book.SetCellText(row.substr(row.find('|') + 1), r, 1);
    }
    // Boxes from earlier cases or from the filling must not count as messages of the command under
    // test.
    presenter.shown.clear();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < book.GetRowCount(); ++r) rows.push_back(book.GetCellText(r, 0) + "|" + book.GetCellText(r, 1));
    return rows;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    // Only the first word is kept, so a test compares the message number, such as "M114", and not
    // the text after it.
    for (const SHOWN_BOX& box : presenter.shown) texts.push_back(box.text.substr(0, box.text.find(' ')));
    return texts;
  }
  C_ADDRESS_BOOK record{o};
  // Refers into record, so it has to be declared after it.
  C_ADDRESS_BOOK_TABLE& book = record.table;
};

TEST_F(AddressBookCommands, EachCommandAtCapacityInTheMiddleAndEmpty) {
  using C = TABLE_ROW_CHANGE;
  // The row without a name shows where nameless rows go: both sorting and removing empty rows put
  // "2|" last, and neither drops it, since it still has a number.
  const std::vector<std::string> three = {"1|CAT", "2|", "3|ANT"};
  struct CASE {
    const char* what;
    int reserved;
    std::vector<std::string> rows;
    int command, field, current;
    C::KIND kind;
    int row;
    std::vector<std::string> after;
    std::vector<std::string> messages;
  };
  // Every case runs on the same address book item; the field number passed along decides which
  // commands apply and which rows may be deleted.
  const int BOOK = FIELD::ADDRESS_BOOK, OTHER = FIELD::OWN_GROUP_NUMBERS;
  // The control channel groups and the dedicated call numbers are numbered by their place in the
  // radio: only their last row goes.
  const int GROUPS = FIELD::CONTROL_CHAN_GRP_TBL, CALLS = FIELD::DEDICATED_CALL_NUMBER_TABLE;
  const std::string only_last = "M" + std::to_string(MSG_ONLY_LAST_ROW);
  const std::vector<CASE> cases = {
      {"append to empty", 3, {}, EVENT_INSERT_ROW, BOOK, -1, C::ADDED, 0, {"|"}, {}},
      {"append when full", 3, three, EVENT_INSERT_ROW, BOOK, 0, C::NOTHING, -1, three, {"M114"}},
      {"append", 5, three, EVENT_INSERT_ROW, BOOK, 0, C::ADDED, 3, {"1|CAT", "2|", "3|ANT", "3|ANT"}, {}},
      {"insert at", 5, three, EVENT_INSERT_ROW_AT, BOOK, 1, C::ADDED, 1, {"1|CAT", "2|", "2|", "3|ANT"}, {}},
      {"insert at when full", 3, three, EVENT_INSERT_ROW_AT, BOOK, 1, C::NOTHING, -1, three, {"M114"}},
      {"delete", 3, three, EVENT_DELETE_ROW, BOOK, 1, C::DELETED, 1, {"1|CAT", "3|ANT"}, {}},
      {"delete from empty", 3, {}, EVENT_DELETE_ROW, BOOK, -1, C::NOTHING, -1, {}, {}},
      {"delete the last group", 3, three, EVENT_DELETE_ROW, GROUPS, 2, C::DELETED, 2, {"1|CAT", "2|"}, {}},
      {"delete a group before the last", 3, three, EVENT_DELETE_ROW, GROUPS, 1, C::NOTHING, -1, three, {only_last}},
      {"delete the only call number", 3, {"1|CAT"}, EVENT_DELETE_ROW, CALLS, 0, C::DELETED, 0, {}, {}},
      {"delete the first call number", 3, three, EVENT_DELETE_ROW, CALLS, 0, C::NOTHING, -1, three, {only_last}},
      {"sort", 3, three, EVENT_SORT_ROWS, BOOK, 0, C::REORDERED, -1, {"3|ANT", "1|CAT", "2|"}, {}},
      {"sort from row 1", 3, three, EVENT_SORT_ROWS, BOOK, 1, C::REORDERED, -1, {"1|CAT", "3|ANT", "2|"}, {}},
      {"sort empty", 3, {}, EVENT_SORT_ROWS, BOOK, -1, C::REORDERED, -1, {}, {}},
      {"remove empty", 3, three, EVENT_REMOVE_EMPTY_ROWS, BOOK, 0, C::REORDERED, -1, {"1|CAT", "3|ANT", "2|"}, {}},
      {"sort elsewhere", 3, three, EVENT_SORT_ROWS, OTHER, 0, C::NOTHING, -1, three, {}},
      {"remove empty elsewhere", 3, three, EVENT_REMOVE_EMPTY_ROWS, OTHER, 0, C::NOTHING, -1, three, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows left by the previous case would use up the capacity that Fill needs.
    book.DeleteAllRows();
    Fill(c.reserved, c.rows);
    const TABLE_ROW_CHANGE change = run_table_row_command(c.command, c.field, book, c.current);
    EXPECT_EQ(change.kind, c.kind);
    // A reordering concerns no single row, so the -1 in those cases is not compared.
    if (c.kind != C::REORDERED) {
      EXPECT_EQ(change.row, c.row);
    }
    EXPECT_EQ(Rows(), c.after);
    EXPECT_EQ(Messages(), c.messages);
  }
}

TEST_F(AddressBookCommands, PasteFillsTheBookAndNoOtherTable) {
  Fill(3, {"1|A"});
  EXPECT_EQ(paste_table_rows(FIELD::OWN_GROUP_NUMBERS, book, "2\tB\n").kind, TABLE_ROW_CHANGE::NOTHING);
  // With one row present and three reserved, two of the three pasted lines fit: they become rows 1
  // and 2, "4|D" is left out, and the full book is reported once.
  const TABLE_ROW_CHANGE change = paste_table_rows(FIELD::ADDRESS_BOOK, book, "2\tB\n3\tC\n4\tD\n");
  EXPECT_EQ(change.kind, TABLE_ROW_CHANGE::ADDED);
  EXPECT_EQ(change.row, 1);
  EXPECT_EQ(change.count, 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|A", "2|B", "3|C"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"M114"}));
}

}  // namespace
