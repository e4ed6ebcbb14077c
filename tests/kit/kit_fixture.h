#pragma once
// The kit on a headless display, as the program builds it, with helpers that feed input through
// the event loop and read the screen.

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/terminal_display.h"
#include "kit/window.h"
#include "kit/window_manager.h"
#include "support/language_files.h"

struct HEADLESS_KIT {
  explicit HEADLESS_KIT(int columns = 80, int lines = 25) {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(columns, lines);
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), "/usr/bin/kpv");
  }
  ~HEADLESS_KIT() {
    application.reset();
    ui_set_default_storage(nullptr);
    ui_set_language("en");
  }
  UI_WINDOW_MANAGER& wm() { return *application->windowManager; }
  UI_EVENT_MANAGER& em() { return *application->eventManager; }

  // Builds a window from its record through the object table and attaches it.
  UIW_WINDOW* Open(const OBJECT_RECORD& record) {
    auto* window = dynamic_cast<UIW_WINDOW*>(ui_new_object_of_class(record));
    if (window) wm().Add(window);
    return window;
  }
  // Runs the event loop over the input until it is used up (the screen is drawn whenever the loop
  // waits). Answers the window manager's last answer.
  int Run(std::initializer_list<UI_EVENT> input = {}) {
    display->input.insert(display->input.end(), input.begin(), input.end());
    int answer = 0;
    UI_EVENT event;
    while (em().Get(event, true) == 0) answer = wm().Event(event);
    return answer;
  }
  // Types a text of the window file's encoding, one character per event.
  void Type(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      const UI_CHAR c = ui_char_at(text, i);
      UI_EVENT event(E_KEY);
      event.key = c.code;
      display->input.push_back(event);
      i += static_cast<std::size_t>(c.bytes);
    }
    Run();
  }
  // Types what a terminal sends, as its display reads it: Escape, "O" and one byte more are an
  // application keypad key ("\033On" its point), every other byte a character.
  void Terminal(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      UI_EVENT event;
      if (bytes[i] == '\033' && i + 2 < bytes.size() && bytes[i + 1] == 'O') {
        ui_terminal_sequence(bytes.substr(i + 1, 2), event);
        i += 2;
      } else {
        ui_terminal_key(static_cast<unsigned char>(bytes[i]), false, event);
      }
      display->input.push_back(event);
    }
    Run();
  }
  // The events waiting on the queue (the commands buttons and menus sent), taken off it.
  std::vector<int> Commands() {
    std::vector<int> commands;
    UI_EVENT event;
    while (em().Get(event, false) == 0) commands.push_back(event.type);
    return commands;
  }
  std::string Line(int line) {
    display->Refresh();
    return display->grid.Line(line);
  }

  UI_HEADLESS_DISPLAY* display;
  std::unique_ptr<UI_APPLICATION> application;
};

inline UI_EVENT key(int type, int modifiers = 0) {
  UI_EVENT event(type);
  event.modifiers = modifiers;
  return event;
}

inline UI_EVENT click(int column, int line, int type = L_BEGIN_SELECT, long data = 1) {
  UI_EVENT event(type, data);
  event.position = {column, line};
  return event;
}

// A text of the window file's encoding from UTF-8.
inline std::string cp936(const std::string& utf8) {
  std::string text;
  ui_utf8_to_cp936(utf8, text);
  return text;
}

inline UI_EVENT letter(int code) {
  UI_EVENT event(E_KEY);
  event.key = code;
  return event;
}

// A UTF-8 text as the terminal sends its characters (in the locale set), then keys.
inline std::vector<UI_EVENT> typed_utf8(const std::string& utf8, std::initializer_list<int> keys = {}) {
  std::vector<UI_EVENT> events;
  std::wstring wide(utf8.size() + 1, L'\0');
  wide.resize(std::mbstowcs(wide.data(), utf8.c_str(), wide.size()));
  for (wchar_t c : wide) {
    UI_EVENT event;
    ui_terminal_key(static_cast<int>(c), false, event);
    events.push_back(event);
  }
  for (int type : keys) events.push_back(key(type));
  return events;
}

// The user function "log_events" notes what it hears: the object's string id (its text when it
// has none) and the event code, while a LOGGED_EVENTS lives.
using HEARD = std::vector<std::pair<std::string, int>>;
inline HEARD heard;

inline int log_events(UI_WINDOW_OBJECT* object, UI_EVENT&, int ccode) {
  heard.emplace_back(object->stringID.empty() ? object->text : object->stringID, ccode);
  return ccode;
}

struct LOGGED_EVENTS {
  LOGGED_EVENTS() {
    ui_user_table()["log_events"] = log_events;
    heard.clear();
  }
  ~LOGGED_EVENTS() { ui_user_table().erase("log_events"); }
};
