// A form in a real terminal: a value typed over the keyboard under tmux and confirmed with OK.

#include <gtest/gtest.h>

#include <string>

#include "services/window_numbers.h"
#include "support/language_files.h"
#include "support/tmux.h"

TEST(FormTerminal, AValueTypedAndConfirmedReachesTheReferenceDocument) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 " + KPV_TEST_FORM + " " + KPV_LANGUAGE_DIR +
             "/w_dealer.en " + std::to_string(W_TIMERS) + " TA result; echo DONE; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("Timers")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Min:")) << tmux.Screen();
  // The focus starts on the first timer: replace its value, then back over Help and Cancel to OK.
  tmux.Keys("End BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 50");
  ASSERT_TRUE(tmux.WaitFor("50")) << tmux.Screen();
  tmux.Keys("BTab BTab BTab Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "value=50\n");
}
