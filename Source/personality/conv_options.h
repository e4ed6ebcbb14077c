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
  C_CONV_OPTIONS(const C_CONV_OPTIONS&) = delete;
  // Copies every value (the alert level included, the checksum with its stored value).
  C_CONV_OPTIONS& operator=(const C_CONV_OPTIONS& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override {}
  void AddOptional() override {}

  C_PARAM* FindItem(int field);

  C_BYTE_PARAM length;                       // +0
  C_CONSTANT_BYTE_PARAM type;                // +1
  C_BYTE_PARAM pip_min_dtmf_tone_duration;   // +2
  C_BYTE_PARAM pip_dtmf_intertone_duration;  // +3
  C_BYTE_PARAM byte4_high;                   // +4 bits 7-4
  C_BYTE_PARAM conv_option_board_enable;     // +4 bit 3 (no field number on the item)
  C_BYTE_PARAM conv_alt_alert_tone;          // +4 bit 2 (no field number on the item)
  C_BYTE_PARAM alert_tone_choice;            // +4 bit 1
  C_BYTE_PARAM alert_tone_enable;            // +4 bit 0
  C_BYTE_PARAM conv_option_config_data;      // +5 (no field number on the item)
  C_BYTE_PARAM conv_r_prompt_lang;           // +6 (carries RADIO_PROMPT_LANGUAGE)
  C_BYTE_PARAM conv_fixed_alert_volume;      // +7 (no field number on the item)
  C_BYTE_PARAM byte8;                        // +8
  C_BYTE_PARAM byte9;                        // +9
  C_BYTE_PARAM byte10;                       // +10
  C_BYTE_PARAM byte11;                       // +11
  C_CHECKSUM8_PARAM checksum;                // +12
  // The alert tone level 0 (off), 1 or 2; no image bytes of its own: the image holds it as the
  // enable and choice bits.
  C_BYTE_PARAM conv_alert_tone;

 private:
  // Derives the two alert bits from the level, as they are written.
  void AlertBitsFromLevel();
};
