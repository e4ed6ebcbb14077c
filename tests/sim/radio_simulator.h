#pragma once
// A simulated radio on a pseudo-terminal. It owns the terminal's master side (raw mode) and
// publishes the slave's path, which the program opens as its COM port. Like the programming
// cable it gives every frame it receives back to the line first, then answers the command from
// a memory image: acknowledge, then the reply. Faults are injected on request, per command.
//
// It parses and builds frames with code of its own, so that it does not share the faults of the
// program's protocol.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class SIM_FAULT_KIND {
  NO_ECHO,         // the frame is not given back; acknowledge and reply follow
  CORRUPT_ECHO,    // the frame comes back with its checksum spoiled
  NO_ACK,          // the frame comes back, then nothing
  NAK,             // the frame comes back, then a refusal (6)
  WRITE_REFUSED,   // acknowledge, then reply 0x85; the command is not carried out
  REFUSED,         // acknowledge, then reply 0x86; the command is not carried out
  WRONG_LENGTH,    // acknowledge, then the reply one payload byte short
  BAD_CHECKSUM,    // acknowledge, then the reply with its checksum spoiled
  STALL,           // acknowledge, then half the reply; the rest never comes
  SILENT,          // nothing at all, not even the echo
  OVERLONG,        // acknowledge, then a frame longer than the receive buffer (not carried out)
  EMPTY_FRAME,     // acknowledge, then a frame with length field 0 and a valid checksum (not carried out)
  HANG_UP,         // the radio's end of the line goes (the cable pulled): nothing is answered, ever again
};

struct SIM_FAULT {
  SIM_FAULT_KIND kind;
  int opcode = -1;  // the command it applies to; -1: every command
  int times = -1;   // how many matching commands it hits; -1: all of them
  int skip = 0;     // matching commands passed over before the first hit
};

struct SIM_FRAME {
  std::uint8_t opcode;
  std::vector<std::uint8_t> payload;
};

class C_RADIO_SIMULATOR {
 public:
  static constexpr std::size_t MEMORY_SIZE = 0x10000;
  static constexpr int BYTE_MICROSECONDS = 1042;  // one byte of 10 bits at 9600 baud

  C_RADIO_SIMULATOR();
  ~C_RADIO_SIMULATOR();
  C_RADIO_SIMULATOR(const C_RADIO_SIMULATOR&) = delete;
  C_RADIO_SIMULATOR& operator=(const C_RADIO_SIMULATOR&) = delete;

  // False when no pseudo-terminal could be had.
  bool Ok() const { return master_ >= 0; }
  const std::string& DevicePath() const { return slave_path_; }

  void Start();
  void Stop();

  // Settings; change them while no command is being answered.
  std::string model = "QRVA043N19";
  std::string software_version = "R07.11";
  std::string codeplug_version = "04.02";
  int status = 4;
  unsigned block_size = 128;
  bool paced = false;  // send at the pace of 9600 baud

  void AddFault(const SIM_FAULT& fault);
  void ClearFaults();

  // Memory access (locked against the serving thread).
  std::vector<std::uint8_t> Memory();
  void SetMemory(std::size_t address, const std::vector<std::uint8_t>& bytes);
  void FillMemory(std::uint8_t value);
  // Lays an image into memory at a layout (0: base 512, 1: base 640): the length word at
  // base + 5 and header followed by body at base + 11.
  void LoadImage(int layout, const std::vector<std::uint8_t>& header, const std::vector<std::uint8_t>& body,
                 std::uint16_t length_word);

  // Called on the serving thread with each well-formed command before it is answered; set it
  // while the radio is stopped. A test acts through it at a given point of a transfer (the
  // program waits for the answer meanwhile).
  std::function<void(const SIM_FRAME& command)> before_answer;

  std::vector<SIM_FRAME> Frames();  // every well-formed frame received, in order
  void ClearFrames();
  std::uint64_t BytesSent() const { return bytes_sent_; }
  std::uint64_t BytesReceived() const { return bytes_received_; }
  // Moves on the time the radio sees pass between the bytes it receives, as if the line had been
  // quiet that long: a test holds a sender up between two bytes without waiting.
  void PassTime(std::int64_t microseconds) { passed_us_ += microseconds; }
  // True once a HANG_UP fault has closed the radio's end of the line.
  bool HungUp() const { return hung_up_; }

  // The frame bytes of an opcode and payload by the line format.
  static std::vector<std::uint8_t> BuildFrame(std::uint8_t opcode, const std::vector<std::uint8_t>& payload);

 private:
  void Serve();
  void OnByte(std::uint8_t b, std::int64_t now_us);
  void Answer(const std::vector<std::uint8_t>& raw, std::uint8_t opcode, const std::vector<std::uint8_t>& payload);
  bool TakeFault(std::uint8_t opcode, SIM_FAULT_KIND* kind);
  void Send(const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload);

  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> hung_up_{false};  // the master side is closed: the line hung up
  std::atomic<std::uint64_t> bytes_sent_{0};
  std::atomic<std::uint64_t> bytes_received_{0};
  std::atomic<std::int64_t> passed_us_{0};
  std::mutex mutex_;
  std::vector<std::uint8_t> memory_;
  std::vector<SIM_FAULT> faults_;
  std::vector<SIM_FRAME> frames_;

  // Frame parser state.
  std::vector<std::uint8_t> raw_;
  int state_ = 0;
  bool op_escaped_ = false;
  bool length_escaped_ = false;
  unsigned length_ = 0;
  unsigned body_ = 0;
  std::int64_t last_byte_us_ = 0;
  std::int64_t line_free_us_ = 0;  // when the paced line is free again
};
