#include "records/sdef_chars.h"

C_SDEF_CHARS::C_SDEF_CHARS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      row_count(owner, NO_FIELD, 0, C_SDEF_CHAR_TABLE::MAX_ROWS, 1, 0xFF, 0),
      current_character(owner, NO_FIELD, 0, C_SDEF_CHAR_TABLE::MAX_ROWS, 1, 0xF0, 0),
      table(owner, &row_count, NO_FIELD, &current_character) {
  layout_.Length(length)  // a word: 2 + 10 x rows
      .Type(2, type)
      .Item(3, row_count)  // more rows than 52 abandon the decode
      .Held(4, current_character)
      .List(4, table, 0)  // tested as a whole, no cell listed
      .Checksum(4, checksum);
}

void C_SDEF_CHARS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  current_character.SetValue(0);
  C_BLOCK::Decode(cursor);
}

void C_SDEF_CHARS::RemoveOptional() {
  C_BLOCK::RemoveOptional();
  current_character.SetValue(0);
}
