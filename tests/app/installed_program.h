#pragma once
// A fresh program directory for the end-to-end tests: the program, its language files of both
// languages and the network list; with a language, the configuration chooses it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/config.h"
#include "sim/radio_simulator.h"
#include "support/language_files.h"
#include "support/tmux.h"

inline void install_program(const C_TEST_DIRECTORY& dir, const std::string& language = "") {
  namespace fs = std::filesystem;
  fs::copy_file(KPV_PROGRAM, dir.File("kpv"));
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    for (const char* code : {"en", "ch"}) {
      const std::string name = std::string(stem) + "." + code;
      fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/" + name, dir.File(name));
    }
  }
  fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/lvc.net", dir.File("lvc.net"));
  if (!language.empty()) {
    CONFIG_NOTICES notices;
    C_CONFIG config(dir.path, notices);
    ASSERT_TRUE(config.SetLanguage(language));
  }
}

// The start-up window shown, then closed with OK.
inline void pass_startup_window(const C_TMUX& tmux) {
  ASSERT_TRUE(tmux.WaitFor("D04.01.00")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("D04.01.00", false)) << tmux.Screen();
}

// Starts the installed program with COM1 on a device (its exit status written to "status") and
// passes its start-up window.
inline void start_on_radio(const C_TMUX& tmux, const C_TEST_DIRECTORY& dir, const std::string& device, int lines) {
  tmux.Start("cd " + dir.path + " && KPV_COM1=" + device +
                 " TERM=tmux-256color LANG=C.UTF-8 ./kpv; echo EXIT=$? > status",
             100, lines);
  pass_startup_window(tmux);
}

// Radio, Read, the whole image (the first choice): read, and its message closed. The texts are
// the running language's name of the choice and message that ends the read.
inline void read_whole_radio(const C_TMUX& tmux, const std::string& complete_image = "Complete image",
                             const std::string& done = "The transfer is complete.") {
  tmux.Keys("F10 Right Enter");
  ASSERT_TRUE(tmux.WaitFor(complete_image)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(done)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(done, false)) << tmux.Screen();
}

// The simulated radio started, the program installed in English and started on it with the given
// number of lines, and the radio's whole image read.
inline void read_radio_in_program(C_RADIO_SIMULATOR& sim, const C_TEST_DIRECTORY& dir, const C_TMUX& tmux, int lines) {
  sim.Start();
  install_program(dir, "en");
  if (::testing::Test::HasFatalFailure()) return;
  start_on_radio(tmux, dir, sim.DevicePath(), lines);
  if (::testing::Test::HasFatalFailure()) return;
  read_whole_radio(tmux);
}
