// Transfers in a real terminal: the program under tmux reads and writes the simulated radio, which
// is stopped half way through a write, and the terminal is resized while the last block of a read
// is on its way.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "family4_radio.h"
#include "installed_program.h"
#include "radio/radio_protocol.h"
#include "radio_image_fixture.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_state.h"
#include "support/tmux.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;

// The radio of the application's tests, ready for the program on COM1; answers how many bytes
// the image's body holds.
std::size_t ready_radio(C_RADIO_SIMULATOR& sim) {
  radio_data::load_radio(sim, 5);
  const BYTES memory = sim.Memory();
  return static_cast<std::size_t>(memory[radio_data::BASE + 5] << 8 | memory[radio_data::BASE + 6]);
}

// Whether the radio's memory holds an image that a radio can use.
bool radio_usable(C_RADIO_SIMULATOR& sim) {
  C_CODEPLUG_STATE_GUARD state;
  auto doc = radio_data::radio_document(sim);
  return !decode_aborted() && doc->mpt_working_copy.network_params.nw.GetValue() == 5;
}

bool wait_for(const std::atomic<bool>& flag) {
  return wait_until([&] { return flag.load(); });
}

void leave(const C_TMUX& tmux, const C_TEST_DIRECTORY& dir) {
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor("Leave the program?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}

// The radio goes quiet in the middle of a write: the user is told that its memory is incomplete
// and that it must be written again, and the write offered again gets through once the radio is
// back.
TEST(TransferTerminal, AWriteStoppedPartWayIsOfferedAgainAndCompletesTheRadio) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_CODEPLUG_STATE_GUARD state;
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  const std::size_t body = ready_radio(sim);
  // The radio is stopped once it has taken the third block of the write.
  std::atomic<int> writes{0};
  std::atomic<bool> third_block{false};
  sim.before_answer = [&](const SIM_FRAME& command) {
    if (command.opcode == RADIO_COMMAND::WRITE_MEMORY && ++writes == 3) third_block = true;
  };
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  read_radio_in_program(sim, dir, tmux, 32);
  if (HasFatalFailure()) return;
  // The radio's body blank, so that what a write leaves undone shows; the write at the pace of
  // the line.
  sim.SetMemory(radio_data::BASE + 11 + radio_data::HEADER, BYTES(body, 0xFF));
  sim.paced = true;

  // Radio, Write, Complete image: confirmed; the radio stopped half way.
  tmux.Keys("F10 Right Down Right Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor("Write the data into the radio?")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(wait_for(third_block));
  sim.Stop();
  ASSERT_TRUE(tmux.WaitFor("stopped part way")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("incomplete")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("Cancel")) << tmux.Screen();
  EXPECT_FALSE(radio_usable(sim));

  // The radio back, the write again: the radio holds the whole image.
  sim.before_answer = nullptr;
  sim.paced = false;
  sim.Start();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("The transfer is complete.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("The transfer is complete.", false)) << tmux.Screen();
  EXPECT_TRUE(radio_usable(sim));
  leave(tmux, dir);
  sim.Stop();
}

// The terminal shrinks to 80 x 24 while the program waits for the last block of a read: the read
// completes, and the program then fills the smaller terminal, its message whole on it.
TEST(TransferTerminal, AResizeDuringTheLastBlockOfAReadLeavesTheProgramOnTheNewSize) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_CODEPLUG_STATE_GUARD state;
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  const std::size_t body = ready_radio(sim);
  C_TMUX tmux;
  // The last block is the one that ends where the image ends.
  const std::size_t image_end = radio_data::BASE + 11 + radio_data::HEADER + body;
  std::atomic<bool> resized{false};
  sim.before_answer = [&](const SIM_FRAME& command) {
    if (command.opcode != RADIO_COMMAND::READ_MEMORY || command.payload.size() != 4 || resized) return;
    const std::size_t address = static_cast<std::size_t>(command.payload[1] << 16 | command.payload[2] << 8 |
                                                         command.payload[3]);
    if (address + command.payload[0] != image_end) return;
    run_command(tmux.Tmux("resize-window -t S -x 80 -y 24"));
    resized = true;
  };
  sim.Start();
  C_TEST_DIRECTORY dir;
  install_program(dir, "en");
  start_on_radio(tmux, dir, sim.DevicePath(), 32);
  if (HasFatalFailure()) return;

  tmux.Keys("F10 Right Enter");
  ASSERT_TRUE(tmux.WaitFor("Complete image")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("The transfer is complete.")) << tmux.Screen();
  EXPECT_TRUE(resized);
  const auto lines_of = [](const std::string& screen) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < screen.size();) {
      const std::size_t end = screen.find('\n', start);
      lines.push_back(screen.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  };
  std::string bottom = "\u2514";
  for (int i = 0; i < 78; ++i) bottom += "\u2500";
  bottom += "\u2518";
  // The screen drawn at the smaller size from its first line to its last (the message may stand on
  // the screen before the lines around it do).
  ASSERT_TRUE(tmux.WaitUntil([&](const std::string& shown) {
    const std::vector<std::string> lines = lines_of(shown);
    return !lines.empty() && lines.front().ends_with("\u2510") && lines.back() == bottom;
  })) << tmux.Screen();
  const std::string screen = tmux.Screen();
  const std::vector<std::string> lines = lines_of(screen);
  // The main window's frame on the edges of the terminal, nothing of the larger screen left.
  ASSERT_EQ(lines.size(), 24u) << screen;
  const auto width = [](const std::string& line) {
    int columns = 0;
    for (std::size_t at = 0; at < line.size(); ++at) columns += screen_columns(line, at);
    return columns;
  };
  EXPECT_EQ(width(lines.front()), 80) << screen;
  EXPECT_EQ(lines.front().rfind("\u250C", 0), 0u) << screen;
  EXPECT_TRUE(lines.front().ends_with("\u2510")) << screen;
  EXPECT_EQ(lines.back(), bottom) << screen;
  const SCREEN_PLACE message = find_on_screen(screen, "The transfer is complete.");
  EXPECT_GT(message.column, 1) << screen;
  EXPECT_LT(message.column + 25, 79) << screen;
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("The transfer is complete.", false)) << tmux.Screen();
  leave(tmux, dir);
  sim.Stop();
}

}  // namespace
