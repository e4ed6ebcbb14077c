#pragma once
// Record 0xC1 with its alias record 0xC2: the announcement group list of a trunked personality.
// Record 0xC1 holds the offset of 0xC2, the row count and columns 1 to 3 of every row (4 bytes a
// row); record 0xC2, read from codeplug version 13 and always written right behind 0xC1, the alias
// size and the names, each exactly alias-size bytes. Both use the short record form.

#include "params/ag_list_table.h"
#include "personality/alias_record.h"

class C_ANNOUNCE_GRP_NUMBER : public C_ALIASED_LIST_RECORD<C_AG_LIST_TABLE, C_BYTE_PARAM, C_CHECKSUM8_PARAM> {
 public:
  static constexpr int TYPE = 0xC1;
  static constexpr int ALIAS_TYPE = 0xC2;

  explicit C_ANNOUNCE_GRP_NUMBER(CODEPLUG_CONTEXT* owner);

  // Every decode, also one abandoned, arms the document's agl_alias_skip.
  void Decode(C_CURSOR& cursor) override;
};
