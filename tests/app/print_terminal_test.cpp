// Printing in a real terminal, as a new user meets it: the program under tmux reads the simulated
// radio, File > Print puts the network forms into a text file, and a second print cancelled at
// once leaves no file behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "family4_radio.h"
#include "installed_program.h"
#include "platform/printer.h"
#include "support/codeplug_state.h"
#include "support/cups_server.h"
#include "support/language_files.h"
#include "support/tmux.h"
#include "support/wait.h"

namespace {

using namespace family4;
namespace fs = std::filesystem;

// File > Print: the print window open, its first field (the section) current.
void open_print_window(const C_TMUX& tmux) {
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor("Print...")) << tmux.Screen();
  ASSERT_TRUE(tmux.Click("Print...")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Print to a file")) << tmux.Screen();
}

// File > Print, to a file of that path, with a header; the last keys press OK. The window offers
// a file already (ticked) when the print before went into one.
void print_to_file(const C_TMUX& tmux, const std::string& path, const std::string& ok_keys, bool ticked) {
  open_print_window(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(tmux.Screen().find("[x] Print to a file") != std::string::npos, ticked) << tmux.Screen();
  tmux.Keys(ticked ? "Tab Tab End" : "Tab Space Tab End");
  tmux.Keys("-N 200 BSpace");  // whatever name the field offers
  tmux.Keys("-l '" + path + "'");
  tmux.Keys("Tab");
  tmux.Keys("-l 'Workshop 3'");
  tmux.Keys("Tab " + ok_keys);
}

// The printed file is put in place whole, in one step: once it is there, it is complete.
bool wait_for_file(const std::string& path) {
  return wait_until([&] { return fs::exists(path); });
}

}  // namespace

TEST(PrintTerminal, ASectionGoesIntoATextFileAndACancelledOneLeavesNone) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  const BYTES image = family4_radio_image(1, 0);
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  load_radio(sim, image, "04.00");  // the version code of data of version 15
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  read_radio_in_program(sim, dir, tmux, 32);
  if (HasFatalFailure()) return;

  // The network forms into a file: each form's title and its fields with their values.
  const std::string printed = dir.File("network.txt");
  print_to_file(tmux, printed, "Enter", false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(wait_for_file(printed)) << tmux.Screen();
  const std::string text = read_whole_file(printed);
  for (const char* line : {"Radio programming data\nWorkshop 3\n", "Window                                  Network specific\n",
                           "Rx base frequency                       403.00000 MHz\n",
                           "Window                                  Timers\n", "TA (s)                                  "}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  ASSERT_TRUE(tmux.WaitFor("Written to ")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Print to a file", false)) << tmux.Screen();

  // Again, into a file as the window now offers, Cancel pressed on the progress window as soon as
  // it stands: no file.
  const std::string cancelled = dir.File("cancelled.txt");
  print_to_file(tmux, cancelled, "Enter Enter", true);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tmux.WaitFor("Print to a file", false)) << tmux.Screen();
  // The exit question comes after the printing has ended.
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  EXPECT_FALSE(fs::exists(cancelled));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  sim.Stop();
}

// The print spooler at the program's address takes the connection and never answers. Printing to
// the printer: the progress window stands while the program waits, the keys typed meanwhile reach
// nothing behind it, and the message names the spooler and the time. Again, Escape during the
// wait: the window goes at once, and the keys typed next reach the program.
TEST(PrintTerminal, ASpoolerThatNeverAnswersIsGivenUpAndEscapeEndsTheWait) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_SILENT_SPOOLER spooler;
  ASSERT_TRUE(spooler.Ready());
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  load_radio(sim, family4_radio_image(1, 0), "04.00");
  sim.Start();
  C_TEST_DIRECTORY dir;
  install_program(dir, "en");
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && " + spooler.Environment() + " KPV_COM1=" + sim.DevicePath() +
                 " TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status",
             100, 32);
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;
  read_whole_radio(tmux);
  if (HasFatalFailure()) return;
  // File > Print, the network forms to the printer: OK is the third stop after the section.
  const auto print = [&] {
    open_print_window(tmux);
    if (HasFatalFailure()) return;
    tmux.Keys("Tab Tab Tab Enter");
    ASSERT_TRUE(tmux.WaitFor("Printing")) << tmux.Screen();
  };

  print();
  if (HasFatalFailure()) return;
  tmux.Keys("C-q F10 x");
  const std::string silent = "did not answer within " + std::to_string(SPOOLER_ANSWER_SECONDS) + " s";
  ASSERT_TRUE(tmux.WaitFor(silent)) << tmux.Screen();
  const std::string shown = tmux.Screen();
  EXPECT_NE(shown.find("The printer is not ready: The print spooler at"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Leave the program?"), std::string::npos) << shown;
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(silent, false)) << tmux.Screen();

  print();
  if (HasFatalFailure()) return;
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Printing", false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find(silent), std::string::npos) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  sim.Stop();
}

// The end of a print, and what a print refuses, as a new user meets them: the network forms go to
// the default printer of the test's own print spooler and the program says how many pages went
// there; with the conventional personality current the print window opens on the personality
// forms, the network forms chosen all the same are refused with the reason and the window stays
// for another section, whose file is written under the name typed in any script, with the empty
// header's line, and the program says where.
TEST(PrintTerminal, APrintSaysWhereItWentAndARefusedOneWhy) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_CUPS_SERVER server;  // before the terminal starts, so that the program finds it
  ASSERT_TRUE(server.Ready()) << server.Failure();
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  const BYTES image = family4_radio_image(1, 1);
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  load_radio(sim, image, "04.00");
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  read_radio_in_program(sim, dir, tmux, 32);
  if (HasFatalFailure()) return;

  // The network forms to the printer: the section first in the list, OK from the header field.
  open_print_window(tmux);
  if (HasFatalFailure()) return;
  tmux.Keys("Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor(" pages sent to the printer " + server.Queue() + ".")) << tmux.Screen();
  ASSERT_TRUE(server.WaitForIdle()) << server.Failure();
  const auto pdfs = server.Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  const int pages = C_CUPS_SERVER::PdfPages(pdfs[0]);
  EXPECT_GT(pages, 1);
  EXPECT_NE(tmux.Screen().find(std::to_string(pages) + " pages sent"), std::string::npos) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("pages sent", false)) << tmux.Screen();

  // The conventional personality current: the window opens on the personality forms; the network
  // forms chosen are refused, the window kept.
  ASSERT_TRUE(tmux.Click(">")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("2          [   <   ]")) << tmux.Screen();
  open_print_window(tmux);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tmux.Click("Personality forms")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Network forms")) << tmux.Screen();
  ASSERT_TRUE(tmux.Click("Network forms")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Personality forms", false)) << tmux.Screen();
  const std::string name = "Ελλάδα กรุงเทพฯ 数据.txt";  // a letter with a mark, wide characters
  tmux.Keys("Tab Space Tab");
  tmux.Keys("-l '" + name + "'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("A conventional personality has no network part.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("no network part", false)) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor(name)) << tmux.Screen();
  EXPECT_FALSE(fs::exists(dir.File(name)));
  // The personality forms instead.
  ASSERT_TRUE(tmux.Click("Network forms")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Personality forms")) << tmux.Screen();
  ASSERT_TRUE(tmux.Click("Personality forms")) << tmux.Screen();
  tmux.Keys("Tab Tab Enter");
  // The message names the file as it was typed.
  ASSERT_TRUE(tmux.WaitFor("Written to " + dir.File(name) + ".")) << tmux.Screen();
  EXPECT_TRUE(fs::is_regular_file(dir.File(name)));
  const std::string text = read_whole_file(dir.File(name));
  EXPECT_EQ(text.rfind("Radio programming data\n\n\nWindow                                  Conventional personality\n", 0), 0u)
      << text;
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Written to", false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  sim.Stop();
}
