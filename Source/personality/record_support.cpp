/*
 * Walks a table's used rows cell by cell and puts each current value through the table's own test,
 * for validation and tallying alike.
 */
#include "personality/record_support.h"

#include "params/status.h"

int quiet_cell_status(C_TABLE_PARAM& table, int row, int column) {
  const C_PARAM* cell = table.Cell(row, column);
  // A missing cell counts as a failure, so callers need no null test.
  if (!cell) return STATUS_OUT_OF_RANGE;
  return cell->IsText() ? table.TestCellText(cell->GetText(), row, column, false)
                        : table.TestCellValue(table.GetCellValue(row, column), row, column, false);
}

bool validate_cells(C_TABLE_PARAM& table, C_ERROR_LIST* list, bool by_column) {
  bool valid = true;
  const int count = table.GetRowCount();
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < table.Columns(); ++c) {
      // There is no early exit, so the list receives every failing cell; an empty table passes.
      if (quiet_cell_status(table, r, c) == STATUS_VALID) continue;
      valid = false;
      if (list) list->Add(by_column ? table.GetColumnField(c) : table.GetField(), 1, r, c);
    }
  }
  return valid;
}

void tally_cells(C_TABLE_PARAM& table, C_BLOCK::CHECK_TALLY& tally) {
  const int count = table.GetRowCount();
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < table.Columns(); ++c) tally.Item(quiet_cell_status(table, r, c));
  }
}
