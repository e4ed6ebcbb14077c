#pragma once
// A private tmux server for end-to-end tests: starts a program in a session of a given size,
// sends it keys and reads its screen.

#include <string>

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
  void Start(const std::string& command, int columns = 100, int lines = 30) const;
  // Keys as tmux's send-keys takes them ("Enter", "Tab", "C-q", "-l text" for literal text).
  void Keys(const std::string& keys) const;
  std::string Screen() const;
  // Waits until the screen shows (or, with `present` false, no longer shows) the text.
  bool WaitFor(const std::string& text, bool present = true) const;

 private:
  std::string socket_;
};
