// Records 0x8F, 0x89 (short and long form), 0x90 and, inside 0x8F from version 15, 0xC4; and the
// access authorisation record 0x8A.

#include <gtest/gtest.h>

#include "records/access_authorisation.h"
#include "records/control_channel_data.h"
#include "support/damage.h"
#include "support/image_builder.h"
#include "support/record_coding.h"
#include "support/rule_fixture.h"

namespace {

// Short form with two bytes per row: the flags of columns 0 and 1 are the top bits 0x80 and 0x40,
// and the channels are 0x64 = 100 and 0xC8 = 200.
BYTES list_short() { return short_record(0x89, {2, 0x80, 0x64, 0x40, 0xC8}); }
// The same two channels in the long form. Two bytes holding 5 and 300 follow the count, and each
// row gains a third byte. In row 0 the 0x04 of the first byte is group 1 in column 3; the low
// nibble of the third byte belongs to column 4 and the high nibble to column 5.
BYTES list_long() { return long_record(0x89, {2, 0x15, 0x2C, 0x84, 0x64, 0x01, 0x44, 0xC8, 0x10}); }
BYTES plan_record() {
  // One row of 2 + 4 + 4 bytes after the count makes 11 data bytes. A long record adds a length of
  // two bytes, the id and two closing bytes, 16 in all.
  return long_record(0x90, C_IMAGE_BUILDER().u8(1).u16(7).u32(403012500).u32(410000000).data());
}
BYTES groups_record() {
  // 0x10 makes group 1 current. The rows of list_long name group 1, which is what lets the version
  // 15 image pass validation.
  return short_record(0xC4, C_IMAGE_BUILDER().u8(2).u8(0x10).u8(0).text("ALL", 14).u8(1).text("NORTH", 14).data());
}

// Record 0x8F at offset 0 followed by its lists as the version writes them.
BYTES image_at(int version) {
  const bool v15 = version >= 15;
  const BYTES list = v15 ? list_long() : list_short();
  // The record itself ends at 12: length, id, one byte, four offsets of two bytes and the
  // checksum. The lists follow without gaps, at 12, 26 and 42 for version 15 and at 12 and 20 for
  // version 13.
  const int at_89 = 12;
  const int at_90 = at_89 + static_cast<int>(list.size());
  const int at_c4 = at_90 + static_cast<int>(plan_record().size());
  C_IMAGE_BUILDER b;
  b.u8(10).u8(0x8F).u8(0x5A);
  b.u16(stored_offset(at_89, version)).u16(stored_offset(at_90, version));
  // An offset of 0 means that there is no such list, so it is written as a plain 0 and does not go
  // through stored_offset.
  b.u16(v15 ? stored_offset(at_c4, version) : 0).u16(0);
  // Has to come before the lists are appended, because the checksum covers bytes 0 to 10 of this
  // record and not the lists behind it.
  b.ck8_from(0);
  b.bytes(list).bytes(plan_record());
  if (v15) b.bytes(groups_record());
  return b.data();
}

// Decodes and encodes the whole record with its nested lists. SetUp registers the record's own
// tables, so that the rule linking the current group to the channels sees the decoded rows. The
// version is left to the tests, since it decides the form of the list and whether groups exist.
class ControlChannelData : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, record.channel_list.table);
    copy.Add(FIELD::CONTROL_CHAN_GRP_TBL, record.groups.table);
    copy.Add(WORKING_COPY::CCG_COUNT, record.groups.group_count);
  }

  void DecodeAt(int version, const BYTES& image) {
    doc.header.SetVersion(version);
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    // The lists are reached through the offsets, yet the cursor must end right behind the record
    // at 12 and not behind the last list.
    EXPECT_EQ(cursor.Position(), 12u);
  }

  BYTES EncodedFor(int target) { return encode_record_for(record, target); }

  C_CONTROL_CHANNEL_DATA record{owner};
};

TEST_F(ControlChannelData, DecodesAndEncodesVersion15) {
  const BYTES golden = image_at(15);
  DecodeAt(15, golden);
  EXPECT_EQ(record.byte2.GetValue(), 0x5A);
  const C_CONTROL_CHANNEL_LIST_TABLE& channels = record.channel_list.table;
  ASSERT_EQ(channels.GetRowCount(), 2);
  EXPECT_EQ(channels.GetCellValue(0, 0), 1);
  EXPECT_EQ(channels.GetCellValue(0, 2), 100);
  EXPECT_EQ(channels.GetCellValue(0, 3), 1);
  EXPECT_EQ(channels.GetCellValue(0, 4), 1);
  EXPECT_EQ(channels.GetCellValue(1, 1), 1);
  EXPECT_EQ(channels.GetCellValue(1, 5), 1);
  // Both values share the two bytes 0x152C = 5420: the upper 6 bits give 5 and the lower 10 give
  // 300.
  EXPECT_EQ(record.channel_list.value6.GetValue(), 5);
  EXPECT_EQ(record.channel_list.value10.GetValue(), 300);
  EXPECT_EQ(record.frequency_plan.table.GetCellValue(0, 1), 403012500);
  EXPECT_EQ(record.groups.table.GetCellText(1, 1), "NORTH");
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_EQ(hex(EncodedFor(15)), hex(golden));
}

TEST_F(ControlChannelData, DecodesAndEncodesVersion13) {
  // Plants a name that the image does not contain, so any write to the groups during a version 13
  // decode would show.
  record.groups.table.SetCellText("KEPT", 0, 1);
  const BYTES golden = image_at(13);
  DecodeAt(13, golden);
  EXPECT_EQ(record.channel_list.table.GetRowCount(), 2);
  EXPECT_EQ(record.channel_list.table.GetCellValue(1, 2), 200);
  EXPECT_EQ(record.channel_list.table.GetCellValue(0, 3), 0) << "no group columns below 15";
  EXPECT_EQ(record.groups.table.GetCellText(0, 1), "KEPT") << "0xC4 is not touched below 15";
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(hex(EncodedFor(13)), hex(golden));
}

TEST_F(ControlChannelData, ControlChannelListFormsFollowTheTarget) {
  DecodeAt(15, image_at(15));
  C_CONTROL_CHANNEL_LIST& list = record.channel_list;
  // With false the size leaves out the length and checksum bytes: 8 - 2 = 6 in the short form and
  // 14 - 4 = 10 in the long one.
  EXPECT_EQ(list.SizeForVersion(13, true), 8);
  EXPECT_EQ(list.SizeForVersion(13, false), 6);
  EXPECT_EQ(list.SizeForVersion(15, true), 14);
  EXPECT_EQ(list.SizeForVersion(15, false), 10);
  BYTES short_form(8, 0);
  C_CURSOR at13(short_form.data(), short_form.size());
  // The document stays at version 15, so the form has to come from the argument. At 13 the group
  // columns and the values 5 and 300 are dropped, and the bytes equal list_short.
  list.EncodeForVersion(at13, 13);
  EXPECT_EQ(hex(short_form), hex(list_short()));
  BYTES long_form(14, 0);
  C_CURSOR at15(long_form.data(), long_form.size());
  list.EncodeForVersion(at15, 15);
  EXPECT_EQ(hex(long_form), hex(list_long()));
  EXPECT_EQ(long_form[4], 0x15);
  EXPECT_EQ(long_form[5], 0x2C) << "5 * 1024 + 300 = 5420";
}

TEST_F(ControlChannelData, SizesCountOnlyTheListsThatAreWritten) {
  doc.header.SetVersion(15);
  C_CONTROL_CHANNEL_LIST_TABLE& channels = record.channel_list.table;
  // A new record already has one row in each list, so one insertion gives 2 channels and two
  // appended groups give 3.
  ASSERT_EQ(channels.InsertRow(-1), 1);
  channels.SetCellValue(2, 1, 2);
  record.frequency_plan.table.SetCellValue(450000000, 0, 1);
  ASSERT_EQ(record.groups.table.AppendRow(), 1);
  ASSERT_EQ(record.groups.table.AppendRow(), 1);
  // 12 for the record, 3 + 1 + 2 * 2 = 8 for the short list and 16 for the plan.
  EXPECT_EQ(record.SizeForVersion(13, true), 36) << "lists of 2, 1 and 3 rows; no groups below 15";
  // The groups take 3 + 2 + 3 * 15 = 50 bytes.
  EXPECT_EQ(record.SizeForVersion(15, true), 12 + 14 + 16 + 50);
  EXPECT_EQ(record.SizeForVersion(13, false), 10);
  // Groups held at target 13 are not written, and bytes 7 and 8 are 0.
  const BYTES at13 = EncodedFor(13);
  EXPECT_EQ(at13.size(), 36u);
  // The length byte still counts the record alone, id and 9 data bytes, although the lists follow
  // it in the same buffer.
  EXPECT_EQ(at13[0], 10);
  EXPECT_EQ(at13[7], 0);
  EXPECT_EQ(at13[8], 0);
  EXPECT_EQ(at13[11], ck8(BYTES(at13.begin(), at13.begin() + 11))) << "the checksum covers the patched offsets";
}

TEST_F(ControlChannelData, EmptyListsAreWrittenAsOffsetZero) {
  doc.header.SetVersion(15);
  record.channel_list.table.DeleteAllRows();
  record.groups.table.DeleteAllRows();
  // Brings the presence of the offsets in line with the tables: the two emptied lists lose theirs,
  // while the plan keeps its row and its offset.
  record.AddOptional();
  EXPECT_FALSE(record.offset_89.IsPresent());
  EXPECT_FALSE(record.offset_c4.IsPresent());
  EXPECT_TRUE(record.offset_90.IsPresent());
  const BYTES bytes = EncodedFor(15);
  EXPECT_EQ(bytes.size(), 12u + 16u);
  EXPECT_EQ(bytes[3], 0);
  EXPECT_EQ(bytes[4], 0);
  // The plan is a long record, so its id comes third, after the two length bytes.
  EXPECT_EQ(bytes[12 + 2], 0x90) << "the plan directly follows the record";
}

TEST_F(ControlChannelData, AbsentListsAreEmptiedOnDecode) {
  // Both values stand for a missing list. The bytes of the lists stay in the image, but no offset
  // leads to them any more.
  for (int absent : {0, 0xFFFF}) {
    // Makes sure the table has rows before each pass, as the pass with 0 leaves it empty and the
    // pass with 0xFFFF would otherwise prove nothing.
    record.channel_list.table.InsertRow(-1);
    BYTES image = image_at(15);
    image[3] = static_cast<std::uint8_t>(absent >> 8);
    image[4] = static_cast<std::uint8_t>(absent);
    image[7] = static_cast<std::uint8_t>(absent >> 8);
    image[8] = static_cast<std::uint8_t>(absent);
    // Recomputed over the 11 bytes before it, so that the changed offsets are the one difference
    // under test.
    image[11] = ck8(BYTES(image.begin(), image.begin() + 11));
    DecodeAt(15, image);
    EXPECT_EQ(record.channel_list.table.GetRowCount(), 0);
    EXPECT_EQ(record.groups.table.GetRowCount(), 0);
    EXPECT_EQ(record.frequency_plan.table.GetRowCount(), 1);
    EXPECT_EQ(record.Validate(false, nullptr), 1) << "absent lists take no part";
  }
}

TEST_F(ControlChannelData, ListCountsAreChecked) {
  doc.header.SetVersion(13);
  struct CASE {
    BYTES image;
    bool aborts;
    int valid;
  };
  // All 202 bytes for 101 rows are supplied, so the abort comes from the count and not from
  // missing data. The last case is the reverse: an acceptable count of 3 with the bytes of a
  // single row.
  C_IMAGE_BUILDER rows101;
  rows101.u8(101);
  rows101.zeros(202);
  const CASE cases[] = {
      {short_record(0x89, {0}), false, 0},
      {short_record(0x89, {1, 0x00, 0x05}), false, 1},
      {short_record(0x89, rows101.data()), true, 0},
      {short_record(0x89, {3, 0x00, 0x05}), true, 0},
  };
  for (const CASE& c : cases) {
    clear_decode_abort();
    C_CURSOR cursor(c.image.data(), c.image.size());
    record.channel_list.Decode(cursor);
    EXPECT_EQ(decode_aborted(), c.aborts) << hex(c.image);
    // After an abort validity is not looked at, so the valid member has no effect in the aborting
    // cases. A count of 0 shows the difference: it decodes, but fails validation.
    if (!c.aborts) {
      EXPECT_EQ(record.channel_list.Validate(false, nullptr), c.valid) << hex(c.image);
    }
  }
  clear_decode_abort();
}

TEST_F(ControlChannelData, CopyTakesTheListsWithTheirCounts) {
  C_CODEPLUG other_doc;
  other_doc.header.SetVersion(15);
  C_CONTROL_CHANNEL_DATA other{&other_doc.context};
  const BYTES golden = image_at(15);
  C_CURSOR cursor(golden.data(), golden.size());
  other.Decode(cursor);
  doc.header.SetVersion(15);
  // Empties the lists first, so the copy has to create the rows itself and not just overwrite
  // existing ones.
  record.RemoveOptional();
  EXPECT_EQ(record.channel_list.table.GetRowCount(), 0);
  EXPECT_EQ(record.groups.table.GetRowCount(), 0);
  copy_record(record, other);
  EXPECT_EQ(record.channel_list.table.GetRowCount(), 2);
  EXPECT_EQ(record.channel_list.row_count.GetValue(), 2);
  EXPECT_EQ(record.groups.table.GetRowCount(), 2);
  EXPECT_EQ(record.channel_list.value10.GetValue(), 300);
  // The cells must belong to this document, because the source document is a local of the test and
  // ends with it.
  EXPECT_EQ(record.channel_list.table.Cell(0, 2)->Owner(), owner);
  EXPECT_EQ(hex(EncodedFor(15)), hex(golden));
  EXPECT_EQ(record.FindItem(FIELD::CONTROL_CHANNEL_LIST), &record.channel_list.table);
  // Two field numbers lead to the same table.
  EXPECT_EQ(record.FindItem(FIELD::CONTROL_CHANNEL_LIST_4), &record.channel_list.table);
  EXPECT_EQ(record.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN), &record.frequency_plan.table);
  EXPECT_EQ(record.FindItem(FIELD::CONTROL_CHAN_GRP_TBL), &record.groups.table);
  EXPECT_EQ(record.FindItem(WORKING_COPY::CCG_COUNT), &record.groups.group_count);
}

TEST_F(ControlChannelData, DamagedImagesDecodeOrFailCleanly) {
  for (int version : {13, 15}) {
    doc.header.SetVersion(version);
    const BYTES golden = image_at(version);
    // Places 0 to 8 hit the length, the id and the offsets of the lists. 12 starts the channel
    // list in both versions, 20 the plan at version 13, and 26 and 42 the plan and the groups at
    // version 15.
    const std::vector<std::size_t> places = {0, 1, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 20, 21, 26, 27, 28, 29, 42, 43, 44};
    const int aborted = decode_damaged(golden, 0, places, [&](C_CURSOR& c) { record.Decode(c); });
    EXPECT_GT(aborted, 0);
  }
}

// --- record 0x8A ----------------------------------------------------------------------------------

class AccessAuthorisation : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    copy.Add(FIELD::ACCESS_AUTHORISATION, record.table);
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, networks);
    // Rows count from 0, so four of them are needed for network 3, which the images below refer
    // to, to exist.
    networks.Fill({{1, 0, 9, 9}, {1, 0, 9, 9}, {1, 0, 9, 9}, {1, 0, 9, 9}});
  }
  BYTES Encoded() {
    BYTES out(static_cast<std::size_t>(record.Size(true)), 0);
    C_CURSOR cursor(out.data(), out.size());
    record.Encode(cursor);
    EXPECT_EQ(cursor.Position(), out.size());
    return out;
  }

  C_BYTE_PARAM network_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  // Stands in for the network table that the rules look up in the working copy. It takes the
  // address of network_count, which is therefore declared first.
  C_STUB_TABLE networks{owner, &network_count, FIELD::NETWORK_PROGRAMMER_DATA,
                        {FIELD::NETWORK_DATA_TYPE, FIELD::NETWORK_DATA_OPERATOR, FIELD::NETWORK_DATA_LA,
                         FIELD::NETWORK_DATA_LZ}};
  C_ACCESS_AUTHORISATION record{owner};
};

TEST_F(AccessAuthorisation, EmptyListIsFourBytes) {
  // Length 2 for the id and the count, the id 0x8A, a count of 0 and the checksum. Unlike the
  // channel list, this list may be empty and still be valid.
  EXPECT_EQ(hex(Encoded()), "028a0037");
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(AccessAuthorisation, RowsAreTwoBytes) {
  // (class 1, network 3, identity 100) and (2, 3, 100)
  const BYTES golden = short_record(0x8A, {2, 0x4C, 0x64, 0x8C, 0x64});
  C_CURSOR cursor(golden.data(), golden.size());
  record.Decode(cursor);
  ASSERT_FALSE(decode_aborted());
  ASSERT_EQ(record.table.GetRowCount(), 2);
  EXPECT_EQ(record.table.GetCellValue(0, 0), 1);
  // 0x4C is 01 0011 00 in bits: class 1 in the top two and network 3 in the next four. The
  // identity 100 is the byte 0x64.
  EXPECT_EQ(record.table.GetCellValue(0, 1), 3);
  EXPECT_EQ(record.table.GetCellValue(1, 0), 2);
  EXPECT_EQ(record.table.GetCellValue(1, 2), 100);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_EQ(hex(Encoded()), hex(golden));
  // A repeated key is listed at the row's cells.
  record.table.SetCellValue(1, 1, 0);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  // Both rows now read (1, 3, 100), and two rows of three cells make the 6 entries.
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::ACCESS_AUTHORISATION);
}

TEST_F(AccessAuthorisation, FullListIsOneHundredBytes) {
  record.row_count.SetValue(0);
  for (int r = 0; r < 48; ++r) {
    ASSERT_EQ(record.table.InsertRow(-1), 1);
    // A different identity in each row keeps the keys distinct while the list fills up.
    record.table.SetCellValue(r, r, 2);
  }
  const BYTES bytes = Encoded();
  EXPECT_EQ(bytes.size(), 100u);
  // Id, count and 48 rows of two bytes: 1 + 1 + 96 = 98.
  EXPECT_EQ(bytes[0], 98);
  // Drops earlier messages, so that the one checked below must come from the refused 49th row.
  presenter.shown.clear();
  EXPECT_EQ(record.table.InsertRow(-1), 0);
  EXPECT_EQ(LastBoxMessage(), 114);
}

TEST_F(AccessAuthorisation, ADamagedChecksumLeavesTheRecordValid) {
  BYTES image = short_record(0x8A, {1, 0x4C, 0x64});
  // Flipping all bits guarantees a wrong checksum. The decode still delivers the row, so a
  // mismatch here does not discard the data.
  image.back() ^= 0xFF;
  C_CURSOR cursor(image.data(), image.size());
  record.Decode(cursor);
  EXPECT_EQ(record.table.GetRowCount(), 1);
  EXPECT_EQ(record.table.GetCellValue(0, 2), 100);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(AccessAuthorisation, CountsBeyondTheListAbandonTheDecode) {
  C_IMAGE_BUILDER rows;
  // One more than the 48 rows the list can hold, with all 98 bytes present, so the count alone
  // causes the abort.
  rows.u8(49);
  rows.zeros(98);
  const BYTES image = short_record(0x8A, rows.data());
  C_CURSOR cursor(image.data(), image.size());
  record.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
  // Resets the abort left by the decode above before the damaged images are tried.
  clear_decode_abort();
  const int aborted = decode_damaged(short_record(0x8A, {2, 0x4C, 0x64, 0x8C, 0x64}), 0, {0, 1, 2},
                                     [&](C_CURSOR& c) { record.Decode(c); });
  EXPECT_GT(aborted, 0);
}

TEST_F(AccessAuthorisation, CopyTakesTheList) {
  C_ACCESS_AUTHORISATION other{owner};
  const BYTES golden = short_record(0x8A, {1, 0x4C, 0x64});
  C_CURSOR cursor(golden.data(), golden.size());
  other.Decode(cursor);
  copy_record(record, other);
  EXPECT_EQ(record.row_count.GetValue(), 1);
  EXPECT_EQ(hex(Encoded()), hex(golden));
  record.RemoveOptional();
  EXPECT_EQ(record.table.GetRowCount(), 0);
  EXPECT_EQ(record.FindItem(FIELD::ACCESS_AUTHORISATION), &record.table);
}

}  // namespace
