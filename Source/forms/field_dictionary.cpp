#include "forms/field_dictionary.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "forms/field_table.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"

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

// The records' items by field, as their look-ups answer them: the radio-wide records first, then
// the working copies of both kinds; each field's first item. One walk of the document finds them
// all, where a look-up per field walks it again for each.
std::vector<C_PARAM*> record_items(C_CODEPLUG& document) {
  std::vector<C_PARAM*> items(static_cast<std::size_t>(NO_FIELD), nullptr);
  const C_BLOCK::FIELD_VISITOR take = [&items](int field, C_PARAM* item) {
    if (field < 0 || field >= NO_FIELD) return;
    C_PARAM*& held = items[static_cast<std::size_t>(field)];
    if (!held) held = item;
  };
  document.directory.radio_wide.VisitFields(take);
  document.mpt_working_copy.VisitFields(take);
  document.conv_working_copy.VisitFields(take);
  return items;
}

// The item of a field in one document: the radio header's strings, the personality kind of the
// next new personality, and otherwise the records' item of the field (or of the field it views).
C_PARAM* document_item(C_CODEPLUG& document, const std::vector<C_PARAM*>& items, int field) {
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
  return field >= 0 && field < NO_FIELD ? items[static_cast<std::size_t>(field)] : nullptr;
}

// What the record layouts of a new document hold, by field: walked once.
const std::array<std::uint32_t, NO_FIELD>& layout_versions() {
  static const std::array<std::uint32_t, NO_FIELD> held = [] {
    std::array<std::uint32_t, NO_FIELD> versions{};
    const auto document = std::make_unique<C_CODEPLUG>();
    const LAYOUT_FIELDS layouts = layout_fields(*document);
    const std::vector<C_PARAM*> items = record_items(*document);
    for (int field = 0; field < NO_FIELD; ++field) {
      const LAYOUT_FIELD& named = layouts.fields[static_cast<std::size_t>(field)];
      std::uint32_t& v = versions[static_cast<std::size_t>(field)];
      v = named.versions;
      if (named.item) continue;
      if (const auto bound = layouts.items.find(document_item(*document, items, field)); bound != layouts.items.end()) {
        v = bound->second;
      } else if (const int table = linked_table(field); table != NO_FIELD) {
        v = layouts.fields[static_cast<std::size_t>(table)].versions;
      }
    }
    return versions;
  }();
  return held;
}

}  // namespace

int& pseudo_field_count() { return pseudo_fields_in_use; }

int linked_table(int column) {
  for (const TABLE_COLUMN_LINK* link = table_column_links; link->table || link->column; ++link) {
    if (link->column == column) return link->table;
  }
  return NO_FIELD;
}

std::uint32_t field_held_versions(int field) {
  return field >= 0 && field < NO_FIELD ? layout_versions()[static_cast<std::size_t>(field)] : 0;
}

std::uint32_t field_offered_versions(int field) {
  const FIELD_ROW& row = field_row(field);
  if (row.from == FIELD_ROW::AS_HELD) return field_held_versions(field);
  const std::uint32_t all = (2u << LAYOUT_LAST_VERSION) - 1;
  return all & ~((1u << std::min(row.from, LAYOUT_LAST_VERSION)) - 1);
}

void prepare_field_dictionary() {
  const std::vector<C_PARAM*> edited = record_items(edit_codeplug);
  const std::vector<C_PARAM*> referenced = record_items(reference_codeplug);
  for (int field = 0; field < NO_FIELD; ++field) {
    C_FIELD_INFO& entry = find_field_by_number(field);
    entry.flags = field_flags_of(field);
    entry.rule = field_row(field).rule;
    if (entry.flags & FIELD_FLAG::TABLE_COLUMN) {
      entry.edit_item = entry.reference_item = nullptr;
    } else if (entry.flags & FIELD_FLAG::DETAILS_CELL) {
      entry.edit_item = &edit_codeplug.conv_working_copy.conventional_personalities;
      entry.reference_item = &reference_codeplug.conv_working_copy.conventional_personalities;
    } else {
      entry.edit_item = document_item(edit_codeplug, edited, field);
      entry.reference_item = document_item(reference_codeplug, referenced, field);
    }
  }
}

unsigned model_class_flags = 1u << 31;

void set_model_class_flags(unsigned model_flags, unsigned model_class) {
  model_class_flags = 0;
  if (model_flags != 0) model_class_flags |= FIELD_FLAG::MODEL_CLASS_29;
  if (model_class == 1) model_class_flags |= FIELD_FLAG::MODEL_CLASS_28;
}

const char* const restricted_model_number = "QRL0000N00";

bool loaded_model_restricted() {
  const std::string model = edit_codeplug.header.model_number.GetText();
  return model.compare(0, 10, restricted_model_number) == 0;
}

unsigned radio_feature_level() { return static_cast<unsigned>(edit_codeplug.header.Version()); }

bool field_level_allowed(const C_FIELD_INFO& entry) {
  const int level = static_cast<int>(radio_feature_level());
  if (entry.kind == FIELD_KIND::NONE || entry.field_number >= NO_FIELD) {
    return level >= static_cast<int>((entry.flags & FIELD_FLAG::VERSION_MASK) >> FIELD_FLAG::VERSION_SHIFT);
  }
  return level >= 0 && (field_offered_versions(entry.field_number) >> std::min(level, LAYOUT_LAST_VERSION) & 1) != 0;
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

bool field_model_allowed(const C_FIELD_INFO& entry) {
  return (field_row(entry.field_number).form & FORM_FACT::NOT_ON_RESTRICTED_MODEL) == 0 || !loaded_model_restricted();
}

