// The radio protocol on a scripted link and a fake clock: frame bytes, frame reception with its
// time-outs and limits, the three exchange patterns with the error each failure leaves, and the
// chunking of block transfers.
#include "radio/radio_protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scripted_link.h"
#include "services/error_status.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

class ProtocolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    protocol.SetClock(&clock);
    // error_status outlives the fixture, so a code left by an earlier test would otherwise be read
    // as this test's result.
    error_status.Clear();
  }
  // Declaration order matters: the link is built on the clock and the protocol on the link, so
  // each must follow what it uses.
  C_FAKE_CLOCK clock;
  C_SCRIPTED_LINK link{clock};
  C_RADIO_PROTOCOL protocol{&link};
};

// ---- frame bytes, worked out by hand from the header and checksum rules ----

struct SEND_CASE {
  const char* name;
  std::uint8_t opcode;
  BYTES payload;
  BYTES line;
};

BYTES counting(int n, int first = 1) {
  BYTES b;
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(first + i));
  return b;
}

BYTES concat(std::initializer_list<BYTES> parts) {
  BYTES all;
  for (const BYTES& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The head byte holds the opcode in its upper half and the length, payload plus checksum, in its
// lower half; 15 in either half means that the value follows in bytes of its own. So ping starts
// 0xF1 0x10, sums to 0x101 and ends in 0xFE. An opcode below 15 without payload is one byte with
// no checksum, which is why 3 gives 0x30 but 15 takes three bytes.
const SEND_CASE send_cases[] = {
    {"ping", 16, {}, {0xF1, 0x10, 0xFE}},
    {"opcode15NoPayload", 15, {}, {0xF1, 0x0F, 0xFF}},
    {"opcode3NoPayload", 3, {}, {0x30}},
    // 0xEE + (1 + ... + 13 = 91) = 329 = 73 mod 256; 255 - 73 = 0xB6
    {"opcode14Payload13", 14, counting(13), concat({{0xEE}, counting(13), {0xB6}})},
    {"readMemory", 17, {0x20, 0x00, 0x02, 0x0B}, {0xF5, 0x11, 0x20, 0x00, 0x02, 0x0B, 0xCC}},
    {"writeMemory", 23, {0x00, 0x02, 0x85, 0x12, 0x34}, {0xF6, 0x17, 0x00, 0x02, 0x85, 0x12, 0x34, 0x25}},
    // 0x5F + 0x00 + 0x0F = 0x6E; 255 - 110 = 0x91
    {"lengthEscaped", 5, BYTES(14, 0), concat({{0x5F, 0x00, 0x0F}, BYTES(14, 0), {0x91}})},
    // 0xFF + 0x80 + 0x0F = 398 = 142 mod 256; 255 - 142 = 0x71
    {"bothEscaped", 0x80, BYTES(14, 0), concat({{0xFF, 0x80, 0x00, 0x0F}, BYTES(14, 0), {0x71}})},
};

class FrameBytes : public ProtocolFixture, public ::testing::WithParamInterface<SEND_CASE> {};

TEST_P(FrameBytes, GoOutAsLaidDownAndTheEchoIsDropped) {
  const SEND_CASE& c = GetParam();
  // SendFrame needs its own bytes back before it answers FRAME_OK; with no echo scripted it would
  // end in FRAME_NOTHING_BACK.
  link.OnFrame({Echo()});
  EXPECT_EQ(protocol.SendFrame(c.opcode, c.payload.data(), static_cast<int>(c.payload.size())), FRAME_OK);
  EXPECT_EQ(link.sent, c.line);
  EXPECT_EQ(error_status.code, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameBytes, ::testing::ValuesIn(send_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameChecksum, MakesEveryFrameAddUpTo255) {
  const BYTES frame = {0xF3, 0x82, 0x00, 0x80};
  // The bytes add up to 501, which is 245 mod 256, and 255 - 245 = 0x0A. With no bytes the sum
  // stays 0 and the result is 0xFF, so a null pointer is accepted with size 0.
  EXPECT_EQ(C_RADIO_PROTOCOL::Checksum(frame.data(), frame.size()), 0x0A);
  EXPECT_EQ(C_RADIO_PROTOCOL::Checksum(nullptr, 0), 0xFF);
}

// ---- reception ----

struct RECEIVE_CASE {
  const char* name;
  BYTES bytes;
  int result;
  int error;  // category 5 code, 0 for none
  std::uint8_t opcode;
  BYTES payload;
};

// Sets the length that the head claims apart from the bytes that really arrive, so a frame can
// claim more than it delivers. The two agree when length_field is bytes_on_line - 4: 257 on 261
// bytes is 4 head bytes, 256 payload bytes and the checksum.
BYTES long_frame(unsigned length_field, std::size_t bytes_on_line) {
  BYTES f = {0xFF, 0x80, static_cast<std::uint8_t>(length_field >> 8), static_cast<std::uint8_t>(length_field)};
  while (f.size() + 1 < bytes_on_line) f.push_back(0x11);
  f.push_back(C_RADIO_PROTOCOL::Checksum(f.data(), f.size()));
  return f;
}

// A whole frame may take 261 bytes. The row stopsAt261 claims 300 but delivers exactly 261, and
// must end as too long rather than incomplete, because the full buffer decides before a missing
// byte can. A zero-length frame is good when its head bytes alone add up to 255 mod 256: 0xF0 +
// 0x0F does, while 0xFF + 0x80 leaves 0x7F and fails.
const RECEIVE_CASE receive_cases[] = {
    {"singleByte", {0x30}, FRAME_OK, 0, 3, {}},
    {"ack", {0x50}, FRAME_OK, 0, 5, {}},
    {"blockSizeReply", {0xF3, 0x82, 0x00, 0x80, 0x0A}, FRAME_OK, 0, 0x82, {0x00, 0x80}},
    {"memoryReply", {0xF8, 0x80, 0x00, 0x02, 0x0B, 0x01, 0x02, 0x03, 0x04, 0x70}, FRAME_OK, 0, 0x80,
     {0x00, 0x02, 0x0B, 0x01, 0x02, 0x03, 0x04}},
    // Length field 0 with a valid checksum: a frame with no payload, never a negative length.
    {"zeroLengthEscapedOpcode", {0xF0, 0x0F}, FRAME_OK, 0, 0x0F, {}},
    {"zeroLengthBothEscaped", {0xFF, 0x00, 0x00, 0x00}, FRAME_OK, 0, 0x00, {}},
    {"zeroLengthBadChecksum", {0xFF, 0x80, 0x00, 0x00}, FRAME_BAD_CHECKSUM, 21, 0, {}},
    {"badChecksum", {0xF3, 0x82, 0x00, 0x80, 0x0B}, FRAME_BAD_CHECKSUM, 21, 0, {}},
    {"nothing", {}, FRAME_NO_REPLY, 18, 0, {}},
    {"stopsMidFrame", {0xF3, 0x82, 0x00}, FRAME_INCOMPLETE, 19, 0, {}},
    {"fills261", long_frame(257, 261), FRAME_OK, 0, 0x80, BYTES(256, 0x11)},
    {"longerThan261", long_frame(258, 262), FRAME_TOO_LONG, 20, 0, {}},
    {"stopsAt261", long_frame(300, 261), FRAME_TOO_LONG, 20, 0, {}},
    {"claims65535", long_frame(65535, 400), FRAME_TOO_LONG, 20, 0, {}},
};

class FrameReception : public ProtocolFixture, public ::testing::WithParamInterface<RECEIVE_CASE> {};

TEST_P(FrameReception, AnswersTheResultAndRecordsTheError) {
  const RECEIVE_CASE& c = GetParam();
  link.Arrive(c.bytes);
  // The outputs start with values that no good row expects, so an output that ReceiveFrame leaves
  // unset cannot pass for a result; length starts at -1 because 0 is a valid answer.
  std::uint8_t opcode = 0xEE;
  std::uint8_t payload[C_RADIO_PROTOCOL::REPLY_PAYLOAD_SIZE];
  std::memset(payload, 0xCD, sizeof payload);
  int length = -1;
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, payload, &length, 200), c.result);
  EXPECT_EQ(error_status.code, c.error);
  // Outputs are compared on success alone; the opcode and payload in a failing row carry no
  // expectation.
  if (c.result == FRAME_OK) {
    EXPECT_EQ(opcode, c.opcode);
    ASSERT_EQ(length, static_cast<int>(c.payload.size()));
    EXPECT_EQ(BYTES(payload, payload + length), c.payload);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FrameReception, ::testing::ValuesIn(receive_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolFixture, FirstByteMustComeWithinTheTimeOutAndEachFurtherWithinASecond) {
  // Arrival times are milliseconds counted from the clock's present time. The first byte comes at
  // 199 of 200 ms and the next two gaps are exactly 1000 ms, which is still accepted. The frame
  // takes about 2.2 s in all, so the limit applies to each gap and not to the whole frame.
  link.Arrive({0xF3}, 199);
  link.Arrive({0x82}, 199 + 1000);
  link.Arrive({0x00, 0x80, 0x0A}, 199 + 2000);
  std::uint8_t opcode = 0;
  // The payload and length pointers may be null when the caller wants the opcode alone.
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, nullptr, nullptr, 200), FRAME_OK);
  EXPECT_EQ(opcode, 0x82);

  clock.now = 0;
  link.Arrive({0x50}, 202);
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, nullptr, nullptr, 200), FRAME_NO_REPLY);
  EXPECT_NEAR(clock.now / 1000, 201, 1);  // gave up just past the time-out
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, nullptr, nullptr, 200), FRAME_OK);  // the late byte is still there

  // The clock already stands past 200 ms here, so the checks below use the difference from start.
  // The gap of 1002 ms is just over the one-second limit.
  link.Arrive({0xF3, 0x82});
  link.Arrive({0x00, 0x80, 0x0A}, 1002);
  const std::int64_t start = clock.now;
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, nullptr, nullptr, 200), FRAME_INCOMPLETE);
  EXPECT_NEAR((clock.now - start) / 1000, 1001, 1);
}

TEST_F(ProtocolFixture, IncompleteFrameDrainsTheLine) {
  link.Arrive({0xF3, 0x82});
  // These bytes are due at 1100 ms, after the one-second gap has already ended the frame. If they
  // stayed on the line, the next exchange would take them for the start of its own answer.
  link.Arrive({0x00, 0x80}, 1100);
  std::uint8_t opcode = 0;
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, nullptr, nullptr, 200), FRAME_INCOMPLETE);
  EXPECT_EQ(link.GetByte(), -1);
}

TEST_F(ProtocolFixture, NothingBackAfterSendingLeavesError38) {
  EXPECT_EQ(protocol.SendFrame(16, nullptr, 0), FRAME_NOTHING_BACK);
  EXPECT_EQ(error_status.category, 5);
  EXPECT_EQ(error_status.code, 38);
  // The payload is empty, so the wait is 0 * 5 + 500 = 500 ms, given up at 501; the pause of 1 ms
  // before sending makes 502.
  EXPECT_NEAR(clock.now / 1000, 1 + 501, 1);  // the pause before sending, then n * 5 + 500
}

TEST_F(ProtocolFixture, SendDrainsStaleBytesFirst) {
  // Left on the line, 0x50 and 0x60 would be read ahead of the echo and spoil the first attempt.
  // One frame sent shows that no retry was needed.
  link.Arrive({0x50, 0x60});
  link.OnFrame({Echo(), Bytes({0x50})});
  EXPECT_EQ(protocol.Ping(), 1);
  EXPECT_EQ(link.frames.size(), 1u);
}

TEST(ProtocolNoLink, EverySendAndReceiveAnswers10WithError26) {
  C_FAKE_CLOCK clock;
  C_RADIO_PROTOCOL protocol;
  protocol.SetClock(&clock);
  error_status.Clear();
  EXPECT_EQ(protocol.SendFrame(16, nullptr, 0), FRAME_NO_LINK);
  EXPECT_EQ(error_status.code, 26);
  // Cleared again so that the 26 checked next must come from ReceiveFrame and not from the send
  // before it.
  error_status.Clear();
  std::uint8_t opcode = 0;
  EXPECT_EQ(protocol.ReceiveFrame(&opcode, nullptr, nullptr, 200), FRAME_NO_LINK);
  EXPECT_EQ(error_status.code, 26);
  EXPECT_EQ(protocol.Ping(), 0);
  char text[16];
  EXPECT_EQ(protocol.ReadModelNumber(text, sizeof text), 0);
  int status = 0;
  // ReadStatus answers 0 for success, the reverse of Ping and ReadModelNumber, so its failure here
  // is 1. A link that stays silent gives 2 instead.
  EXPECT_EQ(protocol.ReadStatus(&status), 1);
}

// ---- exchange patterns ----

enum class ANSWER {
  GOOD,        // echo, acknowledge, the right reply
  SILENT,      // nothing at all
  NAK,         // echo, refusal
  OTHER,       // echo, an answer that is neither acknowledge nor refusal
  REPLY_NAK,   // echo, acknowledge, then a refusal as the reply
  REFUSED,     // echo, acknowledge, reply 0x86
  WRITE_REFUSED,  // echo, acknowledge, reply 0x85
  WRONG_REPLY,    // echo, acknowledge, a reply of another opcode
  SHORT_REPLY,    // echo, acknowledge, the right opcode one payload byte short
  LONG_REPLY,     // echo, acknowledge, the right opcode one payload byte long
  ACK_ONLY,       // echo, acknowledge, no reply
};

enum class COMMAND { PING, MODEL, STATUS, BLOCK_SIZE, READ_MEMORY, WRITE_MEMORY };

// Builds reply frames by the same head and checksum rules as the send table, but without the
// protocol's own framing code, so an error there is not mirrored in the replies. Only Checksum is
// shared, and it has its own test above. For example, frame(0x86, {}) gives 0xF1 0x86 0x88.
BYTES frame(std::uint8_t opcode, const BYTES& payload) {
  BYTES f;
  // The length field counts the checksum as well as the payload, hence the 1.
  const unsigned length = static_cast<unsigned>(payload.size()) + 1;
  if (payload.empty() && opcode < 15) return {static_cast<std::uint8_t>(opcode << 4)};
  // A half of the head byte can hold values up to 14 directly, since 15 marks an escape; an opcode
  // of 15 therefore has to be escaped too.
  f.push_back(static_cast<std::uint8_t>(((opcode > 14 ? 15u : opcode) << 4) | (length > 14 ? 15u : length)));
  if (opcode > 14) f.push_back(opcode);
  if (length > 14) {
    f.push_back(static_cast<std::uint8_t>(length >> 8));
    f.push_back(static_cast<std::uint8_t>(length));
  }
  f.insert(f.end(), payload.begin(), payload.end());
  f.push_back(C_RADIO_PROTOCOL::Checksum(f.data(), f.size()));
  return f;
}

// The reply a command expects, with `extra` payload bytes more (or fewer).
BYTES good_reply(COMMAND command, int extra) {
  // The replies must fit the fixed arguments in run(): the READ_MEMORY payload starts with 0, 2,
  // 0x0B, which is address 523, followed by the 4 bytes asked for. Change one and the other has to
  // follow.
  BYTES payload;
  std::uint8_t opcode = 0;
  switch (command) {
    case COMMAND::MODEL: opcode = 0x8B; payload = {0, 'Q', 'R', 'V'}; break;
    case COMMAND::STATUS: opcode = 0x8B; payload = {16, 4}; break;
    case COMMAND::BLOCK_SIZE: opcode = 0x82; payload = {0, 128}; break;
    case COMMAND::READ_MEMORY: opcode = 0x80; payload = {0, 2, 0x0B, 1, 2, 3, 4}; break;
    case COMMAND::WRITE_MEMORY: opcode = 0x84; break;
    case COMMAND::PING: return {};
  }
  // Just the sign of extra counts: one byte is dropped or added whatever its size. A write reply
  // has no payload, so its short form is the same as the good one.
  if (extra < 0 && !payload.empty()) payload.pop_back();
  if (extra > 0) payload.push_back(0x55);
  return frame(opcode, payload);
}

LINK_RESPONSE response(COMMAND command, ANSWER answer) {
  switch (answer) {
    // For PING good_reply is empty, so the script amounts to the echo and the acknowledge, which
    // is all that command waits for.
    case ANSWER::GOOD: return {Echo(), Bytes({0x50}), Bytes(good_reply(command, 0))};
    // Not even the echo comes back, which sets this apart from a radio that hears the frame and
    // does not answer.
    case ANSWER::SILENT: return {};
    case ANSWER::NAK: return {Echo(), Bytes({0x60})};
    case ANSWER::OTHER: return {Echo(), Bytes({0x70})};
    case ANSWER::REPLY_NAK: return {Echo(), Bytes({0x50}), Bytes({0x60})};
    case ANSWER::REFUSED: return {Echo(), Bytes({0x50}), Bytes(frame(0x86, {}))};
    case ANSWER::WRITE_REFUSED: return {Echo(), Bytes({0x50}), Bytes(frame(0x85, {}))};
    case ANSWER::WRONG_REPLY: return {Echo(), Bytes({0x50}), Bytes(frame(0x8A, {1, 2}))};
    case ANSWER::SHORT_REPLY: return {Echo(), Bytes({0x50}), Bytes(good_reply(command, -1))};
    case ANSWER::LONG_REPLY: return {Echo(), Bytes({0x50}), Bytes(good_reply(command, 1))};
    case ANSWER::ACK_ONLY: return {Echo(), Bytes({0x50})};
  }
  return {};
}

struct PATTERN_CASE {
  const char* name;
  COMMAND command;
  // Attempts beyond the end of this list get nothing back, so an empty list is a link that stays
  // silent throughout.
  std::vector<ANSWER> answers;  // one per attempt
  int answer;                   // the command's answer
  // The last error recorded stays even when a later attempt succeeds, so a row can expect success
  // together with a code.
  int error;                    // category 5 code left in the error status (0: none)
  std::size_t frames;           // frames sent
};

// Only the command's own answer is handed back; the values read are dropped, as other tests check
// them. The buffers must be as large as the lengths passed, such as 4 bytes for ReadMemory.
int run(C_RADIO_PROTOCOL& protocol, COMMAND command) {
  char text[16];
  int status = 0;
  unsigned size = 0;
  std::uint8_t buffer[4];
  const std::uint8_t data[2] = {1, 2};
  switch (command) {
    case COMMAND::PING: return protocol.Ping();
    case COMMAND::MODEL: return protocol.ReadModelNumber(text, sizeof text);
    case COMMAND::STATUS: return protocol.ReadStatus(&status);
    case COMMAND::BLOCK_SIZE: return protocol.ReadMaxBlockSize(&size);
    case COMMAND::READ_MEMORY: return protocol.ReadMemory(523, 4, buffer);
    case COMMAND::WRITE_MEMORY: return protocol.WriteMemory(645, 2, data);
  }
  return -1;
}

using A = ANSWER;
// A command makes at most five attempts. Rows that must stop early put GOOD after the deciding
// answer: in modelRefusedStops a second attempt would succeed, so both the answer 0 and the single
// frame prove that none was made. A wrong reply is retried in the reply pattern but ends the
// memory pattern at once with 27. For STATUS, one silent attempt is enough to turn the final
// failure from 1 into 2, even if refusals follow.
const PATTERN_CASE pattern_cases[] = {
    // acknowledge pattern
    {"pingFirstTime", COMMAND::PING, {A::GOOD}, 1, 0, 1},
    {"pingAfterNaks", COMMAND::PING, {A::NAK, A::NAK, A::GOOD}, 1, 17, 3},
    {"pingFiveNaks", COMMAND::PING, {A::NAK, A::NAK, A::NAK, A::NAK, A::NAK}, 0, 17, 5},
    {"pingOtherAnswer", COMMAND::PING, {A::SILENT, A::SILENT, A::SILENT, A::SILENT, A::OTHER}, 0, 28, 5},
    {"pingSilent", COMMAND::PING, {}, 0, 38, 5},
    // reply pattern
    {"modelFirstTime", COMMAND::MODEL, {A::GOOD}, 1, 0, 1},
    {"modelRefusedStops", COMMAND::MODEL, {A::REFUSED, A::GOOD}, 0, 22, 1},
    {"modelReplyNakRetries", COMMAND::MODEL, {A::REPLY_NAK, A::GOOD}, 1, 17, 2},
    {"modelWrongReplyRetries", COMMAND::MODEL, {A::WRONG_REPLY, A::WRONG_REPLY, A::WRONG_REPLY, A::WRONG_REPLY,
                                                A::WRONG_REPLY}, 0, 28, 5},
    {"modelNoReply", COMMAND::MODEL, {A::ACK_ONLY, A::ACK_ONLY, A::ACK_ONLY, A::ACK_ONLY, A::ACK_ONLY}, 0, 18, 5},
    {"modelFirstAnswerOther", COMMAND::MODEL, {A::OTHER, A::GOOD}, 1, 28, 2},
    // status: its own answer
    {"statusReady", COMMAND::STATUS, {A::GOOD}, 0, 0, 1},
    {"statusFiveNaks", COMMAND::STATUS, {A::NAK, A::NAK, A::NAK, A::NAK, A::NAK}, 1, 17, 5},
    {"statusSilent", COMMAND::STATUS, {}, 2, 38, 5},
    {"statusSilentOnceThenNaks", COMMAND::STATUS, {A::SILENT, A::NAK, A::NAK, A::NAK, A::NAK}, 2, 17, 5},
    {"statusNoReply", COMMAND::STATUS, {A::ACK_ONLY, A::ACK_ONLY, A::ACK_ONLY, A::ACK_ONLY, A::ACK_ONLY}, 1,
     18, 5},
    {"statusRefused", COMMAND::STATUS, {A::REFUSED}, 1, 22, 1},
    {"statusTooShort", COMMAND::STATUS, {A::SHORT_REPLY, A::GOOD}, 0, 28, 2},
    // memory pattern: the first reply frame decides
    {"readFirstTime", COMMAND::READ_MEMORY, {A::GOOD}, 1, 0, 1},
    {"readWrongLengthStops", COMMAND::READ_MEMORY, {A::SHORT_REPLY, A::GOOD}, 0, 27, 1},
    {"readOneByteLongStops", COMMAND::READ_MEMORY, {A::LONG_REPLY, A::GOOD}, 0, 27, 1},
    {"readRefusedStops", COMMAND::READ_MEMORY, {A::REFUSED, A::GOOD}, 0, 22, 1},
    {"readOtherReplyStops", COMMAND::READ_MEMORY, {A::WRONG_REPLY, A::GOOD}, 0, 27, 1},
    {"readNakRetries", COMMAND::READ_MEMORY, {A::NAK, A::GOOD}, 1, 17, 2},
    {"readFiveNaksLeaveTheirReason", COMMAND::READ_MEMORY, {A::NAK, A::NAK, A::NAK, A::NAK, A::NAK}, 0, 17, 5},
    {"readNoReplyRetries", COMMAND::READ_MEMORY, {A::ACK_ONLY, A::GOOD}, 1, 18, 2},
    {"writeFirstTime", COMMAND::WRITE_MEMORY, {A::GOOD}, 1, 0, 1},
    {"writeRefused85", COMMAND::WRITE_MEMORY, {A::WRITE_REFUSED, A::GOOD}, 0, 25, 1},
    {"writeRefused86", COMMAND::WRITE_MEMORY, {A::REFUSED}, 0, 22, 1},
    {"writeOtherReply", COMMAND::WRITE_MEMORY, {A::WRONG_REPLY}, 0, 27, 1},
    {"blockSizeFirstTime", COMMAND::BLOCK_SIZE, {A::GOOD}, 1, 0, 1},
    {"blockSizeOtherReply", COMMAND::BLOCK_SIZE, {A::WRONG_REPLY, A::GOOD}, 0, 27, 1},
    {"blockSizeTooShort", COMMAND::BLOCK_SIZE, {A::SHORT_REPLY, A::GOOD}, 0, 27, 1},
};

class ExchangePatterns : public ProtocolFixture, public ::testing::WithParamInterface<PATTERN_CASE> {};

TEST_P(ExchangePatterns, AnswerAndLeaveTheirError) {
  const PATTERN_CASE& c = GetParam();
  // Each call queues the script for one sent frame, in order, so the whole list must be in place
  // before the command runs.
  for (ANSWER a : c.answers) link.OnFrame(response(c.command, a));
  EXPECT_EQ(run(protocol, c.command), c.answer);
  EXPECT_EQ(error_status.code, c.error);
  if (c.error != 0) {
    EXPECT_EQ(error_status.category, 5);
  }
  EXPECT_EQ(link.frames.size(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, ExchangePatterns, ::testing::ValuesIn(pattern_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolFixture, AcknowledgedCommandsWaitTheirSettlingTime) {
  link.OnFrame(response(COMMAND::PING, ANSWER::GOOD));
  EXPECT_EQ(protocol.Ping(), 1);
  // Scripted answers take no clock time, so what remains is exactly the 1 ms pause before sending
  // and the 20 ms of settling; the command below settles for 100 ms.
  EXPECT_EQ(clock.now / 1000, 1 + 20);
  clock.now = 0;
  // The ping script serves here as a plain echo and acknowledge, which is all that WriteCommand34
  // waits for.
  link.OnFrame(response(COMMAND::PING, ANSWER::GOOD));
  EXPECT_EQ(protocol.WriteCommand34(1, 2), 1);
  EXPECT_EQ(clock.now / 1000, 1 + 100);
  // Two payload bytes and the checksum give length 3, and opcode 34 (0x22) is escaped. The
  // checksum covers the four bytes before it.
  EXPECT_EQ(link.frames.back(), (BYTES{0xF3, 0x22, 0x01, 0x02, C_RADIO_PROTOCOL::Checksum(link.frames.back().data(), 4)}));
}

TEST_F(ProtocolFixture, TextRepliesAreCutToTheirLimit) {
  // The first payload byte stands before the text and is not part of it. Of the twenty letters,
  // model keeps 15 and version 9, each leaving room for the terminating zero.
  BYTES payload = {0};
  for (char ch : std::string("ABCDEFGHIJKLMNOPQRST")) payload.push_back(static_cast<std::uint8_t>(ch));
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x8B, payload))});
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x8B, payload))});
  // A reply with no text after its first byte is still a success and gives an empty string. That
  // byte is 3 although the request carried 4, so the two are not compared.
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x8B, {3}))});
  char model[16];
  char version[10];
  EXPECT_EQ(protocol.ReadModelNumber(model, sizeof model), 1);
  EXPECT_STREQ(model, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(protocol.ReadSoftwareVersion(version, sizeof version), 1);
  EXPECT_STREQ(version, "ABCDEFGHI");
  EXPECT_EQ(protocol.ReadCodeplugVersion(version, sizeof version), 1);
  EXPECT_STREQ(version, "");
  EXPECT_EQ(link.frames[2], (BYTES{0xF2, 0x23, 0x04, 0xE6}));
}

TEST_F(ProtocolFixture, ParameterCommandsSendTheirFields) {
  // The reply holds three value bytes, but a width of 2 takes the first two, high byte first: 0x12
  // and 0x34 make 0x1234, and 0x56 is ignored.
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x8A, {7, 0x12, 0x34, 0x56}))});
  long value = 0;
  EXPECT_EQ(protocol.ReadParameter(7, 2, &value), 1);
  EXPECT_EQ(value, 0x1234);
  link.OnFrame({Echo(), Bytes({0x50})});
  EXPECT_EQ(protocol.StoreParameter(7, 2, 0xABCD), 1);
  // Cuts off the two head bytes and the checksum, leaving the parameter number, the width and the
  // value with its high byte first.
  EXPECT_EQ(BYTES(link.frames.back().begin() + 2, link.frames.back().end() - 1), (BYTES{7, 2, 0xAB, 0xCD}));
  EXPECT_EQ(protocol.ReadParameter(7, 4, &value), 0);  // no such width: nothing is sent
  EXPECT_EQ(link.frames.size(), 2u);
}

// ---- block transfer ----

std::vector<int> progress_seen;
// The callback receives nothing but the percentage, so it has to collect into a variable outside
// the test; clear that before each transfer or values from the previous row remain.
void remember_progress(int percent) { progress_seen.push_back(percent); }

struct CHUNK_CASE {
  const char* name;
  long length;
  unsigned block_size;
  std::vector<int> chunks;
};

std::vector<int> repeat(int count, int value) { return std::vector<int>(static_cast<std::size_t>(count), value); }

// 64 chunks of 253 make 16192 bytes, which leaves 16384 - 16192 = 192 for the last one. The 253 is
// the largest payload of 256 less the three address bytes of a reply.
std::vector<int> block300() {
  std::vector<int> c = repeat(64, 253);
  c.push_back(0x4000 - 64 * 253);
  return c;
}

// The expected chunk is a twentieth of the length, raised to at least 32 and then held to the
// block size. 1000 / 20 gives 50; 100 / 20 = 5 is raised to 32, with 4 bytes left at the end;
// 0x4000 / 20 = 819 is held to 128. The block size wins over the minimum, so 40 bytes at block
// size 16 go as 16, 16 and 8.
const CHUNK_CASE chunk_cases[] = {
    {"fullImageBlock128", 0x4000, 128, repeat(128, 128)},
    {"hundredBytes", 100, 128, {32, 32, 32, 4}},
    {"seventyBytes", 70, 128, {32, 32, 6}},
    {"twentiethAboveMinimum", 1000, 128, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
    {"smallBlockSize", 40, 16, {16, 16, 8}},
    // A block size above what a reply can carry is held to 253 bytes per read.
    {"blockSize300", 0x4000, 300, block300()},
};

class BlockRead : public ProtocolFixture, public ::testing::WithParamInterface<CHUNK_CASE> {};

TEST_P(BlockRead, RunsInChunksWithProgressBeforeEach) {
  const CHUNK_CASE& c = GetParam();
  // The block size is asked for before the first chunk, so its reply has to be queued first, high
  // byte first.
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x82, {static_cast<std::uint8_t>(c.block_size >> 8),
                                                           static_cast<std::uint8_t>(c.block_size)}))});
  long address = 651;
  for (int n : c.chunks) {
    BYTES payload = {static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 8),
                     static_cast<std::uint8_t>(address)};
    // Each data byte is the low byte of its own address, so a chunk stored at the wrong place in
    // the buffer shows up in the final comparison.
    for (int i = 0; i < n; ++i) payload.push_back(static_cast<std::uint8_t>(address + i));
    link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x80, payload))});
    address += n;
  }
  progress_seen.clear();
  protocol.SetProgress(remember_progress);
  protocol.Seek(651);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(c.length));
  EXPECT_EQ(protocol.Read(buffer.data(), c.length), c.length);
  EXPECT_EQ(protocol.Address(), static_cast<unsigned long>(651 + c.length));
  // One frame more than the chunks: the block size request at index 0. This must hold before the
  // loop indexes frames, hence ASSERT.
  ASSERT_EQ(link.frames.size(), c.chunks.size() + 1);
  long done = 0;
  for (std::size_t i = 0; i < c.chunks.size(); ++i) {
    const BYTES& request = link.frames[i + 1];
    // A read request has four payload bytes, the count and a three-byte address, so it is 7 bytes
    // long with the count at index 2. Two escaped length bytes would move the count to 4.
    const std::size_t at = request.size() == 7 ? 2 : 4;
    EXPECT_EQ(request[at], static_cast<std::uint8_t>(c.chunks[i])) << "chunk " << i;
    // Progress is reported before a chunk from the bytes already done, rounded down; for 100 bytes
    // that is 0, 32, 64 and 96.
    EXPECT_EQ(progress_seen[i], static_cast<int>(done * 100 / c.length));
    done += c.chunks[i];
  }
  for (long i = 0; i < c.length; ++i) ASSERT_EQ(buffer[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(651 + i));
}

INSTANTIATE_TEST_SUITE_P(Table, BlockRead, ::testing::ValuesIn(chunk_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolFixture, ReadOfNothingStillAsksTheBlockSize) {
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x82, {0, 128}))});
  std::uint8_t byte = 0;
  // A length of 0 is a success with 0 bytes, reached after the block size exchange and without a
  // memory request.
  EXPECT_EQ(protocol.Read(&byte, 0), 0);
  EXPECT_EQ(link.frames.size(), 1u);
}

TEST_F(ProtocolFixture, BlockSizeZeroFailsAtOnce) {
  // Chunks of 0 bytes would never move the transfer forward, so this reply has to end it before
  // any memory request goes out.
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x82, {0, 0}))});
  std::uint8_t buffer[64];
  EXPECT_EQ(protocol.Read(buffer, 64), 0);
  EXPECT_EQ(error_status.code, 27);
  EXPECT_EQ(link.frames.size(), 1u);
}

TEST_F(ProtocolFixture, FailedChunkEndsTheTransferWithTheBytesBeforeIt) {
  // 100 bytes at block size 128 go in chunks of 32. The first write is confirmed by 0x84 and the
  // second refused by 0x85, so 32 is answered and the address moves past the confirmed chunk
  // alone. A write request carries 3 address bytes, 32 data bytes and the checksum, 36 in all,
  // which needs the escaped length.
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x82, {0, 128}))});
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x84, {}))});
  link.OnFrame({Echo(), Bytes({0x50}), Bytes(frame(0x85, {}))});
  std::uint8_t data[100] = {};
  protocol.Seek(723);
  EXPECT_EQ(protocol.Write(data, 100), 32);
  EXPECT_EQ(protocol.Address(), 723u + 32u);
  EXPECT_EQ(error_status.code, 25);
  // Write requests carry the address first, then the data.
  EXPECT_EQ(BYTES(link.frames[1].begin(), link.frames[1].begin() + 7), (BYTES{0xFF, 0x17, 0x00, 36, 0x00, 0x02, 0xD3}));
}

}  // namespace
