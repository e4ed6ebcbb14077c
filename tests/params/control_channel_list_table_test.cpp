// The control channel list, the access authorisation list with its rule cells, and the channel
// frequency plan.

#include <gtest/gtest.h>

#include <vector>

#include "params/control_channel_list_table.h"
#include "params/network_rules.h"
#include "params/network_tables.h"
#include "params/status.h"
#include "support/image_builder.h"
#include "support/rule_fixture.h"

namespace {

using F = std::vector<int>;

// The parameters and three of the tables are entered in the working copy under their field
// numbers, so a rule in one table can look up another item by number. The frequency plan is not
// entered: its tests use it on its own.
class ControlChannelTables : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    for (C_PARAM* item : std::initializer_list<C_PARAM*>{&network_type, &area, &zone, &preferential_hunt}) {
      copy.Add(item->GetField(), *item);
    }
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, networks);
    copy.Add(FIELD::ACCESS_AUTHORISATION, access);
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, channels);
    // The group count has no field number of its own (NO_FIELD), so it goes in under a working
    // copy key instead of the GetField() value used above.
    copy.Add(WORKING_COPY::CCG_COUNT, group_count);
    // Type 1 is the starting point because it gives class 1 identities the full range up to 511;
    // tests of the narrower range set type 0 themselves.
    network_type.SetValue(1);
  }

  // Rows of (type, operator, area, zone) in the network list, added quietly.
  void Networks(const TABLE_ROWS& rows) {
    // The old rows go first, so the row numbers a test uses as network indexes count from 0 in the
    // rows given here.
    networks.DeleteAllRows();
    append_rows(networks, rows);
  }

  // Sets a table's rows directly (unchecked), as a decode would.
  static void Rows(C_TABLE_PARAM& table, const TABLE_ROWS& rows) { fill_table(table, rows); }

  C_NETWORK_TYPE_PARAM network_type{owner, FIELD::NETWORK_TYPE, 0, 255, 1, 0xFF, START_AT_MIN};
  C_AREA_ZONE_LENGTH_PARAM area{owner, FIELD::LENGTH_OF_AREA, 0, 9, 0, 4, 1, 0xFF};
  C_AREA_ZONE_LENGTH_PARAM zone{owner, FIELD::LENGTH_OF_ZONE, 0, 9, 0, 4, 1, 0xFF};
  C_PREFERENTIAL_HUNT_PARAM preferential_hunt{owner, FIELD::PREFERENTIAL_HUNT, 0, 2, -1, 0x0C};
  C_BYTE_PARAM group_count{owner, NO_FIELD, 1, 16, 1, 0x1F, 16};

  // Each table takes the address of its count. Members are built in the order they are declared,
  // so the counts must stay above the tables for a table to find a finished count when it is
  // built.
  C_BYTE_PARAM network_count{owner, NO_FIELD, 1, 12, 1, 0xFF, 0};
  C_BYTE_PARAM access_count{owner, NO_FIELD, 0, 48, 1, 0xFF, 0};
  C_BYTE_PARAM channel_count{owner, NO_FIELD, 1, 100, 1, 0xFF, 1};
  C_BYTE_PARAM plan_count{owner, NO_FIELD, 1, 32, 1, 0xFF, 1};
  C_NETWORK_PROGRAMMER_DATA_TABLE networks{owner, &network_count, FIELD::NETWORK_PROGRAMMER_DATA};
  C_ACCESS_AUTHORISATION_TABLE access{owner, &access_count, FIELD::ACCESS_AUTHORISATION};
  C_CONTROL_CHANNEL_LIST_TABLE channels{owner, &channel_count, FIELD::CONTROL_CHANNEL_LIST};
  C_CHANNEL_FREQUENCY_PLAN_TABLE plan{owner, &plan_count, FIELD::CHANNEL_FREQUENCY_PLAN};
};

// --- access authorisation cells ---------------------------------------------------------------------

TEST_F(ControlChannelTables, IdentityWidthFollowsTheNetworkParametersBelowVersionSix) {
  doc.header.SetVersion(5);
  // A length is a number of bits: an area length of 3 leaves identities 0 to 7, and a zone length
  // of 0 leaves identity 0 alone.
  area.SetValue(3);
  zone.SetValue(0);
  struct CASE {
    int access_class, identity, status;
    F listed;
  };
  // Class 0 is measured against the area length, class 2 against the zone length and class 1
  // against the network type. A breach of these lists the parameter and the class, since changing
  // either could cure it. 512 does not fit the identity column's nine bits under any setting, so
  // it is plainly out of range and lists nothing.
  const CASE cases[] = {
      {0, 7, STATUS_VALID, {}},
      {0, 9, STATUS_DEPENDENT, {FIELD::LENGTH_OF_AREA, FIELD::ACCESS_AUTH_CLASS}},
      {2, 0, STATUS_VALID, {}},
      {2, 1, STATUS_DEPENDENT, {FIELD::LENGTH_OF_ZONE, FIELD::ACCESS_AUTH_CLASS}},
      {1, 511, STATUS_VALID, {}},
      {1, 512, STATUS_OUT_OF_RANGE, {}},
  };
  for (const CASE& c : cases) {
    Rows(access, {{c.access_class, 0, 0}});
    // The arguments after the table are value, row and column; column 2 is the identity.
    const RULE_OUTCOME o = ReportedCell(access, c.identity, 0, 2);
    EXPECT_EQ(o.status, c.status) << "class " << c.access_class << " identity " << c.identity;
    EXPECT_EQ(o.listed, c.listed) << "class " << c.access_class << " identity " << c.identity;
  }
  network_type.SetValue(0);
  Rows(access, {{1, 0, 0}});
  EXPECT_EQ(ReportedCell(access, 16, 0, 2).listed, (F{FIELD::NETWORK_TYPE, FIELD::ACCESS_AUTH_CLASS}));
}

TEST_F(ControlChannelTables, IdentityWidthFollowsTheRowsNetworkFromVersionSix) {
  // Network 0 is of type 1 with area length 4 and zone length 2; network 1 is of type 0 with
  // lengths 3 and 1. They differ in each value the rules read, so taking the wrong network's row
  // would show.
  Networks({{1, 0, 4, 2}, {0, 0, 3, 1}});
  struct CASE {
    int access_class, network, identity, status;
    F listed;
  };
  // Class 0 on network 0 has four area bits, so 15 is the last valid identity; class 2 on network
  // 1 has one zone bit, so 1 is the last. For class 1 the type decides: type 0 stops at 15, type 1
  // goes on to 511.
  const CASE cases[] = {
      {0, 0, 15, STATUS_VALID, {}},
      {0, 0, 16, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_LA, FIELD::ACCESS_AUTH_CLASS}},
      {2, 1, 1, STATUS_VALID, {}},
      {2, 1, 2, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_LZ, FIELD::ACCESS_AUTH_CLASS}},
      {1, 1, 15, STATUS_VALID, {}},
      {1, 1, 16, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_TYPE, FIELD::ACCESS_AUTH_CLASS}},
      {1, 0, 511, STATUS_VALID, {}},
      // A network beyond the list leaves the full width.
      {0, 5, 511, STATUS_VALID, {}},
  };
  for (const CASE& c : cases) {
    Rows(access, {{c.access_class, c.network, 0}});
    const RULE_OUTCOME o = ReportedCell(access, c.identity, 0, 2);
    EXPECT_EQ(o.status, c.status) << "class " << c.access_class << " identity " << c.identity;
    EXPECT_EQ(o.listed, c.listed) << "class " << c.access_class << " identity " << c.identity;
  }
}

TEST_F(ControlChannelTables, ClassChangeMustKeepTheIdentityValid) {
  // Identity 100 needs seven bits: it fits class 1 on a type 1 network and the zone length of 9,
  // but not the area length of 4, which ends at 15.
  Networks({{1, 0, 4, 9}});
  Rows(access, {{1, 0, 100}});
  // The value under test is the class (column 0), so the box names the identity as the other side
  // of the conflict, where an identity test names the class.
  const RULE_OUTCOME o = ReportedCell(access, 0, 0, 0);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  EXPECT_EQ(o.listed, (F{FIELD::NETWORK_DATA_LA, FIELD::ACCESS_AUTH_IDENT}));
  EXPECT_EQ(access.GetCellValue(0, 0), 1) << "the class stays";
  EXPECT_EQ(ReportedCell(access, 2, 0, 0).status, STATUS_VALID);
  EXPECT_EQ(ReportedCell(access, 3, 0, 0).status, STATUS_OUT_OF_RANGE);
}

TEST_F(ControlChannelTables, NetworkIndexOfAnAccessRowNamesANetwork) {
  Networks({{1}, {1}});
  Rows(access, {{1, 0, 100}});
  // Network indexes count from 0: with two networks, 1 names the last one and 2 names none.
  EXPECT_EQ(ReportedCell(access, 1, 0, 1).status, STATUS_VALID);
  const RULE_OUTCOME o = ReportedCell(access, 2, 0, 1);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  EXPECT_EQ(o.listed, F{FIELD::NETWORK_DATA_CC});
  // Changing the network does not test the row's identity.
  access.DeleteAllRows();
  Networks({{1, 0, 2, 0}, {1}});
  Rows(access, {{0, 1, 100}});
  // The row is of class 0 with identity 100 and moves from network 1 to network 0, whose area
  // length of 2 holds only 0 to 3. The move still passes, so such a row is left for a test of the
  // identity itself.
  EXPECT_EQ(ReportedCell(access, 0, 0, 1).status, STATUS_VALID);
}

TEST_F(ControlChannelTables, AccessKeysMustBeUnique) {
  // Four networks make index 3 a real one, and lengths of 9 let identity 100 fit both classes, so
  // a repeated key is the one thing that can fail here.
  Networks({{1, 0, 9, 9}, {1, 0, 9, 9}, {1, 0, 9, 9}, {1, 0, 9, 9}});
  struct CASE {
    std::vector<std::vector<int>> rows;
    bool valid;
  };
  // The rows of the second pair differ in class alone, which shows that the class is part of the
  // key.
  const CASE cases[] = {{{{1, 3, 100}, {1, 3, 100}}, false}, {{{1, 3, 100}, {2, 3, 100}}, true}};
  for (const CASE& c : cases) {
    Rows(access, c.rows);
    EXPECT_EQ(access.KeysAreUnique(), c.valid ? 1 : 0);
    EXPECT_EQ(access.Check(false), c.valid);
    presenter.shown.clear();
    // Row 1 already holds 100, so the test must compare it with the other rows and not with the
    // value it replaces.
    EXPECT_EQ(access.TestCellValue(100, 1, 2, true), c.valid ? STATUS_VALID : STATUS_DUPLICATE);
    EXPECT_EQ(LastBoxFields(), c.valid ? F{} : F{FIELD::ACCESS_AUTHORISATION});
  }
  {
    C_ERROR_LIST_QUIET quiet;
    EXPECT_EQ(access.KeysAreUnique(), 1) << "the key test passes while the switch is off";
  }
  // A repeated row is accepted by an insertion and reported by the next check.
  Rows(access, {{1, 3, 100}});
  EXPECT_EQ(access.InsertRow(-1), 1);
  EXPECT_EQ(access.GetRowCount(), 2);
  presenter.shown.clear();
  EXPECT_FALSE(access.Check(true));
  EXPECT_EQ(LastBoxMessage(), 30);
  // The insertion and the check must leave the error list switched on, or later key tests would
  // pass without looking.
  EXPECT_EQ(error_list->IsEnabled(), 1);
}

// --- control channel list -----------------------------------------------------------------------

TEST_F(ControlChannelTables, ControlChannelRowsFollowTheVersion) {
  // In version 13 a row takes two bytes: the top bit is shared, the next is home and the low bits
  // are the channel. 0xC0 0x64 therefore reads as shared, home, channel 0x064 = 100.
  const BYTES v13 = {0xC0, 0x64, 0x00, 0x05};  // shared home 100; channel 5
  channel_count.SetValue(2);
  C_CURSOR in(v13.data(), v13.size());
  channels.Decode(in);
  EXPECT_EQ(in.Position(), 4u);
  EXPECT_EQ(channels.GetCellValue(0, 0), 1);
  EXPECT_EQ(channels.GetCellValue(0, 1), 1);
  EXPECT_EQ(channels.GetCellValue(0, 2), 100);
  EXPECT_EQ(channels.GetCellValue(1, 2), 5);
  // The version 13 layout has no group indexes, so the group columns read 0 after the decode.
  EXPECT_EQ(channels.GetCellValue(0, 3), 0);
  EXPECT_EQ(channels.GetField(), FIELD::CONTROL_CHANNEL_LIST);
  EXPECT_EQ(channels.GetColumnField(1), FIELD::CONTROL_CHANNEL_HOME);
  EXPECT_EQ(channels.RowsSize(13), 4);
  BYTES out13(4, 0);
  C_CURSOR at13(out13.data(), out13.size());
  // The layout comes from the version passed in, not from the header, so one set of rows can be
  // written in both layouts below.
  channels.EncodeRows(at13, 13);
  EXPECT_EQ(out13, v13);

  // The same rows with group indexes, written in the layout of version 15.
  channels.SetCellValue(3, 0, 3);
  channels.SetCellValue(2, 0, 4);
  channels.SetCellValue(15, 0, 5);
  channels.SetCellValue(1, 1, 4);
  // Version 15 puts the first group index in bits 2 to 5 of the first byte: 0xC0 with 3 shifted
  // left by 2 gives 0xCC. A third byte holds the other two, column 5 in the high half and column 4
  // in the low half, so 15 and 2 give 0xF2.
  const BYTES v15 = {0xCC, 0x64, 0xF2, 0x00, 0x05, 0x01};
  EXPECT_EQ(channels.RowsSize(15), 6);
  BYTES out15(6, 0);
  C_CURSOR at15(out15.data(), out15.size());
  channels.EncodeRows(at15, 15);
  EXPECT_EQ(hex(out15), hex(v15));

  // Decode, GetField and GetImageSize take no version argument and follow the header, so it must
  // be set before the version 15 bytes are read.
  doc.header.SetVersion(15);
  channels.DeleteAllRows();
  channel_count.SetValue(2);
  C_CURSOR in15(v15.data(), v15.size());
  channels.Decode(in15);
  EXPECT_EQ(in15.Position(), 6u);
  EXPECT_EQ(channels.GetCellValue(0, 3), 3);
  EXPECT_EQ(channels.GetCellValue(0, 4), 2);
  EXPECT_EQ(channels.GetCellValue(0, 5), 15);
  EXPECT_EQ(channels.GetCellValue(1, 4), 1);
  EXPECT_EQ(channels.GetField(), FIELD::CONTROL_CHANNEL_LIST_4);
  EXPECT_EQ(channels.GetColumnField(6), FIELD::GRP_1_ALIAS);
  // Two rows of three bytes; the alias texts of the group columns are not counted in the size.
  EXPECT_EQ(channels.GetImageSize(false), 6);
}

TEST_F(ControlChannelTables, ControlChannelsMustBeUnique) {
  Rows(channels, {{0, 0, 100}, {0, 0, 100}});
  const RULE_OUTCOME o = ReportedCell(channels, 100, 1, 2);
  EXPECT_EQ(o.status, STATUS_DUPLICATE);
  EXPECT_EQ(LastBoxMessage(), 30);
  presenter.shown.clear();
  EXPECT_FALSE(channels.Check(true));
  EXPECT_EQ(LastBoxMessage(), 30);
  EXPECT_EQ(LastBoxFields(), F{FIELD::CONTROL_CHANNEL_CONTROL});
  EXPECT_EQ(channels.CheckColumn(2, false), 0);
  Rows(channels, {{0, 0, 100}, {0, 0, 101}});
  EXPECT_TRUE(channels.Check(false));
  // The channel has ten bits, so 1023 is the highest and 1024 the first value refused.
  EXPECT_EQ(channels.TestCellValue(1024, 0, 2, false), STATUS_OUT_OF_RANGE);
}

TEST_F(ControlChannelTables, PreferentialHuntKeepsAHomeChannel) {
  preferential_hunt.SetValue(1);
  // Row 0 is the only home channel, so clearing its home cell or deleting the row would leave the
  // hunt without one. Row 1 can go freely.
  Rows(channels, {{0, 1, 100}, {0, 0, 101}});
  const RULE_OUTCOME o = ReportedCell(channels, 0, 0, 1);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  EXPECT_EQ(o.listed, F{FIELD::PREFERENTIAL_HUNT});
  EXPECT_EQ(channels.GetCellValue(0, 1), 1) << "the trial value is put back";
  presenter.shown.clear();
  EXPECT_EQ(channels.DeleteRow(0), 0);
  EXPECT_EQ(LastBoxMessage(), 31);
  EXPECT_EQ(LastBoxFields(), (F{FIELD::CONTROL_CHANNEL_HOME, FIELD::PREFERENTIAL_HUNT}));
  EXPECT_EQ(channels.GetRowCount(), 2);
  EXPECT_EQ(channels.DeleteRow(1), 1);
  // SetCellValue writes without testing the rule, which makes the state that the column check must
  // then find. With the hunt turned off the same rows pass.
  channels.SetCellValue(0, 0, 1);
  EXPECT_EQ(channels.CheckColumn(1, false), 0);
  preferential_hunt.SetValue(0);
  EXPECT_EQ(channels.CheckColumn(1, false), 1);
}

TEST_F(ControlChannelTables, GroupIndexesBeyondTheGroupsAreReset) {
  doc.header.SetVersion(15);  // the group columns are checked from version 15
  group_count.SetValue(2);
  // With two groups, index 1 names a group and stays, while 5 names none. Check sets it to 0 and
  // still passes, so calling Check can change the rows.
  Rows(channels, {{0, 0, 100, 1, 5, 0}});
  EXPECT_TRUE(channels.Check(false));
  EXPECT_EQ(channels.GetCellValue(0, 3), 1);
  EXPECT_EQ(channels.GetCellValue(0, 4), 0);
}

TEST_F(ControlChannelTables, TextCellsAreNamesOfAtMost14Characters) {
  EXPECT_EQ(channels.TestCellText("GROUP NAME 14C", 0, 6, false), STATUS_VALID);
  EXPECT_EQ(channels.TestCellText("GROUP NAME 15CH", 0, 6, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(channels.TestCellText("ANY", 50, 7, false), STATUS_VALID) << "rows without items pass";
  EXPECT_EQ(channels.CheckCell(0, 8, false), 1);
}

TEST_F(ControlChannelTables, ImportedControlChannelsStayInsideTheRecord) {
  C_IMAGE_BUILDER record;
  record.zeros(C_CONTROL_CHANNEL_LIST_TABLE::OLD_ENTRIES_AT);
  // The older record holds 32-bit values with the lowest byte first: 200 is written as C8 00 00
  // 00.
  auto le32 = [&](int v) {
    for (int s = 0; s < 32; s += 8) record.u8((v >> s) & 0xFF);
  };
  // The record ends right after three entries of 12 bytes, so an import that trusted the count
  // alone would read past its end. The order is channel, shared, home, while the table's columns
  // are shared, home, channel.
  for (int e = 0; e < 3; ++e) {
    le32(200 + e);  // channel
    le32(e % 2);    // shared
    le32(1);        // home
  }
  struct CASE {
    int count, rows;
  };
  // The rows imported are the smaller of the count and the entries the record holds: counts of 5
  // and 1000 both give 3.
  const CASE cases[] = {{2, 2}, {3, 3}, {5, 3}, {0, 0}, {1000, 3}};
  for (const CASE& c : cases) {
    channel_count.SetValue(c.count);
    channels.ImportOld(OLD_RECORD(record.data().data(), record.size()));
    // A wrong row count ends the test here, before the cells of rows that may not exist are read.
    ASSERT_EQ(channels.GetRowCount(), c.rows) << "count " << c.count;
    for (int r = 0; r < c.rows; ++r) {
      EXPECT_EQ(channels.GetCellValue(r, 2), 200 + r);
      EXPECT_EQ(channels.GetCellValue(r, 0), r % 2);
      EXPECT_EQ(channels.GetCellValue(r, 1), 1);
    }
  }
}

// --- channel frequency plan ---------------------------------------------------------------------

TEST_F(ControlChannelTables, PlanStartsWithOneRowAndKeepsIt) {
  EXPECT_EQ(plan.GetRowCount(), 1);
  EXPECT_EQ(plan.GetCellValue(0, 0), 1);
  // Row 0 is refused both when it is the only row and when two more follow, so the rule protects
  // the first row itself and not just the last one left.
  for (int count : {1, 3}) {
    Rows(plan, std::vector<std::vector<int>>(static_cast<std::size_t>(count), {1, 450000000, 460000000}));
    presenter.shown.clear();
    EXPECT_EQ(plan.DeleteRow(0), 0);
    EXPECT_EQ(LastBoxMessage(), 122);
  }
  Rows(plan, {{1, 450000000, 460000000}});
  presenter.shown.clear();
  // There is no row 1, so nothing is deleted and the result is 0.
  EXPECT_EQ(plan.DeleteRow(1), 0);
  EXPECT_EQ(plan.GetRowCount(), 1);
}

TEST_F(ControlChannelTables, PlanFrequenciesMayNotCross) {
  struct CASE {
    std::vector<std::vector<int>> rows;
    bool valid;
  };
  // Each frequency must differ from the others in the plan, in either column and within one row
  // too: 460 MHz may not end row 0 and begin row 1. Overlapping ranges pass, as the third case
  // shows, because only equal values clash. The last case fails on its repeated channel number.
  const CASE cases[] = {
      {{{1, 450000000, 460000000}, {2, 460000000, 470000000}}, false},
      {{{1, 450000000, 450000000}}, false},
      {{{1, 450000000, 460000000}, {2, 455000000, 465000000}}, true},
      {{{1, 450000000, 460000000}, {1, 455000000, 465000000}}, false},
  };
  for (const CASE& c : cases) {
    Rows(plan, c.rows);
    presenter.shown.clear();
    EXPECT_EQ(plan.Check(true), c.valid);
    EXPECT_EQ(LastBoxMessage(), c.valid ? -1 : 30);
  }
  Rows(plan, {{1, 450000000, 460000000}, {2, 455000000, 465000000}});
  // 460 MHz clashes with the other column of row 0. The next line clashes within the same column,
  // with row 1.
  EXPECT_EQ(plan.TestCellValue(460000000, 1, 1, false), STATUS_DUPLICATE);
  EXPECT_EQ(plan.TestCellValue(455000000, 0, 1, false), STATUS_DUPLICATE);
  EXPECT_EQ(plan.TestCellValue(470000000, 1, 2, false), STATUS_VALID);
  // Plan frequencies lie on a 1250 Hz grid: 470000000 is a whole multiple of it, and 100 Hz more
  // is not.
  EXPECT_EQ(plan.TestCellValue(470000100, 1, 2, false), STATUS_OFF_STEP);
  EXPECT_EQ(plan.CheckColumn(0, false), 1) << "channel numbers from 1 pass the column check";
  {
    C_ERROR_LIST_QUIET quiet;
    EXPECT_EQ(plan.TestCellValue(460000000, 1, 1, false), STATUS_VALID);
  }
}

TEST_F(ControlChannelTables, PlanRowsCodeAsTenBytes) {
  Rows(plan, {{5, 403012500, 410000000}});
  BYTES out(10, 0);
  C_CURSOR at(out.data(), out.size());
  plan.Encode(at);
  // A row is two bytes of channel number, then each frequency in hertz in four bytes, high byte
  // first: 0005, 18057b94 (403012500) and 18701a80 (410000000).
  EXPECT_EQ(hex(out), "000518057b9418701a80");
  EXPECT_EQ(plan.GetImageSize(false), 10);
}

TEST_F(ControlChannelTables, ImportedPlanAndAccessRows) {
  // One record serves both imports: the access entries come first, then zeros up to the plan's
  // place, then a single plan entry.
  C_IMAGE_BUILDER record;
  record.zeros(C_ACCESS_AUTHORISATION_TABLE::OLD_ENTRIES_AT);
  auto le32 = [&](int v) {
    for (int s = 0; s < 32; s += 8) record.u8((v >> s) & 0xFF);
  };
  le32(100);  // identity
  le32(2);    // class
  le32(200);
  le32(1);
  while (record.size() < C_CHANNEL_FREQUENCY_PLAN_TABLE::OLD_ENTRIES_AT) record.u8(0);
  le32(7);
  le32(450000700);
  le32(460000000);
  access_count.SetValue(2);
  access.ImportOld(OLD_RECORD(record.data().data(), record.size()));
  ASSERT_EQ(access.GetRowCount(), 2);
  EXPECT_EQ(access.GetCellValue(0, 2), 100);
  EXPECT_EQ(access.GetCellValue(0, 0), 2);
  // An older entry holds only an identity and a class, so the network index of an imported row is
  // 0.
  EXPECT_EQ(access.GetCellValue(1, 1), 0);
  plan_count.SetValue(2);
  plan.ImportOld(OLD_RECORD(record.data().data(), record.size()));
  ASSERT_EQ(plan.GetRowCount(), 1) << "the record holds one plan entry";
  EXPECT_EQ(plan.GetCellValue(0, 0), 7);
  // 450000700 is 360000.56 steps of 1250 Hz; the nearest whole step, 360001, gives 450001250.
  EXPECT_EQ(plan.GetCellValue(0, 1), 450001250) << "a frequency goes to its grid";
  plan_count.SetValue(1);
  // The first 100 bytes hold no whole plan entry, so the import leaves the list empty, although
  // DeleteRow would refuse to remove its first row.
  plan.ImportOld(OLD_RECORD(record.data().data(), 100));
  EXPECT_EQ(plan.GetRowCount(), 0);
}

}  // namespace
