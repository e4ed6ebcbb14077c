#pragma once
// A byte link on a fake clock for the protocol tests. Every complete frame the protocol sends
// takes the next response from a script; a response is a list of steps, each a pause and some
// bytes (or the frame just sent, given back as the line does). Waits advance the fake clock, so
// time-outs take no real time.

#include <cstdint>
#include <deque>
#include <vector>

#include "radio/radio_protocol.h"

class C_FAKE_CLOCK : public C_CLOCK {
 public:
  std::int64_t NowMicroseconds() override { return now; }
  void Sleep(int milliseconds) override { now += std::int64_t{milliseconds} * 1000; }
  std::int64_t now = 0;
};

struct LINK_STEP {
  int pause_ms = 0;
  bool echo = false;  // the frame just sent
  std::vector<std::uint8_t> bytes;
};
using LINK_RESPONSE = std::vector<LINK_STEP>;

inline LINK_STEP Echo(int pause_ms = 0) { return {pause_ms, true, {}}; }
inline LINK_STEP Bytes(std::vector<std::uint8_t> bytes, int pause_ms = 0) { return {pause_ms, false, std::move(bytes)}; }

class C_SCRIPTED_LINK : public C_LINK {
 public:
  explicit C_SCRIPTED_LINK(C_FAKE_CLOCK& clock) : clock_(clock) {}

  void OnFrame(LINK_RESPONSE response) { script_.push_back(std::move(response)); }
  // Bytes that arrive now, outside any exchange.
  void Arrive(const std::vector<std::uint8_t>& bytes, int pause_ms = 0) { Schedule(bytes, pause_ms); }

  int PutByte(int byte) override {
    sent.push_back(static_cast<std::uint8_t>(byte));
    current_.push_back(static_cast<std::uint8_t>(byte));
    if (FrameComplete()) {
      frames.push_back(current_);
      if (!script_.empty()) {
        const LINK_RESPONSE response = script_.front();
        script_.pop_front();
        std::int64_t at = clock_.now;
        for (const LINK_STEP& step : response) {
          at += std::int64_t{step.pause_ms} * 1000;
          for (std::uint8_t b : step.echo ? current_ : step.bytes) incoming_.push_back({at, b});
        }
      }
      current_.clear();
    }
    return 1;
  }
  int GetByte() override {
    if (incoming_.empty() || incoming_.front().at > clock_.now) return -1;
    const std::uint8_t b = incoming_.front().byte;
    incoming_.pop_front();
    return b;
  }
  int TakeStatus() override { return 0; }
  int ClearDtr(int) override { return 0; }
  bool WaitByte(int milliseconds, int expected = 1) override {
    (void)expected;
    const std::int64_t until = clock_.now + std::int64_t{milliseconds} * 1000;
    if (!incoming_.empty() && incoming_.front().at <= until) {
      if (incoming_.front().at > clock_.now) clock_.now = incoming_.front().at;
      return true;
    }
    clock_.now = until;
    return false;
  }

  std::vector<std::uint8_t> sent;
  std::vector<std::vector<std::uint8_t>> frames;  // every frame sent, in order

 private:
  struct PENDING {
    std::int64_t at;
    std::uint8_t byte;
  };
  void Schedule(const std::vector<std::uint8_t>& bytes, int pause_ms) {
    const std::int64_t at = clock_.now + std::int64_t{pause_ms} * 1000;
    for (std::uint8_t b : bytes) incoming_.push_back({at, b});
  }
  // Frame length by the header rules.
  bool FrameComplete() const {
    const std::uint8_t h = current_[0];
    const bool oe = (h >> 4) == 0xF;
    const bool le = (h & 0xF) == 0xF;
    const std::size_t head = 1 + (oe ? 1 : 0) + (le ? 2 : 0);
    if (current_.size() < head) return false;
    const unsigned length = le ? (unsigned{current_[head - 2]} << 8 | current_[head - 1]) : (h & 0xFu);
    if (!oe && !le && length == 0) return true;
    return current_.size() >= head + length;
  }

  C_FAKE_CLOCK& clock_;
  std::deque<LINK_RESPONSE> script_;
  std::deque<PENDING> incoming_;
  std::vector<std::uint8_t> current_;
};
