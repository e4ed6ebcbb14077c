// The radio programming protocol: frames, the exchange patterns, the commands and the block
// transfer of radio memory.
#include "radio/radio_protocol.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "services/error_status.h"

// Null until a protocol object is set; radio_ready_state tests for that.
C_RADIO_PROTOCOL* radio_protocol = nullptr;

namespace {

class C_SYSTEM_CLOCK : public C_CLOCK {
 public:
  std::int64_t NowMicroseconds() override {
    // The steady clock does not jump when the system time is changed, so deadlines hold. Its
    // values mean something only as differences.
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Sleep(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

// Each call replaces the reason recorded before, so after several attempts the error status tells
// of the last failure recorded.
void record(int code) { error_status.Set(ERROR_CATEGORY::RADIO_LINK, code); }

// Time-outs in milliseconds.
constexpr int ACK_TIMEOUT = 200;
constexpr int REPLY_TIMEOUT = 200;
// The time-outs above cover the wait for the first byte of a frame; this one covers every gap
// after it.
constexpr int INTER_BYTE_TIMEOUT = 1000;
constexpr int PRE_SEND_PAUSE = 1;
// Pauses made after a command was acknowledged, before the caller can send the next one.
constexpr int PING_SETTLE = 20, PARAMETER_SETTLE = 20, COMMAND_SETTLE = 100;

// Five milliseconds for each payload byte on top of half a second: 0 bytes give 500 ms, 259 bytes
// give 1795 ms.
int echo_timeout(int n) { return n * 5 + 500; }

// The answer error of a first answer or a reply that is not the one expected.
int unexpected(std::uint8_t opcode, int other) { return opcode == RADIO_REPLY::NAK ? RADIO_ERROR::NAK : other; }

}  // namespace

C_CLOCK& system_clock() {
  static C_SYSTEM_CLOCK clock;
  return clock;
}

// ---- deadline ----

void C_DEADLINE::Set(int milliseconds) { deadline_ = clock_.NowMicroseconds() + std::int64_t{milliseconds} * 1000; }

// At the very microsecond of the deadline this is still false, and RemainingMilliseconds then
// answers 1, not 0.
bool C_DEADLINE::Expired() const { return clock_.NowMicroseconds() > deadline_; }

int C_DEADLINE::RemainingMilliseconds() const {
  // With 1500 microseconds left the answer is 2 ms; once the deadline has passed it is 0.
  const std::int64_t left = deadline_ - clock_.NowMicroseconds();
  if (left < 0) return 0;
  // One millisecond more than the whole ones left, so that a wait ends past the deadline.
  return static_cast<int>(left / 1000 + 1);
}

// ---- frames ----

C_RADIO_PROTOCOL_BASE::C_RADIO_PROTOCOL_BASE(C_LINK* link, RADIO_PROGRESS progress)
    : progress_(progress), link_(link), clock_(&system_clock()) {}

// Nothing is sent: the address is only kept for the next Transfer, which moves it on. The answer
// is the address itself, which callers compare with what they asked for.
long C_RADIO_PROTOCOL_BASE::Seek(long address) {
  address_ = static_cast<unsigned long>(address);
  return address;
}

// The sum of the bytes and their checksum is 255 modulo 256. Bytes 0x12 and 0x05 add up to 23, so
// their checksum is 232.
std::uint8_t C_RADIO_PROTOCOL_BASE::Checksum(const std::uint8_t* bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(255 - (sum & 0xFF));
}

bool C_RADIO_PROTOCOL_BASE::LineGone() {
  // A missing link answers false here; SendFrame and ReceiveFrame report that case with their own
  // error.
  if (!link_ || !link_->LineGone()) return false;
  record(RADIO_ERROR::LINE_GONE);
  return true;
}

// Drops what has already arrived without waiting for more. The link must not be null.
void C_RADIO_PROTOCOL_BASE::Drain() {
  while (link_->GetByte() != -1) {
  }
}

// Sends one frame and answers FRAME_OK only after its echo has come back whole. The first byte
// holds the opcode in its high four bits and the length in its low four; a 15 in either place says
// that the real value follows in bytes of its own.
int C_RADIO_PROTOCOL_BASE::SendFrame(std::uint8_t opcode, const std::uint8_t* payload, int n) {
  if (!link_) {
    record(RADIO_ERROR::NO_LINK);
    return FRAME_NO_LINK;
  }
  if (n < 0 || n > 65534) {  // the length field holds at most 65535 = payload + checksum
    record(RADIO_ERROR::TOO_LONG);
    return FRAME_TOO_LONG;
  }
  if (LineGone()) return FRAME_NO_LINK;
  // A short pause lets the last bytes of an earlier exchange arrive, so that draining leaves a
  // quiet line.
  clock_->Sleep(PRE_SEND_PAUSE);
  // Stale bytes left in the line would otherwise be taken for the echo of this frame.
  Drain();

  // The length field counts the checksum as well as the payload.
  const unsigned length = static_cast<unsigned>(n) + 1;
  const bool op_escaped = OpcodeEscaped(opcode);
  const bool length_escaped = LengthEscaped(length);
  std::uint8_t fixed[20];
  std::unique_ptr<std::uint8_t[]> heap;
  std::uint8_t* frame = fixed;
  if (length_escaped) {
    // Room for the first byte, an escaped opcode, two length bytes and the checksum, which makes
    // five bytes besides the payload.
    heap.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(n) + 5]);
    if (!heap) {
      error_status.Set(ERROR_CATEGORY::MEMORY, RADIO_ERROR::NO_MEMORY);
      return FRAME_NO_MEMORY;
    }
    frame = heap.get();
  }
  std::size_t size = 0;
  // A plain opcode without payload travels as a single byte with length 0 and no checksum: opcode
  // 5 is sent as 0x50. An escaped opcode without payload still carries a checksum and takes the
  // other branch.
  if (n == 0 && !op_escaped) {
    frame[size++] = static_cast<std::uint8_t>(opcode << 4);
  } else {
    frame[size++] = static_cast<std::uint8_t>(((op_escaped ? 15u : opcode) << 4) | (length_escaped ? 15u : length));
    if (op_escaped) frame[size++] = opcode;
    if (length_escaped) {
      frame[size++] = static_cast<std::uint8_t>(length >> 8);
      frame[size++] = static_cast<std::uint8_t>(length & 0xFF);
    }
    if (n > 0) std::memcpy(frame + size, payload, static_cast<std::size_t>(n));
    size += static_cast<std::size_t>(n);
    // The checksum covers everything before it, the header bytes included.
    frame[size] = Checksum(frame, size);
    ++size;
  }
  for (std::size_t i = 0; i < size; ++i) link_->PutByte(frame[i]);

  // The line gives back every frame sent; that copy is read and dropped.
  std::uint8_t ignored = 0;
  // The echo must be read here, or the next ReceiveFrame would take it for the radio's answer. It
  // only has to be a well-formed frame; its content is not compared with what was sent.
  const int result = ReceiveFrame(&ignored, nullptr, nullptr, echo_timeout(n));
  // Silence here means that not even the echo came, so it gets a code of its own. ReadStatus tells
  // it apart from other failures, and the image reader rewords it.
  if (result == FRAME_NO_REPLY) {
    record(RADIO_ERROR::NOTHING_BACK);
    return FRAME_NOTHING_BACK;
  }
  return result;
}

// Collects one frame byte by byte in receive_buffer_, driven by the state below. The time-out
// given covers only the first byte. The opcode is set only on FRAME_OK, the length only if a
// payload buffer is given as well, and that buffer must hold REPLY_PAYLOAD_SIZE bytes.
int C_RADIO_PROTOCOL_BASE::ReceiveFrame(std::uint8_t* opcode, std::uint8_t* payload, int* length, int timeout_ms) {
  C_DEADLINE deadline(*clock_);
  deadline.Set(timeout_ms);
  received_count_ = 0;
  if (!link_) {
    record(RADIO_ERROR::NO_LINK);
    return FRAME_NO_LINK;
  }
  enum STATE { HEADER, OPCODE, LENGTH_HIGH, LENGTH_LOW, BODY };
  STATE state = HEADER;
  bool op_escaped = false;
  bool length_escaped = false;
  // Counts the payload and the checksum, as on the line; body counts how many of them have
  // arrived.
  unsigned frame_length = 0;
  unsigned body = 0;
  bool done = false;
  bool overflow = false;
  bool gone = false;
  // A frame whose length field is 0 ends after its header bytes.
  auto body_or_end = [&] {
    if (frame_length == 0) {
      done = true;
    } else {
      state = BODY;
    }
  };
  // After the opcode: the escaped length, if any, comes before the body.
  auto after_opcode = [&] {
    if (length_escaped) {
      state = LENGTH_HIGH;
    } else {
      body_or_end();
    }
  };
  while (!done) {
    const int got = link_->GetByte();
    if (got < 0) {
      // A hung-up line ends the wait at once: nothing more will come.
      if (link_->LineGone()) {
        gone = true;
        break;
      }
      // Tested only when no byte is waiting, so bytes that the link already holds are still taken
      // after the deadline.
      if (deadline.Expired()) break;
      // Once the length is known, the bytes still to come of this frame.
      const int expected = state == BODY ? static_cast<int>(frame_length - body) : 1;
      // The wait may end early without harm, since the loop asks for a byte again and checks the
      // deadline itself.
      link_->WaitByte(deadline.RemainingMilliseconds(), expected);
      continue;
    }
    // Tested before the byte is stored, so that an overlong frame cannot run past the buffer.
    if (received_count_ == RECEIVE_BUFFER_SIZE) {
      overflow = true;
      break;
    }
    const std::uint8_t b = static_cast<std::uint8_t>(got);
    receive_buffer_[received_count_++] = b;
    deadline.Set(INTER_BYTE_TIMEOUT);
    switch (state) {
      case HEADER:
        // Byte 0x53 means opcode 5 with three bytes to follow. 0xF3 means that the opcode is in
        // the next byte, and 0x5F that two length bytes come next.
        last_reply_opcode_ = static_cast<std::uint8_t>(b >> 4);
        frame_length = b & 0x0F;
        op_escaped = last_reply_opcode_ > 14;
        length_escaped = frame_length > 14;
        if (op_escaped) {
          state = OPCODE;
        } else {
          after_opcode();
        }
        break;
      case OPCODE:
        last_reply_opcode_ = b;
        after_opcode();
        break;
      case LENGTH_HIGH:
        // High byte first: 0x01 and 0x04 make 260, a payload of 259 bytes and the checksum.
        frame_length = static_cast<unsigned>(b) << 8;
        state = LENGTH_LOW;
        break;
      case LENGTH_LOW:
        frame_length += b;
        body_or_end();
        break;
      case BODY:
        if (++body == frame_length) done = true;
        break;
    }
  }
  if (!done) {
    if (gone) {
      record(RADIO_ERROR::LINE_GONE);
      return FRAME_NO_LINK;
    }
    // A buffer filled to the last byte with the frame still unfinished also counts as too long,
    // even if the line then fell silent.
    if (overflow || received_count_ == RECEIVE_BUFFER_SIZE) {
      record(RADIO_ERROR::TOO_LONG);
      return FRAME_TOO_LONG;
    }
    if (received_count_ > 0) {
      // The remains of a broken frame must not be read as the start of the next one.
      Drain();
      record(RADIO_ERROR::INCOMPLETE);
      return FRAME_INCOMPLETE;
    }
    // Not a single byte came. This is kept apart from an incomplete frame because ReadStatus
    // treats silence differently.
    record(RADIO_ERROR::NO_REPLY);
    return FRAME_NO_REPLY;
  }
  // A frame of one byte carries no checksum, so there is nothing to compare.
  if (received_count_ > 1 &&
      receive_buffer_[received_count_ - 1] != Checksum(receive_buffer_, received_count_ - 1)) {
    record(RADIO_ERROR::BAD_CHECKSUM);
    return FRAME_BAD_CHECKSUM;
  }
  *opcode = last_reply_opcode_;
  if (payload) {
    // The payload lies between the header bytes and the checksum. A frame whose length field
    // is 0 has no payload (and no room for one).
    const unsigned start = 1u + (op_escaped ? 1u : 0u) + (length_escaped ? 2u : 0u);
    // The checksum is taken off the length: for first byte 0x53 the payload starts at byte 1 and
    // has two bytes.
    unsigned n = (received_count_ == 1 || frame_length == 0) ? 0 : frame_length - 1;
    if (start + n + 1 > received_count_) n = 0;  // cannot happen for a complete frame
    // A longer payload is cut to what the caller's buffer holds, not refused.
    if (n > static_cast<unsigned>(REPLY_PAYLOAD_SIZE)) n = REPLY_PAYLOAD_SIZE;
    if (n > 0) std::memcpy(payload, receive_buffer_ + start, n);
    if (length) *length = static_cast<int>(n);
  }
  return FRAME_OK;
}

// ---- exchange patterns ----

bool C_RADIO_PROTOCOL_BASE::SendAcknowledged(std::uint8_t opcode, const std::uint8_t* payload, int n,
                                             int ack_timeout, int unexpected_error) {
  // One attempt only; the callers repeat it. ReceiveFrame and SendFrame record their own reasons,
  // so a code is added here only when a whole frame came that was no acknowledgement.
  if (SendFrame(opcode, payload, n) != FRAME_OK) return false;
  std::uint8_t first = 0;
  if (ReceiveFrame(&first, nullptr, nullptr, ack_timeout) != FRAME_OK) return false;
  if (first == RADIO_REPLY::ACK) return true;
  // Recorded so that a command whose every attempt was refused leaves its own reason.
  record(unexpected(first, unexpected_error));
  return false;
}

bool C_RADIO_PROTOCOL_BASE::MemoryExchange(std::uint8_t opcode, const std::uint8_t* payload, int n,
                                           int ack_timeout, int reply_timeout, std::uint8_t* reply_opcode,
                                           int* reply_length) {
  for (int attempt = 0; attempt < ATTEMPTS && !LineGone(); ++attempt) {
    // Each new attempt starts again with the command itself, so a radio whose reply was lost can
    // receive the same command more than once.
    if (!SendAcknowledged(opcode, payload, n, ack_timeout, RADIO_ERROR::MEMORY_UNEXPECTED)) continue;
    if (ReceiveFrame(reply_opcode, reply_payload_, reply_length, reply_timeout) != FRAME_OK) continue;
    // Any whole reply ends the attempts, even a refusal; the caller judges it by its opcode.
    return true;
  }
  return false;
}

bool C_RADIO_PROTOCOL_BASE::ReplyExchange(std::uint8_t opcode, const std::uint8_t* payload, int n,
                                          std::uint8_t expected, int* reply_length) {
  for (int attempt = 0; attempt < ATTEMPTS && !LineGone(); ++attempt) {
    if (!SendAcknowledged(opcode, payload, n, ACK_TIMEOUT, RADIO_ERROR::UNEXPECTED)) continue;
    std::uint8_t reply = 0;
    if (ReceiveFrame(&reply, reply_payload_, reply_length, REPLY_TIMEOUT) != FRAME_OK) continue;
    if (reply == expected) return true;
    // A refusal is the radio's decision and is final, whereas a wrong or garbled reply is worth
    // another attempt.
    if (reply == RADIO_REPLY::REFUSED) {
      record(RADIO_ERROR::REFUSED);
      return false;
    }
    record(unexpected(reply, RADIO_ERROR::UNEXPECTED));
  }
  return false;
}

int C_RADIO_PROTOCOL_BASE::AcknowledgeCommand(std::uint8_t opcode, const std::uint8_t* payload, int n,
                                              int settle_ms) {
  for (int attempt = 0; attempt < ATTEMPTS && !LineGone(); ++attempt) {
    if (SendAcknowledged(opcode, payload, n, ACK_TIMEOUT, RADIO_ERROR::UNEXPECTED)) {
      // The pause follows only a command that was acknowledged; a failed attempt is repeated
      // without it.
      clock_->Sleep(settle_ms);
      return 1;
    }
  }
  return 0;
}

// ---- commands ----

int C_RADIO_PROTOCOL_BASE::Ping() { return AcknowledgeCommand(RADIO_COMMAND::PING, nullptr, 0, PING_SETTLE); }

int C_RADIO_PROTOCOL_BASE::SendModeByte0() {
  const std::uint8_t payload[1] = {0};
  return AcknowledgeCommand(RADIO_COMMAND::MODE, payload, 1, COMMAND_SETTLE);
}

int C_RADIO_PROTOCOL_BASE::SendModeByte1() {
  const std::uint8_t payload[1] = {1};
  return AcknowledgeCommand(RADIO_COMMAND::MODE, payload, 1, COMMAND_SETTLE);
}

int C_RADIO_PROTOCOL_BASE::WriteCommand33(int, int value) {
  // The first argument is not used. The low 16 bits of the value go out high byte first: 0x1234 is
  // sent as 0, 0x12, 0x34.
  const std::uint8_t payload[3] = {0, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  return AcknowledgeCommand(RADIO_COMMAND::COMMAND_33, payload, 3, COMMAND_SETTLE);
}

int C_RADIO_PROTOCOL_BASE::WriteCommand34(int a, int b) {
  // Only the low eight bits of each argument are sent.
  const std::uint8_t payload[2] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
  return AcknowledgeCommand(RADIO_COMMAND::COMMAND_34, payload, 2, COMMAND_SETTLE);
}

int C_RADIO_PROTOCOL_BASE::QueryText(std::uint8_t selector, int limit, char* text, std::size_t size) {
  // Emptied before anything is sent, so that a failed query leaves an empty text.
  if (text && size > 0) text[0] = 0;
  const std::uint8_t payload[1] = {selector};
  int length = 0;
  if (!ReplyExchange(RADIO_COMMAND::QUERY, payload, 1, RADIO_REPLY::TEXT, &length)) return 0;
  // The first payload byte is not part of the text.
  int k = length < limit + 1 ? length : limit + 1;
  if (text && size > 0) {
    // A reply of 6 bytes gives 5 characters; with a buffer of 4 only 3 of them fit before the
    // closing zero. A text cut short still counts as success.
    std::size_t count = k > 1 ? static_cast<std::size_t>(k - 1) : 0;
    if (count > size - 1) count = size - 1;
    if (count > 0) std::memcpy(text, reply_payload_ + 1, count);
    text[count] = 0;
  }
  return 1;
}

int C_RADIO_PROTOCOL_BASE::ReadModelNumber(char* text, std::size_t size) {
  return QueryText(RADIO_COMMAND::QUERY_MODEL, MODEL_TEXT_LIMIT, text, size);
}

int C_RADIO_PROTOCOL_BASE::ReadInfoText1(char* text, std::size_t size) {
  return QueryText(RADIO_COMMAND::QUERY_INFO_TEXT_1, INFO_TEXT_LIMIT, text, size);
}

int C_RADIO_PROTOCOL_BASE::ReadSoftwareVersion(char* text, std::size_t size) {
  return QueryText(RADIO_COMMAND::QUERY_SOFTWARE, VERSION_TEXT_LIMIT, text, size);
}

int C_RADIO_PROTOCOL_BASE::ReadCodeplugVersion(char* text, std::size_t size) {
  return QueryText(RADIO_COMMAND::QUERY_CODEPLUG, VERSION_TEXT_LIMIT, text, size);
}

// Answers 0 when the status was read, 2 when the line was silent or hung up, and 1 for other
// failures. It runs its own attempts because ReplyExchange does not tell silence from the rest.
int C_RADIO_PROTOCOL_BASE::ReadStatus(int* status) {
  int result = 1;
  const std::uint8_t payload[1] = {RADIO_COMMAND::QUERY_STATUS};
  for (int attempt = 0; attempt < ATTEMPTS && result != 0; ++attempt) {
    if (LineGone()) return 2;  // a line hung up answers nothing
    const int sent = SendFrame(RADIO_COMMAND::QUERY, payload, 1);
    if (sent != FRAME_OK) {
      // Once set, the 2 stays through later failed attempts; only a status actually read replaces
      // it, or the end of the attempts returns it.
      if (sent == FRAME_NOTHING_BACK) result = 2;
      continue;
    }
    std::uint8_t first = 0;
    const int received = ReceiveFrame(&first, nullptr, nullptr, ACK_TIMEOUT);
    if (received != FRAME_OK) {
      if (received == FRAME_NO_REPLY) result = 2;
      continue;
    }
    if (first != RADIO_REPLY::ACK) {
      record(unexpected(first, RADIO_ERROR::UNEXPECTED));
      continue;
    }
    std::uint8_t reply = 0;
    int length = 0;
    if (ReceiveFrame(&reply, reply_payload_, &length, REPLY_TIMEOUT) != FRAME_OK) continue;
    if (reply == RADIO_REPLY::TEXT && length >= 2) {
      // As with texts, the first payload byte is not the value.
      if (status) *status = reply_payload_[1];
      result = 0;
    } else if (reply == RADIO_REPLY::REFUSED) {
      record(RADIO_ERROR::REFUSED);
      break;
    } else {
      // A status reply too short to hold the status byte counts as an unexpected reply.
      record(unexpected(reply, RADIO_ERROR::UNEXPECTED));
    }
  }
  return result;
}

// Answers 0 for a ready radio, 2 for a silent or hung-up line, and 1 for everything else,
// including no protocol object and a status other than ready.
int radio_ready_state() {
  if (!radio_protocol) return 1;
  int status = 0;
  const int result = radio_protocol->ReadStatus(&status);
  if (result == 2) return 2;
  if (result != 0) return 1;
  return status == RADIO_STATUS_READY ? 0 : 1;
}

int C_RADIO_PROTOCOL_BASE::ReadParameter(int id, int width, long* value) {
  if (width < 1 || width > 3) return 0;  // no such parameter width: nothing is sent
  // The second payload byte selects what is done with the parameter: 0 here, 1 in WriteParameter
  // and 2 in StoreParameter.
  const std::uint8_t payload[2] = {static_cast<std::uint8_t>(id), 0};
  int length = 0;
  if (!ReplyExchange(RADIO_COMMAND::PARAMETER, payload, 2, RADIO_REPLY::PARAMETER, &length)) return 0;
  if (length < 2) return 0;
  long v = 0;
  // The value starts at payload byte 1, high byte first. Missing bytes count as zero: width 2 with
  // only 0x12 received gives 0x1200.
  for (int i = 1; i <= width; ++i) v = (v << 8) | (i < length ? reply_payload_[i] : 0);
  if (value) *value = v;
  return 1;
}

int C_RADIO_PROTOCOL_BASE::WriteParameter(int id, int width, long value) {
  if (width < 1 || width > 2) return 0;
  std::uint8_t payload[4] = {static_cast<std::uint8_t>(id), 1};
  // The value goes out high byte first: with width 2, 0x1234 is shifted by 8 and then by 0, giving
  // 0x12 and 0x34. Higher bits are dropped.
  for (int i = 0; i < width; ++i) payload[2 + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
  return AcknowledgeCommand(RADIO_COMMAND::PARAMETER, payload, 2 + width, PARAMETER_SETTLE);
}

int C_RADIO_PROTOCOL_BASE::StoreParameter(int id, int width, long value) {
  if (width < 1 || width > 2) return 0;
  // Differs from WriteParameter only in this 2; the width limit keeps the value inside the four
  // bytes.
  std::uint8_t payload[4] = {static_cast<std::uint8_t>(id), 2};
  for (int i = 0; i < width; ++i) payload[2 + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
  return AcknowledgeCommand(RADIO_COMMAND::PARAMETER, payload, 2 + width, PARAMETER_SETTLE);
}

// ---- memory ----

int C_RADIO_PROTOCOL_BASE::ReadMaxBlockSize(unsigned* size) {
  std::uint8_t reply = 0;
  int length = 0;
  if (!MemoryExchange(RADIO_COMMAND::READ_BLOCK_SIZE, nullptr, 0, ACK_TIMEOUT, REPLY_TIMEOUT, &reply, &length)) {
    return 0;
  }
  if (reply == RADIO_REPLY::BLOCK_SIZE && length >= 2) {
    // Unlike the text replies, the value starts at the very first payload byte: 0x01 and 0x00 mean
    // 256.
    if (size) *size = (static_cast<unsigned>(reply_payload_[0]) << 8) | reply_payload_[1];
    return 1;
  }
  record(reply == RADIO_REPLY::REFUSED ? RADIO_ERROR::REFUSED : RADIO_ERROR::MEMORY_UNEXPECTED);
  return 0;
}

int C_RADIO_PROTOCOL_BASE::ReadMemory(unsigned long address, int n, std::uint8_t* buffer) {
  if (n < 1 || n > MAX_READ_CHUNK) {  // the reply could not be received
    record(RADIO_ERROR::MEMORY_UNEXPECTED);
    return 0;
  }
  // The count takes one byte and the address three, high byte first: 0x012345 is sent as 0x01,
  // 0x23, 0x45. Address bits above 24 are lost.
  const std::uint8_t payload[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(address >> 16),
                                   static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
  std::uint8_t reply = 0;
  int length = 0;
  if (!MemoryExchange(RADIO_COMMAND::READ_MEMORY, payload, 4, ACK_TIMEOUT, n * 5 + 1000, &reply, &length)) return 0;
  // The reply must hold exactly the bytes asked for behind three leading bytes, which are skipped
  // without being compared.
  if (reply == RADIO_REPLY::MEMORY_DATA && length == n + 3) {
    std::memcpy(buffer, reply_payload_ + 3, static_cast<std::size_t>(n));
    return 1;
  }
  record(reply == RADIO_REPLY::REFUSED ? RADIO_ERROR::REFUSED : RADIO_ERROR::MEMORY_UNEXPECTED);
  return 0;
}

int C_RADIO_PROTOCOL_BASE::WriteMemory(unsigned long address, int n, const std::uint8_t* data) {
  constexpr int MAX_WRITE = 256;
  if (n < 0 || n > MAX_WRITE) {
    record(RADIO_ERROR::MEMORY_UNEXPECTED);
    return 0;
  }
  // Three address bytes, high byte first, and then the data; no count is sent, as the frame length
  // implies it.
  std::uint8_t payload[3 + MAX_WRITE];
  payload[0] = static_cast<std::uint8_t>(address >> 16);
  payload[1] = static_cast<std::uint8_t>(address >> 8);
  payload[2] = static_cast<std::uint8_t>(address);
  if (n > 0) std::memcpy(payload + 3, data, static_cast<std::size_t>(n));
  std::uint8_t reply = 0;
  int length = 0;
  const bool answered =
      MemoryExchange(RADIO_COMMAND::WRITE_MEMORY, payload, 3 + n, n + 1000, n * 12 + 1000, &reply, &length);
  // A write without an answer may still have reached the memory, so it is counted too; only the
  // two refusals are left out. WriteToRadio compares this count to choose between INCOMPLETE and
  // FAILED.
  if (!answered || (reply != RADIO_REPLY::REFUSED && reply != RADIO_REPLY::WRITE_REFUSED)) ++memory_writes_;
  if (!answered) return 0;
  if (reply == RADIO_REPLY::MEMORY_WRITTEN) return 1;
  if (reply == RADIO_REPLY::REFUSED) {
    record(RADIO_ERROR::REFUSED);
  } else if (reply == RADIO_REPLY::WRITE_REFUSED) {
    record(RADIO_ERROR::WRITE_REFUSED);
  } else {
    record(RADIO_ERROR::MEMORY_UNEXPECTED);
  }
  return 0;
}

void C_RADIO_PROTOCOL_BASE::Report(long done, long length) const {
  // A negative span total keeps the bar still; a total of 0 makes each transfer count from 0 to
  // 100 by itself.
  if (!progress_ || span_total_ < 0) return;
  long long part = done, whole = length;
  if (span_total_ > 0) {
    // With a span of 2 done out of 130, 64 bytes of this transfer make 66 of 130, shown as 50
    // percent.
    part += span_done_;
    whole = span_total_;
  }
  if (part > whole) part = whole;
  // The whole must not be 0; Transfer only reports when its length is above 0.
  progress_(static_cast<int>(part * 100 / whole));
}

// Moves bytes from or to address_ in chunks and answers how many got through; fewer than asked
// means failure. A non-null read_into selects reading, otherwise write_from is written.
long C_RADIO_PROTOCOL_BASE::Transfer(std::uint8_t* read_into, const std::uint8_t* write_from, long length) {
  long done = 0;
  // Asked anew for each transfer, since it limits the chunk size below.
  if (!ReadMaxBlockSize(&block_size_)) return 0;
  if (length <= 0) return 0;
  if (block_size_ == 0) {  // chunks of no bytes would never end the transfer
    record(RADIO_ERROR::MEMORY_UNEXPECTED);
    return 0;
  }
  // About twenty chunks, within limits: 1000 bytes go in chunks of 50, while 300 bytes would give
  // 15 and are raised to 32. The radio's own block size may lower it again, even below 32.
  long chunk = length / 20;
  if (chunk <= 32) chunk = 32;
  if (chunk > static_cast<long>(block_size_)) chunk = static_cast<long>(block_size_);
  if (chunk > 256) chunk = 256;
  // A memory reply holds at most 253 bytes within the receive buffer.
  if (read_into && chunk > MAX_READ_CHUNK) chunk = MAX_READ_CHUNK;
  while (done < length) {
    Report(done, length);
    const long n = chunk < length - done ? chunk : length - done;
    const int ok = read_into ? ReadMemory(address_, static_cast<int>(n), read_into + done)
                             : WriteMemory(address_, static_cast<int>(n), write_from + done);
    // Only whole chunks are counted, so address_ stays at the start of the chunk that failed.
    if (!ok) break;
    done += n;
    // The address moves on with the data, so a following transfer continues there without a Seek.
    address_ += static_cast<unsigned long>(n);
  }
  // The loop reports before each chunk, so the full value is still to be shown, and only if
  // everything got through.
  if (done == length) Report(done, length);
  return done;
}

long C_RADIO_PROTOCOL::Read(void* buffer, long length) {
  // The buffer must not be null, because Transfer would take that for a write.
  return Transfer(static_cast<std::uint8_t*>(buffer), nullptr, length);
}

long C_RADIO_PROTOCOL::Write(const void* buffer, long length) {
  return Transfer(nullptr, static_cast<const std::uint8_t*>(buffer), length);
}
