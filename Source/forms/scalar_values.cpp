// The values the scalar editors and printing share: the widget that shows a field's value, the
// numbers of choice items, the offsets, divisors and digit counts of the fields shown in their own
// form, and the values computed from other fields.

#include <climits>

#include "forms/field_rules.h"
#include "forms/scalar_editors.h"
#include "forms/table_widget.h"
#include "params/mpt1327_identity.h"
#include "params/param.h"
#include "platform/ascii.h"
#include "records/codeplug.h"
#include "services/field_numbers.h"

namespace {

// Reads another field's item by field number, so the computed values below can draw on fields
// other than their own.
int item_value(int number) { return stored_value(find_field_by_number(number)); }

}  // namespace

int stored_value(const C_FIELD_INFO& entry) { return entry.edit_item ? entry.edit_item->GetValue() : 0; }

// Relies on the number field being the first child of a spin control. Answers null for a field
// with no bound object, so callers have to check.
UI_WINDOW_OBJECT* value_widget(const C_FIELD_INFO& entry) {
  UI_WINDOW_OBJECT* object = entry.bound_object;
  if (object && object->TypeID() == ID::SPIN_CONTROL) return object->First();
  return object;
}

void remove_choice_item(UI_WINDOW_OBJECT* box, UI_WINDOW_OBJECT* item) {
  if (!box || !item || item->Parent() != box) return;
  // The selection goes first, while the item still exists, so that the box is not left pointing at
  // a destroyed child.
  if (box->Current() == item) box->SetCurrentChild(nullptr);
  // Subtract hands the item back as an owning pointer and the reset destroys it at once; the
  // caller's pointer is dangling after this.
  box->Subtract(item).reset();
  box->Redisplay();
}

int choice_number(const std::string& string_id) {
  // One to eight digits may follow the prefix: a size of 4 is the bare prefix, 12 is the prefix
  // and eight digits. The limit holds the sum below to 99999999, which fits a 32-bit long.
  // "WFB_12" gives 12; "WFB_" and "WFB_1A" give -1.
  if (string_id.rfind("WFB_", 0) != 0 || string_id.size() == 4 || string_id.size() > 12) return -1;
  long number = 0;
  for (std::size_t i = 4; i < string_id.size(); ++i) {
    if (string_id[i] < '0' || string_id[i] > '9') return -1;
    number = number * 10 + (string_id[i] - '0');
  }
  return number > INT_MAX ? -1 : static_cast<int>(number);
}

int display_offset(int number) {
  return number == FIELD::TWO_THREE_DIGIT_GROUP_DIAL || number == FIELD::TWO_THREE_DIGIT_INDIV_DIAL ? 2 : 0;
}

// The stored whole number is divided by this for display: with 4 a stored 6 stands for 1.5, with
// 40 one step is 0.025. A field not listed gets 1 and keeps its whole number.
int fixed_point_divisor(int number) {
  switch (number) {
    case FIELD::CALL_BUTTON_DELAY:
    case FIELD::EMERGENCY_CALL_BUTTON_DELAY: return 4;
    case FIELD::CONV_LINK_ESTABLISH_TIMER:
    case FIELD::LINK_ESTABLISH_TIMER:
    case FIELD::NPD_TR:
    case FIELD::NDD_SAMPLE_DURATION: return 10;
    case FIELD::MINIMUM_DTMF_TONE_DURATION:
    case FIELD::MIN_DTMF_INTERTONE_DURATION:
    case FIELD::PIP_DTMF_INTERTONE_DURATION:
    case FIELD::PIP_MIN_DTMF_TONE_DURATION: return 40;
    case FIELD::VOICE_STORAGE_LNG_PRESS_DUR:
    case FIELD::VOICE_STORAGE_WARNING_DUR: return 2;
    default: return 1;
  }
}

int digit_count(int number) {
  switch (number) {
    case FIELD::NETWORK_OPERATOR_ID_B: return 7;
    case FIELD::RADIO_CONFIG_BYTE1_B_4A:
    case FIELD::RADIO_CONFIG_BYTE2_B_4A:
    case FIELD::RADIO_CONFIG_BYTE3_B_4A:
    case FIELD::RADIO_CONFIG_BYTE4_B_4A:
    case FIELD::RADIO_CONFIG_BYTE5_B_4A: return 8;
    default: return 2;
  }
}

// Writes the digits from the right into a field of zeros and cuts the wanted number off its end.
// 26 in radix 16 with 2 digits gives "1A"; 300 is 12C and gives "2C", as digits that do not fit
// are dropped from the left. The radix must be 2 to 16, the range the symbols cover.
std::string digit_text(long value, int radix, int digits) {
  static const char symbols[] = "0123456789ABCDEF";
  std::string text(32, '0');
  // Only the low 32 bits count, so a negative value appears in two's complement and the 32 places
  // suffice even in radix 2.
  unsigned long rest = static_cast<unsigned long>(value) & 0xFFFFFFFFul;
  for (std::size_t at = text.size(); rest != 0 && at > 0; rest /= static_cast<unsigned long>(radix)) {
    text[--at] = symbols[rest % static_cast<unsigned long>(radix)];
  }
  if (digits < 1) digits = 1;
  if (digits > 32) digits = 32;
  return text.substr(text.size() - static_cast<std::size_t>(digits));
}

// Builds the value digit by digit: "1A" in radix 16 goes 1, then 1 * 16 + 10 = 26. An empty text
// gives 0, not a refusal, and lower case letters count as upper case.
int digits_value(const std::string& text, int radix) {
  long value = 0;
  for (const char typed : text) {
    // Starting at the radix makes a character that is neither a digit nor A to F, such as a space
    // or a sign, fail the check below.
    int digit = radix;
    const char c = ascii_upper(typed);
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit >= radix) return REFUSED_ENTRY;
    value = value * radix + digit;
    if (value > INT_MAX) return REFUSED_ENTRY;
  }
  return static_cast<int>(value);
}

long computed_value(const C_FIELD_INFO& entry) {
  switch (entry.field_number) {
    case FIELD::ANN_OWN_IDENT:
      return MPT1327::announced_unit_ident(item_value(FIELD::ANN_FLEET_TYPE), item_value(FIELD::ANN_OWN_FLEET_NUMBER),
                                           item_value(FIELD::ANN_MINI_FLEET_NUMBER),
                                           item_value(FIELD::ANN_OWN_INDV_UNIT_NUMBER));
    case FIELD::ANN_OWN_PREFIX: return stored_value(entry);
    case FIELD::MPT1327_OWN_PREFIX: return MPT1327::prefix_of(stored_value(entry));
    case FIELD::MPT1327_OWN_IDENT:
      // The field's own item is just one of the inputs. The others belong to other fields, so the
      // result can change while this item stays the same, and the field then has to be displayed
      // again.
      return MPT1327::unit_ident(item_value(FIELD::NETWORK_DIALLING_PLAN), item_value(FIELD::TWO_THREE_DIGIT_INDIV_DIAL) != 0,
                                 edited_blocks(), stored_value(entry), item_value(FIELD::OWN_UNIT_NUMBER));
    // The current row of the own group list, in MPT 1327 terms.
    case FIELD::MPT1327_GROUP_PREFIX: return mpt1327_group_prefix(table_widget_current_row(FIELD::OWN_GROUP_NUMBERS));
    case FIELD::MPT1327_GROUP_IDENT: return mpt1327_group_ident(table_widget_current_row(FIELD::OWN_GROUP_NUMBERS));
    case FIELD::ANN_GROUP_PREFIX: return ann_group_prefix(table_widget_current_row(FIELD::ANN_OWN_GROUP_NUMBERS));
    case FIELD::ANN_GROUP_IDENT: return ann_group_ident(table_widget_current_row(FIELD::ANN_OWN_GROUP_NUMBERS));
    default: return 0;
  }
}

int paired_value() {
  if (item_value(FIELD::EXTERNAL_ALARM_ENABLE) == 0) return 0;
  // The mode counts only from header version 6 on. With the alarm enabled and the mode 1, version
  // 6 gives 1 but version 5 gives 2.
  const bool with_mode = edit_codeplug.header.Version() > 5;
  return with_mode && item_value(FIELD::EXTERNAL_ALARM_MODE) == 1 ? 1 : 2;
}

