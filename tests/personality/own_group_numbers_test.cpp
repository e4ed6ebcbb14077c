// Records 0x85 and 0xA6: the own group numbers with their names, read at every version cut and
// written with the names at the record's own alias size.

#include <gtest/gtest.h>

#include "params/status.h"
#include "personality/own_group_numbers.h"
#include "records/radio_family.h"
#include "support/damage.h"
#include "support/numbering_items.h"

namespace {

class OwnGroupNumbers : public C_RECORD_FIXTURE {
 protected:
  // Members are built before this body runs, so group and record exist when they are made known to
  // the bench. The source lets a lookup by field reach the items of the record under test.
  OwnGroupNumbers() {
    C_RADIO_FAMILY::Set(2);
    bench.plan.SetValue(1);
    bench.Add(FIELD::TWO_THREE_DIGIT_GROUP_DIAL, group);
    group.SetValue(1);
    bench.AddSource([this](int field) { return record.FindItem(field); });
  }
  // Three rows with distinct numbers.
  void Fill(C_OWN_GROUP_NUMBERS& r) {
    // The names have 5, 5 and 14 characters, so a short alias size cuts the last one and leaves
    // the others whole.
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE LONGER"};
    for (int i = 0; i < 3; ++i) {
      // ASSERT_EQ needs a void function and leaves only Fill, so after a failure here the calling
      // test still goes on.
      ASSERT_EQ(r.table.InsertRow(-1), 1);
      r.table.SetCellText(names[i], i, 0);
      // Only the first row has this flag set, which is why its first byte is 0x85 in filled_rows
      // while the others are 0x06 and 0x07.
      r.table.SetCellValue(i == 0 ? 1 : 0, i, 1);
      r.table.SetCellValue(205 + i, i, 2);
      r.table.SetCellValue(1, i, 3);
      r.table.SetCellValue(2100 + i, i, 5);
      r.table.SetCellValue(905 + i, i, 6);
    }
  }
  C_GROUP_DIAL_DIGITS_PARAM group{o, FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 0, 1, 1, 0x04, START_AT_MIN};
  C_OWN_GROUP_NUMBERS record{o};
};

// The row bytes of Fill's rows.
BYTES filled_rows() {
  // Four bytes a row. In the first byte, 0x85 is the flag of column 1 in bit 7 with 205 - 200 = 5
  // below it. The second and third bytes hold the number of column 5, 2100 = 0x834, under a set
  // top bit.
  return {0x85, 0x88, 0x34, 0x85, 0x06, 0x88, 0x35, 0x86, 0x07, 0x88, 0x36, 0x87};
}

TEST_F(OwnGroupNumbers, WrittenWithTheNamesBehind) {
  Fill(record);
  record.table.alias_size.SetValue(5);
  record.table.ApplyAliasLength(5);
  // The group record stores 18 + 651 as the offset of its names: they start at image position 18,
  // directly behind it.
  const BYTES expected =
      C_IMAGE_BUILDER()
          .bytes(short_record(0x85, C_IMAGE_BUILDER().u16(18 + 651).u8(3).bytes(filled_rows()).data()))
          .bytes(long_record(0xA6, C_IMAGE_BUILDER().u8(5).text("ALPHA", 5).text("BRAVO", 5).text("CHARL", 5).data()))
          .data();
  // The short record is 15 data bytes with length, type and checksum: 18. The long one is 16 data
  // bytes with two length bytes, a type and two closing bytes: 21. Its length of 17 counts the
  // type and the data.
  ASSERT_EQ(expected.size(), 18u + 21u);
  const BYTES bytes = encode_record_for(record, 13);
  EXPECT_EQ(hex(bytes), hex(expected));
  EXPECT_EQ(bytes[18] * 256 + bytes[19], 17) << "0xA6 with alias size 5 and 3 rows: 21 bytes, length 17";

  C_OWN_GROUP_NUMBERS back(o);
  // 0 and 18 bound the group record itself. The names behind it are reached through its offset.
  decode_record(back, expected, 0, 18);
  EXPECT_EQ(back.table.GetRowCount(), 3);
  EXPECT_EQ(back.table.alias_size.GetValue(), 5);
  EXPECT_EQ(back.table.GetCellText(2, 0), "CHARL");
  EXPECT_EQ(back.table.GetCellValue(1, 2), 206);
  EXPECT_EQ(back.table.GetCellValue(2, 6), 907);
  EXPECT_EQ(back.Validate(false, nullptr), 1);
  EXPECT_EQ(back.Check(false), 1);
  EXPECT_EQ(o->own_group_alias_skip, 1);
}

TEST_F(OwnGroupNumbers, Version12HasNoNames) {
  bench.doc.header.SetVersion(12);
  const BYTES image = short_record(0x85, C_IMAGE_BUILDER().u8(3).bytes(filled_rows()).data());
  // Cleared first, so that the 1 expected below must have been set by the decode.
  o->own_group_alias_skip = 0;
  decode_record(record, image);
  EXPECT_EQ(o->own_group_alias_skip, 1);
  EXPECT_EQ(record.table.GetRowCount(), 3);
  EXPECT_EQ(record.table.alias_size.GetValue(), 0);
  EXPECT_EQ(record.table.GetCellText(0, 0), "");
  // written at 12 or later the record gains the offset and a name record with no name bytes
  const BYTES bytes = encode_record_for(record, 12);
  // The name record is written even at alias size 0. Its single data byte is that size, and the
  // offset still points to position 18.
  EXPECT_EQ(hex(bytes), hex(C_IMAGE_BUILDER()
                                .bytes(short_record(0x85, C_IMAGE_BUILDER().u16(18 + 651).u8(3).bytes(filled_rows()).data()))
                                .bytes(long_record(0xA6, {0}))
                                .data()));
  // written below 12: the layout read here
  EXPECT_EQ(hex(encode_record_for(record, 11)), hex(image));
}

TEST_F(OwnGroupNumbers, AWrongNameRecordTypeEndsOnlyTheNames) {
  Fill(record);
  BYTES image = encode_record_for(record, 13);
  // The type of the long record follows its two length bytes. The rows were read before it, so
  // they stay, and the type item keeps 0xA6 and does not take over the wrong value.
  image[18 + 2] = 0xA7;
  C_OWN_GROUP_NUMBERS back(o);
  decode_record(back, image, 0, 18);
  EXPECT_EQ(back.table.GetRowCount(), 3);
  EXPECT_EQ(back.table.GetCellText(0, 0), "");
  EXPECT_EQ(back.alias.type.GetValue(), 0xA6);
}

TEST_F(OwnGroupNumbers, UntrustedCountsAndSizesAbandonTheDecode) {
  Fill(record);
  const BYTES good = encode_record_for(record, 13);
  BYTES long_names = good;
  // The alias size is the first data byte, behind two length bytes and the type.
  long_names[18 + 3] = 15;  // alias size above 14
  C_OWN_GROUP_NUMBERS a(o);
  C_CURSOR cursor(long_names.data(), long_names.size());
  a.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
  // The abort state stays set until it is cleared. Without this the second check would pass on the
  // abort of the first.
  clear_decode_abort();

  // a family-1 radio holds 16 groups
  C_RADIO_FAMILY::Set(1);
  // The record is consistent in itself, with 20 * 4 = 80 row bytes and no names, so only the count
  // of 20 against the limit of 16 can end the decode.
  const BYTES twenty = short_record(0x85, C_IMAGE_BUILDER().u16(0).u8(20).zeros(80).data());
  C_OWN_GROUP_NUMBERS b(o);
  C_CURSOR at(twenty.data(), twenty.size());
  b.Decode(at);
  EXPECT_TRUE(decode_aborted());
}

TEST_F(OwnGroupNumbers, FailingCellsAreListedUnderTheListsField) {
  Fill(record);
  record.table.SetCellText("BAD\x01", 1, 0);  // a name outside its character class
  // Plan 4 lists the errors under the announced field of the list. Back at plan 1 the same rows
  // are listed under OWN_GROUP_NUMBERS.
  bench.plan.SetValue(4);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_GE(list.Count(), 2);
  for (const C_ERROR_ENTRY& e : list.Entries()) EXPECT_EQ(e.Field(), FIELD::ANN_OWN_GROUP_NUMBERS);
  bench.plan.SetValue(1);
  list.Clear();
  EXPECT_EQ(record.Validate(false, &list), 0);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::OWN_GROUP_NUMBERS);
  // The cell has an entry of its own with its place in the list: row 1, column 0, where the bad
  // name was put.
  EXPECT_EQ(list.Entries()[1].Row(), 1);
  EXPECT_EQ(list.Entries()[1].Column(), 0);
  EXPECT_EQ(record.Check(false), 0);
}

TEST_F(OwnGroupNumbers, CopyTakesTheListAndItsAliasSize) {
  Fill(record);
  record.table.alias_size.SetValue(10);
  // The source has no offset now. If the copy took it over, its own offset would be absent too.
  record.alias_offset.SetValue(0);
  C_OWN_GROUP_NUMBERS copy(o);
  copy_record(copy, record);
  EXPECT_EQ(copy.table.GetRowCount(), 3);
  EXPECT_EQ(copy.table.alias_size.GetValue(), 10);
  EXPECT_TRUE(copy.alias_offset.IsPresent());  // the offset is not copied
  copy.RemoveOptional();
  EXPECT_EQ(copy.table.GetRowCount(), 0);
}

// Three personalities whose alias sizes differ: each writes and sizes its names at its own size,
// whichever one is being edited.
TEST_F(OwnGroupNumbers, EachRecordWritesItsOwnAliasSize) {
  C_OWN_GROUP_NUMBERS second(o), third(o);
  Fill(record);
  Fill(second);
  Fill(third);
  // The largest size, one that cuts the names, and none at all.
  record.table.alias_size.SetValue(14);
  second.table.alias_size.SetValue(4);
  third.table.alias_size.SetValue(0);
  for (C_OWN_GROUP_NUMBERS* r : {&record, &second, &third}) {
    const int size = r->table.alias_size.GetValue();
    const BYTES bytes = encode_record_for(*r, 15);
    // 6 is a name record without names: two length bytes, type, alias size and two closing bytes.
    // The totals are 66, 36 and 24 bytes for sizes 14, 4 and 0.
    EXPECT_EQ(bytes.size(), 18u + 6u + 3u * static_cast<std::size_t>(size)) << size;
    C_OWN_GROUP_NUMBERS back(o);
    decode_record(back, bytes, 0, 18);
    EXPECT_EQ(back.table.alias_size.GetValue(), size);
    // substr stops at the end of the text, so size 14 expects the whole BRAVO, size 4 expects BRAV
    // and size 0 an empty name.
    EXPECT_EQ(back.table.GetCellText(1, 0), std::string("BRAVO").substr(0, static_cast<std::size_t>(size)));
  }
}

TEST_F(OwnGroupNumbers, DamagedImagesDecodeOrFailCleanly) {
  Fill(record);
  const BYTES golden = encode_record_for(record, 13);
  // The damaged places are the head, offset and count of the group record, then the length, type
  // and alias size of the name record at 18.
  const int aborted = decode_damaged(golden, 0, {0, 1, 2, 3, 4, 18, 19, 20, 21}, [&](C_CURSOR& cursor) {
    C_OWN_GROUP_NUMBERS r(o);
    r.Decode(cursor);
  });
  // At least one abort shows that the damage reached values the decode depends on.
  EXPECT_GT(aborted, 0);
}

}  // namespace
