#pragma once
// Record 0x9F: radio options of a trunked personality (alert tone volume scheme, car radio mute,
// range alert, option board, voice storage with the enable bits of its three alert tones, the
// external alarm timer, expansion and companding, the TGS option, the contact list, network
// operator dialling and the idle text). 29 bytes. The first sub-record of the call options record
// 0x91; on every encode the voice-storage enable bits follow the levels of the alert tones record
// 0xA5 of the same call options record.

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/string_param.h"
#include "records/block.h"

class C_ALERT_TONES;

class C_MPT_RADIO_OPTIONS : public C_FRAMED_BLOCK<0x9F> {
 public:
  // The alert tones record whose voice-storage levels the enable bits follow (none: kept).
  C_MPT_RADIO_OPTIONS(CODEPLUG_CONTEXT* owner, const C_ALERT_TONES* tones = nullptr);

  // A zero step size reads as the default; version-12 radios leave the volume scheme undefined.
  void Decode(C_CURSOR& cursor) override;
  // The voice-storage enable bits follow the alert tones' levels. The voice-storage alert fields
  // name those levels of record 0xA5, not the enable bits held here.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;

  C_BYTE_PARAM radio_options_reserved_a;
  C_BYTE_PARAM alt_tones_vol_escalating;
  C_BYTE_PARAM alt_tones_vol_tone_set;
  C_BYTE_PARAM alt_tones_vol_e_step_size;
  C_BYTE_PARAM alt_tones_vol_fixed_vol;
  C_BYTE_PARAM alt_tones_vol_e_max_vol;
  C_BYTE_PARAM radio_options_reserved_bit;
  C_BYTE_PARAM car_radio_mute;
  C_BYTE_PARAM range_alert_enable;
  C_BYTE_PARAM option_board_enable;
  C_BYTE_PARAM voice_storage_warn_enable_bit;
  C_BYTE_PARAM voice_storage_full_enable_bit;
  C_BYTE_PARAM voice_storage_rec_enable_bit;
  C_BYTE_PARAM voice_storage_enable;
  C_BYTE_PARAM option_board_index;
  C_BYTE_PARAM external_alarm_timer;
  C_BYTE_PARAM radio_options_reserved_b;
  C_BYTE_PARAM low_level_expansion_enable;
  C_BYTE_PARAM companding_enable;
  C_BYTE_PARAM radio_options_reserved_byte_a;
  C_BYTE_PARAM radio_options_reserved_byte_b;
  C_BYTE_PARAM radio_options_reserved_c;
  C_BYTE_PARAM tgs_option_enable;
  C_BYTE_PARAM user_editable_contact_list;
  C_BYTE_PARAM radio_options_reserved_d;
  C_BYTE_PARAM network_operator_dial_enab;
  C_FIXED_STRING_PARAM idle_free_text_message;

 private:
  const C_ALERT_TONES* tones_;
};
