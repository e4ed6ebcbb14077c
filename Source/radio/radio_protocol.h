#pragma once
// The radio programming protocol: framed, checksummed requests and replies over a byte link,
// and the commands that ask the radio's identification and status and read and write its
// memory. The protocol is also a byte stream over radio memory addresses, so that the image
// transfer reads and writes radio memory like a file.
//
// A frame is a header byte (opcode in the high nibble, length L = payload + 1 in the low
// nibble; 15 in a nibble means the value follows: the opcode in one byte, the length in two),
// the payload and a checksum byte that makes all bytes of the frame add up to 255. An opcode
// below 15 without payload is the single header byte. Every command is sent up to five times:
// request (read back from the line and dropped), acknowledge, reply.

#include <cstddef>
#include <cstdint>

#include "radio/serial_link.h"
#include "radio/stream.h"

// A clock for the protocol's waits: microseconds of a monotonic clock, and a sleep.
class C_CLOCK {
 public:
  virtual ~C_CLOCK() = default;
  virtual std::int64_t NowMicroseconds() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

// The monotonic clock of the system.
C_CLOCK& system_clock();

// A millisecond deadline: Set(ms) puts it ms from now; Expired is true once now is later.
class C_DEADLINE {
 public:
  explicit C_DEADLINE(C_CLOCK& clock) : clock_(clock) {}
  void Set(int milliseconds);
  bool Expired() const;
  // Milliseconds to wait so that the deadline has passed afterwards; 0 once it has.
  int RemainingMilliseconds() const;

 private:
  C_CLOCK& clock_;
  std::int64_t deadline_ = 0;
};

// Result codes of SendFrame and ReceiveFrame.
enum FRAME_RESULT {
  FRAME_OK = 0,
  FRAME_NOTHING_BACK = 1,  // send only: the frame did not come back from the line
  FRAME_NO_REPLY = 2,
  FRAME_INCOMPLETE = 3,
  FRAME_TOO_LONG = 4,
  FRAME_BAD_CHECKSUM = 5,
  FRAME_NO_MEMORY = 8,  // send only
  FRAME_NO_LINK = 10,  // no link, or its line hung up
};

// Opcodes of the radio's answers.
namespace RADIO_REPLY {
constexpr std::uint8_t ACK = 5, NAK = 6, MEMORY_DATA = 0x80, BLOCK_SIZE = 0x82, MEMORY_WRITTEN = 0x84,
                       WRITE_REFUSED = 0x85, REFUSED = 0x86, PARAMETER = 0x8A, TEXT = 0x8B;
}

// Opcodes of the commands.
namespace RADIO_COMMAND {
constexpr std::uint8_t PING = 16, READ_MEMORY = 17, READ_BLOCK_SIZE = 19, WRITE_MEMORY = 23, MODE = 25,
                       PARAMETER = 32, COMMAND_33 = 33, COMMAND_34 = 34, QUERY = 35;
// Selectors of the query command.
constexpr std::uint8_t QUERY_MODEL = 0, QUERY_INFO_TEXT_1 = 1, QUERY_SOFTWARE = 3, QUERY_CODEPLUG = 4,
                       QUERY_STATUS = 16;
}

// Error codes recorded in the error status (category 5, radio link).
namespace RADIO_ERROR {
constexpr int NAK = 17, NO_REPLY = 18, INCOMPLETE = 19, TOO_LONG = 20, BAD_CHECKSUM = 21, REFUSED = 22,
              WRITE_REFUSED = 25, NO_LINK = 26, MEMORY_UNEXPECTED = 27, UNEXPECTED = 28, NOTHING_BACK = 38;
// Recorded by the image transfer in place of NOTHING_BACK when it happens in a read.
constexpr int NOT_READ = 41;
// The line hung up (the cable pulled, the radio switched off, the port gone): recorded at once,
// and no command is tried again on that line.
constexpr int LINE_GONE = 42;
constexpr int NO_MEMORY = 8;  // category 2
}

// Status byte of a radio that is ready to be programmed.
constexpr int RADIO_STATUS_READY = 4;

using RADIO_PROGRESS = void (*)(int percent);

class C_RADIO_PROTOCOL_BASE : public C_STREAM {
 public:
  static constexpr int RECEIVE_BUFFER_SIZE = 261;
  static constexpr int REPLY_PAYLOAD_SIZE = 259;
  static constexpr int ATTEMPTS = 5;
  // The largest memory block a reply can carry within the receive buffer.
  static constexpr int MAX_READ_CHUNK = 253;
  // Text limits of the query replies (the caller's buffer holds one byte more).
  static constexpr int MODEL_TEXT_LIMIT = 15, VERSION_TEXT_LIMIT = 9, INFO_TEXT_LIMIT = 10;

  C_RADIO_PROTOCOL_BASE(C_LINK* link, RADIO_PROGRESS progress);

  long Seek(long address) override;

  virtual void SetLink(C_LINK* link) { link_ = link; }
  virtual void SetProgress(RADIO_PROGRESS progress) { progress_ = progress; }
  // Makes the block transfers that follow one part of a larger whole, so that the progress
  // callback sees one rise from 0 to 100 over several transfers: their bytes count on from `done`
  // of `total` bytes. A total of 0 (the default) lets every transfer report its own share; a
  // negative total reports nothing.
  void SetProgressSpan(long done, long total) {
    span_done_ = done;
    span_total_ = total;
  }
  C_LINK* Link() const { return link_; }
  // The clock of the waits (the system clock unless a test gives another).
  void SetClock(C_CLOCK* clock) { clock_ = clock ? clock : &system_clock(); }

  virtual int Ping();
  virtual int SendModeByte0();
  virtual int SendModeByte1();
  // Text commands: 1 with the text (zero-terminated, cut to the command's limit and to the
  // buffer), else 0.
  virtual int ReadModelNumber(char* text, std::size_t size);
  virtual int ReadInfoText1(char* text, std::size_t size);
  virtual int WriteCommand33(int unused, int value);
  virtual int WriteCommand34(int a, int b);
  virtual int ReadSoftwareVersion(char* text, std::size_t size);
  virtual int ReadCodeplugVersion(char* text, std::size_t size);
  // 0 with the status, 1 failed, 2 the radio did not answer.
  virtual int ReadStatus(int* status);
  // width 1 to 3; 1 with the value, else 0.
  virtual int ReadParameter(int id, int width, long* value);
  // width 1 or 2.
  virtual int WriteParameter(int id, int width, long value);
  virtual int StoreParameter(int id, int width, long value);

  // Sends one frame and reads it back from the line: a FRAME_RESULT.
  int SendFrame(std::uint8_t opcode, const std::uint8_t* payload, int n);
  // Receives one frame: the first byte within the time-out, each further one within 1000 ms.
  // With a payload buffer (REPLY_PAYLOAD_SIZE bytes) the payload and its length are handed out.
  int ReceiveFrame(std::uint8_t* opcode, std::uint8_t* payload, int* length, int timeout_ms);
  static std::uint8_t Checksum(const std::uint8_t* bytes, std::size_t count);
  static bool OpcodeEscaped(std::uint8_t opcode) { return opcode > 14; }
  static bool LengthEscaped(unsigned length) { return length > 14; }

  // 1 with the largest block the radio accepts, else 0.
  int ReadMaxBlockSize(unsigned* size);
  // 1 when n bytes (1 to MAX_READ_CHUNK) of radio memory were copied into the buffer, else 0.
  int ReadMemory(unsigned long address, int n, std::uint8_t* buffer);
  // 1 when the radio confirmed the write of n bytes (1 to 256), else 0.
  int WriteMemory(unsigned long address, int n, const std::uint8_t* data);
  // How many memory writes may have changed the radio's memory so far: every one sent that the
  // radio did not refuse, confirmed or not (a write whose answer was lost may have been made).
  unsigned long MemoryWritesSent() const { return memory_writes_; }

  unsigned long Address() const { return address_; }
  unsigned BlockSize() const { return block_size_; }

 protected:
  // Block transfer of the stream's Read and Write: chunks of a twentieth of the length, at
  // least 32 bytes, at most the block size and 256 (253 for reads), progress before each and
  // once more when the last has been moved.
  long Transfer(std::uint8_t* read_into, const std::uint8_t* write_from, long length);

 private:
  int AcknowledgeCommand(std::uint8_t opcode, const std::uint8_t* payload, int n, int settle_ms);
  int QueryText(std::uint8_t selector, int limit, char* text, std::size_t size);
  // One attempt's command half: the frame sent and an acknowledge received; a frame other than
  // an acknowledge is recorded as `unexpected_error` (a refusal as such).
  bool SendAcknowledged(std::uint8_t opcode, const std::uint8_t* payload, int n, int ack_timeout, int unexpected_error);
  // One attempt loop in the memory pattern: answers true with the reply frame's opcode and
  // payload length once a reply frame has arrived after an acknowledge.
  bool MemoryExchange(std::uint8_t opcode, const std::uint8_t* payload, int n, int ack_timeout,
                      int reply_timeout, std::uint8_t* reply_opcode, int* reply_length);
  // One attempt loop in the reply pattern: true with the payload length once the expected
  // reply has arrived; false after a refusal or five failed attempts.
  bool ReplyExchange(std::uint8_t opcode, const std::uint8_t* payload, int n, std::uint8_t expected,
                     int* reply_length);
  void Drain();
  // True when the link's line has hung up; the reason is recorded.
  bool LineGone();
  // Hands the progress callback the share moved: `done` of a transfer of `length` bytes, within
  // the span when one is set.
  void Report(long done, long length) const;

  RADIO_PROGRESS progress_;
  C_LINK* link_;
  std::uint8_t last_reply_opcode_ = 0;
  unsigned received_count_ = 0;
  std::uint8_t receive_buffer_[RECEIVE_BUFFER_SIZE] = {};
  std::uint8_t reply_payload_[REPLY_PAYLOAD_SIZE] = {};
  unsigned long address_ = 0;
  unsigned block_size_ = 0;
  long span_done_ = 0;
  long span_total_ = 0;
  unsigned long memory_writes_ = 0;
  C_CLOCK* clock_;
};

class C_RADIO_PROTOCOL : public C_RADIO_PROTOCOL_BASE {
 public:
  explicit C_RADIO_PROTOCOL(C_LINK* link = nullptr, RADIO_PROGRESS progress = nullptr)
      : C_RADIO_PROTOCOL_BASE(link, progress) {}
  // Bytes moved, from the radio address set by Seek, which they advance.
  long Read(void* buffer, long length) override;
  long Write(const void* buffer, long length) override;
  int Status() override { return 0; }
};

// The one protocol object of the program, or null before start-up.
extern C_RADIO_PROTOCOL* radio_protocol;

// 0 when the radio is ready, 1 when it answered another status or the query failed, 2 when it
// did not answer.
int radio_ready_state();
