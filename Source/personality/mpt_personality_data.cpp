#include "personality/mpt_personality_data.h"

#include <algorithm>

#include "params/consistency.h"
#include "params/field_info.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "personality/record_support.h"
#include "records/radio_family.h"

namespace {
constexpr int UNIT_MIN = 20, UNIT_MAX = 79, UNIT_MIN2 = 20, UNIT_MAX2 = 89, UNIT_MIN3 = 200, UNIT_MAX3 = 799,
              UNIT_MIN4 = 200, UNIT_MAX4 = 899, PLAN6_MIN = 1, PLAN6_MAX = 8100;
constexpr int FAMILY_1_ENTRIES = 16, ENTRIES = 100;

std::string without_leading_spaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}
}  // namespace

// --- record 0xA4 --------------------------------------------------------------------------------

C_DEDICATED_CALL_KEY::C_DEDICATED_CALL_KEY(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      entry_count(owner, NO_FIELD, 0, C_DEDICATED_CALL_NUMBER_TABLE::MAX_ROWS, 1, 0xFF, 0),
      table(owner, &entry_count, NO_FIELD),
      checksum(owner) {}

C_DEDICATED_CALL_KEY& C_DEDICATED_CALL_KEY::operator=(const C_DEDICATED_CALL_KEY& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  entry_count.CopyFrom(other.entry_count);
  checksum.CopyFrom(other.checksum);
  return *this;
}

C_PARAM* C_DEDICATED_CALL_KEY::FindItem(int field) {
  return field == FIELD::DEDICATED_CALL_NUMBER_TABLE ? &table : nullptr;
}

void C_DEDICATED_CALL_KEY::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  entry_count.Decode(cursor);                      // +2
  table.Decode(cursor);                            // +3, 15 bytes a row
  checksum.DecodeChecksum(start, cursor);
}

void C_DEDICATED_CALL_KEY::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);       // +0
  type.Encode(cursor);         // +1
  entry_count.Encode(cursor);  // +2
  table.Encode(cursor);        // +3
  checksum.EncodeChecksum(start, cursor);
}

int C_DEDICATED_CALL_KEY::Size(bool with_headers) {
  return 2 + ROW_SIZE * table.GetRowCount() + (with_headers ? 2 : 0);
}

int C_DEDICATED_CALL_KEY::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &entry_count, &table, &checksum}, list);
}

int C_DEDICATED_CALL_KEY::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &entry_count}, tally);
  tally.Item(table.Check(false) ? STATUS_VALID : STATUS_OUT_OF_RANGE);
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

void C_DEDICATED_CALL_KEY::RemoveOptional() { table.DeleteAllRows(); }

// --- record 0x84 --------------------------------------------------------------------------------

C_MPT_PERSONALITY_DATA::C_MPT_PERSONALITY_DATA(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      dedicated_call_key(owner),
      call_options(owner),
      text_related_status(owner),
      address_book(owner),
      length(owner, NO_FIELD, ITEMS_SIZE, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      initial_text_string(owner, FIELD::INITIAL_TEXT_STRING, 10, CHAR_CLASS::DOUBLE_BYTE),
      radio_prompt_language(owner, FIELD::RADIO_PROMPT_LANGUAGE, 0, 9, 1, 0xFF, 9),
      own_prefix(owner, FIELD::OWN_PREFIX, 200, 327, 0, 127, 1, 0xFF, 0),
      own_fleet_individual_number(owner, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, 2001, 6050, 1, 8191, 1, 0x1FFF),
      own_unit_number(owner, FIELD::OWN_UNIT_NUMBER, UNIT_MIN, UNIT_MAX, UNIT_MIN2, UNIT_MAX2, UNIT_MIN3, UNIT_MAX3,
                      UNIT_MIN4, UNIT_MAX4, PLAN6_MIN, PLAN6_MAX, 1, 0xFFFF),
      highest_unit_numb_in_fleet(owner, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, UNIT_MIN, UNIT_MAX, UNIT_MIN2, UNIT_MAX2,
                                 UNIT_MIN3, UNIT_MAX3, UNIT_MIN4, UNIT_MAX4, PLAN6_MIN, PLAN6_MAX, 1, 0xFFFF),
      lowest_callable_unit_number(owner, FIELD::LOWEST_CALLABLE_UNIT_NUMBER, UNIT_MIN, UNIT_MAX, UNIT_MIN2,
                                  UNIT_MAX2, UNIT_MIN3, UNIT_MAX3, UNIT_MIN4, UNIT_MAX4, PLAN6_MIN, PLAN6_MAX, 1,
                                  0xFFFF),
      highest_callable_unit_numb(owner, FIELD::HIGHEST_CALLABLE_UNIT_NUMB, UNIT_MIN, UNIT_MAX, UNIT_MIN2, UNIT_MAX2,
                                 UNIT_MIN3, UNIT_MAX3, UNIT_MIN4, UNIT_MAX4, PLAN6_MIN, PLAN6_MAX, 1, 0xFFFF),
      own_fleet_group_number(owner, FIELD::OWN_FLEET_GROUP_NUMBER, 2001, 6050, 1, 8191, 1, 0x1FFF),
      highest_group_number(owner, FIELD::HIGHEST_GROUP_NUMBER, 90, 99, 900, 998, 900, 999, 1, 0xFF),
      ann_own_no_prefix(owner, FIELD::ANN_OWN_NO_PREFIX),
      ann_fleet_type(owner, FIELD::ANN_FLEET_TYPE),
      ann_own_fleet_number(owner, FIELD::ANN_OWN_FLEET_NUMBER),
      ann_mini_fleet_number(owner, FIELD::ANN_MINI_FLEET_NUMBER),
      ann_own_indv_unit_number(owner, FIELD::ANN_OWN_INDV_UNIT_NUMBER),
      ann_lowest_callable_unit(owner, FIELD::ANN_LOWEST_CALLABLE_UNIT),
      ann_highest_callable_unit(owner, FIELD::ANN_HIGHEST_CALLABLE_UNIT),
      pabx_calls_enabled(owner, FIELD::PABX_CALLS_ENABLED, 0, 1, -1, 0x01, START_AT_MIN),
      pstn_calls_enabled(owner, FIELD::PSTN_CALLS_ENABLED, 0, 1, -1, 0x02, START_AT_MIN),
      group_calls_enabled(owner, FIELD::GROUP_CALLS_ENABLED, 0, 1, -1, 0x04, START_AT_MIN),
      status_calls_enabled(owner, FIELD::STATUS_CALLS_ENABLED, 0, 1, -1, 0x08, START_AT_MIN),
      inter_fleet_calls_enabled(owner, FIELD::INTER_FLEET_CALLS_ENABLED, 0, 1, -1, 0x10, START_AT_MIN),
      inter_prefix_calls_enabled(owner, FIELD::INTER_PREFIX_CALLS_ENABLED, 0, 1, -1, 0x20, START_AT_MIN),
      broadcast_calls_enabled(owner, FIELD::BROADCAST_CALLS_ENABLED, 0, 1, -1, 0x40, START_AT_MIN),
      emergency_calls_enabled(owner, FIELD::EMERGENCY_CALLS_ENABLED, 0, 1, -1, 0x80, START_AT_MIN),
      priority_calls_enabled(owner, FIELD::PRIORITY_CALLS_ENABLED, 0, 1, -1, 0x01, START_AT_MIN),
      two_three_digit_indiv_dial(owner, FIELD::TWO_THREE_DIGIT_INDIV_DIAL, 0, 1, 1, 0x02, START_AT_MIN),
      two_three_digit_group_dial(owner, FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 0, 1, 1, 0x04, START_AT_MIN),
      status_related_text(owner, FIELD::STATUS_RELATED_TEXT, 0, 1, -1, 0x08, START_AT_MIN),
      shortform_dialling_enabled(owner, FIELD::SHORTFORM_DIALLING_ENABLED, 0, 1, -1, 0x10, START_AT_MIN),
      call_in_absence_enable(owner, FIELD::CALL_IN_ABSENCE_ENABLE, 0, 1, -1, 0x20, START_AT_MIN),
      emergency_call_but_enable(owner, NO_FIELD, 0, 1, -1, 0x40, START_AT_MIN),
      ext_emergency_line(owner, FIELD::EXT_EMERGENCY_LINE, 0, 1, -1, 0x80, START_AT_MIN),
      call_button_enable(owner, NO_FIELD, 0, 1, -1, 0x01, 1),
      acoustic_feedback(owner, FIELD::ACOUSTIC_FEEDBACK, 0, 1, -1, 0x02, START_AT_MIN),
      keypad_lock(owner, FIELD::KEYPAD_LOCK, 0, 1, -1, 0x04, START_AT_MIN),
      external_alarm_enable(owner, NO_FIELD, 0, 1, -1, 0x08, START_AT_MIN),
      oacsu_imitate_enable(owner, FIELD::OACSU_IMITATE_ENABLE, 0, 3, -1, 0x30, START_AT_MIN),
      inter_fleet_grp_call_enable(owner, FIELD::INTER_FLEET_GRP_CALL_ENABLE, 0, 1, -1, 0x40, START_AT_MIN),
      low_power_dispatcher(owner, FIELD::LOW_POWER_DISPATCHER, 0, 1, -1, 0x80, 1),
      mpt_data_reserved_byte(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      display_backlight_mode(owner, FIELD::DISPLAY_BACKLIGHT_MODE, 0, 2, -1, 0x03, START_AT_MIN),
      shortform_enhanced_enabled(owner, FIELD::SHORTFORM_ENHANCED_ENABLED, 0, 1, -1, 0x04, 1),
      external_alarm_mode(owner, NO_FIELD, 0, 1, -1, 0x08, START_AT_MIN),
      mpt_data_reserved_bit(owner, NO_FIELD, 0, 1, -1, 0x10, 0),
      telephone_ring_tone(owner, FIELD::TELEPHONE_RING_TONE, 0, 7, 1, 0xE0, START_AT_MIN),
      emergency_call_button_delay(owner, FIELD::EMERGENCY_CALL_BUTTON_DELAY, 0, 20, 1, 0xFF, 0),
      emergency_call_button_no(owner, FIELD::EMERGENCY_CALL_BUTTON_NO, 14, CHAR_CLASS::UPPER_DIAL),
      call_button_delay(owner, FIELD::CALL_BUTTON_DELAY, 0, 20, 1, 0xFF, 0),
      call_button_no(owner, NO_FIELD, 14, CHAR_CLASS::DIAL),
      offset_a4(owner),
      offset_91(owner),
      offset_86(owner),
      offset_9d(owner),
      external_alarm(owner, FIELD::EXTERNAL_ALARM, 0, 2, 1, 0x03, START_AT_MIN),
      checksum(owner) {
  initial_text_string.SetText("MPT");
  radio_prompt_language.SetValue(9);
}

std::vector<C_PARAM*> C_MPT_PERSONALITY_DATA::ImageItems() {
  return {&initial_text_string,          // +2..11
          &radio_prompt_language,        // +12
          &own_prefix,                   // +13
          &own_fleet_individual_number,  // +14-15
          &own_unit_number,              // +16-17
          &highest_unit_numb_in_fleet,   // +18-19
          &lowest_callable_unit_number,  // +20-21
          &highest_callable_unit_numb,   // +22-23
          &own_fleet_group_number,       // +24-25
          &highest_group_number,         // +26
          &emergency_calls_enabled,      // +27 bit 7
          &broadcast_calls_enabled,      // +27 bit 6
          &inter_prefix_calls_enabled,   // +27 bit 5
          &inter_fleet_calls_enabled,    // +27 bit 4
          &status_calls_enabled,         // +27 bit 3
          &group_calls_enabled,          // +27 bit 2
          &pstn_calls_enabled,           // +27 bit 1
          &pabx_calls_enabled,           // +27 bit 0
          &ext_emergency_line,           // +28 bit 7
          &emergency_call_but_enable,    // +28 bit 6
          &call_in_absence_enable,       // +28 bit 5
          &shortform_dialling_enabled,   // +28 bit 4
          &status_related_text,          // +28 bit 3
          &two_three_digit_group_dial,   // +28 bit 2
          &two_three_digit_indiv_dial,   // +28 bit 1
          &priority_calls_enabled,       // +28 bit 0
          &low_power_dispatcher,         // +29 bit 7
          &inter_fleet_grp_call_enable,  // +29 bit 6
          &oacsu_imitate_enable,         // +29 bits 5-4
          &external_alarm_enable,        // +29 bit 3
          &keypad_lock,                  // +29 bit 2
          &acoustic_feedback,            // +29 bit 1
          &call_button_enable,           // +29 bit 0
          &mpt_data_reserved_byte,       // +30
          &telephone_ring_tone,          // +31 bits 7-5
          &mpt_data_reserved_bit,        // +31 bit 4
          &external_alarm_mode,          // +31 bit 3
          &shortform_enhanced_enabled,   // +31 bit 2
          &display_backlight_mode,       // +31 bits 1-0
          &emergency_call_button_delay,  // +32
          &emergency_call_button_no,     // +33..46
          &call_button_delay};           // +47
}

std::vector<C_PARAM*> C_MPT_PERSONALITY_DATA::StoredItems() {
  return {&length,
          &type,
          &initial_text_string,
          &radio_prompt_language,
          &own_prefix,
          &own_fleet_individual_number,
          &own_unit_number,
          &highest_unit_numb_in_fleet,
          &lowest_callable_unit_number,
          &highest_callable_unit_numb,
          &own_fleet_group_number,
          &highest_group_number,
          &pabx_calls_enabled,
          &pstn_calls_enabled,
          &group_calls_enabled,
          &status_calls_enabled,
          &inter_fleet_calls_enabled,
          &inter_prefix_calls_enabled,
          &broadcast_calls_enabled,
          &emergency_calls_enabled,
          &priority_calls_enabled,
          &two_three_digit_indiv_dial,
          &two_three_digit_group_dial,
          &status_related_text,
          &shortform_dialling_enabled,
          &call_in_absence_enable,
          &emergency_call_but_enable,
          &ext_emergency_line,
          &call_button_enable,
          &acoustic_feedback,
          &keypad_lock,
          &external_alarm_enable,
          &oacsu_imitate_enable,
          &inter_fleet_grp_call_enable,
          &low_power_dispatcher,
          &mpt_data_reserved_byte,
          &display_backlight_mode,
          &shortform_enhanced_enabled,
          &external_alarm_mode,
          &mpt_data_reserved_bit,
          &telephone_ring_tone,
          &emergency_call_button_delay,
          &emergency_call_button_no,
          &call_button_delay,
          &call_button_no,
          &offset_a4,
          &offset_91,
          &offset_86,
          &offset_9d,
          &external_alarm,
          &checksum};
}

std::array<C_PARAM*, 7> C_MPT_PERSONALITY_DATA::Views() {
  return {&ann_own_no_prefix,     &ann_fleet_type,           &ann_own_fleet_number,     &ann_mini_fleet_number,
          &ann_own_indv_unit_number, &ann_lowest_callable_unit, &ann_highest_callable_unit};
}

std::array<C_PARAM*, 8> C_MPT_PERSONALITY_DATA::Numbers() {
  return {&own_prefix,
          &own_fleet_individual_number,
          &own_unit_number,
          &own_fleet_group_number,
          &lowest_callable_unit_number,
          &highest_callable_unit_numb,
          &highest_unit_numb_in_fleet,
          &highest_group_number};
}

bool C_MPT_PERSONALITY_DATA::ViewsTested() const {
  return document_version(owner_) >= 6 && trunked_value(owner_, FIELD::NETWORK_DIALLING_PLAN, 0) == 4;
}

C_MPT_PERSONALITY_DATA& C_MPT_PERSONALITY_DATA::operator=(const C_MPT_PERSONALITY_DATA& other) {
  if (this == &other) return *this;
  auto mine = StoredItems();
  auto theirs = const_cast<C_MPT_PERSONALITY_DATA&>(other).StoredItems();
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  dedicated_call_key = other.dedicated_call_key;
  call_options = other.call_options;
  text_related_status = other.text_related_status;
  address_book = other.address_book;
  return *this;
}

C_PARAM* C_MPT_PERSONALITY_DATA::FindItem(int field) {
  switch (field) {
    case FIELD::MPT1327_OWN_PREFIX:
      return &own_prefix;
    case FIELD::MPT1327_OWN_IDENT:
    case FIELD::ANN_OWN_IDENT:
      return &own_fleet_individual_number;
    case FIELD::ANN_OWN_PREFIX:
      return &ann_own_no_prefix;
    case FIELD::TX_POWER_LEVEL:
      return &low_power_dispatcher;
    // items the dictionary names although they report under no field of their own
    case FIELD::EMERGENCY_CALL_BUT_ENABLE:
      return &emergency_call_but_enable;
    case FIELD::CALL_BUTTON_ENABLE:
      return &call_button_enable;
    case FIELD::EXTERNAL_ALARM_ENABLE:
      return &external_alarm_enable;
    case FIELD::EXTERNAL_ALARM_MODE:
      return &external_alarm_mode;
    case FIELD::CALL_BUTTON_NO:
      return &call_button_no;
    default:
      break;
  }
  if (C_PARAM* item = find_field_among(StoredItems(), field)) return item;
  if (C_PARAM* item = find_field_among(Views(), field)) return item;
  if (C_PARAM* item = dedicated_call_key.FindItem(field)) return item;
  if (C_PARAM* item = call_options.FindItem(field)) return item;
  if (C_PARAM* item = text_related_status.FindItem(field)) return item;
  return address_book.FindItem(field);
}

int C_MPT_PERSONALITY_DATA::StatusTextsMark() const { return text_related_status.table.GetRowCount(); }

int C_MPT_PERSONALITY_DATA::AddressBookMark() const {
  return std::max(address_book.max_number_of_entries.GetValue(), address_book.table.GetRowCount());
}

void C_MPT_PERSONALITY_DATA::ConvertCallKeys() {
  // The older layout held the emergency and the call key's number inline; they become the first
  // two dedicated call numbers. A decode replaces the list.
  C_DEDICATED_CALL_NUMBER_TABLE& list = dedicated_call_key.table;
  list.DeleteAllRows();
  for (const C_FIXED_STRING_PARAM* number : {&emergency_call_button_no, &call_button_no}) {
    if (!list.AppendRow()) continue;
    const int row = list.GetRowCount() - 1;
    list.SetCellText(without_leading_spaces(number->GetText()), row, 1);
  }
}

void C_MPT_PERSONALITY_DATA::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  for (C_PARAM* item : ImageItems()) item->Decode(cursor);  // +2..47
  if (decode_aborted()) return;
  external_alarm.SetValue(external_alarm_enable.GetValue() == 0 ? 0 : external_alarm_mode.GetValue() == 1 ? 1 : 2);
  if (version >= 8) {
    offset_a4.Decode(cursor);  // +48-49
    if (cursor.Need(RESERVED_BYTES)) cursor.Advance(RESERVED_BYTES);  // +50..61, not kept
    offset_91.Decode(cursor);  // +62-63
    offset_86.Decode(cursor);  // +64-65
    offset_9d.Decode(cursor);  // +66-67
    checksum.DecodeChecksum(start, cursor);  // +68
    DecodeSubRecord(cursor, offset_a4, dedicated_call_key);
  } else {
    offset_a4.SetValue(0);
    call_button_no.Decode(cursor);  // +48..61
    offset_91.Decode(cursor);       // +62-63
    offset_86.Decode(cursor);       // +64-65
    offset_9d.Decode(cursor);       // +66-67
    if (decode_aborted()) return;
    ConvertCallKeys();
    // The older checksum is not kept up to date: it is stepped over and taken as right.
    checksum.Refresh(cursor, start, cursor.Position());
    if (cursor.Need(1)) cursor.Advance(1);  // +68
  }
  if (version >= 2) {
    DecodeSubRecord(cursor, offset_91, call_options);
  } else {
    DecodeSubRecord(cursor, offset_91, call_options.own_group_numbers);  // the oldest layouts
  }
  DecodeSubRecord(cursor, offset_86, text_related_status);
  DecodeSubRecord(cursor, offset_9d, address_book);

  // The address book holds as many entries as the radio family allows. The form's item follows
  // only when it belongs to the document decoded: a radio read decodes into the reference
  // document first and may still be abandoned; when it is taken, the copy carries the limit.
  const int limit = radio_family == 1 ? FAMILY_1_ENTRIES : ENTRIES;
  address_book.max_number_of_entries.SetMax(limit);
  C_FIELD_INFO& entry = find_field_by_name("WFI_MAX_NUMBER_OF_ENTRIES");
  if (entry.field_number != 0 && entry.edit_item && entry.edit_item->Owner() == owner_) {
    entry.edit_item->SetMax(limit);
  }
}


void C_MPT_PERSONALITY_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool oldest = document_version(owner_) <= 1;
  length.SetValue(SizeForVersion(version, false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  switch (external_alarm.GetValue()) {
    case 0:
      external_alarm_enable.SetValue(0);
      external_alarm_mode.SetValue(0);
      break;
    case 1:
      external_alarm_enable.SetValue(1);
      external_alarm_mode.SetValue(1);
      break;
    case 2:
      external_alarm_enable.SetValue(1);
      external_alarm_mode.SetValue(0);
      break;
    default:
      KPV_UNREACHABLE("external alarm outside its range");
  }
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  for (C_PARAM* item : ImageItems()) item->Encode(cursor);  // +2..47
  const std::size_t place_a4 = cursor.Position();
  offset_a4.Encode(cursor);  // +48-49
  if (cursor.Room(RESERVED_BYTES)) {
    for (int i = 0; i < RESERVED_BYTES; ++i) cursor.Poke(static_cast<std::size_t>(i), 0);
    cursor.Advance(RESERVED_BYTES);  // +50..61
  }
  const std::size_t place_91 = cursor.Position();
  offset_91.Encode(cursor);  // +62-63
  offset_86.SetValue(StatusTextsMark());
  const std::size_t place_86 = cursor.Position();
  offset_86.Encode(cursor);  // +64-65
  offset_9d.SetValue(AddressBookMark());
  const std::size_t place_9d = cursor.Position();
  offset_9d.Encode(cursor);  // +66-67
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +68
  if (offset_a4.IsPresent()) {
    PlaceSubRecord(cursor, place_a4, offset_a4);
    dedicated_call_key.Encode(cursor);
  }
  if (offset_86.IsPresent()) {
    PlaceSubRecord(cursor, place_86, offset_86);
    text_related_status.Encode(cursor);
  }
  if (offset_9d.IsPresent()) {
    PlaceSubRecord(cursor, place_9d, offset_9d);
    address_book.EncodeForVersion(cursor, version);
  }
  if (offset_91.IsPresent()) {
    PlaceSubRecord(cursor, place_91, offset_91);
    if (oldest) {
      call_options.own_group_numbers.EncodeForVersion(cursor, version);
    } else {
      call_options.EncodeForVersion(cursor, version);
    }
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_MPT_PERSONALITY_DATA::SizeForVersion(int version, bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  // The sub-records the encoder writes: 0xA4 and 0x91 by their offsets, the status texts and the
  // address book by their content.
  int size = ITEMS_SIZE + 2;
  if (offset_a4.IsPresent()) size += dedicated_call_key.Size(true);
  if (StatusTextsMark() > 0) size += text_related_status.Size(true);
  if (AddressBookMark() > 0) size += address_book.SizeForVersion(version, true);
  if (offset_91.IsPresent()) {
    size += document_version(owner_) <= 1 ? call_options.own_group_numbers.SizeForVersion(version, true)
                                          : call_options.SizeForVersion(version, true);
  }
  return size;
}

int C_MPT_PERSONALITY_DATA::Validate(bool flag, C_ERROR_LIST* list) {
  const bool version6 = document_version(owner_) >= 6;
  int valid = ValidateItems({&length, &type, &initial_text_string, &radio_prompt_language}, list);
  if (ViewsTested()) {
    for (C_PARAM* view : Views()) valid &= ValidateItems({view}, list);
  } else {
    for (C_PARAM* number : Numbers()) valid &= ValidateItems({number}, list);
  }
  valid &= ValidateItems({&pabx_calls_enabled,       &pstn_calls_enabled,         &group_calls_enabled,
                          &status_calls_enabled,     &inter_fleet_calls_enabled,  &inter_prefix_calls_enabled,
                          &broadcast_calls_enabled,  &emergency_calls_enabled,    &priority_calls_enabled,
                          &two_three_digit_indiv_dial, &two_three_digit_group_dial, &status_related_text,
                          &shortform_dialling_enabled, &call_in_absence_enable,   &emergency_call_but_enable,
                          &ext_emergency_line,       &call_button_enable,         &acoustic_feedback,
                          &keypad_lock,              &external_alarm_enable,      &oacsu_imitate_enable,
                          &inter_fleet_grp_call_enable, &low_power_dispatcher,    &mpt_data_reserved_byte,
                          &display_backlight_mode,   &shortform_enhanced_enabled},
                         list);
  if (version6) valid &= ValidateItems({&external_alarm_mode, &external_alarm_enable, &external_alarm}, list);
  valid &= ValidateItems({&mpt_data_reserved_bit, &telephone_ring_tone, &emergency_call_button_delay,
                          &emergency_call_button_no, &call_button_delay, &call_button_no},
                         list);
  for (const SUB_RECORD& sub : SubRecords()) {
    valid &= ValidateItems({&sub.offset}, list);
    if (sub.offset.IsPresent()) valid &= sub.record.Validate(flag, list);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_MPT_PERSONALITY_DATA::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&initial_text_string, &length, &type, &radio_prompt_language}, tally);
  if (ViewsTested()) {
    for (C_PARAM* view : Views()) tally.Item(view->CheckItem());
  } else {
    // the numbers are tested quietly; the highest group number shows its message
    for (C_PARAM* number : {static_cast<C_PARAM*>(&own_prefix), static_cast<C_PARAM*>(&own_fleet_individual_number),
                            static_cast<C_PARAM*>(&own_unit_number),
                            static_cast<C_PARAM*>(&highest_unit_numb_in_fleet),
                            static_cast<C_PARAM*>(&lowest_callable_unit_number),
                            static_cast<C_PARAM*>(&highest_callable_unit_numb),
                            static_cast<C_PARAM*>(&own_fleet_group_number)}) {
      tally.Item(number->CheckItem(false));
    }
    CheckItems({&highest_group_number}, tally);
  }
  CheckItems({&pabx_calls_enabled,         &pstn_calls_enabled,          &group_calls_enabled,
              &status_calls_enabled,       &inter_fleet_calls_enabled,   &inter_prefix_calls_enabled,
              &broadcast_calls_enabled,    &emergency_calls_enabled,     &priority_calls_enabled,
              &two_three_digit_indiv_dial, &two_three_digit_group_dial,  &shortform_dialling_enabled,
              &status_related_text,        &call_in_absence_enable,      &emergency_call_but_enable,
              &ext_emergency_line,         &call_button_enable,          &acoustic_feedback,
              &keypad_lock,                &external_alarm_enable,       &oacsu_imitate_enable,
              &inter_fleet_grp_call_enable, &low_power_dispatcher,       &mpt_data_reserved_byte,
              &display_backlight_mode,     &shortform_enhanced_enabled},
             tally);
  if (document_version(owner_) >= 6) CheckItems({&external_alarm_mode, &external_alarm_enable, &external_alarm}, tally);
  CheckItems({&mpt_data_reserved_bit, &telephone_ring_tone, &emergency_call_button_delay, &emergency_call_button_no,
              &call_button_delay, &call_button_no},
             tally);
  for (const SUB_RECORD& sub : SubRecords()) {
    CheckItems({&sub.offset}, tally);
    if (sub.offset.IsPresent()) tally.Record(sub.record.Check(flag));
  }
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

std::array<C_MPT_PERSONALITY_DATA::SUB_RECORD, 4> C_MPT_PERSONALITY_DATA::SubRecords() {
  return {SUB_RECORD{offset_a4, dedicated_call_key}, SUB_RECORD{offset_91, call_options},
          SUB_RECORD{offset_86, text_related_status}, SUB_RECORD{offset_9d, address_book}};
}

void C_MPT_PERSONALITY_DATA::RemoveOptional() {
  for (const SUB_RECORD& sub : SubRecords()) {
    sub.record.RemoveOptional();
    sub.offset.SetValue(0);
  }
}

void C_MPT_PERSONALITY_DATA::AddOptional() {
  dedicated_call_key.AddOptional();
  call_options.AddOptional();
  text_related_status.AddOptional();
  offset_a4.SetValue(1);
  offset_91.SetValue(1);
  offset_86.SetValue(1);
  offset_9d.SetValue(AddressBookMark());
}
