/*
 * Reduces a document and some program-wide state to a set of plain facts, then turns those facts
 * into a map from item name to on or off. The rules combine a few shared conditions about the
 * loaded parts with version, family, dialling plan and open windows. They run from top to bottom
 * over one map, so an item named twice keeps its last answer, and the order of the statements is
 * part of the result. Nothing here touches a menu; the caller applies the map.
 */
#include "app/menu_rules.h"

#include <initializer_list>

#include "app/loaded_data.h"
#include "app/window_table.h"
#include "forms/window.h"
#include "forms/window_variant.h"
#include "services/field_numbers.h"
#include "records/model_table.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"

namespace {

// Writes through to the caller's map, which must outlive this object.
class C_MENU_STATES {
 public:
  explicit C_MENU_STATES(std::map<std::string, bool>& states) : states_(states) {}
  // Later settings of an item decide.
  void Set(std::initializer_list<const char*> names, bool on) {
    // The index operator creates a missing entry, so an item that is switched off is still in the
    // map as false.
    for (const char* name : names) states_[name] = on;
  }

 private:
  std::map<std::string, bool>& states_;
};

}  // namespace

std::map<std::string, bool> menu_item_states(const MENU_FACTS& f) {
  std::map<std::string, bool> states;
  C_MENU_STATES set(states);
  // Calling an empty std::function throws, so the callback is tested first; without one, every
  // window counts as closed.
  auto open = [&](int number) { return f.isOpen && f.isOpen(number); };
  auto any_open = [&](std::initializer_list<int> numbers) {
    for (int number : numbers) {
      if (open(number)) return true;
    }
    return false;
  };
  // The shared conditions: R is a valid complete image, N a network, P a valid personality. Y
  // needs R and N, S needs R, N and P, and T needs an R that came from the radio. Forcing replaces
  // the need for N and P but never for R: with R and P true, N false and forced set, S and Y are
  // true, while items that test N directly, such as WFM_WRITE_RADIO, stay off.
  const bool R = f.completeLoaded && f.completeValid;
  const bool N = f.networkLoaded;
  const bool P = f.personalityLoaded && f.personalityValid;
  const bool S = R && ((N && P) || f.forced);
  const bool Y = R && (N || f.forced);
  const bool T = f.completeReadFromRadio && R;
  const bool trunked = f.kind == 0;
  const bool conventional = f.kind == 1;
  const int V = f.version;
  const int D = f.diallingPlan;
  const int fam = f.family;
  // The forms that differ by plan are offered while one of their group opens for the data.
  WINDOW_VARIANT_FACTS variant;
  variant.diallingPlan = D;
  variant.version = V;
  variant.versionGe15 = f.versionGe15;
  variant.family = fam;
  // A result of 0 means that no window of the group opens for these facts, so its item must not be
  // offered.
  const auto opens = [&](int number) { return window_variant(number, variant) != 0; };

  set.Set({"WFM_RADIO_INFO"}, T);
  set.Set({"WFM_PRINT"}, N && P && R);
  set.Set({"WFM_OPEN", "WFM_CLEAR", "WFM_READ_RADIO"}, true);
  set.Set({"WFM_CONFIGURE"}, f.windowListEmpty);
  set.Set({"WFM_SAVE"}, N && P && R);
  set.Set({"WFM_CHANGE_NETWORK"}, N && V == 4);
  // This and the next rules shut out windows in pairs: an open W_NETWORK_PROGRAMMER_DATA turns
  // these items off, and the rule for WFM_NETWORK_PROGRAMMER_DATA tests their windows in return. A
  // change to one side needs the matching change on the other.
  set.Set({"WFM_MPT_NETWORK_SPECIFIC"}, trunked && Y && !open(W_NETWORK_PROGRAMMER_DATA));
  set.Set({"WFM_HUNT_OPTIONS", "WFM_RADIO_FLAGS"}, trunked && Y);
  set.Set({"WFM_PREFERENTIAL_NDD_DATA"}, V >= 5 && trunked && Y && !open(W_NETWORK_PROGRAMMER_DATA));
  set.Set({"WFM_ACCESS_AUTHORISATION"}, trunked && Y && !open(W_NETWORK_PROGRAMMER_DATA));
  // The group and list items exclude each other: while either window is open, the other's item is
  // off.
  set.Set({"WFM_CONTROL_CHAN_GRP"}, f.versionGe15 && trunked && Y && !open(W_CONTROL_CHANNEL_LIST_QVS4));
  set.Set({"WFM_CONTROL_CHANNEL_LIST"}, trunked && Y && !open(W_CONTROL_CHAN_GRP));
  set.Set({"WFM_CHANNEL_FREQUENCY_PLAN"}, V >= 2 && trunked && Y);
  set.Set({"WFM_CONFIG_BYTES"}, V >= 5 && trunked && Y);
  set.Set({"WFM_COUNTERS", "WFM_TIMERS"}, trunked && Y);
  set.Set({"WFM_NETWORK_PROGRAMMER_DATA"},
          V >= 6 && trunked && Y &&
              !any_open({W_PREFERENTIAL_NDD_DATA, W_ACCESS_AUTHORISATION, W_MPT_NETWORK_SPECIFIC,
                         W_MPT_NETWORK_SPECIFIC_4}));
  set.Set({"WFM_TRUNKING"}, trunked && S);
  set.Set({"WFM_MPT_PERSONALITY"},
          opens(W_MPT_PERSONALITY_DATA) && trunked && S &&
              !any_open({W_MPT_NETWORK_SPECIFIC, W_MPT_NETWORK_SPECIFIC_4, W_ANN_OWN_GROUP_NUMBERS,
                         W_OWN_GROUP_NUMBERS, W_OWN_GROUP_NUMBERS_MPT1327, W_ANNOUNCE_GRP_NUMBER,
                         W_ANNOUNCE_GRP_NUMBER_MPT1327, W_ANNOUNCE_GRP_NUMBER_PHASE2, W_FIVE_DIGIT_LOOKUP}));
  // The counterpart of the WFM_MPT_PERSONALITY rule above, which is off while a group number
  // window is open. Both variants of each window are tested because they have separate numbers.
  const bool personality_data_open = any_open({W_MPT_NETWORK_SPECIFIC, W_MPT_NETWORK_SPECIFIC_4,
                                               W_MPT_PERSONALITY_DATA, W_MPT_PERSONALITY_DATA_MPT1327});
  set.Set({"WFM_ANNOUNCE_GRP_NUMBER"}, opens(W_ANNOUNCE_GRP_NUMBER) && trunked && S && !personality_data_open);
  set.Set({"WFM_MPT_MAP27"}, f.versionGe15 && trunked && S);
  set.Set({"WFM_CALL_TIMERS"}, trunked && S);
  set.Set({"WFM_CALL_ENABLE"}, trunked && S);
  set.Set({"WFM_OWN_GROUP_NUMBERS"}, opens(W_OWN_GROUP_NUMBERS) && trunked && S && !personality_data_open);
  set.Set({"WFM_ADDRESS_BOOK"}, V >= 7 && trunked && S && fam != 8);
  // Tests N and P directly, so neither a complete image nor a trunked personality is required, and
  // forcing has no effect.
  set.Set({"WFM_FIVE_DIGIT_LOOKUP"}, D != 5 && D != 6 && N && P &&
                                         !any_open({W_MPT_NETWORK_SPECIFIC, W_MPT_NETWORK_SPECIFIC_4,
                                                    W_MPT_PERSONALITY_DATA, W_MPT_PERSONALITY_DATA_MPT1327,
                                                    W_CALL_ENABLE}) &&
                                         f.interFleet);
  // Replaces the answer set for WFM_CALL_ENABLE above. Under plan 6 the five-digit lookup is not
  // offered, so its window is not tested; under other plans the two windows exclude each other.
  set.Set({"WFM_CALL_ENABLE"}, D == 6 ? N && P : N && P && !open(W_FIVE_DIGIT_LOOKUP));
  set.Set({"WFM_MPTCONVENTIONAL_PERSONALITY"}, V >= 7 && R);
  set.Set({"WFM_TEXT_RELATED_STATUS"}, trunked && fam != 1 && S);
  set.Set({"WFM_MAP27"}, trunked && (fam == 2 || fam == 4 || fam == 16 || fam == 32 || fam == 64) && S);
  set.Set({"WFM_COMMON", "WFM_PERSONALITY_INDEPENDENT"}, S);
  set.Set({"WFM_DEFINE_CHINESE_CHAR"}, f.versionGe15_2 && R && f.doubleByte);
  set.Set({"WFM_PROGRAMMABLE_BUTTON_POPULAR"}, S && fam != 64);
  set.Set({"WFM_PROGRAMMABLE_BUTTON_PREFERRED", "WFM_PROGRAMMABLE_BUTTON_PRIME"}, S);
  set.Set({"WFM_DEALER_PROGRAMMER_DATA"}, V >= 6 && trunked && S);
  set.Set({"WFM_MENU_ITEM"}, V >= 7 && S && fam != 1);
  set.Set({"WFM_ALERT_TONES_1", "WFM_ALERT_TONES_2"}, V >= 7 && trunked && S);
  set.Set({"WFM_MOBILE_PARAMETERS"}, V >= 7 && S && f.modelFlag != 0);
  set.Set({"WFM_PROGRAMMABLE_BUTTON_MA", "WFM_PROGRAMMABLE_BUTTON_MC", "WFM_PROGRAMMABLE_BUTTON_MD"},
          V >= 7 && S && fam != 64);
  set.Set({"WFM_OPTION", "WFM_DEDICATED_CALL_KEY"}, V >= 7 && trunked && S);
  set.Set({"WFM_MODEL_NUMBERS"}, S);
  set.Set({"WFM_CONVENTIONAL", "WFM_CONVENTIONAL_PERSONALITY"}, V >= 2 && conventional && S);
  set.Set({"WFM_CONV_MAP27"}, f.versionGe15 && conventional && S);
  set.Set({"WFM_COMMON_RADIO_PARAMETERS"}, trunked && S);
  set.Set({"WFM_VOLTAGE_LIMIT", "WFM_RF_POWER_TUNING", "WFM_VCO_ATTENUATION", "WFM_MODULATION_ATTENUATION",
           "WFM_REFERENCE_OSCILLATOR", "WFM_SIGNALLING_DEVIATION", "WFM_REFERENCE_ATTENUATION", "WFM_RSSI",
           "WFM_BIAS_VOLTAGE_TUNING", "WFM_SQUELCH_ATTENUATION", "WFM_FRONT_END_FILTER", "WFM_RATED_VOLUME"},
          T);
  set.Set({"WFM_SPACE_USED"}, S);
  set.Set({"WFM_CONV_OPTIONS"}, V >= 2 && conventional && fam == 4 && S);
  // Replaces the stricter answer near the top: with only a network loaded, that rule gives false
  // and this one true. Moving it above the other would change the result.
  set.Set({"WFM_SAVE"}, N || P);
  set.Set({"WFM_SAVE_QVS4"}, (N || P) && !f.versionGe15);
  set.Set({"WFM_WRITE_RADIO"}, N && P);
  set.Set({"WFM_HELP_FIND_FIELD"}, N || P || R);
  set.Set({"WFM_IMPORT", "WFM_IMPORT_OPTION_BOARD"}, N || P);
  return states;
}

// Fills every fact except windowListEmpty, which stays true unless the caller sets it. The family,
// the read-from-radio flag and the version gates do not come from the document passed in, so they
// describe the program's current state.
MENU_FACTS menu_facts_of(C_CODEPLUG& document, bool forced) {
  MENU_FACTS f;
  const CODEPLUG_CONTEXT& context = document.context;
  f.completeLoaded = context.CompleteLoaded() != 0;
  f.completeValid = context.CompleteValid() != 0;
  f.networkLoaded = context.NetworkLoaded() != 0;
  f.personalityLoaded = context.PersonalityLoaded() != 0;
  f.personalityValid = context.PersonalityValid() != 0;
  f.forced = forced;
  f.completeReadFromRadio = complete_read_from_radio != 0;
  f.kind = document.current_kind;
  f.version = document.header.Version();
  f.versionGe15 = codeplug_version_ge_15();
  f.versionGe15_2 = codeplug_version_ge_15_2();
  C_MPT_PERSONALITY& trunked = document.mpt_working_copy;
  // The plan stays 0 when the working copy has no such item.
  if (C_PARAM* plan = trunked.FindItem(FIELD::NETWORK_DIALLING_PLAN)) f.diallingPlan = plan->GetValue();
  // Either field being non-zero is enough; a field that is not found counts as not set.
  for (int field : {FIELD::INTER_FLEET_CALLS_ENABLED, FIELD::INTER_FLEET_GRP_CALL_ENABLE}) {
    if (C_PARAM* item = trunked.FindItem(field); item && item->GetValue() != 0) f.interFleet = true;
  }
  f.family = radio_family;
  // The model flag counts only for a loaded personality part, whose header names the model.
  const bool P = f.personalityLoaded && f.personalityValid;
  const MODEL_INFO& model = model_info_find(P ? document.header.ModelNumber() : std::string());
  f.modelFlag = model.model_flag;
  f.modelClass = model.option_class;
  f.doubleByte = document.header.text_capability.GetValue() != 0;
  // Looks in the window table at each call, so the answer is that of the moment the rules run, not
  // of the moment the facts were gathered.
  f.isOpen = [](int number) { return window_table_find_by_number(number).open != nullptr; };
  return f;
}
