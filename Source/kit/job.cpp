#include "kit/job.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "kit/window_object.h"

// One thread that runs the calls handed to it, one after another.
class UI_JOB_WORKER {
 public:
  UI_JOB_WORKER() : thread_([this] { Loop(); }) {}
  // Runs the calls still waiting, then ends the thread.
  ~UI_JOB_WORKER() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
  }
  UI_JOB_WORKER(const UI_JOB_WORKER&) = delete;
  UI_JOB_WORKER& operator=(const UI_JOB_WORKER&) = delete;

  // Hands a call over; answers its ticket.
  std::uint64_t Add(std::function<void()> call) {
    std::uint64_t ticket = 0;
    {
      const std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
      ticket = ++added_;
    }
    work_.notify_one();
    return ticket;
  }
  // Waits at most `slice` for the call of the ticket to have run; true when it has.
  bool WaitFor(std::uint64_t ticket, std::chrono::milliseconds slice) {
    std::unique_lock lock(mutex_);
    return done_cv_.wait_for(lock, slice, [&] { return done_ >= ticket; });
  }
  bool Idle() {
    const std::lock_guard lock(mutex_);
    return done_ == added_;
  }

 private:
  void Loop() {
    for (;;) {
      std::function<void()> call;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stopping_ || !calls_.empty(); });
        if (calls_.empty()) return;
        call = std::move(calls_.front());
        calls_.pop_front();
      }
      call();
      call = nullptr;  // what the call holds is let go on this thread, before it counts as done
      {
        const std::lock_guard lock(mutex_);
        ++done_;
      }
      done_cv_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_cv_;
  std::deque<std::function<void()>> calls_;
  std::uint64_t added_ = 0;
  std::uint64_t done_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the members it uses are there
};

namespace {

// How often a job waiting for its worker takes the events.
constexpr std::chrono::milliseconds SLICE{20};

UI_JOB* running = nullptr;

// The workers of jobs that ended while a call of theirs still ran; each is joined once it is done.
// The end of the program does not wait for them: the list lives as long as the process.
std::vector<std::unique_ptr<UI_JOB_WORKER>>& leftovers() {
  static auto* workers = new std::vector<std::unique_ptr<UI_JOB_WORKER>>;
  return *workers;
}

void join_finished() {
  std::erase_if(leftovers(), [](const std::unique_ptr<UI_JOB_WORKER>& worker) { return worker->Idle(); });
}

}  // namespace

UI_JOB::UI_JOB(UI_WINDOW_OBJECT* window) : window_(window), outer_(running) { running = this; }

UI_JOB::~UI_JOB() {
  running = outer_;
  if (worker_ && !worker_->Idle()) leftovers().push_back(std::move(worker_));
  worker_.reset();
  join_finished();
  if (ui_event_manager && !kept_.empty()) ui_event_manager->PutFront(std::move(kept_));
}

UI_JOB* UI_JOB::Running() { return running; }

bool UI_JOB::TakeEvents() {
  UI_EVENT event;
  while (ui_event_manager && ui_event_manager->Get(event, false) == 0) {
    if (window_ && event.type == CMD_CANCEL && (!event.target || event.target == window_)) {
      cancelled_ = true;
    } else if (ui_draw_event(event.type)) {
      if (ui_window_manager) ui_window_manager->Event(event);
    } else if (ui_input_event(event.type)) {
      Input(event);
    } else {
      kept_.push_back(std::move(event));
    }
  }
  // Asked last: the window may have gone with the work's step or with the input it took here.
  if (window_.Gone()) cancelled_ = true;
  return !cancelled_;
}

void UI_JOB::Input(const UI_EVENT& event) {
  if (!window_ || !ui_window_manager || ui_window_manager->InputWindow() != window_) return;
  if (ui_mouse_event(event.type) && !ui_window_manager->ScreenRegion(window_).Overlap(event.position)) return;
  // Straight to the window: what the window manager does with input for no window (the exit
  // request, raw events for the windows behind) has no place while the job runs.
  window_->Event(event);
}

bool UI_JOB::Run(const std::function<bool()>& step) {
  while (TakeEvents() && step()) {
  }
  return !cancelled_;
}

UI_JOB::WAIT UI_JOB::Wait(std::function<void()> call, std::chrono::milliseconds limit) {
  if (!worker_) worker_ = std::make_unique<UI_JOB_WORKER>();
  const std::uint64_t ticket = worker_->Add(std::move(call));
  if (limit <= std::chrono::milliseconds(0)) return LATE;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const bool cancellable = !cancelled_;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (worker_->WaitFor(ticket, std::clamp(left, std::chrono::milliseconds(0), SLICE))) return ANSWERED;
    TakeEvents();
    // A call that answered while the events were taken has answered, Cancel or not.
    if (cancellable && cancelled_) return worker_->WaitFor(ticket, std::chrono::milliseconds(0)) ? ANSWERED : CANCELLED;
    if (std::chrono::steady_clock::now() >= deadline) return LATE;
  }
}
