// The control-channel group list: row 0 "ALL", one current group, numbering and the group names
// that the control channel list shows.

#include <gtest/gtest.h>

#include "params/control_chan_grp_table.h"
#include "params/control_channel_list_table.h"
#include "params/network_rules.h"
#include "params/status.h"
#include "support/image_builder.h"
#include "support/rule_fixture.h"

namespace {

// Exercises the group list together with the two items it depends on, the row count and the
// current group, and with the channel list that refers to groups by number. Groups() refills the
// table from an image, after which the tests edit rows and look at the table, the current item and
// the channels. In a group row, column 0 is the number, column 1 the name and column 2 the current
// flag, which has to agree with the current item. Cell setters and tests take the value first,
// then row and column.
class ControlChanGrpTable : public C_RULE_FIXTURE {
 protected:
  // Neither table receives the other in its constructor; both are entered in the working copy
  // under their field numbers, along with the group count.
  void SetUp() override {
    copy.Add(FIELD::CONTROL_CHAN_GRP_TBL, groups);
    copy.Add(WORKING_COPY::CCG_COUNT, count);
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, channels);
    copy.Add(FIELD::PREFERENTIAL_HUNT, preferential_hunt);
  }

  // Groups named as given, decoded from their image rows; the current group as given.
  void Groups(const std::vector<std::string>& names, int current_row) {
    C_IMAGE_BUILDER rows;
    for (std::size_t r = 0; r < names.size(); ++r) rows.u8(static_cast<int>(r)).text(names[r], 14);
    groups.DeleteAllRows();
    // Count and current group are set ahead of Decode, which takes the number of rows and the
    // flagged row from these items; the image rows carry just a number byte and 14 characters of
    // name.
    count.SetValue(static_cast<int>(names.size()));
    current.SetValue(current_row);
    C_CURSOR at(rows.data().data(), rows.size());
    groups.Decode(at);
    ASSERT_FALSE(decode_aborted());
  }

  // Members are built in order of declaration, and the table is given the addresses of count and
  // current, so both must stay ahead of it.
  C_BYTE_PARAM count{owner, NO_FIELD, 1, 16, 1, 0x1F, 1};
  C_BYTE_PARAM current{owner, NO_FIELD, 0, 16, 1, 0xF0, 0};
  C_CONTROL_CHAN_GRP_TABLE groups{owner, &count, FIELD::CONTROL_CHAN_GRP_TBL, &current};
  C_BYTE_PARAM channel_count{owner, NO_FIELD, 1, 100, 1, 0xFF, 1};
  C_CONTROL_CHANNEL_LIST_TABLE channels{owner, &channel_count, FIELD::CONTROL_CHANNEL_LIST};
  C_PREFERENTIAL_HUNT_PARAM preferential_hunt{owner, FIELD::PREFERENTIAL_HUNT, 0, 2, -1, 0x0C};
};

TEST_F(ControlChanGrpTable, NewListHoldsTheGroupAll) {
  EXPECT_EQ(groups.GetRowCount(), 1);
  EXPECT_EQ(groups.GetCellText(0, 1), "ALL");
  EXPECT_EQ(groups.GetCellValue(0, 2), 1);
  EXPECT_TRUE(groups.Check(false));
  // One row: a number byte plus 14 name characters.
  EXPECT_EQ(groups.GetImageSize(false), 15);
}

// Row 0 is put right while decoding: its number 7 becomes 0 and "WRONG" becomes "ALL", and Encode
// writes the corrected row. All 30 bytes are still consumed, so whatever follows the table in an
// image stays aligned.
TEST_F(ControlChanGrpTable, DecodeNamesRowZeroAllAndMarksTheCurrentGroup) {
  const BYTES image = C_IMAGE_BUILDER().u8(7).text("WRONG", 14).u8(1).text("NORTH", 14).data();
  count.SetValue(2);
  current.SetValue(1);
  C_CURSOR at(image.data(), image.size());
  groups.Decode(at);
  EXPECT_EQ(at.Position(), 30u);
  EXPECT_EQ(groups.GetCellValue(0, 0), 0);
  EXPECT_EQ(groups.GetCellText(0, 1), "ALL");
  EXPECT_EQ(groups.GetCellValue(0, 2), 0);
  EXPECT_EQ(groups.GetCellText(1, 1), "NORTH");
  EXPECT_EQ(groups.GetCellValue(1, 2), 1);
  BYTES out(30, 0);
  C_CURSOR to(out.data(), out.size());
  groups.Encode(to);
  EXPECT_EQ(hex(out), hex(C_IMAGE_BUILDER().u8(0).text("ALL", 14).u8(1).text("NORTH", 14).data()));
}

TEST_F(ControlChanGrpTable, CountsOutsideOneToSixteenAbandonTheDecode) {
  // Room for 17 rows of 15 bytes, so a count of 17 is refused for its value and not for lack of
  // data. Position 0 afterwards shows that the count is judged before a byte is read.
  const BYTES image(16 * 15 + 15, 0);
  for (int bad : {0, 17, 31}) {
    // The abort flag stays set until cleared; without this, a later count would pass on the abort
    // of the one before.
    clear_decode_abort();
    count.SetValue(bad);
    C_CURSOR at(image.data(), image.size());
    groups.Decode(at);
    EXPECT_TRUE(decode_aborted()) << "count " << bad;
    EXPECT_EQ(at.Position(), 0u);
  }
  clear_decode_abort();
}

TEST_F(ControlChanGrpTable, CurrentGroupStaysWithinTheTable) {
  struct CASE {
    int set, stored;
  };
  // The limit is the table's capacity of 16 rows, not the rows present: the list holds one row
  // here, yet 3 and 15 are stored. Anything outside 0 to 15 becomes 0.
  const CASE cases[] = {{3, 3}, {15, 15}, {16, 0}, {-1, 0}, {40, 0}};
  for (const CASE& c : cases) {
    groups.SetCurrent(c.set);
    EXPECT_EQ(current.GetValue(), c.stored) << "set " << c.set;
  }
  // The item itself can be given 16, so GetCurrent applies the limit again when reading.
  current.SetValue(16);
  EXPECT_EQ(groups.GetCurrent(), 0);
  Groups({"", "A", "B"}, 0);
  // Not a pure test: a valid 1 in column 2 also writes the row to the current item, here 2.
  EXPECT_EQ(groups.TestCellValue(1, 2, 2, false), STATUS_VALID);
  EXPECT_EQ(current.GetValue(), 2) << "testing 1 in a row makes it the current group";
}

// Trace of the current group "C": it starts in row 3, moves to row 2 when "A" goes, and returns to
// row 3 when "B" is copied above it. InsertRow(-1) copies the last row, which is "C" at that
// point, hence the refusal.
TEST_F(ControlChanGrpTable, CurrentGroupStaysWithItsRowThroughMovesAndLaterChecks) {
  doc.header.SetVersion(15);
  Groups({"", "A", "B", "C"}, 3);
  ASSERT_EQ(groups.DeleteRow(1), 1);
  EXPECT_EQ(current.GetValue(), 2);
  EXPECT_TRUE(groups.Check(false));
  EXPECT_EQ(current.GetValue(), 2) << "a check after the move keeps the group's new row";
  // An inserted copy of the current row would be a second current group: refused, and the
  // current group stays what it was.
  EXPECT_EQ(groups.InsertRow(-1), 0);
  EXPECT_EQ(groups.GetRowCount(), 3);
  EXPECT_EQ(current.GetValue(), 2);
  // A copy of a row that is not current goes in; the current group follows its row down.
  ASSERT_EQ(groups.InsertRow(1), 1);
  EXPECT_EQ(groups.GetCellValue(3, 2), 1);
  EXPECT_EQ(current.GetValue(), 3);
}

// An insertion moves every row below it down, also when the table grows past the rows it held.
TEST_F(ControlChanGrpTable, InsertionMovesEveryRowBelowItDown) {
  doc.header.SetVersion(15);
  Groups({"", "A", "B", "C"}, 3);
  ASSERT_EQ(groups.InsertRow(1), 1);
  const char* const names[] = {"ALL", "A", "A", "B", "C"};
  ASSERT_EQ(groups.GetRowCount(), 5);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(groups.GetCellText(r, 1), names[r]) << "row " << r;
  EXPECT_EQ(current.GetValue(), 4);
  ASSERT_EQ(groups.DeleteRow(1), 1);
  // With the copy gone, row r holds what stood at r + 1, so rows 1 to 3 read A, B, C again.
  for (int r = 1; r < 4; ++r) EXPECT_EQ(groups.GetCellText(r, 1), names[r + 1]) << "row " << r;
}

// Both lists carry the same field number, so the current group has to come from the item each was
// constructed with. The differing values, 2 and 1, would expose a mix-up.
TEST_F(ControlChanGrpTable, CheckingAnotherListLeavesThisListsCurrentGroup) {
  Groups({"", "A", "B"}, 1);
  C_BYTE_PARAM other_count{owner, NO_FIELD, 1, 16, 1, 0x1F, 3};
  C_BYTE_PARAM other_current{owner, NO_FIELD, 0, 16, 1, 0xF0, 2};
  C_CONTROL_CHAN_GRP_TABLE other{owner, &other_count, FIELD::CONTROL_CHAN_GRP_TBL, &other_current};
  EXPECT_TRUE(other.Check(false));
  EXPECT_EQ(other_current.GetValue(), 2);
  EXPECT_EQ(current.GetValue(), 1);
}

TEST_F(ControlChanGrpTable, ExactlyOneGroupIsCurrent) {
  Groups({"", "A", "B"}, 1);
  EXPECT_TRUE(groups.Check(true));
  // Row 1 is already current, so this makes two. Clearing rows 1 and 2 further down leaves none,
  // and both cases end in the same message.
  groups.SetCellValue(1, 2, 2);
  presenter.shown.clear();
  EXPECT_FALSE(groups.Check(true));
  EXPECT_EQ(LastBoxMessage(), 187);
  EXPECT_FALSE(presenter.shown.back().ok_cancel);  // a fact, which no answer changes: OK alone
  groups.SetCellValue(0, 1, 2);
  groups.SetCellValue(0, 2, 2);
  presenter.shown.clear();
  EXPECT_FALSE(groups.Check(true));
  EXPECT_EQ(LastBoxMessage(), 187);
}

// Row 0 accepts no name but "ALL". Other rows take up to 14 characters, the width of the name in
// the image, so 15 are refused.
TEST_F(ControlChanGrpTable, NamesAreTested) {
  Groups({"", "A"}, 0);
  presenter.shown.clear();
  EXPECT_EQ(groups.TestCellText("MAIN", 0, 1, true), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(LastBoxMessage(), 188);
  EXPECT_EQ(groups.TestCellText("ALL", 0, 1, true), STATUS_VALID);
  EXPECT_EQ(groups.TestCellText("FOURTEEN CHARS", 1, 1, false), STATUS_VALID);
  EXPECT_EQ(groups.TestCellText("FIFTEEN CHARS!!", 1, 1, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(groups.TestCellText("ANYTHING", 5, 1, false), STATUS_VALID) << "a row beyond the count passes";
}

// Unlike InsertRow(-1), AppendRow does not copy the last row: row 1 is current here, and the new
// row still comes out unflagged and unnamed, so it is accepted.
TEST_F(ControlChanGrpTable, AppendedGroupsAreResetAndLimited) {
  Groups({"", "A"}, 1);
  EXPECT_EQ(groups.AppendRow(), 1);
  EXPECT_EQ(groups.GetRowCount(), 3);
  EXPECT_EQ(groups.GetCellValue(2, 0), 2);
  EXPECT_EQ(groups.GetCellText(2, 1), "");
  EXPECT_EQ(groups.GetCellValue(2, 2), 0);
  while (groups.GetRowCount() < 16) ASSERT_EQ(groups.AppendRow(), 1);
  presenter.shown.clear();
  EXPECT_EQ(groups.AppendRow(), 0);
  EXPECT_EQ(LastBoxMessage(), 114);
  // A list without exactly one current group refuses the new row silently.
  Groups({"", "A"}, 1);
  // Flags row 0 beside row 1, giving two current groups. The refused append must leave no cells
  // behind, which the null cell of row 2 confirms.
  groups.SetCellValue(1, 0, 2);
  presenter.shown.clear();
  EXPECT_EQ(groups.AppendRow(), 0);
  EXPECT_EQ(groups.GetRowCount(), 2);
  EXPECT_EQ(groups.Cell(2, 0), nullptr);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(ControlChanGrpTable, DeletionRenumbersTheGroupsAndTheirReferences) {
  doc.header.SetVersion(15);
  Groups({"", "A", "B", "C"}, 3);
  count.SetValue(4);
  channel_count.SetValue(1);
  // The channel's three references are groups 2, 3 and 1. Deleting group 2 sends the first to 0,
  // lowers 3 to 2 and leaves 1 alone, as it lies below the deleted row.
  channels.SetCellValue(2, 0, 3);
  channels.SetCellValue(3, 0, 4);
  channels.SetCellValue(1, 0, 5);
  // Row 0, the group of all, cannot be deleted; references to deleted groups fall back to it.
  EXPECT_EQ(groups.DeleteRow(0), 0);
  EXPECT_EQ(groups.DeleteRow(2), 1);
  ASSERT_EQ(groups.GetRowCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(groups.GetCellValue(r, 0), r);
  EXPECT_EQ(groups.GetCellText(2, 1), "C");
  EXPECT_EQ(current.GetValue(), 2) << "the current group follows its row";
  EXPECT_EQ(channels.GetCellValue(0, 3), 0) << "a channel of the deleted group falls back to ALL";
  EXPECT_EQ(channels.GetCellValue(0, 4), 2);
  EXPECT_EQ(channels.GetCellValue(0, 5), 1);
  // The current group cannot go: the list would have none.
  presenter.shown.clear();
  EXPECT_EQ(groups.DeleteRow(2), 0);
  EXPECT_EQ(groups.GetRowCount(), 3);
  EXPECT_EQ(channels.GetCellValue(0, 4), 2) << "a refused deletion leaves the channels' groups";
}

TEST_F(ControlChanGrpTable, ControlChannelListShowsTheGroupNames) {
  doc.header.SetVersion(15);
  Groups({"", "", ""}, 0);
  channels.DeleteAllRows();
  channel_count.SetValue(0);
  ASSERT_EQ(channels.InsertRow(-1), 1);
  // Columns 3 to 5 hold group numbers, and columns 6 to 8 show the matching names, three columns
  // further on. A group with an empty name shows as "CTRL GROUP" and its number.
  channels.SetCellValue(0, 0, 3);
  channels.SetCellValue(1, 0, 4);
  channels.SetCellValue(1, 0, 5);
  EXPECT_TRUE(channels.Check(false));
  EXPECT_EQ(channels.GetCellText(0, 6), "ALL");
  EXPECT_EQ(channels.GetCellText(0, 7), "CTRL GROUP 1");
  EXPECT_EQ(channels.GetCellText(0, 8), "CTRL GROUP 1");
  // A group the list no longer holds is named by its number, not looked up.
  channels.SetCellValue(9, 0, 4);
  channels.FillGroupNames();
  EXPECT_EQ(channels.GetCellText(0, 7), "CTRL GROUP 9");
  // Renaming a group lets the channel list follow.
  groups.SetCellText("SOUTH", 1, 1);
  channels.SetCellValue(1, 0, 4);
  // Checking number column 4 is enough to bring name column 7 up to date, once the reference is
  // back from 9 to an existing group.
  EXPECT_EQ(channels.CheckColumn(4, false), 1);
  EXPECT_EQ(channels.GetCellText(0, 7), "SOUTH");
}

}  // namespace
