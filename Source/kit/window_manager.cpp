/*
 * Keeps the attached windows in one front-first list of handles and decides which of them an event
 * reaches. Pop-ups and modal windows are also recorded in lists of their own, and nearly every
 * decision about order or input compares the main list with those two. Event is the entry point:
 * it handles targeted events first, then exit and close requests, then the mouse, the keyboard and
 * the rest. Execute runs a nested loop that calls Event again, so handlers can re-enter the
 * manager. Since a handler may also close or delete windows, the code looks a window up again
 * after sending it an event.
 */
#include "kit/window_manager.h"

#include <algorithm>
#include <memory>

#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window.h"

UI_WINDOW_MANAGER::UI_WINDOW_MANAGER(UI_DISPLAY* display) : display_(display) {
  if (display_) display_->windowManager = this;
}

// The display's pointer is cleared only if it still names this manager, since another one may have
// registered there later.
UI_WINDOW_MANAGER::~UI_WINDOW_MANAGER() {
  if (display_ && display_->windowManager == this) display_->windowManager = nullptr;
  retired_.clear();
  while (!windows_.empty()) {
    UI_WINDOW_OBJECT* window = windows_.front();
    windows_.erase(windows_.begin());  // let go before the window goes: nothing to hear of it
    // Asked before deletion: a window in a modal run belongs to the caller of Execute, so it is
    // only dropped from the list here.
    const bool executed = IsModal(window);
    std::erase(popups_, window);
    if (!executed) std::unique_ptr<UI_WINDOW_OBJECT>(window).reset();
  }
  modal_.clear();
}

std::vector<UI_OBJECT_HANDLE>::iterator UI_WINDOW_MANAGER::Find(const UI_WINDOW_OBJECT* window) {
  return std::find_if(windows_.begin(), windows_.end(), [&](const UI_OBJECT_HANDLE& held) { return held.Get() == window; });
}

// Null must answer false: a handle whose window has gone also yields null, and a plain comparison
// would match it.
bool UI_WINDOW_MANAGER::Contains(const UI_WINDOW_OBJECT* window) const {
  return window && std::any_of(windows_.begin(), windows_.end(), [&](const UI_OBJECT_HANDLE& held) { return held.Get() == window; });
}

void UI_WINDOW_MANAGER::Insert(std::size_t slot, UI_WINDOW_OBJECT* window) {
  // The slot is cut to the end of the list, so a slot that is too large appends. The callback is
  // then set on the handle that sits in the list.
  const auto at = windows_.insert(windows_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, windows_.size())), UI_OBJECT_HANDLE(window));
  at->OnGone(&UI_WINDOW_MANAGER::WindowGone, this);
}

void UI_WINDOW_MANAGER::WindowGone(void* manager, UI_WINDOW_OBJECT* window) {
  // The window's handle here is cleared already: it is the one that names nothing.
  auto* self = static_cast<UI_WINDOW_MANAGER*>(manager);
  std::erase_if(self->windows_, [](const UI_OBJECT_HANDLE& held) { return held.Get() == nullptr; });
  // The pop-up list holds plain pointers that nothing clears by itself, so the address has to be
  // removed here.
  std::erase(self->popups_, window);
  // Its run ends. The window is no UIW_WINDOW any more: its handle there is found as an object.
  std::erase_if(self->modal_, [window](const UI_HANDLE<UIW_WINDOW>& held) { return !held.Object() || held.Object() == window; });
  ui_redraw_all();
}

// Searches from the innermost run outwards and skips handles whose window has gone, so an outer
// run can still be found.
UIW_WINDOW* UI_WINDOW_MANAGER::Modal() const {
  for (auto held = modal_.rbegin(); held != modal_.rend(); ++held) {
    if (held->Get()) return held->Get();
  }
  return nullptr;
}

bool UI_WINDOW_MANAGER::IsModal(const UI_WINDOW_OBJECT* window) const {
  return window && std::any_of(modal_.begin(), modal_.end(), [&](const UI_HANDLE<UIW_WINDOW>& held) { return held.Get() == window; });
}

bool UI_WINDOW_MANAGER::IsPopup(const UI_WINDOW_OBJECT* window) const {
  return std::find(popups_.begin(), popups_.end(), window) != popups_.end();
}

// With no display the size is taken as 80 by 25, so that centring and fitting still have numbers
// to work with.
int UI_WINDOW_MANAGER::Columns() const { return display_ ? display_->Columns() : 80; }
int UI_WINDOW_MANAGER::Lines() const { return display_ ? display_->Lines() : 25; }

UI_REGION UI_WINDOW_MANAGER::ScreenRegion(const UI_WINDOW_OBJECT* window) const { return window->ScreenRegion(); }

// Counts the pop-ups and modal windows at the head of the list. For a pop-up, a modal window, A
// and B the answer is 2, the place of A. If nothing else is attached the answer equals the size of
// the list, so callers check it before they index.
std::size_t UI_WINDOW_MANAGER::FrontSlot() const {
  std::size_t slot = 0;
  while (slot < windows_.size() &&
         (IsPopup(windows_[slot]) || IsModal(windows_[slot]))) {
    ++slot;
  }
  return slot;
}

UIW_WINDOW* UI_WINDOW_MANAGER::Floating() const {
  const std::size_t slot = FrontSlot();
  if (!screenID || slot >= windows_.size() || windows_[slot] != screenID) return nullptr;
  for (UI_WINDOW_OBJECT* child = screenID->Last(); child; child = child->Previous()) {
    if (child->TypeID() != ID::WINDOW) continue;
    auto* window = static_cast<UIW_WINDOW*>(child);
    // The search ends at the last child window, whatever it is like. If that one is minimised or
    // does not float, the answer is null, even when an earlier sibling floats.
    return window->floating && !(window->woStatus & WOS_MINIMIZED) ? window : nullptr;
  }
  return nullptr;
}

// With main window M in front, holding a floating child F, the list M, A, B becomes F, A, B, M.
// For the list A, M, B there is no floating child to consider, and the result is A, B, M.
std::vector<UI_WINDOW_OBJECT*> UI_WINDOW_MANAGER::Stacking() const {
  std::vector<UI_WINDOW_OBJECT*> stacking;
  stacking.reserve(windows_.size() + 1);
  UIW_WINDOW* floating = Floating();
  for (UI_WINDOW_OBJECT* window : windows_) {
    if (window == screenID) {
      if (floating) stacking.push_back(floating);  // in the main window's place in front
    } else {
      stacking.push_back(window);
    }
  }
  if (Contains(screenID)) stacking.push_back(screenID);
  return stacking;
}

// Null only when nothing is attached; Event has ruled that out before it sends a key here.
UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::InputWindow() const {
  if (!popups_.empty()) return popups_.back();
  if (UIW_WINDOW* modal = Modal()) return modal;
  return First();
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::Add(UI_WINDOW_OBJECT* window) {
  if (!window) return nullptr;
  const std::size_t slot = FrontSlot();
  UI_WINDOW_OBJECT* previous = slot < windows_.size() ? windows_[slot].Get() : nullptr;
  auto it = Find(window);
  const bool attached = it != windows_.end();
  if (attached) {
    // A window already in front, or among the pop-ups and modal windows before the slot, stays
    // where it is and hears no events.
    if (previous == window || static_cast<std::size_t>(it - windows_.begin()) < slot) return window;
    // The window lies behind the slot here, so taking it out does not shift the slot.
    windows_.erase(it);
  }
  Insert(slot, window);
  ui_redraw_all();
  // The list is in its new order before any event goes out, so a handler that asks for the front
  // window gets the new one.
  if (previous && previous != window) previous->Event(UI_EVENT(S_NON_CURRENT));
  if (!attached) window->Event(UI_EVENT(S_INITIALIZE));
  // The handler of S_INITIALIZE may have closed the window, so it is looked up again before it
  // becomes current.
  if (Contains(window)) window->Event(UI_EVENT(S_CURRENT));
  return window;
}

std::unique_ptr<UI_WINDOW_OBJECT> UI_WINDOW_MANAGER::Subtract(UI_WINDOW_OBJECT* window) {
  if (!Contains(window)) return nullptr;
  Detach(window);
  // Detach leaves the modal list alone, so this test still recognises a running window. Its
  // Execute loop then finds it no longer attached and stops.
  if (IsModal(window)) return nullptr;
  return std::unique_ptr<UI_WINDOW_OBJECT>(window);
}

void UI_WINDOW_MANAGER::Detach(UI_WINDOW_OBJECT* window) {
  auto it = Find(window);
  if (it == windows_.end()) return;
  // Has to be worked out before the erase; afterwards the front slot belongs to the next window.
  const bool was_front = static_cast<std::size_t>(it - windows_.begin()) == FrontSlot();
  windows_.erase(it);
  std::erase(popups_, window);
  ui_redraw_all();
  const std::size_t slot = FrontSlot();
  if (was_front && slot < windows_.size()) windows_[slot]->Event(UI_EVENT(S_CURRENT));
}

void UI_WINDOW_MANAGER::Center(UI_WINDOW_OBJECT* window) {
  if (!window) return;
  // Without the limit, a window 100 wide on 80 columns would start at column -10.
  const int width = std::min(window->relative.Width(), Columns());
  const int height = std::min(window->relative.Height(), Lines());
  window->relative.left = (Columns() - width) / 2;
  window->relative.top = (Lines() - height) / 2;
  // Edges are inclusive: a width of 41 on 80 columns gives left 19 and right 59, leaving 19 free
  // columns on the left and 20 on the right.
  window->relative.right = window->relative.left + width - 1;
  window->relative.bottom = window->relative.top + height - 1;
  if (auto* frame = dynamic_cast<UIW_WINDOW*>(window)) frame->MarkCentred();
  ui_redraw_all();
}

void UI_WINDOW_MANAGER::ScreenResized() {
  // The windows hear of it at once, also those behind a modal window, so that whatever is drawn
  // next shows each of them laid out for the new size.
  const std::vector<UI_OBJECT_HANDLE> windows = windows_;
  // Walks a copy, because a handler of S_CHANGED may attach or close windows. Those gone in the
  // meantime fail the Contains test.
  for (UI_WINDOW_OBJECT* window : windows) {
    if (!Contains(window)) continue;
    // A window that fills the area changes size with the display though its own region stays the
    // same, so it counts as changed from the start.
    bool changed = window->FillsArea();
    if (auto* frame = dynamic_cast<UIW_WINDOW*>(window)) {
      // FitInto stands on the left so that it runs in any case; the other way round, a window
      // already counted as changed would skip it.
      changed = frame->FitInto(Columns(), Lines()) || changed;
    } else {
      const UI_REGION fitted = ui_fit_region(window->relative, Columns(), Lines(), false);
      changed = changed || fitted != window->relative;
      window->relative = fitted;
    }
    if (changed) window->Event(UI_EVENT(S_CHANGED));
  }
  ui_redraw_all();
}

// The newest pop-up goes to the head of the window list but to the end of the pop-up list. No
// S_NON_CURRENT is sent, so the window behind is not told that it lost its place.
void UI_WINDOW_MANAGER::AddPopup(UIW_WINDOW* popup) {
  if (!popup) return;
  Insert(0, popup);
  popups_.push_back(popup);
  ui_redraw_all();
  popup->Event(UI_EVENT(S_INITIALIZE));
}

void UI_WINDOW_MANAGER::ClosePopup(UIW_WINDOW* popup) {
  if (!IsPopup(popup)) return;
  std::erase(popups_, popup);
  std::erase(windows_, popup);
  // The pop-up may be closing itself from its own handler, so it has to outlive this call. It is
  // kept here until Event next starts.
  retired_.emplace_back(popup);
  ui_redraw_all();
}

void UI_WINDOW_MANAGER::ClosePopupsWithin(const UI_WINDOW_OBJECT* window) {
  // ClosePopup changes the member list, so the loop needs its own copy. The pointers in it stay
  // valid because closing only retires the pop-ups.
  const std::vector<UIW_WINDOW*> open = popups_;
  for (UIW_WINDOW* popup : open) {
    if (popup->popupOwner && popup->popupOwner->Inside(window)) ClosePopup(popup);
  }
}

std::vector<UIW_WINDOW*> UI_WINDOW_MANAGER::Popups(const UI_WINDOW_OBJECT* owner) const {
  std::vector<UIW_WINDOW*> found;
  for (UIW_WINDOW* popup : popups_) {
    if (popup->popupOwner == owner) found.push_back(popup);
  }
  return found;
}

int UI_WINDOW_MANAGER::Execute(UIW_WINDOW* window) {
  if (!window) return CMD_CANCEL;
  while (!popups_.empty()) ClosePopup(popups_.back());
  if (display_) display_->ModalStart(*window);
  UI_EVENT_MANAGER* events = ui_event_manager;
  // The events that were waiting belong to the windows behind: they run after the modal window.
  std::deque<UI_EVENT> waiting;
  if (events) waiting = events->TakeAll();
  window->SetRunningModal(true);
  // Entered as modal before it is attached, so code run by its S_INITIALIZE already finds it
  // through Modal.
  modal_.push_back(window);
  // The plain pointer says nothing about deletion; this handle does, and it is tested before the
  // window is touched again.
  const UI_OBJECT_HANDLE watched(window);
  Add(window);
  // A window deleted while it runs leaves the modal windows (WindowGone): its run ends.
  auto running = [&]() { return watched && IsModal(window); };
  // Three things end the run: the window is deleted, it has a result, or it has been detached by
  // someone else.
  while (running() && window->ModalResult() == 0 && Contains(window)) {
    UI_EVENT event;
    if (!events || events->Get(event, true) != 0) {
      window->EndModal(CMD_CANCEL);  // the input has ended
      break;
    }
    Event(event);
  }
  int result = CMD_CANCEL;
  // A window deleted while it ran off the screen leaves nothing behind either.
  std::erase_if(modal_, [](const UI_HANDLE<UIW_WINDOW>& held) { return held.Get() == nullptr; });
  if (running()) {
    if (window->ModalResult() != 0) result = window->ModalResult();
    window->SetRunningModal(false);
    // Leaves the modal list before Detach, which then treats it as an ordinary window and can pass
    // S_CURRENT to the one behind.
    std::erase_if(modal_, [&](const UI_HANDLE<UIW_WINDOW>& held) { return held.Get() == window; });
    Detach(window);
  }
  if (events) {
    std::deque<UI_EVENT> after = events->TakeAll();
    // The order is by age: events from before the run, those held back during it, then those left
    // in the queue. With a waiting, b held and c left over, the queue gets a, b, c. If an outer
    // modal run is still on, Event holds back again what it must not see yet.
    waiting.insert(waiting.end(), held_.begin(), held_.end());
    held_.clear();
    waiting.insert(waiting.end(), after.begin(), after.end());
    events->PutFront(std::move(waiting));
  }
  return result;
}

int UI_WINDOW_MANAGER::Close(UI_WINDOW_OBJECT* window) {
  if (!Contains(window)) {  // a child window: its frame lets it go
    UI_WINDOW_OBJECT* parent = window->Parent();
    const UI_OBJECT_HANDLE watched(window);
    window->Event(UI_EVENT(S_DEINITIALIZE));
    // The handler may have deleted the child, moved it to another parent or taken its window off
    // the screen; in each case there is nothing left to remove here.
    if (!watched || window->Parent() != parent || !parent || !Contains(window->Root())) return 0;
    parent->Subtract(window).reset();
    return 0;
  }
  if (IsPopup(window)) {
    ClosePopup(static_cast<UIW_WINDOW*>(window));
    return 0;
  }
  if (IsModal(window)) {
    static_cast<UIW_WINDOW*>(window)->CloseModal();  // the run ends; its caller keeps the window
    return 0;
  }
  if (window == screenID) return Event(UI_EVENT(L_EXIT_FUNCTION));  // leaving the program
  window->Event(UI_EVENT(S_DEINITIALIZE));
  if (!Contains(window)) return 0;
  Subtract(window).reset();
  // S_NO_OBJECT tells the caller that the last window has closed.
  return windows_.empty() ? S_NO_OBJECT : 0;
}

int UI_WINDOW_MANAGER::MouseEvent(const UI_EVENT& event) {
  // A press belongs to no object until a window's object takes it.
  if (event.type == L_BEGIN_SELECT) ui_note_pressed(nullptr);
  UI_WINDOW_OBJECT* under = nullptr;
  // Goes by the order on screen, not the list order, since the main window lies behind the others
  // even while it is the front window.
  for (UI_WINDOW_OBJECT* window : Stacking()) {
    if (window->ScreenClip().Overlap(event.position)) {
      under = window->Root();  // a floating child window: its main window
      break;
    }
  }
  if (!popups_.empty()) {
    // A press outside the pop-ups goes to the innermost one, which closes.
    if (under && IsPopup(under)) return under->Event(event);
    return popups_.back()->Event(event);
  }
  if (UIW_WINDOW* modal = Modal()) {
    if (under == modal) return modal->Event(event);
    // Only a press beeps; other mouse events outside the modal window are dropped silently.
    if (event.type == L_BEGIN_SELECT) ui_beep();
    return 0;
  }
  if (!under) return 0;
  if (event.type == L_BEGIN_SELECT && under != First()) Add(under);
  // Bringing the window forward sent events whose handlers may have closed it, so it is checked
  // before it gets the press.
  return Contains(under) ? under->Event(event) : 0;
}

int UI_WINDOW_MANAGER::Event(const UI_EVENT& event) {
  retired_.clear();  // the pop-ups closed while the last event ran
  if (windows_.empty()) return S_NO_OBJECT;
  UIW_WINDOW* modal = Modal();
  if (event.Gone()) return 0;  // its window or object has gone: the event is nobody's
  if (event.target) {
    if (!Contains(event.target->Root())) return 0;  // a window no longer on the screen
    // Events for the modal window, for objects inside it and for pop-ups pass; the rest are held
    // back.
    if (modal && !event.target->Inside(modal) && !IsPopup(event.target->Root())) {
      // It waits for the modal window to end (a timer's tick once).
      const bool again = event.type == E_TIMER && std::any_of(held_.begin(), held_.end(), [&](const UI_EVENT& held) {
                           return held.type == E_TIMER && held.target == event.target;
                         });
      // If a timer behind a dialog ticks three times for one target, a single tick is kept and
      // handled after the run.
      if (!again) held_.push_back(event);
      return 0;
    }
    if (event.type == S_CLOSE) return Close(event.target);
    return event.target->Event(event);
  }
  switch (event.type) {
    case L_EXIT_FUNCTION:
      if (modal || !popups_.empty()) return 0;
      if (!exitFunction) return L_EXIT;
      // Any answer of the exit function other than L_EXIT means the program goes on.
      return exitFunction() == L_EXIT ? L_EXIT : S_CONTINUE;
    case S_CLOSE:
      // The limit matters when only pop-ups are attached: with a single one the front slot is 1,
      // and index 0 is used instead.
      return Close(modal ? modal : windows_[std::min(FrontSlot(), windows_.size() - 1)].Get());
    default:
      break;
  }
  if (ui_mouse_event(event.type)) return MouseEvent(event);
  if (ui_key_event(event.type)) return InputWindow()->Event(event);
  if (modal) return modal->Event(event);
  // The front window first; what it does not know goes to the windows behind it.
  std::vector<UI_OBJECT_HANDLE> windows;
  // Takes handles to the windows before any handler runs, since handlers may change the list.
  // Pop-ups are left out; the first answer other than S_UNKNOWN ends the round.
  for (UI_WINDOW_OBJECT* window : windows_) {
    if (!IsPopup(window)) windows.push_back(window);
  }
  for (UI_WINDOW_OBJECT* window : windows) {
    if (!Contains(window)) continue;
    const int answer = window->Event(event);
    if (answer != S_UNKNOWN) return answer;
  }
  return S_UNKNOWN;
}
