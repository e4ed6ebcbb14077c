#include "forms/field_dictionary.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "forms/field_rules.h"
#include "records/codeplug.h"

namespace {

int pseudo_fields_in_use = 0;

// Views of an item that the records answer under the item's own field only.
constexpr std::pair<int, int> item_views[] = {
    {FIELD::CONTROL_CHAN_RELINQ_DELAY_4, FIELD::CONTROL_CHAN_RELINQ_DELAY},
    {FIELD::CONTROL_CHAN_SIGNAL_LEVEL_4, FIELD::CONTROL_CHAN_SIGNAL_LEVEL},
    {FIELD::NETWORK_OPERATOR_ID_B, FIELD::NETWORK_OPERATOR_ID_H},
    {FIELD::RADIO_CONFIG_BYTE1_B_4A, FIELD::RADIO_CONFIG_BYTE1_4A},
    {FIELD::RADIO_CONFIG_BYTE2_B_4A, FIELD::RADIO_CONFIG_BYTE2_4A},
    {FIELD::RADIO_CONFIG_BYTE3_B_4A, FIELD::RADIO_CONFIG_BYTE3_4A},
    {FIELD::RADIO_CONFIG_BYTE4_B_4A, FIELD::RADIO_CONFIG_BYTE4_4A},
    {FIELD::RADIO_CONFIG_BYTE5_B_4A, FIELD::RADIO_CONFIG_BYTE5_4A},
    {FIELD::TSC_ABB_DIAL_ENABLE, FIELD::TSC_ABB_DIAL_LIMIT},
};

// The item of a field in one document: the radio header's strings, the personality kind of the
// next new personality, the radio-wide records, then the working copies of both kinds.
C_PARAM* document_item(C_CODEPLUG& document, int field) {
  switch (field) {
    case FIELD::MODEL_NUMBER_IDENTIFIER: return &document.header.model_number;
    case FIELD::SERIAL_NUMBER: return &document.header.serial_number;
    case FIELD::PERSONALITY_TYPE: return &document.personality_type;
    case FIELD::MPTCONVENTIONAL_PERSONALITY: return &document.directory.offsets;
    default: break;
  }
  for (const auto& [view, own] : item_views) {
    if (field == view) field = own;
  }
  if (C_PARAM* item = document.directory.radio_wide.FindItem(field)) return item;
  if (C_PARAM* item = document.mpt_working_copy.FindItem(field)) return item;
  return document.conv_working_copy.FindItem(field);
}

// The same, found once per field: the items a field names are members of the document at the
// same place in every document (the records' field look-ups follow their classes' layouts, never
// their values), so the place found in one document serves for the other. An item found outside
// the document object is looked up every time.
C_PARAM* document_item_at_its_place(C_CODEPLUG& document, int field) {
  static constexpr std::ptrdiff_t NOT_LOOKED_UP = -1, NONE = -2, ELSEWHERE = -3;
  static std::vector<std::ptrdiff_t> places(static_cast<std::size_t>(NO_FIELD), NOT_LOOKED_UP);
  std::ptrdiff_t& place = places[static_cast<std::size_t>(field)];
  char* const base = reinterpret_cast<char*>(&document);
  if (place == NOT_LOOKED_UP) {
    C_PARAM* const item = document_item(document, field);
    const char* const at = reinterpret_cast<const char*>(item);
    place = !item ? NONE : at >= base && at < base + sizeof(C_CODEPLUG) ? at - base : ELSEWHERE;
    return item;
  }
  if (place == NONE) return nullptr;
  if (place == ELSEWHERE) return document_item(document, field);
  return reinterpret_cast<C_PARAM*>(base + place);
}

}  // namespace

int& pseudo_field_count() { return pseudo_fields_in_use; }

void prepare_field_dictionary() {
  for (int field = 0; field < NO_FIELD; ++field) {
    C_FIELD_INFO& entry = find_field_by_number(field);
    entry.flags = field_flags_of(field);
    entry.rule = field_rule_of(field);
    if (entry.flags & FIELD_FLAG::TABLE_COLUMN) {
      entry.edit_item = entry.reference_item = nullptr;
    } else if (entry.flags & FIELD_FLAG::DETAILS_CELL) {
      entry.edit_item = &edit_codeplug.conv_working_copy.conventional_personalities;
      entry.reference_item = &reference_codeplug.conv_working_copy.conventional_personalities;
    } else {
      entry.edit_item = document_item_at_its_place(edit_codeplug, field);
      entry.reference_item = document_item_at_its_place(reference_codeplug, field);
    }
  }
}

unsigned model_class_flags = 1u << 31;

void set_model_class_flags(unsigned model_flags, unsigned model_class) {
  model_class_flags = 0;
  if (model_flags != 0) model_class_flags |= FIELD_FLAG::MODEL_CLASS_29;
  if (model_class == 1) model_class_flags |= FIELD_FLAG::MODEL_CLASS_28;
}

unsigned radio_feature_level() { return static_cast<unsigned>(edit_codeplug.header.Version()); }

bool field_level_allowed(const C_FIELD_INFO& entry) {
  const int level = static_cast<int>(radio_feature_level());
  if (entry.kind == FIELD_KIND::NONE || entry.field_number >= NO_FIELD) {
    return level >= static_cast<int>((entry.flags & FIELD_FLAG::VERSION_MASK) >> FIELD_FLAG::VERSION_SHIFT);
  }
  const int last = field_last_version(entry.field_number);
  return level >= field_first_stored_version(entry.field_number) && (last == 0 || level <= last);
}

bool field_mode_allowed(const C_FIELD_INFO& entry) {
  const unsigned mode = (entry.flags & FIELD_FLAG::MODE_MASK) >> FIELD_FLAG::MODE_SHIFT;
  return mode == 0 || mode == static_cast<unsigned>(edit_codeplug.current_kind) + 1;
}

bool field_class_allowed(const C_FIELD_INFO& entry) {
  if ((entry.flags & FIELD_FLAG::MODEL_EXCLUSION & model_class_flags) != 0) return false;
  const unsigned member = entry.flags & FIELD_FLAG::MODEL_MEMBERSHIP;
  return member == 0 || (member & model_class_flags) != 0;
}

