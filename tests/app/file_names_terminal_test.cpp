// File names in any script in the open dialog of the program in a real terminal of 80 x 24:
// listed with their own characters, and every line of the dialog as wide as the terminal draws it;
// a format character in a name (a right-to-left override, a zero-width space) shows as '?' and
// never reaches the terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "installed_program.h"
#include "support/format_characters.h"
#include "support/tmux.h"
#include "support/utf8_locale.h"

namespace {

namespace fs = std::filesystem;

// The columns a line of the screen takes up to a byte, as the terminal draws its characters.
int columns_before(const std::string& line, std::size_t end) {
  std::mbstate_t state{};
  int columns = 0;
  for (std::size_t at = 0; at < end;) {
    wchar_t c = 0;
    const std::size_t bytes = std::mbrtowc(&c, line.data() + at, end - at, &state);
    if (bytes == 0 || bytes > end - at) return -1;
    columns += std::max(::wcwidth(c), 0);
    at += bytes;
  }
  return columns;
}

}  // namespace

TEST(FileNamesTerminal, NamesInAnyScriptLineUpInTheOpenDialog) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  C_TEST_DIRECTORY dir;
  install_program(dir, "en");
  fs::create_directory(dir.File("data"));
  // Plain, double-width, with marks on their characters (Thai, and a Latin letter with a
  // combining accent), letters CP936 lacks, and format characters: each name as it shows.
  const struct {
    std::string name, shown;
  } names[] = {
      {"plain.rad", "plain.rad"},
      {"中文名称.rad", "中文名称.rad"},
      {"กรุงเทพฯ.rad", "กรุงเทพฯ.rad"},
      {"cafe\xCC\x81.rad", "cafe\xCC\x81.rad"},
      {"Łódź.rad", "Łódź.rad"},
      {"fleet\u202Edar.exe.rad", "fleet?dar.exe.rad"},
      {"zero\u200Bwidth.rad", "zero?width.rad"},
  };
  for (const auto& n : names) std::ofstream(dir.File("data/" + n.name)) << "x";

  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 ./kpv", 80, 24);
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;
  // File, Open: the files of the data directory under a pattern typed.
  tmux.Keys("F10 Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Open file")) << tmux.Screen();
  tmux.Keys("-l '" + dir.File("data/*.rad") + "'");
  tmux.Keys("Enter");
  // Every name listed (the list is drawn line by line).
  ASSERT_TRUE(tmux.WaitUntil([&](const std::string& shown) {
    return std::all_of(std::begin(names), std::end(names), [&](const auto& n) { return shown.find(n.shown) != std::string::npos; });
  })) << tmux.Screen();

  const std::string screen = tmux.Screen();
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Each name stands on a line of its own, where the dialog's right frame stands where it stands
  // on the line of the plain name.
  int frame = -1;
  for (const auto& n : names) {
    SCOPED_TRACE(n.shown);
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(n.shown) != std::string::npos; });
    ASSERT_NE(line, lines.end()) << screen;
    const std::size_t right = line->rfind("\xE2\x94\x82");  // the frame's vertical line
    ASSERT_NE(right, std::string::npos) << *line;
    const int column = columns_before(*line, right);
    if (frame < 0) frame = column;
    EXPECT_EQ(column, frame) << screen;
  }
  EXPECT_GT(frame, 70) << screen;
  EXPECT_EQ(format_character_in(screen), nullptr) << screen;
}
