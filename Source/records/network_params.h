#pragma once
// Record 0x83, the network parameters of a trunked personality (network type and operator, area
// and zone lengths, the MPT 1327 counters and timers, the dialling plan, the channel plan and the
// option flags), with its sub-records 0x94 (the network list, from version 6) and 0x95 (the voting
// parameters, from version 5). Its items follow the version of its own document in every
// operation, also when it is written for another target version.

#include "params/converted_param.h"
#include "params/dialling_plan_param.h"
#include "params/network_rules.h"
#include "params/network_tables.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"
#include "records/list_record.h"
#include "records/voting_params.h"

// Record 0x94: [length][0x94][count][four bytes a row][checksum], the list of networks the radio
// may use. Column 4 (the control-channel category) has no bytes here; the trunked personality
// mirrors it to and from the dealer programmer list.
class C_NETWORK_PROGRAMMER_DATA : public C_LIST_RECORD<C_NETWORK_PROGRAMMER_DATA_TABLE> {
 public:
  static constexpr int TYPE = 0x94;

  explicit C_NETWORK_PROGRAMMER_DATA(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::NETWORK_PROGRAMMER_DATA, 1, C_NETWORK_PROGRAMMER_DATA_TABLE::MAX_ROWS, 1) {}

  // The control-channel category of a network row (NETWORK_DATA_CC), read and set unchecked.
  int GetRowCc(int row) const { return table.GetCellValue(row, C_NETWORK_PROGRAMMER_DATA_TABLE::CC_COLUMN); }
  void SetRowCc(int row, int value) { table.SetCellValue(value, row, C_NETWORK_PROGRAMMER_DATA_TABLE::CC_COLUMN); }
};

// Record 0x83, 59 bytes at every version. From version 6 the network list 0x94 replaces the four
// network items and must be present; from version 5 the voting parameters' offset replaces items
// 62 and 64, and 0x95 is written ahead of 0x94.
class C_NETWORK_PARAMS : public C_FRAMED_BLOCK<0x83> {
 public:
  explicit C_NETWORK_PARAMS(CODEPLUG_CONTEXT* owner);
  // A copy takes the items of this record's own version layout and, with them, the sub-records
  // that version holds.

  // Only the network list is optional: the voting parameters and their offset stay as they are.
  void RemoveOptional() override;
  void AddOptional() override;

  // The channel plan of an older network record: channel number offset and base frequencies, set
  // unchecked (the frequencies go to their 1250 Hz grid).
  void SetChannelPlan(int channel_no_offset, int rx_base_freq, int tx_base_freq);

  C_BYTE_PARAM item3;
  C_NETWORK_TYPE_PARAM network_type;
  C_NETWORK_TYPE_RANGE_PARAM network_operator_id_h;
  C_AREA_ZONE_LENGTH_PARAM length_of_area;
  C_AREA_ZONE_LENGTH_PARAM length_of_zone;
  C_IMAGE_OFFSET_PARAM offset_94;
  C_BYTE_PARAM item9;
  C_BYTE_PARAM item10;
  C_BYTE_PARAM nc1_continuous;
  C_BYTE_PARAM nc1_time_shared;
  C_BYTE_PARAM nc2_continuous;
  C_BYTE_PARAM nc2_time_shared;
  C_BYTE_PARAM nv_continuous;
  C_BYTE_PARAM nv_time_shared;
  C_BYTE_PARAM nx1_continuous;
  C_BYTE_PARAM nx1_time_shared;
  C_BYTE_PARAM nx2_continuous;
  C_BYTE_PARAM nx2_time_shared;
  C_BYTE_PARAM nz1;
  C_BYTE_PARAM nz2;
  C_BYTE_PARAM nd1;
  C_BYTE_PARAM nd2;
  C_BYTE_PARAM ne;
  C_BYTE_PARAM ni;
  C_BYTE_PARAM nr;
  C_WORD_PARAM nt;
  C_BYTE_PARAM nw;
  C_BYTE_PARAM ta;
  C_BYTE_PARAM tb;
  C_BYTE_PARAM tc;
  C_BYTE_PARAM td;
  C_BYTE_PARAM ti;
  C_BYTE_PARAM tj;
  C_BYTE_PARAM tn;
  C_BYTE_PARAM tp;
  C_BYTE_PARAM ts;
  C_BYTE_PARAM tt;
  C_BYTE_PARAM tw;
  C_DIALLING_PLAN_PARAM network_dialling_plan;
  C_FREQUENCY_PARAM rx_base_freq;
  C_FREQUENCY_PARAM tx_base_freq;
  C_WORD_PARAM channel_no_offset;
  C_LOWEST_CHANNEL_NUMBER_PARAM lowest_channel_number;
  C_HIGHEST_CHANNEL_NUMBER_PARAM highest_channel_number;
  C_BYTE_PARAM registration_on_powerup;
  C_BYTE_PARAM synch_pattern_type;
  C_BYTE_PARAM audio_path;
  C_BYTE_PARAM ignore_lab_subfield;
  C_BYTE_PARAM ann_emergency_scheme;
  C_BYTE_PARAM short_addressing_pabx_calls;
  C_BYTE_PARAM channel_spacing;
  C_BYTE_PARAM flexible_channel_plan;
  C_BYTE_PARAM item55;
  C_BYTE_PARAM pabx_5_leading;
  C_BYTE_PARAM pabx_7_leading;
  C_BYTE_PARAM pstn_3_dd;
  C_BYTE_PARAM tsc_abb_dial_limit;
  C_BYTE_PARAM item60;
  C_BYTE_PARAM item61;
  C_BYTE_PARAM item62;
  C_IMAGE_OFFSET_PARAM offset_95;
  C_BYTE_PARAM item64;
  C_NETWORK_PROGRAMMER_DATA programmer_data;  // sub-record 0x94
  C_VOTING_PARAMS voting;                     // sub-record 0x95
};
