#include "records/voting_params.h"

#include "params/rule_support.h"

C_VOTING_PARAMS::C_VOTING_PARAMS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 23, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      fpp(owner, FIELD::FPP, 0, 10, 1, 0x0F, START_AT_MIN),
      mep(owner, FIELD::MEP, 0, 10, 1, 0xF0, START_AT_MIN),
      rssi_margin_level_lm1(owner, FIELD::RSSI_MARGIN_LEVEL_LM1, 0, 42, 6, 0x0F),
      rssi_margin_level_lm2(owner, FIELD::RSSI_MARGIN_LEVEL_LM2, 0, 42, 6, 0xF0),
      rssi_margin_level_lm3(owner, FIELD::RSSI_MARGIN_LEVEL_LM3, 0, 42, 6, 0x0F),
      rssi_margin_level_lm4(owner, FIELD::RSSI_MARGIN_LEVEL_LM4, 0, 42, 6, 0xF0),
      ndd_sample_duration(owner, FIELD::NDD_SAMPLE_DURATION, 1, 100, 1, 0xFF, START_AT_MIN),
      tl(owner, FIELD::TL, 10, 320, 10, 0xFF),
      th(owner, FIELD::TH, 1, 100, 1, 0xFF, START_AT_MIN),
      ns(owner, FIELD::NS, 1, 10, 1, 0x0F, START_AT_MIN),
      lmvote(owner, FIELD::LMVOTE, 0, 42, 6, 0xF0),
      nvote(owner, FIELD::NVOTE, 1, 16, 1, 0xFF, START_AT_MIN),
      tvote(owner, FIELD::TVOTE, 1, 16, 1, 0xFF, START_AT_MIN),
      lowest_system_channel_no(owner, FIELD::LOWEST_SYSTEM_CHANNEL_NO, 1, 1023, 1, 0xFFFF, START_AT_MIN),
      highest_system_channel_no(owner, FIELD::HIGHEST_SYSTEM_CHANNEL_NO, 1, 1023, 1, 0xFFFF, START_AT_MIN),
      user_absent_mode_enable(owner, FIELD::USER_ABSENT_MODE_ENABLE, 0, 1, -1, 0x01, START_AT_MIN),
      rescan_last_channel(owner, FIELD::RESCAN_LAST_CHANNEL, 0, 1, 1, 0x02, START_AT_MIN),
      suppress_pabx_lead_digit(owner, FIELD::SUPPRESS_PABX_LEAD_DIGIT, 0, 1, -1, 0x04, START_AT_MIN),
      rssi_threshold_l0_mode(owner, FIELD::RSSI_THRESHOLD_L0_MODE, 0, 1, -1, 0x08, START_AT_MIN),
      preserve_vote_list(owner, FIELD::PRESERVE_VOTE_LIST, 0, 1, -1, 0x10, START_AT_MIN),
      control_chan_signal_level(owner, FIELD::CONTROL_CHAN_SIGNAL_LEVEL, 0, 1, -1, 0x20, START_AT_MIN),
      long_short_loop(owner, FIELD::LONG_SHORT_LOOP, 0, 1, 1, 0x40, START_AT_MIN),
      l2_parameter(owner, FIELD::L2_PARAMETER, 0, 1, 1, 0x80, START_AT_MIN),
      control_chan_relinq_delay(owner, FIELD::CONTROL_CHAN_RELINQ_DELAY, 0, 15, 1, 0x0F, START_AT_MIN),
      item27(owner, NO_FIELD, 0, 15, 1, 0xF0, START_AT_MIN),
      item28(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      item29(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte1_4a(owner, FIELD::RADIO_CONFIG_BYTE1_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte2_4a(owner, FIELD::RADIO_CONFIG_BYTE2_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte3_4a(owner, FIELD::RADIO_CONFIG_BYTE3_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte4_4a(owner, FIELD::RADIO_CONFIG_BYTE4_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte5_4a(owner, FIELD::RADIO_CONFIG_BYTE5_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      checksum(owner) {}

std::array<C_PARAM*, 35> C_VOTING_PARAMS::Items() {
  return {&length,
          &type,
          &fpp,
          &mep,
          &rssi_margin_level_lm1,
          &rssi_margin_level_lm2,
          &rssi_margin_level_lm3,
          &rssi_margin_level_lm4,
          &ndd_sample_duration,
          &tl,
          &th,
          &ns,
          &lmvote,
          &nvote,
          &tvote,
          &lowest_system_channel_no,
          &highest_system_channel_no,
          &user_absent_mode_enable,
          &rescan_last_channel,
          &suppress_pabx_lead_digit,
          &rssi_threshold_l0_mode,
          &preserve_vote_list,
          &control_chan_signal_level,
          &long_short_loop,
          &l2_parameter,
          &control_chan_relinq_delay,
          &item27,
          &item28,
          &item29,
          &radio_config_byte1_4a,
          &radio_config_byte2_4a,
          &radio_config_byte3_4a,
          &radio_config_byte4_4a,
          &radio_config_byte5_4a,
          &checksum};
}

bool C_VOTING_PARAMS::FromVersion6(const C_PARAM* item) const {
  return item == &fpp || item == &mep || item == &lmvote || item == &nvote || item == &tvote ||
         item == &lowest_system_channel_no || item == &highest_system_channel_no;
}

C_VOTING_PARAMS& C_VOTING_PARAMS::operator=(const C_VOTING_PARAMS& other) {
  if (this == &other) return *this;
  auto mine = Items();
  auto theirs = const_cast<C_VOTING_PARAMS&>(other).Items();
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  return *this;
}

C_PARAM* C_VOTING_PARAMS::FindItem(int field) {
  for (C_PARAM* item : Items()) {
    if (field != NO_FIELD && item->GetField() == field) return item;
  }
  return nullptr;
}

void C_VOTING_PARAMS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  const int version = document_version(owner_);
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  mep.Decode(cursor);                    // +2  bits 7-4
  fpp.Decode(cursor);                    // +2  bits 3-0
  rssi_margin_level_lm2.Decode(cursor);  // +3  bits 7-4
  rssi_margin_level_lm1.Decode(cursor);  // +3  bits 3-0
  rssi_margin_level_lm4.Decode(cursor);  // +4  bits 7-4
  rssi_margin_level_lm3.Decode(cursor);  // +4  bits 3-0
  ndd_sample_duration.Decode(cursor);    // +5
  tl.Decode(cursor);                     // +6
  th.Decode(cursor);                     // +7
  lmvote.Decode(cursor);                 // +8  bits 7-4
  ns.Decode(cursor);                     // +8  bits 3-0
  nvote.Decode(cursor);                  // +9
  tvote.Decode(cursor);                  // +10
  lowest_system_channel_no.Decode(cursor);   // +11
  highest_system_channel_no.Decode(cursor);  // +13
  if (version >= 7) {
    l2_parameter.Decode(cursor);               // +15 bit 7
    long_short_loop.Decode(cursor);            // +15 bit 6
    control_chan_signal_level.Decode(cursor);  // +15 bit 5
    preserve_vote_list.Decode(cursor);         // +15 bit 4
    rssi_threshold_l0_mode.Decode(cursor);     // +15 bit 3
    suppress_pabx_lead_digit.Decode(cursor);   // +15 bit 2
    rescan_last_channel.Decode(cursor);        // +15 bit 1
    user_absent_mode_enable.Decode(cursor);    // +15 bit 0
    item27.Decode(cursor);                     // +16 bits 7-4
    control_chan_relinq_delay.Decode(cursor);  // +16 bits 3-0
  }
  item28.Decode(cursor);  // +17 (+15 below version 7)
  item29.Decode(cursor);  // +18 (+16 below version 7)
  if (version < 7 && cursor.Need(2)) cursor.Advance(2);  // +17, +18 not read
  radio_config_byte1_4a.Decode(cursor);  // +19
  radio_config_byte2_4a.Decode(cursor);  // +20
  radio_config_byte3_4a.Decode(cursor);  // +21
  radio_config_byte4_4a.Decode(cursor);  // +22
  radio_config_byte5_4a.Decode(cursor);  // +23
  if (decode_aborted()) return;
  if (version >= 10) {
    checksum.DecodeChecksum(start, cursor);  // +24
  } else {
    // Older radios leave these bytes undefined and their checksum is not kept up to date.
    for (C_BYTE_PARAM* config : {&radio_config_byte1_4a, &radio_config_byte2_4a, &radio_config_byte3_4a,
                                 &radio_config_byte4_4a, &radio_config_byte5_4a}) {
      config->SetValue(0);
    }
    checksum.Refresh(cursor, start, cursor.Position());
    if (cursor.Need(1)) cursor.Advance(1);  // +24
  }
}

void C_VOTING_PARAMS::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);                 // +0
  type.Encode(cursor);                   // +1
  mep.Encode(cursor);                    // +2  bits 7-4
  fpp.Encode(cursor);                    // +2  bits 3-0
  rssi_margin_level_lm2.Encode(cursor);  // +3  bits 7-4
  rssi_margin_level_lm1.Encode(cursor);  // +3  bits 3-0
  rssi_margin_level_lm4.Encode(cursor);  // +4  bits 7-4
  rssi_margin_level_lm3.Encode(cursor);  // +4  bits 3-0
  ndd_sample_duration.Encode(cursor);    // +5
  tl.Encode(cursor);                     // +6
  th.Encode(cursor);                     // +7
  lmvote.Encode(cursor);                 // +8  bits 7-4
  ns.Encode(cursor);                     // +8  bits 3-0
  nvote.Encode(cursor);                  // +9
  tvote.Encode(cursor);                  // +10
  lowest_system_channel_no.Encode(cursor);   // +11
  highest_system_channel_no.Encode(cursor);  // +13
  l2_parameter.Encode(cursor);               // +15 bit 7
  long_short_loop.Encode(cursor);            // +15 bit 6
  control_chan_signal_level.Encode(cursor);  // +15 bit 5
  preserve_vote_list.Encode(cursor);         // +15 bit 4
  rssi_threshold_l0_mode.Encode(cursor);     // +15 bit 3
  suppress_pabx_lead_digit.Encode(cursor);   // +15 bit 2
  rescan_last_channel.Encode(cursor);        // +15 bit 1
  user_absent_mode_enable.Encode(cursor);    // +15 bit 0
  item27.Encode(cursor);                     // +16 bits 7-4
  control_chan_relinq_delay.Encode(cursor);  // +16 bits 3-0
  item28.Encode(cursor);                 // +17
  item29.Encode(cursor);                 // +18
  radio_config_byte1_4a.Encode(cursor);  // +19
  radio_config_byte2_4a.Encode(cursor);  // +20
  radio_config_byte3_4a.Encode(cursor);  // +21
  radio_config_byte4_4a.Encode(cursor);  // +22
  radio_config_byte5_4a.Encode(cursor);  // +23
  checksum.EncodeChecksum(start, cursor);  // +24
}

int C_VOTING_PARAMS::Size(bool with_headers) { return ITEMS_SIZE + (with_headers ? 2 : 0); }

int C_VOTING_PARAMS::Validate(bool, C_ERROR_LIST* list) {
  const bool version6 = document_version(owner_) >= 6;
  int valid = 1;
  for (C_PARAM* item : Items()) {
    if (!version6 && FromVersion6(item)) continue;
    if (!item->ValidateItem(list)) valid = 0;
  }
  return valid;
}

int C_VOTING_PARAMS::Check(bool) {
  const bool version6 = document_version(owner_) >= 6;
  CHECK_TALLY tally;
  for (C_PARAM* item : Items()) {
    if (!version6 && FromVersion6(item)) continue;
    if (item == &fpp) continue;  // tested after MEP
    tally.Item(item->CheckItem());
    if (item == &mep) tally.Item(fpp.CheckItem());
  }
  return tally.Answer();
}
