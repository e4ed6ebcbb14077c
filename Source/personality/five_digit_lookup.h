#pragma once
// Record 0xC3: the five-digit dialling lookup of a trunked personality: a row count and 4 bytes
// a row. It is validated only while the dialling plan is 1, the plan that dials through it.

#include "params/five_digit_lookup_table.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_FIVE_DIGIT_LOOKUP : public C_BLOCK {
 public:
  static constexpr int TYPE = 0xC3;
  static constexpr int ROW_SIZE = 4;

  explicit C_FIVE_DIGIT_LOOKUP(CODEPLUG_CONTEXT* owner);
  C_FIVE_DIGIT_LOOKUP(const C_FIVE_DIGIT_LOOKUP&) = delete;
  C_FIVE_DIGIT_LOOKUP& operator=(const C_FIVE_DIGIT_LOOKUP& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field);

  C_BYTE_PARAM length;                 // +0
  C_CONSTANT_BYTE_PARAM type;          // +1
  C_BYTE_PARAM row_count;              // +2
  C_FIVE_DIGIT_LOOKUP_TABLE table;     // +3, 4 bytes a row
  C_CHECKSUM8_PARAM checksum;          // last
};
