/*
 * Carries a list record between its image and its table of rows, and sizes, validates and checks
 * it. Decode and Encode hand the same five parts in the same order to the shared list routines, so
 * a change to one direction needs the same change in the other. The table is constructed with the
 * address of the row count.
 */
#include "records/access_authorisation.h"

C_ACCESS_AUTHORISATION::C_ACCESS_AUTHORISATION(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_ACCESS_AUTHORISATION_TABLE::MAX_ROWS, 1, 0xFF, 0),
      checksum(owner),
      table(owner, &row_count, FIELD::ACCESS_AUTHORISATION) {}

C_ACCESS_AUTHORISATION& C_ACCESS_AUTHORISATION::operator=(const C_ACCESS_AUTHORISATION& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_ACCESS_AUTHORISATION::Decode(C_CURSOR& cursor) { DecodeList(cursor, length, type, row_count, table, checksum); }

void C_ACCESS_AUTHORISATION::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

// The fixed 2 covers type and count; three 2-byte rows give 8, or 10 with length and checksum.
int C_ACCESS_AUTHORISATION::Size(bool with_headers) { return 2 + table.GetImageSize(false) + (with_headers ? 2 : 0); }

int C_ACCESS_AUTHORISATION::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&row_count}, list);
  valid &= ValidateList(table, C_ACCESS_AUTHORISATION_TABLE::COLUMNS, list);
  return valid;
}

int C_ACCESS_AUTHORISATION::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&row_count, &table}, tally);
  return tally.Answer();
}

void C_ACCESS_AUTHORISATION::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_ACCESS_AUTHORISATION::FindItem(int field) { return FindAmong({&table}, field); }
