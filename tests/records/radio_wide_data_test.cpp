// Record 0x8D: the layout written for every target, the self-defined characters gate, the
// layouts read for older data (with the conventional personality of versions 2 to 6), the copy
// and the whole radio-wide tree under damage.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "personality/personality.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/radio_wide_data.h"
#include "records/version_gates.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"

namespace {

// 0x8D as written: offsets given as image offsets (0 for absent), the 0xA9 offset only when
// `a9` is not negative.
BYTES record_8d(int rssi0, int flags, int at_9e, int at_81, int at_92, int word, int a9, int rssi1, int rssi2) {
  // A present offset is stored as the image position plus 651, so position 15 becomes 666. Zero is
  // passed through unshifted because it means that the sub-record is absent.
  auto off = [](int at) { return at ? at + 651 : 0; };
  C_IMAGE_BUILDER items;
  items.u8(rssi0).u8(flags).u16(off(at_9e)).u16(off(at_81)).u16(off(at_92)).u16(word);
  // A negative `a9` drops the word altogether and gives a 15-byte record with length byte 13; zero
  // or more keeps it and gives 17 bytes with length byte 15.
  if (a9 >= 0) items.u16(off(a9));
  items.u8(rssi1).u8(rssi2);
  return short_record(0x8D, items.data());
}

// Sizes of the sub-records as a new document writes them (an empty 0x81 list).
constexpr int SIZE_81 = 28 + 197;
// The sums come to 225 bytes for 0x81, 295 for 0x92 and 61 for 0x9E, so a default image at target
// 13 has 15 + 225 + 295 + 61 = 596 bytes. The tests add these sizes up to find where each
// sub-record starts.
constexpr int SIZE_92 = 11 + 55 + 229;
constexpr int SIZE_9E = 12 + 18 + 14 + 17;

// A conventional personality that notes where it was decoded.
class C_NOTED_PERSONALITY : public C_PERSONALITY {
 public:
  explicit C_NOTED_PERSONALITY(CODEPLUG_CONTEXT* owner) : C_PERSONALITY(owner, KIND_CONVENTIONAL) {}
  // Reads nothing from the cursor: it records the position it was called at and looks at the next
  // byte, if there is one. The tests use this to check that the caller moved the cursor to the
  // stored offset.
  void Decode(C_CURSOR& cursor) override {
    decoded_at = static_cast<long>(cursor.Position());
    if (cursor.Need(1)) first_byte = cursor.Peek();
  }
  // Minus one stands for a decode that never ran, since no cursor position or byte value can be
  // negative.
  long decoded_at = -1;
  int first_byte = -1;
};

// A personality list that notes the conventional personalities handed to it by the radio-wide
// record's decode instead of keeping them, or has none to append to.
class C_NOTING_DIRECTORY : public C_PERSONALITY_DIRECTORY {
 public:
  using C_PERSONALITY_DIRECTORY::C_PERSONALITY_DIRECTORY;
  // Returns a pointer that `appended` keeps owning. The objects are held through unique_ptr, so
  // the pointer stays valid when the vector grows. With without_list set it returns null, which
  // the record's decode has to handle.
  C_PERSONALITY* AppendDecodedConventional() override {
    if (without_list) return nullptr;
    appended.push_back(std::make_unique<C_NOTED_PERSONALITY>(owner_));
    return appended.back().get();
  }
  std::vector<std::unique_ptr<C_NOTED_PERSONALITY>> appended;
  bool without_list = false;
};

// Fixture holding a document whose context uses the noting list in place of its own directory. Two
// versions matter: the one in doc.header chooses the layout a decode expects, and the one set by
// set_edit_version drives the 15.2 gate. Tests for version 15 therefore set both.
class RadioWideDataTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    radio_family = 1;
    doc.header.SetVersion(13);
    set_edit_version(13, 0);
    doc.context.directory = &list;
  }
  // Puts the document's own directory back before the members are destroyed. `list` is declared
  // after `doc` and goes first, so the context would otherwise point at a destroyed list while
  // `doc` is taken down.
  void TearDown() override { doc.context.directory = &doc.directory; }
  // Takes the buffer size from SizeForVersion and then encodes into it, so comparing the image
  // also checks that the computed size agrees with what is written.
  BYTES Write(C_RADIO_WIDE_DATA& record, int target = 13) {
    return encode_image(static_cast<std::size_t>(record.SizeForVersion(target, true)),
                        [&](C_CURSOR& c) { record.EncodeForVersion(c, target); });
  }
  C_CODEPLUG doc;
  // Built on the context of `doc`, so it has to be declared after it.
  C_NOTING_DIRECTORY list{&doc.context};
  std::vector<std::unique_ptr<C_NOTED_PERSONALITY>>& appended = list.appended;
};

TEST_F(RadioWideDataTest, DefaultRecordAtTarget13Is15BytesFollowedBy81Then92Then9E) {
  C_RADIO_WIDE_DATA record(&doc.context);
  record.AddOptional();
  // The sub-records follow in the order 0x81, 0x92, 0x9E at 15, 240 and 535, although the record
  // stores the 0x9E offset first.
  const int at_81 = 15, at_92 = at_81 + SIZE_81, at_9e = at_92 + SIZE_92;
  const BYTES image = Write(record);
  ASSERT_EQ(image.size(), static_cast<std::size_t>(at_9e + SIZE_9E));
  EXPECT_EQ(BYTES(image.begin(), image.begin() + 15), record_8d(110, 0, at_9e, at_81, at_92, 0, -1, 80, 94));
  EXPECT_EQ(image[0], 13);
  // Levels are held as negative numbers and stored without the sign: 0x6E is 110, for a held -110.
  EXPECT_EQ(image[2], 0x6E);
  EXPECT_EQ(image[12], 0x50);
  EXPECT_EQ(image[13], 0x5E);
  // The identifier sits at +2 here because 0x81 starts with a two-byte length; 0x92 and 0x9E have
  // a one-byte length and carry theirs at +1.
  EXPECT_EQ(image[at_81 + 2], 0x81);
  EXPECT_EQ(image[at_92 + 1], 0x92);
  EXPECT_EQ(image[at_9e + 1], 0x9E);

  // Read back, the tree validates and writes the same bytes again.
  C_RADIO_WIDE_DATA again(&doc.context);
  // Clears the optional parts first, so that whatever is present afterwards came from the image.
  again.RemoveOptional();
  // The returned count covers the record's own 15 bytes, not the sub-records reached through its
  // offsets.
  EXPECT_EQ(decode_at(again, image), 15u);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(again.block_81.table.GetRowCount(), 10);  // ten rows after a decode
  EXPECT_EQ(again.ValidateForVersion(false, 13, nullptr), 1);
  EXPECT_EQ(again.Check(false), 1);
  // The written list was empty, so the rows added by the decode must go before the bytes can match
  // again.
  again.block_81.table.DeleteAllRows();
  EXPECT_EQ(Write(again), image);
}

TEST_F(RadioWideDataTest, FlagByteOfTheWorkedExample) {
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  record.talk_around.SetValue(1);
  record.remote_kill_enable.SetValue(1);
  // The two flags set bits 0 and 2, giving 0x05; the two set next add bits 1 and 3, giving 0x0F.
  EXPECT_EQ(Write(record), record_8d(110, 0x05, 0, 0, 0, 0, -1, 80, 94));
  record.read_notice.SetValue(1);
  record.mob_par_inhibit_speaker.SetValue(1);
  EXPECT_EQ(Write(record)[3], 0x0F);
}

TEST_F(RadioWideDataTest, GateHoldingWithAnEmptyTableWritesAZeroOffsetAndNoA9) {
  set_edit_version(15, 2);
  doc.header.SetVersion(15);
  C_RADIO_WIDE_DATA record(&doc.context);
  record.AddOptional();
  // The 0xA9 offset word adds two bytes even when it is zero, so the first sub-record starts at 17
  // instead of 15.
  const int at_81 = 17, at_92 = at_81 + SIZE_81, at_9e = at_92 + SIZE_92;
  // Without the length byte and the checksum, 17 bytes come to 15, the value the length byte
  // holds.
  EXPECT_EQ(record.SizeForVersion(15, false), 15);
  const BYTES image = Write(record, 15);  // sized exactly as written: no empty 0xA9 counted
  ASSERT_EQ(image.size(), static_cast<std::size_t>(at_9e + SIZE_9E));
  EXPECT_EQ(BYTES(image.begin(), image.begin() + 17), record_8d(110, 0, at_9e, at_81, at_92, 0, 0, 80, 94));
  // The 0xA9 offset comes before the last two levels and moves them from bytes 12 and 13 to 14 and
  // 15.
  EXPECT_EQ(image[14], 80);
  EXPECT_EQ(image[15], 94);
}

TEST_F(RadioWideDataTest, GateHoldingWithCharactersWritesTheA9Last) {
  set_edit_version(15, 2);
  doc.header.SetVersion(15);
  C_RADIO_WIDE_DATA record(&doc.context);
  record.AddOptional();
  record.RemoveOptional();  // nothing but the characters
  record.sdef_chars.table.AppendRow();
  record.sdef_chars.table.AppendRow();
  // The arguments are value, row and column: column 8 of the second row, which follows its eight
  // pattern bytes.
  record.sdef_chars.table.SetCellValue(0xB0, 1, 8);
  const BYTES image = Write(record, 15);
  C_IMAGE_BUILDER a9_items;
  // Two rows: ten zeros for the first, then eight zeros, 0xB0 and a zero for the second.
  a9_items.u8(2).zeros(10).zeros(8).u8(0xB0).u8(0);
  C_IMAGE_BUILDER expected;
  // With the other sub-records absent, the 0xA9 record starts right behind the 17 bytes.
  expected.bytes(record_8d(110, 0, 0, 0, 0, 0, 17, 80, 94)).bytes(long_record(0xA9, a9_items.data()));
  EXPECT_EQ(image, expected.data());

  C_RADIO_WIDE_DATA again(&doc.context);
  again.RemoveOptional();
  decode_at(again, image);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(again.sdef_chars.RowCount(), 2);
  EXPECT_EQ(again.sdef_chars.table.GetCellValue(1, 8), 0xB0);
  EXPECT_EQ(again.ValidateForVersion(false, 15, nullptr), 1);
}

TEST_F(RadioWideDataTest, BelowVersion15Point2TheA9OffsetIsNeitherReadNorWritten) {
  // The same 17 bytes read at 15.1 are a 15-byte record's fields followed by two more bytes.
  set_edit_version(15, 1);
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  // A row is present, so it is the gate at 15.1, not an empty table, that keeps the characters out
  // of the image.
  record.sdef_chars.table.AppendRow();
  const BYTES image = Write(record, 15);
  EXPECT_EQ(image, record_8d(110, 0, 0, 0, 0, 0, -1, 80, 94));
}

TEST_F(RadioWideDataTest, WritingTheCharactersToAnOlderRadioAddsOneRowOnlyOnce) {
  // With this set, the characters are written even though the edit version 13.0 is below the gate,
  // and an empty table first gets one zero row.
  write_sdef_chars = 1;
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  C_IMAGE_BUILDER one_row;
  one_row.u8(1).zeros(10);
  C_IMAGE_BUILDER expected;
  expected.bytes(record_8d(110, 0, 0, 0, 0, 0, 17, 80, 94)).bytes(long_record(0xA9, one_row.data()));
  // The second write must find the row added by the first and not add another. The buffer is sized
  // before the encode, so the size has to account for that row already.
  for (int write = 0; write < 2; ++write) {
    EXPECT_EQ(Write(record), expected.data()) << write;
    EXPECT_EQ(record.sdef_chars.RowCount(), 1);
  }
}

TEST_F(RadioWideDataTest, WritingTheCharactersToAnOlderRadioKeepsTheRowsThereAre) {
  write_sdef_chars = 1;
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  for (int i = 0; i < 52; ++i) record.sdef_chars.table.AppendRow();
  const BYTES image = Write(record);
  // 17 bytes for the record, 6 around the table and 52 rows of 10 bytes make 543.
  EXPECT_EQ(image.size(), 17u + 6u + 520u);
  // The row count follows the two-byte length and the identifier, hence +3.
  EXPECT_EQ(image[17 + 3], 52);
  EXPECT_EQ(record.sdef_chars.RowCount(), 52);
}

// A radio below 15.2 written with its characters keeps its header: its record is read in the form
// its length gives.
TEST_F(RadioWideDataTest, AVersion15RecordIsReadInTheFormItsLengthGives) {
  C_IMAGE_BUILDER one_row;
  one_row.u8(1).zeros(10);
  C_IMAGE_BUILDER with_characters;
  with_characters.bytes(record_8d(110, 0, 0, 0, 0, 0, 17, 80, 94)).bytes(long_record(0xA9, one_row.data()));
  const BYTES without_characters = record_8d(110, 0, 0, 0, 0, 0, -1, 80, 94);
  struct CASE {
    int minor;
    bool characters;
    std::size_t read;  // the bytes the decode went through
    int rows;
  };
  // Version 15.1 appears with both forms, so the minor version cannot decide: length byte 15 means
  // that the 0xA9 offset is there, 13 that it is not.
  for (const CASE& c : {CASE{0, false, 15, 0}, CASE{1, true, 17, 1}, CASE{1, false, 15, 0}, CASE{2, true, 17, 1}}) {
    SCOPED_TRACE(testing::Message() << "15." << c.minor << (c.characters ? " with" : " without") << " characters");
    set_edit_version(15, c.minor);
    doc.header.SetVersion(15);
    C_RADIO_WIDE_DATA record(&doc.context);
    record.RemoveOptional();
    clear_decode_abort();
    EXPECT_EQ(decode_at(record, c.characters ? with_characters.data() : without_characters), c.read);
    ASSERT_FALSE(decode_aborted());
    EXPECT_EQ(record.rssi_l1_level_4b.GetValue(), -80);
    EXPECT_EQ(record.rssi_l2_level_4b.GetValue(), -94);
    EXPECT_EQ(record.sdef_chars.RowCount(), c.rows);
    EXPECT_EQ(record.ValidateForVersion(false, 15, nullptr), 1);
  }
}

TEST_F(RadioWideDataTest, Version4AppendsAndDecodesTheConventionalPersonality) {
  doc.header.SetVersion(4);
  C_IMAGE_BUILDER image;
  // At this version the first offset leads to the conventional personality and is a plain image
  // position, 40, without the 651 added. 0xAA and 0xBB fill the place of the unnamed word, and the
  // closing zero stands where the checksum goes.
  image.u8(13).u8(0x8D).u8(100).u8(0x02).u16(40).u16(0).u16(0).u8(0xAA).u8(0xBB).u8(70).u8(90).u8(0x00);
  // Pads up to position 40, so that the byte found there is the 0x8E the noted personality must
  // see.
  image.zeros(40 - image.size()).u8(0x8E).zeros(9);
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  record.unnamed_word.SetValue(0x1234);
  EXPECT_EQ(decode_at(record, image.data()), 15u);
  ASSERT_FALSE(decode_aborted());
  ASSERT_EQ(appended.size(), 1u);
  EXPECT_EQ(appended[0]->decoded_at, 40);
  EXPECT_EQ(appended[0]->first_byte, 0x8E);
  EXPECT_EQ(record.rssi_l0_level_4b.GetValue(), -100);
  EXPECT_EQ(record.mob_par_inhibit_speaker.GetValue(), 1);
  EXPECT_EQ(record.offset_conv.GetValue(), 40);
  EXPECT_FALSE(record.offset_9e.IsPresent());
  EXPECT_EQ(record.unnamed_word.GetValue(), 0x1234);  // not read at these versions
  EXPECT_EQ(record.rssi_l2_level_4b.GetValue(), -90);
  EXPECT_EQ(record.ValidateForVersion(false, 4, nullptr), 1);  // the checksum is not compared
}

TEST_F(RadioWideDataTest, Version4WithoutAPersonalityListAbandonsTheDecode) {
  list.without_list = true;
  doc.header.SetVersion(4);
  // The personality offset is zero here, so the abort comes from the missing list alone.
  const BYTES image = C_IMAGE_BUILDER().u8(13).u8(0x8D).zeros(13).data();
  C_RADIO_WIDE_DATA record(&doc.context);
  decode_at(record, image);
  EXPECT_TRUE(decode_aborted());
}

TEST_F(RadioWideDataTest, Version7ReadsNoLevelsAndAcceptsAnyChecksum) {
  doc.header.SetVersion(7);
  C_IMAGE_BUILDER image;
  // The 0xEE bytes fill the three level positions. Version 7 must skip over them, yet still read
  // the flag byte and the unnamed word.
  image.u8(13).u8(0x8D).u8(0xEE).u8(0x01).u16(0).u16(0).u16(0).u16(0xBEEF).u8(0xEE).u8(0xEE).u8(0x42);
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  // Distinct preset levels show that none of the three is overwritten; version 4 does read them.
  record.rssi_l0_level_4b.SetValue(-1);
  record.rssi_l1_level_4b.SetValue(-2);
  record.rssi_l2_level_4b.SetValue(-3);
  EXPECT_EQ(decode_at(record, image.data()), 15u);
  ASSERT_FALSE(decode_aborted());
  EXPECT_TRUE(appended.empty());
  EXPECT_EQ(record.rssi_l0_level_4b.GetValue(), -1);
  EXPECT_EQ(record.rssi_l1_level_4b.GetValue(), -2);
  EXPECT_EQ(record.rssi_l2_level_4b.GetValue(), -3);
  EXPECT_EQ(record.talk_around.GetValue(), 1);
  EXPECT_EQ(record.unnamed_word.GetValue(), 0xBEEF);
  EXPECT_EQ(record.ValidateForVersion(false, 7, nullptr), 1);
}

TEST_F(RadioWideDataTest, FromVersion8ADamagedChecksumFailsValidation) {
  BYTES image = record_8d(110, 0, 0, 0, 0, 0, -1, 80, 94);
  // One flipped bit is enough: the record still decodes in full, and only validation reports it.
  image.back() ^= 0x01;
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  decode_at(record, image);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(record.ValidateForVersion(false, 13, nullptr), 0);
}

TEST_F(RadioWideDataTest, CopyKeepsTheConventionalOffsetAndTakesTheUnnamedWord) {
  C_RADIO_WIDE_DATA source(&doc.context);
  // Given a value in the source and another in the target, since the copy is expected to leave
  // this one field as it was.
  source.offset_conv.SetValue(123);
  source.unnamed_word.SetValue(0xCAFE);
  source.rssi_l1_level_4b.SetValue(-60);
  // From here on the values lie in sub-records, so the checks also cover the copy going down
  // through the tree.
  source.block_81.SetSelectedPersonality(2);
  source.block_92.block_93.table.SetCellValue(7, 3, 1);
  source.mobile_parameters.programmable_buttons.sb3.SetRawCode(0);
  source.sdef_chars.table.AppendRow();
  C_RADIO_WIDE_DATA target(&doc.context);
  target.offset_conv.SetValue(9);
  copy_record(target, source);
  EXPECT_EQ(target.offset_conv.GetValue(), 9);
  EXPECT_EQ(target.unnamed_word.GetValue(), 0xCAFE);
  EXPECT_EQ(target.rssi_l1_level_4b.GetValue(), -60);
  EXPECT_EQ(target.block_81.SelectedPersonality(), 2);
  EXPECT_EQ(target.block_92.block_93.table.GetCellValue(3, 1), 7);
  EXPECT_EQ(target.mobile_parameters.programmable_buttons.sb3.GetRawCode(), 0);
  EXPECT_EQ(target.sdef_chars.RowCount(), 1);
}

TEST_F(RadioWideDataTest, OptionalSubRecordsFollowRemoveAndAdd) {
  C_RADIO_WIDE_DATA record(&doc.context);
  record.RemoveOptional();
  for (const C_IMAGE_OFFSET_PARAM* offset : {&record.offset_9e, &record.offset_81, &record.offset_92, &record.offset_a9}) {
    EXPECT_FALSE(offset->IsPresent());
  }
  record.sdef_chars.table.AppendRow();
  record.AddOptional();
  EXPECT_TRUE(record.offset_9e.IsPresent());
  EXPECT_TRUE(record.offset_81.IsPresent());
  EXPECT_TRUE(record.offset_92.IsPresent());
  // The held 1 only marks the offset as present. AddOptional sets it when the table has a row, and
  // writing puts the real position plus 651 into the image.
  EXPECT_EQ(record.offset_a9.GetValue(), 1);
  EXPECT_TRUE(record.mobile_parameters.offset_a3.IsPresent());
  EXPECT_EQ(record.ValidateForVersion(false, 13, nullptr), 1);
}

TEST_F(RadioWideDataTest, FindItemAnswersTheRadioWideFields) {
  C_RADIO_WIDE_DATA record(&doc.context);
  EXPECT_EQ(record.FindItem(FIELD::RSSI_L2_LEVEL_4B), &record.rssi_l2_level_4b);
  EXPECT_EQ(record.FindItem(FIELD::REMOTE_KILL_ENABLE), &record.remote_kill_enable);
  // The search goes on into the sub-records and returns the address of the very field found there;
  // a field from outside this tree gives null, as NO_FIELD does.
  EXPECT_EQ(record.FindItem(FIELD::DISABLE_SHORT_DATA_DISPLAY), &record.block_92.disable_short_data_display);
  EXPECT_EQ(record.FindItem(FIELD::MOB_PAR_BACKLIGHT_LEVEL), &record.mobile_parameters.menu_options.mob_par_backlight_level);
  EXPECT_EQ(record.FindItem(FIELD::TBUTTON), &record.mobile_parameters.programmable_buttons.tbutton);
  EXPECT_EQ(record.FindItem(NO_FIELD), nullptr);
  EXPECT_EQ(record.FindItem(FIELD::HOME_NETWORK), nullptr);
}

TEST_F(RadioWideDataTest, DamagedTreesDecodeOrFailCleanly) {
  set_edit_version(15, 2);
  doc.header.SetVersion(15);
  C_RADIO_WIDE_DATA written(&doc.context);
  written.AddOptional();
  written.sdef_chars.table.AppendRow();
  // Marks the characters as present, so that the image to be damaged contains all four
  // sub-records.
  written.offset_a9.SetValue(1);
  const BYTES image = Write(written, 15);
  // The sub-records start at 17, 242, 537 and 598; one character makes a 16-byte 0xA9 record, so
  // the image ends at 614.
  const std::size_t at_81 = 17, at_92 = at_81 + SIZE_81, at_9e = at_92 + SIZE_92, at_a9 = at_9e + SIZE_9E;
  ASSERT_EQ(image.size(), at_a9 + 16);
  // The chosen positions are mostly those that steer the decode: length bytes, identifiers, the
  // stored offsets at 4 to 9 and 12 to 13, and the row count at at_a9 + 3.
  damage_sweep(image,
               {0, 1, 4, 5, 6, 7, 8, 9, 12, 13, at_81, at_81 + 1, at_81 + 2, at_81 + 6, at_92, at_92 + 1, at_92 + 8,
                at_9e, at_9e + 1, at_9e + 5, at_9e + 7, at_a9 + 1, at_a9 + 2, at_a9 + 3},
               [&](const BYTES& damaged) {
                 C_RADIO_WIDE_DATA record(&doc.context);
                 record.RemoveOptional();
                 // A damaged image may decode or abort, but the cursor must not pass its end and
                 // the table must not exceed 52 rows.
                 EXPECT_LE(decode_at(record, damaged), damaged.size());
                 EXPECT_LE(record.sdef_chars.RowCount(), 52);
               });
}

}  // namespace
