#include "personality/own_group_numbers.h"

#include "params/rule_support.h"
#include "records/codeplug_context.h"

namespace {
constexpr int LIST_FIELDS[] = {FIELD::OWN_GROUP_NUMBERS,   FIELD::OWN_GROUP_NUMBERS_1327, FIELD::ANN_OWN_GROUP_NUMBERS,
                               FIELD::ANN_GROUP_IDENT,     FIELD::ANN_GROUP_PREFIX,       FIELD::MPT1327_GROUP_IDENT,
                               FIELD::MPT1327_GROUP_PREFIX};
constexpr int ALIAS_SIZE_FIELDS[] = {FIELD::OWN_GROUP_ALIAS_SIZE, FIELD::OWN_GROUP_ALIAS_SIZE_1327,
                                     FIELD::ANN_OWN_GROUP_ALIAS_SIZE};
}  // namespace

C_OWN_GROUP_NUMBERS::C_OWN_GROUP_NUMBERS(CODEPLUG_CONTEXT* owner)
    : C_ALIASED_LIST_RECORD(owner, TYPE, ALIAS_TYPE, FIELD::OWN_GROUP_NUMBERS, 0, LIST_FIELDS, ALIAS_SIZE_FIELDS,
                            false) {
  // From encode version 12 the offset of 0xA6 follows the type and 0xA6 follows the record.
  layout_.Length(length)
      .Type(1, type)
      .Item(2, row_count).Until(12)
      .List(3, table).Until(12)  // columns 1 to 6, 4 bytes a row
      .Held(3, table.alias_size).Until(12)
      .Checksum(3, checksum).Until(12)
      .Item(2, alias_offset).Since(12).NotCopied()
      .Item(4, row_count).Since(12)
      .List(5, table).Since(12)
      .Held(5, table.alias_size).Since(12)
      .Checksum(5, checksum).Since(12);
}

void C_OWN_GROUP_NUMBERS::Decode(C_CURSOR& cursor) {
  if (owner_) owner_->own_group_alias_skip = 1;  // the names take the decoded size below
  const int version = document_version(owner_);
  // The offset is written from version 12 on but read only from 13: a version-12 image has none.
  if (!DecodeList(cursor, version == 12 ? 11 : version)) return;
  if (version < 13) {  // before version 13 the groups have no names
    table.alias_size.SetValue(0);
    table.ApplyAliasLength(0);
  }
  DecodeNames(cursor, version);
}
