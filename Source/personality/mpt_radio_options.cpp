#include "personality/mpt_radio_options.h"

#include "params/rule_support.h"
#include "personality/alert_tones.h"
#include "personality/record_support.h"

namespace {
constexpr int DEFAULT_STEP_SIZE = 20;
constexpr int VERSION_12_VOLUME = 128;
}  // namespace

C_MPT_RADIO_OPTIONS::C_MPT_RADIO_OPTIONS(CODEPLUG_CONTEXT* owner, const C_ALERT_TONES* tones)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      radio_options_reserved_a(owner, NO_FIELD, 0, 63, 1, 0xFC, START_AT_MIN),
      alt_tones_vol_escalating(owner, NO_FIELD, 0, 1, 1, 0x02, START_AT_MIN),
      alt_tones_vol_tone_set(owner, NO_FIELD, 0, 1, 1, 0x01, START_AT_MIN),
      alt_tones_vol_e_step_size(owner, FIELD::ALT_TONES_VOL_E_STEP_SIZE, 5, 60, 1, 0xFF, DEFAULT_STEP_SIZE),
      alt_tones_vol_fixed_vol(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      alt_tones_vol_e_max_vol(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_options_reserved_bit(owner, NO_FIELD, 0, 1, 1, 0x80, START_AT_MIN),
      car_radio_mute(owner, FIELD::CAR_RADIO_MUTE, 0, 1, 1, 0x40, START_AT_MIN),
      range_alert_enable(owner, FIELD::RANGE_ALERT_ENABLE, 0, 1, 1, 0x20, START_AT_MIN),
      option_board_enable(owner, FIELD::OPTION_BOARD_ENABLE, 0, 1, 1, 0x10, START_AT_MIN),
      voice_storage_warn_enable_bit(owner, FIELD::VOICE_STORAGE_WARN_ALRT_ENA, 0, 1, 1, 0x08, START_AT_MIN),
      voice_storage_full_enable_bit(owner, FIELD::VOICE_STORAGE_FULL_ALRT_ENA, 0, 1, 1, 0x04, START_AT_MIN),
      voice_storage_rec_enable_bit(owner, FIELD::VOICE_STORAGE_REC_ALERT_ENA, 0, 1, 1, 0x02, START_AT_MIN),
      voice_storage_enable(owner, FIELD::VOICE_STORAGE_ENABLE, 0, 1, 1, 0x01, START_AT_MIN),
      option_board_index(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      external_alarm_timer(owner, FIELD::EXTERNAL_ALARM_TIMER, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_options_reserved_b(owner, NO_FIELD, 0, 63, 1, 0xFC, START_AT_MIN),
      low_level_expansion_enable(owner, FIELD::LOW_LEVEL_EXPANSION_ENABLE, 0, 1, 1, 0x02, 1),
      companding_enable(owner, FIELD::COMPANDING_ENABLE, 0, 1, 1, 0x01, START_AT_MIN),
      radio_options_reserved_byte_a(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_options_reserved_byte_b(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      radio_options_reserved_c(owner, NO_FIELD, 0, 127, 1, 0xFC, START_AT_MIN),
      tgs_option_enable(owner, FIELD::TGS_OPTION_ENABLE, 0, 1, 1, 0x01, START_AT_MIN),
      user_editable_contact_list(owner, FIELD::USER_EDITABLE_CONTACT_LIST, 0, 1, 1, 0x02, START_AT_MIN),
      radio_options_reserved_d(owner, NO_FIELD, 0, 127, 1, 0xFE, START_AT_MIN),
      network_operator_dial_enab(owner, FIELD::NETWORK_OPERATOR_DIAL_ENAB, 0, 1, 1, 0x01, START_AT_MIN),
      idle_free_text_message(owner, FIELD::IDLE_FREE_TEXT_MESSAGE, 14, CHAR_CLASS::DOUBLE_BYTE),
      checksum(owner),
      tones_(tones) {
  idle_free_text_message.SetText("READY");
}

std::array<C_PARAM*, 30> C_MPT_RADIO_OPTIONS::Items() {
  return {&length,
          &type,
          &radio_options_reserved_a,
          &alt_tones_vol_escalating,
          &alt_tones_vol_tone_set,
          &alt_tones_vol_e_step_size,
          &alt_tones_vol_fixed_vol,
          &alt_tones_vol_e_max_vol,
          &radio_options_reserved_bit,
          &car_radio_mute,
          &range_alert_enable,
          &option_board_enable,
          &voice_storage_warn_enable_bit,
          &voice_storage_full_enable_bit,
          &voice_storage_rec_enable_bit,
          &voice_storage_enable,
          &option_board_index,
          &external_alarm_timer,
          &radio_options_reserved_b,
          &low_level_expansion_enable,
          &companding_enable,
          &radio_options_reserved_byte_a,
          &radio_options_reserved_byte_b,
          &radio_options_reserved_c,
          &tgs_option_enable,
          &user_editable_contact_list,
          &radio_options_reserved_d,
          &network_operator_dial_enab,
          &idle_free_text_message,
          &checksum};
}

C_MPT_RADIO_OPTIONS& C_MPT_RADIO_OPTIONS::operator=(const C_MPT_RADIO_OPTIONS& other) {
  if (this == &other) return *this;
  auto mine = Items();
  auto theirs = const_cast<C_MPT_RADIO_OPTIONS&>(other).Items();
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  return *this;
}

C_PARAM* C_MPT_RADIO_OPTIONS::FindItem(int field) {
  switch (field) {
    case FIELD::VOICE_STORAGE_WARN_ALRT_ENA:
    case FIELD::VOICE_STORAGE_FULL_ALRT_ENA:
    case FIELD::VOICE_STORAGE_REC_ALERT_ENA:
      return nullptr;  // the levels of record 0xA5
    case FIELD::ALT_TONES_VOL_ESCALATING:
      return &alt_tones_vol_escalating;
    case FIELD::ALT_TONES_VOL_TONE_SET:
      return &alt_tones_vol_tone_set;
    case FIELD::ALT_TONES_VOL_FIXED_VOL:
      return &alt_tones_vol_fixed_vol;
    case FIELD::ALT_TONES_VOL_E_MAX_VOL:
      return &alt_tones_vol_e_max_vol;
    case FIELD::OPTION_BOARD_INDEX:
      return &option_board_index;
    default:
      break;
  }
  return find_field_among(Items(), field);
}

std::array<C_PARAM*, 27> C_MPT_RADIO_OPTIONS::ImageItems() {
  return {&radio_options_reserved_a,       // +2 bits 7-2
          &alt_tones_vol_escalating,       // +2 bit 1
          &alt_tones_vol_tone_set,         // +2 bit 0
          &alt_tones_vol_e_step_size,      // +3
          &alt_tones_vol_fixed_vol,        // +4
          &alt_tones_vol_e_max_vol,        // +5
          &radio_options_reserved_bit,     // +6 bit 7
          &car_radio_mute,                 // +6 bit 6
          &range_alert_enable,             // +6 bit 5
          &option_board_enable,            // +6 bit 4
          &voice_storage_warn_enable_bit,  // +6 bit 3
          &voice_storage_full_enable_bit,  // +6 bit 2
          &voice_storage_rec_enable_bit,   // +6 bit 1
          &voice_storage_enable,           // +6 bit 0
          &option_board_index,             // +7
          &external_alarm_timer,           // +8
          &radio_options_reserved_b,       // +9 bits 7-2
          &low_level_expansion_enable,     // +9 bit 1
          &companding_enable,              // +9 bit 0
          &radio_options_reserved_byte_a,  // +10
          &radio_options_reserved_byte_b,  // +11
          &radio_options_reserved_c,       // +12 bits 7-2
          &user_editable_contact_list,     // +12 bit 1
          &tgs_option_enable,              // +12 bit 0
          &radio_options_reserved_d,       // +13 bits 7-1
          &network_operator_dial_enab,     // +13 bit 0
          &idle_free_text_message};        // +14..27
}

void C_MPT_RADIO_OPTIONS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;             // +0, +1
  for (C_PARAM* item : ImageItems()) item->Decode(cursor);   // +2..27
  if (alt_tones_vol_e_step_size.GetValue() == 0) alt_tones_vol_e_step_size.SetValue(DEFAULT_STEP_SIZE);
  if (document_version(owner_) == 12) {
    // version-12 radios leave the volume scheme undefined
    alt_tones_vol_e_step_size.SetValue(DEFAULT_STEP_SIZE);
    alt_tones_vol_fixed_vol.SetValue(VERSION_12_VOLUME);
    alt_tones_vol_e_max_vol.SetValue(VERSION_12_VOLUME);
  }
  checksum.DecodeChecksum(start, cursor);  // +28
}

void C_MPT_RADIO_OPTIONS::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  if (tones_) {
    // the voice-storage alert tones are on when their level is above 0
    voice_storage_warn_enable_bit.SetValue(tones_->Level(FIELD::VOICE_STORAGE_WARN_ALRT_ENA) > 0 ? 1 : 0);
    voice_storage_full_enable_bit.SetValue(tones_->Level(FIELD::VOICE_STORAGE_FULL_ALRT_ENA) > 0 ? 1 : 0);
    voice_storage_rec_enable_bit.SetValue(tones_->Level(FIELD::VOICE_STORAGE_REC_ALERT_ENA) > 0 ? 1 : 0);
  }
  length.Encode(cursor);                                     // +0
  type.Encode(cursor);                                       // +1
  for (C_PARAM* item : ImageItems()) item->Encode(cursor);   // +2..27
  checksum.EncodeChecksum(start, cursor);                    // +28
}

int C_MPT_RADIO_OPTIONS::Size(bool with_headers) { return ITEMS_SIZE + (with_headers ? 2 : 0); }

int C_MPT_RADIO_OPTIONS::Validate(bool, C_ERROR_LIST* list) {
  int valid = 1;
  for (C_PARAM* item : Items()) {
    if (!item->ValidateItem(list)) valid = 0;
  }
  return valid;
}

int C_MPT_RADIO_OPTIONS::Check(bool) {
  CHECK_TALLY tally;
  for (C_PARAM* item : Items()) tally.Item(item->CheckItem());
  return tally.Answer();
}
