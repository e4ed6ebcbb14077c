#pragma once
// Pop-up lists: the drop-down list of a combo box and the boxes of the menus. A pop-up is a
// window of the window manager in front of every other; while it is up, the keyboard and the
// mouse reach it alone (UI_WINDOW_MANAGER::AddPopup). It shows the items of an object it does not
// own (the combo box's items, a menu's items) and is closed by the window manager when that
// object goes.

#include <vector>

#include "kit/window.h"

class UI_POPUP_LIST : public UIW_WINDOW {
 public:
  // The items shown, in order (read each time: the program may add and remove items).
  virtual std::vector<UI_WINDOW_OBJECT*> Items() const = 0;

  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  void DrawChildren(const UI_CANVAS&) override {}
  UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) override;

  // The highlighted item (null when the list has none) and its index.
  UI_WINDOW_OBJECT* Highlighted() const;
  int HighlightIndex() const { return highlight_; }
  void Highlight(int index);
  // Highlights the first item that can be chosen.
  void HighlightFirst();
  // Places the list with its top left cell at a screen position, moved to stay on the screen
  // (above `avoid_top` when it does not fit below).
  void Place(int column, int line, int width, int avoid_top);

 protected:
  UI_POPUP_LIST();
  // What happens to a chosen item, to Escape and to a press outside the list.
  virtual void Choose(UI_WINDOW_OBJECT* item) = 0;
  virtual void Cancel() = 0;
  virtual void PressOutside(const UI_EVENT&) { Cancel(); }
  // The pointer, its button held, moved outside the list.
  virtual void DragOutside(const UI_EVENT&) {}
  // Left and right (menus move between their boxes).
  virtual int Sideways(int) { return 0; }
  virtual bool Selectable(const UI_WINDOW_OBJECT& item) const;
  virtual bool HasSubmenu(const UI_WINDOW_OBJECT&) const { return false; }
  // Lines shown at most.
  int visible_lines_ = 8;

 private:
  void Move(int step);
  void KeepShown(int shown);
  // The index of the item shown at a screen position (-1: none there).
  int ItemAt(const UI_POSITION& position) const;
  // Highlights the item of that index and chooses it when it can be chosen (-1: nothing).
  void ChooseAt(int index);

  int highlight_ = -1;
  int first_shown_ = 0;
  bool dragged_ = false;  // the pointer moved over the items with the button held
};
