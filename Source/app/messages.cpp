/*
 * Turns message numbers and printf-style templates into text and hands that text to a replaceable
 * presenter. The message box functions go through show, which looks the text up in the current
 * table, fills in two values and returns 1 or 0. The presenter and the table are plain pointers
 * shared by the whole module and not owned by it, so whatever is installed must stay alive until
 * it is replaced. Until a presenter is set, messages go to stderr.
 */
#include "app/messages.h"

#include <cstdio>
#include <cstring>
#include <vector>

const char* const LANGUAGE_FILE_FALLBACK_TEXT = "KPV language file not found or incorrect version.";

namespace {

class STDERR_PRESENTER : public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string& caption, const std::string& text, bool) override {
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    return true;
  }
};

STDERR_PRESENTER default_presenter;
MESSAGE_PRESENTER* presenter = &default_presenter;
const MESSAGE_TABLE* message_table = nullptr;

// Appends at most what still fits under the limit.
void append_limited(std::string& out, std::string_view piece) {
  // This check also keeps the unsigned subtraction below from wrapping round to a huge length.
  if (out.size() >= MESSAGE_TEXT_LIMIT) return;
  out.append(piece.substr(0, MESSAGE_TEXT_LIMIT - out.size()));
}

// Reads a bounded decimal number (widths and precisions are capped so that no conversion can
// produce more than the box can show).
int read_count(std::string_view f, std::size_t& i) {
  int n = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    // Digits past the bound are still consumed but no longer added, so n cannot overflow: "123456"
    // stops at 12345, which is then capped to the limit.
    if (n < 10000) n = n * 10 + (f[i] - '0');
    ++i;
  }
  return n > static_cast<int>(MESSAGE_TEXT_LIMIT) ? static_cast<int>(MESSAGE_TEXT_LIMIT) : n;
}

}  // namespace

// The template never reaches snprintf directly. Each conversion is rebuilt from accepted pieces
// and used only if the next value has the matching type, so a wrong template cannot make snprintf
// read an argument that was not passed. "%05ld" with 42 becomes "%05lld" and gives "00042".
std::string format_message(std::string_view f, std::span<const MSG_ARG> values) {
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < f.size() && out.size() < MESSAGE_TEXT_LIMIT) {
    if (f[i] != '%') {
      out.push_back(f[i++]);
      continue;
    }
    const std::size_t start = i++;
    if (i < f.size() && f[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    // Build a conversion of our own from the pieces we accept: flags, width, precision,
    // length modifier and the conversion letter.
    std::string spec = "%";
    while (i < f.size() && std::strchr("-+ 0#", f[i]) != nullptr) spec.push_back(f[i++]);
    if (i < f.size() && f[i] >= '0' && f[i] <= '9') spec += std::to_string(read_count(f, i));
    if (i < f.size() && f[i] == '.') {
      ++i;
      spec += "." + std::to_string(read_count(f, i));
    }
    while (i < f.size() && (f[i] == 'l' || f[i] == 'h')) ++i;  // every number is formatted wide
    // A template that ends in the middle of a conversion yields '\0' here. The tests below exclude
    // it explicitly because strchr would find the terminator of its letter list and report a
    // match.
    const char conversion = i < f.size() ? f[i++] : '\0';
    const MSG_ARG* value = next < values.size() ? &values[next] : nullptr;
    char buffer[MESSAGE_TEXT_LIMIT + 64];
    int written = -1;
    if (conversion != '\0' && std::strchr("diouxXc", conversion) != nullptr && value && value->IsNumber()) {
      if (conversion == 'c') {
        written = std::snprintf(buffer, sizeof buffer, (spec + "c").c_str(), static_cast<int>(value->Number() & 0xFF));
      } else {
        written = std::snprintf(buffer, sizeof buffer, (spec + "ll" + conversion).c_str(), value->Number());
      }
    } else if (conversion == 's' && value && value->IsText()) {
      written = std::snprintf(buffer, sizeof buffer, (spec + "s").c_str(), value->Text().c_str());
    } else if (conversion != '\0' && std::strchr("feEgG", conversion) != nullptr && value && value->IsNumber()) {
      written = std::snprintf(buffer, sizeof buffer, (spec + conversion).c_str(), static_cast<double>(value->Number()));
    }
    if (written >= 0) {
      // A value is used up only when it was printed. With the single text value "A", "%d %s" gives
      // "%d A": the number conversion stays as written and the text waits for "%s".
      ++next;
      // snprintf returns the full length it wanted to write, which can exceed the buffer, so the
      // view is cut to the characters really stored.
      append_limited(out, std::string_view(buffer, std::min<std::size_t>(written, sizeof buffer - 1)));
    } else {
      append_limited(out, f.substr(start, i - start));  // no fitting value: show it as written
    }
  }
  if (out.size() > MESSAGE_TEXT_LIMIT) out.resize(MESSAGE_TEXT_LIMIT);
  return out;
}

std::string format_message(std::string_view format, std::initializer_list<MSG_ARG> values) {
  return format_message(format, std::span<const MSG_ARG>(values.begin(), values.size()));
}

MESSAGE_PRESENTER* set_message_presenter(MESSAGE_PRESENTER* p) {
  // The built-in presenter is reported as null, so passing the returned pointer back later
  // restores whichever presenter was active, the default included.
  MESSAGE_PRESENTER* previous = presenter == &default_presenter ? nullptr : presenter;
  presenter = p ? p : &default_presenter;
  return previous;
}

const MESSAGE_TABLE* set_message_table(const MESSAGE_TABLE* table) {
  const MESSAGE_TABLE* previous = message_table;
  message_table = table;
  return previous;
}

const MESSAGE_TABLE* current_message_table() { return message_table; }

// A missing table and an unknown number both give an empty string, so callers cannot tell them
// apart.
std::string message_text(int number) {
  if (!message_table) return {};
  const std::string* text = message_table->Find(number);
  return text ? *text : std::string();
}

namespace {

int show(const std::string& caption, int text, int ok_cancel, const MSG_ARG& v1, const MSG_ARG& v2) {
  // With no table no numbered text can be found, so the fixed fallback is shown with OK alone and
  // the answer is 1, whatever ok_cancel asked for.
  if (!message_table) {
    presenter->Present("", LANGUAGE_FILE_FALLBACK_TEXT, false);
    return 1;
  }
  const MSG_ARG values[] = {v1, v2};
  const std::string body = format_message(message_text(text), values);
  const bool ok = presenter->Present(caption, body, ok_cancel != 0);
  return (ok || ok_cancel == 0) ? 1 : 0;  // a box with OK alone always answers OK
}

}  // namespace

int message_box(int title, int text, int ok_cancel, const MSG_ARG& v1, const MSG_ARG& v2) {
  return show(message_table ? message_text(title) : std::string(), text, ok_cancel, v1, v2);
}

int message_box_format(int text, int ok_cancel, const MSG_ARG& v1, const MSG_ARG& v2) {
  return show(std::string(), text, ok_cancel, v1, v2);
}

// Shows finished text without the table or format_message, so percent signs stay as they are and
// it works before a table is set.
bool show_message_text(const std::string& text, bool ok_cancel) {
  const bool ok = presenter->Present("", text.substr(0, MESSAGE_TEXT_LIMIT), ok_cancel);
  return ok || !ok_cancel;
}
