#pragma once
// The combo box: closed it shows its current item; Enter, Space, Alt-Down or a click open the
// drop-down list of its items, where the arrows, PgUp, PgDn, Home, End and the wheel move, Enter
// or a click chooses and Escape closes. A typed letter chooses the next item starting with it.
// The items are the box's children (pop-up items or buttons "WFB_<n>"); First and Current walk
// them, Add makes an existing item current, Subtract takes one out and hands it back.
// Choosing an item makes it current and sends L_SELECT to the item's user function, or to the
// box's when the item has none.

#include "kit/window_object.h"

class UIW_COMBO_BOX : public UI_WINDOW_OBJECT {
 public:
  UIW_COMBO_BOX() : UI_WINDOW_OBJECT(ID::COMBO_BOX) {}
  // The first item is current until the program or the user chooses another.
  bool Load(const OBJECT_RECORD& record) override;
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  void DrawChildren(const UI_CANVAS&) override {}
  UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) override;
  bool CanFocus() const override { return !IsNonSelectable() && !IsViewOnly(); }
  // The current item's text.
  std::string Text() const override;

  // Opens the drop-down list (false when the box has no items or cannot take input).
  bool Open();
  bool IsOpen() const;
  // Chooses an item as the user does.
  void Choose(UI_WINDOW_OBJECT* item);
};
