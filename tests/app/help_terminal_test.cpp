// The help in a real terminal, as a new user meets it in either language: after File New, Find
// field opens the timers form on the field typed; F1 on that field shows its topic in the help
// index; the form's Help button opens the context help of the form; the index finds a topic by
// the first letters of its title, and the manual a chapter by its whole title. The help and manual
// files are the test's own, so that the topics they hold are known.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/language.h"
#include "installed_program.h"
#include "kit/international.h"
#include "services/field_numbers.h"
#include "services/window_numbers.h"
#include "support/language_files.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

struct LANGUAGE {
  const char* code;
  const char* network_loaded;  // the network source after File New
  const char* find_title;
  const char* prompt_typed;    // the prompt of TA in other capitals
  const char* timers_title;    // the form's title
  const char* help_button;
  const char* manual_title;
  const char* leave;           // the exit question
};

const LANGUAGE kLanguages[] = {
    {"en", "network list", "Find field", "ta (S)", "Timers", "Help", "User manual", "Leave the program?"},
    {"ch", "网络列表", "查找字段", "ta (秒)", "定时器", "帮助", "用户手册", "退出"},
};

void PrintTo(const LANGUAGE& l, std::ostream* os) { *os << l.code; }

std::string cp936(const std::string& utf8) {
  std::string text;
  ui_utf8_to_cp936(utf8, text);
  return text;
}

// Help and manual files of known topics, each title and text marked with the language.
void write_help_files(const C_TEST_DIRECTORY& dir, const std::string& code) {
  const std::string mark = code == "ch" ? "中文 " : "English ";
  TEST_LANGUAGE_FILE help;
  help.windows = {version_window(PROGRAM_LANGUAGE_VERSION)};
  auto topic = [&](const std::string& name, int context, const std::string& title) {
    std::string body = cp936(mark) + "text of " + name;
    for (int line = 1; line <= 30; ++line) body += "\nline " + std::to_string(line) + " of " + name;
    return TEST_LANGUAGE_FILE::TOPIC{name, context, cp936(mark) + title, body};
  };
  help.titledTopics = {topic("HLP_MAIN_PELLORIX", 1, "Main window"),
                       topic("HLP_TIMERS", W_TIMERS, "Network timers"),
                       topic("HLP_TA", 1000 + FIELD::TA, "Timer TA"),
                       topic("HLP_ALPHA", 3, "Alpha topic"),
                       topic("HLP_SCAN", 4, "Scan lists")};
  ASSERT_TRUE(help.Write(dir.File("kpvhlp_d." + code)));
  TEST_LANGUAGE_FILE manual;
  manual.windows = {version_window(PROGRAM_LANGUAGE_VERSION)};
  manual.titledTopics = {topic("MAN_READ", 1, "Reading a radio"), topic("MAN_WRITE", 2, "Writing a radio")};
  ASSERT_TRUE(manual.Write(dir.File("kpvumd." + code)));
}

// Waits until the screen shows the text at least twice.
bool WaitForTwice(const C_TMUX& tmux, const std::string& text) {
  return tmux.WaitUntil([&](const std::string& screen) {
    const std::size_t first = screen.find(text);
    return first != std::string::npos && screen.find(text, first + 1) != std::string::npos;
  });
}

class HelpTerminal : public ::testing::TestWithParam<LANGUAGE> {};

TEST_P(HelpTerminal, FindFieldF1HelpButtonIndexAndManual) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  const LANGUAGE& l = GetParam();
  const std::string mark = std::string(l.code) == "ch" ? "中文 " : "English ";
  C_TEST_DIRECTORY dir;
  install_program(dir, l.code);
  fs::remove(dir.File(std::string("kpvhlp_d.") + l.code));
  fs::remove(dir.File(std::string("kpvumd.") + l.code));
  write_help_files(dir, l.code);
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status", 80, 24);
  pass_startup_window(tmux);
  // File New: the network list loaded.
  tmux.Keys("F10 Enter");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(l.network_loaded)) << tmux.Screen();

  // Help, Find field: the prompt typed in other capitals opens the timers form on its field.
  tmux.Keys("F10 Right Right Right Right Right Right Down Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor(l.find_title)) << tmux.Screen();
  tmux.Keys("End");
  for (int i = 0; i < 6; ++i) tmux.Keys("BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys(std::string("-l '") + l.prompt_typed + "'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(l.find_title, false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(l.timers_title)) << tmux.Screen();

  // F1 on the field: the help index shows the field's topic; its text scrolls.
  tmux.Keys("F1");
  ASSERT_TRUE(tmux.WaitFor(mark + "Timer TA")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("text of HLP_TA")) << tmux.Screen();
  tmux.Keys("PageDown PageDown PageDown PageDown PageDown PageDown PageDown PageDown");
  ASSERT_TRUE(tmux.WaitFor("line 30 of HLP_TA")) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("line 30 of HLP_TA", false)) << tmux.Screen();

  // The form's Help button, drawn again where the index stood: the context help of the form.
  ASSERT_TRUE(tmux.WaitFor(std::string("[ ") + l.help_button + " ]")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  const SCREEN_PLACE button = find_on_screen(screen, std::string("[ ") + l.help_button + " ]");
  ASSERT_GE(button.line, 0) << screen;
  tmux.Click(SCREEN_PLACE{button.column + 2, button.line});
  ASSERT_TRUE(tmux.WaitFor(mark + "Network timers")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(mark + "Network timers", false)) << tmux.Screen();

  // Help, Index: the first letters in other capitals choose the topic, Show takes its whole title
  // and shows it.
  tmux.Keys("F10 Right Right Right Right Right Right Enter");
  ASSERT_TRUE(tmux.WaitFor(mark + "Alpha topic")) << tmux.Screen();
  tmux.Keys(std::string("-l '") + (std::string(l.code) == "ch" ? "中文 s" : "english S") + "'");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitForTwice(tmux, mark + "Scan lists")) << tmux.Screen();  // in the list and the field
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("text of HLP_SCAN")) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("text of HLP_SCAN", false)) << tmux.Screen();

  // Help, Manual: a whole title finds its chapter, the first letters do not.
  tmux.Keys("F10 Right Right Right Right Right Right Down Down Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor(l.manual_title)) << tmux.Screen();
  tmux.Keys(std::string("-l '") + mark + "wRITING a RADIO'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("text of MAN_WRITE")) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("text of MAN_WRITE", false)) << tmux.Screen();

  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(l.leave)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpTerminal, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
