#pragma once
// Record 0x9F: radio options of a trunked personality (alert tone volume scheme, car radio mute,
// range alert, option board, voice storage with the enable bits of its three alert tones, the
// external alarm timer, expansion and companding, the TGS option, the contact list, network
// operator dialling and the idle text). 29 bytes. The first sub-record of the call options record
// 0x91; on every encode the voice-storage enable bits follow the levels of the alert tones record
// 0xA5 of the same call options record.

#include <array>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/string_param.h"
#include "records/block.h"

class C_ALERT_TONES;

class C_MPT_RADIO_OPTIONS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x9F;
  static constexpr int ITEMS_SIZE = 27;

  // The alert tones record whose voice-storage levels the enable bits follow (none: kept).
  C_MPT_RADIO_OPTIONS(CODEPLUG_CONTEXT* owner, const C_ALERT_TONES* tones = nullptr);
  C_MPT_RADIO_OPTIONS(const C_MPT_RADIO_OPTIONS&) = delete;
  // Copies every item's value and the checksum; the owner and the alert tones stay.
  C_MPT_RADIO_OPTIONS& operator=(const C_MPT_RADIO_OPTIONS& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override {}
  // The item of a dictionary field; the voice-storage alert fields name the levels of record
  // 0xA5, not the enable bits held here.
  C_PARAM* FindItem(int field);

  C_BYTE_PARAM length;                         // +0
  C_CONSTANT_BYTE_PARAM type;                  // +1
  C_BYTE_PARAM radio_options_reserved_a;       // +2 bits 7-2
  C_BYTE_PARAM alt_tones_vol_escalating;       // +2 bit 1
  C_BYTE_PARAM alt_tones_vol_tone_set;         // +2 bit 0
  C_BYTE_PARAM alt_tones_vol_e_step_size;      // +3
  C_BYTE_PARAM alt_tones_vol_fixed_vol;        // +4
  C_BYTE_PARAM alt_tones_vol_e_max_vol;        // +5
  C_BYTE_PARAM radio_options_reserved_bit;     // +6 bit 7
  C_BYTE_PARAM car_radio_mute;                 // +6 bit 6
  C_BYTE_PARAM range_alert_enable;             // +6 bit 5
  C_BYTE_PARAM option_board_enable;            // +6 bit 4
  C_BYTE_PARAM voice_storage_warn_enable_bit;  // +6 bit 3
  C_BYTE_PARAM voice_storage_full_enable_bit;  // +6 bit 2
  C_BYTE_PARAM voice_storage_rec_enable_bit;   // +6 bit 1
  C_BYTE_PARAM voice_storage_enable;           // +6 bit 0
  C_BYTE_PARAM option_board_index;             // +7
  C_BYTE_PARAM external_alarm_timer;           // +8
  C_BYTE_PARAM radio_options_reserved_b;       // +9 bits 7-2
  C_BYTE_PARAM low_level_expansion_enable;     // +9 bit 1
  C_BYTE_PARAM companding_enable;              // +9 bit 0
  C_BYTE_PARAM radio_options_reserved_byte_a;  // +10
  C_BYTE_PARAM radio_options_reserved_byte_b;  // +11
  C_BYTE_PARAM radio_options_reserved_c;       // +12 bits 7-2
  C_BYTE_PARAM tgs_option_enable;              // +12 bit 0
  C_BYTE_PARAM user_editable_contact_list;     // +12 bit 1
  C_BYTE_PARAM radio_options_reserved_d;       // +13 bits 7-1
  C_BYTE_PARAM network_operator_dial_enab;     // +13 bit 0
  C_FIXED_STRING_PARAM idle_free_text_message;  // +14..27
  C_CHECKSUM8_PARAM checksum;                  // +28

 private:
  // Every item in member order.
  std::array<C_PARAM*, 30> Items();
  // The items of bytes 2 to 27 in image order, high bits first where items share a byte.
  std::array<C_PARAM*, 27> ImageItems();
  const C_ALERT_TONES* tones_;
};
