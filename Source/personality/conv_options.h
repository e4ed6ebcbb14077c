#pragma once
// Record 0xA7, the options of a conventional personality: the DTMF timing, the option-board
// switches, the alert tone and the prompt language. A short-form record with no sub-records and
// the same layout in every codeplug version; below version 13 the conventional root carries the
// two DTMF durations in its own bytes instead.

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_CONV_OPTIONS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0xA7;
  static constexpr int LENGTH = 11;  // bytes between the length byte and the checksum

  explicit C_CONV_OPTIONS(CODEPLUG_CONTEXT* owner);

  // The alert level is read from its two bits and written into them.
  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM pip_min_dtmf_tone_duration;
  C_BYTE_PARAM pip_dtmf_intertone_duration;
  C_BYTE_PARAM byte4_high;
  C_BYTE_PARAM conv_option_board_enable;  // no field number on the item
  C_BYTE_PARAM conv_alt_alert_tone;       // no field number on the item
  C_BYTE_PARAM alert_tone_choice;
  C_BYTE_PARAM alert_tone_enable;
  C_BYTE_PARAM conv_option_config_data;   // no field number on the item
  C_BYTE_PARAM conv_r_prompt_lang;        // carries RADIO_PROMPT_LANGUAGE
  C_BYTE_PARAM conv_fixed_alert_volume;   // no field number on the item
  C_BYTE_PARAM byte8;
  C_BYTE_PARAM byte9;
  C_BYTE_PARAM byte10;
  C_BYTE_PARAM byte11;
  C_CHECKSUM8_PARAM checksum;
  // The alert tone level 0 (off), 1 or 2; no image bytes of its own: the image holds it as the
  // enable and choice bits.
  C_BYTE_PARAM conv_alert_tone;

 private:
  // Derives the two alert bits from the level, as they are written.
  void AlertBitsFromLevel();
};
