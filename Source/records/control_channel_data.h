#pragma once
// The control-channel records below the hunt options record 0x88: record 0x8F, which holds only
// the offsets of its sub-records, the control channel list 0x89 (short form below version 15, long
// form from 15), the channel frequency plan 0x90 and, from version 15, the control-channel groups
// 0xC4. Records 0x8F and 0x89 are written and sized for a target version; decoding, validation and
// the check follow the version of the record's own document.

#include "params/control_channel_list_table.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"
#include "records/control_chan_grp.h"

// Record 0x89. Below 15: [length][0x89][count][2 bytes a row][8-bit checksum]. From 15:
// [length word][0x89][count][word: 6-bit value | 10-bit value][3 bytes a row][16-bit checksum].
class C_CONTROL_CHANNEL_LIST : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x89;

  explicit C_CONTROL_CHANNEL_LIST(CODEPLUG_CONTEXT* owner);
  C_CONTROL_CHANNEL_LIST(const C_CONTROL_CHANNEL_LIST&) = delete;
  C_CONTROL_CHANNEL_LIST& operator=(const C_CONTROL_CHANNEL_LIST& other);

  void Decode(C_CURSOR& cursor) override;
  // Written and sized only for a target version.
  void Encode(C_CURSOR& cursor) override;
  int Size(bool with_headers) override;
  void EncodeForVersion(C_CURSOR& cursor, int version);
  int SizeForVersion(int version, bool with_headers);
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  // CONTROL_CHANNEL_LIST and CONTROL_CHANNEL_LIST_4 both name the table.
  C_PARAM* FindItem(int field);

  C_BYTE_PARAM short_length;    // +0 below 15
  C_WORD_PARAM long_length;     // +0 from 15
  C_CONSTANT_BYTE_PARAM type;   // +1 (+2 from 15)
  C_BYTE_PARAM row_count;       // +2 (+3 from 15)
  C_WORD_PARAM value10;         // +4 from 15, bits 9-0
  C_WORD_PARAM value6;          // +4 from 15, bits 15-10
  C_CHECKSUM8_PARAM checksum8;  // below 15
  C_CHECKSUM16_PARAM checksum16;  // from 15
  C_CONTROL_CHANNEL_LIST_TABLE table;
};

// Record 0x90: [length word][0x90][count][10 bytes a row][16-bit checksum], at every version.
class C_CHANNEL_FREQUENCY_PLAN : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x90;

  explicit C_CHANNEL_FREQUENCY_PLAN(CODEPLUG_CONTEXT* owner);
  C_CHANNEL_FREQUENCY_PLAN(const C_CHANNEL_FREQUENCY_PLAN&) = delete;
  C_CHANNEL_FREQUENCY_PLAN& operator=(const C_CHANNEL_FREQUENCY_PLAN& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Size(bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field);

  C_WORD_PARAM length;          // +0
  C_CONSTANT_BYTE_PARAM type;   // +2
  C_BYTE_PARAM row_count;       // +3
  C_CHECKSUM16_PARAM checksum;  // after the rows
  C_CHANNEL_FREQUENCY_PLAN_TABLE table;  // +4, 10 bytes a row
};

// Record 0x8F: [10][0x8F][byte][offset 0x89][offset 0x90][offset 0xC4 from 15, else spare]
// [spare offset][checksum]; 12 bytes at every version. A list without rows is written as offset 0
// and no body.
class C_CONTROL_CHANNEL_DATA : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x8F;
  static constexpr int ITEMS_SIZE = 10;

  explicit C_CONTROL_CHANNEL_DATA(CODEPLUG_CONTEXT* owner);
  C_CONTROL_CHANNEL_DATA(const C_CONTROL_CHANNEL_DATA&) = delete;
  C_CONTROL_CHANNEL_DATA& operator=(const C_CONTROL_CHANNEL_DATA& other);

  void Decode(C_CURSOR& cursor) override;
  // Written and sized only for a target version.
  void Encode(C_CURSOR& cursor) override;
  int Size(bool with_headers) override;
  void EncodeForVersion(C_CURSOR& cursor, int version);
  // With headers: the record and the sub-records written behind it, which are the lists with rows.
  int SizeForVersion(int version, bool with_headers);
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  void AddOptional() override;
  C_PARAM* FindItem(int key);

  C_CONTROL_CHANNEL_LIST channel_list;    // sub-record 0x89
  C_CHANNEL_FREQUENCY_PLAN frequency_plan;  // sub-record 0x90
  C_CONTROL_CHAN_GRP groups;              // sub-record 0xC4 (from version 15)
  C_BYTE_PARAM length;                    // +0
  C_CONSTANT_BYTE_PARAM type;             // +1
  C_BYTE_PARAM byte2;                     // +2
  C_IMAGE_OFFSET_PARAM offset_89;         // +3
  C_IMAGE_OFFSET_PARAM offset_90;         // +5
  C_IMAGE_OFFSET_PARAM offset_c4;         // +7 from 15
  C_IMAGE_OFFSET_PARAM spare_offset1;     // +7 below 15
  C_IMAGE_OFFSET_PARAM spare_offset2;     // +9
  C_CHECKSUM8_PARAM checksum;             // +11

 private:
  bool Layout15() const;
};
