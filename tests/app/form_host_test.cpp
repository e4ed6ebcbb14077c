// The program's forms in the main window, installed as the program installs them: the factory
// opens every form of the window table, a second command brings an open form to the front, the
// Window menu lists the open forms under their titles, OK and Cancel close the form they concern,
// the model classes follow the loaded model, and a language switch keeps the data and the forms.

#include <gtest/gtest.h>

#include "forms/data_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_prompts.h"
#include "forms/table_widget.h"
#include "forms/window_variant.h"
#include "kit/group.h"
#include "kit/kit_fixture.h"
#include "main_window_fixture.h"
#include "personality/personality.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "support/document_builder.h"

namespace {

UI_WINDOW_OBJECT* window_item(int number) {
  return main_window->windowMenu->FindChild("WFM_WINDOW_" + std::to_string(number));
}

C_DATA_WINDOW* form_of(MAIN_WINDOW_FIXTURE& f, int number) { return dynamic_cast<C_DATA_WINDOW*>(f.Child(number)); }

// Types another value of its range into a form's integer field and leaves the field, as the
// keyboard does. Answers the value typed.
int type_new_value(MAIN_WINDOW_FIXTURE& f, C_DATA_WINDOW& form, int field) {
  C_FIELD_INFO& entry = find_field_by_number(field);
  EXPECT_TRUE(entry.bound_object && entry.bound_object->Inside(&form));
  if (!entry.bound_object) return 0;
  int minimum = 0, maximum = 0, step = 0;
  entry.edit_item->GetRange(minimum, maximum, step, false);
  const int old_value = entry.edit_item->GetValue();
  const int value = old_value + step <= maximum ? old_value + step : minimum;
  form.MakeCurrent(entry.bound_object);
  entry.bound_object->SetText(std::to_string(value));
  f.display->input.push_back(key(L_NEXT));
  f.Run();
  EXPECT_EQ(entry.edit_item->GetValue(), value);
  return value;
}

TEST(ProgramForms, TheFactoryOpensEveryFormOnceListedUnderItsTitle) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  ASSERT_TRUE(f.started);
  load_complete_image(1);
  int opened = 0;
  for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
    const WINDOW_ENTRY& row = window_table_row(i);
    if (row.kind != WINDOW_KIND::NETWORK_FORM && row.kind != WINDOW_KIND::PERSONALITY_FORM) continue;
    SCOPED_TRACE(row.name);
    main_window->CloseChildWindows();
    f.Run();
    f.Boxes();
    EXPECT_FALSE(window_never_opens(f.context, row.number));
    const int variant = window_variant(row.number, window_variant_facts());
    main_window->OpenWindow(row.number);
    f.Run();
    if (variant == 0) {
      EXPECT_EQ(f.ChildWindows(), 0);  // no window for the loaded radio
      continue;
    }
    C_DATA_WINDOW* form = form_of(f, variant);
    ASSERT_NE(form, nullptr);
    ++opened;
    EXPECT_EQ(form->WindowNumber(), variant);
    EXPECT_EQ(main_window->Current(), form);
    EXPECT_TRUE(f.Boxes().empty());  // loaded and bound without a message
    UI_WINDOW_OBJECT* item = window_item(variant);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(collected_window_title(variant).empty());
    EXPECT_EQ(item->Text(), collected_window_title(variant));
    // The command again, from the menu or the Window menu, opens no second form.
    main_window->OpenWindow(row.number);
    f.Command(variant);
    EXPECT_EQ(form_of(f, variant), form);
    EXPECT_EQ(f.ChildWindows(), 1);
  }
  EXPECT_GT(opened, 40);
}

TEST(ProgramForms, ASecondCommandBringsTheOpenFormToTheFront) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  load_complete_image(1);
  f.Command(W_TIMERS);
  f.Command(W_CALL_TIMERS);
  C_DATA_WINDOW* timers = form_of(f, W_TIMERS);
  ASSERT_NE(timers, nullptr);
  ASSERT_EQ(main_window->Current(), form_of(f, W_CALL_TIMERS));
  timers->woStatus |= WOS_MINIMIZED;
  f.Command(W_TIMERS);
  EXPECT_EQ(form_of(f, W_TIMERS), timers);
  EXPECT_EQ(main_window->Current(), timers);
  EXPECT_EQ(main_window->Last(), timers);
  EXPECT_EQ(timers->woStatus & WOS_MINIMIZED, 0);
  EXPECT_EQ(f.ChildWindows(), 2);
}

TEST(ProgramForms, OkStoresTheValueClosesItsOwnFormAndTheReopenedFormShowsIt) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  load_complete_image(1);
  f.Command(W_NETWORK_PROGRAMMER_DATA);
  ASSERT_NE(f.Child(W_NETWORK_PROGRAMMER_DATA), nullptr);
  EXPECT_FALSE(f.Selectable("WFM_MPT_NETWORK_SPECIFIC"));  // kept closed by the open form
  f.Command(W_TIMERS);
  C_DATA_WINDOW* timers = form_of(f, W_TIMERS);
  ASSERT_NE(timers, nullptr);
  const int value = type_new_value(f, *timers, FIELD::TA);
  ASSERT_NE(find_field_by_number(FIELD::TA).reference_item->GetValue(), value);
  // OK closes the form that applied it, not the one in front of it.
  f.Command(W_NETWORK_PROGRAMMER_DATA);
  ASSERT_EQ(main_window->Last(), f.Child(W_NETWORK_PROGRAMMER_DATA));
  timers->Event(UI_EVENT(CMD_OK));
  f.Run();
  EXPECT_EQ(f.Child(W_TIMERS), nullptr);
  EXPECT_EQ(window_item(W_TIMERS), nullptr);
  ASSERT_NE(f.Child(W_NETWORK_PROGRAMMER_DATA), nullptr);
  EXPECT_EQ(find_field_by_number(FIELD::TA).reference_item->GetValue(), value);
  EXPECT_EQ(main_window->modified, 1);
  // Reopened, the form shows the stored value.
  f.Command(W_TIMERS);
  ASSERT_NE(form_of(f, W_TIMERS), nullptr);
  EXPECT_EQ(form_of(f, W_TIMERS)->FindChild("WFI_TA")->Text(), std::to_string(value));
  // Cancel closes the last forms; the menus they kept closed are offered again.
  f.Run({UI_EVENT(CMD_CANCEL)});
  main_window->MakeCurrent(f.Child(W_NETWORK_PROGRAMMER_DATA));
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(f.ChildWindows(), 0);
  EXPECT_TRUE(f.Selectable("WFM_MPT_NETWORK_SPECIFIC"));
}

TEST(ProgramForms, AClosingEventForAFormThatHasGoneClosesNothing) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  load_complete_image(1);
  f.Command(W_TIMERS);
  ASSERT_NE(f.Child(W_TIMERS), nullptr);
  UI_EVENT close(EVENT_CLOSE_CHILD);
  close.target = main_window;
  close.object = main_window;  // no child of the main window
  f.Run({close});
  EXPECT_NE(f.Child(W_TIMERS), nullptr);
}

TEST(ProgramForms, TheModelClassesFollowTheLoadedModel) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  std::string flagged, classed;
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    const MODEL_INFO& model = model_info_at(i);
    if (flagged.empty() && model.model_flag != 0 && model.option_class != 1) flagged = model.model_number;
    if (classed.empty() && model.model_flag == 0 && model.option_class == 1) classed = model.model_number;
  }
  ASSERT_FALSE(flagged.empty());
  ASSERT_FALSE(classed.empty());
  load_complete_image(1, flagged);
  EXPECT_EQ(model_class_flags, FIELD_FLAG::MODEL_CLASS_29);
  // A model changed in the radio header takes effect with the model-changed event.
  edit_codeplug.header.model_number.SetText(classed);
  f.Run({UI_EVENT(EVENT_MODEL_CHANGED, 1)});
  EXPECT_EQ(model_class_flags, FIELD_FLAG::MODEL_CLASS_28);
  f.display->answers = {true};
  f.Command(CMD_CLEAR);
  EXPECT_EQ(model_class_flags, 0u);
}

TEST(ProgramForms, ALanguageSwitchKeepsTheDataAndReopensTheFormsInTheNewLanguage) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  load_complete_image(1);
  // One value confirmed with OK, another typed into a form that is still open.
  f.Command(W_TIMERS);
  C_DATA_WINDOW* timers = form_of(f, W_TIMERS);
  ASSERT_NE(timers, nullptr);
  const int confirmed = type_new_value(f, *timers, FIELD::TB);
  f.Run({UI_EVENT(CMD_OK)});
  f.Command(W_TIMERS);
  timers = form_of(f, W_TIMERS);
  ASSERT_NE(timers, nullptr);
  const int typed = type_new_value(f, *timers, FIELD::TA);
  const int stored = find_field_by_number(FIELD::TA).reference_item->GetValue();
  ASSERT_NE(typed, stored);
  const std::string english_prompt = find_field_by_number(FIELD::TA).prompt;
  const std::string english_title = collected_window_title(W_TIMERS);

  UI_EVENT change(EVENT_LANGUAGE_CHANGED);
  change.text = "ch";
  change.target = main_window;
  f.Run({change});
  ASSERT_EQ(current_language, "ch");
  EXPECT_EQ(main_window->FindChild("WFM_FILE")->Text(), window_text("文件(F)"));
  EXPECT_EQ(main_window->modified, 1);
  timers = form_of(f, W_TIMERS);
  ASSERT_NE(timers, nullptr);
  // The prompts and titles are those of the new language.
  const std::string prompt = find_field_by_number(FIELD::TA).prompt;
  EXPECT_NE(prompt, english_prompt);
  EXPECT_EQ(prompt, bare_prompt(timers->FindChild("WFP_TA")->Text()));
  EXPECT_NE(collected_window_title(W_TIMERS), english_title);
  // The invalid-field list names a field by its window's title and its prompt.
  C_ERROR_LIST invalid;
  invalid.Add(FIELD::TA, 1, -1, -1);
  EXPECT_EQ(invalid.Describe(), collected_window_title(W_TIMERS) + " - " + prompt + "\n");
  EXPECT_EQ(timers->Title(), collected_window_title(W_TIMERS));
  ASSERT_NE(window_item(W_TIMERS), nullptr);
  EXPECT_EQ(window_item(W_TIMERS)->Text(), collected_window_title(W_TIMERS));
  // The data survive: the confirmed value and the one still being edited, which the form's
  // Cancel still takes back.
  EXPECT_EQ(find_field_by_number(FIELD::TB).reference_item->GetValue(), confirmed);
  EXPECT_EQ(timers->FindChild("WFI_TA")->Text(), std::to_string(typed));
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(f.Child(W_TIMERS), nullptr);
  EXPECT_EQ(find_field_by_number(FIELD::TA).edit_item->GetValue(), stored);
  EXPECT_EQ(ui_window_manager->Windows().size(), 1u);
}

// The personality list in the main window: a deleted personality takes its source with it, Cancel
// puts the sources back as they were, and OK with another personality chosen closes every form,
// the list itself among them.
TEST(ProgramForms, ThePersonalityListKeepsTheSourcesInStepAndItsOkClosesEveryForm) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  load_complete_image(3);
  main_window->SetPersonalitySource(SOURCE_KIND::RADIO, {}, 2);
  const auto shown_sources = [] {
    std::vector<std::string> texts;
    for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
      texts.push_back(C_MAIN_WINDOW::SourceText(main_window->sources.Record(n).personality));
    }
    return texts;
  };
  const std::vector<std::string> before = shown_sources();
  ASSERT_EQ(before[1], message_text(MSG_SOURCE_RADIO));
  C_TABLE* list = nullptr;
  const auto open_list = [&] {
    f.Command(W_MPTCONVENTIONAL_PERSONALITY);
    list = dynamic_cast<C_TABLE*>(find_field_by_number(FIELD::MPTCONVENTIONAL_PERSONALITY).bound_object);
  };
  // Personality 2 deleted: the third one's source moves up; Cancel brings back all three.
  open_list();
  ASSERT_NE(list, nullptr);
  list->SetCurrentRecord(1);
  f.Command(CMD_DELETE_ROW);
  ASSERT_EQ(edit_codeplug.PersonalityCount(), 2);
  EXPECT_EQ(shown_sources(), (std::vector<std::string>{before[0], before[2]}));
  f.Command(CMD_CANCEL);
  EXPECT_EQ(f.Child(W_MPTCONVENTIONAL_PERSONALITY), nullptr);
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(shown_sources(), before);
  // Personality 1 deleted and OK: the forms of the old selection close, the list too.
  f.Command(W_TIMERS);
  open_list();
  ASSERT_NE(list, nullptr);
  list->SetCurrentRecord(0);
  f.Command(CMD_DELETE_ROW);
  f.Command(CMD_OK);
  EXPECT_EQ(f.ChildWindows(), 0);
  EXPECT_EQ(reference_codeplug.PersonalityCount(), 2);
  EXPECT_EQ(shown_sources(), (std::vector<std::string>{before[1], before[2]}));
  EXPECT_EQ(main_window->personalitySource->Text(), C_MAIN_WINDOW::SourceText(main_window->sources.Record(edit_codeplug.SelectedNumber()).personality));
}

// The forms as wide as the main window's inside at 80 x 24, and the crowded ones, keep a blank
// between every text and the frames beside it and leave their groups' top corners to the frame, in
// both languages; the named fields of separate groups stand in one column.
TEST(ProgramForms, WideFormsKeepTheirTextsOffTheFramesAndTheirColumnsInLine) {
  const struct {
    int window;
    int version;
    const char* field;
    const char* below;  // a field of another group or block, in the same column
    bool conventional = false;  // the form of a conventional personality
  } forms[] = {{W_CALL_ENABLE, 13, "WFI_NPD_TU", "WFI_NPD_TR"},
               {W_MPT_NETWORK_SPECIFIC_4, 13, "WFI_HIGHEST_SYSTEM_CHANNEL_NO", "WFI_TRUNKED_CHAN_SPACING_4"},
               {W_MPT_NETWORK_SPECIFIC, 4, "WFI_CHANNEL_NO_OFFSET", "WFI_TRUNKED_CHAN_SPACING"},
               {W_MPT_PERSONALITY_DATA, 13, "WFI_HIGHEST_GROUP_NUMBER", "WFI_LOWEST_CALLABLE_GRP_NO1"},
               {W_HUNT_OPTIONS, 15, nullptr, nullptr},
               {W_NETWORK_PROGRAMMER_DATA, 15, nullptr, nullptr},
               {W_COUNTERS, 15, nullptr, nullptr},
               {W_CONTROL_CHANNEL_LIST_QVS4, 15, nullptr, nullptr},
               {W_COMMON_RADIO_PARAMETERS, 15, nullptr, nullptr},
               {W_ADDRESS_BOOK, 15, nullptr, nullptr},
               {W_PREFERENTIAL_NDD_DATA, 15, nullptr, nullptr},
               {W_ALERT_TONES_1, 15, nullptr, nullptr},
               {W_ALERT_TONES_2, 15, nullptr, nullptr},
               {W_OPTIONS, 15, nullptr, nullptr},
               {W_INDEPENDENT_PERSONALITY, 15, nullptr, nullptr},
               {W_OWN_GROUP_NUMBERS, 13, nullptr, nullptr},
               {W_PROGRAMMABLE_BUTTON_PRIME, 15, "WFI_SB1", "WFI_TORVANEX1"},
               {W_CONVENTIONAL_PERSONALITY, 15, "WFI_CONV_OPTION_BOARD_ENABLE", "WFI_CONV_INTERFACE_ENABLED", true}};
  const auto blank_or_frame = [](const UI_CELL& cell) {
    return (cell.attr & ATTR::FRAME) || (cell.code == ' ' && cell.glyph == 0 && !cell.continuation);
  };
  for (const char* language : {"en", "ch"}) {
    for (const auto& form : forms) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(form.window));
      MAIN_WINDOW_FIXTURE f(language, 80, 24, FORMS::PROGRAM);
      if (form.conventional) {
        radio_family = 4;
        auto doc = mixed_document(1, 1, form.version);
        doc->header.model_number.SetText(model_of_family(4));
        edit_codeplug = *doc;
        reference_codeplug = edit_codeplug;
        main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", form.version);
        f.Command(CMD_NEXT_PERSONALITY);
        ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
      } else {
        load_complete_image(1);
        edit_codeplug.header.SetVersion(form.version);
        radio_family = 4;
      }
      f.Command(form.window);
      UI_WINDOW_OBJECT* window = f.Child(form.window);
      ASSERT_NE(window, nullptr) << ::testing::PrintToString(f.Boxes());
      const std::string screen = f.Screen();
      const UI_CELL_GRID& grid = f.display->grid;
      for (int line = 0; line < grid.Lines(); ++line) {
        for (int column = 0; column < grid.Columns(); ++column) {
          const UI_CELL& cell = grid.At(column, line);
          if (!(cell.attr & ATTR::FRAME) || cell.code != '|') continue;
          const bool left = column == 0 || blank_or_frame(grid.At(column - 1, line));
          const bool right = column + 1 == grid.Columns() || blank_or_frame(grid.At(column + 1, line));
          EXPECT_TRUE(left && right) << "line " << line << ", column " << column << "\n" << screen;
        }
      }
      // A group's title leaves a line of its frame before the top right corner (a group without
      // a title has no frame).
      for (UI_WINDOW_OBJECT* child = window->First(); child; child = child->Next()) {
        if (!dynamic_cast<UIW_GROUP*>(child) || child->Text().empty()) continue;
        const UI_REGION group = child->ScreenRegion();
        EXPECT_NE(grid.At(group.right - 1, group.top).attr & ATTR::FRAME, 0) << "line " << group.top << "\n" << screen;
      }
      if (!form.field) continue;
      UI_WINDOW_OBJECT* field = window->FindChild(form.field);
      UI_WINDOW_OBJECT* below = window->FindChild(form.below);
      ASSERT_NE(field, nullptr);
      ASSERT_NE(below, nullptr);
      EXPECT_EQ(field->ScreenRegion().left, below->ScreenRegion().left);
    }
  }
}


// The buttons beside a table's rows are of one width, so that their words stand alike in them.
TEST(ProgramForms, TheRowButtonsOfATableFormAreOfOneWidth) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    MAIN_WINDOW_FIXTURE f(language, 80, 24, FORMS::PROGRAM);
    load_complete_image(1);
    edit_codeplug.header.SetVersion(13);
    f.Command(W_OWN_GROUP_NUMBERS);
    UI_WINDOW_OBJECT* window = f.Child(W_OWN_GROUP_NUMBERS);
    ASSERT_NE(window, nullptr);
    std::vector<int> widths;
    for (const char* button : {"BTN_ADD", "BTN_INSERT", "BTN_DELETE"}) {
      UI_WINDOW_OBJECT* object = window->FindChild(button);
      ASSERT_NE(object, nullptr) << button;
      widths.push_back(object->ScreenRegion().Width());
    }
    EXPECT_EQ(widths, std::vector<int>(3, widths[0])) << f.Screen();
  }
}

}  // namespace
