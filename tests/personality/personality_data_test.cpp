// Records 0x84 and 0xA4: the personality data with its four sub-records, read at every version
// cut (the older inline call-key numbers become the dedicated call list) and written in the
// layout of version 8 and later with the sub-records in the order 0xA4, 0x86, 0x9D, 0x91.

#include <gtest/gtest.h>

#include "params/field_info.h"
#include "params/status.h"
#include "personality/mpt_personality_data.h"
#include "personality/own_group_numbers.h"
#include "records/radio_family.h"
#include "support/codeplug_state.h"
#include "support/damage.h"
#include "support/numbering_items.h"

namespace {

class PersonalityData : public C_RECORD_FIXTURE {
 protected:
  // Family and plan are set before each test because limits and validation depend on them. The
  // source lets a lookup by field find the items of the record under test.
  PersonalityData() {
    C_RADIO_FAMILY::Set(2);
    bench.plan.SetValue(1);
    bench.AddSource([this](int field) { return record.FindItem(field); });
  }
  C_MPT_PERSONALITY_DATA record{o};
};

// Bytes 2 to 47 of a record with distinct values.
BYTES numbers_and_flags(const std::string& emergency_number = "999") {
  // The record's length and type come before these 46 bytes, so data index n is record byte n + 2.
  // The prefix is stored less 200: 10 stands for 210.
  return C_IMAGE_BUILDER()
      .text("HELLO", 10)
      .u8(3)                   // prompt language
      .u8(10)                  // own prefix 210
      .u16(2100)               // own fleet, individual
      .u16(50)                 // own unit
      .u16(89)                 // highest unit in the fleet
      .u16(25)                 // lowest callable unit
      .u16(60)                 // highest callable unit
      .u16(2101)               // own fleet, group
      .u8(99)                  // highest group
      .u8(0xA5)                // byte 27: emergency, inter-prefix, group, PABX
      .u8(0x28)                // byte 28: call in absence, status-related text
      .u8(0x9B)                // byte 29: low power, oacsu 1, external alarm, acoustic, call button
      .u8(0x77)                // reserved byte
      .u8(0x66)                // byte 31: ring tone 3, alarm mode 0, enhanced 1, backlight 2
      .u8(7)                   // emergency delay
      .text(emergency_number, 14)
      .u8(9)                   // call button delay
      .data();
}

TEST_F(PersonalityData, NewRecordIsWrittenWithItsSubRecords) {
  EXPECT_EQ(record.initial_text_string.GetText(), "MPT");
  EXPECT_EQ(record.radio_prompt_language.GetValue(), 9);
  EXPECT_EQ(record.own_prefix.GetValue(), 200);
  EXPECT_EQ(record.dedicated_call_key.table.GetRowCount(), 0);
  // The 0x84 record takes 2 + 66 + 1 = 69 bytes, so 0xA4 starts at 69. An empty 0xA4 record is 4
  // bytes long, which puts 0x91 at 73. Offsets are stored with 651 added, and 0 means that there
  // is no such sub-record.
  const BYTES data = short_record(0x84, C_IMAGE_BUILDER()
                                            .text("MPT", 10)
                                            .bytes({9, 0})
                                            .u16(2001)
                                            .u16(20)
                                            .u16(20)
                                            .u16(20)
                                            .u16(20)
                                            .u16(2001)
                                            .bytes({90, 0, 0, 0x81, 0, 0x04, 0})
                                            .zeros(14)
                                            .u8(0)
                                            .u16(69 + 651)  // 0xA4
                                            .zeros(12)
                                            .u16(73 + 651)  // 0x91
                                            .u16(0)         // no status texts
                                            .u16(0)         // no address book
                                            .data());
  ASSERT_EQ(data.size(), 69u);
  const BYTES expected = C_IMAGE_BUILDER()
                             .bytes(data)
                             .bytes(short_record(0xA4, {0}))
                             .bytes(new_call_options_image(73))
                             .data();
  EXPECT_EQ(hex(encode_record_for(record, 13)), hex(expected));
  // Two less than the 69 bytes of the 0x84 record alone. The sub-records are not counted here,
  // whereas DecodedTreeReadsBack asks for the size with them.
  EXPECT_EQ(record.SizeForVersion(13, false), 67);
}

TEST_F(PersonalityData, DecodesTheVersion8Layout) {
  // from version 8 itself, where the layout begins (version 7 is the next test's)
  for (int version : {8, 15}) {
    SCOPED_TRACE(version);
    bench.doc.header.SetVersion(version);
    // The offset is built for the version in hand, since its stored form depends on it. The
    // reserved bytes get values other than zero to show further down that they are dropped.
    const BYTES image =
        C_IMAGE_BUILDER()
            .bytes(short_record(0x84, C_IMAGE_BUILDER()
                                          .bytes(numbers_and_flags())
                                          .u16(stored_offset(69, version))
                                          .bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})  // not kept
                                          .u16(0)
                                          .u16(0)
                                          .u16(0)
                                          .data()))
            .bytes(short_record(0xA4, C_IMAGE_BUILDER().u8(1).u8(5).text("123#", 14).data()))
            .data();
    // 69 is the end of the 0x84 record. The 0xA4 record behind it is found through the offset at
    // byte 48.
    decode_record(record, image, 0, 69);
    EXPECT_EQ(record.initial_text_string.GetText(), "HELLO");
    EXPECT_EQ(record.own_prefix.GetValue(), 210);
    EXPECT_EQ(record.own_unit_number.GetValue(), 50);
    EXPECT_EQ(record.highest_group_number.GetValue(), 99);
    EXPECT_EQ(record.emergency_calls_enabled.GetValue(), 1);
    EXPECT_EQ(record.broadcast_calls_enabled.GetValue(), 0);
    EXPECT_EQ(record.pabx_calls_enabled.GetValue(), 1);
    EXPECT_EQ(record.call_in_absence_enable.GetValue(), 1);
    EXPECT_EQ(record.oacsu_imitate_enable.GetValue(), 1);
    // Byte 31 is 0x66, binary 01100110: the top three bits give ring tone 3, bit 3 gives alarm
    // mode 0 and the lowest two bits give backlight 2.
    EXPECT_EQ(record.telephone_ring_tone.GetValue(), 3);
    EXPECT_EQ(record.display_backlight_mode.GetValue(), 2);
    // The alarm is joined from bit 3 of byte 29, set in 0x9B, and bit 3 of byte 31, clear in 0x66.
    EXPECT_EQ(record.external_alarm.GetValue(), 2);  // enabled with mode 0
    EXPECT_EQ(record.dedicated_call_key.table.GetRowCount(), 1);
    EXPECT_EQ(record.dedicated_call_key.table.GetCellText(0, 1), "123#");
    EXPECT_EQ(record.Validate(false, nullptr), 1);

    // written back: the twelve reserved bytes as zeros, no bodies for the absent sub-records
    record.offset_91.SetValue(0);
    const BYTES bytes = encode_record_for(record, 13);
    for (int i = 50; i <= 61; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 0) << i;
    // An 0xA4 record is 4 bytes and 15 for each row, one for the delay and 14 for the number.
    EXPECT_EQ(bytes.size(), 69u + 4u + 15u);
  }
}

TEST_F(PersonalityData, Version7CallKeysBecomeTheDedicatedCallList) {
  bench.doc.header.SetVersion(7);
  BYTES items = numbers_and_flags("  999");
  // The layout is 69 bytes long here too: the 14 characters of the call key's number fill the
  // place where version 8 has the 0xA4 offset and twelve reserved bytes, 2 + 12.
  const BYTES image = short_record(0x84, C_IMAGE_BUILDER()
                                             .bytes(items)
                                             .text("", 14)  // the call key's number
                                             .u16(0)
                                             .u16(0)
                                             .u16(0)
                                             .data());
  BYTES damaged_checksum = image;
  // The decode below must succeed although the last byte is now wrong.
  damaged_checksum.back() ^= 0x55;  // not kept up to date in these images
  decode_record(record, damaged_checksum);
  // Row 0 comes from the emergency number and row 1 from the call key. An empty number still makes
  // a row, and the leading spaces are taken off in the list.
  ASSERT_EQ(record.dedicated_call_key.table.GetRowCount(), 2);
  EXPECT_EQ(record.dedicated_call_key.entry_count.GetValue(), 2);
  EXPECT_EQ(record.dedicated_call_key.table.GetCellText(0, 1), "999");
  EXPECT_EQ(record.dedicated_call_key.table.GetCellText(1, 1), "");
  EXPECT_EQ(record.dedicated_call_key.table.GetCellValue(0, 0), 8);
  // The rows came from the inline numbers, not from an 0xA4 record.
  EXPECT_EQ(record.offset_a4.GetValue(), 0);
  // the spaces stay in the inline number, which its class refuses
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::EMERGENCY_CALL_BUTTON_NO);

  // written in the version-8 layout with an 0xA4 record
  record.AddOptional();
  // Must follow AddOptional, which gives the sub-records their offsets. Clearing this one keeps
  // the call options out of the image.
  record.offset_91.SetValue(0);
  const BYTES bytes = encode_record_for(record, 13);
  EXPECT_EQ(bytes[48] * 256 + bytes[49], 69 + 651);
  // The 0xA4 record starts at 69 with its length, so its type is at 70 and its row count at 71.
  EXPECT_EQ(bytes[70], 0xA4);
  EXPECT_EQ(bytes[71], 2);
}

TEST_F(PersonalityData, TheOldestLayoutsHoldTheOwnGroupsInPlaceOfTheCallOptions) {
  bench.doc.header.SetVersion(1);
  // The offset at byte 62, which leads to the call options in later layouts, leads to an own
  // groups record here.
  const BYTES image =
      C_IMAGE_BUILDER()
          .bytes(short_record(0x84, C_IMAGE_BUILDER()
                                        .bytes(numbers_and_flags())
                                        .text("", 14)
                                        .u16(69)  // below version 8 offsets are image offsets
                                        .u16(0)
                                        .u16(0)
                                        .data()))
          .bytes(short_record(0x85, {1, 0x85, 0x88, 0x34, 0x05}))  // one group, no names
          .data();
  decode_record(record, image, 0, 69);
  C_OWN_GROUP_NUMBERS& groups = record.call_options.own_group_numbers;
  ASSERT_EQ(groups.table.GetRowCount(), 1);
  // The row bytes 0x88 0x34 hold 2100 = 0x834 under a set top bit.
  EXPECT_EQ(groups.table.GetCellValue(0, 5), 2100);
  EXPECT_EQ(record.dedicated_call_key.table.GetRowCount(), 2);

  // written back, the own groups stand where the call options would
  record.AddOptional();
  // With no 0xA4 record in between, the own groups come directly behind the main record at 69.
  record.offset_a4.SetValue(0);
  const BYTES bytes = encode_record_for(record, 13);
  // The offset is stored high byte first with 651 added, so 720 gives position 69.
  const std::size_t at = static_cast<std::size_t>((bytes[62] << 8 | bytes[63]) - 651);
  EXPECT_EQ(at, 69u);
  EXPECT_EQ(bytes[at + 1], 0x85);
}

TEST_F(PersonalityData, ExternalAlarmJoinsTwoBits) {
  // The one alarm value is written as two bits: 0 clears both, 1 sets both, and 2 sets enable with
  // mode 0. This is the reverse of what the version 8 test reads.
  const struct {
    int alarm, enable, mode;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 0}};
  for (const auto& c : cases) {
    record.external_alarm.SetValue(c.alarm);
    const BYTES bytes = encode_record_for(record, 13);
    EXPECT_EQ((bytes[29] >> 3) & 1, c.enable);
    EXPECT_EQ((bytes[31] >> 3) & 1, c.mode);
  }
}

TEST_F(PersonalityData, SubRecordBodiesFollowInTheirOrder) {
  // One status text and one reserved address book entry are enough to have both sub-records
  // written.
  ASSERT_EQ(record.text_related_status.table.InsertRow(-1), 1);
  record.address_book.max_number_of_entries.SetValue(1);
  const BYTES bytes = encode_record_for(record, 13);
  // Reads a two-byte offset, high byte first, and takes off the added 651 to get an image
  // position.
  const auto at = [&](int place) { return (bytes[static_cast<std::size_t>(place)] << 8 | bytes[static_cast<std::size_t>(place) + 1]) - 651; };
  // The offset of 0x91 stands before those of 0x86 and 0x9D, but its body comes last, so offsets
  // in the order of their fields do not rise.
  const int a4 = at(48), c91 = at(62), c86 = at(64), c9d = at(66);
  EXPECT_EQ(a4, 69);
  EXPECT_EQ(c86, 73);
  // The 0x86 record with one text is 34 bytes long and the 0x9D record with one entry 37, which
  // gives 73, 107 and 144 for the last three bodies.
  EXPECT_EQ(c9d, 73 + 34);
  EXPECT_EQ(c91, 73 + 34 + 37);
  // 0x86 and 0x9D are long records with the type behind two length bytes, while 0x91 is a short
  // one with the type behind a single length byte.
  EXPECT_EQ(bytes[static_cast<std::size_t>(c86) + 2], 0x86);
  EXPECT_EQ(bytes[static_cast<std::size_t>(c9d) + 2], 0x9D);
  EXPECT_EQ(bytes[static_cast<std::size_t>(c91) + 1], 0x91);

  // an empty address book with no reserved entries and no status texts are not written
  C_MPT_PERSONALITY_DATA empty(o);
  empty.AddOptional();
  // AddOptional gives no offset to an address book that has nothing to write.
  EXPECT_FALSE(empty.offset_9d.IsPresent());
  const BYTES plain = encode_record_for(empty, 13);
  EXPECT_EQ(plain[64], 0);
  EXPECT_EQ(plain[66], 0);
}

TEST_F(PersonalityData, DecodedTreeReadsBack) {
  ASSERT_EQ(record.text_related_status.table.InsertRow(-1), 1);
  record.text_related_status.table.SetCellText("STATUS", 0, 0);
  record.address_book.max_number_of_entries.SetValue(2);
  ASSERT_EQ(record.dedicated_call_key.table.AppendRow(), 1);
  record.call_options.tgg.SetValue(17);
  const BYTES bytes = encode_record_for(record, 15);
  // Decoding takes the version from the document that owns the record, so the second document must
  // be set to the version the bytes were written in.
  C_CODEPLUG other;
  other.header.SetVersion(15);
  C_MPT_PERSONALITY_DATA back(&other.context);
  decode_record(back, bytes, 0, 69);
  EXPECT_EQ(back.text_related_status.table.GetCellText(0, 0), "STATUS");
  // No row was filled in before writing: the two reserved entries alone come back as two rows.
  EXPECT_EQ(back.address_book.table.GetRowCount(), 2);
  EXPECT_EQ(back.dedicated_call_key.table.GetRowCount(), 1);
  EXPECT_EQ(back.call_options.tgg.GetValue(), 17);
  EXPECT_EQ(back.SizeForVersion(15, true), static_cast<int>(bytes.size()));
}

TEST_F(PersonalityData, AnnouncedPlanValidatesTheViews) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  record.highest_unit_numb_in_fleet.SetValue(50);  // numbers of no fleet type
  bench.plan.SetValue(4);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  // Other errors may be listed as well, so the loop looks for this one field and does not rely on
  // its place in the list.
  bool type_listed = false;
  for (const C_ERROR_ENTRY& e : list.Entries()) type_listed |= e.Field() == FIELD::ANN_FLEET_TYPE;
  EXPECT_TRUE(type_listed);
  EXPECT_EQ(record.Check(false), 0);

  // at version 5 the stored numbers are tested whatever the plan
  bench.doc.header.SetVersion(5);
  // The entries from plan 4 must go, or the loop below would find the old ANN_FLEET_TYPE error.
  list.Clear();
  // The result does not matter here, only that no error is listed under the announced field
  // although the plan is still 4.
  record.Validate(false, &list);
  for (const C_ERROR_ENTRY& e : list.Entries()) EXPECT_NE(e.Field(), FIELD::ANN_FLEET_TYPE);
}

TEST_F(PersonalityData, DecodeSetsTheAddressBookLimitByFamily) {
  C_FIELD_INFO_GUARD entry(FIELD::MAX_NUMBER_OF_ENTRIES);
  // Belongs to the same document as the records decoded below, so their decode also changes the
  // limit of this item.
  C_BYTE_PARAM edited(o, FIELD::MAX_NUMBER_OF_ENTRIES, 0, 100, 1, 0xFF, 0);
  entry->edit_item = &edited;
  const BYTES bytes = encode_record_for(record, 13);
  // Family 2 comes second, so the limit must also rise again from 16 to 100 and not only fall.
  for (int family : {1, 2}) {
    C_RADIO_FAMILY::Set(family);
    C_MPT_PERSONALITY_DATA r(o);
    decode_record(r, bytes, 0, 69);
    const int limit = family == 1 ? 16 : 100;
    EXPECT_EQ(r.address_book.max_number_of_entries.GetMax(), limit);
    EXPECT_EQ(edited.GetMax(), limit);
  }
}

// A radio read decodes into the reference document and may still be abandoned: the edited
// document's item keeps its limit until the read is taken, and the copy then carries it.
TEST_F(PersonalityData, DecodeOfAnotherDocumentLeavesTheEditedLimit) {
  C_FIELD_INFO_GUARD entry(FIELD::MAX_NUMBER_OF_ENTRIES);
  C_CODEPLUG edited_document;
  // Here the edited item belongs to a document other than the one decoded into, in contrast to the
  // test before.
  C_MPT_PERSONALITY_DATA edited(&edited_document.context);
  entry->edit_item = &edited.address_book.max_number_of_entries;
  const int before = edited.address_book.max_number_of_entries.GetMax();
  // If the limit were 16 already, the checks below could not tell a changed limit from an
  // untouched one.
  ASSERT_NE(before, 16);
  const BYTES bytes = encode_record_for(record, 13);
  C_RADIO_FAMILY::Set(1);
  C_MPT_PERSONALITY_DATA read(o);
  decode_record(read, bytes, 0, 69);
  EXPECT_EQ(read.address_book.max_number_of_entries.GetMax(), 16);
  EXPECT_EQ(edited.address_book.max_number_of_entries.GetMax(), before);
  // Copying carries the limit along with the value, so this is the step at which the edited
  // document gets 16.
  copy_record(edited, read);
  EXPECT_EQ(edited.address_book.max_number_of_entries.GetMax(), 16);
}

TEST_F(PersonalityData, CopyLeavesTheViewsAndTakesTheSubRecords) {
  record.own_unit_number.SetValue(77);
  record.call_options.tgi.SetValue(9);
  ASSERT_EQ(record.dedicated_call_key.table.AppendRow(), 1);
  C_CODEPLUG other;
  C_MPT_PERSONALITY_DATA copy(&other.context);
  copy_record(copy, record);
  EXPECT_EQ(copy.own_unit_number.GetValue(), 77);
  EXPECT_EQ(copy.call_options.tgi.GetValue(), 9);
  EXPECT_EQ(copy.dedicated_call_key.table.GetRowCount(), 1);
  // The copied items stay with the document of the copy and do not take over the owner of the
  // source.
  EXPECT_EQ(copy.own_unit_number.Owner(), &other.context);
}

// Several fields can lead to one item, such as the two names of the low power switch, and the
// search goes down into the sub-records and their lists.
TEST_F(PersonalityData, FindsTheItemsOfItsFieldsAndAliases) {
  EXPECT_EQ(record.FindItem(FIELD::MPT1327_OWN_PREFIX), &record.own_prefix);
  EXPECT_EQ(record.FindItem(FIELD::ANN_OWN_IDENT), &record.own_fleet_individual_number);
  EXPECT_EQ(record.FindItem(FIELD::TX_POWER_LEVEL), &record.low_power_dispatcher);
  EXPECT_EQ(record.FindItem(FIELD::ANN_FLEET_TYPE), &record.ann_fleet_type);
  EXPECT_EQ(record.FindItem(FIELD::DEDICATED_CALL_NUMBER_TABLE), &record.dedicated_call_key.table);
  EXPECT_EQ(record.FindItem(FIELD::ADDRESS_BOOK), &record.address_book.table);
  EXPECT_EQ(record.FindItem(FIELD::TEXT_RELATED_STATUS), &record.text_related_status.table);
  EXPECT_EQ(record.FindItem(FIELD::OWN_GROUP_ALIAS_SIZE), &record.call_options.own_group_numbers.table.alias_size);
  EXPECT_EQ(record.FindItem(FIELD::IDLE_FREE_TEXT_MESSAGE), &record.call_options.radio_options.idle_free_text_message);
  // Items without a field of their own carry NO_FIELD, so a search for it must not hand out one of
  // them.
  EXPECT_EQ(record.FindItem(NO_FIELD), nullptr);
}

TEST_F(PersonalityData, DedicatedCallListHoldsSixRows) {
  // Six rows of 15 bytes with length, type, count and checksum make 94 bytes.
  const BYTES six = short_record(0xA4, C_IMAGE_BUILDER().u8(6).zeros(6 * 15).data());
  C_DEDICATED_CALL_KEY key(o);
  decode_record(key, six);
  EXPECT_EQ(key.table.GetRowCount(), 6);
  EXPECT_EQ(key.Size(true), static_cast<int>(six.size()));
  EXPECT_EQ(hex(encode_record(key)), hex(six));
  // The seven rows are complete, so it is the count above six that ends the decode, not a lack of
  // bytes.
  const BYTES seven = short_record(0xA4, C_IMAGE_BUILDER().u8(7).zeros(7 * 15).data());
  C_DEDICATED_CALL_KEY damaged(o);
  C_CURSOR cursor(seven.data(), seven.size());
  damaged.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
}

TEST_F(PersonalityData, DamagedImagesDecodeOrFailCleanly) {
  // The three filled lists put all four sub-records into the image, so damage to any of the
  // offsets has something to hit.
  ASSERT_EQ(record.text_related_status.table.InsertRow(-1), 1);
  record.address_book.max_number_of_entries.SetValue(1);
  ASSERT_EQ(record.dedicated_call_key.table.AppendRow(), 1);
  const BYTES golden = encode_record_for(record, 13);
  // The damaged places are the head of the main record, the four offsets at 48, 62, 64 and 66, and
  // the length, type and row count of the 0xA4 record at 69.
  const int aborted = decode_damaged(golden, 0, {0, 1, 48, 49, 62, 63, 64, 65, 66, 67, 69, 70, 71},
                                     [&](C_CURSOR& cursor) {
                                       C_MPT_PERSONALITY_DATA r(o);
                                       r.Decode(cursor);
                                     });
  EXPECT_GT(aborted, 0);
}

}  // namespace
