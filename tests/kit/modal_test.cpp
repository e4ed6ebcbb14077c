// Modal windows: Execute runs a window on the same event loop until it ends; input and commands
// reach only it; message boxes are such windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/error_system.h"
#include "kit/menu.h"
#include "kit/message_box.h"
#include "kit_fixture.h"
#include "support/utf8_locale.h"

namespace {

// A window that notes the events it sees.
class C_NOTING_WINDOW : public UIW_WINDOW {
 public:
  C_NOTING_WINDOW(int left, int top, std::vector<int>& seen) : UIW_WINDOW(left, top, 30, 8), seen_(seen) {}
  int Event(const UI_EVENT& event) override {
    if (event.type >= 20000) seen_.push_back(event.type);
    return UIW_WINDOW::Event(event);
  }
  std::vector<int>& seen_;
};

// A dialog with OK and Cancel buttons.
std::unique_ptr<UIW_WINDOW> dialog(std::vector<int>& seen) {
  auto window = std::make_unique<C_NOTING_WINDOW>(10, 5, seen);
  auto* ok = new UIW_BUTTON("OK", CMD_OK);
  ok->relative = {2, 3, 9, 3};
  ok->classFlags = BTF_DEFAULT_BUTTON;
  window->Add(ok);
  auto* cancel = new UIW_BUTTON("Cancel", CMD_CANCEL);
  cancel->relative = {12, 3, 21, 3};
  window->Add(cancel);
  return window;
}

}  // namespace

TEST(KitModal, WhileADialogRunsNothingReachesTheWindowBehindIt) {
  HEADLESS_KIT kit;
  std::vector<int> behind_seen, dialog_seen;
  UIW_WINDOW* behind = kit.Open(main_window_record());
  auto* noting = new C_NOTING_WINDOW(0, 0, behind_seen);
  noting->woStatus |= WOS_MAXIMIZED;
  kit.wm().Add(noting);
  kit.wm().Add(behind);
  auto* bar = static_cast<UIW_PULL_DOWN_MENU*>(behind->MenuBar());
  // Waiting before the run: an event for no window, and one for the main window.
  kit.em().Put(UI_EVENT(30000));
  UI_EVENT for_behind(30001);
  for_behind.target = noting;
  std::unique_ptr<UIW_WINDOW> modal = dialog(dialog_seen);
  // F10 would open the main window's menu; the command 20006 would end the program there.
  kit.display->input = {key(L_MENU), UI_EVENT(20006), for_behind, key(L_EXIT_FUNCTION), click(1, 1), key(L_SELECT)};
  EXPECT_EQ(kit.wm().Execute(modal.get()), CMD_OK);
  EXPECT_FALSE(bar->Open());
  EXPECT_EQ(dialog_seen, (std::vector<int>{20006}));
  EXPECT_TRUE(behind_seen.empty());
  EXPECT_FALSE(kit.wm().Contains(modal.get()));
  EXPECT_EQ(kit.wm().First(), behind);
  EXPECT_EQ(behind->woStatus & WOS_CURRENT, WOS_CURRENT);  // current again once the dialog has gone
  EXPECT_EQ(kit.display->beeps, 1);  // the click outside it
  // Afterwards the events that waited come first, then the one held for the window behind.
  UI_EVENT event;
  ASSERT_EQ(kit.em().Get(event, false), 0);
  EXPECT_EQ(event.type, 30000);
  ASSERT_EQ(kit.em().Get(event, false), 0);
  EXPECT_EQ(event.type, 30001);
  EXPECT_EQ(event.target, noting);
}

// The events for a window behind a dialog all wait, in their order, until the dialog ends; only its
// timer ticks that came while one was waiting are taken as one.
TEST(KitModal, EventsForTheWindowBehindWaitInOrderAndItsTimerTicksOnce) {
  HEADLESS_KIT kit;
  std::vector<int> behind_seen, dialog_seen;
  auto* behind = new C_NOTING_WINDOW(0, 0, behind_seen);
  kit.wm().Add(behind);
  std::unique_ptr<UIW_WINDOW> modal = dialog(dialog_seen);
  UI_EVENT first(30001), second(30002), tick(E_TIMER);
  first.target = second.target = tick.target = behind;
  kit.display->input = {first, tick, second, tick, second, key(L_SELECT)};
  EXPECT_EQ(kit.wm().Execute(modal.get()), CMD_OK);
  EXPECT_TRUE(behind_seen.empty());
  std::vector<int> waited;
  UI_EVENT event;
  while (kit.em().Get(event, false) == 0) waited.push_back(event.type);
  EXPECT_EQ(waited, (std::vector<int>{30001, E_TIMER, 30002, 30002}));
}

TEST(KitModal, RunsEndByTheirCommandsByCloseOrWithTheInput) {
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> input;
    int answer;
  } cases[] = {
      {"OK by Enter", {key(L_SELECT)}, CMD_OK},
      {"Cancel by Escape", {key(L_CANCEL)}, CMD_CANCEL},
      {"Cancel by Tab and Enter", {key(L_NEXT), key(L_SELECT)}, CMD_CANCEL},
      {"closed", {UI_EVENT(S_CLOSE)}, CMD_CANCEL},
      {"closed after a command", {UI_EVENT(10006), UI_EVENT(S_CLOSE)}, 10006},
      {"the input ended", {}, CMD_CANCEL},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    std::vector<int> seen;
    std::unique_ptr<UIW_WINDOW> modal = dialog(seen);
    kit.display->input.assign(c.input.begin(), c.input.end());
    EXPECT_EQ(kit.wm().Execute(modal.get()), c.answer);
    EXPECT_EQ(kit.wm().Modal(), nullptr);
  }
}

// The window manager hands back the windows attached to it, but not one running modally: its
// Execute caller keeps that one, and its run ends.
TEST(KitModal, TheWindowManagerHandsBackTheWindowsItOwnsButNotARunningOne) {
  HEADLESS_KIT kit;
  auto* attached = new UIW_WINDOW(0, 0, 20, 5);
  kit.wm().Add(attached);
  UIW_WINDOW never(0, 0, 20, 5);
  EXPECT_EQ(kit.wm().Subtract(&never), nullptr);
  std::unique_ptr<UI_WINDOW_OBJECT> taken = kit.wm().Subtract(attached);
  EXPECT_EQ(taken.get(), attached);
  EXPECT_FALSE(kit.wm().Contains(attached));
  EXPECT_EQ(kit.wm().Subtract(attached), nullptr);

  // A window that takes itself off the screen while it runs.
  struct C_LEAVING_WINDOW : UIW_WINDOW {
    C_LEAVING_WINDOW() : UIW_WINDOW(0, 0, 20, 5) {}
    int Event(const UI_EVENT& event) override {
      if (event.type == 30000) answered = ui_window_manager->Subtract(this) != nullptr;
      return UIW_WINDOW::Event(event);
    }
    bool answered = true;
  } modal;
  kit.display->input = {UI_EVENT(30000)};
  EXPECT_EQ(kit.wm().Execute(&modal), CMD_CANCEL);
  EXPECT_FALSE(modal.answered);
  EXPECT_FALSE(kit.wm().Contains(&modal));
  EXPECT_EQ(kit.wm().Modal(), nullptr);
}

TEST(KitModal, AMessageBoxOverAFormAnswersOkAndCancel) {
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> input;
    bool ok;
  } cases[] = {
      {"Enter", {key(L_SELECT)}, true},
      {"Escape", {key(L_CANCEL)}, false},
      {"Tab to Cancel", {key(L_NEXT), key(L_SELECT)}, false},
      {"the letter o", {[] { UI_EVENT e(E_KEY); e.key = 'o'; return e; }()}, true},
      {"a click on Cancel", {}, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    kit.display->scriptedBoxes = false;
    UI_ERROR_SYSTEM reporter;
    std::vector<int> seen;
    auto* form = new C_NOTING_WINDOW(0, 0, seen);
    kit.wm().Add(form);
    kit.display->input.assign(c.input.begin(), c.input.end());
    if (c.input.empty()) {
      // The Cancel button of a box of this size stands at the middle of the screen.
      UIW_MESSAGE_BOX probe("Caption", "Leave the program?", true);
      const UI_REGION cancel = probe.FindChild("BTN_CANCEL")->relative.Offset(probe.relative.left + 1, probe.relative.top + 1);
      kit.display->input.push_back(click(cancel.left + 1, cancel.top));
    }
    EXPECT_EQ(reporter.Present("Caption", "Leave the program?", true, false), c.ok);
    EXPECT_NE(kit.display->grid.Dump().find("Leave the program?"), std::string::npos);
    EXPECT_EQ(kit.display->beeps, 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(kit.wm().First(), form);
    EXPECT_EQ(form->woStatus & WOS_CURRENT, WOS_CURRENT);  // the form is current again
  }
}

TEST(KitModal, ABoxInsideARunEndsBeforeIt) {
  HEADLESS_KIT kit;
  UI_ERROR_SYSTEM reporter;
  kit.display->answers = {false};
  std::vector<int> seen;
  std::unique_ptr<UIW_WINDOW> modal = dialog(seen);
  bool answered = true;
  struct ASKING : UIW_WINDOW {
    ASKING(UI_ERROR_SYSTEM& r, bool& a) : UIW_WINDOW(5, 5, 20, 6), reporter(r), answer(a) {}
    int Event(const UI_EVENT& event) override {
      if (event.type == 30005) answer = reporter.Present("", "Sure?", true, false);
      return UIW_WINDOW::Event(event);
    }
    UI_ERROR_SYSTEM& reporter;
    bool& answer;
  } asking(reporter, answered);
  UI_EVENT ask(30005);
  ask.target = &asking;
  kit.display->input = {ask, UI_EVENT(CMD_OK)};
  EXPECT_EQ(kit.wm().Execute(&asking), CMD_OK);
  EXPECT_FALSE(answered);
  ASSERT_EQ(kit.display->boxes.size(), 1u);
  EXPECT_EQ(kit.display->boxes[0].text, "Sure?");
}

// A message that names a file holds the name as the system has it: each character in the cells
// the terminal gives it (a Chinese character two, a Thai letter one, its marks on it), a format
// character as '?', and the box as wide as the cells its lines take. A name longer than a line
// breaks between two characters, never between a letter and its marks.
TEST(KitModal, AMessageShowsANameOfTheSystemInItsCells) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  const auto times = [](const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  const struct CASE {
    const char* what;
    int columns;
    std::string text;
    std::vector<std::string> lines;  // as the screen shows them
    int cells;                       // the box's inner width: the widest line's, or what the screen holds
  } cases[] = {
      {"one line", 80, "Written to /data/Ελλάδα กรุงเทพฯ 数据\u202Etxt.",
       {"Written to /data/Ελλάδα กรุงเทพฯ 数据?txt."}, 17 + 6 + 1 + 7 + 1 + 4 + 5},
      // 34 cells a line: a word of three cells to a unit is cut after a letter, before the next.
      {"a name without a place to break", 40, "Written to " + times("กรุง", 15) + ".",
       {"Written to", times("กรุง", 11) + "ก", "รุง" + times("กรุง", 3) + "."}, 34},
      {"a name that breaks beside a Chinese character", 40, "Written to " + times("กรุ数", 12) + ".",
       {"Written to " + times("กรุ数", 5) + "กรุ", "数" + times("กรุ数", 6) + "."}, 34},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    HEADLESS_KIT kit(c.columns, 20);
    kit.display->scriptedBoxes = false;
    kit.display->input = {key(L_SELECT)};
    UI_ERROR_SYSTEM reporter;
    EXPECT_TRUE(reporter.Present("", c.text, false, true));
    // The box as it was drawn, where a box of that text stands.
    const UIW_MESSAGE_BOX probe("", c.text, false, true);
    EXPECT_EQ(probe.relative.Width(), c.cells + 4);  // the frame and a blank on either side
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string line = kit.display->grid.Line(probe.relative.top + 1 + static_cast<int>(i));
      const std::string padding(static_cast<std::size_t>(c.cells - ui_system_text_width(c.lines[i])), ' ');
      EXPECT_NE(line.find("| " + c.lines[i] + padding + " |"), std::string::npos) << line;
    }
  }
}
