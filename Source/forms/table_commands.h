#pragma once
// The row commands of a table field, on its table item: insert a row (at the end, or at the
// current row), delete the current row, sort and remove empty rows (the address book only) and
// paste (the address book only). The item tests the whole table and undoes itself on failure,
// with its own messages; these functions only choose the operation each table allows and say
// what changed, so that the widget showing the table can follow. The personality list's rows are
// personalities of the document and are not handled here.

#include <string_view>

class C_TABLE_PARAM;

struct TABLE_ROW_CHANGE {
  enum KIND { NOTHING, ADDED, DELETED, REORDERED };
  KIND kind = NOTHING;
  int row = -1;    // the row added or deleted
  int count = 1;   // how many rows were added
};

// `command` is one of EVENT_INSERT_ROW, EVENT_INSERT_ROW_AT, EVENT_DELETE_ROW, EVENT_SORT_ROWS and
// EVENT_REMOVE_EMPTY_ROWS; `current_row` is the widget's current row (-1 with none).
TABLE_ROW_CHANGE run_table_row_command(int command, int field, C_TABLE_PARAM& table, int current_row);

// Pastes clipboard text into the address book (other tables take no paste): ADDED with the
// first new row and the count of rows added, or NOTHING.
TABLE_ROW_CHANGE paste_table_rows(int field, C_TABLE_PARAM& table, std::string_view text);
