#pragma once
// Record 0x91: the call options of a trunked personality (call diversion, DTMF overdialling and
// tone timing, the timers TGI and TGG, call in absence, the alert tone volume offset, CLIM and
// CLIME, the NPD and short data options, the MAP27 interface and the open-channel modes). 33
// bytes. It lies inside the personality data record 0x84 and holds three sub-records: the radio
// options 0x9F, the own group numbers 0x85 (with 0xA6) and the alert tones 0xA5. It is written
// only through its version-taking encoder.

#include "params/converted_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "personality/alert_tones.h"
#include "personality/mpt_radio_options.h"
#include "personality/own_group_numbers.h"
#include "records/block.h"

class C_MPT_CALL_OPTIONS : public C_FRAMED_BLOCK<0x91> {
 public:
  explicit C_MPT_CALL_OPTIONS(CODEPLUG_CONTEXT* owner);

  // A version-12 image routes MAP27 calls; from version 13 the voice-storage alert levels follow
  // the radio options. (Older images set some flags, have no radio options and carry no alert
  // tones: the layout says so.)
  void Decode(C_CURSOR& cursor) override;
  // The own group numbers are always written; targets below 12 carry no alert tones.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  // An own group list longer than the radio family allows fails the record.
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;

  C_MPT_RADIO_OPTIONS radio_options;     // 0x9F
  C_OWN_GROUP_NUMBERS own_group_numbers;  // 0x85 with 0xA6
  C_ALERT_TONES alert_tones;              // 0xA5
  C_BYTE_PARAM call_diversion;
  C_BYTE_PARAM dtmf_overdialing;
  C_BYTE_PARAM call_duration_timer_mode;
  C_BYTE_PARAM ptt_init_calls;
  C_BYTE_PARAM call_options_reserved_bits;
  C_BYTE_PARAM indicate_traffic_channel;
  C_IMAGE_OFFSET_PARAM offset_9f;
  C_BYTE_PARAM tgi;
  C_BYTE_PARAM tgg;
  C_BYTE_PARAM short_data_display_mode;
  C_BYTE_PARAM call_in_absence_timer;
  C_SIGN_MAGNITUDE_PARAM alert_tone_volume_offset;
  C_BYTE_PARAM call_options_reserved_byte_a;
  C_BYTE_PARAM call_options_reserved_byte_b;
  C_BYTE_PARAM minimum_dtmf_tone_duration;
  C_BYTE_PARAM min_dtmf_intertone_duration;
  C_WORD_PARAM clim_enable;
  C_WORD_PARAM clime;
  C_BYTE_PARAM npd_calls;
  C_BYTE_PARAM short_data_calls;
  C_BYTE_PARAM npd_tu_enabled;
  C_BYTE_PARAM mpt_map27_enable;
  C_BYTE_PARAM alert_tones_in_npd_calls;
  C_BYTE_PARAM alert_tones_in_short_data;
  C_BYTE_PARAM maint_telegrams_npd_calls;
  C_BYTE_PARAM alert_tone_enable;
  C_BYTE_PARAM npd_tu;
  C_BYTE_PARAM npd_tr;
  C_BYTE_PARAM mpt_map27_t0;
  C_BYTE_PARAM mpt_map27_t3;
  C_BYTE_PARAM mpt_map27_maxretry;
  C_BYTE_PARAM mpt_map27_linkcount;
  C_BYTE_PARAM mpt_map27_baudrate;
  C_BYTE_PARAM overwrite_cia_stack;
  C_BYTE_PARAM mpt_map27_routing;
  C_BYTE_PARAM overwrite_data_stack;
  C_BYTE_PARAM open_channel_mode;
  C_BYTE_PARAM open_channel_cleardown_mode;
  C_IMAGE_OFFSET_PARAM offset_85;
  C_IMAGE_OFFSET_PARAM offset_a5;
  C_IMAGE_OFFSET_PARAM offset_30;  // addresses no record; kept as read
};
