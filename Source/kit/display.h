#pragma once
// Displays: what shows the screen grid and turns input into kit events. Views draw themselves
// into the grid (screen.h); at each refresh the display draws the views that changed (every window
// when the screen changed as a whole), places the caret of the focused object, and shows the
// result. The terminal display sends the changed cells to the terminal; the headless display keeps
// the grid for tests to read, takes its input from a script and answers message boxes from one.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kit/event.h"
#include "kit/screen.h"

class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;
class UI_WINDOW_OBJECT;

class UI_DISPLAY {
 public:
  UI_DISPLAY() = default;
  // A display that learns its size later starts with a grid of that size (see Resize).
  UI_DISPLAY(int columns, int lines) : grid(columns, lines) {}
  virtual ~UI_DISPLAY() = default;
  int Columns() const { return grid.Columns(); }
  int Lines() const { return grid.Lines(); }
  // Character cells are the unit of every region.
  static constexpr int cellWidth = 1, cellHeight = 1;

  // Draws what changed and shows it.
  virtual void Refresh();
  // Reads input and puts it on the queue as kit events. With `wait`, blocks up to timeout_ms
  // (-1: until input comes). Answers false when the input has ended.
  virtual bool Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) = 0;
  virtual void Beep() {}
  // Whether the display can show the double-byte (Chinese) characters of the window file's
  // encoding: a terminal cannot when its locale's character set has no form for them.
  virtual bool ShowsChinese() const { return true; }
  // Called when the mouse image changes.
  virtual void MouseImage(int image);
  // Called before a window runs modally.
  virtual void ModalStart(UI_WINDOW_OBJECT& window) { (void)window; }
  // The next refresh draws every window.
  void RedrawAll() { redraw_all_ = true; }
  // A new screen size: the windows stay on the screen (UI_WINDOW_MANAGER::ScreenResized) and
  // everything is drawn again.
  void Resize(int columns, int lines);

  UI_CELL_GRID grid;
  UI_WINDOW_MANAGER* windowManager = nullptr;
  int mouse_image = DM_VIEW;
  int refreshes = 0;

 protected:
  // Brings the grid up to date (drawing only) and places the caret.
  void Draw();

 private:
  void DrawAll();
  // Draws the damaged views; false when that cannot be done without drawing everything.
  bool DrawDamage();
  void PlaceCaret();

  bool redraw_all_ = true;
};

// The display for tests: input comes from a script of events (one per Poll). Message boxes answer
// from their own script (OK when it is empty) and are recorded with the screen under them; with
// `scriptedBoxes` off they take the input script like any window.
class UI_HEADLESS_DISPLAY : public UI_DISPLAY {
 public:
  UI_HEADLESS_DISPLAY(int columns = 80, int lines = 25) { Resize(columns, lines); }
  bool Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) override;
  void Beep() override { ++beeps; }
  bool ShowsChinese() const override { return showsChinese; }
  void ModalStart(UI_WINDOW_OBJECT& window) override;

  std::deque<UI_EVENT> input;
  std::deque<bool> answers;
  bool scriptedBoxes = true;
  struct BOX {
    std::string caption, text;
    bool ok_cancel;
    std::string screen;  // the screen under the box
    bool system_text;    // the text is a text of the system (UTF-8)
  };
  std::vector<BOX> boxes;
  int beeps = 0;
  bool showsChinese = true;
};
