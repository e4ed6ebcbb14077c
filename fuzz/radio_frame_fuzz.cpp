// The radio protocol's side of the line: the frame receiver and the commands, fed from a
// scripted link on a fake clock. The first byte chooses what the program does; the rest is what
// the radio answers. With the receiver alone the bytes simply arrive; with a command, every frame
// the program sends comes back from the line and is followed by the next answer: a byte whose
// low two bits give a pause of 0, 600, 1200 or 1800 ms before it, a length byte, and that many
// bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "radio/scripted_link.h"

namespace {

using PROTOCOL = C_RADIO_PROTOCOL_BASE;

// A text answer must be terminated inside the caller's buffer.
void check_text(int ok, const char* text, std::size_t size) {
  if (ok) FUZZ_CHECK(std::memchr(text, 0, size) != nullptr, "a text answer without its terminator");
}

void receive_all(C_RADIO_PROTOCOL& protocol) {
  std::uint8_t payload[PROTOCOL::REPLY_PAYLOAD_SIZE];
  for (int frames = 0; frames < 1000; ++frames) {
    std::uint8_t opcode = 0;
    int length = -1;
    const int rc = protocol.ReceiveFrame(&opcode, payload, &length, 100);
    if (rc == FRAME_NO_REPLY) return;
    if (rc == FRAME_OK) FUZZ_CHECK(length >= 0 && length <= PROTOCOL::REPLY_PAYLOAD_SIZE, "a payload length outside its buffer");
  }
}

void run_command(C_RADIO_PROTOCOL& protocol, int command) {
  char text[12];
  long value = 0;
  unsigned block = 0;
  int status = 0;
  std::vector<std::uint8_t> memory(600, 0x5A);
  switch (command) {
    case 1: protocol.Ping(); break;
    case 2: check_text(protocol.ReadModelNumber(text, sizeof text), text, sizeof text); break;
    case 3: check_text(protocol.ReadSoftwareVersion(text, sizeof text), text, sizeof text); break;
    case 4: check_text(protocol.ReadCodeplugVersion(text, sizeof text), text, sizeof text); break;
    case 5: check_text(protocol.ReadInfoText1(text, sizeof text), text, sizeof text); break;
    case 6: protocol.ReadStatus(&status); break;
    case 7: protocol.ReadParameter(3, 1 + command % 3, &value); break;
    case 8: protocol.ReadParameter(9, 3, &value); break;
    case 9: protocol.WriteParameter(5, 2, 0x1234); break;
    case 10: protocol.ReadMaxBlockSize(&block); break;
    case 11: protocol.ReadMemory(0x20B, 40, memory.data()); break;
    case 12: protocol.WriteMemory(0x20B, 64, memory.data()); break;
    case 13:
      protocol.Seek(0x200);
      FUZZ_CHECK(protocol.Read(memory.data(), static_cast<long>(memory.size())) <= static_cast<long>(memory.size()),
                 "a memory read answered more bytes than asked");
      break;
    case 14: protocol.SendModeByte0(); break;
    default: protocol.WriteCommand34(1, 2); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz_reset();
  C_FAKE_CLOCK clock;
  C_SCRIPTED_LINK link(clock);
  C_RADIO_PROTOCOL protocol(&link);
  protocol.SetClock(&clock);
  const int command = data[0] % 16;
  if (command == 0) {
    link.Arrive(std::vector<std::uint8_t>(data + 1, data + size));
    receive_all(protocol);
    return 0;
  }
  for (std::size_t at = 1; at + 1 < size;) {
    const int pause = (data[at] & 3) * 600;
    const std::size_t length = data[at + 1];
    at += 2;
    const std::size_t end = length < size - at ? at + length : size;
    link.OnFrame({Echo(), Bytes(std::vector<std::uint8_t>(data + at, data + end), pause)});
    at = end;
  }
  run_command(protocol, command);
  return 0;
}
