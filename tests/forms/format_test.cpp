// The print formatters: the text each kind prints for a stored value.
#include <gtest/gtest.h>

#include "forms/field_dictionary.h"
#include "forms/field_format.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "params/param.h"

TEST(PrintFormatters, EachKindPrintsItsValueAsTheReportShowsIt) {
  FORM_KIT forms("en");
  // Values are the raw integers the items store, and the formatter does the scaling. A time of 330
  // prints as 5:30, since 330 = 5 * 60 + 30. Fixed-point steps differ by field: 5 prints as 1.25
  // at 0.25 a step but as 0.1250 at 0.025 a step, and 25 prints as 2.5 at 0.1 a step.
  struct CASE {
    int field;
    int value;
    const char* printed;
  } cases[] = {
      {FIELD::TGI, 7, "7"},
      {FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 0, "2"},
      {FIELD::CLIM, 330, "5:30"},
      {FIELD::CLIM, 60, "1:00"},
      {FIELD::CALL_BUTTON_DELAY, 5, "1.25"},
      {FIELD::MINIMUM_DTMF_TONE_DURATION, 5, "0.1250"},
      {FIELD::RADIO_CONFIG_BYTE1_4A, 5, "05"},
      {FIELD::RADIO_CONFIG_BYTE1_B_4A, 5, "00000101"},
      {FIELD::NETWORK_OPERATOR_ID_B, 5, "00000101"},  // the form shows 7 digits, the report 8
      {FIELD::LINK_ESTABLISH_TIMER, 25, "2.5"},
  };
  for (const CASE& c : cases) {
    C_FIELD_INFO& entry = find_field_by_number(c.field);
    SCOPED_TRACE(entry.name);
    entry.edit_item->SetValue(c.value);
    std::string text;
    // Stays false for a kind with no case below, so a new row of such a kind fails instead of
    // passing unformatted.
    bool written = false;
    switch (entry.kind) {
      case FIELD_KIND::INTEGER: written = format_int_field(entry, text); break;
      case FIELD_KIND::TIME: written = format_time_field(entry, text); break;
      case FIELD_KIND::FIXED_POINT: written = format_fixed_point_field(entry, text); break;
      // Binary and hex share one formatter and differ only in the base passed.
      case FIELD_KIND::BINARY: written = format_digits_field(entry, 2, text); break;
      case FIELD_KIND::HEX: written = format_digits_field(entry, 16, text); break;
      default: break;
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(text, c.printed);
  }
  std::string text;
  EXPECT_FALSE(format_fixed_point_field(find_field_by_number(FIELD::NPD_TR), text));  // left out
  // An unchecked box still prints a text, so zero must not be taken for a field left out.
  find_field_by_number(FIELD::CLIM_ENABLE).edit_item->SetValue(0);
  EXPECT_TRUE(format_check_box_field(find_field_by_number(FIELD::CLIM_ENABLE), text));
  EXPECT_EQ(text, "M94");
}

TEST(PrintFormatters, ChoicesPrintTheTextsOfThePrintWindow) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* window = forms.Open(W_CALL_TIMERS);
  ASSERT_NE(window, nullptr);
  C_FIELD_INFO& mode = find_field_by_number(FIELD::CALL_DURATION_TIMER_MODE);
  // Value 1 selects the item WFB_1, whose text is read from the open window below, so rewording
  // the list does not break the test.
  mode.edit_item->SetValue(1);
  std::string text;
  ASSERT_TRUE(format_choice_field(mode, window, text));
  EXPECT_EQ(text, window->FindChild("WFI_CALL_DURATION_TIMER_MODE")->FindChild("WFB_1")->Text());
  // The texts come from the window, so without one the formatter must report failure.
  EXPECT_FALSE(format_choice_field(mode, nullptr, text));
}

TEST(PrintFormatters, OwnIdentPrintsWhatTheFormShows) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* window = forms.Open(W_MPT_PERSONALITY_DATA);
  ASSERT_NE(window, nullptr);
  C_FIELD_INFO& ident = find_field_by_number(FIELD::MPT1327_OWN_IDENT);
  ASSERT_NE(ident.editor, nullptr);
  // Brings the widget up to date with the item before its value serves as the expected text.
  ident.editor->Display(ident);
  std::string text;
  ASSERT_TRUE(format_computed_field(ident, text));
  EXPECT_EQ(text, std::to_string(value_widget(ident)->Value()));
}
