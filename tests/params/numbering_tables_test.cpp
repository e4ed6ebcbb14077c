// The numbering tables of a trunked personality: five-digit lookup, dedicated call numbers, status
// texts, announcement groups, own groups and the address book: their row images, rules, edits and
// whole-list operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/address_book_table.h"
#include "params/ag_list_table.h"
#include "params/dedicated_call_number_table.h"
#include "params/five_digit_lookup_table.h"
#include "params/own_group_numbers_table.h"
#include "params/status.h"
#include "params/text_related_status_table.h"
#include "params/unit_number_param.h"
#include "records/radio_family.h"
#include "services/window_numbers.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/numbering_items.h"
#include "support/recording_observer.h"
#include "support/scripted_presenter.h"
#include "support/trunked_bench.h"
#include "support/working_copy_stub.h"

namespace {

using F = std::vector<int>;

// Adds what the table tests share: an image encoder and a recorder of view traffic. The tests put
// values in with SetCellValue, which stores even a value the rules refuse, and then call
// TestCellValue, whose last argument says whether it may ask, report and reset or must stay quiet.
class NumberingTables : public C_NUMBERING_FIXTURE {
 protected:
  // Encodes the given columns of every row into a zeroed buffer of the given size.
  static BYTES Encode(C_TABLE_PARAM& table, int first, int last, std::size_t size) {
    BYTES out(size, 0);
    C_CURSOR cursor(out.data(), out.size());
    table.EncodeColumns(first, last, cursor);
    // The position has to land exactly on the expected size; otherwise a row image that is too
    // short could hide behind the zeroes of the buffer. EXPECT is used because ASSERT cannot
    // appear in a function that returns a value.
    EXPECT_EQ(cursor.Position(), size);
    return out;
  }

  // A new alias length while the view of `kept_field` shows `row`: the form of the plan is
  // refreshed, and the view goes to its top and back to that row.
  template <class TABLE>
  void ExpectAliasRefresh(TABLE& table, int kept_field, int row, int window) {
    // Clearing first makes the comparisons cover this one call. Callers repeat it with the same
    // length 8, and a refresh is expected even when the length does not change. For row 2 the
    // recorded moves are row 0, then row 2.
    views.Clear();
    views.rows[kept_field] = row;
    table.SetAliasLength(8);
    EXPECT_EQ(views.refreshed, std::vector<int>{window});
    EXPECT_EQ(views.moves, (std::vector<std::pair<int, int>>{{kept_field, 0}, {kept_field, row}}));
  }

  // Tests put the row a view shows into `rows` before a call and read `refreshed` and `moves`
  // afterwards.
  C_RECORDING_OBSERVER views;
};

// --- five-digit lookup --------------------------------------------------------------------------

class FiveDigitLookup : public NumberingTables {
 protected:
  C_BYTE_PARAM count{o, NO_FIELD, 0, 40, 1, 0xFF, 0};
  C_FIVE_DIGIT_LOOKUP_TABLE table{o, &count, FIELD::FIVE_DIGIT_LOOKUP};
};

// The cell values of one row beside the four bytes they pack into; the test uses each pair in both
// directions.
struct FiveDigitRow {
  int address, prefix, base, code;
  BYTES bytes;
};

TEST_F(FiveDigitLookup, RowsPackIntoOneWord) {
  // From the top, the word holds the address in 1 bit, the prefix less 200 in 7, twice the base's
  // excess over 2000 in 13 and the code in 11. The first row gives 1 and 10, so 0x8A, then 2 << 11
  // plus 900, which is 0x001384.
  const FiveDigitRow rows[] = {
      {1, 210, 2001, 900, {0x8A, 0x00, 0x13, 0x84}},
      {1, 327, 6050, 998, {0xFF, 0xFD, 0x23, 0xE6}},
      {0, 200, 2001, 200, {0x00, 0x00, 0x10, 0xC8}},
  };
  for (const auto& r : rows) {
    table.DeleteAllRows();
    ASSERT_EQ(table.InsertRow(-1), 1);
    table.SetCellValue(r.address, 0, 0);
    table.SetCellValue(r.prefix, 0, 1);
    table.SetCellValue(r.base, 0, 2);
    table.SetCellValue(r.code, 0, 3);
    EXPECT_EQ(Encode(table, 0, 3, 4), r.bytes);

    // Decode takes the number of rows from the counter, not from the bytes, so this one starts at
    // 1. The fresh table also keeps the cells set above from passing for decoded ones.
    C_BYTE_PARAM count2(o, NO_FIELD, 0, 40, 1, 0xFF, 1);
    C_FIVE_DIGIT_LOOKUP_TABLE decoded(o, &count2, FIELD::FIVE_DIGIT_LOOKUP);
    C_CURSOR cursor(r.bytes.data(), r.bytes.size());
    decoded.Decode(cursor);
    EXPECT_EQ(cursor.Position(), 4u);
    EXPECT_EQ(decoded.GetCellValue(0, 0), r.address);
    EXPECT_EQ(decoded.GetCellValue(0, 1), r.prefix);
    EXPECT_EQ(decoded.GetCellValue(0, 2), r.base);
    EXPECT_EQ(decoded.GetCellValue(0, 3), r.code);
  }
}

TEST_F(FiveDigitLookup, BaseIdentAboveItsTopReadsAsTheTop) {
  // The lower three bytes, 0xFD28C8, shifted right by 11 give 8101. The top base 6050 is stored as
  // (6050 - 2000) * 2 = 8100, so this is one step beyond it.
  const BYTES bytes = {0x00, 0xFD, 0x28, 0xC8};  // stored base 8101
  count.SetValue(1);
  C_CURSOR cursor(bytes.data(), bytes.size());
  table.Decode(cursor);
  EXPECT_EQ(table.GetCellValue(0, 2), 6050);
}

TEST_F(FiveDigitLookup, ChangingTheRowKindAsksAndMovesTheCode) {
  ASSERT_EQ(table.InsertRow(-1), 1);
  // A new row is individual, and 250 is a valid code for that kind. Group codes start at 900, so a
  // change of kind makes this code invalid, and that is why consent is needed.
  table.SetCellValue(250, 0, 3);
  group.SetValue(0);

  EXPECT_EQ(table.TestCellValue(1, 0, 0, false), STATUS_CONFIRM);  // quiet: no question
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_EQ(table.GetCellValue(0, 0), 0);

  presenter.Answer(false);
  // Passing true lets the table ask. A no keeps kind and code as they were, and the message names
  // the routing code that would have moved.
  EXPECT_EQ(table.TestCellValue(1, 0, 0, true), STATUS_OUT_OF_RANGE);  // declined: refused
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("M32"), std::string::npos);
  EXPECT_NE(presenter.shown[0].text.find("M33"), std::string::npos);
  EXPECT_EQ(Listed(false), F{FIELD::ROUTING_CODE});
  EXPECT_EQ(table.GetCellValue(0, 0), 0);
  EXPECT_EQ(table.GetCellValue(0, 3), 250);

  presenter.Answer(true);
  // After a yes the test call writes both the kind and the new code, so the caller has nothing
  // left to store. A fleet change in the announcement list behaves differently and leaves the
  // fleet to its caller.
  EXPECT_EQ(table.TestCellValue(1, 0, 0, true), STATUS_VALID);
  EXPECT_EQ(table.GetCellValue(0, 0), 1);
  EXPECT_EQ(table.GetCellValue(0, 3), 900);
  EXPECT_EQ(table.TestCellValue(1, 0, 0, false), STATUS_VALID);  // the same kind asks nothing
}

TEST_F(FiveDigitLookup, FixAllRoutingCodesMovesOnlyCodesOutsideTheirRange) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(table.InsertRow(-1), 1);
  table.SetCellValue(250, 0, 3);  // individual, three-digit codes: stays
  table.SetCellValue(25, 1, 3);   // individual, two-digit: moves
  table.SetCellValue(1, 2, 0);
  table.SetCellValue(95, 2, 3);  // group, two-digit: moves
  // With both modes at 0, individual codes start at 200 and group codes at 900. A code outside its
  // range goes to that start: 25 becomes 200, 95 becomes 900, and 250 stays.
  table.FixAllRoutingCodes(3);
  EXPECT_EQ(table.GetCellValue(0, 3), 250);
  EXPECT_EQ(table.GetCellValue(1, 3), 200);
  EXPECT_EQ(table.GetCellValue(2, 3), 900);
  // Mode 1 gives individual rows two-digit codes, so 250, untouched by the first pass, now falls
  // outside its range and moves to 20.
  indiv.SetValue(1);
  table.FixAllRoutingCodes(3);
  EXPECT_EQ(table.GetCellValue(0, 3), 20);
}

// --- dedicated call numbers and status texts ----------------------------------------------------

TEST_F(NumberingTables, DedicatedCallListAppendsDefaultsUpToSixRows) {
  C_BYTE_PARAM count(o, NO_FIELD, 0, 6, 1, 0xFF, 0);
  C_DEDICATED_CALL_NUMBER_TABLE table(o, &count, NO_FIELD);
  ASSERT_EQ(table.AppendRow(), 1);
  EXPECT_EQ(table.GetCellValue(0, 0), 8);
  EXPECT_EQ(table.GetCellText(0, 1), "");
  table.SetCellValue(3, 0, 0);
  table.ResetRow(0);
  EXPECT_EQ(table.GetCellValue(0, 0), 3);  // the key delay survives a reset
  // One row exists already, so the loop starts at 1 and fills the list to six. The next append
  // returns 0, reports M114 and leaves the count alone.
  for (int i = 1; i < 6; ++i) ASSERT_EQ(table.AppendRow(), 1);
  EXPECT_EQ(table.AppendRow(), 0);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].text, "M114");
  EXPECT_EQ(table.GetRowCount(), 6);

  // The limit is 14 characters: 15 digits fail and 14 pass. The letter in "1a" fails although the
  // text is short.
  EXPECT_EQ(table.TestCellText("123456789012345", 0, 1, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(table.TestCellText("12345678901234", 0, 1, false), STATUS_VALID);
  EXPECT_EQ(table.TestCellText("1a", 0, 1, false), STATUS_OUT_OF_RANGE);
  // The list has no field of its own: a refusal names the refused column.
  presenter.shown.clear();
  EXPECT_EQ(table.TestCellText("1a", 0, 1, true), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(table.TestCellValue(21, 0, 0, true), STATUS_OUT_OF_RANGE);
  ASSERT_EQ(presenter.shown.size(), 2u);
  EXPECT_EQ(presenter.shown[0].text, "M27 " + find_field_by_number(FIELD::DEDICATED_CALL_NUMBER).prompt);
  EXPECT_EQ(presenter.shown[1].text, "M27 " + find_field_by_number(FIELD::DEDICATED_CALL_KEY_DELAY).prompt);
}

TEST_F(NumberingTables, DedicatedCallImportsFillRowZero) {
  C_BYTE_PARAM count(o, NO_FIELD, 0, 6, 1, 0xFF, 0);
  C_DEDICATED_CALL_NUMBER_TABLE table(o, &count, NO_FIELD);
  // On an empty list the import creates row 0, and it cuts the 17 characters to the first 14
  // instead of refusing them. The delay and the second number go into that same row, so the count
  // stays at 1.
  table.ImportOldNumber("0123456789ABCDEFG");
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetCellText(0, 1), "0123456789ABCD");
  table.ImportOldKeyDelay(12);
  EXPECT_EQ(table.GetCellValue(0, 0), 12);
  table.ImportOldNumber("99");
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetCellText(0, 1), "99");
}

TEST_F(NumberingTables, StatusTextsRefuseLongTextsBeforeTheirCharacters) {
  C_BYTE_PARAM count(o, NO_FIELD, 0, 32, 1, 0xFF, 0);
  C_TEXT_RELATED_STATUS_TABLE table(o, &count, FIELD::TEXT_RELATED_STATUS);
  ASSERT_EQ(table.InsertRow(-1), 1);
  EXPECT_EQ(table.TestCellText("ABCDEFGHIJKLMNO", 0, 0, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(table.TestCellText("ABCDEFGHIJKLMN", 0, 1, false), STATUS_VALID);
  table.SetCellText("OK", 0, 0);
  EXPECT_TRUE(table.Check(false));
  EXPECT_EQ(table.GetColumnField(0), FIELD::TEXT_INCOMMING);
  EXPECT_EQ(table.GetColumnField(1), FIELD::TEXT_OUTGOING);
}

// --- announcement groups ------------------------------------------------------------------------

class AgList : public NumberingTables {
 protected:
  C_BYTE_PARAM count{o, NO_FIELD, 0, 15, 1, 0xFF, 0};
  C_AG_LIST_TABLE table{o, &count, FIELD::AG_LIST_TABLE};
};

TEST_F(AgList, PlanFiveFleetsLieInTheBlocks) {
  bench.plan.SetValue(5);
  m.SetValue(2);
  s.SetValue(3);
  ASSERT_EQ(table.InsertRow(-1), 1);
  for (int f = 20; f <= 80; ++f) {
    // With these sizes the valid fleets form three bands with gaps at 24 to 25 and 29 to 37. The
    // loop runs to 80 to include the first fleet past the last band.
    const bool in_block = (f >= 20 && f <= 23) || (f >= 26 && f <= 28) || (f >= 38 && f <= 79);
    EXPECT_EQ(table.TestCellValue(f, 0, 2, false), in_block ? STATUS_VALID : STATUS_OUT_OF_RANGE) << f;
  }
}

TEST_F(AgList, PlanFiveGroupIdentityFollowsTheFleetsBlock) {
  bench.plan.SetValue(5);
  group.SetValue(1);
  ASSERT_EQ(table.InsertRow(-1), 1);
  // The first two cases share their sizes and differ by one fleet, 25 against 26, yet the maximum
  // jumps from 909 to 999, so a block boundary that slips by one shows up here.
  const struct {
    int l, m, s, fleet, max;
  } cases[] = {{10, 10, 10, 25, 909}, {10, 10, 10, 26, 999}, {2, 5, 8, 28, 950}, {2, 5, 8, 40, 933},
               {2, 5, 8, 50, 916}};
  for (const auto& c : cases) {
    l.SetValue(c.l);
    m.SetValue(c.m);
    s.SetValue(c.s);
    // The group range depends on the fleet stored in the row, so the cell has to be set before the
    // range is read.
    table.SetCellValue(c.fleet, 0, 2);
    int lo = 0, hi = 0, step = 0;
    table.GetCellRange(lo, hi, step, 0, 3, false);
    EXPECT_EQ(hi, c.max) << "fleet " << c.fleet;
  }
}

TEST_F(AgList, NewFleetResetsTheGroupOnlyOnAnEdit) {
  bench.plan.SetValue(5);
  group.SetValue(1);
  l.SetValue(2);
  m.SetValue(3);
  s.SetValue(5);
  ASSERT_EQ(table.InsertRow(-1), 1);
  table.SetCellValue(22, 0, 2);  // the large block: groups up to 999
  table.SetCellValue(990, 0, 3);
  // 990 must be valid under fleet 22 first; otherwise the reset below could not be put down to the
  // new fleet.
  ASSERT_EQ(table.CheckCell(0, 3, false), 1);
  EXPECT_EQ(table.TestCellValue(50, 0, 2, false), STATUS_VALID);  // quiet: nothing changes
  EXPECT_EQ(table.GetCellValue(0, 3), 990);
  EXPECT_EQ(table.GetCellValue(0, 2), 22);
  // 990 exceeds 916, so the edit resets the group to 900, the lowest three-digit group. The result
  // is still STATUS_VALID; only the message tells which field was changed along the way.
  EXPECT_EQ(table.TestCellValue(50, 0, 2, true), STATUS_VALID);  // the small block: up to 916
  EXPECT_EQ(table.GetCellValue(0, 3), 900);
  EXPECT_EQ(table.GetCellValue(0, 2), 22);  // the caller stores the fleet
  ASSERT_FALSE(presenter.shown.empty());
  EXPECT_EQ(fields_named_in(presenter.shown.back().text), F{FIELD::AGL_GRP_IDENT});
}

TEST_F(AgList, FieldsFollowPlanAndVersion) {
  ASSERT_EQ(table.InsertRow(-1), 1);
  EXPECT_EQ(table.GetField(), FIELD::AG_LIST_TABLE);
  EXPECT_EQ(table.GetColumnField(3), FIELD::AGL_GRP_IDENT);
  // Version 13 switches to the P2 fields, where column 0 has none. Plan 6 then outranks the
  // version. A column without a field still takes values, as the last check shows.
  bench.doc.header.SetVersion(13);
  EXPECT_EQ(table.GetField(), FIELD::AG_LIST_TABLE_P2);
  EXPECT_EQ(table.GetColumnField(0), NO_FIELD);
  EXPECT_EQ(table.GetColumnField(2), FIELD::AGL_FLEET_GRP_P2);
  bench.plan.SetValue(6);
  EXPECT_EQ(table.GetField(), FIELD::AG_LIST_TABLE_1327);
  EXPECT_EQ(table.GetColumnField(1), FIELD::AGL_AG_PREFIX_1327);
  EXPECT_EQ(table.GetColumnField(3), NO_FIELD);
  EXPECT_EQ(table.TestCellValue(5, 0, 3, false), STATUS_VALID);
}

TEST_F(AgList, ANewAliasLengthRefreshesTheFormOfPlanAndVersion) {
  // The version matters under plan 1, where 13 leads to another form than 14 and 15, but under
  // plan 6 versions 13 and 15 share one form. The kept field does not change with the version in
  // these cases.
  struct CASE {
    int plan, version;
    int kept_field;  // the table widget that keeps its row
    int window;
  } cases[] = {
      {1, 15, FIELD::AG_LIST_TABLE, W_ANNOUNCE_GRP_NUMBER},
      {1, 14, FIELD::AG_LIST_TABLE, W_ANNOUNCE_GRP_NUMBER},
      {1, 13, FIELD::AG_LIST_TABLE, W_ANNOUNCE_GRP_NUMBER_PHASE2},
      {6, 15, FIELD::AG_LIST_TABLE_1327, W_ANNOUNCE_GRP_NUMBER_MPT1327},
      {6, 13, FIELD::AG_LIST_TABLE_1327, W_ANNOUNCE_GRP_NUMBER_MPT1327},
  };
  table.SetAliasLength(8);  // an empty list: nothing to refresh
  EXPECT_TRUE(views.refreshed.empty());
  ASSERT_EQ(table.InsertRow(-1), 1);
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "plan " << c.plan << ", version " << c.version);
    bench.plan.SetValue(c.plan);
    bench.doc.header.SetVersion(c.version);
    ExpectAliasRefresh(table, c.kept_field, 2, c.window);
  }
}

TEST_F(AgList, NamesTakeTheTablesAliasSize) {
  table.alias_size.SetValue(12);
  ASSERT_EQ(table.InsertRow(-1), 1);
  table.SetCellText("ABCDEFGHIJKL", 0, 0);
  // SetAliasLength cuts the stored name from 12 characters to 8 and sends the view to its top and
  // back, so it ends on row 3 again.
  views.rows[FIELD::AG_LIST_TABLE] = 3;
  table.SetAliasLength(8);
  EXPECT_EQ(table.GetCellText(0, 0), "ABCDEFGH");
  EXPECT_EQ(views.rows[FIELD::AG_LIST_TABLE], 3);
  const std::vector<std::pair<int, int>> moves = {{FIELD::AG_LIST_TABLE, 0}, {FIELD::AG_LIST_TABLE, 3}};
  EXPECT_EQ(views.moves, moves);

  // the names are written as wide as the table's alias size says, whatever each name holds
  table.alias_size.SetValue(10);
  // InsertRow(-1) repeats the last row, so both rows now hold ABCDEFGH. Each name is written 10
  // bytes wide, which makes 20 for the column.
  ASSERT_EQ(table.InsertRow(-1), 1);
  const BYTES names = Encode(table, 0, 0, 20);
  EXPECT_EQ(hex(names), hex(C_IMAGE_BUILDER().text("ABCDEFGH", 10).text("ABCDEFGH", 10).data()));
  // Each row takes 10 bytes for the name and 4 for the other three columns, so two rows need 28.
  EXPECT_EQ(table.GetColumnsSize(0, 3, false), 2 * (10 + 4));
}

// --- own group numbers --------------------------------------------------------------------------

class OwnGroups : public NumberingTables {
 protected:
  // The family is set through a static call and not held by the fixture, so it is put to 2 for
  // each test here; one of them switches it to 1.
  OwnGroups() { C_RADIO_FAMILY::Set(2); }
  C_BYTE_PARAM count{o, NO_FIELD, 0, 25, 1, 0xFF, 0};
  C_OWN_GROUP_NUMBERS_TABLE table{o, &count, FIELD::OWN_GROUP_NUMBERS};
};

TEST_F(OwnGroups, FamilyOneHoldsSixteenRows) {
  for (int i = 0; i < 20; ++i) ASSERT_EQ(table.InsertRow(-1), 1);
  EXPECT_EQ(table.GetRowCount(), 20);
  // Family 1 allows 16 rows. A count above that reads as 0 and is not cut to 16. With 16 stored
  // the count is legal but the list is full, so the insert is refused.
  C_RADIO_FAMILY::Set(1);
  EXPECT_EQ(table.GetRowCount(), 0);
  count.SetValue(16);
  EXPECT_EQ(table.InsertRow(-1), 0);
  EXPECT_EQ(presenter.shown.back().text, "M114");
}

TEST_F(OwnGroups, AnnouncedFleetNumbering) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(3);
  // Type 3 gives (800 + 702) / 2 + 2000 = 2751 for fleet 1, type 2 gives 2836 for fleet 20, and
  // type 1 also counts the mini: (6000 + 32 + 42) / 2 + 2000 = 5037. Fleet 10 has no type, which
  // EncodeFleet reports as -1.
  const struct {
    int fleet, mini, type, number;
  } cases[] = {{1, 7, 3, (800 * 1 + 702) / 2 + 2000},
               {20, 7, 2, (80 * 20 + 72) / 2 + 2000},
               {75, 8, 1, (80 * 75 + 4 * 8 + 42) / 2 + 2000},
               {10, 7, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(table.FleetType(c.fleet), c.type) << c.fleet;
    EXPECT_EQ(table.EncodeFleet(c.fleet, c.mini), c.number) << c.fleet;
    // -1 is not a fleet number, so there is nothing to convert back.
    if (c.number < 0) continue;
    int fleet = -1, mini = -1;
    table.DecodeFleet(c.number, fleet, mini);
    EXPECT_EQ(fleet, c.fleet);
    EXPECT_EQ(mini, c.mini);
  }
  bench.plan.SetValue(4);
  ASSERT_EQ(table.InsertRow(-1), 1);
  EXPECT_EQ(table.TestCellValue(10, 0, 3, false), STATUS_OUT_OF_RANGE);
}

TEST_F(OwnGroups, AnnouncedRowStartsAtFleetZero) {
  bench.fpp.SetValue(1);
  bench.plan.SetValue(4);
  group.SetValue(1);
  ASSERT_EQ(table.InsertRow(-1), 1);
  // The cell holds the plain number, 702 / 2 + 2000 = 2351 for fleet 0 of type 3. Column 3 shows
  // the announced fleet instead, and column 6 its type.
  EXPECT_EQ(table.UsedCell(0, C_OWN_GROUP_NUMBERS_TABLE::FLEET).GetValue(), 2351);
  EXPECT_EQ(table.GetCellValue(0, 3), 0);
  EXPECT_EQ(table.GetCellValue(0, 6), 3);
  EXPECT_EQ(table.GetCellValue(0, 4), 900);
}

TEST_F(OwnGroups, AnnouncedFleetChangeOfKindAsks) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(3);
  bench.plan.SetValue(4);
  ASSERT_EQ(table.InsertRow(-1), 1);
  table.SetCellValue(20, 0, 3);  // type 2
  // Group 95 suits type 2, which runs to 99, but lies above 93, the end of type 1. A move to type
  // 1 therefore has to reset it.
  table.SetCellValue(95, 0, 4);
  ASSERT_EQ(table.GetCellValue(0, 6), 2);

  EXPECT_EQ(table.TestCellValue(30, 0, 3, true), STATUS_VALID);  // type 2 to type 2: no question
  // Earlier messages are dropped so that the list read below belongs to the declined change alone.
  presenter.shown.clear();
  presenter.Answer(false);
  EXPECT_EQ(table.TestCellValue(75, 0, 3, true), STATUS_OUT_OF_RANGE);  // type 2 to 1: declined
  EXPECT_EQ(Listed(false), (F{FIELD::ANN_OWN_GROUP_GROUP_NO, FIELD::ANN_OWN_GROUP_MINI}));
  EXPECT_EQ(table.GetCellValue(0, 3), 20);

  presenter.Answer(true);
  // With consent the table stores the fleet itself, and type and group follow: the group falls
  // from 95 to 90, the first one of type 1.
  EXPECT_EQ(table.TestCellValue(75, 0, 3, true), STATUS_VALID);
  EXPECT_EQ(table.GetCellValue(0, 3), 75);
  EXPECT_EQ(table.GetCellValue(0, 6), 1);
  EXPECT_EQ(table.GetCellValue(0, 4), 90);
  EXPECT_EQ(table.TestCellValue(94, 0, 4, false), STATUS_OUT_OF_RANGE);  // type 1 groups end at 93
}

TEST_F(OwnGroups, AnnouncedGroupRangeFollowsTheFleetType) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(3);
  bench.plan.SetValue(4);
  ASSERT_EQ(table.InsertRow(-1), 1);
  const struct {
    int fleet, type, min, max;
  } cases[] = {{75, 1, 90, 93}, {20, 2, 90, 99}, {1, 3, 900, 998}};
  for (const auto& c : cases) {
    // Storing the fleet is enough to change the type in column 6, and the group range follows the
    // type: four groups for type 1, ten for type 2, three digits for type 3.
    table.SetCellValue(c.fleet, 0, 3);
    ASSERT_EQ(table.GetCellValue(0, 6), c.type) << c.fleet;
    int min = 0, max = 0, step = 0;
    table.GetCellRange(min, max, step, 0, 4, false);
    EXPECT_EQ(min, c.min) << c.fleet;
    EXPECT_EQ(max, c.max) << c.fleet;
  }
}

TEST_F(OwnGroups, PlanFiveFleetBandsAndGroupMaximum) {
  bench.plan.SetValue(5);
  group.SetValue(1);
  l.SetValue(2);
  m.SetValue(3);
  s.SetValue(5);
  ASSERT_EQ(table.InsertRow(-1), 1);
  const struct {
    int fleet, fleet_status, group_max;
  } cases[] = {{20, 1, 999}, {21, 1, 909}, {25, 1, 950}, {27, 0, 933}, {30, 1, 933}, {35, 0, 916}, {50, 1, 916}};
  for (const auto& c : cases) {
    EXPECT_EQ(table.TestCellValue(c.fleet, 0, 5, false), c.fleet_status) << c.fleet;
    // The fleet is stored even where the test above refuses it. 27 and 35 lie between the bands
    // and still yield a group maximum, the one of the next band: 933 as for 30, 916 as for 50.
    table.SetCellValue(c.fleet, 0, 5);
    int lo = 0, hi = 0, step = 0;
    table.GetCellRange(lo, hi, step, 0, 6, false);
    EXPECT_EQ(hi, c.group_max) << c.fleet;
  }
}

TEST_F(OwnGroups, ANewAliasLengthRefreshesTheFormOfThePlan) {
  // The plan picks both the field whose row is kept and the form to refresh, so the two belong
  // together in each case.
  struct CASE {
    int plan;
    int kept_field;
    int window;
  } cases[] = {
      {1, FIELD::OWN_GROUP_NUMBERS, W_OWN_GROUP_NUMBERS},
      {4, FIELD::ANN_OWN_GROUP_NUMBERS, W_ANN_OWN_GROUP_NUMBERS},
      {6, FIELD::OWN_GROUP_NUMBERS_1327, W_OWN_GROUP_NUMBERS_MPT1327},
  };
  ASSERT_EQ(table.InsertRow(-1), 1);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.plan);
    bench.plan.SetValue(c.plan);
    ExpectAliasRefresh(table, c.kept_field, 1, c.window);
  }
}

TEST_F(OwnGroups, NamesAreWrittenAtTheTablesAliasSize) {
  table.alias_size.SetValue(14);
  ASSERT_EQ(table.InsertRow(-1), 1);
  table.SetCellText("GROUP NAME 12", 0, 0);
  ASSERT_EQ(table.InsertRow(-1), 1);
  // The names were stored with 13 characters and the size now drops to 10 through SetValue, not
  // SetAliasLength. The written names must still be 10 wide, or the image would not match the size
  // computed below.
  table.alias_size.SetValue(10);
  const BYTES names = Encode(table, 0, 0, 20);
  EXPECT_EQ(hex(names), hex(C_IMAGE_BUILDER().text("GROUP NAME", 10).text("GROUP NAME", 10).data()));
  EXPECT_EQ(table.GetColumnsSize(0, 6, false), 2 * (10 + 4));
}

TEST_F(OwnGroups, RowImage) {
  bench.plan.SetValue(1);
  group.SetValue(1);
  ASSERT_EQ(table.InsertRow(-1), 1);
  table.SetCellValue(1, 0, 1);      // callable
  table.SetCellValue(205, 0, 2);    // prefix, stored 5
  table.SetCellValue(1, 0, 3);      // talkgroup
  table.SetCellValue(0, 0, 4);      // announcement
  table.SetCellValue(2100, 0, 5);   // fleet 0x0834
  table.SetCellValue(905, 0, 6);    // three-digit group: 0x85
  // Callable is the top bit over the stored prefix 5, giving 0x85. Talkgroup is the top bit over
  // the high byte of fleet 0x0834, giving 0x88, followed by 0x34. Group 905 is written as 5 with
  // the top bit set for three digits.
  EXPECT_EQ(Encode(table, 1, 6, 4), (BYTES{0x85, 0x88, 0x34, 0x85}));
}

TEST_F(OwnGroups, OlderEntriesFillTheRowsTheyCover) {
  // An older entry is 16 bytes long, with the prefix at byte 0, the fleet at bytes 4 and 5, low
  // byte first (0x34, 0x08 is 2100), the group at byte 8 and the talkgroup flag at byte 12. The
  // count asks for three rows, so the import has to lower it.
  count.SetValue(3);
  const BYTES entries = C_IMAGE_BUILDER()
                            .bytes({207, 0, 0, 0, 0x34, 0x08, 0, 0, 95, 0, 0, 0, 1, 0, 0, 0})
                            .bytes({209, 0, 0, 0, 0x35, 0x08, 0, 0, 96, 0, 0, 0, 0, 0, 0, 0})
                            .data();
  table.ImportOld768(entries);
  EXPECT_EQ(table.GetRowCount(), 2);  // only two entries were given
  EXPECT_EQ(table.UsedCell(0, 2).GetValue(), 207);
  EXPECT_EQ(table.GetCellValue(0, 5), 2100);
  EXPECT_EQ(table.GetCellValue(0, 6), 95);
  EXPECT_EQ(table.GetCellValue(0, 3), 1);
  EXPECT_EQ(table.GetCellValue(1, 5), 2101);
}

// --- address book -------------------------------------------------------------------------------

class AddressBook : public NumberingTables {
 protected:
  // The two size items are registered under their fields, and 100 reserved entries match the
  // counter's top; tests that need a tighter limit set their own.
  AddressBook() {
    C_RADIO_FAMILY::Set(2);
    bench.Add(FIELD::SHORTFORM_DIAL_STRING_SIZE, number_size);
    bench.Add(FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, name_size);
    table.SetReservedEntries(100);
  }
  // Each number is the row's original index as text, so after a sort or an insert the number
  // column tells where a row came from. A failing ASSERT_EQ leaves only Fill, not the test that
  // called it.
  void Fill(const std::vector<std::string>& names) {
    table.DeleteAllRows();
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(table.InsertRow(-1), 1);
      table.SetCellText(names[i], static_cast<int>(i), 1);
      table.SetCellText(std::to_string(i), static_cast<int>(i), 0);
      table.SetCellValue(static_cast<int>(i % 4), static_cast<int>(i), 2);
    }
  }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> out;
    for (int r = 0; r < table.GetRowCount(); ++r) out.push_back(table.GetCellText(r, column));
    return out;
  }
  C_BYTE_PARAM number_size{o, FIELD::SHORTFORM_DIAL_STRING_SIZE, 0, 20, 1, 0xFF, 14};
  C_BYTE_PARAM name_size{o, FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, 0, 20, 1, 0xFF, 14};
  C_BYTE_PARAM count{o, NO_FIELD, 0, 100, 1, 0xFF, 0};
  C_ADDRESS_BOOK_TABLE table{o, &count, FIELD::ADDRESS_BOOK};
};

TEST_F(AddressBook, ImageSizeCountsTheReservedEntries) {
  // A row takes 14 + 14 + 1 = 29 bytes, and the size counts reserved entries even with no row
  // present: 10 * 29 = 290. Version 11 stops at 60 entries, although 100 are reserved.
  table.SetReservedEntries(10);
  EXPECT_EQ(table.GetImageSize(12, false), 290);
  table.SetReservedEntries(100);
  EXPECT_EQ(table.GetImageSize(11, false), 29 * 60);
  number_size.SetValue(20);
  name_size.SetValue(20);
  ASSERT_EQ(table.InsertRow(-1), 1);
  EXPECT_EQ(table.GetImageSize(15, false), 41 * 100);
}

TEST_F(AddressBook, OlderVersionsWriteSixtyEntriesAtMost) {
  // Sizes of 1 make a row 1 + 1 + 1 = 3 bytes, so the cursor position divided by 3 is the number
  // of rows written: 60 for version 11, all 75 for version 12.
  number_size.SetValue(1);
  name_size.SetValue(1);
  for (int i = 0; i < 75; ++i) ASSERT_EQ(table.InsertRow(-1), 1);
  BYTES out(75 * 3, 0);
  C_CURSOR cursor(out.data(), out.size());
  table.EncodeRows(cursor, 11);
  EXPECT_EQ(cursor.Position(), 60u * 3);
  C_CURSOR all(out.data(), out.size());
  table.EncodeRows(all, 12);
  EXPECT_EQ(all.Position(), 75u * 3);
}

TEST_F(AddressBook, FamilyOneHoldsSixteenEntries) {
  count.SetValue(17);
  C_RADIO_FAMILY::Set(1);
  EXPECT_EQ(table.GetRowCount(), 0);
  // Going back to family 2 shows all 17 entries again, so the 0 was only a reading and the stored
  // count was kept.
  C_RADIO_FAMILY::Set(2);
  EXPECT_EQ(table.GetRowCount(), 17);
}

TEST_F(AddressBook, FullWhenTheReservedEntriesAreUsed) {
  // Here the reserved entries set the limit, well before the counter's own top of 100.
  table.SetReservedEntries(2);
  ASSERT_EQ(table.InsertRow(-1), 1);
  ASSERT_EQ(table.InsertRow(-1), 1);
  EXPECT_EQ(table.InsertRow(-1), 0);
  EXPECT_EQ(presenter.shown.back().text, "M114");
  EXPECT_EQ(table.GetRowCount(), 2);
}

TEST_F(AddressBook, InsertingRepeatsTheCurrentRowInItsPlace) {
  Fill({"A", "B", "C"});
  // The copy takes number and name alike, which is why "1" appears twice, and the rows behind it
  // move down by one.
  ASSERT_EQ(table.InsertRow(1), 1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"A", "B", "B", "C"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"0", "1", "1", "2"}));
}

TEST_F(AddressBook, SortByNamePutsEmptyNamesLast) {
  Fill({"B", "", "A"});
  views.rows[FIELD::ADDRESS_BOOK] = 2;
  // Whole rows move, not just names: A was row 2 and brings its number "2" and its kind 2 to the
  // top. The view stays on row 2 whatever entry now lies there.
  table.SortByName(0);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"A", "B", ""}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"2", "0", "1"}));
  EXPECT_EQ(table.GetCellValue(0, 2), 2);
  EXPECT_EQ(views.rows[FIELD::ADDRESS_BOOK], 2);
  EXPECT_EQ(views.refreshed, std::vector<int>{W_ADDRESS_BOOK});

  Fill({"Z", "C", "B", "A"});
  table.SortByName(2);  // rows above the first row stay
  EXPECT_EQ(Column(1), (std::vector<std::string>{"Z", "C", "A", "B"}));
}

TEST_F(AddressBook, RemoveEmptyNamesGathersThemBehind) {
  Fill({"", "X", "", "Y"});
  // Despite the name no row is deleted: the named rows move up, the empty ones follow, and the
  // count stays at 4.
  table.RemoveEmptyNames(0);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"X", "Y", "", ""}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "3", "0", "2"}));  // both groups keep their order
  EXPECT_EQ(table.GetRowCount(), 4);
}

TEST_F(AddressBook, ImportOldNamesSkipsEntryZeroAndEmptyEntries) {
  // The count says how many 33-byte entries to read. Of the five, entry 0 and the empty one are
  // skipped, so three rows remain and the import lowers the count, which is why it is set again
  // for the second run.
  count.SetValue(5);
  C_IMAGE_BUILDER b;
  b.text("NEVER", 33).text("111", 33).text("", 33).text("222", 33).text("333", 33);
  table.ImportOldNames(b.data());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"111", "222", "333"}));
  EXPECT_EQ(number_size.GetValue(), 16);
  // a count beyond the entries given reads only those
  count.SetValue(9);
  table.ImportOldNames(b.data());
  EXPECT_EQ(table.GetRowCount(), 3);
}

TEST_F(AddressBook, OldRowsDecodeByKind) {
  count.SetValue(2);
  const BYTES image(56, 'A');
  C_CURSOR numbers(image.data(), image.size());
  // Kind 0x87 reads 14 bytes for each of the two rows, the number only, and leaves the names
  // empty. Kind 0x8C reads 28 per row, number and name, hence 56 in all.
  table.DecodeOldRows(numbers, 0x87);
  EXPECT_EQ(numbers.Position(), 28u);
  EXPECT_EQ(table.GetCellText(1, 1), "");
  C_CURSOR both(image.data(), image.size());
  table.DecodeOldRows(both, 0x8C);
  EXPECT_EQ(both.Position(), 56u);
  EXPECT_EQ(table.GetCellText(1, 1), std::string(14, 'A'));
}

TEST_F(AddressBook, LengthsCutTheTexts) {
  Fill({"NAME LONGER"});
  table.SetNameLength(4);
  table.SetNumberLength(0);
  EXPECT_EQ(table.GetCellText(0, 1), "NAME");
  // Nothing for the number, 4 bytes for the cut name and 1 for the third column.
  EXPECT_EQ(table.RowSize(), 0 + 4 + 1);
  EXPECT_EQ(table.TestCellText(std::string(21, 'A'), 0, 1, false), STATUS_OUT_OF_RANGE);
}

TEST_F(AddressBook, ARowCountAboveTheFamilyLimitAbandonsTheDecode) {
  C_RADIO_FAMILY::Set(1);
  count.SetValue(17);
  // The image is long enough for 17 rows of 29 bytes, so the decode stops because of the count and
  // not for want of input. The cursor has not moved, which means the check comes before any row is
  // read.
  const BYTES image(17 * 29, 0);
  C_CURSOR cursor(image.data(), image.size());
  table.DecodeRows(cursor, 14, 14);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(cursor.Position(), 0u);
}

}  // namespace
