// Which menu items may be chosen for the data loaded: a table of loaded states, each with the
// items that must and must not be offered.

#include "app/menu_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/window_numbers.h"

namespace {

// A valid complete image of a trunked radio of version 13, family 2, both parts loaded.
MENU_FACTS complete_image() {
  // Fields not set here keep the defaults of MENU_FACTS, so the rows built on this image also rest
  // on those defaults: the trunked kind, for one, and the dialling plan.
  MENU_FACTS f;
  f.completeLoaded = f.completeValid = true;
  f.networkLoaded = true;
  f.personalityLoaded = f.personalityValid = true;
  f.version = 13;
  f.family = 2;
  return f;
}

// Takes the facts by value, so the caller's variable keeps its own isOpen. The lambda holds its
// own copy of the set because the facts are stored in a row and asked long after this call has
// returned. With {W_FIVE_DIGIT_LOOKUP} it answers true for that number and false for all others.
MENU_FACTS with_open(MENU_FACTS f, std::set<int> open) {
  f.isOpen = [open](int number) { return open.count(number) != 0; };
  return f;
}

// One row of the table. The two lists need not cover the whole menu: an item in neither is not
// checked for that row, so a row names just the items its facts are meant to decide.
struct MENU_CASE {
  const char* what;
  MENU_FACTS facts;
  std::vector<const char*> on;
  std::vector<const char*> off;
};

// Each push_back copies the facts as they stand at that moment. A variable changed afterwards
// affects later rows only, which is why the order of the statements matters wherever one is
// reused, as with forced, plan6 and fleet.
std::vector<MENU_CASE> cases() {
  std::vector<MENU_CASE> c;
  MENU_FACTS nothing;
  c.push_back({"nothing loaded (start, Clear)", nothing,
               {"WFM_OPEN", "WFM_CLEAR", "WFM_READ_RADIO", "WFM_CONFIGURE"},
               {"WFM_SAVE", "WFM_WRITE_RADIO", "WFM_PRINT", "WFM_MPT_PERSONALITY", "WFM_COMMON", "WFM_HUNT_OPTIONS",
                "WFM_SPACE_USED", "WFM_MODEL_NUMBERS", "WFM_HELP_FIND_FIELD", "WFM_IMPORT", "WFM_RADIO_INFO"}});
  MENU_FACTS network = nothing;
  network.networkLoaded = true;
  network.version = 13;
  c.push_back({"network list alone (New)", network, {"WFM_SAVE", "WFM_IMPORT", "WFM_HELP_FIND_FIELD", "WFM_SAVE_QVS4"},
               {"WFM_WRITE_RADIO", "WFM_PRINT", "WFM_HUNT_OPTIONS", "WFM_MPT_PERSONALITY", "WFM_CHANGE_NETWORK",
                "WFM_COMMON"}});
  // Differs from the row before in the version alone, so the change from 13 to 4 is what brings
  // WFM_CHANGE_NETWORK.
  MENU_FACTS network4 = network;
  network4.version = 4;
  c.push_back({"network list at version 4", network4, {"WFM_CHANGE_NETWORK"}, {}});
  c.push_back({"complete trunked image", complete_image(),
               {"WFM_SAVE", "WFM_WRITE_RADIO", "WFM_PRINT", "WFM_MPT_PERSONALITY", "WFM_HUNT_OPTIONS", "WFM_TRUNKING",
                "WFM_MAP27", "WFM_ADDRESS_BOOK", "WFM_SAVE_QVS4", "WFM_PROGRAMMABLE_BUTTON_POPULAR",
                "WFM_COMMON_RADIO_PARAMETERS", "WFM_SPACE_USED", "WFM_MODEL_NUMBERS", "WFM_CALL_ENABLE",
                "WFM_MPTCONVENTIONAL_PERSONALITY"},
               {"WFM_CONVENTIONAL", "WFM_CONVENTIONAL_PERSONALITY", "WFM_CONTROL_CHAN_GRP", "WFM_MPT_MAP27",
                "WFM_RADIO_INFO", "WFM_RSSI", "WFM_FIVE_DIGIT_LOOKUP", "WFM_DEFINE_CHINESE_CHAR",
                "WFM_MOBILE_PARAMETERS"}});
  // Only kind changes, and it swaps the two sets of items: the conventional ones come and the
  // trunked ones go.
  MENU_FACTS conventional = complete_image();
  conventional.kind = 1;
  c.push_back({"complete image, conventional personality", conventional,
               {"WFM_CONVENTIONAL", "WFM_CONVENTIONAL_PERSONALITY", "WFM_COMMON", "WFM_PERSONALITY_INDEPENDENT"},
               {"WFM_MPT_PERSONALITY", "WFM_HUNT_OPTIONS", "WFM_TRUNKING", "WFM_COMMON_RADIO_PARAMETERS",
                "WFM_CONV_MAP27", "WFM_CONV_OPTIONS"}});
  // Two facts change at once against the row before, the family and the versionGe15 flag, so the
  // row pins their joint effect and not that of either alone.
  MENU_FACTS conventional4 = conventional;
  conventional4.family = 4;
  conventional4.versionGe15 = true;
  c.push_back({"conventional, family 4, version 15", conventional4, {"WFM_CONV_OPTIONS", "WFM_CONV_MAP27"},
               {"WFM_SAVE_QVS4"}});
  // The image stays loaded with both its parts; without validity it can still be saved and
  // written, but not printed or edited.
  MENU_FACTS invalid = complete_image();
  invalid.completeValid = false;
  c.push_back({"complete image that is not valid", invalid, {"WFM_SAVE", "WFM_WRITE_RADIO"},
               {"WFM_PRINT", "WFM_MPT_PERSONALITY", "WFM_COMMON", "WFM_MPTCONVENTIONAL_PERSONALITY"}});
  // The forced flag stands in for the missing parts where editing is concerned, but not for saving
  // or writing.
  MENU_FACTS forced = complete_image();
  forced.networkLoaded = forced.personalityLoaded = false;
  forced.forced = true;
  c.push_back({"complete image without its parts, forced", forced, {"WFM_COMMON", "WFM_HUNT_OPTIONS"},
               {"WFM_SAVE", "WFM_WRITE_RADIO"}});
  // Clearing the flag and nothing else proves that it was what offered the two items above.
  forced.forced = false;
  c.push_back({"the same, not forced", forced, {}, {"WFM_COMMON", "WFM_HUNT_OPTIONS"}});
  MENU_FACTS plan6 = complete_image();
  plan6.diallingPlan = 6;
  c.push_back({"dialling plan 6 at version 13", plan6, {}, {"WFM_MPT_PERSONALITY", "WFM_ANNOUNCE_GRP_NUMBER",
                                                            "WFM_OWN_GROUP_NUMBERS"}});
  // The same plan one version later: 13 withholds the items and 14 offers them.
  plan6.version = 14;
  c.push_back({"dialling plan 6 at version 14", plan6, {"WFM_MPT_PERSONALITY", "WFM_OWN_GROUP_NUMBERS"}, {}});
  // plan6 is at version 14 by now, where the row above offers WFM_MPT_PERSONALITY, so the open
  // window alone takes it away.
  c.push_back({"plan 6 with the five-digit lookup open", with_open(plan6, {W_FIVE_DIGIT_LOOKUP}), {"WFM_CALL_ENABLE"},
               {"WFM_MPT_PERSONALITY"}});
  // The complete trunked image offers WFM_CALL_ENABLE with no window open, so here too the window
  // is the cause; under plan 6 the same window leaves the item alone.
  c.push_back({"plan 0 with the five-digit lookup open", with_open(complete_image(), {W_FIVE_DIGIT_LOOKUP}), {},
               {"WFM_CALL_ENABLE"}});
  c.push_back({"network programmer data open", with_open(complete_image(), {W_NETWORK_PROGRAMMER_DATA}),
               {"WFM_HUNT_OPTIONS"}, {"WFM_MPT_NETWORK_SPECIFIC", "WFM_ACCESS_AUTHORISATION"}});
  // The number and the flag are separate fields and nothing here derives one from the other, so
  // both are set.
  MENU_FACTS v15 = complete_image();
  v15.version = 15;
  v15.versionGe15 = true;
  c.push_back({"version 15", v15, {"WFM_CONTROL_CHAN_GRP", "WFM_MPT_MAP27"}, {"WFM_SAVE_QVS4"}});
  c.push_back({"version 15 with the 4-list open", with_open(v15, {W_CONTROL_CHANNEL_LIST_QVS4}), {},
               {"WFM_CONTROL_CHAN_GRP"}});
  // WFM_CONFIGURE is offered even with nothing loaded; a listed window is what withdraws it.
  MENU_FACTS listed = complete_image();
  listed.windowListEmpty = false;
  c.push_back({"a help window listed", listed, {}, {"WFM_CONFIGURE"}});
  MENU_FACTS family64 = complete_image();
  family64.family = 64;
  c.push_back({"family 64", family64, {"WFM_PROGRAMMABLE_BUTTON_PREFERRED", "WFM_MAP27"},
               {"WFM_PROGRAMMABLE_BUTTON_POPULAR", "WFM_PROGRAMMABLE_BUTTON_MA"}});
  MENU_FACTS family1 = complete_image();
  family1.family = 1;
  c.push_back({"family 1", family1, {}, {"WFM_TEXT_RELATED_STATUS", "WFM_MENU_ITEM", "WFM_MAP27"}});
  MENU_FACTS radio = complete_image();
  radio.completeReadFromRadio = true;
  radio.modelFlag = 1;
  c.push_back({"read from the radio, model flag set", radio, {"WFM_RADIO_INFO", "WFM_RSSI", "WFM_MOBILE_PARAMETERS"}, {}});
  // The plan is still the default here. fleet is reused further down, so its later rows keep
  // interFleet set.
  MENU_FACTS fleet = complete_image();
  fleet.interFleet = true;
  c.push_back({"inter-fleet calls", fleet, {"WFM_FIVE_DIGIT_LOOKUP"}, {}});
  fleet.diallingPlan = 5;
  c.push_back({"inter-fleet calls, plan 5", fleet, {}, {"WFM_FIVE_DIGIT_LOOKUP"}});
  MENU_FACTS characters = v15;
  characters.versionGe15_2 = true;
  characters.doubleByte = true;
  c.push_back({"version 15.2 with double-byte texts", characters, {"WFM_DEFINE_CHINESE_CHAR"}, {}});
  MENU_FACTS old = complete_image();
  old.version = 6;
  c.push_back({"version 6", old, {"WFM_DEALER_PROGRAMMER_DATA", "WFM_CONFIG_BYTES"},
               {"WFM_ADDRESS_BOOK", "WFM_OPTION", "WFM_ALERT_TONES_1", "WFM_MPTCONVENTIONAL_PERSONALITY"}});
  // Each version from which items are offered, from both sides.
  const struct {
    // Thresholds come in pairs of neighbouring versions: WFM_CONFIG_BYTES is off at 4 and on at 5,
    // WFM_MENU_ITEM off at 6 and on at 7. Moving a threshold in the rules by one breaks one side
    // of its pair.
    int version;
    std::vector<const char*> on;
    std::vector<const char*> off;
  } versions[] = {
      {1, {}, {"WFM_CHANNEL_FREQUENCY_PLAN"}},
      {2, {"WFM_CHANNEL_FREQUENCY_PLAN"}, {}},
      {4, {}, {"WFM_PREFERENTIAL_NDD_DATA", "WFM_CONFIG_BYTES"}},
      {5, {"WFM_PREFERENTIAL_NDD_DATA", "WFM_CONFIG_BYTES"}, {"WFM_NETWORK_PROGRAMMER_DATA", "WFM_DEALER_PROGRAMMER_DATA"}},
      {6, {"WFM_NETWORK_PROGRAMMER_DATA", "WFM_DEALER_PROGRAMMER_DATA"}, {"WFM_MENU_ITEM", "WFM_PROGRAMMABLE_BUTTON_MA"}},
      {7, {"WFM_ADDRESS_BOOK", "WFM_OPTION", "WFM_ALERT_TONES_1", "WFM_MPTCONVENTIONAL_PERSONALITY", "WFM_MENU_ITEM",
           "WFM_PROGRAMMABLE_BUTTON_MA"}, {}},
  };
  // Each row starts from a fresh image, so the version is its only difference from the complete
  // trunked one.
  for (const auto& v : versions) {
    MENU_FACTS facts = complete_image();
    facts.version = v.version;
    c.push_back({"version boundary", facts, v.on, v.off});
  }
  MENU_FACTS conventional1 = conventional;
  conventional1.version = 1;
  c.push_back({"conventional at version 1", conventional1, {}, {"WFM_CONVENTIONAL", "WFM_CONVENTIONAL_PERSONALITY"}});
  conventional1.version = 2;
  c.push_back({"conventional at version 2", conventional1, {"WFM_CONVENTIONAL", "WFM_CONVENTIONAL_PERSONALITY"}, {}});
  for (int family : {4, 16, 32}) {
    MENU_FACTS map27 = complete_image();
    map27.family = family;
    c.push_back({"a family with MAP27", map27, {"WFM_MAP27", "WFM_ADDRESS_BOOK"}, {}});
  }
  MENU_FACTS family8 = complete_image();
  family8.family = 8;
  c.push_back({"family 8", family8, {"WFM_TEXT_RELATED_STATUS"}, {"WFM_MAP27", "WFM_ADDRESS_BOOK"}});
  // Version 14 is where plan 6 gets its other items back, so the plan and not the version
  // withholds the lookup. Plan 4 at the same version then offers it.
  fleet.diallingPlan = 6;
  fleet.version = 14;
  c.push_back({"inter-fleet calls, plan 6", fleet, {}, {"WFM_FIVE_DIGIT_LOOKUP"}});
  fleet.diallingPlan = 4;
  c.push_back({"inter-fleet calls, plan 4", fleet, {"WFM_FIVE_DIGIT_LOOKUP"}, {}});
  // Keeps the radio source and the model flag, leaving validity as the only reason for the loss.
  MENU_FACTS unfit = radio;
  unfit.completeValid = false;
  c.push_back({"read from the radio, image not valid", unfit, {}, {"WFM_RADIO_INFO", "WFM_RSSI"}});
  // Counterpart of the double-byte row: the same version flags, with only doubleByte differing.
  MENU_FACTS single = v15;
  single.doubleByte = false;
  single.versionGe15_2 = true;
  c.push_back({"version 15.2 with single-byte texts", single, {}, {"WFM_DEFINE_CHINESE_CHAR"}});
  MENU_FACTS personality = nothing;
  personality.personalityLoaded = personality.personalityValid = true;
  c.push_back({"personality part alone", personality, {"WFM_SAVE", "WFM_IMPORT"}, {"WFM_WRITE_RADIO"}});
  return c;
}

// A name the rules do not know stops the test at the ASSERT, before at() could throw, whereas a
// wrong state is only recorded and the remaining rows still run.
TEST(MenuRules, EachLoadedStateOffersExactlyItsItems) {
  for (const MENU_CASE& c : cases()) {
    SCOPED_TRACE(c.what);
    const auto states = menu_item_states(c.facts);
    for (const char* name : c.on) {
      ASSERT_TRUE(states.count(name)) << name;
      EXPECT_TRUE(states.at(name)) << name << " should be offered";
    }
    for (const char* name : c.off) {
      ASSERT_TRUE(states.count(name)) << name;
      EXPECT_FALSE(states.at(name)) << name << " should not be offered";
    }
  }
}

// Walks all items the rules return, unlike the table, so an item newly offered with nothing loaded
// fails here even if no row mentions it.
TEST(MenuRules, NothingLoadedOffersOnlyTheAlwaysSelectableItems) {
  std::set<std::string> offered;
  for (const auto& [name, on] : menu_item_states(MENU_FACTS{})) {
    if (on) offered.insert(name);
  }
  EXPECT_EQ(offered, (std::set<std::string>{"WFM_OPEN", "WFM_CLEAR", "WFM_READ_RADIO", "WFM_CONFIGURE"}));
}

}  // namespace
