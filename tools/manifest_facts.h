#pragma once
// What the language-file builder takes from the field manifest (forms/field_manifest.h): the
// facts the help topics' placeholders stand for, and the range texts the windows' number fields
// must give.

#include <map>
#include <string>

#include "forms/field_manifest.h"
#include "window_source.h"

// The manifest's fields by name, without "WFI_".
using MANIFEST_FIELDS = std::map<std::string, const MANIFEST_FIELD*>;

// A help text with its placeholders filled: "{fact}" for the field of the topic (HLP_<field>),
// "{fact:FIELD}" for any field, where a fact is
//   min, max    the ends of the field's range      default  what a new document holds
//   step        the step between its values         size     a text's longest entry in bytes
//   since       the first codeplug version that offers it
//   until       the last one, when a later version no longer does
// Numbers come in the form's terms (manifest_shown). A placeholder the manifest cannot fill (an
// unknown fact or field, a fact the field has not, a range that the form takes from other
// settings) is refused at `where`, the topic named, and leaves the text as it was.
std::string fill_placeholders(const std::string& text, const std::string& topic, const MANIFEST_FIELDS& fields,
                              const std::string& where, C_SOURCE_ERRORS& errors);

// Holds the range texts of the windows' number fields against the manifest: the range text of an
// INTEGER, REAL, BIGNUM or TIME object of a field whose item is a number written in decimals (a
// whole number, a fixed point, a frequency or a time) is its item's, in the form's terms
// ("0..255", "0.1..15", "00:01..13:00"; trailing zeros of a fraction do not count), unless the
// field table gives the form its own (FORM_FACT::WINDOW_RANGE). The field is the object's own
// "WFI_" id, or that of the spin control around it.
void check_ranges(const WINDOW_ITEM& item, const std::string& around, const MANIFEST_FIELDS& fields, C_SOURCE_ERRORS& errors);

// The form takes the field's range from other settings or gives it in other terms
// (FORM_FACT::WINDOW_RANGE): its item's range is no fact to state.
bool range_of_the_form(const MANIFEST_FIELD& field);
