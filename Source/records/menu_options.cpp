#include "records/menu_options.h"

#include <array>

#include "params/consistency.h"
#include "records/codeplug_context.h"

namespace {
int version_of(const CODEPLUG_CONTEXT* owner) { return owner ? owner->Version() : 13; }
}  // namespace

// --- 0xA1 -----------------------------------------------------------------------------------------

C_OPTION_BOARD_DATA::C_OPTION_BOARD_DATA(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      early_high(owner, NO_FIELD, 0, 63, 1, 0xFC, 0),
      early_low(owner, NO_FIELD, 0, 3, 1, 0x03, 3),
      rows(owner, NO_FIELD, 0, 251, 1, 0xFF, 1),
      entry_count(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      columns(owner, NO_FIELD, 0, 251, 1, 0xFF, 1),
      entries(owner, &entry_count, NO_FIELD),
      checksum(owner) {}

bool C_OPTION_BOARD_DATA::DecodeEntries(C_CURSOR& cursor, int count) {
  if (count < 0 || count > ENTRIES) {
    set_decode_abort("option-board entries longer than the table can hold");
    return false;
  }
  entry_count.SetValue(count);
  entries.Decode(cursor);
  if (decode_aborted()) return false;
  PadEntries();
  return true;
}

void C_OPTION_BOARD_DATA::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  const int room = length.GetValue() - 3;          // the entry bytes the length leaves room for
  if (version_of(owner_) >= 12) {
    rows.Decode(cursor);     // +2
    columns.Decode(cursor);  // +3
    if (decode_aborted()) return;
    int count = rows.GetValue() * columns.GetValue();
    if (count < 1 || count > room) {
      // Not a grid that fits the record: a single column of as many entries as the columns byte.
      rows.SetValue(columns.GetValue());
      columns.SetValue(1);
      count = rows.GetValue();
    }
    if (count > room) {
      set_decode_abort("option-board entries run past their record");
      return;
    }
    if (!DecodeEntries(cursor, count)) return;  // +4
    // Bytes the length counts beyond the entries are passed over.
    const std::size_t end = start + static_cast<std::size_t>(length.GetValue()) + 1;
    if (end > cursor.Position()) {
      if (!cursor.Need(end - cursor.Position())) return;
      cursor.Advance(end - cursor.Position());
    }
  } else {
    early_high.Decode(cursor);  // +2 bits 7-2
    early_low.Decode(cursor);   // +2 bits 1-0
    rows.Decode(cursor);        // +3
    if (decode_aborted()) return;
    if (room < 0) {
      set_decode_abort("option-board record too short");
      return;
    }
    if (!DecodeEntries(cursor, room)) return;  // +4
  }
  checksum.DecodeChecksum(start, cursor);
}

void C_OPTION_BOARD_DATA::LoadBody(C_CURSOR& body) {
  rows.Decode(body);     // byte 0
  columns.Decode(body);  // byte 1
  if (decode_aborted()) return;
  DecodeEntries(body, rows.GetValue() * columns.GetValue());  // byte 2 on
}

void C_OPTION_BOARD_DATA::PadEntries() {
  const int count = entries.GetRowCount();
  if (count >= ENTRIES) return;
  for (int r = count; r < ENTRIES; ++r) entries.CreateRow(r);
  entries.SetRowCount(ENTRIES);
}

void C_OPTION_BOARD_DATA::Encode(C_CURSOR&) { KPV_UNREACHABLE("record 0xA1 is written for a version"); }
int C_OPTION_BOARD_DATA::Size(bool) { KPV_UNREACHABLE("record 0xA1 is sized for a version"); }

int C_OPTION_BOARD_DATA::SizeForVersion(int, bool with_headers) const {
  // type, then rows and columns (below 12: the unnamed byte and rows), then the entries
  return 3 + entries.GetImageSize(false) + (with_headers ? 2 : 0);
}

void C_OPTION_BOARD_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  if (version >= 12) {
    rows.Encode(cursor);
    columns.Encode(cursor);
  } else {
    early_high.Encode(cursor);
    early_low.Encode(cursor);
    rows.Encode(cursor);
  }
  entries.Encode(cursor);
  checksum.EncodeChecksum(start, cursor);
}

int C_OPTION_BOARD_DATA::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &rows, &columns}, list);
  if (!entries.Check(false)) valid = 0;
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_OPTION_BOARD_DATA::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &rows, &columns}, tally);
  tally.Record(entries.Check(false) ? 1 : 0);
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

C_OPTION_BOARD_DATA& C_OPTION_BOARD_DATA::operator=(const C_OPTION_BOARD_DATA& o) {
  if (this == &o) return *this;
  length.CopyFrom(o.length);
  type.CopyFrom(o.type);
  rows.CopyFrom(o.rows);
  columns.CopyFrom(o.columns);
  entries.CopyFrom(o.entries);
  checksum.CopyFrom(o.checksum);
  return *this;
}

// --- 0xA2 -----------------------------------------------------------------------------------------

C_BLOCK_A2::C_BLOCK_A2(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 15, 255, 1, 0xFF, 15),
      type(owner, TYPE),
      first_value(owner, NO_FIELD, 1, 24, 1, 0xFF, 12),
      byte3(owner, NO_FIELD, 0, 255, 1, 0xFF, 110),
      byte4(owner, NO_FIELD, 0, 255, 1, 0xFF, 100),
      byte5(owner, NO_FIELD, 0, 255, 1, 0xFF, 90),
      byte6(owner, NO_FIELD, 0, 255, 1, 0xFF, 80),
      byte7(owner, NO_FIELD, 0, 255, 1, 0xFF, 70),
      byte8(owner, NO_FIELD, 0, 255, 1, 0xFF, 255),
      byte9(owner, NO_FIELD, 0, 255, 1, 0xFF, 255),
      byte10(owner, NO_FIELD, 0, 255, 1, 0xFF, 255),
      byte11(owner, NO_FIELD, 0, 255, 1, 0xFF, 255),
      byte12(owner, NO_FIELD, 0, 255, 1, 0xFF, 255),
      byte13(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte14(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte15(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner) {}

void C_BLOCK_A2::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  for (C_BYTE_PARAM* item : {&first_value, &byte3, &byte4, &byte5, &byte6, &byte7, &byte8, &byte9, &byte10,
                             &byte11, &byte12, &byte13, &byte14, &byte15}) {
    item->Decode(cursor);  // +2 .. +15
  }
  checksum.DecodeChecksum(start, cursor);  // +16
}

void C_BLOCK_A2::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  for (C_BYTE_PARAM* item : {&length, static_cast<C_BYTE_PARAM*>(&type), &first_value, &byte3, &byte4, &byte5,
                             &byte6, &byte7, &byte8, &byte9, &byte10, &byte11, &byte12, &byte13, &byte14, &byte15}) {
    item->Encode(cursor);
  }
  checksum.EncodeChecksum(start, cursor);
}

int C_BLOCK_A2::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &first_value, &byte3, &byte4, &byte5, &byte6, &byte7, &byte8, &byte9,
                        &byte10, &byte11, &byte12, &checksum},
                       list);
}

int C_BLOCK_A2::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &first_value, &byte3, &byte4, &byte5, &byte6, &byte7, &byte8, &byte9, &byte10,
              &byte11, &byte12, &checksum},
             tally);
  return tally.Answer();
}

C_BLOCK_A2& C_BLOCK_A2::operator=(const C_BLOCK_A2& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_BLOCK_A2& r) {
    return std::array<C_PARAM*, 17>{&r.length, &r.type,   &r.first_value, &r.byte3,  &r.byte4,  &r.byte5,
                                    &r.byte6,  &r.byte7,  &r.byte8,       &r.byte9,  &r.byte10, &r.byte11,
                                    &r.byte12, &r.byte13, &r.byte14,      &r.byte15, &r.checksum};
  });
  return *this;
}

// --- 0xA0 -----------------------------------------------------------------------------------------

namespace {
C_BYTE_PARAM menu_flag(CODEPLUG_CONTEXT* owner, int field, unsigned mask) {
  return C_BYTE_PARAM(owner, field, 0, 1, 1, mask, 0);
}
}  // namespace

C_MENU_OPTIONS::C_MENU_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      option_board_data(owner),
      block_a2(owner),
      length(owner, NO_FIELD, 12, 255, 1, 0xFF, 12),
      type(owner, TYPE),
      voice_storage_lng_press_dur(owner, FIELD::VOICE_STORAGE_LNG_PRESS_DUR, 1, 20, 1, 0xFF, 6),
      voice_storage_warning_dur(owner, FIELD::VOICE_STORAGE_WARNING_DUR, 1, 20, 1, 0xFF, 6),
      unnamed_a(owner, NO_FIELD, 0, 7, 1, 0xC0, 0),
      mob_par_ignition_sense(menu_flag(owner, FIELD::MOB_PAR_IGNITION_SENSE, 0x20)),
      board_fitted_mode(owner, NO_FIELD, 0, 3, 1, 0x18, 0),
      unnamed_b(owner, NO_FIELD, 0, 5, 1, 0x07, 5),
      offset_a1(owner),
      offset_a2(owner),
      sel_menu_status(menu_flag(owner, FIELD::SEL_MENU_STATUS, 0x01)),
      sel_menu_data(menu_flag(owner, FIELD::SEL_MENU_DATA, 0x02)),
      sel_menu_missed_calls(menu_flag(owner, FIELD::SEL_MENU_MISSED_CALLS, 0x04)),
      sel_menu_user_absent(menu_flag(owner, FIELD::SEL_MENU_USER_ABSENT, 0x08)),
      sel_menu_contact_list(menu_flag(owner, FIELD::SEL_MENU_CONTACT_LIST, 0x10)),
      sel_menu_personality(menu_flag(owner, FIELD::SEL_MENU_PERSONALITY, 0x20)),
      sel_menu_voice_storage(menu_flag(owner, FIELD::SEL_MENU_VOICE_STORAGE, 0x40)),
      settings_menu(menu_flag(owner, NO_FIELD, 0x80)),
      sel_menu_setting_ext_alarm(menu_flag(owner, FIELD::SEL_MENU_SETTING_EXT_ALARM, 0x01)),
      sel_menu_setting_backlight(menu_flag(owner, FIELD::SEL_MENU_SETTING_BACKLIGHT, 0x02)),
      sel_menu_setting_radio_mute(menu_flag(owner, FIELD::SEL_MENU_SETTING_RADIO_MUTE, 0x04)),
      sel_menu_setting_data_disp(menu_flag(owner, FIELD::SEL_MENU_SETTING_DATA_DISP, 0x08)),
      sel_menu_alert_tone(menu_flag(owner, FIELD::SEL_MENU_ALERT_TONE, 0x10)),
      sel_menu_manual_pwr_select(menu_flag(owner, FIELD::SEL_MENU_MANUAL_PWR_SELECT, 0x20)),
      sel_menu_ccg_settings(menu_flag(owner, FIELD::SEL_MENU_CCG_SETTINGS, 0x40)),
      unnamed_bit(menu_flag(owner, NO_FIELD, 0x80)),
      range_alert_duration(owner, FIELD::RANGE_ALERT_DURATION, 1, 255, 1, 0xFF, 10),
      mob_par_backlight_colour(owner, NO_FIELD, 0, 15, 1, 0x0F, 8),
      mob_par_backlight_level(owner, NO_FIELD, 0, 15, 1, 0xF0, 8),
      checksum(owner) {}

void C_MENU_OPTIONS::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  const int version = version_of(owner_);
  voice_storage_lng_press_dur.Decode(cursor);  // +2
  voice_storage_warning_dur.Decode(cursor);    // +3
  unnamed_a.Decode(cursor);                    // +4 bits 7-6
  mob_par_ignition_sense.Decode(cursor);       // +4 bit 5
  board_fitted_mode.Decode(cursor);            // +4 bits 4-3
  unnamed_b.Decode(cursor);                    // +4 bits 2-0
  offset_a1.Decode(cursor);                    // +5
  offset_a2.Decode(cursor);                    // +7
  settings_menu.Decode(cursor);                // +9 bit 7
  sel_menu_voice_storage.Decode(cursor);       // +9 bit 6
  sel_menu_personality.Decode(cursor);         // +9 bit 5
  sel_menu_contact_list.Decode(cursor);        // +9 bit 4
  sel_menu_user_absent.Decode(cursor);         // +9 bit 3
  sel_menu_missed_calls.Decode(cursor);        // +9 bit 2
  sel_menu_data.Decode(cursor);                // +9 bit 1
  sel_menu_status.Decode(cursor);              // +9 bit 0
  unnamed_bit.Decode(cursor);                  // +10 bit 7
  sel_menu_ccg_settings.Decode(cursor);        // +10 bit 6
  sel_menu_manual_pwr_select.Decode(cursor);   // +10 bit 5
  sel_menu_alert_tone.Decode(cursor);          // +10 bit 4
  sel_menu_setting_data_disp.Decode(cursor);   // +10 bit 3
  sel_menu_setting_radio_mute.Decode(cursor);  // +10 bit 2
  sel_menu_setting_backlight.Decode(cursor);   // +10 bit 1
  sel_menu_setting_ext_alarm.Decode(cursor);   // +10 bit 0
  range_alert_duration.Decode(cursor);         // +11
  if (version < 13) range_alert_duration.SetValue(1);
  mob_par_backlight_level.Decode(cursor);   // +12 bits 7-4
  mob_par_backlight_colour.Decode(cursor);  // +12 bits 3-0
  if (version == 12) {
    range_alert_duration.SetValue(10);
    mob_par_backlight_level.SetValue(8);
    mob_par_backlight_colour.SetValue(8);
  }
  checksum.DecodeChecksum(start, cursor);  // +13
  DecodeSubRecord(cursor, offset_a1, option_board_data);
  DecodeSubRecord(cursor, offset_a2, block_a2);
}

void C_MENU_OPTIONS::Encode(C_CURSOR&) { KPV_UNREACHABLE("record 0xA0 is written for a version"); }
int C_MENU_OPTIONS::Size(bool) { KPV_UNREACHABLE("record 0xA0 is sized for a version"); }

int C_MENU_OPTIONS::SizeForVersion(int version, bool with_headers) {
  int size = 12;
  if (!with_headers) return size;
  size += 2;
  if (offset_a1.IsPresent()) size += option_board_data.SizeForVersion(version, true);
  if (offset_a2.IsPresent()) size += block_a2.Size(true);
  return size;
}

void C_MENU_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int version) {
  length.SetValue(SizeForVersion(version, false));
  const bool any_setting = sel_menu_setting_data_disp.GetValue() != 0 || sel_menu_setting_radio_mute.GetValue() != 0 ||
                           sel_menu_setting_backlight.GetValue() != 0 || sel_menu_setting_ext_alarm.GetValue() != 0;
  settings_menu.SetValue(any_setting ? 1 : 0);
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  voice_storage_lng_press_dur.Encode(cursor);
  voice_storage_warning_dur.Encode(cursor);
  unnamed_a.Encode(cursor);
  mob_par_ignition_sense.Encode(cursor);
  board_fitted_mode.Encode(cursor);
  unnamed_b.Encode(cursor);
  const std::size_t a1_place = cursor.Position();
  offset_a1.Encode(cursor);
  const std::size_t a2_place = cursor.Position();
  offset_a2.Encode(cursor);
  for (C_BYTE_PARAM* item : {&settings_menu, &sel_menu_voice_storage, &sel_menu_personality, &sel_menu_contact_list,
                             &sel_menu_user_absent, &sel_menu_missed_calls, &sel_menu_data, &sel_menu_status,
                             &unnamed_bit, &sel_menu_ccg_settings, &sel_menu_manual_pwr_select, &sel_menu_alert_tone,
                             &sel_menu_setting_data_disp, &sel_menu_setting_radio_mute, &sel_menu_setting_backlight,
                             &sel_menu_setting_ext_alarm, &range_alert_duration, &mob_par_backlight_level,
                             &mob_par_backlight_colour}) {
    item->Encode(cursor);
  }
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (offset_a1.IsPresent()) {
    PlaceSubRecord(cursor, a1_place, offset_a1);
    option_board_data.EncodeForVersion(cursor, version);
  }
  if (offset_a2.IsPresent()) {
    PlaceSubRecord(cursor, a2_place, offset_a2);
    block_a2.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_MENU_OPTIONS::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &voice_storage_lng_press_dur, &voice_storage_warning_dur,
                             &mob_par_ignition_sense, &board_fitted_mode, &unnamed_b, &offset_a1},
                            list);
  if (offset_a1.IsPresent()) valid &= option_board_data.Validate(flag, list);
  valid &= ValidateItems({&offset_a2}, list);
  if (offset_a2.IsPresent()) valid &= block_a2.Validate(flag, list);
  valid &= ValidateItems({&sel_menu_status, &sel_menu_data, &sel_menu_missed_calls, &sel_menu_user_absent,
                          &sel_menu_contact_list, &sel_menu_personality, &sel_menu_voice_storage, &settings_menu,
                          &sel_menu_setting_ext_alarm, &sel_menu_setting_backlight, &sel_menu_setting_radio_mute,
                          &sel_menu_setting_data_disp, &sel_menu_alert_tone, &sel_menu_manual_pwr_select,
                          &sel_menu_ccg_settings, &range_alert_duration, &mob_par_backlight_level,
                          &mob_par_backlight_colour, &checksum},
                         list);
  return valid;
}

int C_MENU_OPTIONS::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &voice_storage_lng_press_dur, &voice_storage_warning_dur, &mob_par_ignition_sense,
              &board_fitted_mode, &unnamed_b, &offset_a1},
             tally);
  if (offset_a1.IsPresent()) tally.Record(option_board_data.Check(flag));
  CheckItems({&offset_a2}, tally);
  if (offset_a2.IsPresent()) tally.Record(block_a2.Check(flag));
  CheckItems({&sel_menu_status, &sel_menu_data, &sel_menu_missed_calls, &sel_menu_user_absent, &sel_menu_contact_list,
              &sel_menu_personality, &sel_menu_voice_storage, &settings_menu, &sel_menu_setting_ext_alarm,
              &sel_menu_setting_backlight, &sel_menu_setting_radio_mute, &sel_menu_setting_data_disp,
              &sel_menu_alert_tone, &sel_menu_manual_pwr_select, &sel_menu_ccg_settings, &range_alert_duration,
              &mob_par_backlight_level, &mob_par_backlight_colour, &checksum},
             tally);
  return tally.Answer();
}

void C_MENU_OPTIONS::RemoveOptional() {
  option_board_data.RemoveOptional();
  offset_a1.SetValue(0);
  block_a2.RemoveOptional();
  offset_a2.SetValue(0);
}

void C_MENU_OPTIONS::AddOptional() {
  block_a2.AddOptional();
  offset_a2.SetValue(1);
  offset_a1.SetValue(option_board_data.EntryCount());
}

C_MENU_OPTIONS& C_MENU_OPTIONS::operator=(const C_MENU_OPTIONS& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_MENU_OPTIONS& r) {
    return std::array<C_PARAM*, 30>{&r.length,
                                    &r.type,
                                    &r.voice_storage_lng_press_dur,
                                    &r.voice_storage_warning_dur,
                                    &r.unnamed_a,
                                    &r.mob_par_ignition_sense,
                                    &r.board_fitted_mode,
                                    &r.unnamed_b,
                                    &r.offset_a1,
                                    &r.offset_a2,
                                    &r.sel_menu_status,
                                    &r.sel_menu_data,
                                    &r.sel_menu_missed_calls,
                                    &r.sel_menu_user_absent,
                                    &r.sel_menu_contact_list,
                                    &r.sel_menu_personality,
                                    &r.sel_menu_voice_storage,
                                    &r.settings_menu,
                                    &r.sel_menu_setting_ext_alarm,
                                    &r.sel_menu_setting_backlight,
                                    &r.sel_menu_setting_radio_mute,
                                    &r.sel_menu_setting_data_disp,
                                    &r.sel_menu_alert_tone,
                                    &r.sel_menu_manual_pwr_select,
                                    &r.sel_menu_ccg_settings,
                                    &r.unnamed_bit,
                                    &r.range_alert_duration,
                                    &r.mob_par_backlight_colour,
                                    &r.mob_par_backlight_level,
                                    &r.checksum};
  });
  option_board_data = o.option_board_data;
  block_a2 = o.block_a2;
  return *this;
}

C_PARAM* C_MENU_OPTIONS::FindItem(int field) {
  switch (field) {
    case FIELD::VOICE_STORAGE_LNG_PRESS_DUR: return &voice_storage_lng_press_dur;
    case FIELD::VOICE_STORAGE_WARNING_DUR: return &voice_storage_warning_dur;
    case FIELD::MOB_PAR_IGNITION_SENSE: return &mob_par_ignition_sense;
    case FIELD::BOARD_FITTED_MODE: return &board_fitted_mode;
    case FIELD::SEL_MENU_STATUS: return &sel_menu_status;
    case FIELD::SEL_MENU_DATA: return &sel_menu_data;
    case FIELD::SEL_MENU_MISSED_CALLS: return &sel_menu_missed_calls;
    case FIELD::SEL_MENU_USER_ABSENT: return &sel_menu_user_absent;
    case FIELD::SEL_MENU_CONTACT_LIST: return &sel_menu_contact_list;
    case FIELD::SEL_MENU_PERSONALITY: return &sel_menu_personality;
    case FIELD::SEL_MENU_VOICE_STORAGE: return &sel_menu_voice_storage;
    case FIELD::SEL_MENU_SETTING_EXT_ALARM: return &sel_menu_setting_ext_alarm;
    case FIELD::SEL_MENU_SETTING_BACKLIGHT: return &sel_menu_setting_backlight;
    case FIELD::SEL_MENU_SETTING_RADIO_MUTE: return &sel_menu_setting_radio_mute;
    case FIELD::SEL_MENU_SETTING_DATA_DISP: return &sel_menu_setting_data_disp;
    case FIELD::SEL_MENU_ALERT_TONE: return &sel_menu_alert_tone;
    case FIELD::SEL_MENU_MANUAL_PWR_SELECT: return &sel_menu_manual_pwr_select;
    case FIELD::SEL_MENU_CCG_SETTINGS: return &sel_menu_ccg_settings;
    case FIELD::RANGE_ALERT_DURATION: return &range_alert_duration;
    case FIELD::MOB_PAR_BACKLIGHT_COLOUR: return &mob_par_backlight_colour;
    case FIELD::MOB_PAR_BACKLIGHT_LEVEL: return &mob_par_backlight_level;
    default: return nullptr;
  }
}
