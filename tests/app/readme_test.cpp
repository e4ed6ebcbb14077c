// The README's first steps as a new user follows them: the commands of the simulated radio, which
// the manual's chapter on connecting a radio gives too.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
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
