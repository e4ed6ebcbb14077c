#include "app/main_window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/help_index_window.h"
#include "app/window_table.h"
#include "forms/field_prompts.h"
#include "forms/window.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/menu.h"
#include "services/command_numbers.h"

namespace {

// The lines at the foot of the client area that a centred child window leaves out of its reckoning.
constexpr int CENTRE_ROWS_KEPT = 3;

bool is_window(const UI_WINDOW_OBJECT* object) { return object && object->TypeID() == ID::WINDOW; }

// An entry of the Window menu. One that stands for the help index or the manual brings it to the
// front; another sends its number, as menu items do.
class C_WINDOW_LIST_ITEM : public UIW_POP_UP_ITEM {
 public:
  using UIW_POP_UP_ITEM::UIW_POP_UP_ITEM;
  int Event(const UI_EVENT& event) override {
    if (event.type == L_SELECT && !IsNonSelectable() && main_window && main_window->PresentHelpWindow(static_cast<int>(value))) {
      return 0;
    }
    return UIW_POP_UP_ITEM::Event(event);
  }
};

}  // namespace

// --- the window table ----------------------------------------------------------------------------

int C_MAIN_WINDOW::IsKindOpen(int kind) {
  C_WINDOW_TABLE_WALK walk;
  for (WINDOW_ENTRY* row = &walk.First(); row->kind != 0; row = &walk.Next()) {
    if (row->kind == kind && row->open) return 1;
  }
  return 0;
}

int C_MAIN_WINDOW::IsWindowOpen(int number) {
  C_WINDOW_TABLE_WALK walk;
  for (WINDOW_ENTRY* row = &walk.First(); row->kind != 0; row = &walk.Next()) {
    if (row->number == number && row->open) return 1;
  }
  return 0;
}

// --- placing -------------------------------------------------------------------------------------

UIW_WINDOW* C_MAIN_WINDOW::CurrentChildWindow() const {
  UI_WINDOW_OBJECT* child = Current();
  return is_window(child) ? static_cast<UIW_WINDOW*>(child) : nullptr;
}

UI_REGION C_MAIN_WINDOW::ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const {
  if (is_window(&child) && !child.FillsArea()) return {0, 0, width - 1, height - 1};
  UI_REGION area = UIW_WINDOW::ChildArea(child, width, height);
  // A maximised child leaves the line of keys in view.
  if (is_window(&child) && area.Height() > 2) --area.bottom;
  return area;
}

UI_REGION C_MAIN_WINDOW::ClientArea() const {
  const UI_REGION screen = ScreenRegion();
  return UIW_WINDOW::ChildArea(*this, screen.Width(), screen.Height());
}

void C_MAIN_WINDOW::PlaceKeysLine() {
  UI_WINDOW_OBJECT* keys = FindChild("WFP_KEYS");
  const int last = ClientArea().Height() - 1;
  if (!keys || last < 0) return;
  keys->relative = UI_REGION{keys->relative.left, last, keys->relative.right, last};
}

void C_MAIN_WINDOW::AttachChild(UIW_WINDOW* window, bool centred) {
  const UI_REGION client = ClientArea();
  const int width = window->relative.Width(), height = window->relative.Height();
  // At the client area's top left, or in the middle of the client area less its last three
  // lines (the line of key hints and the space above it); a window too large for it moves left
  // and up over the frame and the menu bar as far as it must, so that its lower part with its
  // buttons stays in view, and comes back when this window grows again (FitChildWindows).
  int left = client.left, top = client.top;
  if (centred) {
    left += std::max(0, (client.Width() - width) / 2);
    top += std::max(0, (client.Height() - CENTRE_ROWS_KEPT - height) / 2);
  }
  window->relative = {left, top, left + width - 1, top + height - 1};
  FitChild(*window);
  UI_WINDOW_OBJECT* previous = nullptr;
  for (UI_WINDOW_OBJECT* child = Last(); child; child = child->Previous()) {
    if (is_window(child)) {
      previous = child;
      break;
    }
  }
  Add(window);
  if (window->Parent() != this) return;
  UI_EVENT noted(S_REGION_NEW);
  noted.region = window->relative;
  Event(noted);
  if (previous) {
    UI_EVENT old(S_REGION_OLD);
    old.region = previous->relative;
    Event(old);
  }
  window->hotKey = 255;
}

void C_MAIN_WINDOW::AttachOpenChild(C_WINDOW* window, int number, bool centred) {
  window_table_find_by_number(number).open = window;
  AttachChild(window, centred);
}

void C_MAIN_WINDOW::AttachForm(C_WINDOW* form) {
  UI_WINDOW_OBJECT* previous = nullptr;
  for (UI_WINDOW_OBJECT* child = Last(); child; child = child->Previous()) {
    if (is_window(child)) {
      previous = child;
      break;
    }
  }
  const bool maximized = previous && (previous->woStatus & WOS_MAXIMIZED) != 0;
  AttachChild(form);
  if (form->Parent() != this) return;
  if (maximized) form->Event(UI_EVENT(S_MAXIMIZE));
}

void C_MAIN_WINDOW::Arrange() {
  UI_WINDOW_OBJECT* last = nullptr;
  for (UI_WINDOW_OBJECT* child = Last(); child && !last; child = child->Previous()) {
    if (is_window(child)) last = child;
  }
  if (last && (last->woStatus & WOS_MAXIMIZED)) last->Event(UI_EVENT(S_RESTORE));
  const UI_REGION client = ClientArea();
  const int height = client.Height();
  int x = 0, y = 0;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (!is_window(child) || (child->woStatus & WOS_MINIMIZED)) continue;
    const int w = child->relative.Width(), h = child->relative.Height();
    if (y + 5 * UI_DISPLAY::cellHeight > height) y = 0;
    UI_EVENT size(S_SIZE);
    size.region = UI_REGION{x, y, x + w - 1, y + h - 1}.Offset(client.left, client.top);
    child->Event(size);
    x += 3 * UI_DISPLAY::cellWidth;
    y += UI_DISPLAY::cellHeight;
  }
}

void C_MAIN_WINDOW::FocusField(int number, const std::string& name) {
  C_WINDOW* form = window_table_find_by_number(number).open;
  if (!form || form->Parent() != this) return;
  UI_WINDOW_OBJECT* object = form->FindChild(name);
  if (!object) return;
  // A column takes the focus in its table's current row; a column the rows cannot give it to (the
  // table has none, or the column is shown only) leaves it to the table's first stop.
  for (UI_WINDOW_OBJECT* at = object->Parent(); at && at != form; at = at->Parent()) {
    if (at->TypeID() != ID::TABLE) continue;
    std::vector<UI_WINDOW_OBJECT*> stops;
    at->FocusStops(stops);
    if (std::find(stops.begin(), stops.end(), object) == stops.end()) object = stops.empty() ? at : stops.front();
  }
  if (!object->IsDisabled()) form->MakeCurrent(object);
}

// --- closing -------------------------------------------------------------------------------------

void C_MAIN_WINDOW::DeleteChild(UI_WINDOW_OBJECT* child) {
  child->Event(UI_EVENT(S_DEINITIALIZE));
  if (child->Parent() != this) return;
  if (is_help_index_window(child)) {
    // Only taken off the screen: the main window keeps it for the next time.
    Subtract(child).release();
    return;
  }
  Subtract(child).reset();
}

void C_MAIN_WINDOW::CloseChildWindow(const std::string& name) {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (!is_window(child) || child->stringID != name) continue;
    RemoveWindowItem(name);
    DeleteChild(child);
    UpdateMenus(0);  // the menus that an open window kept closed
    return;
  }
}

void C_MAIN_WINDOW::CloseChildWindows() {
  bool closed = false;
  for (UI_WINDOW_OBJECT* child = First(); child;) {
    UI_WINDOW_OBJECT* next = child->Next();
    if (is_window(child) && child->stringID != "W_ERROR_LIST") {
      RemoveWindowItem(child->stringID);
      DeleteChild(child);
      closed = true;
    }
    child = next;
  }
  if (closed) {
    UpdateMenus(0);
    UI_EVENT redisplay(S_REDISPLAY);
    redisplay.target = this;
    ui_put_event(redisplay);
  }
}

void C_MAIN_WINDOW::PostCloseCurrentChild() {
  UI_EVENT close(S_MDICHILD_CLOSE);
  close.target = this;
  ui_put_event(close);
}

int C_MAIN_WINDOW::CloseChild(const UI_WINDOW_OBJECT* object) {
  // The window named is looked for among the children by its address alone: it may have gone
  // since the event was posted, and then nothing closes.
  UI_WINDOW_OBJECT* child = nullptr;
  if (object) {
    for (UI_WINDOW_OBJECT* at = First(); at && !child; at = at->Next()) {
      if (at == object && is_window(at)) child = at;
    }
    if (!child) return 0;
  } else if (is_window(Last())) {
    child = Last();
  }
  if (child && is_help_index_window(child)) {
    DeleteChild(child);
    UpdateMenus(0);
    return 0;
  }
  if (child) {
    RemoveWindowItem(child->stringID);
    MakeCurrent(child);
  }
  const int answer = UIW_WINDOW::Event(UI_EVENT(S_MDICHILD_CLOSE));
  UpdateMenus(0);
  return answer;
}

int C_MAIN_WINDOW::CloseCurrentChild() {
  UIW_WINDOW* child = CurrentChildWindow();
  if (!child) return UIW_WINDOW::Event(UI_EVENT(S_MDICHILD_CLOSE));
  if (is_help_index_window(child)) {
    DeleteChild(child);
    UpdateMenus(0);
    return 0;
  }
  RemoveWindowItem(child->stringID);
  const WINDOW_ENTRY& row = window_table_find_by_name(child->stringID);
  if (is_form_kind(row.kind) && row.open == child) return child->Event(UI_EVENT(CMD_CANCEL));
  const int answer = UIW_WINDOW::Event(UI_EVENT(S_MDICHILD_CLOSE));
  UpdateMenus(0);
  return answer;
}

// --- the Window menu -----------------------------------------------------------------------------

void C_MAIN_WINDOW::ListForm(C_WINDOW* form, int number) {
  if (!windowMenu) return;
  UnlistForm(number);
  std::string title = collected_window_title(number);
  if (title.empty()) title = form->Title().empty() ? form->stringID : form->Title();
  auto* item = new UIW_POP_UP_ITEM(title, number, WINDOW_ITEM_FLAGS);
  item->stringID = "WFM_WINDOW_" + std::to_string(number);
  windowMenu->Add(item);
}

void C_MAIN_WINDOW::UnlistForm(int number) {
  if (!windowMenu) return;
  for (UI_WINDOW_OBJECT* item = windowMenu->First(); item; item = item->Next()) {
    if (item->stringID == "WFM_WINDOW_" + std::to_string(number)) {
      windowMenu->Subtract(item).reset();
      return;
    }
  }
}

void C_MAIN_WINDOW::AddWindowItem(const std::string& title, int number) {
  if (windowMenu && !title.empty()) {
    windowMenu->Add(new C_WINDOW_LIST_ITEM(title, number, WINDOW_ITEM_FLAGS));
    ++windowListCount;
  }
  UpdateMenus(0);
  ShowPersonalitySource();
}

void C_MAIN_WINDOW::RemoveWindowItem(const std::string& name) {
  const WINDOW_ENTRY& row = window_table_find_by_name(name);
  if (!row.name) return;
  UnlistForm(row.number);
  RemoveWindowItemByNumber(row.number);
}

void C_MAIN_WINDOW::RemoveWindowItemByNumber(int number) {
  if (number != 0 && windowMenu) {
    for (UI_WINDOW_OBJECT* item = windowMenu->First(); item; item = item->Next()) {
      if (item->stringID.empty() && static_cast<std::int16_t>(item->value) == static_cast<std::int16_t>(number)) {
        windowMenu->Subtract(item).reset();
        if (windowListCount > 0) --windowListCount;
        break;
      }
    }
  }
  UpdateMenus(0);
  ShowPersonalitySource();
}
