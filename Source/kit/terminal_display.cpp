#include "kit/terminal_display.h"

#include <curses.h>

#include <csignal>
#include <cstdio>

#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/window_manager.h"

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void request_stop(int) { stop_requested = 1; }

attr_t curses_attr(std::uint8_t attr) {
  attr_t a = A_NORMAL;
  if (attr & ATTR::REVERSE) a |= A_REVERSE;
  if (attr & ATTR::BOLD) a |= A_BOLD;
  if (attr & ATTR::UNDERLINE) a |= A_UNDERLINE;
  if (attr & ATTR::DIM) a |= A_DIM;
  return a;
}

constexpr const char* MOTION_ON = "\033[?1003h";
constexpr const char* MOTION_OFF = "\033[?1003l";

}  // namespace

UI_TERMINAL_DISPLAY::UI_TERMINAL_DISPLAY() {
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) return;
  screen_ = screen;
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION, nullptr);
  mouseinterval(0);
  std::fputs(MOTION_ON, stdout);
  std::fflush(stdout);
  std::signal(SIGTERM, request_stop);
  std::signal(SIGHUP, request_stop);
  int lines = 0, columns = 0;
  getmaxyx(stdscr, lines, columns);
  grid.Resize(columns, lines);
  ok_ = true;
}

UI_TERMINAL_DISPLAY::~UI_TERMINAL_DISPLAY() {
  if (!screen_) return;
  std::fputs(MOTION_OFF, stdout);
  std::fflush(stdout);
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
}

void UI_TERMINAL_DISPLAY::Show() {
  for (int line = 0; line < grid.Lines(); ++line) {
    for (int column = 0; column < grid.Columns(); ++column) {
      const UI_CELL& cell = grid.At(column, line);
      if (cell.continuation) continue;
      wchar_t text[2] = {cell.ch, 0};
      cchar_t cc;
      setcchar(&cc, text, curses_attr(cell.attr), 0, nullptr);
      mvadd_wch(line, column, &cc);
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void UI_TERMINAL_DISPLAY::Refresh() {
  if (!ok_) return;
  UI_DISPLAY::Refresh();
  Show();
}

void UI_TERMINAL_DISPLAY::Beep() {
  if (ok_) beep();
}

void UI_TERMINAL_DISPLAY::MouseImage(int image) {
  UI_DISPLAY::MouseImage(image);
  Refresh();  // the busy mark shows at once, not only when the program next waits
}

bool UI_TERMINAL_DISPLAY::ReadInput(int timeout_ms, int& code, bool& function_key) {
  // Waiting happens in short slices so that a request to stop is seen.
  for (int waited = 0;;) {
    if (stop_requested) return false;
    const int slice = timeout_ms < 0 ? 200 : std::min(200, timeout_ms - waited);
    timeout(slice < 0 ? 0 : slice);
    wint_t wch = 0;
    const int rc = get_wch(&wch);
    if (rc == KEY_CODE_YES || rc == OK) {
      code = static_cast<int>(wch);
      function_key = rc == KEY_CODE_YES;
      return true;
    }
    waited += slice;
    if (timeout_ms >= 0 && waited >= timeout_ms) return false;
  }
}

bool UI_TERMINAL_DISPLAY::Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) {
  if (!ok_) return false;
  int code = 0;
  bool function_key = false;
  if (!ReadInput(wait ? timeout_ms : 0, code, function_key)) return !stop_requested;
  UI_EVENT event;
  if (function_key) {
    switch (code) {
      case KEY_MOUSE: {
        MEVENT mouse{};
        if (getmouse(&mouse) != OK) return true;
        event.position = {mouse.x, mouse.y};
        if (mouse.bstate & BUTTON1_PRESSED) {
          event.type = L_BEGIN_SELECT;
        } else if (mouse.bstate & BUTTON1_RELEASED) {
          event.type = L_END_SELECT;
        } else {
          event.type = E_SYSTEM;
          event.raw = WM_MOUSEMOVE;
        }
        break;
      }
      case KEY_RESIZE: {
        int lines = 0, columns = 0;
        getmaxyx(stdscr, lines, columns);
        grid.Resize(columns, lines);
        event.type = S_REDISPLAY;
        break;
      }
      case KEY_BTAB: event.type = L_PREVIOUS; break;
      case KEY_ENTER: event.type = L_SELECT; break;
      case KEY_UP: event.type = L_UP; break;
      case KEY_DOWN: event.type = L_DOWN; break;
      case KEY_LEFT: event.type = L_LEFT; break;
      case KEY_RIGHT: event.type = L_RIGHT; break;
      default:
        if (code == KEY_F(10)) {
          event.type = L_MENU;
        } else if (code == KEY_F(1)) {
          event.type = CMD_HELP;
        } else {
          return true;
        }
    }
  } else {
    switch (code) {
      case '\t': event.type = L_NEXT; break;
      case '\r':
      case '\n': event.type = L_SELECT; break;
      case 27: event.type = L_CANCEL; break;
      case 3:   // Ctrl-C
      case 17:  // Ctrl-Q
        event.type = L_EXIT_FUNCTION;
        break;
      default:
        event.type = E_KEY;
        event.key = code;
    }
  }
  manager.Put(event);
  return true;
}

bool UI_TERMINAL_DISPLAY::MessageBox(const std::string& caption, const std::string& text, bool ok_cancel) {
  if (!ok_) return true;
  int focus = 0;
  for (;;) {
    UI_DISPLAY::Refresh();
    const UI_MESSAGE_BOX_LAYOUT layout = ui_draw_message_box(grid, caption, text, ok_cancel, focus);
    Show();
    int code = 0;
    bool function_key = false;
    if (!ReadInput(-1, code, function_key)) return !ok_cancel;  // the terminal is gone
    if (function_key) {
      if (code == KEY_MOUSE) {
        MEVENT mouse{};
        if (getmouse(&mouse) != OK || !(mouse.bstate & BUTTON1_PRESSED)) continue;
        const UI_POSITION at{mouse.x, mouse.y};
        if (layout.ok.Overlap(at)) return true;
        if (ok_cancel && layout.cancel.Overlap(at)) return false;
      } else if (code == KEY_LEFT || code == KEY_RIGHT || code == KEY_BTAB) {
        if (ok_cancel) focus = 1 - focus;
      } else if (code == KEY_ENTER) {
        return focus == 0;
      } else if (code == KEY_RESIZE) {
        int lines = 0, columns = 0;
        getmaxyx(stdscr, lines, columns);
        grid.Resize(columns, lines);
      }
      continue;
    }
    switch (code) {
      case '\r':
      case '\n':
        return focus == 0;
      case '\t':
        if (ok_cancel) focus = 1 - focus;
        break;
      case 27:
        return !ok_cancel;
      case 'o':
      case 'O':
        return true;
      case 'c':
      case 'C':
        if (ok_cancel) return false;
        break;
      default:
        break;
    }
  }
}
