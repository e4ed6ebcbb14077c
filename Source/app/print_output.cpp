#include "app/print_output.h"

#include "kit/international.h"
#include "kit/text.h"

namespace {

constexpr int TEXT_LEAD_CHARACTERS = 3;
constexpr int TEXT_PIECE_COLUMNS = 20;

// Appends spaces until the line is `column` columns wide.
void pad_to(std::string& line, int& width, int column) {
  if (width < column) {
    line.append(static_cast<std::size_t>(column - width), ' ');
    width = column;
  }
}

// The printer's text filter sets Latin, Greek, Cyrillic and Chinese characters but drops the
// full-width forms of the ASCII characters (row 3 of the double-byte set: "（", "：", "１"...), so
// a page gets their ASCII forms instead; the line is laid out after the change, so values still
// line up. Other double-byte characters are kept as they are.
std::string printable_on_paper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x81 && at + 1 < text.size()) {
      const auto trail = static_cast<unsigned char>(text[at + 1]);
      if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE && trail != 0xA4) {
        out += static_cast<char>(trail - 0x80);
      } else {
        out.append(text.substr(at, 2));
      }
      at += 2;
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace

void C_PRINT_OUTPUT::Emit(const std::string& line) {
  if (pages_ == 0) {
    pages_ = 1;
  } else if (page_lines_ > 0 && line_ >= page_lines_) {
    text_ += '\f';
    line_ = 0;
    ++pages_;
  }
  text_ += ui_to_utf8(line);
  text_ += '\n';
  ++line_;
}

void C_PRINT_OUTPUT::NewLine() { Emit(std::string()); }

std::string C_PRINT_OUTPUT::Printable(std::string_view text) const {
  return page_lines_ > 0 ? printable_on_paper(text) : std::string(text);
}

void C_PRINT_OUTPUT::PrintLine(std::string_view text) { Emit(Printable(text)); }

void C_PRINT_OUTPUT::PrintWrapped(const std::string& text, int width) {
  // Only a text that holds a carriage return is copied, without them (no byte of a double-byte
  // character is one).
  if (text.find('\r') != std::string::npos) {
    std::string without_returns = text;
    std::erase(without_returns, '\r');
    PrintWrapped(without_returns, width);
    return;
  }
  for (const std::string& line : UIW_TEXT::Wrap(text, width)) PrintLine(line);
}

void C_PRINT_OUTPUT::PrintField(std::string_view label, std::string_view value) {
  std::string line = Printable(label);
  int width = ui_text_width(line);
  pad_to(line, width, PRINT_VALUE_COLUMN);
  line += Printable(value);
  Emit(line);
}

void C_PRINT_OUTPUT::PrintText(std::string_view original) {
  const std::string printable = Printable(original);
  const std::string_view text = printable;
  if (page_lines_ == 0) {
    Emit(std::string(text));
    return;
  }
  std::string line;
  int width = 0;
  std::size_t at = 0;
  for (int n = 0; n < TEXT_LEAD_CHARACTERS && at < text.size(); ++n) {
    const UI_CHAR ch = ui_char_at(text, at);
    line += text.substr(at, static_cast<std::size_t>(ch.bytes));
    width += ch.width;
    at += static_cast<std::size_t>(ch.bytes);
  }
  int slot = TEXT_LEAD_CHARACTERS;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size()) break;
    // The space that ended the previous piece may lie under the next one.
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
      --width;
    }
    while (slot < width) slot += TEXT_PIECE_COLUMNS;
    pad_to(line, width, slot);
    int piece = 0;
    while (at < text.size()) {
      const UI_CHAR ch = ui_char_at(text, at);
      line += text.substr(at, static_cast<std::size_t>(ch.bytes));
      width += ch.width;
      piece += ch.width;
      at += static_cast<std::size_t>(ch.bytes);
      if (piece >= TEXT_PIECE_COLUMNS && ch.code <= ' ') break;
    }
    slot += TEXT_PIECE_COLUMNS;
  }
  Emit(line);
}
