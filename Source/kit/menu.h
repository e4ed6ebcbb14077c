#pragma once
// Menus. The menu bar (UIW_PULL_DOWN_MENU) lies along the top of its window's client area and
// shows its items (UIW_PULL_DOWN_ITEM); an item with items of its own (UIW_POP_UP_ITEM, to any
// depth) opens a box of them below it. F10, Alt with an item's first letter, or a click opens
// the bar; in the boxes the arrows move (left and right between the bar's items, into and out of
// boxes deeper down), Enter or a click chooses, Escape closes a box, F10 closes them all.
// Choosing an item without items sends its value (a command or window number) as an event.
// Items that are not selectable (WOF_NON_SELECTABLE) are shown dimmed and cannot be chosen.
// Items are added and removed at run time with Add and Subtract, or the events S_ADD_OBJECT and
// S_SUBTRACT_OBJECT carrying the item. A pop-up menu (UIW_POP_UP_MENU) opens its box anywhere.

#include <string>
#include <vector>

#include "kit/window_object.h"

class UIW_POP_UP_ITEM : public UI_WINDOW_OBJECT {
 public:
  UIW_POP_UP_ITEM() : UI_WINDOW_OBJECT(ID::POP_UP_ITEM) {}
  UIW_POP_UP_ITEM(const std::string& item_text, long item_value, std::uint16_t item_flags) : UIW_POP_UP_ITEM() {
    text = item_text;
    value = item_value;
    flags = item_flags;
  }
  // L_SELECT chooses the item: its user function hears it and its value is sent.
  int Event(const UI_EVENT& event) override;
  bool Hidden() const override { return true; }

 protected:
  explicit UIW_POP_UP_ITEM(int type) : UI_WINDOW_OBJECT(type) {}
};

class UIW_PULL_DOWN_ITEM : public UIW_POP_UP_ITEM {
 public:
  UIW_PULL_DOWN_ITEM() : UIW_POP_UP_ITEM(ID::PULL_DOWN_ITEM) {}
};

// What the bar and the pop-up menu share: their boxes.
class UI_MENU : public UI_WINDOW_OBJECT {
 public:
  // Opens the box of an item's items below or beside the box at `depth` (0: from the menu
  // itself) at a screen position; boxes deeper than `depth` close first.
  void OpenBox(UI_WINDOW_OBJECT* item, int depth, int column, int line, int avoid_top);
  // Closes the boxes from a depth on (1: all).
  void CloseBoxes(int depth);
  bool Open() const;
  // Chooses an item of a box: closes every box and sends the item L_SELECT.
  void Finish(UI_WINDOW_OBJECT* item);
  // Left and right in the box at a depth (the bar moves to its next item).
  virtual void Sideways(int depth, int direction);
  bool Hidden() const override { return type_ == ID::POP_UP_MENU; }

 protected:
  explicit UI_MENU(int type) : UI_WINDOW_OBJECT(type) {}
  virtual void BoxesClosed() {}
};

class UIW_PULL_DOWN_MENU : public UI_MENU {
 public:
  UIW_PULL_DOWN_MENU() : UI_MENU(ID::PULL_DOWN_MENU) {}
  bool FillsArea() const override { return true; }  // the line its window gives it
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  void DrawChildren(const UI_CANVAS&) override {}
  UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) override;
  void Sideways(int depth, int direction) override;

  // Opens one of the bar's items (an item without items is chosen at once).
  void OpenItem(UI_WINDOW_OBJECT* item);
  UI_WINDOW_OBJECT* OpenItem() const { return open_item_; }

  struct CELL {
    UI_WINDOW_OBJECT* item;
    int column, width;  // relative to the bar
  };
  std::vector<CELL> Cells() const;

 protected:
  void BoxesClosed() override;

 private:
  UI_WINDOW_OBJECT* open_item_ = nullptr;
};

class UIW_POP_UP_MENU : public UI_MENU {
 public:
  UIW_POP_UP_MENU() : UI_MENU(ID::POP_UP_MENU) {}
  // Opens the menu's box at a screen position.
  void Popup(const UI_POSITION& position);
};
