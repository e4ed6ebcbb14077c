#include "personality/own_group_numbers.h"

#include "params/rule_support.h"
#include "params/status.h"
#include "personality/record_support.h"

int own_group_alias_skip = 1;
int last_own_group_alias_size = -1;

namespace {
constexpr int FIRST_NUMBER_COLUMN = 1, LAST_NUMBER_COLUMN = 6;
}  // namespace

C_OWN_GROUP_NUMBERS::C_OWN_GROUP_NUMBERS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_OWN_GROUP_NUMBERS_TABLE::MAX_ROWS, 1, 0xFF, START_AT_MIN),
      checksum(owner),
      offset_a6(owner),
      table(owner, &row_count, FIELD::OWN_GROUP_NUMBERS),
      alias(owner, ALIAS_TYPE) {}

C_OWN_GROUP_NUMBERS& C_OWN_GROUP_NUMBERS::operator=(const C_OWN_GROUP_NUMBERS& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  row_count.CopyFrom(other.row_count);
  table.alias_size.CopyFrom(other.table.alias_size);
  checksum.CopyFrom(other.checksum);
  return *this;
}

C_PARAM* C_OWN_GROUP_NUMBERS::FindItem(int field) {
  switch (field) {
    case FIELD::OWN_GROUP_NUMBERS:
    case FIELD::OWN_GROUP_NUMBERS_1327:
    case FIELD::ANN_OWN_GROUP_NUMBERS:
    case FIELD::ANN_GROUP_IDENT:
    case FIELD::ANN_GROUP_PREFIX:
    case FIELD::MPT1327_GROUP_IDENT:
    case FIELD::MPT1327_GROUP_PREFIX:
      return &table;
    case FIELD::OWN_GROUP_ALIAS_SIZE:
    case FIELD::OWN_GROUP_ALIAS_SIZE_1327:
    case FIELD::ANN_OWN_GROUP_ALIAS_SIZE:
      return &table.alias_size;
    default:
      return nullptr;
  }
}

void C_OWN_GROUP_NUMBERS::Decode(C_CURSOR& cursor) {
  own_group_alias_skip = 1;
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  if (version >= 13) offset_a6.Decode(cursor);     // +2-3
  row_count.Decode(cursor);                        // +4 (+2)
  if (decode_aborted()) return;
  if (row_count.GetValue() > table.RowLimit()) {
    set_decode_abort("more own groups than the radio allows");
    return;
  }
  table.DecodeColumns(FIRST_NUMBER_COLUMN, LAST_NUMBER_COLUMN, cursor, 1);  // 4 bytes a row
  if (version < 13) {
    // before version 13 the groups have no names
    table.alias_size.SetValue(0);
    table.ApplyAliasLength(0);
  }
  checksum.DecodeChecksum(start, cursor);
  if (version >= 13) {
    C_CURSOR alias;
    if (offset_a6.IsPresent() && !decode_aborted() && SubRecordCursor(cursor, offset_a6, alias)) DecodeAlias(alias);
  }
}


void C_OWN_GROUP_NUMBERS::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool with_names = version > 11;
  const std::size_t start = cursor.Position();
  length.SetValue(SizeForVersion(version, false));
  checksum.Begin();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  const std::size_t offset_place = cursor.Position();
  if (with_names) offset_a6.Encode(cursor);  // +2-3
  // The count of the rows written: a list longer than the radio family allows, which validation
  // refuses, is written as an empty one, never as a count without its rows.
  C_BYTE_PARAM written_count(owner_, NO_FIELD, 0, 255, 1, 0xFF, table.GetRowCount());
  written_count.Encode(cursor);  // +4 (+2)
  table.EncodeColumns(FIRST_NUMBER_COLUMN, LAST_NUMBER_COLUMN, cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (!with_names) return;
  PlaceSubRecord(cursor, offset_place, offset_a6);
  checksum.RewriteChecksum(start, checksum_place, cursor);
  EncodeAlias(cursor);
}

int C_OWN_GROUP_NUMBERS::SizeForVersion(int version, bool with_headers) {
  int size = 1 + (version > 11 ? 2 : 0) + 1 + ROW_SIZE * table.GetRowCount();
  if (with_headers) {
    size += 2;
    if (version >= 12) size += AliasSize(true);
  }
  return size;
}

bool C_OWN_GROUP_NUMBERS::LongerThanTheFamilyAllows() const { return row_count.GetValue() > table.RowLimit(); }

int C_OWN_GROUP_NUMBERS::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count}, list);
  // A list longer than the radio family allows (after a change of family) cannot be written.
  if (LongerThanTheFamilyAllows() || !table.Check(false)) {
    valid = 0;
    if (list) list->Add(table.GetField(), 1, -1, -1);
    validate_cells(table, list, false);
  }
  valid &= ValidateItems({&table.alias_size, &checksum}, list);
  return valid;
}

int C_OWN_GROUP_NUMBERS::Check(bool) {
  CHECK_TALLY tally;
  if (LongerThanTheFamilyAllows()) {
    report_field_status(STATUS_OUT_OF_RANGE, table.GetField());
    tally.Item(STATUS_OUT_OF_RANGE);
  }
  tally_cells(table, tally);
  CheckItems({&table.alias_size}, tally);
  return tally.Answer();
}

void C_OWN_GROUP_NUMBERS::RemoveOptional() { table.DeleteAllRows(); }
