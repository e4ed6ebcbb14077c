#pragma once
// The terminal display on ncursesw: copies the drawn cell grid to the terminal (wide characters,
// Chinese texts converted from CP936) and turns keys and mouse input into kit events.
//
// Keys: Tab / Shift-Tab move the focus, Enter selects, Escape cancels, F10 opens the menu bar,
// the arrows move in menus and between fields, Ctrl-C and Ctrl-Q ask to leave the program.

#include "kit/display.h"

class UI_TERMINAL_DISPLAY : public UI_DISPLAY {
 public:
  UI_TERMINAL_DISPLAY();
  // Restores the terminal.
  ~UI_TERMINAL_DISPLAY() override;
  // False when no terminal could be set up.
  bool Ok() const { return ok_; }

  void Refresh() override;
  bool Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) override;
  bool MessageBox(const std::string& caption, const std::string& text, bool ok_cancel) override;
  void Beep() override;
  void MouseImage(int image) override;

 private:
  void Show();
  // Reads one key or mouse report, waiting up to timeout_ms (-1: until one comes or the
  // program is asked to stop). False when nothing came.
  bool ReadInput(int timeout_ms, int& code, bool& function_key);

  bool ok_ = false;
  void* screen_ = nullptr;
};
