#pragma once
// International texts: the message table of the window file by name, and the conversion of the
// window file's texts for the screen. Texts are single bytes; the bytes of a Chinese character
// (CP936) have the high bit set.

#include <map>
#include <memory>
#include <string>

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

// The text as wide characters: ASCII as it is, CP936 pairs converted, bytes that form no
// character shown as '?'.
std::wstring ui_to_wide(const std::string& text);
// The same as UTF-8.
std::string ui_to_utf8(const std::string& text);
// Appends one character as UTF-8.
void ui_append_utf8(std::string& out, char32_t c);
// UTF-8 to the window file's bytes (CP936); false when a character has no CP936 form.
bool ui_utf8_to_cp936(const std::string& utf8, std::string& cp936);
