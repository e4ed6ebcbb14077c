#pragma once
// Record 0x8A, the access authorisation list of a trunked personality, a sub-record of the hunt
// options record 0x88: [length][0x8A][count][2 bytes a row][checksum], at every version. Its
// checksum is written but never compared.

#include "params/control_channel_list_table.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_ACCESS_AUTHORISATION : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x8A;

  explicit C_ACCESS_AUTHORISATION(CODEPLUG_CONTEXT* owner);
  C_ACCESS_AUTHORISATION(const C_ACCESS_AUTHORISATION&) = delete;
  C_ACCESS_AUTHORISATION& operator=(const C_ACCESS_AUTHORISATION& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Size(bool with_headers) override;
  // Only the count and the list are validated.
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field);

  C_BYTE_PARAM length;         // +0
  C_CONSTANT_BYTE_PARAM type;  // +1
  C_BYTE_PARAM row_count;      // +2
  C_CHECKSUM8_PARAM checksum;  // after the rows
  C_ACCESS_AUTHORISATION_TABLE table;  // +3, 2 bytes a row
};
