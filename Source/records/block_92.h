#pragma once
// Records 0x92, 0x93 and 0x99, one below the other under the radio-wide data record 0x8D. 0x92
// carries DISABLE_SHORT_DATA_DISPLAY and unnamed settings and points to 0x93 (two unnamed bytes
// and 16 rows of three bytes), which points to 0x99 (two unnamed bytes and 16 texts of 14
// characters). The program carries what the radio stores here without naming it.
//
// 0x92 (11 bytes): +0 length 9, +1 type, +2..+4 three bytes, +5 bits 7-2 a value, bit 1 a flag,
//   bit 0 DISABLE_SHORT_DATA_DISPLAY, +6 two nibbles, +7 a byte, +8 offset of 0x93, +10 checksum.
//   Below codeplug version 7, bytes +4, +6, +7 and bit 1 of +5 are not read.
// 0x93 (55 bytes): +0 length 53, +1 type, +2 +3 two bytes, +4 offset of 0x99, +6 the 16 rows,
//   +54 checksum one above the formula.
// 0x99 (229 bytes): +0 length 227, +1 type, +2 +3 two bytes, +4 the 16 texts, +228 checksum one
//   above the formula.
// None of the three checksums is compared.

#include "params/numeric_param.h"
#include "params/radio_wide_tables.h"
#include "params/record_items.h"
#include "records/block.h"

// The two unnamed bytes that 0x93 and 0x99 both carry, with the rest of their frame. Removing the
// record puts it back to its initial contents, so that nothing of an earlier document is written
// with a later one.
template <class TABLE>
class C_UNNAMED_TABLE_RECORD : public C_BLOCK {
 public:
  C_UNNAMED_TABLE_RECORD(CODEPLUG_CONTEXT* owner, int type_code)
      : C_BLOCK(owner),
        length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
        type(owner, type_code),
        byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
        byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
        checksum(owner),
        table(owner, nullptr, NO_FIELD) {}

  void RemoveOptional() override {
    C_BLOCK::RemoveOptional();
    for (C_BYTE_PARAM* item : {&length, &byte1, &byte2}) item->SetValue(0);
    table.DeleteAllRows();
  }

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM byte1;
  C_BYTE_PARAM byte2;
  C_CHECKSUM8_PARAM checksum;
  TABLE table;
};

class C_BLOCK_99 : public C_UNNAMED_TABLE_RECORD<C_BLOCK_99_TABLE> {
 public:
  static constexpr int TYPE = 0x99;

  explicit C_BLOCK_99(CODEPLUG_CONTEXT* owner);
};

class C_BLOCK_93 : public C_UNNAMED_TABLE_RECORD<C_BLOCK_93_TABLE> {
 public:
  static constexpr int TYPE = 0x93;

  explicit C_BLOCK_93(CODEPLUG_CONTEXT* owner);

  C_IMAGE_OFFSET_PARAM offset_99;
  C_BLOCK_99 block_99;
};

class C_BLOCK_92 : public C_FRAMED_BLOCK<0x92> {
 public:
  explicit C_BLOCK_92(CODEPLUG_CONTEXT* owner);

  C_BYTE_PARAM byte3;
  C_BYTE_PARAM byte4;
  C_BYTE_PARAM byte5;
  C_BYTE_PARAM disable_short_data_display;
  C_BYTE_PARAM flag7;
  C_BYTE_PARAM value8;
  C_BYTE_PARAM nibble9;
  C_BYTE_PARAM nibble10;
  C_BYTE_PARAM byte11;
  C_IMAGE_OFFSET_PARAM offset_93;
  C_BLOCK_93 block_93;
};
