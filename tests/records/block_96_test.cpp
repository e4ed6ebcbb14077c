// Record 0x96 with the dealer programmer list 0x97 and the preferential network list 0x98.

#include <gtest/gtest.h>

#include "records/block_96.h"
#include "support/damage.h"
#include "support/image_builder.h"
#include "support/record_coding.h"
#include "support/rule_fixture.h"

namespace {

// Three entries of one byte each follow the count. The length is 5, the type and four bytes, and
// the whole record takes 7.
BYTES dealer_record() { return short_record(0x97, {3, 0xFE, 0x01, 0x07}); }
// Two entries of three bytes each follow the count, which makes 10 bytes with length, type and
// checksum.
BYTES ndd_record() { return short_record(0x98, {2, 0xA2, 0x96, 0x59, 0x13, 0x00, 0x01}); }

// 0x96 at offset 0, then 0x97 and 0x98 as present, with offsets in the version's form.
BYTES image_at(int version, bool with_dealer = true, bool with_ndd = true) {
  // The 0x96 takes 14 bytes: length, type, two offsets, seven data bytes and checksum. Without the
  // dealer list the 0x98 moves up to 14; with its 7 bytes in between it stands at 21.
  const int at_97 = 14;
  const int at_98 = with_dealer ? 14 + 7 : 14;
  C_IMAGE_BUILDER b;
  // An absent list is stored as a plain 0. A present one goes through stored_offset, because the
  // same position is written differently from version to version.
  b.u8(12).u8(0x96).u16(with_dealer ? stored_offset(at_97, version) : 0);
  b.bytes({1, 2, 3, 4, 5, 6, 7});
  b.u16(with_ndd ? stored_offset(at_98, version) : 0);
  // The checksum is taken before the lists are appended, so it covers the 0x96 alone.
  b.ck8_from(0);
  if (with_dealer) b.bytes(dealer_record());
  if (with_ndd) b.bytes(ndd_record());
  return b.data();
}

// The record works on the fixture's document and finds a network table there with four rows.
// DecodeAt sets the version, decodes an image and confirms a clean end; Encoded writes the record
// back for comparison.
class Block96 : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    // The table is filled and registered before any test decodes or checks the record.
    networks.Fill({{1}, {1}, {1}, {1}});
    copy.Add(FIELD::NETWORK_PROGRAMMER_DATA, networks);
  }

  void DecodeAt(int version, const BYTES& image) {
    // The version has to be in the header before the decode, which chooses the layout by it.
    doc.header.SetVersion(version);
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    // The lists are reached through their offsets, so the cursor stops after the 14 bytes of the
    // 0x96. A failed ASSERT here leaves just this helper, and the calling test goes on.
    EXPECT_EQ(cursor.Position(), 14u);
  }

  BYTES Encoded() { return encode_record(record); }

  // The table takes the address of this count, so the count is declared first and outlives it.
  C_BYTE_PARAM network_count{owner, NO_FIELD, 0, 255, 1, 0xFF, 0};
  C_STUB_TABLE networks{owner, &network_count, FIELD::NETWORK_PROGRAMMER_DATA, {FIELD::NETWORK_DATA_TYPE}};
  C_BLOCK_96 record{owner};
};

TEST_F(Block96, DecodesAndEncodesBothLists) {
  const BYTES golden = image_at(13);
  DecodeAt(13, golden);
  EXPECT_EQ(record.data1.GetValue(), 1);
  EXPECT_EQ(record.data7.GetValue(), 7);
  const C_DEALER_PROGRAMMER_TABLE& dealer = record.dealer_programmer.table;
  ASSERT_EQ(dealer.GetRowCount(), 3);
  // The first entry, 0xFE, splits into six high bits and two low ones: 63 * 4 + 2. In the same way
  // the last entry, 0x07, is 1 * 4 + 3.
  EXPECT_EQ(dealer.GetCellValue(0, 0), 63);
  EXPECT_EQ(record.dealer_programmer.GetRowValue(0), 2);
  EXPECT_EQ(record.dealer_programmer.GetRowValue(2), 3);
  const C_PREFERENTIAL_NDD_TABLE& ndd = record.preferential_ndd.table;
  ASSERT_EQ(ndd.GetRowCount(), 2);
  EXPECT_EQ(ndd.GetCellValue(0, 2), 300);
  EXPECT_EQ(ndd.GetCellValue(1, 0), 10);
  EXPECT_EQ(ndd.GetCellValue(1, 1), 3);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_EQ(record.dealer_programmer.Size(true), 7);
  EXPECT_EQ(record.dealer_programmer.Size(false), 5);
  EXPECT_EQ(record.preferential_ndd.Size(true), 10);
  EXPECT_EQ(record.preferential_ndd.Size(false), 8);
  // The size with headers adds both lists: 14 + 7 + 10.
  EXPECT_EQ(record.Size(true), 31);
  EXPECT_EQ(hex(Encoded()), hex(golden));
  // SetRowValue writes through to column 1 of the table, the two low bits of the entry.
  record.dealer_programmer.SetRowValue(1, 3);
  EXPECT_EQ(record.dealer_programmer.table.GetCellValue(1, 1), 3);
}

TEST_F(Block96, BelowVersion7TheFirstThreeDataBytesArePassedOver) {
  // The image holds 1, 2 and 3 in these places, so values that survive the decode show that the
  // bytes were skipped and not stored.
  record.data1.SetValue(0x41);
  record.data2.SetValue(0x42);
  record.data3.SetValue(0x43);
  DecodeAt(6, image_at(6));
  EXPECT_EQ(record.data1.GetValue(), 0x41);
  EXPECT_EQ(record.data3.GetValue(), 0x43);
  EXPECT_EQ(record.data4.GetValue(), 4);
  EXPECT_EQ(record.dealer_programmer.table.GetRowCount(), 3);
  const BYTES bytes = Encoded();
  EXPECT_EQ(bytes[4], 0x41) << "written again, the record carries the values it holds";
  EXPECT_EQ(bytes[6], 0x43);
  EXPECT_EQ(bytes[7], 4);
}

TEST_F(Block96, Version5HasNoDealerList) {
  // The image still holds a 0x97 and a nonzero offset to it. Version 5 leaves both alone and yet
  // finds the 0x98 behind them.
  DecodeAt(5, image_at(5));
  EXPECT_EQ(record.dealer_programmer.table.GetRowCount(), 0);
  EXPECT_FALSE(record.offset_97.IsPresent());
  EXPECT_EQ(record.preferential_ndd.table.GetRowCount(), 2);
}

TEST_F(Block96, AbsentListsAreEmptiedAndNotWritten) {
  DecodeAt(13, image_at(13));
  // The first decode has filled both lists, so this one has to empty them when it meets the zero
  // offsets.
  DecodeAt(13, image_at(13, false, false));
  EXPECT_EQ(record.dealer_programmer.table.GetRowCount(), 0);
  EXPECT_EQ(record.preferential_ndd.table.GetRowCount(), 0);
  // Adding the optional records does not bring back a list without rows, so both offsets stay
  // absent and the size stays at 14.
  record.AddOptional();
  EXPECT_FALSE(record.offset_97.IsPresent());
  EXPECT_FALSE(record.offset_98.IsPresent());
  EXPECT_EQ(record.Size(true), 14);
  const BYTES bytes = Encoded();
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 0);
  EXPECT_EQ(bytes[11], 0);
  EXPECT_EQ(bytes[12], 0);
  // With only the preferential list it directly follows the record.
  DecodeAt(13, image_at(13, false, true));
  EXPECT_EQ(hex(Encoded()), hex(image_at(13, false, true)));
}

TEST_F(Block96, RemovingOptionalRecordsEmptiesBothLists) {
  DecodeAt(13, image_at(13));
  record.RemoveOptional();
  EXPECT_FALSE(record.offset_97.IsPresent());
  EXPECT_FALSE(record.offset_98.IsPresent());
  EXPECT_EQ(record.dealer_programmer.table.GetRowCount(), 0);
  EXPECT_EQ(record.preferential_ndd.table.GetRowCount(), 0);
}

TEST_F(Block96, ValidationLeavesTheDealerListToTheCheck) {
  DecodeAt(13, image_at(13));
  // The value 9 goes to row 0, column 1 of the dealer table. The record's own validation does not
  // look at that list, while Check and the list's own Validate do.
  record.dealer_programmer.table.SetCellValue(9, 0, 1);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(true), 0);
  C_ERROR_LIST list;
  EXPECT_EQ(record.dealer_programmer.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::DEALER_PROGRAMMER);
  EXPECT_EQ(list.Entries()[0].Column(), 1);
  // A failing preferential entry fails the validation.
  record.dealer_programmer.table.SetCellValue(0, 0, 1);
  record.preferential_ndd.table.SetCellValue(11, 0, 1);
  EXPECT_EQ(record.Validate(false, nullptr), 0);
}

TEST_F(Block96, ListCountsBeyondTheTablesAbandonTheDecode) {
  struct CASE {
    BYTES image;
    bool aborts;
  };
  C_IMAGE_BUILDER dealer13;
  // All 13 entry bytes are supplied, as are the 37 * 3 bytes below. The decode is thus abandoned
  // for the count itself and not because the bytes run out.
  dealer13.u8(13);
  dealer13.zeros(13);
  C_IMAGE_BUILDER ndd37;
  ndd37.u8(37);
  ndd37.zeros(37 * 3);
  const CASE cases[] = {
      {short_record(0x97, dealer13.data()), true},
      {short_record(0x97, {0}), false},
      {short_record(0x98, ndd37.data()), true},
      {short_record(0x97, {2, 0x01}), true},  // rows beyond the bytes held
  };
  for (const CASE& c : cases) {
    // The abort mark outlasts a decode and would stop the next one, so it is cleared before each
    // case and once more after the last.
    clear_decode_abort();
    C_CURSOR cursor(c.image.data(), c.image.size());
    // The type byte stands behind the length byte and decides which of the two lists reads the
    // image.
    if (c.image[1] == 0x97) {
      record.dealer_programmer.Decode(cursor);
    } else {
      record.preferential_ndd.Decode(cursor);
    }
    EXPECT_EQ(decode_aborted(), c.aborts) << hex(c.image);
  }
  clear_decode_abort();
}

TEST_F(Block96, CopyTakesTheListsAndKeepsTheDocument) {
  // The source belongs to a second document, so a copy that also took over the owner would show:
  // the copied cells must still name this document's context.
  C_CODEPLUG other_doc;
  other_doc.header.SetVersion(13);
  C_BLOCK_96 other{&other_doc.context};
  const BYTES golden = image_at(13);
  C_CURSOR cursor(golden.data(), golden.size());
  other.Decode(cursor);
  copy_record(record, other);
  EXPECT_EQ(record.dealer_programmer.table.GetRowCount(), 3);
  EXPECT_EQ(record.preferential_ndd.table.GetRowCount(), 2);
  EXPECT_EQ(record.preferential_ndd.row_count.GetValue(), 2);
  EXPECT_EQ(record.preferential_ndd.table.Cell(0, 1)->Owner(), owner);
  EXPECT_EQ(hex(Encoded()), hex(golden));
  // The table inside the nested record is found through the 0x96 itself; a field the search does
  // not know answers nullptr.
  EXPECT_EQ(record.FindItem(FIELD::DEALER_PROGRAMMER), &record.dealer_programmer.table);
  EXPECT_EQ(record.FindItem(FIELD::PREFERENTIAL_NDD), &record.preferential_ndd.table);
  EXPECT_EQ(record.FindItem(FIELD::NDD_NETWORK), nullptr);
}

TEST_F(Block96, DamagedImagesDecodeOrFailCleanly) {
  // The three versions take different paths: 5 reads no dealer list, 6 skips the first three data
  // bytes and 13 reads everything.
  for (int version : {5, 6, 13}) {
    doc.header.SetVersion(version);
    const BYTES golden = image_at(version);
    // The damaged positions are the length and type, the two offsets at 2 and 11, and the type and
    // count of the 0x97 at 15 and 16 and of the 0x98 at 22 and 23.
    const int aborted =
        decode_damaged(golden, 0, {0, 1, 2, 3, 11, 12, 15, 16, 22, 23}, [&](C_CURSOR& c) { record.Decode(c); });
    // At least one image must be refused, or the sweep would not have touched the failing path.
    EXPECT_GT(aborted, 0);
  }
}

}  // namespace
