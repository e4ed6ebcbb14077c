#pragma once
// The window base of every program window but the main window: loads its layout by name from
// the window file, or starts empty for windows built in code; the child walks over a window's
// objects; and the small helpers every window uses.

#include <functional>
#include <string>

#include "kit/window.h"

class C_WINDOW : public UIW_WINDOW {
 public:
  // Loads the window of that name from the kit's default storage. The derived constructor runs
  // CheckLoaded() before its own set-up.
  explicit C_WINDOW(const std::string& name);
  // An empty window of that geometry (no minimise object).
  C_WINDOW(int left, int top, int width, int height, std::uint16_t wo_flags, std::uint16_t wo_advanced_flags,
           std::int16_t help_context);
  ~C_WINDOW() override = default;

  // The kit's window events; on S_INITIALIZE, once the kit has initialised the window, Fill puts
  // what it shows into its objects. The help command (a Help button, F1) opens the context help
  // window of the window's topic.
  int Event(const UI_EVENT& event) override;
  // Events of children that have no field editor, handed on by the user function "callback"; a
  // window that takes none of them answers 0.
  virtual int ObjectHook(UI_WINDOW_OBJECT*, UI_EVENT&, int) { return 0; }
  // An accepted edit in the window changed the data (forms keep a modified flag).
  virtual void NoteModified() {}

  // The load-failure test: when the default storage has an error or the window did not read,
  // shows message 11, marks the window failed and answers false.
  bool CheckLoaded();
  // The test of the children a window needs: answers `found`; when they are not all there, shows
  // message 11 and marks the window failed.
  bool PartsFound(bool found);
  // Negates the value of a scroll-bar child (0 vertical, 1 horizontal) and answers it.
  int ToggleScrollBar(int which);

  int failed = 0;
  UI_WINDOW_OBJECT* verticalScrollBar = nullptr;
  UI_WINDOW_OBJECT* horizontalScrollBar = nullptr;

 protected:
  virtual void Fill() {}

 private:
  void FindScrollBars();
};

// True when the default storage has an error or the window carries the read-error status.
bool window_load_failed(const UI_WINDOW_OBJECT& window);

// A list of choices starts on its current item when `offered` takes it, else on the first item
// that it takes; the choice is made as the window opens, with no event.
void start_on_offered(UI_WINDOW_OBJECT& choices, const std::function<bool(const UI_WINDOW_OBJECT&)>& offered);

// A depth-first walk over a window's children to nesting depth 2, entering groups (or, for
// C_GROUP_ITERATOR, table records). Group objects are answered as well as their children.
class C_CHILD_ITERATOR {
 public:
  explicit C_CHILD_ITERATOR(UI_WINDOW_OBJECT* window, int enter_type = ID::GROUP) : window_(window), enter_type_(enter_type) {}
  UI_WINDOW_OBJECT* First();
  UI_WINDOW_OBJECT* Next();

 private:
  UI_WINDOW_OBJECT* window_;
  int enter_type_;
  UI_WINDOW_OBJECT* cursor_[3] = {nullptr, nullptr, nullptr};
  int depth_ = 0;
};

class C_GROUP_ITERATOR : public C_CHILD_ITERATOR {
 public:
  explicit C_GROUP_ITERATOR(UI_WINDOW_OBJECT* window) : C_CHILD_ITERATOR(window, ID::TABLE_RECORD) {}
};

// Decimal value of a leading number (0 when there is none; out-of-range values are clamped).
long text_to_long(const char* text);
