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

#include "params/dialling_plan_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/unit_number_param.h"
#include "personality/announce_grp_number.h"
#include "personality/five_digit_lookup.h"
#include "records/block.h"

class C_TRUNKING_OPTIONS : public C_FRAMED_BLOCK<0xC0> {
 public:
  static constexpr int OLD_SKIPPED_BEFORE_BLOCKS = 8;   // bytes 3 to 10 of the older form
  static constexpr int OLD_SKIPPED_AFTER_OFFSET = 10;   // bytes 16 to 25 of the older form
  static constexpr int FORM_VERSION = 13;               // the first version whose images hold 45 bytes

  explicit C_TRUNKING_OPTIONS(CODEPLUG_CONTEXT* owner);

  // The 45-byte form is validated and checked at every version: it is what the record writes.
  int Validate(bool flag, C_ERROR_LIST* list) override { return ValidateLayout(FORM_VERSION, flag, list); }
  int Check(bool flag) override { return CheckLayout(FORM_VERSION, flag); }
  // Every item's value (the offsets included) and the lists whose offsets are present.
  void CopyRecord(const C_BLOCK& other) override;
  // Empties the announcement groups only.
  void RemoveOptional() override;

  // The network items (length, type, the block sizes, the channel spacing, the checksum).
  int ValidateNetworkPart(bool flag, C_ERROR_LIST* list);
  // Every other item, and the present sub-records.
  int ValidatePersonalityPart(bool flag, C_ERROR_LIST* list);

  C_ANNOUNCE_GRP_NUMBER announce_grp_number;   // 0xC1 with 0xC2
  C_FIVE_DIGIT_LOOKUP five_digit_lookup;       // 0xC3
  C_BYTE_PARAM dyn_regroup_enable;
  C_BYTE_PARAM pri_ctl_chan_selection;
  C_BYTE_PARAM silent_emer_livemic_enabled;
  C_BYTE_PARAM remote_transmit_enabled;
  C_BYTE_PARAM oacsu_ring_tone_enabled;
  C_BYTE_PARAM call_include;
  C_BYTE_PARAM flag_2_1;
  C_BYTE_PARAM flag_2_0;
  C_BYTE_PARAM emerg_syswd_call_enabled;
  C_BYTE_PARAM priority_syswd_call_enabled;
  C_BYTE_PARAM normal_syswd_call_enabled;
  C_BYTE_PARAM own_group_manual_entry;
  C_BYTE_PARAM flag_3_3;
  C_BYTE_PARAM flag_3_2;
  C_BYTE_PARAM trunked_chan_spacing;
  C_WORD_PARAM silent_emer_call_id;
  C_BYTE_PARAM byte_6;
  C_BYTE_PARAM byte_7;
  C_WORD_PARAM climp;
  C_BYTE_PARAM help_call_auto_tx_dur;
  C_BLOCK_SIZE_PARAM block_l_size;
  C_BLOCK_SIZE_PARAM block_m_size;
  C_BLOCK_SIZE_PARAM block_s_size;
  C_IMAGE_OFFSET_PARAM offset_c1;
  std::array<C_CALLABLE_GROUP_LIMIT_PARAM, 8> callable_groups;  // L1 H1 .. L4 H4
  std::array<C_CALLABLE_GROUP_27_PARAM, 8> callable_groups_27;
  C_BYTE_PARAM skip_byte;     // the byte of a version-12 image where the type stands
  C_BYTE_PARAM old_low_bits;  // bits 5-0 of byte 2 in the older form
  C_BYTE_ARRAY_PARAM old_bytes_3;   // bytes 3 to 10 of the older form, passed over
  C_BYTE_ARRAY_PARAM old_bytes_16;  // bytes 16 to 25 of the older form, passed over
  C_IMAGE_OFFSET_PARAM offset_c3;
  C_BYTE_PARAM value_42;
  C_BYTE_PARAM rssi_margin_level_lm5;
  C_BYTE_PARAM byte_43;
};
