// The program in a real terminal: started under tmux, driven with keys, read from the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/language_files.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(Terminal, StartsShowsTheStartUpWindowAndExitsThroughTheQuestion) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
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
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  EXPECT_EQ(tmux.Screen().find("D04"), std::string::npos);  // the program's screen is gone
  EXPECT_EQ(fs::file_size(dir.File("kpv.cfg")), 300u);
}
