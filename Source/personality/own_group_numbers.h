#pragma once
// Record 0x85 with its alias record 0xA6: the own group numbers of a trunked personality. Record
// 0x85 holds the row count and columns 1 to 6 of every row (4 bytes a row); record 0xA6, from
// codeplug version 13, the alias size and the names, each exactly alias-size bytes. Below version
// 13 there are no names. The writer places 0xA6 right behind 0x85 for every encode version from 12.

#include "params/numeric_param.h"
#include "params/own_group_numbers_table.h"
#include "params/record_items.h"
#include "personality/alias_record.h"
#include "records/block.h"

// Set to 1 by every decode of record 0x85 (the decoder has applied the decoded alias size itself);
// the forms' rule for the alias-size fields clears it and keeps the size it saw last.
extern int own_group_alias_skip;
extern int last_own_group_alias_size;

class C_OWN_GROUP_NUMBERS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x85;
  static constexpr int ALIAS_TYPE = 0xA6;
  static constexpr int ROW_SIZE = 4;

  explicit C_OWN_GROUP_NUMBERS(CODEPLUG_CONTEXT* owner);
  C_OWN_GROUP_NUMBERS(const C_OWN_GROUP_NUMBERS&) = delete;
  // Copies the items, the list and the alias size; the offset and the 0xA6 items stay.
  C_OWN_GROUP_NUMBERS& operator=(const C_OWN_GROUP_NUMBERS& other);

  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field) override;
  // The list holds more rows than the current radio family allows (the family changed since).
  bool LongerThanTheFamilyAllows() const;

  // The alias record 0xA6.
  void DecodeAlias(C_CURSOR& cursor) { alias.Decode(cursor, table); }
  void EncodeAlias(C_CURSOR& cursor) { alias.Encode(cursor, table); }
  int AliasSize(bool with_headers) const { return alias.Size(table, with_headers); }

  C_BYTE_PARAM length;                 // 0x85 +0
  C_CONSTANT_BYTE_PARAM type;          // 0x85 +1
  C_BYTE_PARAM row_count;              // 0x85 +4 (below version 13: +2)
  C_CHECKSUM8_PARAM checksum;          // 0x85 last
  C_IMAGE_OFFSET_PARAM offset_a6;      // 0x85 +2 (from version 13)
  C_OWN_GROUP_NUMBERS_TABLE table;     // columns 1..6 in 0x85, the names in 0xA6
  C_ALIAS_RECORD<C_WORD_PARAM, C_CHECKSUM16_PARAM> alias;  // 0xA6: length, type, checksum
};
