/*
 * Keeps the dialling data and user options of a trunked personality, with four sub-records reached
 * through offsets. The constructor's layout table drives decode, encode and size; the code around
 * it converts what needs more than a byte position, such as the alarm setting spread over two
 * flags and the call numbers that images before version 8 hold inline. Before an encode or a size,
 * the offsets of the status texts and the address book are marked from their content. Validate and
 * Check test the items first and then each sub-record whose offset is present.
 */
#include "personality/mpt_personality_data.h"

#include <algorithm>

#include "params/consistency.h"
#include "params/field_info.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "personality/record_support.h"
#include "records/radio_family.h"

namespace {
// Each of the four unit number items is built with these same five ranges: 20-79, 20-89, 200-799,
// 200-899 and 1-8100. A change here moves the limits of all four together.
constexpr int UNIT_MIN = 20, UNIT_MAX = 79, UNIT_MIN2 = 20, UNIT_MAX2 = 89, UNIT_MIN3 = 200, UNIT_MAX3 = 799,
              UNIT_MIN4 = 200, UNIT_MAX4 = 899, PLAN6_MIN = 1, PLAN6_MAX = 8100;
constexpr int FAMILY_1_ENTRIES = 16, ENTRIES = 100;

// Strips blanks at the front only, so blanks inside or at the end stay. A text of nothing but
// blanks needs its own case: find_first_not_of then returns npos, and substr throws when it is
// given that as a start.
std::string without_leading_spaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}
}  // namespace

// --- record 0xA4 --------------------------------------------------------------------------------

C_DEDICATED_CALL_KEY::C_DEDICATED_CALL_KEY(CODEPLUG_CONTEXT* owner)
    : C_LIST_RECORD(owner, TYPE, NO_FIELD, 0, C_DEDICATED_CALL_NUMBER_TABLE::MAX_ROWS, 0) {
  layout_.Of(table).CheckedQuietly().AlsoNamed(FIELD::DEDICATED_CALL_NUMBER_TABLE);
}

// --- record 0x84 --------------------------------------------------------------------------------

C_MPT_PERSONALITY_DATA::C_MPT_PERSONALITY_DATA(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      dedicated_call_key(owner),
      call_options(owner),
      text_related_status(owner),
      address_book(owner),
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
      pabx_calls_enabled(switch_item(owner, FIELD::PABX_CALLS_ENABLED, 0x01)),
      pstn_calls_enabled(switch_item(owner, FIELD::PSTN_CALLS_ENABLED, 0x02)),
      group_calls_enabled(switch_item(owner, FIELD::GROUP_CALLS_ENABLED, 0x04)),
      status_calls_enabled(switch_item(owner, FIELD::STATUS_CALLS_ENABLED, 0x08)),
      inter_fleet_calls_enabled(switch_item(owner, FIELD::INTER_FLEET_CALLS_ENABLED, 0x10)),
      inter_prefix_calls_enabled(switch_item(owner, FIELD::INTER_PREFIX_CALLS_ENABLED, 0x20)),
      broadcast_calls_enabled(switch_item(owner, FIELD::BROADCAST_CALLS_ENABLED, 0x40)),
      emergency_calls_enabled(switch_item(owner, FIELD::EMERGENCY_CALLS_ENABLED, 0x80)),
      priority_calls_enabled(switch_item(owner, FIELD::PRIORITY_CALLS_ENABLED, 0x01)),
      two_three_digit_indiv_dial(owner, FIELD::TWO_THREE_DIGIT_INDIV_DIAL, 0, 1, 1, 0x02, START_AT_MIN),
      two_three_digit_group_dial(owner, FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 0, 1, 1, 0x04, START_AT_MIN),
      status_related_text(switch_item(owner, FIELD::STATUS_RELATED_TEXT, 0x08)),
      shortform_dialling_enabled(switch_item(owner, FIELD::SHORTFORM_DIALLING_ENABLED, 0x10)),
      call_in_absence_enable(owner, FIELD::CALL_IN_ABSENCE_ENABLE, 0, 1, -1, 0x20, START_AT_MIN),
      emergency_call_but_enable(switch_item(owner, NO_FIELD, 0x40)),
      ext_emergency_line(switch_item(owner, FIELD::EXT_EMERGENCY_LINE, 0x80)),
      call_button_enable(switch_item(owner, NO_FIELD, 0x01, 1)),
      acoustic_feedback(switch_item(owner, FIELD::ACOUSTIC_FEEDBACK, 0x02)),
      keypad_lock(switch_item(owner, FIELD::KEYPAD_LOCK, 0x04)),
      external_alarm_enable(switch_item(owner, NO_FIELD, 0x08)),
      oacsu_imitate_enable(owner, FIELD::OACSU_IMITATE_ENABLE, 0, 3, -1, 0x30, START_AT_MIN),
      inter_fleet_grp_call_enable(switch_item(owner, FIELD::INTER_FLEET_GRP_CALL_ENABLE, 0x40)),
      low_power_dispatcher(switch_item(owner, FIELD::LOW_POWER_DISPATCHER, 0x80, 1)),
      mpt_data_reserved_byte(carried_byte(owner)),
      display_backlight_mode(owner, FIELD::DISPLAY_BACKLIGHT_MODE, 0, 2, -1, 0x03, START_AT_MIN),
      shortform_enhanced_enabled(switch_item(owner, FIELD::SHORTFORM_ENHANCED_ENABLED, 0x04, 1)),
      external_alarm_mode(switch_item(owner, NO_FIELD, 0x08)),
      mpt_data_reserved_bit(switch_item(owner, NO_FIELD, 0x10)),
      telephone_ring_tone(owner, FIELD::TELEPHONE_RING_TONE, 0, 7, 1, 0xE0, START_AT_MIN),
      emergency_call_button_delay(owner, FIELD::EMERGENCY_CALL_BUTTON_DELAY, 0, 20, 1, 0xFF, 0),
      emergency_call_button_no(owner, FIELD::EMERGENCY_CALL_BUTTON_NO, 14, CHAR_CLASS::UPPER_DIAL),
      call_button_delay(owner, FIELD::CALL_BUTTON_DELAY, 0, 20, 1, 0xFF, 0),
      call_button_no(owner, NO_FIELD, 14, CHAR_CLASS::DIAL),
      offset_a4(owner),
      reserved_bytes(owner, NO_FIELD, 0, 255, 1, RESERVED_BYTES),
      offset_91(owner),
      offset_86(owner),
      offset_9d(owner),
      external_alarm(owner, FIELD::EXTERNAL_ALARM, 0, 2, 1, 0x03, START_AT_MIN) {
  // Starting values of a newly built record; a decode that reads these items replaces them.
  initial_text_string.SetText("MPT");
  radio_prompt_language.SetValue(9);
  // The numbers are byte positions, and items at one position share the byte through their masks,
  // so a new item must not overlap a mask in use. The bytes from 48 depend on the version. Before
  // 8 the call button number fills 14 characters, 48 to 61. From 8 on a two-byte offset stands at
  // 48 and the reserved bytes run from 50 to 61. Both forms end before 62, so the offsets at 62,
  // 64 and 66 keep their places.
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, initial_text_string)  // 10 characters
      .Item(12, radio_prompt_language)
      .Item(13, own_prefix).AlsoNamed(FIELD::MPT1327_OWN_PREFIX)
      .Item(14, own_fleet_individual_number).AlsoNamed(FIELD::MPT1327_OWN_IDENT, FIELD::ANN_OWN_IDENT)
      .Item(16, own_unit_number)
      .Item(18, highest_unit_numb_in_fleet)
      .Item(20, lowest_callable_unit_number)
      .Item(22, highest_callable_unit_numb)
      .Item(24, own_fleet_group_number)
      .Item(26, highest_group_number)
      .Held(27, ann_own_no_prefix).NotCopied().AlsoNamed(FIELD::ANN_OWN_PREFIX)
      .Held(27, ann_fleet_type).NotCopied()
      .Held(27, ann_own_fleet_number).NotCopied()
      .Held(27, ann_mini_fleet_number).NotCopied()
      .Held(27, ann_own_indv_unit_number).NotCopied()
      .Held(27, ann_lowest_callable_unit).NotCopied()
      .Held(27, ann_highest_callable_unit).NotCopied()
      .Item(27, emergency_calls_enabled)     // bit 7
      .Item(27, broadcast_calls_enabled)     // bit 6
      .Item(27, inter_prefix_calls_enabled)  // bit 5
      .Item(27, inter_fleet_calls_enabled)   // bit 4
      .Item(27, status_calls_enabled)        // bit 3
      .Item(27, group_calls_enabled)         // bit 2
      .Item(27, pstn_calls_enabled)          // bit 1
      .Item(27, pabx_calls_enabled)          // bit 0
      .Item(28, ext_emergency_line)                                                   // bit 7
      .Item(28, emergency_call_but_enable).AlsoNamed(FIELD::EMERGENCY_CALL_BUT_ENABLE)  // bit 6
      .Item(28, call_in_absence_enable)                                               // bit 5
      .Item(28, shortform_dialling_enabled)                                           // bit 4
      .Item(28, status_related_text)                                                  // bit 3
      .Item(28, two_three_digit_group_dial)                                           // bit 2
      .Item(28, two_three_digit_indiv_dial)                                           // bit 1
      .Item(28, priority_calls_enabled)                                               // bit 0
      .Item(29, low_power_dispatcher).AlsoNamed(FIELD::TX_POWER_LEVEL)        // bit 7
      .Item(29, inter_fleet_grp_call_enable)                                  // bit 6
      .Item(29, oacsu_imitate_enable)                                         // bits 5-4
      .Item(29, external_alarm_enable).AlsoNamed(FIELD::EXTERNAL_ALARM_ENABLE)  // bit 3
      .Item(29, keypad_lock)                                                  // bit 2
      .Item(29, acoustic_feedback)                                            // bit 1
      .Item(29, call_button_enable).AlsoNamed(FIELD::CALL_BUTTON_ENABLE)      // bit 0
      .Item(30, mpt_data_reserved_byte)
      .Item(31, telephone_ring_tone)                                      // bits 7-5
      .Item(31, mpt_data_reserved_bit)                                    // bit 4
      .Item(31, external_alarm_mode).AlsoNamed(FIELD::EXTERNAL_ALARM_MODE)  // bit 3
      .Item(31, shortform_enhanced_enabled)                               // bit 2
      .Item(31, display_backlight_mode)                                   // bits 1-0
      .Item(32, emergency_call_button_delay)
      .Item(33, emergency_call_button_no)  // 14 characters
      .Item(47, call_button_delay)
      .Item(48, call_button_no).Until(8).AlsoNamed(FIELD::CALL_BUTTON_NO)  // 14 characters
      .Offset(48, offset_a4, dedicated_call_key).Since(8).WrittenFirst()
      .Item(50, reserved_bytes).Since(8).ReadSince(INT_MAX).NotCopied()
      // The oldest layouts hold the own group numbers where the call options stand.
      .Offset(62, offset_91, call_options).FollowedSince(2).EarlierLeadsTo(call_options.own_group_numbers)
      .Offset(64, offset_86, text_related_status).WrittenFirst()
      .Offset(66, offset_9d, address_book).WrittenFirst().KeptByAddOptional()
      .Held(68, external_alarm)
      .Checksum(68, checksum)
      .WrittenAsOf(8);
}

// These items are held at byte 27 in the layout but marked as not copied. They are tested in place
// of Numbers() when ViewsTested() answers true.
std::array<C_PARAM*, 7> C_MPT_PERSONALITY_DATA::Views() {
  return {&ann_own_no_prefix,     &ann_fleet_type,           &ann_own_fleet_number,     &ann_mini_fleet_number,
          &ann_own_indv_unit_number, &ann_lowest_callable_unit, &ann_highest_callable_unit};
}

// Validate tests the numbers in this order. Check writes out its own list in another order, so a
// number added here has to be added there too.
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
  // Both conditions are needed: a version 5 document with dialling plan 4, or a version 6 document
  // with plan 3, has its Numbers() tested instead.
  return document_version(owner_) >= 6 && trunked_value(owner_, FIELD::NETWORK_DIALLING_PLAN, 0) == 4;
}

// The row count doubles as the mark of the record's presence: an empty table gives 0.
int C_MPT_PERSONALITY_DATA::StatusTextsMark() const { return text_related_status.table.GetRowCount(); }

int C_MPT_PERSONALITY_DATA::AddressBookMark() const {
  // A limit without entries counts as content too. A limit of 16 with no rows gives 16, a limit of
  // 0 with 3 rows gives 3, and a limit of 0 with no rows gives 0.
  return std::max(address_book.max_number_of_entries.GetValue(), address_book.table.GetRowCount());
}

void C_MPT_PERSONALITY_DATA::ConvertCallKeys() {
  // The older layout held the emergency and the call key's number inline; they become the first
  // two dedicated call numbers. A decode replaces the list.
  C_DEDICATED_CALL_NUMBER_TABLE& list = dedicated_call_key.table;
  list.DeleteAllRows();
  // The emergency number comes first and so lands in row 0, the call button number in row 1. A
  // blank number still gets its row, which keeps the second one in place.
  for (const C_FIXED_STRING_PARAM* number : {&emergency_call_button_no, &call_button_no}) {
    // A refused append skips the number. Writing on would overwrite the last row or, in an empty
    // list, address row -1.
    if (!list.AppendRow()) continue;
    const int row = list.GetRowCount() - 1;
    list.SetCellText(without_leading_spaces(number->GetText()), row, 1);
  }
}

void C_MPT_PERSONALITY_DATA::Decode(C_CURSOR& cursor) {
  const int version = document_version(owner_);
  std::size_t start = 0;
  // When the items are refused nothing below runs: the alarm setting, the call keys, the
  // sub-records and the address book limit are not brought up to date.
  if (!DecodeItems(cursor, version, start)) return;
  // Folds two flags into one setting: enable 0 gives 0 whatever the mode, enable 1 with mode 1
  // gives 1, and enable 1 with mode 0 gives 2. EncodeForVersion turns it back into the flags.
  external_alarm.SetValue(external_alarm_enable.GetValue() == 0 ? 0 : external_alarm_mode.GetValue() == 1 ? 1 : 2);
  if (version < 8) {
    // The layout reads this offset from version 8 on, so with an older image the item could still
    // hold a value from before. It is cleared ahead of DecodeSubRecords, as the call keys come
    // from the inline numbers instead.
    offset_a4.SetValue(0);
    ConvertCallKeys();
    // The older checksum is not kept up to date: it is taken as right.
    checksum.SetStored(checksum.GetValue());
  }
  DecodeSubRecords(cursor, version);

  // The address book holds as many entries as the radio family allows. The form's item follows
  // only when it belongs to the document decoded: a radio read decodes into the reference
  // document first and may still be abandoned; when it is taken, the copy carries the limit.
  const int limit = radio_family == 1 ? FAMILY_1_ENTRIES : ENTRIES;
  // This sets the upper bound of the item, not its value: 16 for radio family 1, 100 for the
  // others.
  address_book.max_number_of_entries.SetMax(limit);
  C_FIELD_INFO& entry = find_field_by_number(FIELD::MAX_NUMBER_OF_ENTRIES);
  // The order of the tests matters: the edit item must be known not to be null before its owner is
  // asked for.
  if (entry.field_number != 0 && entry.edit_item && entry.edit_item->Owner() == owner_) {
    entry.edit_item->SetMax(limit);
  }
}

void C_MPT_PERSONALITY_DATA::MarkByContent() {
  // Replaces both offsets with counts, which are marks and not image positions. A caller that
  // still needs the old values has to save them first, as SizeForVersion does.
  offset_86.SetValue(StatusTextsMark());
  offset_9d.SetValue(AddressBookMark());
}

void C_MPT_PERSONALITY_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  // The reverse of the step in Decode. The combined setting leads, so values put directly into the
  // two flags are overwritten. An image with enable 0 and mode 1 decodes to 0 and is written back
  // with both flags 0.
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
  // Has to come before the layout is written, so that status texts or address book entries added
  // since the last decode are marked even where the old offset was 0.
  MarkByContent();
  EncodeLayout(cursor, version);
}

int C_MPT_PERSONALITY_DATA::SizeForVersion(int version, bool with_headers) {
  // Asking for a size must not change the record, so both offsets are saved before the marking and
  // put back afterwards. The alarm flags are not derived here: they are bits in bytes that are
  // there whatever their value.
  const int status_texts = offset_86.GetValue(), address_book_mark = offset_9d.GetValue();
  MarkByContent();
  const int size = SizeLayout(version, with_headers);
  offset_86.SetValue(status_texts);
  offset_9d.SetValue(address_book_mark);
  return size;
}

std::vector<C_PARAM*> C_MPT_PERSONALITY_DATA::Options(int version) {
  // Validate and Check both walk this list, so an option added here is tested by both, in the
  // order given.
  std::vector<C_PARAM*> items = {
      &pabx_calls_enabled,         &pstn_calls_enabled,          &group_calls_enabled,
      &status_calls_enabled,       &inter_fleet_calls_enabled,   &inter_prefix_calls_enabled,
      &broadcast_calls_enabled,    &emergency_calls_enabled,     &priority_calls_enabled,
      &two_three_digit_indiv_dial, &two_three_digit_group_dial,  &status_related_text,
      &shortform_dialling_enabled, &call_in_absence_enable,      &emergency_call_but_enable,
      &ext_emergency_line,         &call_button_enable,          &acoustic_feedback,
      &keypad_lock,                &external_alarm_enable,       &oacsu_imitate_enable,
      &inter_fleet_grp_call_enable, &low_power_dispatcher,       &mpt_data_reserved_byte,
      &display_backlight_mode,     &shortform_enhanced_enabled};
  // Before version 6 the alarm mode and the combined alarm setting are left out of the tests.
  if (version >= 6) items.insert(items.end(), {&external_alarm_mode, &external_alarm_enable, &external_alarm});
  items.insert(items.end(), {&mpt_data_reserved_bit, &telephone_ring_tone, &emergency_call_button_delay,
                             &emergency_call_button_no, &call_button_delay, &call_button_no});
  return items;
}

int C_MPT_PERSONALITY_DATA::Validate(bool flag, C_ERROR_LIST* list) {
  // Each result is joined with &=, so the tests go on after a failure and one call can report
  // several faults. The order of the calls is the order in which items are tested.
  int valid = ValidateItems({&length, &type, &initial_text_string, &radio_prompt_language}, list);
  if (ViewsTested()) {
    for (C_PARAM* view : Views()) valid &= ValidateItems({view}, list);
  } else {
    for (C_PARAM* number : Numbers()) valid &= ValidateItems({number}, list);
  }
  for (C_PARAM* item : Options(document_version(owner_))) valid &= ValidateItems({item}, list);
  for (const SUB_RECORD& sub : SubRecords()) {
    // The offset is tested even when its record is absent. The record itself is tested only behind
    // a present offset, so content left in an absent record cannot fail this one.
    valid &= ValidateItems({&sub.offset}, list);
    if (sub.offset.IsPresent()) valid &= sub.record.Validate(flag, list);
  }
  valid &= ValidateChecksum(checksum, list);
  return valid;
}

int C_MPT_PERSONALITY_DATA::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&initial_text_string, &length, &type, &radio_prompt_language}, tally);
  if (ViewsTested()) {
    for (C_PARAM* view : Views()) tally.Item(view->CheckItem());
  } else {
    // the numbers are tested quietly, in image order; the highest group number shows its message
    for (C_PARAM* number : {static_cast<C_PARAM*>(&own_prefix), static_cast<C_PARAM*>(&own_fleet_individual_number),
                            static_cast<C_PARAM*>(&own_unit_number),
                            static_cast<C_PARAM*>(&highest_unit_numb_in_fleet),
                            static_cast<C_PARAM*>(&lowest_callable_unit_number),
                            static_cast<C_PARAM*>(&highest_callable_unit_numb),
                            static_cast<C_PARAM*>(&own_fleet_group_number)}) {
      tally.Item(number->CheckItem(false));
    }
    // Kept out of the quiet loop above because this number is to show its message.
    CheckItems({&highest_group_number}, tally);
  }
  for (C_PARAM* item : Options(document_version(owner_))) tally.Item(item->CheckItem());
  for (const SUB_RECORD& sub : SubRecords()) {
    CheckItems({&sub.offset}, tally);
    // As in Validate, a record behind an absent offset is passed over.
    if (sub.offset.IsPresent()) tally.Record(sub.record.Check(flag));
  }
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

std::array<C_MPT_PERSONALITY_DATA::SUB_RECORD, 4> C_MPT_PERSONALITY_DATA::SubRecords() {
  // The pairs refer to the members themselves and stand in the order of their offsets at 48, 62,
  // 64 and 66. Validate and Check reach the sub-records through this list alone, so a further
  // sub-record needs an entry here besides its line in the layout.
  return {SUB_RECORD{offset_a4, dedicated_call_key}, SUB_RECORD{offset_91, call_options},
          SUB_RECORD{offset_86, text_related_status}, SUB_RECORD{offset_9d, address_book}};
}

void C_MPT_PERSONALITY_DATA::AddOptional() {
  C_BLOCK::AddOptional();
  // Runs after the base method, so the address book's mark comes from its content whatever was set
  // before: with a limit of 0 and no entries it ends as 0. The status texts offset stays as the
  // base method leaves it.
  offset_9d.SetValue(AddressBookMark());
}
