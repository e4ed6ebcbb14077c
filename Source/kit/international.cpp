#include "kit/international.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "kit/data_file.h"

namespace {

// One conversion with iconv, all or nothing.
bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char* dst = buffer.data();
  std::size_t dst_left = buffer.size();
  const std::size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || src_left != 0) return false;
  out.assign(buffer.data(), buffer.size() - dst_left);
  return true;
}

// One double-byte character, through a converter from CP936 to UTF-32LE.
bool cp936_pair(iconv_t cd, char first, char second, char32_t& result) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {first, second};
  unsigned char out[8] = {};
  char* src = in;
  std::size_t src_left = 2;
  char* dst = reinterpret_cast<char*>(out);
  std::size_t dst_left = sizeof out;
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0 ||
      sizeof out - dst_left != 4) {
    return false;
  }
  result = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24));
  return true;
}

// The format characters (general category Cf): they take no cells, yet a terminal may act on
// them; a right-to-left override shows what follows it backwards, so that one file name passes
// for another. Wherever a text from outside is drawn they show as '?', as control characters do.
bool format_char(char32_t c) {
  static constexpr struct {
    char32_t first, last;
  } ranges[] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
      {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
      {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
      {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  for (const auto& range : ranges) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

}  // namespace

UI_MESSAGE_TABLE::UI_MESSAGE_TABLE(C_DATA_FILE* storage, const std::string& name) {
  if (!storage || storage->Error()) {
    error_ = DATA_ERROR::NOT_OPEN;
    return;
  }
  C_DATA_OBJECT object(*storage, "~UI_MESSAGE~" + name);
  if (object.Error()) {
    error_ = object.Error();
    return;
  }
  std::int16_t count = 0;
  if (object.Read(count) != 2 || count < 0) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  // The name of each message is read past into one string, and each text moves into the table.
  std::string message_name, text;
  for (int i = 0; i < count; ++i) {
    std::uint16_t number = 0;
    if (object.Read(number) != 2 || object.ReadText(message_name, 32) < 2 || object.ReadText(text) < 2) {
      error_ = DATA_ERROR::INVALID;
      texts_.clear();
      return;
    }
    texts_.try_emplace(number, std::move(text));  // the first text of a number counts
  }
}

const std::string* UI_MESSAGE_TABLE::Find(int number) const {
  auto it = texts_.find(number);
  return it == texts_.end() ? nullptr : &it->second;
}

namespace {

bool lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The start of the character that holds a byte, and the width of a text, for texts of either
// kind: `step` answers the character at a byte as its bytes and cells.
struct STEP {
  std::size_t bytes;
  int width;
};
template <typename CHARACTER>
std::size_t start_of(std::string_view text, std::size_t at, CHARACTER step) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t next = start + step(text, start).bytes;
    if (next > at) return start;
    start = next;
  }
  return text.size();
}
template <typename CHARACTER>
int width_of(std::string_view text, CHARACTER step) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const STEP c = step(text, i);
    width += c.width;
    i += c.bytes;
  }
  return width;
}
STEP window_step(std::string_view text, std::size_t at) {
  const UI_CHAR c = ui_char_at(text, at);
  return {static_cast<std::size_t>(c.bytes), c.width};
}
STEP widest_step(std::string_view text, std::size_t at) {
  const UI_CHAR c = ui_char_at(text, at);
  return {static_cast<std::size_t>(c.bytes), c.bytes};
}
STEP system_step(std::string_view text, std::size_t at) {
  const UI_SYSTEM_CHAR c = ui_system_char_at(text, at);
  return {c.bytes, c.width};
}

}  // namespace

UI_CHAR ui_char_at(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {c, 1, 1};
  if (lead_byte(c) && at + 1 < text.size() && trail_byte(static_cast<unsigned char>(text[at + 1]))) {
    const auto code = static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(text[at + 1]));
    return {code, 2, ui_code_width(code)};
  }
  return {'?', 1, 1};
}

namespace {

// The rows of the double-byte set that hold characters a terminal may draw one cell wide: the
// symbols, Greek, Cyrillic, the pinyin letters and the box lines (lead bytes 0xA1 to 0xA9). Every
// other row holds Chinese characters and full-width forms, which take two cells wherever they
// can be shown at all.
constexpr unsigned SYMBOL_ROW_FIRST = 0xA1, SYMBOL_ROW_LAST = 0xA9;

}  // namespace

int ui_code_width(std::uint16_t code) {
  if (!ui_double_byte_code(code)) return 1;
  const unsigned lead = code >> 8, trail = code & 0xFF;
  if (lead < SYMBOL_ROW_FIRST || lead > SYMBOL_ROW_LAST || !trail_byte(static_cast<unsigned char>(trail))) return 2;
  // The character as the terminal shows it, converted once when first asked (one that CP936 does
  // not map shows as U+FF1F, two cells); its width is asked of the locale each time: the program
  // sets its locale once, and tests change theirs.
  return ::wcwidth(static_cast<wchar_t>(ui_code_to_char(code))) == 1 ? 1 : 2;
}

std::size_t ui_char_start(std::string_view text, std::size_t at) { return start_of(text, at, window_step); }

int ui_text_width(std::string_view text) { return width_of(text, window_step); }

int ui_text_most_width(std::string_view text) { return width_of(text, widest_step); }

void ui_append_padded(std::string& line, std::string_view text, int cells) {
  line += text;
  const int pad = cells - ui_text_width(text);
  line.append(static_cast<std::size_t>(pad < 1 ? 1 : pad), ' ');
}

void ui_append_code(std::string& text, std::uint16_t code) {
  if (ui_double_byte_code(code)) text.push_back(static_cast<char>(code >> 8));
  text.push_back(static_cast<char>(code & 0xFF));
}

char32_t ui_code_to_char(std::uint16_t code) {
  if (!ui_double_byte_code(code)) return code >= 0x20 && code < 0x7F ? code : U'?';
  // Each double-byte character is converted once and kept, in a row per lead byte made when a
  // character of that row is first shown.
  static std::array<std::unique_ptr<std::array<char32_t, 256>>, 256> converted;
  std::unique_ptr<std::array<char32_t, 256>>& row = converted[code >> 8];
  if (!row) row = std::make_unique<std::array<char32_t, 256>>();
  char32_t& c = (*row)[code & 0xFF];
  if (c == 0) {
    char32_t converted = 0;
    // The converter is kept open for the whole run.
    static iconv_t cd = iconv_open("UTF-32LE", "CP936");
    const bool shown = cp936_pair(cd, static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), converted) &&
                       !format_char(converted);
    c = shown ? converted : U'\uFF1F';
  }
  return c;
}

bool ui_char_to_code(char32_t c, std::uint16_t& code) {
  if (c < 0x80) {
    code = static_cast<std::uint16_t>(c);
    return true;
  }
  std::string utf8, cp936;
  ui_append_utf8(utf8, c);
  if (!ui_utf8_to_cp936(utf8, cp936) || cp936.size() != 2) return false;
  const UI_CHAR decoded = ui_char_at(cp936, 0);
  if (decoded.bytes != 2) return false;
  code = decoded.code;
  return true;
}

std::string ui_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // A run of printable ASCII characters and line feeds is the same in both encodings.
    std::size_t run = i;
    while (run < text.size() && ((text[run] >= 0x20 && text[run] < 0x7F) || text[run] == '\n')) ++run;
    out.append(text.substr(i, run - i));
    i = run;
    if (i == text.size()) break;
    const UI_CHAR c = ui_char_at(text, i);
    ui_append_utf8(out, c.code == '\n' ? U'\n' : ui_code_to_char(c.code));
    i += static_cast<std::size_t>(c.bytes);
  }
  return out;
}

bool ui_utf8_to_cp936(const std::string& utf8, std::string& cp936) { return convert("CP936", "UTF-8", utf8, cp936); }

void ui_append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool ui_gb2312_character(std::string_view text) {
  std::string utf8;
  if (text.size() != 2 || static_cast<unsigned char>(text[0]) < 0x80) return false;
  return convert("UTF-8", "GB2312", std::string(text), utf8) && !utf8.empty();
}

namespace {

// The UTF-8 character at a byte: false for a byte that starts none (a stray trail byte, a
// character cut short, an overlong form, a surrogate, beyond U+10FFFF).
bool utf8_char(std::string_view text, std::size_t at, char32_t& c, std::size_t& bytes) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    c = lead;
    bytes = 1;
    return true;
  }
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    c = lead & 0x1F, bytes = 2, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    c = lead & 0x0F, bytes = 3, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    c = lead & 0x07, bytes = 4, least = 0x10000;
  } else {
    return false;
  }
  if (at + bytes > text.size()) return false;
  for (std::size_t i = 1; i < bytes; ++i) {
    const auto trail = static_cast<unsigned char>(text[at + i]);
    if ((trail & 0xC0) != 0x80) return false;
    c = c << 6 | (trail & 0x3F);
  }
  return c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// The cells the locale draws a character in: 0 a mark, -1 one it cannot draw or that must not
// reach the terminal (a control or format character).
int char_cells(char32_t c) {
  if (c < 0x20 || c == 0x7F || format_char(c)) return -1;
  if (c < 0x7F) return 1;
  return ::wcwidth(static_cast<wchar_t>(c));
}

}  // namespace

UI_SYSTEM_CHAR ui_system_char_at(std::string_view text, std::size_t at) {
  UI_SYSTEM_CHAR shown;
  char32_t c = 0;
  std::size_t bytes = 1;
  const bool decoded = utf8_char(text, at, c, bytes);
  const int cells = decoded ? char_cells(c) : -1;
  shown.bytes = decoded ? bytes : 1;
  int count = 1;
  if (cells < 0) {
    shown.shown[0] = U'?';
  } else if (cells == 0) {
    shown.shown[0] = U' ';
    shown.shown[count++] = c;
  } else {
    shown.shown[0] = c;
    shown.width = cells > 1 ? 2 : 1;
  }
  // The marks that follow go with it.
  for (std::size_t next = at + shown.bytes; next < text.size(); next += bytes) {
    if (!utf8_char(text, next, c, bytes) || char_cells(c) != 0) break;
    if (count < UI_SYSTEM_CHAR::MOST_SHOWN) shown.shown[count++] = c;
    shown.bytes += bytes;
  }
  return shown;
}

std::string ui_system_to_window_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    std::size_t bytes = 1;
    std::uint16_t code = 0;
    if (!utf8_char(text, at, c, bytes)) {
      bytes = 1;
      out.push_back('?');
    } else if (ui_char_to_code(c, code)) {
      ui_append_code(out, code);
    } else {
      out.push_back('?');
    }
    at += bytes;
  }
  return out;
}

std::size_t ui_system_char_start(std::string_view text, std::size_t at) { return start_of(text, at, system_step); }

int ui_system_text_width(std::string_view text) { return width_of(text, system_step); }

std::string ui_system_shown_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const UI_SYSTEM_CHAR c = ui_system_char_at(text, at);
    for (const char32_t shown : c.shown) {
      if (shown != 0) ui_append_utf8(out, shown);
    }
    at += c.bytes;
  }
  return out;
}
