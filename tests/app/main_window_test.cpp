// The main window on a headless display over the real language files: File New with its
// questions and the displays of the loaded data, the factory opening windows by number, the
// Window menu, stepping through the personalities, the modified flag, space used, the
// invalid-field and model-number windows, and the language switch.

#include "app/main_window.h"
#include "forms/sdef_char_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "app/config_window.h"
#include "app/error_list_window.h"
#include "app/help_index_window.h"
#include "app/loaded_data.h"
#include "services/messages.h"
#include "app/file_dialogs.h"
#include "app/model_numbers_window.h"
#include "app/print_window.h"
#include "app/radio_transfer_window.h"
#include "app/startup_window.h"
#include "forms/find_field_window.h"
#include "params/field_info.h"
#include "app/window_table.h"
#include "forms/window_variant.h"
#include "params/conventional_personalities_table.h"
#include "params/error_list.h"
#include "forms/field_prompts.h"
#include "kit/kit_fixture.h"
#include "kit/menu.h"
#include "main_window_fixture.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "records/radio_family.h"
#include "support/document_builder.h"
#include "support/environment_guard.h"
#include "support/failing_file_system.h"
#include "support/test_locales.h"
#include "support/utf8_locale.h"

namespace {

TEST(MainWindow, FileNewAsksThenLoadsTheNetworkList) {
  MAIN_WINDOW_FIXTURE f;
  ASSERT_TRUE(f.started);
  f.Boxes();
  f.display->answers = {false};  // Cancel the first question: nothing is loaded
  f.Command(W_FILE_NEW);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_ASK_NEW)});
  EXPECT_EQ(edit_codeplug.context.NetworkLoaded(), 0);
  main_window->modified = 1;
  f.display->answers = {true, false};  // modified data: the second question's Cancel keeps them
  f.Command(W_FILE_NEW);
  EXPECT_EQ(f.Boxes(), (std::vector<std::string>{message_text(MSG_ASK_NEW), message_text(MSG_ASK_MODIFIED)}));
  EXPECT_EQ(edit_codeplug.context.NetworkLoaded(), 0);
  EXPECT_EQ(main_window->modified, 1);
  f.display->answers = {true, true};
  f.Command(W_FILE_NEW);
  EXPECT_EQ(f.Boxes().size(), 2u);
  EXPECT_EQ(edit_codeplug.context.NetworkLoaded(), 1);
  EXPECT_EQ(main_window->modified, 0);
  EXPECT_EQ(main_window->networkSource->Text(), message_text(MSG_SOURCE_NETWORK_LIST));
  EXPECT_EQ(main_window->personalitySource->Text(), "");
  // A network part alone offers no form; the commands of the loaded network are offered.
  EXPECT_FALSE(f.Selectable("WFM_MPT_PERSONALITY"));
  EXPECT_FALSE(f.Selectable("WFM_HUNT_OPTIONS"));
  EXPECT_TRUE(f.Selectable("WFM_CLEAR"));
}

TEST(MainWindow, AMissingNetworkListLeavesTheDataAsTheyWere) {
  MAIN_WINDOW_FIXTURE f;
  f.Boxes();
  std::filesystem::remove(f.dir.File("lvc.net"));
  f.display->answers = {true};
  f.Command(W_FILE_NEW);
  EXPECT_EQ(f.Boxes(), (std::vector<std::string>{message_text(MSG_ASK_NEW), message_text(MSG_FILE_NOT_FOUND)}));
  EXPECT_EQ(edit_codeplug.context.NetworkLoaded(), 0);
}

// The sources name a file as the system does, in any script, and the radio and the network list
// in the program's language, on the screen as in the display.
TEST(MainWindow, TheSourcesShowFileNamesInAnyScriptAndTheLanguagesTexts) {
  C_UTF8_LOCALE locale;
  MAIN_WINDOW_FIXTURE f("ch");
  f.Boxes();
  load_complete_image(2);
  const std::string greek = "/data/\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u0141\u00f3d\u017a \u5e7f\u5dde.cpl";
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, greek, 13);
  main_window->SetPersonalitySource(SOURCE_KIND::RADIO, {}, 2);
  main_window->SetNetworkSource(SOURCE_KIND::NETWORK_LIST, {}, 2);
  EXPECT_EQ(main_window->networkSource->Text(), greek);
  EXPECT_NE(f.Screen().find(greek), std::string::npos) << f.Screen();
  f.Command(CMD_NEXT_PERSONALITY);
  const std::string radio = ui_to_utf8(message_text(MSG_SOURCE_RADIO));
  const std::string list = ui_to_utf8(message_text(MSG_SOURCE_NETWORK_LIST));
  ASSERT_NE(radio, message_text(MSG_SOURCE_RADIO));  // the Chinese texts
  const std::string screen = f.Screen();
  EXPECT_NE(screen.find(radio), std::string::npos) << screen;
  EXPECT_NE(screen.find(list), std::string::npos) << screen;
}

TEST(MainWindow, TheDisplaysShowWhatWasLoadedFromWhere) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(3);
  EXPECT_EQ(main_window->personalitySource->Text(), "/data/radio.cpl");
  EXPECT_EQ(main_window->networkSource->Text(), "/data/radio.cpl");
  EXPECT_EQ(main_window->personalityNumber->Text(), "1");
  EXPECT_EQ(main_window->modelNumber->Text(), edit_codeplug.header.ModelNumber());
  main_window->SetNetworkSource(SOURCE_KIND::NETWORK_LIST, {}, 2);
  main_window->SetPersonalitySource(SOURCE_KIND::RADIO, {}, 2);
  f.Command(CMD_NEXT_PERSONALITY);
  EXPECT_EQ(main_window->personalityNumber->Text(), "2");
  EXPECT_EQ(main_window->networkSource->Text(), message_text(MSG_SOURCE_NETWORK_LIST));
  EXPECT_EQ(main_window->personalitySource->Text(), message_text(MSG_SOURCE_RADIO));
  // Clear empties the displays and leaves only what may always be chosen.
  f.display->answers = {true};
  f.Command(CMD_CLEAR);
  EXPECT_EQ(main_window->personalitySource->Text(), "");
  EXPECT_EQ(main_window->modelNumber->Text(), "");
  EXPECT_EQ(main_window->personalityNumber->Text(), "");
  EXPECT_FALSE(f.Selectable("WFM_MPT_PERSONALITY"));
  EXPECT_FALSE(f.Selectable("WFM_SPACE_USED"));
}

TEST(MainWindow, PersonalitiesAreSteppedWithinTheListAndCloseTheForms) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(3);
  // The tool bar's buttons and the menu's items step only where there is a personality to go to.
  auto steps_offered = [&](bool next, bool previous) {
    EXPECT_EQ(f.Selectable("WFB_PERSONALITY_NEXT"), next);
    EXPECT_EQ(f.Selectable("WFM_NEXT_PERSONALITY"), next);
    EXPECT_EQ(f.Selectable("WFB_PERSONALITY_LAST"), previous);
    EXPECT_EQ(f.Selectable("WFM_PREVIOUS_PERSONALITY"), previous);
  };
  steps_offered(true, false);
  f.Command(W_CALL_TIMERS);
  f.Command(W_NETWORK_PROGRAMMER_DATA);
  ASSERT_NE(f.Child(W_CALL_TIMERS), nullptr);
  EXPECT_FALSE(f.Selectable("WFM_MPT_NETWORK_SPECIFIC"));  // kept closed by the open form
  f.Command(CMD_NEXT_PERSONALITY);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 2);
  steps_offered(true, true);
  EXPECT_EQ(f.Child(W_CALL_TIMERS), nullptr);
  EXPECT_EQ(f.Child(W_NETWORK_PROGRAMMER_DATA), nullptr);
  EXPECT_TRUE(f.Selectable("WFM_MPT_NETWORK_SPECIFIC"));
  f.Command(CMD_NEXT_PERSONALITY);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 3);
  f.Command(CMD_NEXT_PERSONALITY);  // at the last one: nothing is selected
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 3);
  steps_offered(false, true);
  for (int i = 0; i < 3; ++i) f.Command(CMD_PREVIOUS_PERSONALITY);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 1);
}

// Stepped to either end with the keyboard, the step button that can go no further hands the focus
// to the other one (turned on in the same step when there are two personalities), and it is not
// drawn focused while it is off.
TEST(MainWindow, AStepButtonAtTheEndOfTheListGivesTheFocusToTheOther) {
  MAIN_WINDOW_FIXTURE f("en", 80, 24);
  load_complete_image(2);
  UI_WINDOW_OBJECT* next = main_window->FindChild("WFB_PERSONALITY_NEXT");
  UI_WINDOW_OBJECT* previous = main_window->FindChild("WFB_PERSONALITY_LAST");
  ASSERT_NE(next, nullptr);
  ASSERT_NE(previous, nullptr);
  main_window->MakeCurrent(next);
  f.Run({UI_EVENT(L_SELECT)});
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 2);
  EXPECT_EQ(main_window->FocusObject(), previous);
  f.Run({UI_EVENT(L_SELECT)});
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 1);
  EXPECT_EQ(main_window->FocusObject(), next);
  (void)f.Screen();
  const UI_REGION off = previous->ScreenRegion();
  EXPECT_EQ(f.display->grid.At(off.left, off.top).attr & (ATTR::REVERSE | ATTR::DIM), ATTR::DIM);
  EXPECT_NE(f.display->grid.At(next->ScreenRegion().left, off.top).attr & ATTR::REVERSE, 0);
}

TEST(MainWindow, TheFactoryOpensEachWindowOnceAndBringsAnOpenOneToTheFront) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  f.Command(W_CALL_TIMERS);
  f.Command(W_COMMON_RADIO_PARAMETERS);
  UI_WINDOW_OBJECT* timers = f.Child(W_CALL_TIMERS);
  ASSERT_NE(timers, nullptr);
  ASSERT_NE(f.Child(W_COMMON_RADIO_PARAMETERS), nullptr);
  EXPECT_EQ(main_window->Current(), f.Child(W_COMMON_RADIO_PARAMETERS));
  // The Window menu lists both; choosing the first again brings it to the front.
  EXPECT_NE(main_window->windowMenu->FindChild("WFM_WINDOW_" + std::to_string(W_CALL_TIMERS)), nullptr);
  timers->woStatus |= WOS_MINIMIZED;
  f.Command(W_CALL_TIMERS);
  EXPECT_EQ(f.Child(W_CALL_TIMERS), timers);
  EXPECT_EQ(main_window->Current(), timers);
  EXPECT_EQ(main_window->Last(), timers);
  EXPECT_EQ(timers->woStatus & WOS_MINIMIZED, 0);
  EXPECT_EQ(f.ChildWindows(), 2);
  // A form closed by its close command runs its Cancel; closing the last one restores the menus.
  C_TEST_FORM::closedBy[0] = 0;
  f.Run({UI_EVENT(S_MDICHILD_CLOSE)});
  EXPECT_EQ(C_TEST_FORM::closedBy[0], 1);
  f.Run({UI_EVENT(S_MDICHILD_CLOSE)});
  EXPECT_EQ(f.ChildWindows(), 0);
  EXPECT_EQ(main_window->windowMenu->FindChild("WFM_WINDOW_" + std::to_string(W_CALL_TIMERS)), nullptr);
  EXPECT_TRUE(f.Selectable("WFM_MPT_PERSONALITY"));
}

// Window > Arrange cascades the child windows from the client area's top left in the order they
// opened, each three cells right of and one line below the one before, at its own size; the help
// index among them as any child window.
TEST(MainWindow, ArrangeCascadesEachWindowThreeCellsRightAndOneLineDown) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  f.Command(W_TIMERS);
  f.Command(CMD_HELP_INDEX);
  f.Command(W_CALL_TIMERS);
  const std::vector<UI_WINDOW_OBJECT*> windows = {f.Child(W_TIMERS), main_window->HelpIndex(), f.Child(W_CALL_TIMERS)};
  ASSERT_NE(windows[0], nullptr);
  const UI_REGION first = windows[0]->ScreenRegion();  // it opened at the client area's top left
  std::vector<UI_REGION> before;
  for (UI_WINDOW_OBJECT* window : windows) {
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Parent(), main_window);
    // Somewhere else first, so that each must be moved.
    UI_EVENT moved(S_SIZE);
    moved.region = window->relative.Offset(10, 5);
    window->Event(moved);
    before.push_back(window->relative);
  }
  f.Command(CMD_ARRANGE);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(windows[i]->stringID);
    const UI_REGION at = windows[i]->ScreenRegion();
    const int step = static_cast<int>(i);
    EXPECT_EQ(at.left, first.left + 3 * step);
    EXPECT_EQ(at.top, first.top + step);
    EXPECT_EQ(at.Width(), before[i].Width());
    EXPECT_EQ(at.Height(), before[i].Height());
  }
}

// The start-up window, shown at start-up and opened again by Help > About, closes on OK, its only
// button, pressed with Enter or a click, and on Escape, as any dialog of OK alone does.
TEST(StartupWindow, ClosesOnOkAndOnEscape) {
  enum class HOW { ENTER, CLICK, ESCAPE };
  for (const bool about : {false, true}) {
    for (const HOW how : {HOW::ENTER, HOW::CLICK, HOW::ESCAPE}) {
      SCOPED_TRACE(std::string(about ? "Help > About, " : "at start-up, ") +
                   (how == HOW::ENTER ? "Enter" : how == HOW::CLICK ? "a click on OK" : "Escape"));
      MAIN_WINDOW_FIXTURE f;
      ASSERT_TRUE(f.started);
      if (about) {
        f.Command(W_STARTUP);
      } else {
        C_STARTUP_WINDOW::Open();
        f.Run();
      }
      auto* startup = dynamic_cast<C_STARTUP_WINDOW*>(ui_window_manager->First());
      ASSERT_NE(startup, nullptr);
      ASSERT_NE(f.Screen().find(C_STARTUP_WINDOW::VERSION), std::string::npos);
      const UI_WINDOW_OBJECT* ok = startup->FindChild("BTN_OK");
      ASSERT_NE(ok, nullptr);
      const UI_REGION button = ok->ScreenRegion();
      const UI_POSITION on_ok{button.left + 1, button.top};
      switch (how) {
        case HOW::ENTER: f.Run({key(L_SELECT)}); break;
        case HOW::CLICK: f.Run({click(on_ok.column, on_ok.line), click(on_ok.column, on_ok.line, L_END_SELECT)}); break;
        case HOW::ESCAPE: f.Run({key(L_CANCEL)}); break;
      }
      EXPECT_FALSE(ui_window_manager->Contains(startup));
      EXPECT_EQ(ui_window_manager->First(), main_window);
      EXPECT_EQ(f.Screen().find(C_STARTUP_WINDOW::VERSION), std::string::npos);
    }
  }
}

TEST(MainWindow, AFormTooLargeForTheClientAreaStillShowsItsButtons) {
  MAIN_WINDOW_FIXTURE f("en", 78, 20);
  load_complete_image(1);
  // A small form opens at the client area's top left, below the menu bar.
  f.Command(W_TIMERS);
  ASSERT_NE(f.Child(W_TIMERS), nullptr);
  const UI_REGION timers = f.Child(W_TIMERS)->ScreenRegion();
  EXPECT_EQ(timers.left, 1);
  EXPECT_EQ(timers.top, 2);
  // A form of the terminal's full size (78 x 20) covers the frame and the menu bar, its buttons in
  // view.
  f.Command(W_CALL_ENABLE);
  UI_WINDOW_OBJECT* form = f.Child(W_CALL_ENABLE);
  ASSERT_NE(form, nullptr);
  const UI_REGION region = form->ScreenRegion();
  EXPECT_GE(region.top, 0);
  EXPECT_LE(region.bottom, 19);
  EXPECT_LE(region.right, 77);
  UI_WINDOW_OBJECT* ok = form->FindChild("BTN_OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->ScreenClip(), ok->ScreenRegion());  // wholly visible
  (void)f.Screen();
  EXPECT_NE(f.display->grid.Line(ok->ScreenRegion().top).find("OK"), std::string::npos);
  // Arranged, the forms cascade from the client area's top left.
  f.Command(CMD_ARRANGE);
  EXPECT_EQ(f.Child(W_TIMERS)->ScreenRegion().top, 2);
}

// At 80 x 24 every window the main window opens stands in its client area, in both languages:
// below the menu bar, above the line of keys and inside the frame, so that the mouse reaches the
// menus and the keys stay in view. The loaded data choose the variant of a form, so each data set
// opens its own variants; between them they open every window of the table but those that need a
// radio on the port. A window opened on a form's row opens on the first row of that form.
TEST(MainWindow, EveryWindowOpensInsideTheClientAreaAt80By24) {
  // The transfers and the radio information open on the radio only; File New and default
  // programming open no window.
  const std::set<int> not_opened = {W_RADIO_READ_ALL,      W_RADIO_READ_NETWORK,      W_RADIO_READ_PERSONALITY,
                                    W_RADIO_WRITE_NETWORK, W_RADIO_WRITE_PERSONALITY, W_RADIO_WRITE_ALL,
                                    W_RADIO_WRITE_UNCHECKED, W_RADIO_INFO, W_FILE_NEW, W_PROGRAM_DEFAULT};
  const auto opens = [&](const WINDOW_ENTRY& row) {
    return (row.kind == WINDOW_KIND::NETWORK_FORM || row.kind == WINDOW_KIND::PERSONALITY_FORM ||
            row.kind == WINDOW_KIND::ROW_DETAILS || row.kind == WINDOW_KIND::DIALOG) &&
           !not_opened.count(row.number);
  };
  const auto close_all = [](MAIN_WINDOW_FIXTURE& f) {
    for (int i = 0; i < 4 && ui_window_manager->First() != main_window; ++i) f.Run({UI_EVENT(CMD_CANCEL)});
    main_window->CloseChildWindows();
    main_window->CloseChildWindow("W_ERROR_LIST");
    f.Run();
    f.Boxes();
  };
  std::set<int> checked;
  for (const char* language : {"en", "ch"}) {
    for (const WINDOW_DATA_SET& set : kWindowDataSets) {
      MAIN_WINDOW_FIXTURE f(language, 80, 24, FORMS::PROGRAM);
      load_window_data_set(f, set);
      // Loaded as from a file, so that the save dialog opens on them.
      edit_codeplug.context.SetNetworkLoaded(1);
      edit_codeplug.context.SetPersonalityLoaded(1);
      close_all(f);
      const UI_REGION frame = main_window->ScreenRegion();
      const UI_REGION inside{frame.left + 1, main_window->MenuBar()->ScreenRegion().bottom + 1,
                             std::min(frame.right, 79) - 1, main_window->FindChild("WFP_KEYS")->ScreenRegion().top - 1};
      for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
        const WINDOW_ENTRY& row = window_table_row(i);
        if (!opens(row) || window_variant(row.number, window_variant_facts()) != row.number) continue;
        SCOPED_TRACE(std::string(language) + ", " + set.what + ": " + row.name);
        if (window_opened_from(row.number)) f.Command(window_opened_from(row.number));
        f.Command(row.number);
        UI_WINDOW_OBJECT* window = row.open;
        if (!window && ui_window_manager->First() != main_window) window = ui_window_manager->First();
        if (!window && window_opened_from(row.number)) {
          // The variant of the form these data open has no rows for it (the control channel
          // groups are defined on the list of family 4 only): measured with other data.
          EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_NO_ROW_SELECTED)});
          continue;
        }
        ASSERT_NE(window, nullptr) << ::testing::PrintToString(f.Boxes());
        checked.insert(row.number);
        const UI_REGION region = window->ScreenRegion();
        EXPECT_TRUE(region.left >= inside.left && region.top >= inside.top && region.right <= inside.right &&
                    region.bottom <= inside.bottom)
            << region.left << "," << region.top << " to " << region.right << "," << region.bottom << "\n"
            << f.Screen();
        close_all(f);
      }
    }
  }
  for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
    const WINDOW_ENTRY& row = window_table_row(i);
    if (opens(row)) {
      EXPECT_TRUE(checked.count(row.number)) << row.name;
    }
  }
}

// A form open while the terminal shrinks moves onto it whole while it fits; on a terminal smaller
// than the form it loses its bottom frame line and then its top, never its row of buttons; when
// the terminal grows again it stands where it stood.
TEST(MainWindow, AFormFollowsTheTerminalSizeWithItsButtonsInView) {
  MAIN_WINDOW_FIXTURE f("en", 100, 30);
  load_complete_image(1);
  f.Command(W_CALL_ENABLE);  // 78 x 20
  UI_WINDOW_OBJECT* form = f.Child(W_CALL_ENABLE);
  ASSERT_NE(form, nullptr);
  const UI_REGION home = form->ScreenRegion();
  EXPECT_EQ(home.left, 1);
  EXPECT_EQ(home.top, 2);
  const struct {
    int columns, lines;
    int left, top;
  } sizes[] = {{78, 20, 0, 0}, {83, 22, 1, 2}, {68, 19, 0, 0}, {78, 16, 0, -3}, {100, 30, 1, 2}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.lines));
    f.display->Resize(size.columns, size.lines);
    f.Run();
    const UI_REGION region = form->ScreenRegion();
    EXPECT_EQ(region.left, size.left);
    EXPECT_EQ(region.top, size.top);
    const std::string screen = f.Screen();
    const UI_REGION ok = form->FindChild("BTN_OK")->ScreenRegion();
    EXPECT_EQ(ok.top, size.top + 18);
    EXPECT_LE(ok.top, size.lines - 1);
    const std::string buttons = f.display->grid.Line(ok.top);
    EXPECT_NE(buttons.find("OK"), std::string::npos) << screen;
    EXPECT_NE(buttons.find("Cancel"), std::string::npos) << screen;
    // The right edge stands on the screen whenever the form is not wider than it.
    if (size.columns >= 78) {
      EXPECT_EQ(f.display->grid.At(region.right, ok.top).code, '|') << screen;
    }
  }
}

TEST(MainWindow, EveryWindowNumberOpensItsClassOrNothing) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  // The radio windows find no port to open.
  ::setenv("KPV_COM1", (f.dir.path + "/no-such-port").c_str(), 1);
  for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
    const WINDOW_ENTRY& row = window_table_row(i);
    if (row.number == 0 || row.number == W_FILE_NEW || row.number == W_STARTUP) continue;
    SCOPED_TRACE(row.name);
    main_window->CloseChildWindows();
    main_window->CloseChildWindow("W_ERROR_LIST");
    f.Run();
    f.Boxes();
    const int variant = window_variant(row.number, window_variant_facts());
    main_window->OpenWindow(row.number);
    f.Run();
    C_WINDOW* window = window_table_find_by_number(row.number).open;
    if (variant != row.number || window_never_opens(f.context, row.number)) {
      // Another variant, or a number that opens nothing: this number's own window does not open.
      EXPECT_EQ(window, nullptr);
      continue;
    }
    switch (row.kind) {
      case WINDOW_KIND::NETWORK_FORM:
      case WINDOW_KIND::PERSONALITY_FORM:
        EXPECT_NE(dynamic_cast<C_TEST_FORM*>(window), nullptr);
        EXPECT_EQ(window ? window->Parent() : nullptr, main_window);
        break;
      case WINDOW_KIND::DIALOG:
        if (row.number == W_CONFIGURE) {
          auto* configure = dynamic_cast<C_CONFIG_WINDOW*>(ui_window_manager->First());
          ASSERT_NE(configure, nullptr);
          f.Run({UI_EVENT(CMD_CANCEL)});
          EXPECT_FALSE(ui_window_manager->Contains(configure));
        } else if (row.number == W_MODEL_NUMBERS) {
          EXPECT_NE(dynamic_cast<C_MODEL_NUMBERS_WINDOW*>(window), nullptr);
        } else if (row.number == W_ERROR_LIST) {
          EXPECT_NE(dynamic_cast<C_ERROR_LIST_WINDOW*>(window), nullptr);
        } else if (row.number == W_RADIO_DIALOG || row.number == W_FILE_OPEN || row.number == W_FILE_SAVE ||
                   row.number == W_OPTION_BOARD_FILE_OPEN) {
          UI_WINDOW_OBJECT* dialog = ui_window_manager->First();
          ASSERT_NE(dialog, nullptr);
          EXPECT_TRUE(row.number == W_RADIO_DIALOG ? dynamic_cast<C_RADIO_DIALOG*>(dialog) != nullptr
                                                   : dynamic_cast<C_FILE_DIALOG*>(dialog) != nullptr);
          f.Run({UI_EVENT(CMD_CANCEL)});
          EXPECT_FALSE(ui_window_manager->Contains(dialog));
        } else if (row.name == std::string("W_RADIO_READ") || row.name == std::string("W_RADIO_WRITE") ||
                   row.number == W_RADIO_INFO) {
          EXPECT_EQ(window, nullptr);
          // One message, naming the port, its device and the system's reason.
          EXPECT_EQ(f.Boxes(), std::vector<std::string>{"The serial port COM1 (" + f.dir.path +
                                                        "/no-such-port) cannot be opened: " + std::strerror(ENOENT) + "."});
          continue;
        } else if (row.number == W_FIND_FIELD) {
          auto* find = dynamic_cast<C_FIND_FIELD_WINDOW*>(ui_window_manager->First());
          ASSERT_NE(find, nullptr);
          f.Run({UI_EVENT(CMD_CANCEL)});
          EXPECT_FALSE(ui_window_manager->Contains(find));
        } else if (row.number == W_PRINT_START) {
          auto* print = dynamic_cast<C_PRINT_START_WINDOW*>(ui_window_manager->First());
          ASSERT_NE(print, nullptr);
          f.Run({UI_EVENT(CMD_CANCEL)});
          EXPECT_FALSE(ui_window_manager->Contains(print));
        } else if (row.number == W_SDEF_CHAR) {
          auto* editor = dynamic_cast<C_SDEF_CHAR_WINDOW*>(ui_window_manager->First());
          ASSERT_NE(editor, nullptr);
          f.Run({UI_EVENT(CMD_CANCEL)});
          EXPECT_FALSE(ui_window_manager->Contains(editor));
        } else if (row.number == W_DEFINE_GRPS) {
          // No control channel list form stands open on a channel.
          EXPECT_EQ(window, nullptr);
          EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_NO_ROW_SELECTED)});
          continue;
        } else {
          ADD_FAILURE() << "no class for dialog " << row.number;
        }
        break;
      case WINDOW_KIND::ROW_DETAILS:
        // No conventional personality form stands open on a channel.
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_NO_ROW_SELECTED)});
        continue;
      default:
        EXPECT_EQ(window, nullptr);
    }
    EXPECT_TRUE(f.Boxes().empty());  // every window loaded from the window file
  }
  ::unsetenv("KPV_COM1");
}

TEST(MainWindow, ItemsOfTheWindowsThatOpenAreOfferedAndThePresentationOpensNothing) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(2);
  for (const char* item : {"WFM_PRINT", "WFM_NEW", "WFM_CLEAR", "WFM_CONFIGURE", "WFM_SPACE_USED", "WFM_MODEL_NUMBERS",
                           "WFM_CALL_TIMERS", "WFM_ABOUT", "WFM_EXIT", "WFM_READ_RADIO", "WFM_WRITE_NETWORK", "WFM_OPEN", "WFM_SAVE",
                           "WFM_IMPORT_OPTION_BOARD", "WFM_HELP_INDEX", "WFM_HELP_FIND_FIELD"}) {
    EXPECT_TRUE(f.Selectable(item)) << item;
  }
  // The presentation, which needs an outside viewer, opens nothing and breaks nothing.
  f.Command(CMD_PRESENTATION);
  EXPECT_EQ(f.ChildWindows(), 0);
}

// A letter picks the item of an open menu that starts with it, 'i' and 'I' alike, in the Turkish
// locale too, whose C library folds 'I' to no 'i': F10 opens File, Left reaches Help round the bar.
TEST(MainWindow, TheMenusLettersPickTheirItemsInTheTurkishLocale) {
  C_TURKISH_LOCALE turkish;
  ASSERT_TRUE(turkish.Use()) << turkish.Why();
  const struct {
    const char* name;
    std::vector<UI_EVENT> keys;
    int command;
  } cases[] = {
      {"Help, Index by i", {key(L_MENU), key(L_LEFT), letter('i')}, CMD_HELP_INDEX},
      {"Help, Index by I", {key(L_MENU), key(L_LEFT), letter('I')}, CMD_HELP_INDEX},
      {"File, Import by i", {key(L_MENU), letter('i'), key(L_SELECT)}, W_OPTION_BOARD_FILE_OPEN},
      {"File, Import by I", {key(L_MENU), letter('I'), key(L_SELECT)}, W_OPTION_BOARD_FILE_OPEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MAIN_WINDOW_FIXTURE f;
    load_complete_image(1);
    f.Run();
    for (const UI_EVENT& event : c.keys) ui_window_manager->Event(event);
    std::vector<int> sent;
    UI_EVENT event;
    while (ui_event_manager->Get(event, false) == 0) sent.push_back(event.type);
    EXPECT_EQ(sent, std::vector<int>{c.command});
  }
}

TEST(MainWindow, TheModifiedFlagFollowsEditsAndExitAsksFirst) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  f.Command(EVENT_DATA_MODIFIED);
  EXPECT_EQ(main_window->modified, 1);
  EXPECT_EQ(edit_codeplug.directory.personalities_present.GetValue(), 1);
  f.display->answers = {true};
  f.Command(CMD_CLEAR);
  EXPECT_EQ(main_window->modified, 0);
  f.Boxes();
  f.display->answers = {false};
  f.Command(CMD_EXIT);  // asks; Cancel keeps the program running
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_ASK_EXIT)});
  EXPECT_NE(main_window, nullptr);
}

TEST(MainWindow, SpaceUsedReportsThePercentOfTheRadiosMemory) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  f.Boxes();
  const int used = main_window->SpaceUsed();
  char expected[16];
  std::snprintf(expected, sizeof expected, "%.0f", used * 100.0 / RADIO_IMAGE_CAPACITY);
  f.Command(CMD_SPACE_USED);
  ASSERT_EQ(f.display->boxes.size(), 1u);
  EXPECT_NE(f.display->boxes[0].text.find(expected), std::string::npos) << f.display->boxes[0].text;
  EXPECT_GT(used, 640);
}

TEST(MainWindow, TheKeyHintsStayOnTheLastLineAtAnyTerminalSize) {
  MAIN_WINDOW_FIXTURE f("en", 100, 30);
  const auto hints_line = [&] {
    const std::string screen = f.Screen();
    int line = 0;
    for (std::size_t at = 0; at < screen.size() && at < screen.find("F10 menu"); ++at) line += screen[at] == '\n';
    return screen.find("F10 menu") == std::string::npos ? -1 : line;
  };
  EXPECT_EQ(hints_line(), 28);  // above the bottom edge of the frame
  for (int lines : {24, 40}) {
    f.display->Resize(100, lines);
    f.Run();
    EXPECT_EQ(hints_line(), lines - 2) << lines;
  }
}

TEST(MainWindow, AnInvalidCompleteImageOffersTheInvalidFieldsOfItsPersonalities) {
  MAIN_WINDOW_FIXTURE f;
  // A complete image whose header checks but whose personality's channel plan does not.
  edit_codeplug.Reset();
  edit_codeplug.header.model_number.SetText(model_of_family(2));
  edit_codeplug.header.SetVersion(13);
  radio_family = 2;
  edit_codeplug.directory.offsets.RefreshCapacity();
  edit_codeplug.directory.count.SetMax(max_personalities(2));
  edit_codeplug.AddMptPersonality(0);
  edit_codeplug.SelectPersonality(1);
  ASSERT_TRUE(edit_codeplug.HeaderValid(nullptr));
  f.display->answers = {true};  // show the invalid fields
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", 13);
  // The question, then a box a failed field, the channel plan's among them.
  const std::vector<std::string> boxes = f.Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], message_text(MSG_DATA_INVALID));
  const std::string plan = C_ERROR_LIST::DescribeEntry(FIELD::CHANNEL_FREQUENCY_PLAN);
  EXPECT_TRUE(std::any_of(boxes.begin() + 1, boxes.end(), [&](const std::string& box) {
    return box.find(plan) != std::string::npos;
  })) << ::testing::PrintToString(boxes);
  EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 0);
}

// A part that fails its check once loaded (a network or a personality part read from the radio
// or a file) names what failed when the user asks to see it, as an invalid complete image does:
// the checks of every personality must not pass over the part because it was just found invalid.
// A conventional channel that no count reaches is one such field, named by its list.
TEST(MainWindow, AnInvalidPartOffersTheFieldsThatFailedIt) {
  MAIN_WINDOW_FIXTURE f;
  const struct {
    const char* what;
    int loaded;
    int question;
    std::function<void()> damage;
    std::function<std::string()> named;  // in a box after the question
  } cases[] = {
      {"a network part", LOADED::NETWORK, MSG_NETWORK_INVALID,
       [] { edit_codeplug.mpt_working_copy.network_params.nw.SetValue(61); },
       [] { return "\"" + find_field_by_number(FIELD::NW).prompt + "\""; }},
      {"a personality part", LOADED::PERSONALITY, MSG_PERSONALITY_INVALID,
       [] {
         using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;
         const MODEL_INFO& model = model_info_find(edit_codeplug.header.ModelNumber());
         edit_codeplug.header.band_base.SetValue(model.rx_low / 50000);  // in 50 kHz units
         edit_codeplug.AddConvPersonality(0);
         edit_codeplug.SelectPersonality(2);
         CHANNELS& channels = edit_codeplug.conv_working_copy.conventional_personalities;
         ASSERT_EQ(channels.InsertRow(-1), 1);
         // Far below the band base, as an older file of another band may hold it.
         channels.SetCellValue(model.rx_low - 100000000, 0, CHANNELS::RX_COUNT);
       },
       [] { return C_ERROR_LIST::DescribeEntry(FIELD::CONVENTIONAL_PERSONALITIES); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load_complete_image(1);
    f.Boxes();
    c.damage();
    f.display->answers = {true};  // show the invalid fields
    main_window->DataLoaded(c.loaded, SOURCE_KIND::FILE, "/data/part", 12);
    const std::vector<std::string> boxes = f.Boxes();
    ASSERT_GE(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], message_text(c.question));
    const std::string named = c.named();
    ASSERT_FALSE(named.empty());
    EXPECT_NE(boxes[1].find(named), std::string::npos) << ::testing::PrintToString(boxes);
  }
}

// The records whose checksum failed, in the words of each language: a checksum is no field, and
// the list of an image that failed nothing else names them in place of fields.
TEST(MainWindow, AnImageWhoseRecordsFailTheirChecksumsNamesThoseRecords) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    MAIN_WINDOW_FIXTURE f(language);
    load_complete_image(1);
    f.Boxes();
    // The document's records outlive a Reset: each is put right again at the end.
    C_CHECKSUM8_PARAM* const records[] = {&edit_codeplug.directory.radio_wide.checksum,
                                          &edit_codeplug.mpt_working_copy.network_params.checksum};
    for (C_CHECKSUM8_PARAM* checksum : records) checksum->SetStored(checksum->GetValue() ^ 0x5A);
    edit_codeplug.header.checksum.SetStored(edit_codeplug.header.checksum.GetValue() ^ 0x5A);
    f.display->answers = {true};  // show the invalid fields
    main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", 13);
    const std::string header = message_text(MSG_HEADER_DAMAGED);
    const std::string record = message_text(MSG_RECORD_DAMAGED);
    EXPECT_EQ(f.Boxes(), (std::vector<std::string>{message_text(MSG_DATA_INVALID),
                                                   header + "\n" + format_message(record, {0x8D}) + "\n" +
                                                       format_message(record, {0x83})}));
    EXPECT_NE(format_message(record, {0x8D}).find("0x8D"), std::string::npos);
    EXPECT_NE(record.find(language == std::string("en") ? "checksum" : "\xD0\xA3\xD1\xE9\xBA\xCD"), std::string::npos);
    EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 0);
    for (C_CHECKSUM8_PARAM* checksum : records) checksum->SetStored(checksum->GetValue());
    edit_codeplug.header.checksum.SetStored(edit_codeplug.header.checksum.GetValue());
  }
}

TEST(MainWindow, TheInvalidFieldWindowListsTheFieldsAndKeepsOrDiscardsTheData) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  error_list->Add(FIELD::TA, 1, -1, -1);
  error_list->Add(FIELD::TB, 1, -1, -1);
  f.Run({UI_EVENT(EVENT_MODEL_CHANGED, 0)});
  auto* list = dynamic_cast<C_ERROR_LIST_WINDOW*>(f.Child(W_ERROR_LIST));
  ASSERT_NE(list, nullptr);
  const std::string text = list->FindChild("WFI_ERROR_TEXT")->Text();
  EXPECT_EQ(text, C_ERROR_LIST_WINDOW::ListText(error_list->Describe()));
  EXPECT_EQ(text.rfind(C_ERROR_LIST_WINDOW::HEADING, 0), 0u);
  // Opening a form leaves it open; OK keeps the data and empties the list.
  f.Command(W_CALL_TIMERS);
  EXPECT_NE(f.Child(W_ERROR_LIST), nullptr);
  main_window->MakeCurrent(list);
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(error_list->Count(), 0);
  EXPECT_EQ(f.Child(W_ERROR_LIST), nullptr);
  EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 1);
  // A model change without its suppress word opens it again; Cancel throws the data away.
  error_list->Add(FIELD::TA, 1, -1, -1);
  main_window->modified = 1;
  f.Run({UI_EVENT(EVENT_MODEL_CHANGED, 1)});
  EXPECT_EQ(f.Child(W_ERROR_LIST), nullptr);
  f.Run({UI_EVENT(EVENT_MODEL_CHANGED, 0)});
  ASSERT_NE(f.Child(W_ERROR_LIST), nullptr);
  main_window->MakeCurrent(f.Child(W_ERROR_LIST));
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(f.Child(W_ERROR_LIST), nullptr);
  EXPECT_EQ(main_window->modified, 0);
  EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 0);
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 0);
  EXPECT_FALSE(f.Selectable("WFM_CALL_TIMERS"));
}

// Leaving the program with changes neither saved nor written says that they will be lost, as a
// read does; Cancel stays.
TEST(MainWindow, LeavingWithUnsavedChangesAsksWhetherToLoseThem) {
  MAIN_WINDOW_FIXTURE f;
  for (const int modified : {0, 1}) {
    SCOPED_TRACE(modified);
    main_window->modified = modified;
    f.display->answers = {false, true};
    EXPECT_EQ(confirm_exit(), S_CONTINUE);
    EXPECT_EQ(confirm_exit(), L_EXIT);
    const std::string question = message_text(modified ? MSG_ASK_EXIT_MODIFIED : MSG_ASK_EXIT);
    EXPECT_EQ(f.Boxes(), (std::vector<std::string>{question, question}));
  }
  EXPECT_NE(message_text(MSG_ASK_EXIT_MODIFIED).find("lose the changes"), std::string::npos);
}

TEST(MainWindow, TheInvalidFieldTextIndentsEachLineUnderTheHeading) {
  EXPECT_EQ(C_ERROR_LIST_WINDOW::ListText("one\ntwo\n"),
            std::string(C_ERROR_LIST_WINDOW::HEADING) + "\n\n    one\n    two\n");
}

TEST(MainWindow, TheModelNumberWindowShowsTheLoadedModel) {
  MAIN_WINDOW_FIXTURE f;
  load_complete_image(1);
  f.Command(W_MODEL_NUMBERS);
  UI_WINDOW_OBJECT* window = f.Child(W_MODEL_NUMBERS);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->FindChild("WFI_CURRENT_MODEL_NUMBER")->Text(), edit_codeplug.header.ModelNumber());
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(f.Child(W_MODEL_NUMBERS), nullptr);
}

// The prompts and window titles are read from the window file when something first names a
// field, in the language running then, and read again after a language switch.
TEST(MainWindow, PromptsAreReadWhenFirstNamedInTheLanguageRunningThen) {
  C_FIELD_INFO& entry = find_field_by_number(FIELD::HOME_ZONE);
  entry.prompt.clear();  // as a program that has read no prompt yet (an earlier test may have)
  MAIN_WINDOW_FIXTURE f("en");
  EXPECT_EQ(entry.prompt, "");  // nothing read at start
  const std::string english = C_ERROR_LIST::DescribeEntry(FIELD::HOME_ZONE);
  EXPECT_NE(entry.prompt, "");
  EXPECT_NE(entry.window_number, 0);
  EXPECT_NE(english.find(entry.prompt), std::string::npos);
  EXPECT_NE(window_table_find_by_number(entry.window_number).title, "");

  UI_EVENT change(EVENT_LANGUAGE_CHANGED);
  change.text = "ch";
  change.target = main_window;
  f.Run({change});
  ASSERT_EQ(current_language, "ch");
  const std::string chinese = C_ERROR_LIST::DescribeEntry(FIELD::HOME_ZONE);
  EXPECT_NE(chinese, english);
  const std::string lazy_prompt = entry.prompt;
  const std::string lazy_title = window_table_find_by_number(entry.window_number).title;
  load_field_prompts();  // read at once from the same file: the same texts
  EXPECT_EQ(entry.prompt, lazy_prompt);
  EXPECT_EQ(collected_window_title(entry.window_number), lazy_title);
}

TEST(MainWindow, ALanguageSwitchKeepsTheDataAndTheOpenFormsInTheNewLanguage) {
  MAIN_WINDOW_FIXTURE f("en");
  load_complete_image(2);
  f.Command(CMD_NEXT_PERSONALITY);
  f.Command(W_CALL_TIMERS);
  f.Command(EVENT_DATA_MODIFIED);
  main_window->ShowOptionBoardSource(SOURCE_KIND::RADIO, {});
  const C_MAIN_WINDOW* before = main_window;
  EXPECT_EQ(main_window->FindChild("WFM_FILE")->Text(), "File");
  EXPECT_EQ(main_window->optionBoardSource->Text(), "radio");
  UI_EVENT change(EVENT_LANGUAGE_CHANGED);
  change.text = "ch";
  change.target = main_window;
  f.Run({change});
  ASSERT_NE(main_window, before);
  EXPECT_EQ(current_language, "ch");
  EXPECT_EQ(main_window->FindChild("WFM_FILE")->Text(), window_text("文件(F)"));
  EXPECT_EQ(main_window->modified, 1);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 2);
  EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 1);
  EXPECT_EQ(main_window->personalityNumber->Text(), "2");
  EXPECT_EQ(main_window->personalitySource->Text(), "/data/radio.cpl");
  EXPECT_EQ(main_window->optionBoardSource->Text(), "电台");  // the sources in the new language (system texts)
  ASSERT_NE(f.Child(W_CALL_TIMERS), nullptr);
  EXPECT_EQ(static_cast<UIW_WINDOW*>(f.Child(W_CALL_TIMERS))->Title(), window_text("呼叫定时器"));
  EXPECT_TRUE(f.Selectable("WFM_MPT_PERSONALITY"));
  EXPECT_EQ(configured_language(), "ch");
  EXPECT_EQ(ui_window_manager->Windows().size(), 1u);  // the old main window is gone
}

}  // namespace

namespace {

C_CONFIG_WINDOW* open_configuration(MAIN_WINDOW_FIXTURE& f) {
  f.Command(W_CONFIGURE);
  return dynamic_cast<C_CONFIG_WINDOW*>(ui_window_manager->First());
}

int configured_port() {
  CONFIG_NOTICES notices;
  C_CONFIG config(program_directory, notices);
  int port = -1;
  config.GetComPort(port);
  return port;
}

TEST(ConfigurationWindow, OffersThePortsWithTheirDevicesAndOnlyTheLanguagesPresent) {
  MAIN_WINDOW_FIXTURE f;
  setenv("KPV_COM3", "/dev/ttyACM7", 1);
  setenv("KPV_COM4", "/dev/ttyACM9", 1);
  std::filesystem::remove(f.dir.File("kpvumd.ch"));
  C_CONFIG_WINDOW* window = open_configuration(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->comPort->FindChild("WFB_COM3")->Text(), "COM3  /dev/ttyACM7");
  EXPECT_EQ(window->comPort->FindChild("WFB_COM4")->Text(), "COM4  /dev/ttyACM9");
  EXPECT_EQ(window->language->FindChild("WFB_CH"), nullptr);
  ASSERT_NE(window->language->FindChild("WFB_EN"), nullptr);
  EXPECT_EQ(window->language->Current()->stringID, "WFB_EN");
  EXPECT_EQ(window->comPort->Current()->stringID, "WFB_COM1");
  unsetenv("KPV_COM3");
  unsetenv("KPV_COM4");
}

TEST(ConfigurationWindow, RefusesAMissingOrUnreadableDataDirectoryAndStoresTheChoices) {
  MAIN_WINDOW_FIXTURE f;
  C_CONFIG_WINDOW* window = open_configuration(f);
  ASSERT_NE(window, nullptr);
  f.Boxes();
  // Refused, the dialog kept open and nothing stored: a path that names no directory (nor anything
  // a shell would run), and a directory the user may not both list and enter, which no file dialog
  // could open. Each is tried as a user whom the permissions bind (a run of its own when the tests
  // run as root), who may write kpv.cfg and its directory.
  ASSERT_EQ(::chmod(f.dir.path.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(f.dir.File(C_CONFIG::FILE_NAME).c_str(), 0666), 0);
  const auto stored = [path = f.dir.File(C_CONFIG::FILE_NAME)] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // The data directory set before, which a refusal keeps.
  const std::string kept = f.dir.File("kept"), locked = f.dir.File("locked");
  for (const std::string& d : {kept, locked}) std::filesystem::create_directory(d);
  {
    CONFIG_NOTICES notices;
    C_CONFIG(program_directory, notices).SetDataPath(kept);
  }
  data_directory = kept;
  const std::string unreadable = format_message(ui_to_utf8(message_text(MSG_CANNOT_READ_DIRECTORY)), {locked});
  const struct {
    const char* what;
    std::string typed;
    int mode;  // of the directory "locked"
    std::string told;
  } refusals[] = {
      {"no such directory", "/no/such/dir; touch " + f.dir.File("ran"), 0755, message_text(MSG_NO_DATA_DIRECTORY)},
      {"no permission", locked, 0, unreadable},
      {"read without search", locked + "/", 0644, unreadable},
      {"search without read", locked, 0311, unreadable},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(locked.c_str(), static_cast<mode_t>(c.mode)), 0);
    const std::string before = stored();
    EXPECT_TRUE(as_plain_user([&] {
      window->dataPath->SetText(c.typed);
      f.Command(CMD_OK);
      const bool titled = !f.display->boxes.empty() && f.display->boxes[0].caption == message_text(MSG_FILE_ERROR);
      const std::vector<std::string> boxes = f.Boxes();
      const bool held = boxes == std::vector<std::string>{c.told} && titled && ui_window_manager->Contains(window) &&
                        data_directory == kept;
      if (!held) ADD_FAILURE() << boxes.size() << " boxes, the first: " << (boxes.empty() ? "" : boxes[0]);
      return held;
    }));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(configured_data_path(), kept);
    EXPECT_FALSE(std::filesystem::exists(f.dir.File("ran")));
  }
  ::chmod(locked.c_str(), 0755);
  // A directory (with its trailing slash), port COM3 and Chinese: stored, and the program switches.
  const std::string data = f.dir.File("codeplugs");
  std::filesystem::create_directory(data);
  window->dataPath->SetText(data + "/");
  window->comPort->Add(window->comPort->FindChild("WFB_COM3"));
  window->language->Add(window->language->FindChild("WFB_CH"));
  const C_MAIN_WINDOW* before = main_window;
  f.Command(CMD_OK);
  EXPECT_FALSE(ui_window_manager->Contains(window));
  EXPECT_EQ(configured_port(), 2);
  EXPECT_EQ(configured_language(), "ch");
  EXPECT_EQ(data_directory, data);
  EXPECT_NE(main_window, before);
  EXPECT_EQ(current_language, "ch");
  // The language already in use posts no switch.
  window = open_configuration(f);
  ASSERT_NE(window, nullptr);
  window->dataPath->SetText(data);
  before = main_window;
  f.Command(CMD_OK);
  EXPECT_EQ(main_window, before);
}

// The data directory set here is stored whole, with its name as the file system has it (in any
// script), so that the next start finds it from wherever it runs; a language switch keeps it.
TEST(ConfigurationWindow, TheDataDirectoryIsStoredWholeAndHoldsThroughALanguageSwitch) {
  MAIN_WINDOW_FIXTURE f;
  const std::string name = "数据 Łódź Ελλάδα";
  const std::string data = f.dir.File(name);
  std::filesystem::create_directory(data);
  C_CONFIG_WINDOW* window = open_configuration(f);
  ASSERT_NE(window, nullptr);
  // Typed relative to the directory the program was started from, and Chinese switched to.
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(f.dir.path);
  window->dataPath->SetText(name);
  window->language->Add(window->language->FindChild("WFB_CH"));
  const C_MAIN_WINDOW* before = main_window;
  f.Command(CMD_OK);
  std::filesystem::current_path(started_in);
  EXPECT_NE(main_window, before);  // the switch built a new main window
  EXPECT_EQ(data_directory, data);
  EXPECT_EQ(configured_data_path(), data);
  // The window shows the directory again and gives it back as it is.
  window = open_configuration(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->dataPath->Text(), data);
  f.Command(CMD_OK);
  EXPECT_EQ(configured_data_path(), data);
}

// A path typed relative to the directory the program was started from is stored whole, and may be
// longer than kpv.cfg holds (260 bytes): it would serve this run and be lost at the next start. OK
// refuses it, saying how long it is, and changes nothing; the longest path the file holds is taken.
TEST(ConfigurationWindow, ADataPathLongerThanTheConfigurationHoldsIsRefused) {
  MAIN_WINDOW_FIXTURE f;
  const std::string kept = configured_data_path();
  const std::string before = data_directory;
  const std::filesystem::path started_in = std::filesystem::current_path();
  for (const std::size_t length : {C_CONFIG::PATH_SIZE - 1, C_CONFIG::PATH_SIZE}) {
    SCOPED_TRACE(length);
    // Two levels, since one name takes at most 255 bytes.
    const std::string outer = std::string(100, 'o');
    const std::string typed = outer + "/" + std::string(length - f.dir.path.size() - outer.size() - 2, 'd');
    const std::string data = f.dir.File(typed);
    ASSERT_EQ(data.size(), length);
    std::filesystem::create_directories(data);
    C_CONFIG_WINDOW* window = open_configuration(f);
    ASSERT_NE(window, nullptr);
    f.Boxes();
    std::filesystem::current_path(f.dir.path);
    window->dataPath->SetText(typed);
    window->comPort->Add(window->comPort->FindChild("WFB_COM3"));
    f.Command(CMD_OK);
    std::filesystem::current_path(started_in);
    if (length < C_CONFIG::PATH_SIZE) {
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
      EXPECT_FALSE(ui_window_manager->Contains(window));
      EXPECT_EQ(configured_data_path(), data);
      EXPECT_EQ(data_directory, data);
      EXPECT_EQ(configured_port(), 2);
      // Back as it was, for the refusal.
      CONFIG_NOTICES notices;
      C_CONFIG config(program_directory, notices);
      config.SetDataPath(kept);
      config.SetComPort(0);
      data_directory = before;
      continue;
    }
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(message_text(MSG_DATA_PATH_TOO_LONG),
                                                                 {static_cast<long>(length), 260L})});
    EXPECT_TRUE(ui_window_manager->Contains(window));
    EXPECT_EQ(configured_data_path(), kept);
    EXPECT_EQ(data_directory, before);
    EXPECT_EQ(configured_port(), 0);
    f.Command(CMD_CANCEL);
  }
}

// A data path typed key by key is taken whole or refused, never cut: the field takes more than the
// 260 bytes kpv.cfg holds, and OK refuses a longer path saying how long it is, where its first 260
// bytes would name no directory or another one (the parent, when the path goes on past a slash
// there; the name without its last character, when a Chinese character stands across the limit).
// The length is told first, also of a path longer than the system takes, which no directory has.
TEST(ConfigurationWindow, ATypedDataPathIsStoredWholeOrRefusedNeverCut) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  MAIN_WINDOW_FIXTURE f;
  {
    CONFIG_NOTICES notices;
    C_CONFIG(program_directory, notices).SetLanguage("en");  // OK switches no language
  }
  const struct {
    const char* what;
    std::size_t length;  // of the directory's path
    std::string tail;    // the end of that path; what comes before it names a directory too
    const char* after;   // typed after the path
    bool made = true;    // the directories are there
  } cases[] = {
      {"259 bytes", 259, "", ""},
      {"260 bytes", 260, "", ""},
      {"261 bytes", 261, "", ""},
      {"264 bytes, going on past a slash at byte 260", 264, "/dddd", "/"},
      {"a Chinese character ending at byte 260", 260, "数", ""},
      {"a Chinese character across byte 260", 261, "数", ""},
      {"4,100 bytes", 4100, "", "", false},
  };
  int tree = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A tree for each case, so that what a cut path names is the case's own; two levels, since one
    // name takes at most 255 bytes.
    const std::string outer = f.dir.File(std::to_string(++tree) + std::string(100, 'o'));
    const std::string data = outer + "/" + std::string(c.length - outer.size() - 1 - c.tail.size(), 'd') + c.tail;
    ASSERT_EQ(data.size(), c.length);
    if (c.made) {
      std::filesystem::create_directories(data);
      std::filesystem::create_directories(data.substr(0, data.size() - c.tail.size()));
    }
    const std::string stored_before = configured_data_path(), directory_before = data_directory;
    C_CONFIG_WINDOW* window = open_configuration(f);
    ASSERT_NE(window, nullptr);
    f.Boxes();
    window->dataPath->SetText("");
    window->MakeCurrent(window->dataPath);
    f.Run();
    for (const UI_EVENT& event : typed_utf8(data + c.after)) ui_event_manager->Put(event);
    f.Run();
    EXPECT_EQ(window->dataPath->Text(), data + c.after);
    f.Command(CMD_OK);
    if (C_CONFIG::HoldsPath(data)) {
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
      EXPECT_FALSE(ui_window_manager->Contains(window));
      EXPECT_EQ(configured_data_path(), data);
      EXPECT_EQ(data_directory, data);
      continue;
    }
    ASSERT_EQ(f.display->boxes.size(), 1u);
    EXPECT_EQ(f.display->boxes[0].caption, message_text(MSG_FILE_ERROR));
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(message_text(MSG_DATA_PATH_TOO_LONG),
                                                                 {static_cast<long>(c.length), 260L})});
    EXPECT_TRUE(ui_window_manager->Contains(window));
    EXPECT_EQ(configured_data_path(), stored_before);
    EXPECT_EQ(data_directory, directory_before);
    f.Command(CMD_CANCEL);
  }
}

// A data directory lost while the program runs, removed or no longer readable, is told once, by
// whatever notices it first: a file dialog, which opens in the home directory instead; the
// configuration window or a radio window, whose reading of kpv.cfg puts the home directory in its
// place. Whatever notices it afterwards says nothing more, since the run has left it. The message
// says which befell it; a directory the user may not read is tried as a user whom the permissions
// bind (a run of its own when the tests run as root).
TEST(ConfigurationWindow, ADataDirectoryLostWhileTheProgramRunsIsToldOnce) {
  const struct {
    const char* what;
    int message;
    bool removed;  // else no longer readable
  } losses[] = {{"removed", MSG_DATA_DIRECTORY_GONE, true}, {"not readable", MSG_DATA_DIRECTORY_UNREADABLE, false}};
  for (const auto& loss : losses) {
    for (const int first : {W_FILE_OPEN, W_CONFIGURE, W_RADIO_INFO}) {
      SCOPED_TRACE(std::string(loss.what) + ", first noticed by " + std::to_string(first));
      MAIN_WINDOW_FIXTURE f;
      const std::string home = f.dir.File("home"), data = f.dir.File("data");
      for (const std::string& d : {home, data}) std::filesystem::create_directory(d);
      C_ENVIRONMENT_GUARD home_variable("HOME", home.c_str());
      f.context.place_sources.root = f.dir.path;
      f.context.place_sources.home = home;
      f.context.place_sources.mounted = [](const std::string&) { return false; };
      C_ENVIRONMENT_GUARD port("KPV_COM1", f.dir.File("no-such-port").c_str());
      {
        CONFIG_NOTICES notices;
        C_CONFIG(program_directory, notices).SetDataPath(data);
      }
      data_directory = data;
      if (loss.removed) {
        std::filesystem::remove(data);
      } else {
        // kpv.cfg and its directory stay open to that user.
        ASSERT_EQ(::chmod(f.dir.path.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(f.dir.File(C_CONFIG::FILE_NAME).c_str(), 0666), 0);
        ASSERT_EQ(::chmod(data.c_str(), 0), 0);
      }
      f.Boxes();
      const std::string told = format_message(ui_to_utf8(message_text(loss.message)), {data, home});
      // Told under the title of a file error.
      const auto times_told = [&] {
        const long told_times = std::count_if(f.display->boxes.begin(), f.display->boxes.end(), [&](const auto& box) {
          return box.text == told && box.caption == message_text(MSG_FILE_ERROR);
        });
        f.Boxes();
        return told_times;
      };
      const auto open_and_close = [&](int command) {
        f.Command(command);
        if (ui_window_manager->First() != main_window) f.Run({UI_EVENT(CMD_CANCEL)});
        return ui_window_manager->First() == main_window;
      };
      const auto told_once = [&] {
        bool closed = open_and_close(first);
        const long at_first = times_told();
        for (const int command : {W_FILE_OPEN, W_CONFIGURE, W_RADIO_INFO}) closed = open_and_close(command) && closed;
        const long later = times_told();
        const bool held = closed && at_first == 1 && later == 0 && data_directory == home && configured_data_path() == home;
        if (!held) {
          ADD_FAILURE() << "told " << at_first << " times, then " << later << "; the data directory " << data_directory
                        << ", stored " << configured_data_path() << (closed ? "" : "; a window stayed open");
        }
        return held;
      };
      EXPECT_TRUE(loss.removed ? told_once() : as_plain_user(told_once));
      ::chmod(data.c_str(), 0755);
    }
  }
}

// A language chosen while the configuration cannot be written (a directory the user may not write
// into) is the program's for this run, and the user is told once that it could not be stored: the
// next start would come up in the language stored before.
TEST(ConfigurationWindow, ALanguageThatCannotBeStoredIsToldAndUsedForThisRun) {
  MAIN_WINDOW_FIXTURE f("en");
  CONFIG_NOTICES notices;
  C_CONFIG(program_directory, notices).SetLanguage("en");
  ASSERT_EQ(configured_language(), "en");
  const auto bytes = [path = f.dir.File(C_CONFIG::FILE_NAME)] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string stored = bytes();
  ASSERT_EQ(::chmod(f.dir.path.c_str(), 0555), 0);
  // As a user whom the permissions bind (a run of its own when the tests run as root).
  EXPECT_TRUE(as_plain_user([&] {
    C_CONFIG_WINDOW* window = open_configuration(f);
    if (!window) return false;
    window->language->Add(window->language->FindChild("WFB_CH"));
    f.Command(CMD_OK);
    const std::vector<std::string> boxes = f.Boxes();
    const bool told = boxes == std::vector<std::string>{message_text(MSG_CONFIG_NOT_STORED)};
    if (!told) ADD_FAILURE() << boxes.size() << " boxes, the first: " << (boxes.empty() ? "" : boxes[0]);
    return told && current_language == "ch" && !ui_window_manager->Contains(window);
  }));
  ::chmod(f.dir.path.c_str(), 0700);
  EXPECT_EQ(bytes(), stored);
  EXPECT_EQ(configured_language(), "en");
}

TEST(ConfigurationWindow, StoresTheFirstAndTheLastPortAndTakesTheRootAsTheDataDirectory) {
  MAIN_WINDOW_FIXTURE f;
  const std::string data = f.dir.File("codeplugs");
  std::filesystem::create_directory(data);
  const struct {
    const char* port;
    std::string typed;
    int stored;
    std::string directory;
  } cases[] = {
      {"WFB_COM4", "/", 3, "/"},
      {"WFB_COM1", data + "/", 0, data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    C_CONFIG_WINDOW* window = open_configuration(f);
    ASSERT_NE(window, nullptr);
    f.Boxes();
    window->dataPath->SetText(c.typed);
    window->comPort->Add(window->comPort->FindChild(c.port));
    f.Command(CMD_OK);
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
    EXPECT_FALSE(ui_window_manager->Contains(window));
    EXPECT_EQ(configured_port(), c.stored);
    EXPECT_EQ(data_directory, c.directory);
  }
}

}  // namespace
