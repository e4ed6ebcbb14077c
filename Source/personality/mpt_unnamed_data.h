#pragma once
// Record 0x82: the first sub-record of a trunked personality, fifteen values that no form shows.
// Every write resets ten of them to 0, writes the layout of version 13 and later (14 bytes) and
// writes the checksum one above the correct sum; the checksum is never tested. Byte 10 (five
// values) exists only from codeplug version 13.

#include <array>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_MPT_UNNAMED_DATA : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x82;
  static constexpr int ITEMS_SIZE = 12;  // the length byte's value

  explicit C_MPT_UNNAMED_DATA(CODEPLUG_CONTEXT* owner);
  C_MPT_UNNAMED_DATA(const C_MPT_UNNAMED_DATA&) = delete;
  // Copies every item's value and the checksum; the owner stays.
  C_MPT_UNNAMED_DATA& operator=(const C_MPT_UNNAMED_DATA& other);

  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override {}
  // No item of this record has a dictionary field.
  C_PARAM* FindItem(int) override { return nullptr; }

  C_BYTE_PARAM length;               // +0
  C_CONSTANT_BYTE_PARAM type;        // +1
  C_BYTE_PARAM u82_byte_a;           // +2
  C_BYTE_PARAM u82_byte_b;           // +3
  C_WORD_PARAM u82_value_10bit;      // +4-5 bits 9-0
  C_BYTE_PARAM u82_nibble;           // +4 bits 5-2
  C_BYTE_PARAM u82_bit_b;            // +4 bit 6
  C_BYTE_PARAM u82_flag_a;           // +4 bit 7
  C_WORD_PARAM u82_word_a;           // +6-7
  C_BYTE_PARAM u82_byte_c;           // +8
  C_BYTE_PARAM u82_byte_d;           // +9
  C_BYTE_PARAM u82_high_nibble;      // +10 bits 7-4 (from version 13)
  C_BYTE_PARAM u82_flag_3;           // +10 bit 3
  C_BYTE_PARAM u82_flag_2;           // +10 bit 2
  C_BYTE_PARAM u82_flag_1;           // +10 bit 1
  C_BYTE_PARAM u82_flag_0;           // +10 bit 0
  C_WORD_PARAM u82_word_b;           // +11-12 (below version 13: +10-11)
  C_CHECKSUM8_PARAM checksum;        // +13 (below version 13: +12)

 private:
  // The items of byte 10, high bits first.
  std::array<C_PARAM*, 5> Byte10();
  // The ten items every write sets to 0.
  std::array<C_NUMERIC_PARAM*, 10> ResetOnWrite();
};
