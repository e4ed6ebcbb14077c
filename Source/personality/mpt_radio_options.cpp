/*
 * Lays out the 29-byte radio options record and keeps two groups of its items consistent. The
 * constructor gives each item its bit mask, range or starting value and then its place in the
 * layout. Decode runs the common block read and afterwards corrects the alert volume values, while
 * EncodeForVersion refreshes three enable bits from the alert tones record before it writes the
 * layout. Both change the items in memory, so whoever reads them later sees the adjusted values,
 * not the ones first stored.
 */
#include "personality/mpt_radio_options.h"

#include "params/rule_support.h"
#include "personality/alert_tones.h"

namespace {
// Serves both as the step item's starting value and as its replacement in Decode, so it has to
// stay within that item's range of 5 to 60.
constexpr int DEFAULT_STEP_SIZE = 20;
constexpr int VERSION_12_VOLUME = 128;
}  // namespace

// The alert tones pointer is kept and read again on every encode, so that record must outlive this
// one unless the pointer is null. Items sharing a byte need masks that do not overlap: in byte 2,
// 0xFC, 0x02 and 0x01 add up to 0xFF, which leaves 63 as the largest value of the upper six bits.
C_MPT_RADIO_OPTIONS::C_MPT_RADIO_OPTIONS(CODEPLUG_CONTEXT* owner, const C_ALERT_TONES* tones)
    : C_FRAMED_BLOCK(owner),
      radio_options_reserved_a(owner, NO_FIELD, 0, 63, 1, 0xFC, START_AT_MIN),
      alt_tones_vol_escalating(flag_item(owner, NO_FIELD, 0x02)),
      alt_tones_vol_tone_set(flag_item(owner, NO_FIELD, 0x01)),
      alt_tones_vol_e_step_size(owner, FIELD::ALT_TONES_VOL_E_STEP_SIZE, 5, 60, 1, 0xFF, DEFAULT_STEP_SIZE),
      alt_tones_vol_fixed_vol(carried_byte(owner)),
      alt_tones_vol_e_max_vol(carried_byte(owner)),
      radio_options_reserved_bit(flag_item(owner, NO_FIELD, 0x80)),
      car_radio_mute(flag_item(owner, FIELD::CAR_RADIO_MUTE, 0x40)),
      range_alert_enable(flag_item(owner, FIELD::RANGE_ALERT_ENABLE, 0x20)),
      option_board_enable(flag_item(owner, FIELD::OPTION_BOARD_ENABLE, 0x10)),
      voice_storage_warn_enable_bit(flag_item(owner, FIELD::VOICE_STORAGE_WARN_ALRT_ENA, 0x08)),
      voice_storage_full_enable_bit(flag_item(owner, FIELD::VOICE_STORAGE_FULL_ALRT_ENA, 0x04)),
      voice_storage_rec_enable_bit(flag_item(owner, FIELD::VOICE_STORAGE_REC_ALERT_ENA, 0x02)),
      voice_storage_enable(flag_item(owner, FIELD::VOICE_STORAGE_ENABLE, 0x01)),
      option_board_index(carried_byte(owner)),
      external_alarm_timer(owner, FIELD::EXTERNAL_ALARM_TIMER, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_options_reserved_b(owner, NO_FIELD, 0, 63, 1, 0xFC, START_AT_MIN),
      low_level_expansion_enable(flag_item(owner, FIELD::LOW_LEVEL_EXPANSION_ENABLE, 0x02, 1)),
      companding_enable(flag_item(owner, FIELD::COMPANDING_ENABLE, 0x01)),
      radio_options_reserved_byte_a(carried_byte(owner)),
      radio_options_reserved_byte_b(carried_byte(owner)),
      radio_options_reserved_c(owner, NO_FIELD, 0, 127, 1, 0xFC, START_AT_MIN),
      tgs_option_enable(flag_item(owner, FIELD::TGS_OPTION_ENABLE, 0x01)),
      user_editable_contact_list(flag_item(owner, FIELD::USER_EDITABLE_CONTACT_LIST, 0x02)),
      radio_options_reserved_d(owner, NO_FIELD, 0, 127, 1, 0xFE, START_AT_MIN),
      network_operator_dial_enab(flag_item(owner, FIELD::NETWORK_OPERATOR_DIAL_ENAB, 0x01)),
      idle_free_text_message(owner, FIELD::IDLE_FREE_TEXT_MESSAGE, 14, CHAR_CLASS::DOUBLE_BYTE),
      tones_(tones) {
  idle_free_text_message.SetText("READY");
  // The idle text fills bytes 14 to 27, which puts the checksum at byte 28. The three
  // voice-storage bits are found only under NO_FIELD because their field numbers name levels in
  // the alert tones record, and a lookup by field must not end at the bits.
  layout_.Length(length)
      .Type(1, type)
      .Item(2, radio_options_reserved_a)                                               // bits 7-2
      .Item(2, alt_tones_vol_escalating).AlsoNamed(FIELD::ALT_TONES_VOL_ESCALATING)   // bit 1
      .Item(2, alt_tones_vol_tone_set).AlsoNamed(FIELD::ALT_TONES_VOL_TONE_SET)       // bit 0
      .Item(3, alt_tones_vol_e_step_size)
      .Item(4, alt_tones_vol_fixed_vol).AlsoNamed(FIELD::ALT_TONES_VOL_FIXED_VOL)
      .Item(5, alt_tones_vol_e_max_vol).AlsoNamed(FIELD::ALT_TONES_VOL_E_MAX_VOL)
      .Item(6, radio_options_reserved_bit)                          // bit 7
      .Item(6, car_radio_mute)                                      // bit 6
      .Item(6, range_alert_enable)                                  // bit 5
      .Item(6, option_board_enable)                                 // bit 4
      .Item(6, voice_storage_warn_enable_bit).FoundOnlyAs(NO_FIELD)  // bit 3
      .Item(6, voice_storage_full_enable_bit).FoundOnlyAs(NO_FIELD)  // bit 2
      .Item(6, voice_storage_rec_enable_bit).FoundOnlyAs(NO_FIELD)   // bit 1
      .Item(6, voice_storage_enable)                                // bit 0
      .Item(7, option_board_index).AlsoNamed(FIELD::OPTION_BOARD_INDEX)
      .Item(8, external_alarm_timer)
      .Item(9, radio_options_reserved_b)    // bits 7-2
      .Item(9, low_level_expansion_enable)  // bit 1
      .Item(9, companding_enable)           // bit 0
      .Item(10, radio_options_reserved_byte_a)
      .Item(11, radio_options_reserved_byte_b)
      .Item(12, radio_options_reserved_c)    // bits 7-2
      .Item(12, user_editable_contact_list)  // bit 1
      .Item(12, tgs_option_enable)           // bit 0
      .Item(13, radio_options_reserved_d)    // bits 7-1
      .Item(13, network_operator_dial_enab)  // bit 0
      .Item(14, idle_free_text_message)      // 14 characters
      .Checksum(28, checksum);
}

void C_MPT_RADIO_OPTIONS::Decode(C_CURSOR& cursor) {
  C_BLOCK::Decode(cursor);
  // The corrections below apply only to a record whose read was not aborted.
  if (decode_aborted()) return;
  // Zero lies below the item's minimum of 5. A stored 0 becomes 20, while a stored 35 stays.
  if (alt_tones_vol_e_step_size.GetValue() == 0) alt_tones_vol_e_step_size.SetValue(DEFAULT_STEP_SIZE);
  // At version 12 the stored bytes 3, 4 and 5 are ignored whatever they hold, and the items end as
  // 20, 128 and 128. The two flags in byte 2 stay as read.
  if (document_version(owner_) == 12) {
    alt_tones_vol_e_step_size.SetValue(DEFAULT_STEP_SIZE);
    alt_tones_vol_fixed_vol.SetValue(VERSION_12_VOLUME);
    alt_tones_vol_e_max_vol.SetValue(VERSION_12_VOLUME);
  }
}

void C_MPT_RADIO_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int version) {
  // With a tones record, a value set directly on these bits is lost here; without one, they are
  // written as they stand.
  if (tones_) {
    // the voice-storage alert tones are on when their level is above 0
    voice_storage_warn_enable_bit.SetValue(tones_->Level(FIELD::VOICE_STORAGE_WARN_ALRT_ENA) > 0 ? 1 : 0);
    voice_storage_full_enable_bit.SetValue(tones_->Level(FIELD::VOICE_STORAGE_FULL_ALRT_ENA) > 0 ? 1 : 0);
    voice_storage_rec_enable_bit.SetValue(tones_->Level(FIELD::VOICE_STORAGE_REC_ALERT_ENA) > 0 ? 1 : 0);
  }
  // Has to follow the updates above, since it writes the values the items hold at this moment.
  EncodeLayout(cursor, version);
}
