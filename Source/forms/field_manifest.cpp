#include "forms/field_manifest.h"

#include <bit>
#include <cstdint>

#include "forms/field_dictionary.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"

std::vector<MANIFEST_FIELD> field_manifest() {
  const C_CODEPLUG fresh;
  edit_codeplug = fresh;
  prepare_field_dictionary();
  std::vector<MANIFEST_FIELD> fields;
  fields.reserve(NO_FIELD);
  for (int number = 0; number < NO_FIELD; ++number) {
    const C_FIELD_INFO& entry = find_field_by_number(number);
    MANIFEST_FIELD field;
    field.name = entry.name;
    field.number = number;
    field.kind = entry.kind;
    if (entry.edit_item && entry.edit_item->AsNumeric()) {
      field.ranged = true;
      entry.edit_item->GetRange(field.minimum, field.maximum, field.step, false);
      field.value = entry.edit_item->GetValue();
    }
    const std::uint32_t versions = field_offered_versions(number);
    if (versions) {
      field.first = std::countr_zero(versions);
      const int highest = 31 - std::countl_zero(versions);
      field.last = highest >= LAYOUT_LAST_VERSION ? -1 : highest;
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

std::string manifest_range_text(const MANIFEST_FIELD& field) {
  return std::to_string(field.minimum) + ".." + std::to_string(field.maximum);
}

std::string manifest_text(const std::vector<MANIFEST_FIELD>& fields) {
  std::string text;
  for (const MANIFEST_FIELD& f : fields) {
    text += f.name + ' ' + std::to_string(f.number) + ' ' + std::to_string(f.kind) + ' ';
    text += f.ranged ? manifest_range_text(f) + '/' + std::to_string(f.step) + ' ' + std::to_string(f.value) : "- -";
    text += ' ';
    if (f.first < 0) {
      text += '-';
    } else {
      text += std::to_string(f.first) + '-' + (f.last < 0 ? std::string() : std::to_string(f.last));
    }
    text += '\n';
  }
  return text;
}
