#pragma once
// The print formatters: one line of text for a field's stored value, per field kind, as the
// printed report shows it. Each answers false (and writes nothing) when the field is left out of
// the printout. The formatters of the choice kinds take the texts of the loaded print window.

#include <string>

struct C_FIELD_INFO;
class UI_WINDOW_OBJECT;

bool format_int_field(const C_FIELD_INFO& entry, std::string& text);
bool format_string_field(const C_FIELD_INFO& entry, std::string& text);
bool format_frequency_field(const C_FIELD_INFO& entry, std::string& text);
bool format_check_box_field(const C_FIELD_INFO& entry, std::string& text);
bool format_radio_group_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, std::string& text);
bool format_choice_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, std::string& text);
bool format_time_field(const C_FIELD_INFO& entry, std::string& text);
bool format_digits_field(const C_FIELD_INFO& entry, int radix, std::string& text);
bool format_computed_field(const C_FIELD_INFO& entry, std::string& text);
bool format_fixed_point_field(const C_FIELD_INFO& entry, std::string& text);
bool format_paired_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, std::string& text);

// A cell of a row of the conventional channel list (the field's column), as the conventional
// details window shows it; false when the list has no such row. Text cells are not printed.
bool format_row_int_field(const C_FIELD_INFO& entry, int row, std::string& text);
bool format_row_frequency_field(const C_FIELD_INFO& entry, int row, std::string& text);
bool format_row_check_box_field(const C_FIELD_INFO& entry, int row, std::string& text);
bool format_row_choice_field(const C_FIELD_INFO& entry, const UI_WINDOW_OBJECT* window, int row, std::string& text);
