#pragma once
// The window manager: the windows on screen, front first. It attaches and detaches windows,
// centres them, and dispatches each event to the window it concerns.

#include <vector>

#include "kit/event.h"

class UI_DISPLAY;
class UI_WINDOW_OBJECT;

class UI_WINDOW_MANAGER {
 public:
  using EXIT_FUNCTION = int (*)();

  explicit UI_WINDOW_MANAGER(UI_DISPLAY* display = nullptr);
  // Deletes every window still attached.
  ~UI_WINDOW_MANAGER();
  UI_WINDOW_MANAGER(const UI_WINDOW_MANAGER&) = delete;
  UI_WINDOW_MANAGER& operator=(const UI_WINDOW_MANAGER&) = delete;

  // Attaches a window in front (S_INITIALIZE the first time), or brings an attached one to the
  // front. The window manager owns it from then on.
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* window);
  // Detaches a window without deleting it.
  UI_WINDOW_OBJECT* Subtract(UI_WINDOW_OBJECT* window);
  // The window's size clipped to the display, placed in the middle.
  void Center(UI_WINDOW_OBJECT* window);

  // Dispatches an event. Answers L_EXIT when the exit function agreed to leave, S_NO_OBJECT when
  // no window is left, else the answer of the window that took the event.
  int Event(const UI_EVENT& event);

  UI_WINDOW_OBJECT* First() const { return windows_.empty() ? nullptr : windows_.front(); }
  UI_WINDOW_OBJECT* Last() const { return windows_.empty() ? nullptr : windows_.back(); }
  const std::vector<UI_WINDOW_OBJECT*>& Windows() const { return windows_; }
  bool Contains(const UI_WINDOW_OBJECT* window) const;
  // The window's region on screen (a maximised window fills the display).
  UI_REGION ScreenRegion(const UI_WINDOW_OBJECT* window) const;
  int Columns() const;
  int Lines() const;

  EXIT_FUNCTION exitFunction = nullptr;
  // The main window: closing it asks the exit function.
  UI_WINDOW_OBJECT* screenID = nullptr;

 private:
  int Close(UI_WINDOW_OBJECT* window);

  UI_DISPLAY* display_;
  std::vector<UI_WINDOW_OBJECT*> windows_;  // front first
};
