#include "forms/field_manifest.h"

#include <bit>
#include <cstdint>

#include "forms/field_dictionary.h"
#include "forms/scalar_editors.h"
#include "params/param.h"
#include "params/string_param.h"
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
    if (const auto* text = dynamic_cast<const C_STRING_PARAM*>(entry.edit_item)) field.size = text->GetMaxLength();
    field.divisor = entry.kind == FIELD_KIND::FREQUENCY ? 1000000 : fixed_point_divisor(number);
    field.clock = entry.kind == FIELD_KIND::TIME;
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

std::string manifest_shown(const MANIFEST_FIELD& field, long value) {
  std::string text;
  if (value < 0) text += '-';
  const unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  if (field.clock) {
    const unsigned long minutes = magnitude / 60, seconds = magnitude % 60;
    if (minutes < 10) text += '0';
    text += std::to_string(minutes);
    text += ':';
    if (seconds < 10) text += '0';
    text += std::to_string(seconds);
    return text;
  }
  const unsigned long divisor = field.divisor > 0 ? static_cast<unsigned long>(field.divisor) : 1ul;
  text += std::to_string(magnitude / divisor);
  unsigned long rest = magnitude % divisor;
  if (rest != 0) text += '.';
  // The divisors are made of twos and fives, so the fraction ends well within nine places.
  for (int places = 0; rest != 0 && places < 9; ++places, rest = rest * 10 % divisor) {
    text += static_cast<char>('0' + rest * 10 / divisor);
  }
  return text;
}

std::string manifest_range_text(const MANIFEST_FIELD& field) {
  return manifest_shown(field, field.minimum) + ".." + manifest_shown(field, field.maximum);
}

std::string manifest_text(const std::vector<MANIFEST_FIELD>& fields) {
  std::string text;
  for (const MANIFEST_FIELD& f : fields) {
    text += f.name + ' ' + std::to_string(f.number) + ' ' + std::to_string(f.kind) + ' ';
    text += f.ranged ? std::to_string(f.minimum) + ".." + std::to_string(f.maximum) + '/' + std::to_string(f.step) + ' ' +
                           std::to_string(f.value)
                     : "- -";
    text += ' ';
    if (f.first < 0) {
      text += '-';
    } else {
      text += std::to_string(f.first) + '-' + (f.last < 0 ? std::string() : std::to_string(f.last));
    }
    if (f.size > 0) text += " size=" + std::to_string(f.size);
    if (f.ranged && (f.divisor != 1 || f.clock)) text += " shown=" + manifest_range_text(f);
    text += '\n';
  }
  return text;
}
