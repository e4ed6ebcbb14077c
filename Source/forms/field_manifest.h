#pragma once
// The field manifest: for every field of the dictionary its name, number and kind, the range,
// step and value of its item in a new document, the longest text of a text item, the terms the
// form shows the numbers in, and the codeplug versions that offer it, as the dictionary and the
// record layouts state them. The language-file builder writes it beside the language files, holds
// the window sources' range texts against it and fills the help topics' placeholders from it.

#include <string>
#include <vector>

struct MANIFEST_FIELD {
  std::string name;  // without "WFI_"
  int number = 0;
  int kind = 0;
  bool ranged = false;  // the item is a number with a range; then the three below and the value
  int minimum = 0, maximum = 0, step = 0;
  int value = 0;       // what a new document holds
  int size = 0;        // a text item: its longest entry in bytes (a Chinese character takes two)
  int divisor = 1;     // the form shows a number divided by this (tenths of a second, MHz)
  bool clock = false;  // the form shows a number of seconds as minutes:seconds
  int first = -1;      // the first version that offers the field (-1: none does)
  int last = -1;       // the last one, -1 when every later version does too
};

// Every field in number order, from the dictionary bound to edit_codeplug as a new document
// holds it (edit_codeplug is made new for it).
std::vector<MANIFEST_FIELD> field_manifest();

// One line a field: "NAME number kind min..max/step value first-last", with "-" for what the
// field has not ("-" for no range, "first-" when every later version offers it), then
// " size=N" for a text item and " shown=min..max" for a number the form shows in other terms.
std::string manifest_text(const std::vector<MANIFEST_FIELD>& fields);

// A value of a number field as its form shows it: "6.375" for 255 fortieths of a second, "403"
// for 403 MHz, "13:00" for 780 seconds, the number itself for most fields.
std::string manifest_shown(const MANIFEST_FIELD& field, long value);

// The range text a window source gives a number field of the manifest, in the form's terms:
// "min..max" as manifest_shown writes them.
std::string manifest_range_text(const MANIFEST_FIELD& field);
