#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/data_file_writer.h"
#include "kit/display.h"
#include "kit/error_system.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/button.h"
#include "kit/menu.h"
#include "kit/object_record.h"
#include "kit/prompt.h"
#include "kit/window_manager.h"
#include "kit/table.h"
#include "kit/vt_list.h"
#include "kit/window.h"
#include "support/language_files.h"
#include "support/utf8_locale.h"

namespace {

// The kit with a headless display, as the program builds it.
struct HEADLESS_KIT {
  HEADLESS_KIT() {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(80, 25);
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), "/usr/bin/kpv");
  }
  ~HEADLESS_KIT() {
    application.reset();
    ui_set_default_storage(nullptr);
  }
  // Runs every queued event through the window manager; answers the last answer.
  int Drain() {
    int answer = 0;
    UI_EVENT event;
    while (application->eventManager->Get(event, false) == 0) answer = application->windowManager->Event(event);
    return answer;
  }
  UI_HEADLESS_DISPLAY* display;
  std::unique_ptr<UI_APPLICATION> application;
};

// A window that records the events it sees.
class C_RECORDING_WINDOW : public UIW_WINDOW {
 public:
  C_RECORDING_WINDOW(std::vector<int>& log, int left = 0, int top = 0) : UIW_WINDOW(left, top, 30, 8), log_(log) {}
  int Event(const UI_EVENT& event) override {
    log_.push_back(event.type);
    if (event.type >= 20000) return S_UNKNOWN;  // commands are not ours
    return UIW_WINDOW::Event(event);
  }
  std::vector<int>& log_;
};

int exit_answer = L_EXIT;
int exit_questions = 0;
int exit_function() {
  ++exit_questions;
  return exit_answer;
}

std::vector<int> user_calls;
int user_function(UI_WINDOW_OBJECT*, UI_EVENT&, int ccode) {
  user_calls.push_back(ccode);
  return ccode;
}

// A window with nested groups: [A, G1 [B, G2 [C, G3 [D]]], F], where D is a string field.
OBJECT_RECORD nested_window() {
  OBJECT_RECORD g3 = test_object(ID::GROUP, "G3", "", 0, 0, 20, 3);
  g3.children.push_back(test_object(ID::STRING, "D", "deep", 1, 1, 10, 1));
  OBJECT_RECORD g2 = test_object(ID::GROUP, "G2", "", 0, 0, 30, 5);
  g2.children.push_back(test_object(ID::PROMPT, "C", "c"));
  g2.children.push_back(g3);
  OBJECT_RECORD g1 = test_object(ID::GROUP, "G1", "", 0, 2, 40, 9);
  g1.children.push_back(test_object(ID::PROMPT, "B", "b"));
  g1.children.push_back(g2);
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_NESTED", "", 2, 2, 60, 18);
  w.children.push_back(test_object(ID::TITLE, "", "Nested"));
  w.children.push_back(test_object(ID::PROMPT, "A", "a", 1, 0, 10, 0));
  w.children.push_back(g1);
  OBJECT_RECORD f = test_object(ID::BUTTON, "F", "Go", 1, 12, 8, 12);
  f.value = 20041;
  f.user_function = "user_function";
  w.children.push_back(f);
  return w;
}

std::unique_ptr<C_DATA_FILE> window_file(const C_TEST_DIRECTORY& dir, const std::vector<OBJECT_RECORD>& windows,
                                         const std::map<int, std::string>& messages = {}) {
  TEST_LANGUAGE_FILE file;
  file.windows = windows;
  file.messages = messages;
  EXPECT_TRUE(file.Write(dir.File("w.dat")));
  return std::make_unique<C_DATA_FILE>(dir.File("w.dat"));
}

}  // namespace

TEST(KitLoading, WindowLoadsByNameWithItsObjectTree) {
  ui_user_table()["user_function"] = user_function;
  C_TEST_DIRECTORY dir;
  ui_set_default_storage(window_file(dir, {nested_window()}));
  UIW_WINDOW window("W_NESTED");
  EXPECT_EQ(window.woStatus & WOS_READ_ERROR, 0);
  EXPECT_EQ(window.Title(), "Nested");
  EXPECT_EQ(window.relative.left, 2);
  EXPECT_EQ(window.relative.bottom, 18);
  // Lookup by string id through nested groups, also as information request 2.
  UI_WINDOW_OBJECT* deep = window.FindChild("D");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->TypeID(), ID::STRING);
  EXPECT_EQ(deep->Parent()->stringID, "G3");
  std::string id = "G2";
  EXPECT_EQ(window.Information(I_FIND_CHILD, &id), window.FindChild("G2"));
  EXPECT_EQ(window.FindChild("d"), nullptr);
  EXPECT_EQ(window.FindChild("W_MISSING"), nullptr);
  EXPECT_EQ(window.FindChild("F")->userFunction, &user_function);
  EXPECT_EQ(window.FindChild("F")->Value(), 20041);
  ui_set_default_storage(nullptr);
  ui_user_table().erase("user_function");
}

TEST(KitLoading, ReadErrorsMarkTheWindow) {
  OBJECT_RECORD unknown_class = test_object(ID::WINDOW, "W_UNKNOWN_CLASS");
  unknown_class.children.push_back(test_object(4242, "X"));
  OBJECT_RECORD unknown_function = test_object(ID::WINDOW, "W_UNKNOWN_FUNCTION");
  OBJECT_RECORD child = test_object(ID::BUTTON, "B");
  child.user_function = "no_such_function";
  unknown_function.children.push_back(child);
  C_TEST_DIRECTORY dir;
  std::unique_ptr<C_DATA_FILE> file = window_file(dir, {unknown_class, unknown_function, version_window("v")});
  // A record cut short: the stored bytes of W_VERSION without their last byte.
  {
    C_RECORD_WRITER out;
    write_window_record(out, {0, 0, 0, 0}, version_window("v"));
    out.bytes.pop_back();
    C_DATA_FILE_WRITER writer;
    writer.AddObject("~UIW_WINDOW~W_CUT", ID::WINDOW, out.bytes);
    writer.WriteFile(dir.File("cut.dat"));
  }
  C_DATA_FILE cut(dir.File("cut.dat"));
  C_DATA_FILE missing(dir.File("missing.dat"));
  struct CASE {
    const char* name;
    C_DATA_FILE* storage;
    bool error;
  } cases[] = {
      {"W_VERSION", file.get(), false},          {"W_UNKNOWN_CLASS", file.get(), true},
      {"W_UNKNOWN_FUNCTION", file.get(), true},  {"W_NOT_THERE", file.get(), true},
      {"W_CUT", &cut, true},                     {"W_VERSION", &missing, true},
      {"W_VERSION", nullptr, true},  // no default storage
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UIW_WINDOW window(c.name, c.storage);
    EXPECT_EQ((window.woStatus & WOS_READ_ERROR) != 0, c.error);
  }
}

TEST(KitLoading, DeepOrHugeRecordsAreRefused) {
  // A chain of groups deeper than a window may nest.
  OBJECT_RECORD deep = test_object(ID::GROUP, "G");
  for (int i = 0; i < MAX_RECORD_DEPTH + 2; ++i) {
    OBJECT_RECORD outer = test_object(ID::GROUP, "G" + std::to_string(i));
    outer.children.push_back(deep);
    deep = outer;
  }
  OBJECT_RECORD window = test_object(ID::WINDOW, "W_DEEP");
  window.children.push_back(deep);
  C_TEST_DIRECTORY dir;
  std::unique_ptr<C_DATA_FILE> file = window_file(dir, {window});
  UIW_WINDOW loaded("W_DEEP", file.get());
  EXPECT_NE(loaded.woStatus & WOS_READ_ERROR, 0);
}

TEST(KitObjects, InformationRequests) {
  UIW_WINDOW window(0, 0, 20, 5);
  auto* field = new UI_WINDOW_OBJECT(ID::STRING);
  field->stringID = "WFI_NAME";
  window.Add(field);
  window.Add(new UI_WINDOW_OBJECT(ID::PROMPT));
  std::string text = "hello";
  field->Information(I_SET_TEXT, &text);
  std::string got;
  field->Information(I_GET_TEXT, &got);
  EXPECT_EQ(got, "hello");
  long value = 42, read = 0;
  field->Information(I_SET_VALUE, &value);
  field->Information(I_GET_VALUE, &read);
  EXPECT_EQ(read, 42);
  std::uint16_t flags = WOF_NON_SELECTABLE | WOF_VIEW_ONLY;
  field->Information(I_SET_FLAGS, &flags, ID_WINDOW_OBJECT_FLAGS);
  EXPECT_TRUE(field->IsNonSelectable());
  EXPECT_TRUE(field->IsViewOnly());
  std::uint16_t view_only = WOF_VIEW_ONLY;
  field->Information(I_CLEAR_FLAGS, &view_only, ID_WINDOW_OBJECT_FLAGS);
  EXPECT_TRUE(field->IsNonSelectable());
  EXPECT_FALSE(field->IsViewOnly());
  field->Information(I_SET_FLAGS, &view_only, 0);  // another flag type changes nothing
  EXPECT_FALSE(field->IsViewOnly());
  int count = 0;
  window.Information(I_GET_RECORD_COUNT, &count);
  EXPECT_EQ(count, 2);
  // A check box is a button that answers for the check-box type.
  UIW_BUTTON box;
  EXPECT_FALSE(box.Inherited(ID::CHECK_BOX));
  box.classFlags |= BTF_CHECK_BOX;
  EXPECT_TRUE(box.Inherited(ID::CHECK_BOX));
  EXPECT_TRUE(box.Inherited(ID::BUTTON));
  EXPECT_STREQ(window.ClassName(), "UIW_WINDOW");
}

// An object's class name is the one the object table gives its type, for every class it builds.
TEST(KitObjects, EveryClassAnswersTheNameOfItsTableEntry) {
  for (const auto& [type, entry] : ui_object_table()) {
    OBJECT_RECORD record;
    record.class_number = type;
    const std::unique_ptr<UI_WINDOW_OBJECT> object(ui_new_object_of_class(record));
    ASSERT_NE(object, nullptr) << entry.className;
    EXPECT_STREQ(object->ClassName(), entry.className);
  }
}

TEST(KitObjects, AddMakesCurrentAndSubtractUnlinks) {
  UIW_WINDOW window(0, 0, 20, 5);
  auto* a = new UIW_BUTTON();
  auto* b = new UIW_BUTTON();
  window.Add(a);
  window.Add(b);
  EXPECT_EQ(window.First(), a);
  EXPECT_EQ(a->Next(), b);
  window.Add(a);  // already a child: becomes current
  EXPECT_EQ(window.Current(), a);
  EXPECT_EQ(window.Count(), 2);
  std::unique_ptr<UI_WINDOW_OBJECT> taken = window.Subtract(a);
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(window.First(), b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(window.Current(), nullptr);
  taken.reset();
  // A child deleted without being subtracted leaves the list, current or not.
  auto* c = new UIW_BUTTON();
  window.Add(c);
  window.Add(b);
  delete b;
  EXPECT_EQ(window.First(), c);
  EXPECT_EQ(window.Last(), c);
  EXPECT_EQ(window.Current(), nullptr);
  // The menu bar a window finds among its children follows them.
  auto* bar = new UIW_PULL_DOWN_MENU();
  window.Add(bar);
  EXPECT_EQ(window.MenuBar(), bar);
  delete bar;
  EXPECT_EQ(window.MenuBar(), nullptr);
}

// Subtract hands back only what the parent owned: a child, once. An object of another parent, or
// one already taken, gives an empty answer and stays where it is, so that dropping the answer never
// deletes what someone else owns (the sanitizer run would report it).
TEST(KitObjects, SubtractHandsBackOnlyItsOwnChild) {
  struct CASE {
    const char* name;
    std::unique_ptr<UI_WINDOW_OBJECT> parent;
  };
  CASE cases[] = {
      {"object", std::make_unique<UI_WINDOW_OBJECT>(ID::GROUP)},
      {"window", std::make_unique<UIW_WINDOW>(0, 0, 20, 5)},
      {"list", std::make_unique<UIW_VT_LIST>()},
      {"table", std::make_unique<UIW_TABLE>()},
  };
  for (CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UIW_WINDOW other(0, 0, 20, 5);
    auto* mine = new UIW_BUTTON("mine", 0);
    auto* theirs = new UIW_BUTTON("theirs", 0);
    c.parent->Add(mine);
    other.Add(theirs);
    EXPECT_EQ(c.parent->Subtract(theirs), nullptr);
    EXPECT_EQ(theirs->Parent(), &other);
    EXPECT_EQ(c.parent->Subtract(nullptr), nullptr);
    std::unique_ptr<UI_WINDOW_OBJECT> taken = c.parent->Subtract(mine);
    EXPECT_EQ(taken.get(), mine);
    EXPECT_EQ(mine->Parent(), nullptr);
    EXPECT_EQ(c.parent->First(), nullptr);
    EXPECT_EQ(c.parent->Subtract(mine), nullptr);
    // Moved to another parent, the object leaves the first one, which owns it no longer.
    c.parent->Add(taken.release());
    other.Add(mine);
    EXPECT_EQ(mine->Parent(), &other);
    EXPECT_EQ(c.parent->First(), nullptr);
    EXPECT_EQ(c.parent->Subtract(mine), nullptr);
  }
}

TEST(KitEvents, QueueOrderAndWaiting) {
  UI_EVENT_MANAGER manager;
  UI_EVENT event;
  EXPECT_EQ(manager.Get(event, false), -1);
  EXPECT_EQ(manager.Get(event, true), -2);  // no display: waiting can never end
  manager.Put(UI_EVENT(30000, 5));
  manager.Put(UI_EVENT(30003, 7));
  ASSERT_EQ(manager.Get(event, true), 0);
  EXPECT_EQ(event.type, 30000);
  EXPECT_EQ(event.data, 5);
  ASSERT_EQ(manager.Get(event, false), 0);
  EXPECT_EQ(event.type, 30003);
  EXPECT_EQ(manager.Pending(), 0u);
}

TEST(KitEvents, OwnedPayloadGoesWithTheEvent) {
  auto payload = std::make_shared<int>(3);
  std::weak_ptr<int> watch = payload;
  {
    UI_EVENT_MANAGER manager;
    UI_EVENT event(30021);
    event.owned = payload;
    payload.reset();
    manager.Put(event);
  }  // never delivered: released with the queue
  EXPECT_TRUE(watch.expired());
}

TEST(KitEvents, TimerTicksOnlyWhileOn) {
  std::int64_t now = 1000;
  UI_EVENT_MANAGER manager;
  manager.clock = [&]() { return now; };
  UI_TIMER_DEVICE timer(200);
  UIW_WINDOW window(0, 0, 10, 5);
  manager.Add(&timer);
  UI_EVENT add(S_ADD_OBJECT);
  add.object = &window;
  timer.Event(add, now);
  UI_EVENT event;
  now += 1000;
  EXPECT_EQ(manager.Get(event, false), -1);  // off
  timer.Event(UI_EVENT(S_TIMER_ON), now);
  now += 199;
  EXPECT_EQ(manager.Get(event, false), -1);
  now += 1;
  ASSERT_EQ(manager.Get(event, false), 0);
  EXPECT_EQ(event.type, E_TIMER);
  EXPECT_EQ(event.target, &window);
  EXPECT_EQ(manager.Get(event, false), -1);  // the next tick is a period later
  timer.Event(UI_EVENT(S_TIMER_OFF), now);
  now += 1000;
  EXPECT_EQ(manager.Get(event, false), -1);
  manager.Subtract(&timer);
}

TEST(KitWindowManager, AttachDispatchAndAnswers) {
  HEADLESS_KIT kit;
  UI_WINDOW_MANAGER& wm = *kit.application->windowManager;
  EXPECT_EQ(wm.Event(UI_EVENT(30000)), S_NO_OBJECT);
  std::vector<int> back_log, front_log;
  auto* back = new C_RECORDING_WINDOW(back_log);
  auto* front = new C_RECORDING_WINDOW(front_log, 10, 10);
  wm.Add(back);
  wm.Add(front);
  EXPECT_EQ(front_log, (std::vector<int>{S_INITIALIZE, S_CURRENT}));
  EXPECT_EQ(back_log, (std::vector<int>{S_INITIALIZE, S_CURRENT, S_NON_CURRENT}));
  wm.Add(back);  // attached already: only comes to the front
  EXPECT_EQ(wm.First(), back);
  EXPECT_EQ(std::count(back_log.begin(), back_log.end(), S_INITIALIZE), 1);
  wm.Add(front);
  // A command the front window does not know goes on to the window behind it.
  front_log.clear();
  back_log.clear();
  EXPECT_EQ(wm.Event(UI_EVENT(20041)), S_UNKNOWN);
  EXPECT_EQ(front_log, (std::vector<int>{20041}));
  EXPECT_EQ(back_log, (std::vector<int>{20041}));
  // An event for a given window reaches it alone.
  back_log.clear();
  UI_EVENT targeted(S_REDISPLAY);
  targeted.target = back;
  wm.Event(targeted);
  EXPECT_EQ(back_log, (std::vector<int>{S_REDISPLAY}));
  // The exit function decides between leaving and going on.
  wm.exitFunction = exit_function;
  exit_answer = S_CONTINUE;
  EXPECT_EQ(wm.Event(UI_EVENT(L_EXIT_FUNCTION)), S_CONTINUE);
  exit_answer = L_EXIT;
  EXPECT_EQ(wm.Event(UI_EVENT(L_EXIT_FUNCTION)), L_EXIT);
  // Closing the main window asks the exit function; closing another deletes it.
  wm.screenID = back;
  exit_questions = 0;
  exit_answer = S_CONTINUE;
  UI_EVENT close_main(S_CLOSE);
  close_main.target = back;
  EXPECT_EQ(wm.Event(close_main), S_CONTINUE);
  EXPECT_EQ(exit_questions, 1);
  EXPECT_TRUE(wm.Contains(back));
  // The window behind one that closes becomes current again.
  ASSERT_EQ(wm.First(), front);
  back_log.clear();
  targeted.target = front;  // for a window about to go
  UI_EVENT close_front(S_CLOSE);
  close_front.target = front;
  EXPECT_EQ(wm.Event(close_front), 0);
  EXPECT_FALSE(wm.Contains(front));
  EXPECT_EQ(wm.First(), back);
  EXPECT_EQ(back_log, (std::vector<int>{S_CURRENT}));
  EXPECT_EQ(back->woStatus & WOS_CURRENT, WOS_CURRENT);
  EXPECT_TRUE(targeted.Gone());  // its window has gone: the event is dropped
  EXPECT_EQ(wm.Event(targeted), 0);
  wm.screenID = nullptr;
  close_main.target = back;
  EXPECT_EQ(wm.Event(close_main), S_NO_OBJECT);
}

TEST(KitWindowManager, CentreClipsToTheDisplay) {
  HEADLESS_KIT kit;
  UIW_WINDOW small(0, 0, 20, 5), large(3, 3, 200, 60);
  kit.application->windowManager->Center(&small);
  EXPECT_EQ(small.relative.left, 30);
  EXPECT_EQ(small.relative.top, 10);
  EXPECT_EQ(small.relative.Width(), 20);
  kit.application->windowManager->Center(&large);
  EXPECT_EQ(large.relative.left, 0);
  EXPECT_EQ(large.relative.Width(), 80);
  EXPECT_EQ(large.relative.Height(), 25);
}

TEST(KitDispatch, ButtonsAndMenusSendTheirValues) {
  HEADLESS_KIT kit;
  ui_user_table()["user_function"] = user_function;
  C_TEST_DIRECTORY dir;
  ui_set_default_storage(window_file(dir, {main_window_record(), nested_window()}));
  std::vector<int> log;
  auto* main = new UIW_WINDOW("W_MAIN_PELLORIX");
  main->woStatus |= WOS_MAXIMIZED;
  UI_WINDOW_MANAGER& wm = *kit.application->windowManager;
  UI_EVENT_MANAGER& em = *kit.application->eventManager;
  wm.Add(main);
  // F10 opens the File menu at its first item; Down, Enter selects "Exit" (20006).
  for (int key : {L_MENU, L_DOWN, L_SELECT}) wm.Event(UI_EVENT(key));
  UI_EVENT event;
  ASSERT_EQ(em.Get(event, false), 0);
  EXPECT_EQ(event.type, 20006);
  auto* bar = static_cast<UIW_PULL_DOWN_MENU*>(main->MenuBar());
  EXPECT_FALSE(bar->Open());
  // A mouse press on the bar opens the menu; a press on an item selects it.
  kit.display->Refresh();
  const std::vector<UIW_PULL_DOWN_MENU::CELL> cells = bar->Cells();
  ASSERT_EQ(cells.size(), 1u);
  UI_EVENT press(L_BEGIN_SELECT);
  press.position = {bar->ScreenRegion().left + cells[0].column, bar->ScreenRegion().top};
  wm.Event(press);
  const std::vector<UIW_WINDOW*> boxes = wm.Popups(bar);
  ASSERT_EQ(boxes.size(), 1u);
  press.position = {boxes[0]->ScreenRegion().left + 2, boxes[0]->ScreenRegion().top + 1};  // About
  wm.Event(press);
  ASSERT_EQ(em.Get(event, false), 0);
  EXPECT_EQ(event.type, 20041);
  // Tab reaches the button through the groups (its user function hears that it became current);
  // Enter runs its user function and sends 20041.
  auto* nested = new UIW_WINDOW("W_NESTED");
  wm.Add(nested);
  user_calls.clear();
  wm.Event(UI_EVENT(L_NEXT));
  EXPECT_EQ(nested->FindChild("F")->woStatus & WOS_CURRENT, WOS_CURRENT);
  wm.Event(UI_EVENT(L_SELECT));
  EXPECT_EQ(user_calls, (std::vector<int>{S_CURRENT, L_SELECT}));
  ASSERT_EQ(em.Get(event, false), 0);
  EXPECT_EQ(event.type, 20041);
  ui_user_table().erase("user_function");
}

TEST(KitDisplay, HeadlessScreenShowsWindowsAndChineseTexts) {
  HEADLESS_KIT kit;
  std::string title;
  ASSERT_TRUE(ui_utf8_to_cp936("\xE7\x94\xB5\xE5\x8F\xB0 Radio", title));  // "\u7535\u53F0 Radio"
  EXPECT_EQ(title.size(), 10u);
  EXPECT_EQ(ui_text_width(title), 10);
  EXPECT_EQ(ui_to_utf8(title), "\xE7\x94\xB5\xE5\x8F\xB0 Radio");
  EXPECT_EQ(ui_to_utf8(std::string("\xFF", 1)), "?");  // no character: shown as '?'
  auto* window = new UIW_WINDOW(0, 0, 40, 6);
  auto* title_object = new UIW_TITLE();
  title_object->text = title;
  window->Add(title_object);
  auto* prompt = new UIW_PROMPT();
  prompt->text = "Prompt text";
  prompt->relative = {1, 1, 20, 1};
  window->Add(prompt);
  kit.application->windowManager->Add(window);
  kit.display->Refresh();
  const UI_CELL_GRID& grid = kit.display->grid;
  EXPECT_NE(grid.Line(0).find("\xE7\x94\xB5\xE5\x8F\xB0 Radio"), std::string::npos);
  EXPECT_EQ(grid.Line(2).substr(0, 13), "| Prompt text");
  // The busy image shows as a mark on the screen.
  kit.application->eventManager->DeviceImage(E_MOUSE_DEVICE, DM_WAIT);
  kit.display->Refresh();
  EXPECT_NE(grid.Line(0).find("[busy]"), std::string::npos);
}

TEST(KitErrorSystem, BoxesGoToTheDisplayWithABeep) {
  HEADLESS_KIT kit;
  UI_ERROR_SYSTEM reporter;
  kit.display->answers = {false};
  EXPECT_FALSE(reporter.Present("Caption", "Leave?", true, false));
  EXPECT_TRUE(reporter.Present("", "Only OK", false, false));  // Cancel cannot be the answer of an OK box
  ASSERT_EQ(kit.display->boxes.size(), 2u);
  EXPECT_EQ(kit.display->boxes[0].caption, "Caption");
  EXPECT_TRUE(kit.display->boxes[0].ok_cancel);
  EXPECT_EQ(kit.display->beeps, 2);
  EXPECT_NE(kit.display->grid.Dump().find("Only OK"), std::string::npos);
}

// Without a window manager a box goes to standard error as the terminal would show it: a text of
// the system keeps its characters, and a format character in it, as everywhere, shows as '?'.
TEST(KitErrorSystem, WithoutAWindowManagerABoxGoesToStandardErrorAsShown) {
  ASSERT_EQ(ui_window_manager, nullptr);
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  UI_ERROR_SYSTEM reporter;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(reporter.Present("", "Written to /data/\u0395\u03BB\u03AC\u202Etxt.rad.", true, true));
  EXPECT_TRUE(reporter.Present("KPV", "\xB5\xE7\xCC\xA8", true, false));  // the window file's encoding
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Written to /data/\u0395\u03BB\u03AC?txt.rad.\nKPV: \u7535\u53F0\n");
}

// A file name in a message: each character CP936 has keeps its form, only the others become '?'.
TEST(KitInternational, ASystemTextInAMessageLosesOnlyWhatTheWindowEncodingLacks) {
  const struct {
    const char* what;
    std::string utf8, window;
  } cases[] = {
      {"ASCII", "radio 1.cpl", "radio 1.cpl"},
      {"Chinese", "\u5e7f\u5dde.cpl", "\xB9\xE3\xD6\xDD.cpl"},
      {"Polish beside Chinese", "\u0141\u00f3d\u017a \u5e7f.net", "?\xA8\xAE" "d? \xB9\xE3.net"},
      {"bytes that are no UTF-8", std::string("a\xFF\xC3(b", 5), "a?" "?(b"},
      {"a cut-off character at the end", std::string("x\xE5\xB9", 3), "x??"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui_system_to_window_text(c.utf8), c.window) << c.what;
}

// A column of a printed table: the text, then blanks up to its cells measured from the text alone,
// and at least one blank; a double-byte character counts the cells it takes on the screen.
TEST(KitInternational, APrintedColumnIsPaddedToItsCellsWithAtLeastOneBlank) {
  struct CASE {
    std::string line, text;
    int cells;
    std::string expected;
  };
  const CASE cases[] = {
      {"", "abc", 20, "abc" + std::string(17, ' ')},
      {"", std::string(25, 'x'), 20, std::string(25, 'x') + " "},
      {"", std::string(20, 'x'), 20, std::string(20, 'x') + " "},
      {"Label: ", "ab", 5, "Label: ab   "},  // measured from the text alone
      {"", "", 3, "   "},
      {"", "abc", 0, "abc "},
      {"", "abc", -5, "abc "},
      {"", "\xB5\xE7\xCC\xA8", 6, "\xB5\xE7\xCC\xA8  "},  // two Chinese characters, four cells
  };
  for (const CASE& c : cases) {
    std::string line = c.line;
    ui_append_padded(line, c.text, c.cells);
    EXPECT_EQ(line, c.expected) << "text of " << c.text.size() << " bytes in " << c.cells << " cells";
  }
  // Quotation marks the terminal draws one cell wide count one cell.
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  std::string line;
  ui_append_padded(line, "\xA1\xB0\xBC\xD7\xA1\xB1", 6);  // “甲”
  EXPECT_EQ(line, "\xA1\xB0\xBC\xD7\xA1\xB1  ");
}

TEST(KitInternational, MessageTableByNumber) {
  C_TEST_DIRECTORY dir;
  std::unique_ptr<C_DATA_FILE> file = window_file(dir, {version_window("v")}, {{9, "Leave?"}, {27, "\"%s\" bad"}});
  UI_MESSAGE_TABLE table(file.get(), "KPV_MSG_TABLE");
  EXPECT_EQ(table.Error(), 0);
  ASSERT_NE(table.Find(9), nullptr);
  EXPECT_EQ(*table.Find(9), "Leave?");
  EXPECT_EQ(table.Find(10), nullptr);
  EXPECT_NE(UI_MESSAGE_TABLE(file.get(), "OTHER_TABLE").Error(), 0);
  EXPECT_NE(UI_MESSAGE_TABLE(nullptr, "KPV_MSG_TABLE").Error(), 0);
  // A table whose count promises more than it holds is refused whole.
  C_RECORD_WRITER out;
  out.S16(3);
  out.U16(1);
  out.Text("ONE");
  out.Text("one");
  C_DATA_FILE_WRITER writer;
  writer.AddObject("~UI_MESSAGE~KPV_MSG_TABLE", 4100, out.bytes);
  writer.WriteFile(dir.File("short.dat"));
  C_DATA_FILE short_file(dir.File("short.dat"));
  UI_MESSAGE_TABLE short_table(&short_file, "KPV_MSG_TABLE");
  EXPECT_NE(short_table.Error(), 0);
  EXPECT_EQ(short_table.Count(), 0u);
}
