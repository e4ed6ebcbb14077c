#include "personality/announce_grp_number.h"

#include "params/rule_support.h"
#include "personality/record_support.h"

int agl_alias_skip = 1;
int last_agl_alias_size = -1;

namespace {
constexpr int FIRST_NUMBER_COLUMN = 1, LAST_NUMBER_COLUMN = 3;
}  // namespace

C_ANNOUNCE_GRP_NUMBER::C_ANNOUNCE_GRP_NUMBER(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 4, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_AG_LIST_TABLE::MAX_ROWS, 1, 0xFF, START_AT_MIN),
      checksum(owner),
      offset_c2(owner),
      table(owner, &row_count, FIELD::AG_LIST_TABLE),
      alias(owner, ALIAS_TYPE) {}

C_ANNOUNCE_GRP_NUMBER& C_ANNOUNCE_GRP_NUMBER::operator=(const C_ANNOUNCE_GRP_NUMBER& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  row_count.CopyFrom(other.row_count);
  table.alias_size.CopyFrom(other.table.alias_size);
  checksum.CopyFrom(other.checksum);
  return *this;
}

C_PARAM* C_ANNOUNCE_GRP_NUMBER::FindItem(int field) {
  switch (field) {
    case FIELD::AG_LIST_TABLE:
    case FIELD::AG_LIST_TABLE_1327:
    case FIELD::AG_LIST_TABLE_P2:
      return &table;
    case FIELD::AGL_ALIAS_SIZE:
    case FIELD::AGL_ALIAS_SIZE_1327:
      return &table.alias_size;
    default:
      return nullptr;
  }
}

void C_ANNOUNCE_GRP_NUMBER::Decode(C_CURSOR& cursor) {
  agl_alias_skip = 1;
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  length.Decode(cursor);  // +0
  type.Decode(cursor);    // +1, not tested
  if (version == 12) type.SetValue(TYPE);
  offset_c2.Decode(cursor);  // +2-3
  row_count.Decode(cursor);  // +4
  table.DecodeColumns(FIRST_NUMBER_COLUMN, LAST_NUMBER_COLUMN, cursor, 1);  // 4 bytes a row
  checksum.DecodeChecksum(start, cursor);
  if (version >= 13 && offset_c2.IsPresent() && !decode_aborted()) {
    C_CURSOR alias;
    if (SubRecordCursor(cursor, offset_c2, alias)) DecodeAlias(alias);
  }
}

void C_ANNOUNCE_GRP_NUMBER::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  const std::size_t offset_place = cursor.Position();
  offset_c2.Encode(cursor);  // +2-3
  row_count.Encode(cursor);  // +4
  table.EncodeColumns(FIRST_NUMBER_COLUMN, LAST_NUMBER_COLUMN, cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  // the names always follow
  PlaceSubRecord(cursor, offset_place, offset_c2);
  checksum.RewriteChecksum(start, checksum_place, cursor);
  EncodeAlias(cursor);
}

int C_ANNOUNCE_GRP_NUMBER::Size(bool with_headers) {
  const int size = 1 + 2 + 1 + ROW_SIZE * table.GetRowCount();
  return with_headers ? size + 2 + AliasSize(true) : size;
}

int C_ANNOUNCE_GRP_NUMBER::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count}, list);
  if (!table.Check(false)) {
    valid = 0;
    if (list) list->Add(table.GetField(), 1, -1, -1);
    validate_cells(table, list, true);
  }
  valid &= ValidateItems({&table.alias_size, &checksum}, list);
  return valid;
}

int C_ANNOUNCE_GRP_NUMBER::Check(bool) {
  CHECK_TALLY tally;
  tally_cells(table, tally);
  CheckItems({&table.alias_size}, tally);
  return tally.Answer();
}

void C_ANNOUNCE_GRP_NUMBER::RemoveOptional() { table.DeleteAllRows(); }
