#pragma once
// A window: a frame with a title, an optional menu bar, and a client area holding the window's
// objects, among them other windows (the child windows of an MDI frame).
//
// Keyboard events reach a window from the window manager and run in three phases:
//   1. pre-process: the window's menu keys (F10, Alt with a menu's first letter);
//   2. the focused object, then its parents up to the window, until one answers other than
//      S_UNKNOWN (a child window on that path runs the three phases of its own);
//   3. post-process: Tab and Shift-Tab, and the arrows when the field did not use them, move the
//      focus; Enter presses the default button; Escape presses the cancel button, or sends the
//      window the Cancel command.
// Mouse events go to the object under the pointer (a press focuses it first). Other events that
// the window does not use go on to its current child window.
//
// Focus moves send S_NON_CURRENT to the object that loses the focus before S_CURRENT reaches the
// one that gains it; both reach the objects' user functions.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/window_object.h"

class C_DATA_FILE;

// Where a window of the region `home` stands on an area of columns x lines (from 0, 0): where it
// is when it fits, else moved left and up as far as it must. A window larger than the area is
// clipped as a last resort: one too wide loses its right part; one too tall loses its bottom
// frame line first, then its top lines, so that the row of its buttons above the frame stays on
// the area's last line (the last line of a window without a frame).
UI_REGION ui_fit_region(const UI_REGION& home, int columns, int lines, bool frame = true);

class UIW_WINDOW : public UI_WINDOW_OBJECT {
 public:
  // Loads the window of that name from the storage (the kit's default storage when null).
  // A window that cannot be loaded carries WOS_READ_ERROR.
  explicit UIW_WINDOW(const std::string& name, C_DATA_FILE* storage = nullptr);
  // An empty window of that geometry, for windows whose children are made in code or loaded later.
  UIW_WINDOW(int left, int top, int width, int height, std::uint16_t wo_flags = 0,
             std::uint16_t wo_advanced_flags = 0, std::int16_t help_context = 0);
  // Loads the window of that name into this empty window, as the constructor above does; false,
  // with WOS_READ_ERROR, when it cannot be read.
  bool LoadWindow(const std::string& name, C_DATA_FILE* storage = nullptr);
  int Event(const UI_EVENT& event) override;
  // Adds an object; an object that is a child already becomes current (a child window also comes
  // to the front). A window added as a child is initialised (S_INITIALIZE) and made current.
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object) override;

  UIW_WINDOW* AddObject(UI_WINDOW_OBJECT* object) {
    Add(object);
    return this;
  }

  // The window's title (the text of its title object).
  std::string Title() const;
  // The menu bar, when the window has one.
  UI_WINDOW_OBJECT* MenuBar() const;

  // Focus. The focused object of this window (a child window when one is current), and the one
  // below child windows too.
  UI_WINDOW_OBJECT* FocusObject() const;
  UI_WINDOW_OBJECT* DeepFocusObject() const;
  // Moves the focus to an object inside the window (events as above).
  void MakeCurrent(UI_WINDOW_OBJECT* object);
  // Moves the focus to the next (or previous) tab stop; false when the window has none.
  bool MoveFocus(bool forward);
  // The window's tab stops, in order.
  std::vector<UI_WINDOW_OBJECT*> TabStops();
  // Makes an object of the window selectable or not (WOF_NON_SELECTABLE) and redraws it. The
  // focus never stays on an object that can no longer take it: it goes on to the next tab stop
  // that can (a window left without one keeps it where it is).
  void SetSelectable(UI_WINDOW_OBJECT* object, bool selectable);

  void Draw(const UI_CANVAS& canvas) override;
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>&) override {}  // Tab does not enter child windows
  bool FillsArea() const override { return (woStatus & WOS_MAXIMIZED) != 0; }
  // Places the window on an area of columns x lines that changed size (ui_fit_region), from the
  // place it was given: a window moved to stay on a smaller area goes back there when the area
  // grows again, and a window centred (UI_WINDOW_MANAGER::Center) is centred again. A window moved
  // or sized since it was last fitted stands at its new place. True when its region changed.
  bool FitInto(int columns, int lines);
  // Keeps a child window on this window as this window changes size (its FitInto over the area
  // the child lies in); true when it moved.
  bool FitChild(UIW_WINDOW& child) const;
  // FitChild for every child window that does not fill the area (is not maximised), telling each
  // one that moved (S_CHANGED).
  void FitChildWindows();
  // Records that the window stands where UI_WINDOW_MANAGER::Center put it.
  void MarkCentred() { centred_at_ = relative; }

  // Modal runs (UI_WINDOW_MANAGER::Execute): the command that ended the run, 0 while it runs. A
  // run that is closed ends with the last command the window received (Cancel when none).
  void EndModal(int code);
  void CloseModal() { EndModal(last_command_ ? last_command_ : CMD_CANCEL); }
  int ModalResult() const { return modal_result_; }
  bool RunningModal() const { return running_modal_; }
  void SetRunningModal(bool running) {
    running_modal_ = running;
    modal_result_ = last_command_ = 0;
  }
  // A child window of the main window (the window manager's screenID) that floats stands over the
  // other windows too, the dialogs that stand over the main window among them, while it is the
  // main window's front child window and the main window the front window: a window read beside
  // them, such as the help. Other child windows stay behind the dialogs, as the main window does.
  bool floating = false;
  // A pop-up (menu, drop-down list) keeps its owner and the object whose items it shows here
  // (SetPopup), and its depth among the owner's pop-ups; it is closed when either object goes.
  void SetPopup(UI_WINDOW_OBJECT* owner, UI_WINDOW_OBJECT* source = nullptr);
  UI_OBJECT_HANDLE popupOwner;
  UI_OBJECT_HANDLE popupSource;
  int popupDepth = 0;

  // The display metrics stored in front of the window record.
  std::int32_t metrics[4] = {0, 0, 0, 0};

 protected:
  // A current child window that leaves gives its place to the front child window left.
  void ChildLeft(int type, UI_WINDOW_OBJECT* following, bool was_current) override;
  int KeyEvent(const UI_EVENT& event);
  int MouseEvent(const UI_EVENT& event);
  // Phase 1 and phase 3 of a keyboard event.
  virtual int PreProcess(const UI_EVENT& event);
  virtual int PostProcess(const UI_EVENT& event);
  // Makes the object that last lost the focus current again (a refused entry keeps the focus);
  // false when it is not in this window.
  bool ReturnFocus();
  // Closes the current child window (S_MDICHILD_CLOSE).
  int CloseChildWindow();
  // The window's region changed: redraw, and tell the window (S_CHANGED).
  void RegionChanged();
  // The button carrying the class flag, when the window has a selectable one.
  UI_WINDOW_OBJECT* FlaggedButton(std::uint16_t flag) const;
  bool Frame() const { return frame_; }
  bool frame_ = true;

 public:
  // The mark on the frame's top line, at its right end, that a click maximises the window by
  // ("[+]": a window with a maximise button) or restores it by ("[-]": any window maximised);
  // an empty region when the window shows none.
  UI_REGION ZoomMark() const;

 private:
  // True while the object watched exists and lies in this window.
  bool Holds(const UI_OBJECT_HANDLE& object) const;
  bool initialized_ = false;
  UI_REGION home_;                          // the place the window was given
  UI_REGION fitted_{0, 0, -1, -1};          // its region when it was last fitted (none yet)
  UI_REGION centred_at_{0, 0, -1, -1};      // its region when it was last centred (none yet)
  bool centred_ = false;                    // it stays centred as the area changes size
  mutable UI_WINDOW_OBJECT* menu_bar_ = nullptr;  // the menu bar, found at the list change noted
  mutable std::uint64_t menu_bar_seen_ = ~std::uint64_t{0};
  bool running_modal_ = false;
  int modal_result_ = 0;
  int last_command_ = 0;
};
