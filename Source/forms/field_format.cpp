#include "forms/field_format.h"

#include <cstdio>

#include "services/messages.h"
#include "forms/scalar_editors.h"
#include "kit/window_object.h"
#include "forms/field_dictionary.h"
#include "params/param.h"
#include "params/table_param.h"
#include "services/message_numbers.h"

namespace {

bool value_of(const C_FIELD_INFO& entry, long& value) {
  if (!entry.edit_item) return false;
  value = entry.edit_item->GetValue();
  return true;
}

std::string printed(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// The text of the item "WFB_<value>" inside the field's object of the print window.
bool item_text(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, long value, std::string& text) {
  if (!window || !entry.name) return false;
  const UI_WINDOW_OBJECT* object = window->FindChild(std::string("WFI_") + entry.name);
  const UI_WINDOW_OBJECT* item = object ? object->FindChild("WFB_" + std::to_string(value)) : nullptr;
  if (!item) return false;
  text = item->Text();
  return true;
}

// A cell of a row of a table field's list (the entry's column), false when the list has no such row.
bool cell_value_of(const C_FIELD_INFO& entry, int row, long& value) {
  const C_TABLE_PARAM* rows = entry.edit_item ? entry.edit_item->AsTable() : nullptr;
  if (!rows || row < 0 || row >= rows->GetRowCount()) return false;
  value = entry.edit_item->GetCellValue(row, static_cast<int>(entry.flags & FIELD_FLAG::COLUMN_MASK));
  return true;
}

std::string yes_or_no(long value) { return message_text(value != 0 ? MSG_YES : MSG_NO); }

}  // namespace

bool format_int_field(const C_FIELD_INFO& entry, std::string& text) {
  long value = 0;
  if (!value_of(entry, value)) return false;
  text = std::to_string(value + display_offset(entry.field_number));
  return true;
}

bool format_string_field(const C_FIELD_INFO& entry, std::string& text) {
  if (!entry.edit_item) return false;
  text = entry.edit_item->GetText();
  return true;
}

bool format_frequency_field(const C_FIELD_INFO& entry, std::string& text) {
  long value = 0;
  if (!value_of(entry, value)) return false;
  text = printed("%.5f MHz", value / 1e6);
  return true;
}

bool format_check_box_field(const C_FIELD_INFO& entry, std::string& text) {
  long value = 0;
  if (!value_of(entry, value)) return false;
  text = yes_or_no(value);
  return true;
}

bool format_radio_group_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, std::string& text) {
  long value = 0;
  return value_of(entry, value) && item_text(entry, window, value, text);
}

bool format_choice_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, std::string& text) {
  long value = 0;
  return value_of(entry, value) && item_text(entry, window, value, text);
}

bool format_time_field(const C_FIELD_INFO& entry, std::string& text) {
  long value = 0;
  if (!value_of(entry, value)) return false;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%2.2ld", value / 60, value % 60);
  text = buffer;
  return true;
}

bool format_digits_field(const C_FIELD_INFO& entry, int radix, std::string& text) {
  long value = 0;
  if (!value_of(entry, value)) return false;
  if (radix == 2) {
    text = digit_text(value & 0xFF, 2, 8);  // the whole byte, whatever the form shows
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%2.2lX", static_cast<unsigned long>(value) & 0xFFFFFFFFul);
    text = buffer;
  }
  return true;
}

bool format_computed_field(const C_FIELD_INFO& entry, std::string& text) {
  switch (entry.field_number) {
    case FIELD::ANN_OWN_IDENT:
    case FIELD::ANN_OWN_PREFIX:
    case FIELD::MPT1327_OWN_IDENT:
    case FIELD::MPT1327_OWN_PREFIX:
      if (!entry.edit_item) return false;
      text = std::to_string(computed_value(entry));
      return true;
    default:
      return false;
  }
}

bool format_fixed_point_field(const C_FIELD_INFO& entry, std::string& text) {
  long value = 0;
  if (!value_of(entry, value)) return false;
  switch (entry.field_number) {
    case FIELD::CALL_BUTTON_DELAY:
    case FIELD::EMERGENCY_CALL_BUTTON_DELAY: text = printed("%.2f", value / 4.0); return true;
    case FIELD::MINIMUM_DTMF_TONE_DURATION:
    case FIELD::MIN_DTMF_INTERTONE_DURATION:
    case FIELD::PIP_DTMF_INTERTONE_DURATION:
    case FIELD::PIP_MIN_DTMF_TONE_DURATION: text = printed("%.4f", value / 40.0); return true;
    case FIELD::NDD_SAMPLE_DURATION: text = printed("%.1f", value / 10.0); return true;
    case FIELD::VOICE_STORAGE_LNG_PRESS_DUR:
    case FIELD::VOICE_STORAGE_WARNING_DUR: text = printed("%.1f", value / 2.0); return true;
    // The link timers print as the form shows them, in tenths.
    case FIELD::CONV_LINK_ESTABLISH_TIMER:
    case FIELD::LINK_ESTABLISH_TIMER: text = printed("%.1f", value / 10.0); return true;
    default: return false;
  }
}

bool format_paired_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, std::string& text) {
  return entry.edit_item && item_text(entry, window, paired_value(), text);
}

bool format_row_int_field(const C_FIELD_INFO& entry, int row, std::string& text) {
  long value = 0;
  if (!cell_value_of(entry, row, value)) return false;
  text = std::to_string(value);
  return true;
}

bool format_row_frequency_field(const C_FIELD_INFO& entry, int row, std::string& text) {
  long value = 0;
  if (!cell_value_of(entry, row, value)) return false;
  text = printed("%f MHz", value / 1e6);
  return true;
}

bool format_row_check_box_field(const C_FIELD_INFO& entry, int row, std::string& text) {
  long value = 0;
  if (!cell_value_of(entry, row, value)) return false;
  text = yes_or_no(value);
  return true;
}

bool format_row_choice_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, int row, std::string& text) {
  long value = 0;
  return cell_value_of(entry, row, value) && item_text(entry, window, value, text);
}
