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

#include <vector>

#include "params/network_rules.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/access_authorisation.h"
#include "records/block.h"
#include "records/block_96.h"
#include "records/control_channel_data.h"

class C_HUNT_OPTIONS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x88;
  static constexpr int ITEMS_SIZE = 11;

  explicit C_HUNT_OPTIONS(CODEPLUG_CONTEXT* owner);
  C_HUNT_OPTIONS(const C_HUNT_OPTIONS&) = delete;
  // Copies the items of this record's own version layout, 0x96 from version 5, and 0x8F and 0x8A;
  // the owner stays.
  C_HUNT_OPTIONS& operator=(const C_HUNT_OPTIONS& other);

  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  // With headers: the record and the sub-records its encoder writes.
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  void AddOptional() override;
  // The item or table of a dictionary field here or in the sub-records (BACKGROUND_HUNT names the
  // two-bit item of byte 3), or WORKING_COPY::CCG_COUNT; null when none.
  C_PARAM* FindItem(int key) override;

  C_BLOCK_96 block_96;                            // sub-record 0x96
  C_CONTROL_CHANNEL_DATA control_channel_data;    // sub-record 0x8F
  C_ACCESS_AUTHORISATION access_authorisation;    // sub-record 0x8A
  C_BYTE_PARAM length;                            // +0
  C_CONSTANT_BYTE_PARAM type;                     // +1
  C_INVERTED_BIT_PARAM suppress_comprehensive_hunt;  // +2 bit 0
  C_BYTE_PARAM hunt_reserved_a;                   // +2 bits 7-1 (up to 4)
  C_BYTE_PARAM background_hunt_bit;               // +2 bit 1 (from 5)
  C_PREFERENTIAL_HUNT_PARAM preferential_hunt;    // +2 bits 3-2 (from 5)
  C_BYTE_PARAM hunt_reserved_b;                   // +2 bits 7-4 (5)
  C_NETWORK_INDEX_PARAM home_network;             // +2 bits 7-4 (from 6)
  C_BYTE_PARAM control_channel_category;          // +3 bits 1-0 (up to 5)
  C_BYTE_PARAM channel_voting_timer;              // +3 bits 7-2 (up to 5)
  C_BYTE_PARAM background_hunt;                   // +3 bits 1-0 (from 6)
  C_BYTE_PARAM hunt_reserved_c;                   // +3 bits 7-2 (from 6)
  C_WORD_PARAM registration_info;                 // +4 (up to 4)
  C_IMAGE_OFFSET_PARAM offset_96;                 // +4 (from 5)
  C_HOME_ZONE_PARAM home_zone;                    // +6
  C_IMAGE_OFFSET_PARAM offset_8f;                 // +8
  C_IMAGE_OFFSET_PARAM offset_8a;                 // +10
  C_CHECKSUM8_PARAM checksum;                     // +12

 private:
  // The items of bytes 2 and 3 in the version's layout, in image order.
  std::vector<C_PARAM*> LayoutItems(int version);
  // The items of the version's layout in the order they are validated and checked, up to the 0x96
  // offset or the registration info.
  std::vector<C_PARAM*> TestedItems(int version);
  // Whether the encoder writes the 0x8F record (or, up to version 1, the bare 0x89 list).
  bool WritesChannelData(int version) const;
};
