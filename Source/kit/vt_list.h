#pragma once
// The vertical list: its items (buttons, one per line) under one another, scrolled to keep the
// current item in view, with a scroll bar when it has one (a child UIW_SCROLL_BAR). The up and
// down arrows, PgUp, PgDn, Home, End and a typed letter move the current item: the item that
// loses it hears S_NON_CURRENT, the new one S_CURRENT and then L_SELECT (the selection follows).
// Enter or a double click activates the current item (L_DOUBLE_CLICK to its user function). The
// wheel scrolls. With a compare function (the record's compare function name, looked up in the
// kit's compare table) new items are inserted in order.
//
// A list of many thousand items (a large directory) stays quick: its items and its scroll bar are
// found through an index kept until the children change (each item carries its place in it), an
// item's line follows from that place (adding one lays out nothing), only the items in view are
// drawn, looked at for damage and hit, and emptying the list deletes the items at once.

#include <cstdint>
#include <vector>

#include "kit/window_object.h"

class UIW_VT_LIST : public UI_WINDOW_OBJECT {
 public:
  UIW_VT_LIST() : UI_WINDOW_OBJECT(ID::VT_LIST) {}
  bool Load(const OBJECT_RECORD& record) override;
  // A new item goes in order (or at the end); an item of the list becomes current.
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object) override;
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  // The scroll bar, then the items in view.
  UI_WINDOW_OBJECT* FirstShown() const override;
  UI_WINDOW_OBJECT* NextShown(const UI_WINDOW_OBJECT* child) const override;
  UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) override;
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;
  bool CanFocus() const override { return !IsNonSelectable() && ItemCount() == 0; }
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) override;
  bool ScrollInfo(int& position, int& total, int& shown) const override;
  void Scroll(int lines) override;

  int ItemCount() const;
  UI_WINDOW_OBJECT* Item(int index) const;
  int IndexOf(const UI_WINDOW_OBJECT* item) const;
  // Makes an item current as the user does (through the window's focus when the list has it).
  void MakeItemCurrent(UI_WINDOW_OBJECT* item);
  // Deletes every item.
  void Destroy();

  UI_COMPARE_FUNCTION compareFunction = nullptr;

 protected:
  // A current item that leaves gives its place to the item behind it, or to the last item.
  void ChildLeft(int type, UI_WINDOW_OBJECT* following, bool was_current) override;

 private:
  bool IsItem(const UI_WINDOW_OBJECT* object) const;
  UI_WINDOW_OBJECT* ScrollBar() const;
  int Lines() const { return std::max(relative.Height(), 1); }
  // The index of the first item in view, within the items there are now.
  int FirstInView() const;
  // Scrolls so that the view starts at an item (as far as the items reach).
  void ShowFrom(int index);
  void KeepShown(int index);
  // An item stands on its line of the list, which its ChildArea gives.
  static void Place(UI_WINDOW_OBJECT* item);
  // The index of the items and the scroll bar, made again when the children have changed.
  void Index() const;

  int first_shown_ = 0;
  mutable std::vector<UI_WINDOW_OBJECT*> items_;
  mutable UI_WINDOW_OBJECT* scroll_bar_ = nullptr;
  mutable std::uint64_t indexed_changes_ = ~std::uint64_t{0};
};
