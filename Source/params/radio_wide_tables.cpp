/*
 * Builds the rows of four radio-wide tables and adds the tests and decoding that the 0x81 list
 * needs beyond its base class. The 0x81 and 0xA1 lists create only their used rows, while the 0x93
 * and 0x99 tables fill every row at once. In each table CreateRow fixes the columns and their
 * order, and the base classes work on the cells it sets. Only the 0x81 decode depends on the
 * codeplug version.
 */
#include "params/radio_wide_tables.h"

#include "params/consistency.h"
#include "params/status.h"
#include "records/codeplug_context.h"

// --- record 0x81 --------------------------------------------------------------------------------

C_BLOCK_81_TABLE::C_BLOCK_81_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  CreateUsedRows();
}

void C_BLOCK_81_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_FIXED_STRING_PARAM>(owner_, NO_FIELD, TEXT_LENGTH, CHAR_CLASS::CONTROL),
               NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 12, 1, 0xFF, 0)});
}

int C_BLOCK_81_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column <= 1, "0x81 list cell outside the grid");
  int status = STATUS_OUT_OF_RANGE;
  // Text over 14 characters is refused before any cell is consulted, and so is text for a row that
  // has no cell yet.
  if (text.size() <= static_cast<std::size_t>(TEXT_LENGTH)) {
    C_PARAM* cell = Cell(row, column);
    status = cell ? cell->TestText(text, false) : STATUS_OUT_OF_RANGE;
  }
  // The cell is tested quietly and the report made here, because the cells carry NO_FIELD and only
  // the table knows its field.
  if (report) report_field_status(status, GetField());
  return status;
}

int C_BLOCK_81_TABLE::TestCellValue(int value, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column <= 1, "0x81 list cell outside the grid");
  return TestCellForTable(value, row, column, report);
}

bool C_BLOCK_81_TABLE::Check(bool report) { return CheckCellsFor(GetField(), report); }

// Starts valid, so an empty list passes. Rows that read dependent, out of range, dependent answer
// out of range: a dependent status replaces only a valid answer, and among several failures the
// last one stands.
int C_BLOCK_81_TABLE::CheckItem(bool) {
  int answer = STATUS_VALID;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    const int status = TestCellText(UsedCell(r, 0).GetText(), r, 0, false);
    if (status == STATUS_DEPENDENT) {
      if (answer == STATUS_VALID) answer = status;
    } else if (status != STATUS_VALID) {
      answer = status;  // a failure outweighs a dependent-rule hit
    }
  }
  return answer;
}

void C_BLOCK_81_TABLE::Decode(C_CURSOR& cursor) {
  // A table without an owner decodes as version 13, so both columns are read.
  const int version = owner_ ? owner_->Version() : 13;
  DecodeColumns(0, version < 10 ? 0 : 1, cursor, 1);
}

void C_BLOCK_81_TABLE::ResetAllRows() {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) ResetRow(r);
}

// --- record 0x93 --------------------------------------------------------------------------------

C_BLOCK_93_TABLE::C_BLOCK_93_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM*, int field)
    : C_FIXED_ROWS_TABLE(owner, field, ROWS, 6) {
  // Called here and not in the C_FIXED_ROWS_TABLE constructor, because a virtual call made there
  // would not yet reach this class's CreateRow.
  FillRows();
}

void C_BLOCK_93_TABLE::CreateRow(int row) {
  // The masks split the three bytes without overlap, and the cells must stay in image order
  // because decoding runs through them left to right. Bytes 1-2 holding 0xA005 give flags 1, 0, 1
  // and the word 5.
  SetRow(row, {NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 1, 1, 0x80, START_AT_MIN),      // byte 0 bit 7
               NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 127, 1, 0x7F, START_AT_MIN),    // byte 0 bits 6-0
               NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 1, 1, 0x80, START_AT_MIN),      // byte 1 bit 7
               NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 1, 1, 0x40, START_AT_MIN),      // byte 1 bit 6
               NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 1, 1, 0x20, START_AT_MIN),      // byte 1 bit 5
               NewCell<C_WORD_PARAM>(owner_, NO_FIELD, 0, 8191, 1, 0x1FFF, START_AT_MIN)});  // bytes 1-2
}

// --- record 0x99 --------------------------------------------------------------------------------

C_BLOCK_99_TABLE::C_BLOCK_99_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM*, int field)
    : C_FIXED_ROWS_TABLE(owner, field, ROWS, 1) {
  FillRows();
}

void C_BLOCK_99_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_FIXED_STRING_PARAM>(owner_, NO_FIELD, TEXT_LENGTH, CHAR_CLASS::ANY)});
}

bool C_BLOCK_99_TABLE::Check(bool report) { return CellsCheckThemselves(0, report); }

// --- record 0xA1 --------------------------------------------------------------------------------

C_BLOCK_A1_TABLE::C_BLOCK_A1_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  CreateUsedRows();
}

void C_BLOCK_A1_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN)});
}
