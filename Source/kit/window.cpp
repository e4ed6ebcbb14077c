/*
 * Loads a window from storage, places it, draws its frame and routes events to its children. Keys
 * pass through PreProcess, the focus path from its deepest object upwards, then PostProcess; mouse
 * events go to the object hit; other events are used here or passed to a current child window. The
 * focus is no single pointer: it is the chain of current children that focus_step follows and
 * MakeCurrent rewrites. A handler called on the way may delete or move objects, so several methods
 * keep a UI_OBJECT_HANDLE across the call and ask Holds before they go on.
 */
#include "kit/window.h"

#include <algorithm>
#include <array>
#include <memory>

#include "kit/canvas.h"
#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/object_record.h"
#include "kit/window_manager.h"

namespace {

bool is_window(const UI_WINDOW_OBJECT* object) { return object && object->TypeID() == ID::WINDOW; }

// The object to follow down the focus path: containers pass the focus to their current child;
// an object that takes the focus itself, and a child window, end the path.
UI_WINDOW_OBJECT* focus_step(const UI_WINDOW_OBJECT* at) {
  // Null means that `at` is itself the end of the path, so a caller keeps the last object it had.
  // A container without a current child ends the path in the same way.
  if (!at || at->CanFocus() || is_window(at)) return nullptr;
  return at->Current();
}

}  // namespace

UIW_WINDOW::UIW_WINDOW(const std::string& name, C_DATA_FILE* storage) : UI_WINDOW_OBJECT(ID::WINDOW) {
  LoadWindow(name, storage);
}

bool UIW_WINDOW::LoadWindow(const std::string& name, C_DATA_FILE* storage) {
  stringID = name;
  C_DATA_FILE* file = storage ? storage : ui_default_storage();
  // The order of the tests matters: a null file must stop the chain before Error and ChDir are
  // called on it.
  if (!file || file->Error() || file->ChDir("~UIW_WINDOW") != 0) {
    woStatus |= WOS_READ_ERROR;
    return false;
  }
  C_DATA_OBJECT object(*file, name);
  std::array<std::int32_t, 4> stored_metrics{};
  OBJECT_RECORD record;
  if (object.Error() || !read_window_record(object, stored_metrics, record)) {
    woStatus |= WOS_READ_ERROR;
    return false;
  }
  // The metrics are copied only once the whole record has been read, so a failed read leaves those
  // of the window as they were.
  for (int i = 0; i < 4; ++i) metrics[i] = stored_metrics[static_cast<std::size_t>(i)];
  // The qualified call bypasses virtual dispatch: a derived class's own Load is not run from here.
  if (UIW_WINDOW::Load(record)) return true;
  woStatus |= WOS_READ_ERROR;
  return false;
}

UIW_WINDOW::UIW_WINDOW(int left, int top, int width, int height, std::uint16_t wo_flags,
                       std::uint16_t wo_advanced_flags, std::int16_t help_context)
    : UI_WINDOW_OBJECT(ID::WINDOW) {
  // Regions include their right and bottom cells: left 10 with width 20 gives right 29.
  relative = {left, top, left + width - 1, top + height - 1};
  woFlags = wo_flags;
  woAdvancedFlags = wo_advanced_flags;
  helpContext = help_context;
}

std::string UIW_WINDOW::Title() const {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::TITLE) return child->Text();
  }
  return {};
}

UI_WINDOW_OBJECT* UIW_WINDOW::MenuBar() const {
  // Every child's area asks for it: the search runs again only when the children changed.
  if (menu_bar_seen_ != ChildrenChanges()) {
    // The change count is noted even when no bar is found, so a window without one does not search
    // each time either. The stored pointer is good only for the count noted with it.
    menu_bar_seen_ = ChildrenChanges();
    menu_bar_ = nullptr;
    for (UI_WINDOW_OBJECT* child = First(); child && !menu_bar_; child = child->Next()) {
      if (child->TypeID() == ID::PULL_DOWN_MENU) menu_bar_ = child;
    }
  }
  return menu_bar_;
}

// False both for an object that was deleted and for one that now lies elsewhere. The handle is
// tested first, so Inside is not called through an empty one.
bool UIW_WINDOW::Holds(const UI_OBJECT_HANDLE& object) const { return object && object->Inside(this); }

void UIW_WINDOW::SetPopup(UI_WINDOW_OBJECT* owner, UI_WINDOW_OBJECT* source) {
  // The lambda captures nothing, so the window travels as the void pointer given to OnGone. It is
  // cast back to UIW_WINDOW*, the type that `this` has below; the two must stay the same.
  auto close = [](void* popup, UI_WINDOW_OBJECT*) {
    if (ui_window_manager) ui_window_manager->ClosePopup(static_cast<UIW_WINDOW*>(popup));
  };
  popupOwner = owner;
  popupSource = source;
  popupOwner.OnGone(close, this);
  popupSource.OnGone(close, this);
}

UI_WINDOW_OBJECT* UIW_WINDOW::FocusObject() const {
  UI_WINDOW_OBJECT* at = Current();
  while (UI_WINDOW_OBJECT* next = focus_step(at)) at = next;
  return at;
}

UI_WINDOW_OBJECT* UIW_WINDOW::DeepFocusObject() const {
  UI_WINDOW_OBJECT* at = FocusObject();
  while (is_window(at)) {
    UI_WINDOW_OBJECT* inner = static_cast<UIW_WINDOW*>(at)->FocusObject();
    // A child window with nothing focused is itself the answer, so the result is null only when
    // this window has no current child.
    if (!inner) break;
    at = inner;
  }
  return at;
}

std::vector<UI_WINDOW_OBJECT*> UIW_WINDOW::TabStops() {
  std::vector<UI_WINDOW_OBJECT*> stops;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) child->FocusStops(stops);
  return stops;
}

void UIW_WINDOW::MakeCurrent(UI_WINDOW_OBJECT* object) {
  if (!object || object == this || !object->Inside(this)) return;
  UI_WINDOW_OBJECT* old = FocusObject();
  // An object that already has the focus hears nothing, and a child window in that state is not
  // linked again.
  if (old == object) return;
  const UI_OBJECT_HANDLE watched(object);
  if (old) {
    // When a child window loses the focus, its own focused object hears so before the window does.
    // Gaining it below runs the other way round: first the window, then the object inside it.
    if (is_window(old)) {
      if (UI_WINDOW_OBJECT* inner = static_cast<UIW_WINDOW*>(old)->FocusObject()) inner->Event(UI_EVENT(S_NON_CURRENT));
    }
    old->Event(UI_EVENT(S_NON_CURRENT));
    if (!Holds(watched)) return;  // the old object's user function took the new one away
  }
  // Each parent up to this window gets its current child set, or the focus path would stop short
  // of the object. For a button in a group, the group's current child becomes the button and this
  // window's becomes the group.
  for (UI_WINDOW_OBJECT* at = object; at != this; at = at->Parent()) at->Parent()->SetCurrentChild(at);
  // The last child is the front one. Only child windows are moved, because the order of the
  // children is also the order in which TabStops lists them.
  if (is_window(object) && object->Parent() == this && Last() != object) {
    Link(object, nullptr);  // a child window comes to the front
  }
  object->Event(UI_EVENT(S_CURRENT));
  if (Holds(watched) && is_window(object)) {
    if (UI_WINDOW_OBJECT* inner = static_cast<UIW_WINDOW*>(object)->FocusObject()) inner->Event(UI_EVENT(S_CURRENT));
  }
}

bool UIW_WINDOW::MoveFocus(bool forward) {
  const std::vector<UI_WINDOW_OBJECT*> stops = TabStops();
  if (stops.empty()) return false;
  const UI_WINDOW_OBJECT* focus = FocusObject();
  const int n = static_cast<int>(stops.size());
  int index = -1;
  for (int i = 0; i < n && focus; ++i) {
    if (stops[static_cast<std::size_t>(i)] == focus) index = i;
  }
  if (index < 0 && focus) {  // the focus stands inside a stop (a list's item, a table's cell)
    for (int i = 0; i < n; ++i) {
      if (focus->Inside(stops[static_cast<std::size_t>(i)])) index = i;
    }
  }
  int next = 0;
  // With no stop to start from, Tab begins at the first one and Shift-Tab at the last.
  if (index < 0) {
    next = forward ? 0 : n - 1;
  } else {
    // The second addition of n is needed because % keeps the sign of a negative number: going back
    // from index 0 of 3 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last stop.
    next = ((index + (forward ? 1 : -1)) % n + n) % n;
  }
  MakeCurrent(stops[static_cast<std::size_t>(next)]);
  return true;
}

void UIW_WINDOW::SetSelectable(UI_WINDOW_OBJECT* object, bool selectable) {
  // The two values differ exactly when the object is already in the state asked for; then nothing
  // is changed or redrawn.
  if (!object || object->IsNonSelectable() != selectable) return;
  UI_WINDOW_OBJECT* focus = FocusObject();
  // A focused child window is left out: the focus inside it is its own concern.
  const bool focused = !selectable && focus && !is_window(focus) && focus->Inside(object);
  // The stops as they are while the object still takes the focus: the next one follows it.
  const std::vector<UI_WINDOW_OBJECT*> stops = focused ? TabStops() : std::vector<UI_WINDOW_OBJECT*>();
  if (selectable) {
    object->woFlags &= static_cast<std::uint16_t>(~WOF_NON_SELECTABLE);
  } else {
    object->woFlags |= WOF_NON_SELECTABLE;
  }
  object->Redisplay();
  if (!focused) return;
  const auto at = std::find_if(stops.begin(), stops.end(), [&](const UI_WINDOW_OBJECT* stop) { return focus->Inside(stop); });
  if (at == stops.end()) return;
  const std::size_t n = stops.size(), from = static_cast<std::size_t>(at - stops.begin());
  // Walks once round the other stops, beginning behind the old one: with 4 stops and from = 2 it
  // tries 3, 0 and 1. The list was made before the flag changed, so each candidate is asked again
  // whether it can take the focus, and those inside the object are passed over.
  for (std::size_t k = 1; k < n; ++k) {
    UI_WINDOW_OBJECT* next = stops[(from + k) % n];
    if (next->CanFocus() && !next->IsDisabled() && !next->Inside(object)) {
      MakeCurrent(next);
      return;
    }
  }
}

UI_WINDOW_OBJECT* UIW_WINDOW::Add(UI_WINDOW_OBJECT* object) {
  if (!object || object == this) return object;
  if (object->Parent() == this) {
    MakeCurrent(object);
    return object;
  }
  // An object that is no window is only linked in; the focus stays where it is.
  Link(object, nullptr);
  if (is_window(object)) {
    auto* child = static_cast<UIW_WINDOW*>(object);
    const UI_OBJECT_HANDLE watched(child);
    // The flag outlives a removal: a child window taken out and added again becomes current but
    // hears no second S_INITIALIZE.
    if (!child->initialized_) {
      child->initialized_ = true;
      child->Event(UI_EVENT(S_INITIALIZE));
    }
    if (Holds(watched)) MakeCurrent(object);
  }
  return object;
}

void UIW_WINDOW::ChildLeft(int type, UI_WINDOW_OBJECT*, bool was_current) {
  // Only a departing child window is replaced here; when another kind of object leaves, the focus
  // is not moved by this method.
  if (!was_current || type != ID::WINDOW) return;
  // The front child window that is left takes the current child window's place.
  for (UI_WINDOW_OBJECT* child = Last(); child; child = child->Previous()) {
    if (is_window(child)) {
      MakeCurrent(child);
      return;
    }
  }
}

void UIW_WINDOW::EndModal(int code) {
  // The first code wins, and later ones are ignored until SetRunningModal resets the result. As 0
  // stands for a run still going, a code of 0 would not end it.
  if (running_modal_ && modal_result_ == 0) modal_result_ = code;
}

UI_REGION ui_fit_region(const UI_REGION& home, int columns, int lines, bool frame) {
  const int width = home.Width(), height = home.Height();
  // Moves left only as far as needed: width 20 at left 70 on 80 columns goes to 60. A window wider
  // than the area starts at 0.
  const int left = std::max(0, std::min(home.left, columns - width));
  int top = std::max(0, std::min(home.top, lines - height));
  if (height > lines) top = std::min(0, lines - height + (frame ? 1 : 0));
  return {left, top, left + width - 1, top + height - 1};
}

bool UIW_WINDOW::FitInto(int columns, int lines) {
  // A region other than the one last set here means that the window was moved or sized since, so
  // it becomes the new home. Otherwise home_ stays: a window of width 20 at left 50 goes to 40 on
  // 60 columns, and back to 50 when there are 80 again.
  if (relative != fitted_) {
    home_ = relative;
    centred_ = relative == centred_at_;
  }
  const UI_REGION before = relative;
  UI_REGION place = home_;
  if (centred_) {
    const int width = place.Width(), height = place.Height();
    // A window larger than the area gets a negative corner here, which ui_fit_region then
    // corrects.
    place = {(columns - width) / 2, (lines - height) / 2, (columns - width) / 2 + width - 1, (lines - height) / 2 + height - 1};
  }
  relative = ui_fit_region(place, columns, lines, frame_);
  fitted_ = relative;
  return relative != before;
}

bool UIW_WINDOW::FitChild(UIW_WINDOW& child) const {
  const UI_REGION screen = ScreenRegion();
  const UI_REGION area = ChildArea(child, screen.Width(), screen.Height());
  return child.FitInto(area.Width(), area.Height());
}

void UIW_WINDOW::FitChildWindows() {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (!is_window(child) || child->FillsArea()) continue;
    if (FitChild(*static_cast<UIW_WINDOW*>(child))) child->Event(UI_EVENT(S_CHANGED));
  }
}

void UIW_WINDOW::RegionChanged() {
  ui_redraw_all();
  Event(UI_EVENT(S_CHANGED));
}

UI_WINDOW_OBJECT* UIW_WINDOW::FlaggedButton(std::uint16_t flag) const {
  // Searches with a stack of its own: all children of a container are tested before anything
  // nested in them. Child windows are not entered, so Enter or Escape here does not press a button
  // belonging to one of them.
  std::vector<const UI_WINDOW_OBJECT*> stack{this};
  while (!stack.empty()) {
    const UI_WINDOW_OBJECT* at = stack.back();
    stack.pop_back();
    for (UI_WINDOW_OBJECT* child = at->First(); child; child = child->Next()) {
      if (child->TypeID() == ID::BUTTON && (child->classFlags & flag) && !child->IsNonSelectable() && !child->IsViewOnly()) {
        return child;
      }
      if (!is_window(child)) stack.push_back(child);
    }
  }
  return nullptr;
}

int UIW_WINDOW::CloseChildWindow() {
  UI_WINDOW_OBJECT* child = Current();
  if (!is_window(child)) return 0;
  const UI_OBJECT_HANDLE watched(child);
  child->Event(UI_EVENT(S_DEINITIALIZE));
  // The child's own handling of S_DEINITIALIZE may already have removed it; subtracting it again
  // would use a dead pointer.
  if (!Holds(watched)) return 0;
  Subtract(child).reset();
  return 0;
}

int UIW_WINDOW::PreProcess(const UI_EVENT& event) {
  UI_WINDOW_OBJECT* bar = MenuBar();
  // Without a selectable menu bar the whole phase is skipped, Ctrl-F10 included.
  if (!bar || bar->IsNonSelectable()) return S_UNKNOWN;
  // Ctrl-F10 maximises the current child window, or restores it, as its mark on the frame does.
  if (event.type == L_MENU && (event.modifiers & KM_CTRL)) {
    auto* child = is_window(Current()) ? static_cast<UIW_WINDOW*>(Current()) : nullptr;
    // An empty mark means that the child can be neither maximised nor restored. The key still
    // counts as used.
    if (child && !child->ZoomMark().Empty()) {
      child->Event(UI_EVENT((child->woStatus & WOS_MAXIMIZED) ? S_RESTORE : S_MAXIMIZE));
    }
    return 0;
  }
  if (event.type == L_MENU || (event.type == E_KEY && (event.modifiers & KM_ALT))) return bar->Event(event);
  return S_UNKNOWN;
}

int UIW_WINDOW::PostProcess(const UI_EVENT& event) {
  switch (event.type) {
    case L_NEXT:
    case L_DOWN:
    case L_RIGHT:
      return MoveFocus(true) ? 0 : S_UNKNOWN;
    case L_PREVIOUS:
    case L_UP:
    case L_LEFT:
      return MoveFocus(false) ? 0 : S_UNKNOWN;
    case L_SELECT:
      if (UI_WINDOW_OBJECT* button = FlaggedButton(BTF_DEFAULT_BUTTON)) return button->Event(UI_EVENT(L_SELECT));
      return S_UNKNOWN;
    case L_CANCEL: {
      if (UI_WINDOW_OBJECT* button = FlaggedButton(BTF_CANCEL_BUTTON)) return button->Event(UI_EVENT(L_SELECT));
      // The command goes to the event manager with this window as its target, not straight into
      // Event. The key counts as used either way.
      UI_EVENT cancel(CMD_CANCEL);
      cancel.target = this;
      if (ui_event_manager) ui_event_manager->Put(cancel);
      return 0;
    }
    default:
      return S_UNKNOWN;
  }
}

int UIW_WINDOW::KeyEvent(const UI_EVENT& event) {
  int answer = PreProcess(event);
  if (answer != S_UNKNOWN) return answer;
  // The focus path, from the window's current child down to the focused object.
  std::vector<UI_WINDOW_OBJECT*> path;
  for (UI_WINDOW_OBJECT* at = Current(); at; at = focus_step(at)) path.push_back(at);
  // The index is unsigned, so it is tested before it is lowered: the loop runs from the deepest
  // object to entry 0 and stops without wrapping.
  for (std::size_t i = path.size(); i-- > 0;) {
    answer = path[i]->Event(event);
    if (answer != S_UNKNOWN) return answer;
    // A handler may have changed the path: go on only with objects still on it.
    std::size_t depth = 0;
    // Walks the live path from the top and only compares the stored pointers, so one whose object
    // is gone is not followed. For {group, field}, after the field the group must still be
    // current. If the path differs, the key counts as used, since the handler evidently acted on
    // it.
    for (UI_WINDOW_OBJECT* at = Current(); at && depth < i && at == path[depth]; at = focus_step(at)) ++depth;
    if (depth < i) return 0;
  }
  return PostProcess(event);
}

int UIW_WINDOW::MouseEvent(const UI_EVENT& event) {
  const UI_CANVAS canvas = Canvas(ui_screen_grid());
  UI_WINDOW_OBJECT* hit = HitTest(event.position, canvas);
  if (hit == this && event.type == L_BEGIN_SELECT && ZoomMark().Overlap(event.position)) {
    Event(UI_EVENT((woStatus & WOS_MAXIMIZED) ? S_RESTORE : S_MAXIMIZE));
    return 0;
  }
  // A point on the window's own surface is used up with no effect; a point outside it is left to
  // the caller.
  if (!hit || hit == this) return hit ? 0 : S_UNKNOWN;
  // A child window under the pointer takes the event as a whole.
  UI_WINDOW_OBJECT* child_window = nullptr;
  // The climb goes on after a window is found, so the outermost child window wins; it finds any
  // window nested in it by its own MouseEvent.
  for (UI_WINDOW_OBJECT* at = hit; at != this; at = at->Parent()) {
    if (is_window(at)) child_window = at;
  }
  if (child_window) {
    const UI_OBJECT_HANDLE watched(child_window);
    if (event.type == L_BEGIN_SELECT && FocusObject() != child_window) MakeCurrent(child_window);
    return Holds(watched) ? child_window->Event(event) : 0;
  }
  // What lies inside a disabled group or table takes no press: the outermost disabled object
  // under the pointer stands for it. The wheel still scrolls.
  if (event.type != L_WHEEL) {
    for (UI_WINDOW_OBJECT* at = hit; at != this; at = at->Parent()) {
      if (at->IsNonSelectable()) hit = at;
    }
  }
  if (event.type == L_BEGIN_SELECT) {
    ui_note_pressed(hit);
    UI_WINDOW_OBJECT* focus = hit;
    while (focus != this && !focus->CanFocus()) focus = focus->Parent();
    // The object hit is watched, not the one to focus: moving the focus runs handlers that may
    // delete it, and then the press has nowhere to go.
    const UI_OBJECT_HANDLE watched(hit);
    if (focus != this && !focus->IsNonSelectable() && !focus->IsViewOnly()) MakeCurrent(focus);
    if (!Holds(watched)) return 0;
  }
  for (UI_WINDOW_OBJECT* at = hit; at && at != this; at = at->Parent()) {
    // The climb needs the object's Parent after its handler has run, so it ends when the object
    // has gone.
    const UI_OBJECT_HANDLE watched(at);
    const int answer = at->Event(event);
    if (answer != S_UNKNOWN || !Holds(watched)) return answer;
  }
  return 0;
}

bool UIW_WINDOW::ReturnFocus() {
  // The kit forgets that object when it is deleted: it is one that exists.
  UI_WINDOW_OBJECT* last = ui_last_non_current();
  if (!last || last == this || !last->Inside(this)) return false;
  // The windows from the object's own up to this one, each to make current in the next.
  std::vector<std::pair<UIW_WINDOW*, UI_OBJECT_HANDLE>> steps;
  UI_WINDOW_OBJECT* target = last;
  for (UI_WINDOW_OBJECT* at = last->Parent(); at; at = at->Parent()) {
    if (!is_window(at)) continue;
    steps.emplace_back(static_cast<UIW_WINDOW*>(at), UI_OBJECT_HANDLE(target));
    if (at == this) break;
    target = at;
  }
  // The click that took the focus may have opened the list of the object it reached: taken
  // back, it leaves no list open to catch the keys meant for the object.
  if (ui_window_manager) ui_window_manager->ClosePopupsWithin(this);
  // The earlier value is put back at the end, so that a nested call does not clear the flag while
  // an outer one still runs.
  const bool outer = ui_focus_returning();
  ui_set_focus_returning(true);
  // The steps were gathered from the inside out and are played from the outside in. For a field in
  // a child window, this window first makes the child current, then the child makes the field
  // current. Each target is checked again because the step before it ran handlers.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (Holds(it->second)) it->first->MakeCurrent(it->second.Get());
  }
  ui_set_focus_returning(outer);
  return true;
}

int UIW_WINDOW::Event(const UI_EVENT& event) {
  if (ui_key_event(event.type)) return KeyEvent(event);
  if (ui_mouse_event(event.type)) return MouseEvent(event);
  switch (event.type) {
    case S_INITIALIZE:
      initialized_ = true;
      for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
        // Child windows are passed over: Add sends them this event when they are put in.
        if (!is_window(child)) child->Event(event);
      }
      // An object that has the focus by now keeps it; the first tab stop is only a fallback.
      if (!FocusObject()) {
        const std::vector<UI_WINDOW_OBJECT*> stops = TabStops();
        if (!stops.empty()) MakeCurrent(stops.front());
      }
      return 0;
    case S_CURRENT:
      woStatus |= WOS_CURRENT;
      Redisplay();
      return 0;
    case S_NON_CURRENT:
      woStatus &= static_cast<std::uint16_t>(~WOS_CURRENT);
      Redisplay();
      return 0;
    case S_REDISPLAY:
    case S_DRAW_OBJECT:
    case S_CREATE:
    case S_CHANGED:
    case S_ADD_OBJECT:
    case S_SUBTRACT_OBJECT:
      return UI_WINDOW_OBJECT::Event(event);
    // These are answered here with no effect, which keeps them from being passed to the current
    // child window at the end.
    case S_DEINITIALIZE:
    case S_REGION_NOTED:
    case S_REGION_NEW:
    case S_REGION_OLD:
    case S_VERTICAL_SCROLL:
    case S_HORIZONTAL_SCROLL:
      return 0;
    case S_MAXIMIZE:
      // The region itself is not touched: FillsArea answers from this flag, so S_RESTORE has only
      // to clear it for the old place to count again.
      woStatus = static_cast<std::uint16_t>((woStatus | WOS_MAXIMIZED) & ~WOS_MINIMIZED);
      RegionChanged();
      return 0;
    case S_RESTORE:
      woStatus &= static_cast<std::uint16_t>(~(WOS_MAXIMIZED | WOS_MINIMIZED));
      RegionChanged();
      return 0;
    case S_SIZE:
      relative = event.region;
      RegionChanged();
      return 0;
    case S_MDICHILD_CLOSE:
      return CloseChildWindow();
    case E_SYSTEM:
      // The release of the left button that a refused entry posts gives the focus back to the
      // object that last lost it.
      if (event.raw == WM_LBUTTONUP) return ReturnFocus() ? 0 : S_UNKNOWN;
      return 0;
    default:
      break;
  }
  // Each command is noted for CloseModal, but just OK and Cancel end the run; the others go on to
  // the current child window.
  if (RunningModal() && event.type >= CMD_OK) {
    last_command_ = event.type;
    if (event.type == CMD_OK || event.type == CMD_CANCEL) {
      EndModal(event.type);
      return 0;
    }
  }
  // Commands and the program's own events go on to the current child window.
  if (is_window(Current())) return Current()->Event(event);
  return S_UNKNOWN;
}

UI_REGION UIW_WINDOW::ZoomMark() const {
  constexpr UI_REGION NONE{0, 0, -1, -1};
  const bool maximized = (woStatus & WOS_MAXIMIZED) != 0;
  // Only a framed window inside another one can show the mark, and not while it is minimised.
  if (!frame_ || !Parent() || (woStatus & WOS_MINIMIZED)) return NONE;
  bool maximizable = maximized;
  for (UI_WINDOW_OBJECT* child = First(); child && !maximizable; child = child->Next()) {
    maximizable = child->TypeID() == ID::MAXIMIZE_BUTTON;
  }
  const UI_REGION region = ScreenRegion();
  if (!maximizable || region.Width() < 12) return NONE;
  // Three cells, one for each character of the mark: with right = 79 they are columns 75 to 77.
  // Draw puts its text at width - 5, also 75 for a width of 80, so the two must change together.
  return {region.right - 4, region.top, region.right - 2, region.top};
}

void UIW_WINDOW::Draw(const UI_CANVAS& canvas) {
  canvas.Fill(ATTR::NORMAL);
  if (!frame_) return;
  const std::uint8_t attr = (woStatus & WOS_CURRENT) ? ATTR::BOLD : ATTR::NORMAL;
  canvas.Box({0, 0, canvas.Width() - 1, canvas.Height() - 1}, attr);
  const bool zoom = !ZoomMark().Empty();
  if (zoom) canvas.Text(canvas.Width() - 5, 0, (woStatus & WOS_MAXIMIZED) ? "[-]" : "[+]", attr);
  const std::string title = Title();
  if (title.empty()) return;
  const std::string shown = " " + title + " ";
  // Centred on the top line, clear of the mark on its right.
  const int room = canvas.Width() - 2;
  // The title gives up 8 cells, 4 on each side, because it is centred. On a canvas 40 wide the
  // room is 38 and the title at most 30: it starts at 1 + 4 = 5 and ends at 34, just before the
  // mark at 35.
  const int width = std::min(ui_text_width(shown), room - (zoom ? 8 : 0));
  canvas.Text(1 + std::max(0, (room - width) / 2), 0, shown, static_cast<std::uint8_t>(attr | ATTR::TITLE), width);
}

UI_REGION UIW_WINDOW::ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const {
  if (!frame_) return {0, 0, width - 1, height - 1};
  const bool bar = MenuBar() != nullptr;
  if (child.TypeID() == ID::PULL_DOWN_MENU) return {1, 1, width - 2, 1};
  // Leaves out the frame and the menu bar's line: a window of 80 x 25 has 78 x 23 cells for its
  // children, or 78 x 22 with a bar.
  return {1, bar ? 2 : 1, width - 2, height - 2};
}
