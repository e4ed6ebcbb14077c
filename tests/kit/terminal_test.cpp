// The kit in a real terminal: a dialog filled from the keyboard under tmux, its values read back.

#include <gtest/gtest.h>

#include <string>

#include "support/language_files.h"
#include "support/tmux.h"

TEST(KitTerminal, ADialogIsFilledFromTheKeyboard) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 " + KPV_KIT_DIALOG + " " + KPV_KIT_DIALOG_DATA +
             "/w_dealer.en result; echo DONE; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("Test dialog")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("First [v]"), std::string::npos) << tmux.Screen();
  // The name, with Chinese characters; the count over its 0; the check box; the second choice.
  tmux.Keys("-l 'Radio 电台'");
  tmux.Keys("Tab BSpace");
  tmux.Keys("-l 42");
  tmux.Keys("Tab Space Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("Second")) << tmux.Screen();  // the open list
  tmux.Keys("Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Second[v]")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Radio 电台"), std::string::npos) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("[x] Enabled"), std::string::npos) << tmux.Screen();
  tmux.Keys("Tab Enter");  // OK
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")),
            "answer=10000\nname=Radio 电台\ncount=42\ncount valid=1\nflag=1\nchoice=WFB_1\n");
}
