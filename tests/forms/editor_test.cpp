// The scalar editors on the headless display, driven through the kit's event queue: what is typed
// or chosen, what the item stores, what the widget shows and which message a refused entry raises.
#include <gtest/gtest.h>

#include "forms/field_dictionary.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "kit/combo_box.h"
#include "params/param.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "support/format_characters.h"
#include "support/utf8_locale.h"

namespace {

struct ENTRY_CASE {
  int window;
  int field;
  const char* typed;
  int stored;            // the item's value afterwards
  const char* shown;     // the widget's text afterwards (null: not checked)
  std::vector<int> messages;
};

class EditorTest : public ::testing::Test {
 protected:
  // Types a text into a field as a user does (the field emptied first) and leaves it with Tab.
  void Enter(C_DATA_WINDOW* form, C_FIELD_INFO& entry, const std::string& text) {
    UI_WINDOW_OBJECT* widget = value_widget(entry);
    form->MakeCurrent(widget);
    forms_.kit.Run();
    forms_.Messages();
    widget->SetText("");
    forms_.kit.Type(text);
    forms_.kit.Run({key(L_NEXT)});
  }
  void Check(const ENTRY_CASE& c) {
    SCOPED_TRACE(std::string(find_field_by_number(c.field).name) + " <- \"" + c.typed + "\"");
    C_DATA_WINDOW* form = forms_.host.OpenForm(c.window) ? forms_.host.OpenForm(c.window) : forms_.Open(c.window);
    ASSERT_NE(form, nullptr);
    C_FIELD_INFO& entry = find_field_by_number(c.field);
    ASSERT_NE(entry.editor, nullptr);
    Enter(form, entry, c.typed);
    EXPECT_EQ(entry.edit_item->GetValue(), c.stored);
    if (c.shown) {
      EXPECT_EQ(value_widget(entry)->Text(), c.shown);
    }
    EXPECT_EQ(forms_.Messages(), c.messages);
  }
  FORM_KIT forms_{"en"};
};

}  // namespace

TEST_F(EditorTest, NumbersAreConvertedTestedAndStoredOrRefused) {
  const ENTRY_CASE cases[] = {
      // Integer: a value in range is stored; one outside gets the item's message and the old value back.
      {W_CALL_TIMERS, FIELD::TGI, "7", 7, "7", {}},
      {W_CALL_TIMERS, FIELD::TGI, "99", 7, "7", {MSG_OUT_OF_RANGE}},
      // The digit-mode fields show the stored value plus 2; the change asks for confirmation.
      {W_MPT_PERSONALITY_DATA, FIELD::TWO_THREE_DIGIT_INDIV_DIAL, "3", 1, "3", {MSG_CONFIRM_HEAD}},
      // Fixed point: multiples of the divisor's fraction only.
      {W_COMMON_RADIO_PARAMETERS, FIELD::CALL_BUTTON_DELAY, "1.25", 5, nullptr, {}},
      {W_COMMON_RADIO_PARAMETERS, FIELD::CALL_BUTTON_DELAY, "1.3", 5, nullptr, {MSG_OUT_OF_RANGE}},
      // Hexadecimal and binary views of one configuration byte.
      {W_CONFIG_BYTES, FIELD::RADIO_CONFIG_BYTE1_4A, "ff", 255, "FF", {}},
      {W_CONFIG_BYTES, FIELD::RADIO_CONFIG_BYTE1_4A, "0g", 255, "FF", {MSG_OUT_OF_RANGE}},
      {W_CONFIG_BYTES, FIELD::RADIO_CONFIG_BYTE1_B_4A, "101", 5, "00000101", {}},
  };
  for (const ENTRY_CASE& c : cases) Check(c);
}

// A refusal names the field as its form shows it and the range (and a step that says something),
// and the range line shows the refused field's range while the report is up, though Tab has moved
// on to a field of another range.
TEST_F(EditorTest, ARefusalNamesTheRangeTheRangeLineShows) {
  const struct {
    int window, field;
    const char* typed;
    const char* report;
    std::vector<std::string> range;
  } cases[] = {
      {W_CALL_TIMERS, FIELD::TGI, "99", "M310 1..15", {"1", "15", "1"}},
      // a timer that shares its item with the check box that turns it on
      {W_CALL_TIMERS, FIELD::CLIM, "99:99", "M310 00:01..13:00", {"00:01", "13:00", "00:01"}},
      {W_COMMON_RADIO_PARAMETERS, FIELD::CALL_BUTTON_DELAY, "1.3", "M311 0.00..5.00/0.25", {"0.00", "5.00", "0.25"}},
      {W_CONFIG_BYTES, FIELD::RADIO_CONFIG_BYTE1_4A, "0g", "M310 00..FF", {"00", "FF", "01"}},
      {W_MPT_NETWORK_SPECIFIC_4, FIELD::RX_BASE_FREQ, "1500", "M311 0.00000 MHz..1000.00000 MHz/1.25 kHz",
       {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
      // items that only the dictionary names, and one that names itself, on the same forms
      {W_CONVENTIONAL_PERSONALITY, FIELD::CONV_FIXED_ALERT_VOLUME, "300", "M310 0..255", {"0", "255", "1"}},
      {W_CONVENTIONAL_PERSONALITY, FIELD::TRANSMIT_TIMEOUT_TIMER, "300", "M310 0..255", {"0", "255", "1"}},
      {W_ALERT_TONES_2, FIELD::ALT_TONES_VOL_FIXED_VOL, "300", "M310 0..255", {"0", "255", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(find_field_by_number(c.field).name);
    C_DATA_WINDOW* form = forms_.host.OpenForm(c.window) ? forms_.host.OpenForm(c.window) : forms_.Open(c.window);
    ASSERT_NE(form, nullptr);
    C_RANGE_AT_REPORT reports(form);
    C_FIELD_INFO& entry = find_field_by_number(c.field);
    if (entry.edit_item->GetValue() == 0) {  // on
      entry.edit_item->SetValue(60);
      forms_.host.RefreshOpenForm(c.window);
      forms_.kit.Run();
    }
    form->MakeCurrent(value_widget(entry));
    forms_.kit.Run();
    value_widget(entry)->SetText("");
    forms_.kit.Type(c.typed);
    forms_.kit.Run({key(L_NEXT)});
    ASSERT_EQ(reports.shown.size(), 1u);
    const std::string& text = reports.shown[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), format_message(message_text(MSG_OUT_OF_RANGE), {entry.prompt}));
    EXPECT_FALSE(entry.prompt.empty());
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.report) << text;
    EXPECT_EQ(reports.ranges[0], c.range);
  }
}

// A field entered from elsewhere has its value selected, so that what is typed replaces it; Enter
// makes the entry and presses the form's OK button, unless the entry is refused.
TEST_F(EditorTest, TypingReplacesTheValueAndEnterConfirmsTheForm) {
  const struct {
    const char* typed;
    int stored;
    std::vector<int> messages;
    bool closed;
  } cases[] = {
      {"7", 7, {}, true},
      {"12", 12, {}, true},
      {"99", 3, {MSG_OUT_OF_RANGE}, false},
  };
  C_FIELD_INFO& tgi = find_field_by_number(FIELD::TGI);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    C_DATA_WINDOW* form = forms_.host.OpenForm(W_CALL_TIMERS) ? forms_.host.OpenForm(W_CALL_TIMERS) : forms_.Open(W_CALL_TIMERS);
    ASSERT_NE(form, nullptr);
    tgi.edit_item->SetValue(3);
    tgi.editor->Display(tgi);
    form->MakeCurrent(find_field_by_number(FIELD::TGG).bound_object);
    forms_.kit.Run({key(L_PREVIOUS)});
    ASSERT_EQ(form->FocusObject(), value_widget(tgi));
    forms_.kit.Type(c.typed);
    forms_.kit.Run({key(L_SELECT)});
    EXPECT_EQ(tgi.edit_item->GetValue(), c.stored);
    EXPECT_EQ(forms_.Messages(), c.messages);
    EXPECT_EQ(forms_.host.OpenForm(W_CALL_TIMERS) == nullptr, c.closed);
    if (!c.closed) {
      EXPECT_EQ(form->FocusObject(), value_widget(tgi));
    }
  }
}

// A text field of a form holds the radio's characters: a format character typed into it (a
// bidirectional control and the like) is refused, the rest of the entry is kept, and none reaches
// the screen.
TEST_F(EditorTest, FormatCharactersTypedIntoATextFieldAreRefused) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  C_DATA_WINDOW* form = forms_.Open(W_MPT_PERSONALITY_DATA);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& idle = find_field_by_number(FIELD::IDLE_FREE_TEXT_MESSAGE);
  UI_WINDOW_OBJECT* widget = value_widget(idle);
  ASSERT_NE(widget, nullptr);
  for (const FORMAT_CHARACTER& c : format_characters()) {
    SCOPED_TRACE(c.name);
    form->MakeCurrent(widget);
    forms_.kit.Run();
    widget->SetText("");
    const std::vector<UI_EVENT> keys = typed_utf8("AB" + c.Utf8() + "C");
    forms_.kit.display->input.insert(forms_.kit.display->input.end(), keys.begin(), keys.end());
    forms_.kit.Run();
    EXPECT_EQ(widget->Text(), "ABC");
    EXPECT_EQ(format_character_in(forms_.kit.display->grid.Dump()), nullptr);
    forms_.kit.Run({key(L_NEXT)});
    EXPECT_EQ(idle.edit_item->GetText(), "ABC");
    EXPECT_EQ(forms_.Messages(), std::vector<int>{});
  }
}

TEST_F(EditorTest, FrequenciesAreEnteredInMegahertz) {
  C_FIELD_INFO& rx = find_field_by_number(FIELD::RX_BASE_FREQ);
  int minimum = 0, maximum = 0, step = 0;
  C_DATA_WINDOW* form = forms_.Open(W_MPT_NETWORK_SPECIFIC_4);
  ASSERT_NE(form, nullptr);
  rx.edit_item->GetRange(minimum, maximum, step, false);
  const int inside = minimum + 2 * (step > 0 ? step : 12500);
  char typed[32];
  std::snprintf(typed, sizeof typed, "%.7f", inside / 1e6 + 0.0000004);
  Enter(form, rx, typed);
  EXPECT_EQ(rx.edit_item->GetValue(), inside);  // rounded to the hertz
  EXPECT_EQ(forms_.Messages(), std::vector<int>{});
  std::snprintf(typed, sizeof typed, "%.6f", (maximum + 1000000.0) / 1e6);
  Enter(form, rx, typed);
  EXPECT_EQ(rx.edit_item->GetValue(), inside);
  EXPECT_EQ(forms_.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
}

TEST_F(EditorTest, TimesAndCallLimitsKeepTheirSpecialSteps) {
  C_DATA_WINDOW* form = forms_.Open(W_CALL_TIMERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& clim = find_field_by_number(FIELD::CLIM);
  C_FIELD_INFO& enable = find_field_by_number(FIELD::CLIM_ENABLE);
  clim.edit_item->SetValue(0);
  enable.editor->Display(enable);
  // Checking the box of a zero timer sets one minute and shows it.
  form->MakeCurrent(enable.bound_object);
  forms_.kit.Run({key(L_SELECT)});
  EXPECT_EQ(clim.edit_item->GetValue(), 60);
  EXPECT_EQ(value_widget(clim)->Text(), "01:00");
  // 00:00 means no limit to the timer: refused there, the box switches it off.
  Enter(form, clim, "00:00");
  EXPECT_EQ(clim.edit_item->GetValue(), 60);
  EXPECT_EQ(forms_.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
  Enter(form, clim, "05:30");
  EXPECT_EQ(clim.edit_item->GetValue(), 330);
  // The spin arrows step by minutes above five minutes.
  auto* control = clim.bound_object;
  form->MakeCurrent(value_widget(clim));
  forms_.kit.Run({letter('+')});
  EXPECT_EQ(value_widget(clim)->Text(), "06:00");
  forms_.kit.Run();
  EXPECT_EQ(clim.edit_item->GetValue(), 360);
  EXPECT_NE(control, nullptr);
}

TEST_F(EditorTest, ChoicesStoreTheNumberOfTheChosenItem) {
  C_DATA_WINDOW* form = forms_.Open(W_CALL_TIMERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& mode = find_field_by_number(FIELD::CALL_DURATION_TIMER_MODE);
  auto* box = dynamic_cast<UIW_COMBO_BOX*>(mode.bound_object);
  ASSERT_NE(box, nullptr);
  const int before = mode.edit_item->GetValue();
  UI_WINDOW_OBJECT* other = box->FindChild(before == 0 ? "WFB_1" : "WFB_0");
  ASSERT_NE(other, nullptr);
  box->Choose(other);
  forms_.kit.Run();
  EXPECT_EQ(mode.edit_item->GetValue(), before == 0 ? 1 : 0);
  EXPECT_EQ(form->modified, 1);
}

TEST_F(EditorTest, ExternalAlarmPairKeepsItsThreeViewsInStep) {
  edit_codeplug.header.version.SetVersion(15);
  C_DATA_WINDOW* form = forms_.Open(W_COMMON_RADIO_PARAMETERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& pair = find_field_by_number(FIELD::EXTERNAL_ALARM_ENABLE);
  auto* box = dynamic_cast<UIW_COMBO_BOX*>(pair.bound_object);
  ASSERT_NE(box, nullptr);
  box->Choose(box->FindChild("WFB_1"));
  forms_.kit.Run();
  EXPECT_EQ(pair.edit_item->GetValue(), 1);
  EXPECT_EQ(find_field_by_number(FIELD::EXTERNAL_ALARM_MODE).edit_item->GetValue(), 1);
  // The record writes the two bits from the three-way value: it follows the pair.
  EXPECT_EQ(find_field_by_number(FIELD::EXTERNAL_ALARM).edit_item->GetValue(), 1);
  box->Choose(box->FindChild("WFB_2"));
  forms_.kit.Run();
  EXPECT_EQ(find_field_by_number(FIELD::EXTERNAL_ALARM).edit_item->GetValue(), 2);
  EXPECT_EQ(find_field_by_number(FIELD::EXTERNAL_ALARM_MODE).edit_item->GetValue(), 0);
}

TEST_F(EditorTest, FieldsOutsideTheirVersionsAreDisabled) {
  edit_codeplug.header.version.SetVersion(13);
  C_DATA_WINDOW* form = forms_.Open(W_MPT_NETWORK_SPECIFIC);
  ASSERT_NE(form, nullptr);
  // Kept by the network list from version 6 on: its own field would drop an edit.
  EXPECT_TRUE(find_field_by_number(FIELD::NETWORK_TYPE).bound_object->IsNonSelectable());
  EXPECT_FALSE(find_field_by_number(FIELD::RX_BASE_FREQ).bound_object->IsNonSelectable());
}

TEST_F(EditorTest, TrunkedFieldsAreDisabledUnderAConventionalPersonality) {
  for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
    edit_codeplug.SelectPersonality(n);
    if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
  }
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL) << edit_codeplug.PersonalityCount();
  C_DATA_WINDOW* form = forms_.Open(W_CALL_TIMERS);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(find_field_by_number(FIELD::TGI).bound_object->IsNonSelectable());
}
