#pragma once
// Record 0x95: the hunting and voting parameters of a trunked personality's network part (the
// counts FPP and MEP, the signal margins, the voting counts and timers, the system channel limits
// and option flags). A sub-record of record 0x83. It reads its own document's version when it
// decodes and validates, and is always written in the layout of version 10 and later: 25 bytes.

#include <array>

#include "params/network_rules.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_VOTING_PARAMS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x95;
  static constexpr int ITEMS_SIZE = 23;  // the length byte's value

  explicit C_VOTING_PARAMS(CODEPLUG_CONTEXT* owner);
  // Member-wise, owner included: a copy set aside and put back within one document.
  C_VOTING_PARAMS(const C_VOTING_PARAMS&) = default;
  // Copies every item's value; the owner stays.
  C_VOTING_PARAMS& operator=(const C_VOTING_PARAMS& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override {}
  void AddOptional() override {}
  C_PARAM* FindItem(int field) override;

  C_BYTE_PARAM length;                            // +0
  C_CONSTANT_BYTE_PARAM type;                     // +1
  C_FPP_MEP_PARAM fpp;                            // +2  bits 3-0
  C_FPP_MEP_PARAM mep;                            // +2  bits 7-4
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm1;  // +3  bits 3-0
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm2;  // +3  bits 7-4
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm3;  // +4  bits 3-0
  C_STEP_SCALED_BYTE_PARAM rssi_margin_level_lm4;  // +4  bits 7-4
  C_BYTE_PARAM ndd_sample_duration;               // +5
  C_STEP_SCALED_BYTE_PARAM tl;                    // +6
  C_BYTE_PARAM th;                                // +7
  C_BYTE_PARAM ns;                                // +8  bits 3-0
  C_STEP_SCALED_BYTE_PARAM lmvote;                // +8  bits 7-4
  C_BYTE_PARAM nvote;                             // +9
  C_BYTE_PARAM tvote;                             // +10
  C_LOWEST_SYSTEM_CHANNEL_PARAM lowest_system_channel_no;    // +11 word
  C_HIGHEST_SYSTEM_CHANNEL_PARAM highest_system_channel_no;  // +13 word
  C_BYTE_PARAM user_absent_mode_enable;           // +15 bit 0 (from version 7)
  C_BYTE_PARAM rescan_last_channel;               // +15 bit 1
  C_BYTE_PARAM suppress_pabx_lead_digit;          // +15 bit 2
  C_BYTE_PARAM rssi_threshold_l0_mode;            // +15 bit 3
  C_BYTE_PARAM preserve_vote_list;                // +15 bit 4
  C_BYTE_PARAM control_chan_signal_level;         // +15 bit 5
  C_BYTE_PARAM long_short_loop;                   // +15 bit 6
  C_BYTE_PARAM l2_parameter;                      // +15 bit 7
  C_BYTE_PARAM control_chan_relinq_delay;         // +16 bits 3-0 (from version 7)
  C_BYTE_PARAM item27;                            // +16 bits 7-4 (from version 7)
  C_BYTE_PARAM item28;                            // +17 (below version 7: +15)
  C_BYTE_PARAM item29;                            // +18 (below version 7: +16)
  C_BYTE_PARAM radio_config_byte1_4a;             // +19 (read as 0 below version 10)
  C_BYTE_PARAM radio_config_byte2_4a;             // +20
  C_BYTE_PARAM radio_config_byte3_4a;             // +21
  C_BYTE_PARAM radio_config_byte4_4a;             // +22
  C_BYTE_PARAM radio_config_byte5_4a;             // +23
  C_CHECKSUM8_PARAM checksum;                     // +24

 private:
  // Every item in member order.
  std::array<C_PARAM*, 35> Items();
  // The ten items that take part in validation only from version 6.
  bool FromVersion6(const C_PARAM* item) const;
};
