// The program in a real terminal: started under tmux, driven with keys, read from the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/image_builder.h"
#include "radio_image_fixture.h"
#include "services/config.h"
#include "support/codeplug_state.h"
#include "support/language_files.h"
#include "installed_program.h"
#include "support/tmux.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;

const std::string question = "\xE9\x80\x80\xE5\x87\xBA\xE7\xA8\x8B\xE5\xBA\x8F\xE5\x90\x97";  // 退出程序吗

// Gives the radio the image a radio of family 4 holds for data of version 13: one trunked
// personality whose channel plan checks.
void load_radio(C_RADIO_SIMULATOR& radio) {
  constexpr std::size_t HEADER = 72;  // the header of the models of family 4
  C_CODEPLUG_STATE_GUARD state;
  radio_family = 4;
  edit_codeplug.header.model_number.SetText(model_of_family(4));
  auto doc = mixed_document(1, 0, 13);
  doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->SetCellValue(425000000, 0, 2);
  BYTES image = encode_as_radio_holds(*doc, 13, 13);
  image[HEADER - 1] = ckh(BYTES(image.begin(), image.begin() + HEADER - 1));
  radio.model = model_of_family(4);
  radio.codeplug_version = "02.00";  // the version code of data of version 13
  radio.FillMemory(0xFF);
  radio.LoadImage(1, BYTES(image.begin(), image.begin() + HEADER), BYTES(image.begin() + HEADER, image.end()),
                  static_cast<std::uint16_t>(image.size() - HEADER));
}

}  // namespace

TEST(Terminal, StartsShowsTheStartUpWindowAndExitsThroughTheQuestion) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir);
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status; echo RESTORED");
  ASSERT_TRUE(tmux.WaitFor("D04.01.00")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("May 15th 2003")) << tmux.Screen();  // on the line below
  tmux.Keys("Enter");  // OK on the start-up window
  ASSERT_TRUE(tmux.WaitFor("D04.01.00", false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Escape");  // Cancel: the program goes on, and asks again
  ASSERT_TRUE(tmux.WaitFor(question, false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  EXPECT_FALSE(tmux.Ended());
  EXPECT_FALSE(fs::exists(dir.File("status")));
  tmux.Keys("Enter");  // OK: the program ends
  ASSERT_TRUE(tmux.WaitFor("RESTORED")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  EXPECT_EQ(tmux.Screen().find("D04"), std::string::npos);  // the program's screen is gone
  EXPECT_EQ(fs::file_size(dir.File("kpv.cfg")), 300u);
}

// Started by its name through PATH from another working directory, the program finds its files
// beside its executable, and its configuration is made there: the working directory, which holds
// language files of its own, is neither read nor written.
TEST(Terminal, StartedThroughPathTheProgramKeepsToItsOwnDirectory) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir, elsewhere;
  install_program(dir);
  for (const char* name : {"w_dealer.ch", "kpvhlp_d.ch", "kpvumd.ch"}) {
    std::ofstream(elsewhere.File(name)) << "not a language file";
  }
  C_TMUX tmux;
  tmux.Start("cd " + elsewhere.path + " && TERM=tmux-256color LANG=C.UTF-8 PATH=" + dir.path +
             ":/usr/bin:/bin kpv; echo EXIT=$? > " + dir.File("status") + "; echo RESTORED");
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("RESTORED")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  EXPECT_EQ(fs::file_size(dir.File("kpv.cfg")), 300u);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(elsewhere.path)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kpvhlp_d.ch", "kpvumd.ch", "w_dealer.ch"}));
}

// A new user's first steps: the network list through File New, then the language through the
// configuration window; the whole program changes to English and keeps what was loaded.
TEST(Terminal, FileNewThenTheConfigurationSwitchesTheLanguage) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir);
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status", 100,
             30);
  ASSERT_TRUE(tmux.WaitFor("D04.01.00")) << tmux.Screen();
  tmux.Keys("Enter");  // OK on the start-up window
  ASSERT_TRUE(tmux.WaitFor("D04.01.00", false)) << tmux.Screen();
  // File New: F10 opens the File menu on its first item; OK answers the question.
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor("\xE6\x96\xB0\xE5\xBB\xBA")) << tmux.Screen();  // 新建
  tmux.Keys("Enter");
  const std::string question = "\xE6\x98\xAF\xE5\x90\xA6\xE4\xBB\x8E";  // 是否从 (the question)
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(question, false)) << tmux.Screen();
  // The network source shows where the data came from.
  ASSERT_TRUE(tmux.WaitFor("\xE7\xBD\x91\xE7\xBB\x9C\xE5\x88\x97\xE8\xA1\xA8")) << tmux.Screen();  // 网络列表
  // Options, Configure: the language list offers English.
  tmux.Keys("F10 Right Right Right Right Enter");
  ASSERT_TRUE(tmux.WaitFor("COM1")) << tmux.Screen();
  tmux.Keys("Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("English")) << tmux.Screen();
  tmux.Keys("Up Enter Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("Personality")) << tmux.Screen();  // the menu bar in English
  EXPECT_TRUE(tmux.WaitFor("File")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("network list")) << tmux.Screen();  // the data were kept
  EXPECT_EQ(read_whole_file(dir.File("kpv.cfg")).substr(36, 2), "en");
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?", false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}

// A workshop's round trip, as a new user makes it: the network list through File New, the whole
// radio read over the serial port, a personality form opened from the menu, a value changed and
// confirmed with OK, the form opened again showing it; then the configuration switches the program
// to English and the open form comes back in English with the value kept.
TEST(Terminal, APersonalityFormKeepsItsValueThroughOkAndTheLanguageSwitch) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir);
  C_RADIO_SIMULATOR radio;
  ASSERT_TRUE(radio.Ok());
  load_radio(radio);
  radio.Start();
  C_TMUX tmux;
  start_on_radio(tmux, dir, radio.DevicePath(), 30);
  if (HasFatalFailure()) return;
  // File New, answered OK.
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor("\xE6\x96\xB0\xE5\xBB\xBA")) << tmux.Screen();  // 新建
  tmux.Keys("Enter");
  const std::string question = "\xE6\x98\xAF\xE5\x90\xA6\xE4\xBB\x8E";  // 是否从
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(question, false)) << tmux.Screen();
  // Radio, Read: the dialog offers the complete image first.
  tmux.Keys("F10 Right Enter");
  ASSERT_TRUE(tmux.WaitFor("\xE5\x85\xA8\xE9\x83\xA8\xE6\x95\xB0\xE6\x8D\xAE")) << tmux.Screen();  // 全部数据
  tmux.Keys("Enter");
  const std::string done = "\xE4\xBC\xA0\xE8\xBE\x93\xE5\xAE\x8C\xE6\x88\x90";  // 传输完成
  ASSERT_TRUE(tmux.WaitFor(done)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(done, false)) << tmux.Screen();
  // Personality, Trunked (Right opens its box), Personality data: the initial text takes the
  // focus.
  const std::string item = "\xE4\xB8\xAA\xE6\x80\xA7\xE6\x95\xB0\xE6\x8D\xAE";  // 个性数据
  const std::string initial_text = "\xE5\x88\x9D\xE5\xA7\x8B\xE6\x96\x87\xE5\xAD\x97";  // 初始文字
  tmux.Keys("F10 Right Right Right Right");
  ASSERT_TRUE(tmux.WaitFor(item)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(initial_text)) << tmux.Screen();
  tmux.Keys("End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l WORKSHOP7");
  ASSERT_TRUE(tmux.WaitFor("WORKSHOP7")) << tmux.Screen();
  tmux.Keys("BTab BTab BTab Enter");  // back over Help and Cancel to OK
  ASSERT_TRUE(tmux.WaitFor("WORKSHOP7", false)) << tmux.Screen();
  tmux.Keys("F10 Right Right Right Right");
  ASSERT_TRUE(tmux.WaitFor(item)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("WORKSHOP7")) << tmux.Screen();
  // Options, Configure (to the left of the Window and Help menus): English.
  tmux.Keys("F10 Left Left Left Enter");
  ASSERT_TRUE(tmux.WaitFor("COM1")) << tmux.Screen();
  tmux.Keys("Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("English")) << tmux.Screen();
  tmux.Keys("Up Enter Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("Initial text")) << tmux.Screen();  // the open form, in English
  for (const char* shown : {"Personality data", "WORKSHOP7", "File"}) EXPECT_TRUE(tmux.WaitFor(shown)) << tmux.Screen();
  // The change is neither saved nor written: leaving says that it is lost.
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program and lose the changes?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  radio.Stop();
}

// A workshop's whole job, as a new user does it: the program with COM1 on the simulated radio's
// pseudo-terminal reads the radio, a form changes a value, the radio is written and holds the
// change; then the data are saved in a complete file and opened again.
TEST(Terminal, ReadEditWriteTheRadioThenSaveAndOpenTheFile) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  radio_data::load_radio(sim, 5);
  sim.Start();
  C_TEST_DIRECTORY dir;
  install_program(dir);
  fs::create_directory(dir.File("data"));
  {
    CONFIG_NOTICES notices;
    C_CONFIG config(dir.path, notices);
    config.SetLanguage("en");
  }
  C_TMUX tmux;
  tmux.Start("cd " + dir.File("data") + " && KPV_COM1=" + sim.DevicePath() +
                 " TERM=tmux-256color LANG=C.UTF-8 ../kpv; echo EXIT=$? > ../status",
             100, 32);
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;

  read_whole_radio(tmux);
  if (HasFatalFailure()) return;

  // Personality, Trunked, Call enables: group calls switched on, OK.
  tmux.Keys("F10 Right Right Right Enter Down Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Calls the user may make")) << tmux.Screen();
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("[x] Group calls")) << tmux.Screen();
  tmux.Keys("BTab BTab BTab Enter");
  ASSERT_TRUE(tmux.WaitFor("Calls the user may make", false)) << tmux.Screen();

  // Radio, Write, Complete image: confirmed.
  tmux.Keys("F10 Right Down Right Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Write the data into the radio?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("The transfer is complete.")) << tmux.Screen();
  tmux.Keys("Enter");
  {
    auto written = radio_data::radio_document(sim);
    EXPECT_EQ(written->mpt_working_copy.FindItem(FIELD::GROUP_CALLS_ENABLED)->GetValue(), 1);
    EXPECT_EQ(written->mpt_working_copy.network_params.nw.GetValue(), 5);
  }

  // File, Save: the complete radio format chosen, a name typed into the data directory.
  tmux.Keys("F10 Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Save file")) << tmux.Screen();
  tmux.Keys("Tab Tab Tab Tab C");
  ASSERT_TRUE(tmux.WaitFor("Complete radio")) << tmux.Screen();
  tmux.Keys("BTab BTab BTab BTab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l data/workshop.rad");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Save file", false)) << tmux.Screen();
  // The saved file is put in place whole, in one step.
  ASSERT_TRUE(wait_until([&] { return fs::exists(dir.File("data/workshop.rad")); }));

  // File, Open: the file just saved, typed.
  tmux.Keys("F10 Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Open file")) << tmux.Screen();
  tmux.Keys("End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l workshop.rad");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Open file", false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("workshop.rad")) << tmux.Screen();  // the data's source

  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  sim.Stop();
}

// Chinese chosen, but a terminal whose locale cannot show it: the program runs in English, says
// why in English, and the configuration keeps Chinese for the next start.
TEST(Terminal, ALocaleWithoutChineseStartsInEnglishAndKeepsTheChoice) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  install_program(dir, "ch");
  C_TMUX tmux;
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C ./kpv; echo EXIT=$? > status");
  ASSERT_TRUE(tmux.WaitFor("cannot show Chinese characters")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find('?'), std::string::npos) << tmux.Screen();
  tmux.Keys("Enter");
  pass_startup_window(tmux);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tmux.WaitFor("Personality")) << tmux.Screen();  // the menu bar in English
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  std::string language;
  CONFIG_NOTICES notices;
  C_CONFIG(dir.path, notices).GetLanguage(language);
  EXPECT_EQ(language.substr(0, 2), "ch");
}

// A form open while the terminal shrinks from 100 x 30 to 80 x 24: it stands whole on the smaller
// screen inside the main window, below the menu bar and above the line of keys, its right edge and
// its OK row in view, and OK still closes it.
TEST(Terminal, AFormStaysWholeWhenTheTerminalShrinks) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  radio_data::load_radio(sim, 5);
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  read_radio_in_program(sim, dir, tmux, 30);
  if (HasFatalFailure()) return;
  // Personality, Trunked, Call enables: a form of 78 x 20, the most the main window holds at 80 x 24.
  tmux.Keys("F10 Right Right Right Enter Down Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Calls the user may make")) << tmux.Screen();
  run_command(tmux.Tmux("resize-window -t S -x 80 -y 24"));
  // Curses may draw the lines of a form it moves in any order: the test waits for the whole layout.
  SCREEN_PLACE ok;
  ASSERT_TRUE(tmux.WaitUntil([&](const std::string& screen) {
    ok = find_on_screen(screen, "[  OK  ]");
    const SCREEN_PLACE title = find_on_screen(screen, "Calls the user may make");
    const SCREEN_PLACE corner = find_on_screen(screen, "┘");  // the form's right edge inside the frame
    return screen.find("\n│└") != std::string::npos &&  // the form's bottom edge inside the main window's
           ok.line == 20 &&
           title.line == 3 &&   // below the menu bar
           title.column == 3 &&  // inside the main window's frame, its text a cell inside its own
           corner.column == 78 && corner.line == 21 &&
           find_on_screen(screen, "F10 menu").line == 22;  // the line of keys in view
  })) << tmux.Screen();
  tmux.Click(ok);
  ASSERT_TRUE(tmux.WaitFor("Calls the user may make", false)) << tmux.Screen();
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program")) << tmux.Screen();  // and lose the changes, after OK
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  sim.Stop();
}
