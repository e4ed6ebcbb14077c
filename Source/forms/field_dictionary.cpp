#include "forms/field_dictionary.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "forms/field_layouts.h"
#include "forms/field_table.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"

namespace {

int pseudo_fields_in_use = 0;

}  // namespace

int& pseudo_field_count() { return pseudo_fields_in_use; }

std::uint32_t field_held_versions(int field) {
  return field >= 0 && field < NO_FIELD ? held_field_versions[field] : 0;
}

std::uint32_t field_offered_versions(int field) {
  const FIELD_ROW& row = field_row(field);
  if (row.from == FIELD_ROW::AS_HELD) return field_held_versions(field);
  const std::uint32_t all = (2u << LAYOUT_LAST_VERSION) - 1;
  return all & ~((1u << std::min(row.from, LAYOUT_LAST_VERSION)) - 1);
}

void prepare_field_dictionary() {
  const std::vector<C_PARAM*> edited = document_items(edit_codeplug);
  const std::vector<C_PARAM*> referenced = document_items(reference_codeplug);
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
      entry.edit_item = edited[static_cast<std::size_t>(field)];
      entry.reference_item = referenced[static_cast<std::size_t>(field)];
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

