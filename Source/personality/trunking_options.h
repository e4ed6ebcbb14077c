#pragma once
// Record 0xC0: the trunking options of a trunked personality (dynamic regrouping, control-channel
// selection, silent emergency, remote transmit, call include, the system-wide calls, the trunked
// channel spacing, the silent emergency call identity, CLIMP, the help-call duration, the block
// sizes of dialling plan 5 and the ranges of callable groups), 45 bytes from codeplug version 13
// (27 before, holding only the first flags and the block sizes). It owns the announcement group
// list 0xC1 (with 0xC2) and the five-digit lookup 0xC3.
//
// The block sizes belong to the network part, the other items to the personality part: the two
// partial validations judge the parts separately.

#include <array>
#include <vector>

#include "params/dialling_plan_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/unit_number_param.h"
#include "personality/announce_grp_number.h"
#include "personality/five_digit_lookup.h"
#include "records/block.h"

class C_TRUNKING_OPTIONS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0xC0;
  static constexpr int ITEMS_SIZE = 43;
  static constexpr int OLD_SKIPPED_BEFORE_BLOCKS = 8;   // bytes 3 to 10 of the older form
  static constexpr int OLD_SKIPPED_AFTER_OFFSET = 10;   // bytes 16 to 25 of the older form

  explicit C_TRUNKING_OPTIONS(CODEPLUG_CONTEXT* owner);
  C_TRUNKING_OPTIONS(const C_TRUNKING_OPTIONS&) = delete;
  // Copies every item's value (the offsets included) and the sub-records that are present.
  C_TRUNKING_OPTIONS& operator=(const C_TRUNKING_OPTIONS& other);

  void Decode(C_CURSOR& cursor) override;
  // Always the 45-byte form, whatever the target version.
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  void AddOptional() override;
  C_PARAM* FindItem(int field) override;

  // The network items (length, type, the block sizes, the channel spacing, the checksum).
  int ValidateNetworkPart(bool flag, C_ERROR_LIST* list);
  // Every other item, and the present sub-records.
  int ValidatePersonalityPart(bool flag, C_ERROR_LIST* list);

  C_ANNOUNCE_GRP_NUMBER announce_grp_number;   // 0xC1 with 0xC2
  C_FIVE_DIGIT_LOOKUP five_digit_lookup;       // 0xC3
  C_BYTE_PARAM length;                         // +0
  C_CONSTANT_BYTE_PARAM type;                  // +1
  C_BYTE_PARAM dyn_regroup_enable;             // +2 bit 7
  C_BYTE_PARAM pri_ctl_chan_selection;         // +2 bit 6
  C_BYTE_PARAM silent_emer_livemic_enabled;    // +2 bit 5
  C_BYTE_PARAM remote_transmit_enabled;        // +2 bit 4
  C_BYTE_PARAM oacsu_ring_tone_enabled;        // +2 bit 3
  C_BYTE_PARAM call_include;                   // +2 bit 2
  C_BYTE_PARAM flag_2_1;                       // +2 bit 1
  C_BYTE_PARAM flag_2_0;                       // +2 bit 0
  C_BYTE_PARAM emerg_syswd_call_enabled;       // +3 bit 7
  C_BYTE_PARAM priority_syswd_call_enabled;    // +3 bit 6
  C_BYTE_PARAM normal_syswd_call_enabled;      // +3 bit 5
  C_BYTE_PARAM own_group_manual_entry;         // +3 bit 4
  C_BYTE_PARAM flag_3_3;                       // +3 bit 3
  C_BYTE_PARAM flag_3_2;                       // +3 bit 2
  C_BYTE_PARAM trunked_chan_spacing;           // +3 bits 1-0
  C_WORD_PARAM silent_emer_call_id;            // +4-5
  C_BYTE_PARAM byte_6;                         // +6
  C_BYTE_PARAM byte_7;                         // +7
  C_WORD_PARAM climp;                          // +8-9
  C_BYTE_PARAM help_call_auto_tx_dur;          // +10
  C_BLOCK_SIZE_PARAM block_l_size;             // +11
  C_BLOCK_SIZE_PARAM block_m_size;             // +12
  C_BLOCK_SIZE_PARAM block_s_size;             // +13
  C_IMAGE_OFFSET_PARAM offset_c1;              // +14-15
  std::vector<C_CALLABLE_GROUP_LIMIT_PARAM> callable_groups;     // +16..23, L1 H1 .. L4 H4
  std::vector<C_CALLABLE_GROUP_27_PARAM> callable_groups_27;     // +24..39, words
  C_BYTE_PARAM skip_byte;                      // steps over bytes of the older form only
  C_BYTE_PARAM old_low_bits;                   // +2 bits 5-0 of the older form
  C_IMAGE_OFFSET_PARAM offset_c3;              // +40-41
  C_BYTE_PARAM value_42;                       // +42 bits 7-5
  C_BYTE_PARAM rssi_margin_level_lm5;          // +42 bits 4-0
  C_BYTE_PARAM byte_43;                        // +43
  C_CHECKSUM8_PARAM checksum;                  // +44

 private:
  // The items of bytes 2 to 13 of the current form from item 7 on, in image order.
  std::vector<C_PARAM*> ItemsToBlockSizes();
  // Every item in member order (the sub-records left out).
  std::vector<C_PARAM*> Items();
  // The items 29 to 44 (the callable group ranges).
  std::vector<C_PARAM*> CallableGroups();
};
