#pragma once
// Record 0x96, a sub-record of the hunt options record 0x88 (from version 5): seven bytes without
// a dictionary field and two list records, 0x97 (the dealer programmer list, one byte per network
// with its control-channel category) and 0x98 (the preferential network list). A list record is
// present exactly when its table has rows. Record 0x96 keeps the plain Encode and Size; only its
// decode reads its document's version.

#include "params/network_tables.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

// Record 0x97: [length][0x97][row count][one byte per row][checksum].
class C_DEALER_PROGRAMMER : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x97;

  explicit C_DEALER_PROGRAMMER(CODEPLUG_CONTEXT* owner);
  C_DEALER_PROGRAMMER(const C_DEALER_PROGRAMMER&) = delete;
  C_DEALER_PROGRAMMER& operator=(const C_DEALER_PROGRAMMER& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field);

  // The control-channel category of a row (CONTROL_CHANNEL_CATEGORY_4B), read and set unchecked.
  int GetRowValue(int row) const;
  void SetRowValue(int row, int value);

  C_BYTE_PARAM length;         // +0
  C_CONSTANT_BYTE_PARAM type;  // +1
  C_BYTE_PARAM row_count;      // +2
  C_CHECKSUM8_PARAM checksum;  // after the rows
  C_DEALER_PROGRAMMER_TABLE table;  // +3, one byte a row
};

// Record 0x98: [length][0x98][row count][three bytes per row][checksum].
class C_PREFERENTIAL_NDD : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x98;

  explicit C_PREFERENTIAL_NDD(CODEPLUG_CONTEXT* owner);
  C_PREFERENTIAL_NDD(const C_PREFERENTIAL_NDD&) = delete;
  C_PREFERENTIAL_NDD& operator=(const C_PREFERENTIAL_NDD& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field);

  C_BYTE_PARAM length;         // +0
  C_CONSTANT_BYTE_PARAM type;  // +1
  C_BYTE_PARAM row_count;      // +2
  C_CHECKSUM8_PARAM checksum;  // after the rows
  C_PREFERENTIAL_NDD_TABLE table;  // +3, three bytes a row
};

class C_BLOCK_96 : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x96;
  static constexpr int ITEMS_SIZE = 12;  // the length byte's value

  explicit C_BLOCK_96(CODEPLUG_CONTEXT* owner);
  C_BLOCK_96(const C_BLOCK_96&) = delete;
  C_BLOCK_96& operator=(const C_BLOCK_96& other);

  void Decode(C_CURSOR& cursor) override;
  // Writes 0x97 and then 0x98 behind the record, each only when its table has rows.
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  void AddOptional() override;
  C_PARAM* FindItem(int field);

  C_DEALER_PROGRAMMER dealer_programmer;  // sub-record 0x97
  C_PREFERENTIAL_NDD preferential_ndd;    // sub-record 0x98
  C_BYTE_PARAM length;                    // +0
  C_CONSTANT_BYTE_PARAM type;             // +1
  C_IMAGE_OFFSET_PARAM offset_97;         // +2
  C_BYTE_PARAM data1;                     // +4 (from version 7)
  C_BYTE_PARAM data2;                     // +5 (from version 7)
  C_BYTE_PARAM data3;                     // +6 (from version 7)
  C_BYTE_PARAM data4;                     // +7
  C_BYTE_PARAM data5;                     // +8
  C_BYTE_PARAM data6;                     // +9
  C_BYTE_PARAM data7;                     // +10
  C_IMAGE_OFFSET_PARAM offset_98;         // +11
  C_CHECKSUM8_PARAM checksum;             // +13
};
