#pragma once
// Record 0x85 with its alias record 0xA6: the own group numbers of a trunked personality. Record
// 0x85 holds the row count and columns 1 to 6 of every row (4 bytes a row); record 0xA6, read from
// codeplug version 13, the alias size and the names, each exactly alias-size bytes. Below version
// 13 there are no names. The writer places 0xA6 right behind 0x85 for every encode version from 12.

#include "params/own_group_numbers_table.h"
#include "personality/alias_record.h"

class C_OWN_GROUP_NUMBERS
    : public C_ALIASED_LIST_RECORD<C_OWN_GROUP_NUMBERS_TABLE, C_WORD_PARAM, C_CHECKSUM16_PARAM> {
 public:
  static constexpr int TYPE = 0x85;
  static constexpr int ALIAS_TYPE = 0xA6;

  explicit C_OWN_GROUP_NUMBERS(CODEPLUG_CONTEXT* owner);

  // Every decode, also one abandoned, arms the document's own_group_alias_skip.
  void Decode(C_CURSOR& cursor) override;
};
