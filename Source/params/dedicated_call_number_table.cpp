/*
 * Builds and checks the rows of a list whose column 0 is a key delay and column 1 a call number.
 * The cell tests check that the position lies inside the table before they pass the value to the
 * shared table checks. An older record is taken in number first, because that step makes the row
 * its delay is written to.
 */
#include "params/dedicated_call_number_table.h"

#include "params/aliased_table_param.h"
#include "params/consistency.h"
#include "params/numeric_param.h"
#include "params/status.h"
#include "params/string_param.h"

C_DEDICATED_CALL_NUMBER_TABLE::C_DEDICATED_CALL_NUMBER_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  CreateUsedRows();
}

void C_DEDICATED_CALL_NUMBER_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_BYTE_PARAM>(owner_, FIELD::DEDICATED_CALL_KEY_DELAY, 0, 20, 1, 0xFF, DEFAULT_KEY_DELAY),
               NewCell<C_FIXED_STRING_PARAM>(owner_, FIELD::DEDICATED_CALL_NUMBER, NUMBER_LENGTH,
                                             CHAR_CLASS::UPPER_DIAL)});
}

int C_DEDICATED_CALL_NUMBER_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "dedicated call cell outside the table");
  return test_cell_text(*this, text, row, column, NUMBER_LENGTH, GetField(), report);
}

int C_DEDICATED_CALL_NUMBER_TABLE::TestCellValue(int value, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "dedicated call cell outside the table");
  return TestCellForTable(value, row, column, report);
}

bool C_DEDICATED_CALL_NUMBER_TABLE::Check(bool report) { return CheckCellsFor(GetField(), report); }

void C_DEDICATED_CALL_NUMBER_TABLE::ResetRow(int row) {
  if (C_PARAM* number = Cell(row, 1)) number->SetText(std::string());
}

int C_DEDICATED_CALL_NUMBER_TABLE::AppendRow() { return AppendDefaultRow(); }

void C_DEDICATED_CALL_NUMBER_TABLE::ImportOldNumber(const std::string& text) {
  // An empty table first gets row 0 with the default delay of 8, so the row is whole even before a
  // delay is imported. When rows exist, row 0 keeps its delay.
  if (GetRowCount() == 0) {
    CreateRow(0);
    SetRowCount(1);
  }
  SetCellText(text.substr(0, NUMBER_LENGTH), 0, 1);
}

void C_DEDICATED_CALL_NUMBER_TABLE::ImportOldKeyDelay(int value) { SetCellValue(value, 0, 0); }
