// Record 0x83 with its sub-records 0x94 and 0x95, laid out by hand at the version cuts 4, 5, 6
// and 13.

#include <gtest/gtest.h>

#include "params/status.h"
#include "records/network_params.h"
#include "support/damage.h"
#include "support/image_builder.h"
#include "support/record_coding.h"
#include "support/rule_fixture.h"

namespace {

// Bytes 7 to 55 of record 0x83.
BYTES middle() {
  // These 49 bytes are the same at each version used here; what varies is the four bytes before
  // them and the two behind. ExpectMiddle reads the values back, so change both together.
  C_IMAGE_BUILDER b;
  b.bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // NC1/NC2/NV/NX1/NX2, continuous and time shared
  b.bytes({11, 12});                         // NZ1, NZ2
  b.bytes({13, 14, 15, 16, 17});             // ND1, ND2, NE, NI, NR
  b.u16(206);                                // NT
  b.u8(18);                                  // NW
  b.bytes({30, 19, 40, 35, 20, 50, 9, 21, 8, 60, 110});  // TA TB TC TD TI TJ TN TP TS TT TW
  b.u8(4);                                   // dialling plan
  b.u32(403012500).u32(410000000);           // receive and transmit base frequencies
  b.u16(25).u16(100).u16(900);               // channel number offset, lowest and highest channel
  b.u8(0x8B);  // ANN_EMERGENCY_SCHEME 1, IGNORE_LAB 0, AUDIO_PATH 1, SYNCH_PATTERN 1, REGISTRATION 1
  // From the top bit down, 0xAD is 1 0 1 0 1 10 1: SPACING takes two bits and gives 2, the other
  // fields take one each.
  b.u8(0xAD);  // item 55 1, PSTN 0, PABX7 1, PABX5 0, FLEXIBLE 1, SPACING 2, SHORT_ADDRESSING 1
  // In bits 0x63 is 0 110001 1, and the six in the middle are the limit, 49.
  b.u8(0x63);  // item 61 0, TSC_ABB_DIAL_LIMIT 49, item 60 1
  return b.data();
}

// A body of 22 bytes makes a record of 25 with length, type and checksum. That puts 0x94 at 59 +
// 25 = 84 when both sub-records are present.
BYTES voting_body() {
  return {0x64, 0x72, 0x31, 0x32, 0x20, 0x07, 0x45, 0x10, 0x03, 0x00, 0x64, 0x03,
          0xFF, 0xAB, 0x9C, 0x11, 0x22, 0x01, 0x02, 0x03, 0x04, 0x05};
}

// Record 0x94 with two networks: (1, 3, 9, 4) and (0, 100, 4, 2).
BYTES programmer_record() { return short_record(0x94, {2, 1, 3, 9, 4, 0, 100, 4, 2}); }

// A whole image: record 0x83 at offset 0, then 0x95 (from version 5) and 0x94 (from version 6),
// with the offsets stored as the version stores them.
BYTES image_at(int version, int offset_94_value = 84, int offset_95_value = 59) {
  C_IMAGE_BUILDER record;
  // The length byte counts what follows the type, checksum included: 57 for a record of 59 bytes.
  record.u8(57).u8(0x83).u8(7);
  // Bytes 3 to 6 change meaning at version 6: four network items before it, then the offset of
  // 0x94 and two single-byte items.
  if (version < 6) {
    record.bytes({1, 2, 4, 3});  // NETWORK_TYPE, NETWORK_OPERATOR_ID_H, LENGTH_OF_AREA, LENGTH_OF_ZONE
  } else {
    record.u16(stored_offset(offset_94_value, version)).u8(0x21).u8(0x22);
  }
  record.bytes(middle());
  // Bytes 56 and 57 are two separate items before version 5 and the offset of 0x95 from then on.
  if (version < 5) {
    record.u8(0x33).u8(0x44);
  } else {
    record.u16(stored_offset(offset_95_value, version));
  }
  // The checksum covers the bytes from 0 on, so it has to come after the offsets.
  record.ck8_from(0);
  BYTES image = record.data();
  // 0x95 goes in before 0x94 whatever offsets are given, so the caller must pass matching ones: 59
  // and 84 with both records, or 59 for 0x94 when 0x95 is left out. An offset of 0 leaves that
  // sub-record out of the image.
  if (version >= 5 && offset_95_value != 0) {
    const BYTES voting = short_record(0x95, voting_body());
    image.insert(image.end(), voting.begin(), voting.end());
  }
  if (version >= 6 && offset_94_value != 0) {
    const BYTES networks = programmer_record();
    image.insert(image.end(), networks.begin(), networks.end());
  }
  return image;
}

class NetworkParams : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    // Puts the record's own items into copy, each under its own field. This can be done here
    // because the record member is built before SetUp runs. The network list is added on its own
    // below.
    for (C_PARAM* item : std::initializer_list<C_PARAM*>{
             &record.network_type, &record.network_operator_id_h, &record.length_of_area, &record.length_of_zone,
             &record.lowest_channel_number, &record.highest_channel_number, &record.network_dialling_plan,
             &record.voting.fpp, &record.voting.mep, &record.voting.lowest_system_channel_no,
             &record.voting.highest_system_channel_no}) {
      copy.Add(item->GetField(), *item);
    }
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, record.programmer_data.table);
  }

  void DecodeAt(int version, const BYTES& image) {
    // The version decides the layout, so it has to be set before Decode. A failing ASSERT leaves
    // only this helper; the test that called it goes on.
    doc.header.SetVersion(version);
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(cursor.Position(), 59u) << "the cursor ends behind the record's checksum";
  }

  BYTES Encoded() { return encode_record(record); }

  void ExpectMiddle() {
    EXPECT_EQ(record.nc1_continuous.GetValue(), 1);
    EXPECT_EQ(record.nx2_time_shared.GetValue(), 10);
    EXPECT_EQ(record.nr.GetValue(), 17);
    EXPECT_EQ(record.nt.GetValue(), 206);
    EXPECT_EQ(record.nw.GetValue(), 18);
    EXPECT_EQ(record.ta.GetValue(), 30);
    EXPECT_EQ(record.tw.GetValue(), 110);
    EXPECT_EQ(record.network_dialling_plan.GetValue(), 4);
    EXPECT_EQ(record.rx_base_freq.GetValue(), 403012500);
    EXPECT_EQ(record.tx_base_freq.GetValue(), 410000000);
    EXPECT_EQ(record.channel_no_offset.GetValue(), 25);
    EXPECT_EQ(record.lowest_channel_number.GetValue(), 100);
    EXPECT_EQ(record.highest_channel_number.GetValue(), 900);
    // Same order as the expected array, from the first field of byte 0x8B to the last of 0x63. The
    // two are compared by index, so a new flag needs an entry at the same place in both.
    const int flags[] = {record.ann_emergency_scheme.GetValue(), record.ignore_lab_subfield.GetValue(),
                         record.audio_path.GetValue(),           record.synch_pattern_type.GetValue(),
                         record.registration_on_powerup.GetValue(), record.item55.GetValue(),
                         record.pstn_3_dd.GetValue(),            record.pabx_7_leading.GetValue(),
                         record.pabx_5_leading.GetValue(),       record.flexible_channel_plan.GetValue(),
                         record.channel_spacing.GetValue(),      record.short_addressing_pabx_calls.GetValue(),
                         record.item61.GetValue(),               record.tsc_abb_dial_limit.GetValue(),
                         record.item60.GetValue()};
    const int expected[] = {1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 2, 1, 0, 49, 1};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(flags[i], expected[i]) << "flag " << i;
  }

  C_NETWORK_PARAMS record{owner};
};

TEST_F(NetworkParams, NewRecordCountsBothSubRecordsPresent) {
  EXPECT_TRUE(record.offset_94.IsPresent());
  EXPECT_TRUE(record.offset_95.IsPresent());
  EXPECT_EQ(record.ta.GetValue(), 20);
  EXPECT_EQ(record.rx_base_freq.GetValue(), 403000000);
  EXPECT_EQ(record.programmer_data.table.GetRowCount(), 1) << "the network list starts with one row";
  EXPECT_EQ(record.Size(false), 57);
  // Whole records are counted here: 59 for 0x83, 25 for 0x95 and 8 for a list of one row, which is
  // length, type, count, four row bytes and checksum.
  EXPECT_EQ(record.Size(true), 59 + 25 + 8);
  const BYTES bytes = Encoded();
  EXPECT_EQ(bytes[0], 57);
  EXPECT_EQ(bytes[59 + 1], 0x95) << "0x95 is written directly behind 0x83";
  EXPECT_EQ(bytes[84 + 1], 0x94) << "and 0x94 behind 0x95";
}

TEST_F(NetworkParams, DecodesAndEncodesVersion13) {
  const BYTES golden = image_at(13);
  DecodeAt(13, golden);
  EXPECT_EQ(record.item3.GetValue(), 7);
  EXPECT_EQ(record.item9.GetValue(), 0x21);
  EXPECT_EQ(record.item10.GetValue(), 0x22);
  ExpectMiddle();
  EXPECT_EQ(record.offset_94.GetValue(), 84);
  EXPECT_EQ(record.offset_95.GetValue(), 59);
  const C_NETWORK_PROGRAMMER_DATA_TABLE& networks = record.programmer_data.table;
  ASSERT_EQ(networks.GetRowCount(), 2);
  EXPECT_EQ(networks.GetCellValue(1, 0), 0);
  EXPECT_EQ(networks.GetCellValue(1, 1), 100);
  EXPECT_EQ(networks.GetCellValue(0, 2), 9);
  EXPECT_EQ(record.voting.tl.GetValue(), 320);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(record.Check(true), 1);
  // 59 + 25 + 12 = 96 bytes. The offsets already have the form that Encode writes, so the image
  // must come back byte for byte.
  EXPECT_EQ(record.Size(true), static_cast<int>(golden.size()));
  EXPECT_EQ(hex(Encoded()), hex(golden));
}

TEST_F(NetworkParams, DecodesVersion6WithTheNetworkListFirst) {
  const BYTES golden = image_at(6);
  DecodeAt(6, golden);
  ExpectMiddle();
  EXPECT_EQ(record.programmer_data.table.GetRowCount(), 2);
  EXPECT_EQ(record.voting.mep.GetValue(), 6);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  // Written again: record 0x83 with the offsets in the form of the current layout, 0x95 in its
  // version-10 layout (tested with its record), and the network list as it was.
  const BYTES again = Encoded();
  // The length is asserted first because the slices below reach to byte 84 and beyond. Bytes 59 to
  // 83, the rewritten 0x95, are not compared.
  ASSERT_EQ(again.size(), golden.size());
  const BYTES current = image_at(13);
  EXPECT_EQ(hex(BYTES(again.begin(), again.begin() + 59)), hex(BYTES(current.begin(), current.begin() + 59)));
  EXPECT_EQ(hex(BYTES(again.begin() + 84, again.end())), hex(programmer_record()));
}

TEST_F(NetworkParams, Version5KeepsTheNetworkItemsAndLeavesTheNetworkList) {
  // The arguments are value, row, column, so row 0 gets type 1 and operator 2. GetCellValue takes
  // row and column.
  record.programmer_data.table.SetCellValue(1, 0, 0);
  record.programmer_data.table.SetCellValue(2, 0, 1);
  const BYTES golden = image_at(5);
  DecodeAt(5, golden);
  EXPECT_EQ(record.network_type.GetValue(), 1);
  EXPECT_EQ(record.network_operator_id_h.GetValue(), 2);
  EXPECT_EQ(record.length_of_area.GetValue(), 4);
  EXPECT_EQ(record.length_of_zone.GetValue(), 3);
  EXPECT_EQ(record.programmer_data.table.GetRowCount(), 1);
  EXPECT_EQ(record.programmer_data.table.GetCellValue(0, 1), 2) << "the list is left as it was";
  EXPECT_EQ(record.voting.nvote.GetValue(), 16);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Size(true), 59 + 25);
  // Encode stores the 0x95 offset as for version 13 even when the header says 5, so bytes 56 and
  // 57 are replaced, high byte first. The checksum in byte 58 covers them and is computed last.
  BYTES expected = golden;
  expected[56] = static_cast<std::uint8_t>(stored_offset(59, 13) >> 8);
  expected[57] = static_cast<std::uint8_t>(stored_offset(59, 13));
  expected[58] = ck8(BYTES(expected.begin(), expected.begin() + 58));
  const BYTES again = Encoded();
  ASSERT_EQ(again.size(), expected.size());
  EXPECT_EQ(hex(BYTES(again.begin(), again.begin() + 59)), hex(BYTES(expected.begin(), expected.begin() + 59)));
  EXPECT_EQ(again[60], 0x95);
}

TEST_F(NetworkParams, Version4KeepsTheVotingRecordOutOfItsWork) {
  // A marker value: nothing in a version-4 image leads to 0x95, so the 11 must survive the decode.
  record.voting.fpp.SetValue(11);
  const BYTES golden = image_at(4);
  DecodeAt(4, golden);
  EXPECT_EQ(record.item62.GetValue(), 0x33);
  EXPECT_EQ(record.item64.GetValue(), 0x44);
  EXPECT_EQ(record.voting.fpp.GetValue(), 11) << "0x95 keeps its content";
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_EQ(record.Size(true), 59);
  EXPECT_EQ(hex(Encoded()), hex(golden));
}

TEST_F(NetworkParams, AbsentSubRecords) {
  // A version-6 image without a network list: the list is emptied and the record is invalid.
  DecodeAt(6, image_at(6, 0));
  EXPECT_EQ(record.programmer_data.table.GetRowCount(), 0);
  EXPECT_FALSE(record.offset_94.IsPresent());
  EXPECT_EQ(record.Validate(false, nullptr), 0);
  EXPECT_EQ(record.Check(true), 0);
  EXPECT_EQ(record.Size(true), 59 + 25);
  EXPECT_EQ(static_cast<int>(Encoded().size()), 59 + 25);
  record.AddOptional();
  EXPECT_TRUE(record.offset_94.IsPresent());

  // A version-13 image without voting parameters: 0x95 keeps its values and takes no part.
  record.voting.fpp.SetValue(11);
  // Without 0x95 the network list moves up to offset 59, directly behind 0x83.
  DecodeAt(13, image_at(13, 59, 0));
  EXPECT_EQ(record.voting.fpp.GetValue(), 11);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(true), 1);
  record.AddOptional();
  EXPECT_FALSE(record.offset_95.IsPresent()) << "adding optional records leaves 0x95 alone";
  EXPECT_EQ(record.Size(true), 59 + 12);
  const BYTES bytes = Encoded();
  EXPECT_EQ(bytes[59 + 1], 0x94);
  // An absent sub-record is written as a plain 0 in its offset bytes.
  EXPECT_EQ(bytes[56], 0);
  EXPECT_EQ(bytes[57], 0);
}

TEST_F(NetworkParams, RemovingOptionalRecordsEmptiesTheNetworkList) {
  // The optional part is 0x94 alone, so 0x95 stays present through this call.
  record.RemoveOptional();
  EXPECT_FALSE(record.offset_94.IsPresent());
  EXPECT_TRUE(record.offset_95.IsPresent());
  EXPECT_EQ(record.programmer_data.table.GetRowCount(), 0);
  doc.header.SetVersion(5);
  record.AddOptional();
  EXPECT_FALSE(record.offset_94.IsPresent()) << "below version 6 there is no network list to add";
}

TEST_F(NetworkParams, NetworkListCountsAreChecked) {
  struct CASE {
    int count;
    bool aborts;
    int valid;
  };
  // Twelve rows are the limit. An empty list decodes but does not validate. The valid column is
  // read only where the decode does not abort.
  const CASE cases[] = {{0, false, 0}, {1, false, 1}, {12, false, 1}, {13, true, 0}, {255, true, 0}};
  for (const CASE& c : cases) {
    C_IMAGE_BUILDER rows;
    rows.u8(c.count);
    // At most 12 rows are written, so the counts 13 and 255 claim more rows than the image holds,
    // while the record still fits its one-byte length.
    for (int r = 0; r < c.count && r < 12; ++r) rows.bytes({1, 0, 0, 0});
    const BYTES image = short_record(0x94, rows.data());
    // The abort state outlasts a decode, so it is cleared before each case and again after the
    // loop.
    clear_decode_abort();
    C_CURSOR cursor(image.data(), image.size());
    record.programmer_data.Decode(cursor);
    EXPECT_EQ(decode_aborted(), c.aborts) << "count " << c.count;
    if (!c.aborts) {
      EXPECT_EQ(record.programmer_data.Validate(false, nullptr), c.valid) << "count " << c.count;
      EXPECT_EQ(cursor.Position(), image.size());
    }
  }
  clear_decode_abort();
}

TEST_F(NetworkParams, NetworkListValidationListsFailingCells) {
  DecodeAt(13, image_at(13));
  record.programmer_data.table.SetCellValue(5, 0, 1);  // operator 5 in a type-1 network
  record.programmer_data.table.SetCellValue(7, 1, 4);  // category 7
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  // The type of row 0 fails with its operator.
  ASSERT_EQ(list.Count(), 3);
  // Row and column of each entry, in the order listed. Row 0 fails twice because the rule ties its
  // type to its operator; row 1 fails on its category in column 4 alone.
  const int cells[3][2] = {{0, 0}, {0, 1}, {1, 4}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.Entries()[i].Field(), FIELD::NETWORK_PROGRAMMER_DATA);
    EXPECT_EQ(list.Entries()[i].Row(), cells[i][0]);
    EXPECT_EQ(list.Entries()[i].Column(), cells[i][1]);
  }
  EXPECT_EQ(record.Check(true), 0);
  // Sets the category of row 1 back to 0, which leaves only the rule between type and operator
  // broken. Until then the bad category made Check answer 0, ahead of the 4 for the rule.
  record.programmer_data.table.SetCellValue(0, 1, 4);
  EXPECT_EQ(record.Check(true), 4) << "a broken rule alone answers 4";
}

TEST_F(NetworkParams, CopyTakesTheItemsOfItsOwnVersion) {
  C_CODEPLUG other_doc;
  C_NETWORK_PARAMS other{&other_doc.context};
  other_doc.header.SetVersion(13);
  const BYTES golden = image_at(13);
  C_CURSOR cursor(golden.data(), golden.size());
  other.Decode(cursor);
  // A version-13 image does not store these two items. They are set by hand to differ from the
  // target, so that copying them would show.
  other.network_type.SetValue(0);
  other.length_of_area.SetValue(4);

  doc.header.SetVersion(13);
  record.network_type.SetValue(1);
  record.length_of_area.SetValue(8);
  copy_record(record, other);
  EXPECT_EQ(record.network_type.GetValue(), 1) << "from version 6 the network items stay";
  EXPECT_EQ(record.length_of_area.GetValue(), 8);
  EXPECT_EQ(record.programmer_data.table.GetRowCount(), 2);
  EXPECT_EQ(record.voting.tl.GetValue(), 320);
  EXPECT_EQ(record.nt.GetValue(), 206);
  // The copy must not change ownership: items and table cells still belong to the target's owner.
  EXPECT_EQ(record.rx_base_freq.Owner(), owner);
  EXPECT_EQ(record.programmer_data.table.Cell(0, 0)->Owner(), owner);
  EXPECT_EQ(hex(Encoded()), hex(golden));

  C_NETWORK_PARAMS old{owner};
  // The source document stays at version 13 while the target's goes to 5 and then 4, so it is the
  // target's version that decides what is copied.
  doc.header.SetVersion(5);
  old.programmer_data.table.SetCellValue(1, 0, 0);
  old.voting.tl.SetValue(50);
  copy_record(old, other);
  EXPECT_EQ(old.network_type.GetValue(), 0) << "below version 6 the network items are copied";
  EXPECT_EQ(old.programmer_data.table.GetRowCount(), 1) << "and the network list stays";
  EXPECT_EQ(old.voting.tl.GetValue(), 320);
  doc.header.SetVersion(4);
  old.voting.tl.SetValue(50);
  copy_record(old, other);
  EXPECT_EQ(old.voting.tl.GetValue(), 50) << "below version 5 the voting record stays";
}

TEST_F(NetworkParams, FindItemReachesTheSubRecords) {
  EXPECT_EQ(record.FindItem(FIELD::NETWORK_TYPE), &record.network_type);
  EXPECT_EQ(record.FindItem(FIELD::TSC_ABB_DIAL_LIMIT), &record.tsc_abb_dial_limit);
  // For the list the lookup answers with the whole table inside the sub-record.
  EXPECT_EQ(record.FindItem(FIELD::NETWORK_PROGRAMMER_DATA), &record.programmer_data.table);
  EXPECT_EQ(record.FindItem(FIELD::HIGHEST_SYSTEM_CHANNEL_NO), &record.voting.highest_system_channel_no);
  EXPECT_EQ(record.FindItem(NO_FIELD), nullptr);
  EXPECT_EQ(record.FindItem(FIELD::HOME_ZONE), nullptr);
}

TEST_F(NetworkParams, ChannelPlanAndRowCategories) {
  record.SetChannelPlan(12, 403000700, 410000600);
  EXPECT_EQ(record.channel_no_offset.GetValue(), 12);
  // Both results fit rounding to the nearest multiple of 1250: 403000700 lies 550 below 403001250
  // and goes up, 410000600 lies 600 above 410000000 and goes down.
  EXPECT_EQ(record.rx_base_freq.GetValue(), 403001250);
  EXPECT_EQ(record.tx_base_freq.GetValue(), 410000000);
  // The row comes first and the value second, the reverse of SetCellValue; the value lands in
  // column 4.
  record.programmer_data.SetRowCc(0, 3);
  EXPECT_EQ(record.programmer_data.GetRowCc(0), 3);
  EXPECT_EQ(record.programmer_data.table.GetCellValue(0, 4), 3);
}

TEST_F(NetworkParams, DamagedImagesDecodeOrFailCleanly) {
  for (int version : {4, 6, 13}) {
    const BYTES golden = image_at(version);
    doc.header.SetVersion(version);
    // Length, type, both offsets, the 0x95 type, the 0x94 type and count.
    const std::vector<std::size_t> places = {0, 1, 3, 4, 56, 57, 60, 85, 86};
    // At least one damaged image must abort the decode at each version. At version 4 bytes 3, 4,
    // 56 and 57 are single items, not offsets, and the image ends at 59, before the sub-record
    // places.
    const int aborted = decode_damaged(golden, 0, places, [&](C_CURSOR& c) { record.Decode(c); });
    EXPECT_GT(aborted, 0) << "version " << version;
  }
}

}  // namespace
