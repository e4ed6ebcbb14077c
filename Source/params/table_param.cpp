/*
 * Runs a list of radio items as a grid of cell pointers whose storage comes from the table's own
 * arena, while the number of used rows lives in a separate count item. Growing, shifting and
 * swapping rows move pointers, not the items themselves. Inserting and deleting work as trials:
 * the grid and the count are changed, the whole table is checked, and a failed check puts both
 * back. Decoding needs the count item filled beforehand, builds the items row by row and reads
 * them from the cursor; encoding and sizing walk the same cells in the same order. The cell table
 * at the end forwards value, text and range calls to the items, and its check goes through the
 * table's own virtual cell tests, so a derived table can add rules.
 */
#include "params/table_param.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "params/consistency.h"
#include "params/error_list.h"
#include "params/status.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

// Folds one cell's status into a table's check answer (0 failed, 4 dependent, 1 valid).
void tally(int status, bool& failed, bool& dependent) {
  // A status that neither branch names leaves both flags alone and so counts as passed.
  if (status == STATUS_DEPENDENT) {
    dependent = true;
  } else if (status == STATUS_OUT_OF_RANGE || status == STATUS_OFF_STEP || status == STATUS_NOTICE ||
             status == STATUS_DUPLICATE || status == STATUS_CONFIRM) {
    failed = true;
  }
}
}  // namespace

// The grid starts without slots. CreateRow is pure virtual here, so rows can only be built once a
// derived constructor runs.
C_TABLE_PARAM::C_TABLE_PARAM(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, int max_rows, int columns)
    : C_PARAM(owner, field), max_rows_(max_rows), columns_(columns), row_count_(row_count) {
  KPV_CHECK(columns > 0 && columns < 20, "table with an unsupported column count");
}

// The cells' destructors have to run in this body, because the arena that holds the cells is a
// member and goes right after it.
C_TABLE_PARAM::~C_TABLE_PARAM() { DestroyCells(); }

void C_TABLE_PARAM::DestroyCells() {
  // Cells with trivial destructors need no walk. The pointers stay in the grid afterwards, so a
  // caller that goes on using the table must drop them, as DeleteAllRows does.
  if (!cells_destroyed_) return;
  for (std::size_t i = 0; i < grid_size_; ++i) {
    if (grid_[i]) grid_[i]->DestroyCell();
  }
}

// Returns a reference into the grid and opens every slot up to the end of the row. It does not
// test the row or column; callers keep them in range.
C_PARAM*& C_TABLE_PARAM::Slot(int row, int column) {
  const std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
  // Slots are opened up to the row used (most lists hold a few rows of a large capacity), room
  // for four rows at first. Opening slots may move the grid: a caller that holds one slot while
  // it opens another opens the higher row first.
  if (index >= grid_size_) {
    const std::size_t needed = (static_cast<std::size_t>(row) + 1) * columns_;
    if (needed > grid_room_) {
      // With 3 columns and 10 rows of capacity, the first use of row 0 makes room for 12 slots;
      // row 4 needs 15 and doubles the room to 24; row 8 needs 27, and the doubled 48 is cut to
      // the capacity of 30.
      std::size_t room = grid_room_ == 0
                             ? static_cast<std::size_t>(std::min(max_rows_, std::max(row + 1, 4))) * columns_
                             : grid_room_ * 2;
      // The need outranks the capacity: DeleteRow on a full table shifts rows down through row
      // max_rows_, one past the last usable row, and that slot must exist too.
      room = std::max(std::min(room, static_cast<std::size_t>(max_rows_) * columns_), needed);
      C_PARAM** const grown = arena_.NewArray<C_PARAM*>(room);
      std::copy(grid_, grid_ + grid_size_, grown);
      grid_ = grown;
      grid_room_ = room;
    }
    // Cell and DestroyCellAt take a null slot to mean a row without an item, so newly opened slots
    // are nulled before they are read.
    std::fill(grid_ + grid_size_, grid_ + needed, nullptr);
    grid_size_ = needed;
  }
  return grid_[index];
}

// Reads without growing the grid, so a row inside the capacity whose slots were never opened gives
// null as well.
C_PARAM* C_TABLE_PARAM::Cell(int row, int column) const {
  if (row < 0 || column < 0 || column >= columns_ || row >= max_rows_) return nullptr;
  const std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
  return index < grid_size_ ? grid_[index] : nullptr;
}

C_PARAM& C_TABLE_PARAM::UsedCell(int row, int column) const {
  C_PARAM* cell = Cell(row, column);
  KPV_CHECK(cell != nullptr, "table cell without an item");
  return *cell;
}

// Ends the item and empties its slot. The item's storage stays with the arena until DeleteAllRows
// resets it.
void C_TABLE_PARAM::DestroyCellAt(int row, int column) {
  C_PARAM*& slot = Slot(row, column);
  if (slot && cells_destroyed_) slot->DestroyCell();
  slot = nullptr;
}

void C_TABLE_PARAM::SetCell(int row, int column, C_PARAM* item) {
  KPV_CHECK(row >= 0 && row < max_rows_ && column >= 0 && column < columns_, "table cell outside the grid");
  DestroyCellAt(row, column);
  Slot(row, column) = item;
}

void C_TABLE_PARAM::SetRow(int row, std::initializer_list<C_PARAM*> cells) {
  KPV_CHECK(static_cast<int>(cells.size()) == columns_, "table row with the wrong number of cells");
  KPV_CHECK(row >= 0 && row < max_rows_, "table row outside the grid");
  // Slot opens the whole row at once, so this pointer can step through all columns without the
  // grid moving beneath it.
  C_PARAM** slot = &Slot(row, 0);
  for (C_PARAM* cell : cells) {
    if (*slot && cells_destroyed_) (*slot)->DestroyCell();
    *slot++ = cell;
  }
}

// Neither the grid nor the count is adjusted. With 12 rows held and the capacity lowered to 10,
// GetRowCount answers 0, not 10, while DestroyCells still reaches all 12 rows.
void C_TABLE_PARAM::SetMaxRows(int max_rows) { max_rows_ = max_rows; }

// --- row count --------------------------------------------------------------------------------

int C_TABLE_PARAM::GetRowCount() const {
  if (!row_count_) return 0;
  const int count = row_count_->GetValue();
  // A count outside the capacity reads as an empty table, which keeps the row loops away from rows
  // that have no items.
  return (count < 0 || count > max_rows_) ? 0 : count;
}

void C_TABLE_PARAM::SetRowCount(int count) {
  if (row_count_) row_count_->SetValue(count);
}

bool C_TABLE_PARAM::DecodableCount() { return DecodableWithin(max_rows_, "list longer than the table can hold"); }

bool C_TABLE_PARAM::DecodableWithin(int limit, const char* why) {
  if (decode_aborted()) return false;
  if (!row_count_) return true;
  // The count item is read directly, because GetRowCount would turn a count that is too large into
  // 0 and the decode would pass over the list without taking its bytes from the cursor.
  const int count = row_count_->GetValue();
  if (count < 0 || count > limit) {
    set_decode_abort(why);
    return false;
  }
  return true;
}

int C_TABLE_PARAM::CountWithin(int limit) const {
  // The qualified call skips overrides, so a derived GetRowCount can be built on this method
  // without calling itself.
  const int count = C_TABLE_PARAM::GetRowCount();
  return count > limit ? 0 : count;
}

// --- rows ---------------------------------------------------------------------------------------

void C_TABLE_PARAM::DestroyRow(int row) {
  KPV_CHECK(row >= 0 && row < max_rows_, "destroying a row outside the table");
  for (int c = 0; c < columns_; ++c) DestroyCellAt(row, c);
}

// The grid array lies in the arena beside the cells. The cells are therefore destroyed first, then
// the grid pointer and its sizes are dropped, and only then is the arena reset.
void C_TABLE_PARAM::DeleteAllRows() {
  DestroyCells();
  grid_ = nullptr;
  grid_size_ = 0;
  grid_room_ = 0;
  arena_.Reset();
  SetRowCount(0);
}

// Works from the bottom up so that no pointer is overwritten before it has moved. With from 1 and
// count 3, row 2 goes to 3 and row 1 to 2, leaving row 1 empty. Row `count` must hold no items
// beforehand, as its pointers are overwritten.
void C_TABLE_PARAM::ShiftRowsDown(int from, int count) {
  for (int r = count; r > from; --r) {
    for (int c = 0; c < columns_; ++c) {
      Slot(r, c) = Slot(r - 1, c);
      Slot(r - 1, c) = nullptr;
    }
  }
}

// Overwrites row `from`, whose items must already be destroyed or kept elsewhere. With from 1 and
// count 4, row 2 goes to 1 and row 3 to 2, leaving row 3 empty.
void C_TABLE_PARAM::ShiftRowsUp(int from, int count) {
  for (int r = from; r + 1 < count; ++r) {
    for (int c = 0; c < columns_; ++c) {
      Slot(r, c) = Slot(r + 1, c);
      Slot(r + 1, c) = nullptr;
    }
  }
}

void C_TABLE_PARAM::SwapRows(int a, int b) {
  if (a == b) return;
  for (int c = 0; c < columns_; ++c) {
    Slot(std::max(a, b), c);  // grows the grid first, so that both references stay valid
    std::swap(Slot(a, c), Slot(b, c));
  }
}

void C_TABLE_PARAM::DefaultCell(int row, int column) {
  if (C_PARAM* cell = Cell(row, column)) cell->SetDefault();
}

void C_TABLE_PARAM::DefaultColumn(int column) {
  if (column < 0 || column >= columns_) return;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) DefaultCell(r, column);
}

void C_TABLE_PARAM::ClearCell(int row, int column) {
  if (C_PARAM* cell = Cell(row, column)) cell->Clear();
}

int C_TABLE_PARAM::IsUniqueInColumn(int value, int row, int column) {
  // While the error list is switched off, any value counts as unique and no row is compared.
  if (error_list && !error_list->IsEnabled()) return 1;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    // A row is not its own duplicate. A row number that names no used row, such as -1, compares
    // the value with the whole column.
    if (r == row) continue;
    const C_PARAM* cell = Cell(r, column);
    if (cell && cell->GetValue() == value) return 0;
  }
  return 1;
}

// Compares each used row with all the others, up to 12 comparisons for 4 rows, and stops at the
// first duplicate.
int C_TABLE_PARAM::ColumnIsUnique(int column) {
  if (error_list && !error_list->IsEnabled()) return 1;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    const C_PARAM* cell = Cell(r, column);
    if (cell && !IsUniqueInColumn(cell->GetValue(), r, column)) return 0;
  }
  return 1;
}

// Position -1 appends a copy of the last row; a used position inserts a copy of the row standing
// there, in front of it. Answers 1 when the row stays, 0 when nothing changed.
int C_TABLE_PARAM::InsertRow(int position) {
  const int count = GetRowCount();
  // An empty table has no row to copy, so the first row gets its reset values and the position is
  // ignored.
  if (count == 0 && max_rows_ > 0) {
    CreateRow(0);
    ResetRow(0);
  } else if (count >= max_rows_) {
    message_box_format(MSG_TABLE_FULL, 0);
    return 0;
  } else if (position == -1) {
    CreateRow(count);
    for (int c = 0; c < columns_; ++c) UsedCell(count, c).CopyFrom(UsedCell(count - 1, c));
  } else if (position >= 0 && position < count) {
    ShiftRowsDown(position, count);
    CreateRow(position);
    // The shift has moved the row that stood at the position one further, hence the source at
    // position + 1.
    for (int c = 0; c < columns_; ++c) UsedCell(position, c).CopyFrom(UsedCell(position + 1, c));
  } else {
    return 0;  // a position that names no used row inserts nothing
  }
  const int inserted = count == 0 ? 0 : (position == -1 ? count : position);
  // The count is raised before the trial, since the check covers used rows only and would
  // otherwise miss the last one.
  SetRowCount(count + 1);
  if (KeepNewRow(inserted)) return 1;
  // KeepNewRow has already emptied the failed row. With 5 rows and position 2, the old rows 2 to 4
  // stand at 3 to 5 and move back; an appended or first row leaves no gap.
  if (count > 0 && position != -1) ShiftRowsUp(inserted, count + 1);
  SetRowCount(count);
  return 0;
}

int C_TABLE_PARAM::InsertRowWithin(int limit, int position) {
  if (GetRowCount() >= limit) {
    message_box_format(MSG_TABLE_FULL, 0);
    return 0;
  }
  // The qualified call lets an override of InsertRow use this method without recursing.
  return C_TABLE_PARAM::InsertRow(position);
}

void C_TABLE_PARAM::CreateUsedRows() {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) CreateRow(r);
}

void C_TABLE_PARAM::ImportOldEntries(OLD_RECORD record, std::size_t at, std::size_t entry_size, int max_entries,
                                     std::initializer_list<int> columns) {
  // The count has to be read before DeleteAllRows sets it to 0. It is then cut to the smallest
  // bound: a count of 40 with max_entries 32 and 20 complete entries gives 20 rows. max_entries
  // must stay within max_rows_, as SetRow and SetCell accept no row beyond it.
  int count = row_count_ ? row_count_->GetValue() : 0;
  const std::size_t held = old_record_entries(record, at, entry_size);
  if (count < 0) count = 0;
  if (count > max_entries) count = max_entries;
  if (static_cast<std::size_t>(count) > held) count = static_cast<int>(held);
  DeleteAllRows();
  for (int r = 0; r < count; ++r) {
    // With entries of 12 bytes from offset 8, the second value of row 2 is read at 8 + 24 + 4 =
    // 36. Values of an entry that `columns` does not cover are skipped.
    std::size_t value_at = at + static_cast<std::size_t>(r) * entry_size;
    CreateRow(r);
    for (int column : columns) {
      SetCellValue(old_record_value(record, value_at), r, column);
      value_at += 4;
    }
  }
  // Setting the count last works because SetCellValue finds its cell through the grid, not through
  // the count.
  SetRowCount(count);
}

int C_TABLE_PARAM::AppendDefaultRow() {
  const int count = GetRowCount();
  if (count >= max_rows_) {
    message_box_format(MSG_TABLE_FULL, 0);
    return 0;
  }
  CreateRow(count);
  ResetRow(count);
  SetRowCount(count + 1);
  if (KeepNewRow(count)) return 1;
  // The failed row was the last one, so no rows need to move back.
  SetRowCount(count);
  return 0;
}

bool C_TABLE_PARAM::KeepNewRow(int row) {
  bool ok;
  {
    C_ERROR_LIST_QUIET quiet;
    // The whole table is checked, not just the new row, because the row can also break a rule that
    // spans several rows.
    ok = Check(false);
  }
  if (ok) return true;
  // Clearing comes before DestroyRow, which empties the slots. Lowering the count and closing a
  // gap is left to the caller.
  for (int c = 0; c < columns_; ++c) ClearCell(row, c);
  DestroyRow(row);
  return false;
}

void C_TABLE_PARAM::ResetToLowest(int row, int first, int last) {
  for (int c = first; c <= last; ++c) {
    if (!Cell(row, c)) continue;
    int lo = 0, hi = 0, step = 1;
    // The range comes from the table's virtual method and columns are set from left to right, so a
    // range that depends on an earlier column of this span sees that column already reset.
    GetCellRange(lo, hi, step, row, c, false);
    SetCellValue(lo, row, c);
  }
}

void C_TABLE_PARAM::CellRange(int& min, int& max, int& step, int row, int column, bool by_row, bool report) const {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return;
  if (by_row) {
    cell->GetCellRange(min, max, step, row, column, report);
  } else {
    cell->GetRange(min, max, step, report);
  }
}

int C_TABLE_PARAM::DeleteRow(int row) {
  const int count = GetRowCount();
  // The count item decides whether one row fewer is allowed: if its lowest value is 1, the last
  // row cannot be deleted. A table without a count item refuses every deletion.
  if (!row_count_ || row_count_->TestValue(count - 1, false) != STATUS_VALID) {
    message_box_format(MSG_CANNOT_DELETE, 0);
    return 0;
  }
  if (row < 0 || row >= count) return 0;
  // Trial: view the table without the row, check it with reports, then put everything back.
  std::vector<C_PARAM*> removed(static_cast<std::size_t>(columns_));
  // The pointers are set aside rather than destroyed, so a refused deletion gives back the same
  // items with their contents.
  for (int c = 0; c < columns_; ++c) {
    removed[c] = Slot(row, c);
    Slot(row, c) = nullptr;
  }
  ShiftRowsUp(row, count);
  SetRowCount(count - 1);
  bool ok;
  {
    C_ERROR_LIST_QUIET quiet;
    ok = Check(true);
  }
  SetRowCount(count);
  // Exactly reverses the shift up. With 4 rows and row 1 removed, rows 2 and 3 had moved to 1 and
  // 2; they return to 2 and 3, and row 1 is empty for the pointers set aside.
  ShiftRowsDown(row, count);
  for (int c = 0; c < columns_; ++c) Slot(row, c) = removed[c];
  if (!ok) return 0;
  // Only now is the item lost. The deletion runs on the restored table, so DestroyRow and the
  // shift see the original row numbers.
  DestroyRow(row);
  ShiftRowsUp(row, count);
  SetRowCount(count - 1);
  return 1;
}

// --- item interface -----------------------------------------------------------------------------

std::string C_TABLE_PARAM::GetCellText(int row, int column) const {
  const C_PARAM* cell = Cell(row, column);
  return cell ? cell->GetText() : std::string();
}

void C_TABLE_PARAM::SetCellText(const std::string& text, int row, int column) {
  if (C_PARAM* cell = Cell(row, column)) cell->SetText(text);
}

int C_TABLE_PARAM::CheckCell(int, int, bool) { return 0; }
int C_TABLE_PARAM::CheckColumn(int, bool) { return 0; }
// A class that does not override this fails its check, so InsertRow, AppendDefaultRow and
// DeleteRow undo their changes there.
bool C_TABLE_PARAM::Check(bool) { return false; }

void C_TABLE_PARAM::SetDefault() { KPV_UNREACHABLE("SetDefault of a whole table"); }
void C_TABLE_PARAM::Clear() { KPV_UNREACHABLE("Clear of a whole table"); }

int C_TABLE_PARAM::GetColumnField(int column) const {
  if (column < 0 || column >= columns_) return NO_FIELD;
  // Row 0 stands for the whole column, so a table without items in that row answers NO_FIELD.
  const C_PARAM* cell = Cell(0, column);
  return cell ? cell->GetField() : NO_FIELD;
}

// Builds fresh items for each row from first_row on, so rows before it need their items already.
// Columns left of first_column are created but not read; a later DecodeColumns with create other
// than 1 can fill them.
void C_TABLE_PARAM::DecodeColumnsFromRow(int first_column, C_CURSOR& cursor, int first_row) {
  if (!DecodableCount()) return;
  const int count = GetRowCount();
  int r = first_row;
  // The abort is tested between rows. The row in which a decode fails already has all its items
  // and is counted in r, so KeepCreatedRows keeps it.
  for (; r < count && !decode_aborted(); ++r) {
    CreateRow(r);
    for (int c = first_column; c < columns_; ++c) UsedCell(r, c).Decode(cursor);
  }
  KeepCreatedRows(r, count);
}

void C_TABLE_PARAM::Decode(C_CURSOR& cursor) { DecodeColumnsFromRow(0, cursor, 0); }
void C_TABLE_PARAM::DecodeFromRow(C_CURSOR& cursor, int first_row) { DecodeColumnsFromRow(0, cursor, first_row); }
void C_TABLE_PARAM::DecodeColumnsFrom(int first_column, C_CURSOR& cursor) {
  DecodeColumnsFromRow(first_column, cursor, 0);
}

void C_TABLE_PARAM::DecodeColumns(int first_column, int last_column, C_CURSOR& cursor, int create) {
  if (!DecodableCount()) return;
  const int count = GetRowCount();
  if (last_column >= columns_) last_column = columns_ - 1;
  int r = 0;
  for (; r < count && !decode_aborted(); ++r) {
    // Supports images that store column groups one after the other: a first pass over columns 0 to
    // 1 builds the rows, and a second over columns 2 to 3 with create 0 reuses them. Passing 1
    // again would replace the items and lose the values of the first pass.
    if (create == 1 || Cell(r, first_column) == nullptr) CreateRow(r);
    for (int c = first_column; c <= last_column; ++c) UsedCell(r, c).Decode(cursor);
  }
  KeepCreatedRows(r, count);
}

void C_TABLE_PARAM::KeepCreatedRows(int created, int count) {
  // A decode abandoned part way leaves rows without items behind the last one it reached; the
  // count shrinks to the rows that have them, so that the abandoned list can still be sized,
  // checked, copied over and deleted.
  if (decode_aborted() && created < count) SetRowCount(created);
}

// Writes row by row in the order in which DecodeColumns reads. The row count is not written here.
void C_TABLE_PARAM::EncodeColumns(int first_column, int last_column, C_CURSOR& cursor) {
  const int count = GetRowCount();
  if (last_column >= columns_) last_column = columns_ - 1;
  for (int r = 0; r < count; ++r) {
    for (int c = first_column; c <= last_column; ++c) UsedCell(r, c).Encode(cursor);
  }
}

void C_TABLE_PARAM::Encode(C_CURSOR& cursor) { EncodeColumns(0, columns_ - 1, cursor); }
void C_TABLE_PARAM::EncodeColumnsFrom(int first_column, C_CURSOR& cursor) {
  EncodeColumns(first_column, columns_ - 1, cursor);
}

// Adds up the cells that EncodeColumns writes for the same arguments; the two loops have to stay
// in step.
int C_TABLE_PARAM::GetColumnsSize(int first_column, int last_column, bool flag) const {
  const int count = GetRowCount();
  if (last_column >= columns_) last_column = columns_ - 1;
  int size = 0;
  for (int r = 0; r < count; ++r) {
    for (int c = first_column; c <= last_column; ++c) size += UsedCell(r, c).GetImageSize(flag);
  }
  return size;
}

int C_TABLE_PARAM::GetColumnsSizeFrom(int first_column, bool flag) const {
  return GetColumnsSize(first_column, columns_ - 1, flag);
}

int C_TABLE_PARAM::GetImageSize(bool flag) const { return GetColumnsSize(0, columns_ - 1, flag); }

void C_TABLE_PARAM::CopyFrom(const C_PARAM& other) {
  const C_TABLE_PARAM& o = same_class<C_TABLE_PARAM>(*this, other);
  // Cells are copied in pairs, so CreateRow must build the same kinds of items on both sides.
  KPV_CHECK(typeid(*this) == typeid(o), "table copied from a table of another class");
  // The table's own rows go before the source is read, so `other` must be a different table.
  DeleteAllRows();
  const int n = o.HeldRowCount();
  // Two tables of one class can differ in capacity after SetMaxRows.
  if (n > max_rows_) return;  // cannot be held here; the table stays empty
  for (int r = 0; r < n; ++r) {
    CreateRow(r);
    for (int c = 0; c < columns_; ++c) UsedCell(r, c).CopyFrom(o.UsedCell(r, c));
  }
  SetRowCount(n);
}

bool C_TABLE_PARAM::ValidateItem(C_ERROR_LIST* list) {
  bool valid = true;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < columns_; ++c) {
      // Goes on after a failure so that the list receives each failing cell with its row and
      // column; without a list only the answer remains.
      if (CheckCell(r, c, false) != 1) {
        valid = false;
        if (list) list->Add(GetField(), 1, r, c);
      }
    }
  }
  return valid;
}

// Calls the table's virtual tests rather than the item's, so rules that a derived table adds also
// apply to content already held.
int C_TABLE_PARAM::TestHeldCell(const C_PARAM& cell, int row, int column, bool report) {
  return cell.IsText() ? TestCellText(cell.GetText(), row, column, report)
                       : TestCellValue(cell.GetValue(), row, column, report);
}

int C_TABLE_PARAM::CheckItem(bool) {
  bool failed = false, dependent = false;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < columns_; ++c) tally(TestHeldCell(UsedCell(r, c), r, c, false), failed, dependent);
  }
  // A failure outranks a dependency: one valid, one dependent and one off-step cell give
  // STATUS_OUT_OF_RANGE. The exact kind of failure is not passed on.
  return failed ? STATUS_OUT_OF_RANGE : dependent ? STATUS_DEPENDENT : STATUS_VALID;
}

int C_TABLE_PARAM::TestCellForTable(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  const int status = cell ? cell->TestValue(value, false) : STATUS_OUT_OF_RANGE;
  // A table without a field of its own (the dictionary names it otherwise) reports the cell's field,
  // so that the report names what was refused.
  if (report) report_field_status(status, GetField() == NO_FIELD && cell ? cell->GetField() : GetField());
  return status;
}

bool C_TABLE_PARAM::UsedCellsPass() {
  return EveryUsedCell(columns_ - 1,
                       [&](int r, int c) { return TestHeldCell(UsedCell(r, c), r, c, false) == STATUS_VALID; });
}

// Asks each item's own Check and passes by the table's cell tests, so rules added in TestCellValue
// or TestCellText are not applied here.
bool C_TABLE_PARAM::CellsCheckThemselves(int last, bool report) const {
  return EveryUsedCell(last, [&](int r, int c) { return UsedCell(r, c).Check(report); });
}

bool C_TABLE_PARAM::ColumnChecksItself(int column, bool report) const {
  bool ok = true;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    C_PARAM* cell = Cell(r, column);
    if (cell && !cell->Check(report)) ok = false;
  }
  return ok;
}

bool C_TABLE_PARAM::CheckCellsFor(int field, bool report) {
  const bool ok = UsedCellsPass();
  if (report) report_field_status(ok ? STATUS_VALID : STATUS_OUT_OF_RANGE, field);
  return ok;
}

// --- C_CELL_TABLE_PARAM -------------------------------------------------------------------------

int C_CELL_TABLE_PARAM::GetCellValue(int row, int column) const {
  const C_PARAM* cell = Cell(row, column);
  // A missing item reads as 0 and cannot be told from a cell that holds 0.
  return cell ? cell->GetValue() : 0;
}

void C_CELL_TABLE_PARAM::SetCellValue(int value, int row, int column) {
  if (C_PARAM* cell = Cell(row, column)) cell->SetValue(value);
}

int C_CELL_TABLE_PARAM::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  return cell ? cell->TestValue(value, report) : 0;
}

int C_CELL_TABLE_PARAM::TestCellText(const std::string& text, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  return cell ? cell->TestText(text, report) : 0;
}

// The cell's own range applies whatever the row holds; a table whose ranges depend on the row
// overrides this.
void C_CELL_TABLE_PARAM::GetCellRange(int& min, int& max, int& step, int row, int column, bool report) {
  CellRange(min, max, step, row, column, false, report);
}

// Empties texts and sets numbers to the lowest value of the item's own range, which need not be
// its default. Items must exist already, so callers run CreateRow first.
void C_CELL_TABLE_PARAM::ResetRow(int row) {
  if (row < 0 || row >= max_rows_) return;
  for (int c = 0; c < columns_; ++c) {
    C_PARAM* cell = Cell(row, c);
    if (!cell) continue;
    if (cell->IsText()) {
      cell->SetText(std::string());
      continue;
    }
    int lo = 0, hi = 0, step = 1;
    cell->GetRange(lo, hi, step, false);
    cell->SetValue(lo);
  }
}

int C_CELL_TABLE_PARAM::CheckCell(int row, int column, bool report) {
  const C_PARAM* cell = Cell(row, column);
  if (!cell) return 0;
  // Only STATUS_VALID passes. A dependent cell, which CheckItem reports separately, fails here and
  // so makes InsertRow take the new row back.
  return TestHeldCell(*cell, row, column, report) == STATUS_VALID ? 1 : 0;
}

int C_CELL_TABLE_PARAM::CheckColumn(int column, bool report) {
  int ok = 1;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (CheckCell(r, column, report) != 1) ok = 0;  // every failing cell reports
  }
  return ok;
}

// An empty table passes, so the trial in DeleteRow does not stop the last row from going.
bool C_CELL_TABLE_PARAM::Check(bool report) {
  return EveryUsedCell(columns_ - 1, [&](int r, int c) { return CheckCell(r, c, report) == 1; });
}
