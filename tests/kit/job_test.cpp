// Jobs: long work run in steps on the event loop. Between the steps what only draws runs, input
// reaches the job's window alone, Cancel for it ends the job, and the rest waits in its order; a
// call that may block runs on the job's worker while the job keeps taking the events.

#include "kit/job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/button.h"
#include "kit_fixture.h"

namespace {

// A window that notes the input and the program's events it hears.
class C_NOTING_WINDOW : public UIW_WINDOW {
 public:
  C_NOTING_WINDOW(int left, int top) : UIW_WINDOW(left, top, 30, 8) {}
  int Event(const UI_EVENT& event) override {
    if (ui_input_event(event.type) || event.type >= 20000) {
      seen.push_back(event.type);
      ++heard;
    }
    return UIW_WINDOW::Event(event);
  }
  std::vector<int> seen;
  std::atomic<int> heard{0};
};

// The job's window, in front of another one, with a Cancel button on its third line.
struct JOB_SCREEN {
  JOB_SCREEN() {
    kit.wm().exitFunction = [] {
      ++asked_to_exit;
      return L_EXIT;
    };
    asked_to_exit = 0;
    behind = new C_NOTING_WINDOW(40, 10);
    kit.wm().Add(behind);
    window = new C_NOTING_WINDOW(5, 2);
    cancel = new UIW_BUTTON("Cancel", CMD_CANCEL);
    cancel->relative = {2, 3, 11, 3};
    window->Add(cancel);
    kit.wm().Add(window);
    kit.Run();
    window->seen.clear();
  }
  UI_EVENT For(int type, UI_WINDOW_OBJECT* target) const {
    UI_EVENT event(type);
    event.target = target;
    return event;
  }
  // The events waiting on the queue, taken off it.
  std::vector<int> Waiting() {
    std::vector<int> types;
    UI_EVENT event;
    while (kit.em().Get(event, false) == 0) types.push_back(event.type);
    return types;
  }

  static inline int asked_to_exit = 0;
  HEADLESS_KIT kit{80, 25};
  C_NOTING_WINDOW* behind;
  C_NOTING_WINDOW* window;
  UIW_BUTTON* cancel;
};

// A gate a worker's call waits at until the test opens it.
struct GATE {
  void Open() {
    {
      const std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return open; });
  }
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
};

constexpr std::chrono::minutes NEVER{1};  // a failure guard only

}  // namespace

TEST(KitJob, BetweenStepsInputReachesItsWindowAloneAndTheRestRunsAfterItInOrder) {
  JOB_SCREEN s;
  // Waiting when the job starts: the program's events for the window behind and for none.
  s.kit.em().Put(s.For(30001, s.behind));
  s.kit.em().Put(UI_EVENT(30002));
  // Typed meanwhile: a letter, the exit request, a click on the window behind and one on the job's
  // window.
  s.kit.display->input = {letter('x'), key(L_EXIT_FUNCTION), click(45, 12), click(6, 3)};
  int steps = 0;
  {
    UI_JOB job(s.window);
    EXPECT_TRUE(job.Run([&] {
      EXPECT_EQ(UI_JOB::Running(), &job);  // for the work that knows nothing of its job
      if (++steps == 1) s.kit.em().Put(s.For(30003, s.behind));  // queued by the work itself
      return steps < 3;
    }));
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(UI_JOB::Running(), nullptr);
  EXPECT_EQ(s.window->seen, (std::vector<int>{E_KEY, L_EXIT_FUNCTION, L_BEGIN_SELECT}));
  EXPECT_TRUE(s.behind->seen.empty());
  EXPECT_EQ(JOB_SCREEN::asked_to_exit, 0);
  // What the program queued runs after the job, in its order; no input is left to replay.
  EXPECT_EQ(s.Waiting(), (std::vector<int>{30001, 30002, 30003}));
}

TEST(KitJob, CancelForItsWindowEndsTheJobBetweenTwoSteps) {
  enum CANCEL { ESCAPE, BUTTON, FOR_NO_WINDOW, FOR_THE_WINDOW_BEHIND };
  struct CASE {
    const char* what;
    bool window;  // the job has the window
    CANCEL cancel;
    int steps;
    std::vector<int> after;  // what waits once the job has ended
  } const cases[] = {
      {"Escape", true, ESCAPE, 1, {}},
      {"its Cancel button clicked", true, BUTTON, 1, {}},
      {"Cancel for no window", true, FOR_NO_WINDOW, 1, {}},
      {"Cancel for the window behind", true, FOR_THE_WINDOW_BEHIND, 3, {CMD_CANCEL}},
      {"Escape to a job without a window", false, ESCAPE, 3, {}},
      {"Cancel to a job without a window", false, FOR_NO_WINDOW, 3, {CMD_CANCEL}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    JOB_SCREEN s;
    const UI_REGION button = s.cancel->ScreenClip();
    const UI_EVENT cancel = c.cancel == ESCAPE                  ? key(L_CANCEL)
                            : c.cancel == BUTTON                ? click(button.left, button.top)
                            : c.cancel == FOR_THE_WINDOW_BEHIND ? s.For(CMD_CANCEL, s.behind)
                                                                : UI_EVENT(CMD_CANCEL);
    int steps = 0;
    bool done = false;
    {
      UI_JOB job(c.window ? s.window : nullptr);
      done = job.Run([&] {
        if (++steps == 1) s.kit.display->input.push_back(cancel);
        return steps < 3;
      });
      EXPECT_EQ(job.Cancelled(), !done);
    }
    EXPECT_EQ(done, c.steps == 3);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(s.Waiting(), c.after);
  }
}

// A job whose window is deleted (by its own work, or by input the window takes) ends before its
// next step, as a Cancel would end it; what waited still runs after it.
TEST(KitJob, AJobWhoseWindowIsDeletedStopsBeforeItsNextStep) {
  // A window that deletes itself when it hears a key.
  struct CLOSED_BY_A_KEY : C_NOTING_WINDOW {
    using C_NOTING_WINDOW::C_NOTING_WINDOW;
    int Event(const UI_EVENT& event) override {
      if (event.type != E_KEY) return C_NOTING_WINDOW::Event(event);
      delete this;
      return 0;
    }
  };
  enum DELETED { BEFORE_THE_FIRST_STEP, BY_A_STEP, BY_A_KEY_IT_TAKES };
  const struct {
    const char* what;
    DELETED deleted;
    int steps;  // run before the job ends (of 3)
  } cases[] = {
      {"deleted before the job runs", BEFORE_THE_FIRST_STEP, 0},
      {"deleted by the job's work", BY_A_STEP, 1},
      {"deleted by a key it takes", BY_A_KEY_IT_TAKES, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JOB_SCREEN s;
    auto* window = new CLOSED_BY_A_KEY(5, 2);
    s.kit.wm().Add(window);
    s.kit.Run();
    s.kit.em().Put(UI_EVENT(30001));  // the program's, for after the job
    int steps = 0;
    bool done = true;
    {
      UI_JOB job(window);
      if (c.deleted == BEFORE_THE_FIRST_STEP) delete window;
      done = job.Run([&] {
        if (++steps == 1 && c.deleted == BY_A_STEP) delete window;
        if (steps == 1 && c.deleted == BY_A_KEY_IT_TAKES) s.kit.display->input.push_back(letter('x'));
        return steps < 3;
      });
      EXPECT_TRUE(job.Cancelled());
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(s.kit.wm().First(), s.window);
    EXPECT_EQ(s.Waiting(), std::vector<int>{30001});
  }
}

TEST(KitJob, AWaitTakesTheEventsUntilTheCallAnswersACancelComesOrItsTimeIsUp) {
  JOB_SCREEN s;
  UI_JOB job(s.window);
  std::vector<std::string> calls;  // written by the worker, read once it has answered
  // The call answers once the letter typed meanwhile has reached the window: the events were taken
  // while it ran.
  s.kit.display->input = {letter('a')};
  EXPECT_EQ(job.Wait(
                [&] {
                  while (s.window->heard == 0) std::this_thread::yield();
                  calls.push_back("first");
                },
                NEVER),
            UI_JOB::ANSWERED);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  // A call that does not answer in its time is left to run alone.
  GATE late;
  EXPECT_EQ(job.Wait(
                [&] {
                  late.Pass();
                  calls.push_back("late");
                },
                std::chrono::milliseconds(1)),
            UI_JOB::LATE);
  // Escape during a wait ends it; the next call runs once the one left behind has ended.
  GATE cancelled;
  s.kit.display->input = {key(L_CANCEL)};
  EXPECT_EQ(job.Wait(
                [&] {
                  cancelled.Pass();
                  calls.push_back("cancelled");
                },
                NEVER),
            UI_JOB::CANCELLED);
  EXPECT_TRUE(job.Cancelled());
  late.Open();
  cancelled.Open();
  // Once cancelled, a call (taking the work back) is waited for to its end, the Cancel pressed
  // again and the keys typed meanwhile taken.
  s.kit.display->input = {key(L_CANCEL), letter('b')};
  const int heard = s.window->heard;
  EXPECT_EQ(job.Wait(
                [&] {
                  while (s.window->heard == heard) std::this_thread::yield();
                  calls.push_back("taken back");
                },
                NEVER),
            UI_JOB::ANSWERED);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late", "cancelled", "taken back"}));
}
