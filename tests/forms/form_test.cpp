// The forms over the window files of both languages: binding, prompts, OK and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "forms/field_dictionary.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "params/param.h"
#include "params/status.h"
#include "services/messages.h"
#include "services/message_numbers.h"

namespace {

// Every child named after a field, as the form walks them.
std::vector<UI_WINDOW_OBJECT*> field_children(C_DATA_WINDOW* form) {
  std::vector<UI_WINDOW_OBJECT*> children;
  C_CHILD_ITERATOR walk(form);
  for (UI_WINDOW_OBJECT* child = walk.First(); child; child = walk.Next()) {
    if (find_field_by_name(child->stringID).kind != FIELD_KIND::NONE) children.push_back(child);
  }
  return children;
}

std::vector<std::uint8_t> encoded(C_CODEPLUG& document) {
  std::vector<std::uint8_t> image(C_CODEPLUG::MAX_IMAGE);
  EXPECT_TRUE(document.EncodeImage(image.data(), image.size(), 15));
  return image;
}

}  // namespace

class FormsInBothLanguages : public ::testing::TestWithParam<const char*> {};

TEST_P(FormsInBothLanguages, EveryFormBindsEveryFieldToAnEditorOfItsKind) {
  FORM_KIT forms(GetParam());
  std::set<int> bound;
  for (int number : form_numbers()) {
    SCOPED_TRACE(number);
    C_DATA_WINDOW* form = forms.Open(number);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Title().empty());
    EXPECT_EQ(collected_window_title(number), form->Title());
    for (UI_WINDOW_OBJECT* child : field_children(form)) {
      C_FIELD_INFO& entry = find_field_by_name(child->stringID);
      EXPECT_EQ(entry.bound_object, child) << entry.name;
      EXPECT_NE(entry.editor, nullptr) << entry.name;
      EXPECT_FALSE(entry.prompt.empty()) << entry.name;
      bound.insert(entry.field_number);
    }
    EXPECT_EQ(forms.Messages(), std::vector<int>{}) << "no message while a form opens";
    forms.kit.wm().Event([&] {
      UI_EVENT close(S_CLOSE);
      close.target = form;
      return close;
    }());
    for (int field : bound) EXPECT_EQ(find_field_by_number(field).bound_object, nullptr);
  }
  // Every field but the table columns and the cells of the details window is on some form.
  for (int field = 0; field < NO_FIELD; ++field) {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    if (entry.flags & (FIELD_FLAG::TABLE_COLUMN | FIELD_FLAG::DETAILS_CELL)) continue;
    EXPECT_TRUE(bound.count(field)) << entry.name << " is on no form";
  }
}

TEST_P(FormsInBothLanguages, PromptCollectionGivesEveryFieldAPromptAndAWindow) {
  FORM_KIT forms(GetParam());
  for (int field = 0; field < NO_FIELD; ++field) {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    EXPECT_FALSE(entry.prompt.empty()) << entry.name;
    EXPECT_NE(entry.window_number, 0) << entry.name;
    // Stored prompts carry no colon: the forms draw it, messages and lists do not want it.
    EXPECT_NE(bare_prompt(entry.prompt), "") << entry.name;
    EXPECT_EQ(bare_prompt(entry.prompt), entry.prompt) << entry.name;
  }
  // Columns take the window of their table.
  EXPECT_EQ(find_field_by_number(FIELD::ABK_RING_TONE).window_number, W_ADDRESS_BOOK);
  EXPECT_EQ(find_field_by_number(FIELD::GRP_1_ALIAS).window_number, W_CONTROL_CHANNEL_LIST_QVS4);
  // The version-15 list's own columns are named on the data window and shown on the list.
  EXPECT_EQ(find_field_by_number(FIELD::CONTROL_CHANNEL_HOME_4).window_number, W_CONTROL_CHANNEL_LIST_QVS4);
}

// Every field of the table whose item a form tests or checks: a refusal of the item names the
// field as its form shows it, in either language, whatever field the item reports under (none,
// for an item that only the dictionary names; the other field, for an item two fields share).
TEST_P(FormsInBothLanguages, EveryRefusalNamesItsFieldAsTheFormShowsIt) {
  FORM_KIT forms(GetParam());
  for (int field = 0; field < NO_FIELD; ++field) {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    if (!entry.edit_item) continue;
    SCOPED_TRACE(entry.name);
    {
      const C_NAMED_AS_ENTRY named(entry);
      report_field_status(STATUS_OUT_OF_RANGE, entry.edit_item->GetField());
    }
    ASSERT_EQ(forms.boxes.shown.size(), 1u);
    const std::string& text = forms.boxes.shown[0].text;
    const int message = entry.kind == FIELD_KIND::TABLE ? MSG_TABLE_OUT_OF_RANGE : MSG_OUT_OF_RANGE;
    EXPECT_FALSE(entry.prompt.empty());
    EXPECT_EQ(text.substr(0, text.find('\n')), format_message(message_text(message), {entry.prompt}));
    forms.boxes.shown.clear();
  }
}

// A value refused as a user meets it, typed into a field and left with Tab or found by OK in the
// data loaded, names the field it stands in as the form shows it, in either language: though its
// item has no field of its own (texts and a volume that only the dictionary names) or reports
// under the other field that shares it (the CLIM timer and its check box, both checked by OK).
// The radio shows Chinese text: a serial number in Chinese is refused as out of range, not for
// its language.
TEST_P(FormsInBothLanguages, ARefusedValueNamesTheFieldItStandsIn) {
  enum class ROAD { TYPED, OK };
  const struct {
    ROAD road;
    int window, field;
    const char* value;  // typed, or held by the item when OK is pressed (UTF-8)
    const char* en;     // the field's prompt in either language (UTF-8)
    const char* ch;
  } cases[] = {
      {ROAD::TYPED, W_INDEPENDENT_PERSONALITY, FIELD::SERIAL_NUMBER, "序列1", "Serial number", "序列号"},
      {ROAD::OK, W_INDEPENDENT_PERSONALITY, FIELD::SERIAL_NUMBER, "序列1", "Serial number", "序列号"},
      {ROAD::OK, W_COMMON_RADIO_PARAMETERS, FIELD::CALL_BUTTON_NO, "12A", "Call number", "呼叫号码"},
      {ROAD::OK, W_CONVENTIONAL_PERSONALITY, FIELD::CONV_FIXED_ALERT_VOLUME, "300", "Fixed volume", "固定音量"},
      {ROAD::OK, W_ALERT_TONES_2, FIELD::ALT_TONES_VOL_FIXED_VOL, "300", "Fixed volume", "固定音量"},
      {ROAD::OK, W_CALL_TIMERS, FIELD::CLIM, "781", "CLIM time (mm:ss)", "CLIM 时间（分:秒）"},
  };
  const bool english = std::strcmp(GetParam(), "en") == 0;
  for (const auto& c : cases) {
    FORM_KIT forms(GetParam());
    edit_codeplug.header.minor_version.SetValue(2);
    edit_codeplug.header.text_capability.SetValue(1);
    C_FIELD_INFO& entry = find_field_by_number(c.field);
    SCOPED_TRACE(std::string(entry.name) + (c.road == ROAD::OK ? " at OK" : " typed"));
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    if (c.road == ROAD::TYPED) {
      form->MakeCurrent(value_widget(entry));
      forms.kit.Run();
      forms.boxes.shown.clear();
      value_widget(entry)->SetText("");
      forms.kit.Type(cp936(c.value));
      forms.kit.Run({key(L_NEXT)});
      EXPECT_EQ(form->FocusObject(), value_widget(entry));
    } else {
      if (entry.edit_item->IsText()) {
        entry.edit_item->SetText(cp936(c.value));
      } else {
        entry.edit_item->SetValue(std::atoi(c.value));
      }
      forms.host.RefreshOpenForm(c.window);
      forms.kit.Run();
      forms.boxes.shown.clear();
      forms.kit.Run({UI_EVENT(CMD_OK)});
      EXPECT_EQ(forms.host.OpenForm(c.window), form);
    }
    std::vector<std::string> named;
    for (const SHOWN_BOX& box : forms.boxes.shown) named.push_back(box.text.substr(0, box.text.find('\n')));
    const std::string expected = format_message(message_text(MSG_OUT_OF_RANGE), {english ? c.en : cp936(c.ch)});
    EXPECT_EQ(std::count(named.begin(), named.end(), expected), 1) << ::testing::PrintToString(named);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FormsInBothLanguages, ::testing::Values("en", "ch"));

TEST(FormPrompts, CountersTakeTheTitleOfTheirGroup) {
  FORM_KIT forms("en");
  EXPECT_EQ(find_field_by_number(FIELD::NC1_CONTINUOUS).prompt, "NC1 Continuous");
  EXPECT_EQ(find_field_by_number(FIELD::NC1_TIME_SHARED).prompt, "NC1 Time shared");
  EXPECT_EQ(find_field_by_number(FIELD::ND1).prompt, "ND1");
}

TEST(FormPrompts, BarePromptDropsTheColonInBothLanguages) {
  EXPECT_EQ(bare_prompt("Timer TGI:"), "Timer TGI");
  EXPECT_EQ(bare_prompt("Timer TGI: "), "Timer TGI");
  EXPECT_EQ(bare_prompt(cp936("定时器 TGI：")), cp936("定时器 TGI"));
  EXPECT_EQ(bare_prompt("Ratio 1:2"), "Ratio 1:2");
}

TEST(FormOkCancel, CancelLeavesBothDocumentsByteIdentical) {
  FORM_KIT forms("en");
  const auto edit_before = encoded(edit_codeplug);
  const auto reference_before = encoded(reference_codeplug);
  C_DATA_WINDOW* form = forms.Open(W_TIMERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& ta = find_field_by_number(FIELD::TA);
  const int old_value = ta.edit_item->GetValue();
  int minimum = 0, maximum = 0, step = 0;
  ta.edit_item->GetRange(minimum, maximum, step, false);
  const int new_value = old_value == maximum ? minimum : old_value + step;
  forms.kit.wm().First();
  form->MakeCurrent(ta.bound_object);
  ta.bound_object->SetText(std::to_string(new_value));
  forms.kit.Run({key(L_NEXT)});
  ASSERT_EQ(ta.edit_item->GetValue(), new_value);
  EXPECT_EQ(form->modified, 1);
  forms.kit.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(forms.host.OpenForm(W_TIMERS), nullptr);
  EXPECT_EQ(encoded(edit_codeplug), edit_before);
  EXPECT_EQ(encoded(reference_codeplug), reference_before);
}

TEST(FormOkCancel, OkCommitsExactlyTheEditedField) {
  FORM_KIT forms("en");
  const auto edit_before = encoded(edit_codeplug);
  C_DATA_WINDOW* form = forms.Open(W_TIMERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& ta = find_field_by_number(FIELD::TA);
  int minimum = 0, maximum = 0, step = 0;
  ta.edit_item->GetRange(minimum, maximum, step, false);
  const int new_value = ta.edit_item->GetValue() == maximum ? minimum : ta.edit_item->GetValue() + step;
  form->MakeCurrent(ta.bound_object);
  ta.bound_object->SetText(std::to_string(new_value));
  forms.kit.Run({key(L_NEXT), UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.host.OpenForm(W_TIMERS), nullptr);
  EXPECT_EQ(reference_codeplug.mpt_working_copy.FindItem(FIELD::TA)->GetValue(), new_value);
  EXPECT_EQ(encoded(reference_codeplug), encoded(edit_codeplug));
  // Only the bytes of the edited timer (and the record's checksum) differ from before.
  const auto after = encoded(edit_codeplug);
  int differing = 0;
  for (std::size_t i = 0; i < after.size(); ++i) differing += after[i] != edit_before[i];
  EXPECT_GE(differing, 1);
  EXPECT_LE(differing, 3);
}

TEST(FormSession, ValueTypedAndConfirmedShowsWhenTheFormOpensAgain) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = forms.Open(W_TIMERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& tb = find_field_by_number(FIELD::TB);
  int minimum = 0, maximum = 0, step = 0;
  tb.edit_item->GetRange(minimum, maximum, step, false);
  const int typed = tb.edit_item->GetValue() == maximum ? minimum : maximum;
  // Tab from the first field to TB, as the user does, then type over its text.
  form->MakeCurrent(find_field_by_number(FIELD::TA).bound_object);
  forms.kit.Run({key(L_NEXT)});
  ASSERT_EQ(form->FocusObject(), tb.bound_object);
  forms.kit.Run({key(L_END)});
  for (std::size_t i = 0; i < 6; ++i) forms.kit.Run({key(L_BACKSPACE)});
  forms.kit.Type(std::to_string(typed));
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.host.OpenForm(W_TIMERS), nullptr);
  EXPECT_EQ(reference_codeplug.mpt_working_copy.FindItem(FIELD::TB)->GetValue(), typed);
  form = forms.Open(W_TIMERS);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(tb.bound_object->Text(), std::to_string(typed));
  EXPECT_NE(forms.kit.Line(0).find(collected_window_title(W_TIMERS)), std::string::npos);
}

TEST(FormSession, OkWithAnInvalidFieldShowsItsMessageAndStaysOpen) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = forms.Open(W_TIMERS);
  ASSERT_NE(form, nullptr);
  const auto reference_before = encoded(reference_codeplug);
  // A value no form lets through (as a damaged file could hold), in a field without the focus:
  // OK refuses to commit it.
  C_FIELD_INFO& tc = find_field_by_number(FIELD::TC);
  ASSERT_NE(form->FocusObject(), tc.bound_object);
  int minimum = 0, maximum = 0, step = 0;
  tc.edit_item->GetRange(minimum, maximum, step, false);
  tc.edit_item->SetValue(maximum + 1);
  forms.Messages();
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.host.OpenForm(W_TIMERS), form);
  EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
  EXPECT_EQ(encoded(reference_codeplug), reference_before);
}

// Two fields hold values no form lets through (as a damaged file could hold). Leaving the first
// by a click on the second refuses it, and the focus goes back to it; the second, which had the
// focus only while the first was tested, is not tested on the way out: testing it too sent the
// focus back and forth between the two, one message after the other, without end.
TEST(FormSession, AFieldRefusedAsTheFocusLeavesItTakesItBackOnce) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = forms.Open(W_TIMERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& ta = find_field_by_number(FIELD::TA);
  C_FIELD_INFO& tb = find_field_by_number(FIELD::TB);
  for (C_FIELD_INFO* entry : {&ta, &tb}) {
    int minimum = 0, maximum = 0, step = 0;
    entry->edit_item->GetRange(minimum, maximum, step, false);
    entry->edit_item->SetValue(maximum + 1);
    entry->editor->Display(*entry);
  }
  form->MakeCurrent(ta.bound_object);
  forms.kit.Run();
  forms.Messages();
  const UI_REGION region = tb.bound_object->ScreenRegion();
  forms.kit.display->input.push_back(click(region.left, region.top));
  forms.kit.display->input.push_back(click(region.left, region.top, L_END_SELECT));
  // A bounded run: the loop this guards against never empties the queue.
  UI_EVENT event;
  int handled = 0;
  while (handled < 200 && forms.kit.em().Get(event, true) == 0) {
    forms.kit.wm().Event(event);
    ++handled;
  }
  EXPECT_LT(handled, 200);
  EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
  EXPECT_EQ(form->FocusObject(), ta.bound_object);
}

TEST(FormSession, AButtonCarryingAWindowNumberOpensItThroughTheHost) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = forms.Open(W_CONTROL_CHANNEL_LIST_QVS4);
  ASSERT_NE(form, nullptr);
  forms.kit.Run({UI_EVENT(W_DEFINE_GRPS)});
  EXPECT_EQ(forms.host.opened, std::vector<int>{W_DEFINE_GRPS});
}

namespace {

std::vector<std::string> item_ids(C_DATA_WINDOW* form, const char* id) {
  std::vector<std::string> ids;
  const UI_WINDOW_OBJECT* box = form->FindChild(id);
  for (const UI_WINDOW_OBJECT* item = box ? box->First() : nullptr; item; item = item->Next()) ids.push_back(item->stringID);
  return ids;
}

bool holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

TEST(FormSetUp, ButtonListsFollowTheVersionAndThePersonalityCount) {
  struct CASE {
    int version;
    bool one_personality;
  } cases[] = {{13, false}, {13, true}, {15, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << (c.one_personality ? ", one personality" : ""));
    FORM_KIT forms("en", c.version);
    radio_family = 2;  // the radios whose buttons the form holds
    while (c.one_personality && edit_codeplug.PersonalityCount() > 1) edit_codeplug.DeletePersonality(edit_codeplug.PersonalityCount());
    C_DATA_WINDOW* full = forms.Open(W_PROGRAMMABLE_BUTTON_PREFERRED);
    ASSERT_NE(full, nullptr);
    const std::vector<std::string> sb2 = item_ids(full, "WFI_SB2");
    const std::vector<std::string> top = item_ids(full, "WFI_TBUTTON");
    // Function 23, the 18th item, comes with version 15; "change personality" needs a second
    // personality; up to version 13 side button 2 has no function 22, the 17th.
    EXPECT_EQ(sb2.size(), 18u - (c.version < 15) - c.one_personality - (c.version <= 13));
    EXPECT_EQ(holds(sb2, "WFB_1"), !c.one_personality);
    EXPECT_EQ(holds(sb2, "WFB_16"), c.version > 13);
    EXPECT_EQ(holds(sb2, "WFB_17"), c.version >= 15);
    // The top button's list is shorter: function 23 is its 14th item.
    EXPECT_EQ(holds(top, "WFB_13"), c.version >= 15);
    EXPECT_EQ(holds(top, "WFB_12"), true);
  }
}

TEST(FormSetUp, PromptLanguagesOfferOnlyWhatTheRadioDisplays) {
  struct CASE {
    int minor;
    int capability;
    std::vector<std::string> offered;
  } cases[] = {
      {2, 0, {"WFB_0"}},           // no double-byte text
      {0, 1, {"WFB_0"}},           // below 15.2
      {2, 1, {"WFB_0", "WFB_9"}},  // Chinese too
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "15." << c.minor << ", capability " << c.capability);
    FORM_KIT forms("en", 15);
    edit_codeplug.header.minor_version.SetValue(c.minor);
    edit_codeplug.header.text_capability.SetValue(c.capability);
    C_DATA_WINDOW* trunked = forms.Open(W_MPT_PERSONALITY_DATA);
    ASSERT_NE(trunked, nullptr);
    EXPECT_EQ(item_ids(trunked, "WFI_RADIO_PROMPT_LANGUAGE"), c.offered);
    edit_codeplug.SelectPersonality(edit_codeplug.PersonalityCount());  // the conventional one
    C_DATA_WINDOW* conventional = forms.Open(W_CONVENTIONAL_PERSONALITY);
    ASSERT_NE(conventional, nullptr);
    EXPECT_EQ(item_ids(conventional, "WFI_CONV_R_PROMPT_LANG"), c.offered);
  }
}

// A prompt language list that the radio's family does not have is disabled and still shows the
// value it holds, dimmed, though the radio displays no Chinese and the list offers no Chinese to
// choose; where the family has it, the list offers only English.
TEST(FormSetUp, ADisabledPromptLanguageShowsItsValueDimmed) {
  const struct {
    int family;
    int form;
    const char* field;
    const char* shown;  // what the list shows
    bool disabled;
  } cases[] = {
      {8, W_CONVENTIONAL_PERSONALITY, "WFI_CONV_R_PROMPT_LANG", "Chinese", true},
      {1, W_CONVENTIONAL_PERSONALITY, "WFI_CONV_R_PROMPT_LANG", "Chinese", true},
      {8, W_MPT_PERSONALITY_DATA, "WFI_RADIO_PROMPT_LANGUAGE", "Chinese", true},
      {4, W_CONVENTIONAL_PERSONALITY, "WFI_CONV_R_PROMPT_LANG", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " of family " + std::to_string(c.family));
    FORM_KIT forms("en", 15);
    radio_family = c.family;
    edit_codeplug.header.text_capability.SetValue(0);
    const bool conventional = c.form == W_CONVENTIONAL_PERSONALITY;
    edit_codeplug.SelectPersonality(conventional ? 3 : 1);
    prepare_field_dictionary();
    C_PARAM* language = find_field_by_name(c.field).edit_item;
    ASSERT_NE(language, nullptr);
    language->SetValue(9);  // Chinese
    C_DATA_WINDOW* form = forms.Open(c.form);
    ASSERT_NE(form, nullptr);
    UI_WINDOW_OBJECT* box = form->FindChild(c.field);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsDisabled(), c.disabled);
    const UI_REGION region = box->ScreenRegion();
    const std::string line = forms.kit.Line(region.top);
    const std::string shown = line.substr(static_cast<std::size_t>(region.left), std::strlen(c.shown) + 1);
    EXPECT_EQ(shown, std::string(c.shown) + " ") << line;
    for (int column = region.left; column < region.left + static_cast<int>(std::strlen(c.shown)); ++column) {
      EXPECT_EQ(forms.kit.display->grid.At(column, region.top).attr & ATTR::DIM, ATTR::DIM) << column - region.left;
    }
    if (!c.disabled) {
      EXPECT_EQ(item_ids(form, c.field), std::vector<std::string>{"WFB_0"});
    }
    EXPECT_EQ(language->GetValue(), 9);
  }
}
