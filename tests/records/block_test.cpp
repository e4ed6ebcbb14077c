// The record format, exercised through a small record family written for the test: a
// short-form root with items sharing a byte, a word and two sub-record offsets; a short-form
// leaf; and a long-form list record that is present only while its list has rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "params/status.h"
#include "records/block.h"
#include "records/codeplug_context.h"
#include "records/radio_header.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

constexpr int ROOT_TYPE = 0x42, LEAF_TYPE = 0x43, LIST_TYPE = 0x44;
// The records do not start at 0, so a position counted from the record instead of from the image
// gives a wrong offset.
constexpr std::size_t ROOT_AT = 72;  // behind a radio header

// The smallest short-form record: length, type, one value and checksum, 4 bytes in all. The value
// starts at 5 within 0 to 10, so tests can tell an untouched leaf from a decoded one.
class C_TEST_LEAF : public C_BLOCK {
 public:
  explicit C_TEST_LEAF(CODEPLUG_CONTEXT* owner)
      : C_BLOCK(owner),
        length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
        type(owner, LEAF_TYPE),
        value(owner, FIELD::FPP, 0, 10, 1, 0xFF, 5),
        checksum(owner) {}

  void Decode(C_CURSOR& cursor) override {
    // The checksum covers the record from its length byte on, so the start is noted before the
    // frame is read.
    const std::size_t start = cursor.Position();
    // A wrong type, or an abort raised earlier, ends the decode here and leaves the value as it
    // was.
    if (!DecodeFrame(cursor, length, type)) return;
    value.Decode(cursor);
    checksum.DecodeChecksum(start, cursor);
  }
  void Encode(C_CURSOR& cursor) override {
    // The length is worked out anew on every write and counts the type and the value, so it is 2.
    // It must be set before it is encoded, since it is the first byte out.
    length.SetValue(Size(false));
    checksum.Begin();
    const std::size_t start = cursor.Position();
    length.Encode(cursor);
    type.Encode(cursor);
    value.Encode(cursor);
    checksum.EncodeChecksum(start, cursor);
  }
  // The length is left out of the validated items because the next write replaces it.
  int Validate(bool, C_ERROR_LIST* list) override { return ValidateItems({&type, &value, &checksum}, list); }
  int Check(bool) override {
    CHECK_TALLY tally;
    CheckItems({&type, &value, &checksum}, tally);
    return tally.Answer();
  }
  // The 2 bytes of header are the length byte and the checksum byte, neither of which the length
  // counts.
  int Size(bool with_headers) override { return SizeItems({&type, &value}) + (with_headers ? 2 : 0); }
  void RemoveOptional() override {}

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM value;
  C_CHECKSUM8_PARAM checksum;
};

// The long form has a two-byte length and a 16-bit checksum. The record cannot tell whether it is
// present; the root decides that from the number of rows.
class C_TEST_LIST : public C_BLOCK {
 public:
  static constexpr int MAX_ROWS = 5;
  explicit C_TEST_LIST(CODEPLUG_CONTEXT* owner)
      : C_BLOCK(owner),
        length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
        type(owner, LIST_TYPE),
        count(owner, NO_FIELD, 0, MAX_ROWS, 1, 0xFF, 0),
        checksum(owner) {}

  void Decode(C_CURSOR& cursor) override {
    // The rows go before the frame is read, so a refused or broken record leaves an empty list and
    // not the rows of an earlier decode.
    rows.clear();
    const std::size_t start = cursor.Position();
    if (!DecodeFrame(cursor, length, type)) return;
    count.Decode(cursor);
    // The count byte can say up to 255. A count of 6 already stops the decode before any row is
    // made, which keeps the list within MAX_ROWS.
    if (count.GetValue() > MAX_ROWS) {
      set_decode_abort("list count above the list's capacity");
      return;
    }
    // The loop also ends once a row cannot be read, so a truncated image does not go on adding
    // rows.
    for (int i = 0; i < count.GetValue() && !decode_aborted(); ++i) {
      rows.emplace_back(owner_, NO_FIELD, 0, 255, 1, 0xFF, 0);
      rows.back().Decode(cursor);
    }
    checksum.DecodeChecksum(start, cursor);
  }
  void Encode(C_CURSOR& cursor) override {
    length.SetValue(Size(false));
    // The count is taken from the rows just before writing, so code that changes the list does not
    // have to keep it in step.
    count.SetValue(static_cast<int>(rows.size()));
    checksum.Begin();
    const std::size_t start = cursor.Position();
    length.Encode(cursor);
    type.Encode(cursor);
    count.Encode(cursor);
    for (C_BYTE_PARAM& row : rows) row.Encode(cursor);
    checksum.EncodeChecksum(start, cursor);
  }
  int Validate(bool, C_ERROR_LIST* list) override { return ValidateItems({&type, &count, &checksum}, list); }
  int Check(bool) override {
    CHECK_TALLY tally;
    CheckItems({&type, &count, &checksum}, tally);
    return tally.Answer();
  }
  int Size(bool with_headers) override {
    // Three rows give 2 + 3 = 5, and 9 with the two-byte length and two-byte checksum.
    return SizeItems({&type, &count}) + static_cast<int>(rows.size()) + (with_headers ? 4 : 0);
  }
  void RemoveOptional() override { rows.clear(); }

  C_WORD_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM count;
  std::vector<C_BYTE_PARAM> rows;
  C_CHECKSUM16_PARAM checksum;
};

// The root writes its own items first and then the leaf and the list behind them. Each sub-record
// has an offset item that also serves as its presence mark: an absent one is neither written,
// sized, validated nor checked.
class C_TEST_ROOT : public C_BLOCK {
 public:
  explicit C_TEST_ROOT(CODEPLUG_CONTEXT* owner)
      : C_BLOCK(owner),
        length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
        type(owner, ROOT_TYPE),
        high(owner, NO_FIELD, 0, 15, 1, 0xF0, START_AT_MIN),
        low(owner, NO_FIELD, 0, 15, 1, 0x0F, START_AT_MIN),
        word(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, START_AT_MIN),
        leaf_offset(owner),
        list_offset(owner),
        checksum(owner),
        leaf(owner),
        list(owner) {}

  void Decode(C_CURSOR& cursor) override {
    const std::size_t start = cursor.Position();
    if (!DecodeFrame(cursor, length, type)) return;
    // high and low are masks 0xF0 and 0x0F of one byte, so they are coded back to back. The byte
    // 0xA5 gives 0xA and 0x5.
    high.Decode(cursor);
    low.Decode(cursor);
    word.Decode(cursor);
    leaf_offset.Decode(cursor);
    list_offset.Decode(cursor);
    checksum.DecodeChecksum(start, cursor);
    // The sub-records come after the root's own bytes are complete. If the leaf fails, the abort
    // mark also keeps the list from being read.
    DecodeSubRecord(cursor, leaf_offset, leaf);
    DecodeSubRecord(cursor, list_offset, list);
  }
  void Encode(C_CURSOR& cursor) override {
    length.SetValue(Size(false));
    checksum.Begin();
    const std::size_t start = cursor.Position();
    length.Encode(cursor);
    type.Encode(cursor);
    high.Encode(cursor);
    low.Encode(cursor);
    word.Encode(cursor);
    // The place of each offset is remembered because its value is not known until the records
    // before the target have been written.
    const std::size_t leaf_place = cursor.Position();
    leaf_offset.Encode(cursor);
    const std::size_t list_place = cursor.Position();
    list_offset.Encode(cursor);
    const std::size_t checksum_place = cursor.Position();
    // This first checksum mainly holds the place of the byte, since the offsets may still change.
    checksum.EncodeChecksum(start, cursor);
    if (leaf_offset.IsPresent()) {
      // The cursor now stands where the leaf will begin. That position goes back into the offset
      // at leaf_place, so this has to come before the leaf is encoded.
      PlaceSubRecord(cursor, leaf_place, leaf_offset);
      leaf.Encode(cursor);
    }
    if (list_offset.IsPresent()) {
      PlaceSubRecord(cursor, list_place, list_offset);
      list.Encode(cursor);
    }
    // The filled-in offsets lie inside the range of the checksum, so it is worked out again at its
    // own place once both are final. Without this step a record with sub-records would not match
    // its checksum.
    checksum.RewriteChecksum(start, checksum_place, cursor);
  }
  int Validate(bool flag, C_ERROR_LIST* list_of_fields) override {
    int valid = ValidateItems({&type, &high, &low, &word, &checksum}, list_of_fields);
    // The &= evaluates the sub-record even when an earlier item has failed, so the list collects
    // all errors in one pass. A single 0 makes the answer 0.
    if (leaf_offset.IsPresent()) valid &= leaf.Validate(flag, list_of_fields);
    if (list_offset.IsPresent()) valid &= list.Validate(flag, list_of_fields);
    return valid;
  }
  int Check(bool flag) override {
    CHECK_TALLY tally;
    CheckItems({&type, &high, &low, &word, &checksum}, tally);
    // A sub-record's answer is entered as a record and not as an item, because the tally weighs
    // the two separately.
    if (leaf_offset.IsPresent()) tally.Record(leaf.Check(flag));
    if (list_offset.IsPresent()) tally.Record(list.Check(flag));
    return tally.Answer();
  }
  int Size(bool with_headers) override {
    // The two nibbles share a byte, so the items make 1 + 1 + 2 + 2 + 2 = 8.
    int size = SizeItems({&type, &high, &low, &word, &leaf_offset, &list_offset});
    if (with_headers) {
      size += 2;
      // Sub-records count only in the size with headers. The length byte written to the image
      // describes the root alone.
      if (leaf_offset.IsPresent()) size += leaf.Size(true);
      if (list_offset.IsPresent()) size += list.Size(true);
    }
    return size;
  }
  void RemoveOptional() override {
    // An offset of 0 means absent. The contents are cleared as well, so old rows do not return
    // when the record is made present again.
    leaf_offset.SetValue(0);
    list_offset.SetValue(0);
    leaf.RemoveOptional();
    list.RemoveOptional();
  }
  void AddOptional() override {
    leaf_offset.SetPresent(true);
    // The row count serves as the held value: 0 rows leave the offset absent. The rows must
    // therefore be in place before AddOptional is called.
    list_offset.SetHeld(static_cast<int>(list.rows.size()));  // present only with rows
    leaf.AddOptional();
    list.AddOptional();
  }

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM high;
  C_BYTE_PARAM low;
  C_WORD_PARAM word;
  C_IMAGE_OFFSET_PARAM leaf_offset;
  C_IMAGE_OFFSET_PARAM list_offset;
  C_CHECKSUM8_PARAM checksum;
  C_TEST_LEAF leaf;
  C_TEST_LIST list;
};

// The 8-bit record checksum over [from, to) of an image.
std::uint8_t ck8(const BYTES& image, std::size_t from, std::size_t to) {
  // The leading :: reaches the function that takes a whole buffer. Without it the name would find
  // this three-argument one and hide the other.
  return ::ck8(BYTES(image.begin() + static_cast<std::ptrdiff_t>(from), image.begin() + static_cast<std::ptrdiff_t>(to)));
}

// The image of the test record with leaf value 7 and list rows 1, 2, 3 at 72, its offsets
// stored as the given words.
BYTES expected_image(int leaf_word, int list_word) {
  C_IMAGE_BUILDER image;
  // The root takes 10 bytes from 72, the leaf 4 from 82 and the list 9 from 86, so the image ends
  // at 95.
  image.zeros(ROOT_AT)
      .bytes(short_record(ROOT_TYPE, {0xA5, 0x12, 0x34, 0, 0, 0, 0}))  // 72: nibbles, word, offsets
      .bytes(short_record(LEAF_TYPE, {7}))                              // 82
      .bytes(long_record(LIST_TYPE, {3, 1, 2, 3}));                     // 86, long form
  // The root was built with zeros for its offsets. They lie at 77 and 79, behind length, type,
  // nibbles and word.
  image.put16(77, leaf_word).put16(79, list_word);
  // The checksum made by short_record covered the zero offsets, so it is replaced by one over 72
  // to 80.
  image.data()[81] = ck8(image.data(), 72, 81);
  return image.data();
}

// These are the same contents as in expected_image, so an encode of the filled root can be
// compared with it byte for byte.
void fill(C_TEST_ROOT& root) {
  root.high.SetValue(0xA);
  root.low.SetValue(0x5);
  root.word.SetValue(0x1234);
  root.leaf.value.SetValue(7);
  for (int v : {1, 2, 3}) {
    root.list.rows.emplace_back(root.Owner(), NO_FIELD, 0, 255, 1, 0xFF, 0);
    root.list.rows.back().SetValue(v);
  }
  // This comes last because the list is marked present by the rows it has at this moment.
  root.AddOptional();
}

class RecordFormat : public CodeplugStateTest {};

TEST_F(RecordFormat, EncodesLengthTypeItemsOffsetsAndChecksumsAtEachTarget) {
  struct CASE {
    int target;
    std::uint16_t leaf_word, list_word;
  };
  // Targets 13 and 15 store a position plus 651 and target 11 stores it plus 523, so the leaf at
  // 82 becomes 733 or 605.
  const CASE cases[] = {{13, 82 + 651, 86 + 651}, {15, 82 + 651, 86 + 651}, {11, 82 + 523, 86 + 523}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.target);
    C_TEST_DOCUMENT document(13, c.target);
    C_TEST_ROOT root(&document.context);
    fill(root);
    // The buffer is larger than the 95 bytes needed, so the final cursor position shows the true
    // length before the image is cut to it.
    BYTES image(120, 0);
    C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
    root.Encode(cursor);
    EXPECT_FALSE(encode_overflowed());
    EXPECT_EQ(cursor.Position(), 95u);
    image.resize(95);
    EXPECT_EQ(image, expected_image(c.leaf_word, c.list_word));
    EXPECT_EQ(root.Size(true), 95 - static_cast<int>(ROOT_AT));
    EXPECT_EQ(root.Size(false), image[ROOT_AT]);
    // In memory the offsets are plain positions, whichever form was stored for the target.
    EXPECT_EQ(root.leaf_offset.GetValue(), 82);
    EXPECT_EQ(root.list_offset.GetValue(), 86);
  }
}

TEST_F(RecordFormat, DecodesItemsAndFindsSubRecordsThroughTheirOffsets) {
  struct CASE {
    int version;
    std::uint16_t leaf_word, list_word;
  };
  // Versions 13 and 12 add 651 and 523 as the targets do. Version 7 stores the bare position.
  const CASE cases[] = {{13, 82 + 651, 86 + 651}, {12, 82 + 523, 86 + 523}, {7, 82, 86}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.version);
    C_TEST_DOCUMENT document(c.version);
    C_TEST_ROOT root(&document.context);
    const BYTES image = expected_image(c.leaf_word, c.list_word);
    C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
    root.Decode(cursor);
    EXPECT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(cursor.Position(), 82u);  // just behind the root's checksum
    EXPECT_EQ(root.high.GetValue(), 0xA);
    EXPECT_EQ(root.low.GetValue(), 0x5);
    EXPECT_EQ(root.word.GetValue(), 0x1234);
    EXPECT_EQ(root.leaf.value.GetValue(), 7);
    ASSERT_EQ(root.list.rows.size(), 3u);
    EXPECT_EQ(root.list.rows[2].GetValue(), 3);
    C_ERROR_LIST list;
    EXPECT_EQ(root.Validate(true, &list), 1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(root.Check(true), 1);
  }
}

TEST_F(RecordFormat, SubRecordsAreFoundInAnyOrder) {
  // The list first, the leaf behind it: readers go by the offsets alone.
  C_IMAGE_BUILDER builder;
  // One row makes the list 7 bytes long, so the leaf starts at 82 + 7 = 89. The words are 0x02E4 =
  // 89 + 651 and 0x02DD = 82 + 651.
  builder.zeros(ROOT_AT)
      .bytes(short_record(ROOT_TYPE, {0, 0, 0, 0x02, 0xE4, 0x02, 0xDD}))  // leaf at 89, list at 82
      .bytes(long_record(LIST_TYPE, {1, 9}))                              // 82
      .bytes(short_record(LEAF_TYPE, {4}));                               // 89
  const BYTES& image = builder.data();
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(root.leaf.value.GetValue(), 4);
  ASSERT_EQ(root.list.rows.size(), 1u);
  EXPECT_EQ(root.list.rows[0].GetValue(), 9);
  EXPECT_EQ(root.Validate(true, nullptr), 1);
}

TEST_F(RecordFormat, SizeWithAndWithoutHeadersMatchesTheBytesWritten) {
  // Eight combinations of leaf and row count are tried; with 0 rows AddOptional leaves the list
  // out by itself.
  for (bool leaf : {false, true}) {
    for (int rows = 0; rows <= 3; ++rows) {
      SCOPED_TRACE(testing::Message() << "leaf " << leaf << " rows " << rows);
      C_TEST_DOCUMENT document(13);
      C_TEST_ROOT root(&document.context);
      for (int i = 0; i < rows; ++i) root.list.rows.emplace_back(&document.context, NO_FIELD, 0, 255, 1, 0xFF, i);
      root.AddOptional();
      // AddOptional has marked the leaf present, so it has to be taken away afterwards.
      if (!leaf) root.leaf_offset.SetValue(0);
      BYTES image(200, 0);
      C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
      root.Encode(cursor);
      EXPECT_EQ(static_cast<int>(cursor.Position() - ROOT_AT), root.Size(true));
      EXPECT_EQ(image[ROOT_AT], root.Size(false));
      // The checksum follows the length byte and the Size(false) bytes it counts: 72 + 1 + 8 = 81.
      EXPECT_EQ(image[ROOT_AT + root.Size(false) + 1], ck8(image, ROOT_AT, ROOT_AT + root.Size(false) + 1));
      if (rows > 0) {
        const std::size_t at = static_cast<std::size_t>(root.list_offset.GetValue());
        // The long form stores its length in two bytes, high byte first.
        EXPECT_EQ(image[at] * 256 + image[at + 1], root.list.Size(false));
      }
    }
  }
}

TEST_F(RecordFormat, AbsentSubRecordsEncodeNothingAndZeroOffsets) {
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  fill(root);
  root.RemoveOptional();
  EXPECT_TRUE(root.list.rows.empty());
  // The 0xEE filling shows which bytes the encode left alone: the one at 82, just behind the root,
  // must still hold it.
  BYTES image(120, 0xEE);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Encode(cursor);
  EXPECT_EQ(cursor.Position(), ROOT_AT + image[ROOT_AT] + 2);  // length plus 2 in the short form
  EXPECT_EQ((BYTES{image.begin() + 77, image.begin() + 81}), (BYTES{0, 0, 0, 0}));
  EXPECT_EQ(image[81], ck8(image, 72, 81));
  EXPECT_EQ(image[82], 0xEE);

  // A list record alone: length plus 4 in the long form.
  C_TEST_LIST list(&document.context);
  BYTES bytes(8, 0);
  C_CURSOR at(bytes.data(), bytes.size());
  list.Encode(at);
  // An empty list writes the length 2 for type and count, and 6 bytes in all.
  EXPECT_EQ(at.Position(), static_cast<std::size_t>(bytes[0] * 256 + bytes[1] + 4));
}

TEST_F(RecordFormat, AddOptionalLeavesAnEmptyListAbsent) {
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  root.AddOptional();
  EXPECT_TRUE(root.leaf_offset.IsPresent());
  EXPECT_FALSE(root.list_offset.IsPresent());
  BYTES image(120, 0);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Encode(cursor);
  EXPECT_EQ(cursor.Position(), 86u);  // the root and the leaf
  EXPECT_EQ(image[79], 0);
  EXPECT_EQ(image[80], 0);
  EXPECT_EQ(image[77] * 256 + image[78], 82 + 651);
}

TEST_F(RecordFormat, ANewRecordCountsEveryOptionalSubRecordAsPresent) {
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  EXPECT_TRUE(root.leaf_offset.IsPresent());
  EXPECT_TRUE(root.list_offset.IsPresent());
  // The root takes 10 bytes and the leaf 4. An empty list still takes 6 for length word, type,
  // count and checksum word, because here its offset counts as present without any rows.
  EXPECT_EQ(root.Size(true), 10 + 4 + 6);
}

TEST_F(RecordFormat, AWrongTypeByteStopsThisAndEveryLaterDecode) {
  BYTES image = expected_image(82 + 651, 86 + 651);
  // The byte behind the length is the type. The length itself stays valid, so it is the type that
  // stops the decode.
  image[ROOT_AT + 1] = 0x41;
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(root.high.GetValue(), 0);
  // The leaf still has its starting value 5 and not the 7 of the image, so the decode ended before
  // any offset was followed.
  EXPECT_EQ(root.leaf.value.GetValue(), 5);

  // A second, valid record decoded afterwards reads nothing and leaves the cursor alone.
  C_TEST_LEAF leaf(&document.context);
  // The abort mark is deliberately not cleared before this decode. It belongs to the whole reading
  // and not to one record.
  C_CURSOR at(image.data(), image.size(), 82);
  leaf.Decode(at);
  EXPECT_EQ(at.Position(), 82u);
  EXPECT_EQ(leaf.value.GetValue(), 5);
}

TEST_F(RecordFormat, AWrongSubRecordTypeStopsTheRest) {
  BYTES image = expected_image(82 + 651, 86 + 651);
  // Index 83 is the type byte of the leaf at 82. The root's own items are read before the leaf is
  // visited, so its word is set, while the list behind the leaf stays empty.
  image[83] = LIST_TYPE;
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(root.word.GetValue(), 0x1234);
  EXPECT_TRUE(root.list.rows.empty());
  // The refused byte is not taken: the leaf is still written as what it is.
  EXPECT_EQ(root.leaf.type.GetValue(), LEAF_TYPE);
}

TEST_F(RecordFormat, AChecksumMismatchDecodesButFailsValidation) {
  C_SCRIPTED_PRESENTER presenter;
  C_FIELD_INFO_GUARD fpp(FIELD::FPP);
  // The prompt becomes part of the message that the check shows, so it is set to a known text for
  // the comparison below.
  fpp->prompt = "Fpp";
  BYTES image = expected_image(82 + 651, 86 + 651);
  // Index 76 is the low byte of the word. The root's checksum at 81 is left as it was and no
  // longer fits.
  image[ROOT_AT + 4] ^= 0x01;  // damage the word behind the root's checksum's back
  image[84] = 11;              // the leaf's value out of range, its checksum refitted
  image[85] = ck8(image, 82, 85);
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  ASSERT_EQ(root.list.rows.size(), 3u);
  C_ERROR_LIST list;
  EXPECT_EQ(root.Validate(true, &list), 0);
  ASSERT_EQ(list.Count(), 1);  // the checksum has no field to list
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::FPP);
  // The failed checksum brings the answer down without a message of its own, so one message is
  // expected although two things are wrong.
  EXPECT_EQ(root.Check(true), 0);
  ASSERT_EQ(presenter.shown.size(), 1u);  // only the leaf's value is reported
  EXPECT_EQ(presenter.shown[0].text, "M27 Fpp");
}

TEST_F(RecordFormat, TheWrittenChecksumCoversThePatchedOffsets) {
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  fill(root);
  BYTES image(120, 0);
  C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
  root.Encode(cursor);
  EXPECT_TRUE(root.checksum.Check(false));
  // A second root reads the bytes back, so the comparison rests on the image and not on values
  // still held by the first one.
  C_TEST_ROOT again(&document.context);
  C_CURSOR from(image.data(), image.size(), ROOT_AT);
  again.Decode(from);
  EXPECT_EQ(again.Validate(true, nullptr), 1);
}

TEST_F(RecordFormat, EveryTruncationFailsCleanly) {
  const BYTES whole = expected_image(82 + 651, 86 + 651);
  // The loop runs to the full size inclusive: 95 bytes decode and every shorter length must abort.
  // Below 72 bytes the cursor even starts behind the end.
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    // The mark of the previous length would otherwise stop this decode before it reads anything.
    clear_decode_abort();
    const BYTES held(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    C_TEST_DOCUMENT document(13);
    C_TEST_ROOT root(&document.context);
    C_CURSOR cursor(held.data(), held.size(), ROOT_AT);
    root.Decode(cursor);
    EXPECT_EQ(decode_aborted(), length < whole.size());
  }
}

TEST_F(RecordFormat, EverySingleByteDamageDecodesOrFailsCleanly) {
  const BYTES whole = expected_image(82 + 651, 86 + 651);
  for (std::size_t at = ROOT_AT; at < whole.size(); ++at) {
    // The last value is certain to differ from the original byte. The others are edge values and
    // may happen to equal it.
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, whole[at] ^ 0x55}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " := " << value);
      clear_decode_abort();
      BYTES damaged = whole;
      damaged[at] = static_cast<std::uint8_t>(value);
      C_TEST_DOCUMENT document(13);
      C_TEST_ROOT root(&document.context);
      C_CURSOR cursor(damaged.data(), damaged.size(), ROOT_AT);
      root.Decode(cursor);
      // A decode that gets through must still keep the root's fixed length and the row limit,
      // whatever values it has read.
      if (!decode_aborted()) {
        EXPECT_EQ(cursor.Position(), 82u);
        EXPECT_LE(root.list.rows.size(), static_cast<std::size_t>(C_TEST_LIST::MAX_ROWS));
      }
    }
  }
}

TEST_F(RecordFormat, OffsetsLeadingOutsideTheImageFailCleanly) {
  struct CASE {
    std::uint16_t word;
    bool aborts;
  };
  const CASE cases[] = {
      {0x0001, true},            // before the image
      {0x0289, true},            // 649: two bytes before the image
      {0x028B, true},            // 651: offset 0, the header's zeros hold no record
      {95 + 651, true},          // just past the end
      {0x7FFF, true},
      {0xFFFF, false},           // absent
      {0x0000, false},           // absent
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.word);
    clear_decode_abort();
    // Only the word for the leaf changes, and expected_image fits the root's checksum to it. The
    // list stays good, so an abort can only come from the leaf's offset.
    BYTES image = expected_image(c.word, 86 + 651);
    C_TEST_DOCUMENT document(13);
    C_TEST_ROOT root(&document.context);
    C_CURSOR cursor(image.data(), image.size(), ROOT_AT);
    root.Decode(cursor);
    EXPECT_EQ(decode_aborted(), c.aborts);
  }
}

TEST_F(RecordFormat, AnEncodeBeyondTheBufferIsMarkedAndBounded) {
  C_TEST_DOCUMENT document(13);
  C_TEST_ROOT root(&document.context);
  fill(root);
  BYTES image(100, 0xEE);
  // The cursor is told of 90 bytes while the vector has 100. The limit falls inside the list at 86
  // to 94, and the last ten bytes must keep their 0xEE.
  C_CURSOR cursor(image.data(), 90, ROOT_AT);
  root.Encode(cursor);
  EXPECT_TRUE(encode_overflowed());
  EXPECT_EQ((BYTES{image.begin() + 90, image.end()}), BYTES(10, 0xEE));
}

// An answer of 1 means all is well. A 4 among items or records carries through if nothing else
// fails, and the other statuses tried here give 0, even next to a 4.
TEST(CheckTally, FailuresAndDependentHits) {
  struct CASE {
    std::vector<int> items;
    std::vector<int> records;
    int answer;
  };
  const CASE cases[] = {
      {{1, 1}, {}, 1},  {{1, 4}, {}, 4},  {{0}, {}, 0},     {{2}, {}, 0},     {{3}, {}, 0},
      {{5}, {}, 0},     {{6}, {}, 0},     {{10}, {}, 0},    {{11}, {}, 0},    {{4, 0}, {}, 0},
      {{1}, {4}, 4},    {{1}, {0}, 0},    {{4}, {1}, 4},    {{1}, {1}, 1},
  };
  for (const CASE& c : cases) {
    C_BLOCK::CHECK_TALLY tally;
    // Items are entered before records, in the order in which the root's Check does it.
    for (int s : c.items) tally.Item(s);
    for (int r : c.records) tally.Record(r);
    EXPECT_EQ(tally.Answer(), c.answer) << "first item status " << c.items[0];
  }
}

}  // namespace
