/*
 * Keeps a list of groups in step with two other places that name groups by row: the owner's
 * current-group item and the group columns of the control channel list. MarkCurrent derives the
 * marks in column 2 from the item, while testing a mark of 1 writes its row back to the item, so
 * even a quiet Check can change the current group. DeleteRow and InsertRow therefore save the item
 * before the base class tries the change, and put it back when the change is refused.
 */
#include "params/control_chan_grp_table.h"

#include <vector>

#include "params/consistency.h"
#include "params/error_list.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

constexpr int GROUP_FIELDS[C_CONTROL_CHAN_GRP_TABLE::COLUMNS] = {FIELD::CCG_ID, FIELD::CCG_ALIAS, FIELD::CCG_CURRENT};
}  // namespace

// The rows must exist before they can be marked or named. With a count of 0 there is no row 0 to
// name.
C_CONTROL_CHAN_GRP_TABLE::C_CONTROL_CHAN_GRP_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field,
                                                   C_PARAM* current)
    : C_LIST_TABLE(owner, row_count, field), current_(current) {
  create_counted_rows(*this);
  MarkCurrent();
  if (GetRowCount() > 0) SetCellText(ALL_GROUPS, 0, 1);
}

void C_CONTROL_CHAN_GRP_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_BYTE_PARAM>(owner_, FIELD::CCG_ID, 0, 15, 1, 0x0Fu, START_AT_MIN),
               NewCell<C_FIXED_STRING_PARAM>(owner_, FIELD::CCG_ALIAS, NAME_LENGTH, CHAR_CLASS::DOUBLE_BYTE),
               NewCell<C_BYTE_PARAM>(owner_, FIELD::CCG_CURRENT, 0, 1, 1, 0x01u, START_AT_MIN)});
}

// The number follows the row index, so row 5 gets number 5. A row whose cells were not created is
// left alone.
void C_CONTROL_CHAN_GRP_TABLE::ResetRow(int row) {
  if (!Cell(row, 0)) return;
  SetCellValue(row, row, 0);
  SetCellText(std::string(), row, 1);
  SetCellValue(0, row, 2);
}

int C_CONTROL_CHAN_GRP_TABLE::GetColumnField(int column) const {
  return (column >= 0 && column < COLUMNS) ? GROUP_FIELDS[column] : NO_FIELD;
}

// The limit is the table's capacity, not its used rows: with 3 rows and an item of 7 this returns
// 7, and MarkCurrent then marks no row.
int C_CONTROL_CHAN_GRP_TABLE::GetCurrent() const {
  if (!current_) return 0;
  const int current = current_->GetValue();
  return (current < 0 || current >= MAX_ROWS) ? 0 : current;
}

void C_CONTROL_CHAN_GRP_TABLE::SetCurrent(int row) {
  if (!current_) return;
  current_->SetValue((row < 0 || row >= MAX_ROWS) ? 0 : row);
}

void C_CONTROL_CHAN_GRP_TABLE::MarkCurrent() {
  const int current = GetCurrent();
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) SetCellValue(r == current ? 1 : 0, r, 2);
}

// The count is tested before the first CreateRow, so a damaged one cannot create rows past the
// sixteenth.
void C_CONTROL_CHAN_GRP_TABLE::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int count = row_count_ ? row_count_->GetValue() : 0;
  if (count < 1 || count > MAX_ROWS) {
    set_decode_abort("control channel group count outside 1..16");
    return;
  }
  for (int r = 0; r < count && !decode_aborted(); ++r) {
    CreateRow(r);
    UsedCell(r, 0).Decode(cursor);
    UsedCell(r, 1).Decode(cursor);
  }
  // Whatever the image held for row 0 is overwritten. The marks come from the current-group item,
  // which must hold its final value by now.
  SetCellValue(0, 0, 0);
  SetCellText(ALL_GROUPS, 0, 1);
  MarkCurrent();
}

void C_CONTROL_CHAN_GRP_TABLE::Encode(C_CURSOR& cursor) { EncodeColumns(0, 1, cursor); }

int C_CONTROL_CHAN_GRP_TABLE::GetImageSize(bool) const { return GetRowCount() * ROW_BYTES; }

// In row 0 only the exact text "ALL" passes, and a refusal shows its message box even when
// `report` is false. A row beyond the count is tested for length alone.
int C_CONTROL_CHAN_GRP_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "group cell outside the grid");
  if (row == 0) {
    if (text == ALL_GROUPS) return STATUS_VALID;
    message_box(MSG_CAPTION, MSG_GROUP_ROW_ALL, 0);
    return STATUS_OUT_OF_RANGE;
  }
  int status = STATUS_VALID;
  if (text.size() > NAME_LENGTH) {
    status = STATUS_OUT_OF_RANGE;
  } else if (row < GetRowCount()) {
    status = UsedCell(row, column).TestText(text, false);
  }
  if (status == STATUS_VALID) {
    // The control channel list shows these names.
    if (C_TABLE_PARAM* channels = trunked_table(owner_, FIELD::CONTROL_CHANNEL_LIST)) channels->Check(report);
  }
  if (report) report_field_status(status, GetField());
  return status;
}

int C_CONTROL_CHAN_GRP_TABLE::TestCellValue(int value, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "group cell outside the grid");
  int status = STATUS_VALID;
  if (row < GetRowCount()) {
    status = UsedCell(row, column).TestValue(value, false);
    // A current mark makes its row the current group of this list. The row is the one the mark
    // stands in now: rows move when others are inserted or deleted.
    if (column == 2 && value == 1) SetCurrent(row);
  }
  if (report) report_field_status(status, GetField());
  return status;
}

// Exactly one row may carry the mark. Testing the marks also stores each marked row in the item,
// in ascending order: with marks in rows 2 and 5 the item ends at 5, the count is 2 and the check
// fails.
bool C_CONTROL_CHAN_GRP_TABLE::Check(bool report) {
  bool ok = true;
  int current_rows = 0;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (TestCellValue(GetCellValue(r, 0), r, 0, false) != STATUS_VALID) ok = false;
    if (TestCellText(GetCellText(r, 1), r, 1, false) != STATUS_VALID) ok = false;
    if (TestCellValue(GetCellValue(r, 2), r, 2, false) != STATUS_VALID) ok = false;
    if (GetCellValue(r, 2) == 1) ++current_rows;
  }
  if (current_rows != 1) ok = false;
  if (report) {
    if (current_rows == 1) {
      report_field_status(ok ? STATUS_VALID : STATUS_OUT_OF_RANGE, GetField());
    } else {
      message_box_format(MSG_ONE_CURRENT_GROUP, 0);
    }
  }
  return ok;
}

int C_CONTROL_CHAN_GRP_TABLE::DeleteRow(int row) {
  if (row == 0) return 0;
  // The control channels name groups by row. The deletion's trial check lets the channel list test
  // its group indexes against the shorter list, which resets those beyond it: the indexes are kept
  // aside first, so that they follow their groups afterwards, or stay as they were.
  C_TABLE_PARAM* channels =
      trunked_table(owner_, FIELD::CONTROL_CHAN_GRP_TBL) == this ? trunked_table(owner_, FIELD::CONTROL_CHANNEL_LIST)
                                                                  : nullptr;
  // A table that is not the one the trunked record holds leaves the control channels untouched:
  // there are no channel rows to save or write back.
  const int channel_rows = channels ? channels->GetRowCount() : 0;
  std::vector<int> indexes;
  for (int r = 0; r < channel_rows; ++r) {
    for (int g = 3; g <= 5; ++g) indexes.push_back(channels->GetCellValue(r, g));
  }
  const int current = GetCurrent();
  const bool deleted = C_CELL_TABLE_PARAM::DeleteRow(row) == 1;
  if (!deleted) SetCurrent(current);  // the trial check saw the rows moved
  // After deleting row 4, an index of 4 becomes 0, 6 becomes 5 and 3 stays. After a refusal the
  // saved indexes go back unchanged.
  for (int r = 0, i = 0; r < channel_rows; ++r) {
    for (int g = 3; g <= 5; ++g, ++i) {
      int group = indexes[static_cast<std::size_t>(i)];
      if (deleted && group == row) group = 0;
      if (deleted && group > row) --group;
      channels->SetCellValue(group, r, g);
    }
  }
  if (!deleted) return 0;
  const int count = GetRowCount();
  // Numbers are made equal to the row indexes again, and the item follows the mark: if row 6 was
  // current and row 4 went, the mark now stands in row 5.
  for (int r = 0; r < count; ++r) {
    SetCellValue(r, r, 0);
    if (GetCellValue(r, 2) == 1) SetCurrent(r);
  }
  return 1;
}

// After a success the item stays as the trial check left it.
int C_CONTROL_CHAN_GRP_TABLE::InsertRow(int position) {
  const int current = GetCurrent();
  if (C_CELL_TABLE_PARAM::InsertRow(position) == 1) return 1;
  SetCurrent(current);
  return 0;
}

int C_CONTROL_CHAN_GRP_TABLE::AppendRow() { return AppendDefaultRow(); }

void C_CONTROL_CHAN_GRP_TABLE::CopyRows(const C_CONTROL_CHAN_GRP_TABLE& other) { CopyFrom(other); }
