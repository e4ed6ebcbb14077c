#include "app/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/main_window.h"
#include "app/startup_window.h"
#include "app_fixture.h"
#include "kit/event_manager.h"
#include "kit/window_manager.h"
#include "radio/radio_protocol.h"
#include "services/busy.h"
#include "services/messages.h"
#include "support/scripted_presenter.h"

namespace {

const std::string V = PROGRAM_LANGUAGE_VERSION;

// A window that records the events that reach it.
class C_WATCHING_WINDOW : public UIW_WINDOW {
 public:
  explicit C_WATCHING_WINDOW(std::vector<UI_EVENT>& seen) : UIW_WINDOW(0, 0, 20, 5), seen_(seen) {}
  int Event(const UI_EVENT& event) override {
    seen_.push_back(event);
    return UIW_WINDOW::Event(event);
  }
  std::vector<UI_EVENT>& seen_;
};

UI_EVENT mouse_move() {
  UI_EVENT event(E_SYSTEM);
  event.raw = WM_MOUSEMOVE;
  return event;
}

int moves_seen(const std::vector<UI_EVENT>& seen) {
  int n = 0;
  for (const UI_EVENT& event : seen) n += event.type == E_SYSTEM && event.raw == WM_MOUSEMOVE;
  return n;
}

}  // namespace

TEST(ApplicationMain, AFailedStartAnswersMinusOne) {
  APP_FIXTURE fixture;  // no language files at all
  EXPECT_EQ(application_main(*fixture.application, fixture.context), -1);
  ASSERT_EQ(fixture.display->boxes.size(), 1u);
  EXPECT_EQ(fixture.display->boxes[0].text, LANGUAGE_FILE_FALLBACK_TEXT);
  EXPECT_FALSE(fixture.display->boxes[0].ok_cancel);
  EXPECT_EQ(fixture.application->windowManager->First(), nullptr);
  EXPECT_EQ(main_window, nullptr);
}

TEST(ApplicationMain, StartsShowsTheStartUpWindowAndEndsOnConfirmedExit) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "ch", V);  // the default language of a first start
  UI_HEADLESS_DISPLAY& display = *fixture.display;
  // Enter presses OK on the start-up window; then the exit request twice: Cancel, then OK.
  display.input = {UI_EVENT(L_SELECT), UI_EVENT(L_EXIT_FUNCTION), UI_EVENT(L_EXIT_FUNCTION)};
  display.answers = {false, true};
  EXPECT_EQ(application_main(*fixture.application, fixture.context), 0);
  ASSERT_EQ(display.boxes.size(), 2u);
  for (const auto& box : display.boxes) {
    EXPECT_EQ(box.caption, "M0");
    EXPECT_EQ(box.text, "M9");
    EXPECT_TRUE(box.ok_cancel);
  }
  // The start-up window was closed by its OK before the first question.
  EXPECT_EQ(display.boxes[0].screen.find(C_STARTUP_WINDOW::VERSION), std::string::npos);
  EXPECT_EQ(fixture.display->input.size(), 0u);
  // The configuration record was created on the first start.
  EXPECT_EQ(std::filesystem::file_size(fixture.dir.File("kpv.cfg")), 300u);
  EXPECT_EQ(configured_language(), "ch");
  EXPECT_EQ(ui_default_storage(), nullptr);  // shut down
  EXPECT_EQ(radio_protocol, nullptr);
}

TEST(ApplicationMain, TheConfiguredLanguageStartsWhateverItsCase) {
  struct {
    const char* configured;
    const char* running;
  } const cases[] = {{"EN", "en"}, {"en", "en"}, {"Ch", "ch"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    APP_FIXTURE fixture;
    write_language(fixture.dir.path, "en", V);
    write_language(fixture.dir.path, "ch", V);
    {
      CONFIG_NOTICES notices;
      C_CONFIG(fixture.dir.path, notices).SetLanguage(c.configured);
    }
    // OK on the start-up window, then the exit question answered OK.
    fixture.display->input = {UI_EVENT(L_SELECT), UI_EVENT(L_EXIT_FUNCTION)};
    fixture.display->answers = {true};
    EXPECT_EQ(application_main(*fixture.application, fixture.context), 0);
    EXPECT_EQ(current_language, c.running);
    ASSERT_EQ(fixture.display->boxes.size(), 1u);  // the exit question alone: no fallback
    EXPECT_EQ(fixture.display->boxes[0].text, "M9");
  }
}

// A start offers the configured data directory first, and never stores the directory it was
// started from in its place.
TEST(ApplicationMain, AStartKeepsTheConfiguredDataDirectory) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "ch", V);
  const std::string data = fixture.dir.File("codeplugs");
  std::filesystem::create_directory(data);
  ASSERT_NE(std::filesystem::current_path().string(), data);
  {
    CONFIG_NOTICES notices;
    C_CONFIG(fixture.dir.path, notices).SetDataPath(data);
  }
  data_directory.clear();
  EXPECT_EQ(application_main(*fixture.application, fixture.context), 0);  // no input: the program ends at once
  EXPECT_EQ(data_directory, data);
  std::string stored;
  CONFIG_NOTICES notices;
  C_CONFIG(fixture.dir.path, notices).GetDataPath(stored);
  EXPECT_EQ(stored, data);
  data_directory.clear();
}

TEST(ApplicationMain, InputEndingEndsTheProgram) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "ch", V);
  EXPECT_EQ(application_main(*fixture.application, fixture.context), 0);  // no input at all: the loop ends
  EXPECT_TRUE(fixture.display->boxes.empty());
}

TEST(StartupWindow, ShowsItsTextsAndClosesOnOk) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "en", V);
  TEST_LANGUAGE_FILE dealer;  // a start-up window without WFD_KIT
  dealer.windows = {version_window(V), main_window_record(), startup_window_record(false)};
  dealer.messages = {{9, "M9"}};
  dealer.Write(fixture.dir.File("w_dealer.en"));
  C_SCRIPTED_PRESENTER presenter(false);
  ASSERT_EQ(language_start(fixture.context, "en"), 1);
  UI_WINDOW_MANAGER& wm = *fixture.application->windowManager;
  C_STARTUP_WINDOW::Open();
  C_STARTUP_WINDOW::Open();  // each opening gives a window of its own
  ASSERT_EQ(wm.Windows().size(), 3u);
  UI_WINDOW_OBJECT* startup = wm.First();
  EXPECT_EQ(startup->FindChild("WFD_SWVER_NO")->Text(), "D04.01.00");
  EXPECT_EQ(startup->FindChild("WFD_SWVER_DATE")->Text(), "May 15th 2003");
  EXPECT_EQ(startup->FindChild("WFD_KIT"), nullptr);
  fixture.display->Refresh();
  EXPECT_NE(fixture.display->grid.Dump().find("May 15th 2003"), std::string::npos);
  // OK closes the front window; the other stays.
  fixture.display->input = {UI_EVENT(L_SELECT)};
  EXPECT_EQ(run_event_loop(), 0);
  EXPECT_FALSE(wm.Contains(startup));
  EXPECT_EQ(wm.Windows().size(), 2u);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST(EventLoop, BusySectionsShowTheBusyImageAndSwallowMouseMoves) {
  APP_FIXTURE fixture;
  std::vector<UI_EVENT> seen;
  UI_WINDOW_MANAGER& wm = *fixture.application->windowManager;
  UI_EVENT_MANAGER& em = *fixture.application->eventManager;
  wm.Add(new C_WATCHING_WINDOW(seen));
  set_busy_display(show_busy_image);
  busy_begin();
  busy_begin();
  EXPECT_EQ(em.MouseImage(), DM_WAIT);
  const int changes = em.MouseImageChanges();
  fixture.display->input = {mouse_move(), UI_EVENT(L_NEXT), mouse_move()};
  run_event_loop();
  EXPECT_EQ(moves_seen(seen), 0);
  EXPECT_EQ(em.MouseImageChanges(), changes + 2);  // the busy image set again for each move
  busy_end();
  EXPECT_EQ(em.MouseImage(), DM_WAIT);  // one section still open
  busy_end();
  EXPECT_EQ(em.MouseImage(), DM_VIEW);
  busy_end();  // below zero it stays at zero, with the normal pointer
  EXPECT_EQ(busy_count, 0);
  EXPECT_EQ(em.MouseImage(), DM_VIEW);
  fixture.display->input = {mouse_move()};
  run_event_loop();
  EXPECT_EQ(moves_seen(seen), 1);
  set_busy_display(nullptr);
}

TEST(EventLoop, ExitAnswersEndTheLoop) {
  APP_FIXTURE fixture;
  write_language(fixture.dir.path, "en", V);
  C_SCRIPTED_PRESENTER presenter(false);
  ASSERT_EQ(language_start(fixture.context, "en"), 1);
  presenter.Answer(false);
  presenter.Answer(true);
  // The menu's Exit (20006) asks message 9: Cancel goes on, OK ends the loop with L_EXIT.
  fixture.display->input = {UI_EVENT(20006), UI_EVENT(20006), UI_EVENT(30000)};
  EXPECT_EQ(run_event_loop(), L_EXIT);
  EXPECT_EQ(presenter.shown.size(), 2u);
  EXPECT_EQ(fixture.display->input.size(), 1u);  // the loop stopped at the agreed exit
  EXPECT_EQ(confirm_exit(), L_EXIT);             // an empty script answers OK
}
