#include "app/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/startup_window.h"
#include "app_fixture.h"
#include "kit/event_manager.h"
#include "kit/window_manager.h"
#include "radio/radio_protocol.h"
#include "kit/international.h"
#include "services/busy.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"
#include "support/environment_guard.h"
#include "support/failing_file_system.h"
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
}

// A data directory that is gone gives way to the home directory only when the configuration holds
// that whole: a longer one, cut, would name another directory (here a sibling whose name it
// continues). The program's directory takes its place then, the user is told once which
// directories these are, and File > Open lists it.
TEST(ApplicationMain, ADataDirectoryThatIsGoneGivesWayToADirectoryNamedWholeAndTheUserIsTold) {
  namespace fs = std::filesystem;
  APP_FIXTURE fixture;
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/" + stem + ".en", fixture.dir.File(std::string(stem) + ".en"));
  }
  const std::string gone = fixture.dir.File("gone");
  const std::string cut = fixture.dir.File(std::string(C_CONFIG::PATH_SIZE - 2 - fixture.dir.path.size(), 'u'));
  ASSERT_EQ(cut.size(), C_CONFIG::PATH_SIZE - 1);
  const std::string home = cut + "nn";
  for (const std::string& d : {gone, cut, home}) fs::create_directory(d);
  {
    CONFIG_NOTICES notices;
    C_CONFIG config(fixture.dir.path, notices);
    config.SetLanguage("en");
    config.SetDataPath(gone);
  }
  fs::remove(gone);
  C_ENVIRONMENT_GUARD guard("HOME", home.c_str());
  // OK on the start-up window, then File > Open.
  fixture.display->input = {UI_EVENT(L_SELECT), UI_EVENT(W_FILE_OPEN)};
  data_directory.clear();
  EXPECT_EQ(application_main(*fixture.application, fixture.context), 0);
  ASSERT_EQ(fixture.display->boxes.size(), 1u);
  EXPECT_EQ(fixture.display->boxes[0].text,
            format_message(ui_to_utf8(message_text(MSG_DATA_DIRECTORY_GONE)), {gone, fixture.dir.path}));
  EXPECT_FALSE(fixture.display->boxes[0].ok_cancel);
  EXPECT_EQ(data_directory, fixture.dir.path);
  const auto* dialog = dynamic_cast<const C_FILE_DIALOG*>(fixture.application->windowManager->First());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Directory(), fixture.dir.path);
  std::string stored;
  CONFIG_NOTICES notices;
  C_CONFIG(fixture.dir.path, notices).GetDataPath(stored);
  EXPECT_EQ(stored, fixture.dir.path);
  EXPECT_TRUE(notices.gone_data_path.empty());  // told once: the next start finds it there
}

// A data directory the user may no longer read gives way to the home directory as one that is gone
// does, and the start tells it in words of its own. As a user whom the permissions bind (a run of
// its own when the tests run as root).
TEST(ApplicationMain, ADataDirectoryThatCannotBeReadIsToldAtTheStart) {
  namespace fs = std::filesystem;
  APP_FIXTURE fixture;
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/" + stem + ".en", fixture.dir.File(std::string(stem) + ".en"));
  }
  const std::string home = fixture.dir.File("home"), data = fixture.dir.File("data");
  for (const std::string& d : {home, data}) fs::create_directory(d);
  {
    CONFIG_NOTICES notices;
    C_CONFIG config(fixture.dir.path, notices);
    config.SetLanguage("en");
    config.SetDataPath(data);
  }
  ASSERT_EQ(::chmod(fixture.dir.path.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(fixture.dir.File(C_CONFIG::FILE_NAME).c_str(), 0666), 0);
  ASSERT_EQ(::chmod(data.c_str(), 0), 0);
  C_ENVIRONMENT_GUARD guard("HOME", home.c_str());
  data_directory.clear();
  EXPECT_TRUE(as_plain_user([&] {
    const int answer = application_main(*fixture.application, fixture.context);  // no input: it ends at once
    const std::string told = format_message(ui_to_utf8(message_text(MSG_DATA_DIRECTORY_UNREADABLE)), {data, home});
    const auto& boxes = fixture.display->boxes;
    const bool held = answer == 0 && boxes.size() == 1 && boxes[0].text == told && data_directory == home;
    if (!held) ADD_FAILURE() << boxes.size() << " boxes, the first: " << (boxes.empty() ? "" : boxes[0].text);
    return held;
  }));
  ::chmod(data.c_str(), 0755);
  std::string stored;
  CONFIG_NOTICES notices;
  C_CONFIG(fixture.dir.path, notices).GetDataPath(stored);
  EXPECT_EQ(stored, home);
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
