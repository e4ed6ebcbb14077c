#pragma once
// Where the fields of the dictionary stand in a document: the records' items by field, the links
// of table columns to their tables, and the codeplug versions whose record layouts hold each
// field. Only the model is used here, so that the build can walk the layouts with this alone
// (tools/kpv_held_versions.cpp) and compile what it finds into the program: the walk makes and
// plans a whole document at every version, which the program would otherwise do at every start.

#include <array>
#include <cstdint>
#include <vector>

#include "forms/field_dictionary.h"
#include "services/field_numbers.h"

class C_CODEPLUG;
class C_PARAM;

// The item of each field in one document: the radio header's strings, the personality kind of
// the next new personality, and otherwise the records' item of the field (or of the field it
// views) as their look-ups answer it: the radio-wide records first, then the working copies of
// both kinds; each field's first item. One walk of the document finds them all, where a look-up
// per field walks it again for each.
std::vector<C_PARAM*> document_items(C_CODEPLUG& document);

// By field, the versions (bit v: version v) whose record layouts hold it in a new document: where
// an item that the field names is held, or the item the dictionary binds it to, or for a column
// that no table names, its table. Walks the layouts; the build does it once.
std::array<std::uint32_t, NO_FIELD> walk_held_versions();

// The same, as the build found it (written by tools/kpv_held_versions.cpp).
extern const std::uint32_t held_field_versions[NO_FIELD];
