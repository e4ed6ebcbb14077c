#include "services/messages.h"

#include <cstdio>
#include <cstring>
#include <vector>

const char* const LANGUAGE_FILE_FALLBACK_TEXT = "KPV language file not found or incorrect version.";

namespace {

class STDERR_PRESENTER : public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string& caption, const std::string& text, bool, bool) override {
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    return true;
  }
};

STDERR_PRESENTER default_presenter;
MESSAGE_PRESENTER* presenter = &default_presenter;
const MESSAGE_TABLE* message_table = nullptr;

// A text is gathered one byte past the limit, so that a text that passes it is known to.
constexpr std::size_t GATHERED = MESSAGE_TEXT_LIMIT + 1;

// Appends at most what is still gathered.
void append_limited(std::string& out, std::string_view piece) {
  if (out.size() >= GATHERED) return;
  out.append(piece.substr(0, GATHERED - out.size()));
}

// Shortens a text longer than the limit to its whole lines that fit, or, when its first line does
// not fit, to the whole words of it that do: a word is cut only when it alone is longer than the
// limit, and then before the bytes of any character that is not ASCII (no such byte is a line feed
// or a space in either encoding of the texts, so no character is split).
void shorten(std::string& text) {
  if (text.size() <= MESSAGE_TEXT_LIMIT) return;
  std::size_t cut = text.rfind('\n', MESSAGE_TEXT_LIMIT);
  if (cut == std::string::npos || cut == 0) cut = text.rfind(' ', MESSAGE_TEXT_LIMIT);
  if (cut == std::string::npos || cut == 0) {
    cut = MESSAGE_TEXT_LIMIT;
    while (cut > 0 && static_cast<unsigned char>(text[cut - 1]) >= 0x80) --cut;
  }
  text.resize(cut);
}

// Reads a bounded decimal number (widths and precisions are capped so that no conversion can
// produce more than the box can show).
int read_count(std::string_view f, std::size_t& i) {
  int n = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    if (n < 10000) n = n * 10 + (f[i] - '0');
    ++i;
  }
  return n > static_cast<int>(MESSAGE_TEXT_LIMIT) ? static_cast<int>(MESSAGE_TEXT_LIMIT) : n;
}

// Whether c is one of the characters of set (never the terminator: message texts may hold
// zero bytes).
bool is_one_of(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The flags of a conversion, keeping only those that printf defines for it.
std::string flags_for(const std::string& flags, char conversion) {
  const char* allowed = "-";
  if (is_one_of(conversion, "di")) allowed = "-+ 0";
  if (is_one_of(conversion, "u")) allowed = "-0";
  if (is_one_of(conversion, "oxX")) allowed = "-0#";
  if (is_one_of(conversion, "fFeEgG")) allowed = "-+ 0#";
  std::string kept;
  for (char flag : flags) {
    if (is_one_of(flag, allowed)) kept.push_back(flag);
  }
  return kept;
}

}  // namespace

// Each conversion takes the next value, whether or not that value fits it, so that one
// mismatched conversion never moves the later values into the wrong places.
std::string format_message(std::string_view f, std::span<const MSG_ARG> values) {
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < f.size() && out.size() < GATHERED) {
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
    // Parse flags, width, precision and length modifier, then the conversion letter; the
    // conversion handed to snprintf is built from these pieces alone.
    std::string flags;
    while (i < f.size() && is_one_of(f[i], "-+ 0#")) flags.push_back(f[i++]);
    int width = -1, precision = -1;
    if (i < f.size() && f[i] >= '0' && f[i] <= '9') width = read_count(f, i);
    if (i < f.size() && f[i] == '.') {
      ++i;
      precision = read_count(f, i);
    }
    while (i < f.size() && (f[i] == 'l' || f[i] == 'h')) ++i;  // every number is formatted wide
    const char conversion = i < f.size() ? f[i++] : '\0';
    if (!is_one_of(conversion, "diouxXcsfFeEgGaApn")) {
      append_limited(out, f.substr(start, i - start));  // not a conversion: shown as written
      continue;
    }
    const MSG_ARG* value = next < values.size() ? &values[next] : nullptr;
    ++next;
    std::string directive(1, '%');
    directive += flags_for(flags, conversion);
    if (width >= 0) directive += std::to_string(width);
    if (precision >= 0 && conversion != 'c') directive.append(1, '.').append(std::to_string(precision));
    char buffer[MESSAGE_TEXT_LIMIT + 64];
    int written = -1;
    if (value && value->IsNumber() && is_one_of(conversion, "diouxX")) {
      written = std::snprintf(buffer, sizeof buffer, (directive + "ll" + conversion).c_str(), value->Number());
    } else if (value && value->IsNumber() && conversion == 'c') {
      written = std::snprintf(buffer, sizeof buffer, (directive + "c").c_str(), static_cast<int>(value->Number() & 0xFF));
    } else if (value && value->IsNumber() && is_one_of(conversion, "fFeEgG")) {
      written = std::snprintf(buffer, sizeof buffer, (directive + conversion).c_str(), static_cast<double>(value->Number()));
    } else if (value && value->IsText() && conversion == 's') {
      written = std::snprintf(buffer, sizeof buffer, (directive + "s").c_str(), value->Text().c_str());
    }
    if (written >= 0) {
      append_limited(out, std::string_view(buffer, std::min<std::size_t>(written, sizeof buffer - 1)));
    } else {
      append_limited(out, f.substr(start, i - start));  // no fitting value: shown as written
    }
  }
  shorten(out);
  return out;
}

std::string format_message(std::string_view format, std::initializer_list<MSG_ARG> values) {
  return format_message(format, std::span<const MSG_ARG>(values.begin(), values.size()));
}

MESSAGE_PRESENTER* set_message_presenter(MESSAGE_PRESENTER* p) {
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

std::string message_text(int number) {
  if (!message_table) return {};
  const std::string* text = message_table->Find(number);
  return text ? *text : std::string();
}

namespace {

int show(const std::string& caption, int text, int ok_cancel, const MSG_ARG& v1, const MSG_ARG& v2) {
  if (!message_table) {
    presenter->Present("", LANGUAGE_FILE_FALLBACK_TEXT, false, false);
    return 1;
  }
  // In a message that names a file the name keeps its characters: the message's own words and
  // its other texts are converted to the system's instead.
  const bool system_text = v1.IsSystemText() || v2.IsSystemText();
  const auto shown = [system_text](const MSG_ARG& value) {
    if (!system_text || !value.IsText() || value.IsSystemText()) return value;
    return MSG_ARG::SystemText(message_table->SystemText(value.Text()));
  };
  const MSG_ARG values[] = {shown(v1), shown(v2)};
  const std::string format = message_text(text);
  const std::string body = format_message(system_text ? message_table->SystemText(format) : format, values);
  const bool ok = presenter->Present(caption, body, ok_cancel != 0, system_text);
  return (ok || ok_cancel == 0) ? 1 : 0;  // a box with OK alone always answers OK
}

}  // namespace

int message_box(int title, int text, int ok_cancel, const MSG_ARG& v1, const MSG_ARG& v2) {
  return show(message_table ? message_text(title) : std::string(), text, ok_cancel, v1, v2);
}

int message_box_format(int text, int ok_cancel, const MSG_ARG& v1, const MSG_ARG& v2) {
  return show(std::string(), text, ok_cancel, v1, v2);
}

bool show_message_text(int title, const std::string& text, bool ok_cancel) {
  std::string shown = text;
  shorten(shown);
  const bool ok = presenter->Present(title < 0 ? std::string() : message_text(title), shown, ok_cancel, false);
  return ok || !ok_cancel;
}

bool show_message_text(const std::string& text, bool ok_cancel) { return show_message_text(-1, text, ok_cancel); }
