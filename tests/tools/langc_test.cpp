// The language-file builder run on small sources: where it places the rows of a window, and
// what it refuses, with the file and line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/window_table.h"
#include "forms/field_manifest.h"
#include "forms/field_table.h"
#include "forms/help_window.h"
#include "kit/data_file.h"
#include "kit/international.h"
#include "kit/object_record.h"
#include "kit/window_object.h"
#include "services/field_numbers.h"
#include "support/language_files.h"

namespace fs = std::filesystem;

namespace {

// Gives the file's bytes whole, line breaks and NUL bytes included. A file that cannot be opened
// reads as an empty string, so it is the caller's check of the text that fails and not this call.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The smallest complete sources, in a directory of their own, and the builder run on them.
class C_SOURCES {
 public:
  // Every build starts from sources the builder accepts, so a refusal can be put down to what the
  // test adds. A test that writes messages.txt, help.txt or manual.txt replaces the one made here;
  // one that adds help/group.txt leaves HLP_ONE in place, which the case of a topic named again in
  // a file of its group relies on.
  C_SOURCES() {
    Write("messages.txt", read_file(std::string(KPV_SOURCE_DIR) + "/data/messages.txt"));
    const std::string topic = "topic HLP_ONE 1\n  en.title: One\n  ch.title: 一\n  en: Body\n";
    Write("help.txt", topic);
    Write("manual.txt", topic);
    Write("windows/version.win", "WINDOW W_VERSION region=0,0,39,4\n  PROMPT WFP_VERSION region=1,1,20,1 text=\"D04.01.00\"\n");
  }

  // Makes the directories on the way, so a name such as "help/group.txt" needs no preparation.
  // Writing a name again replaces the file. The text goes out by its length, so a NUL byte within
  // it reaches the file, and the temporary stream is closed at the end of its statement, before a
  // builder can be started on the file.
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(dir_.File("src/" + name)).parent_path());
    std::ofstream(dir_.File("src/" + name)) << text;
  }

  // Builds English and Chinese: the exit status; the builder's report goes to `said`. Every
  // window of the window table but those `written` is listed as still to come.
  int Build(std::string& said, const std::set<std::string>& written = {}, const std::string& options = "") const {
    // The list is made only where none stands. That lets a refusal case supply its own
    // to_come.txt, and it means a second Build in the same directory uses the list of the first,
    // whatever its `written` says.
    if (!fs::exists(dir_.File("src/windows/to_come.txt"))) {
      std::string list = "# every window of the table\n";
      for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
        const std::string name = window_table_row(i).name;
        // A name that several rows of the table share is listed once. The search takes in the line
        // breaks on both sides, so a name that is merely the beginning or the end of another is
        // not mistaken for it.
        if (!written.count(name) && list.find("\n" + name + "\n") == std::string::npos) list += name + "\n";
      }
      Write("windows/to_come.txt", list);
    }
    // Only the error stream is redirected, and the shell empties said.txt at the start of each
    // run, so a report never holds lines of the build before it.
    const std::string command = std::string(KPV_LANGC) + " " + options + " " + dir_.File("src") + " " + dir_.File("out") + " en ch 2>" +
                                dir_.File("said.txt");
    const int status = std::system(command.c_str());
    said = read_file(dir_.File("said.txt"));
    // std::system returns a wait status, not an exit code, so it is taken apart here. Anything but
    // a normal exit becomes -1, which is neither the 0 of a build nor the 1 of a refusal, so a
    // test expecting either one fails.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A window of a built file, as the program reads it.
  OBJECT_RECORD Window(const std::string& name, const std::string& language) const {
    // The window is read back through the program's own reader, so a test checks what the program
    // would be given and not the bytes of the file.
    return read_file_window(dir_.File("out/w_dealer." + language), name);
  }

  // The body of a help topic as a built help file holds it (CP936); of a chapter, from "kpvumd".
  std::string HelpBody(const std::string& name, const std::string& language, const std::string& stem = "kpvhlp_d") const {
    C_DATA_FILE file(dir_.File("out/" + stem + "." + language));
    HELP_TOPIC topic;
    // A missing topic gives a text naming it instead of an empty body, so a failed comparison
    // shows that the topic was absent and not that its body was empty.
    return read_help_topic(file, name, topic) ? topic.body : "(no topic " + name + ")";
  }

  // Every file the builder wrote, by name.
  std::map<std::string, std::string> Output() const {
    // Keyed by file name, so two results compare equal whatever order the directory lists its
    // entries in, and a file added or gone makes them differ as much as a changed one.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_.File("out"))) {
      files[entry.path().filename().string()] = read_file(entry.path().string());
    }
    return files;
  }

  // The field manifest the builder wrote beside the language files.
  std::string Manifest() const { return read_file(dir_.File("out/field_manifest.txt")); }

  // One language's file is enough to count as built. A refusal test that expects false here
  // therefore requires that neither was written, which also rules out a build that stopped between
  // the two languages.
  bool Built() const { return fs::exists(dir_.File("out/w_dealer.en")) || fs::exists(dir_.File("out/w_dealer.ch")); }

 private:
  // Sources lie under src/, built files under out/ and the report beside them, so listing out/
  // picks up neither an input nor the report. The paths are all the state there is, which is why
  // Write and Build can be const.
  C_TEST_DIRECTORY dir_;
};

// Searches depth first, a child before its own children, and returns the first match or null; the
// parent itself is not compared. The pointer leads into the parent's children, so the caller has
// to keep the record it searched for as long as it uses the result.
const OBJECT_RECORD* find(const OBJECT_RECORD& parent, const std::string& id) {
  for (const OBJECT_RECORD& child : parent.children) {
    if (child.string_id == id) return &child;
    if (const OBJECT_RECORD* found = find(child, id)) return found;
  }
  return nullptr;
}

// A rectangle in character cells with both ends included: left 22 and right 29 make 8 cells. It is
// relative to the object's parent, so the first button of a radio group stands at 0,0 although the
// group itself is at 8,1.
struct PLACED {
  const char* id;
  int left, top, right, bottom;
};

// One window and where its objects must land, in English and Chinese alike. A case lists only the
// objects it is about; what else the window holds is not checked.
struct PLACE_CASE {
  // Becomes part of the test's name, so it has to be unique within the table and made of letters,
  // digits and underscores.
  const char* name;
  const char* window;  // the lines of W_TEST below its WINDOW line
  // In EnglishPromptWidest the longest prompt, "Timer TB, seconds:", has 18 cells, so from column
  // 2 each prompt runs to 19, and the fields start at 22 after two blank cells. In
  // ChinesePromptWidest eleven Chinese characters take 22 cells, prompts run to 23 and fields
  // start at 26. The widest prompt of either language thus sets the column for both.
  std::vector<PLACED> placed;
};

// Widths worked out by hand: an ASCII character takes one cell, a Chinese character two; the
// window's client area is 78 columns by 20 lines.
const PLACE_CASE kPlaceCases[] = {
    {"EnglishPromptWidest",
     "  ROWS at=2,1\n"
     "    INTEGER WFI_TA prompt.en=\"TA:\" prompt.ch=\"甲定时器：\"\n"
     "    INTEGER WFI_TB prompt.en=\"Timer TB, seconds:\" prompt.ch=\"乙：\"\n",
     {{"WFP_TA", 2, 1, 19, 1}, {"WFI_TA", 22, 1, 29, 1}, {"WFP_TB", 2, 2, 19, 2}, {"WFI_TB", 22, 2, 29, 2}}},
    {"ChinesePromptWidest",
     "  ROWS at=2,1\n"
     "    INTEGER WFI_TA prompt.en=\"Timer TA, seconds:\" prompt.ch=\"甲定时器的时间（秒）：\"\n"
     "    INTEGER WFI_TB prompt.en=\"TB:\" prompt.ch=\"乙：\"\n",
     {{"WFP_TA", 2, 1, 23, 1}, {"WFI_TA", 26, 1, 33, 1}, {"WFP_TB", 2, 2, 23, 2}, {"WFI_TB", 26, 2, 33, 2}}},
    {"DefaultWidthsByClass",
     "  ROWS\n"
     "    STRING WFI_OWN_PREFIX length=10 prompt=\"P:\"\n"
     "    STRING WFI_OWN_UNIT_NUMBER length=200 prompt=\"P:\"\n"
     "    INTEGER WFI_TA prompt=\"P:\"\n"
     "    REAL WFI_TB prompt=\"P:\"\n"
     "    BIGNUM WFI_TC prompt=\"P:\"\n"
     "    TIME WFI_TD prompt=\"P:\"\n"
     "    COMBO_BOX WFI_HOME_NETWORK prompt=\"P:\"\n"
     "      POP_UP_ITEM WFB_0 text.en=\"None\" text.ch=\"无\"\n"
     "      POP_UP_ITEM WFB_1 text.en=\"Any\" text.ch=\"任何网络\"\n"
     "    CHECK_BOX WFI_TALK_AROUND text.en=\"Talk around\" text.ch=\"脱网直通功能\"\n"
     "    BUTTON BTN_SORT prompt=\"P:\" text=\"Sort\"\n"
     "    PROMPT WFD_MODEL_NUMBER prompt=\"P:\"\n"
     "    STRING WFI_FILENAME width=5 prompt=\"P:\"\n",
     {{"WFP_OWN_PREFIX", 1, 1, 2, 1},
      {"WFI_OWN_PREFIX", 5, 1, 15, 1},
      {"WFI_OWN_UNIT_NUMBER", 5, 2, 77, 2},
      {"WFI_TA", 5, 3, 12, 3},
      {"WFI_TB", 5, 4, 16, 4},
      {"WFI_TC", 5, 5, 16, 5},
      {"WFI_TD", 5, 6, 13, 6},
      {"WFI_HOME_NETWORK", 5, 7, 15, 7},
      {"WFI_TALK_AROUND", 5, 8, 20, 8},
      {"BTN_SORT", 5, 9, 12, 9},
      {"WFP_SORT", 1, 9, 2, 9},
      {"WFP_MODEL_NUMBER", 1, 10, 2, 10},
      {"WFD_MODEL_NUMBER", 5, 10, 77, 10},
      {"WFI_FILENAME", 5, 11, 9, 11}}},
    {"GapsHeightsAndTheBlockAfter",
     "  ROWS at=0,2 gap=1\n"
     "    TABLE WFI_ADDRESS_BOOK height=5 width=40 prompt=\"Book:\"\n"
     "    INTEGER WFI_TA prompt=\"TA:\"\n"
     "  ROWS\n"
     "    INTEGER WFI_TB prompt=\"A much longer prompt:\"\n",
     {{"WFP_ADDRESS_BOOK", 0, 2, 4, 2},
      {"WFI_ADDRESS_BOOK", 7, 2, 46, 6},
      {"WFI_TA", 7, 8, 14, 8},
      {"WFP_TB", 0, 9, 20, 9},
      {"WFI_TB", 23, 9, 30, 9}}},
    {"RadioGroupStacked",
     "  ROWS\n"
     "    GROUP WFI_PERSONALITY_TYPE prompt=\"Kind:\"\n"
     "      BUTTON WFB_0 text.en=\"Trunked\" text.ch=\"集群\"\n"
     "      BUTTON WFB_1 text.en=\"Conventional\" text.ch=\"常规\"\n"
     "    INTEGER WFI_TA prompt=\"TA:\"\n",
     {{"WFI_PERSONALITY_TYPE", 8, 1, 23, 2},
      {"WFP_PERSONALITY_TYPE", 1, 1, 5, 1},
      {"WFB_0", 0, 0, 15, 0},
      {"WFB_1", 0, 1, 15, 1},
      {"WFI_TA", 8, 3, 15, 3}}},
    {"RadioGroupFramedByItsText",
     "  ROWS\n"
     "    GROUP WFI_PERSONALITY_TYPE text.en=\"Kind\" text.ch=\"类型\" prompt=\"Kind:\"\n"
     "      BUTTON WFB_0 text.en=\"Trunked\" text.ch=\"集群\"\n"
     "      BUTTON WFB_1 text.en=\"Conventional\" text.ch=\"常规\"\n"
     "    INTEGER WFI_TA prompt=\"TA:\"\n",
     {{"WFI_PERSONALITY_TYPE", 8, 1, 25, 4},
      {"WFP_PERSONALITY_TYPE", 1, 2, 5, 2},
      {"WFB_0", 0, 0, 15, 0},
      {"WFB_1", 0, 1, 15, 1},
      {"WFI_TA", 8, 5, 15, 5}}},
    {"RadioGroupAcross",
     "  ROWS\n"
     "    GROUP WFI_NETWORK_TYPE across=1 prompt=\"Type:\"\n"
     "      BUTTON WFB_0 text.en=\"Trunked\" text.ch=\"集群\"\n"
     "      BUTTON WFB_1 text.en=\"Conventional\" text.ch=\"常规\"\n",
     {{"WFI_NETWORK_TYPE", 8, 1, 35, 1}, {"WFP_NETWORK_TYPE", 1, 1, 5, 1}, {"WFB_0", 0, 0, 10, 0}, {"WFB_1", 12, 0, 27, 0}}},
    {"SpinControlLeavesRoomForItsArrows",
     "  ROWS\n"
     "    SPIN_CONTROL WFI_TA prompt=\"TA:\"\n"
     "      INTEGER WFI_TB range=\"0..60\"\n",
     {{"WFI_TA", 6, 1, 15, 1}, {"WFI_TB", 0, 0, 7, 0}}},
    {"RowsInsideAGroup",
     "  GROUP WFI_FILE_FORMAT region=10,3,50,8\n"
     "    ROWS\n"
     "      INTEGER WFI_TA prompt=\"TA:\"\n"
     "      INTEGER WFI_TB prompt=\"TB:\"\n",
     {{"WFP_TA", 1, 0, 3, 0}, {"WFI_TA", 6, 0, 13, 0}, {"WFI_TB", 6, 1, 13, 1}}},
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages; without
// it the struct would be shown as raw bytes.
void PrintTo(const PLACE_CASE& c, std::ostream* os) { *os << c.name; }

// The fixture holds nothing, as each test makes its own C_SOURCES. The instantiated suite is
// called Rows/RowPlacement, so the plain TESTs further down that also use the name RowPlacement
// form a suite of their own.
class RowPlacement : public ::testing::TestWithParam<PLACE_CASE> {};

// The default widths follow from the texts. A combo box adds 3 cells to its widest item: 8 cells
// of Chinese make 5 to 15. A button or check box adds 4: "Sort" makes 5 to 12. A STRING of length
// 10 gets 11 cells, and one of length 200 is cut at column 77, the last of the client area. A
// radio group framed by a text of its own grows by two columns and two lines, and its prompt moves
// down one line to stay beside the first button.
TEST_P(RowPlacement, PlacesPromptsAndFields) {
  const PLACE_CASE& c = GetParam();
  C_SOURCES sources;
  // The region is 80 by 22 cells and the window's frame takes one on every side, which leaves the
  // client area of 78 by 20 that the expected numbers assume.
  sources.Write("windows/w.win", std::string("WINDOW W_TEST region=0,0,79,21\n") + c.window);
  std::string said;
  // W_TEST is not passed as written: only a window of the window table has to be left off the list
  // of those still to come.
  ASSERT_EQ(sources.Build(said), 0) << said;
  // Both languages are held to the same rectangles, because a window is laid out once for all its
  // languages and only its texts differ.
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    const OBJECT_RECORD window = sources.Window("W_TEST", language);
    for (const PLACED& p : c.placed) {
      const OBJECT_RECORD* object = find(window, p.id);
      // The check has to end the test here, since the next statement reads through the pointer.
      ASSERT_NE(object, nullptr) << p.id;
      // The four sides are compared as one vector, so a failure shows both rectangles whole
      // instead of a single differing side.
      EXPECT_EQ((std::vector<int>{object->left, object->top, object->right, object->bottom}),
                (std::vector<int>{p.left, p.top, p.right, p.bottom}))
          << p.id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowPlacement, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the records themselves where the table above checks places: the order of the children,
// the class and text of the generated prompt, and the keys of a row that go to its field and not
// to its prompt.
TEST(RowPlacement, PromptsCarryTheRowsTextsAndComeBeforeTheirFields) {
  C_SOURCES sources;
  sources.Write("windows/w.win",
                "WINDOW W_TEST region=0,0,79,21\n"
                "  ROWS\n"
                "    INTEGER WFI_TA value=W_CALL_TIMERS user=callback prompt.en=\"TA:\" prompt.ch=\"甲：\"\n"
                "    CHECK_BOX WFI_TALK_AROUND text.en=\"Talk around\" text.ch=\"脱网\"\n");
  std::string said;
  ASSERT_EQ(sources.Build(said), 0) << said;
  const OBJECT_RECORD en = sources.Window("W_TEST", "en"), ch = sources.Window("W_TEST", "ch");
  // The ROWS line leaves no object behind: its prompt, its field and the check box are direct
  // children of the window, in that order, which is what the indexes below count on.
  ASSERT_EQ(en.children.size(), 3u);  // a check box has no prompt of its own
  EXPECT_EQ(en.children[0].string_id, "WFP_TA");
  EXPECT_EQ(en.children[0].class_number, ID::PROMPT);
  EXPECT_EQ(en.children[0].text, "TA:");
  // Texts are stored in CP936, so a Chinese one is turned back into UTF-8 before it is compared
  // with a literal of this source; an English one of plain ASCII is the same in both.
  EXPECT_EQ(ui_to_utf8(ch.children[0].text), "甲：");
  EXPECT_EQ(en.children[1].string_id, "WFI_TA");
  EXPECT_EQ(en.children[1].value, 20008);  // the number of the name
  EXPECT_EQ(en.children[1].user_function, "callback");
  EXPECT_EQ(ui_to_utf8(ch.children[2].text), "脱网");
}

// The example of the authoring guide at the top of the builder builds, and lands where the guide
// says: the fields in column 14, the rows on lines 1 to 3.
TEST(RowPlacement, TheAuthoringGuidesExample) {
  // The example is taken from the builder's source at run time and not copied here, so an edit of
  // the guide that no longer builds, or that moves the fields, fails this test.
  std::istringstream guide(read_file(std::string(KPV_SOURCE_DIR) + "/tools/kpv_langc.cpp"));
  std::string line, example;
  bool in = false;
  while (std::getline(guide, line)) {
    // Copying starts at the guide's WINDOW line and ends at the first line of at most two
    // characters, such as a bare "//".
    if (line.rfind("//   WINDOW W_CALL_TIMERS", 0) == 0) in = true;
    if (in && line.size() <= 2) break;
    // Drops the "//" and the three blanks after it, so the WINDOW line starts in column 0 and the
    // deeper indentation of the others is kept. Each line of the example needs at least five
    // characters, or substr throws.
    if (in) example += line.substr(5) + "\n";
  }
  // If the guide's first line is ever worded differently, nothing is copied; the test then stops
  // here with that as its reason, and not later over a missing window.
  ASSERT_FALSE(example.empty());
  C_SOURCES sources;
  sources.Write("windows/w.win", example);
  std::string said;
  // W_CALL_TIMERS is a window of the table, so it has to be named as written. Otherwise it would
  // also stand in to_come.txt, and the builder refuses a window that is both.
  ASSERT_EQ(sources.Build(said, {"W_CALL_TIMERS"}), 0) << said;
  const OBJECT_RECORD window = sources.Window("W_CALL_TIMERS", "ch");
  for (const char* id : {"WFI_CLIM_ENABLE", "WFI_CLIM", "WFI_CALL_DURATION_TIMER_MODE"}) {
    const OBJECT_RECORD* field = find(window, id);
    ASSERT_NE(field, nullptr) << id;
    EXPECT_EQ(field->left, 14) << id;
  }
  // The results can be used unchecked: both ids are among those the loop above has already
  // required to be found.
  EXPECT_EQ(find(window, "WFI_CLIM_ENABLE")->top, 1);
  EXPECT_EQ(find(window, "WFI_CALL_DURATION_TIMER_MODE")->top, 3);
}

// One source file with a fault, and what the builder must say of it. The rest of the sources are
// those C_SOURCES starts with.
struct REFUSAL_CASE {
  const char* name;
  // A name the constructor has written is replaced; any other is added beside the constructor's
  // files. A case for windows/to_come.txt stands in for the list Build would have made.
  const char* file;  // relative to the source directory
  // A std::string and not a character pointer, because some cases contain a NUL byte, at which a
  // pointer's text would end, and others are put together at run time to reach a length.
  std::string text;
  const char* said;  // the part of the report that names the place and the fault
};

// `count` source lines "  <key>: <text>".
std::string keyed_lines(int count, const std::string& key, const std::string& text) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "  " + key + ": " + text + "\n";
  return lines;
}

// A text of `count` copies of one UTF-8 character.
std::string repeated(int count, const std::string& character) {
  // The count is of characters, not bytes: the Chinese character used here has three bytes in
  // UTF-8 and two as stored, so 16,384 of them make 32,768 stored bytes, one more than a stored
  // text holds.
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

// The bottom right cell of this client area is 37,7, which the button at 28,7 to 37,7 in the test
// of allowed sources reaches exactly.
const char* const kWindow = "WINDOW W_TEST region=0,0,39,9\n";  // client area 38 by 8

const REFUSAL_CASE kRefusals[] = {
    {"UnknownField", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  INTEGER WFI_NO_SUCH_FIELD region=1,1,8,1\n",
     "w.win:2: error: WFI_NO_SUCH_FIELD is no field of the dictionary"},
    {"IdTwiceInAWindow", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_TA region=1,1,8,1\n  ROWS at=1,3\n    INTEGER WFI_TA prompt=\"TA:\"\n",
     "w.win:4: error: WFP_TA is used twice in W_TEST (first at "},
    {"IdTwiceInNestedObjects", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  GROUP G region=1,1,20,5\n    BUTTON BTN_OK region=0,0,7,0\n  BUTTON BTN_OK region=1,7,8,7\n",
     "w.win:4: error: BTN_OK is used twice in W_TEST"},
    {"ButtonIdTwiceAmongSiblings", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  COMBO_BOX WFI_HOME_NETWORK region=1,1,20,1\n    POP_UP_ITEM WFB_0 text=\"a\"\n"
     "    POP_UP_ITEM WFB_0 text=\"b\"\n",
     "w.win:4: error: WFB_0 is used twice in one WFI_HOME_NETWORK"},
    {"RightOfTheClientArea", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=30,1,38,1\n",
     "w.win:2: error: WFP_A at 30,1 to 38,1 lies outside the client area of W_TEST (0,0 to 37,7)"},
    {"BelowTheMenuBar", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  MENU_BAR\n    PULL_DOWN_ITEM WFM_FILE text=\"File\"\n  PROMPT WFP_A region=1,7,8,7\n",
     "w.win:4: error: WFP_A at 1,7 to 8,7 lies outside the client area of W_TEST (0,0 to 37,6)"},
    {"InsideAGroupsFrame", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  GROUP G region=1,1,20,5 text=\"Frame\"\n    BUTTON WFB_0 region=0,3,7,3 text=\"a\"\n",
     "w.win:3: error: WFB_0 at 0,3 to 7,3 lies outside its GROUP G (0,0 to 17,2)"},
    {"RowsBelowTheWindow", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,4\n  ROWS at=1,2\n    INTEGER WFI_TA prompt=\"TA:\"\n    INTEGER WFI_TB prompt=\"TB:\"\n",
     "w.win:4: error: WFI_TB at 6,3 to 13,3 lies outside the client area of W_TEST (0,0 to 37,2)"},
    {"InvertedRegion", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=8,1,1,1\n",
     "w.win:2: error: WFP_A at 8,1 to 1,1 lies outside"},
    {"ChineseTextWiderThanItsPrompt", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,6,1 text.en=\"Model\" text.ch=\"型号名称\"\n",
     "w.win:2: error: the ch text of WFP_A needs 8 cells, its region has 6"},
    {"ButtonTextAndBrackets", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  BUTTON BTN_OK region=1,1,6,1 text.en=\"OK\" text.ch=\"确定\"\n",
     "w.win:2: error: the ch text of BTN_OK needs 8 cells, its region has 6"},
    {"QuotationMarksCountTwoCellsWhateverTheTerminalDrawsThemIn", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,6,1 text.en=\"Radio\" text.ch=\"“电台”\"\n",
     "w.win:2: error: the ch text of WFP_A needs 8 cells, its region has 6"},
    {"ComboItemWiderThanItsBox", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  COMBO_BOX WFI_HOME_NETWORK region=1,1,8,1\n    POP_UP_ITEM WFB_0 text=\"Everywhere\"\n",
     "w.win:3: error: the en text of WFB_0 needs 10 cells, the combo box of WFI_HOME_NETWORK has 5"},
    {"TitleWiderThanTheWindow", "windows/w.win",
     "WINDOW W_TEST region=0,0,9,9\n  TITLE text.en=\"Timers\" text.ch=\"呼叫定时器\"\n",
     "w.win:2: error: the ch text of TITLE needs 10 cells, the window's title bar has 6"},
    {"ChineseMenuBarWiderThanTheWindow", "windows/w.win",
     "WINDOW W_TEST region=0,0,14,9\n  MENU_BAR\n    PULL_DOWN_ITEM WFM_FILE text.en=\"File\" text.ch=\"文件\"\n"
     "    PULL_DOWN_ITEM WFM_HELP text.en=\"Help\" text.ch=\"帮助说明\"\n",
     "w.win:2: error: the ch menu bar needs 16 cells, the window has 12"},
    {"TextMissingInALanguage", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,8,1 text.en=\"Model\"\n",
     "w.win:2: error: no text.ch= (or one text= for every language)"},
    {"PromptMissingInALanguage", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  ROWS\n    INTEGER WFI_TA prompt.ch=\"甲：\"\n",
     "w.win:3: error: no prompt.en= (or one prompt= for every language)"},
    {"RowWithoutPrompt", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  ROWS\n    INTEGER WFI_TA\n",
     "w.win:3: error: a row needs its prompt"},
    {"RowWithARegion", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  ROWS\n    INTEGER WFI_TA region=1,1,8,1 prompt=\"TA:\"\n",
     "w.win:3: error: a row is placed by its ROWS block"},
    {"RowKeyOutsideRows", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  INTEGER WFI_TA region=1,1,8,1 width=4\n",
     "w.win:2: error: width= belongs to a row of a ROWS block"},
    {"RowsInAnotherObject", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  TABLE WFI_ADDRESS_BOOK region=1,1,30,6\n    ROWS\n      INTEGER WFI_TA prompt=\"TA:\"\n",
     "w.win:3: error: ROWS lays out the children of a window or a group"},
    {"RadioGroupOfOtherObjects", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  ROWS\n    GROUP WFI_NETWORK_TYPE prompt=\"T:\"\n      INTEGER WFI_TA\n",
     "w.win:4: error: a radio group in a row holds BUTTONs only"},
    {"SpinControlWithTwoFields", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  SPIN_CONTROL WFI_TA region=1,1,9,1\n    INTEGER WFI_TB region=0,0,6,0\n"
     "    INTEGER WFI_TC region=0,0,6,0\n",
     "w.win:2: error: a SPIN_CONTROL holds exactly one INTEGER, REAL or TIME field"},
    {"BadRange", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  INTEGER WFI_TA region=1,1,8,1 range=\"10..1\"\n",
     "w.win:2: error: range \"10..1\" is not a list of low..high"},
    // A whole number field's range is its item's: on the field, or within the spin control that is.
    {"RangeNotTheItems", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  INTEGER WFI_TA region=1,1,8,1 range=\"0..99\"\n",
     "w.win:2: error: range \"0..99\" of WFI_TA is not its item's, \"10..120\""},
    {"SpinRangeNotTheItems", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  SPIN_CONTROL WFI_TB region=1,1,10,1\n    INTEGER region=0,0,7,0 range=\"0..99\"\n",
     "w.win:3: error: range \"0..99\" of WFI_TB is not its item's, \"0..60\""},
    {"RangeOfWords", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  REAL WFI_TA region=1,1,8,1 range=\"0..5,low..high\"\n",
     "w.win:2: error: range \"0..5,low..high\" is not a list of low..high"},
    // The same for a field the form shows in other terms: tenths of a second, MHz.
    {"RealRangeNotTheItems", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  REAL WFI_NPD_TR region=1,1,8,1 range=\"0.0..2.0\"\n",
     "w.win:2: error: range \"0.0..2.0\" of WFI_NPD_TR is not its item's, \"0..1\""},
    {"FrequencyRangeNotTheItems", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  BIGNUM WFI_RX_BASE_FREQ region=1,1,12,1 range=\"0..999\"\n",
     "w.win:2: error: range \"0..999\" of WFI_RX_BASE_FREQ is not its item's, \"0..1000\""},
    {"LengthOfANumber", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  INTEGER WFI_TA region=1,1,8,1 length=4\n",
     "w.win:2: error: length= is for STRING fields"},
    {"RegionBeyondTheStoredNumbers", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,40000,1\n",
     "w.win:2: error: region needs four numbers"},
    {"NameLongerThanTheFileStores", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  INTEGER WFI_TA region=1,1,8,1 "
     "user=a_function_name_much_longer_than_the_sixty_four_bytes_a_window_file_stores\n",
     "w.win:2: error: user= longer than 64 characters"},
    {"WrittenWindowStillToCome", "windows/w.win", "WINDOW W_CONFIGURE region=0,0,39,9\n",
     "to_come.txt:4: error: W_CONFIGURE has been written ("},
    {"TableWindowNeitherWrittenNorToCome", "windows/to_come.txt", "W_FILE_NEW\n",
     "to_come.txt: error: the window table's W_CONFIGURE has no window source"},
    {"ToComeOutsideTheTable", "windows/to_come.txt", "W_NOT_A_TABLE_WINDOW\n",
     "to_come.txt:1: error: W_NOT_A_TABLE_WINDOW is no window of the window table"},
    {"MessageWithoutItsChineseText", "messages.txt", "CAPTION\n  en: KPV\n",
     "messages.txt:1: error: message CAPTION has no ch text"},
    {"TwoHelpTopicsOfOneName", "help.txt", "topic HLP_A 5\n  en.title: A\n  ch.title: A\ntopic HLP_A 6\n  en.title: B\n  ch.title: B\n",
     "help.txt:4: error: second topic named HLP_A (first at "},
    {"HelpTopicNamedAgainInAFileOfItsGroup", "help/group.txt", "topic HLP_ONE 7\n  en.title: Again\n  ch.title: Again\n",
     "error: second topic named HLP_ONE (first at "},
    {"TwoChaptersOfOneName", "manual.txt", "topic MAN_A 1\n  en.title: A\n  ch.title: A\ntopic MAN_A 2\n  en.title: A\n  ch.title: A\n",
     "manual.txt:4: error: second topic named MAN_A (first at "},
    {"UnknownNumberName", "windows/w.win", "WINDOW W_TEST region=0,0,39,9\n  BUTTON BTN_OK region=1,1,8,1 value=CMD_NO_SUCH\n",
     "w.win:2: error: unknown name or bad number for value: CMD_NO_SUCH"},
    // A help placeholder the manifest cannot fill: named with its topic.
    {"PlaceholderOfAnUnknownField", "help/group.txt", "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  en: Up to {max:NO_SUCH}.\n",
     "group.txt:4: error: topic HLP_TA: {max:NO_SUCH}: no field NO_SUCH in the dictionary"},
    {"PlaceholderOfAnUnknownFact", "help/group.txt", "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  en: Up to {maximum}.\n",
     "group.txt:4: error: topic HLP_TA: {maximum}: unknown fact \"maximum\""},
    {"PlaceholderNotClosed", "help/group.txt", "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  ch: 最大 {max。\n",
     "group.txt:4: error: topic HLP_TA: {max。: no closing \"}\""},
    {"PlaceholderOfTheFieldOfAWindowTopic", "help/group.txt", "topic HLP_B 8\n  en.title: {since}\n  ch.title: B\n",
     "group.txt:2: error: topic HLP_B: {since}: HLP_B is no field's topic: name the field, {since:FIELD}"},
    {"RangeOfAText", "help/group.txt", "topic HLP_B 8\n  en.title: B\n  ch.title: B\n  en: {min:INITIAL_TEXT_STRING}\n",
     "group.txt:4: error: topic HLP_B: {min:INITIAL_TEXT_STRING}: INITIAL_TEXT_STRING is no number with a range"},
    {"TextLengthOfANumber", "help/group.txt", "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  en: {size}\n",
     "group.txt:4: error: topic HLP_TA: {size}: TA is no text with a length"},
    {"StepOfACheckBox", "help/group.txt", "topic HLP_B 8\n  en.title: B\n  ch.title: B\n  en: {step:ACOUSTIC_FEEDBACK}\n",
     "error: topic HLP_B: {step:ACOUSTIC_FEEDBACK}: ACOUSTIC_FEEDBACK takes any value of its range, it has no step"},
    {"FirstVersionOfAFieldEveryVersionOffers", "help/group.txt",
     "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  en: From version {since}.\n",
     "group.txt:4: error: topic HLP_TA: {since}: every version offers TA"},
    {"LastVersionOfAFieldEveryLaterVersionOffers", "help/group.txt",
     "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  en: Up to version {until}.\n",
     "group.txt:4: error: topic HLP_TA: {until}: every version from 0 offers TA"},
    {"RangeTheFormTakesFromOtherSettings", "help/group.txt",
     "topic HLP_B 8\n  en.title: B\n  ch.title: B\n  en: At most {max:HOME_ZONE}.\n",
     "group.txt:4: error: topic HLP_B: {max:HOME_ZONE}: the form takes the range of HOME_ZONE from other settings"},
    // 67 columns and a placeholder of 24 that fills to 4: 71, one more than the help window shows.
    {"HelpLineWiderThanTheWindowOnceFilled", "help/group.txt",
     "topic HLP_B 8\n  en.title: B\n  ch.title: B\n  en: "
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx{max:SILENT_EMER_CALL_ID}\n",
     "group.txt:4: error: topic HLP_B: the line takes 71 columns once filled, more than the help window's 70"},
    // Chinese punctuation takes no blank beside it, wherever a Chinese text is written.
    {"BlankBesideAQuotationMarkInAMessage", "messages.txt", "CAPTION\n  en: The \"File\" menu.\n  ch: “文件” 菜单。\n",
     "messages.txt:3: error: a blank beside \"”\" in the ch text \"“文件” 菜单。\": Chinese punctuation takes none"},
    {"BlankBeforeAFullStopInAHelpLine", "help/group.txt",
     "topic HLP_B 8\n  en.title: B\n  ch.title: 乙\n  en: B.\n  ch: 第一行，\n  ch: 定时器 。\n",
     "group.txt:6: error: a blank beside \"。\" in the ch text \"定时器 。\""},
    {"BlankAfterAnEnumerationCommaInAHelpTitle", "help.txt", "topic HLP_B 8\n  en.title: A, B\n  ch.title: 甲、 乙\n",
     "help.txt:3: error: a blank beside \"、\" in the ch text \"甲、 乙\""},
    {"BlankBeforeAnOpeningQuotationMarkInTheManual", "manual.txt",
     "topic MAN_B 2\n  en.title: B\n  ch.title: 乙\n  ch: 选择 “文件”\n",
     "manual.txt:4: error: a blank beside \"“\" in the ch text \"选择 “文件”\""},
    {"BlankBeforeAFullWidthColonInAWindowText", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,20,1 text.en=\"Model:\" text.ch=\"型号 ：\"\n",
     "w.win:2: error: a blank beside \"：\" in the ch text \"型号 ：\""},
    {"BlankInsideFullWidthBracketsOfARowPrompt", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  ROWS\n    INTEGER WFI_TA prompt.en=\"TA (s):\" prompt.ch=\"TA（ 秒）：\"\n",
     "w.win:3: error: a blank beside \"（\" in the ch text \"TA（ 秒）：\""},
    {"BlankBesideFullWidthPunctuationInATextForEveryLanguage", "windows/w.win",
     "WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,20,1 text=\"甲 ！\"\n",
     "w.win:2: error: a blank beside \"！\" in the ch text \"甲 ！\""},
    // A text is stored whole or not at all: no NUL byte, which would end it, and no more bytes than a
    // stored text holds (counted as stored, a Chinese character taking two), in any language.
    {"NulInAManualLine", "manual.txt", std::string("topic MAN_B 2\n  en.title: B\n  ch.title: 乙\n  en: One\n  en: Two") + '\0' + "three\n",
     "manual.txt:5: error: a NUL byte, which no stored text holds"},
    {"NulInAChineseHelpLine", "help/group.txt", std::string("topic HLP_B 8\n  en.title: B\n  ch.title: 乙\n  ch: 甲") + '\0' + "乙\n",
     "group.txt:4: error: a NUL byte, which no stored text holds"},
    {"NulInAMessage", "messages.txt", std::string("CAPTION\n  en: K") + '\0' + "PV\n  ch: 甲\n",
     "messages.txt:2: error: a NUL byte, which no stored text holds"},
    {"NulInAWindowText", "windows/w.win", std::string("WINDOW W_TEST region=0,0,39,9\n  PROMPT WFP_A region=1,1,20,1 text=\"a") + '\0' + "b\"\n",
     "w.win:2: error: a NUL byte, which no stored text holds"},
    {"ManualWordLongerThanAStoredText", "manual.txt",
     "topic MAN_B 2\n  en.title: B\n  ch.title: 乙\n  en: Before\n  en: " + std::string(32767, 'x') + "\n  en: After\n",
     "manual.txt:5: error: topic MAN_B: the en text takes 32774 bytes stored, more than the 32767 a stored text holds"},
    // 6,000 Chinese characters a line: 12,000 bytes stored (18,000 in UTF-8); the third line passes.
    {"ChineseManualParagraphPastAStoredText", "manual.txt",
     "topic MAN_B 2\n  en.title: B\n  ch.title: 乙\n  en: B\n" + keyed_lines(4, "ch", repeated(6000, "字")),
     "manual.txt:7: error: topic MAN_B: the ch text takes 36002 bytes stored, more than the 32767 a stored text holds"},
    // Help lines of 70 columns: 71 bytes each with the line break; the 462nd passes.
    {"HelpTopicOfLinesPastAStoredText", "help/group.txt",
     "topic HLP_B 8\n  en.title: B\n  ch.title: 乙\n" + keyed_lines(470, "en", std::string(70, 'x')),
     "group.txt:465: error: topic HLP_B: the en text takes 32801 bytes stored, more than the 32767 a stored text holds"},
    {"MessageLongerThanAStoredText", "messages.txt", "CAPTION\n  en: KPV\n  ch: " + repeated(16384, "字") + "\n",
     "messages.txt:3: error: message CAPTION: the ch text takes 32768 bytes stored, more than the 32767 a stored text holds"},
};

// Prints the name alone, so that a failing case is recognised by it and its source text, tens of
// thousands of bytes in some cases, stays out of the message.
void PrintTo(const REFUSAL_CASE& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<REFUSAL_CASE> {};

// A refusal has three marks, and all are checked: the exit status 1, a report containing the
// expected place and fault, and no language file, not even for the language that had no fault.
TEST_P(Refusal, NamesTheFileAndLineAndWritesNothing) {
  const REFUSAL_CASE& c = GetParam();
  C_SOURCES sources;
  sources.Write(c.file, c.text);
  std::string said;
  // This check lets the test go on, so that a wrong status is still followed by the report, which
  // usually tells why.
  EXPECT_EQ(sources.Build(said), 1);
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  EXPECT_FALSE(sources.Built());
}

INSTANTIATE_TEST_SUITE_P(Sources, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal keeps the files of the build before it, whichever language's text is refused and
// however late the builder finds it: here the sources also change an English text, which a file
// of the earlier build must not take.
TEST(Refusal, KeepsTheFilesOfTheBuildBefore) {
  // One fault of the Chinese text for each case; the English text stays acceptable throughout, so
  // a builder that wrote one language before checking the next would be caught.
  struct CASE {
    const char* name;
    std::string chinese;  // the ch line of the topic
    const char* said;
  };
  // The faults are of different kinds: a byte that is no UTF-8 and so cannot be converted, a NUL
  // byte, and a text of 32,768 stored bytes, one too many. The first is reported at the topic's
  // line, the other two at the line of the text, which is the fifth.
  const CASE cases[] = {
      {"NoCp936Form", "  ch: \xff\n", "group.txt:1: error: text has no CP936 form"},
      {"Nul", std::string("  ch: 甲") + '\0' + "\n", "group.txt:5: error: a NUL byte"},
      {"PastAStoredText", "  ch: " + repeated(16384, "字") + "\n", "group.txt:5: error: topic HLP_B: the ch text takes 32768 bytes"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh sources for each case, so the earlier build that must survive is this case's own.
    C_SOURCES sources;
    sources.Write("help/group.txt", "topic HLP_B 8\n  en.title: B\n  ch.title: 乙\n  en: Old\n  ch: 旧\n");
    std::string said;
    // Without a first build there would be no files to keep, and the comparison at the end would
    // mean nothing.
    ASSERT_EQ(sources.Build(said), 0) << said;
    const std::map<std::string, std::string> before = sources.Output();
    // The same topic again with "New" in place of "Old". Had the English help file been written
    // once more, its contents would differ from those kept in `before`.
    sources.Write("help/group.txt", "topic HLP_B 8\n  en.title: B\n  ch.title: 乙\n  en: New\n" + c.chinese);
    EXPECT_EQ(sources.Build(said), 1);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    // Compared inside EXPECT_TRUE and not with EXPECT_EQ, so a failure prints this sentence and
    // not the contents of every built file. The comparison takes in the field manifest too, as it
    // lies in the same directory.
    EXPECT_TRUE(sources.Output() == before) << "a file of the earlier build was written again";
  }
}

// The most a stored text holds is stored whole, counted as stored: 32,767 bytes in English, and in
// Chinese 16,383 characters and one more byte (49,150 bytes in UTF-8).
TEST(Refusal, StoresTheLongestTextWhole) {
  C_SOURCES sources;
  // The last character differs from the rest, so a text cut short by one byte, or one that lost
  // its end and was filled up, does not compare equal.
  const std::string english = std::string(32766, 'x') + "y";
  // The single-byte "z" fills the last place: 16,383 times 2 and 1 make 32,767, where one more
  // Chinese character would make 32,768 and be refused.
  const std::string chinese = repeated(16383, "字") + "z";
  sources.Write("manual.txt", "topic MAN_B 2\n  en.title: B\n  ch.title: 乙\n  en: " + english + "\n  ch: " + chinese + "\n");
  std::string said;
  ASSERT_EQ(sources.Build(said), 0) << said;
  std::string stored_chinese;
  // HelpBody returns the text as stored, so the expected Chinese text is converted in the same way
  // before the two are compared.
  ASSERT_TRUE(ui_utf8_to_cp936(chinese, stored_chinese));
  EXPECT_EQ(sources.HelpBody("MAN_B", "en", "kpvumd"), english);
  EXPECT_EQ(sources.HelpBody("MAN_B", "ch", "kpvumd"), stored_chinese);
}

// What is allowed that looks like what is refused: the same WFB_ id in two combo boxes, a dialog's
// object id that is no field, a range of two pieces that the form gives a field of its own, a
// range in tenths written with trailing zeros, the call limit's own 00:01 (its item holds 0 for
// off), an empty id twice, texts that just fit in
// both languages, a button without a text in a region too small for brackets.
TEST(Refusal, LetsThroughWhatOnlyLooksWrong) {
  C_SOURCES sources;
  // Several texts fill their place to the last cell. The first combo box has 10 cells, 7 of them
  // for text, which "Nowhere" takes up. "cd" and one Chinese character each need the 2 cells of
  // their prompt. "Cancel" and its brackets need 10, the width of the button. One cell less in any
  // of these would be a refusal.
  sources.Write("windows/w.win",
                std::string(kWindow) +
                    "  COMBO_BOX WFI_HOME_NETWORK region=1,1,10,1\n"
                    "    POP_UP_ITEM WFB_0 text.en=\"Nowhere\" text.ch=\"无处\"\n"
                    "  COMBO_BOX WFI_BACKGROUND_HUNT region=1,2,10,2\n"
                    "    POP_UP_ITEM WFB_0 text=\"Off\"\n"
                    "  STRING WFI_FILENAME region=1,3,20,3 length=12\n"
                    "  INTEGER WFI_OWN_UNIT_NUMBER region=22,3,29,3 range=\"-10..10,20..30\"\n"
                    "  REAL WFI_NDD_SAMPLE_DURATION region=1,5,8,5 range=\"0.10..10.0\"\n"
                    "  TIME WFI_CLIM region=10,5,18,5 range=\"00:01..13:00\"\n"
                    "  PROMPT region=1,4,2,4 text=\"ab\"\n"
                    "  PROMPT region=3,4,4,4 text.en=\"cd\" text.ch=\"甲\"\n"
                    "  BUTTON BTN_OK region=28,7,37,7 text.en=\"Cancel\" text.ch=\"取消\"\n"
                    "  BUTTON WFB_PERSONALITY_NEXT region=20,1,21,1\n");
  std::string said;
  EXPECT_EQ(sources.Build(said), 0) << said;
}

// Blanks that Chinese texts keep: beside a Latin word, a number or ASCII punctuation, and a
// full-width mark against them; English texts keep their own spacing around curly quotes.
TEST(Refusal, LetsThroughTheBlanksOfMixedTextsAndOfEnglish) {
  C_SOURCES sources;
  // The blanks stand beside F10, beside an ASCII bracket and between a Chinese word and a number,
  // while each full-width mark touches its neighbours directly. The last prompt has one text for
  // every language and so is held to the Chinese rule as well.
  sources.Write("windows/w.win", std::string(kWindow) +
                                     "  PROMPT region=1,1,30,1 text.en=\"The “Timers” menu ...\" text.ch=\"按 F10 打开“定时器”\"\n"
                                     "  PROMPT region=1,2,30,2 text.en=\"Time (s):\" text.ch=\"采样时长 (秒)：\"\n"
                                     "  PROMPT region=1,3,30,3 text=\"提示音 1、提示音 2\"\n");
  // The English title and line have a blank after a closing curly quote, which a Chinese text may
  // not have, so this also shows that the rule is applied by language and not by character.
  sources.Write("help/group.txt",
                "topic HLP_B 8\n  en.title: “B” , or C\n  ch.title: 乙（B）\n  en: Press “OK” .\n"
                "  ch: 编码版本 15 起写入电台；最多 14 个\n  ch: 字符（“CONV”除外）。\n");
  std::string said;
  EXPECT_EQ(sources.Build(said), 0) << said;
}

// With --require-topics, the builder asks for the topic of every window a user can open and of
// every field placed on a form, in each language, under its context number.
TEST(RequiredTopics, EveryFormAndFieldHasItsTopicInEachLanguage) {
  const std::string form = "WINDOW W_TIMERS region=0,0,39,9\n  INTEGER WFI_TA region=1,1,8,1\n";
  // A window's topic is named after the window, HLP_ in place of W_, and its context number is the
  // window's own number.
  const std::string timers = "topic HLP_TIMERS 20022\n  en.title: Timers\n  ch.title: 定时器\n  en: T\n  ch: 定\n";
  // A field's topic is named HLP_ and the field, here TA; its context number is 1000 and the
  // field's number 434.
  const std::string ta = "topic HLP_TA 1434\n  en.title: TA\n  ch.title: TA\n  en: T\n  ch: 定\n";
  struct CASE {
    const char* name;
    bool required;
    std::string help;           // besides HLP_ONE
    std::vector<std::string> said;  // "" : built
  };
  // Complete also expects two things to pass: the topic HLP_ONE, which belongs to no window or
  // field, and the window W_VERSION, which has no topic. A missing window topic is reported once
  // for each language, so that case looks for two lines.
  const CASE cases[] = {
      {"NotAskedFor", false, "", {}},
      {"Complete", true, timers + ta, {}},
      {"NoWindowTopic", true, ta, {"timers.win:1: error: window W_TIMERS has no help topic HLP_TIMERS in en",
                                   "timers.win:1: error: window W_TIMERS has no help topic HLP_TIMERS in ch"}},
      {"NoFieldTopic", true, timers, {"timers.win:2: error: field WFI_TA of W_TIMERS has no help topic HLP_TA in ch"}},
      {"NoChineseText", true, timers + "topic HLP_TA 1434\n  en.title: TA\n  en: T\n",
       {"error: help topic HLP_TA has no ch title and text"}},
      {"WrongWindowContext", true, "topic HLP_TIMERS 22\n  en.title: T\n  ch.title: T\n  en: T\n  ch: T\n" + ta,
       {"error: help topic HLP_TIMERS takes the context number of its window, 20022"}},
      {"WrongFieldContext", true, timers + "topic HLP_TA 434\n  en.title: TA\n  ch.title: TA\n  en: T\n  ch: T\n",
       {"error: help topic HLP_TA takes the context number 1000 + its field's number, 1434"}},
      {"SharedContext", true, timers + ta + "topic HLP_OTHER 1434\n  en.title: O\n  ch.title: O\n",
       {"error: help topic HLP_OTHER has the context number 1434 of HLP_TA"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    C_SOURCES sources;
    sources.Write("windows/timers.win", form);
    sources.Write("help/timers.txt", c.help);
    std::string said;
    // W_TIMERS is a window of the table and is therefore passed as written. Without the option the
    // same sources must build with no topics at all, which the first case checks.
    const int status = sources.Build(said, {"W_TIMERS"}, c.required ? "--require-topics" : "");
    EXPECT_EQ(status, c.said.empty() ? 0 : 1) << said;
    // Each expected line may stand anywhere in the report, so neither the order of the faults nor
    // further lines matter.
    for (const std::string& line : c.said) EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    EXPECT_EQ(sources.Built(), c.said.empty());
  }
}

}  // namespace

// The manifest holds a line for every field: its name, number and kind, its item's range, step
// and new value, and the versions that offer it (open at the end, closed, or from a later one).
TEST(FieldManifest, StatesEveryFieldsItemAndVersions) {
  C_SOURCES sources;
  std::string said;
  ASSERT_EQ(sources.Build(said), 0) << said;
  const std::string manifest = sources.Manifest();
  // Each field takes exactly one line, so the line breaks add up to NO_FIELD, which serves here as
  // the number of fields.
  EXPECT_EQ(std::count(manifest.begin(), manifest.end(), '\n'), NO_FIELD);
  // The line break in front makes the name match from the start of a line, so TA is not found at
  // the end of a longer name; the one behind makes sure nothing follows the expected facts. A
  // field on the very first line of the manifest could not be looked up this way.
  const auto line = [](const char* name, int number, int kind, const char* rest) {
    return "\n" + std::string(name) + " " + std::to_string(number) + " " + std::to_string(kind) + " " + rest + "\n";
  };
  // Read "10..120/10 20 0-" as the range 10 to 120 in steps of 10, 20 in a new item, offered from
  // version 0 on. "0-5" ends with version 5, and "-" stands where a text has no range or new
  // value. The shown ranges are the same numbers in the form's terms: 255 fortieths are 6.375
  // seconds, 1,000,000,000 Hz are 1000 MHz, and 780 seconds are 13:00.
  const std::string lines[] = {
      line("TA", FIELD::TA, FIELD_KIND::INTEGER, "10..120/10 20 0-"),
      line("LENGTH_OF_AREA", FIELD::LENGTH_OF_AREA, FIELD_KIND::INTEGER, "0..4/1 0 0-5"),  // kept elsewhere from 6
      line("CONV_ALIAS_LENGTH", FIELD::CONV_ALIAS_LENGTH, FIELD_KIND::INTEGER, "0..14/1 14 15-"),
      line("DCONV_CHAN_ALIAS", FIELD::DCONV_CHAN_ALIAS, FIELD_KIND::TEXT, "- - 15-"),  // no range
      line("INITIAL_TEXT_STRING", FIELD::INITIAL_TEXT_STRING, FIELD_KIND::TEXT, "- - 0- size=10"),
      // Numbers the form shows in other terms: fortieths of a second, Hz as MHz, minutes:seconds.
      line("PIP_MIN_DTMF_TONE_DURATION", FIELD::PIP_MIN_DTMF_TONE_DURATION, FIELD_KIND::FIXED_POINT,
           "0..255/1 3 0- shown=0..6.375"),
      line("RX_BASE_FREQ", FIELD::RX_BASE_FREQ, FIELD_KIND::FREQUENCY, "0..1000000000/1250 403000000 0- shown=0..1000"),
      line("CLIM", FIELD::CLIM, FIELD_KIND::TIME, "0..780/1 0 2- shown=00:00..13:00"),
  };
  for (const std::string& expected : lines) EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
}

// A help text's placeholders filled from the manifest, alike in both languages: ranges, steps and
// new values in the form's terms (whole numbers, negative ones, fortieths of a second, MHz), a
// text's length, the first and the last version that offer a field; the topic's own field or
// one it names.
TEST(HelpPlaceholders, AreFilledFromTheManifestInEveryLanguage) {
  // What a help line says in the source and what the built topic must say in its place.
  struct CASE {
    const char* written;
    const char* filled;
  };
  // A placeholder without a name takes TA, the field of the topic HLP_TA that holds these lines.
  // The fortieths of a second work out as 255/40 = 6.375, 1/40 = 0.025 and 3/40 = 0.075, and
  // 403,000,000 Hz as 403 MHz, without trailing zeros.
  const CASE cases[] = {
      {"{min} to {max} in steps of {step}, {default} when new", "10 to 120 in steps of 10, 20 when new"},
      {"{min:RSSI_L0_LEVEL_4B} to {max:RSSI_L0_LEVEL_4B} dBm", "-255 to 0 dBm"},
      {"{max:PIP_MIN_DTMF_TONE_DURATION} s by {step:PIP_MIN_DTMF_TONE_DURATION}, {default:PIP_MIN_DTMF_TONE_DURATION}",
       "6.375 s by 0.025, 0.075"},
      {"{max:NPD_TR} s, {default:RX_BASE_FREQ} MHz", "1 s, 403 MHz"},
      {"up to {size:INITIAL_TEXT_STRING} characters", "up to 10 characters"},
      {"versions {since:CONV_ALIAS_LENGTH} on; {until:LENGTH_OF_AREA} and older", "versions 15 on; 5 and older"},
  };
  std::string lines, want_en, want_ch;
  for (const CASE& c : cases) {
    lines += std::string("  en: ") + c.written + "\n";
    // The lines of a topic's body are joined by single line breaks with none at the end, so the
    // break goes in front of every line but the first.
    want_en += (want_en.empty() ? "" : "\n") + std::string(c.filled);
  }
  // The Chinese lines follow after all the English ones, and each language's lines are gathered
  // into a body of their own. The Chinese word in front shows that the text around a placeholder
  // is kept and converted.
  for (const CASE& c : cases) {
    lines += std::string("  ch: 范围 ") + c.written + "\n";
    want_ch += (want_ch.empty() ? "" : "\n") + std::string("范围 ") + c.filled;
  }
  C_SOURCES sources;
  // The English title holds a placeholder too. Only the bodies are read back, so for the title the
  // test shows no more than that the builder accepts it.
  sources.Write("help/group.txt", "topic HLP_TA 1434\n  en.title: TA {max}\n  ch.title: TA\n" + lines);
  std::string said;
  ASSERT_EQ(sources.Build(said), 0) << said;
  std::string stored_ch;
  ASSERT_TRUE(ui_utf8_to_cp936(want_ch, stored_ch));
  EXPECT_EQ(sources.HelpBody("HLP_TA", "en"), want_en);
  EXPECT_EQ(sources.HelpBody("HLP_TA", "ch"), stored_ch);
}

// The help files as written: a field's topic states the range, the new value and the versions of
// its field by placeholders, so that they follow the record layouts; an English line that states
// one of them as a number fails here. A topic's Chinese lines carry the placeholders of its
// English ones.
TEST(HelpPlaceholders, TheHelpFilesStateNoFieldsFactAsANumber) {
  const std::vector<MANIFEST_FIELD> manifest = field_manifest();
  std::map<std::string, const MANIFEST_FIELD*> fields;
  // The map points into the vector above, which must therefore stay as it is for the rest of the
  // test.
  for (const MANIFEST_FIELD& f : manifest) fields.emplace(f.name, &f);
  // Takes in every file of data/help, so a help file added there is checked without a change here.
  std::vector<fs::path> files = {fs::path(KPV_SOURCE_DIR) / "data/help.txt"};
  for (const auto& entry : fs::directory_iterator(fs::path(KPV_SOURCE_DIR) / "data/help")) files.push_back(entry.path());
  // Lines that state such a number for another reason: topic and words of the line.
  const std::multimap<std::string, std::string> allowed = {
      {"HLP_CONTROL_CHANNEL_CATEGORY", "Category 0 to 3"},  // the names of its list's choices
  };
  // An allowed line is known by its topic and some of its words and not by its line number, so it
  // stays allowed when the file around it changes. It is then excused from all the checks of
  // numbers, but not from the comparison of placeholders.
  const auto is_allowed = [&](const std::string& topic, const std::string& line) {
    const auto [first, last] = allowed.equal_range(topic);
    return std::any_of(first, last, [&](const auto& entry) { return line.find(entry.second) != std::string::npos; });
  };
  const std::regex version(R"(codeplug version (\d+))", std::regex::icase);
  // The second number may take in the full stop that ends a sentence, as in "10 to 120."; the
  // comparison below removes it.
  const std::regex range(R"((-?[0-9][0-9.]*) to (-?[0-9][0-9.]*))");
  // Either wording fills only its own group, "default 20" the first and "20 when new" the second,
  // so the reader of a match has to ask which of them took part.
  const std::regex new_value(R"(default (-?[0-9][0-9.]*)|(-?[0-9][0-9.]*) when new)");
  const std::regex placeholder(R"(\{[a-z]+(:[A-Z0-9_]+)?\})");
  // A number as the form shows it: "10.0" is 10.
  const auto same = [](std::string written, const MANIFEST_FIELD& f, int value) {
    // Zeros are removed only behind a decimal point: "10.0" becomes "10." and then "10", and
    // "120." at the end of a sentence becomes "120", while a plain "120" keeps its zero.
    if (written.find('.') != std::string::npos) {
      written.erase(written.find_last_not_of('0') + 1);
      if (written.back() == '.') written.pop_back();
    }
    // The item's value is compared as the form shows it, since that is how a help text would state
    // it: 255 fortieths of a second are looked for as 6.375.
    return written == manifest_shown(f, value);
  };
  // Counted so that the test cannot pass by reading nothing, for instance after the help files
  // have moved or the form of their topic lines has changed.
  int topics = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line, topic;
    // A multiset, so a placeholder used twice in English has to be used twice in Chinese, while
    // the order is free, as the two languages may build their sentences differently.
    std::map<std::string, std::multiset<std::string>> held;  // language -> the topic's placeholders
    // Closes a topic: compares what its two languages hold and empties both for the next. At the
    // first topic of a file both are still empty, so the comparison passes.
    const auto compare = [&] {
      EXPECT_EQ(held["en"], held["ch"]) << file.filename() << " " << topic << ": English and Chinese differ in placeholders";
      held.clear();
    };
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.rfind("topic ", 0) == 0) {
        // Has to come before the new name is taken, so that a failure names the topic that has
        // just ended.
        compare();
        // The name runs from the seventh character to the next blank: in "topic HLP_TA 1434" that
        // blank is at index 12, which leaves the 6 characters HLP_TA.
        topic = line.substr(6, line.find(' ', 6) - 6);
        ++topics;
        continue;
      }
      // Only body lines begin like this; a title has "en.title:" instead, so titles and lines of
      // any other kind are passed over.
      const std::string language = line.rfind("  en: ", 0) == 0 ? "en" : line.rfind("  ch: ", 0) == 0 ? "ch" : "";
      if (language.empty()) continue;
      // Gathered before any of the exceptions below, so the two languages are compared for topics
      // of windows and for allowed lines as well.
      for (auto p = std::sregex_iterator(line.begin(), line.end(), placeholder); p != std::sregex_iterator(); ++p) {
        held[language].insert(p->str());
      }
      // The topic of a window has a name of the same form, but what follows HLP_ is then usually
      // no field, and the lookup gives the end of the map.
      const auto field = topic.rfind("HLP_", 0) == 0 ? fields.find(topic.substr(4)) : fields.end();
      // Numbers are looked for in English lines only, as the patterns are English wording. The
      // Chinese lines are covered through the comparison, which requires the same placeholders of
      // them.
      if (language != "en" || field == fields.end() || is_allowed(topic, line)) continue;
      const MANIFEST_FIELD& f = *field->second;
      const std::string where = file.filename().string() + ":" + std::to_string(number) + " " + topic + ": ";
      for (auto v = std::sregex_iterator(line.begin(), line.end(), version); v != std::sregex_iterator(); ++v) {
        const int n = std::stoi((*v)[1]);
        // Any other version number may be written out; only the first and the last version that
        // offer the field have a placeholder.
        EXPECT_TRUE(n != f.first && n != f.last) << where << "write {since} or {until}: " << line;
      }
      // A field without a range, such as a text, has no minimum, maximum or new value to compare
      // with, so only its version numbers are checked.
      if (!f.ranged) continue;
      std::smatch m;
      // A field whose form row carries WINDOW_RANGE is excused from the check of its range, but
      // not from that of its new value.
      const bool own_range = (field_row(f.number).form & FORM_FACT::WINDOW_RANGE) != 0;
      // Both ends have to be the field's own. For TA, "10 to 120" is reported, while "10 to 60"
      // passes as a statement about something else.
      if (!own_range && std::regex_search(line, m, range) && same(m[1], f, f.minimum) && same(m[2], f, f.maximum)) {
        // Records the failure and goes on, so one run lists every line that has to be changed.
        ADD_FAILURE() << where << "write {min} to {max}: " << line;
      }
      if (std::regex_search(line, m, new_value) && same(m[1].matched ? m[1].str() : m[2].str(), f, f.value)) {
        ADD_FAILURE() << where << "write {default}: " << line;
      }
    }
    // The last topic of a file has no topic line after it to close it, so it is compared here.
    compare();
  }
  EXPECT_GT(topics, 400);
}
