/*
 * Holds text in a zero-terminated buffer one byte longer than its maximum length and tests it byte
 * by byte against a character class. TestText resets two global counters, and test_character adds
 * to them, so its answer for a byte depends on the bytes before it. The fixed-width form moves the
 * whole buffer width to and from a record through a cursor, and the model form replaces the
 * character test with a lookup of the model.
 */
#include "params/string_param.h"

#include <cstring>

#include "params/consistency.h"
#include "params/status.h"
#include "records/model_table.h"
#include "services/message_numbers.h"
#include "services/messages.h"

int double_byte_count = 0;
int single_byte_count = 0;

// A negative length becomes 0, so the buffer has at least its terminator.
C_STRING_PARAM::C_STRING_PARAM(CODEPLUG_CONTEXT* owner, int field, int max_length, int char_class)
    : C_PARAM(owner, field),
      max_length_(max_length < 0 ? 0 : max_length),
      buffer_(static_cast<std::size_t>(max_length_) + 1, '\0'),
      char_class_(char_class) {}

std::string C_STRING_PARAM::GetText() const { return std::string(buffer_.c_str()); }

bool C_STRING_PARAM::Check(bool report) { return TestText(GetText(), report) == STATUS_VALID; }

// Answers 1 for an accepted byte, 0 for one outside the class, 2 for a high byte while the
// double-byte rule is off, and 3 when the mix grows too long.
int test_character(unsigned char c, int char_class, bool double_byte_rule) {
  if (!double_byte_rule) {
    if (c >= 128) return 2;
  } else {
    if (c >= 128) {
      ++double_byte_count;
    } else {
      ++single_byte_count;
    }
    const int h = double_byte_count, s = single_byte_count;
    // The counts are bytes, two to a Chinese character. Ten high bytes pass only with no single
    // ones; eight pass with six single bytes, and a seventh gives 3. Below eight high bytes this
    // line sets no limit.
    if ((h >= 8 && h <= 9 && s >= 7) || (h == 10 && s >= 1) || h >= 11) return 3;
  }
  // Decided before the switch, so even ANY refuses control characters.
  if (c >= 1 && c <= 31) return char_class == CHAR_CLASS::CONTROL ? 1 : 0;
  // Reached only with the double-byte rule on; with it off, high bytes were already answered with
  // 2 for every class.
  if (c >= 128) return char_class == CHAR_CLASS::DOUBLE_BYTE ? 1 : 0;
  if (c == 0) return 1;
  const bool digit = c >= '0' && c <= '9';
  const bool upper = c >= 'A' && c <= 'Z';
  const bool lower = c >= 'a' && c <= 'z';
  const bool dial = c == '#' || c == '*';
  switch (char_class) {
    case CHAR_CLASS::ANY:
    case CHAR_CLASS::DOUBLE_BYTE:
    case CHAR_CLASS::CONTROL:
      return 1;
    case CHAR_CLASS::DIGITS:
      return digit ? 1 : 0;
    case CHAR_CLASS::DIAL:
      return (digit || c == ' ' || dial) ? 1 : 0;
    case CHAR_CLASS::ALPHANUMERIC:
      return (digit || upper || lower || c == ' ' || dial) ? 1 : 0;
    case CHAR_CLASS::UPPER_DIAL:
      return (digit || upper || dial) ? 1 : 0;
    default:
      return 0;
  }
}

int C_STRING_PARAM::TestText(const std::string& text, bool report) {
  double_byte_count = 0;
  single_byte_count = 0;
  int status = STATUS_VALID;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) break;
    const int answer = test_character(c, char_class_, double_byte_rule_on());
    if (answer == 0) {
      status = STATUS_OUT_OF_RANGE;
    } else if (answer == 2) {
      status = STATUS_BAD_LANGUAGE;
    } else if (answer == 3) {
      status = STATUS_TOO_MANY_CHINESE;
    }
    // Stops at the first refused character, which therefore decides the status; an empty text is
    // valid.
    if (answer != 1) break;
  }
  if (report) report_field_status(status, GetField());
  return status;
}

void C_STRING_PARAM::CopyFrom(const C_PARAM& other) {
  const C_STRING_PARAM& o = same_class<C_STRING_PARAM>(*this, other);
  // Takes the other's width and its text up to the terminator; a buffer is always kept.
  max_length_ = o.max_length_;
  // Refilled with zeros at the new width first: strncpy may copy max_length_ characters without a
  // terminator, and the extra byte then supplies it. The character class stays this item's own.
  buffer_.assign(static_cast<std::size_t>(max_length_) + 1, '\0');
  std::strncpy(buffer_.data(), o.buffer_.data(), static_cast<std::size_t>(max_length_));
}

void C_STRING_PARAM::SetMaxLength(int length) {
  if (length < 0) length = 0;
  // A copy, because the buffer is overwritten below. Shrinking to 5 keeps "ABCDE" of "ABCDEFG".
  const std::string text = GetText();
  const std::size_t keep = std::min(text.size(), static_cast<std::size_t>(length));
  buffer_.assign(static_cast<std::size_t>(length) + 1, '\0');
  std::memcpy(buffer_.data(), text.data(), keep);
  max_length_ = length;
}

void C_FIXED_STRING_PARAM::SetText(const std::string& text) {
  const std::size_t n = std::min(std::strlen(text.c_str()), static_cast<std::size_t>(max_length_));
  std::memcpy(buffer_.data(), text.data(), n);
  // Encode writes the full width, so leftovers of a longer earlier text would otherwise reach the
  // record.
  std::memset(buffer_.data() + n, 0, static_cast<std::size_t>(max_length_) - n);
  buffer_[static_cast<std::size_t>(max_length_)] = '\0';
}

void C_FIXED_STRING_PARAM::Decode(C_CURSOR& cursor) {
  const auto n = static_cast<std::size_t>(max_length_);
  // Leaves the held text and the cursor untouched when decoding was aborted or too few bytes
  // remain.
  if (decode_aborted() || !cursor.Need(n)) return;
  for (std::size_t i = 0; i < n; ++i) buffer_[i] = static_cast<char>(cursor.Peek(i));
  // A text that fills its whole width has no terminator in the record, so one is added here.
  buffer_[n] = '\0';
  cursor.Advance(n);
}

void C_FIXED_STRING_PARAM::Encode(C_CURSOR& cursor) {
  const auto n = static_cast<std::size_t>(max_length_);
  if (!cursor.Room(n)) return;
  for (std::size_t i = 0; i < n; ++i) cursor.Poke(i, static_cast<std::uint8_t>(buffer_[i]));
  cursor.Advance(n);
}

C_MODEL_STRING_PARAM::C_MODEL_STRING_PARAM(CODEPLUG_CONTEXT* owner, int field, int max_length)
    : C_FIXED_STRING_PARAM(owner, field, max_length, CHAR_CLASS::ANY) {}

int C_MODEL_STRING_PARAM::TestText(const std::string& text, bool report) {
  return TestModel(model_info_find(text), model_info_find(GetText()), report);
}

int C_MODEL_STRING_PARAM::TestModel(const MODEL_INFO& model, const MODEL_INFO& held, bool report) {
  // Compared with the model held now, before the new text is stored. This refusal shows its own
  // box and bypasses report_field_status, so error_list is not cleared.
  if (!takes_data_of(model, held)) {
    if (report) {
      // Each family keeps one memory layout: the family names the difference.
      show_message_text(
          MSG_CAPTION,
          format_message(message_text(MSG_MODEL_OTHER_FAMILY), {model.model_number, held.model_number, held.model_number}),
          false);
    }
    return STATUS_OUT_OF_RANGE;
  }
  const int status = model.key != 0 ? STATUS_VALID : STATUS_OUT_OF_RANGE;
  if (report) report_field_status(status, GetField());
  return status;
}
