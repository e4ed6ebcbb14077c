// The simulated radio.
#include "sim/radio_simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::int64_t now_microseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The deadline is absolute, so a wait broken off by a signal resumes towards the same moment and
// does not grow longer.
void sleep_until(std::int64_t when_us) {
  timespec at{static_cast<time_t>(when_us / 1000000), static_cast<long>(when_us % 1000000) * 1000};
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// The low byte of the sum is taken from 0xFF: for F1 86 the sum is 0x177, so the checksum is 0xFF
// - 0x77 = 0x88.
std::uint8_t checksum(const std::uint8_t* bytes, std::size_t n) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(0xFF - (sum & 0xFF));
}

// Parser states, named for the byte expected next. OnByte passes over the opcode and length states
// when the header byte holds those values itself; BODY takes in the checksum too.
enum { HEADER, OPCODE, LENGTH_HIGH, LENGTH_LOW, BODY };

// A pause this long inside a frame starts a new one. It is the pause that the program's own
// receiver allows between the bytes of a frame: a sender held up for less, as a busy machine may
// hold up the program between two bytes, still completes its frame.
constexpr std::int64_t FRAME_GAP_US = 1000000;

}  // namespace

// On failure both descriptors are -1, which makes Ok false and turns Start into a no-op. On
// success this object holds both ends open, the slave until destruction.
C_RADIO_SIMULATOR::C_RADIO_SIMULATOR() : memory_(MEMORY_SIZE, 0xFF) {
  char name[128] = {};
  if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  slave_path_ = name;
  // Without raw mode the terminal would echo and translate bytes by itself, and what the radio
  // sends could come back to it as commands.
  termios raw{};
  ::tcgetattr(slave_, &raw);
  ::cfmakeraw(&raw);
  ::cfsetispeed(&raw, B9600);
  ::cfsetospeed(&raw, B9600);
  ::tcsetattr(slave_, TCSANOW, &raw);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

// The thread must end first, because Serve still uses master_. After a hang-up that descriptor is
// already closed and its number may belong to another open file, so it is not closed twice.
C_RADIO_SIMULATOR::~C_RADIO_SIMULATOR() {
  Stop();
  if (master_ >= 0 && !hung_up_) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

// Does nothing while the thread runs, without a terminal or after a hang-up. Clearing stop_ before
// the thread begins lets the radio serve again after a Stop.
void C_RADIO_SIMULATOR::Start() {
  if (thread_.joinable() || master_ < 0 || hung_up_) return;
  stop_ = false;
  thread_ = std::thread([this] { Serve(); });
}

// Serve looks at stop_ after each poll of at most 20 ms, but an answer under way is finished
// first, so with pacing the join can take longer.
void C_RADIO_SIMULATOR::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void C_RADIO_SIMULATOR::AddFault(const SIM_FAULT& fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.push_back(fault);
}

void C_RADIO_SIMULATOR::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

std::vector<std::uint8_t> C_RADIO_SIMULATOR::Memory() {
  std::lock_guard<std::mutex> lock(mutex_);
  return memory_;
}

// Bytes that would fall beyond the end of memory are dropped without notice.
void C_RADIO_SIMULATOR::SetMemory(std::size_t address, const std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < bytes.size() && address + i < memory_.size(); ++i) memory_[address + i] = bytes[i];
}

void C_RADIO_SIMULATOR::FillMemory(std::uint8_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  memory_.assign(MEMORY_SIZE, value);
}

// With layout 1 the length word goes to 645 and 646, high byte first, the header to 651 and, after
// a 72-byte header, the body to 723. Each part takes the lock by itself, so a command served
// meanwhile could see half an image.
void C_RADIO_SIMULATOR::LoadImage(int layout, const std::vector<std::uint8_t>& header,
                                  const std::vector<std::uint8_t>& body, std::uint16_t length_word) {
  const std::size_t base = layout == 0 ? 512 : 640;
  SetMemory(base + 5, {static_cast<std::uint8_t>(length_word >> 8), static_cast<std::uint8_t>(length_word)});
  SetMemory(base + 11, header);
  SetMemory(base + 11 + header.size(), body);
}

std::vector<SIM_FRAME> C_RADIO_SIMULATOR::Frames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

void C_RADIO_SIMULATOR::ClearFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  frames_.clear();
}

std::vector<std::uint8_t> C_RADIO_SIMULATOR::BuildFrame(std::uint8_t opcode, const std::vector<std::uint8_t>& payload) {
  std::vector<std::uint8_t> f;
  // The length field counts the checksum as well, hence the 1: a payload of 14 bytes already gives
  // 15 and needs the escaped form.
  const unsigned length = static_cast<unsigned>(payload.size()) + 1;
  // A short opcode without payload is a single byte with length 0 and no checksum.
  if (payload.empty() && opcode < 15) return {static_cast<std::uint8_t>(opcode << 4)};
  // The nibble 0xF is the escape mark, so opcode 15 itself has to be escaped. A payload of 131
  // bytes under opcode 0x80 starts FF 80 00 84.
  const bool op_escaped = opcode >= 15;
  const bool length_escaped = length >= 15;
  f.push_back(static_cast<std::uint8_t>(((op_escaped ? 0xF : opcode) << 4) | (length_escaped ? 0xF : length)));
  if (op_escaped) f.push_back(opcode);
  if (length_escaped) {
    f.push_back(static_cast<std::uint8_t>(length >> 8));
    f.push_back(static_cast<std::uint8_t>(length));
  }
  f.insert(f.end(), payload.begin(), payload.end());
  f.push_back(checksum(f.data(), f.size()));
  return f;
}

void C_RADIO_SIMULATOR::Serve() {
  while (!stop_ && !hung_up_) {
    pollfd watch{master_, POLLIN, 0};
    // The short timeout is what lets the loop notice a Stop while the line is quiet.
    if (::poll(&watch, 1, 20) <= 0) continue;
    if (!(watch.revents & POLLIN)) {
      // The program closed its side; wait for it to come back.
      ::usleep(5000);
      continue;
    }
    std::uint8_t bytes[512];
    const ssize_t got = ::read(master_, bytes, sizeof bytes);
    if (got <= 0) continue;
    // All bytes of one read share this time, so a gap can only show between two reads. PassTime
    // widens it through passed_us_.
    const std::int64_t now = now_microseconds() + passed_us_;
    for (ssize_t i = 0; i < got && !hung_up_; ++i) OnByte(bytes[i], now);
    bytes_received_ += static_cast<std::uint64_t>(got);
  }
}

// Collects one frame byte by byte, then checks, records and answers it. The parser fields belong
// to the serving thread alone and need no lock.
void C_RADIO_SIMULATOR::OnByte(std::uint8_t b, std::int64_t now_us) {
  // Only an unfinished frame can go stale; its bytes are thrown away and this byte is read as a
  // new header.
  if (state_ != HEADER && now_us - last_byte_us_ > FRAME_GAP_US) {
    raw_.clear();
    state_ = HEADER;
  }
  last_byte_us_ = now_us;
  raw_.push_back(b);
  bool done = false;
  switch (state_) {
    case HEADER:
      op_escaped_ = (b >> 4) == 0xF;
      length_ = b & 0xF;
      length_escaped_ = length_ == 0xF;
      body_ = 0;
      if (op_escaped_) {
        state_ = OPCODE;
      } else if (length_escaped_) {
        state_ = LENGTH_HIGH;
      } else {
        // Length 0 means that nothing follows, not even a checksum, so the frame ends here.
        done = length_ == 0;
        state_ = BODY;
      }
      break;
    case OPCODE:
      if (length_escaped_) {
        state_ = LENGTH_HIGH;
      } else {
        done = length_ == 0;
        state_ = BODY;
      }
      break;
    case LENGTH_HIGH:
      length_ = static_cast<unsigned>(b) << 8;
      state_ = LENGTH_LOW;
      break;
    case LENGTH_LOW:
      length_ |= b;
      done = length_ == 0;
      state_ = BODY;
      break;
    case BODY:
      // The count includes the checksum, as the length field does.
      done = ++body_ == length_;
      break;
  }
  if (!done) return;
  std::vector<std::uint8_t> raw;
  // The swap leaves raw_ empty for the next frame, even when this one is dropped below.
  raw.swap(raw_);
  state_ = HEADER;
  // A dropped frame gets no echo, is not recorded and uses up no fault. One-byte frames have no
  // checksum to test.
  if (raw.size() > 1 && raw.back() != checksum(raw.data(), raw.size() - 1)) return;  // spoilt: dropped
  const std::uint8_t opcode = op_escaped_ ? raw[1] : static_cast<std::uint8_t>(raw[0] >> 4);
  const std::size_t start = 1 + (op_escaped_ ? 1 : 0) + (length_escaped_ ? 2 : 0);
  std::vector<std::uint8_t> payload;
  if (raw.size() > start + 1) payload.assign(raw.begin() + static_cast<long>(start), raw.end() - 1);
  {
    // The lock ends with this block, so before_answer may call Memory, SetMemory or AddFault
    // without a deadlock. A fault added there can still hit this same command.
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.push_back({opcode, payload});
  }
  if (before_answer) before_answer(SIM_FRAME{opcode, payload});
  Answer(raw, opcode, payload);
}

// The first fault in order of adding that matches wins. With skip 2 and times 1, two matching
// commands pass, the third is hit, and the spent entry stays at 0. A skipped fault leaves the
// command open to later entries, while a hit hides it from them.
bool C_RADIO_SIMULATOR::TakeFault(std::uint8_t opcode, SIM_FAULT_KIND* kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (SIM_FAULT& f : faults_) {
    if (f.times == 0 || (f.opcode >= 0 && f.opcode != opcode)) continue;
    if (f.skip > 0) {
      --f.skip;
      continue;
    }
    if (f.times > 0) --f.times;
    *kind = f.kind;
    return true;
  }
  return false;
}

void C_RADIO_SIMULATOR::Send(const std::vector<std::uint8_t>& bytes) {
  if (!paced) {
    // All at once, so that a frame arrives whole.
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (put > 0) {
        // Interrupted or momentarily refused writes are tried again; after another error the rest
        // is given up.
        done += static_cast<std::size_t>(put);
      } else if (put < 0 && errno != EINTR && errno != EAGAIN) {
        break;
      }
    }
    bytes_sent_ += done;
    return;
  }
  if (paced) {
    // The bytes follow each other on the line from the moment it is free; a late wake-up does
    // not push the later bytes back.
    const std::int64_t now = now_microseconds();
    // Quiet time is not saved up: after a pause the first byte is again due a full byte time from
    // now.
    if (line_free_us_ < now) line_free_us_ = now;
  }
  for (std::uint8_t b : bytes) {
    if (paced) {
      // Each byte arrives once its ten bits have gone over the line.
      line_free_us_ += BYTE_MICROSECONDS;
      sleep_until(line_free_us_);
    }
    while (::write(master_, &b, 1) < 0 && (errno == EINTR || errno == EAGAIN)) {
    }
    ++bytes_sent_;
  }
}

// Carries out the command and returns its reply frame. An empty result means that the acknowledge
// is the whole answer.
std::vector<std::uint8_t> C_RADIO_SIMULATOR::Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload) {
  auto frame = [](std::uint8_t op, std::vector<std::uint8_t> p) { return BuildFrame(op, p); };
  auto text = [&](std::uint8_t selector, const std::string& t) {
    std::vector<std::uint8_t> p{selector};
    p.insert(p.end(), t.begin(), t.end());
    return frame(0x8B, p);
  };
  switch (opcode) {
    case 16: case 25: case 33: case 34:
      return {};
    case 19:
      return frame(0x82, {static_cast<std::uint8_t>(block_size >> 8), static_cast<std::uint8_t>(block_size)});
    case 17: {
      if (payload.size() != 4) return frame(0x86, {});
      // A count byte of 0 stands for 256. The payload 80 02 80 00 would give address 0x028000,
      // beyond memory, and be refused, while 80 00 02 80 reads 128 bytes from 640.
      const unsigned n = payload[0] == 0 ? 256 : payload[0];
      const std::size_t address = (std::size_t{payload[1]} << 16) | (std::size_t{payload[2]} << 8) | payload[3];
      if (address + n > MEMORY_SIZE) return frame(0x86, {});
      std::vector<std::uint8_t> p{payload[1], payload[2], payload[3]};
      std::lock_guard<std::mutex> lock(mutex_);
      p.insert(p.end(), memory_.begin() + static_cast<long>(address),
               memory_.begin() + static_cast<long>(address + n));
      return frame(0x80, p);
    }
    case 23: {
      if (payload.size() < 3) return frame(0x86, {});
      const std::size_t address = (std::size_t{payload[0]} << 16) | (std::size_t{payload[1]} << 8) | payload[2];
      const std::size_t n = payload.size() - 3;
      // A write beyond the end changes nothing and gets 0x85, while one too short to hold an
      // address gets 0x86.
      if (address + n > MEMORY_SIZE) return frame(0x85, {});
      std::lock_guard<std::mutex> lock(mutex_);
      std::copy(payload.begin() + 3, payload.end(), memory_.begin() + static_cast<long>(address));
      return frame(0x84, {});
    }
    case 32:
      if (!payload.empty() && payload.size() >= 2 && payload[1] == 0) return frame(0x8A, {payload[0], 0, 0, 0});
      return {};
    case 35: {
      const std::uint8_t selector = payload.empty() ? 0xFF : payload[0];
      switch (selector) {
        case 0: return text(0, model);
        case 1: return text(1, "INFO");
        case 3: return text(3, software_version);
        case 4: return text(4, codeplug_version);
        case 16: return frame(0x8B, {16, static_cast<std::uint8_t>(status)});
        default: return frame(0x86, {});
      }
    }
    default:
      return frame(0x86, {});
  }
}

void C_RADIO_SIMULATOR::Answer(const std::vector<std::uint8_t>& raw, std::uint8_t opcode,
                               const std::vector<std::uint8_t>& payload) {
  SIM_FAULT_KIND fault{};
  // The fault is used up here even if it changes nothing, as a spoilt checksum does for a command
  // without a reply.
  const bool faulty = TakeFault(opcode, &fault);
  if (faulty && fault == SIM_FAULT_KIND::SILENT) return;
  if (faulty && fault == SIM_FAULT_KIND::HANG_UP) {
    // The last holder of the master side lets go: the program's side of the line hangs up.
    ::close(master_);
    // This flag ends both OnByte's caller loop and Serve, and keeps the destructor off the closed
    // descriptor.
    hung_up_ = true;
    return;
  }

  // Echo, acknowledge and reply go out as one stream of bytes, so that they arrive together.
  std::vector<std::uint8_t> out;
  if (!faulty || fault != SIM_FAULT_KIND::NO_ECHO) {
    out = raw;
    // In a one-byte frame the last byte is the header itself, so that is what changes.
    if (faulty && fault == SIM_FAULT_KIND::CORRUPT_ECHO) out.back() ^= 0x55;
  }
  if (faulty && fault == SIM_FAULT_KIND::NO_ACK) {
    Send(out);
    return;
  }
  if (faulty && fault == SIM_FAULT_KIND::NAK) {
    out.push_back(0x60);
    Send(out);
    return;
  }
  // Opcode 5 with length 0, a complete one-byte frame.
  out.push_back(0x50);
  // A command whose answer is a refusal or no proper answer at all is not carried out: a refused
  // write leaves the memory as it was.
  const bool not_done = faulty && (fault == SIM_FAULT_KIND::WRITE_REFUSED || fault == SIM_FAULT_KIND::REFUSED ||
                                   fault == SIM_FAULT_KIND::EMPTY_FRAME || fault == SIM_FAULT_KIND::OVERLONG);
  // Reply writes memory as it builds its answer, so WRONG_LENGTH, BAD_CHECKSUM and STALL still
  // carry the command out.
  std::vector<std::uint8_t> reply = not_done ? std::vector<std::uint8_t>{} : Reply(opcode, payload);
  if (faulty) {
    switch (fault) {
      case SIM_FAULT_KIND::WRITE_REFUSED: reply = BuildFrame(0x85, {}); break;
      case SIM_FAULT_KIND::REFUSED: reply = BuildFrame(0x86, {}); break;
      // The first three bytes add up to 0xFF, so their checksum is 0, which the last length byte
      // supplies.
      case SIM_FAULT_KIND::EMPTY_FRAME: reply = {0xFF, 0x00, 0x00, 0x00}; break;
      case SIM_FAULT_KIND::OVERLONG: {
        std::vector<std::uint8_t> big(300, 0xAA);
        reply = BuildFrame(0x80, big);
        break;
      }
      case SIM_FAULT_KIND::WRONG_LENGTH:
        if (!reply.empty()) {
          // Rebuild the reply one payload byte short.
          std::vector<std::uint8_t> p;
          const bool oe = (reply[0] >> 4) == 0xF;
          const bool le = (reply[0] & 0xF) == 0xF;
          const std::size_t start = 1 + (oe ? 1 : 0) + (le ? 2 : 0);
          if (reply.size() > start + 1) p.assign(reply.begin() + static_cast<long>(start), reply.end() - 1);
          const std::uint8_t op = oe ? reply[1] : static_cast<std::uint8_t>(reply[0] >> 4);
          if (!p.empty()) p.pop_back();
          // Length and checksum are made anew, so only the payload size is off. A reply without
          // payload, such as 0x84, comes out unchanged.
          reply = BuildFrame(op, p);
        }
        break;
      case SIM_FAULT_KIND::BAD_CHECKSUM:
        if (reply.size() > 1) reply.back() ^= 0x5A;
        break;
      case SIM_FAULT_KIND::STALL:
        // Half the reply, then the radio stops: the rest never comes.
        if (reply.size() > 1) reply.resize(reply.size() / 2);
        out.insert(out.end(), reply.begin(), reply.end());
        Send(out);
        return;
      default:
        break;
    }
  }
  out.insert(out.end(), reply.begin(), reply.end());
  Send(out);
}
