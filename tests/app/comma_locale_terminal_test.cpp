// The program started in a real terminal under a locale whose decimal sign is a comma, as a dealer
// in Germany starts it: a codeplug file of version 15 opened, its conventional personality's
// channel list passed through with Tab and closed with OK, keeps every frequency, and the form
// shows them with the decimal point when it opens again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "family4_radio.h"
#include "installed_program.h"
#include "params/conventional_personalities_table.h"
#include "platform/file_system.h"
#include "radio/codeplug_file.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/document_setup.h"
#include "support/test_locales.h"
#include "support/tmux.h"

namespace {

using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;

// A complete file of version 15 of a family-4 radio: a trunked personality whose plan checks, then
// a conventional one with two channels at 403.0125 and 403.0375 MHz.
void save_radio_file(const std::string& path) {
  auto doc = family4::conventional_document(2);
  CHANNELS& list = doc->conv_working_copy.conventional_personalities;
  for (int row = 0; row < 2; ++row) {
    list.SetCellValue(403012500 + row * 25000, row, CHANNELS::RX_COUNT);
    list.SetCellValue(403012500 + row * 25000, row, CHANNELS::TX_COUNT);
  }
  doc->SelectPersonality(1);
  doc->context.SetEncodeVersion(15);
  ASSERT_EQ(save_codeplug_file(posix_file_system(), path, FILE_TYPE::COMPLETE, doc.get(), "workshop"), 0);
}

}  // namespace

TEST(CommaLocaleTerminal, AChannelListPassedThroughKeepsItsFrequencies) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  // The locale made, and named for the program alone: this process keeps its own.
  std::string environment;
  {
    C_COMMA_LOCALE comma;
    ASSERT_TRUE(comma.Ok()) << comma.Why();
    environment = comma.ShellEnvironment();
  }
  C_TEST_DIRECTORY dir;
  install_program(dir, "en");
  {
    C_CODEPLUG_STATE_GUARD state;
    C_DOCUMENTS_GUARD documents;
    save_radio_file(dir.File("radio.rad"));
  }
  if (HasFatalFailure()) return;
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color " + environment + " ./kpv; echo EXIT=$? > status",
             100, 30);
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;

  // File, Open, the file by its path.
  tmux.Keys("F10 Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Open file")) << tmux.Screen();
  tmux.Keys("-l '" + dir.File("radio.rad") + "'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Open file", false)) << tmux.Screen();
  // The conventional personality, its channel list: Tab, Tab, OK.
  ASSERT_TRUE(tmux.Click("[   >   ]")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("2          [   <   ]")) << tmux.Screen();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    tmux.Keys("F10 Right Right Right Enter");
    ASSERT_TRUE(tmux.WaitFor("MAP27")) << tmux.Screen();
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor("Ch - Rx MHz")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("403.01250")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("403.03750")) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find("403.00000"), std::string::npos) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find("403,0"), std::string::npos) << tmux.Screen();
    tmux.Keys("Tab Tab");
    ASSERT_TRUE(tmux.Click("[  OK  ]")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("Ch - Rx MHz", false)) << tmux.Screen();
  }
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}
