#pragma once
// A frequency as the forms show it and take it, the same in a field, in a table cell and on the
// range line: in MHz with five decimals ("403.01250"). Every frequency the radio keeps lies on a
// 1.25 kHz grid, which five decimals show exactly, so a column of frequencies lines up and one
// entry never shows fewer digits than the next. A value with single hertz (only a damaged image
// holds one) shows its sixth decimal too, so that it is seen as it is stored. The range line adds
// the unit and names the step: the item's own in kHz ("1.25 kHz"), or, for a channel's frequency,
// which has no step of its own, the channel spacings it may lie on ("5/6.25/7.5 kHz"). An entry is
// read one way too, so that a field and a cell take the same entries and refuse the same ones with
// the same report.

#include <string>

#include "forms/field_editor.h"
#include "params/converted_param.h"  // frequency_text: the value shown in a field or a cell

// The range line's texts of a frequency item's range (min, max and step in Hz; a step below one
// for a channel's frequency).
FIELD_RANGE_TEXTS frequency_range_texts(long long minimum, long long maximum, int step);
// Shows a frequency in a number widget (nothing for another object).
void show_frequency(UI_WINDOW_OBJECT* widget, long long hertz);
// The frequency typed into a number widget, in Hz: the MHz rounded to the hertz. An entry that is
// no number, or whose hertz 32 bits cannot hold, gives REFUSED_ENTRY, which every frequency's range
// refuses with its usual report; it never comes round into the range.
int entered_frequency(const UI_WINDOW_OBJECT* widget);
