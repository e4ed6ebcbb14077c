#include "kit/vt_list.h"

#include <algorithm>
#include <memory>
#include <cctype>

#include "kit/canvas.h"
#include "kit/kit.h"
#include "kit/window.h"

bool UIW_VT_LIST::IsItem(const UI_WINDOW_OBJECT* object) const {
  return object && object->Parent() == this && object->TypeID() != ID::SCROLL_BAR;
}

void UIW_VT_LIST::Index() const {
  if (indexed_changes_ == ChildrenChanges()) return;
  indexed_changes_ = ChildrenChanges();
  items_.clear();
  positions_.clear();
  scroll_bar_ = nullptr;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::SCROLL_BAR) {
      if (!scroll_bar_) scroll_bar_ = child;
    } else {
      positions_.emplace(child, static_cast<int>(items_.size()));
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
    auto it = ui_compare_table().find(compareFunctionName);
    if (it == ui_compare_table().end()) return false;
    compareFunction = it->second;
  }
  if (!Current()) SetCurrentChild(Item(0));
  Layout();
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
  Index();
  const auto at = positions_.find(item);
  return at == positions_.end() ? -1 : at->second;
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
    if (last && compareFunction(object, last) < 0) {
      for (UI_WINDOW_OBJECT* child = First(); child && !before; child = child->Next()) {
        if (IsItem(child) && compareFunction(object, child) < 0) before = child;
      }
    }
  }
  Link(object, before);
  if (!Current() && IsItem(object)) SetCurrentChild(object);
  Redisplay();  // laid out before it is drawn
  return object;
}

UI_WINDOW_OBJECT* UIW_VT_LIST::Subtract(UI_WINDOW_OBJECT* object) {
  const bool was_current = object && object->Parent() == this && Current() == object;
  const UI_WINDOW_OBJECT* following = object ? object->Next() : nullptr;
  UI_WINDOW_OBJECT::Subtract(object);
  if (was_current) SetCurrentChild(IsItem(following) ? const_cast<UI_WINDOW_OBJECT*>(following) : Item(ItemCount() - 1));
  Layout();
  return object;
}

void UIW_VT_LIST::Destroy() {
  std::vector<UI_WINDOW_OBJECT*> items;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (IsItem(child)) items.push_back(child);
  }
  for (UI_WINDOW_OBJECT* item : items) std::unique_ptr<UI_WINDOW_OBJECT>(UI_WINDOW_OBJECT::Subtract(item)).reset();
  first_shown_ = 0;
  Layout();
}

void UIW_VT_LIST::KeepShown(int index) {
  if (index < 0) return;
  if (index < first_shown_) first_shown_ = index;
  if (index >= first_shown_ + Lines()) first_shown_ = index - Lines() + 1;
}

void UIW_VT_LIST::Layout() {
  first_shown_ = std::clamp(first_shown_, 0, std::max(ItemCount() - Lines(), 0));
  int line = -first_shown_;
  bool moved = false;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (!IsItem(child)) continue;
    const UI_REGION place{0, line, 0x3FFF, line};
    if (!(child->relative == place)) {
      child->relative = place;
      moved = true;
    }
    ++line;
  }
  if (moved) Redisplay();
}

void UIW_VT_LIST::MakeItemCurrent(UI_WINDOW_OBJECT* item) {
  if (!IsItem(item)) return;
  UI_WINDOW_OBJECT* old = Current();
  if (old != item) {
    auto* window = dynamic_cast<UIW_WINDOW*>(Window());
    const UI_WINDOW_OBJECT* focus = window ? window->FocusObject() : nullptr;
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
  if (Current() == item) {
    item->woStatus |= WOS_SELECTED;
    item->Redisplay();
  }
  KeepShown(IndexOf(item));
  Layout();
}

int UIW_VT_LIST::Event(const UI_EVENT& event) {
  const int count = ItemCount();
  const int index = IndexOf(Current());
  auto move_to = [&](int to) {
    if (count == 0) return 0;
    UI_WINDOW_OBJECT* item = Item(std::clamp(to, 0, count - 1));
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
        const int at = (std::max(index, 0) + k) % count;
        const std::string item_text = Item(at)->Text();
        if (!item_text.empty() && std::tolower(static_cast<unsigned char>(item_text[0])) == std::tolower(event.key)) {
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

void UIW_VT_LIST::DrawChildren(const UI_CANVAS& canvas) {
  Layout();
  UI_WINDOW_OBJECT::DrawChildren(canvas);
}

UI_WINDOW_OBJECT* UIW_VT_LIST::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  Layout();
  return UI_WINDOW_OBJECT::HitTest(position, canvas);
}

UI_REGION UIW_VT_LIST::ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const {
  const bool bar = ScrollBar() != nullptr;
  if (child.TypeID() == ID::SCROLL_BAR) return {width - 1, 0, width - 1, height - 1};
  return {0, 0, width - (bar ? 2 : 1), height - 1};
}

void UIW_VT_LIST::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (IsNonSelectable()) return;
  if (UI_WINDOW_OBJECT* item = IsItem(Current()) ? Current() : Item(0)) {
    stops.push_back(item);
  } else if (CanFocus()) {
    stops.push_back(this);
  }
}

bool UIW_VT_LIST::ScrollInfo(int& position, int& total, int& shown) const {
  position = first_shown_;
  total = ItemCount();
  shown = Lines();
  return true;
}

void UIW_VT_LIST::Scroll(int lines) {
  first_shown_ += lines;
  Layout();
}
