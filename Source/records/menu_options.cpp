/*
 * Describes the menu-options record 0xA0 with its sub-records 0xA1 and 0xA2, and handles what
 * their byte tables alone do not express. The constructors give the items ranges, masks and
 * defaults, then place them by image offset. The option-board record is decoded by hand, because
 * its number of entries comes from a grid or from the length byte, depending on the version; its
 * file loader shares the same entry reader, which ends by padding the table. The menu record
 * decodes generally first, then replaces some values by version; it derives one switch just before
 * encoding.
 */
#include "records/menu_options.h"

#include "params/rule_support.h"

// --- 0xA1 -----------------------------------------------------------------------------------------

C_OPTION_BOARD_DATA::C_OPTION_BOARD_DATA(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      early_high(owner, NO_FIELD, 0, 63, 1, 0xFC, 0),
      early_low(owner, NO_FIELD, 0, 3, 1, 0x03, 3),
      rows(owner, NO_FIELD, 0, 251, 1, 0xFF, 1),
      entry_count(carried_byte(owner)),
      columns(owner, NO_FIELD, 0, 251, 1, 0xFF, 1),
      entries(owner, &entry_count, NO_FIELD) {
  // Bytes 2 and 3 change meaning at version 12: below it they hold the two early bit fields and
  // the rows, from it the rows and the columns. Until is exclusive, so one reading applies at a
  // given version, and the entries begin at offset 4 either way.
  layout_.Length(length)
      .Type(1, type)
      .Item(2, early_high).Until(12).NotCopied()  // bits 7-2
      .Item(2, early_low).Until(12).NotCopied()   // bits 1-0
      .Item(3, rows).Until(12)
      .Item(2, rows).Since(12)
      .Item(3, columns).Since(12)
      .List(4, entries).CheckedQuietly()  // rows x columns bytes
      .Checksum(4, checksum);
}

bool C_OPTION_BOARD_DATA::DecodeEntries(C_CURSOR& cursor, int count) {
  // The product of two bytes can far exceed the table, so the count is tested before any entry is
  // read: 251 passes, 252 abandons the decode.
  if (count < 0 || count > ENTRIES) {
    set_decode_abort("option-board entries longer than the table can hold");
    return false;
  }
  // The table was built on this item and takes its number of rows from it, so the count has to be
  // set before the entries are decoded.
  entry_count.SetValue(count);
  entries.Decode(cursor);
  if (decode_aborted()) return false;
  PadEntries();
  return true;
}

void C_OPTION_BOARD_DATA::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  // The length counts the bytes between itself and the checksum, three of which are the type and
  // the two bytes after it: a length of 13 leaves room for 10 entries. A length below 3 makes the
  // room negative, which both branches refuse further down.
  const int room = length.GetValue() - 3;          // the entry bytes the length leaves room for
  if (document_version(owner_) >= 12) {
    rows.Decode(cursor);     // +2
    columns.Decode(cursor);  // +3
    if (decode_aborted()) return;
    int count = rows.GetValue() * columns.GetValue();
    // Rows 0 and columns 5 multiply to 0, so the record is taken as 5 rows of 1 column; 20 x 20 in
    // a room of 20 becomes 20 x 1.
    if (count < 1 || count > room) {
      // Not a grid that fits the record: a single column of as many entries as the columns byte.
      rows.SetValue(columns.GetValue());
      // Overwritten only after rows has taken its value.
      columns.SetValue(1);
      count = rows.GetValue();
    }
    // The single column has to fit too: a columns byte of 5 with room for 3 ends here.
    if (count > room) {
      set_decode_abort("option-board entries run past their record");
      return;
    }
    if (!DecodeEntries(cursor, count)) return;  // +4
    // Bytes the length counts beyond the entries are passed over.
    const std::size_t end = start + static_cast<std::size_t>(length.GetValue()) + 1;
    // With a length of 13 and a 2 x 3 grid the entries stop 10 bytes from the start while end lies
    // at 14, so 4 bytes are skipped and the cursor stands on the checksum.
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
    // The length alone sets the number of entries here; the rows byte is kept as read without
    // limiting it, and columns is not touched.
    if (!DecodeEntries(cursor, room)) return;  // +4
  }
  checksum.DecodeChecksum(start, cursor);
}

void C_OPTION_BOARD_DATA::LoadBody(C_CURSOR& body) {
  rows.Decode(body);     // byte 0
  columns.Decode(body);  // byte 1
  if (decode_aborted()) return;
  // A file body has no length byte to compare with, so the table's capacity is the only limit, and
  // there is no fallback to a single column.
  DecodeEntries(body, rows.GetValue() * columns.GetValue());  // byte 2 on
}

void C_OPTION_BOARD_DATA::PadEntries() {
  const int count = entries.GetRowCount();
  if (count >= ENTRIES) return;
  // Entries already read keep their values: after a 2 x 3 grid, rows 6 to 250 are added. From then
  // on EntryCount answers 251, so the size of the grid has to be taken from rows and columns.
  for (int r = count; r < ENTRIES; ++r) entries.CreateRow(r);
  entries.SetRowCount(ENTRIES);
}

// --- 0xA2 -----------------------------------------------------------------------------------------

C_BLOCK_A2::C_BLOCK_A2(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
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
      byte13(carried_byte(owner)),
      byte14(carried_byte(owner)),
      byte15(carried_byte(owner)) {
  layout_.LengthOfItems(length).Type(1, type).Item(2, first_value);
  // The order of the list is the order in the image: byte3 lands at offset 3 and byte15 at 15,
  // which leaves 16 for the checksum.
  int at = 3;
  for (C_BYTE_PARAM* item : {&byte3, &byte4, &byte5, &byte6, &byte7, &byte8, &byte9, &byte10, &byte11, &byte12, &byte13,
                             &byte14, &byte15}) {
    layout_.Item(at++, *item);
  }
  layout_.Checksum(16, checksum);
}

// --- 0xA0 -----------------------------------------------------------------------------------------

C_MENU_OPTIONS::C_MENU_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      option_board_data(owner),
      block_a2(owner),
      voice_storage_lng_press_dur(owner, FIELD::VOICE_STORAGE_LNG_PRESS_DUR, 1, 20, 1, 0xFF, 6),
      voice_storage_warning_dur(owner, FIELD::VOICE_STORAGE_WARNING_DUR, 1, 20, 1, 0xFF, 6),
      unnamed_a(owner, NO_FIELD, 0, 7, 1, 0xC0, 0),
      mob_par_ignition_sense(flag_item(owner, FIELD::MOB_PAR_IGNITION_SENSE, 0x20)),
      board_fitted_mode(owner, NO_FIELD, 0, 3, 1, 0x18, 0),
      unnamed_b(owner, NO_FIELD, 0, 5, 1, 0x07, 5),
      offset_a1(owner),
      offset_a2(owner),
      sel_menu_status(flag_item(owner, FIELD::SEL_MENU_STATUS, 0x01)),
      sel_menu_data(flag_item(owner, FIELD::SEL_MENU_DATA, 0x02)),
      sel_menu_missed_calls(flag_item(owner, FIELD::SEL_MENU_MISSED_CALLS, 0x04)),
      sel_menu_user_absent(flag_item(owner, FIELD::SEL_MENU_USER_ABSENT, 0x08)),
      sel_menu_contact_list(flag_item(owner, FIELD::SEL_MENU_CONTACT_LIST, 0x10)),
      sel_menu_personality(flag_item(owner, FIELD::SEL_MENU_PERSONALITY, 0x20)),
      sel_menu_voice_storage(flag_item(owner, FIELD::SEL_MENU_VOICE_STORAGE, 0x40)),
      settings_menu(flag_item(owner, NO_FIELD, 0x80)),
      sel_menu_setting_ext_alarm(flag_item(owner, FIELD::SEL_MENU_SETTING_EXT_ALARM, 0x01)),
      sel_menu_setting_backlight(flag_item(owner, FIELD::SEL_MENU_SETTING_BACKLIGHT, 0x02)),
      sel_menu_setting_radio_mute(flag_item(owner, FIELD::SEL_MENU_SETTING_RADIO_MUTE, 0x04)),
      sel_menu_setting_data_disp(flag_item(owner, FIELD::SEL_MENU_SETTING_DATA_DISP, 0x08)),
      sel_menu_alert_tone(flag_item(owner, FIELD::SEL_MENU_ALERT_TONE, 0x10)),
      sel_menu_manual_pwr_select(flag_item(owner, FIELD::SEL_MENU_MANUAL_PWR_SELECT, 0x20)),
      sel_menu_ccg_settings(flag_item(owner, FIELD::SEL_MENU_CCG_SETTINGS, 0x40)),
      unnamed_bit(flag_item(owner, NO_FIELD, 0x80)),
      range_alert_duration(owner, FIELD::RANGE_ALERT_DURATION, 1, 255, 1, 0xFF, 10),
      mob_par_backlight_colour(owner, NO_FIELD, 0, 15, 1, 0x0F, 8),
      mob_par_backlight_level(owner, NO_FIELD, 0, 15, 1, 0xF0, 8) {
  // Items that share an offset have masks that do not overlap. In byte 4, ignition sense 1, board
  // fitted 2 and unnamed_b 5 make 0x20 + 0x10 + 0x05 = 0x35.
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, voice_storage_lng_press_dur)
      .Item(3, voice_storage_warning_dur)
      .Item(4, unnamed_a)               // bits 7-6
      .Item(4, mob_par_ignition_sense)  // bit 5
      .Item(4, board_fitted_mode).AlsoNamed(FIELD::BOARD_FITTED_MODE)  // bits 4-3
      .Item(4, unnamed_b)               // bits 2-0
      .Offset(5, offset_a1, option_board_data)
      .Offset(7, offset_a2, block_a2)
      .Item(9, settings_menu)           // bit 7
      .Item(9, sel_menu_voice_storage)  // bit 6
      .Item(9, sel_menu_personality)    // bit 5
      .Item(9, sel_menu_contact_list)   // bit 4
      .Item(9, sel_menu_user_absent)    // bit 3
      .Item(9, sel_menu_missed_calls)   // bit 2
      .Item(9, sel_menu_data)           // bit 1
      .Item(9, sel_menu_status)         // bit 0
      .Item(10, unnamed_bit)                  // bit 7
      .Item(10, sel_menu_ccg_settings)        // bit 6
      .Item(10, sel_menu_manual_pwr_select)   // bit 5
      .Item(10, sel_menu_alert_tone)          // bit 4
      .Item(10, sel_menu_setting_data_disp)   // bit 3
      .Item(10, sel_menu_setting_radio_mute)  // bit 2
      .Item(10, sel_menu_setting_backlight)   // bit 1
      .Item(10, sel_menu_setting_ext_alarm)   // bit 0
      .Item(11, range_alert_duration)
      .Item(12, mob_par_backlight_level).AlsoNamed(FIELD::MOB_PAR_BACKLIGHT_LEVEL)     // bits 7-4
      .Item(12, mob_par_backlight_colour).AlsoNamed(FIELD::MOB_PAR_BACKLIGHT_COLOUR)  // bits 3-0
      .Checksum(13, checksum);
}

void C_MENU_OPTIONS::Decode(C_CURSOR& cursor) {
  C_BLOCK::Decode(cursor);
  const int version = document_version(owner_);
  // Below version 12 the duration ends as 1 and the backlight stays as decoded. Version 12 passes
  // both tests, so the second must come later to turn the 1 into 10.
  if (version < 13) range_alert_duration.SetValue(1);
  if (version == 12) {
    range_alert_duration.SetValue(10);
    mob_par_backlight_level.SetValue(8);
    mob_par_backlight_colour.SetValue(8);
  }
}

void C_MENU_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool any_setting = sel_menu_setting_data_disp.GetValue() != 0 || sel_menu_setting_radio_mute.GetValue() != 0 ||
                           sel_menu_setting_backlight.GetValue() != 0 || sel_menu_setting_ext_alarm.GetValue() != 0;
  // Recomputed at each encode, replacing whatever was decoded or set. Only these four switches
  // count: the alert tone, manual power and CCG switches alone leave it 0.
  settings_menu.SetValue(any_setting ? 1 : 0);
  EncodeLayout(cursor, version);
}

void C_MENU_OPTIONS::AddOptional() {
  C_BLOCK::AddOptional();
  // The offset item carries a count here, not a position: zero entries leave 0xA1 out, a padded
  // table gives 251.
  offset_a1.SetValue(option_board_data.EntryCount());
}
