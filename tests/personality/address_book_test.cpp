// Records 0x86 and 0x9D: the status texts and the address book in the long record form.

#include <gtest/gtest.h>

#include "params/status.h"
#include "personality/address_book.h"
#include "personality/text_related_status.h"
#include "records/radio_family.h"
#include "support/damage.h"
#include "support/numbering_items.h"

namespace {

// --- status texts -------------------------------------------------------------------------------

class TextRelatedStatus : public C_RECORD_FIXTURE {
 protected:
  C_TEXT_RELATED_STATUS record{o};
};

// Six texts of 14 bytes, 84 in all, stored row by row with the IN text before the OUT text. Row 1
// has no OUT text and row 2 no IN text, so empty cells are covered on both sides.
BYTES status_rows() {
  return C_IMAGE_BUILDER()
      .text("IN ONE", 14)
      .text("OUT ONE", 14)
      .text("IN TWO", 14)
      .text("", 14)
      .text("", 14)
      .text("OUT THREE", 14)
      .data();
}

TEST_F(TextRelatedStatus, ThreeRows) {
  const BYTES golden = long_record(0x86, C_IMAGE_BUILDER().u8(3).bytes(status_rows()).data());
  // Two length bytes, the type, the row count, 84 bytes of text and two closing bytes make 90. The
  // length value is 86 because it leaves out its own two bytes and the closing two. It is stored
  // high byte first.
  ASSERT_EQ(golden.size(), 90u);
  ASSERT_EQ(golden[0] * 256 + golden[1], 86);
  decode_record(record, golden);
  EXPECT_EQ(record.table.GetRowCount(), 3);
  EXPECT_EQ(record.table.GetCellText(2, 1), "OUT THREE");
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
  EXPECT_EQ(hex(encode_record(record)), hex(golden));
}

TEST_F(TextRelatedStatus, ListsAndChecks) {
  ASSERT_EQ(record.table.InsertRow(-1), 1);
  // SetCellText takes the text, then the row and the column. The byte 0x01 is what makes the cell
  // fail.
  record.table.SetCellText("BAD\x01", 0, 0);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::TEXT_RELATED_STATUS);
  EXPECT_EQ(list.Entries()[0].Row(), 0);
  EXPECT_EQ(record.Check(false), 0);
  C_TEXT_RELATED_STATUS copy(o);
  copy_record(copy, record);
  EXPECT_EQ(copy.table.GetCellText(0, 0), "BAD\x01");
  copy.RemoveOptional();
  EXPECT_EQ(copy.table.GetRowCount(), 0);
  // What is left of an empty record: two length bytes, the type, a count of 0 and two closing
  // bytes.
  EXPECT_EQ(copy.Size(true), 6);
}

TEST_F(TextRelatedStatus, MoreThan32RowsAbandonTheDecode) {
  // The image holds all 33 rows of 28 bytes, so the decode is abandoned because of the count and
  // not because data runs out.
  const BYTES image = long_record(0x86, C_IMAGE_BUILDER().u8(33).zeros(33 * 28).data());
  C_CURSOR cursor(image.data(), image.size());
  record.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(record.table.GetRowCount(), 0);
}

TEST_F(TextRelatedStatus, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = long_record(0x86, C_IMAGE_BUILDER().u8(3).bytes(status_rows()).data());
  // Offsets 0 to 3 are the two length bytes, the type and the row count. The lambda builds a new
  // record on each call, so no decode starts from rows that an earlier one left behind.
  const int aborted = decode_damaged(golden, 0, {0, 1, 2, 3}, [&](C_CURSOR& cursor) {
    C_TEXT_RELATED_STATUS r(o);
    r.Decode(cursor);
  });
  EXPECT_GT(aborted, 0);
}

// --- address book -------------------------------------------------------------------------------

class AddressBookRecord : public C_RECORD_FIXTURE {
 protected:
  AddressBookRecord() {
    // Family 2 is needed because family 1 refuses more than sixteen entries. Tests that need
    // family 1 set it themselves.
    C_RADIO_FAMILY::Set(2);
    bench.AddSource([this](int field) { return record.FindItem(field); });
  }
  // Row i gets the number 100 + i, the name "NAME i" and the ring i % 4, so row 1 holds "101",
  // "NAME 1" and 1. The reserved count is left at 100; a test that depends on it must set it
  // afterwards. A failed ASSERT leaves only this helper, not the test that called it.
  void AddRows(C_ADDRESS_BOOK& r, int count) {
    r.table.SetReservedEntries(100);
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(r.table.InsertRow(-1), 1);
      r.table.SetCellText(std::to_string(100 + i), i, 0);
      r.table.SetCellText("NAME " + std::to_string(i), i, 1);
      r.table.SetCellValue(i % 4, i, 2);
    }
  }
  C_ADDRESS_BOOK record{o};
};

// One stored entry is the number, the name and one ring byte, each text padded to its length: 14 +
// 14 + 1 = 29 bytes by default.
BYTES entry(const std::string& number, const std::string& name, int ring, int d = 14, int n = 14) {
  return C_IMAGE_BUILDER().text(number, static_cast<std::size_t>(d)).text(name, static_cast<std::size_t>(n)).u8(ring).data();
}

TEST_F(AddressBookRecord, TheReservedEntriesAreFilledBeforeWriting) {
  AddRows(record, 2);
  record.max_number_of_entries.SetValue(5);
  const BYTES expected = long_record(0x9D, C_IMAGE_BUILDER()
                                               .bytes({5, 14, 14})
                                               .bytes(entry("100", "NAME 0", 0))
                                               .bytes(entry("101", "NAME 1", 1))
                                               .bytes(entry("", "", 0))
                                               .bytes(entry("", "", 0))
                                               .bytes(entry("", "", 0))
                                               .data());
  // The type, the count and the two text lengths are 4 bytes, and five entries of 29 bytes are
  // 145, together 149.
  ASSERT_EQ(expected[0] * 256 + expected[1], 149);
  EXPECT_EQ(hex(encode_record_for(record, 13)), hex(expected));
  // Encoding changes the record itself: the three blank rows it appends to reach the reserved
  // count remain in the table.
  EXPECT_EQ(record.table.GetRowCount(), 5);  // the added entries stay

  C_ADDRESS_BOOK back(o);
  decode_record(back, expected);
  EXPECT_EQ(back.max_number_of_entries.GetValue(), 5);
  EXPECT_EQ(back.table.ReservedEntries(), 5);
  EXPECT_EQ(back.table.GetCellText(1, 1), "NAME 1");
  EXPECT_EQ(back.Validate(false, nullptr), 1);
  EXPECT_EQ(back.Check(false), 1);
}

TEST_F(AddressBookRecord, OlderTargetsWriteSixtyEntries) {
  // Texts of one character make each entry 3 bytes, so the expected size below is easy to follow:
  // 60 entries take 180 bytes.
  record.shortform_dial_string_size.SetValue(1);
  record.shortform_alphnum_name_size.SetValue(1);
  record.table.SetReservedEntries(100);
  for (int i = 0; i < 80; ++i) ASSERT_EQ(record.table.InsertRow(-1), 1);
  record.max_number_of_entries.SetValue(80);
  const BYTES bytes = encode_record_for(record, 11);
  EXPECT_EQ(bytes[3], 60);
  EXPECT_EQ(bytes.size(), 4u + 2u + 60u * 3u + 2u);
  // The limit of 60 belongs to the target version and not to the record: after the shortened
  // write, the same record still gives 80 entries for version 12.
  EXPECT_EQ(encode_record_for(record, 12)[3], 80);
}

TEST_F(AddressBookRecord, MoreRowsThanReservedAreAllWritten) {
  AddRows(record, 3);
  record.max_number_of_entries.SetValue(1);  // the rows no longer fit the reserved count
  const BYTES bytes = encode_record_for(record, 15);
  EXPECT_EQ(bytes[3], 3);  // the count written, the size and the rows written agree
  C_ADDRESS_BOOK back(o);
  decode_record(back, bytes);
  EXPECT_EQ(back.table.GetRowCount(), 3);
}

TEST_F(AddressBookRecord, EntriesTakeThisRecordsLengthsWhateverIsEdited) {
  // the working copy's lengths are another record's
  C_ADDRESS_BOOK edited(o);
  // The lengths differ between the two records so that the size shows which were used: 5 + 6 + 1
  // gives 12 bytes an entry and 32 in all, while 3 + 3 + 1 would give 22.
  edited.shortform_dial_string_size.SetValue(3);
  edited.shortform_alphnum_name_size.SetValue(3);
  C_TRUNKED_BENCH other_bench;
  other_bench.AddSource([&](int field) { return edited.FindItem(field); });
  C_ADDRESS_BOOK book(other_bench.owner());
  book.shortform_dial_string_size.SetValue(5);
  book.shortform_alphnum_name_size.SetValue(6);
  book.max_number_of_entries.SetValue(2);
  const BYTES bytes = encode_record_for(book, 13);
  EXPECT_EQ(bytes.size(), 4u + 2u + 2u * (5u + 6u + 1u) + 2u);
}

TEST_F(AddressBookRecord, Version6ListsAreReadAndWrittenAsTheCurrentOne) {
  bench.doc.header.SetVersion(6);
  // Type 0x87 stores numbers only and carries no text lengths. The names therefore come out empty,
  // and the lengths are 14 when the list is written as 0x9D.
  const BYTES numbers = long_record(
      0x87, C_IMAGE_BUILDER().u8(4).text("11", 14).text("22", 14).text("33", 14).text("44", 14).data());
  decode_record(record, numbers);
  EXPECT_EQ(record.table.GetRowCount(), 4);
  EXPECT_EQ(record.table.GetCellText(3, 0), "44");
  EXPECT_EQ(record.table.GetCellText(3, 1), "");
  EXPECT_EQ(record.max_number_of_entries.GetValue(), 4);
  EXPECT_EQ(record.type.GetValue(), 0x9D);
  const BYTES written = encode_record_for(record, 13);
  EXPECT_EQ(written[2], 0x9D);
  EXPECT_EQ(written[4], 14);
  EXPECT_EQ(written[5], 14);
  EXPECT_EQ(written.size(), 4u + 2u + 4u * 29u + 2u);

  C_ADDRESS_BOOK with_names(o);
  // Type 0x8C adds a name of 14 bytes behind each number but has no ring byte.
  decode_record(with_names,
                long_record(0x8C, C_IMAGE_BUILDER().u8(1).text("55", 14).text("BOB", 14).data()));
  EXPECT_EQ(with_names.table.GetCellText(0, 1), "BOB");

  // any other type: an empty list, not an abandoned decode
  C_ADDRESS_BOOK unknown(o);
  const BYTES other = long_record(0x55, {1, 2, 3});
  C_CURSOR cursor(other.data(), other.size());
  unknown.Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(unknown.table.GetRowCount(), 0);
  EXPECT_EQ(unknown.type.GetValue(), 0x9D);
}

TEST_F(AddressBookRecord, UntrustedCountsAndLengthsAbandonTheDecode) {
  struct {
    const char* what;
    int family, count, d, n;
    bool aborted;
  } const cases[] = {{"20 entries on a family-1 radio", 1, 20, 1, 1, true},
                     {"a dial string longer than 20", 2, 1, 21, 1, true},
                     {"a name longer than 20", 2, 1, 1, 255, true},
                     {"a name of 21", 2, 1, 1, 21, true},
                     {"texts of 20", 2, 1, 20, 20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    C_RADIO_FAMILY::Set(c.family);
    // The image carries as many zero bytes as its count and lengths ask for, 20 * 3 = 60 in the
    // first case, so a refusal comes from the limits and not from a short image.
    const BYTES image = long_record(0x9D, C_IMAGE_BUILDER()
                                              .bytes({c.count, c.d, c.n})
                                              .zeros(static_cast<std::size_t>(c.count * (c.d + c.n + 1)))
                                              .data());
    C_ADDRESS_BOOK r(o);
    C_CURSOR cursor(image.data(), image.size());
    r.Decode(cursor);
    EXPECT_EQ(decode_aborted(), c.aborted);
    if (!c.aborted) {
      EXPECT_EQ(r.table.GetRowCount(), c.count);
      EXPECT_EQ(r.shortform_dial_string_size.GetValue(), c.d);
      EXPECT_EQ(r.shortform_alphnum_name_size.GetValue(), c.n);
    }
    // The abort flag is not part of the record, so it is cleared by hand to keep a refused case
    // from affecting the next one.
    clear_decode_abort();
  }
}

TEST_F(AddressBookRecord, ValidationChangesNothing) {
  AddRows(record, 2);
  record.table.SetCellText("bad!", 0, 0);  // a small letter and a '!' are not dial characters
  // AddRows reserved 100 entries. Validation must not fill them up as encoding does, so the row
  // count has to stay as it is here.
  const int count = record.row_count.GetValue();
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  EXPECT_EQ(record.row_count.GetValue(), count);
  EXPECT_EQ(record.table.GetRowCount(), 2);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::ADDRESS_BOOK);
}

TEST_F(AddressBookRecord, FamilyOneCheckRefusesMoreThanSixteenEntries) {
  // The count is set directly, without inserting rows: 17 is the first value above the limit, and
  // the empty table shows that Check goes by row_count.
  record.row_count.SetValue(17);
  C_RADIO_FAMILY::Set(1);
  EXPECT_EQ(record.Check(false), 0);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(AddressBookRecord, CopyTakesTheReservedCount) {
  AddRows(record, 2);
  // Replaces the 100 set by AddRows with a count that also differs from the two rows, so the copy
  // cannot get 7 from the number of rows.
  record.table.SetReservedEntries(7);
  record.max_number_of_entries.SetValue(7);
  record.shortform_alphnum_name_size.SetValue(10);
  C_ADDRESS_BOOK copy(o);
  copy_record(copy, record);
  EXPECT_EQ(copy.table.ReservedEntries(), 7);
  EXPECT_EQ(copy.max_number_of_entries.GetValue(), 7);
  EXPECT_EQ(copy.shortform_alphnum_name_size.GetValue(), 10);
  EXPECT_EQ(copy.table.GetCellText(1, 1), "NAME 1");
}

TEST_F(AddressBookRecord, DamagedImagesDecodeOrFailCleanly) {
  AddRows(record, 2);
  // The reserved count equals the rows, so encoding adds no blank entries to the image.
  record.max_number_of_entries.SetValue(2);
  const BYTES golden = encode_record_for(record, 13);
  // Offsets 4 and 5 are the two text lengths, which together with the count at 3 decide how much
  // is read.
  const int aborted = decode_damaged(golden, 0, {0, 1, 2, 3, 4, 5}, [&](C_CURSOR& cursor) {
    C_ADDRESS_BOOK r(o);
    r.Decode(cursor);
  });
  EXPECT_GT(aborted, 0);
}

}  // namespace
