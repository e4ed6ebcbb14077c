#pragma once
// Record 0x96, a sub-record of the hunt options record 0x88 (from version 5): seven bytes without
// a dictionary field and two list records, 0x97 (the dealer programmer list, one byte per network
// with its control-channel category) and 0x98 (the preferential network list). A list record is
// present exactly when its table has rows, and 0x97 is followed only from version 6. The dealer
// programmer list is left to the check: validation passes over it.

#include "params/network_tables.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/list_record.h"

// Record 0x97: [length][0x97][row count][one byte per row][checksum].
class C_DEALER_PROGRAMMER : public C_LIST_RECORD<C_DEALER_PROGRAMMER_TABLE> {
 public:
  static constexpr int TYPE = 0x97;

  explicit C_DEALER_PROGRAMMER(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::DEALER_PROGRAMMER, 0, 255, 0) {}

  // The control-channel category of a row (CONTROL_CHANNEL_CATEGORY_4B), read and set unchecked.
  int GetRowValue(int row) const;
  void SetRowValue(int row, int value);
};

// Record 0x98: [length][0x98][row count][three bytes per row][checksum].
class C_PREFERENTIAL_NDD : public C_LIST_RECORD<C_PREFERENTIAL_NDD_TABLE> {
 public:
  static constexpr int TYPE = 0x98;

  explicit C_PREFERENTIAL_NDD(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::PREFERENTIAL_NDD, 0, 255, 0) {}
};

class C_BLOCK_96 : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x96;

  explicit C_BLOCK_96(CODEPLUG_CONTEXT* owner);

  C_DEALER_PROGRAMMER dealer_programmer;  // sub-record 0x97
  C_PREFERENTIAL_NDD preferential_ndd;    // sub-record 0x98
  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_IMAGE_OFFSET_PARAM offset_97;
  C_BYTE_PARAM data1;
  C_BYTE_PARAM data2;
  C_BYTE_PARAM data3;
  C_BYTE_PARAM data4;
  C_BYTE_PARAM data5;
  C_BYTE_PARAM data6;
  C_BYTE_PARAM data7;
  C_IMAGE_OFFSET_PARAM offset_98;
  C_CHECKSUM8_PARAM checksum;
};
