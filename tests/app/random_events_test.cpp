// Random events: the whole program, started as its main routine starts it, on a headless display
// over the real language files and with the simulated radio on a pseudo-terminal as COM1, driven
// by input drawn from a seed: typed characters (Chinese among them), the moving, editing and
// function keys, mouse presses, releases, drags and the wheel where the windows and their objects
// lie, terminal resizes and menu choices. Each step is made when the program asks for input, so
// that keys and clicks also arrive inside modal runs, message boxes and jobs (radio transfers,
// prints). Most seeds load data first: File New (the network list), a read of the radio's trunked
// and conventional personalities, or the data that open the variants of the forms; in some the
// radio answers a few commands badly. After the step budget the input ends, which ends every modal
// run and the main loop.
//
// A sanitizer's report, a crash or a step that never returns (the watchdog: no step for a minute)
// fails the run with its seed and the steps so far. The variables choose the run:
//   KPV_RANDOM_EVENTS_SEEDS=n  seeds 1 to n (6 by default: the short run among the tests)
//   KPV_RANDOM_EVENTS_SEED=n   that seed alone, to replay a failure
//   KPV_RANDOM_EVENTS_STEPS=n  the steps of each seed (400 by default)
// A replay takes the same steps as long as the radio and the print answer as fast as before: the
// steps that arrive during a job depend on how often it asks for input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/file_dialogs.h"
#include "kit/international.h"
#include "kit/job.h"
#include "kit/message_box.h"
#include "main_window_fixture.h"
#include "radio/codeplug_file.h"
#include "radio_image_fixture.h"
#include "sim/radio_simulator.h"

#if defined(__SANITIZE_ADDRESS__)
#define KPV_RANDOM_EVENTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KPV_RANDOM_EVENTS_SANITIZED 1
#endif
#endif
#ifdef KPV_RANDOM_EVENTS_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;

long setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// The run so far, kept apart from the run's objects: a sanitizer's report, a signal or the
// watchdog may print it at any moment.
struct RUN_LOG {
  std::mutex lock;
  unsigned seed = 0;
  std::vector<std::string> steps;
  std::atomic<std::int64_t> lastStep{0};  // ms on the steady clock
  std::atomic<bool> running{false};
} run_log;

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void write_out(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// Prints the seed, the command that replays it and every step taken; the lock may be held by the
// thread that failed, so it is only tried.
void report_run(const char* why) {
  const bool locked = run_log.lock.try_lock();
  write_out(std::string("\nRandomEvents: ") + why + " in seed " + std::to_string(run_log.seed) + " after " +
            std::to_string(run_log.steps.size()) + " steps. Replay:\n  KPV_RANDOM_EVENTS_SEED=" + std::to_string(run_log.seed) +
            " KPV_RANDOM_EVENTS_STEPS=" + std::to_string(run_log.steps.size()) +
            " build/tests/test_app --gtest_filter='RandomEvents.*'\nThe steps:\n");
  for (const std::string& step : run_log.steps) write_out(step + "\n");
  if (locked) run_log.lock.unlock();
}

// Prints the run when a sanitizer's report or a crash ends the process (on) or no more (off).
#ifdef KPV_RANDOM_EVENTS_SANITIZED
void on_death() {
  if (run_log.running) report_run("a sanitizer's report");
}
void report_failures(bool on) { __sanitizer_set_death_callback(on ? on_death : nullptr); }
#else
void on_signal(int signal) {
  if (run_log.running) report_run("a crash");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
void report_failures(bool on) {
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, on ? on_signal : SIG_DFL);
}
#endif

// Aborts the process when the run takes no step for a minute: a step that never returned, or a
// program that does not end once its input has.
class WATCHDOG {
 public:
  WATCHDOG() : thread_([this] { Watch(); }) {}
  ~WATCHDOG() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  static constexpr std::int64_t LIMIT_MS = 60000;
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_; })) {
      if (run_log.running && now_ms() - run_log.lastStep > LIMIT_MS) {
        report_run("no step for a minute");
        std::abort();
      }
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// A printer that takes every job and prints nowhere.
class NULL_PRINTER : public PRINTER {
  class JOB : public PRINT_JOB {
   public:
    bool Write(std::string_view) override { return true; }
    bool Finish() override { return true; }
    void Cancel() override {}
    const std::string& Reason() const override { return reason_; }

   private:
    std::string reason_;
  };

 public:
  DESTINATION DefaultDestination() override { return {"random", 60, {}}; }
  std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION&, const std::string&, std::string&) override {
    return std::make_unique<JOB>();
  }
};

std::string name_of(const UI_WINDOW_OBJECT* object) {
  if (dynamic_cast<const UIW_MESSAGE_BOX*>(object)) return "message box";
  return object->stringID.empty() ? std::string(object->ClassName()) : object->stringID;
}

// The objects that show, with a cell of the screen each.
void shown_objects(UI_WINDOW_OBJECT* object, std::vector<UI_WINDOW_OBJECT*>& found) {
  if (object->Hidden() || object->ScreenClip().Empty()) return;
  found.push_back(object);
  for (UI_WINDOW_OBJECT* child = object->FirstShown(); child; child = object->NextShown(child)) shown_objects(child, found);
}

// The menu items of the main window that may be chosen now, each with its command.
void menu_choices(UI_WINDOW_OBJECT* object, std::vector<UI_WINDOW_OBJECT*>& found) {
  for (UI_WINDOW_OBJECT* child = object->First(); child; child = child->Next()) {
    if (child->TypeID() == ID::WINDOW) continue;  // a form's objects are no menu's
    if (child->stringID.starts_with("WFM_") && child->value != 0 && !child->IsDisabled()) found.push_back(child);
    menu_choices(child, found);
  }
}

struct KEY {
  const char* name;
  int type;
  int modifiers = 0;
};
const KEY kKeys[] = {
    {"Tab", L_NEXT},         {"Shift-Tab", L_PREVIOUS},  {"Up", L_UP},           {"Down", L_DOWN},
    {"Left", L_LEFT},        {"Right", L_RIGHT},         {"Enter", L_SELECT},    {"Escape", L_CANCEL},
    {"F1", CMD_HELP},        {"F10", L_MENU},            {"Ctrl-F10", L_MENU, KM_CTRL},
    {"PgUp", L_PGUP},        {"PgDn", L_PGDN},           {"Home", L_HOME},       {"End", L_END},
    {"Backspace", L_BACKSPACE}, {"Delete", L_DELETE},    {"Insert", L_INSERT},   {"Shift-Down", L_DOWN, KM_SHIFT},
    {"Ctrl-Right", L_RIGHT, KM_CTRL},
};
// Typed characters beyond ASCII: Chinese of the window file's encoding, and one it has no form for.
const char32_t kWideCharacters[] = {U'中', U'文', U'电', U'台', U'组', U'号', U'\U0001F600'};

// The headless display whose input is the random steps of a seed, made one at a time as the
// program asks for input. Message boxes take the same input as every window.
class C_RANDOM_DISPLAY : public UI_HEADLESS_DISPLAY {
 public:
  C_RANDOM_DISPLAY(unsigned seed, int budget, int columns, int lines)
      : UI_HEADLESS_DISPLAY(columns, lines), random_(seed), budget_(budget) {
    scriptedBoxes = false;
  }

  bool Poll(UI_EVENT_MANAGER& manager, bool wait, int) override {
    NoteWindows();
    if (Taken() >= budget_) return false;  // the input has ended
    if (Prelude(manager, wait)) return true;
    // While the program works, keys and clicks come now and then.
    if (!wait && Below(4) != 0) return true;
    if (pending_.empty()) Plan();
    manager.Put(pending_.front().event);
    Log(pending_.front().what);
    pending_.pop_front();
    return true;
  }
  void ModalStart(UI_WINDOW_OBJECT&) override {}

  // A step: an event, or for the prelude work done while the program waits for input (loading
  // data as a file dialog does), with what it stands for.
  struct STEP {
    UI_EVENT event;
    std::string what;
    std::function<void()> work = nullptr;
  };
  // Steps to start with; message boxes are answered OK until the program waits for input with
  // none shown.
  std::deque<STEP> prelude;
  std::set<std::string> windowsSeen;

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  static int Taken() {
    const std::lock_guard lock(run_log.lock);
    return static_cast<int>(run_log.steps.size());
  }
  void Log(const std::string& what) {
    UI_WINDOW_OBJECT* input = windowManager ? windowManager->InputWindow() : nullptr;
    const std::lock_guard lock(run_log.lock);
    run_log.steps.push_back(std::to_string(run_log.steps.size() + 1) + " " + what + " [" + (input ? name_of(input) : "-") +
                            (UI_JOB::Running() ? ", job" : "") + "]");
    run_log.lastStep = now_ms();
  }
  void NoteWindows() {
    if (!windowManager) return;
    for (UI_WINDOW_OBJECT* window : windowManager->Stacking()) {
      windowsSeen.insert(name_of(window));
      for (UI_WINDOW_OBJECT* child = window->First(); child; child = child->Next()) {
        if (child->TypeID() == ID::WINDOW) windowsSeen.insert(name_of(child));
      }
    }
  }

  bool Prelude(UI_EVENT_MANAGER& manager, bool wait) {
    if (!inPrelude_) return false;
    if (auto* box = dynamic_cast<UIW_MESSAGE_BOX*>(windowManager->InputWindow())) {
      UI_EVENT ok(CMD_OK);
      ok.target = box;
      manager.Put(ok);
      Log("OK to the box \"" + ui_to_utf8(box->message.substr(0, 60)) + "\"");
      return true;
    }
    if (!prelude.empty()) {
      const STEP step = prelude.front();
      // Data are loaded while the main window waits for input, as after a file dialog.
      if (!step.work || (wait && windowManager->InputWindow() == main_window)) {
        prelude.pop_front();
        Log(step.what);
        if (step.work) {
          step.work();  // it may show message boxes: this display answers them meanwhile
        } else {
          manager.Put(step.event);
        }
        return true;
      }
      if (wait) prelude.clear();  // the main window does not wait: the run goes on without the data
    }
    if (!wait) return true;  // the loading is still at work
    inPrelude_ = false;
    return false;
  }

  // Plans the next step: one event, or the events of a click or a drag.
  void Plan() {
    const int kind = Below(100);
    if (kind < 18 && MenuChoice()) return;
    if (kind < 25) return Close();
    if (kind < 55) return Key();
    if (kind < 90) return Mouse();
    if (kind < 97) return Wheel();
    const int columns = 80 + Below(81), lines = 24 + Below(27);
    UI_EVENT resized(S_REDISPLAY);  // as the terminal reports a new size: the grid follows at once
    Resize(columns, lines);
    Add(resized, "resize " + std::to_string(columns) + "x" + std::to_string(lines));
  }
  void Add(const UI_EVENT& event, const std::string& what) { pending_.push_back({event, what}); }

  // A menu item chosen, as the menu posts its command: only while the main window takes the input.
  bool MenuChoice() {
    if (!main_window || windowManager->InputWindow() != main_window || windowManager->Modal() || UI_JOB::Running()) return false;
    std::vector<UI_WINDOW_OBJECT*> items;
    menu_choices(main_window, items);
    if (items.empty()) return false;
    UI_WINDOW_OBJECT* item = items[Below(static_cast<int>(items.size()))];
    if (item->value == CMD_EXIT && Below(40) != 0) return false;  // seldom: a run that ends early does little
    Add(UI_EVENT(static_cast<int>(item->value)), "menu " + item->stringID);
    return true;
  }

  // The window that takes the input (or the current form) closed as a user closes one: Escape, or
  // a click on its OK, Cancel or Close button.
  void Close() {
    std::vector<UI_WINDOW_OBJECT*> buttons;
    if (UI_WINDOW_OBJECT* input = windowManager->InputWindow()) shown_objects(input, buttons);
    std::erase_if(buttons, [](const UI_WINDOW_OBJECT* o) {
      return o->stringID != "BTN_OK" && o->stringID != "BTN_CANCEL" && o->stringID != "BTN_CLOSE";
    });
    if (buttons.empty() || Below(3) == 0) return Add(UI_EVENT(L_CANCEL), "Escape");
    const UI_WINDOW_OBJECT* button = buttons[Below(static_cast<int>(buttons.size()))];
    const UI_POSITION at = Cell(*button);
    Mouse(L_BEGIN_SELECT, at, 1, "press " + Where(name_of(button), at));
    Mouse(L_END_SELECT, at, 0, "release");
  }

  void Key() {
    const int kind = Below(100);
    UI_EVENT event(E_KEY);
    std::string what;
    if (Below(4000) == 0) {
      event = UI_EVENT(L_EXIT_FUNCTION);
      what = "Ctrl-Q";
    } else if (kind < 45) {
      const KEY& key = kKeys[Below(static_cast<int>(std::size(kKeys)))];
      event = UI_EVENT(key.type);
      event.modifiers = key.modifiers;
      what = key.name;
    } else if (kind < 88) {
      // Digits, letters and the rest of ASCII, digits most often: the forms hold numbers.
      event.character = static_cast<char32_t>(Below(3) == 0 ? '0' + Below(10) : 0x20 + Below(0x5F));
      event.key = static_cast<int>(event.character);
      what = std::string("'") + static_cast<char>(event.character) + "'";
    } else if (kind < 95) {
      event.character = kWideCharacters[Below(static_cast<int>(std::size(kWideCharacters)))];
      std::uint16_t code = 0;
      event.key = ui_char_to_code(event.character, code) ? code : 0;
      what = "U+" + std::to_string(static_cast<unsigned>(event.character));
    } else {
      event.key = 'a' + Below(26);
      event.character = static_cast<char32_t>(event.key);
      event.modifiers = KM_ALT;
      what = std::string("Alt-") + static_cast<char>(event.key);
    }
    Add(event, what);
  }

  // A cell of an object that shows, most often one of the window that takes the input, and there
  // a button half the time; now and then any cell of the screen. `what` names it.
  UI_POSITION Target(std::string& what) {
    std::vector<UI_WINDOW_OBJECT*> objects;
    UI_WINDOW_OBJECT* input = windowManager->InputWindow();
    if (input && Below(4) != 0) {
      shown_objects(input, objects);
      if (Below(2) == 0) std::erase_if(objects, [](const UI_WINDOW_OBJECT* o) { return o->TypeID() != ID::BUTTON; });
    }
    if (objects.empty()) {
      for (UI_WINDOW_OBJECT* window : windowManager->Stacking()) shown_objects(window, objects);
    }
    if (objects.empty() || Below(20) == 0) {
      const UI_POSITION at{Below(Columns()), Below(Lines())};
      what = Where("anywhere", at);
      return at;
    }
    const UI_WINDOW_OBJECT* object = objects[Below(static_cast<int>(objects.size()))];
    const UI_POSITION at = Cell(*object);
    what = Where(name_of(object), at);
    return at;
  }
  UI_POSITION Cell(const UI_WINDOW_OBJECT& object) {
    const UI_REGION clip = object.ScreenClip();
    return {clip.left + Below(clip.Width()), clip.top + Below(clip.Height())};
  }
  static std::string Where(const std::string& name, UI_POSITION at) {
    return name + " " + std::to_string(at.column) + "," + std::to_string(at.line);
  }
  void Mouse(int type, UI_POSITION at, long data, const std::string& what) {
    UI_EVENT event(type, data);
    if (type == E_SYSTEM) event.raw = WM_MOUSEMOVE;
    event.position = at;
    Add(event, what);
  }
  void Mouse() {
    std::string what;
    UI_POSITION at = Target(what);
    const int kind = Below(100);
    if (kind < 65) {
      Mouse(L_BEGIN_SELECT, at, 1, "press " + what);
      Mouse(L_END_SELECT, at, 0, "release");
    } else if (kind < 75) {
      Mouse(L_BEGIN_SELECT, at, 1, "press " + what);
      Mouse(L_END_SELECT, at, 0, "release");
      Mouse(L_BEGIN_SELECT, at, 2, "double press");
      Mouse(L_END_SELECT, at, 0, "release");
    } else if (kind < 88) {
      Mouse(L_BEGIN_SELECT, at, 1, "press " + what + " to drag");
      for (int moves = 1 + Below(4); moves > 0; --moves) {
        at = {std::clamp(at.column + Below(9) - 4, 0, Columns() - 1), std::clamp(at.line + Below(5) - 2, 0, Lines() - 1)};
        Mouse(L_CONTINUE_SELECT, at, 0, Where("drag to", at));
      }
      Mouse(L_END_SELECT, at, 0, "release");
    } else if (kind < 93) {
      Mouse(L_BEGIN_SELECT, at, 1, "press alone " + what);
    } else if (kind < 96) {
      Mouse(L_END_SELECT, at, 0, "release alone " + what);
    } else {
      Mouse(E_SYSTEM, at, 0, "move to " + what);
    }
  }
  void Wheel() {
    std::string what;
    const UI_POSITION at = Target(what);
    const long way = Below(2) == 0 ? -1 : 1;
    Mouse(L_WHEEL, at, way, std::string("wheel ") + (way < 0 ? "up " : "down ") + what);
  }

  std::mt19937 random_;
  int budget_;
  bool inPrelude_ = true;
  std::deque<STEP> pending_;  // the rest of a click or a drag
};

// The program's process-wide settings that a run changes, put back after it, and the ports it set
// unset.
struct PROGRAM_SETTINGS_GUARD {
  ~PROGRAM_SETTINGS_GUARD() {
    for (const char* port : {"KPV_COM1", "KPV_COM2", "KPV_COM3", "KPV_COM4"}) ::unsetenv(port);
  }
  C_APP_STATE_GUARD state;
};

// Files to open: a complete image, a network and a personality.
void write_codeplug_files(const std::string& directory) {
  fs::create_directory(directory);
  radio_data::load_document(5);
  const std::pair<const char*, int> files[] = {
      {"RADIO.RAD", FILE_TYPE::COMPLETE}, {"network.net", FILE_TYPE::NETWORK}, {"one.per", FILE_TYPE::PERSONALITY}};
  for (const auto& [name, type] : files) {
    EXPECT_EQ(save_codeplug_file(posix_file_system(), directory + "/" + name, type, &edit_codeplug, "random events"), 0);
  }
  edit_codeplug.Reset();
  reference_codeplug = edit_codeplug;
}

// The data a run starts from (by number): none, the network list (File New), the radio's (a
// read), the radio's at the later version (its own variants of the forms), or a data set that
// opens the variants of other families and numberings.
std::deque<C_RANDOM_DISPLAY::STEP> start_steps(unsigned start) {
  std::deque<C_RANDOM_DISPLAY::STEP> steps;
  if (start > 0) steps.push_back({UI_EVENT(L_SELECT), "Enter"});
  if (start == 1) steps.push_back({UI_EVENT(W_FILE_NEW), "File New"});
  if (start == 2) steps.push_back({UI_EVENT(W_RADIO_READ_ALL), "read the whole radio"});
  if (start == 3) {
    steps.push_back({{}, "load the radio's data at version 15", [] {
                       radio_data::load_document(5);
                       edit_codeplug.header.SetVersion(15);
                       reference_codeplug = edit_codeplug;
                       main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "radio.rad", 15);
                     }});
  }
  if (start >= 4) {
    const WINDOW_DATA_SET& set = kWindowDataSets[start - 4];
    steps.push_back({{}, std::string("load ") + set.what, [&set] { load_window_data(set); }});
    if (set.conventional) steps.push_back({UI_EVENT(CMD_NEXT_PERSONALITY), "next personality"});
  }
  return steps;
}

// The radio's faults on the line, one of which a run may meet.
constexpr SIM_FAULT_KIND kLineFaults[] = {
    SIM_FAULT_KIND::NO_ECHO,       SIM_FAULT_KIND::CORRUPT_ECHO, SIM_FAULT_KIND::NO_ACK,       SIM_FAULT_KIND::NAK,
    SIM_FAULT_KIND::WRITE_REFUSED, SIM_FAULT_KIND::REFUSED,      SIM_FAULT_KIND::WRONG_LENGTH, SIM_FAULT_KIND::BAD_CHECKSUM,
    SIM_FAULT_KIND::STALL,         SIM_FAULT_KIND::SILENT,       SIM_FAULT_KIND::OVERLONG,     SIM_FAULT_KIND::EMPTY_FRAME};

// Runs the program on the input of a seed; notes the windows it showed.
void run_seed(unsigned seed, int budget, std::set<std::string>& windowsSeen) {
  PROGRAM_SETTINGS_GUARD settings;
  const int family = radio_family;  // the simulated radio's image is made with its own
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  radio_data::load_radio(sim, 5);
  C_TEST_DIRECTORY dir;
  copy_language_files(dir);
  const std::string radios = dir.File("radios");
  write_codeplug_files(radios);
  radio_family = family;
  // COM1 is the simulated radio; the other ports lead nowhere.
  ::setenv("KPV_COM1", sim.DevicePath().c_str(), 1);
  for (const char* port : {"KPV_COM2", "KPV_COM3", "KPV_COM4"}) ::setenv(port, dir.File("no_port").c_str(), 1);

  std::mt19937 setup(seed);
  // In a third of the seeds the radio answers a few commands badly, somewhere in the run.
  if (setup() % 3 == 0) {
    sim.AddFault({kLineFaults[setup() % std::size(kLineFaults)], -1, 1 + static_cast<int>(setup() % 3), static_cast<int>(setup() % 60)});
  }
  sim.Start();
  {
    CONFIG_NOTICES notices;
    C_CONFIG config(dir.path, notices);
    config.SetLanguage(setup() % 2 ? "en" : "ch");
    config.SetDataPath(radios);
  }
  C_APP_CONTEXT context;
  NULL_PRINTER printer;
  context.printer = &printer;
  context.place_sources.root = dir.path;
  context.place_sources.home = radios;
  context.place_sources.media_roots.clear();
  context.place_sources.mounted = [](const std::string&) { return false; };
  auto screen = std::make_unique<C_RANDOM_DISPLAY>(seed, budget, 80 + static_cast<int>(setup() % 81), 24 + static_cast<int>(setup() % 27));
  C_RANDOM_DISPLAY& display = *screen;
  display.prelude = start_steps(setup() % (4 + std::size(kWindowDataSets)));
  {
    const std::lock_guard lock(run_log.lock);
    run_log.seed = seed;
    run_log.steps.clear();
    run_log.lastStep = now_ms();
  }
  run_log.running = true;
  int answer = -1;
  {
    UI_APPLICATION application(std::move(screen), dir.File("kpv"));
    answer = application_main(application, context);
    windowsSeen.insert(display.windowsSeen.begin(), display.windowsSeen.end());
  }
  run_log.running = false;
  sim.Stop();
  EXPECT_EQ(answer, 0) << "seed " << seed;
}

}  // namespace

TEST(RandomEvents, TheProgramTakesRandomInputWithoutFault) {
  const long steps = setting("KPV_RANDOM_EVENTS_STEPS", 400);
  const long one = setting("KPV_RANDOM_EVENTS_SEED", 0);
  const long first = one > 0 ? one : 1, last = one > 0 ? one : setting("KPV_RANDOM_EVENTS_SEEDS", 6);
  report_failures(true);
  WATCHDOG watchdog;
  std::set<std::string> windowsSeen;
  for (long seed = first; seed <= last; ++seed) {
    run_seed(static_cast<unsigned>(seed), static_cast<int>(steps), windowsSeen);
    if (::testing::Test::HasFailure()) {
      report_run("a failure");
      break;
    }
  }
  report_failures(false);
  std::string shown;
  for (const std::string& name : windowsSeen) shown += " " + name;
  std::printf("RandomEvents: seeds %ld to %ld, %ld steps each; %zu windows shown:%s\n", first, last, steps, windowsSeen.size(), shown.c_str());
}
