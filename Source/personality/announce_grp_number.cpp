#include "personality/announce_grp_number.h"

#include "params/rule_support.h"
#include "records/codeplug_context.h"

namespace {
constexpr int LIST_FIELDS[] = {FIELD::AG_LIST_TABLE, FIELD::AG_LIST_TABLE_1327, FIELD::AG_LIST_TABLE_P2};
constexpr int ALIAS_SIZE_FIELDS[] = {FIELD::AGL_ALIAS_SIZE, FIELD::AGL_ALIAS_SIZE_1327};
}  // namespace

C_ANNOUNCE_GRP_NUMBER::C_ANNOUNCE_GRP_NUMBER(CODEPLUG_CONTEXT* owner)
    : C_ALIASED_LIST_RECORD(owner, TYPE, ALIAS_TYPE, FIELD::AG_LIST_TABLE, 4, LIST_FIELDS, ALIAS_SIZE_FIELDS, true) {
  // The same at every version, 0xC2 always behind it.
  layout_.Length(length)
      .Item(1, type)  // not tested on decode
      .Item(2, alias_offset).NotCopied()
      .Item(4, row_count)
      .List(5, table)  // columns 1 to 3, 4 bytes a row
      .Held(5, table.alias_size)
      .Checksum(5, checksum);
}

void C_ANNOUNCE_GRP_NUMBER::Decode(C_CURSOR& cursor) {
  if (owner_) owner_->agl_alias_skip = 1;  // the names take the decoded size below
  const int version = document_version(owner_);
  const bool decoded = DecodeList(cursor, version);
  if (version == 12) type.SetValue(TYPE);  // whatever a version-12 image holds there
  if (decoded) DecodeNames(cursor, version);
}
