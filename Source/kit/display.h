#pragma once
// Displays: what draws the windows and turns input into kit events. The drawing itself goes into
// a grid of character cells; the terminal display copies the grid to the terminal, the headless
// display keeps it for tests to read.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kit/event.h"

class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;
class UI_WINDOW_OBJECT;

// Cell attributes.
namespace ATTR {
constexpr std::uint8_t NORMAL = 0, REVERSE = 1, BOLD = 2, UNDERLINE = 4, DIM = 8;
}

struct UI_CELL {
  wchar_t ch = L' ';
  std::uint8_t attr = ATTR::NORMAL;
  bool continuation = false;  // the right half of a double-width character
};

class UI_CELL_GRID {
 public:
  UI_CELL_GRID(int columns = 80, int lines = 25) { Resize(columns, lines); }
  void Resize(int columns, int lines);
  void Clear();
  int Columns() const { return columns_; }
  int Lines() const { return lines_; }
  // Writes text (in the window file's encoding) from a cell, clipped to [column, limit].
  // Answers the column behind the text.
  int Put(int column, int line, const std::string& text, std::uint8_t attr, int limit = -1);
  void PutWide(int column, int line, const std::wstring& text, std::uint8_t attr, int limit = -1);
  void Fill(const UI_REGION& region, wchar_t ch, std::uint8_t attr);
  void Box(const UI_REGION& region, std::uint8_t attr);
  const UI_CELL& At(int column, int line) const { return cells_[static_cast<std::size_t>(line * columns_ + column)]; }
  // One line as UTF-8 (a double-width character once), for tests and screen dumps.
  std::string Line(int line) const;
  std::string Dump() const;

 private:
  int columns_ = 0, lines_ = 0;
  std::vector<UI_CELL> cells_;
};

// Where the buttons of a drawn message box lie, for mouse input.
struct UI_MESSAGE_BOX_LAYOUT {
  UI_REGION box, ok, cancel;
};

class UI_DISPLAY {
 public:
  virtual ~UI_DISPLAY() = default;
  int Columns() const { return grid.Columns(); }
  int Lines() const { return grid.Lines(); }
  // Character cells are the unit of every region.
  static constexpr int cellWidth = 1, cellHeight = 1;

  // Draws every window of the window manager (and the busy mark) into the grid and shows it.
  virtual void Refresh();
  // Reads input and puts it on the queue as kit events. With `wait`, blocks up to timeout_ms
  // (-1: until input comes). Answers false when the input has ended.
  virtual bool Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) = 0;
  // A modal box: answers true for OK.
  virtual bool MessageBox(const std::string& caption, const std::string& text, bool ok_cancel) = 0;
  virtual void Beep() {}
  // Called when the mouse image changes.
  virtual void MouseImage(int image) { mouse_image = image; }

  UI_CELL_GRID grid;
  UI_WINDOW_MANAGER* windowManager = nullptr;
  int mouse_image = DM_VIEW;
  int refreshes = 0;
};

// Draws the windows of the window manager, back to front, into the grid.
void ui_draw_screen(UI_CELL_GRID& grid, UI_WINDOW_MANAGER& manager, int mouse_image);
// Draws a message box over the grid; focus 0 is OK, 1 Cancel.
UI_MESSAGE_BOX_LAYOUT ui_draw_message_box(UI_CELL_GRID& grid, const std::string& caption, const std::string& text,
                                          bool ok_cancel, int focus);

// The display for tests: input comes from a script of events, message boxes answer from a
// script (OK when it is empty) and are recorded.
class UI_HEADLESS_DISPLAY : public UI_DISPLAY {
 public:
  UI_HEADLESS_DISPLAY(int columns = 80, int lines = 25) { grid.Resize(columns, lines); }
  bool Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) override;
  bool MessageBox(const std::string& caption, const std::string& text, bool ok_cancel) override;
  void Beep() override { ++beeps; }

  std::deque<UI_EVENT> input;  // handed out one per Poll
  std::deque<bool> answers;
  struct BOX {
    std::string caption, text;
    bool ok_cancel;
    std::string screen;  // the screen under the box
  };
  std::vector<BOX> boxes;
  int beeps = 0;
};
