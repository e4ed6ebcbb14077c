// What the kit does when a call deletes an object that a caller still points at: handles cleared
// by the object's deletion, and the events that name an object, wherever they wait, handed on to
// nobody once it has gone, also when a new object takes the place in memory the old one had.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/job.h"
#include "kit/prompt.h"
#include "kit/table.h"
#include "kit/vt_list.h"
#include "kit_fixture.h"

namespace {

// An object of a kit class that, on one event type, runs an action in place of its own handling
// (the action may delete the object, or others) and answers what the action answers.
template <typename BASE>
struct HOOKED : BASE {
  using BASE::BASE;
  int Event(const UI_EVENT& event) override {
    if (event.type != when || !act) return BASE::Event(event);
    const std::function<int(UI_WINDOW_OBJECT*)> run = act;  // the object may go while it runs
    return run(this);
  }
  int when = 0;
  std::function<int(UI_WINDOW_OBJECT*)> act;
};
using HOOKED_BUTTON = HOOKED<UIW_BUTTON>;
using HOOKED_WINDOW = HOOKED<UIW_WINDOW>;

template <typename T>
T* placed(T* object, int left, int top, int right, int bottom) {
  object->relative = {left, top, right, bottom};
  return object;
}

int deletes_itself(UI_WINDOW_OBJECT* object) {
  delete object;
  return 0;
}

TEST(KitOwnership, AHandleIsClearedWhenItsObjectGoesAndCostsItNothingOnceGone) {
  auto parent = std::make_unique<UIW_WINDOW>(0, 0, 20, 5);
  auto* child = parent->Add(new UIW_BUTTON("child", 0));
  auto* other = parent->Add(new UIW_BUTTON("other", 0));
  UI_OBJECT_HANDLE first(child);
  UI_OBJECT_HANDLE copy = first;
  UI_OBJECT_HANDLE moved(child);
  {
    const UI_OBJECT_HANDLE short_lived(child);  // leaves the object's watchers as it goes
  }
  moved.Reset(other);
  UI_OBJECT_HANDLE reassigned;
  reassigned = copy;
  EXPECT_EQ(first.Get(), child);
  EXPECT_EQ(reassigned.Get(), child);
  delete child;
  EXPECT_FALSE(first);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(reassigned);
  EXPECT_EQ(moved.Get(), other);
  // The children go with their parent, and so do the handles on them.
  UI_OBJECT_HANDLE window(parent.get());
  parent.reset();
  EXPECT_FALSE(moved);
  EXPECT_FALSE(window);
}

// Each case sets up a window whose objects delete one another while an event or a focus move
// runs; what the kit does next never reaches the deleted object (the sanitizer run reports it if
// it does), and the window goes on working.
TEST(KitOwnership, AnObjectDeletedByTheCallItIsInIsNotFollowed) {
  struct CASE {
    const char* name;
    std::function<void(HEADLESS_KIT& kit, UIW_WINDOW& window)> run;
  };
  const CASE cases[] = {
      {"the object losing the focus deletes the one gaining it",
       [](HEADLESS_KIT&, UIW_WINDOW& window) {
         auto* gaining = window.Add(new UIW_BUTTON("gaining", 0));
         auto* losing = new HOOKED_BUTTON("losing", 0);
         window.Add(losing);
         window.MakeCurrent(losing);
         losing->when = S_NON_CURRENT;
         losing->act = [gaining](UI_WINDOW_OBJECT*) {
           delete gaining;
           return 0;
         };
         window.MakeCurrent(gaining);
         EXPECT_EQ(window.Count(), 1);
       }},
      {"a child window deletes itself as it becomes current",
       [](HEADLESS_KIT&, UIW_WINDOW& window) {
         auto* child = new HOOKED_WINDOW(1, 1, 10, 4);
         window.Add(child);
         window.Add(new UIW_BUTTON("stays", 0));
         window.MakeCurrent(window.Last());
         child->when = S_CURRENT;
         child->act = deletes_itself;
         window.MakeCurrent(child);
         EXPECT_EQ(window.Count(), 1);
       }},
      {"a child window deletes itself as it is added",
       [](HEADLESS_KIT&, UIW_WINDOW& window) {
         auto* child = new HOOKED_WINDOW(1, 1, 10, 4);
         child->when = S_INITIALIZE;
         child->act = deletes_itself;
         window.Add(child);
         EXPECT_EQ(window.Count(), 0);
       }},
      {"a child window deletes itself as its frame closes it",
       [](HEADLESS_KIT&, UIW_WINDOW& window) {
         auto* child = new HOOKED_WINDOW(1, 1, 10, 4);
         window.Add(child);
         child->when = S_DEINITIALIZE;
         child->act = deletes_itself;
         window.Event(UI_EVENT(S_MDICHILD_CLOSE));
         EXPECT_EQ(window.Count(), 0);
       }},
      {"a child window deletes itself as the window manager closes it",
       [](HEADLESS_KIT& kit, UIW_WINDOW& window) {
         auto* child = new HOOKED_WINDOW(1, 1, 10, 4);
         window.Add(child);
         child->when = S_DEINITIALIZE;
         child->act = deletes_itself;
         UI_EVENT close(S_CLOSE);
         close.target = child;
         kit.wm().Event(close);
         EXPECT_EQ(window.Count(), 0);
         EXPECT_TRUE(kit.wm().Contains(&window));
       }},
      {"a pressed object deletes itself as it takes the focus",
       [](HEADLESS_KIT& kit, UIW_WINDOW& window) {
         window.Add(placed(new UIW_BUTTON("first", 0), 0, 0, 5, 0));
         auto* pressed = placed(new HOOKED_BUTTON("pressed", 0), 0, 2, 5, 2);
         window.Add(pressed);
         window.MakeCurrent(window.First());
         pressed->when = S_CURRENT;
         pressed->act = deletes_itself;
         kit.wm().Event(click(2, 3));
         EXPECT_EQ(window.Count(), 1);
       }},
      {"an object under the pointer deletes itself and leaves the event to its parents",
       [](HEADLESS_KIT& kit, UIW_WINDOW& window) {
         auto* group = window.Add(placed(new UI_WINDOW_OBJECT(ID::GROUP), 0, 0, 20, 3));
         auto* released = placed(new HOOKED<UIW_PROMPT>(), 0, 1, 5, 1);
         group->Add(released);
         released->when = L_END_SELECT;
         released->act = [](UI_WINDOW_OBJECT* object) {
           delete object;
           return S_UNKNOWN;
         };
         kit.wm().Event(click(2, 2, L_END_SELECT));
         EXPECT_EQ(group->Count(), 0);
       }},
      {"a child window clicked deletes itself as it comes to the front",
       [](HEADLESS_KIT& kit, UIW_WINDOW& window) {
         auto* child = new HOOKED_WINDOW(10, 1, 10, 4);
         window.Add(child);
         window.Add(placed(new UIW_BUTTON("stays", 0), 0, 0, 5, 0));
         window.MakeCurrent(window.Last());
         child->when = S_CURRENT;
         child->act = deletes_itself;
         kit.wm().Event(click(13, 3));
         EXPECT_EQ(window.Count(), 1);
       }},
      {"the focus given back is taken away on the way",
       [](HEADLESS_KIT&, UIW_WINDOW& window) {
         // The field in a child window lost the focus to a button of the frame; giving it back
         // moves the focus off the button, whose user function deletes the field.
         auto* child = new UIW_WINDOW(10, 1, 10, 4);
         auto* field = child->Add(new UIW_BUTTON("field", 0));
         window.Add(child);
         auto* button = new HOOKED_BUTTON("button", 0);
         window.Add(button);
         window.MakeCurrent(field);
         window.MakeCurrent(button);
         ASSERT_EQ(ui_last_non_current(), field);
         button->when = S_NON_CURRENT;
         button->act = [field](UI_WINDOW_OBJECT*) {
           delete field;
           return 0;
         };
         UI_EVENT release(E_SYSTEM);
         release.raw = WM_LBUTTONUP;
         window.Event(release);
         EXPECT_EQ(child->Count(), 0);
         EXPECT_EQ(window.FocusObject(), child);
       }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    auto* window = new UIW_WINDOW(0, 0, 40, 10);
    kit.wm().Add(window);
    c.run(kit, *window);
    // The window goes on taking events.
    kit.Run({key(L_NEXT), click(1, 1)});
    EXPECT_TRUE(kit.wm().Contains(window));
  }
}

// An event waiting for an object leaves the queue when the object goes, also after the queue was
// taken and put back; the others stay in order.
TEST(KitOwnership, WaitingEventsThatNameAnObjectGoWithIt) {
  HEADLESS_KIT kit;
  auto* window = new UIW_WINDOW(0, 0, 40, 10);
  kit.wm().Add(window);
  auto* target = new UIW_WINDOW(0, 0, 10, 4);
  auto* payload = window->Add(new UIW_BUTTON("payload", 0));
  kit.Run();
  UI_EVENT for_target(30001), carrying(30002), plain(30003);
  for_target.target = target;
  carrying.object = payload;
  kit.em().Put(for_target);
  kit.em().Put(plain);
  kit.em().Put(carrying);
  delete target;
  kit.em().PutFront(kit.em().TakeAll());
  delete payload;
  std::vector<int> waiting;
  UI_EVENT event;
  while (kit.em().Get(event, false) == 0) waiting.push_back(event.type);
  EXPECT_EQ(waiting, std::vector<int>{30003});
}

// A window deleted while it shows leaves the screen at once, wherever it stood: the screen is the
// one the windows left would have drawn had it never been there.
TEST(KitOwnership, AWindowDeletedWhileShownLeavesTheScreen) {
  enum PLACE { IN_FRONT, CHILD, FLOATING_CHILD, RUNNING_MODALLY };
  const struct {
    const char* name;
    PLACE place;
  } cases[] = {
      {"a window in front of the main window", IN_FRONT},
      {"a child window of the main window", CHILD},
      {"a floating child window", FLOATING_CHILD},
      {"a window running modally, deleted by an event it takes", RUNNING_MODALLY},
  };
  // The main window with a button in its top left corner, which the doomed window lies over.
  const auto screen = [](HEADLESS_KIT& kit) {
    auto* main = new UIW_WINDOW(0, 0, 60, 20);
    main->Add(placed(new UIW_BUTTON("Behind", 0), 2, 2, 12, 2));
    kit.wm().Add(main);
    kit.wm().screenID = main;
    return main;
  };
  const auto lines = [](HEADLESS_KIT& kit) {
    kit.Run();
    std::vector<std::string> all;
    for (int line = 0; line < kit.display->Lines(); ++line) all.push_back(kit.Line(line));
    return all;
  };
  const auto shown = [](HEADLESS_KIT& kit) {
    for (int line = 0; line < kit.display->Lines(); ++line) {
      if (kit.Line(line).find("Doomed") != std::string::npos) return true;
    }
    return false;
  };
  std::vector<std::string> without;
  {
    HEADLESS_KIT kit;
    screen(kit);
    without = lines(kit);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    UIW_WINDOW* main = screen(kit);
    auto* doomed = new HOOKED_WINDOW(1, 1, 30, 8);
    doomed->Add(placed(new UIW_BUTTON("Doomed", 0), 1, 1, 10, 1));
    if (c.place == RUNNING_MODALLY) {
      doomed->when = 30900;
      doomed->act = [&](UI_WINDOW_OBJECT* self) {
        EXPECT_TRUE(shown(kit));
        delete self;
        return 0;
      };
      UI_EVENT go(30900);
      go.target = doomed;
      kit.display->input.push_back(go);
      kit.wm().Execute(doomed);
    } else {
      doomed->floating = c.place == FLOATING_CHILD;
      if (c.place == IN_FRONT) {
        kit.wm().Add(doomed);
      } else {
        main->Add(doomed);
      }
      kit.Run();
      ASSERT_TRUE(shown(kit));
      delete doomed;
    }
    EXPECT_EQ(lines(kit), without);
  }
}

// The sanitizer of the test build keeps freed blocks aside for a while, so that a stale pointer
// meets poisoned memory. With that quarantine off (the global one and each thread's), a block
// freed is handed out again at once, as in a Release build, and a stale pointer meets the new
// object made there instead: the tests below run in a child process of the test program that
// reuses freed blocks so. Answers true in that child, where the test goes on; in the parent it
// runs the child and checks that it passed.
bool in_process_reusing_freed_blocks() {
  constexpr const char* NO_QUARANTINE = "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
  const char* options = std::getenv("ASAN_OPTIONS");
  if (options && std::string(options).find(NO_QUARANTINE) != std::string::npos) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const std::string child_options = (options ? std::string(options) + ":" : std::string()) + NO_QUARANTINE;
  const pid_t child = fork();
  if (child == 0) {
    setenv("ASAN_OPTIONS", child_options.c_str(), 1);
    execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test failed in the child process (status " << status << ")";
  return false;
}

// Makes objects of a class until the allocator hands out the block at `place`, which a freed
// block soon is once the quarantine is off; the others made on the way are deleted. Null when none
// lands there.
template <typename T, typename... ARGS>
T* make_at(const void* place, ARGS... args) {
  std::vector<std::unique_ptr<T>> elsewhere;
  for (int tries = 0; tries < 256; ++tries) {
    auto made = std::make_unique<T>(args...);
    if (made.get() == place) return made.release();
    elsewhere.push_back(std::move(made));
  }
  return nullptr;
}

// A window that notes the program's events it hears (30000 and on) and whether they carried an
// object.
struct NOTING_WINDOW : UIW_WINDOW {
  using UIW_WINDOW::UIW_WINDOW;
  int Event(const UI_EVENT& event) override {
    if (event.type >= 30000 && event.type < 31000) heard.push_back({event.type, event.object.Get() != nullptr});
    return UIW_WINDOW::Event(event);
  }
  static inline std::vector<std::pair<int, bool>> heard;
};

// A frame with a child window that holds a button; the events that name them wait while
// something deletes both and makes the same again, where the allocator puts them (the places of
// the old ones), and runs after: no event reaches the new ones, nor carries the new button.
TEST(KitOwnership, AnEventThatWaitedAcrossAModalRunOrAJobReachesNothingMadeInItsObjectsPlace) {
  if (!in_process_reusing_freed_blocks()) return;
  struct SCREEN {
    HEADLESS_KIT kit;
    NOTING_WINDOW* frame = new NOTING_WINDOW(0, 0, 60, 20);
    NOTING_WINDOW* child = nullptr;
    UI_WINDOW_OBJECT* button = nullptr;
    SCREEN() {
      kit.wm().Add(frame);
      Make();
    }
    void Make(UIW_WINDOW* window = new NOTING_WINDOW(2, 2, 20, 6), UI_WINDOW_OBJECT* field = new UIW_BUTTON("button", 0)) {
      child = static_cast<NOTING_WINDOW*>(frame->Add(window));
      button = child->Add(field);
    }
    // Deletes the child window and its button and makes the same again where they stood; false
    // when the allocator would not.
    bool Remake() {
      const void* old_child = child;
      const void* old_button = button;
      delete child;
      auto* window = make_at<NOTING_WINDOW>(old_child, 2, 2, 20, 6);
      auto* field = make_at<UIW_BUTTON>(old_button, "button", 0);
      Make(window ? window : new NOTING_WINDOW(2, 2, 20, 6), field ? field : new UIW_BUTTON("button", 0));
      return window && field;
    }
  };
  struct CASE {
    const char* name;
    // Runs something during which `remake` runs.
    std::function<void(SCREEN&, const std::function<void()>& remake)> across;
  };
  const CASE cases[] = {
      {"a modal run",
       [](SCREEN& screen, const std::function<void()>& remake) {
         HOOKED_WINDOW dialog(10, 5, 30, 6);
         dialog.when = 30900;
         dialog.act = [&](UI_WINDOW_OBJECT*) {
           remake();
           dialog.EndModal(CMD_OK);
           return 0;
         };
         UI_EVENT go(30900);
         go.target = &dialog;
         screen.kit.display->input.push_back(go);
         EXPECT_EQ(screen.kit.wm().Execute(&dialog), CMD_OK);
       }},
      {"a job",
       [](SCREEN& screen, const std::function<void()>& remake) {
         UI_JOB job(screen.frame);
         job.Run([&] {
           remake();
           return false;
         });
       }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    SCREEN screen;
    screen.kit.Run();
    NOTING_WINDOW::heard.clear();
    UI_EVENT for_child(30001), carrying(30002);
    for_child.target = screen.child;
    carrying.target = screen.frame;
    carrying.object = screen.button;
    screen.kit.em().Put(for_child);
    screen.kit.em().Put(carrying);
    bool same_places = false;
    c.across(screen, [&] { same_places = screen.Remake(); });
    EXPECT_TRUE(same_places) << "the allocator made the new objects elsewhere: the case shows nothing";
    screen.kit.Run();
    EXPECT_TRUE(NOTING_WINDOW::heard.empty());
    // The new child window takes what is meant for it.
    UI_EVENT for_new(30003);
    for_new.target = screen.child;
    screen.kit.Run({for_new});
    EXPECT_EQ(NOTING_WINDOW::heard, (std::vector<std::pair<int, bool>>{{30003, false}}));
  }
}

// A window deleted wherever it stands (two levels deep, floating and minimised, the main window
// itself) leaves the window manager's lists and the kit's own notes at once, and the events that
// named it reach nobody, not even a window of its class made in its place.
TEST(KitOwnership, AWindowDeletedWhereverItStandsIsForgottenEverywhere) {
  if (!in_process_reusing_freed_blocks()) return;
  struct CASE {
    const char* name;
    // Makes the window to delete inside the main window and answers it.
    std::function<UIW_WINDOW*(HEADLESS_KIT&, NOTING_WINDOW& main)> make;
  };
  const CASE cases[] = {
      {"a child window two levels deep",
       [](HEADLESS_KIT&, NOTING_WINDOW& main) -> UIW_WINDOW* {
         auto* middle = new NOTING_WINDOW(2, 2, 40, 12);
         main.Add(middle);
         auto* deep = new NOTING_WINDOW(1, 1, 20, 6);
         middle->Add(deep);
         return deep;
       }},
      {"a minimised floating window",
       [](HEADLESS_KIT&, NOTING_WINDOW& main) -> UIW_WINDOW* {
         auto* floating = new NOTING_WINDOW(2, 2, 20, 6);
         floating->floating = true;
         main.Add(floating);
         floating->woStatus |= WOS_MINIMIZED;
         return floating;
       }},
      {"the main window",
       [](HEADLESS_KIT&, NOTING_WINDOW& main) -> UIW_WINDOW* { return &main; }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    auto* main = new NOTING_WINDOW(0, 0, 60, 20);
    kit.wm().Add(main);
    kit.wm().screenID = main;
    auto* dialog = new NOTING_WINDOW(30, 10, 20, 6);  // stays: it would take what is for no window
    kit.wm().Add(dialog);
    UIW_WINDOW* doomed = c.make(kit, *main);
    auto* field = doomed->Add(new UIW_BUTTON("field", 0));
    kit.Run();
    ui_note_pressed(doomed);
    ui_note_non_current(field);
    UI_EVENT for_it(30001), carrying(30002), closing(S_CLOSE);
    for_it.target = doomed;
    carrying.target = dialog;
    carrying.object = doomed;
    closing.target = doomed;
    for (const UI_EVENT& event : {for_it, carrying, closing}) kit.em().Put(event);
    NOTING_WINDOW::heard.clear();
    UI_WINDOW_OBJECT* parent = doomed->Parent();
    const void* place = doomed;
    delete doomed;
    EXPECT_EQ(ui_pressed(), nullptr);
    EXPECT_EQ(ui_last_non_current(), nullptr);
    EXPECT_EQ(kit.wm().Floating(), nullptr);
    for (UI_WINDOW_OBJECT* window : kit.wm().Stacking()) EXPECT_NE(window, place);
    // The same again in its place.
    auto* again = make_at<NOTING_WINDOW>(place, 2, 2, 20, 6);
    ASSERT_NE(again, nullptr) << "not made in its place: the case would show nothing";
    if (parent) {
      parent->Add(again);
    } else {
      EXPECT_EQ(kit.wm().screenID, nullptr);
      kit.wm().Add(again);
      kit.wm().screenID = again;
    }
    kit.Run();
    EXPECT_TRUE(NOTING_WINDOW::heard.empty());
    EXPECT_TRUE(kit.wm().Contains(again->Root()));
    // The screen goes on: a press reaches the new window, and the dialog still answers.
    kit.Run({click(again->ScreenRegion().left + 1, again->ScreenRegion().top + 1)});
    EXPECT_TRUE(kit.wm().Contains(dialog));
  }
}

// A child leaves its parent one way, taken out or deleted in place, and either way the parent
// takes its own steps: a window's current child window gives its place to the front child window
// left, a list's current item to the item behind it, a table's record template (its current
// child) to the next record; and a table forgets a part that left, which it draws no more.
TEST(KitOwnership, AChildTakenOutOrDeletedLeavesItsParentWithACurrentChild) {
  struct CHILDREN {
    UI_WINDOW_OBJECT* parent;
    UI_WINDOW_OBJECT* leaving;  // the current child
    UI_WINDOW_OBJECT* next;     // the one to take its place
  };
  struct CASE {
    const char* name;
    std::function<CHILDREN(UIW_WINDOW& window)> make;
  };
  const CASE cases[] = {
      {"a window",
       [](UIW_WINDOW& window) {
         auto* back = window.Add(new UIW_WINDOW(1, 1, 20, 5));
         window.Add(new UIW_BUTTON("field", 0));
         auto* front = window.Add(new UIW_WINDOW(3, 2, 20, 5));
         return CHILDREN{&window, front, back};
       }},
      {"a list",
       [](UIW_WINDOW& window) {
         auto* list = static_cast<UIW_VT_LIST*>(window.Add(placed(new UIW_VT_LIST, 0, 0, 20, 3)));
         list->Add(new UIW_BUTTON("first", 0));
         auto* middle = list->Add(new UIW_BUTTON("middle", 0));
         auto* last = list->Add(new UIW_BUTTON("last", 0));
         list->Add(middle);
         return CHILDREN{list, middle, last};
       }},
      {"a table",
       [](UIW_WINDOW& window) {
         auto* table = window.Add(placed(new UIW_TABLE, 0, 0, 20, 4));
         table->Add(new UIW_TABLE_HEADER);
         auto* first = table->Add(new UIW_TABLE_RECORD);
         auto* second = table->Add(new UIW_TABLE_RECORD);
         return CHILDREN{table, first, second};
       }},
  };
  for (const CASE& c : cases) {
    for (bool deleted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (deleted ? ", deleted" : ", taken out"));
      HEADLESS_KIT kit;
      auto* window = new UIW_WINDOW(0, 0, 40, 10);
      kit.wm().Add(window);
      const CHILDREN children = c.make(*window);
      kit.Run();
      ASSERT_EQ(children.parent->Current(), children.leaving);
      if (deleted) {
        delete children.leaving;
      } else {
        children.parent->Subtract(children.leaving).reset();
      }
      EXPECT_EQ(children.parent->Current(), children.next);
      kit.Run({key(L_NEXT), click(1, 1)});
      EXPECT_TRUE(kit.wm().Contains(window));
    }
  }
  for (bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "a table's header deleted" : "a table's header taken out");
    HEADLESS_KIT kit;
    auto* window = new UIW_WINDOW(0, 0, 40, 10);
    kit.wm().Add(window);
    auto* table = static_cast<UIW_TABLE*>(window->Add(placed(new UIW_TABLE, 0, 0, 20, 4)));
    auto* header = table->Add(new UIW_TABLE_HEADER);
    table->Add(new UIW_TABLE_RECORD);
    kit.Run();
    ASSERT_EQ(table->ColumnHeader(), header);
    if (deleted) {
      delete header;
    } else {
      table->Subtract(header).reset();
    }
    EXPECT_EQ(table->ColumnHeader(), nullptr);
    kit.Run({click(1, 1)});
  }
}

}  // namespace
