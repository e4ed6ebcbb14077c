#include "records/sdef_chars.h"

#include <array>

C_SDEF_CHARS::C_SDEF_CHARS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_SDEF_CHAR_TABLE::MAX_ROWS, 1, 0xFF, 0),
      current_character(owner, NO_FIELD, 0, C_SDEF_CHAR_TABLE::MAX_ROWS, 1, 0xF0, 0),
      table(owner, &row_count, NO_FIELD, &current_character),
      checksum(owner) {}

void C_SDEF_CHARS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  current_character.SetValue(0);
  DecodeList(cursor, length, type, row_count, table, checksum);  // more rows than 52 abandon the decode
}

int C_SDEF_CHARS::Size(bool with_headers) {
  const int size = 2 + table.GetImageSize(false);  // type, row count, the rows
  return with_headers ? size + 4 : size;
}

void C_SDEF_CHARS::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

int C_SDEF_CHARS::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count, &current_character}, list);
  if (!table.Check(false)) valid = 0;
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_SDEF_CHARS::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &row_count, &current_character, &table, &checksum}, tally);
  return tally.Answer();
}

void C_SDEF_CHARS::RemoveOptional() {
  table.DeleteAllRows();
  current_character.SetValue(0);
}

C_SDEF_CHARS& C_SDEF_CHARS::operator=(const C_SDEF_CHARS& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_SDEF_CHARS& r) {
    return std::array<C_PARAM*, 4>{&r.length, &r.type, &r.row_count, &r.current_character};
  });
  table.CopyRows(o.table);
  checksum.CopyFrom(o.checksum);
  return *this;
}
