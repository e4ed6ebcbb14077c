#pragma once
// Record 0x82: the first sub-record of a trunked personality, fifteen values that no form shows.
// Every write resets ten of them to 0, writes the layout of version 13 and later (14 bytes) and
// writes the checksum one above the correct sum; the checksum is never tested. Byte 10 (five
// values) exists only from codeplug version 13.

#include <array>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_MPT_UNNAMED_DATA : public C_FRAMED_BLOCK<0x82> {
 public:
  explicit C_MPT_UNNAMED_DATA(CODEPLUG_CONTEXT* owner);

  // Version-12 images leave byte 10 out, but the record is written with it.
  void Decode(C_CURSOR& cursor) override;
  // Resets the ten values first.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  // Byte 10 is checked at every version, as every write carries it.
  int Check(bool flag) override;

  C_BYTE_PARAM u82_byte_a;
  C_BYTE_PARAM u82_byte_b;
  C_WORD_PARAM u82_value_10bit;
  C_BYTE_PARAM u82_nibble;
  C_BYTE_PARAM u82_bit_b;
  C_BYTE_PARAM u82_flag_a;
  C_WORD_PARAM u82_word_a;
  C_BYTE_PARAM u82_byte_c;
  C_BYTE_PARAM u82_byte_d;
  C_BYTE_PARAM u82_high_nibble;
  C_BYTE_PARAM u82_flag_3;
  C_BYTE_PARAM u82_flag_2;
  C_BYTE_PARAM u82_flag_1;
  C_BYTE_PARAM u82_flag_0;
  C_WORD_PARAM u82_word_b;

 private:
  // The items of byte 10, high bits first.
  std::array<C_PARAM*, 5> Byte10();
};
