/*
 * Checks help texts and window descriptions against the field manifest, so that the numbers a user
 * reads agree with the field's own. One path replaces placeholders in a help text: each is parsed,
 * its field looked up by name, and the fact written out or refused with a reason. The other walks
 * a window's tree of items and compares range texts, after bringing them to one spelling. Both
 * report through the caller's error collector and carry on, so one run can show several mistakes.
 */
#include "manifest_facts.h"

#include <cctype>
#include <functional>

#include "forms/field_table.h"
#include "kit/window_object.h"
#include "services/field_numbers.h"

bool range_of_the_form(const MANIFEST_FIELD& field) {
  return (field_row(field.number).form & FORM_FACT::WINDOW_RANGE) != 0;
}

namespace {

// The fact a placeholder names, or why the field has none ("" when it has it).
std::string fact_of(const std::string& fact, const MANIFEST_FIELD& field, std::string& value) {
  const std::string name = field.name;
  // Runs take only for a field with a range; otherwise value stays untouched and the reason goes
  // back to the caller.
  const auto ranged = [&](const std::function<void()>& take) {
    if (!field.ranged) return name + " is no number with a range";
    take();
    return std::string();
  };
  if (fact == "min" || fact == "max") {
    // Tests ranged first, so that a field without a range gets the plainer refusal below.
    if (field.ranged && range_of_the_form(field)) return "the form takes the range of " + name + " from other settings";
    return ranged([&] { value = manifest_shown(field, fact == "min" ? field.minimum : field.maximum); });
  }
  if (fact == "default") return ranged([&] { value = manifest_shown(field, field.value); });
  if (fact == "step") {
    if (field.ranged && field.step <= 0) return name + " takes any value of its range, it has no step";
    return ranged([&] { value = manifest_shown(field, field.step); });
  }
  if (fact == "size") {
    if (field.size <= 0) return name + " is no text with a length";
    value = std::to_string(field.size);
    return {};
  }
  if (fact == "since" || fact == "until") {
    // A negative first means that no version has the field, a negative last that it has not been
    // withdrawn. With first 3 and last -1, "since" gives 3 and "until" is refused.
    if (field.first < 0) return "no codeplug version offers " + name;
    if (fact == "since" && field.first == 0) return "every version offers " + name;
    if (fact == "until" && field.last < 0) return "every version from " + std::to_string(field.first) + " offers " + name;
    value = std::to_string(fact == "since" ? field.first : field.last);
    return {};
  }
  return "unknown fact \"" + fact + "\" (min, max, step, default, size, since, until)";
}

}  // namespace

std::string fill_placeholders(const std::string& text, const std::string& topic, const MANIFEST_FIELDS& fields,
                              const std::string& where, C_SOURCE_ERRORS& errors) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    if (open == std::string::npos) break;
    out += text.substr(at, open - at);
    const std::size_t close = text.find('}', open);
    const std::string placeholder = text.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
    const auto refuse = [&](const std::string& why) {
      errors.Fail(where, "topic " + topic + ": " + placeholder + ": " + why);
      out += placeholder;
    };
    // The refusal has already copied everything from the brace to the end, so going on to the
    // final append would double it.
    if (close == std::string::npos) {
      refuse("no closing \"}\"");
      return out;
    }
    // Moves on before anything can be refused: the continue below would otherwise find the same
    // brace forever.
    at = close + 1;
    const std::string inside = text.substr(open + 1, close - open - 1);
    const std::size_t colon = inside.find(':');
    const std::string fact = inside.substr(0, colon);
    std::string name;
    if (colon != std::string::npos) {
      // In topic HLP_X, "{max}" means field X. Under another kind of topic the name stays empty
      // and the lookup refuses it.
      name = inside.substr(colon + 1);
    } else if (topic.rfind("HLP_", 0) == 0) {
      name = topic.substr(4);
    }
    const auto field = fields.find(name);
    if (field == fields.end()) {
      refuse(colon == std::string::npos ? topic + " is no field's topic: name the field, {" + fact + ":FIELD}"
                                        : "no field " + name + " in the dictionary");
      continue;
    }
    std::string value;
    const std::string missing = fact_of(fact, *field->second, value);
    if (missing.empty()) {
      out += value;
    } else {
      refuse(missing);
    }
  }
  return out + text.substr(std::min(at, text.size()));
}

namespace {

// A bound of a range text in the terms manifest_shown writes: minutes:seconds for a clock,
// otherwise the decimal without trailing zeros of its fraction.
std::string canonical_bound(const std::string& bound, const MANIFEST_FIELD& field) {
  // Each colon turns what was read so far into the next smaller unit: "1:02:03" goes 60, 3720,
  // 3723 seconds. Any other character returns the bound as written.
  if (field.clock) {
    long seconds = 0, part = 0;
    for (char c : bound) {
      if (c == ':') {
        seconds = (seconds + part) * 60;
        part = 0;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        part = part * 10 + (c - '0');
      } else {
        return bound;
      }
    }
    return manifest_shown(field, seconds + part);
  }
  std::string text = bound;
  // Only a fraction loses zeros, so "100" stays whole while "15.0" becomes "15". The point also
  // stops the loop.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string canonical_range(const std::string& range, const MANIFEST_FIELD& field) {
  std::string out;
  std::size_t at = 0;
  // The end itself counts as a start, so a trailing comma yields an empty last pair and stays in
  // the result, where the comparison can notice it.
  while (at <= range.size()) {
    std::size_t end = range.find(',', at);
    if (end == std::string::npos) end = range.size();
    const std::string pair = range.substr(at, end - at);
    const std::size_t dots = pair.find("..");
    if (!out.empty()) out += ',';
    out += dots == std::string::npos ? pair
                                     : canonical_bound(pair.substr(0, dots), field) + ".." +
                                           canonical_bound(pair.substr(dots + 2), field);
    at = end + 1;
  }
  return out;
}

}  // namespace

void check_ranges(const WINDOW_ITEM& item, const std::string& around, const MANIFEST_FIELDS& fields, C_SOURCE_ERRORS& errors) {
  const std::string& id = item.record.string_id;
  const std::string field_id = id.rfind("WFI_", 0) == 0 ? id : around;
  const int kind = item.record.class_number;
  // The length test keeps substr(4) in bounds when neither the item nor its surroundings name a
  // field.
  if (!item.record.extra.empty() &&
      (kind == ID::INTEGER || kind == ID::REAL || kind == ID::BIGNUM || kind == ID::TIME) && field_id.size() > 4) {
    const auto field = fields.find(field_id.substr(4));
    const auto decimal = [](int k) {
      return k == FIELD_KIND::INTEGER || k == FIELD_KIND::FIXED_POINT || k == FIELD_KIND::FREQUENCY || k == FIELD_KIND::TIME;
    };
    if (field != fields.end() && field->second->ranged && decimal(field->second->kind) && !range_of_the_form(*field->second)) {
      const std::string held = manifest_range_text(*field->second);
      if (canonical_range(item.record.extra, *field->second) != held) {
        errors.Fail(item.where, "range \"" + item.record.extra + "\" of " + field_id + " is not its item's, \"" + held + "\"");
      }
    }
  }
  // Hands down the field found here, so that a child without its own "WFI_" id inherits it through
  // several levels.
  for (const WINDOW_ITEM& child : item.children) check_ranges(child, field_id, fields, errors);
}
