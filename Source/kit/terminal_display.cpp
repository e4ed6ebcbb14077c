#include "kit/terminal_display.h"

#include <curses.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <span>
#include <vector>

#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "platform/terminal_locale.h"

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

// The colours of each pair (UI_TERMINAL_PAIR from WINDOW on): foreground, background.
struct PAIR_COLOURS {
  UI_TERMINAL_PAIR pair;
  short foreground, background;
};
constexpr PAIR_COLOURS pair_colours[] = {
    {UI_TERMINAL_PAIR::WINDOW, COLOR_WHITE, COLOR_BLUE},   {UI_TERMINAL_PAIR::TITLE, COLOR_YELLOW, COLOR_BLUE},
    {UI_TERMINAL_PAIR::FOCUS, COLOR_BLACK, COLOR_CYAN},    {UI_TERMINAL_PAIR::CURRENT, COLOR_BLACK, COLOR_GREEN},
    {UI_TERMINAL_PAIR::DISABLED, COLOR_CYAN, COLOR_BLUE},  {UI_TERMINAL_PAIR::MESSAGE, COLOR_BLACK, COLOR_WHITE},
};

// The curses form of one cell: a character, with the marks that combine with it when `marks` is
// given.
cchar_t curses_cell(char32_t c, std::uint8_t attr, bool colours, const UI_GLYPH* marks = nullptr) {
  wchar_t text[UI_SYSTEM_CHAR::MOST_SHOWN + 1] = {static_cast<wchar_t>(c)};
  for (std::size_t i = 1; marks && i < marks->size() && i < CCHARW_MAX; ++i) text[i] = static_cast<wchar_t>((*marks)[i]);
  // Runs of cells share their attribute: the curses form of the last one is kept.
  static struct {
    int attr = -1;
    bool colours = false;
    attr_t a = 0;
    short pair = 0;
  } last;
  if (last.attr != attr || last.colours != colours) {
    last.attr = attr;
    last.colours = colours;
    last.a = curses_attr(attr);
    last.pair = 0;
    if (colours) {
      const UI_TERMINAL_LOOK look = ui_terminal_look(attr);
      last.a = curses_attr(look.attr);
      last.pair = static_cast<short>(look.pair);
    }
  }
  cchar_t cell;
  setcchar(&cell, text, last.a, last.pair, nullptr);
  return cell;
}

void put_cell(int line, int column, char32_t c, std::uint8_t attr, bool colours, const UI_GLYPH* marks = nullptr) {
  const cchar_t cell = curses_cell(c, attr, colours, marks);
  mvadd_wch(line, column, &cell);
}

// A frame cell with the terminal's line-drawing character (its alternate character set, or the
// Unicode one in a UTF-8 locale; curses falls back to ASCII where the terminal has neither).
void put_frame(int line, int column, char32_t c, std::uint8_t attr, bool colours) {
  static const struct {
    char32_t c;
    const cchar_t* (*glyph)();
  } glyphs[] = {
      {U'\u2500', [] { return static_cast<const cchar_t*>(WACS_HLINE); }},
      {U'\u2502', [] { return static_cast<const cchar_t*>(WACS_VLINE); }},
      {U'\u250C', [] { return static_cast<const cchar_t*>(WACS_ULCORNER); }},
      {U'\u2510', [] { return static_cast<const cchar_t*>(WACS_URCORNER); }},
      {U'\u2514', [] { return static_cast<const cchar_t*>(WACS_LLCORNER); }},
      {U'\u2518', [] { return static_cast<const cchar_t*>(WACS_LRCORNER); }},
      {U'\u251C', [] { return static_cast<const cchar_t*>(WACS_LTEE); }},
      {U'\u2524', [] { return static_cast<const cchar_t*>(WACS_RTEE); }},
      {U'\u252C', [] { return static_cast<const cchar_t*>(WACS_TTEE); }},
      {U'\u2534', [] { return static_cast<const cchar_t*>(WACS_BTEE); }},
      {U'\u253C', [] { return static_cast<const cchar_t*>(WACS_PLUS); }},
  };
  for (const auto& glyph : glyphs) {
    if (glyph.c != c) continue;
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t a = 0;
    short ignored = 0;
    getcchar(glyph.glyph(), text, &a, &ignored, nullptr);
    const UI_TERMINAL_LOOK look = colours ? ui_terminal_look(attr) : UI_TERMINAL_LOOK{UI_TERMINAL_PAIR::NONE, attr};
    cchar_t cell;
    setcchar(&cell, text, a | curses_attr(look.attr), static_cast<short>(look.pair), nullptr);
    mvadd_wch(line, column, &cell);
    return;
  }
  put_cell(line, column, c, attr, colours);
}

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr const char* MOTION_ON = "\033[?1003h";
constexpr const char* MOTION_OFF = "\033[?1003l";
constexpr int DOUBLE_CLICK_MS = 400;

}  // namespace

// The grids are made at the terminal's size once it is known, not first at a default size.
UI_TERMINAL_DISPLAY::UI_TERMINAL_DISPLAY() : UI_DISPLAY(1, 1), shown_(1, 1) {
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
  colours_ = ui_terminal_colours(has_colors(), std::getenv("NO_COLOR"));
  if (colours_ && start_color() == OK) {
    for (const PAIR_COLOURS& colours : pair_colours) {
      init_pair(static_cast<short>(colours.pair), colours.foreground, colours.background);
    }
  } else {
    colours_ = false;
  }
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION, nullptr);
  mouseinterval(0);
  std::fputs(MOTION_ON, stdout);
  std::fflush(stdout);
  std::signal(SIGTERM, request_stop);
  std::signal(SIGHUP, request_stop);
  int lines = 0, columns = 0;
  getmaxyx(stdscr, lines, columns);
  Resize(columns, lines);
  shown_.Resize(columns, lines);
  StartBlank();
  ok_ = true;
}

UI_TERMINAL_DISPLAY::~UI_TERMINAL_DISPLAY() {
  if (!screen_) return;
  std::fputs(MOTION_OFF, stdout);
  std::fflush(stdout);
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
}

UI_TERMINAL_LOOK ui_terminal_look(std::uint8_t attr) {
  const std::uint8_t tone = attr & ATTR::TONE;
  const std::uint8_t plain = attr & (ATTR::BOLD | ATTR::UNDERLINE);
  if (tone == 0) return {UI_TERMINAL_PAIR::NONE, static_cast<std::uint8_t>(attr & ~(ATTR::TONE | ATTR::FRAME))};
  if (tone == ATTR::CURRENT) return {UI_TERMINAL_PAIR::CURRENT, plain};
  if (attr & ATTR::REVERSE) return {UI_TERMINAL_PAIR::FOCUS, plain};
  if (attr & ATTR::DIM) return {UI_TERMINAL_PAIR::DISABLED, plain};
  if (tone == ATTR::TITLE) return {UI_TERMINAL_PAIR::TITLE, static_cast<std::uint8_t>(plain | ATTR::BOLD)};
  if (tone == ATTR::MESSAGE) return {UI_TERMINAL_PAIR::MESSAGE, plain};
  return {UI_TERMINAL_PAIR::WINDOW, plain};
}

bool ui_terminal_colours(bool terminal_has_colours, const char* no_color) {
  return terminal_has_colours && !(no_color && *no_color);
}

char32_t ui_frame_char(const UI_CELL& cell) {
  if (!(cell.attr & ATTR::FRAME)) return ui_code_to_char(cell.code);
  if (cell.code == '-') return U'\u2500';
  if (cell.code == '|') return U'\u2502';
  const char32_t corner = cell.code == '+' ? ui_glyph(cell.glyph)[0] : 0;
  return corner != 0 ? corner : ui_code_to_char(cell.code);
}

UI_TERMINAL_CELLS ui_terminal_wide_cells(char32_t c, int width) {
  if (width == 2) return {c, 0};
  if (width != 1) return {U'?', U' '};
  return {c, U' '};
}

void UI_TERMINAL_DISPLAY::Flush() {
  grid.SendChanges(shown_, [this](int column, int line, const UI_CELL& cell) {
    const char32_t c = ui_code_to_char(cell.code);
    if (cell.attr & ATTR::FRAME) {
      put_frame(line, column, ui_frame_char(cell), cell.attr, colours_);
      return;
    }
    if (cell.glyph != 0) {
      const UI_GLYPH glyph = ui_glyph(cell.glyph);
      put_cell(line, column, glyph[0], cell.attr, colours_, &glyph);
      return;
    }
    if (ui_code_width(cell.code) == 1) {
      put_cell(line, column, c, cell.attr, colours_);
      return;
    }
    const UI_TERMINAL_CELLS shown = ui_terminal_wide_cells(c, wcwidth(static_cast<wchar_t>(c)));
    put_cell(line, column, shown.first, cell.attr, colours_);
    if (shown.second) put_cell(line, column + 1, shown.second, cell.attr, colours_);
  });
  if (grid.CaretVisible()) {
    move(grid.Caret().line, grid.Caret().column);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
  // Curses takes a size change that comes while it writes at once: the screen is drawn again at
  // the new size instead of waiting for the key that reports it.
  if (FollowSize(false)) {
    Draw();
    Flush();
  }
}

bool UI_TERMINAL_DISPLAY::FollowSize(bool always) {
  int lines = 0, columns = 0;
  getmaxyx(stdscr, lines, columns);
  if (!always && columns == Columns() && lines == Lines()) return false;
  Resize(columns, lines);
  // What the terminal shows starts anew, as the grid of what was sent does: the whole screen is
  // cleared at the next flush, so nothing of the old size stays standing.
  shown_.Resize(columns, lines);
  clear();
  StartBlank();
  return true;
}

void UI_TERMINAL_DISPLAY::StartBlank() {
  shown_.Fill(shown_.Bounds(), ATTR::WINDOW);
  const cchar_t blank = curses_cell(U' ', ATTR::WINDOW, colours_);
  for (int line = 0; line < shown_.Lines(); ++line) mvhline_set(line, 0, &blank, shown_.Columns());
}

void UI_TERMINAL_DISPLAY::Refresh() {
  if (!ok_) return;
  UI_DISPLAY::Refresh();
  Flush();
}

void UI_TERMINAL_DISPLAY::Beep() {
  if (ok_) beep();
}

bool UI_TERMINAL_DISPLAY::ShowsChinese() const { return terminal_locale().chinese; }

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

void ui_terminal_mouse(unsigned long buttons, int column, int line, UI_EVENT& event) {
  event.position = {column, line};
  if (buttons & BUTTON_SHIFT) event.modifiers |= KM_SHIFT;
  if (buttons & BUTTON_CTRL) event.modifiers |= KM_CTRL;
  if (buttons & BUTTON_ALT) event.modifiers |= KM_ALT;
  if (buttons & (BUTTON1_PRESSED | BUTTON1_CLICKED)) {
    event.type = L_BEGIN_SELECT;
    event.data = 1;
  } else if (buttons & BUTTON1_RELEASED) {
    event.type = L_END_SELECT;
  } else if (buttons & BUTTON4_PRESSED) {
    event.type = L_WHEEL;
    event.data = -1;
#ifdef BUTTON5_PRESSED
  } else if (buttons & BUTTON5_PRESSED) {
    event.type = L_WHEEL;
    event.data = 1;
#endif
  } else {
    event.type = E_SYSTEM;
    event.raw = WM_MOUSEMOVE;
  }
}

UI_TERMINAL_KEY ui_terminal_key(int code, bool function_key, UI_EVENT& event) {
  struct KEY {
    int code, type, modifiers;
  };
  static const KEY function_keys[] = {
      {KEY_BTAB, L_PREVIOUS, 0},      {KEY_ENTER, L_SELECT, 0},      {KEY_UP, L_UP, 0},
      {KEY_DOWN, L_DOWN, 0},          {KEY_LEFT, L_LEFT, 0},         {KEY_RIGHT, L_RIGHT, 0},
      {KEY_SR, L_UP, KM_SHIFT},       {KEY_SF, L_DOWN, KM_SHIFT},    {KEY_SLEFT, L_LEFT, KM_SHIFT},
      {KEY_SRIGHT, L_RIGHT, KM_SHIFT}, {KEY_HOME, L_HOME, 0},        {KEY_END, L_END, 0},
      {KEY_PPAGE, L_PGUP, 0},         {KEY_NPAGE, L_PGDN, 0},        {KEY_IC, L_INSERT, 0},
      {KEY_DC, L_DELETE, 0},          {KEY_BACKSPACE, L_BACKSPACE, 0}, {KEY_F(1), CMD_HELP, 0},
      {KEY_F(10), L_MENU, 0},         {KEY_F(34), L_MENU, KM_CTRL},  // Ctrl-F10
  };
  static const KEY control_keys[] = {
      {'\t', L_NEXT, 0},      {'\r', L_SELECT, 0},     {'\n', L_SELECT, 0},          {8, L_BACKSPACE, 0},
      {127, L_BACKSPACE, 0}, {27, L_CANCEL, 0},        {3, L_EXIT_FUNCTION, 0},  // Ctrl-C
      {17, L_EXIT_FUNCTION, 0},                                                   // Ctrl-Q
  };
  for (const KEY& k : function_key ? std::span<const KEY>(function_keys) : std::span<const KEY>(control_keys)) {
    if (k.code == code) {
      event.type = k.type;
      event.modifiers = k.modifiers;
      return UI_TERMINAL_KEY::USED;
    }
  }
  if (function_key || code < 0x20) return UI_TERMINAL_KEY::UNUSED;
  // Every character goes to the focused object: a field of system texts takes any, one of the
  // window file's encoding refuses one that has no form there.
  std::uint16_t key = 0;
  if (!ui_char_to_code(static_cast<char32_t>(code), key)) key = 0;
  event.type = E_KEY;
  event.key = key;
  event.character = static_cast<char32_t>(code);
  return UI_TERMINAL_KEY::USED;
}

namespace {

// The kit's modifiers of a terminal's modifier number: one more than the sum of 1 for Shift, 2 for
// Alt and 4 for Ctrl (a Meta bit above them is not kept).
int modifiers_of(int number) {
  const int bits = number >= 2 && number <= 16 ? number - 1 : 0;
  return ((bits & 1) ? KM_SHIFT : 0) | ((bits & 2) ? KM_ALT : 0) | ((bits & 4) ? KM_CTRL : 0);
}

}  // namespace

UI_TERMINAL_KEY ui_terminal_named_key(std::string_view name, UI_EVENT& event) {
  struct KEY {
    std::string_view name;
    int type;
  };
  static constexpr KEY keys[] = {
      {"kUP", L_UP},     {"kDN", L_DOWN}, {"kLFT", L_LEFT}, {"kRIT", L_RIGHT}, {"kHOM", L_HOME},
      {"kEND", L_END},   {"kPRV", L_PGUP}, {"kNXT", L_PGDN}, {"kDC", L_DELETE}, {"kIC", L_INSERT},
  };
  for (const KEY& k : keys) {
    if (name.size() != k.name.size() + 1 || !name.starts_with(k.name)) continue;
    const char digit = name.back();
    if (digit < '2' || digit > '8') break;
    event.type = k.type;
    event.modifiers = modifiers_of(digit - '0');
    return UI_TERMINAL_KEY::USED;
  }
  return UI_TERMINAL_KEY::UNUSED;
}

UI_TERMINAL_KEY ui_terminal_sequence(const std::string& sequence, UI_EVENT& event) {
  if (sequence.size() < 2 || (sequence[0] != '[' && sequence[0] != 'O')) return UI_TERMINAL_KEY::UNUSED;
  // The numeric keypad in application mode: "Op" to "Oy" its digits, then its point, comma, signs
  // and '=', each the key it bears on the main keyboard.
  static constexpr std::string_view keypad_finals = "pqrstuvwxynlkmjoX";
  static constexpr std::string_view keypad_keys = "0123456789.,+-*/=";
  static_assert(keypad_finals.size() == keypad_keys.size());
  if (sequence.size() == 2 && sequence[0] == 'O') {
    const std::size_t at = keypad_finals.find(sequence[1]);
    if (at != std::string_view::npos) return ui_terminal_key(keypad_keys[at], false, event);
  }
  const char final_byte = sequence.back();
  const std::string parameters = sequence.substr(1, sequence.size() - 2);
  // "1;2A": the key's number, then its modifiers (2 Shift, 3 Alt, 5 Ctrl, added to one).
  const std::size_t semicolon = parameters.find(';');
  const std::string number = parameters.substr(0, semicolon);
  const int modifiers = semicolon == std::string::npos ? 1 : std::atoi(parameters.c_str() + semicolon + 1);
  struct KEY {
    char final_byte;
    const char* number;  // for '~': the key's number; for a letter: "" or "1"
    int type;
  };
  static const KEY keys[] = {
      {'A', "", L_UP},      {'B', "", L_DOWN},    {'C', "", L_RIGHT},   {'D', "", L_LEFT},
      {'H', "", L_HOME},    {'F', "", L_END},     {'Z', "", L_PREVIOUS}, {'M', "", L_SELECT},
      {'P', "", CMD_HELP},  {'~', "1", L_HOME},   {'~', "7", L_HOME},   {'~', "4", L_END},
      {'~', "8", L_END},    {'~', "2", L_INSERT}, {'~', "3", L_DELETE}, {'~', "5", L_PGUP},
      {'~', "6", L_PGDN},   {'~', "11", CMD_HELP}, {'~', "21", L_MENU},
  };
  for (const KEY& k : keys) {
    const bool numbered = k.final_byte == '~';
    if (k.final_byte != final_byte || (numbered ? number != k.number : !(number.empty() || number == "1"))) continue;
    // A keypad Enter and F1 come as "O" sequences only; the others as either.
    if ((k.type == L_SELECT || (k.type == CMD_HELP && !numbered)) && sequence[0] != 'O') break;
    event.type = k.type;
    event.modifiers = modifiers_of(modifiers);
    return UI_TERMINAL_KEY::USED;
  }
  return UI_TERMINAL_KEY::UNUSED;
}

void UI_TERMINAL_DISPLAY::MouseEvents(UI_EVENT_MANAGER& manager) {
  // Curses hands out the reports of one run newest first, one for each call.
  std::vector<MEVENT> reports;
  for (MEVENT mouse{}; getmouse(&mouse) == OK; mouse = MEVENT{}) reports.push_back(mouse);
  for (auto report = reports.rbegin(); report != reports.rend(); ++report) {
    UI_EVENT event;
    MouseEvent(report->bstate, {report->x, report->y}, event);
    manager.Put(event);
  }
}

void UI_TERMINAL_DISPLAY::MouseEvent(unsigned long buttons, UI_POSITION at, UI_EVENT& event) {
  ui_terminal_mouse(buttons, at.column, at.line, event);
  if (event.type == E_SYSTEM && event.raw == WM_MOUSEMOVE && button_held_) event.type = L_CONTINUE_SELECT;
  if (event.type == L_END_SELECT) button_held_ = false;
  if (event.type == L_BEGIN_SELECT) {
    button_held_ = true;
    // A second press at the same cell soon after the first is a double click.
    const long long now = now_ms();
    const bool again = now - last_press_ms_ <= DOUBLE_CLICK_MS && last_press_.column == at.column && last_press_.line == at.line;
    event.data = again ? 2 : 1;
    last_press_ms_ = again ? 0 : now;
    last_press_ = event.position;
  }
}

namespace {

// A key read that belongs to what comes after: curses hands it out again next.
void read_again(int code, bool function_key) {
  if (function_key) {
    ungetch(code);
  } else {
    unget_wch(static_cast<wchar_t>(code));
  }
}

// The byte after Escape that starts a control sequence ("[", "O") or a control string ("]" an
// operating system command such as a title, "P" a device control string, "_" and "^" the
// application's and the privacy message's).
bool starts_sequence(int code) {
  return code < 0x80 && std::string_view("[O]P_^").find(static_cast<char>(code)) != std::string_view::npos;
}

}  // namespace

bool UI_TERMINAL_DISPLAY::KeyEvent(int code, bool function_key, UI_EVENT& event) {
  if (function_key && code == KEY_RESIZE) {
    FollowSize(true);
    event.type = S_REDISPLAY;
    return true;
  }
  if (!function_key && code == 27) {
    // Escape alone cancels; Escape with a key right behind it is that key with Alt.
    int next = 0;
    bool next_function = false;
    if (ReadInput(0, next, next_function)) {
      if (!next_function && starts_sequence(next)) {
        std::string sequence(1, static_cast<char>(next));
        switch (ReadSequence(sequence)) {
          case SEQUENCE::WHOLE: return ui_terminal_sequence(sequence, event) == UI_TERMINAL_KEY::USED;
          case SEQUENCE::DROPPED: return false;
          case SEQUENCE::ALONE: break;
        }
      }
      if (!next_function && next > 0x20 && next < 0x7F) {
        event.type = E_KEY;
        event.key = next;
        event.modifiers = KM_ALT;
        return true;
      }
      // Any other key (a size change among them) is read again next.
      read_again(next, next_function);
    }
  }
  if (ui_terminal_key(code, function_key, event) == UI_TERMINAL_KEY::USED) return true;
  // A cursor or editing key with Alt or Ctrl held has a code of the terminal's own, known by name.
  const char* name = function_key && code > KEY_MAX ? keyname(code) : nullptr;
  if (name && ui_terminal_named_key(name, event) == UI_TERMINAL_KEY::USED) return true;
  // Any other key curses knows stands for the sequence the terminal sends for it (xterm's
  // description names keypad keys: "\EOw" its 7, "\EOn" its point), read as the sequence is.
  if (!function_key) return false;
  char* bound = keybound(code, 0);
  const std::string sequence = bound && bound[0] == '\033' ? bound + 1 : "";
  std::free(bound);
  return ui_terminal_sequence(sequence, event) == UI_TERMINAL_KEY::USED;
}

UI_TERMINAL_DISPLAY::SEQUENCE UI_TERMINAL_DISPLAY::ReadSequence(std::string& sequence) {
  // A sequence comes whole: what is not waiting already is no part of it, and a sequence cut off
  // is dropped. Alt with '[', 'O' or a string's first byte arrives alone, or with a control key or
  // a curses key right behind it.
  const bool string = sequence[0] != '[' && sequence[0] != 'O';
  // Only as much of a sequence is kept as the longest key needs; the rest is read and dropped.
  constexpr std::size_t LONGEST = 16;
  bool too_long = false;
  for (bool first = true;; first = false) {
    int code = 0;
    bool function_key = false;
    if (!ReadInput(0, code, function_key)) return first ? SEQUENCE::ALONE : SEQUENCE::DROPPED;
    // What has no place here is read again next: a curses key, a control key where a sequence's
    // byte or a string's first character belongs, a character beyond ASCII in a sequence.
    if (function_key || (code < 0x20 && (first || !string)) || (!string && code > 0x7E)) {
      read_again(code, function_key);
      return first ? SEQUENCE::ALONE : SEQUENCE::DROPPED;
    }
    if (string) {
      // A string holds any character up to BEL or its terminator: Escape and a backslash, or 0x9C.
      if (code == 7 || code == 0x9C) return SEQUENCE::DROPPED;
      if (code != 27) continue;
      // Escape ends the string: with a backslash as its terminator, with another character as
      // the start of what is read next. A curses key behind it is read again alone.
      if (ReadInput(0, code, function_key) && (function_key || code != '\\')) {
        read_again(code, function_key);
        if (!function_key) read_again(27, false);
      }
      return SEQUENCE::DROPPED;
    }
    if (sequence.size() < LONGEST) {
      sequence += static_cast<char>(code);
    } else {
      too_long = true;
    }
    // Parameter and intermediate bytes (0x20 to 0x3F), then one final byte.
    if (code >= 0x40) return too_long ? SEQUENCE::DROPPED : SEQUENCE::WHOLE;
  }
}

bool UI_TERMINAL_DISPLAY::Poll(UI_EVENT_MANAGER& manager, bool wait, int timeout_ms) {
  if (!ok_) return false;
  int code = 0;
  bool function_key = false;
  if (!ReadInput(wait ? timeout_ms : 0, code, function_key)) return !stop_requested;
  if (function_key && code == KEY_MOUSE) {
    MouseEvents(manager);
    return true;
  }
  UI_EVENT event;
  if (KeyEvent(code, function_key, event)) {
    manager.Put(event);
  } else {
    Beep();  // a key the kit does not use is refused as a field refuses one, never in silence
  }
  return true;
}
