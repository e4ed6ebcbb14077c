/*
 * Keeps a vertical list of child objects, one to a line, with an optional scroll bar among the
 * same children. Positions come from an index of the children that is rebuilt on first use after
 * they change, so the lookups by number or by object go through it. The view is a first item
 * number, limited to the valid range each time it is read. Keys move the current item, which then
 * pulls the view along, while the wheel and scrolling move the view alone. Walking the shown
 * children and hit testing use the view to reach just the items on screen.
 */
#include "kit/vt_list.h"

#include <algorithm>
#include <memory>

#include "kit/canvas.h"
#include "kit/kit.h"
#include "kit/window.h"
#include "platform/ascii.h"

bool UIW_VT_LIST::IsItem(const UI_WINDOW_OBJECT* object) const {
  return object && object->Parent() == this && object->TypeID() != ID::SCROLL_BAR;
}

// Each item keeps its own number as its slot, so finding it needs no search. A second scroll bar
// is neither an item nor the one remembered.
void UIW_VT_LIST::Index() const {
  if (indexed_changes_ == ChildrenChanges()) return;
  indexed_changes_ = ChildrenChanges();
  items_.clear();
  scroll_bar_ = nullptr;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::SCROLL_BAR) {
      if (!scroll_bar_) scroll_bar_ = child;
    } else {
      SetSlot(*child, static_cast<int>(items_.size()));
      items_.push_back(child);
    }
  }
}

UI_WINDOW_OBJECT* UIW_VT_LIST::ScrollBar() const {
  Index();
  return scroll_bar_;
}

bool UIW_VT_LIST::Load(const OBJECT_RECORD& record) {
  const bool loaded = UI_WINDOW_OBJECT::Load(record);
  if (!compareFunctionName.empty()) {
    // A name missing from the table fails the load before items are placed or one becomes current.
    auto it = ui_compare_table().find(compareFunctionName);
    if (it == ui_compare_table().end()) return false;
    compareFunction = it->second;
  }
  for (int i = 0; i < ItemCount(); ++i) Place(Item(i));
  if (!Current()) SetCurrentChild(Item(0));
  return loaded;
}

int UIW_VT_LIST::ItemCount() const {
  Index();
  return static_cast<int>(items_.size());
}

UI_WINDOW_OBJECT* UIW_VT_LIST::Item(int index) const {
  Index();
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int UIW_VT_LIST::IndexOf(const UI_WINDOW_OBJECT* item) const {
  if (!item || item->Parent() != this) return -1;
  Index();
  const int slot = Slot(*item);
  // The slot counts only if the index holds this very object there; a scroll bar, which gets no
  // slot here, thus answers -1.
  return slot >= 0 && slot < static_cast<int>(items_.size()) && items_[static_cast<std::size_t>(slot)] == item ? slot : -1;
}

UI_WINDOW_OBJECT* UIW_VT_LIST::Add(UI_WINDOW_OBJECT* object) {
  if (!object || object == this) return object;
  if (object->Parent() == this) {
    if (IsItem(object)) MakeItemCurrent(object);
    return object;
  }
  UI_WINDOW_OBJECT* before = nullptr;
  if (compareFunction && object->TypeID() != ID::SCROLL_BAR) {
    // Items that come in order (a sorted listing) go behind the last one without a search.
    UI_WINDOW_OBJECT* last = Last();
    while (last && !IsItem(last)) last = last->Previous();
    // The new item goes before the first one that compares greater, so equal items stay in order
    // of arrival: 20 added to 10, 20, 30 lands before 30.
    if (last && compareFunction(object, last) < 0) {
      for (UI_WINDOW_OBJECT* child = First(); child && !before; child = child->Next()) {
        if (IsItem(child) && compareFunction(object, child) < 0) before = child;
      }
    }
  }
  Link(object, before);
  if (IsItem(object)) Place(object);
  if (!Current() && IsItem(object)) SetCurrentChild(object);
  return object;
}

void UIW_VT_LIST::ChildLeft(int, UI_WINDOW_OBJECT* following, bool was_current) {
  // When the last item goes, Item(-1) is null and the list has no current item.
  if (was_current) SetCurrentChild(IsItem(following) ? following : Item(ItemCount() - 1));
}

void UIW_VT_LIST::Destroy() {
  // Collected first, because subtracting a child while walking would break the chain that Next()
  // follows. Scroll bars stay.
  std::vector<UI_WINDOW_OBJECT*> items;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (IsItem(child)) items.push_back(child);
  }
  for (UI_WINDOW_OBJECT* item : items) Subtract(item).reset();
  first_shown_ = 0;
}

// The same region serves every item; ChildArea gives the line, so scrolling changes no item.
void UIW_VT_LIST::Place(UI_WINDOW_OBJECT* item) { item->relative = {0, 0, 0x3FFF, 0}; }

// The stored number may be too high after items leave: with 10 items and 4 lines, 8 reads as 6.
int UIW_VT_LIST::FirstInView() const { return std::clamp(first_shown_, 0, std::max(ItemCount() - Lines(), 0)); }

void UIW_VT_LIST::ShowFrom(int index) {
  const int first = std::clamp(index, 0, std::max(ItemCount() - Lines(), 0));
  if (first == first_shown_) return;
  first_shown_ = first;
  Redisplay();
}

void UIW_VT_LIST::KeepShown(int index) {
  // Moves the view no further than needed. With 5 lines from item 3, index 9 gives 5 and index 1
  // gives 1. The clamp needs Lines() to be at least 1.
  if (index >= 0) ShowFrom(std::clamp(FirstInView(), index - Lines() + 1, index));
}

void UIW_VT_LIST::MakeItemCurrent(UI_WINDOW_OBJECT* item) {
  if (!IsItem(item)) return;
  UI_WINDOW_OBJECT* old = Current();
  if (old != item) {
    auto* window = dynamic_cast<UIW_WINDOW*>(Window());
    const UI_WINDOW_OBJECT* focus = window ? window->FocusObject() : nullptr;
    // The window moves the focus only if this list already has it; otherwise the choice changes
    // without taking the focus from another object.
    if (window && focus && (focus == this || (IsItem(focus)))) {
      window->MakeCurrent(item);
    } else {
      SetCurrentChild(item);
    }
    if (old && IsItem(old)) {
      old->woStatus &= static_cast<std::uint16_t>(~WOS_SELECTED);
      old->Redisplay();
    }
  }
  // Checked again because the window may not have made the item current. It also marks an item
  // that was current already but not yet selected.
  if (Current() == item) {
    item->woStatus |= WOS_SELECTED;
    item->Redisplay();
  }
  KeepShown(IndexOf(item));
}

int UIW_VT_LIST::Event(const UI_EVENT& event) {
  const int count = ItemCount();
  const int index = IndexOf(Current());
  auto move_to = [&](int to) {
    if (count == 0) return 0;
    UI_WINDOW_OBJECT* item = Item(std::clamp(to, 0, count - 1));
    // At either end nothing moves, so the user function is not called again.
    if (item == Current()) return 0;
    MakeItemCurrent(item);
    if (Current() == item) item->UserFunction(L_SELECT);
    return 0;
  };
  switch (event.type) {
    case L_UP:
      return move_to(index - 1);
    case L_DOWN:
      return move_to(index + 1);
    case L_PGUP:
      return move_to(index - Lines());
    case L_PGDN:
      return move_to(index + Lines());
    case L_HOME:
      return move_to(0);
    case L_END:
      return move_to(count - 1);
    case L_WHEEL:
      Scroll(static_cast<int>(event.data) * 3);
      return 0;
    case E_KEY: {
      if (event.modifiers || event.key <= 0x20 || event.key >= 0x7F || count == 0) return S_UNKNOWN;
      for (int k = 1; k <= count; ++k) {
        // Starts behind the current item and tries that one last: with 5 items and index 3, the
        // order is 4, 0, 1, 2, 3.
        const int at = (std::max(index, 0) + k) % count;
        const std::string item_text = Item(at)->Text();
        if (!item_text.empty() && ascii_equal_ignoring_case(item_text[0], static_cast<char>(event.key))) {
          return move_to(at);
        }
      }
      return 0;
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_VT_LIST::Draw(const UI_CANVAS& canvas) { canvas.Fill(IsDisabled() ? ATTR::DIM : ATTR::NORMAL); }

UI_WINDOW_OBJECT* UIW_VT_LIST::FirstShown() const {
  if (UI_WINDOW_OBJECT* bar = ScrollBar()) return bar;
  return Item(FirstInView());
}

UI_WINDOW_OBJECT* UIW_VT_LIST::NextShown(const UI_WINDOW_OBJECT* child) const {
  const int first = FirstInView();
  // An item above the view, or a child without a number, continues at the first item in view.
  const int next = child == ScrollBar() ? first : std::max(IndexOf(child) + 1, first);
  return next < first + Lines() ? Item(next) : nullptr;
}

UI_WINDOW_OBJECT* UIW_VT_LIST::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  if (!canvas.Clip().Overlap(position)) return nullptr;
  if (UI_WINDOW_OBJECT* bar = ScrollBar()) {
    if (UI_WINDOW_OBJECT* hit = bar->HitTest(position, ChildCanvas(canvas, *bar))) return hit;
  }
  // The item on the line of the position, the only one that can be there.
  if (UI_WINDOW_OBJECT* item = Item(FirstInView() + position.line - canvas.Region().top)) {
    if (UI_WINDOW_OBJECT* hit = item->HitTest(position, ChildCanvas(canvas, *item))) return hit;
  }
  return this;
}

UI_REGION UIW_VT_LIST::ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const {
  const bool bar = ScrollBar() != nullptr;
  if (child.TypeID() == ID::SCROLL_BAR) return {width - 1, 0, width - 1, height - 1};
  // At width 20 the items end at column 18 beside a bar in column 19, or at 19 without one.
  const int right = width - (bar ? 2 : 1);
  const int index = IndexOf(&child);
  if (index < 0) return {0, 0, right, height - 1};
  // An item's line: out of view, it lies outside the list and is clipped away.
  const int line = index - FirstInView();
  return {0, line, right, line};
}

void UIW_VT_LIST::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (IsNonSelectable()) return;
  // The list is a single stop, its current item or else the first; an empty list offers itself.
  if (UI_WINDOW_OBJECT* item = IsItem(Current()) ? Current() : Item(0)) {
    stops.push_back(item);
  } else if (CanFocus()) {
    stops.push_back(this);
  }
}

bool UIW_VT_LIST::ScrollInfo(int& position, int& total, int& shown) const {
  position = FirstInView();
  total = ItemCount();
  shown = Lines();
  return true;
}

void UIW_VT_LIST::Scroll(int lines) { ShowFrom(FirstInView() + lines); }
