// The program in a real terminal: started under tmux, driven with keys, read from the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/language_files.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class C_TMUX {
 public:
  C_TMUX() : socket_("kpvtest" + std::to_string(getpid())) {}
  ~C_TMUX() { run(Tmux("kill-server") + " 2>/dev/null"); }
  std::string Tmux(const std::string& arguments) const { return "tmux -f /dev/null -L " + socket_ + " " + arguments; }
  void Start(const std::string& command) const {
    run(Tmux("new-session -d -s S -x 100 -y 30 \"" + command + "\""));
  }
  void Keys(const std::string& keys) const { run(Tmux("send-keys -t S " + keys)); }
  std::string Screen() const { return run(Tmux("capture-pane -t S -p")); }
  // Waits until the screen shows (or, with `present` false, no longer shows) the text.
  bool WaitFor(const std::string& text, bool present = true) const {
    for (int i = 0; i < 300; ++i) {
      if ((Screen().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string socket_;
};

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(Terminal, StartsShowsTheStartUpWindowAndExitsThroughTheQuestion) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  // A fresh program directory: the program and its language files, no configuration yet.
  C_TEST_DIRECTORY dir;
  fs::copy_file(KPV_PROGRAM, dir.File("kpv"));
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    for (const char* language : {"en", "ch"}) {
      const std::string name = std::string(stem) + "." + language;
      fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/" + name, dir.File(name));
    }
  }
  const std::string question = "\xE9\x80\x80\xE5\x87\xBA\xE7\xA8\x8B\xE5\xBA\x8F\xE5\x90\x97";  // 退出程序吗
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status; echo RESTORED; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("D04.01.00")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("May 15th 2003"), std::string::npos);
  tmux.Keys("Enter");  // OK on the start-up window
  ASSERT_TRUE(tmux.WaitFor("D04.01.00", false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Escape");  // Cancel: the program goes on
  ASSERT_TRUE(tmux.WaitFor(question, false)) << tmux.Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir.File("status")));
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Enter");  // OK: the program ends
  ASSERT_TRUE(tmux.WaitFor("RESTORED")) << tmux.Screen();
  EXPECT_EQ(read_file(dir.File("status")), "EXIT=0\n");
  EXPECT_EQ(tmux.Screen().find("D04"), std::string::npos);  // the program's screen is gone
  EXPECT_EQ(fs::file_size(dir.File("kpv.cfg")), 300u);
}
