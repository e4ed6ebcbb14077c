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
#include "records/list_record.h"
#include "records/control_chan_grp.h"

// Record 0x89. Below 15: [length][0x89][count][2 bytes a row][8-bit checksum]. From 15:
// [length word][0x89][count][word: 6-bit value | 10-bit value][3 bytes a row][16-bit checksum].
class C_CONTROL_CHANNEL_LIST : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x89;

  explicit C_CONTROL_CHANNEL_LIST(CODEPLUG_CONTEXT* owner);

  C_BYTE_PARAM short_length;
  C_WORD_PARAM long_length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM row_count;
  C_WORD_PARAM value10;
  C_WORD_PARAM value6;
  C_CHECKSUM8_PARAM checksum8;
  C_CHECKSUM16_PARAM checksum16;
  C_CONTROL_CHANNEL_LIST_TABLE table;  // CONTROL_CHANNEL_LIST and CONTROL_CHANNEL_LIST_4 name it
};

// Record 0x90: [length word][0x90][count][10 bytes a row][16-bit checksum], at every version.
class C_CHANNEL_FREQUENCY_PLAN
    : public C_LIST_RECORD<C_CHANNEL_FREQUENCY_PLAN_TABLE, C_WORD_PARAM, C_CHECKSUM16_PARAM> {
 public:
  static constexpr int TYPE = 0x90;

  explicit C_CHANNEL_FREQUENCY_PLAN(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::CHANNEL_FREQUENCY_PLAN, 1, C_CHANNEL_FREQUENCY_PLAN_TABLE::MAX_ROWS, 1) {}
};

// Record 0x8F: [10][0x8F][byte][offset 0x89][offset 0x90][offset 0xC4 from 15, else spare]
// [spare offset][checksum]; 12 bytes at every version. A list without rows is written as offset 0
// and no body.
class C_CONTROL_CHANNEL_DATA : public C_FRAMED_BLOCK<0x8F> {
 public:
  explicit C_CONTROL_CHANNEL_DATA(CODEPLUG_CONTEXT* owner);

  // The spare offsets are always written as 0.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;

  C_CONTROL_CHANNEL_LIST channel_list;      // sub-record 0x89
  C_CHANNEL_FREQUENCY_PLAN frequency_plan;  // sub-record 0x90
  C_CONTROL_CHAN_GRP groups;                // sub-record 0xC4 (from version 15)
  C_BYTE_PARAM byte2;
  C_IMAGE_OFFSET_PARAM offset_89;
  C_IMAGE_OFFSET_PARAM offset_90;
  C_IMAGE_OFFSET_PARAM offset_c4;
  C_IMAGE_OFFSET_PARAM spare_offset1;
  C_IMAGE_OFFSET_PARAM spare_offset2;
};
