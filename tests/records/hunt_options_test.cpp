// Record 0x88 with its sub-records 0x96, 0x8F and 0x8A, laid out by hand at the version cuts 1,
// 4, 5, 12 and 13.

#include <gtest/gtest.h>

#include "params/status.h"
#include "records/hunt_options.h"
#include "support/damage.h"
#include "support/image_builder.h"
#include "support/record_coding.h"
#include "support/rule_fixture.h"

namespace {

// Builds images of record 0x88 byte by byte, decodes them into a C_HUNT_OPTIONS and checks the
// items, the results of Validate and Check, and the bytes written back. image_at turns a LAYOUT
// and a version into an image, and DecodeAt puts that version into the document's header before
// decoding, because the header decides which items the bytes go to. EncodedFor then writes the
// record as it stands. One record and one document serve a whole test, so an item that a decode
// passes over still holds what an earlier step gave it, and several tests rely on that.
struct LAYOUT {
  int byte2, byte3, word4;  // word4: the registration info up to version 4
  bool with_96, with_8f, with_8a;
};

// Record 0x88 at offset 0 and its sub-records behind it: 0x96 without lists, 0x8F with a control
// channel (home, channel 5) and a plan row (or, up to version 1, the bare control channel list),
// and 0x8A with one row (class 1, network 1, identity 100).
BYTES image_at(int version, const LAYOUT& layout) {
  // The length byte counts neither itself nor the checksum: the type, a word, seven data bytes and
  // another word make 12, so the record takes 14 bytes.
  const BYTES record_96 = C_IMAGE_BUILDER().u8(12).u8(0x96).u16(0).bytes({1, 2, 3, 4, 5, 6, 7}).u16(0).ck8_from(0).data();
  const BYTES list = short_record(0x89, {1, 0x40, 0x05});
  const BYTES plan = long_record(0x90, C_IMAGE_BUILDER().u8(1).u16(7).u32(403012500).u32(410000000).data());
  const BYTES access = short_record(0x8A, {1, 0x44, 0x64});
  const bool has_96 = version >= 5 && layout.with_96;
  // The main record takes 13 bytes, its length of 11 plus the length byte and the checksum, so the
  // first sub-record starts here. An offset of 0 stands for a sub-record that is left out.
  int at = 13;
  const int at_96 = has_96 ? at : 0;
  if (has_96) at += static_cast<int>(record_96.size());
  const int at_8f = layout.with_8f ? at : 0;
  BYTES channel_data;
  if (layout.with_8f && version <= 1) {
    // At this version the offset leads straight to the 0x89 record, with no 0x8F around it and no
    // 0x90 behind it.
    channel_data = list;
  } else if (layout.with_8f) {
    // 0x8F takes 12 bytes: length, type, one plain byte, four offsets and the checksum. Behind a
    // 0x96 it starts at 27, which puts 0x89 at 39 and, six bytes on, 0x90 at 45.
    const int at_89 = at_8f + 12;
    const int at_90 = at_89 + static_cast<int>(list.size());
    C_IMAGE_BUILDER b;
    b.u8(10).u8(0x8F).u8(0).u16(stored_offset(at_89, version)).u16(stored_offset(at_90, version)).u16(0).u16(0);
    b.ck8_from(0).bytes(list).bytes(plan);
    channel_data = b.data();
  }
  at += static_cast<int>(channel_data.size());
  const int at_8a = layout.with_8a ? at : 0;

  C_IMAGE_BUILDER b;
  b.u8(11).u8(0x88).u8(layout.byte2).u8(layout.byte3);
  // The same two bytes are plain data up to version 4 and the 0x96 offset from 5. That is why
  // has_96 stays false below 5, whatever the layout asks for.
  b.u16(version <= 4 ? layout.word4 : stored_offset(at_96, version));
  b.u16(300);  // home zone
  b.u16(stored_offset(at_8f, version)).u16(stored_offset(at_8a, version));
  // The checksum goes in before the sub-records are appended, so it covers the twelve bytes of the
  // main record and nothing behind them.
  b.ck8_from(0);
  if (has_96) b.bytes(record_96);
  b.bytes(channel_data);
  if (layout.with_8a) b.bytes(access);
  return b.data();
}

// Version 6 and later: home network 1, preferential hunt 1, background bit 1, suppress 0 (bit 1);
// reserved C 5, background hunt 2.
const LAYOUT LAYOUT_13 = {0x17, 0x16, 0, true, true, true};

class HuntOptions : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    // Two rows make home network 1 a valid choice, while the 5 that a later test sets lies beyond
    // the list.
    networks.Fill({{1}, {1}});
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, networks);
    copy.Add(FIELD::HOME_NETWORK, record.home_network);
    copy.Add(FIELD::PREFERENTIAL_HUNT, record.preferential_hunt);
    copy.Add(FIELD::CONTROL_CHANNEL_LIST, record.control_channel_data.channel_list.table);
    copy.Add(FIELD::ACCESS_AUTHORISATION, record.access_authorisation.table);
    copy.Add(FIELD::PREFERENTIAL_NDD, record.block_96.preferential_ndd.table);
    copy.Add(FIELD::CONTROL_CHAN_GRP_TBL, record.control_channel_data.groups.table);
    copy.Add(WORKING_COPY::CCG_COUNT, record.control_channel_data.groups.group_count);
  }

  void DecodeAt(int version, const BYTES& image) {
    doc.header.SetVersion(version);
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    // Sub-records are reached through their offsets, yet the cursor has to end right behind the
    // main record, wherever those offsets led.
    EXPECT_EQ(cursor.Position(), 13u);
  }

  BYTES EncodedFor(int target) { return encode_record_for(record, target); }

  // Declared ahead of networks, which is given its address, since members are constructed in the
  // order of their declaration.
  C_BYTE_PARAM network_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_STUB_TABLE networks{owner, &network_count, FIELD::NETWORK_PROGRAMMER_DATA, {FIELD::NETWORK_DATA_TYPE}};
  C_HUNT_OPTIONS record{owner};
};

TEST_F(HuntOptions, NewRecordHoldsItsStartingValues) {
  EXPECT_EQ(record.length.GetValue(), 11);
  EXPECT_EQ(record.type.GetValue(), 0x88);
  EXPECT_TRUE(record.offset_96.IsPresent());
  EXPECT_TRUE(record.offset_8f.IsPresent());
  EXPECT_TRUE(record.offset_8a.IsPresent());
  for (C_NUMERIC_PARAM* item : std::initializer_list<C_NUMERIC_PARAM*>{
           &record.suppress_comprehensive_hunt, &record.hunt_reserved_a, &record.background_hunt_bit,
           &record.preferential_hunt, &record.home_network, &record.background_hunt, &record.registration_info,
           &record.home_zone}) {
    EXPECT_EQ(item->Held(), 0);
  }
  // Without sub-records the size leaves out the length byte and the checksum too, so it equals the
  // value of the length byte and not the 13 bytes in the image.
  EXPECT_EQ(record.SizeForVersion(13, false), 11);
}

TEST_F(HuntOptions, DecodesAndEncodesVersion13) {
  const BYTES golden = image_at(13, LAYOUT_13);
  DecodeAt(13, golden);
  // Byte 2 is 0x17: the high nibble is the home network, bits 3-2 the preferential hunt, bit 1 the
  // background bit, and the set bit 0 reads as suppress 0. Byte 3 is 0x16, with 5 in its upper six
  // bits and 2 in the lower two.
  EXPECT_EQ(record.home_network.GetValue(), 1);
  EXPECT_EQ(record.preferential_hunt.GetValue(), 1);
  EXPECT_EQ(record.background_hunt_bit.GetValue(), 1);
  EXPECT_EQ(record.suppress_comprehensive_hunt.GetValue(), 0);
  EXPECT_EQ(record.hunt_reserved_c.GetValue(), 5);
  EXPECT_EQ(record.background_hunt.GetValue(), 2);
  EXPECT_EQ(record.home_zone.GetValue(), 300);
  EXPECT_EQ(record.block_96.data7.GetValue(), 7);
  EXPECT_EQ(record.control_channel_data.channel_list.table.GetCellValue(0, 2), 5);
  EXPECT_EQ(record.control_channel_data.frequency_plan.table.GetCellValue(0, 0), 7);
  EXPECT_EQ(record.access_authorisation.table.GetCellValue(0, 2), 100);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_EQ(hex(EncodedFor(13)), hex(golden));
}

TEST_F(HuntOptions, SuppressIsStoredInverted) {
  DecodeAt(13, image_at(13, LAYOUT_13));
  // The decoded byte 2 is 0x17 with the item at 0, so setting the item has to clear bit 0 and
  // leave 0x16.
  record.suppress_comprehensive_hunt.SetValue(1);
  EXPECT_EQ(EncodedFor(13)[2] & 0x01, 0);
  record.suppress_comprehensive_hunt.SetValue(0);
  EXPECT_EQ(EncodedFor(13)[2] & 0x01, 1);
}

TEST_F(HuntOptions, Version12MovesTheBackgroundHuntBit) {
  const LAYOUT layout = {0x17, 0x14, 0, true, true, true};  // background hunt 0 in byte 3
  DecodeAt(12, image_at(12, layout));
  // Bit 1 of byte 2 is set in 0x17, and at version 12 it becomes the background hunt in place of
  // the 0 in byte 3.
  EXPECT_EQ(record.background_hunt.GetValue(), 1);
  EXPECT_EQ(record.background_hunt_bit.GetValue(), 0);
  // The items are written in their new places: 0x17 loses bit 1 and becomes 0x15, and 0x14 gains
  // the background hunt of 1 and becomes 0x15 as well.
  const BYTES bytes = EncodedFor(13);
  EXPECT_EQ(bytes[2], 0x15) << "bit 1 is clear";
  EXPECT_EQ(bytes[3], 0x15) << "the background hunt is in bits 1-0";
  // The versions on either side read the very same two bytes without the move, so it belongs to
  // version 12 alone.
  for (int version : {11, 13}) {
    DecodeAt(version, image_at(version, layout));
    EXPECT_EQ(record.background_hunt.GetValue(), 0) << "version " << version;
    EXPECT_EQ(record.background_hunt_bit.GetValue(), 1) << "version " << version;
  }
}

TEST_F(HuntOptions, OlderLayouts) {
  // Version 4: reserved bits and suppress in byte 2, the registration info in bytes 4-5, no 0x96.
  record.block_96.data1.SetValue(0x77);
  const BYTES v4 = image_at(4, {0xA5, 0x26, 0x1234, true, true, true});
  DecodeAt(4, v4);
  // 0xA5 shifted right by one is 0x52, and its low bit is the inverted suppress. Byte 3, 0x26,
  // splits into 9 in the upper six bits and 2 in the lower two.
  EXPECT_EQ(record.hunt_reserved_a.GetValue(), 0x52);
  EXPECT_EQ(record.suppress_comprehensive_hunt.GetValue(), 0);
  EXPECT_EQ(record.channel_voting_timer.GetValue(), 9);
  EXPECT_EQ(record.control_channel_category.GetValue(), 2);
  EXPECT_EQ(record.registration_info.GetValue(), 0x1234);
  EXPECT_EQ(record.block_96.data1.GetValue(), 0x77) << "no 0x96 is read up to version 4";
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  // The target is 13 but the document stays at 4, and the old layout is kept: an added 0x96 would
  // make the image 14 bytes longer. The comparison ends before byte 8, where the version-dependent
  // offsets begin.
  const BYTES again = EncodedFor(13);
  EXPECT_EQ(again.size(), v4.size());
  EXPECT_EQ(hex(BYTES(again.begin(), again.begin() + 8)), hex(BYTES(v4.begin(), v4.begin() + 8)));

  // Version 5: 0x96 is read, byte 3 still holds the voting timer and the category.
  const BYTES v5 = image_at(5, {0x97, 0x26, 0, true, true, true});
  DecodeAt(5, v5);
  EXPECT_EQ(record.hunt_reserved_b.GetValue(), 9);
  EXPECT_EQ(record.preferential_hunt.GetValue(), 1);
  EXPECT_EQ(record.channel_voting_timer.GetValue(), 9);
  // The image holds 1 here, so the 0x77 set at the start of the test shows that neither decode
  // touched the item.
  EXPECT_EQ(record.block_96.data1.GetValue(), 0x77) << "below version 7 the first data bytes keep their values";
  EXPECT_EQ(record.block_96.data4.GetValue(), 4);
}

TEST_F(HuntOptions, Version1HoldsABareControlChannelList) {
  const BYTES v1 = image_at(1, {0x01, 0x00, 0, false, true, false});
  DecodeAt(1, v1);
  EXPECT_EQ(record.control_channel_data.channel_list.table.GetRowCount(), 1);
  EXPECT_EQ(record.control_channel_data.channel_list.table.GetCellValue(0, 2), 5);
  EXPECT_EQ(record.control_channel_data.frequency_plan.table.GetRowCount(), 0);
  EXPECT_EQ(record.access_authorisation.table.GetRowCount(), 0);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  const BYTES again = EncodedFor(13);
  // The bare list survives a target of 13 because the document is still at version 1: six bytes of
  // 0x89 follow the main record, with no 0x8F written around them.
  EXPECT_EQ(again.size(), 13u + 6u);
  EXPECT_EQ(again[13 + 1], 0x89);
}

TEST_F(HuntOptions, AbsentSubRecordsEmptyTheirLists) {
  DecodeAt(13, image_at(13, LAYOUT_13));
  // The images from image_at carry a 0x96 without lists, so a row is put in by hand; otherwise the
  // count of 0 below would prove nothing.
  record.block_96.preferential_ndd.table.InsertRow(-1);
  DecodeAt(13, image_at(13, {0x07, 0x16, 0, false, false, false}));
  EXPECT_EQ(record.block_96.preferential_ndd.table.GetRowCount(), 0);
  EXPECT_EQ(record.control_channel_data.channel_list.table.GetRowCount(), 0);
  EXPECT_EQ(record.control_channel_data.frequency_plan.table.GetRowCount(), 0);
  EXPECT_EQ(record.access_authorisation.table.GetRowCount(), 0);
  // 0x8F is written at every version from 2, even with empty lists; an empty access list is not.
  record.AddOptional();
  EXPECT_TRUE(record.offset_8f.IsPresent());
  EXPECT_FALSE(record.offset_8a.IsPresent());
  EXPECT_FALSE(record.offset_96.IsPresent()) << "the 0x96 offset keeps its value";
  const BYTES bytes = EncodedFor(13);
  // The 12 bytes are a 0x8F whose lists are all absent. It follows the main record directly
  // because no 0x96 is written, and the two zero bytes at 10 and 11 are the 0x8A offset.
  EXPECT_EQ(bytes.size(), 13u + 12u);
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[11], 0);
  EXPECT_EQ(bytes[13 + 1], 0x8F);
}

TEST_F(HuntOptions, CheckTellsFailuresFromBrokenRules) {
  DecodeAt(13, image_at(13, LAYOUT_13));
  record.preferential_hunt.SetValue(2);  // no preferential network entry
  // Check tells the cases apart, 4 for a broken rule and 0 for a value that fails by itself,
  // whereas Validate answers 0 to both.
  EXPECT_EQ(record.Check(true), 4);
  EXPECT_EQ(record.Validate(false, nullptr), 0);
  record.preferential_hunt.SetValue(1);
  record.channel_voting_timer.SetValue(61);
  EXPECT_EQ(record.Check(true), 1) << "from version 6 the voting timer is not in the layout";
  // The preferential hunt is back at 1 by now, so this value alone accounts for the 0 and for the
  // single entry in the list. The voting timer of 61 adds none.
  record.background_hunt.SetValue(3);
  EXPECT_EQ(record.Check(true), 0);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::BACKGROUND_HUNT);
}

TEST_F(HuntOptions, HomeZoneIsCheckedWithoutItsMessage) {
  DecodeAt(13, image_at(13, LAYOUT_13));
  record.home_network.SetValue(5);  // beyond the network list
  // Boxes shown earlier are dropped, so that the loop below looks at those of this Check alone.
  presenter.shown.clear();
  EXPECT_EQ(record.Check(true), 4) << "the home network and the home zone break their rules";
  // The home zone breaks its rule as well, but no box may lead with it: the first field named has
  // to be the home network.
  for (const SHOWN_BOX& box : presenter.shown) {
    EXPECT_EQ(fields_named_in(box.text).front(), FIELD::HOME_NETWORK);
  }
}

TEST_F(HuntOptions, CopyTakesTheLayoutOfItsOwnVersion) {
  C_CODEPLUG other_doc;
  other_doc.header.SetVersion(13);
  C_HUNT_OPTIONS other{&other_doc.context};
  const BYTES golden = image_at(13, LAYOUT_13);
  C_CURSOR cursor(golden.data(), golden.size());
  other.Decode(cursor);
  // At version 13 this item is outside the layout, so its 33 shows whether a copy goes by the
  // layout or takes everything.
  other.channel_voting_timer.SetValue(33);

  doc.header.SetVersion(13);
  record.RemoveOptional();
  copy_record(record, other);
  EXPECT_EQ(record.home_network.GetValue(), 1);
  EXPECT_EQ(record.channel_voting_timer.GetValue(), 0) << "items outside the layout keep their values";
  EXPECT_EQ(record.block_96.data3.GetValue(), 3);
  EXPECT_EQ(record.access_authorisation.table.GetRowCount(), 1);
  // The values come from the other document, but the item must still belong to its own, or later
  // lookups would go to the wrong one.
  EXPECT_EQ(record.home_zone.Owner(), owner);
  EXPECT_EQ(hex(EncodedFor(13)), hex(golden));

  C_HUNT_OPTIONS old{owner};
  // The source's document remains at 13, so the results below follow from the version of the
  // destination: the voting timer is in its layout and is copied, while the home network of 1 is
  // not.
  doc.header.SetVersion(4);
  old.block_96.data3.SetValue(0x33);
  copy_record(old, other);
  EXPECT_EQ(old.block_96.data3.GetValue(), 0x33) << "up to version 4 there is no 0x96 to copy";
  EXPECT_EQ(old.channel_voting_timer.GetValue(), 33);
  EXPECT_EQ(old.home_network.GetValue(), 0);
}

TEST_F(HuntOptions, FindItemReachesEveryList) {
  EXPECT_EQ(record.FindItem(FIELD::BACKGROUND_HUNT), &record.background_hunt);
  EXPECT_EQ(record.FindItem(FIELD::HOME_ZONE), &record.home_zone);
  EXPECT_EQ(record.FindItem(FIELD::SUPPRESS_COMPREHENSIVE_HUNT), &record.suppress_comprehensive_hunt);
  EXPECT_EQ(record.FindItem(FIELD::DEALER_PROGRAMMER), &record.block_96.dealer_programmer.table);
  EXPECT_EQ(record.FindItem(FIELD::PREFERENTIAL_NDD), &record.block_96.preferential_ndd.table);
  // SetUp registers this table under CONTROL_CHANNEL_LIST, and the record also answers for it
  // under this second number.
  EXPECT_EQ(record.FindItem(FIELD::CONTROL_CHANNEL_LIST_4), &record.control_channel_data.channel_list.table);
  EXPECT_EQ(record.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN), &record.control_channel_data.frequency_plan.table);
  EXPECT_EQ(record.FindItem(FIELD::CONTROL_CHAN_GRP_TBL), &record.control_channel_data.groups.table);
  EXPECT_EQ(record.FindItem(FIELD::ACCESS_AUTHORISATION), &record.access_authorisation.table);
  EXPECT_EQ(record.FindItem(WORKING_COPY::CCG_COUNT), &record.control_channel_data.groups.group_count);
  EXPECT_EQ(record.FindItem(FIELD::NETWORK_TYPE), nullptr);
}

TEST_F(HuntOptions, DamagedImagesDecodeOrFailCleanly) {
  for (int version : {1, 4, 5, 13}) {
    doc.header.SetVersion(version);
    const BYTES golden = image_at(version, LAYOUT_13);
    // These places hit lengths, types and offsets. At version 13, for example, 4 and 5 are the
    // 0x96 offset, 27 and 28 the length and type of 0x8F, and 41 the row count of 0x89.
    const std::vector<std::size_t> places = {0, 1, 4, 5, 8, 9, 10, 11, 13, 14, 15, 16, 27, 28, 30, 31, 40, 41};
    const int aborted = decode_damaged(golden, 0, places, [&](C_CURSOR& c) { record.Decode(c); });
    // Some damage may still decode, so the test asks for at least one abandoned decode at each
    // version rather than for all of them.
    EXPECT_GT(aborted, 0) << "version " << version;
  }
}

}  // namespace
