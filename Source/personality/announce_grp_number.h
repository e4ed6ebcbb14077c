#pragma once
// Record 0xC1 with its alias record 0xC2: the announcement group list of a trunked personality.
// Record 0xC1 holds the offset of 0xC2, the row count and columns 1 to 3 of every row (4 bytes a
// row); record 0xC2, from codeplug version 13 and always written right behind 0xC1, the alias size
// and the names, each exactly alias-size bytes. Both use the short record form.

#include "params/ag_list_table.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "personality/alias_record.h"
#include "records/block.h"

// Set to 1 by every decode of record 0xC1 (the decoder has applied the decoded alias size itself);
// the forms' rule for the alias-size fields clears it and keeps the size it saw last.
extern int agl_alias_skip;
extern int last_agl_alias_size;

class C_ANNOUNCE_GRP_NUMBER : public C_BLOCK {
 public:
  static constexpr int TYPE = 0xC1;
  static constexpr int ALIAS_TYPE = 0xC2;
  static constexpr int ROW_SIZE = 4;

  explicit C_ANNOUNCE_GRP_NUMBER(CODEPLUG_CONTEXT* owner);
  C_ANNOUNCE_GRP_NUMBER(const C_ANNOUNCE_GRP_NUMBER&) = delete;
  // Copies the items, the list and the alias size; the offset and the 0xC2 items stay.
  C_ANNOUNCE_GRP_NUMBER& operator=(const C_ANNOUNCE_GRP_NUMBER& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field) override;

  // The alias record 0xC2.
  void DecodeAlias(C_CURSOR& cursor) { alias.Decode(cursor, table); }
  void EncodeAlias(C_CURSOR& cursor) { alias.Encode(cursor, table); }
  int AliasSize(bool with_headers) const { return alias.Size(table, with_headers); }

  C_BYTE_PARAM length;                 // 0xC1 +0
  C_CONSTANT_BYTE_PARAM type;          // 0xC1 +1
  C_BYTE_PARAM row_count;              // 0xC1 +4
  C_CHECKSUM8_PARAM checksum;          // 0xC1 last
  C_IMAGE_OFFSET_PARAM offset_c2;      // 0xC1 +2-3
  C_AG_LIST_TABLE table;               // columns 1..3 in 0xC1, the names in 0xC2
  C_ALIAS_RECORD<C_BYTE_PARAM, C_CHECKSUM8_PARAM> alias;  // 0xC2: length, type, checksum
};
