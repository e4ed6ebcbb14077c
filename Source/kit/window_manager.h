#pragma once
// The window manager: the windows on screen, front first. It attaches and detaches windows,
// centres them, runs windows modally, keeps the pop-ups (menus, drop-down lists), and dispatches
// each event to the window it concerns.
//
// Dispatch: an event for a given window (its target) goes to that window, also to a child
// window; keyboard events and events for no given window go to the front window, and what the
// front window does not use goes on to the windows behind it; mouse events go to the window
// under the pointer (a press brings it to the front).
//
// While a window runs modally, the keyboard, the mouse and the events for no given window reach
// it alone; events for the windows behind it wait until it ends. While a pop-up is up, the
// keyboard and the mouse reach it alone.

#include <deque>
#include <memory>
#include <vector>

#include "kit/event.h"
#include "kit/object_handle.h"

class UI_DISPLAY;
class UI_WINDOW_OBJECT;
class UIW_WINDOW;

class UI_WINDOW_MANAGER {
 public:
  using EXIT_FUNCTION = int (*)();

  explicit UI_WINDOW_MANAGER(UI_DISPLAY* display = nullptr);
  // Deletes every window still attached (but the windows running modally, which their callers own).
  ~UI_WINDOW_MANAGER();
  UI_WINDOW_MANAGER(const UI_WINDOW_MANAGER&) = delete;
  UI_WINDOW_MANAGER& operator=(const UI_WINDOW_MANAGER&) = delete;

  // Attaches a window in front (S_INITIALIZE the first time, then S_CURRENT; the window in front
  // before hears S_NON_CURRENT), or brings an attached one to the front. The window manager owns
  // it from then on. While a window runs modally, a new window goes behind it.
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* window);
  // Detaches a window and hands it back: the caller owns it again (dropping the answer deletes
  // it). The answer is empty for a window that is not attached, and for one running modally,
  // which its Execute caller keeps (its run ends).
  [[nodiscard]] std::unique_ptr<UI_WINDOW_OBJECT> Subtract(UI_WINDOW_OBJECT* window);
  // The window's size clipped to the display, placed in the middle.
  void Center(UI_WINDOW_OBJECT* window);
  // The display has a new size: windows that now reach past its right or bottom edge move back
  // onto it (UIW_WINDOW::FitInto: clipped only when larger than the display, keeping their
  // buttons in view, and back at their place when it grows again); the windows whose region
  // changed, maximised ones among them, hear S_CHANGED at once, also those behind a modal window,
  // and every window is drawn again.
  void ScreenResized();

  // Runs a window modally: attaches it in front and handles the events of the event manager until
  // the window ends (the standard commands OK and Cancel reach its kit handler, or it is closed),
  // then detaches it. The caller keeps the window. The events that were waiting when the run began,
  // and those for the windows behind it, are handled after it. Answers the command that ended it:
  // OK or Cancel, for a closed window the last command it received, Cancel when the input ended.
  int Execute(UIW_WINDOW* window);

  // Pop-ups: attached in front of everything, owned by the window manager; ClosePopup detaches
  // one at once and deletes it after the event being handled.
  void AddPopup(UIW_WINDOW* popup);
  void ClosePopup(UIW_WINDOW* popup);
  std::vector<UIW_WINDOW*> Popups(const UI_WINDOW_OBJECT* owner) const;
  bool PopupOf(const UI_WINDOW_OBJECT* owner) const { return !Popups(owner).empty(); }
  // Closes the pop-ups of the objects inside a window.
  void ClosePopupsWithin(const UI_WINDOW_OBJECT* window);

  // Dispatches an event. Answers L_EXIT when the exit function agreed to leave, S_NO_OBJECT when
  // no window is left, else the answer of the window that took the event.
  int Event(const UI_EVENT& event);

  UI_WINDOW_OBJECT* First() const { return windows_.empty() ? nullptr : windows_.front().Get(); }
  UI_WINDOW_OBJECT* Last() const { return windows_.empty() ? nullptr : windows_.back().Get(); }
  // The attached windows, front first. A window deleted while attached leaves them at once (the
  // handle that holds it here hears of it).
  const std::vector<UI_OBJECT_HANDLE>& Windows() const { return windows_; }
  // The windows as they lie on the screen, front first: in the order above, but the main window
  // (screenID) always behind the others, which stand over it as its dialogs do, whichever of them
  // takes the keyboard. While the main window is the front window, its front child window, when
  // that floats (UIW_WINDOW::floating), lies on its own in front of the other windows (behind the
  // pop-ups and the windows running modally only); a press on it goes to the main window.
  std::vector<UI_WINDOW_OBJECT*> Stacking() const;
  // That floating child window, or null.
  UIW_WINDOW* Floating() const;
  bool Contains(const UI_WINDOW_OBJECT* window) const;
  // The window the keyboard goes to: the innermost pop-up or modal window, else the front one.
  UI_WINDOW_OBJECT* InputWindow() const;
  // The window running modally (the innermost), or null.
  UIW_WINDOW* Modal() const;
  // The window's region on screen (a maximised window fills the display).
  UI_REGION ScreenRegion(const UI_WINDOW_OBJECT* window) const;
  int Columns() const;
  int Lines() const;

  EXIT_FUNCTION exitFunction = nullptr;
  // The main window: closing it asks the exit function.
  UI_OBJECT_HANDLE screenID;

 private:
  // Takes an attached window off the screen (the window behind it in front hears S_CURRENT).
  void Detach(UI_WINDOW_OBJECT* window);
  // Closes an attached window or a child window of one.
  int Close(UI_WINDOW_OBJECT* window);
  int MouseEvent(const UI_EVENT& event);
  bool IsPopup(const UI_WINDOW_OBJECT* window) const;
  bool IsModal(const UI_WINDOW_OBJECT* window) const;
  // Where a new window goes: behind the modal windows and pop-ups.
  std::size_t FrontSlot() const;
  // Puts a window into the list of windows at a place, held by a handle that tells of its going.
  void Insert(std::size_t slot, UI_WINDOW_OBJECT* window);
  std::vector<UI_OBJECT_HANDLE>::iterator Find(const UI_WINDOW_OBJECT* window);
  // An attached window is being deleted: it leaves the lists, and the pop-ups that show its items
  // close.
  static void WindowGone(void* manager, UI_WINDOW_OBJECT* window);

  UI_DISPLAY* display_;
  std::vector<UI_OBJECT_HANDLE> windows_;   // front first (owned)
  std::vector<UI_HANDLE<UIW_WINDOW>> modal_;  // windows running modally, innermost last (not owned)
  std::vector<UIW_WINDOW*> popups_;         // innermost last (owned through windows_)
  std::vector<std::unique_ptr<UI_WINDOW_OBJECT>> retired_;  // closed pop-ups, deleted after the event
  std::deque<UI_EVENT> held_;               // events for windows behind a modal window
};
