/*
 * Runs language_start on directories of small language files written for each test, and checks
 * what the user is shown and what is left running. A test sets up its fixture, writes or removes
 * files, installs a scripted presenter that records the boxes, and only then starts the language.
 * The outcome is read from shared state: the main window, the current language, the window manager
 * and the message table in use. The cases cover a first start, the fall back to English, and a
 * switch from one running language to another.
 */
#include "app/language.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_fixture.h"
#include "kit/window_manager.h"
#include "services/messages.h"
#include "support/scripted_presenter.h"

namespace {

const std::string V = PROGRAM_LANGUAGE_VERSION;
const std::string FALLBACK = LANGUAGE_FILE_FALLBACK_TEXT;

// A version file (help or manual) of another version text.
void write_version_file(const std::string& path, const std::string& version) {
  // The file holds a version window and nothing else, which is enough for a help or manual file in
  // these tests, but not for a window file that must start.
  TEST_LANGUAGE_FILE file;
  file.windows = {version_window(version)};
  file.Write(path);
}

// The environment's locale (LC_ALL) and the process's, for the life of the guard: the C library
// runs in the C locale, as when the locale asked for is not installed.
class C_LOCALE_ENVIRONMENT {
 public:
  // A null locale only asks for the present one. The answer is copied into a string because a
  // later setlocale call may overwrite the C library's buffer.
  explicit C_LOCALE_ENVIRONMENT(const char* lc_all) : locale_(std::setlocale(LC_ALL, nullptr)) {
    if (const char* old = std::getenv("LC_ALL")) {
      // Remembers that the variable existed, so that an empty value is put back as empty and not
      // removed.
      had_ = true;
      old_ = old;
    }
    ::setenv("LC_ALL", lc_all, 1);
    // Changing the environment does not alter the locale of a running process, so that is set
    // separately.
    std::setlocale(LC_ALL, "C");
  }
  ~C_LOCALE_ENVIRONMENT() {
    if (had_) {
      ::setenv("LC_ALL", old_.c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
    std::setlocale(LC_ALL, locale_.c_str());
  }

 private:
  std::string locale_, old_;
  bool had_ = false;
};

}  // namespace

// A terminal whose locale cannot show Chinese runs a Chinese start in English, with one message
// that says why (the locale is not installed, or its character set lacks Chinese characters).
TEST(LanguageStart, ATerminalWithoutChineseRunsInEnglishAndSaysWhy) {
  const struct {
    const char* label;
    const char* lc_all;
    const char* code;
    bool chinese_window_file;
    std::vector<std::string> boxes;
  } cases[] = {
      {"the C locale", "C", "ch", true, {"M321"}},
      {"a locale that is not installed", "zh_CN.UTF-8", "ch", true, {"M320"}},
      {"the Chinese window file missing too: one message", "C", "ch", false, {"M321"}},
      {"English asked for", "C", "en", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared before the fixture and so destroyed after it: the fixture's whole life falls within
    // the changed locale.
    C_LOCALE_ENVIRONMENT locale(c.lc_all);
    APP_FIXTURE fixture;
    write_language(fixture.dir.path, "en", V);
    write_language(fixture.dir.path, "ch", V);
    // With this file gone a Chinese start would otherwise report M119, as in the Outcomes test.
    // Here M321 alone is expected, so the terminal's limit must be reported instead of the missing
    // file, not along with it.
    if (!c.chinese_window_file) fixture.Remove("w_dealer.ch");
    fixture.display->showsChinese = false;
    C_SCRIPTED_PRESENTER presenter(false);
    ASSERT_EQ(language_start(fixture.context, c.code), 1);
    std::vector<std::string> texts;
    for (const SHOWN_BOX& box : presenter.shown) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes);
    EXPECT_EQ(current_language, "en");
    EXPECT_EQ(ui_language(), "en");
  }
}

TEST(LanguageStart, Outcomes) {
  struct CASE {
    const char* label;
    std::function<void(APP_FIXTURE&)> files;
    const char* code;
    int result;
    std::vector<std::string> boxes;
    const char* running;  // current_language after a success
  } cases[] = {
      {"all files of the language", [](APP_FIXTURE& f) { write_language(f.dir.path, "ch", V); }, "ch", 1, {}, "ch"},
      {"help file missing: no fallback",
       [](APP_FIXTURE& f) {
         write_language(f.dir.path, "de", V);
         write_language(f.dir.path, "en", V);
         // A complete English set is present, yet the start must fail: only a missing window file
         // leads to English, not a missing help file.
         f.Remove("kpvhlp_d.de");
       },
       "de", 0, {FALLBACK}, nullptr},
      {"manual of another version",
       [](APP_FIXTURE& f) {
         // Writes the complete set first and then overwrites the manual, so that the manual is the
         // only file with the wrong version.
         write_language(f.dir.path, "ch", V);
         write_version_file(f.dir.File("kpvumd.ch"), "D03.00.00");
       },
       "ch", 0, {FALLBACK}, nullptr},
      {"window file of another version",
       [](APP_FIXTURE& f) {
         // Gives the whole set the old version; the two writes below correct the help and the
         // manual, which leaves the window file as the only mismatch.
         write_language(f.dir.path, "ch", "D03.00.00");
         write_version_file(f.dir.File("kpvhlp_d.ch"), V);
         write_version_file(f.dir.File("kpvumd.ch"), V);
       },
       "ch", 0, {FALLBACK}, nullptr},
      {"window file missing: English with message 119",
       [](APP_FIXTURE& f) {
         write_language(f.dir.path, "ch", V);
         write_language(f.dir.path, "en", V);
         f.Remove("w_dealer.ch");
       },
       "ch", 1, {"M119"}, "en"},
      {"English window file missing: no second attempt",
       [](APP_FIXTURE& f) {
         write_language(f.dir.path, "en", V);
         f.Remove("w_dealer.en");
       },
       "EN", 0, {FALLBACK}, nullptr},
      // the code names files, whose names are in lower case
      {"a code in capitals", [](APP_FIXTURE& f) { write_language(f.dir.path, "en", V); }, "EN", 1, {}, "en"},
      {"a code in mixed case", [](APP_FIXTURE& f) { write_language(f.dir.path, "ch", V); }, "Ch", 1, {}, "ch"},
      {"a code that names no file falls back to English",
       [](APP_FIXTURE& f) { write_language(f.dir.path, "en", V); }, "../x", 1, {"M119"}, "en"},
      {"main window missing from the window file",
       [](APP_FIXTURE& f) {
         write_language(f.dir.path, "en", V);
         TEST_LANGUAGE_FILE dealer;
         // The version matches, so the start gets past that check and fails only when it needs the
         // main window.
         dealer.windows = {version_window(V)};
         // Message 10 is in the file, yet the built-in fallback text is expected, since no
         // language is running whose table could supply it.
         dealer.messages = {{10, "M10"}};
         dealer.Write(f.dir.File("w_dealer.en"));
       },
       "en", 0, {FALLBACK}, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.label);
    // A new fixture for each case, as the checks for null below need a state in which no earlier
    // case has left a window or table.
    APP_FIXTURE fixture;
    c.files(fixture);
    C_SCRIPTED_PRESENTER presenter(false);
    EXPECT_EQ(language_start(fixture.context, c.code), c.result);
    std::vector<std::string> texts;
    for (const SHOWN_BOX& box : presenter.shown) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes);
    // A start that fell back to English also returns 1, so the language that runs is compared with
    // the case's own value and not with the code asked for.
    if (c.result) {
      ASSERT_NE(main_window, nullptr);
      // Compared only after a success: the failing cases hold a null pointer here, which must not
      // be compared with a string.
      EXPECT_EQ(current_language, c.running);
      EXPECT_EQ(ui_language(), c.running);
      EXPECT_NE(main_window->woStatus & WOS_MAXIMIZED, 0);
      EXPECT_EQ(ui_window_manager->First(), main_window);
      EXPECT_EQ(ui_window_manager->screenID, main_window);
      EXPECT_EQ(message_text(9), "M9");  // the main window's message table is in use
    } else {
      EXPECT_EQ(main_window, nullptr);
      EXPECT_EQ(ui_window_manager->First(), nullptr);
      EXPECT_EQ(current_message_table(), nullptr);
    }
  }
}

TEST(LanguageStart, EmptyVersionTextChecksNothing) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "en", "any text");
  // The files carry "any text", which differs from the usual version, so the start below can
  // succeed only because an empty expected text turns the check off.
  fixture.context.expected_language_version.clear();
  C_SCRIPTED_PRESENTER presenter(false);
  // The check passes even for a file that was never written, so it does not depend on the file
  // being there.
  EXPECT_EQ(check_language_file(fixture.context, "kpvhlp_d.nothing"), 1);
  EXPECT_EQ(language_start(fixture.context, "en"), 1);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST(LanguageStart, NullCodeDoesNothing) {
  APP_FIXTURE fixture;
  C_SCRIPTED_PRESENTER presenter(false);
  EXPECT_EQ(language_start(fixture.context, nullptr), 1);
  EXPECT_EQ(main_window, nullptr);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST(LanguageStart, SwitchHandsOverAndKeepsTheOldLanguageOnFailure) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "en", V);
  write_language(fixture.dir.path, "ch", V);
  C_SCRIPTED_PRESENTER presenter(false);
  ASSERT_EQ(language_start(fixture.context, "en"), 1);
  C_MAIN_WINDOW* english = main_window;
  // A mark on the old window, looked for on the new one after the good switch.
  english->modified = 1;
  C_DATA_FILE* english_storage = ui_default_storage();
  // A switch to a language whose main window cannot be built leaves the running one whole.
  TEST_LANGUAGE_FILE broken;
  // Version windows that match but no main window: the switch fails at building the window and not
  // at the version check.
  broken.windows = {version_window(V)};
  broken.Write(fixture.dir.File("w_dealer.de"));
  write_version_file(fixture.dir.File("kpvhlp_d.de"), V);
  write_version_file(fixture.dir.File("kpvumd.de"), V);
  EXPECT_EQ(language_start(fixture.context, "de"), 0);
  EXPECT_EQ(main_window, english);
  EXPECT_EQ(ui_default_storage(), english_storage);
  EXPECT_EQ(message_text(9), "M9");
  // Must stop the test on a wrong count, because the next line reads the first box.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].text, "M10");  // shown from the running language's table
  // A good switch: the new window takes over and the old one goes with the queued event.
  ASSERT_EQ(language_start(fixture.context, "ch"), 1);
  EXPECT_NE(main_window, english);
  EXPECT_EQ(main_window->modified, 1);
  EXPECT_EQ(ui_window_manager->First(), main_window);
  // The old window has left the manager but is not yet destroyed: the queued event owns it, so its
  // address stays valid for the comparison below.
  EXPECT_FALSE(ui_window_manager->Contains(english));
  UI_EVENT event;
  ASSERT_EQ(fixture.application->eventManager->Get(event, false), 0);
  EXPECT_EQ(event.type, 30021);
  // The cast to the base class comes first, because a base pointer may hold another address than
  // the derived one, and a void pointer compares the bare address.
  EXPECT_EQ(event.owned.get(), static_cast<void*>(static_cast<UI_WINDOW_OBJECT*>(english)));
}
