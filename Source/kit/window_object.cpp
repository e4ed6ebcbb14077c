#include "kit/window_object.h"

#include <array>
#include <functional>

#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/layout.h"
#include "kit/window_manager.h"

UI_WINDOW_OBJECT::~UI_WINDOW_OBJECT() {
  UI_WINDOW_OBJECT* child = first_;
  while (child) {
    UI_WINDOW_OBJECT* next = child->next_;
    child->parent_ = nullptr;
    delete child;
    child = next;
  }
}

const char* UI_WINDOW_OBJECT::ClassName() const {
  auto it = ui_object_table().find(type_);
  return it == ui_object_table().end() ? "UI_WINDOW_OBJECT" : it->second.className;
}

bool UI_WINDOW_OBJECT::Inherited(int type) const {
  if (type == type_) return true;
  if (type == ID::CHECK_BOX) return IsCheckBox();
  return false;
}

int UI_WINDOW_OBJECT::Count() const {
  int n = 0;
  for (UI_WINDOW_OBJECT* child = first_; child; child = child->next_) ++n;
  return n;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::FindChild(const std::string& string_id) const {
  // Breadth by level is not needed: the first match of a depth-first walk, with an explicit
  // stack so that no nesting depth can exhaust the call stack.
  std::vector<const UI_WINDOW_OBJECT*> stack{this};
  while (!stack.empty()) {
    const UI_WINDOW_OBJECT* at = stack.back();
    stack.pop_back();
    std::vector<const UI_WINDOW_OBJECT*> children;
    for (UI_WINDOW_OBJECT* child = at->first_; child; child = child->next_) {
      if (child->stringID == string_id) return child;
      children.push_back(child);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Root() {
  UI_WINDOW_OBJECT* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Add(UI_WINDOW_OBJECT* object) {
  if (!object) return nullptr;
  if (object->parent_ == this) {
    current_ = object;
    return object;
  }
  if (object->parent_) object->parent_->Subtract(object);
  object->parent_ = this;
  object->previous_ = last_;
  object->next_ = nullptr;
  if (last_) {
    last_->next_ = object;
  } else {
    first_ = object;
  }
  last_ = object;
  return object;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Subtract(UI_WINDOW_OBJECT* object) {
  if (!object || object->parent_ != this) return object;
  if (object->previous_) object->previous_->next_ = object->next_;
  if (object->next_) object->next_->previous_ = object->previous_;
  if (first_ == object) first_ = object->next_;
  if (last_ == object) last_ = object->previous_;
  if (current_ == object) current_ = nullptr;
  object->parent_ = object->next_ = object->previous_ = nullptr;
  return object;
}

void* UI_WINDOW_OBJECT::Information(int request, void* data, int object_type) {
  switch (request) {
    case I_FIND_CHILD:
      return data ? FindChild(*static_cast<const std::string*>(data)) : nullptr;
    case I_SET_FLAGS:
      if (data && object_type == ID_WINDOW_OBJECT_FLAGS) woFlags |= *static_cast<std::uint16_t*>(data);
      return data;
    case I_CLEAR_FLAGS:
      if (data && object_type == ID_WINDOW_OBJECT_FLAGS) woFlags &= static_cast<std::uint16_t>(~*static_cast<std::uint16_t*>(data));
      return data;
    case I_CHANGED_FLAGS:
      return nullptr;  // the next screen refresh shows the new flags
    case I_GET_TEXT:
      if (data) *static_cast<std::string*>(data) = Text();
      return data;
    case I_SET_TEXT:
      if (data) SetText(*static_cast<const std::string*>(data));
      return data;
    case I_GET_VALUE:
      if (data) *static_cast<long*>(data) = Value();
      return data;
    case I_SET_VALUE:
      if (data) SetValue(*static_cast<const long*>(data));
      return data;
    case I_GET_RECORD_COUNT:
      if (data) *static_cast<int*>(data) = Count();
      return data;
    default:
      return nullptr;
  }
}

int UI_WINDOW_OBJECT::UserFunction(UI_EVENT& event, int ccode) {
  return userFunction ? userFunction(this, event, ccode) : ccode;
}

int UI_WINDOW_OBJECT::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_INITIALIZE:
    case S_CURRENT:
    case S_NON_CURRENT:
    case S_REDISPLAY:
    case S_DEINITIALIZE:
      return 0;
    default:
      return S_UNKNOWN;
  }
}

void post_object_value(UI_WINDOW_OBJECT* object) {
  if (!object || object->value == 0 || !ui_event_manager) return;
  ui_event_manager->Put(UI_EVENT(static_cast<int>(object->value)));
}

int UIW_BUTTON::Event(const UI_EVENT& event) {
  if (event.type != L_SELECT) return UI_WINDOW_OBJECT::Event(event);
  if (IsNonSelectable()) return 0;
  if (IsCheckBox()) woStatus ^= WOS_SELECTED;
  UI_EVENT copy = event;
  const int ccode = UserFunction(copy, L_SELECT);
  if (!IsCheckBox()) post_object_value(this);
  return ccode;
}

int UIW_POP_UP_ITEM::Event(const UI_EVENT& event) {
  if (event.type != L_SELECT) return UI_WINDOW_OBJECT::Event(event);
  if (IsNonSelectable()) return 0;
  UI_EVENT copy = event;
  const int ccode = UserFunction(copy, L_SELECT);
  post_object_value(this);
  return ccode;
}

UIW_WINDOW::UIW_WINDOW(const std::string& name, C_DATA_FILE* storage) : UI_WINDOW_OBJECT(ID::WINDOW) {
  stringID = name;
  C_DATA_FILE* file = storage ? storage : ui_default_storage();
  if (!file || file->Error() || file->ChDir("~UIW_WINDOW") != 0) {
    woStatus |= WOS_READ_ERROR;
    return;
  }
  C_DATA_OBJECT object(*file, name);
  std::array<std::int32_t, 4> stored_metrics{};
  OBJECT_RECORD record;
  if (object.Error() || !read_window_record(object, stored_metrics, record)) {
    woStatus |= WOS_READ_ERROR;
    return;
  }
  for (int i = 0; i < 4; ++i) metrics[i] = stored_metrics[static_cast<std::size_t>(i)];
  const bool applied = ui_apply_record(*this, record);
  const bool built = ui_build_children(*this, record);
  if (!applied || !built) woStatus |= WOS_READ_ERROR;
}

UIW_WINDOW::UIW_WINDOW(int left, int top, int width, int height, std::uint16_t wo_flags,
                       std::uint16_t wo_advanced_flags, std::int16_t help_context)
    : UI_WINDOW_OBJECT(ID::WINDOW) {
  relative = {left, top, left + width - 1, top + height - 1};
  woFlags = wo_flags;
  woAdvancedFlags = wo_advanced_flags;
  helpContext = help_context;
}

std::string UIW_WINDOW::Title() const {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::TITLE) return child->text;
  }
  return {};
}

UI_WINDOW_OBJECT* UIW_WINDOW::MenuBar() const {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::PULL_DOWN_MENU) return child;
  }
  return nullptr;
}

UI_WINDOW_OBJECT* UIW_WINDOW::Add(UI_WINDOW_OBJECT* object) {
  if (object && object->Parent() == this) {
    MakeCurrent(object);
    return object;
  }
  return UI_WINDOW_OBJECT::Add(object);
}

namespace {

bool focusable(const UI_WINDOW_OBJECT* object) {
  switch (object->TypeID()) {
    case ID::BUTTON:
    case ID::INTEGER:
    case ID::REAL:
    case ID::STRING:
    case ID::TIME:
    case ID::BIGNUM:
    case ID::TEXT:
    case ID::COMBO_BOX:
    case ID::VT_LIST:
    case ID::TABLE:
      return !object->IsNonSelectable() && !object->IsViewOnly();
    default:
      return false;
  }
}

// The objects that can take the focus, in the order Tab visits them (into groups, not into
// menus or nested windows).
std::vector<UI_WINDOW_OBJECT*> focus_order(const UI_WINDOW_OBJECT& window) {
  std::vector<UI_WINDOW_OBJECT*> order;
  std::function<void(const UI_WINDOW_OBJECT&, int)> walk = [&](const UI_WINDOW_OBJECT& at, int depth) {
    for (UI_WINDOW_OBJECT* child = at.First(); child; child = child->Next()) {
      if (focusable(child)) order.push_back(child);
      if (child->TypeID() == ID::GROUP && depth < 8) walk(*child, depth + 1);
    }
  };
  walk(window, 0);
  return order;
}

std::vector<UI_WINDOW_OBJECT*> menu_items(const UI_WINDOW_OBJECT* menu) {
  std::vector<UI_WINDOW_OBJECT*> items;
  if (!menu) return items;
  for (UI_WINDOW_OBJECT* child = menu->First(); child; child = child->Next()) items.push_back(child);
  return items;
}

UI_WINDOW_OBJECT* step_item(const std::vector<UI_WINDOW_OBJECT*>& items, UI_WINDOW_OBJECT* from, int step) {
  if (items.empty()) return nullptr;
  int index = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == from) index = static_cast<int>(i);
  }
  const int n = static_cast<int>(items.size());
  for (int k = 1; k <= n; ++k) {
    UI_WINDOW_OBJECT* item = items[static_cast<std::size_t>(((index + step * k) % n + n) % n)];
    if (!item->IsNonSelectable()) return item;
  }
  return from;
}

UI_WINDOW_OBJECT* first_selectable(const UI_WINDOW_OBJECT* menu) {
  for (UI_WINDOW_OBJECT* item : menu_items(menu)) {
    if (!item->IsNonSelectable()) return item;
  }
  return nullptr;
}

}  // namespace

void UIW_WINDOW::MakeCurrent(UI_WINDOW_OBJECT* object) {
  UI_WINDOW_OBJECT* old = Current();
  // The deepest current object of the old chain loses the focus first.
  while (old && old->Current()) old = old->Current();
  if (old == object) return;
  if (old) {
    old->woStatus &= static_cast<std::uint16_t>(~WOS_CURRENT);
    old->Event(UI_EVENT(S_NON_CURRENT));
  }
  // Mark the chain from the window down to the object current.
  for (UI_WINDOW_OBJECT* at = object; at && at->Parent(); at = at->Parent()) at->Parent()->current_ = at;
  if (object) {
    object->woStatus |= WOS_CURRENT;
    object->Event(UI_EVENT(S_CURRENT));
  }
}

void UIW_WINDOW::MoveFocus(bool forward) {
  const std::vector<UI_WINDOW_OBJECT*> order = focus_order(*this);
  if (order.empty()) return;
  UI_WINDOW_OBJECT* focus = Current();
  while (focus && focus->Current()) focus = focus->Current();
  std::size_t index = order.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == focus) index = i;
  }
  std::size_t next = 0;
  if (index == order.size()) {
    next = forward ? 0 : order.size() - 1;
  } else {
    next = forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size();
  }
  MakeCurrent(order[next]);
}

int UIW_WINDOW::MenuEvent(const UI_EVENT& event) {
  UI_WINDOW_OBJECT* bar = MenuBar();
  if (!bar) {
    menuDepth = 0;
    return 0;
  }
  auto open_bar_item = [&](UI_WINDOW_OBJECT* item) {
    menuItem[0] = item;
    menuItem[1] = first_selectable(item);
    menuItem[2] = nullptr;
    menuDepth = 1;
  };
  switch (event.type) {
    case L_MENU:
    case L_CANCEL:
      if (event.type == L_CANCEL && menuDepth == 2) {
        menuDepth = 1;
      } else {
        menuDepth = 0;
      }
      return 0;
    case L_LEFT:
    case L_RIGHT:
      if (event.type == L_RIGHT && menuDepth == 1 && menuItem[1] && menuItem[1]->First()) {
        menuItem[2] = first_selectable(menuItem[1]);
        menuDepth = 2;
        return 0;
      }
      if (event.type == L_LEFT && menuDepth == 2) {
        menuDepth = 1;
        return 0;
      }
      open_bar_item(step_item(menu_items(bar), menuItem[0], event.type == L_RIGHT ? 1 : -1));
      return 0;
    case L_UP:
    case L_DOWN: {
      const int level = menuDepth;  // the open menu that the keys move in
      UI_WINDOW_OBJECT*& item = menuItem[level];
      item = step_item(menu_items(menuItem[level - 1]), item, event.type == L_DOWN ? 1 : -1);
      return 0;
    }
    case L_SELECT: {
      UI_WINDOW_OBJECT* item = menuItem[menuDepth];
      if (!item) return 0;
      if (item->First() && menuDepth == 1) {
        menuItem[2] = first_selectable(item);
        menuDepth = 2;
        return 0;
      }
      menuDepth = 0;
      return item->Event(UI_EVENT(L_SELECT));
    }
    default:
      return S_UNKNOWN;
  }
}

int UIW_WINDOW::ActivateAt(const UI_POSITION& position) {
  if (!ui_window_manager) return 0;
  const UI_WINDOW_MANAGER& manager = *ui_window_manager;
  // Open menus first, the innermost on top.
  const std::vector<UI_MENU_BOX> boxes = ui_open_menus(manager, *this);
  for (std::size_t level = boxes.size(); level-- > 0;) {
    for (const UI_MENU_CELL& cell : boxes[level].items) {
      if (!cell.region.Overlap(position) || cell.item->IsNonSelectable()) continue;
      menuItem[level + 1] = cell.item;
      menuDepth = static_cast<int>(level) + 1;
      return MenuEvent(UI_EVENT(L_SELECT));
    }
    if (boxes[level].box.Overlap(position)) return 0;
  }
  for (const UI_MENU_CELL& cell : ui_menu_bar_cells(manager, *this)) {
    if (!cell.region.Overlap(position) || cell.item->IsNonSelectable()) continue;
    if (menuDepth > 0 && menuItem[0] == cell.item) {
      menuDepth = 0;
    } else {
      menuItem[0] = cell.item;
      menuItem[1] = first_selectable(cell.item);
      menuItem[2] = nullptr;
      menuDepth = 1;
    }
    return 0;
  }
  menuDepth = 0;
  for (UI_WINDOW_OBJECT* object : focus_order(*this)) {
    if (!ui_object_region(manager, *object).Overlap(position)) continue;
    MakeCurrent(object);
    return object->Event(UI_EVENT(L_SELECT));
  }
  return 0;
}

int UIW_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_INITIALIZE:
      for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) child->Event(event);
      if (!Current()) {
        const std::vector<UI_WINDOW_OBJECT*> order = focus_order(*this);
        if (!order.empty()) MakeCurrent(order.front());
      }
      return 0;
    case S_CURRENT:
      woStatus |= WOS_CURRENT;
      return 0;
    case S_NON_CURRENT:
      woStatus &= static_cast<std::uint16_t>(~WOS_CURRENT);
      menuDepth = 0;
      return 0;
    case S_REDISPLAY:
    case S_DEINITIALIZE:
    case S_CREATE:
      return 0;
    case S_MAXIMIZE:
      woStatus |= WOS_MAXIMIZED;
      return 0;
    case S_RESTORE:
      woStatus &= static_cast<std::uint16_t>(~WOS_MAXIMIZED);
      return 0;
    case S_SIZE:
      relative = event.region;
      return 0;
    case L_MENU:
      if (menuDepth > 0) return MenuEvent(event);
      if (UI_WINDOW_OBJECT* bar = MenuBar(); bar && first_selectable(bar)) {
        menuItem[0] = first_selectable(bar);
        menuItem[1] = first_selectable(menuItem[0]);
        menuItem[2] = nullptr;
        menuDepth = 1;
      }
      return 0;
    case L_CANCEL:
      if (menuDepth > 0) return MenuEvent(event);
      return S_UNKNOWN;
    case L_LEFT:
    case L_RIGHT:
    case L_UP:
    case L_DOWN:
      if (menuDepth > 0) return MenuEvent(event);
      MoveFocus(event.type == L_RIGHT || event.type == L_DOWN);
      return 0;
    case L_NEXT:
    case L_PREVIOUS:
      if (menuDepth > 0) menuDepth = 0;
      MoveFocus(event.type == L_NEXT);
      return 0;
    case L_SELECT: {
      if (menuDepth > 0) return MenuEvent(event);
      UI_WINDOW_OBJECT* focus = Current();
      while (focus && focus->Current()) focus = focus->Current();
      return focus ? focus->Event(event) : 0;
    }
    case L_BEGIN_SELECT:
      return ActivateAt(event.position);
    case L_END_SELECT:
    case E_SYSTEM:
    case E_KEY:
      return 0;
    default:
      return S_UNKNOWN;
  }
}
