#pragma once
// A UTF-8 text as the terminal sends it: one key event for each character. The text is read in the
// current locale, so a test that types beyond ASCII holds a C_UTF8_LOCALE.

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/event.h"
#include "kit/terminal_display.h"

inline std::vector<UI_EVENT> typed_text(const std::string& utf8) {
  std::wstring wide(utf8.size() + 1, L'\0');
  wide.resize(std::mbstowcs(wide.data(), utf8.c_str(), wide.size()));
  std::vector<UI_EVENT> events;
  for (const wchar_t c : wide) {
    UI_EVENT event;
    ui_terminal_key(static_cast<int>(c), false, event);
    events.push_back(event);
  }
  return events;
}
