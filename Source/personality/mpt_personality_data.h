#pragma once
// Record 0x84: the personality part proper of a trunked personality: its identity in the MPT 1327
// numbering (own prefix, fleet, unit and group numbers and the callable ranges, with their views
// in the announced fleet notation), the call types the user may make, the call, emergency and
// alarm keys, display and keypad options, the initial text and the prompt language. 69 bytes,
// written in the layout of version 8 and later, followed by its present sub-records in the order
// 0xA4, 0x86, 0x9D, 0x91. Below version 8 the record held the call key's number inline; decoding
// such a record converts the emergency and call key numbers into the dedicated call list.
//
// Record 0xA4: the dedicated call numbers, a count and 15 bytes a row.

#include <array>
#include <vector>

#include "params/converted_param.h"
#include "params/dedicated_call_number_table.h"
#include "params/dialling_plan_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/string_param.h"
#include "params/unit_number_param.h"
#include "params/view_param.h"
#include "personality/address_book.h"
#include "personality/mpt_call_options.h"
#include "personality/text_related_status.h"
#include "records/block.h"
#include "records/list_record.h"

class C_DEDICATED_CALL_KEY : public C_LIST_RECORD<C_DEDICATED_CALL_NUMBER_TABLE> {
 public:
  static constexpr int TYPE = 0xA4;

  explicit C_DEDICATED_CALL_KEY(CODEPLUG_CONTEXT* owner);

  C_BYTE_PARAM& entry_count = row_count;
};

class C_MPT_PERSONALITY_DATA : public C_FRAMED_BLOCK<0x84> {
 public:
  static constexpr int RESERVED_BYTES = 12;  // bytes 50 to 61 from version 8, written as 0

  explicit C_MPT_PERSONALITY_DATA(CODEPLUG_CONTEXT* owner);
  // A copy takes every stored item and the four sub-records; the views are not copied.

  // Derives the external alarm; converts the older inline call keys; sets the address book's
  // limit by the radio family.
  void Decode(C_CURSOR& cursor) override;
  // Writes the external alarm's two bits and the status texts and the address book by their
  // content.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  // Tests its items in an order of its own, the views in place of the numbers under the
  // announced plan.
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  // The address book is marked present by its content.
  void AddOptional() override;

  // The presence the encoder gives the status texts and the address book: by their content.
  int StatusTextsMark() const;
  int AddressBookMark() const;

  // sub-records
  C_DEDICATED_CALL_KEY dedicated_call_key;     // 0xA4
  C_MPT_CALL_OPTIONS call_options;             // 0x91
  C_TEXT_RELATED_STATUS text_related_status;   // 0x86
  C_ADDRESS_BOOK address_book;                 // 0x9D
  // items
  C_FIXED_STRING_PARAM initial_text_string;
  C_BYTE_PARAM radio_prompt_language;
  C_OWN_PREFIX_PARAM own_prefix;
  C_FLEET_NUMBER_PARAM own_fleet_individual_number;
  C_UNIT_NUMBER_PARAM own_unit_number;
  C_HIGHEST_UNIT_IN_FLEET_PARAM highest_unit_numb_in_fleet;
  C_LOWEST_CALLABLE_UNIT_PARAM lowest_callable_unit_number;
  C_HIGHEST_CALLABLE_UNIT_PARAM highest_callable_unit_numb;
  C_FLEET_NUMBER_PARAM own_fleet_group_number;
  C_CALLABLE_GROUP_LIMIT_PARAM highest_group_number;
  C_ANN_OWN_NO_PREFIX_PARAM ann_own_no_prefix;  // views: no image bytes
  C_ANN_FLEET_TYPE_PARAM ann_fleet_type;
  C_ANN_OWN_FLEET_NUMBER_PARAM ann_own_fleet_number;
  C_ANN_MINI_FLEET_NUMBER_PARAM ann_mini_fleet_number;
  C_ANN_UNIT_NUMBER_PARAM ann_own_indv_unit_number;
  C_ANN_UNIT_NUMBER_PARAM ann_lowest_callable_unit;
  C_ANN_UNIT_NUMBER_PARAM ann_highest_callable_unit;
  C_BYTE_PARAM pabx_calls_enabled;
  C_BYTE_PARAM pstn_calls_enabled;
  C_BYTE_PARAM group_calls_enabled;
  C_BYTE_PARAM status_calls_enabled;
  C_BYTE_PARAM inter_fleet_calls_enabled;
  C_BYTE_PARAM inter_prefix_calls_enabled;
  C_BYTE_PARAM broadcast_calls_enabled;
  C_BYTE_PARAM emergency_calls_enabled;
  C_BYTE_PARAM priority_calls_enabled;
  C_INDIV_DIAL_DIGITS_PARAM two_three_digit_indiv_dial;
  C_GROUP_DIAL_DIGITS_PARAM two_three_digit_group_dial;
  C_BYTE_PARAM status_related_text;
  C_BYTE_PARAM shortform_dialling_enabled;
  C_CALL_IN_ABSENCE_PARAM call_in_absence_enable;
  C_BYTE_PARAM emergency_call_but_enable;
  C_BYTE_PARAM ext_emergency_line;
  C_BYTE_PARAM call_button_enable;
  C_BYTE_PARAM acoustic_feedback;
  C_BYTE_PARAM keypad_lock;
  C_BYTE_PARAM external_alarm_enable;
  C_BYTE_PARAM oacsu_imitate_enable;
  C_BYTE_PARAM inter_fleet_grp_call_enable;
  C_BYTE_PARAM low_power_dispatcher;
  C_BYTE_PARAM mpt_data_reserved_byte;
  C_BYTE_PARAM display_backlight_mode;
  C_BYTE_PARAM shortform_enhanced_enabled;
  C_BYTE_PARAM external_alarm_mode;
  C_BYTE_PARAM mpt_data_reserved_bit;
  C_BYTE_PARAM telephone_ring_tone;
  C_BYTE_PARAM emergency_call_button_delay;
  C_FIXED_STRING_PARAM emergency_call_button_no;
  C_BYTE_PARAM call_button_delay;
  C_FIXED_STRING_PARAM call_button_no;  // below version 8 only
  C_IMAGE_OFFSET_PARAM offset_a4;       // from version 8
  C_BYTE_ARRAY_PARAM reserved_bytes;    // from version 8: passed over, written as 0
  C_IMAGE_OFFSET_PARAM offset_91;
  C_IMAGE_OFFSET_PARAM offset_86;
  C_IMAGE_OFFSET_PARAM offset_9d;
  C_BYTE_PARAM external_alarm;  // in memory: 0 off, 1 mode 1, 2 mode 0

 private:
  // The seven views in member order.
  std::array<C_PARAM*, 7> Views();
  // The stored numbering items, in the order validation tests them.
  std::array<C_PARAM*, 8> Numbers();
  // The call types, keys and display items that validation and check test after the numbers.
  std::vector<C_PARAM*> Options(int version);
  // Whether validation tests the views instead of the stored numbers (plan 4 from version 6).
  bool ViewsTested() const;
  // Builds the dedicated call list from the numbers of the older inline layout.
  void ConvertCallKeys();
  // Sets the offsets of the status texts and the address book by their content.
  void MarkByContent();
  // The four sub-records with their offsets, in the order of the offsets.
  struct SUB_RECORD {
    C_IMAGE_OFFSET_PARAM& offset;
    C_BLOCK& record;
  };
  std::array<SUB_RECORD, 4> SubRecords();
};
