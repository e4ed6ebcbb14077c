// The network list, the dealer programmer list and the preferential network list: their cells'
// rules, their codings and their guarded deletions.

#include <gtest/gtest.h>

#include <vector>

#include "params/network_rules.h"
#include "params/network_tables.h"
#include "params/status.h"
#include "support/image_builder.h"
#include "support/rule_fixture.h"

namespace {

using F = std::vector<int>;

// Builds one group of parameters and tables under a single `owner` and registers them by field, so
// that a rule on one item can be refused because of the value of another. A test first stores a
// starting state with `SetValue`, `Networks` or `AddNdd`, then tries a value through
// `ReportedCell` or deletes a row, and compares the answer with the fields the message names.
class NetworkTables : public C_RULE_FIXTURE {
 protected:
  // The dealer list is the one table left out of the working copy; the tests reach it directly.
  // The row counts carry `NO_FIELD`, so there is no field to register them under.
  void SetUp() override {
    copy.Add(FIELD::NETWORK_TYPE, network_type);
    copy.Add(FIELD::HOME_NETWORK, home_network);
    copy.Add(FIELD::HOME_ZONE, home_zone);
    copy.Add(FIELD::PREFERENTIAL_HUNT, preferential_hunt);
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, networks);
    copy.Add(FIELD::PREFERENTIAL_NDD, ndd);
    copy.Add(FIELD::ACCESS_AUTHORISATION, access);
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, channels);
  }

  // Gives the network list these rows of (type, operator, area, zone, category).
  void Networks(const TABLE_ROWS& rows) {
    // Emptying the list first makes the first entry of `rows` row 0 of the table, which the tests
    // rely on when they name rows by index. A row may be shorter than the five columns, as `{1}`,
    // which gives just the type.
    networks.DeleteAllRows();
    append_rows(networks, rows);
  }

  // Adds an NDD row of (priority, network, subfield, spare, length).
  void AddNdd(const std::vector<int>& row) { append_rows(ndd, {row}); }

  C_NETWORK_TYPE_PARAM network_type{owner, FIELD::NETWORK_TYPE, 0, 255, 1, 0xFF, 1};
  C_NETWORK_INDEX_PARAM home_network{owner, FIELD::HOME_NETWORK, 0, 11, 1, 0xF0};
  C_HOME_ZONE_PARAM home_zone{owner, FIELD::HOME_ZONE, 0, 511, 0, 15, 1, 0xFFFF};
  C_PREFERENTIAL_HUNT_PARAM preferential_hunt{owner, FIELD::PREFERENTIAL_HUNT, 0, 2, -1, 0x0C};

  // The counts stand before the tables that take their addresses. Members are built in declaration
  // order, so a table constructor that reads its count finds it already built. The maximum of 12
  // here is also the limit at which the insertion test expects a refusal.
  C_BYTE_PARAM network_count{owner, NO_FIELD, 1, 12, 1, 0xFF, 0};
  C_BYTE_PARAM dealer_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_BYTE_PARAM ndd_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_BYTE_PARAM access_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_BYTE_PARAM channel_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_NETWORK_PROGRAMMER_DATA_TABLE networks{owner, &network_count, FIELD::NETWORK_PROGRAMMER_DATA};
  C_DEALER_PROGRAMMER_TABLE dealer{owner, &dealer_count, FIELD::DEALER_PROGRAMMER};
  C_PREFERENTIAL_NDD_TABLE ndd{owner, &ndd_count, FIELD::PREFERENTIAL_NDD};
  // Column 1 of this stub holds a network index and column 2 an identity, so the row {0, 2, 0}
  // refers to network 2.
  C_STUB_TABLE access{owner, &access_count, FIELD::ACCESS_AUTHORISATION,
                      {FIELD::ACCESS_AUTH_CLASS, FIELD::ACCESS_AUTH_NETWORK, FIELD::ACCESS_AUTH_IDENT}};
  C_STUB_TABLE channels{owner, &channel_count, FIELD::CONTROL_CHANNEL_LIST,
                        {FIELD::CONTROL_CHANNEL_SHARED, FIELD::CONTROL_CHANNEL_HOME, FIELD::CONTROL_CHANNEL_CONTROL}};
};

TEST_F(NetworkTables, TablesAreBuiltWithTheRowsTheirCountsHold) {
  // `START_AT_MIN` makes the count begin at its minimum of 1, and the table constructor makes that
  // one row by itself.
  C_BYTE_PARAM one{owner, NO_FIELD, 1, 12, 1, 0xFF, START_AT_MIN};
  C_NETWORK_PROGRAMMER_DATA_TABLE built{owner, &one, FIELD::NETWORK_PROGRAMMER_DATA};
  EXPECT_EQ(built.GetRowCount(), 1);
  EXPECT_NE(built.Cell(0, 4), nullptr);
  C_BYTE_PARAM three{owner, NO_FIELD, 0, 255, 1, 0xFF, 3};
  C_DEALER_PROGRAMMER_TABLE dealer_built{owner, &three, FIELD::DEALER_PROGRAMMER};
  EXPECT_EQ(dealer_built.Cell(0, 0), nullptr) << "the dealer list makes no rows of its own";
  // The count still says 3 here. Matching two network rows makes two dealer rows and brings the
  // count down to 2, so index 2 has no cell.
  dealer_built.MatchNetworkRows(2);
  EXPECT_EQ(dealer_built.GetRowCount(), 2);
  EXPECT_NE(dealer_built.Cell(1, 1), nullptr);
  EXPECT_EQ(dealer_built.Cell(2, 1), nullptr);
}

// `NO_FIELD` has two meanings here: a column past the last one, such as network column 5, and a
// real column without a field, such as dealer column 0 or the spare NDD column 3. A caller can't
// use it to find the end of a row.
TEST_F(NetworkTables, ColumnFieldsAreKnownWithoutRows) {
  EXPECT_EQ(networks.GetColumnField(0), FIELD::NETWORK_DATA_TYPE);
  EXPECT_EQ(networks.GetColumnField(4), FIELD::NETWORK_DATA_CC);
  EXPECT_EQ(networks.GetColumnField(5), NO_FIELD);
  EXPECT_EQ(dealer.GetColumnField(0), NO_FIELD);
  EXPECT_EQ(dealer.GetColumnField(1), FIELD::CONTROL_CHANNEL_CATEGORY_4B);
  EXPECT_EQ(ndd.GetColumnField(2), FIELD::NDD_SUBFIELD);
  EXPECT_EQ(ndd.GetColumnField(3), NO_FIELD);
}

TEST_F(NetworkTables, NetworkCellsFollowTheRowType) {
  Networks({{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}});
  struct CASE {
    int row, column, value, status;
    F listed;
  };
  // A value that would suit another type is dependent and names the type: operator 5 passes in row
  // 1 (type 0) but not in row 0 (type 1). A value that suits no type, such as operator 200 or zone
  // 10, is out of range and names nothing.
  const CASE cases[] = {
      {0, 1, 3, STATUS_VALID, {}},
      {0, 1, 5, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_TYPE}},
      {1, 1, 5, STATUS_VALID, {}},
      {1, 1, 200, STATUS_OUT_OF_RANGE, {}},
      {0, 2, 9, STATUS_VALID, {}},
      {1, 2, 5, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_TYPE}},
      {1, 3, 10, STATUS_OUT_OF_RANGE, {}},
      // A type without ranges accepts no operator or length.
      {2, 1, 0, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_TYPE}},
      {2, 3, 0, STATUS_DEPENDENT, {FIELD::NETWORK_DATA_TYPE}},
      {0, 4, 3, STATUS_VALID, {}},
      {0, 4, 4, STATUS_OUT_OF_RANGE, {}},
      {0, 0, 65536, STATUS_OUT_OF_RANGE, {}},
  };
  for (const CASE& c : cases) {
    // The value comes first, then row and column, while `CASE` lists the value last.
    // `SetCellValue` also takes the value first, but `GetCellValue` takes only row and column. All
    // are ints, so a mix-up would compile.
    const RULE_OUTCOME o = ReportedCell(networks, c.value, c.row, c.column);
    EXPECT_EQ(o.status, c.status) << "row " << c.row << " column " << c.column << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "row " << c.row << " column " << c.column << " value " << c.value;
  }
}

TEST_F(NetworkTables, NetworkTypeKeepsItsRowAndTheHomeZoneValid) {
  // Area 7 fits type 1 but not type 0, and home network 0 ties home zone 100 to this row. Trying
  // type 0 therefore breaks two neighbours at once, and both are listed.
  Networks({{1, 3, 7, 2, 0}, {1, 0, 0, 0, 0}});
  home_network.SetValue(0);
  home_zone.SetValue(100);
  const RULE_OUTCOME o = ReportedCell(networks, 0, 0, 0);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  EXPECT_EQ(o.listed, (F{FIELD::NETWORK_DATA_LA, FIELD::HOME_ZONE}));
  EXPECT_EQ(networks.GetCellValue(0, 0), 1) << "the trial type is put back";
  // The other row names no home network and breaks nothing.
  EXPECT_EQ(ReportedCell(networks, 0, 1, 0).status, STATUS_VALID);
  // Identities of the access list are asked with the uniqueness test off.
  access.Fill({{0, 0, 2000}});
  // The row's lengths test the identities too, so they fail with them.
  EXPECT_EQ(ReportedCell(networks, 1, 1, 0).listed,
            (F{FIELD::NETWORK_DATA_LA, FIELD::NETWORK_DATA_LZ, FIELD::ACCESS_AUTH_IDENT}));
  // With the area itself under trial the row's own lengths are not listed, and just the identity
  // that no longer passes is named.
  EXPECT_EQ(ReportedCell(networks, 2, 1, 2).listed, F{FIELD::ACCESS_AUTH_IDENT});
}

// A subfield must fit in the number of bits its length gives. 300 needs nine bits, since 8 bits
// end at 255, so length 8 is refused because of the subfield. Length 10 and subfield 512 exceed
// the fixed limits whatever the other cell holds, and so name no field.
TEST_F(NetworkTables, FieldLengthAndSubfieldTestEachOther) {
  AddNdd({1, 0, 300, 0, 9});
  struct CASE {
    int column, value, status;
    F listed;
  };
  const CASE cases[] = {
      {4, 8, STATUS_DEPENDENT, {FIELD::NDD_SUBFIELD}},
      {4, 9, STATUS_VALID, {}},
      {4, 10, STATUS_OUT_OF_RANGE, {}},
      {2, 511, STATUS_VALID, {}},
      {2, 512, STATUS_OUT_OF_RANGE, {}},
  };
  for (const CASE& c : cases) {
    const RULE_OUTCOME o = ReportedCell(ndd, c.value, 0, c.column);
    EXPECT_EQ(o.status, c.status) << "column " << c.column << " value " << c.value;
    EXPECT_EQ(o.listed, c.listed) << "column " << c.column << " value " << c.value;
  }
  // The store is not checked: length 5 goes in although the held subfield 300 no longer fits. Five
  // bits give 0..31, so 31 passes, 32 names the length, and the reported upper bound is 31.
  ndd.SetCellValue(5, 0, 4);
  EXPECT_EQ(ReportedCell(ndd, 32, 0, 2).listed, F{FIELD::NDD_FIELD_LENGTH});
  EXPECT_EQ(ReportedCell(ndd, 31, 0, 2).status, STATUS_VALID);
  int lo = -1, hi = -1, step = 0;
  ndd.GetCellRange(lo, hi, step, 0, 2, false);
  EXPECT_EQ(hi, 31);
  EXPECT_EQ(ndd.GetCellValue(0, 4), 5) << "the trial length is put back";
}

TEST_F(NetworkTables, NddNetworkRangeIsFixedByTheVersionWhenTheRowIsMade) {
  // The version has to be set before the row is added, because the network cell keeps the range it
  // was made with. Row 0, made under version 5, takes 15; row 1, made under version 13, refuses
  // it.
  doc.header.SetVersion(5);
  AddNdd({1, 0, 0, 0, 9});
  EXPECT_EQ(ndd.TestCellValue(15, 0, 1, false), STATUS_VALID);
  doc.header.SetVersion(13);
  AddNdd({1, 0, 0, 0, 9});
  Networks({{1}, {1}, {1}});
  EXPECT_EQ(ndd.TestCellValue(15, 1, 1, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(ndd.TestCellValue(2, 1, 1, false), STATUS_VALID);
  // With three networks the indexes 0..2 exist. 3 is inside the cell's own range but names no row,
  // so the answer is dependent on the network list and not out of range.
  const RULE_OUTCOME o = ReportedCell(ndd, 3, 1, 1);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  EXPECT_EQ(o.listed, F{FIELD::NETWORK_DATA_CC});
}

TEST_F(NetworkTables, NddRowCodesAsThreeBytes) {
  struct CASE {
    std::vector<int> row;
    BYTES bytes;
  };
  // The first nibble holds 11 minus the priority, the second the network. The subfield's upper
  // eight bits fill byte two, and its lowest bit leads byte three, followed by three spare bits
  // and four length bits. For {1, 2, 300, 5, 9}: 11 - 1 = 0xA with 2 gives 0xA2, 300 >> 1 = 0x96,
  // and 0, 101, 1001 give 0x59.
  const CASE cases[] = {
      {{1, 2, 300, 5, 9}, {0xA2, 0x96, 0x59}},
      {{10, 0, 0, 0, 0}, {0x10, 0x00, 0x00}},
      {{1, 15, 511, 7, 15}, {0xAF, 0xFF, 0xFF}},
  };
  doc.header.SetVersion(5);  // network 15 may be held below version 6
  for (const CASE& c : cases) {
    ndd.DeleteAllRows();
    AddNdd(c.row);
    BYTES out(3, 0);
    C_CURSOR at(out.data(), out.size());
    ndd.Encode(at);
    EXPECT_EQ(hex(out), hex(c.bytes));
    EXPECT_EQ(at.Position(), 3u);
    EXPECT_EQ(ndd.GetImageSize(false), 3);

    ndd.DeleteAllRows();
    // `Decode` takes the number of rows from the count and not from the bytes, so the count must
    // be set after the rows are deleted and before decoding.
    ndd_count.SetValue(1);
    C_CURSOR in(static_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
    ndd.Decode(in);
    EXPECT_EQ(in.Position(), 3u);
    for (int col = 0; col < 5; ++col) EXPECT_EQ(ndd.GetCellValue(0, col), c.row[static_cast<std::size_t>(col)]);
  }
}

TEST_F(NetworkTables, DealerByteHoldsSixBitsAndTheCategory) {
  // The upper six bits are column 0 and the lower two the category: 0xFE is 111111 10, giving 63
  // and 2, and 0x01 gives 0 and 1.
  const BYTES image = {0xFE, 0x01};
  dealer_count.SetValue(2);
  C_CURSOR in(image.data(), image.size());
  dealer.Decode(in);
  EXPECT_EQ(dealer.GetCellValue(0, 0), 63);
  EXPECT_EQ(dealer.GetCellValue(0, 1), 2);
  EXPECT_EQ(dealer.GetCellValue(1, 0), 0);
  EXPECT_EQ(dealer.GetCellValue(1, 1), 1);
  BYTES out(2, 0);
  C_CURSOR at(out.data(), out.size());
  dealer.Encode(at);
  EXPECT_EQ(out, image);
}

TEST_F(NetworkTables, NetworkRowDeletionIsRefusedWhileAReferenceWouldOutliveIt) {
  struct CASE {
    int home;
    std::vector<std::vector<int>> access_rows;
    int ndd_network;  // -1: no NDD row
    int row, answer;
    F listed;
  };
  // Deleting any one of three rows leaves indexes 0 and 1, so a reference to network 2 blocks the
  // deletion whichever row is chosen. References to 1 don't block it. A field is listed once even
  // when two access rows hold the same reference.
  const CASE cases[] = {
      {2, {}, -1, 0, 0, {FIELD::HOME_NETWORK}},
      {2, {}, -1, 2, 0, {FIELD::HOME_NETWORK}},
      {0, {{0, 2, 0}}, -1, 1, 0, {FIELD::ACCESS_AUTH_NETWORK}},
      {0, {}, 2, 1, 0, {FIELD::NDD_NETWORK}},
      {1, {{0, 2, 0}, {0, 2, 0}}, 2, 0, 0, {FIELD::ACCESS_AUTH_NETWORK, FIELD::NDD_NETWORK}},
      {1, {{0, 1, 0}}, 1, 2, 1, {}},
  };
  for (const CASE& c : cases) {
    // Home network 0 exists in a list of any length, so the index of the previous case is dropped
    // before the rows are rebuilt, and the new one is set once three rows exist.
    home_network.SetValue(0);
    Networks({{1}, {1}, {1}});
    home_network.SetValue(c.home);
    access.Fill(c.access_rows);
    ndd.DeleteAllRows();
    if (c.ndd_network >= 0) AddNdd({1, c.ndd_network, 0, 0, 9});
    presenter.shown.clear();
    EXPECT_EQ(networks.DeleteRow(c.row), c.answer) << "home " << c.home << " row " << c.row;
    if (c.answer == 0) {
      EXPECT_EQ(LastBoxMessage(), 133);
      // The box names the table first and the blocking fields after it. The table's entry is
      // checked and removed so that the rest can be compared with the case.
      F listed = LastBoxFields();
      ASSERT_FALSE(listed.empty());
      EXPECT_EQ(listed.front(), FIELD::NETWORK_PROGRAMMER_DATA);
      listed.erase(listed.begin());
      EXPECT_EQ(listed, c.listed) << "home " << c.home << " row " << c.row;
      EXPECT_EQ(networks.GetRowCount(), 3);
    } else {
      EXPECT_TRUE(presenter.shown.empty());
      EXPECT_EQ(networks.GetRowCount(), 2);
    }
    // A refused deletion is told in a box alone and must leave no entry in the error list.
    EXPECT_EQ(error_list->Count(), 0);
  }
}

TEST_F(NetworkTables, NetworkRowDeletionTriesTheHomeZoneOnTheNetworkThatMovesUp) {
  Networks({{1}, {0}, {1}});
  home_network.SetValue(0);
  home_zone.SetValue(100);  // fits type 1 (row 0), not type 0 (row 1)
  EXPECT_EQ(networks.DeleteRow(0), 0);
  F listed = LastBoxFields();
  EXPECT_EQ(listed, (F{FIELD::NETWORK_PROGRAMMER_DATA, FIELD::HOME_ZONE}));
  // The home network keeps its index, so deleting row 0 would put the type 0 network behind it,
  // where zone 100 does not fit. The refusal must leave index and rows as they were.
  EXPECT_EQ(home_network.GetValue(), 0);
  EXPECT_EQ(networks.GetRowCount(), 3);
  // Deleting a row behind the home network does not move it.
  EXPECT_EQ(networks.DeleteRow(1), 1);
  EXPECT_EQ(networks.GetRowCount(), 2);
  // The former row 2, of type 1, has moved up to index 1.
  EXPECT_EQ(networks.GetCellValue(1, 0), 1);
  // With a type-1 network moving up the deletion goes through.
  home_zone.SetValue(0);
  Networks({{1}, {1}, {1}});
  home_zone.SetValue(100);
  EXPECT_EQ(networks.DeleteRow(0), 1);
  EXPECT_EQ(home_network.GetValue(), 0);
}

TEST_F(NetworkTables, LastNddRowStaysWhilePreferentialHuntNeedsIt) {
  AddNdd({1, 0, 0, 0, 9});
  // With the hunt setting at 2 at least one NDD row must remain. The refusal has to leave both the
  // row and its count at 1; with the setting at 0 the same deletion passes without a message.
  preferential_hunt.SetValue(2);
  EXPECT_EQ(ndd.DeleteRow(0), 0);
  EXPECT_EQ(LastBoxMessage(), 133);
  EXPECT_EQ(LastBoxFields(), (F{FIELD::PREFERENTIAL_NDD, FIELD::PREFERENTIAL_HUNT}));
  EXPECT_EQ(ndd.GetRowCount(), 1);
  EXPECT_EQ(ndd_count.GetValue(), 1);
  preferential_hunt.SetValue(0);
  presenter.shown.clear();
  EXPECT_EQ(ndd.DeleteRow(0), 1);
  EXPECT_EQ(ndd.GetRowCount(), 0);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(NetworkTables, FailingNddCellAlsoReportsTheRuleOnThePriority) {
  AddNdd({1, 0, 0, 0, 9});
  ndd.SetCellValue(11, 0, 0);  // priority out of range
  EXPECT_EQ(ndd.CheckCell(0, 0, true), 0);
  // `CheckCell` shows one box for the cell and a second for the rule on the priority, whereas
  // `Check` on the table shows just the first kind.
  ASSERT_EQ(presenter.shown.size(), 2u);
  EXPECT_EQ(LastBoxMessage(), 31);
  EXPECT_EQ(LastBoxFields(), F{FIELD::NDD_PRIORITY});
  presenter.shown.clear();
  EXPECT_FALSE(ndd.Check(true));
  EXPECT_EQ(presenter.shown.size(), 1u) << "the whole-table check reports the cell alone";
}

TEST_F(NetworkTables, InsertionsAreUndoneAndFullTablesRefused) {
  Networks({{1, 0, 0, 0, 2}});
  EXPECT_EQ(networks.InsertRow(-1), 1);
  // An index of -1 appends, and the new row starts as a copy of the last one, here with category
  // 2.
  EXPECT_EQ(networks.GetCellValue(1, 4), 2) << "a new last row repeats the last row";
  while (networks.GetRowCount() < 12) ASSERT_EQ(networks.InsertRow(-1), 1);
  presenter.shown.clear();
  EXPECT_EQ(networks.InsertRow(-1), 0);
  EXPECT_EQ(LastBoxMessage(), 114);
  // A row that fails the table's check is not kept.
  Networks({{1, 7, 0, 0, 0}});
  // Operator 7 does not suit type 1, so the table's check fails after the row is added and the row
  // is taken out again, cell and count together.
  EXPECT_EQ(networks.InsertRow(-1), 0);
  EXPECT_EQ(networks.GetRowCount(), 1);
  EXPECT_EQ(networks.Cell(1, 0), nullptr);
}

TEST_F(NetworkTables, ImportedHomeNetworkGoesToTheFirstRow) {
  networks.DeleteAllRows();
  // The arguments are type, operator, area and zone. An empty list gets its first row; a filled
  // one has row 0 overwritten and keeps its row count.
  networks.ImportOld(0, 100, 4, 3);
  EXPECT_EQ(networks.GetRowCount(), 1);
  EXPECT_EQ(networks.GetCellValue(0, 0), 0);
  EXPECT_EQ(networks.GetCellValue(0, 1), 100);
  EXPECT_EQ(networks.GetCellValue(0, 2), 4);
  EXPECT_EQ(networks.GetCellValue(0, 3), 3);
  Networks({{1, 0, 0, 0, 3}, {1}});
  networks.ImportOld(1, 2, 9, 8);
  EXPECT_EQ(networks.GetRowCount(), 2);
  EXPECT_EQ(networks.GetCellValue(0, 3), 8);
  EXPECT_EQ(networks.GetCellValue(0, 4), 3) << "the category is not imported";
}

TEST_F(NetworkTables, ImportedNddEntriesStayInsideTheRecord) {
  C_IMAGE_BUILDER record;
  record.zeros(C_PREFERENTIAL_NDD_TABLE::OLD_ENTRIES_AT);
  // Writes the low byte first. Each old entry is three such 32-bit numbers, 12 bytes in all, in
  // the order priority, length, subfield, which differs from the column order 0, 2, 4 that the
  // checks below read.
  auto le32 = [&](int v) {
    for (int s = 0; s < 32; s += 8) record.u8((v >> s) & 0xFF);
  };
  for (int e = 0; e < 8; ++e) {
    le32(e + 1);    // priority
    le32(9);        // field length
    le32(100 + e);  // subfield
  }
  struct CASE {
    int count;
    std::size_t record_size;
    int rows;
  };
  // The row count is limited by the stored count, by six entries and by the whole entries the
  // record holds. With 12 + 11 bytes the second entry lacks one byte, so a count of 3 yields one
  // row. A negative count yields none.
  const CASE cases[] = {
      {2, record.size(), 2},
      {8, record.size(), 6},  // the list holds six entries; the rest of the array is the channel list
      {3, C_PREFERENTIAL_NDD_TABLE::OLD_ENTRIES_AT + 12 + 11, 1},  // a short record
      {200, record.size(), 6},
      {-5, record.size(), 0},
  };
  for (const CASE& c : cases) {
    ndd_count.SetValue(c.count);
    ndd.ImportOld(OLD_RECORD(record.data().data(), c.record_size));
    ASSERT_EQ(ndd.GetRowCount(), c.rows) << "count " << c.count;
    for (int r = 0; r < c.rows; ++r) {
      EXPECT_EQ(ndd.GetCellValue(r, 0), r + 1);
      EXPECT_EQ(ndd.GetCellValue(r, 4), 9);
      EXPECT_EQ(ndd.GetCellValue(r, 2), 100 + r);
    }
  }
}

}  // namespace
