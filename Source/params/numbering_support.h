#pragma once
// Pieces that the numbering rules share: the numbering switches of the document's trunked working
// copy (dialling plan, digit modes, block sizes) and its numbering tables, read through the rule
// support of the working copy.

#include <string>

#include "params/rule_support.h"

class C_OWN_GROUP_NUMBERS_TABLE;
class C_AG_LIST_TABLE;
class C_FIVE_DIGIT_LOOKUP_TABLE;

namespace NUMBERING {

// A working-copy item that the rules read or set; null when the document has none.
C_PARAM* item(const CODEPLUG_CONTEXT* owner, int field);
// Sets a working-copy item to its default when the document has it.
void set_default(const CODEPLUG_CONTEXT* owner, int field);

// The numbering switches of the working copy (dialling plan 0, two-digit modes and block sizes
// of 10 when the document has none).
int plan(const CODEPLUG_CONTEXT* owner);
int individual_digits(const CODEPLUG_CONTEXT* owner);
int group_digits(const CODEPLUG_CONTEXT* owner);
int block_l(const CODEPLUG_CONTEXT* owner);
int block_m(const CODEPLUG_CONTEXT* owner);
int block_s(const CODEPLUG_CONTEXT* owner);

// The data-status words of the owner's document.
bool network_loaded(const CODEPLUG_CONTEXT* owner);
bool personality_loaded(const CODEPLUG_CONTEXT* owner);

// The working copy's numbering tables; null when the document has none.
C_OWN_GROUP_NUMBERS_TABLE* own_groups(const CODEPLUG_CONTEXT* owner);
C_AG_LIST_TABLE* ag_list(const CODEPLUG_CONTEXT* owner);
C_FIVE_DIGIT_LOOKUP_TABLE* five_digit(const CODEPLUG_CONTEXT* owner);
// The used rows of a table (0 for none).
int rows(const C_TABLE_PARAM* table);

// Whether a group number shown as v has the wrong number of digits for the group digit mode g.
bool wrong_group_digits(int v, int g);

// The range of a number of the announced fleet numbering: the range of its fleet's type (1 to 3,
// ranges in that order); a fleet of no type allows the span of all three.
struct NUMBER_RANGE {
  int min, max;
};
void range_by_fleet_type(int type, const NUMBER_RANGE (&by_type)[3], int& min, int& max);

// Writes a text as exactly `width` bytes: cut to the width, or followed by zero bytes.
void encode_fixed_text(C_CURSOR& cursor, const std::string& text, int width);

}  // namespace NUMBERING
