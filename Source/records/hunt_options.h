#pragma once
// Record 0x88, the hunt options of a trunked personality's network part: comprehensive-hunt
// suppression, preferential and background hunting, the home network and home zone, the
// registration word, and three sub-records: 0x96 (the dealer programmer and preferential network
// lists, from version 5), 0x8F (the control channels, channel plan and groups; in data of version
// 1 and below a bare 0x89 list) and 0x8A (the access authorisation list). 13 bytes at every
// version; the items that bytes 2 to 5 hold change with the version of the record's own document:
//
//   byte  | up to 4                 | 5                            | 6 and later
//   2     | reserved A, suppress    | reserved B, preferential,    | home network, preferential,
//         |                         | background bit, suppress     | background bit, suppress
//   3     | voting timer, category  | voting timer, category       | reserved C, background hunt
//   4-5   | registration info       | offset of 0x96               | offset of 0x96
//   6-7 home zone, 8-9 offset of 0x8F, 10-11 offset of 0x8A, 12 checksum.

#include "params/network_rules.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/access_authorisation.h"
#include "records/block.h"
#include "records/block_96.h"
#include "records/control_channel_data.h"

class C_HUNT_OPTIONS : public C_FRAMED_BLOCK<0x88> {
 public:
  explicit C_HUNT_OPTIONS(CODEPLUG_CONTEXT* owner);
  // A copy takes the items of this record's own version layout, 0x96 from version 5, and 0x8F and
  // 0x8A.

  // An absent sub-record leaves no rows behind; data of version 12 keep the background hunt in the
  // first hunt byte.
  void Decode(C_CURSOR& cursor) override;
  // The 0x96 offset is left as it is.
  void RemoveOptional() override;
  void AddOptional() override;

  C_BLOCK_96 block_96;                            // sub-record 0x96
  C_CONTROL_CHANNEL_DATA control_channel_data;    // sub-record 0x8F
  C_ACCESS_AUTHORISATION access_authorisation;    // sub-record 0x8A
  C_INVERTED_BIT_PARAM suppress_comprehensive_hunt;
  C_BYTE_PARAM hunt_reserved_a;
  C_BYTE_PARAM background_hunt_bit;
  C_PREFERENTIAL_HUNT_PARAM preferential_hunt;
  C_BYTE_PARAM hunt_reserved_b;
  C_NETWORK_INDEX_PARAM home_network;
  C_BYTE_PARAM control_channel_category;
  C_BYTE_PARAM channel_voting_timer;
  C_BYTE_PARAM background_hunt;
  C_BYTE_PARAM hunt_reserved_c;
  C_WORD_PARAM registration_info;
  C_IMAGE_OFFSET_PARAM offset_96;
  C_HOME_ZONE_PARAM home_zone;
  C_IMAGE_OFFSET_PARAM offset_8f;
  C_IMAGE_OFFSET_PARAM offset_8a;
};
