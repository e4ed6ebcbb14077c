#include "personality/conv_options.h"

C_CONV_OPTIONS::C_CONV_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, LENGTH),
      type(owner, TYPE),
      pip_min_dtmf_tone_duration(owner, FIELD::PIP_MIN_DTMF_TONE_DURATION, 0, 255, 1, 0xFF, 3),
      pip_dtmf_intertone_duration(owner, FIELD::PIP_DTMF_INTERTONE_DURATION, 0, 255, 1, 0xFF, 3),
      byte4_high(owner, NO_FIELD, 0, 15, 1, 0xF0, 0),
      conv_option_board_enable(owner, NO_FIELD, 0, 1, 1, 0x08, 0),
      conv_alt_alert_tone(owner, NO_FIELD, 0, 1, 1, 0x04, 0),
      alert_tone_choice(owner, NO_FIELD, 0, 1, 1, 0x02, 0),
      alert_tone_enable(owner, NO_FIELD, 0, 1, 1, 0x01, 1),
      conv_option_config_data(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      conv_r_prompt_lang(owner, FIELD::RADIO_PROMPT_LANGUAGE, 0, 9, 1, 0xFF, 9),
      conv_fixed_alert_volume(owner, NO_FIELD, 0, 255, 1, 0xFF, 128),
      byte8(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte9(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte10(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte11(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner),
      conv_alert_tone(owner, NO_FIELD, 0, 255, 1, 0xFF, 0) {}

C_CONV_OPTIONS& C_CONV_OPTIONS::operator=(const C_CONV_OPTIONS& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  pip_min_dtmf_tone_duration.CopyFrom(other.pip_min_dtmf_tone_duration);
  pip_dtmf_intertone_duration.CopyFrom(other.pip_dtmf_intertone_duration);
  byte4_high.CopyFrom(other.byte4_high);
  conv_option_board_enable.CopyFrom(other.conv_option_board_enable);
  conv_alt_alert_tone.CopyFrom(other.conv_alt_alert_tone);
  alert_tone_choice.CopyFrom(other.alert_tone_choice);
  alert_tone_enable.CopyFrom(other.alert_tone_enable);
  conv_alert_tone.CopyFrom(other.conv_alert_tone);
  conv_option_config_data.CopyFrom(other.conv_option_config_data);
  conv_r_prompt_lang.CopyFrom(other.conv_r_prompt_lang);
  conv_fixed_alert_volume.CopyFrom(other.conv_fixed_alert_volume);
  byte8.CopyFrom(other.byte8);
  byte9.CopyFrom(other.byte9);
  byte10.CopyFrom(other.byte10);
  byte11.CopyFrom(other.byte11);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_CONV_OPTIONS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  pip_min_dtmf_tone_duration.Decode(cursor);       // +2
  pip_dtmf_intertone_duration.Decode(cursor);      // +3
  byte4_high.Decode(cursor);                       // +4 bits 7-4
  conv_option_board_enable.Decode(cursor);         // +4 bit 3
  conv_alt_alert_tone.Decode(cursor);              // +4 bit 2
  alert_tone_choice.Decode(cursor);                // +4 bit 1
  alert_tone_enable.Decode(cursor);                // +4 bit 0
  if (decode_aborted()) return;
  conv_alert_tone.SetValue(alert_tone_enable.GetValue() == 0 ? 0 : alert_tone_choice.GetValue() + 1);
  conv_option_config_data.Decode(cursor);  // +5
  conv_r_prompt_lang.Decode(cursor);       // +6
  conv_fixed_alert_volume.Decode(cursor);  // +7
  byte8.Decode(cursor);                    // +8
  byte9.Decode(cursor);                    // +9
  byte10.Decode(cursor);                   // +10
  byte11.Decode(cursor);                   // +11
  checksum.DecodeChecksum(start, cursor);  // +12
}

void C_CONV_OPTIONS::AlertBitsFromLevel() {
  const int level = conv_alert_tone.GetValue();
  alert_tone_enable.SetValue(level > 0 ? 1 : 0);
  alert_tone_choice.SetValue(level > 1 ? 1 : 0);
}

void C_CONV_OPTIONS::Encode(C_CURSOR& cursor) {
  AlertBitsFromLevel();
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);
  type.Encode(cursor);
  pip_min_dtmf_tone_duration.Encode(cursor);
  pip_dtmf_intertone_duration.Encode(cursor);
  byte4_high.Encode(cursor);
  conv_option_board_enable.Encode(cursor);
  conv_alt_alert_tone.Encode(cursor);
  alert_tone_choice.Encode(cursor);
  alert_tone_enable.Encode(cursor);
  conv_option_config_data.Encode(cursor);
  conv_r_prompt_lang.Encode(cursor);
  conv_fixed_alert_volume.Encode(cursor);
  byte8.Encode(cursor);
  byte9.Encode(cursor);
  byte10.Encode(cursor);
  byte11.Encode(cursor);
  checksum.EncodeChecksum(start, cursor);
}

int C_CONV_OPTIONS::Size(bool with_headers) {
  // The alert level has no image bytes of its own.
  const int items = SizeItems({&type, &pip_min_dtmf_tone_duration, &pip_dtmf_intertone_duration, &byte4_high,
                               &conv_option_board_enable, &conv_alt_alert_tone, &alert_tone_choice,
                               &alert_tone_enable, &conv_option_config_data, &conv_r_prompt_lang,
                               &conv_fixed_alert_volume, &byte8, &byte9, &byte10, &byte11});
  return with_headers ? items + 2 : items;
}

int C_CONV_OPTIONS::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &pip_min_dtmf_tone_duration, &pip_dtmf_intertone_duration, &byte4_high,
                        &conv_option_board_enable, &conv_alt_alert_tone, &alert_tone_choice, &alert_tone_enable,
                        &conv_alert_tone, &conv_option_config_data, &conv_r_prompt_lang, &conv_fixed_alert_volume,
                        &byte8, &byte9, &byte10, &byte11, &checksum},
                       list);
}

int C_CONV_OPTIONS::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &pip_min_dtmf_tone_duration, &pip_dtmf_intertone_duration, &byte4_high,
              &conv_option_board_enable, &conv_alt_alert_tone, &alert_tone_choice, &alert_tone_enable,
              &conv_alert_tone, &conv_option_config_data, &conv_r_prompt_lang, &conv_fixed_alert_volume, &byte8,
              &byte9, &byte10, &byte11, &checksum},
             tally);
  return tally.Answer();
}

C_PARAM* C_CONV_OPTIONS::FindItem(int field) {
  switch (field) {
    case FIELD::PIP_MIN_DTMF_TONE_DURATION:
      return &pip_min_dtmf_tone_duration;
    case FIELD::PIP_DTMF_INTERTONE_DURATION:
      return &pip_dtmf_intertone_duration;
    case FIELD::CONV_OPTION_BOARD_ENABLE:
      return &conv_option_board_enable;
    case FIELD::CONV_ALT_ALERT_TONE:
      return &conv_alt_alert_tone;
    case FIELD::CONV_ALERT_TONE:
      return &conv_alert_tone;
    case FIELD::CONV_OPTION_CONFIG_DATA:
      return &conv_option_config_data;
    case FIELD::CONV_R_PROMPT_LANG:
      return &conv_r_prompt_lang;
    case FIELD::CONV_FIXED_ALERT_VOLUME:
      return &conv_fixed_alert_volume;
    default:
      return nullptr;
  }
}
