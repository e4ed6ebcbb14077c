// Rule items of the network part: each test reads its partners from a working copy the test
// builds, queues the fields a broken rule involves and answers 4.

#include <gtest/gtest.h>

#include <vector>

#include "params/network_rules.h"
#include "params/status.h"
#include "params/table_param.h"
#include "records/codeplug.h"
#include "services/field_numbers.h"
#include "support/rule_fixture.h"

namespace {

using OUTCOME = RULE_OUTCOME;

// Holds one item of each tested kind together with the tables they read. The items are registered
// by field number and stay the same objects, so a value set on a member is what the rules see
// through the working copy.
class NetworkRules : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    for (C_PARAM* item : std::initializer_list<C_PARAM*>{&network_type, &operator_id, &area, &zone, &home_zone,
                                                          &home_network, &lowest, &highest, &lowest_system,
                                                          &highest_system, &preferential_hunt}) {
      copy.Add(item->GetField(), *item);
    }
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, networks);
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, channels);
    copy.Add(FIELD::PREFERENTIAL_NDD, ndd);
    copy.Add(FIELD::ACCESS_AUTHORISATION, access);
    // Type 1 is the base state, giving operators 0 to 3, lengths 0 to 9 and home zones 0 to 511
    // unless a test changes it.
    network_type.SetValue(1);
    // The channel items start at their minimum of 1. Left there, the upper limits would make any
    // lowest channel above 1 break its rule.
    highest.SetValue(1023);
    highest_system.SetValue(1023);
  }

  C_NETWORK_TYPE_PARAM network_type{owner, FIELD::NETWORK_TYPE, 0, 255, 1, 0xFF, START_AT_MIN};
  // The first pair of limits belongs to type 1 and the second to type 0. The length items and the
  // home zone below are built in the same order.
  C_NETWORK_TYPE_RANGE_PARAM operator_id{owner, FIELD::NETWORK_OPERATOR_ID_H, 0, 3, 0, 127, 1, 0xFF};
  C_AREA_ZONE_LENGTH_PARAM area{owner, FIELD::LENGTH_OF_AREA, 0, 9, 0, 4, 1, 0xFF};
  C_AREA_ZONE_LENGTH_PARAM zone{owner, FIELD::LENGTH_OF_ZONE, 0, 9, 0, 4, 1, 0xFF};
  C_HOME_ZONE_PARAM home_zone{owner, FIELD::HOME_ZONE, 0, 511, 0, 15, 1, 0xFFFF};
  C_NETWORK_INDEX_PARAM home_network{owner, FIELD::HOME_NETWORK, 0, 11, 1, 0xF0};
  C_LOWEST_CHANNEL_NUMBER_PARAM lowest{owner, FIELD::LOWEST_CHANNEL_NUMBER, 1, 1023, 1, 0xFFFF, START_AT_MIN};
  C_HIGHEST_CHANNEL_NUMBER_PARAM highest{owner, FIELD::HIGHEST_CHANNEL_NUMBER, 1, 1023, 1, 0xFFFF, START_AT_MIN};
  C_LOWEST_SYSTEM_CHANNEL_PARAM lowest_system{owner, FIELD::LOWEST_SYSTEM_CHANNEL_NO, 1, 1023, 1, 0xFFFF,
                                              START_AT_MIN};
  C_HIGHEST_SYSTEM_CHANNEL_PARAM highest_system{owner, FIELD::HIGHEST_SYSTEM_CHANNEL_NO, 1, 1023, 1, 0xFFFF,
                                                START_AT_MIN};
  C_PREFERENTIAL_HUNT_PARAM preferential_hunt{owner, FIELD::PREFERENTIAL_HUNT, 0, 2, -1, 0x0C};

  // The row counts are declared before the tables that point to them, so they are constructed
  // first and destroyed last.
  C_BYTE_PARAM network_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_BYTE_PARAM channel_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_BYTE_PARAM ndd_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_BYTE_PARAM access_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  // The order of the fields is the order of the cells in a filled row. A row may give only its
  // first cells: {1} sets just the type.
  C_STUB_TABLE networks{owner, &network_count, FIELD::NETWORK_PROGRAMMER_DATA,
                        {FIELD::NETWORK_DATA_TYPE, FIELD::NETWORK_DATA_OPERATOR, FIELD::NETWORK_DATA_LA,
                         FIELD::NETWORK_DATA_LZ, FIELD::NETWORK_DATA_CC}};
  C_STUB_TABLE channels{owner, &channel_count, FIELD::CONTROL_CHANNEL_LIST,
                        {FIELD::CONTROL_CHANNEL_SHARED, FIELD::CONTROL_CHANNEL_HOME, FIELD::CONTROL_CHANNEL_CONTROL}};
  C_STUB_TABLE ndd{owner, &ndd_count, FIELD::PREFERENTIAL_NDD, {FIELD::NDD_PRIORITY, FIELD::NDD_NETWORK}};
  C_STUB_TABLE access{owner, &access_count, FIELD::ACCESS_AUTHORISATION,
                      {FIELD::ACCESS_AUTH_CLASS, FIELD::ACCESS_AUTH_NETWORK, FIELD::ACCESS_AUTH_IDENT}};
};

using F = std::vector<int>;

// A value that another type would take is a dependent error and names the type, while one that no
// type takes is simply out of range. Under type 1, 5 is above 3 but within type 0's 127, and 200
// is beyond both.
TEST_F(NetworkRules, OperatorRangeFollowsTheNetworkType) {
  struct CASE {
    int type, value, status;
    F listed;
  };
  const CASE cases[] = {
      {1, 3, STATUS_VALID, {}},
      {1, 5, STATUS_DEPENDENT, {FIELD::NETWORK_TYPE}},
      {0, 5, STATUS_VALID, {}},
      {0, 127, STATUS_VALID, {}},
      {1, 200, STATUS_OUT_OF_RANGE, {}},
      {0, 200, STATUS_OUT_OF_RANGE, {}},
      // A type without defined ranges accepts nothing silently.
      {2, 3, STATUS_DEPENDENT, {FIELD::NETWORK_TYPE}},
      {255, 100, STATUS_DEPENDENT, {FIELD::NETWORK_TYPE}},
  };
  for (const CASE& c : cases) {
    network_type.SetValue(c.type);
    const OUTCOME o = Reported(operator_id, c.value);
    EXPECT_EQ(o.status, c.status) << "type " << c.type << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "type " << c.type << " value " << c.value;
  }
}

// The same split applies to the lengths: zone 5 is too long for type 0 but fits type 1, and 10
// fits neither.
TEST_F(NetworkRules, LengthsFollowTheNetworkType) {
  struct CASE {
    C_PARAM* item;
    int type, value, status;
    F listed;
  };
  const CASE cases[] = {
      {&zone, 0, 5, STATUS_DEPENDENT, {FIELD::NETWORK_TYPE}},
      {&zone, 1, 5, STATUS_VALID, {}},
      {&zone, 0, 10, STATUS_OUT_OF_RANGE, {}},
      {&zone, 1, 10, STATUS_OUT_OF_RANGE, {}},
      {&area, 1, 9, STATUS_VALID, {}},
      {&area, 0, 4, STATUS_VALID, {}},
      {&area, 7, 4, STATUS_DEPENDENT, {FIELD::NETWORK_TYPE}},
  };
  for (const CASE& c : cases) {
    network_type.SetValue(c.type);
    const OUTCOME o = Reported(*c.item, c.value);
    EXPECT_EQ(o.status, c.status) << "field " << c.item->GetField() << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "field " << c.item->GetField() << " value " << c.value;
  }
}

TEST_F(NetworkRules, LengthThatBreaksAnIdentityListsTheIdentityColumn) {
  access.Fill({{0, 0, 2000}});
  // Length 3 is within the range of both types, so the only thing that can fail is the identity
  // cell. The error therefore names that column and not the network type.
  const OUTCOME o = Reported(area, 3);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  EXPECT_EQ(o.listed, F{FIELD::ACCESS_AUTH_IDENT});
}

TEST_F(NetworkRules, NetworkTypeKeepsTheDependentItemsValid) {
  doc.header.SetVersion(5);  // the home zone follows NETWORK_TYPE below version 6
  struct CASE {
    int from, to, op, area, zone, home_zone, status;
    F listed;
  };
  // The starting values of each row fit the type it starts from, so whatever is listed comes from
  // the type being tried. Going from 1 to 0, operator 3 still fits, while home zone 100, area 7
  // and zone 8 exceed 15, 4 and 4.
  const CASE cases[] = {
      {1, 0, 0, 7, 0, 0, STATUS_DEPENDENT, {FIELD::LENGTH_OF_AREA}},
      {1, 0, 0, 4, 4, 15, STATUS_VALID, {}},
      {0, 1, 100, 4, 4, 15, STATUS_DEPENDENT, {FIELD::NETWORK_OPERATOR_ID_H}},
      {1, 0, 3, 7, 8, 100,
       STATUS_DEPENDENT,
       {FIELD::HOME_ZONE, FIELD::LENGTH_OF_AREA, FIELD::LENGTH_OF_ZONE}},
      {1, 1, 3, 9, 9, 511, STATUS_VALID, {}},
      {1, 256, 0, 0, 0, 0, STATUS_OUT_OF_RANGE, {}},
      // Types other than 0 and 1 leave the dependent items without a range.
      {1, 2, 0, 0, 0, 0,
       STATUS_DEPENDENT,
       {FIELD::HOME_ZONE, FIELD::NETWORK_OPERATOR_ID_H, FIELD::LENGTH_OF_AREA, FIELD::LENGTH_OF_ZONE}},
  };
  for (const CASE& c : cases) {
    network_type.SetValue(c.from);
    operator_id.SetValue(c.op);
    area.SetValue(c.area);
    zone.SetValue(c.zone);
    home_zone.SetValue(c.home_zone);
    // The dependent items look up the type in the working copy, so the new type has to stand there
    // while they are tested.
    const OUTCOME o = Reported(network_type, c.to);
    EXPECT_EQ(o.status, c.status) << c.from << " -> " << c.to;
    // The fields are compared in order: home zone, operator, area, then zone.
    EXPECT_EQ(o.listed, c.listed) << c.from << " -> " << c.to;
    EXPECT_EQ(network_type.GetValue(), c.from) << "the trial value is put back";
  }
}

TEST_F(NetworkRules, NetworkTypeTestsTheIdentitiesWithUniquenessOff) {
  access.Fill({{0, 0, 2000}});  // a cell that fails its own test
  // The type tried is the one already held, so all the ranges pass and the single bad cell
  // accounts for all three entries.
  const OUTCOME o = Reported(network_type, 1);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  // The two lengths test the identities too; the column itself comes last.
  EXPECT_EQ(o.listed, (F{FIELD::LENGTH_OF_AREA, FIELD::LENGTH_OF_ZONE, FIELD::ACCESS_AUTH_IDENT}));
}

TEST_F(NetworkRules, HomeZoneFollowsTheHomeNetworkFromVersionSix) {
  struct CASE {
    std::vector<std::vector<int>> rows;
    int home, value, status;
    F listed;
  };
  // Home networks count from 0, so with three rows 3 is already beyond the list. When the row
  // exists but its type refuses the value, both the home network and the type column are listed,
  // because changing either could cure it. 512 exceeds the range of every type and lists nothing.
  const CASE cases[] = {
      // An empty list: home network 0 gives the first range.
      {{}, 0, 511, STATUS_VALID, {}},
      {{}, 0, 512, STATUS_OUT_OF_RANGE, {}},
      {{}, 1, 5, STATUS_DEPENDENT, {FIELD::HOME_NETWORK}},
      // A home network beyond the list.
      {{{1}, {1}, {1}}, 3, 5, STATUS_DEPENDENT, {FIELD::HOME_NETWORK}},
      {{{1}, {1}, {1}}, 4, 5, STATUS_DEPENDENT, {FIELD::HOME_NETWORK}},
      // The home network's type chooses the range.
      {{{1}, {0}}, 1, 15, STATUS_VALID, {}},
      {{{1}, {0}}, 1, 100, STATUS_DEPENDENT, {FIELD::HOME_NETWORK, FIELD::NETWORK_DATA_TYPE}},
      {{{1}, {0}}, 0, 100, STATUS_VALID, {}},
      {{{7}}, 0, 3, STATUS_DEPENDENT, {FIELD::HOME_NETWORK, FIELD::NETWORK_DATA_TYPE}},
  };
  for (const CASE& c : cases) {
    networks.Fill(c.rows);
    home_network.SetValue(c.home);
    const OUTCOME o = Reported(home_zone, c.value);
    EXPECT_EQ(o.status, c.status) << "home " << c.home << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "home " << c.home << " value " << c.value;
  }
}

TEST_F(NetworkRules, HomeZoneFollowsTheNetworkTypeBelowVersionSix) {
  doc.header.SetVersion(5);
  // The row holds type 0, which would refuse 16. That 16 passes below once the network type is 1
  // shows that the list is not consulted in this version.
  networks.Fill({{0}});
  network_type.SetValue(0);
  EXPECT_EQ(Reported(home_zone, 16).listed, F{FIELD::NETWORK_TYPE});
  network_type.SetValue(1);
  EXPECT_EQ(Reported(home_zone, 16).status, STATUS_VALID);
}

// Asking for the range and testing a value differ here: the range falls back to that of type 1
// although a test with such a home network fails. The default can then still be set.
TEST_F(NetworkRules, HomeZoneRangeOfAHomeNetworkBeyondTheListIsTheFirstRange) {
  networks.Fill({{0}, {0}});
  home_network.SetValue(5);
  // The limits start at values no range has, so an answer that was never written would show.
  int lo = -1, hi = -1, step = 0;
  home_zone.GetRange(lo, hi, step, false);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 511);
  home_zone.SetValue(300);
  home_zone.SetDefault();
  EXPECT_EQ(home_zone.GetValue(), 0);
  // Row 1 exists and has type 0, so the fallback no longer applies and the upper limit drops to
  // 15.
  home_network.SetValue(1);
  home_zone.GetRange(lo, hi, step, false);
  EXPECT_EQ(hi, 15);
}

TEST_F(NetworkRules, NetworkIndexNamesARowOfTheNetworkList) {
  struct CASE {
    int version, rows, value, status;
    F listed;
  };
  // From version 6 an index must name an existing row: three rows allow 0 to 2. Index 0 is
  // accepted even for an empty list. In version 5 the rows do not matter and only the range 0 to
  // 11 counts.
  const CASE cases[] = {
      {13, 0, 0, STATUS_VALID, {}},
      {13, 0, 1, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_CC}},
      {13, 3, 2, STATUS_VALID, {}},
      {13, 3, 3, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_CC}},
      {6, 12, 11, STATUS_VALID, {}},
      {13, 12, 12, STATUS_OUT_OF_RANGE, {}},
      {5, 0, 11, STATUS_VALID, {}},
      {5, 0, 12, STATUS_OUT_OF_RANGE, {}},
  };
  for (const CASE& c : cases) {
    doc.header.SetVersion(c.version);
    // Builds the given number of rows, each with only its type cell set. A count of 0 empties the
    // list left by the case before.
    networks.Fill(std::vector<std::vector<int>>(static_cast<std::size_t>(c.rows), std::vector<int>{1}));
    const OUTCOME o = Reported(home_network, c.value);
    EXPECT_EQ(o.status, c.status) << "version " << c.version << " rows " << c.rows << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "version " << c.version << " rows " << c.rows << " value " << c.value;
  }
}

TEST_F(NetworkRules, ChannelLimitsMayNotPassTheirPartners) {
  struct CASE {
    C_PARAM* item;
    C_PARAM* partner;
    int partner_value, value, status;
    F listed;
  };
  // Equal limits are allowed, as 500 against 500 shows. Values outside 1 to 1023 are refused by
  // range alone, so 0 and 1024 list no partner.
  const CASE cases[] = {
      {&lowest, &highest, 500, 600, STATUS_DEPENDENT, {FIELD::HIGHEST_CHANNEL_NUMBER}},
      {&lowest, &highest, 500, 500, STATUS_VALID, {}},
      {&highest, &lowest, 200, 100, STATUS_DEPENDENT, {FIELD::LOWEST_CHANNEL_NUMBER}},
      {&highest_system, &lowest_system, 200, 100, STATUS_DEPENDENT, {FIELD::LOWEST_SYSTEM_CHANNEL_NO}},
      {&lowest_system, &highest_system, 200, 300, STATUS_DEPENDENT, {FIELD::HIGHEST_SYSTEM_CHANNEL_NO}},
      {&lowest_system, &highest_system, 200, 0, STATUS_OUT_OF_RANGE, {}},
      {&highest, &lowest, 1, 1024, STATUS_OUT_OF_RANGE, {}},
  };
  for (const CASE& c : cases) {
    c.partner->SetValue(c.partner_value);
    const OUTCOME o = Reported(*c.item, c.value);
    EXPECT_EQ(o.status, c.status) << "field " << c.item->GetField() << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "field " << c.item->GetField() << " value " << c.value;
  }
}

TEST_F(NetworkRules, ChannelLimitTestsTheControlChannelsWhateverTheRangeSaid) {
  channels.Fill({{0, 0, 100}, {0, 0, 1023}, {0, 0, 100}});
  // The value comes first, then row and column, so this replaces the 1023 in the middle row.
  channels.SetCellValue(2000, 1, 2);  // fails its own test
  highest.SetValue(500);
  // 400 is within the upper limit of 500, so only the bad cell is reported. 600 breaks the limit
  // as well, and the column is still tested after that, which gives two entries in this order.
  EXPECT_EQ(Reported(lowest, 400).listed, F{FIELD::CONTROL_CHANNEL_CONTROL});
  EXPECT_EQ(Reported(lowest, 600).listed, (F{FIELD::HIGHEST_CHANNEL_NUMBER, FIELD::CONTROL_CHANNEL_CONTROL}));
  // The tried values must not stay in the item, whether the test passed or failed.
  EXPECT_EQ(lowest.GetValue(), 1);
  // Repeated channels pass: the uniqueness test is off during the column check.
  channels.SetCellValue(100, 1, 2);
  EXPECT_EQ(Reported(lowest, 400).status, STATUS_VALID);
}

TEST_F(NetworkRules, PreferentialHuntNeedsAHomeChannelOrAPreferentialNetwork) {
  struct CASE {
    std::vector<std::vector<int>> channel_rows;
    int ndd_rows, value, status;
    F listed;
  };
  // Value 1 needs a channel row whose second cell is set; the shared mark in the first cell does
  // not count. Value 2 needs at least one row in the preferential list, and 0 needs nothing. With
  // no channel rows at all, value 1 fails but lists nothing, since there is no cell to point at.
  const CASE cases[] = {
      {{}, 0, 0, STATUS_VALID, {}},
      {{}, 0, 1, STATUS_DEPENDENT, {}},
      {{{0, 0, 5}, {1, 0, 6}}, 0, 1, STATUS_DEPENDENT, {FIELD::CONTROL_CHANNEL_HOME}},
      {{{0, 0, 5}, {0, 1, 6}}, 0, 1, STATUS_VALID, {}},
      {{}, 0, 2, STATUS_DEPENDENT, {FIELD::PREFERENTIAL_NDD}},
      {{}, 1, 2, STATUS_VALID, {}},
      {{}, 1, 3, STATUS_OUT_OF_RANGE, {}},
  };
  for (const CASE& c : cases) {
    channels.Fill(c.channel_rows);
    ndd.Fill(std::vector<std::vector<int>>(static_cast<std::size_t>(c.ndd_rows), std::vector<int>{1, 0}));
    const OUTCOME o = Reported(preferential_hunt, c.value);
    EXPECT_EQ(o.status, c.status) << "value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "value " << c.value;
  }
}

TEST_F(NetworkRules, SilentTestsQueueNothing) {
  access.Fill({{0, 0, 2000}});
  channels.Fill({{0, 0, 2000}});
  highest.SetValue(500);
  network_type.SetValue(1);
  // Area 7 fits type 1 but not type 0, so trying type 0 below has a dependent item to fail on.
  area.SetValue(7);
  struct CASE {
    C_PARAM* item;
    int value;
  };
  // Each value breaks its rule in this state by a different route: a range, a partner, a missing
  // row or a bad cell. The silent path is thus tried through the nested checks too.
  const CASE cases[] = {{&network_type, 0}, {&operator_id, 200}, {&zone, 5},          {&area, 3},
                        {&home_zone, 600},  {&home_network, 5},  {&lowest, 600},      {&highest_system, 0},
                        {&preferential_hunt, 1}, {&preferential_hunt, 2}};
  // Zone length 5 is refused only under type 0.
  network_type.SetValue(0);
  for (const CASE& c : cases) {
    // Cleared for each item so that a message is charged to the test that raised it.
    presenter.shown.clear();
    EXPECT_NE(c.item->TestValue(c.value, false), STATUS_VALID) << "field " << c.item->GetField();
    EXPECT_EQ(error_list->Count(), 0) << "field " << c.item->GetField();
    EXPECT_TRUE(presenter.shown.empty());
    // The list must be left switched on, or later errors from reported tests would be lost.
    EXPECT_EQ(error_list->IsEnabled(), 1);
  }
}

// The item works on the value seen from outside and holds 1 minus it, so value 1 is stored as a
// cleared bit.
TEST(InvertedBit, HoldsTheValueInverted) {
  C_INVERTED_BIT_PARAM bit(nullptr, FIELD::SUPPRESS_COMPREHENSIVE_HUNT, 0, 1, -1, 0x01);
  EXPECT_EQ(bit.Held(), 0) << "starts with its range minimum held";
  EXPECT_EQ(bit.GetValue(), 1);
  struct CASE {
    int value;
    std::uint8_t before, after;
  };
  // Only the masked bit may change: value 1 turns 0xFF into 0xFE, with the other seven bits kept.
  // The last two cases do the same with those bits clear.
  const CASE cases[] = {{1, 0xFF, 0xFE}, {0, 0xFE, 0xFF}, {1, 0x01, 0x00}, {0, 0x00, 0x01}};
  for (const CASE& c : cases) {
    // Encode writes into the byte in place, so it works on a copy of the starting value.
    std::uint8_t byte = c.before;
    C_CURSOR out(&byte, 1);
    bit.SetValue(c.value);
    bit.Encode(out);
    EXPECT_EQ(byte, c.after) << "value " << c.value;
    EXPECT_EQ(out.Position(), 1u);
    C_CURSOR in(static_cast<const std::uint8_t*>(&byte), 1);
    // The opposite value is set first, so the check below can pass only if Decode really read the
    // byte.
    bit.SetValue(1 - c.value);
    bit.Decode(in);
    EXPECT_EQ(bit.GetValue(), c.value);
  }
  EXPECT_EQ(bit.TestValue(2, false), STATUS_OUT_OF_RANGE);
  // The default applies to the outside value, giving 0 with 1 held. This is the reverse of the
  // state after construction, where the minimum is held and the value reads 1.
  bit.SetDefault();
  EXPECT_EQ(bit.GetValue(), 0);
  EXPECT_EQ(bit.Held(), 1);
}

}  // namespace
