// The program in a real terminal: started under tmux, driven with keys, read from the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/language_files.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

const std::string question = "\xE9\x80\x80\xE5\x87\xBA\xE7\xA8\x8B\xE5\xBA\x8F\xE5\x90\x97";  // 退出程序吗

// A fresh program directory: the program, its language files and the network list, no
// configuration yet.
void install_program(const C_TEST_DIRECTORY& dir) {
  fs::copy_file(KPV_PROGRAM, dir.File("kpv"));
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    for (const char* language : {"en", "ch"}) {
      const std::string name = std::string(stem) + "." + language;
      fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/" + name, dir.File(name));
    }
  }
  fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/lvc.net", dir.File("lvc.net"));
}

}  // namespace

TEST(Terminal, StartsShowsTheStartUpWindowAndExitsThroughTheQuestion) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir);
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

// Started by its name through PATH from another working directory, the program finds its files
// beside its executable, and its configuration is made there: the working directory, which holds
// language files of its own, is neither read nor written.
TEST(Terminal, StartedThroughPathTheProgramKeepsToItsOwnDirectory) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir, elsewhere;
  install_program(dir);
  for (const char* name : {"w_dealer.ch", "kpvhlp_d.ch", "kpvumd.ch"}) {
    std::ofstream(elsewhere.File(name)) << "not a language file";
  }
  C_TMUX tmux;
  tmux.Start("cd " + elsewhere.path + " && TERM=tmux-256color LANG=C.UTF-8 PATH=" + dir.path +
             ":/usr/bin:/bin kpv; echo EXIT=$? > " + dir.File("status") + "; echo RESTORED; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("D04.01.00")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("D04.01.00", false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("RESTORED")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  EXPECT_EQ(fs::file_size(dir.File("kpv.cfg")), 300u);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(elsewhere.path)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kpvhlp_d.ch", "kpvumd.ch", "w_dealer.ch"}));
}

// A new user's first steps: the network list through File New, then the language through the
// configuration window; the whole program changes to English and keeps what was loaded.
TEST(Terminal, FileNewThenTheConfigurationSwitchesTheLanguage) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir);
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status; sleep 60", 100,
             30);
  ASSERT_TRUE(tmux.WaitFor("D04.01.00")) << tmux.Screen();
  tmux.Keys("Enter");  // OK on the start-up window
  ASSERT_TRUE(tmux.WaitFor("D04.01.00", false)) << tmux.Screen();
  // File New: F10 opens the File menu on its first item; OK answers the question.
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor("\xE6\x96\xB0\xE5\xBB\xBA")) << tmux.Screen();  // 新建
  tmux.Keys("Enter");
  const std::string question = "\xE6\x98\xAF\xE5\x90\xA6\xE4\xBB\x8E";  // 是否从 (the question)
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(question, false)) << tmux.Screen();
  // The network source shows where the data came from.
  ASSERT_TRUE(tmux.WaitFor("\xE7\xBD\x91\xE7\xBB\x9C\xE5\x88\x97\xE8\xA1\xA8")) << tmux.Screen();  // 网络列表
  // Options, Configure: the language list offers English.
  tmux.Keys("F10 Right Right Right Right Enter");
  ASSERT_TRUE(tmux.WaitFor("COM1")) << tmux.Screen();
  tmux.Keys("Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("English")) << tmux.Screen();
  tmux.Keys("Up Enter Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("Personality")) << tmux.Screen();  // the menu bar in English
  const std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("File"), std::string::npos) << screen;
  EXPECT_NE(screen.find("network list"), std::string::npos) << screen;  // the data were kept
  EXPECT_EQ(read_whole_file(dir.File("kpv.cfg")).substr(36, 2), "en");
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?", false)) << tmux.Screen();
  for (int i = 0; i < 50 && !fs::exists(dir.File("status")); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}
