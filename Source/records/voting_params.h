#pragma once
// Record 0x95: the hunting and voting parameters of a trunked personality's network part (the
// counts FPP and MEP, the signal margins, the voting counts and timers, the system channel limits
// and option flags). A sub-record of record 0x83. It reads its own document's version when it
// decodes and validates, and is always written in the layout of version 10 and later: 25 bytes.

#include "params/network_rules.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_VOTING_PARAMS : public C_FRAMED_BLOCK<0x95> {
 public:
  // The version whose layout every write takes: the first whose radios define the configuration
  // bytes and keep the checksum.
  static constexpr int WRITTEN_LAYOUT = 10;

  explicit C_VOTING_PARAMS(CODEPLUG_CONTEXT* owner);
  // A copy set aside and put back within one document: a record of the same owner that takes the
  // other's items.
  C_VOTING_PARAMS(const C_VOTING_PARAMS& other) : C_VOTING_PARAMS(other.owner_) { copy_record(*this, other); }

  int WrittenForm(int) const override { return WRITTEN_LAYOUT; }

  C_FPP_MEP_PARAM fpp;
  C_FPP_MEP_PARAM mep;
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm1;
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm2;
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm3;
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm4;
  C_BYTE_PARAM ndd_sample_duration;
  C_STEP_SCALED_BYTE_PARAM tl;
  C_BYTE_PARAM th;
  C_BYTE_PARAM ns;
  C_STEP_SCALED_BYTE_PARAM lmvote;
  C_BYTE_PARAM nvote;
  C_BYTE_PARAM tvote;
  C_LOWEST_SYSTEM_CHANNEL_PARAM lowest_system_channel_no;
  C_HIGHEST_SYSTEM_CHANNEL_PARAM highest_system_channel_no;
  C_BYTE_PARAM user_absent_mode_enable;
  C_BYTE_PARAM rescan_last_channel;
  C_BYTE_PARAM suppress_pabx_lead_digit;
  C_BYTE_PARAM rssi_threshold_l0_mode;
  C_BYTE_PARAM preserve_vote_list;
  C_BYTE_PARAM control_chan_signal_level;
  C_BYTE_PARAM long_short_loop;
  C_BYTE_PARAM l2_parameter;
  C_BYTE_PARAM control_chan_relinq_delay;
  C_BYTE_PARAM item27;
  C_BYTE_PARAM item28;
  C_BYTE_PARAM item29;
  C_BYTE_PARAM radio_config_byte1_4a;
  C_BYTE_PARAM radio_config_byte2_4a;
  C_BYTE_PARAM radio_config_byte3_4a;
  C_BYTE_PARAM radio_config_byte4_4a;
  C_BYTE_PARAM radio_config_byte5_4a;
};
