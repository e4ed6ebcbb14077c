#include "kit/text.h"

#include <algorithm>

#include "kit/canvas.h"
#include "kit/international.h"

namespace {

// Double-byte punctuation that a line never starts with (closing marks, stops and commas) or
// never ends with (opening marks), by its code in the window file's encoding.
bool closes(std::uint16_t code) {
  switch (code) {
    case 0xA1A2: case 0xA1A3: case 0xA1AF: case 0xA1B1: case 0xA1B5: case 0xA1B7: case 0xA1B9:
    case 0xA1BB: case 0xA1BF: case 0xA3A1: case 0xA3A9: case 0xA3AC: case 0xA3BA: case 0xA3BB:
    case 0xA3BF:
      return true;
    default:
      return false;
  }
}
bool opens(std::uint16_t code) {
  switch (code) {
    case 0xA1AE: case 0xA1B0: case 0xA1B4: case 0xA1B6: case 0xA1B8: case 0xA1BA: case 0xA1BE: case 0xA3A8:
      return true;
    default:
      return false;
  }
}

// A number and the unit that follows it, a space between them or none ("7.5 kHz", "4096 字节",
// "5个"), stay on one line: a digit before a letter or a Chinese character.
bool keeps_unit(std::uint16_t before, std::uint16_t after) {
  const bool letter = (after >= 'A' && after <= 'Z') || (after >= 'a' && after <= 'z');
  return before >= '0' && before <= '9' &&
         (letter || (ui_double_byte_code(after) && !closes(after) && !opens(after)));
}

// One character of a text of the system as the line breaking sees it: its bytes and cells, and a
// code of the window file's encoding for what decides a break (a space; a wide character, beside
// which a line may end as Chinese text does; a closing or an opening mark).
UI_CHAR system_break_char(std::string_view text, std::size_t at) {
  const UI_SYSTEM_CHAR c = ui_system_char_at(text, at);
  UI_CHAR shown{'x', static_cast<int>(c.bytes), c.width};
  std::uint16_t code = 0;
  if (c.bytes == 1) {
    shown.code = static_cast<std::uint16_t>(c.shown[0]);  // ASCII, or '?' for a byte that is none
  } else if (c.width == 2) {
    constexpr std::uint16_t WIDE = 0xA3BF;  // a full-width character that neither opens nor closes
    shown.code = ui_char_to_code(c.shown[0], code) && ui_double_byte_code(code) ? code : WIDE;
  }
  return shown;
}

// Breaks a text into lines; `read` answers the character at a byte.
template <typename READ>
std::vector<std::string> wrap(const std::string& text, int width, READ read) {
  std::vector<std::string> lines;
  width = std::max(width, 1);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // One paragraph, broken into lines. A line may end at a space (which goes with the break) or
    // between two characters of which one is double-byte, as Chinese text breaks, but not before
    // a closing mark nor after an opening one, nor between a number and its unit.
    std::size_t line_start = start;
    std::size_t cut_at = std::string::npos, next_at = 0;  // the last place the line may end
    UI_CHAR previous;  // the character before the one at i, within the line (i > line_start)
    int used = 0;
    // Whether the space at i stands between a number and its unit.
    const auto space_keeps_unit = [&](std::size_t i, const UI_CHAR& space) {
      const std::size_t after = i + static_cast<std::size_t>(space.bytes);
      return i > line_start && after < end && keeps_unit(previous.code, read(text, after).code);
    };
    for (std::size_t i = start; i < end;) {
      const UI_CHAR c = read(text, i);
      if (i > line_start && (ui_double_byte_code(c.code) || ui_double_byte_code(previous.code)) && !closes(c.code) &&
          !opens(previous.code) && c.code != ' ' && previous.code != ' ' && !keeps_unit(previous.code, c.code)) {
        cut_at = i;
        next_at = i;
      }
      if (used + c.width > width && i > line_start) {
        // The line ends at the last place it may (a space that does not fit ends it too, unless a
        // number's unit follows it and the line may end before), or before the character when it
        // has none.
        std::size_t cut = i, next = i;
        const bool earlier = cut_at != std::string::npos && cut_at > line_start;
        if (c.code == ' ' && (!earlier || !space_keeps_unit(i, c))) {
          next = i + 1;
        } else if (earlier) {
          cut = cut_at;
          next = next_at;
        }
        lines.push_back(text.substr(line_start, cut - line_start));
        line_start = next;
        cut_at = std::string::npos;
        used = 0;
        if (next > i) i = next;
        for (std::size_t at = line_start; at < i;) {  // what the new line holds before i
          const UI_CHAR before = read(text, at);
          used += before.width;
          at += static_cast<std::size_t>(before.bytes);
        }
        continue;
      }
      if (c.code == ' ' && !space_keeps_unit(i, c)) {
        cut_at = i;
        next_at = i + 1;
      }
      used += c.width;
      previous = c;
      i += static_cast<std::size_t>(c.bytes);
    }
    lines.push_back(text.substr(line_start, end - line_start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> UIW_TEXT::Wrap(const std::string& text, int width, bool system_text) {
  return system_text ? wrap(text, width, system_break_char) : wrap(text, width, ui_char_at);
}

bool UIW_TEXT::HasScrollBar() const {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::SCROLL_BAR) return true;
  }
  return false;
}

const std::vector<std::string>& UIW_TEXT::Lines() const {
  if (wrapped_width_ != TextWidth() || wrapped_text_ != text) {
    lines_ = Wrap(text, TextWidth());
    wrapped_text_ = text;
    wrapped_width_ = TextWidth();
  }
  return lines_;
}

void UIW_TEXT::SetText(const std::string& new_text) {
  first_line_ = 0;
  UI_WINDOW_OBJECT::SetText(new_text);
  Redisplay();
}

bool UIW_TEXT::ScrollInfo(int& position, int& total, int& shown) const {
  position = first_line_;
  total = static_cast<int>(Lines().size());
  shown = std::max(relative.Height(), 1);
  return true;
}

void UIW_TEXT::Scroll(int lines) {
  const int last = std::max(static_cast<int>(Lines().size()) - std::max(relative.Height(), 1), 0);
  const int line = std::clamp(first_line_ + lines, 0, last);
  if (line == first_line_) return;
  first_line_ = line;
  Redisplay();
}

int UIW_TEXT::Event(const UI_EVENT& event) {
  const int page = std::max(relative.Height() - 1, 1);
  switch (event.type) {
    case L_UP:
      Scroll(-1);
      return 0;
    case L_DOWN:
      Scroll(1);
      return 0;
    case L_PGUP:
      Scroll(-page);
      return 0;
    case L_PGDN:
      Scroll(page);
      return 0;
    case L_HOME:
      Scroll(-first_line_);
      return 0;
    case L_END:
      Scroll(static_cast<int>(Lines().size()));
      return 0;
    case L_WHEEL:
      Scroll(static_cast<int>(event.data) * 3);
      return 0;
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_TEXT::Draw(const UI_CANVAS& canvas) {
  std::uint8_t attr = IsDisabled() ? ATTR::DIM : ATTR::NORMAL;
  canvas.Fill(attr);
  if (ShowsFocus()) attr |= ATTR::BOLD;
  const std::vector<std::string>& lines = Lines();
  const int width = TextWidth();
  for (int line = 0; line < canvas.Height(); ++line) {
    const std::size_t index = static_cast<std::size_t>(first_line_ + line);
    if (index >= lines.size()) break;
    canvas.Text(0, line, lines[index], attr, width);
  }
}

UI_REGION UIW_TEXT::ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const {
  if (child.TypeID() == ID::SCROLL_BAR) return {width - 1, 0, width - 1, height - 1};
  return {0, 0, width - 1, height - 1};
}
