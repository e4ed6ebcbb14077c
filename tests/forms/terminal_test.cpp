// Forms in a real terminal under tmux: a value typed over the keyboard and confirmed with OK, and
// a table's row added and typed.

#include <gtest/gtest.h>

#include <string>

#include "services/window_numbers.h"
#include "support/language_files.h"
#include "support/tmux.h"

namespace {

// Starts the form program on a form of the English window file, its result written to "result"
// in the directory, and waits until the form shows its title and its range prompts.
void start_form(const C_TMUX& tmux, const C_TEST_DIRECTORY& dir, int window, const std::string& field,
                const std::string& title) {
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 " + KPV_TEST_FORM + " " + KPV_LANGUAGE_DIR +
             "/w_dealer.en " + std::to_string(window) + " " + field + " result; echo DONE; sleep 60");
  ASSERT_TRUE(tmux.WaitFor(title)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Min:")) << tmux.Screen();
}

}  // namespace

TEST(FormTerminal, AValueTypedAndConfirmedReachesTheReferenceDocument) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_TIMERS, "TA", "Timers");
  if (HasFatalFailure()) return;
  // The focus starts on the first timer: replace its value, then back over Help and Cancel to OK.
  tmux.Keys("End BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 50");
  ASSERT_TRUE(tmux.WaitFor("50")) << tmux.Screen();
  tmux.Keys("BTab BTab BTab Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "value=50\n");
}

// A table form: a row added with the form's button, its cells typed over the keyboard, and the list
// confirmed with OK.
TEST(TableTerminal, ARowAddedAndTypedReachesTheReferenceDocument) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_CHANNEL_FREQUENCY_PLAN, "CHANNEL_FREQUENCY_PLAN", "Channel frequency plan");
  if (HasFatalFailure()) return;
  // The focus starts in the first row's channel: on to its transmit frequency, typed over.
  tmux.Keys("Tab Tab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 413");
  // On to Add: the new row is current and shows the first one's values.
  tmux.Keys("Tab Enter");
  ASSERT_TRUE(tmux.WaitFor(" 2 ")) << tmux.Screen();
  // Back into the new row's cells: each typed over.
  for (const char* cell : {"413.025", "403.025", "2"}) {
    tmux.Keys("BTab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
    tmux.Keys(std::string("-l ") + cell);
  }
  // On over the row's frequencies and the row buttons to OK.
  tmux.Keys("Tab Tab Tab Tab Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "rows=2\n1|403000000|413000000\n2|403025000|413025000\n");
}
