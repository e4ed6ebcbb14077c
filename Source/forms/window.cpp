/*
 * Common ground for the program's windows and walks over their children. A C_WINDOW looks up its
 * scroll bars while it is constructed, answers help requests itself and passes other events to the
 * kit. Load checks end in PartsFound, which tells the user and marks the window as failed.
 */
#include "forms/window.h"

#include <cstdlib>

#include "forms/help_window.h"
#include "kit/data_file.h"
#include "kit/kit.h"
#include "services/message_numbers.h"
#include "services/messages.h"

bool window_load_failed(const UI_WINDOW_OBJECT& window) {
  const C_DATA_FILE* storage = ui_default_storage();
  return !storage || storage->Error() != 0 || (window.woStatus & WOS_READ_ERROR) != 0;
}

void start_on_offered(UI_WINDOW_OBJECT& choices, const std::function<bool(const UI_WINDOW_OBJECT&)>& offered) {
  // A current choice that is offered stays; otherwise the first offered one in list order is
  // taken, and with none offered nothing changes.
  if (choices.Current() && offered(*choices.Current())) return;
  for (UI_WINDOW_OBJECT* item = choices.First(); item; item = item->Next()) {
    if (offered(*item)) {
      choices.Add(item);
      return;
    }
  }
}

C_WINDOW::C_WINDOW(const std::string& name) : UIW_WINDOW(name) { FindScrollBars(); }

C_WINDOW::C_WINDOW(int left, int top, int width, int height, std::uint16_t wo_flags, std::uint16_t wo_advanced_flags,
                   std::int16_t help_context)
    : UIW_WINDOW(left, top, width, height, wo_flags, wo_advanced_flags, help_context) {
  FindScrollBars();
}

void C_WINDOW::FindScrollBars() {
  verticalScrollBar = FindChild("NUMID_VT_SCROLL");
  horizontalScrollBar = FindChild("NUMID_HZ_SCROLL");
}

int C_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == CMD_HELP) {
    show_focus_help(*this);  // the window's Help button, or F1 in it
    return 0;
  }
  const int answer = UIW_WINDOW::Event(event);
  // Fill runs after the kit has handled the initialization, and the kit's answer is returned
  // whatever Fill does.
  if (event.type == S_INITIALIZE) Fill();
  return answer;
}

bool C_WINDOW::CheckLoaded() { return PartsFound(!window_load_failed(*this)); }

bool C_WINDOW::PartsFound(bool found) {
  // Success leaves `failed` as it was, so an earlier failure stays recorded.
  if (found) return true;
  message_box_format(MSG_WINDOW_NOT_LOADED, 0);
  failed = 1;
  return false;
}

int C_WINDOW::ToggleScrollBar(int which) {
  UI_WINDOW_OBJECT* bar = which == 0 ? verticalScrollBar : horizontalScrollBar;
  long value = 0;
  if (bar) bar->Information(I_GET_VALUE, &value);
  // Any nonzero value turns to 0; without a bar the answer is 1 every time.
  value = value == 0 ? 1 : 0;
  if (bar) bar->Information(I_SET_VALUE, &value);
  return static_cast<int>(value);
}

UI_WINDOW_OBJECT* C_CHILD_ITERATOR::First() {
  depth_ = 0;
  cursor_[0] = window_ ? window_->First() : nullptr;
  cursor_[1] = cursor_[2] = nullptr;
  return Next();
}

UI_WINDOW_OBJECT* C_CHILD_ITERATOR::Next() {
  // Climb out of exhausted levels.
  while (!cursor_[depth_] && depth_ > 0) --depth_;
  UI_WINDOW_OBJECT* answer = cursor_[depth_];
  if (!answer) return nullptr;
  if (answer->TypeID() == enter_type_ && depth_ < 2 && answer->First()) {
    // The next sibling is saved before descending, so the walk resumes there once the children run
    // out. Parents come before their children, and an object at depth 2 is answered but not
    // entered.
    cursor_[depth_] = answer->Next();
    ++depth_;
    cursor_[depth_] = answer->First();
  } else {
    cursor_[depth_] = answer->Next();
  }
  return answer;
}

// Null or text without a leading number gives 0, and "12ab" gives 12.
long text_to_long(const char* text) { return text ? std::strtol(text, nullptr, 10) : 0; }
