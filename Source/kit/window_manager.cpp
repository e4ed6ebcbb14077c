#include "kit/window_manager.h"

#include <algorithm>

#include "kit/display.h"
#include "kit/window_object.h"

UI_WINDOW_MANAGER::UI_WINDOW_MANAGER(UI_DISPLAY* display) : display_(display) {
  if (display_) display_->windowManager = this;
}

UI_WINDOW_MANAGER::~UI_WINDOW_MANAGER() {
  if (display_ && display_->windowManager == this) display_->windowManager = nullptr;
  while (!windows_.empty()) {
    UI_WINDOW_OBJECT* window = windows_.front();
    windows_.erase(windows_.begin());
    delete window;
  }
}

bool UI_WINDOW_MANAGER::Contains(const UI_WINDOW_OBJECT* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

int UI_WINDOW_MANAGER::Columns() const { return display_ ? display_->Columns() : 80; }
int UI_WINDOW_MANAGER::Lines() const { return display_ ? display_->Lines() : 25; }

UI_REGION UI_WINDOW_MANAGER::ScreenRegion(const UI_WINDOW_OBJECT* window) const {
  if (window->woStatus & WOS_MAXIMIZED) return {0, 0, Columns() - 1, Lines() - 1};
  return window->relative;
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::Add(UI_WINDOW_OBJECT* window) {
  if (!window) return nullptr;
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it != windows_.end()) {
    if (it == windows_.begin()) return window;
    UI_WINDOW_OBJECT* previous = windows_.front();
    windows_.erase(it);
    windows_.insert(windows_.begin(), window);
    previous->Event(UI_EVENT(S_NON_CURRENT));
    window->Event(UI_EVENT(S_CURRENT));
    return window;
  }
  UI_WINDOW_OBJECT* previous = First();
  windows_.insert(windows_.begin(), window);
  if (previous) previous->Event(UI_EVENT(S_NON_CURRENT));
  window->Event(UI_EVENT(S_INITIALIZE));
  window->Event(UI_EVENT(S_CURRENT));
  return window;
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::Subtract(UI_WINDOW_OBJECT* window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return window;
  const bool was_front = it == windows_.begin();
  windows_.erase(it);
  if (was_front && !windows_.empty()) windows_.front()->Event(UI_EVENT(S_CURRENT));
  return window;
}

void UI_WINDOW_MANAGER::Center(UI_WINDOW_OBJECT* window) {
  if (!window) return;
  const int width = std::min(window->relative.Width(), Columns());
  const int height = std::min(window->relative.Height(), Lines());
  window->relative.left = (Columns() - width) / 2;
  window->relative.top = (Lines() - height) / 2;
  window->relative.right = window->relative.left + width - 1;
  window->relative.bottom = window->relative.top + height - 1;
}

int UI_WINDOW_MANAGER::Close(UI_WINDOW_OBJECT* window) {
  if (!Contains(window)) return 0;
  if (window == screenID) {  // closing the main window means leaving the program
    return Event(UI_EVENT(L_EXIT_FUNCTION));
  }
  window->Event(UI_EVENT(S_DEINITIALIZE));
  Subtract(window);
  delete window;
  return windows_.empty() ? S_NO_OBJECT : 0;
}

int UI_WINDOW_MANAGER::Event(const UI_EVENT& event) {
  if (windows_.empty()) return S_NO_OBJECT;
  switch (event.type) {
    case L_EXIT_FUNCTION:
      if (!exitFunction) return L_EXIT;
      return exitFunction() == L_EXIT ? L_EXIT : S_CONTINUE;
    case S_CLOSE:
      return Close(event.target ? event.target : windows_.front());
    case L_BEGIN_SELECT:
      // A press brings the window under the mouse to the front first.
      for (UI_WINDOW_OBJECT* window : windows_) {
        if (ScreenRegion(window).Overlap(event.position)) {
          Add(window);
          return window->Event(event);
        }
      }
      return 0;
    default:
      break;
  }
  if (event.target) {
    if (!Contains(event.target)) return 0;  // the window has gone: the event is dropped
    return event.target->Event(event);
  }
  // The front window first; what it does not know goes to the windows behind it.
  const std::vector<UI_WINDOW_OBJECT*> windows = windows_;
  for (UI_WINDOW_OBJECT* window : windows) {
    if (!Contains(window)) continue;
    const int answer = window->Event(event);
    if (answer != S_UNKNOWN) return answer;
  }
  return S_UNKNOWN;
}
