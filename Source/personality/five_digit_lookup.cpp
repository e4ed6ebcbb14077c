#include "personality/five_digit_lookup.h"

#include "params/rule_support.h"
#include "personality/record_support.h"

C_FIVE_DIGIT_LOOKUP::C_FIVE_DIGIT_LOOKUP(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 2, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_FIVE_DIGIT_LOOKUP_TABLE::MAX_ROWS, 1, 0xFF, START_AT_MIN),
      table(owner, &row_count, FIELD::FIVE_DIGIT_LOOKUP),
      checksum(owner) {}

C_FIVE_DIGIT_LOOKUP& C_FIVE_DIGIT_LOOKUP::operator=(const C_FIVE_DIGIT_LOOKUP& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  row_count.CopyFrom(other.row_count);
  checksum.CopyFrom(other.checksum);
  return *this;
}

C_PARAM* C_FIVE_DIGIT_LOOKUP::FindItem(int field) { return field == FIELD::FIVE_DIGIT_LOOKUP ? &table : nullptr; }

void C_FIVE_DIGIT_LOOKUP::Decode(C_CURSOR& cursor) { DecodeList(cursor, length, type, row_count, table, checksum); }

void C_FIVE_DIGIT_LOOKUP::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

int C_FIVE_DIGIT_LOOKUP::Size(bool with_headers) {
  return 1 + 1 + ROW_SIZE * table.GetRowCount() + (with_headers ? 2 : 0);
}

int C_FIVE_DIGIT_LOOKUP::Validate(bool, C_ERROR_LIST* list) {
  // Only dialling plan 1 dials through the lookup.
  if (trunked_value(owner_, FIELD::NETWORK_DIALLING_PLAN, 0) != 1) return 1;
  int valid = ValidateItems({&length, &type, &row_count}, list);
  if (!table.Check(false)) {
    valid = 0;
    if (list) list->Add(table.GetField(), 1, -1, -1);
    validate_cells(table, list, true);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_FIVE_DIGIT_LOOKUP::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&row_count}, tally);
  tally_cells(table, tally);
  return tally.Answer();
}

void C_FIVE_DIGIT_LOOKUP::RemoveOptional() { table.DeleteAllRows(); }
