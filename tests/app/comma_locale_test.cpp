// The program under a locale whose decimal sign is a comma, started as the program starts: every
// form of every kind of data passed through field by field and closed with OK leaves the data as
// they were; a value typed with the decimal point into any fixed-point or frequency field is kept
// exactly; the data saved and opened again are the same; the printout shows its numbers as in any
// other locale (PrintGolden runs under this locale too).

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/data_window.h"
#include "forms/field_dictionary.h"
#include "forms/scalar_editors.h"
#include "forms/window_variant.h"
#include "kit/kit_fixture.h"
#include "main_window_fixture.h"
#include "params/conventional_personalities_table.h"
#include "platform/terminal_locale.h"
#include "radio_image_fixture.h"
#include "services/command_numbers.h"
#include "support/document_builder.h"
#include "support/test_locales.h"

namespace {

// Closes every window over the main window and forgets the boxes shown.
void close_all(MAIN_WINDOW_FIXTURE& f) {
  for (int i = 0; i < 4 && ui_window_manager->First() != main_window; ++i) f.Run({UI_EVENT(CMD_CANCEL)});
  main_window->CloseChildWindows();
  f.Run();
  f.Boxes();
}

// Opens a form of the window table as its menu item or button does (a details window from its
// list); null when the loaded data have no such form.
UI_WINDOW_OBJECT* open_form(MAIN_WINDOW_FIXTURE& f, const WINDOW_ENTRY& row) {
  if (window_opened_from(row.number)) f.Command(window_opened_from(row.number));
  f.Command(row.number);
  if (row.open) return row.open;
  return ui_window_manager->First() != main_window && window_opened_from(row.number) ? ui_window_manager->First()
                                                                                       : nullptr;
}

// The forms and details windows that the loaded data open as themselves.
std::vector<const WINDOW_ENTRY*> forms_of_the_data() {
  std::vector<const WINDOW_ENTRY*> rows;
  for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
    const WINDOW_ENTRY& row = window_table_row(i);
    if ((row.kind == WINDOW_KIND::NETWORK_FORM || row.kind == WINDOW_KIND::PERSONALITY_FORM ||
         row.kind == WINDOW_KIND::ROW_DETAILS) &&
        window_variant(row.number, window_variant_facts()) == row.number) {
      rows.push_back(&row);
    }
  }
  return rows;
}

// A number as a user types it, with the decimal point, written without the C library's locale.
std::string typed_number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

// Another value the field's item takes, near the one it holds; the value held when none is.
int another_value(C_FIELD_INFO& entry) {
  const int held = entry.edit_item->GetValue();
  int minimum = 0, maximum = 0, step = 0;
  entry.edit_item->GetRange(minimum, maximum, step, false);
  const int stride = entry.kind == FIELD_KIND::FREQUENCY ? 12500 : (step > 0 ? step : 1);
  for (const int value : {held + stride, held - stride, held + 2 * stride, held - 2 * stride}) {
    if (value >= minimum && value <= maximum && entry.edit_item->TestValue(value, false) == STATUS_VALID) return value;
  }
  return held;
}

// Opens each form of the loaded data in turn, moves through every field and every cell of the
// current row with Tab, leaving each as it is, and closes the form with OK; `check` runs after each
// form with the data as they were before it.
void pass_through_every_form(MAIN_WINDOW_FIXTURE& f, const std::function<void(const std::vector<std::string>&)>& check) {
  int passed = 0;
  for (const WINDOW_ENTRY* row : forms_of_the_data()) {
    SCOPED_TRACE(row->name);
    const std::vector<std::string> before = document_contents(edit_codeplug);
    if (!open_form(f, *row)) {
      close_all(f);
      continue;
    }
    ++passed;
    for (int i = 0; i < 120; ++i) f.Run({key(L_NEXT)});
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
    for (int i = 0; i < 2 && ui_window_manager->First() != main_window; ++i) f.Run({UI_EVENT(CMD_OK)});
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
    check(before);
    close_all(f);
  }
  EXPECT_GT(passed, 10);
}

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(comma_.Ok()) << comma_.Why(); }
  C_COMMA_LOCALE comma_;  // the environment names it; the program takes it as it starts
};

// The data of each kind are first passed through in the C locale, which brings them into the form
// the forms keep (a fleet type the numbers imply, say); started as the program starts under the
// locale of the decimal comma, a pass through every form then changes nothing.
TEST_F(CommaLocale, EveryFormPassedThroughAndClosedWithOkKeepsTheData) {
  for (const WINDOW_DATA_SET& set : kWindowDataSets) {
    SCOPED_TRACE(set.what);
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    load_window_data_set(f, set);
    close_all(f);
    pass_through_every_form(f, [](const std::vector<std::string>&) {});
    use_environment_locale();
    pass_through_every_form(f, [](const std::vector<std::string>& before) {
      EXPECT_EQ(document_contents(edit_codeplug), before);
    });
    std::setlocale(LC_ALL, "C");
  }
}

// Each fixed-point and frequency field of every form takes another value typed with the decimal
// point, keeps it exactly, and shows it so; the data then saved in either file format and opened
// again hold every value typed.
TEST_F(CommaLocale, AValueTypedWithTheDecimalPointIsKeptAndSaved) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  data_directory = f.dir.path;
  radio_data::load_document_with_channels(5);
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "radio.rad", radio_data::VERSION);
  f.Run();
  ASSERT_EQ(f.Boxes(), std::vector<std::string>{});
  // Saved and opened again first in the C locale: the data as a file gives them back.
  save_and_open_again(f, [] {}, [] {});
  use_environment_locale();
  const auto numeric = [](const C_FIELD_INFO& entry) {
    return entry.kind == FIELD_KIND::FIXED_POINT || entry.kind == FIELD_KIND::FREQUENCY;
  };
  // The forms that hold such a field; no other is opened, so that nothing else changes.
  need_field_prompts();
  std::set<int> holding;
  for (int field = 0; field < FIELD_COUNT; ++field) {
    if (numeric(find_field_by_number(field))) holding.insert(find_field_by_number(field).window_number);
  }
  int typed = 0;
  for (const bool conventional : {false, true}) {
    if (conventional) f.Run({UI_EVENT(CMD_NEXT_PERSONALITY), UI_EVENT(CMD_NEXT_PERSONALITY)});
    close_all(f);
    for (const WINDOW_ENTRY* row : forms_of_the_data()) {
      if (row->kind == WINDOW_KIND::ROW_DETAILS || !holding.count(row->number)) continue;  // details: below
      UI_WINDOW_OBJECT* form = open_form(f, *row);
      for (int field = 0; form && field < FIELD_COUNT; ++field) {
        C_FIELD_INFO& entry = find_field_by_number(field);
        if (!numeric(entry) || !entry.edit_item ||
            !entry.bound_object || !entry.bound_object->Inside(form) || entry.bound_object->IsNonSelectable()) {
          continue;
        }
        SCOPED_TRACE(std::string(row->name) + ", " + entry.name);
        const int value = another_value(entry);
        const double divisor = entry.kind == FIELD_KIND::FREQUENCY ? 1e6 : fixed_point_divisor(field);
        const std::string text = typed_number(value / divisor);
        static_cast<UIW_WINDOW*>(form)->MakeCurrent(entry.bound_object);
        value_widget(entry)->SetText(text);
        f.Run({key(L_NEXT)});
        EXPECT_EQ(f.Boxes(), std::vector<std::string>{}) << text;
        EXPECT_EQ(entry.edit_item->GetValue(), value) << text;
        EXPECT_EQ(value_widget(entry)->Text().find(','), std::string::npos) << value_widget(entry)->Text();
        ++typed;
      }
      for (int i = 0; i < 2 && ui_window_manager->First() != main_window; ++i) f.Run({UI_EVENT(CMD_OK)});
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
      close_all(f);
    }
  }
  EXPECT_GT(typed, 8);
  // A channel's receive frequency, in the channel list as in the channel's details.
  using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;
  for (const int window : {W_CONVENTIONAL_PERSONALITY, W_CONV_PERSONALITY_DETAILS}) {
    SCOPED_TRACE(window);
    ASSERT_NE(open_form(f, window_table_find_by_number(window)), nullptr);
    const std::string cell = window == W_CONVENTIONAL_PERSONALITY ? "WFI_CONV_PERS_RX" : "WFI_DCONV_PERS_RX";
    UI_WINDOW_OBJECT* focus = nullptr;
    for (int i = 0; i < 12 && !(focus && focus->stringID == cell); ++i) {
      if (i) f.Run({key(L_NEXT)});
      for (focus = ui_window_manager->First(); focus && focus->Current();) focus = focus->Current();
    }
    ASSERT_TRUE(focus && focus->stringID == cell);
    const int value = window == W_CONVENTIONAL_PERSONALITY ? 403037500 : 403050000;
    focus->SetText(typed_number(value / 1e6));
    f.Run({key(L_NEXT)});
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
    f.Run({UI_EVENT(CMD_OK)});
    close_all(f);
    EXPECT_EQ(edit_codeplug.conv_working_copy.conventional_personalities.GetCellValue(0, CHANNELS::RX_COUNT), value);
  }
  const std::vector<std::string> edited = document_contents(edit_codeplug);
  save_and_open_again(f, [] { edit_codeplug.Reset(); }, [&] { EXPECT_EQ(document_contents(edit_codeplug), edited); });
}

}  // namespace
