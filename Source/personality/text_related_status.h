#pragma once
// Record 0x86: the status texts of a trunked personality in the long record form (16-bit length
// and checksum): a row count and 28 bytes a row.

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/text_related_status_table.h"
#include "records/block.h"

class C_TEXT_RELATED_STATUS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x86;
  static constexpr int ROW_SIZE = 28;

  explicit C_TEXT_RELATED_STATUS(CODEPLUG_CONTEXT* owner);
  C_TEXT_RELATED_STATUS(const C_TEXT_RELATED_STATUS&) = delete;
  C_TEXT_RELATED_STATUS& operator=(const C_TEXT_RELATED_STATUS& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field);

  C_WORD_PARAM length;                 // +0-1
  C_CONSTANT_BYTE_PARAM type;          // +2
  C_BYTE_PARAM row_count;              // +3
  C_CHECKSUM16_PARAM checksum;         // last 2
  C_TEXT_RELATED_STATUS_TABLE table;   // +4, 28 bytes a row
};
