#pragma once
// Record 0xA0: the radio's selectable-menu switches, the voice-storage durations, the
// ignition-sense and option-board-fitted settings, the range-alert duration and the backlight
// colour and level; with its sub-records 0xA1 (the option-board data: rows, columns and up to 251
// entry bytes) and 0xA2 (fourteen unnamed bytes). A sub-record of the mobile parameters record
// 0x9E.
//
// Image of 0xA0 (14 bytes at every version):
//   +0 length 12  +1 type 0xA0  +2 long-press duration  +3 warning duration
//   +4 bits 7-6 unnamed, 5 ignition sense, 4-3 board fitted, 2-0 unnamed
//   +5 offset of 0xA1  +7 offset of 0xA2
//   +9 bit 7 settings menu, 6 voice storage, 5 personality, 4 contact list, 3 user absent,
//      2 missed calls, 1 data, 0 status
//   +10 bit 7 unnamed, 6 CCG settings, 5 manual power, 4 alert tone, 3 data display,
//       2 radio mute, 1 backlight, 0 external alarm
//   +11 range-alert duration  +12 bits 7-4 backlight level, 3-0 backlight colour  +13 checksum
// Image of 0xA1 as written (from target 12): length, type 0xA1, rows, columns, the entries,
// checksum; below target 12 a byte of two unnamed fields stands in place of rows, followed by rows.
// Image of 0xA2 (17 bytes): length 15, type 0xA2, fourteen bytes, checksum.

#include "params/numeric_param.h"
#include "params/radio_wide_tables.h"
#include "records/block.h"

class C_OPTION_BOARD_DATA : public C_FRAMED_BLOCK<0xA1> {
 public:
  static constexpr int ENTRIES = C_BLOCK_A1_TABLE::MAX_ROWS;  // 251

  explicit C_OPTION_BOARD_DATA(CODEPLUG_CONTEXT* owner);

  // The entries are as many as the rows and columns make, within the room the length leaves.
  void Decode(C_CURSOR& cursor) override;

  // Fills the entry table up to 251 entries with zero bytes.
  void PadEntries();
  // Reads an option-board file body: the rows byte, the columns byte and rows x columns entry
  // bytes; then pads the entries. More entries than the table holds abandon the decode.
  void LoadBody(C_CURSOR& body);

  int EntryCount() const { return entries.GetRowCount(); }

  C_BYTE_PARAM early_high;  // written below target 12 only
  C_BYTE_PARAM early_low;   // written below target 12 only
  C_BYTE_PARAM rows;
  C_BYTE_PARAM entry_count;  // in memory only: the entries are rows x columns bytes
  C_BYTE_PARAM columns;
  C_BLOCK_A1_TABLE entries;

 private:
  bool DecodeEntries(C_CURSOR& cursor, int count);
};

class C_BLOCK_A2 : public C_FRAMED_BLOCK<0xA2> {
 public:
  explicit C_BLOCK_A2(CODEPLUG_CONTEXT* owner);

  C_BYTE_PARAM first_value;
  C_BYTE_PARAM byte3, byte4, byte5, byte6, byte7, byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15;
};

class C_MENU_OPTIONS : public C_FRAMED_BLOCK<0xA0> {
 public:
  explicit C_MENU_OPTIONS(CODEPLUG_CONTEXT* owner);

  // Data of version 12 and below carry no range alert and no backlight of their own.
  void Decode(C_CURSOR& cursor) override;
  // The settings menu is on exactly when one of its settings is.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  // 0xA1 is present as it has entries.
  void AddOptional() override;

  C_OPTION_BOARD_DATA option_board_data;
  C_BLOCK_A2 block_a2;
  C_BYTE_PARAM voice_storage_lng_press_dur;
  C_BYTE_PARAM voice_storage_warning_dur;
  C_BYTE_PARAM unnamed_a;
  C_BYTE_PARAM mob_par_ignition_sense;
  C_BYTE_PARAM board_fitted_mode;  // the dictionary's BOARD_FITTED_MODE names it; no field of its own
  C_BYTE_PARAM unnamed_b;
  C_IMAGE_OFFSET_PARAM offset_a1;
  C_IMAGE_OFFSET_PARAM offset_a2;
  C_BYTE_PARAM sel_menu_status;
  C_BYTE_PARAM sel_menu_data;
  C_BYTE_PARAM sel_menu_missed_calls;
  C_BYTE_PARAM sel_menu_user_absent;
  C_BYTE_PARAM sel_menu_contact_list;
  C_BYTE_PARAM sel_menu_personality;
  C_BYTE_PARAM sel_menu_voice_storage;
  C_BYTE_PARAM settings_menu;
  C_BYTE_PARAM sel_menu_setting_ext_alarm;
  C_BYTE_PARAM sel_menu_setting_backlight;
  C_BYTE_PARAM sel_menu_setting_radio_mute;
  C_BYTE_PARAM sel_menu_setting_data_disp;
  C_BYTE_PARAM sel_menu_alert_tone;
  C_BYTE_PARAM sel_menu_manual_pwr_select;
  C_BYTE_PARAM sel_menu_ccg_settings;
  C_BYTE_PARAM unnamed_bit;
  C_BYTE_PARAM range_alert_duration;
  C_BYTE_PARAM mob_par_backlight_colour;  // named by MOB_PAR_BACKLIGHT_COLOUR; no field of its own
  C_BYTE_PARAM mob_par_backlight_level;   // named by MOB_PAR_BACKLIGHT_LEVEL; no field of its own
};
