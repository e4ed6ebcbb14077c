// Record 0xC4: the control-channel groups with their count and current group.

#include <gtest/gtest.h>

#include "params/control_channel_list_table.h"
#include "records/control_chan_grp.h"
#include "support/damage.h"
#include "support/image_builder.h"
#include "support/rule_fixture.h"

namespace {

// A group record of the given names, current row and reserved nibble.
BYTES group_record(const std::vector<std::string>& names, int current, int reserved = 0) {
  C_IMAGE_BUILDER items;
  // The second byte carries two nibbles: current 1 with reserved 5 gives 0x15. Both arguments have
  // to stay within 0 to 15, or they spill into each other.
  items.u8(static_cast<int>(names.size())).u8((current << 4) | reserved);
  // A row takes 15 bytes, its own index and then the name in a field of 14, so the record data is
  // 2 + 15 * rows bytes.
  for (std::size_t r = 0; r < names.size(); ++r) items.u8(static_cast<int>(r)).text(names[r], 14);
  return short_record(0xC4, items.data());
}

// Holds one 0xC4 record together with a control channel table, because the validity of the current
// group depends on channels that are kept outside the record. The record is not given that table
// directly; SetUp registers it in the working copy, where the rules find it.
class ControlChanGrp : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    doc.header.SetVersion(15);
    copy.Add(FIELD::CONTROL_CHAN_GRP_TBL, record.table);
    copy.Add(WORKING_COPY::CCG_COUNT, record.group_count);
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, channels);
  }

  // Requires that decoding consumes the image to its last byte. ASSERT_FALSE returns from this
  // helper alone, so the calling test still runs on after a failed decode.
  void Decode(const BYTES& image) {
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(cursor.Position(), image.size());
  }

  // Sizes the buffer with Size(true) and then compares the cursor with it, so Size and Encode are
  // held to the same length. The check is an EXPECT because gtest allows ASSERT in void functions
  // only.
  BYTES Encoded() {
    BYTES out(static_cast<std::size_t>(record.Size(true)), 0);
    C_CURSOR cursor(out.data(), out.size());
    record.Encode(cursor);
    EXPECT_EQ(cursor.Position(), out.size());
    return out;
  }

  C_CONTROL_CHAN_GRP record{owner};
  // Declared before the table that takes its address, since members are constructed in order of
  // declaration.
  C_BYTE_PARAM channel_count{owner, NO_FIELD, 1, 100, 1, 0xFF, 1};
  C_CONTROL_CHANNEL_LIST_TABLE channels{owner, &channel_count, FIELD::CONTROL_CHANNEL_LIST};
};

TEST_F(ControlChanGrp, DecodesAndEncodesTheGroups) {
  const BYTES golden = group_record({"ALL", "NORTH"}, 1, 5);
  ASSERT_EQ(golden.size(), 35u);
  // The length byte counts the id and the data but neither itself nor the checksum: 1 + 2 + 2 * 15
  // = 33, in a record of 35 bytes.
  EXPECT_EQ(golden[0], 33);
  Decode(golden);
  EXPECT_EQ(record.group_count.GetValue(), 2);
  EXPECT_EQ(record.ccg_current_row.GetValue(), 1);
  EXPECT_EQ(record.ccg_reserved.GetValue(), 5);
  EXPECT_EQ(record.table.GetCellText(1, 1), "NORTH");
  // Column 2 marks the current group. The image has no such field per row; the mark comes from the
  // current nibble, here 1.
  EXPECT_EQ(record.table.GetCellValue(1, 2), 1);
  channels.SetCellValue(1, 0, 5);  // a channel of group 1
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_EQ(record.Size(true), 35);
  EXPECT_EQ(hex(Encoded()), hex(golden));
}

TEST_F(ControlChanGrp, FirstGroupIsAlwaysAll) {
  // The stored name of row 0 is replaced on decoding, so this image does not come back unchanged:
  // FIRST is written as ALL.
  Decode(group_record({"FIRST", "NORTH"}, 0));
  EXPECT_EQ(record.table.GetCellText(0, 1), "ALL");
  EXPECT_EQ(hex(Encoded()), hex(group_record({"ALL", "NORTH"}, 0)));
}

TEST_F(ControlChanGrp, SixteenGroupsFillTheRecord) {
  std::vector<std::string> names(16, "G");
  names[0] = "ALL";
  const BYTES golden = group_record(names, 15);
  // 1 + 2 + 16 * 15 = 243 still fits the length byte; a 17th group would need 258.
  EXPECT_EQ(golden[0], 243);
  EXPECT_EQ(golden.size(), 245u);
  Decode(golden);
  EXPECT_EQ(record.table.GetCellValue(15, 2), 1);
  EXPECT_EQ(hex(Encoded()), hex(golden));
}

TEST_F(ControlChanGrp, CurrentGroupNeedsAControlChannel) {
  // Group 3 is current and no channel belongs to it yet, so validation fails until a group column
  // of a channel holds 3.
  Decode(group_record({"ALL", "A", "B", "C"}, 3));
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  EXPECT_EQ(list.Count(), 0) << "the current row has no field";
  channels.SetCellValue(3, 0, 4);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  Decode(group_record({"ALL", "A"}, 0));
  EXPECT_EQ(record.Validate(false, nullptr), 1) << "the group ALL needs no channel";
}

TEST_F(ControlChanGrp, AFailingListIsListedAtItsFirstCell) {
  Decode(group_record({"ALL", "A"}, 1));
  record.table.SetCellValue(1, 0, 2);  // two current groups
  // Gives the current group 1 its channel, which leaves the two marks as the sole failure and the
  // list with one entry.
  channels.SetCellValue(1, 0, 3);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CONTROL_CHAN_GRP_TBL);
  EXPECT_EQ(list.Entries()[0].Row(), 0);
  EXPECT_EQ(list.Entries()[0].Column(), 0);
}

TEST_F(ControlChanGrp, GroupCountsOutsideTheTableAbandonTheDecode) {
  for (int count : {0, 17, 31}) {
    BYTES image = group_record({"ALL"}, 0);
    image[2] = static_cast<std::uint8_t>(count);
    // The abort state lives outside the record and outlasts a decode, so it is cleared before each
    // count; otherwise the first abort would satisfy the later checks too.
    clear_decode_abort();
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    EXPECT_TRUE(decode_aborted()) << "count " << count;
  }
  clear_decode_abort();
}

TEST_F(ControlChanGrp, CopyKeepsTheReservedNibble) {
  C_CODEPLUG other_doc;
  other_doc.header.SetVersion(15);
  C_CONTROL_CHAN_GRP other{&other_doc.context};
  const BYTES golden = group_record({"ALL", "NORTH", "SOUTH"}, 2, 9);
  C_CURSOR cursor(golden.data(), golden.size());
  other.Decode(cursor);
  // Differs from the 9 in the source, so the check after the copy shows which nibble survived.
  record.ccg_reserved.SetValue(3);
  copy_record(record, other);
  EXPECT_EQ(record.group_count.GetValue(), 3);
  EXPECT_EQ(record.ccg_current_row.GetValue(), 2);
  EXPECT_EQ(record.ccg_reserved.GetValue(), 3);
  EXPECT_EQ(record.table.GetCellText(2, 1), "SOUTH");
  // Copied cells belong to the document of the destination, not to that of the source.
  EXPECT_EQ(record.table.Cell(2, 1)->Owner(), owner);
  record.RemoveOptional();
  EXPECT_EQ(record.table.GetRowCount(), 0);
  EXPECT_EQ(record.FindItem(FIELD::CONTROL_CHAN_GRP_TBL), &record.table);
  EXPECT_EQ(record.FindItem(WORKING_COPY::CCG_COUNT), &record.group_count);
  EXPECT_EQ(record.FindItem(FIELD::CCG_ALIAS), nullptr);
}

TEST_F(ControlChanGrp, NewRecordHoldsTheGroupAll) {
  EXPECT_EQ(record.group_count.GetValue(), 1);
  EXPECT_EQ(record.table.GetCellText(0, 1), "ALL");
  // Length, id, count and nibble byte, one row of 15 and the checksum: 4 + 15 + 1 = 20.
  EXPECT_EQ(record.Size(true), 20);
  EXPECT_EQ(hex(Encoded()), hex(group_record({"ALL"}, 0)));
}

TEST_F(ControlChanGrp, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = group_record({"ALL", "NORTH"}, 1);
  // The damaged places are the length, the id, the count, the nibble byte and the index of the
  // first row. A result above 0 proves that some of the damage reached the abort path.
  const int aborted = decode_damaged(golden, 0, {0, 1, 2, 3, 4}, [&](C_CURSOR& c) { record.Decode(c); });
  EXPECT_GT(aborted, 0);
}

}  // namespace
