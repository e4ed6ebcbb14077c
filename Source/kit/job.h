#pragma once
// A job: long work that keeps the program in it (a print, a radio transfer), run on the event loop
// in steps. Between two steps the job takes the events that wait:
//  - what only draws (ui_draw_event) runs, so that the screen stays drawn and follows a resized
//    terminal;
//  - the user's input (ui_input_event) reaches the job's window alone, keys while it is the
//    input window and clicks inside it; all other input is dropped, and a job without a window
//    drops it all;
//  - Cancel for the job's window (CMD_CANCEL for it or for no window) ends the job;
//  - everything else waits, in its order, and goes back to the front of the queue when the job
//    ends: what the program had queued runs after the job, and no key typed meanwhile reaches a
//    form afterwards. An event kept so whose window or object is deleted meanwhile is dropped.
// Work that knows nothing of its job (a progress callback deep in a transfer) takes the events
// through the job running.
//
// A call that may block (an exchange with another process) runs on the job's worker thread while
// the job waits for it in short slices, taking the events between them, until the call has
// answered, a Cancel comes or the time allowed has passed. A call left so runs to its end alone,
// and the job's later calls run after it, in order, on the same thread: what a call hands to the
// next (a connection, a document) is never used by two threads at once. A worker still busy
// when its job ends finishes alone; the kit joins it once it is done, and the end of the program
// does not wait for it.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "kit/event.h"
#include "kit/object_handle.h"

// Events that change nothing but the screen: they run while a job keeps the program in it.
inline bool ui_draw_event(int type) {
  switch (type) {
    case S_REDISPLAY:
    case S_DRAW_OBJECT:
    case S_CREATE:
    case S_CHANGED:
    case S_REGION_NEW:
    case S_REGION_OLD:
    case S_REGION_NOTED:
    case E_TIMER:
      return true;
    default:
      return false;
  }
}

// The user's input: keys, clicks, the wheel, the exit request and raw system events.
inline bool ui_input_event(int type) { return type == E_SYSTEM || type == E_KEY || (type >= L_EXIT && type <= L_WHEEL); }

class UI_JOB_WORKER;

class UI_JOB {
 public:
  // Input and Cancel come from the window; with none, input is dropped and nothing cancels. A
  // window that is deleted while the job runs cancels it.
  explicit UI_JOB(UI_WINDOW_OBJECT* window = nullptr);
  // Hands the events kept back to the front of the queue.
  ~UI_JOB();
  UI_JOB(const UI_JOB&) = delete;
  UI_JOB& operator=(const UI_JOB&) = delete;

  // Takes the events waiting, as above; false once the job is cancelled.
  bool TakeEvents();
  // Runs the step, taking the events before each run, until it answers false or the job is
  // cancelled; false when it was cancelled.
  bool Run(const std::function<bool()>& step);

  enum WAIT { ANSWERED, CANCELLED, LATE };
  // Runs the call on the worker and waits for it as above. CANCELLED only when the Cancel comes
  // during the wait: once the job is cancelled, a call (taking its work back) is waited for until
  // it answers or its time is up. A limit of 0 hands the call over without waiting.
  WAIT Wait(std::function<void()> call, std::chrono::milliseconds limit);

  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

  // The innermost job running, or null.
  static UI_JOB* Running();

 private:
  void Input(const UI_EVENT& event);

  UI_OBJECT_HANDLE window_;
  bool cancelled_ = false;
  std::deque<UI_EVENT> kept_;
  std::unique_ptr<UI_JOB_WORKER> worker_;
  UI_JOB* outer_;
};
