/*
 * Describes one record as a table of fields, which the base class's layout then works from. The
 * constructor does this in two passes: the initializers give each field its range, step and bit
 * mask, and the layout chain gives it an offset and the versions it applies to. A qualifier such
 * as Since or TestedSince belongs to the item just before it in the chain. Fields in one byte
 * repeat its offset and must have masks that do not overlap, so a change to a mask has to be
 * checked against its neighbours.
 */
#include "records/voting_params.h"

#include "params/rule_support.h"

// The numbers are minimum, maximum, step and mask. The RSSI margins run from 0 to 42 by 6, eight
// values, which fit four bits only as step counts; TL's 320 likewise exceeds a byte. FPP and MEP
// stop at 10 though four bits reach 15: 0x3A at +2 is MEP 3 and FPP 10. Four fields are placed
// twice, split at version 7, so both limits must move together. Version 6 has item28 at +15 and
// item29 at +16; version 7 has them at +17 and +18. Both forms fill +2 to +23, which keeps the
// checksum at +24.
C_VOTING_PARAMS::C_VOTING_PARAMS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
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
      user_absent_mode_enable(switch_item(owner, FIELD::USER_ABSENT_MODE_ENABLE, 0x01)),
      rescan_last_channel(flag_item(owner, FIELD::RESCAN_LAST_CHANNEL, 0x02)),
      suppress_pabx_lead_digit(switch_item(owner, FIELD::SUPPRESS_PABX_LEAD_DIGIT, 0x04)),
      rssi_threshold_l0_mode(switch_item(owner, FIELD::RSSI_THRESHOLD_L0_MODE, 0x08)),
      preserve_vote_list(switch_item(owner, FIELD::PRESERVE_VOTE_LIST, 0x10)),
      control_chan_signal_level(switch_item(owner, FIELD::CONTROL_CHAN_SIGNAL_LEVEL, 0x20)),
      long_short_loop(flag_item(owner, FIELD::LONG_SHORT_LOOP, 0x40)),
      l2_parameter(flag_item(owner, FIELD::L2_PARAMETER, 0x80)),
      control_chan_relinq_delay(owner, FIELD::CONTROL_CHAN_RELINQ_DELAY, 0, 15, 1, 0x0F, START_AT_MIN),
      item27(owner, NO_FIELD, 0, 15, 1, 0xF0, START_AT_MIN),
      item28(carried_byte(owner)),
      item29(carried_byte(owner)),
      radio_config_byte1_4a(owner, FIELD::RADIO_CONFIG_BYTE1_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte2_4a(owner, FIELD::RADIO_CONFIG_BYTE2_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte3_4a(owner, FIELD::RADIO_CONFIG_BYTE3_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte4_4a(owner, FIELD::RADIO_CONFIG_BYTE4_4A, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_config_byte5_4a(owner, FIELD::RADIO_CONFIG_BYTE5_4A, 0, 255, 1, 0xFF, START_AT_MIN) {
  // Below version 7 the two unnamed bytes stand where the flag bytes do later, and the flag bytes
  // behind them are not read. FPP, MEP, the vote counts and the system channels are tested from
  // version 6. Older radios leave the configuration bytes undefined (they read as 0) and do not
  // keep the checksum up to date below version 10.
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, mep).TestedSince(6)  // bits 7-4
      .Item(2, fpp).TestedSince(6).ValidatedAhead()  // bits 3-0; the check tests MEP first
      .Item(3, rssi_margin_level_lm2)  // bits 7-4
      .Item(3, rssi_margin_level_lm1)  // bits 3-0
      .Item(4, rssi_margin_level_lm4)  // bits 7-4
      .Item(4, rssi_margin_level_lm3)  // bits 3-0
      .Item(5, ndd_sample_duration)
      .Item(6, tl)
      .Item(7, th)
      .Item(8, lmvote).TestedSince(6)  // bits 7-4
      .Item(8, ns)                     // bits 3-0
      .Item(9, nvote).TestedSince(6)
      .Item(10, tvote).TestedSince(6)
      .Item(11, lowest_system_channel_no).TestedSince(6)
      .Item(13, highest_system_channel_no).TestedSince(6)
      .Item(15, l2_parameter).Since(7)               // bit 7
      .Item(15, long_short_loop).Since(7)            // bit 6
      .Item(15, control_chan_signal_level).Since(7)  // bit 5
      .Item(15, preserve_vote_list).Since(7)         // bit 4
      .Item(15, rssi_threshold_l0_mode).Since(7)     // bit 3
      .Item(15, suppress_pabx_lead_digit).Since(7)   // bit 2
      .Item(15, rescan_last_channel).Since(7)        // bit 1
      .Item(15, user_absent_mode_enable).Since(7)    // bit 0
      .Item(16, item27).Since(7)                     // bits 7-4
      .Item(16, control_chan_relinq_delay).Since(7)  // bits 3-0
      .Item(17, item28).Since(7)
      .Item(18, item29).Since(7)
      .Item(15, item28).Until(7)
      .Item(16, item29).Until(7)
      .Item(17, user_absent_mode_enable).Until(7).ReadSince(7)    // the first flag byte, passed over
      .Item(18, control_chan_relinq_delay).Until(7).ReadSince(7)  // the second
      .Item(19, radio_config_byte1_4a).ReadSince(WRITTEN_LAYOUT, 0)
      .Item(20, radio_config_byte2_4a).ReadSince(WRITTEN_LAYOUT, 0)
      .Item(21, radio_config_byte3_4a).ReadSince(WRITTEN_LAYOUT, 0)
      .Item(22, radio_config_byte4_4a).ReadSince(WRITTEN_LAYOUT, 0)
      .Item(23, radio_config_byte5_4a).ReadSince(WRITTEN_LAYOUT, 0)
      .Checksum(24, checksum).TestedSince(WRITTEN_LAYOUT);
}

