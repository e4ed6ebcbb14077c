#pragma once
// Record 0x83, the network parameters of a trunked personality (network type and operator, area
// and zone lengths, the MPT 1327 counters and timers, the dialling plan, the channel plan and the
// option flags), with its sub-records 0x94 (the network list, from version 6) and 0x95 (the voting
// parameters, from version 5). The record keeps the plain Encode and Size and follows the version
// of its own document in every operation: 59 bytes at every version.

#include <array>

#include "params/converted_param.h"
#include "params/dialling_plan_param.h"
#include "params/network_rules.h"
#include "params/network_tables.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"
#include "records/voting_params.h"

// Record 0x94: the list of networks the radio may use. Column 4 (the control-channel category) has
// no bytes here; the trunked personality mirrors it to and from the dealer programmer list.
class C_NETWORK_PROGRAMMER_DATA : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x94;
  static constexpr int ROW_BYTES = 4;

  explicit C_NETWORK_PROGRAMMER_DATA(CODEPLUG_CONTEXT* owner);
  C_NETWORK_PROGRAMMER_DATA(const C_NETWORK_PROGRAMMER_DATA&) = delete;
  C_NETWORK_PROGRAMMER_DATA& operator=(const C_NETWORK_PROGRAMMER_DATA& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field) override;

  // The control-channel category of a network row (NETWORK_DATA_CC), read and set unchecked.
  int GetRowCc(int row) const;
  void SetRowCc(int row, int value);

  C_BYTE_PARAM length;     // +0
  C_CONSTANT_BYTE_PARAM type;  // +1
  C_BYTE_PARAM row_count;  // +2
  C_CHECKSUM8_PARAM checksum;  // after the rows
  C_NETWORK_PROGRAMMER_DATA_TABLE table;  // +3, four bytes a row
};

class C_NETWORK_PARAMS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x83;
  static constexpr int ITEMS_SIZE = 57;  // the length byte's value

  explicit C_NETWORK_PARAMS(CODEPLUG_CONTEXT* owner);
  C_NETWORK_PARAMS(const C_NETWORK_PARAMS&) = delete;
  // Copies the items of this record's own version layout and, with them, the sub-records that
  // version holds; the owner stays.
  C_NETWORK_PARAMS& operator=(const C_NETWORK_PARAMS& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  // With headers: the record and the sub-records written behind it (those present at the version).
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  void AddOptional() override;
  // The item or table of a dictionary field in this record or its sub-records; null when none.
  C_PARAM* FindItem(int field) override;

  // The channel plan of an older network record: channel number offset and base frequencies, set
  // unchecked (the frequencies go to their 1250 Hz grid).
  void SetChannelPlan(int channel_no_offset, int rx_base_freq, int tx_base_freq);

  C_BYTE_PARAM length;                             // +0
  C_CONSTANT_BYTE_PARAM type;                      // +1
  C_BYTE_PARAM item3;                              // +2
  C_NETWORK_TYPE_PARAM network_type;               // +3 below version 6
  C_NETWORK_TYPE_RANGE_PARAM network_operator_id_h;  // +4 below version 6
  C_AREA_ZONE_LENGTH_PARAM length_of_area;         // +5 below version 6
  C_AREA_ZONE_LENGTH_PARAM length_of_zone;         // +6 below version 6
  C_IMAGE_OFFSET_PARAM offset_94;                  // +3 from version 6
  C_BYTE_PARAM item9;                              // +5 from version 6
  C_BYTE_PARAM item10;                             // +6 from version 6
  C_BYTE_PARAM nc1_continuous;                     // +7
  C_BYTE_PARAM nc1_time_shared;                    // +8
  C_BYTE_PARAM nc2_continuous;                     // +9
  C_BYTE_PARAM nc2_time_shared;                    // +10
  C_BYTE_PARAM nv_continuous;                      // +11
  C_BYTE_PARAM nv_time_shared;                     // +12
  C_BYTE_PARAM nx1_continuous;                     // +13
  C_BYTE_PARAM nx1_time_shared;                    // +14
  C_BYTE_PARAM nx2_continuous;                     // +15
  C_BYTE_PARAM nx2_time_shared;                    // +16
  C_BYTE_PARAM nz1;                                // +17
  C_BYTE_PARAM nz2;                                // +18
  C_BYTE_PARAM nd1;                                // +19
  C_BYTE_PARAM nd2;                                // +20
  C_BYTE_PARAM ne;                                 // +21
  C_BYTE_PARAM ni;                                 // +22
  C_BYTE_PARAM nr;                                 // +23
  C_WORD_PARAM nt;                                 // +24
  C_BYTE_PARAM nw;                                 // +26
  C_BYTE_PARAM ta;                                 // +27
  C_BYTE_PARAM tb;                                 // +28
  C_BYTE_PARAM tc;                                 // +29
  C_BYTE_PARAM td;                                 // +30
  C_BYTE_PARAM ti;                                 // +31
  C_BYTE_PARAM tj;                                 // +32
  C_BYTE_PARAM tn;                                 // +33
  C_BYTE_PARAM tp;                                 // +34
  C_BYTE_PARAM ts;                                 // +35
  C_BYTE_PARAM tt;                                 // +36
  C_BYTE_PARAM tw;                                 // +37
  C_DIALLING_PLAN_PARAM network_dialling_plan;     // +38
  C_FREQUENCY_PARAM rx_base_freq;                  // +39
  C_FREQUENCY_PARAM tx_base_freq;                  // +43
  C_WORD_PARAM channel_no_offset;                  // +47
  C_LOWEST_CHANNEL_NUMBER_PARAM lowest_channel_number;    // +49
  C_HIGHEST_CHANNEL_NUMBER_PARAM highest_channel_number;  // +51
  C_BYTE_PARAM registration_on_powerup;            // +53 bit 0
  C_BYTE_PARAM synch_pattern_type;                 // +53 bits 2-1
  C_BYTE_PARAM audio_path;                         // +53 bits 5-3
  C_BYTE_PARAM ignore_lab_subfield;                // +53 bit 6
  C_BYTE_PARAM ann_emergency_scheme;               // +53 bit 7
  C_BYTE_PARAM short_addressing_pabx_calls;        // +54 bit 0
  C_BYTE_PARAM channel_spacing;                    // +54 bits 2-1
  C_BYTE_PARAM flexible_channel_plan;              // +54 bit 3
  C_BYTE_PARAM item55;                             // +54 bit 7
  C_BYTE_PARAM pabx_5_leading;                     // +54 bit 4
  C_BYTE_PARAM pabx_7_leading;                     // +54 bit 5
  C_BYTE_PARAM pstn_3_dd;                          // +54 bit 6
  C_BYTE_PARAM tsc_abb_dial_limit;                 // +55 bits 6-1
  C_BYTE_PARAM item60;                             // +55 bit 0
  C_BYTE_PARAM item61;                             // +55 bit 7
  C_BYTE_PARAM item62;                             // +56 below version 5
  C_IMAGE_OFFSET_PARAM offset_95;                  // +56 from version 5
  C_BYTE_PARAM item64;                             // +57 below version 5
  C_CHECKSUM8_PARAM checksum;                      // +58
  C_NETWORK_PROGRAMMER_DATA programmer_data;       // sub-record 0x94
  C_VOTING_PARAMS voting;                          // sub-record 0x95

 private:
  // The items coded at bytes 7 to 55, in image order.
  void CodeMiddle(C_CURSOR& cursor, bool encode);
  // The items from NC1_CONTINUOUS to item 60 in the order they are validated, checked and copied.
  std::array<C_PARAM*, 51> MiddleItems();
};
