#pragma once
// The field manifest: for every field of the dictionary its name, number and kind, the range,
// step and value of its item in a new document, and the codeplug versions that offer it, as
// the dictionary and the record layouts state them. The language-file builder writes it beside
// the language files and holds the window sources' range texts against it.

#include <string>
#include <vector>

struct MANIFEST_FIELD {
  std::string name;  // without "WFI_"
  int number = 0;
  int kind = 0;
  bool ranged = false;  // the item is a number with a range; then the three below and the value
  int minimum = 0, maximum = 0, step = 0;
  int value = 0;       // what a new document holds
  int first = -1;      // the first version that offers the field (-1: none does)
  int last = -1;       // the last one, -1 when every later version does too
};

// Every field in number order, from the dictionary bound to edit_codeplug as a new document
// holds it (edit_codeplug is made new for it).
std::vector<MANIFEST_FIELD> field_manifest();

// One line a field: "NAME number kind min..max/step value first-last", with "-" for what the
// field has not ("-" for no range, "first-" when every later version offers it).
std::string manifest_text(const std::vector<MANIFEST_FIELD>& fields);

// The range text a window source gives a number field of the manifest: "min..max".
std::string manifest_range_text(const MANIFEST_FIELD& field);
