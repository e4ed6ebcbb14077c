/*
 * Converts between hertz, as the data holds them, and the texts a user reads and types. The range
 * texts and the number widget take their digits from the same frequency_text, so both show a value
 * alike; the way back, from typed MHz to hertz, goes through the widget's own number parsing and
 * ends in REFUSED_ENTRY when no usable value results.
 */
#include "forms/frequency_text.h"

#include <climits>
#include <cmath>

#include "forms/scalar_editors.h"
#include "kit/number_field.h"
#include "params/converted_param.h"

namespace {

constexpr unsigned long long HZ_PER_MHZ = 1000000;

// Hz in kHz with the decimals the value needs: "1.25", "5", "7.5".
std::string kilohertz_text(int hertz) {
  // Expects zero or more hertz. The loop stops once nothing is left, so no trailing zeros appear:
  // 6250 gives "6", then 250 adds "2" and 50 adds "5", making "6.25".
  std::string text = std::to_string(hertz / 1000);
  int rest = hertz % 1000;
  if (rest != 0) text += '.';
  for (int unit = 100; rest != 0; unit /= 10) {
    text += static_cast<char>('0' + rest / unit);
    rest %= unit;
  }
  return text;
}

std::string step_text(int step) {
  if (step >= 1) return kilohertz_text(step) + " kHz";
  std::string text;
  // A spacing of 0 marks the end of the codes, so the codes must run without a gap from 0.
  for (int code = 0; channel_spacing(code) != 0; ++code) {
    if (!text.empty()) text += '/';
    text += kilohertz_text(channel_spacing(code));
  }
  return text + " kHz";
}

std::string range_end_text(long long hertz) { return frequency_text(hertz) + " MHz"; }

}  // namespace

FIELD_RANGE_TEXTS frequency_range_texts(long long minimum, long long maximum, int step) {
  FIELD_RANGE_TEXTS texts;
  texts.minimum = range_end_text(minimum);
  texts.maximum = range_end_text(maximum);
  texts.step = step_text(step);
  texts.step_named = true;
  return texts;
}

void show_frequency(UI_WINDOW_OBJECT* widget, long long hertz) {
  auto* field = dynamic_cast<UIW_NUMBER*>(widget);
  if (!field) return;
  const std::string text = frequency_text(hertz);
  // An unchanged text is neither set nor redrawn.
  if (field->Text() == text) return;
  field->SetText(text);
  field->Redisplay();
}

int entered_frequency(const UI_WINDOW_OBJECT* widget) {
  const auto* field = dynamic_cast<const UIW_NUMBER*>(widget);
  double megahertz = 0;
  if (!field || !field->Number(megahertz)) return REFUSED_ENTRY;
  // A product such as 403.0125 times a million may land just under the whole number; adding a half
  // before the floor keeps it from losing a hertz.
  const double hertz = std::floor(megahertz * static_cast<double>(HZ_PER_MHZ) + 0.5);
  // The limits are tested while the value is still a double, because casting one that int cannot
  // hold is undefined.
  return hertz >= INT_MIN && hertz <= INT_MAX ? static_cast<int>(hertz) : REFUSED_ENTRY;
}
