// What the kit does when a call deletes an object that a caller still points at: handles cleared
// by the object's deletion, and the waiting events that name an object going with it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/prompt.h"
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

}  // namespace
