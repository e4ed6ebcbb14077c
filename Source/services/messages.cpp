#include "services/messages.h"

#include <algorithm>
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

// Shortens a text longer than `limit` to its whole lines that fit, or, when its first line does
// not fit, to the whole words of it that do: a word is cut only when it alone is longer than the
// limit, and then before the bytes of any character that is not ASCII (no such byte is a line feed
// or a space in either encoding of the texts, so no character is split).
void shorten(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  std::size_t cut = text.rfind('\n', limit);
  if (cut == std::string::npos || cut == 0) cut = text.rfind(' ', limit);
  if (cut == std::string::npos || cut == 0) {
    cut = limit;
    while (cut > 0 && static_cast<unsigned char>(text[cut - 1]) >= 0x80) --cut;
  }
  text.resize(cut);
}

// Shortens a text of the system (UTF-8: a path) longer than `limit` to its start and its end with
// an ellipsis between, each cut between two characters.
void shorten_keeping_ends(std::string& text, std::size_t limit) {
  static constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";
  if (text.size() <= limit) return;
  const std::size_t kept = limit > ELLIPSIS.size() ? limit - ELLIPSIS.size() : 0;
  const auto inside_character = [&text](std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  std::size_t head = kept / 2;
  while (head > 0 && inside_character(head)) --head;
  std::size_t tail = text.size() - (kept - kept / 2);
  while (inside_character(tail)) ++tail;
  text.replace(head, tail - head, ELLIPSIS);
}

// Where a text was put into a formatted text, and whether it is a text of the system.
struct PUT_TEXT {
  std::size_t at = 0, size = 0;
  bool system = false;
};

// Shortens a formatted text past the limit by the texts put into it, the longest first, so that
// its own words stay. Only when its words leave too little room for the texts is the whole
// shortened by its lines or words.
void fit_within_limit(std::string& out, const std::vector<PUT_TEXT>& puts) {
  // The least a shortened text keeps: a path's start and end are then still told apart.
  constexpr std::size_t LEAST_KEPT = 16;
  if (out.size() <= MESSAGE_TEXT_LIMIT) return;
  std::size_t words = out.size();
  for (const PUT_TEXT& put : puts) words -= put.size;
  if (!puts.empty() && words + puts.size() * LEAST_KEPT <= MESSAGE_TEXT_LIMIT) {
    // The room left by the words is shared out: texts shorter than an equal share keep it all.
    std::vector<std::size_t> order(puts.size());
    for (std::size_t n = 0; n < order.size(); ++n) order[n] = n;
    std::sort(order.begin(), order.end(), [&puts](std::size_t a, std::size_t b) { return puts[a].size < puts[b].size; });
    std::vector<std::string> kept(puts.size());
    std::size_t room = MESSAGE_TEXT_LIMIT - words;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const PUT_TEXT& put = puts[order[i]];
      std::string& text = kept[order[i]];
      text = out.substr(put.at, put.size);
      const std::size_t share = room / (order.size() - i);
      if (put.system) {
        shorten_keeping_ends(text, share);
      } else {
        shorten(text, share);
      }
      room -= text.size();
    }
    std::string joined;
    std::size_t from = 0;
    for (std::size_t n = 0; n < puts.size(); ++n) {
      joined.append(out, from, puts[n].at - from).append(kept[n]);
      from = puts[n].at + puts[n].size;
    }
    out = joined.append(out, from);
  }
  shorten(out, MESSAGE_TEXT_LIMIT);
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
  std::vector<PUT_TEXT> puts;
  std::size_t put_bytes = 0;
  // The format's own words and the numbers are gathered up to a byte past the limit, so that a
  // text whose words pass it is known to.
  const auto words = [&out, &put_bytes] { return out.size() - put_bytes; };
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < f.size() && words() <= MESSAGE_TEXT_LIMIT) {
    if (f[i] != '%') {
      const std::size_t end = std::min(f.find('%', i), f.size());
      out.append(f.substr(i, end - i));
      i = end;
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
      out.append(f.substr(start, i - start));  // not a conversion: shown as written
      continue;
    }
    const MSG_ARG* value = next < values.size() ? &values[next] : nullptr;
    ++next;
    if (value && value->IsText() && conversion == 's') {
      // Put in whole, as printf puts it (up to a zero byte, at most `precision` bytes, padded to
      // `width`), so that a long text can be shortened keeping its end.
      const std::string_view text = value->Text();
      std::size_t length = std::min(text.find('\0'), text.size());
      if (precision >= 0) length = std::min(length, static_cast<std::size_t>(precision));
      const std::size_t padding = width > 0 && length < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - length : 0;
      const bool left = flags.find('-') != std::string::npos;
      if (!left) out.append(padding, ' ');
      puts.push_back({out.size(), length, value->IsSystemText()});
      put_bytes += length;
      out.append(text.substr(0, length));
      if (left) out.append(padding, ' ');
      continue;
    }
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
    }
    if (written >= 0) {
      out.append(buffer, std::min<std::size_t>(written, sizeof buffer - 1));
    } else {
      out.append(f.substr(start, i - start));  // no fitting value: shown as written
    }
  }
  fit_within_limit(out, puts);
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
  shorten(shown, MESSAGE_TEXT_LIMIT);
  const bool ok = presenter->Present(title < 0 ? std::string() : message_text(title), shown, ok_cancel, false);
  return ok || !ok_cancel;
}

bool show_message_text(const std::string& text, bool ok_cancel) { return show_message_text(-1, text, ok_cancel); }
