/*
 * Holds an options record of twelve bytes followed by a checksum, and converts its alert tone
 * between two forms. The image keeps an enable bit and a choice bit in byte 4, while
 * conv_alert_tone holds them as one level. Decode builds the level from the bits and encoding sets
 * the bits from the level, so a bit changed directly is lost at the next write.
 */
#include "personality/conv_options.h"

C_CONV_OPTIONS::C_CONV_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, LENGTH),
      type(owner, TYPE),
      pip_min_dtmf_tone_duration(owner, FIELD::PIP_MIN_DTMF_TONE_DURATION, 0, 255, 1, 0xFF, 3),
      pip_dtmf_intertone_duration(owner, FIELD::PIP_DTMF_INTERTONE_DURATION, 0, 255, 1, 0xFF, 3),
      byte4_high(owner, NO_FIELD, 0, 15, 1, 0xF0, 0),
      conv_option_board_enable(flag_item(owner, NO_FIELD, 0x08)),
      conv_alt_alert_tone(flag_item(owner, NO_FIELD, 0x04)),
      alert_tone_choice(flag_item(owner, NO_FIELD, 0x02)),
      alert_tone_enable(flag_item(owner, NO_FIELD, 0x01, 1)),
      conv_option_config_data(carried_byte(owner)),
      conv_r_prompt_lang(owner, FIELD::RADIO_PROMPT_LANGUAGE, 0, 9, 1, 0xFF, 9),
      conv_fixed_alert_volume(owner, NO_FIELD, 0, 255, 1, 0xFF, 128),
      byte8(carried_byte(owner)),
      byte9(carried_byte(owner)),
      byte10(carried_byte(owner)),
      byte11(carried_byte(owner)),
      checksum(owner),
      conv_alert_tone(carried_byte(owner)) {
  // The items of byte 4 run from the high bits down, since the one holding bit 0 moves on to byte
  // 5. The held level takes no image byte.
  layout_.Length(length)
      .Type(1, type)
      .Item(2, pip_min_dtmf_tone_duration)
      .Item(3, pip_dtmf_intertone_duration)
      .Item(4, byte4_high)                                                     // bits 7-4
      .Item(4, conv_option_board_enable).AlsoNamed(FIELD::CONV_OPTION_BOARD_ENABLE)  // bit 3
      .Item(4, conv_alt_alert_tone).AlsoNamed(FIELD::CONV_ALT_ALERT_TONE)     // bit 2
      .Item(4, alert_tone_choice)                                              // bit 1
      .Item(4, alert_tone_enable)                                              // bit 0
      .Held(5, conv_alert_tone).AlsoNamed(FIELD::CONV_ALERT_TONE)
      .Item(5, conv_option_config_data).AlsoNamed(FIELD::CONV_OPTION_CONFIG_DATA)
      .Item(6, conv_r_prompt_lang).FoundOnlyAs(FIELD::CONV_R_PROMPT_LANG)
      .Item(7, conv_fixed_alert_volume).AlsoNamed(FIELD::CONV_FIXED_ALERT_VOLUME)
      .Item(8, byte8)
      .Item(9, byte9)
      .Item(10, byte10)
      .Item(11, byte11)
      .Checksum(12, checksum);
}

void C_CONV_OPTIONS::Decode(C_CURSOR& cursor) {
  C_BLOCK::Decode(cursor);
  if (decode_aborted()) return;
  // Enable 1 with choice 1 gives level 2. Enable 0 gives level 0 whatever the choice bit, which is
  // then written back as 0.
  conv_alert_tone.SetValue(alert_tone_enable.GetValue() == 0 ? 0 : alert_tone_choice.GetValue() + 1);
}

void C_CONV_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int version) {
  // Must come before the layout is written, which takes the bits as they stand.
  AlertBitsFromLevel();
  EncodeLayout(cursor, version);
}

void C_CONV_OPTIONS::AlertBitsFromLevel() {
  const int level = conv_alert_tone.GetValue();
  alert_tone_enable.SetValue(level > 0 ? 1 : 0);
  alert_tone_choice.SetValue(level > 1 ? 1 : 0);
}
