/*
 * Maps a row command or a paste to the table operation that the field allows and reports the
 * result as a row change for the widget. A refused or failed operation leaves the default change,
 * NOTHING. The field number decides which concrete table class the reference is cast to, so field
 * and table must belong together.
 */
#include "forms/table_commands.h"

#include "services/messages.h"
#include "forms/table_paste.h"
#include "params/address_book_table.h"
#include "params/control_chan_grp_table.h"
#include "services/field_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"

namespace {

// Tables whose rows are numbered by position in the radio: only the last row may go.
bool only_last_row_deletes(int field) {
  return field == FIELD::CONTROL_CHAN_GRP_TBL || field == FIELD::DEDICATED_CALL_NUMBER_TABLE;
}

}  // namespace

TABLE_ROW_CHANGE run_table_row_command(int command, int field, C_TABLE_PARAM& table, int current_row) {
  TABLE_ROW_CHANGE change;
  const int count = table.GetRowCount();
  switch (command) {
    case EVENT_INSERT_ROW: {
      int done;
      if (field == FIELD::CONTROL_CHAN_GRP_TBL) {
        done = static_cast<C_CONTROL_CHAN_GRP_TABLE&>(table).AppendRow();
      } else {
        done = table.InsertRow(-1);
      }
      if (done) change = {TABLE_ROW_CHANGE::ADDED, table.GetRowCount() - 1, 1};
      break;
    }
    case EVENT_INSERT_ROW_AT:
      // In an empty table the current row may be -1, so the new row is reported as 0.
      if (table.InsertRow(current_row)) change = {TABLE_ROW_CHANGE::ADDED, count == 0 ? 0 : current_row, 1};
      break;
    case EVENT_DELETE_ROW:
      if (current_row < 0 || current_row >= count) break;  // no row to delete: no message either
      // With 5 rows only row 4 passes, since 4 + 1 equals the count.
      if (only_last_row_deletes(field) && current_row + 1 != count) {
        message_box_format(MSG_ONLY_LAST_ROW, 0);
        break;
      }
      if (table.DeleteRow(current_row)) change = {TABLE_ROW_CHANGE::DELETED, current_row, 1};
      break;
    case EVENT_SORT_ROWS:
    case EVENT_REMOVE_EMPTY_ROWS:
      if (field != FIELD::ADDRESS_BOOK) break;
      if (command == EVENT_SORT_ROWS) {
        static_cast<C_ADDRESS_BOOK_TABLE&>(table).SortByName(current_row);
      } else {
        static_cast<C_ADDRESS_BOOK_TABLE&>(table).RemoveEmptyNames(current_row);
      }
      // Reported even if no row moved; the row stays -1.
      change.kind = TABLE_ROW_CHANGE::REORDERED;
      break;
    default:
      break;
  }
  return change;
}

TABLE_ROW_CHANGE paste_table_rows(int field, C_TABLE_PARAM& table, std::string_view text) {
  if (field != FIELD::ADDRESS_BOOK) return {};
  // Taken before the paste, the count is the index of the first new row: 40 rows and 3 added give
  // row 40, count 3.
  const int first = table.GetRowCount();
  const PASTE_RESULT result = paste_into_address_book(static_cast<C_ADDRESS_BOOK_TABLE&>(table), text);
  if (result.added == 0) return {};
  return {TABLE_ROW_CHANGE::ADDED, first, result.added};
}
