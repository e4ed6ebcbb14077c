#pragma once
// The terminal display on ncursesw: sends the changed cells of the grid to the terminal (codes of
// the window file's encoding turned into the terminal's characters, frames into its line-drawing
// characters, tones into colour pairs where it has colours), places the terminal's cursor
// at the caret, and turns keys, mouse reports and size changes into kit events.
//
// Keys: Tab / Shift-Tab move the focus, Enter selects, Escape cancels, F1 asks for help, F10
// opens the menu bar (Ctrl-F10 maximises a window or restores it), Alt with a letter opens a
// menu, the arrows, Home, End, PgUp, PgDn, Insert, Delete and Backspace edit and move (with
// Shift, Alt or Ctrl held too: Alt and the down arrow open a drop-down list), Ctrl-C and Ctrl-Q
// ask to leave the program. Typed characters reach the focused object as the terminal sends them
// (a field of the window file's encoding refuses those without a form there); the numeric keypad
// types what its keys bear, also in the application mode the display puts it in. What the terminal
// sends as a control sequence is read whole, however long, and none of its bytes is typed: ESC [
// and ESC O to the sequence's final byte, ESC ], ESC P, ESC _ and ESC ^ (a title, a report) to BEL
// or the string's terminator. A key or sequence the kit does not use rings the bell once. The
// mouse presses, releases, double-clicks and turns its wheel.

#include <string>
#include <string_view>

#include "kit/display.h"

// What becomes of one key that curses read (a character, or with `function_key` a curses key
// code): a kit event, or a key the kit does not use.
enum class UI_TERMINAL_KEY { USED, UNUSED };
UI_TERMINAL_KEY ui_terminal_key(int code, bool function_key, UI_EVENT& event);
// The key curses names for a cursor, paging or editing key held with modifiers, which the terminal
// gives codes of its own ("kDN3": Alt and the down arrow, "kHOM5": Ctrl and Home): the key's event
// with the modifiers; any other name is a key the kit does not use.
UI_TERMINAL_KEY ui_terminal_named_key(std::string_view name, UI_EVENT& event);
// The key of a control sequence that curses did not know for the terminal (a TERM that does not
// match the terminal in use): the bytes after Escape, "[" or "O" first ("[4~", "OH", "[1;2A"; an
// "O" sequence with parameters reads as the "[" one does: "O1;5A"). The cursor, editing and
// paging keys, Shift-Tab, keypad Enter, F1 and F10 become their events, with the modifiers the
// sequence names; the application keypad's digits, point, comma, + - * / and '=' ("Op" to "Oy",
// "On", "Ol", "Ok", "Om", "Oj", "Oo", "OX") the characters they bear; any other sequence is a key
// the kit does not use, so that none of its bytes is typed into a field. A key curses knows by
// the sequence its terminal description gives it is read as that sequence.
UI_TERMINAL_KEY ui_terminal_sequence(const std::string& sequence, UI_EVENT& event);
// The kit event of a curses mouse report (its button state and cell): a press (data 1), a
// release, a wheel turn (data -1 up, +1 down) or a move.
void ui_terminal_mouse(unsigned long buttons, int column, int line, UI_EVENT& event);
// What the terminal shows in the two cells of a double-width code whose character it draws
// `width` cells wide (wcwidth): the character alone when it takes both cells (`second` 0). One
// the terminal draws one cell wide after all (a character the kit counts two cells in every locale,
// see ui_code_width) keeps its two cells, with a blank after it; one it cannot draw shows as '?'.
struct UI_TERMINAL_CELLS {
  char32_t first, second;
  bool operator==(const UI_TERMINAL_CELLS&) const = default;
};
UI_TERMINAL_CELLS ui_terminal_wide_cells(char32_t c, int width);

// How the terminal shows a cell's attributes (screen.h) where it has colours: the colour pair of
// its part of the screen, and what stays of the plain attributes beside it. The focused field
// (REVERSE) and disabled fields (DIM) within a window or a message box take pairs of their own,
// as the current item of a list or menu (ATTR::CURRENT) does; a cell without a tone keeps the
// terminal's colours and its plain attributes.
enum class UI_TERMINAL_PAIR { NONE, WINDOW, TITLE, FOCUS, CURRENT, DISABLED, MESSAGE };
struct UI_TERMINAL_LOOK {
  UI_TERMINAL_PAIR pair;
  std::uint8_t attr;  // the plain attributes (ATTR::REVERSE, BOLD, UNDERLINE, DIM) still shown
  bool operator==(const UI_TERMINAL_LOOK&) const = default;
};
UI_TERMINAL_LOOK ui_terminal_look(std::uint8_t attr);
// Whether the terminal shows colours: it has them and NO_COLOR (any value but an empty one) does
// not ask for none.
bool ui_terminal_colours(bool terminal_has_colours, const char* no_color);
// The line-drawing character of a frame cell (ATTR::FRAME): '-' and '|' the lines, '+' the corner
// it holds. Answers the character itself for any other cell.
char32_t ui_frame_char(const UI_CELL& cell);

class UI_TERMINAL_DISPLAY : public UI_DISPLAY {
 public:
  UI_TERMINAL_DISPLAY();
  // Restores the terminal.
  ~UI_TERMINAL_DISPLAY() override;
  // False when no terminal could be set up.
  bool Ok() const { return ok_; }

  void Refresh() override;
  bool Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) override;
  void Beep() override;
  bool ShowsChinese() const override;
  void MouseImage(int image) override;

 private:
  // Sends the changed cells to the terminal.
  void Flush();
  // Takes the terminal's size as curses knows it, when it differs from the grid's (or `always`):
  // the grid gets that size and everything is drawn again. True when it did.
  bool FollowSize(bool always);
  // Blanks of a window (ATTR::WINDOW), the cells most of a screen holds, are what the terminal
  // is given first and what the grid of what was sent holds, line by line: a flush then sends only
  // the cells that differ from them, not every cell of the screen.
  void StartBlank();
  // Reads one key or mouse report, waiting up to timeout_ms (-1: until one comes or the
  // program is asked to stop). False when nothing came.
  bool ReadInput(int timeout_ms, int& code, bool& function_key);
  bool KeyEvent(int code, bool function_key, UI_EVENT& event);
  // Reads the rest of a control sequence or string that curses passed on byte by byte, after the
  // byte behind Escape that `sequence` holds ("[", "O"; "]", "P", "_", "^" a string): ALONE when
  // that byte came alone (it is Alt with that key), WHOLE when `sequence` holds a whole sequence
  // short enough to be a key, DROPPED when what came was read and is no key (a string, a longer
  // sequence, or one cut off). Only the first bytes of a sequence are kept, nothing of a string.
  enum class SEQUENCE { ALONE, WHOLE, DROPPED };
  SEQUENCE ReadSequence(std::string& sequence);
  // Puts the events of the mouse reports curses has read, oldest first: a press and its release
  // that reach curses together (the program was busy when they came) are one run to it.
  void MouseEvents(UI_EVENT_MANAGER& manager);
  void MouseEvent(unsigned long buttons, UI_POSITION at, UI_EVENT& event);

  bool ok_ = false;
  bool colours_ = false;  // cells show in the colour pairs of their part of the screen
  void* screen_ = nullptr;
  UI_CELL_GRID shown_;  // what the terminal shows
  long long last_press_ms_ = 0;
  bool button_held_ = false;  // between a press and its release: moves drag
  UI_POSITION last_press_;
};
