/*
 * Holds the status texts of a personality as rows of two fixed-length double-byte strings,
 * incoming first. Single candidates and the whole table go to shared cell tests, both keyed by the
 * table's own field.
 */
#include "params/text_related_status_table.h"

#include "params/aliased_table_param.h"
#include "params/consistency.h"
#include "params/status.h"
#include "params/string_param.h"

C_TEXT_RELATED_STATUS_TABLE::C_TEXT_RELATED_STATUS_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  // Runs here because a virtual call from a base constructor would not reach this class's
  // CreateRow.
  CreateUsedRows();
}

void C_TEXT_RELATED_STATUS_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_FIXED_STRING_PARAM>(owner_, FIELD::TEXT_INCOMMING, TEXT_LENGTH, CHAR_CLASS::DOUBLE_BYTE),
               NewCell<C_FIXED_STRING_PARAM>(owner_, FIELD::TEXT_OUTGOING, TEXT_LENGTH, CHAR_CLASS::DOUBLE_BYTE)});
}

int C_TEXT_RELATED_STATUS_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "status text outside the table");
  return test_cell_text(*this, text, row, column, TEXT_LENGTH, GetField(), report);
}

bool C_TEXT_RELATED_STATUS_TABLE::Check(bool report) { return CheckCellsFor(GetField(), report); }
