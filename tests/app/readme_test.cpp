// The README's first steps as a new user follows them: the simulated radio started with the
// README's command (which the manual's chapter on connecting a radio gives too), the program on it
// reading the radio, and the README's keys switching the language with a conventional
// personality selected.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "installed_program.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

std::string source_file(const std::string& name) { return read_whole_file(std::string(KPV_SOURCE_DIR) + "/" + name); }

// The README's paragraph that starts with a lead in bold ("**Language.**"), up to the next such
// paragraph or heading.
std::string readme_paragraph(const std::string& lead) {
  const std::string readme = source_file("README.md");
  const std::size_t start = readme.find("**" + lead + ".**");
  if (start == std::string::npos) return {};
  std::size_t end = readme.size();
  for (const char* next : {"\n**", "\n#"}) end = std::min(end, readme.find(next, start + 1));
  return readme.substr(start, end - start);
}

// The lines of a paragraph set as code (indented four blanks), without the indent.
std::vector<std::string> code_lines(const std::string& paragraph) {
  std::vector<std::string> lines;
  std::istringstream in(paragraph);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("    ", 0) == 0) lines.push_back(line.substr(4));
  }
  return lines;
}

// The texts of a paragraph in backquotes that start with the word.
std::vector<std::string> code_spans(const std::string& paragraph, const std::string& word) {
  std::vector<std::string> spans;
  for (std::size_t open = paragraph.find('`'); open != std::string::npos;) {
    const std::size_t close = paragraph.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string span = paragraph.substr(open + 1, close - open - 1);
    if (span.rfind(word, 0) == 0) spans.push_back(span);
    open = paragraph.find('`', close + 1);
  }
  return spans;
}

// A chapter's text in one language, its lines joined with blanks.
std::string manual_chapter(const std::string& name, const std::string& language) {
  std::istringstream in(source_file("data/manual.txt"));
  std::string text;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("topic ", 0) == 0) inside = line.rfind("topic " + name + " ", 0) == 0;
    const std::string key = "  " + language + ": ";
    if (inside && line.rfind(key, 0) == 0) text += line.substr(key.size()) + " ";
  }
  return text;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> list;
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

// The text with every occurrence of one text replaced by another.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// The manual's chapter on connecting a radio gives, in each language, the commands the README
// gives for the simulated radio: the one that builds it alone, the one that starts it with the
// data of a radio, and the one that starts the program on it.
TEST(Readme, TheManualGivesTheReadmesCommandsForTheSimulatedRadio) {
  const std::string paragraph = readme_paragraph("A simulated radio");
  std::vector<std::string> commands = code_spans(paragraph, "cmake ");
  for (const std::string& line : code_lines(paragraph)) commands.push_back(line);
  ASSERT_EQ(commands.size(), 3u) << paragraph;
  for (const char* language : {"en", "ch"}) {
    const std::string chapter = manual_chapter("MAN_CONNECTING", language);
    ASSERT_FALSE(chapter.empty()) << language;
    for (const std::string& command : commands) {
      EXPECT_NE(chapter.find(command), std::string::npos) << language << ": " << command << "\n" << chapter;
    }
  }
}

// The README's line for the simulated radio, run where a user runs it (in the sources, here into a
// build directory of the test's own): it configures the build directory, and the target it then
// builds makes the simulated radio where the README starts it. (The target is not built here: its
// commands are asked of the build system.)
TEST(Readme, TheLineForTheSimulatedRadioConfiguresTheBuildThatMakesIt) {
  const std::string paragraph = readme_paragraph("A simulated radio");
  const std::vector<std::string> spans = code_spans(paragraph, "cmake ");
  ASSERT_EQ(spans.size(), 1u) << paragraph;
  std::vector<std::string> steps;
  for (std::string rest = spans[0];;) {
    const std::size_t and_then = rest.find(" && ");
    steps.push_back(rest.substr(0, and_then));
    if (and_then == std::string::npos) break;
    rest = rest.substr(and_then + 4);
  }
  const std::string build_step = "cmake --build build --target ";
  ASSERT_EQ(steps.back().rfind(build_step, 0), 0u) << spans[0];
  const std::string target = steps.back().substr(build_step.size());
  ASSERT_GE(steps.size(), 2u) << "nothing configures build/ before it is built: " << spans[0];
  const std::vector<std::string> commands = code_lines(paragraph);
  ASSERT_FALSE(commands.empty());
  const std::string started = words(commands[0])[0];  // build/tests/sim/kpv_radio_sim
  ASSERT_EQ(started.rfind("build/", 0), 0u) << started;

  C_TEST_DIRECTORY dir;
  const std::string build = dir.File("build");
  std::string configure = "cd " + std::string(KPV_SOURCE_DIR);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) configure += " && " + replaced(steps[i], " build", " " + build);
  ASSERT_EQ(std::system((configure + " >" + dir.File("said") + " 2>&1").c_str()), 0) << configure << "\n"
                                                                                     << read_whole_file(dir.File("said"));
  const std::string query = "ninja -C " + build + " -t query " + target + " >" + dir.File("query") + " 2>&1";
  ASSERT_EQ(std::system(query.c_str()), 0) << read_whole_file(dir.File("query"));
  EXPECT_NE(read_whole_file(dir.File("query")).find(" " + started.substr(std::string("build/").size()) + "\n"), std::string::npos)
      << read_whole_file(dir.File("query"));
}

// A new user follows the README: the simulated radio started in one terminal with the README's
// command, the program in another on the port the README names, the radio read; then the
// conventional personality selected and the README's keys for the language: the program turns to
// English.
TEST(Readme, TheSimulatedRadioReadsAndTheLanguageKeysWorkWithAConventionalPersonality) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir);
  const std::vector<std::string> commands = code_lines(readme_paragraph("A simulated radio"));
  ASSERT_EQ(commands.size(), 2u);
  // The README's paths: the simulated radio in the build directory, its link in /tmp (here the
  // test's own directory).
  const std::vector<std::string> radio = words(commands[0]);
  ASSERT_FALSE(radio.empty());
  ASSERT_EQ(radio[0].rfind("build/", 0), 0u) << commands[0];
  const std::string built = radio[0].substr(std::string("build").size());  // "/tests/..."
  ASSERT_GE(std::string(KPV_RADIO_SIM).size(), built.size());
  EXPECT_EQ(std::string(KPV_RADIO_SIM).substr(std::string(KPV_RADIO_SIM).size() - built.size()), built);
  const std::string link = dir.File("radio");
  std::string radio_command = KPV_RADIO_SIM;
  for (std::size_t i = 1; i < radio.size(); ++i) radio_command += " " + replaced(radio[i], "/tmp/radio", link);
  const std::vector<std::string> program = words(commands[1]);
  ASSERT_EQ(program.size(), 2u) << commands[1];
  ASSERT_EQ(program[1], "./scripts/run");  // here the program installed for the test

  C_TMUX radio_terminal;
  radio_terminal.Start(radio_command);
  ASSERT_TRUE(radio_terminal.WaitFor("/dev/pts/")) << radio_terminal.Screen();
  ASSERT_TRUE(fs::exists(link));
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && " + replaced(program[0], "/tmp/radio", link) +
                 " TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status",
             100, 30);
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;

  // Radio, Read, the whole image (in Chinese, as the program starts).
  read_whole_radio(tmux, "全部数据", "传输完成");
  if (HasFatalFailure()) return;
  // The step button to the second, conventional personality.
  ASSERT_TRUE(tmux.WaitFor("1          [   <   ]")) << tmux.Screen();
  ASSERT_TRUE(tmux.Click("[   >   ]")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("2          [   <   ]")) << tmux.Screen();

  // The README's keys for the language.
  const std::vector<std::string> keys = code_lines(readme_paragraph("Language"));
  ASSERT_EQ(keys.size(), 1u);
  tmux.Keys(keys[0]);
  ASSERT_TRUE(tmux.WaitFor("Personality")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("Options"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Personality:        2"), std::string::npos) << screen;  // the data kept
  EXPECT_EQ(read_whole_file(dir.File("kpv.cfg")).substr(36, 2), "en");

  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}
