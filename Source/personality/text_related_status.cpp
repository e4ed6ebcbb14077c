/*
 * Holds a list of status texts as one record; the table is built on the record's own row_count,
 * and coding and validation pass the same five items to shared list routines.
 */
#include "personality/text_related_status.h"

C_TEXT_RELATED_STATUS::C_TEXT_RELATED_STATUS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_TEXT_RELATED_STATUS_TABLE::MAX_ROWS, 1, 0xFF, 0),
      checksum(owner),
      table(owner, &row_count, FIELD::TEXT_RELATED_STATUS) {}

// Copies item values only; the base part, with its owner, is not assigned.
C_TEXT_RELATED_STATUS& C_TEXT_RELATED_STATUS::operator=(const C_TEXT_RELATED_STATUS& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  row_count.CopyFrom(other.row_count);
  checksum.CopyFrom(other.checksum);
  return *this;
}

C_PARAM* C_TEXT_RELATED_STATUS::FindItem(int field) { return field == FIELD::TEXT_RELATED_STATUS ? &table : nullptr; }

void C_TEXT_RELATED_STATUS::Decode(C_CURSOR& cursor) { DecodeList(cursor, length, type, row_count, table, checksum); }

void C_TEXT_RELATED_STATUS::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

int C_TEXT_RELATED_STATUS::Size(bool with_headers) {
  // Type and row count take a byte each, the 16-bit length and checksum the optional 4: three
  // 28-byte rows give 86, or 90 with headers.
  return 1 + 1 + ROW_SIZE * table.GetRowCount() + (with_headers ? 4 : 0);
}

int C_TEXT_RELATED_STATUS::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &row_count, &table, &checksum}, list);
}

int C_TEXT_RELATED_STATUS::Check(bool) { return table.Check(false) ? 1 : 0; }

void C_TEXT_RELATED_STATUS::RemoveOptional() { table.DeleteAllRows(); }
