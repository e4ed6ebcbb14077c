/*
 * Holds fields whose content is text that must read as a number: an integer, a real or a time of
 * day in seconds. Each kind supplies a parser, handed to the UIW_NUMBER constructor, and a Format
 * for the way back; the same parser reads the limits in the range text, so limits are written like
 * the field's own content. Numbers travel as double throughout. Text may be invalid or out of
 * range while it is edited, and Validate is what tells the two apart.
 */
#include "kit/number_field.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "kit/international.h"
#include "kit/kit.h"

namespace {

// Empty text is refused, so callers that allow a missing part must test for it first.
bool digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool parse_integer(std::string_view text, double& value) {
  text = trim(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Eighteen digits stay below 10^18, so the sum below cannot overflow a long long. The sign is
  // already removed, hence "- 5" fails on its blank and "+5" on its plus.
  if (!digits(text) || text.size() > 18) return false;
  long long n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  // Needed where long has only 32 bits: 3000000000 passes the digit limit but does not fit there.
  if (n > std::numeric_limits<long>::max()) return false;
  value = static_cast<double>(negative ? -n : n);
  return true;
}

bool parse_real(std::string_view text, double& value) {
  text = trim(text);
  std::string_view body = text;
  if (!body.empty() && body.front() == '-') body.remove_prefix(1);
  const std::size_t dot = body.find('.');
  const std::string_view whole = body.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
  // Either side of the point may be missing, but not both: "5." and ".5" pass, "." does not. A
  // second point fails as a non-digit in the fraction. This also shuts out the exponents, hex
  // numbers and "inf" that strtod would accept.
  if ((whole.empty() && fraction.empty()) || (!whole.empty() && !digits(whole)) || (!fraction.empty() && !digits(fraction)) ||
      whole.size() > 15) {
    return false;
  }
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  errno = 0;
  value = std::strtod(copy.c_str(), nullptr);
  // errno is cleared beforehand because strtod sets it on a range error but never resets it.
  return errno == 0 && std::isfinite(value);
}

// "H:MM:SS", "M:SS" or a count of seconds.
bool parse_time(std::string_view text, double& value) {
  text = trim(text);
  long parts[3] = {0, 0, 0};
  int count = 0;
  while (true) {
    const std::size_t colon = text.find(':');
    const std::string_view part = text.substr(0, colon);
    // The count is tested before the store, so a fourth part is refused instead of being written
    // past parts.
    if (count == 3 || !digits(part) || part.size() > 6) return false;
    parts[count++] = std::strtol(std::string(part).c_str(), nullptr, 10);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  long seconds = 0;
  if (count == 1) {
    seconds = parts[0];
  } else {
    // Every part after the first counts below 60.
    for (int i = 1; i < count; ++i) {
      if (parts[i] > 59) return false;
    }
    // "1:02:03" gives 3600 + 120 + 3 = 3723. The first part may pass 59, so "90:00" is 5400
    // seconds and a lone "75" is 75.
    seconds = count == 2 ? parts[0] * 60 + parts[1] : parts[0] * 3600 + parts[1] * 60 + parts[2];
  }
  // The highest time is 23:59:59, or 86399 seconds.
  if (seconds >= 24L * 3600) return false;
  value = static_cast<double>(seconds);
  return true;
}

std::string range_message(const std::string& range) {
  return ui_kit_text("The value must lie in the range ", "\xE6\x95\xB0\xE5\x80\xBC\xE5\xBF\x85\xE9\xA1\xBB\xE5\x9C\xA8\xE8\x8C\x83\xE5\x9B\xB4 ") +
         range + ui_kit_text(".", " \xE4\xB9\x8B\xE5\x86\x85\xE3\x80\x82");
}

}  // namespace

// Reads intervals parted by commas, such as "1..10,20,30..", where a lone number is an interval of
// one value and a missing end is infinite. Blank text sets no limits. One bad interval, including
// an empty one between commas or one with low above high, discards them all and returns false.
bool UI_RANGE::Set(const std::string& text, PARSE parse) {
  intervals_.clear();
  if (trim(text).empty()) return true;
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view interval = trim(rest.substr(0, comma));
    const std::size_t dots = interval.find("..");
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool ok = true;
    if (dots == std::string_view::npos) {
      ok = parse(interval, low);
      high = low;
    } else {
      const std::string_view a = trim(interval.substr(0, dots));
      const std::string_view b = trim(interval.substr(dots + 2));
      // ".." alone is refused, while "..5" keeps low at minus infinity. A parser runs only on an
      // end that is present.
      ok = !(a.empty() && b.empty()) && (a.empty() || parse(a, low)) && (b.empty() || parse(b, high)) && low <= high;
    }
    if (!ok) {
      intervals_.clear();
      return false;
    }
    intervals_.emplace_back(low, high);
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

bool UI_RANGE::Contains(double number) const {
  // No intervals means no limits, so every number is accepted.
  if (intervals_.empty()) return true;
  for (const auto& [low, high] : intervals_) {
    if (number >= low && number <= high) return true;
  }
  return false;
}

double UI_RANGE::Lowest() const {
  double low = intervals_.empty() ? -std::numeric_limits<double>::infinity() : intervals_.front().first;
  // Intervals keep the order of the text, which need not be sorted, so all of them are compared.
  for (const auto& interval : intervals_) low = std::min(low, interval.first);
  return low;
}

double UI_RANGE::Highest() const {
  double high = intervals_.empty() ? std::numeric_limits<double>::infinity() : intervals_.front().second;
  for (const auto& interval : intervals_) high = std::max(high, interval.second);
  return high;
}

bool UIW_NUMBER::Load(const OBJECT_RECORD& record) {
  const bool loaded = UI_WINDOW_OBJECT::Load(record);
  // Both steps run before the results are joined, so the field still gets its content when the
  // range text is bad; the return value then reports the failure.
  const bool range = range_.Set(extra, parse_);
  if (text.empty()) {
    SetNumber(static_cast<double>(value));
  } else {
    // The copy is needed because text is cleared before it is set again through UIW_STRING.
    const std::string initial = text;
    text.clear();
    UIW_STRING::SetText(initial);
  }
  return loaded && range;
}

void UIW_NUMBER::MakeInCode(int left, int top, int width, const char* range, std::uint16_t number_flags,
                            std::uint16_t wo_flags, UI_USER_FUNCTION user_function) {
  relative = {left, top, left + width - 1, top};
  flags = number_flags;
  woFlags = wo_flags;
  userFunction = user_function;
  // A null range counts as no limits. The parser must already be set, which is why the
  // constructors that call this delegate to the default constructor first.
  SetRange(range ? range : "");
}

bool UIW_NUMBER::PassesOn(std::uint16_t code) const {
  return (code == '+' || code == '-') && Parent() && Parent()->TypeID() == ID::SPIN_CONTROL;
}

// A key the window file's encoding has no form of stands as '?', which no number holds.
std::uint16_t UIW_NUMBER::Typed(std::uint16_t code) const { return code == 0 ? '?' : code; }

void UIW_NUMBER::SetRange(const std::string& range) {
  // The text is kept as well, since Validate quotes it in the out-of-range message. If it cannot
  // be read, the field has no limits.
  extra = range;
  range_.Set(extra, parse_);
}

long UIW_NUMBER::Value() const {
  double number = 0;
  // Reads the current text and not the value member. Fractions are cut off toward zero, so 2.9
  // gives 2, and unreadable text gives 0 just as a real zero does.
  return Number(number) ? static_cast<long>(number) : 0;
}

void UIW_NUMBER::SetValue(long new_value) {
  // SetNumber changes only the text, so value is set here as well.
  value = new_value;
  SetNumber(static_cast<double>(new_value));
}

void UIW_NUMBER::SetNumber(double number) { UIW_STRING::SetText(Format(number)); }

void UIW_NUMBER::Step(double step) {
  double number = 0;
  // Unreadable text starts from the lowest limit, or from 0 without a range: with "5..10" a step
  // of 1 gives 6. With the same range a step up from 10 stays at 10.
  if (!Number(number)) number = range_.Empty() ? 0 : range_.Lowest();
  number += step;
  if (!range_.Empty()) number = std::clamp(number, range_.Lowest(), range_.Highest());
  SetNumber(number);
}

std::string UIW_NUMBER::InvalidMessage() const {
  return "\"" + text + "\"" + ui_kit_text(" is not a valid number.", " \xE4\xB8\x8D\xE6\x98\xAF\xE6\x9C\x89\xE6\x95\x88\xE7\x9A\x84\xE6\x95\xB0\xE5\x80\xBC\xE3\x80\x82");
}

int UIW_NUMBER::Validate(bool process_error) {
  double number = 0;
  int result = NMI_OK;
  if (!Number(number)) {
    result = NMI_INVALID;
  } else if (!range_.Contains(number)) {
    result = NMI_OUT_OF_RANGE;
  }
  // The result is the same either way; process_error only decides whether the user is told.
  if (result != NMI_OK && process_error) ui_report_error(result == NMI_INVALID ? InvalidMessage() : range_message(extra));
  return result;
}

void* UIW_NUMBER::Information(int request, void* data, int object_type) {
  switch (request) {
    case I_INCREMENT:
    case I_DECREMENT:
      // A view-only field ignores the request but still returns data. The step is 1 in the field's
      // own unit, which for a time is one second.
      if (!IsViewOnly()) Step(request == I_INCREMENT ? 1 : -1);
      return data;
    default:
      return UIW_STRING::Information(request, data, object_type);
  }
}

UIW_INTEGER::UIW_INTEGER() : UIW_NUMBER(ID::INTEGER, UNLIMITED, parse_integer) { text.assign(1, '0'); }

UIW_INTEGER::UIW_INTEGER(int left, int top, int width, const char* range, std::uint16_t number_flags,
                         std::uint16_t wo_flags, UI_USER_FUNCTION user_function)
    : UIW_INTEGER() {
  MakeInCode(left, top, width, range, number_flags, wo_flags, user_function);
}

// Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3.
std::string UIW_INTEGER::Format(double number) const { return std::to_string(std::lround(number)); }

UIW_REAL::UIW_REAL() : UIW_REAL(ID::REAL) {}

UIW_REAL::UIW_REAL(int type) : UIW_NUMBER(type, UNLIMITED, parse_real) { text.assign(1, '0'); }

UIW_REAL::UIW_REAL(int left, int top, int width, const char* range, std::uint16_t number_flags, std::uint16_t wo_flags,
                   UI_USER_FUNCTION user_function)
    : UIW_REAL() {
  MakeInCode(left, top, width, range, number_flags, wo_flags, user_function);
}

// parse_real knows only the point as decimal mark, so a typed comma becomes one.
std::uint16_t UIW_REAL::Typed(std::uint16_t code) const { return code == ',' ? '.' : UIW_NUMBER::Typed(code); }

std::string UIW_REAL::Format(double number) const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", number);
  std::string shown = buffer;
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  // The point stops the removal of zeros, so 100.000000 becomes "100" and not "1"; 2.500000
  // becomes "2.5".
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  // A tiny negative number such as -0.0000001 prints as -0.000000 and would be left as "-0".
  return shown == "-0" ? "0" : shown;
}

double UIW_REAL::RealValue() const {
  double number = 0;
  return Number(number) ? number : 0;
}

void* UIW_REAL::Information(int request, void* data, int object_type) {
  switch (request) {
    case I_GET_VALUE:
      return ui_answer_value(data, RealValue());
    case I_SET_VALUE:
      return ui_take_value<double>(data, [this](double number) { SetRealValue(number); });
    default:
      return UIW_NUMBER::Information(request, data, object_type);
  }
}

UI_TIME UI_TIME::FromSeconds(long seconds) {
  // Out-of-range seconds are held to 0 and 86399, so the hour stays between 0 and 23. For 3723 the
  // parts are 1, 62 % 60 = 2, and 3.
  seconds = std::clamp(seconds, 0L, 24L * 3600 - 1);
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), 0};
}

// The starting text is what Format gives for 0.
UIW_TIME::UIW_TIME() : UIW_NUMBER(ID::TIME, UNLIMITED, parse_time) { text = "00:00"; }

UIW_TIME::UIW_TIME(int left, int top, int width, const char* range, std::uint16_t number_flags, std::uint16_t wo_flags,
                   UI_USER_FUNCTION user_function)
    : UIW_TIME() {
  MakeInCode(left, top, width, range, number_flags, wo_flags, user_function);
}

std::string UIW_TIME::Format(double number) const {
  const UI_TIME time = UI_TIME::FromSeconds(std::lround(number));
  char buffer[32];
  // Hours appear only when there are some: 75 shows as "01:15" and 3723 as "1:02:03". parse_time
  // reads both forms back to the same number.
  if (time.hour > 0) {
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", time.hour, time.minute, time.second);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", time.minute, time.second);
  }
  return buffer;
}

std::string UIW_TIME::InvalidMessage() const {
  return "\"" + text + "\"" +
         ui_kit_text(" is not a valid time (minutes:seconds).", " \xE4\xB8\x8D\xE6\x98\xAF\xE6\x9C\x89\xE6\x95\x88\xE7\x9A\x84\xE6\x97\xB6\xE9\x97\xB4\xEF\xBC\x88\xE5\x88\x86:\xE7\xA7\x92\xEF\xBC\x89\xE3\x80\x82");
}
