// The kit in a real terminal: the keys and mouse reports of curses as kit events, and a dialog
// filled by keys and clicks under tmux, moved onto a smaller screen, its values read back.

#include <curses.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/canvas.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/message_box.h"
#include "kit/prompt.h"
#include "kit/terminal_display.h"
#include "kit/window.h"
#include "kit_fixture.h"
#include "support/environment_guard.h"
#include "support/language_files.h"
#include "support/tmux.h"
#include "support/utf8_locale.h"

TEST(KitTerminal, KeysBecomeTheEventsTheObjectsUse) {
  const int chinese = ui_char_at(cp936("电"), 0).code;
  struct CASE {
    const char* name;
    int code;
    bool function_key;
    UI_TERMINAL_KEY result;
    int type, key, modifiers;
  } cases[] = {
      {"tab", '\t', false, UI_TERMINAL_KEY::USED, L_NEXT, 0, 0},
      {"shift-tab", KEY_BTAB, true, UI_TERMINAL_KEY::USED, L_PREVIOUS, 0, 0},
      {"enter", '\r', false, UI_TERMINAL_KEY::USED, L_SELECT, 0, 0},
      {"keypad enter", KEY_ENTER, true, UI_TERMINAL_KEY::USED, L_SELECT, 0, 0},
      {"escape", 27, false, UI_TERMINAL_KEY::USED, L_CANCEL, 0, 0},
      {"backspace", 127, false, UI_TERMINAL_KEY::USED, L_BACKSPACE, 0, 0},
      {"backspace key", KEY_BACKSPACE, true, UI_TERMINAL_KEY::USED, L_BACKSPACE, 0, 0},
      {"delete", KEY_DC, true, UI_TERMINAL_KEY::USED, L_DELETE, 0, 0},
      {"insert", KEY_IC, true, UI_TERMINAL_KEY::USED, L_INSERT, 0, 0},
      {"home", KEY_HOME, true, UI_TERMINAL_KEY::USED, L_HOME, 0, 0},
      {"end", KEY_END, true, UI_TERMINAL_KEY::USED, L_END, 0, 0},
      {"page up", KEY_PPAGE, true, UI_TERMINAL_KEY::USED, L_PGUP, 0, 0},
      {"page down", KEY_NPAGE, true, UI_TERMINAL_KEY::USED, L_PGDN, 0, 0},
      {"up", KEY_UP, true, UI_TERMINAL_KEY::USED, L_UP, 0, 0},
      {"down", KEY_DOWN, true, UI_TERMINAL_KEY::USED, L_DOWN, 0, 0},
      {"left", KEY_LEFT, true, UI_TERMINAL_KEY::USED, L_LEFT, 0, 0},
      {"right", KEY_RIGHT, true, UI_TERMINAL_KEY::USED, L_RIGHT, 0, 0},
      {"shift-right", KEY_SRIGHT, true, UI_TERMINAL_KEY::USED, L_RIGHT, 0, KM_SHIFT},
      {"F1 asks for help", KEY_F(1), true, UI_TERMINAL_KEY::USED, CMD_HELP, 0, 0},
      {"F10 opens the menu bar", KEY_F(10), true, UI_TERMINAL_KEY::USED, L_MENU, 0, 0},
      {"ctrl-F10", KEY_F(34), true, UI_TERMINAL_KEY::USED, L_MENU, 0, KM_CTRL},
      {"ctrl-q", 17, false, UI_TERMINAL_KEY::USED, L_EXIT_FUNCTION, 0, 0},
      {"a letter", 'x', false, UI_TERMINAL_KEY::USED, E_KEY, 'x', 0},
      {"a Chinese character", 0x7535, false, UI_TERMINAL_KEY::USED, E_KEY, chinese, 0},
      {"a character the encoding lacks goes on without its code", 0x1F600, false, UI_TERMINAL_KEY::USED, E_KEY, 0, 0},
      {"another control key", 2, false, UI_TERMINAL_KEY::UNUSED, 0, 0, 0},
      {"another function key", KEY_F(5), true, UI_TERMINAL_KEY::UNUSED, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UI_EVENT event;
    EXPECT_EQ(ui_terminal_key(c.code, c.function_key, event), c.result);
    EXPECT_EQ(event.type, c.type);
    EXPECT_EQ(event.key, c.key);
    EXPECT_EQ(event.modifiers, c.modifiers);
    EXPECT_EQ(event.character, c.type == E_KEY ? static_cast<char32_t>(c.code) : 0);
  }
}

// Under a TERM that does not match the terminal (xterm's under tmux), curses passes the cursor and
// editing keys on as Escape and the bytes behind it: they are read as the keys they are, and a
// sequence the kit does not use is dropped whole rather than typed into a field.
TEST(KitTerminal, SequencesCursesDidNotKnowBecomeTheirKeysOrNothing) {
  struct CASE {
    const char* sequence;
    UI_TERMINAL_KEY result;
    int type, modifiers;
  } cases[] = {
      {"[4~", UI_TERMINAL_KEY::USED, L_END, 0},        {"[1~", UI_TERMINAL_KEY::USED, L_HOME, 0},
      {"OH", UI_TERMINAL_KEY::USED, L_HOME, 0},        {"[F", UI_TERMINAL_KEY::USED, L_END, 0},
      {"[3~", UI_TERMINAL_KEY::USED, L_DELETE, 0},     {"[2~", UI_TERMINAL_KEY::USED, L_INSERT, 0},
      {"[5~", UI_TERMINAL_KEY::USED, L_PGUP, 0},       {"[6~", UI_TERMINAL_KEY::USED, L_PGDN, 0},
      {"OA", UI_TERMINAL_KEY::USED, L_UP, 0},          {"[D", UI_TERMINAL_KEY::USED, L_LEFT, 0},
      {"[1;2C", UI_TERMINAL_KEY::USED, L_RIGHT, KM_SHIFT}, {"[1;5C", UI_TERMINAL_KEY::USED, L_RIGHT, KM_CTRL},
      {"[1;3B", UI_TERMINAL_KEY::USED, L_DOWN, KM_ALT}, {"[5;6~", UI_TERMINAL_KEY::USED, L_PGUP, KM_CTRL | KM_SHIFT},
      {"[Z", UI_TERMINAL_KEY::USED, L_PREVIOUS, 0},    {"OM", UI_TERMINAL_KEY::USED, L_SELECT, 0},
      {"OP", UI_TERMINAL_KEY::USED, CMD_HELP, 0},      {"[11~", UI_TERMINAL_KEY::USED, CMD_HELP, 0},
      {"[21~", UI_TERMINAL_KEY::USED, L_MENU, 0},      {"[21;5~", UI_TERMINAL_KEY::USED, L_MENU, KM_CTRL},
      {"[15~", UI_TERMINAL_KEY::UNUSED, 0, 0},         {"[<0;10;5M", UI_TERMINAL_KEY::UNUSED, 0, 0},
      {"[M", UI_TERMINAL_KEY::UNUSED, 0, 0},
      {"[P", UI_TERMINAL_KEY::UNUSED, 0, 0},           {"[99~", UI_TERMINAL_KEY::UNUSED, 0, 0},
      {"[", UI_TERMINAL_KEY::UNUSED, 0, 0},            {"x4~", UI_TERMINAL_KEY::UNUSED, 0, 0},
      // "O" with parameters, as some terminals send a key held with modifiers.
      {"O1;5P", UI_TERMINAL_KEY::USED, CMD_HELP, KM_CTRL}, {"O1;3D", UI_TERMINAL_KEY::USED, L_LEFT, KM_ALT},
      {"O2P", UI_TERMINAL_KEY::UNUSED, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.sequence);
    UI_EVENT event;
    EXPECT_EQ(ui_terminal_sequence(c.sequence, event), c.result);
    EXPECT_EQ(event.type, c.type);
    EXPECT_EQ(event.modifiers, c.modifiers);
    EXPECT_EQ(event.key, 0);
  }
}

// In application mode (which the display turns on) the numeric keypad sends its keys as
// sequences of their own: each is the character the key bears, as if typed on the main keyboard.
TEST(KitTerminal, TheApplicationKeypadTypesWhatItsKeysBear) {
  const struct {
    const char* sequence;
    char bears;
  } cases[] = {
      {"Op", '0'}, {"Oq", '1'}, {"Or", '2'}, {"Os", '3'}, {"Ot", '4'}, {"Ou", '5'},
      {"Ov", '6'}, {"Ow", '7'}, {"Ox", '8'}, {"Oy", '9'}, {"On", '.'}, {"Ol", ','},
      {"Ok", '+'}, {"Om", '-'}, {"Oj", '*'}, {"Oo", '/'}, {"OX", '='},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence);
    UI_EVENT event;
    EXPECT_EQ(ui_terminal_sequence(c.sequence, event), UI_TERMINAL_KEY::USED);
    EXPECT_EQ(event.type, E_KEY);
    EXPECT_EQ(event.key, c.bears);
    EXPECT_EQ(event.character, static_cast<char32_t>(c.bears));
    EXPECT_EQ(event.modifiers, 0);
  }
  // The same final bytes behind '[' are no keypad key; keypad Enter stays Enter.
  for (const char* other : {"[p", "[n", "Ona"}) {
    UI_EVENT event;
    EXPECT_EQ(ui_terminal_sequence(other, event), UI_TERMINAL_KEY::UNUSED) << other;
  }
  UI_EVENT enter;
  EXPECT_EQ(ui_terminal_sequence("OM", enter), UI_TERMINAL_KEY::USED);
  EXPECT_EQ(enter.type, L_SELECT);
}

// Xterm's description gives the cursor and editing keys held with modifiers codes of their own,
// which curses names; Alt and the down arrow among them open a drop-down list.
TEST(KitTerminal, KeysHeldWithModifiersAreKnownByTheirNames) {
  struct CASE {
    const char* name;
    UI_TERMINAL_KEY result;
    int type, modifiers;
  } cases[] = {
      {"kDN3", UI_TERMINAL_KEY::USED, L_DOWN, KM_ALT},       {"kUP3", UI_TERMINAL_KEY::USED, L_UP, KM_ALT},
      {"kHOM5", UI_TERMINAL_KEY::USED, L_HOME, KM_CTRL},     {"kEND6", UI_TERMINAL_KEY::USED, L_END, KM_CTRL | KM_SHIFT},
      {"kLFT4", UI_TERMINAL_KEY::USED, L_LEFT, KM_ALT | KM_SHIFT}, {"kNXT7", UI_TERMINAL_KEY::USED, L_PGDN, KM_CTRL | KM_ALT},
      {"kDC2", UI_TERMINAL_KEY::USED, L_DELETE, KM_SHIFT},   {"kRIT8", UI_TERMINAL_KEY::USED, L_RIGHT, KM_SHIFT | KM_ALT | KM_CTRL},
      {"kDN", UI_TERMINAL_KEY::UNUSED, 0, 0},                {"kDN9", UI_TERMINAL_KEY::UNUSED, 0, 0},
      {"kDN1", UI_TERMINAL_KEY::UNUSED, 0, 0},               {"kDN33", UI_TERMINAL_KEY::UNUSED, 0, 0},
      {"kxIN", UI_TERMINAL_KEY::UNUSED, 0, 0},               {"", UI_TERMINAL_KEY::UNUSED, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UI_EVENT event;
    EXPECT_EQ(ui_terminal_named_key(c.name, event), c.result);
    EXPECT_EQ(event.type, c.type);
    EXPECT_EQ(event.modifiers, c.modifiers);
  }
}

TEST(KitTerminal, MouseReportsBecomePressesReleasesAndTheWheel) {
  struct CASE {
    const char* name;
    unsigned long buttons;
    int type;
    long data;
    int modifiers;
  } cases[] = {
      {"press", BUTTON1_PRESSED, L_BEGIN_SELECT, 1, 0},
      {"release", BUTTON1_RELEASED, L_END_SELECT, 0, 0},
      {"wheel up", BUTTON4_PRESSED, L_WHEEL, -1, 0},
      {"wheel down", BUTTON5_PRESSED, L_WHEEL, 1, 0},
      {"press with shift", BUTTON1_PRESSED | BUTTON_SHIFT, L_BEGIN_SELECT, 1, KM_SHIFT},
      {"move", REPORT_MOUSE_POSITION, E_SYSTEM, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UI_EVENT event;
    ui_terminal_mouse(c.buttons, 7, 3, event);
    EXPECT_EQ(event.type, c.type);
    EXPECT_EQ(event.data, c.data);
    EXPECT_EQ(event.modifiers, c.modifiers);
    EXPECT_EQ(event.position.column, 7);
    EXPECT_EQ(event.position.line, 3);
  }
}

// What a display on a pty (under xterm's TERM) makes of input that waits at the terminal in one
// write: the events of the first `events` keys or reports, each read in a single poll, then what is
// left read by a few polls more. `shown` gets what the display wrote to the terminal.
struct PTY_RUN {
  std::vector<UI_EVENT> events;
  std::string shown;
};
PTY_RUN run_on_pty(const std::string& input, std::size_t events, int polls) {
  PTY_RUN run;
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  termios mode{};
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);
  tcsetattr(slave, TCSANOW, &mode);
  if (write(master, input.data(), input.size()) == static_cast<ssize_t>(input.size())) {
    // The display is the pty's while it lives: nothing may be reported until the test's own
    // input and output are back.
    const C_ENVIRONMENT_GUARD term("TERM", "xterm");
    std::fflush(stdout);
    const int stdin_copy = dup(STDIN_FILENO), stdout_copy = dup(STDOUT_FILENO);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    {
      UI_TERMINAL_DISPLAY display;
      UI_EVENT_MANAGER manager;
      for (int tries = 0; display.Ok() && tries < polls && manager.Pending() < events; ++tries) display.Poll(manager, true, 2000);
      for (int more = 0; display.Ok() && more < 3; ++more) display.Poll(manager, true, 200);
      for (const UI_EVENT& event : manager.TakeAll()) run.events.push_back(event);
    }
    std::fflush(stdout);
    dup2(stdin_copy, STDIN_FILENO);
    dup2(stdout_copy, STDOUT_FILENO);
    close(stdin_copy);
    close(stdout_copy);
  }
  close(slave);
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
    run.shown.append(buffer, static_cast<std::size_t>(n));
    if (n < static_cast<ssize_t>(sizeof buffer)) break;
  }
  close(master);
  return run;
}

// Curses hands out the mouse reports it read in one run newest first: they still reach the kit in
// the order they were made, each press before its release and one click after the other. The
// reports of two clicks wait at the display's terminal (a pty, under xterm's TERM) in one write,
// as they do when they came while the program was busy.
TEST(KitTerminal, MouseReportsReadTogetherKeepTheirOrder) {
  // A press and a release at column 5, line 2, then at column 30, line 10 (xterm counts from 1).
  const std::string reports = "\033[<0;6;3M\033[<0;6;3m\033[<0;31;11M\033[<0;31;11m";
  const std::vector<UI_EVENT> events = run_on_pty(reports, 4, 4).events;
  const struct {
    int type, column, line;
  } expected[] = {
      {L_BEGIN_SELECT, 5, 2},
      {L_END_SELECT, 5, 2},
      {L_BEGIN_SELECT, 30, 10},
      {L_END_SELECT, 30, 10},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].type, expected[i].type);
    EXPECT_EQ(events[i].position.column, expected[i].column);
    EXPECT_EQ(events[i].position.line, expected[i].line);
  }
}

// The whole keypad as a terminal in application mode sends it, under xterm's TERM: curses knows
// some of its keys by xterm's description (7, 9, 5, 1, 3, 8, 0, the point and the signs) and passes
// the others on byte by byte; every one types what it bears, keypad Enter selects. Then sequences
// and strings the terminal sends, each between an "a" and a "b" typed: each is read whole, however
// long, and none of its bytes is typed; one the kit uses is its key, one it cannot read rings the
// bell once. A string's first byte with nothing or a control key behind it is Alt and that key.
TEST(KitTerminal, EveryKeypadKeyTypesWhatItBearsAndAnUnknownSequenceRingsTheBell) {
  const C_UTF8_LOCALE locale;  // a title's characters come as a UTF-8 terminal sends them
  ASSERT_TRUE(locale.Ok());
  struct KEY {
    int type, key, modifiers;
  };
  // Events as text: a character typed as itself, any other event as its type, key and modifiers.
  const auto text = [](const KEY& event) {
    const bool typed = event.type == E_KEY && event.modifiers == 0 && event.key > 0x20 && event.key < 0x7F;
    if (typed) return std::string(1, static_cast<char>(event.key));
    return "<" + std::to_string(event.type) + " " + std::to_string(event.key) + " " + std::to_string(event.modifiers) + ">";
  };
  const std::string finals = "pqrstuvwxynlkmjoX", bears = "0123456789.,+-*/=";
  std::string keypad;
  std::vector<KEY> borne;
  for (std::size_t i = 0; i < finals.size(); ++i) {
    keypad += std::string("\033O") + finals[i];
    borne.push_back({E_KEY, bears[i], 0});
  }
  keypad += "\033OM";
  borne.push_back({L_SELECT, 0, 0});
  const std::string parameters = [] {
    std::string bytes;
    while (bytes.size() < 1000) bytes += bytes.size() % 2 ? ';' : '1';
    return bytes;
  }();
  const KEY a{E_KEY, 'a', 0}, b{E_KEY, 'b', 0}, alt_x{E_KEY, 'x', KM_ALT};
  // Each row's input and the events it makes; a Tab ends each row.
  const struct {
    const char* name;
    std::string input;
    std::vector<KEY> events;
    int bells;
  } rows[] = {
      {"the keypad", keypad, borne, 0},
      {"a key the kit does not use", "a\033[99~b", {a, b}, 1},
      {"Shift-F1 as SS3 with its modifier", "a\033O2Pb", {a, b}, 1},
      {"Ctrl-F1 as SS3 with parameters", "a\033O1;5Pb", {a, {CMD_HELP, 0, KM_CTRL}, b}, 0},
      {"a sequence longer than any key", "a\033[" + parameters.substr(0, 18) + "mb", {a, b}, 1},
      {"a sequence of 1,000 parameter bytes", "a\033[" + parameters + "mb", {a, b}, 1},
      {"a title ending in BEL", "a\033]0;title\ab", {a, b}, 1},
      {"a title in UTF-8 ending in ESC \\", "a\033]2;电台 “title”\033\\b", {a, b}, 1},
      {"a device control string", "a\033P1$r0;1m\033\\b", {a, b}, 1},
      {"an application program command ending in 8-bit ST", "a\033_Ga=q;OK\xC2\x9C" "b", {a, b}, 1},
      {"a privacy message", "a\033^note\ab", {a, b}, 1},
      {"Alt and a letter", "a\033xb", {a, alt_x, b}, 0},
      {"a sequence cut off by F1", "a\033[1;\033OPb", {a, {CMD_HELP, 0, 0}, b}, 1},
      {"a title cut off by Alt and a letter", "a\033]0;ti\033xb", {a, alt_x, b}, 1},
      {"a string's first byte with a control key behind it", "\033P", {{E_KEY, 'P', KM_ALT}}, 0},
      {"a string's first byte alone, last", "\033]", {{E_KEY, ']', KM_ALT}}, 0},
  };
  std::string input;
  std::size_t events = std::size(rows) - 1;  // the Tabs
  long bells = 0;
  for (const auto& row : rows) {
    input += row.input + "\t";
    events += row.events.size();
    bells += row.bells;
  }
  input.pop_back();  // nothing comes after the last row
  const PTY_RUN run = run_on_pty(input, events, static_cast<int>(events + bells));
  std::vector<std::string> shown(1);
  for (const UI_EVENT& event : run.events) {
    if (event.type == L_NEXT) {
      shown.emplace_back();
    } else {
      shown.back() += text({event.type, event.key, event.modifiers});
    }
  }
  EXPECT_EQ(shown.size(), std::size(rows));
  for (std::size_t i = 0; i < std::min(shown.size(), std::size(rows)); ++i) {
    std::string expected;
    for (const KEY& event : rows[i].events) expected += text(event);
    EXPECT_EQ(shown[i], expected) << rows[i].name;
  }
  EXPECT_EQ(std::count(run.shown.begin(), run.shown.end(), '\a'), bells);
}

// A double-byte character the kit gives two cells (every one outside the rows of symbols, whatever
// the terminal makes of it) fills both: alone when the terminal draws it two cells wide, with a blank
// after it when in one, as '?' when the terminal cannot draw it.
TEST(KitTerminal, ACharacterGivenTwoCellsFillsBoth) {
  const struct {
    const char* name;
    char32_t c;
    int width;
    UI_TERMINAL_CELLS shown;
  } cases[] = {
      {"a Chinese character", U'\u7535', 2, {U'\u7535', 0}},
      {"a character drawn in one cell", U'\uE000', 1, {U'\uE000', U' '}},
      {"a character the terminal cannot draw", U'\u2460', -1, {U'?', U' '}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui_terminal_wide_cells(c.c, c.width), c.shown);
  }
}

// Starts the kit's test dialog program in the directory (its result written to "result") and
// waits for its dialog, drawn from its title down to its buttons.
void start_dialog(const C_TMUX& tmux, const C_TEST_DIRECTORY& dir, const std::string& term = "tmux-256color") {
  tmux.Start("cd " + dir.path + " && TERM=" + term + " LANG=C.UTF-8 " + KPV_KIT_DIALOG + " " + KPV_KIT_DIALOG_DATA +
             "/w_dealer.en result; echo DONE");
  ASSERT_TRUE(tmux.WaitFor("Test dialog")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("[  Cancel  ]")) << tmux.Screen();
}

// A quoted Chinese text shows its quotation marks against the quoted characters and the text
// after them, without a blank on either side, as in the messages that name a field.
TEST(KitTerminal, QuotationMarksStandAgainstTheTextTheyQuote) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_dialog(tmux, dir);
  if (HasFatalFailure()) return;
  tmux.Keys("-l '“电台”!'");
  ASSERT_TRUE(tmux.WaitFor("!")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Name:    “电台”!"), std::string::npos) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
}

// Clicks whose reports reach the program together, as they do when it was busy while they came,
// are each handled, in their order: a press with its release turns the check box on; the check
// box and then OK, in one go, turn it off again and close the dialog.
TEST(KitTerminal, ClicksThatArriveTogetherAreEachHandledInTheirOrder) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_dialog(tmux, dir);
  if (HasFatalFailure()) return;
  const std::string screen = tmux.Screen();
  const SCREEN_PLACE box = find_on_screen(screen, "[ ] Enabled");
  const SCREEN_PLACE ok = find_on_screen(screen, "[  OK  ]");
  ASSERT_GE(box.line, 0) << screen;
  ASSERT_GE(ok.line, 0) << screen;
  tmux.Clicks({box});
  ASSERT_TRUE(tmux.WaitFor("[x] Enabled")) << tmux.Screen();
  tmux.Clicks({box, ok});
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  const std::string result = read_whole_file(dir.File("result"));
  EXPECT_NE(result.find("answer=10000\n"), std::string::npos) << result;
  EXPECT_NE(result.find("flag=0\n"), std::string::npos) << result;
}

// Under xterm's TERM, tmux sends Home and End as sequences that xterm's description does not
// name: they still move the caret, and none of their bytes reaches the field.
TEST(KitTerminal, HomeAndEndWorkUnderATermThatDoesNotNameThem) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_dialog(tmux, dir, "xterm-256color");
  if (HasFatalFailure()) return;
  tmux.Keys("-l abc");
  tmux.Keys("Home");
  tmux.Keys("-l X");
  tmux.Keys("End");
  tmux.Keys("-l Y");
  ASSERT_TRUE(tmux.WaitFor("Y")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Name:    XabcY "), std::string::npos) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
}

// Frames show as line-drawing characters. Each corner shows as the corner it is, also where a
// frame is drawn beside or over another window's frame; a '+' that is not part of a frame stays
// as it is, and the grid's dump keeps frames in ASCII.
TEST(KitTerminal, FramesShowTheirLinesAndTheirOwnCorners) {
  UI_CELL_GRID grid(12, 6);
  const UI_CANVAS canvas(grid, grid.Bounds(), grid.Bounds());
  canvas.Box({0, 0, 8, 3}, ATTR::NORMAL);
  canvas.Box({0, 2, 6, 4}, ATTR::NORMAL);  // a second window's frame on the first one's left line
  canvas.Text(10, 1, "+", ATTR::NORMAL);
  const struct {
    int column, line;
    char32_t shown;
  } cells[] = {
      {0, 0, U'\u250C'}, {8, 0, U'\u2510'}, {8, 3, U'\u2518'}, {0, 2, U'\u250C'}, {6, 2, U'\u2510'},
      {0, 4, U'\u2514'}, {6, 4, U'\u2518'}, {2, 0, U'\u2500'}, {7, 3, U'\u2500'}, {0, 1, U'\u2502'},
      {6, 3, U'\u2502'}, {10, 1, U'+'},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(ui_frame_char(grid.At(cell.column, cell.line)), cell.shown) << cell.column << "," << cell.line;
  }
  EXPECT_EQ(grid.Line(2), "+-----+ |");
  EXPECT_EQ(grid.Line(4), "+-----+");
}

// Where the terminal has colours, each part of the screen shows in its colour pair, the focused
// field and disabled fields in theirs; NO_COLOR with a value keeps the plain attributes.
TEST(KitTerminal, CellsShowInTheColoursOfTheirPartOfTheScreen) {
  using P = UI_TERMINAL_PAIR;
  const struct {
    std::uint8_t attr;
    UI_TERMINAL_LOOK look;
  } cells[] = {
      {ATTR::REVERSE | ATTR::DIM, {P::NONE, ATTR::REVERSE | ATTR::DIM}},  // no tone: plain
      {ATTR::WINDOW | ATTR::UNDERLINE, {P::WINDOW, ATTR::UNDERLINE}},
      {ATTR::WINDOW | ATTR::REVERSE | ATTR::UNDERLINE, {P::FOCUS, ATTR::UNDERLINE}},
      {ATTR::WINDOW | ATTR::DIM, {P::DISABLED, 0}},
      {ATTR::TITLE, {P::TITLE, ATTR::BOLD}},
      {ATTR::CURRENT | ATTR::REVERSE, {P::CURRENT, 0}},
      {ATTR::MESSAGE | ATTR::FRAME | ATTR::BOLD, {P::MESSAGE, ATTR::BOLD}},
      {ATTR::MESSAGE | ATTR::REVERSE, {P::FOCUS, 0}},
  };
  for (const auto& cell : cells) EXPECT_EQ(ui_terminal_look(cell.attr), cell.look) << int(cell.attr);
  EXPECT_TRUE(ui_terminal_colours(true, nullptr));
  EXPECT_TRUE(ui_terminal_colours(true, ""));
  EXPECT_FALSE(ui_terminal_colours(true, "1"));
  EXPECT_FALSE(ui_terminal_colours(false, nullptr));
}

// What the kit draws carries the part of the screen it belongs to: a window's cells, its title,
// a message box's cells; frames are marked as such.
TEST(KitTerminal, DrawnCellsCarryTheirPartOfTheScreen) {
  HEADLESS_KIT kit(40, 12);
  auto* window = new UIW_WINDOW(0, 0, 30, 6);
  auto* title = new UIW_TITLE();
  title->text = "Title";
  window->Add(title);
  kit.wm().Add(window);
  auto* box = new UIW_MESSAGE_BOX("Note", "Text", false);
  kit.wm().Center(box);
  kit.wm().Add(box);
  kit.Run();
  kit.display->Refresh();
  const UI_CELL_GRID& grid = kit.display->grid;
  const auto tone = [&](int column, int line) { return grid.At(column, line).attr & ATTR::TONE; };
  EXPECT_EQ(tone(1, 2), ATTR::WINDOW);
  EXPECT_EQ(grid.At(0, 2).attr & ATTR::FRAME, ATTR::FRAME);
  EXPECT_EQ(grid.At(1, 2).attr & ATTR::FRAME, 0);
  const int at = static_cast<int>(grid.Line(0).find("Title"));
  ASSERT_GT(at, 0);
  EXPECT_EQ(tone(at, 0), ATTR::TITLE);
  const UI_REGION shown = box->ScreenRegion();
  EXPECT_EQ(tone(shown.left + 1, shown.top + 1), ATTR::MESSAGE);
  EXPECT_EQ(tone(shown.left, shown.bottom), ATTR::MESSAGE);
  EXPECT_EQ(tone(39, 11), 0);  // no window there
}

// Blank cells show in the colours of what holds them from the first screen on, and again once the
// terminal has changed its size: the desktop beside a dialog in the terminal's colours (black
// behind), the blank cells inside the dialog in the window's (blue behind).
TEST(KitTerminal, BlankCellsShowInTheColoursOfWhatHoldsThem) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_dialog(tmux, dir);
  if (HasFatalFailure()) return;
  constexpr int DESKTOP = 40, WINDOW = 44;
  const std::string first = tmux.Screen();
  const int width = find_on_screen(first, "┐").column - find_on_screen(first, "┌").column + 1;
  for (const int columns : {100, 60}) {
    SCOPED_TRACE(columns);
    if (columns != 100) run_command(tmux.Tmux("resize-window -t S -x " + std::to_string(columns) + " -y 16"));
    // The dialog stands whole, centred.
    SCREEN_PLACE corner;
    ASSERT_TRUE(tmux.WaitUntil([&](const std::string& shown) {
      corner = find_on_screen(shown, "┌");
      return corner.column == (columns - width) / 2 && find_on_screen(shown, "┘").line > corner.line &&
             find_on_screen(shown, "[  Cancel  ]").line > corner.line;
    })) << tmux.Screen();
    const std::string screen = tmux.ColouredScreen();
    EXPECT_EQ(screen_background(screen, {corner.column + 1, corner.line + 1}), WINDOW) << screen;
    EXPECT_EQ(screen_background(screen, {corner.column - 1, corner.line + 1}), DESKTOP) << screen;
  }
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
}

TEST(KitTerminal, ADialogIsFilledByKeysAndClicksAndStaysOnAResizedScreen) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_dialog(tmux, dir);
  if (HasFatalFailure()) return;
  EXPECT_NE(tmux.Screen().find("First [v]"), std::string::npos) << tmux.Screen();
  // The name, with Chinese characters and a stray first letter that Home and Delete take away;
  // the count over its 0; the check box; the second choice.
  tmux.Keys("-l 'XRadio 电'");
  tmux.Keys("Home DC End");
  tmux.Keys("-l '台'");
  tmux.Keys("Tab BSpace");
  tmux.Keys("-l 42");
  tmux.Keys("Tab Space Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("Second")) << tmux.Screen();  // the open list
  tmux.Keys("Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Second[v]")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("│ Name:    Radio 电台 "), std::string::npos) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("[x] Enabled"), std::string::npos) << tmux.Screen();
  // A click turns the check box off.
  ASSERT_TRUE(tmux.Click("[x] Enabled")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("[ ] Enabled")) << tmux.Screen();
  // On a smaller terminal the dialog is centred again, whole; a click there turns the check box
  // on again.
  run_command(tmux.Tmux("resize-window -t S -x 60 -y 16"));
  std::string bottom = "\n     └";
  for (int i = 0; i < 48; ++i) bottom += "─";
  ASSERT_TRUE(tmux.WaitFor(bottom + "┘\n")) << tmux.Screen();
  // Curses may draw the lines of a dialog it moves in any order: the test waits for the box.
  SCREEN_PLACE box;
  ASSERT_TRUE(tmux.WaitUntil([&](const std::string& resized) {
    box = find_on_screen(resized, "[ ] Enabled");
    return box.column == 16 &&
           resized.find("Enabled", resized.find("Enabled") + 1) == std::string::npos;  // nothing left over
  })) << tmux.Screen();
  tmux.Click(box);
  ASSERT_TRUE(tmux.WaitFor("[x] Enabled")) << tmux.Screen();
  tmux.Keys("Tab Tab Enter");  // past the combo box to OK
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")),
            "answer=10000\nname=Radio 电台\ncount=42\ncount valid=1\nflag=1\nchoice=WFB_1\n");
}
