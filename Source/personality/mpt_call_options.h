#pragma once
// Record 0x91: the call options of a trunked personality (call diversion, DTMF overdialling and
// tone timing, the timers TGI and TGG, call in absence, the alert tone volume offset, CLIM and
// CLIME, the NPD and short data options, the MAP27 interface and the open-channel modes). 33
// bytes. It lies inside the personality data record 0x84 and holds three sub-records: the radio
// options 0x9F, the own group numbers 0x85 (with 0xA6) and the alert tones 0xA5. It is written
// only through its version-taking encoder.

#include <array>

#include "params/converted_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "personality/alert_tones.h"
#include "personality/mpt_radio_options.h"
#include "personality/own_group_numbers.h"
#include "records/block.h"

class C_MPT_CALL_OPTIONS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x91;
  static constexpr int ITEMS_SIZE = 31;

  explicit C_MPT_CALL_OPTIONS(CODEPLUG_CONTEXT* owner);
  C_MPT_CALL_OPTIONS(const C_MPT_CALL_OPTIONS&) = delete;
  // Copies every item's value (the offsets included), the three sub-records and the checksum.
  C_MPT_CALL_OPTIONS& operator=(const C_MPT_CALL_OPTIONS& other);

  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  void AddOptional() override;
  C_PARAM* FindItem(int field) override;

  C_MPT_RADIO_OPTIONS radio_options;     // 0x9F
  C_OWN_GROUP_NUMBERS own_group_numbers;  // 0x85 with 0xA6
  C_ALERT_TONES alert_tones;              // 0xA5
  C_BYTE_PARAM length;                       // +0
  C_CONSTANT_BYTE_PARAM type;                // +1
  C_BYTE_PARAM call_diversion;               // +2 bit 0
  C_BYTE_PARAM dtmf_overdialing;             // +2 bit 1
  C_BYTE_PARAM call_duration_timer_mode;     // +2 bit 2
  C_BYTE_PARAM ptt_init_calls;               // +2 bit 3
  C_BYTE_PARAM call_options_reserved_bits;   // +2 bits 6-4 (from version 7)
  C_BYTE_PARAM indicate_traffic_channel;     // +2 bit 7 (from version 7)
  C_IMAGE_OFFSET_PARAM offset_9f;            // +3-4
  C_BYTE_PARAM tgi;                          // +5
  C_BYTE_PARAM tgg;                          // +6
  C_BYTE_PARAM short_data_display_mode;      // +7
  C_BYTE_PARAM call_in_absence_timer;        // +8
  C_SIGN_MAGNITUDE_PARAM alert_tone_volume_offset;  // +9
  C_BYTE_PARAM call_options_reserved_byte_a;  // +10
  C_BYTE_PARAM call_options_reserved_byte_b;  // +11
  C_BYTE_PARAM minimum_dtmf_tone_duration;   // +12
  C_BYTE_PARAM min_dtmf_intertone_duration;  // +13
  C_WORD_PARAM clim_enable;                  // +14-15
  C_WORD_PARAM clime;                        // +16-17
  C_BYTE_PARAM npd_calls;                    // +18 bit 0
  C_BYTE_PARAM short_data_calls;             // +18 bit 1
  C_BYTE_PARAM npd_tu_enabled;               // +18 bit 2
  C_BYTE_PARAM mpt_map27_enable;             // +18 bit 3
  C_BYTE_PARAM alert_tones_in_npd_calls;     // +18 bit 4
  C_BYTE_PARAM alert_tones_in_short_data;    // +18 bit 5
  C_BYTE_PARAM maint_telegrams_npd_calls;    // +18 bit 6
  C_BYTE_PARAM alert_tone_enable;            // +18 bit 7
  C_BYTE_PARAM npd_tu;                       // +19
  C_BYTE_PARAM npd_tr;                       // +20
  C_BYTE_PARAM mpt_map27_t0;                 // +21
  C_BYTE_PARAM mpt_map27_t3;                 // +22
  C_BYTE_PARAM mpt_map27_maxretry;           // +23
  C_BYTE_PARAM mpt_map27_linkcount;          // +24
  C_BYTE_PARAM mpt_map27_baudrate;           // +25 bits 1-0
  C_BYTE_PARAM overwrite_cia_stack;          // +25 bit 3
  C_BYTE_PARAM mpt_map27_routing;            // +25 bit 4
  C_BYTE_PARAM overwrite_data_stack;         // +25 bit 5
  C_BYTE_PARAM open_channel_mode;            // +25 bit 6
  C_BYTE_PARAM open_channel_cleardown_mode;  // +25 bit 7
  C_IMAGE_OFFSET_PARAM offset_85;            // +26-27
  C_IMAGE_OFFSET_PARAM offset_a5;            // +28-29
  C_IMAGE_OFFSET_PARAM offset_30;            // +30-31, addresses no record; kept as read
  C_CHECKSUM8_PARAM checksum;                // +32

 private:
  // Every item in member order.
  std::array<C_PARAM*, 44> Items();
  // The items of bytes 2 to 31 in image order, high bits first where items share a byte.
  std::array<C_PARAM*, 41> ImageItems();
  // The items of NPD_TU to MPT_MAP27_BAUDRATE, tested only from version 4.
  bool FromVersion4(const C_PARAM* item) const;
};
