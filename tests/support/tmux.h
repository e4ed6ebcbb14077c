#pragma once
// A private tmux server for end-to-end tests: starts a program in a session of a given size,
// sends it keys and reads its screen.

#include <functional>
#include <string>
#include <vector>

// A place on a screen (column and line from 0); -1 when there is none.
struct SCREEN_PLACE {
  int column = -1;
  int line = -1;
};
// Where a text first stands on a screen as tmux prints it, each character taking the columns
// screen_columns gives it.
SCREEN_PLACE find_on_screen(const std::string& screen, const std::string& text);
// The columns the character that starts at a byte of a screen takes, as a UTF-8 terminal draws it:
// two for a Chinese character, one for ASCII, the frames' lines and the marks a terminal draws
// narrow (“ ” … §), none for a byte inside a character.
int screen_columns(const std::string& screen, std::size_t at);
// The background colour of the cell at a place of a screen that tmux printed with its colours
// (ColouredScreen): 40 to 47 as SGR numbers them, 49 the terminal's own; -1 past the line's end.
int screen_background(const std::string& coloured_screen, SCREEN_PLACE at);

// Runs a shell command; answers what it wrote to standard output.
std::string run_command(const std::string& command);
// The whole content of a file (empty when it cannot be read).
std::string read_whole_file(const std::string& path);

class C_TMUX {
 public:
  C_TMUX();
  ~C_TMUX();
  C_TMUX(const C_TMUX&) = delete;
  C_TMUX& operator=(const C_TMUX&) = delete;
  // True when tmux can be run on this machine.
  static bool Available();
  std::string Tmux(const std::string& arguments) const;
  // Runs the command in a session of that size. Its screen stays once the command has ended.
  void Start(const std::string& command, int columns = 100, int lines = 30) const;
  // Keys as tmux's send-keys takes them ("Enter", "Tab", "C-q", "-l text" for literal text).
  void Keys(const std::string& keys) const;
  std::string Screen() const;
  // The screen with the colours and attributes of its cells as control sequences.
  std::string ColouredScreen() const;
  // A press and a release of the left button at a place, as the terminal reports them.
  void Click(SCREEN_PLACE at) const;
  // Clicks at each place in turn, the reports all in one write: they reach the program together,
  // as a terminal's reports do while the program is busy.
  void Clicks(const std::vector<SCREEN_PLACE>& places) const;
  // Clicks the first character of a text once the screen shows it; false when it never does.
  bool Click(const std::string& text) const;
  // Waits until the screen shows (or, with `present` false, no longer shows) the text.
  bool WaitFor(const std::string& text, bool present = true) const;
  // Waits until the screen passes a test.
  bool WaitUntil(const std::function<bool(const std::string& screen)>& shown) const;
  // True once the command started has ended; WaitForEnd waits for that.
  bool Ended() const;
  bool WaitForEnd() const;

 private:
  std::string socket_;
};
