#include "kit/event_manager.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <iterator>

#include "kit/display.h"
#include "kit/kit.h"

void UI_TIMER_DEVICE::Poll(UI_EVENT_MANAGER& manager, std::int64_t now) {
  if (!on_ || !window_ || now < next_) return;
  UI_EVENT tick(E_TIMER);
  tick.target = window_;
  manager.Put(tick);
  next_ = now + period_;
}

std::int64_t UI_TIMER_DEVICE::Due(std::int64_t now) const {
  if (!on_ || !window_) return -1;
  return std::max<std::int64_t>(0, next_ - now);
}

void UI_TIMER_DEVICE::Event(const UI_EVENT& event, std::int64_t now) {
  switch (event.type) {
    case S_TIMER_ON:
      on_ = true;
      next_ = now + period_;
      break;
    case S_TIMER_OFF:
      on_ = false;
      break;
    case S_ADD_OBJECT:
      window_ = event.object;
      break;
    case S_SUBTRACT_OBJECT:
      if (window_ == event.object) window_ = nullptr;
      break;
    default:
      break;
  }
}

UI_EVENT_MANAGER::UI_EVENT_MANAGER(UI_DISPLAY* display) : display_(display), thread_(std::this_thread::get_id()) {
  clock = []() {
    using namespace std::chrono;
    return static_cast<std::int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
}

UI_EVENT_MANAGER::~UI_EVENT_MANAGER() = default;

void ui_put_event(const UI_EVENT& event) {
  if (ui_event_manager) ui_event_manager->Put(event);
}

void UI_EVENT_MANAGER::Put(const UI_EVENT& event) {
  const bool names = event.target.Get() || event.object.Get() || event.Gone();
  if (names && std::this_thread::get_id() != thread_) {
    assert(!"an event from another thread names an object");
    return;
  }
  const std::lock_guard lock(queueLock_);
  queue_.push_back(event);
}

std::size_t UI_EVENT_MANAGER::Pending() const {
  const std::lock_guard lock(queueLock_);
  return queue_.size();
}

bool UI_EVENT_MANAGER::TakeWaitingInput() {
  if (!display_) return false;
  const std::size_t before = Pending();
  display_->Poll(*this, false, 0);
  return Pending() > before;
}

std::deque<UI_EVENT> UI_EVENT_MANAGER::TakeAll() {
  std::deque<UI_EVENT> taken;
  const std::lock_guard lock(queueLock_);
  taken.swap(queue_);
  return taken;
}

void UI_EVENT_MANAGER::PutFront(std::deque<UI_EVENT> events) {
  const std::lock_guard lock(queueLock_);
  events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.swap(events);
}

void UI_EVENT_MANAGER::Add(UI_DEVICE* device) {
  if (device && std::find(devices_.begin(), devices_.end(), device) == devices_.end()) devices_.push_back(device);
}

void UI_EVENT_MANAGER::Subtract(UI_DEVICE* device) {
  devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
}

void UI_EVENT_MANAGER::DeviceImage(int device, int image) {
  if (device != E_MOUSE_DEVICE) return;
  mouse_image_ = image;
  ++mouse_image_changes_;
  if (display_) display_->MouseImage(image);
}

void UI_EVENT_MANAGER::PollDevices() {
  const std::int64_t now = clock();
  // A device may remove itself while it is polled: walk a copy.
  const std::vector<UI_DEVICE*> devices = devices_;
  for (UI_DEVICE* device : devices) device->Poll(*this, now);
}

int UI_EVENT_MANAGER::Get(UI_EVENT& event, bool wait) {
  for (;;) {
    PollDevices();
    if (Pending() == 0 && display_) {
      if (!wait) {
        display_->Poll(*this, false, 0);
        // A program that drains the queue while it works (a transfer showing its progress) keeps
        // the screen up to date too.
        if (Pending() == 0) display_->Refresh();
      } else {
        display_->Refresh();  // the screen is drawn whenever the program runs out of work
        int timeout = -1;
        const std::int64_t now = clock();
        for (UI_DEVICE* device : devices_) {
          const std::int64_t due = device->Due(now);
          if (due >= 0 && (timeout < 0 || due < timeout)) timeout = static_cast<int>(due);
        }
        if (!display_->Poll(*this, true, timeout) && Pending() == 0) return -2;
      }
      PollDevices();
    }
    {
      const std::lock_guard lock(queueLock_);
      while (!queue_.empty()) {
        event = std::move(queue_.front());
        queue_.pop_front();
        if (!event.Gone()) return 0;  // one whose window or object went while it waited is nobody's
      }
    }
    if (!wait) return -1;
    if (!display_) return -2;
  }
}
