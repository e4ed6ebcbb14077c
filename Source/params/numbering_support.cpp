/*
 * Gives the numbering rules one way to read the trunked working copy: each switch goes through
 * trunked_value with a fallback, so a document without the item still gets a defined answer. The
 * table accessors cast the found item to its table class and yield null when it is of another
 * class. Nothing is cached here, so a caller sees a changed dialling plan or block size at its
 * next call.
 */
#include "params/numbering_support.h"

#include <algorithm>

#include "params/ag_list_table.h"
#include "params/five_digit_lookup_table.h"
#include "params/own_group_numbers_table.h"
#include "records/codeplug_context.h"

namespace NUMBERING {

C_PARAM* item(const CODEPLUG_CONTEXT* owner, int field) { return trunked_item(owner, field); }

void set_default(const CODEPLUG_CONTEXT* owner, int field) {
  if (C_PARAM* p = trunked_item(owner, field)) p->SetDefault();
}

int plan(const CODEPLUG_CONTEXT* owner) { return trunked_value(owner, FIELD::NETWORK_DIALLING_PLAN, 0); }
int individual_digits(const CODEPLUG_CONTEXT* owner) {
  return trunked_value(owner, FIELD::TWO_THREE_DIGIT_INDIV_DIAL, 0);
}
int group_digits(const CODEPLUG_CONTEXT* owner) { return trunked_value(owner, FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 0); }
int block_l(const CODEPLUG_CONTEXT* owner) { return trunked_value(owner, FIELD::BLOCK_L_SIZE, 10); }
int block_m(const CODEPLUG_CONTEXT* owner) { return trunked_value(owner, FIELD::BLOCK_M_SIZE, 10); }
int block_s(const CODEPLUG_CONTEXT* owner) { return trunked_value(owner, FIELD::BLOCK_S_SIZE, 10); }

bool network_loaded(const CODEPLUG_CONTEXT* owner) { return owner && owner->NetworkLoaded() != 0; }
bool personality_loaded(const CODEPLUG_CONTEXT* owner) { return owner && owner->PersonalityLoaded() != 0; }

C_OWN_GROUP_NUMBERS_TABLE* own_groups(const CODEPLUG_CONTEXT* owner) {
  return dynamic_cast<C_OWN_GROUP_NUMBERS_TABLE*>(trunked_item(owner, FIELD::OWN_GROUP_NUMBERS));
}

C_AG_LIST_TABLE* ag_list(const CODEPLUG_CONTEXT* owner) {
  return dynamic_cast<C_AG_LIST_TABLE*>(trunked_item(owner, FIELD::AG_LIST_TABLE));
}

C_FIVE_DIGIT_LOOKUP_TABLE* five_digit(const CODEPLUG_CONTEXT* owner) {
  return dynamic_cast<C_FIVE_DIGIT_LOOKUP_TABLE*>(trunked_item(owner, FIELD::FIVE_DIGIT_LOOKUP));
}

int rows(const C_TABLE_PARAM* table) { return table ? table->GetRowCount() : 0; }

// Mode 0 refuses three digits and mode 1 refuses fewer than three, so 100 fails in mode 0 and 99
// fails in mode 1; other modes refuse nothing.
bool wrong_group_digits(int v, int g) { return (g == 0 && v > 99) || (g == 1 && v < 100); }

void range_by_fleet_type(int type, const NUMBER_RANGE (&by_type)[3], int& min, int& max) {
  if (type >= 1 && type <= 3) {
    min = by_type[type - 1].min;
    max = by_type[type - 1].max;
    return;
  }
  // The span can hold numbers that no single type allows: 90-93, 90-99 and 900-998 give 90-998,
  // which includes 500.
  min = std::min({by_type[0].min, by_type[1].min, by_type[2].min});
  max = std::max({by_type[0].max, by_type[1].max, by_type[2].max});
}

void encode_fixed_text(C_CURSOR& cursor, const std::string& text, int width) {
  if (width <= 0) return;
  // Room is asked for the whole width before the first byte, so a refusal leaves no half-written
  // field.
  if (!cursor.Room(static_cast<std::size_t>(width))) return;
  for (int i = 0; i < width; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    cursor.Poke(k, k < text.size() ? static_cast<std::uint8_t>(text[k]) : 0);
  }
  cursor.Advance(static_cast<std::size_t>(width));
}

}  // namespace NUMBERING
