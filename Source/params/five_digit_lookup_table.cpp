/*
 * Lays out each row as four cells packed into one image word and keeps a row's routing code
 * consistent with its routing address. Most cell tests only judge a value. A changed routing
 * address is different: once the user confirms, the test itself stores it and corrects the routing
 * code beside it.
 */
#include "params/five_digit_lookup_table.h"

#include "params/consistency.h"
#include "params/converted_param.h"
#include "params/numbering_cell_params.h"
#include "params/numbering_support.h"
#include "params/status.h"

C_FIVE_DIGIT_LOOKUP_TABLE::C_FIVE_DIGIT_LOOKUP_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  // During the base constructor a virtual call would not reach this class's CreateRow, so the rows
  // are made here, once the base is complete.
  CreateUsedRows();
}

void C_FIVE_DIGIT_LOOKUP_TABLE::CreateRow(int row) {
  CODEPLUG_CONTEXT* o = owner_;
  // The masks 0x80 and 0x7F split one byte between the first two cells. The routing code cell also
  // receives the table, because its range depends on the row it stands in.
  SetRow(row, {NewCell<C_BYTE_PARAM>(o, FIELD::ROUTING_ADDRESS, 0, 1, 1, 0x80, 0),                        // bit 31
               NewCell<C_OWN_PREFIX_PARAM>(o, FIELD::CALLED_UNITS_PREFIX, 200, 327, 0, 127, 1, 0x7F, 0),  // 30-24
               NewCell<C_BASE_IDENT_PARAM>(o, FIELD::BASE_IDENT, 2001, 6050, 1, 0xFFF8, START_AT_MIN),   // 23-11
               NewCell<C_ROUTING_CODE_PARAM>(o, FIELD::ROUTING_CODE, 20, 29, 90, 99, 200, 299, 900, 998, 1,
                                             0x07FF, 20, this)});                                          // 10-0
}

void C_FIVE_DIGIT_LOOKUP_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column, bool report) {
  CellRange(min, max, step, row, column, column == ROUTING_CODE_COLUMN, report);
}

int C_FIVE_DIGIT_LOOKUP_TABLE::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return STATUS_OUT_OF_RANGE;
  const int status = column == ROUTING_CODE_COLUMN ? cell->TestCellValue(value, row, column, report)
                                                   : cell->TestValue(value, report);
  // Every failure becomes out of range here, whatever status the cell itself gave.
  if (status != STATUS_VALID) return STATUS_OUT_OF_RANGE;
  if (column != ROUTING_ADDRESS_COLUMN) return STATUS_VALID;
  if (value == cell->GetValue()) return STATUS_VALID;

  // A row that changes kind needs a routing code of the other kind: ask first.
  queue_field(FIELD::ROUTING_CODE, report);
  // A silent test only says that a question would be needed and changes nothing.
  if (!report) return STATUS_CONFIRM;
  if (report_field_status(STATUS_CONFIRM, GetField()) == 0) return STATUS_OUT_OF_RANGE;  // declined
  // The new address must be stored first, because the routing code's range is read from the row.
  // In the other order the code would be fitted to the old kind.
  cell->SetValue(value);
  FixRoutingCode(row, ROUTING_CODE_COLUMN);
  return STATUS_VALID;
}

void C_FIVE_DIGIT_LOOKUP_TABLE::ResetRow(int row) { ResetToLowest(row, 0, COLUMNS - 1); }

void C_FIVE_DIGIT_LOOKUP_TABLE::FixRoutingCode(int row, int column) {
  KPV_CHECK(column == ROUTING_CODE_COLUMN, "routing code fixed in another column");
  // A missing cell, or one of another type, gives null and is left alone.
  auto* code = dynamic_cast<C_ROUTING_CODE_PARAM*>(Cell(row, column));
  if (!code) return;
  int lo = 0, hi = 0;
  code->RowRange(row, lo, hi);
  const int v = code->GetValue();
  // A code outside the range goes to its lower end, not to the nearer end: with a range of 200 to
  // 299, a code of 950 becomes 200. A code inside the range is kept.
  if (v < lo || v > hi) code->SetValue(lo);
}

void C_FIVE_DIGIT_LOOKUP_TABLE::FixAllRoutingCodes(int column) {
  const int count = GetRowCount();
  // The column is passed on unchanged, so it must be ROUTING_CODE_COLUMN to pass the check in
  // FixRoutingCode.
  for (int r = 0; r < count; ++r) FixRoutingCode(r, column);
}
