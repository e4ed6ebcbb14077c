#include "personality/text_related_status.h"

C_TEXT_RELATED_STATUS::C_TEXT_RELATED_STATUS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_TEXT_RELATED_STATUS_TABLE::MAX_ROWS, 1, 0xFF, 0),
      checksum(owner),
      table(owner, &row_count, FIELD::TEXT_RELATED_STATUS) {}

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

void C_TEXT_RELATED_STATUS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0-1, +2
  row_count.Decode(cursor);                        // +3
  table.Decode(cursor);                            // +4
  checksum.DecodeChecksum(start, cursor);
}

void C_TEXT_RELATED_STATUS::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);     // +0-1
  type.Encode(cursor);       // +2
  row_count.Encode(cursor);  // +3
  table.Encode(cursor);      // +4
  checksum.EncodeChecksum(start, cursor);
}

int C_TEXT_RELATED_STATUS::Size(bool with_headers) {
  return 1 + 1 + ROW_SIZE * table.GetRowCount() + (with_headers ? 4 : 0);
}

int C_TEXT_RELATED_STATUS::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &row_count, &table, &checksum}, list);
}

int C_TEXT_RELATED_STATUS::Check(bool) { return table.Check(false) ? 1 : 0; }

void C_TEXT_RELATED_STATUS::RemoveOptional() { table.DeleteAllRows(); }
