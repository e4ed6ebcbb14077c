// Reads a whole radio image (0x4000 body bytes) over the serial port named by KPV_COM1 from a
// radio that paces its bytes at 9600 baud (the simulated radio started by radio_transfer.sh),
// and reports the program's own share of the wall time beyond the time the bytes take on the
// line, and the process's CPU time against its wall time during the transfer: once over the
// protocol alone, once as the transfer window runs it, drawing its progress bar.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/radio_transfer_window.h"
#include "kit/application.h"
#include "kit/display.h"
#include "kit/job.h"
#include "kit/kit.h"
#include "kit/prompt.h"
#include "kit/window.h"
#include "kit/window_manager.h"
#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"

namespace {

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts the bytes that come in (everything the radio puts on the line reaches the program) and
// the program's turnaround: from the last byte of the radio's answer to the first byte of the
// next request, the time in which the line waits for the program alone.
class C_COUNTING_LINK : public C_LINK {
 public:
  explicit C_COUNTING_LINK(C_LINK* inner) : inner_(inner) {}
  int PutByte(int byte) override {
    const double now = now_seconds();
    if (last_was_get_ && last_get_ > 0) turnaround += now - last_get_;
    last_was_get_ = false;
    return inner_->PutByte(byte);
  }
  int GetByte() override {
    const int b = inner_->GetByte();
    if (b >= 0) {
      ++received;
      last_get_ = now_seconds();
      last_was_get_ = true;
    }
    return b;
  }
  int TakeStatus() override { return inner_->TakeStatus(); }
  int ClearDtr(int flag) override { return inner_->ClearDtr(flag); }
  bool WaitByte(int milliseconds, int expected = 1) override { return inner_->WaitByte(milliseconds, expected); }
  long received = 0;
  double turnaround = 0;

 private:
  C_LINK* inner_;
  double last_get_ = 0;
  bool last_was_get_ = false;
};

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The figures of one transfer: the time the bytes take on the line, the wall time, the program's
// own turnaround and the process's CPU time.
void Report(benchmark::State& state, const C_COUNTING_LINK& link, double wall, double cpu) {
  const double line = static_cast<double>(link.received) * 10.0 / 9600.0;  // 8N1: 10 bits a byte
  state.counters["line_s"] = line;
  state.counters["wall_s"] = wall;
  state.counters["beyond_line_pct"] = (wall - line) / line * 100.0;
  state.counters["own_share_pct"] = link.turnaround / line * 100.0;
  state.counters["cpu_s"] = cpu;
  state.counters["cpu_pct"] = cpu / wall * 100.0;
  state.counters["bytes_in"] = static_cast<double>(link.received);
  std::printf(
      "bytes in %ld, line time %.3f s, wall %.3f s (%.2f %% beyond the line time), program turnaround "
      "%.3f s = own share %.2f %% of the line time, cpu %.3f s = %.2f %% of wall\n",
      link.received, line, wall, (wall - line) / line * 100.0, link.turnaround, link.turnaround / line * 100.0, cpu,
      cpu / wall * 100.0);
}

// Reads the whole image once and reports the figures.
void Measure(benchmark::State& state, C_COUNTING_LINK& link, C_RADIO_PROTOCOL& protocol) {
  auto image = std::make_unique<C_RADIO_IMAGE>(&protocol);
  for (auto _ : state) {
    link.received = 0;
    link.turnaround = 0;
    const double cpu_start = cpu_seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    const int result = image->ReadImage();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double cpu = cpu_seconds() - cpu_start;
    if (result != 0 || image->BodyLength() != 0x4000) {
      state.SkipWithError("the image was not read");
      return;
    }
    Report(state, link, wall, cpu);
  }
}

void ReadFullImageAt9600(benchmark::State& state) {
  C_SERIAL_LINK port(0, 9600);
  if (port.TakeStatus() & C_PORT_LINK::PORT_FAILED) {
    state.SkipWithError("COM1 (KPV_COM1) does not open");
    return;
  }
  C_COUNTING_LINK link(&port);
  C_RADIO_PROTOCOL protocol(&link);
  Measure(state, link, protocol);
}

BENCHMARK(ReadFullImageAt9600)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same read as the program makes it from its transfer window: the progress callback draws the
// bar on a window of a screen (headless, 100 x 30 cells) and runs the pending events before every
// block.
void ReadFullImageWithTheProgressWindow(benchmark::State& state) {
  C_SERIAL_LINK port(0, 9600);
  if (port.TakeStatus() & C_PORT_LINK::PORT_FAILED) {
    state.SkipWithError("COM1 (KPV_COM1) does not open");
    return;
  }
  UI_APPLICATION application(std::make_unique<UI_HEADLESS_DISPLAY>(100, 30), "kpv");
  auto* window = new UIW_WINDOW(0, 0, 57, 6, 0, 0, 0);
  auto* bar = new UIW_PROMPT();
  bar->relative = {2, 2, 51, 2};
  window->Add(bar);
  ui_window_manager->Center(window);
  ui_window_manager->Add(window);
  transfer_progress_prompt = bar;
  C_COUNTING_LINK link(&port);
  C_RADIO_PROTOCOL protocol(&link, transfer_progress);
  UI_JOB job;  // the transfer window's job, which the callback takes the events through
  Measure(state, link, protocol);
  transfer_progress_prompt = nullptr;
}

BENCHMARK(ReadFullImageWithTheProgressWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
