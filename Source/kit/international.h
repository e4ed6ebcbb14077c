#pragma once
// International texts: the message table of the window file by name, and the texts of the window
// file's encoding (CP936). Inside the kit every text keeps that encoding: an ASCII byte is one
// character one cell wide; a lead byte 0x81..0xFE followed by a trail byte 0x40..0xFE (not 0x7F)
// is one double-byte character, never split. Any other byte is one cell shown as '?'. A
// double-byte character takes the cells the terminal gives it: two, or one where the running
// locale draws its character one cell wide (the marks and letters of the symbol rows that
// Unicode counts as ambiguous: “ ” ‘ ’ · — … ° § ×, Greek and Cyrillic letters, box lines and
// the like), so that the text after it follows at once. A text is therefore never wider than its
// bytes, which is the width that checks made without a terminal take. Conversion to the terminal's
// characters happens only where cells reach the terminal (and in screen dumps).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class C_DATA_FILE;

// A message table loaded from the directory "~UI_MESSAGE" of a window file.
class UI_MESSAGE_TABLE {
 public:
  // Loads the table of that name; Error() is non-zero when it could not be read.
  UI_MESSAGE_TABLE(C_DATA_FILE* storage, const std::string& name);
  // The text of a message number, or null when the table has none.
  const std::string* Find(int number) const;
  int Error() const { return error_; }
  std::size_t Count() const { return texts_.size(); }

 private:
  std::map<int, std::string> texts_;
  int error_ = 0;
};

// One character of a text: its code (the ASCII byte, or lead << 8 | trail), its bytes and cells.
struct UI_CHAR {
  std::uint16_t code = 0;
  int bytes = 1;
  int width = 1;
};
// The character starting at byte `at` (which must lie inside the text).
UI_CHAR ui_char_at(std::string_view text, std::size_t at);
// The byte where the character that holds byte `at` starts (a trail byte belongs to its lead).
std::size_t ui_char_start(std::string_view text, std::size_t at);
// Display width in cells.
int ui_text_width(std::string_view text);
// The most cells a text of one line takes on any terminal: its bytes, a double-byte character
// counted two cells. A text that fits so fits wherever it is shown.
int ui_text_most_width(std::string_view text);
// Appends a character code to a text.
void ui_append_code(std::string& text, std::uint16_t code);
// True for a code of a double-byte character.
inline bool ui_double_byte_code(std::uint16_t code) { return code > 0xFF; }
// The cells a character code takes (see above): 1 or 2.
int ui_code_width(std::uint16_t code);
// Appends a text and then blanks up to `cells` cells, measured from the text alone, and at least
// one: a column of a printed table.
void ui_append_padded(std::string& line, std::string_view text, int cells);

// The character a code shows on the terminal: control bytes and bytes that form no character
// as '?', double-byte characters that CP936 does not map (or maps to a format character, see
// below) as U+FF1F.
char32_t ui_code_to_char(std::uint16_t code);
// The code of a typed character; false when it has no form in the window file's encoding.
bool ui_char_to_code(char32_t c, std::uint16_t& code);
// A text of the window file's encoding as UTF-8, as the terminal shows it.
std::string ui_to_utf8(std::string_view text);
// Appends one character as UTF-8.
void ui_append_utf8(std::string& out, char32_t c);
// UTF-8 to the window file's bytes (CP936); false when a character has no CP936 form.
bool ui_utf8_to_cp936(const std::string& utf8, std::string& cp936);
// Texts of the system (UTF-8: file names and paths), which objects may hold in place of the window
// file's encoding (UI_WINDOW_OBJECT::systemText). One shown character is a character with the
// marks that combine with it (characters the locale draws zero cells wide), as wide as the locale
// draws it (wcwidth). A byte that starts no UTF-8 character, a character the locale cannot draw,
// and a control or format character (Unicode's category Cf: the bidirectional controls, the
// zero-width spaces and joiners, the soft hyphen, the tags and the like, which would steer how
// the terminal shows the text around them) is one cell shown as '?'; a mark with nothing before
// it stands on a space. Their bytes are kept as they are: a name that is no UTF-8 is still that
// name.
struct UI_SYSTEM_CHAR {
  static constexpr int MOST_SHOWN = 4;
  std::size_t bytes = 1;
  int width = 1;
  char32_t shown[MOST_SHOWN] = {};  // the character and up to three marks (further marks do not show)
};
// The shown character starting at byte `at` (which must lie inside the text).
UI_SYSTEM_CHAR ui_system_char_at(std::string_view text, std::size_t at);
// The byte where the shown character that holds byte `at` starts.
std::size_t ui_system_char_start(std::string_view text, std::size_t at);
int ui_system_text_width(std::string_view text);
// A system text as the terminal shows it, in UTF-8: what shows as '?' is '?'.
std::string ui_system_shown_text(std::string_view text);
// A system text in the window file's encoding, for a message that names it: each character that
// has no CP936 form, and each byte that starts no UTF-8 character, becomes '?'.
std::string ui_system_to_window_text(std::string_view text);

// True when the text (of the window file's encoding) is exactly one character of GB2312, the
// Chinese characters a radio's own font holds.
bool ui_gb2312_character(std::string_view text);
