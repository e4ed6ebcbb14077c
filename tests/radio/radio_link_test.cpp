// End to end over a real pseudo-terminal: the program's serial link, protocol and image
// transfer against the simulated radio, with the simulator's faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "radio/simulated_radio.h"
#include "services/error_status.h"
#include "sim/radio_simulator.h"
#include "sim/sim_image.h"
#include "support/scripted_presenter.h"
#include "support/wait.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

constexpr const char* LAYOUT0_MODEL = "QRL0000N00";  // a model of memory layout 0
constexpr const char* LAYOUT1_MODEL = "QRVA043N19";  // a model of memory layout 1

class RadioLink : public C_ON_SIMULATED_RADIO<::testing::Test> {
 protected:
  // Lays an image of the layout with a body of n bytes and the length word into the radio.
  BYTES LoadImage(int layout, std::size_t n, std::uint16_t length_word) {
    const BYTES body = sim_image_body(n);
    sim.LoadImage(layout, sim_image_header(layout, layout == 0 ? LAYOUT0_MODEL : LAYOUT1_MODEL), body, length_word);
    return body;
  }
  C_SCRIPTED_PRESENTER presenter;
};

TEST_F(RadioLink, AsksStatusModelAndVersions) {
  sim.codeplug_version = "04.02";
  int status = -1;
  EXPECT_EQ(protocol.ReadStatus(&status), 0);
  EXPECT_EQ(status, 4);
  char text[16];
  EXPECT_EQ(protocol.ReadModelNumber(text, sizeof text), 1);
  EXPECT_STREQ(text, LAYOUT1_MODEL);
  char version[10];
  EXPECT_EQ(protocol.ReadCodeplugVersion(version, sizeof version), 1);
  EXPECT_STREQ(version, "04.02");
  EXPECT_EQ(protocol.Ping(), 1);
  EXPECT_EQ(error_status.code, 0);
  radio_protocol = &protocol;
  sim.status = 2;
  EXPECT_EQ(radio_ready_state(), 1);
  radio_protocol = nullptr;
}

std::vector<int> progress_seen;
void remember_progress(int percent) { progress_seen.push_back(percent); }

// The progress of a whole transfer: one rise from 0 to 100 that never goes back.
void expect_one_rise(const std::vector<int>& seen) {
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
}

class ImageAtLayout : public RadioLink, public ::testing::WithParamInterface<int> {};

TEST_P(ImageAtLayout, ReadsTheWholeImageAndWritesItBack) {
  const int layout = GetParam();
  sim.model = layout == 0 ? LAYOUT0_MODEL : LAYOUT1_MODEL;
  const BYTES body = LoadImage(layout, 0x4000, 0x4000);
  progress_seen.clear();
  protocol.SetProgress(remember_progress);
  auto image = std::make_unique<C_RADIO_IMAGE>(&protocol);
  ASSERT_EQ(image->ReadImage(), 0) << error_status.category << "/" << error_status.code;
  EXPECT_EQ(image->Layout(), layout);
  EXPECT_EQ(image->BodyLength(), 0x4000);
  EXPECT_STREQ(radio_software_version, "R07.11");
  EXPECT_STREQ(radio_codeplug_version, "04.02");
  const int h = image->HeaderLength();
  EXPECT_EQ(BYTES(image->Buffer(), image->Buffer() + h), sim_image_header(layout, sim.model));
  EXPECT_EQ(BYTES(image->Buffer() + h, image->Buffer() + h + 0x4000), body);
  // The headers that find the layout and the length word are read before the bar starts.
  expect_one_rise(progress_seen);

  // Back into a radio whose memory is all zero: length word and body, never the header.
  sim.FillMemory(0);
  progress_seen.clear();
  ASSERT_EQ(image->WriteImage(layout, image->Buffer() + h, 0x4000), 0);
  expect_one_rise(progress_seen);
  BYTES expected(C_RADIO_SIMULATOR::MEMORY_SIZE, 0);
  const long base = MEMORY_LAYOUTS[layout].base;
  expected[static_cast<std::size_t>(base + 5)] = 0x40;
  expected[static_cast<std::size_t>(base + 6)] = 0x00;
  std::copy(body.begin(), body.end(), expected.begin() + base + 11 + h);
  EXPECT_TRUE(sim.Memory() == expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImageAtLayout, ::testing::Values(0, 1));

TEST_F(RadioLink, LayoutZeroIsTriedFirstAndAnUnknownModelThereMovesOn) {
  // Layout 0's header holds a text that is no model number; layout 1 holds a known one.
  sim.SetMemory(512 + 11, sim_image_header(0, "NOMODEL123"));
  const BYTES body = LoadImage(1, 100, 100);
  C_RADIO_IMAGE image(&protocol);
  ASSERT_EQ(image.ReadImage(), 0);
  EXPECT_EQ(image.Layout(), 1);
  EXPECT_EQ(image.BodyLength(), 100);
  EXPECT_EQ(BYTES(image.Buffer() + 72, image.Buffer() + 172), body);
  EXPECT_EQ(image.Buffer()[172], 0xFF);  // the rest of the buffer is untouched
}

TEST_F(RadioLink, NoKnownModelAtEitherLayoutFails) {
  sim.SetMemory(512 + 11, sim_image_header(0, "NOMODEL123"));
  sim.SetMemory(640 + 11, sim_image_header(1, "NOMODEL456"));
  C_RADIO_IMAGE image(&protocol);
  EXPECT_EQ(image.ReadImage(), 1);
  EXPECT_EQ(image.Layout(), -1);
}

struct LENGTH_CASE {
  std::uint16_t word;
  int answer;
  long body;
};

// One radio for each case, so that nothing of one case's exchanges reaches the next.
class LengthWord : public RadioLink, public ::testing::WithParamInterface<LENGTH_CASE> {};

TEST_P(LengthWord, ZeroAndTheMaximumReadTheWholeBodyAndAboveIsRefused) {
  const LENGTH_CASE& c = GetParam();
  const BYTES body = LoadImage(1, 0x4000, c.word);
  C_RADIO_IMAGE image(&protocol);
  EXPECT_EQ(image.ReadImage(), c.answer);
  EXPECT_EQ(image.BodyLength(), c.body);
  if (c.answer == 0) {
    EXPECT_EQ(BYTES(image.Buffer() + 72, image.Buffer() + 72 + c.body), BYTES(body.begin(), body.begin() + c.body));
    return;
  }
  EXPECT_EQ(error_status.category, 9);
  EXPECT_EQ(error_status.code, RADIO_DATA_TOO_LONG);
  // Nothing was asked for after the length word (a repeated request for it aside).
  const std::vector<SIM_FRAME> frames = sim.Frames();
  const BYTES length_word{2, 0x00, 0x02, 0x85};
  const auto first = std::find_if(frames.begin(), frames.end(),
                                  [&](const SIM_FRAME& f) { return f.opcode == 17 && f.payload == length_word; });
  ASSERT_NE(first, frames.end());
  for (auto f = first; f != frames.end(); ++f) {
    if (f->opcode == 17) {
      EXPECT_EQ(f->payload, length_word);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LengthWord,
                         ::testing::Values(LENGTH_CASE{0, 0, 0x4000}, LENGTH_CASE{0x4000, 0, 0x4000},
                                           LENGTH_CASE{0x4001, 1, 0}, LENGTH_CASE{0xFFFF, 1, 0},
                                           LENGTH_CASE{1, 0, 1}),
                         [](const auto& info) { return "word" + std::to_string(info.param.word); });

TEST_F(RadioLink, AFrameHeldUpBetweenItsBytesIsStillAnswered) {
  // A busy machine may hold the program up between two bytes of a request for a while; within
  // the pause that the protocol allows between bytes the radio still takes the frame whole.
  const BYTES request = C_RADIO_SIMULATOR::BuildFrame(35, {16});
  const std::uint64_t received = sim.BytesReceived();
  link->PutByte(request[0]);
  link->PutByte(request[1]);
  ASSERT_TRUE(wait_until([&] { return sim.BytesReceived() == received + 2; }));
  sim.PassTime(600000);  // held up for 0.6 s
  for (std::size_t i = 2; i < request.size(); ++i) link->PutByte(request[i]);
  std::uint8_t opcode = 0;
  std::uint8_t payload[C_RADIO_PROTOCOL_BASE::REPLY_PAYLOAD_SIZE];
  int length = 0;
  ASSERT_EQ(protocol.ReceiveFrame(&opcode, payload, &length, 5000), FRAME_OK);
  EXPECT_EQ(opcode, 35);  // the echo
  ASSERT_EQ(protocol.ReceiveFrame(&opcode, payload, &length, 5000), FRAME_OK);
  EXPECT_EQ(opcode, RADIO_REPLY::ACK);
  ASSERT_EQ(protocol.ReceiveFrame(&opcode, payload, &length, 5000), FRAME_OK);
  EXPECT_EQ(opcode, RADIO_REPLY::TEXT);
  ASSERT_EQ(length, 2);
  EXPECT_EQ(payload[1], 4);
}

TEST_F(RadioLink, WriteOfABodyLargerThanTheImageWritesNothing) {
  sim.FillMemory(0);
  sim.ClearFrames();
  std::vector<std::uint8_t> body(0x4001, 1);
  C_RADIO_IMAGE image(&protocol);
  EXPECT_EQ(image.WriteImage(1, body.data(), 0x4001), 1);
  EXPECT_EQ(error_status.code, RADIO_DATA_TOO_LONG);
  EXPECT_TRUE(sim.Frames().empty());
}

TEST_F(RadioLink, BlockSizeAboveWhatAReplyCarriesStillReads) {
  sim.block_size = 300;
  const BYTES body = LoadImage(1, 0x4000, 0);
  C_RADIO_IMAGE image(&protocol);
  ASSERT_EQ(image.ReadImage(), 0);
  EXPECT_EQ(BYTES(image.Buffer() + 72, image.Buffer() + 72 + 0x4000), body);
}

// ---- faults ----

enum class STEP { STATUS, MODEL, PING, READ_IMAGE, WRITE_IMAGE };

struct FAULT_CASE {
  const char* name;
  SIM_FAULT fault;
  STEP step;
  int answer;        // the step's answer
  int category;      // error left in the error status (0: none)
  int code;
};

int run_step(C_RADIO_PROTOCOL& protocol, STEP step) {
  char text[16];
  int status = 0;
  switch (step) {
    case STEP::STATUS: return protocol.ReadStatus(&status);
    case STEP::MODEL: return protocol.ReadModelNumber(text, sizeof text);
    case STEP::PING: return protocol.Ping();
    case STEP::READ_IMAGE: {
      auto image = std::make_unique<C_RADIO_IMAGE>(&protocol);
      return image->ReadImage();
    }
    case STEP::WRITE_IMAGE: {
      auto image = std::make_unique<C_RADIO_IMAGE>(&protocol);
      const std::vector<std::uint8_t> body(600, 0x3C);
      return image->WriteImage(1, body.data(), 600);
    }
  }
  return -1;
}

using K = SIM_FAULT_KIND;
const FAULT_CASE fault_cases[] = {
    // Without the echo the acknowledge is taken for it and the reply for the acknowledge.
    {"noEcho", {K::NO_ECHO, 35}, STEP::STATUS, 1, 5, 28},
    {"corruptEcho", {K::CORRUPT_ECHO, 35}, STEP::MODEL, 0, 5, 21},
    {"noAcknowledge", {K::NO_ACK, 35}, STEP::STATUS, 2, 5, 18},
    {"nakTwiceThenAnswer", {K::NAK, 35, 2}, STEP::MODEL, 1, 5, 17},
    {"nakAlways", {K::NAK, 17}, STEP::READ_IMAGE, 1, 5, 17},
    {"refusedRead", {K::REFUSED, 17, 1}, STEP::READ_IMAGE, 1, 5, 22},
    {"refusedText", {K::REFUSED, 35, 1}, STEP::READ_IMAGE, 1, 5, 22},
    {"writeRefused", {K::WRITE_REFUSED, 23, 1}, STEP::WRITE_IMAGE, 1, 5, 25},
    {"wrongLength", {K::WRONG_LENGTH, 17, 1}, STEP::READ_IMAGE, 1, 5, 27},
    {"badChecksumOnceIsRetried", {K::BAD_CHECKSUM, 17, 1}, STEP::READ_IMAGE, 0, 5, 21},
    {"badChecksumAlways", {K::BAD_CHECKSUM, 17}, STEP::READ_IMAGE, 1, 5, 21},
    {"stallOnceIsRetried", {K::STALL, 17, 1}, STEP::READ_IMAGE, 0, 5, 19},
    {"silent", {K::SILENT}, STEP::PING, 0, 5, 38},
    {"silentRead", {K::SILENT, 17}, STEP::READ_IMAGE, 1, 5, RADIO_ERROR::NOT_READ},
    {"silentStatus", {K::SILENT}, STEP::STATUS, 2, 5, 38},
    // A reply longer than the receive buffer fails that attempt; the next one succeeds.
    {"overlongReplyOnce", {K::OVERLONG, 17, 1}, STEP::READ_IMAGE, 0, 5, 20},
    {"overlongReplyAlways", {K::OVERLONG, 17}, STEP::READ_IMAGE, 1, 5, 20},
    {"emptyFrameReply", {K::EMPTY_FRAME, 17, 1}, STEP::READ_IMAGE, 1, 5, 27},
    {"emptyBlockSizeReply", {K::EMPTY_FRAME, 19, 1}, STEP::READ_IMAGE, 1, 5, 27},
};

class InjectedFault : public RadioLink, public ::testing::WithParamInterface<FAULT_CASE> {};

// The time-outs that end each failure are checked on a clock of the test's own
// (radio_protocol_test.cpp); over the line they take real time, which a test does not measure.
TEST_P(InjectedFault, EndsInItsErrorAndLeavesTheLineUsable) {
  const FAULT_CASE& c = GetParam();
  LoadImage(1, 2000, 2000);
  sim.AddFault(c.fault);
  EXPECT_EQ(run_step(protocol, c.step), c.answer);
  EXPECT_EQ(error_status.category, c.category);
  EXPECT_EQ(error_status.code, c.code);
  // The line is usable again afterwards.
  sim.ClearFaults();
  EXPECT_EQ(protocol.Ping(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, InjectedFault, ::testing::ValuesIn(fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioLink, BlockSizeZeroIsAClearFailure) {
  sim.block_size = 0;
  LoadImage(1, 100, 100);
  sim.ClearFrames();
  C_RADIO_IMAGE image(&protocol);
  EXPECT_EQ(image.ReadImage(), 1);
  EXPECT_EQ(error_status.code, 27);
  // Nothing is asked after the block size.
  const std::vector<SIM_FRAME> frames = sim.Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().opcode, 19);
}

TEST_F(RadioLink, VersionTextThatCannotBeReadIsShownAndNothingIsRead) {
  sim.AddFault({K::REFUSED, 35});
  sim.ClearFrames();
  C_RADIO_IMAGE image(&protocol);
  EXPECT_EQ(image.ReadImage(), 1);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("M68"), std::string::npos);  // code 22's text
  for (const SIM_FRAME& f : sim.Frames()) EXPECT_NE(f.opcode, 17);
}

}  // namespace
