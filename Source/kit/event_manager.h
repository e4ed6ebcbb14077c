#pragma once
// The event manager: a queue of kit events fed by the program (Put) and by the devices (the
// display's keyboard and mouse input, timers), and the mouse image.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/event.h"

class UI_EVENT_MANAGER;
class UI_DISPLAY;

class UI_DEVICE {
 public:
  virtual ~UI_DEVICE() = default;
  // Puts the device's due events on the queue; `now` is the event manager's clock in ms.
  virtual void Poll(UI_EVENT_MANAGER& manager, std::int64_t now) = 0;
  // Milliseconds until the device has something to say, or -1 for never.
  virtual std::int64_t Due(std::int64_t now) const = 0;
};

// A timer: while on, it sends E_TIMER to its window once per period.
class UI_TIMER_DEVICE : public UI_DEVICE {
 public:
  explicit UI_TIMER_DEVICE(int period_ms) : period_(period_ms) {}
  void Poll(UI_EVENT_MANAGER& manager, std::int64_t now) override;
  std::int64_t Due(std::int64_t now) const override;
  // S_TIMER_ON / S_TIMER_OFF switch it; S_ADD_OBJECT / S_SUBTRACT_OBJECT register the window
  // that the event carries.
  void Event(const UI_EVENT& event, std::int64_t now);
  bool On() const { return on_; }

 private:
  int period_;
  bool on_ = false;
  std::int64_t next_ = 0;
  UI_OBJECT_HANDLE window_;
};

// Puts an event at the end of the queue of the running kit (ui_event_manager); nothing while
// there is none.
void ui_put_event(const UI_EVENT& event);

class UI_EVENT_MANAGER {
 public:
  explicit UI_EVENT_MANAGER(UI_DISPLAY* display = nullptr);
  ~UI_EVENT_MANAGER();

  // Takes the next event, passing over those whose target or object has gone. Answers 0 with an
  // event; -1 when there is none and `wait` is off; -2
  // when waiting and the input has ended (no display, or the terminal is gone). The display is
  // refreshed whenever the queue runs empty, whether the call waits or not.
  int Get(UI_EVENT& event, bool wait);
  // Puts an event at the end of the queue. Also from another thread (a job's worker), for an
  // event that names no object: the handles of one that does belong to the program's thread, and
  // such an event from another thread is not taken. Everything else is for the program's own
  // thread.
  void Put(const UI_EVENT& event);
  std::size_t Pending() const;
  // Puts the next key or mouse report that is already waiting at the display (none is waited
  // for) at the end of the queue; false when none was waiting. Work that only the last of many
  // keys needs can wait behind them so.
  bool TakeWaitingInput();
  // Takes every waiting event off the queue; puts events back in front of the queue, in order.
  // Events set aside so keep their handles: one whose target or object goes meanwhile is never
  // taken again (Get passes over it).
  std::deque<UI_EVENT> TakeAll();
  void PutFront(std::deque<UI_EVENT> events);

  void Add(UI_DEVICE* device);
  void Subtract(UI_DEVICE* device);

  // Sets a device's image; the mouse device (E_MOUSE_DEVICE) takes DM_VIEW or DM_WAIT.
  void DeviceImage(int device, int image);
  int MouseImage() const { return mouse_image_; }
  // How often the mouse image was set (the busy image is set again on every swallowed move).
  int MouseImageChanges() const { return mouse_image_changes_; }

  // The clock in ms that the devices run on; tests replace it.
  std::function<std::int64_t()> clock;

 private:
  void PollDevices();

  UI_DISPLAY* display_;
  mutable std::mutex queueLock_;
  std::deque<UI_EVENT> queue_;
  std::thread::id thread_;  // the program's thread, which made the event manager
  std::vector<UI_DEVICE*> devices_;
  int mouse_image_ = DM_VIEW;
  int mouse_image_changes_ = 0;
};
