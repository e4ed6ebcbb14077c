// The field rules on the forms: which fields follow the value of another field, which choices the
// radio family, the codeplug version and the network list leave, and what a rule may change (the
// edited document only, and nothing that OK or Cancel does not settle).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "kit/combo_box.h"
#include "kit/group.h"
#include "params/param.h"
#include "params/status.h"
#include "params/table_param.h"
#include "services/event_numbers.h"

using namespace FIELD;

namespace {

using VALUES = std::vector<std::pair<int, int>>;
using FIELDS = std::vector<int>;

// Copies the left list, appends the right one and leaves both operands unchanged. Repeats are kept
// and order is preserved, so FIELDS{TH, TL} + EXTENDED_HUNT has five entries, TH first. T is
// deduced from both sides, which is why a bare braced list in the tables has to be written as
// FIELDS{...} or VALUES{...}.
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }
// edited() reads the document a form works on, referenced() the one that OK brings up to date.
// Comparing the two shows whether a change has been settled yet.
int edited(int number) { return field(number).edit_item->GetValue(); }
int referenced(int number) { return field(number).reference_item->GetValue(); }

// Both documents hold the values before a form opens: the rules run when the form binds its fields.
void hold(const VALUES& values) {
  // Comes before the first lookup, because the loop dereferences both items of every field without
  // a check.
  prepare_field_dictionary();
  // Pairs are written in order, so the last one for a field wins: NO_CALL_LIMIT +
  // VALUES{{CLIM_ENABLE, 60}} first writes 0, then 60.
  for (const auto& [number, value] : values) {
    field(number).edit_item->SetValue(value);
    field(number).reference_item->SetValue(value);
  }
}

// Both documents hold this many networks; only edit_codeplug when they change behind a form.
void hold_networks(int count, bool behind = false) {
  prepare_field_dictionary();
  // The edited item has to stay first in this list: the early return for `behind` relies on it to
  // leave the reference networks alone.
  for (C_PARAM* item : {field(NETWORK_PROGRAMMER_DATA).edit_item, field(NETWORK_PROGRAMMER_DATA).reference_item}) {
    C_TABLE_PARAM* networks = item->AsTable();
    // The condition does the work and the body stays empty. An insertion that returns 0 ends the
    // loop instead of spinning, and the count check below then reports the shortfall.
    while (networks->GetRowCount() < count && networks->InsertRow(-1) != 0) {
    }
    // Takes the last row each time, so the rows that remain keep their numbers.
    while (networks->GetRowCount() > count && networks->DeleteRow(networks->GetRowCount() - 1) != 0) {
    }
    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_EQ(networks->GetRowCount(), count);
    if (behind) return;
  }
}

// A field without a bound object counts as not selectable, so a lookup never dereferences null.
bool selectable(int number) {
  const UI_WINDOW_OBJECT* object = field(number).bound_object;
  return object && !object->IsNonSelectable();
}

// Walks the children of the bound object in list order, so a result can be compared directly with
// ids_up_to(). A field without a bound object gives an empty list.
std::vector<std::string> choices(int number) {
  std::vector<std::string> ids;
  const UI_WINDOW_OBJECT* box = field(number).bound_object;
  for (const UI_WINDOW_OBJECT* item = box ? box->First() : nullptr; item; item = item->Next()) {
    ids.push_back(item->stringID);
  }
  return ids;
}

// Compares whole ids, so "WFB_1" is not found in a list that holds only "WFB_10".
bool listed(int number, const std::string& id) {
  const std::vector<std::string> ids = choices(number);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The count is exclusive: 3 gives WFB_0, WFB_1 and WFB_2, and 0 gives an empty list.
std::vector<std::string> ids_up_to(int count) {
  std::vector<std::string> ids;
  for (int n = 0; n < count; ++n) ids.push_back("WFB_" + std::to_string(n));
  return ids;
}

// The model classes of the loaded model, put back afterwards.
struct MODEL_CLASS {
  // The initializer of `saved` runs before this body, so the old flags are already kept when the
  // new ones overwrite them.
  explicit MODEL_CLASS(unsigned flags) { model_class_flags = flags; }
  // Also runs when an ASSERT returns early from a test, so one failing case doesn't pass its flags
  // on to the next.
  ~MODEL_CLASS() { model_class_flags = saved; }
  unsigned saved = model_class_flags;
};
constexpr unsigned NO_CLASS = 0, CLASS_28 = FIELD_FLAG::MODEL_CLASS_28, CLASS_29 = FIELD_FLAG::MODEL_CLASS_29;

// A form opened on some values, and which fields are selectable then.
struct FORM_CASE {
  // Cases are filled by position, so the order of these members is part of every table below. A
  // case that sets the version or the model class must also spell out the members before it, if
  // only as {}.
  std::string name;
  int window;
  // Written to both documents before the form opens. In the entry and refresh tests this is the
  // state before the change, while the lists below describe the state after it.
  VALUES values;
  FIELDS enabled;
  FIELDS disabled;
  VALUES kept = {};  // what edit_codeplug holds afterwards
  int version = 15;
  unsigned model_class = NO_CLASS;
};

// Opens the form of a case on its data, the conventional personality selected for its form.
C_DATA_WINDOW* open_case(FORM_KIT& forms, const FORM_CASE& c) {
  // Steps both codeplugs together, so they stop on the same personality number, the first
  // conventional one in the edited codeplug. For other windows the first test of the condition is
  // false and the selection stays as it is. If no personality is conventional, the last one stays
  // selected.
  for (int n = 1; c.window == W_CONVENTIONAL_PERSONALITY && n <= edit_codeplug.PersonalityCount(); ++n) {
    edit_codeplug.SelectPersonality(n);
    reference_codeplug.SelectPersonality(n);
    if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
  }
  hold(c.values);
  return forms.Open(c.window);
}

void expect_enabling(const FORM_CASE& c) {
  // Uses EXPECT, not ASSERT, so that one run names every field that is wrong.
  for (int number : c.enabled) EXPECT_TRUE(selectable(number)) << field(number).name << " enabled";
  for (int number : c.disabled) EXPECT_FALSE(selectable(number)) << field(number).name << " disabled";
  for (const auto& [number, value] : c.kept) EXPECT_EQ(edited(number), value) << field(number).name;
}

const FIELDS DTMF = {MINIMUM_DTMF_TONE_DURATION, MIN_DTMF_INTERTONE_DURATION};
const FIELDS EXTENDED_HUNT = {RSSI_MARGIN_LEVEL_LM5, L2_PARAMETER, LONG_SHORT_LOOP};
const FIELDS BLOCKS = {BLOCK_L_SIZE, BLOCK_M_SIZE, BLOCK_S_SIZE};
const FIELDS DIGITS = {TWO_THREE_DIGIT_INDIV_DIAL, TWO_THREE_DIGIT_GROUP_DIAL, HIGHEST_GROUP_NUMBER};
const FIELDS OWN_FLEETS = {OWN_FLEET_INDIVIDUAL_NUMBER, OWN_FLEET_GROUP_NUMBER};
const FIELDS CONV_LINK = {CONV_LINK_ESTABLISH_TIMER, CONV_MAP27_LINK_ACTIVITY, CONV_MAP27_MAX_RETRIES,
                          CONV_MAP27_LINK_COUNT, CONV_MAP27_BAUD_RATE, CONV_MAP27_ROUTING};
// The timer mode starts at 1 although every limit is 0. A rule that clears it is therefore visible
// as a change from 1 to 0; starting at 0 would prove nothing.
const VALUES NO_CALL_LIMIT = {{CLIM_ENABLE, 0}, {CLIME_ENABLE, 0}, {CLIMP_ENABLE, 0}, {CALL_DURATION_TIMER_MODE, 1}};

// A field that enables its dependent fields when it is not 0.
struct SWITCH {
  int window;
  int field;
  // Expected to be selectable when the switch holds 1 and not selectable when it holds 0.
  FIELDS dependents;
  // The class under which the switch has its effect. It is set for the off case too, so the two
  // cases differ in the switch value alone.
  unsigned model_class = NO_CLASS;
};
const SWITCH switches[] = {
    {W_COMMON_RADIO_PARAMETERS, DTMF_OVERDIALING, DTMF, CLASS_28},
    {W_CONVENTIONAL_PERSONALITY, PIP_DTMF_OVERDIALING, {PIP_MIN_DTMF_TONE_DURATION, PIP_DTMF_INTERTONE_DURATION}},
    {W_CALL_ENABLE, OPEN_CHANNEL_MODE, {OPEN_CHANNEL_CLEARDOWN_MODE}},
    {W_OPTIONS, VOICE_STORAGE_ENABLE,
     {VOICE_STORAGE_REC_ALERT_ENA, VOICE_STORAGE_FULL_ALRT_ENA, VOICE_STORAGE_WARN_ALRT_ENA}},
    {W_OPTIONS, OPTION_BOARD_ENABLE, {OPTION_BOARD_INDEX}},
    {W_ALERT_TONES_2, ALT_TONES_VOL_ESCALATING, {ALT_TONES_VOL_E_STEP_SIZE, ALT_TONES_VOL_E_MAX_VOL}},
    {W_CONVENTIONAL_PERSONALITY, CONV_INTERFACE_ENABLED, CONV_LINK},
    {W_CONVENTIONAL_PERSONALITY, CONV_OPTION_BOARD_ENABLE, {CONV_OPTION_CONFIG_DATA}},
    {W_MPT_MAP27, MPT_MAP27_ENABLE,
     {MPT_MAP27_T3, MPT_MAP27_ROUTING, MPT_MAP27_MAXRETRY, MPT_MAP27_BAUDRATE, MPT_MAP27_T0, MPT_MAP27_LINKCOUNT}},
    {W_COMMON_RADIO_PARAMETERS, EXT_EMERGENCY_LINE, {EMERGENCY_CALL_BUTTON_NO}, CLASS_29},
    {W_COMMON_RADIO_PARAMETERS, SILENT_EMER_LIVEMIC_ENABLED, {SILENT_EMER_CALL_ID}},
};

// Every switch on and off, then the fields that follow more than a switch.
std::vector<FORM_CASE> enabling_cases() {
  // Each switch gives two cases, so the 11 switches make 22, and the 13 special ones below bring
  // the list to 35.
  std::vector<FORM_CASE> cases;
  for (const SWITCH& s : switches) {
    // The name is read while the list is being built, before the first case has made its FORM_KIT,
    // so this lookup can't depend on an open form.
    const std::string name = field(s.field).name;
    // The dependents stand in the `enabled` place here and in the `disabled` place in the next
    // line. The version 15 is only repeated to reach the model class behind it.
    cases.push_back({name + " on", s.window, {{s.field, 1}}, s.dependents, {}, {}, 15, s.model_class});
    cases.push_back({name + " off", s.window, {{s.field, 0}}, {}, s.dependents, {}, 15, s.model_class});
  }
  // These fields depend on more than zero or not zero. Background hunt 0 enables none of its five
  // fields, 1 enables TH and TL, and 2 adds the three extended ones. The dialling plans 4, 5 and 6
  // each enable a different set, and the DTMF and microphone cases show a switch that is on but
  // has no effect under another model class or an older version.
  const std::vector<FORM_CASE> more = {
      {"no call limit", W_CALL_TIMERS, NO_CALL_LIMIT, {}, {CALL_DURATION_TIMER_MODE}, {{CALL_DURATION_TIMER_MODE, 0}}},
      {"CLIMP alone", W_CALL_TIMERS, NO_CALL_LIMIT + VALUES{{CLIMP_ENABLE, 60}}, {CALL_DURATION_TIMER_MODE}, {},
       {{CALL_DURATION_TIMER_MODE, 1}}},
      {"DTMF overdialling of another model class", W_COMMON_RADIO_PARAMETERS, {{DTMF_OVERDIALING, 1}}, {}, DTMF, {}, 15,
       CLASS_29},
      {"live microphone of version 13", W_COMMON_RADIO_PARAMETERS, {{SILENT_EMER_LIVEMIC_ENABLED, 1}}, {},
       {SILENT_EMER_CALL_ID}, {}, 13},
      {"no background hunt", W_HUNT_OPTIONS, {{BACKGROUND_HUNT, 0}}, {}, FIELDS{TH, TL} + EXTENDED_HUNT},
      {"background hunt", W_HUNT_OPTIONS, {{BACKGROUND_HUNT, 1}}, {TH, TL}, EXTENDED_HUNT},
      {"extended background hunt", W_HUNT_OPTIONS, {{BACKGROUND_HUNT, 2}}, FIELDS{TH, TL} + EXTENDED_HUNT, {}},
      {"personality under plan 4", W_MPT_PERSONALITY_DATA, {{NETWORK_DIALLING_PLAN, 4}},
       FIELDS{HIGHEST_UNIT_NUMB_IN_FLEET} + DIGITS + OWN_FLEETS, {}},
      {"personality under plan 5", W_MPT_PERSONALITY_DATA, {{NETWORK_DIALLING_PLAN, 5}}, OWN_FLEETS,
       FIELDS{HIGHEST_UNIT_NUMB_IN_FLEET} + DIGITS},
      {"personality under plan 6", W_MPT_PERSONALITY_DATA, {{NETWORK_DIALLING_PLAN, 6}}, {HIGHEST_UNIT_NUMB_IN_FLEET},
       DIGITS + OWN_FLEETS},
      {"network of plan 4", W_MPT_NETWORK_SPECIFIC_4, {{NETWORK_DIALLING_PLAN, 4}}, {MEP, FPP},
       BLOCKS + FIELDS{NETWORK_DIALLING_PLAN}},
      {"network of plan 5", W_MPT_NETWORK_SPECIFIC_4, {{NETWORK_DIALLING_PLAN, 5}}, BLOCKS,
       FIELDS{MEP, FPP, NETWORK_DIALLING_PLAN}},
      {"network of plan 0", W_MPT_NETWORK_SPECIFIC_4, {{NETWORK_DIALLING_PLAN, 0}}, {},
       BLOCKS + FIELDS{MEP, FPP, NETWORK_DIALLING_PLAN}},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

}  // namespace

// --- in both languages -------------------------------------------------------------------------

class RulesInBothLanguages : public ::testing::TestWithParam<const char*> {};

// Every case gets a fresh kit, and the model flags are set before the form opens because the rules
// run while it binds its fields. The empty message list shows that the rules disable fields
// without reporting anything.
TEST_P(RulesInBothLanguages, DependentFieldsFollowTheValuesAFormOpensWith) {
  for (const FORM_CASE& c : enabling_cases()) {
    SCOPED_TRACE(c.name);
    FORM_KIT forms(GetParam(), c.version);
    MODEL_CLASS model(c.model_class);
    ASSERT_NE(open_case(forms, c), nullptr);
    expect_enabling(c);
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

TEST_P(RulesInBothLanguages, TheDiallingPlanOfANetworkIsShownNotEdited) {
  FORM_KIT forms(GetParam());
  hold({{NETWORK_DIALLING_PLAN, 0}});
  C_DATA_WINDOW* form = forms.Open(W_MPT_NETWORK_SPECIFIC_4);
  ASSERT_NE(form, nullptr);
  auto* plan = dynamic_cast<UIW_GROUP*>(field(NETWORK_DIALLING_PLAN).bound_object);
  ASSERT_NE(plan, nullptr);
  // Runs one Tab at a time, so the focus is checked at every stop and not just where the last Tab
  // ends.
  for (int i = 0; i < 40; ++i) {
    forms.kit.Run({key(L_NEXT)});
    ASSERT_FALSE(form->DeepFocusObject()->Inside(plan)) << "Tab stopped in the plan";
  }
  // A plan the item takes: a press that reached its button would change the plan.
  ASSERT_EQ(field(NETWORK_DIALLING_PLAN).edit_item->TestValue(3, false), STATUS_VALID);
  const UI_REGION three = plan->FindChild("WFB_3")->ScreenRegion();
  // Tries the mouse first, with a press and release on the button of plan 3, then the keyboard
  // with a select and an arrow key. Neither may move the selection from WFB_0 or change the edited
  // value.
  forms.kit.Run({click(three.left + 1, three.top), click(three.left + 1, three.top, L_END_SELECT), key(L_SELECT),
                 key(L_DOWN)});
  ASSERT_NE(plan->Selected(), nullptr);
  EXPECT_EQ(plan->Selected()->stringID, "WFB_0");
  EXPECT_EQ(edited(NETWORK_DIALLING_PLAN), 0);
  // The Enter may have pressed the Help button that Tab reached: OK goes to the form itself.
  UI_EVENT ok(CMD_OK);
  ok.target = form;
  forms.kit.Run({ok});
  // A null result shows that OK really closed the form, so the reference value checked next is the
  // settled one.
  EXPECT_EQ(forms.host.OpenForm(W_MPT_NETWORK_SPECIFIC_4), nullptr);
  EXPECT_EQ(referenced(NETWORK_DIALLING_PLAN), 0);
  EXPECT_EQ(forms.Messages(), std::vector<int>{});
}

// Runs each test of the suite twice, once per language, with the string reaching it through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Languages, RulesInBothLanguages, ::testing::Values("en", "ch"));

// --- entries and refreshes -----------------------------------------------------------------------

TEST(Rules, DependentFieldsFollowAnEntry) {
  struct CASE {
    FORM_CASE form;
    // The field the user operates; the form's own lists then tell what must have followed.
    int entered;
    const char* choice;  // null: the check box is pressed
  } const cases[] = {
      {{"interface ticked", W_CONVENTIONAL_PERSONALITY, {{CONV_INTERFACE_ENABLED, 0}}, CONV_LINK, {}},
       CONV_INTERFACE_ENABLED, nullptr},
      {{"DTMF overdialling unticked", W_COMMON_RADIO_PARAMETERS, {{DTMF_OVERDIALING, 1}}, {}, DTMF, {}, 15, CLASS_28},
       DTMF_OVERDIALING, nullptr},
      {{"live microphone ticked", W_COMMON_RADIO_PARAMETERS, {{SILENT_EMER_LIVEMIC_ENABLED, 0}}, {SILENT_EMER_CALL_ID},
        {}},
       SILENT_EMER_LIVEMIC_ENABLED, nullptr},
      {{"extended hunt chosen", W_HUNT_OPTIONS, {{BACKGROUND_HUNT, 0}}, FIELDS{TH, TL} + EXTENDED_HUNT, {}},
       BACKGROUND_HUNT, "WFB_2"},
      {{"plain hunt chosen", W_HUNT_OPTIONS, {{BACKGROUND_HUNT, 2}}, {TH, TL}, EXTENDED_HUNT}, BACKGROUND_HUNT,
       "WFB_1"},
      {{"open channel chosen", W_CALL_ENABLE, {{OPEN_CHANNEL_MODE, 0}}, {OPEN_CHANNEL_CLEARDOWN_MODE}, {}},
       OPEN_CHANNEL_MODE, "WFB_1"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.form.name);
    FORM_KIT forms("en", c.form.version);
    MODEL_CLASS model(c.form.model_class);
    C_DATA_WINDOW* form = open_case(forms, c.form);
    ASSERT_NE(form, nullptr);
    UI_WINDOW_OBJECT* widget = field(c.entered).bound_object;
    // Takes this branch only for a combo box with a choice id. Everything else is pressed by key.
    if (auto* box = dynamic_cast<UIW_COMBO_BOX*>(widget); box && c.choice) {
      box->Choose(box->FindChild(c.choice));
      // Run() without input lets the window manager deal with what the choice has posted before
      // the fields are examined.
      forms.kit.Run();
    } else {
      // The focus has to be on the widget first, since the key goes to the current object.
      form->MakeCurrent(widget);
      forms.kit.Run({key(L_SELECT)});
    }
    expect_enabling(c.form);
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// Each case opens on one value and expects the fields of another. In the call timer case
// CLIM_ENABLE goes from 60 to 0 behind the form, so after the refresh the timer mode must be
// disabled and its value gone from 1 to 0.
TEST(Rules, ARefreshMakesTheDependentFieldsFollowValuesChangedBehindTheForm) {
  struct CASE {
    FORM_CASE form;  // what the form shows after the refresh
    VALUES behind;   // set in edit_codeplug while the form is open
  } const cases[] = {
      {{"DTMF overdialling off", W_COMMON_RADIO_PARAMETERS, {{DTMF_OVERDIALING, 1}}, {}, DTMF, {}, 15, CLASS_28},
       {{DTMF_OVERDIALING, 0}}},
      {{"last call limit off", W_CALL_TIMERS, NO_CALL_LIMIT + VALUES{{CLIM_ENABLE, 60}}, {}, {CALL_DURATION_TIMER_MODE},
        {{CALL_DURATION_TIMER_MODE, 0}}},
       {{CLIM_ENABLE, 0}}},
      {{"extended hunt", W_HUNT_OPTIONS, {{BACKGROUND_HUNT, 0}}, FIELDS{TH, TL} + EXTENDED_HUNT, {}},
       {{BACKGROUND_HUNT, 2}}},
      {{"personality under plan 6", W_MPT_PERSONALITY_DATA, {{NETWORK_DIALLING_PLAN, 4}}, {HIGHEST_UNIT_NUMB_IN_FLEET},
        DIGITS + OWN_FLEETS},
       {{NETWORK_DIALLING_PLAN, 6}}},
      {{"network under plan 5", W_MPT_NETWORK_SPECIFIC_4, {{NETWORK_DIALLING_PLAN, 4}}, BLOCKS,
        FIELDS{MEP, FPP, NETWORK_DIALLING_PLAN}},
       {{NETWORK_DIALLING_PLAN, 5}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.form.name);
    FORM_KIT forms("en", c.form.version);
    MODEL_CLASS model(c.form.model_class);
    C_DATA_WINDOW* form = open_case(forms, c.form);
    ASSERT_NE(form, nullptr);
    // Writes straight into the edited items, bypassing the widgets. The reference keeps the
    // opening values.
    for (const auto& [number, value] : c.behind) field(number).edit_item->SetValue(value);
    // Sent directly to the form; the Run() after it handles whatever the refresh has queued.
    form->Event(UI_EVENT(EVENT_REFRESH));
    forms.kit.Run();
    expect_enabling(c.form);
  }
}

// --- what a rule changes -----------------------------------------------------------------------

TEST(Rules, TheTimerModeARuleClearedReachesTheReferenceOnlyWithOk) {
  for (const int command : {CMD_CANCEL, CMD_OK}) {
    SCOPED_TRACE(command == CMD_OK ? "OK" : "Cancel");
    FORM_KIT forms("en");
    // CLIM_ENABLE is the only limit that isn't 0, so unticking it leaves no limit and triggers the
    // rule.
    hold(NO_CALL_LIMIT + VALUES{{CLIM_ENABLE, 60}});
    C_DATA_WINDOW* form = forms.Open(W_CALL_TIMERS);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(selectable(CALL_DURATION_TIMER_MODE));
    form->MakeCurrent(field(CLIM_ENABLE).bound_object);
    forms.kit.Run({key(L_SELECT)});  // the last call limit unticked
    EXPECT_EQ(edited(CLIM_ENABLE), 0);
    EXPECT_EQ(edited(CALL_DURATION_TIMER_MODE), 0);
    // While the form is open the two documents must differ: the rule has changed the edited mode
    // to 0, and the reference still holds 1.
    EXPECT_EQ(referenced(CALL_DURATION_TIMER_MODE), 1);
    EXPECT_FALSE(selectable(CALL_DURATION_TIMER_MODE));
    // The rule clears the value and disables the list but takes out no choice: WFB_0 and WFB_1
    // both remain.
    EXPECT_EQ(choices(CALL_DURATION_TIMER_MODE), ids_up_to(2));
    forms.kit.Run({UI_EVENT(command)});
    EXPECT_EQ(forms.host.OpenForm(W_CALL_TIMERS), nullptr);
    // OK carries the cleared 0 into the reference, and Cancel brings the edited mode back to 1, so
    // both documents agree either way.
    const int mode = command == CMD_OK ? 0 : 1;
    EXPECT_EQ(edited(CALL_DURATION_TIMER_MODE), mode);
    EXPECT_EQ(referenced(CALL_DURATION_TIMER_MODE), mode);
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// --- choices -----------------------------------------------------------------------------------

TEST(Rules, ChoicesFollowTheFamilyTheVersionAndTheNetworks) {
  struct CASE {
    int window;
    int family;
    int version;
    int networks;
    int field;
    // Neither list needs to be complete: ids named in neither are not checked. The cases often
    // come in pairs around a limit, such as background hunt, where WFB_2 is missing in version 13
    // and listed in version 14.
    std::vector<std::string> listed;
    std::vector<std::string> missing;
  } const cases[] = {
      {W_PROGRAMMABLE_BUTTON_PREFERRED, 2, 13, 1, SB2, {"WFB_14", "WFB_15"}, {"WFB_16"}},
      {W_PROGRAMMABLE_BUTTON_PREFERRED, 2, 14, 1, SB2, {"WFB_16"}, {}},
      {W_PROGRAMMABLE_BUTTON_PREFERRED, 4, 13, 1, SB2, {"WFB_10", "WFB_16"}, {"WFB_14"}},
      {W_PROGRAMMABLE_BUTTON_PREFERRED, 8, 13, 1, SB2, {"WFB_10", "WFB_14", "WFB_16"}, {}},
      {W_PROGRAMMABLE_BUTTON_PRIME, 4, 13, 1, SB2, {"WFB_13"}, {"WFB_14"}},
      {W_PROGRAMMABLE_BUTTON_PRIME, 4, 14, 1, SB2, {"WFB_14"}, {}},
      {W_PROGRAMMABLE_BUTTON_POPULAR, 1, 13, 1, SB2, {"WFB_9"}, {"WFB_10"}},
      {W_PROGRAMMABLE_BUTTON_POPULAR, 1, 14, 1, SB2, {"WFB_10"}, {}},
      {W_PROGRAMMABLE_BUTTON_POPULAR, 2, 13, 1, SB2, {"WFB_10"}, {}},
      {W_HUNT_OPTIONS, 4, 15, 3, HOME_NETWORK, ids_up_to(3), {"WFB_3", "WFB_11"}},
      {W_HUNT_OPTIONS, 4, 15, 1, HOME_NETWORK, ids_up_to(1), {"WFB_1"}},
      {W_HUNT_OPTIONS, 4, 15, 12, HOME_NETWORK, ids_up_to(12), {}},
      {W_HUNT_OPTIONS, 4, 13, 1, BACKGROUND_HUNT, ids_up_to(2), {"WFB_2"}},
      {W_HUNT_OPTIONS, 4, 14, 1, BACKGROUND_HUNT, ids_up_to(3), {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << field(c.field).name << " on form " << c.window << ", family " << c.family
                                    << ", version " << c.version << ", " << c.networks << " networks");
    FORM_KIT forms("en", c.version);
    // Family and networks must be in place before Open(), because the choices are already checked
    // once before the first refresh.
    radio_family = c.family;
    hold_networks(c.networks);
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    // What a rule took out stays out while the form is open.
    for (const char* when : {"opened", "refreshed"}) {
      for (const std::string& id : c.listed) EXPECT_TRUE(listed(c.field, id)) << id << " " << when;
      for (const std::string& id : c.missing) EXPECT_FALSE(listed(c.field, id)) << id << " " << when;
      // Comes after the checks, so the first pass sees the form as opened and the second sees it
      // refreshed.
      form->Event(UI_EVENT(EVENT_REFRESH));
      forms.kit.Run();
    }
  }
}

// The radios of family 4 have no function for the accessory buttons: their lists stay disabled
// instead of refusing every choice, while the other buttons can be chosen.
TEST(Rules, AButtonWithoutFunctionsForTheFamilyIsDisabled) {
  FORM_KIT forms("en", 15);
  // Set before the form opens, so that the rules find this family when the fields are bound.
  radio_family = 4;
  ASSERT_NE(forms.Open(W_PROGRAMMABLE_BUTTON_PRIME), nullptr);
  for (int button : {TORVANEX1, TORVANEX2, TORVANEX3}) EXPECT_FALSE(selectable(button)) << field(button).name;
  for (int button : {SB1, SB2, TBUTTON, P1, P3}) EXPECT_TRUE(selectable(button)) << field(button).name;
}

TEST(Rules, HomeNetworksFollowTheListAtARefreshAndWhenTheFormOpensAgain) {
  FORM_KIT forms("en");
  hold_networks(3);
  C_DATA_WINDOW* form = forms.Open(W_HUNT_OPTIONS);
  ASSERT_NE(form, nullptr);
  // Only the edited list shrinks to two; the reference still has three. The choices must therefore
  // follow the edited document.
  hold_networks(2, true);
  form->Event(UI_EVENT(EVENT_REFRESH));
  forms.kit.Run();
  EXPECT_EQ(choices(HOME_NETWORK), ids_up_to(2));
  forms.kit.Run({UI_EVENT(CMD_CANCEL)});
  // Makes sure the first form is gone, so the next Open() builds its list anew.
  ASSERT_EQ(forms.host.OpenForm(W_HUNT_OPTIONS), nullptr);
  hold_networks(5);
  ASSERT_NE(forms.Open(W_HUNT_OPTIONS), nullptr);
  // Five is more than the three the first form started with, so a list that could only lose
  // choices would fail here.
  EXPECT_EQ(choices(HOME_NETWORK), ids_up_to(5));
}

// A list whose value is one a rule took out shows no choice, and keeps the value while the user
// only passes through it; a choice made then is stored.
TEST(Rules, AValueWhoseChoiceWasTakenOutIsKeptUntilAnotherIsChosen) {
  struct CASE {
    int window, family, field, value;
  } const cases[] = {
      {W_HUNT_OPTIONS, 4, BACKGROUND_HUNT, 2},
      {W_PROGRAMMABLE_BUTTON_PREFERRED, 2, SB2, 16},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(field(c.field).name);
    // Version 13 is what takes out both values: choice 2 of the background hunt, and WFB_16 of SB2
    // for family 2.
    FORM_KIT forms("en", 13);
    radio_family = c.family;
    hold({{c.field, c.value}});
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    UI_WINDOW_OBJECT* box = field(c.field).bound_object;
    EXPECT_EQ(box->Current(), nullptr);
    EXPECT_EQ(box->Text(), "");
    form->MakeCurrent(box);
    // Tab leaves the list without choosing, then OK settles the form. An empty list that stored
    // its state on leaving would overwrite the value here.
    forms.kit.Run({key(L_NEXT), UI_EVENT(CMD_OK)});
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
    EXPECT_EQ(referenced(c.field), c.value);

    // The first form was closed by OK, so the widget pointers have to be fetched again from the
    // new one.
    ASSERT_NE(form = forms.Open(c.window), nullptr);
    box = field(c.field).bound_object;
    auto* list = dynamic_cast<UIW_COMBO_BOX*>(box);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(box->First(), nullptr);
    // Worked out before OK, while the list and its items still belong to an open form.
    const int chosen = choice_number(box->First()->stringID);
    form->MakeCurrent(box);
    list->Choose(box->First());
    forms.kit.Run({key(L_NEXT), UI_EVENT(CMD_OK)});
    // The reference now has to hold the chosen number in place of the value that had no choice.
    EXPECT_EQ(referenced(c.field), chosen);
  }
}
