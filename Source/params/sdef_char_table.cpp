/*
 * Keeps a grid of byte cells, ten to a character, and a pointer to one of its rows that lives in a
 * separate item. Editing goes through that pointer: AppendRow moves it to the new row, while
 * GetCurrentRow and SetCurrentRow resolve it through GetCurrent before they touch cells. The
 * pointer item may be null, and then row 0 is the current one.
 */
#include "params/sdef_char_table.h"

#include "params/consistency.h"
#include "params/numeric_param.h"
#include "params/status.h"

C_SDEF_CHAR_TABLE::C_SDEF_CHAR_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, C_PARAM* current)
    : C_LIST_TABLE(owner, row_count, field), current_(current) {
  CreateUsedRows();
}

void C_SDEF_CHAR_TABLE::CreateRow(int row) {
  auto byte = [this] { return NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 255, 1, 0xFF, 0); };
  SetRow(row, {byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte()});
}

void C_SDEF_CHAR_TABLE::ResetRow(int row) {
  if (row < 0 || row >= MAX_ROWS) return;
  for (int c = 0; c < COLUMNS; ++c) SetCellValue(0, row, c);
}

int C_SDEF_CHAR_TABLE::TestCellValue(int value, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "character cell outside the grid");
  int status = STATUS_VALID;
  // Rows past the count are not in use, so a value there passes whatever it is; in a used row a
  // missing cell counts as out of range.
  if (row < GetRowCount()) {
    C_PARAM* cell = Cell(row, column);
    status = cell ? cell->TestValue(value, false) : STATUS_OUT_OF_RANGE;
  }
  if (report) report_field_status(status, GetField());
  return status;
}

bool C_SDEF_CHAR_TABLE::Check(bool report) { return CheckCellsFor(GetField(), report); }

int C_SDEF_CHAR_TABLE::DeleteRow(int row) {
  if (row == 0) ResetRow(0);
  return C_CELL_TABLE_PARAM::DeleteRow(row);
}

int C_SDEF_CHAR_TABLE::GetCurrent() const {
  if (!current_) return 0;
  const int row = current_->GetValue();
  return (row < 0 || row >= GetRowCount()) ? 0 : row;
}

void C_SDEF_CHAR_TABLE::SetCurrent(int row) {
  if (!current_) return;
  current_->SetValue((row < 0 || row > MAX_ROWS) ? 0 : row);
}

int C_SDEF_CHAR_TABLE::AppendRow() {
  // Read before appending, because the old count is the new row's index: with rows 0 to 2 in use
  // it is 3, the row just added.
  const int count = GetRowCount();
  if (AppendDefaultRow() == 0) return 0;  // the current character stays where it was
  SetCurrent(count);
  return 1;
}

void C_SDEF_CHAR_TABLE::GetCurrentRow(PATTERN& pattern, CODES& codes) const {
  pattern.fill(0);
  codes.fill(0);
  // GetCurrent answers 0 for an empty table too, so the count has to be asked first.
  if (GetRowCount() == 0) return;
  const int row = GetCurrent();
  for (int c = 0; c < 8; ++c) pattern[c] = GetCellValue(row, c);
  for (int c = 0; c < 2; ++c) codes[c] = GetCellValue(row, 8 + c);
}

void C_SDEF_CHAR_TABLE::SetCurrentRow(const PATTERN& pattern, const CODES& codes) {
  if (GetRowCount() == 0) return;
  const int row = GetCurrent();
  for (int c = 0; c < 8; ++c) SetCellValue(pattern[c], row, c);
  for (int c = 0; c < 2; ++c) SetCellValue(codes[c], row, 8 + c);
}
