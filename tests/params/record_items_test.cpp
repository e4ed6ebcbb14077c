// The items that frame records: checksums, the record type byte, sub-record offsets at each
// codeplug version, and the version byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "params/record_items.h"
#include "params/status.h"
#include "records/codeplug_context.h"
#include "records/radio_header.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// Pins down the byte arithmetic of the items that frame a record, by decoding and encoding small
// hand-built images through a C_CURSOR. A checksum item holds two numbers, the one computed over a
// span and the one stored in the image, and its checks compare them. A wrong type byte or a
// truncated checksum raises the flag read by decode_aborted(), while a wrong checksum leaves it
// alone. Offsets carry a bias that depends on the codeplug version, and the version byte holds the
// version less eleven.
class Checksum : public CodeplugStateTest {};
class ConstantByteParam : public CodeplugStateTest {};
class ImageOffsetParam : public CodeplugStateTest {};
class VersionParam : public CodeplugStateTest {};

// The 8-bit checksum is the byte sum plus 171 modulo 256, the 16-bit one adds 43691 modulo 65536,
// and the header form is 90 minus the sum, modulo 256. The record 05 83 10 sums to 152, and 152 +
// 171 = 323 leaves 67.
TEST_F(Checksum, FormulasOverKnownSpans) {
  EXPECT_EQ(checksum8_of(0), 171);
  EXPECT_EQ(checksum16_of(0), 43691);
  EXPECT_EQ(header_checksum_of(0), 90);
  EXPECT_EQ(checksum8_of(0x05 + 0x83 + 0x10), 67);
  EXPECT_EQ(checksum16_of(65536 - 43691), 0);
  EXPECT_EQ(header_checksum_of(96), 250);
  EXPECT_EQ(header_checksum_of(90 + 256 * 7), 0);
  EXPECT_EQ(checksum8_of(85), 0);
  EXPECT_EQ(checksum8_of(0x02 + 0x8A + 0x00), 0x37);  // an empty 0x8A list record
}

// DecodeChecksum sums from the given start up to the cursor, where the stored checksum sits, so
// the cursor must already stand just past the data.
TEST_F(Checksum, DecodeComputesTheSpanAndReadsTheStoredValue) {
  // 05 83 10 then the checksum 67: a record whose checksum fits.
  const BYTES image = {0x05, 0x83, 0x10, 67, 0x05, 0x83, 0x10, 68};
  C_CHECKSUM8_PARAM good(nullptr);
  C_CURSOR cursor(image.data(), image.size(), 3);
  good.DecodeChecksum(0, cursor);
  EXPECT_EQ(cursor.Position(), 4u);
  EXPECT_EQ(good.GetValue(), 67);
  EXPECT_EQ(good.Stored(), 67);
  EXPECT_TRUE(good.Check(false));

  C_CHECKSUM8_PARAM bad(nullptr);
  // The second record starts at 4 and its checksum is at 7. A span starting at 0 would add the
  // first record's bytes as well.
  C_CURSOR second(image.data(), image.size(), 7);
  bad.DecodeChecksum(4, second);
  EXPECT_EQ(bad.GetValue(), 67);
  EXPECT_EQ(bad.Stored(), 68);
  EXPECT_FALSE(bad.Check(false));
  EXPECT_FALSE(decode_aborted());  // a wrong checksum does not stop the decode
}

TEST_F(Checksum, SixteenBitChecksumIsBigEndian) {
  // 85 bytes of 0xFF give 21675 and 0xAA brings the sum to 21845. Adding 43691 makes exactly
  // 65536, so the checksum wraps to 0.
  BYTES image(85, 0xFF);
  image.push_back(0xAA);  // byte sum 65536 - 43691: checksum 0
  image.push_back(0x00);
  image.push_back(0x00);
  C_CHECKSUM16_PARAM item(nullptr);
  C_CURSOR cursor(image.data(), image.size(), 86);
  item.DecodeChecksum(0, cursor);
  EXPECT_EQ(cursor.Position(), 88u);
  EXPECT_EQ(item.GetValue(), 0);
  EXPECT_TRUE(item.Check(false));

  // A checksum of 0 reads the same in either byte order. This record gives 140 + 43691 = 43831, or
  // 0xAB37, which does prove that the high byte comes first.
  const BYTES record = {0x00, 0x02, 0x8A, 0x00, 0xAB, 0x37};
  C_CHECKSUM16_PARAM list(nullptr);
  C_CURSOR at(record.data(), record.size(), 4);
  list.DecodeChecksum(0, at);
  EXPECT_EQ(list.GetValue(), (0x02 + 0x8A + 43691) % 65536);
  EXPECT_EQ(list.Stored(), 0xAB37);
}

TEST_F(Checksum, EncodeWritesTheLowBitsAndBumpWrapsAround) {
  struct CASE {
    BYTES span;
    bool bump;
    BYTES written;
  };
  const CASE cases[] = {
      {{0x05, 0x83, 0x10}, false, {67}},
      {{0x05, 0x83, 0x10}, true, {68}},
      {{0x54}, false, {0xFF}},
      {{0x54}, true, {0x00}},  // 255 bumped
      {{}, false, {171}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "span of " << c.span.size() << " bump " << c.bump);
    BYTES image = c.span;
    // The first filler byte is overwritten by the checksum and the second must survive, so a write
    // wider than one byte would show.
    image.push_back(0xEE);
    image.push_back(0xEE);
    C_CHECKSUM8_PARAM item(nullptr);
    C_CURSOR cursor(image.data(), image.size(), c.span.size());
    item.EncodeChecksum(0, cursor, c.bump);
    EXPECT_EQ(cursor.Position(), c.span.size() + 1);
    EXPECT_EQ(image[c.span.size()], c.written[0]);
    EXPECT_EQ(image.back(), 0xEE);
    EXPECT_EQ(item.Stored(), c.written[0]);
    EXPECT_TRUE(item.Check(false));  // held and stored agree after the encode
  }

  // The sum 21675 + 169 = 21844 gives 65535, and the bump carries it to 0, so both bytes must turn
  // from 0xEE to zero.
  BYTES wide(85, 0xFF);
  wide.push_back(0xA9);  // checksum 0xFFFF
  wide.push_back(0xEE);
  wide.push_back(0xEE);
  C_CHECKSUM16_PARAM item16(nullptr);
  C_CURSOR cursor16(wide.data(), wide.size(), 86);
  item16.EncodeChecksum(0, cursor16, true);
  EXPECT_EQ(cursor16.Position(), 88u);
  EXPECT_EQ(wide[86], 0x00);
  EXPECT_EQ(wide[87], 0x00);
  EXPECT_TRUE(item16.Check(false));
}

TEST_F(Checksum, HeaderChecksumIsNinetyMinusTheSum) {
  BYTES image = {0x10, 0x50, 0xEE};
  C_HEADER_CHECKSUM_PARAM item(nullptr);
  C_CURSOR cursor(image.data(), image.size(), 2);
  item.EncodeChecksum(0, cursor);
  EXPECT_EQ(image[2], 250);
  EXPECT_EQ(item.GetImageSize(false), 1);
}

// A checksum fits only the bytes that stood there when it was written, so patching one of them
// calls for RewriteChecksum, given the start of the span and the position of the checksum. Here 51
// becomes 67 once the third byte goes from 0 to 0x10.
TEST_F(Checksum, RewriteAndRefreshCoverTheFinalBytes) {
  BYTES image = {0x05, 0x83, 0x00, 0x00};
  C_CHECKSUM8_PARAM item(nullptr);
  C_CURSOR cursor(image.data(), image.size(), 3);
  item.EncodeChecksum(0, cursor);
  EXPECT_EQ(image[3], (0x05 + 0x83 + 171) % 256);
  image[2] = 0x10;  // an offset patched after the checksum was written
  item.RewriteChecksum(0, 3, cursor);
  EXPECT_EQ(image[3], 67);
  EXPECT_EQ(cursor.Position(), 4u);  // the caller's cursor stays where it was

  // Refresh sets the computed and the stored value together, even on an item that has decoded
  // nothing.
  C_CHECKSUM8_PARAM fresh(nullptr);
  fresh.Refresh(cursor, 0, 3);
  EXPECT_EQ(fresh.GetValue(), 67);
  EXPECT_EQ(fresh.Stored(), 67);
}

TEST_F(Checksum, TestCopyClearAndAssign) {
  C_CHECKSUM8_PARAM item(nullptr);
  const BYTES image = {0x05, 0x83, 0x10, 0x99};
  C_CURSOR cursor(image.data(), image.size(), 3);
  item.DecodeChecksum(0, cursor);
  // The item holds 67 as computed and 0x99 as stored. TestValue accepts the computed number and
  // refuses the stored one.
  EXPECT_EQ(item.TestValue(67, false), STATUS_VALID);
  EXPECT_EQ(item.TestValue(0x99, false), STATUS_OUT_OF_RANGE);

  C_CHECKSUM8_PARAM copy(nullptr);
  copy.CopyFrom(item);
  EXPECT_EQ(copy.GetValue(), 67);
  EXPECT_EQ(copy.Stored(), 0x99);
  // Clear drops the computed value alone; it takes ClearBoth to drop the stored one too.
  copy.Clear();
  EXPECT_EQ(copy.GetValue(), 0);
  EXPECT_EQ(copy.Stored(), 0x99);

  C_CHECKSUM16_PARAM wide(nullptr);
  // AssignFrom works across widths: both values come over, while the target keeps its own image
  // size of two bytes.
  wide.AssignFrom(item);
  EXPECT_EQ(wide.GetValue(), 67);
  EXPECT_EQ(wide.Stored(), 0x99);
  EXPECT_EQ(wide.GetImageSize(false), 2);
  wide.ClearBoth();
  EXPECT_EQ(wide.GetValue(), 0);
  EXPECT_EQ(wide.Stored(), 0);
}

TEST_F(Checksum, ARecordCheckFailsAWrongChecksumWithoutABox) {
  C_SCRIPTED_PRESENTER presenter;
  C_CHECKSUM8_PARAM item(nullptr);
  const BYTES image = {0x05, 0x83, 0x10, 0x99};
  C_CURSOR cursor(image.data(), image.size(), 3);
  item.DecodeChecksum(0, cursor);
  EXPECT_EQ(item.CheckItem(), STATUS_OUT_OF_RANGE);
  C_ERROR_LIST list;
  EXPECT_FALSE(item.ValidateItem(&list));
  EXPECT_TRUE(presenter.shown.empty());
  // The image still holds 0x99, so passing now shows that the check compares the item's two
  // numbers and does not go back to the bytes.
  item.SetStored(67);
  EXPECT_EQ(item.CheckItem(), STATUS_VALID);
}

TEST_F(Checksum, ATruncatedChecksumAbandonsTheDecode) {
  const BYTES image = {0x05, 0x83, 0x10, 0x00};
  C_CHECKSUM16_PARAM item(nullptr);
  // Two bytes are needed and one is left at position 3. The cursor must not move, not even past
  // the byte that is there.
  C_CURSOR cursor(image.data(), image.size(), 3);
  item.DecodeChecksum(0, cursor);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(cursor.Position(), 3u);
}

TEST_F(ConstantByteParam, AnotherTypeAbandonsTheDecode) {
  C_CONSTANT_BYTE_PARAM type(nullptr, 0x83);
  EXPECT_EQ(type.GetValue(), 0x83);
  EXPECT_EQ(type.GetField(), NO_FIELD);
  EXPECT_EQ(type.GetImageSize(false), 1);
  EXPECT_EQ(type.TestValue(0x83, false), STATUS_VALID);
  EXPECT_FALSE(decode_aborted());
  // The test itself raises the abort flag on another type, even with reporting off, so trying a
  // value on this item is not free of side effects.
  EXPECT_EQ(type.TestValue(0x84, false), STATUS_OUT_OF_RANGE);
  EXPECT_TRUE(decode_aborted());

  // Without this reset, the flag left by TestValue would hide whether Decode raises it by itself.
  // Decode still keeps the foreign byte it read.
  clear_decode_abort();
  const BYTES image = {0x84};
  C_CURSOR cursor(image.data(), image.size());
  type.Decode(cursor);
  EXPECT_EQ(type.GetValue(), 0x84);
  EXPECT_FALSE(type.Check(false));
  EXPECT_TRUE(decode_aborted());
}

// The words 0x0000 and 0xFFFF mean no offset; others lose a bias set by the version: 651 at 13 and
// 15, 523 at 8, 10 and 12, nothing at 5 and 7. So 0x02DD, which is 733, gives 82 at version 15 and
// 210 at version 12. A word equal to the bias is offset 0 and still present.
TEST_F(ImageOffsetParam, DecodesByTheDocumentsVersion) {
  struct CASE {
    int version;
    std::uint8_t high, low;
    int offset;
    bool present;
  };
  const CASE cases[] = {
      {13, 0x02, 0x8B, 0, true},    {10, 0x02, 0x8B, 128, true},  {7, 0x02, 0x8B, 651, true},
      {15, 0x02, 0xDD, 82, true},   {12, 0x02, 0xDD, 210, true},  {8, 0x02, 0x0B, 0, true},
      {5, 0x00, 0x52, 82, true},    {13, 0xFF, 0xFF, 0, false},   {10, 0xFF, 0xFF, 0, false},
      {7, 0xFF, 0xFF, 0, false},    {13, 0x00, 0x00, 0, false},   {9, 0x00, 0x00, 0, false},
      {2, 0x00, 0x00, 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " word " << std::hex << (c.high * 256 + c.low));
    C_TEST_DOCUMENT document(c.version);
    C_IMAGE_OFFSET_PARAM item(&document.context);
    const BYTES image = {c.high, c.low};
    C_CURSOR cursor(image.data(), image.size());
    item.Decode(cursor);
    EXPECT_EQ(cursor.Position(), 2u);
    EXPECT_EQ(item.IsPresent(), c.present);
    EXPECT_EQ(item.GetValue(), c.offset);
  }
}

// Targets 12, 13 and 15 add 651 while 7 and 11 add 523, so 82 is written as 733 (0x02DD) or 605
// (0x025D). Version 12 decodes with 523, so neither table can be derived from the other. Offset 0
// is written as the bare word 0x0000, without a bias.
TEST_F(ImageOffsetParam, EncodesByTheTargetVersionAndKeepsTheHeldValue) {
  struct CASE {
    int target;
    int offset;
    std::uint8_t high, low;
  };
  const CASE cases[] = {
      {15, 82, 0x02, 0xDD}, {13, 82, 0x02, 0xDD}, {12, 82, 0x02, 0xDD},
      {11, 82, 0x02, 0x5D}, {7, 82, 0x02, 0x5D},  {11, 0, 0x00, 0x00},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " offset " << c.offset);
    // The document's own version stays 13 in each case; the second argument, the target, decides
    // the bytes.
    C_TEST_DOCUMENT document(13, c.target);
    C_IMAGE_OFFSET_PARAM item(&document.context);
    item.SetValue(c.offset);
    BYTES image(3, 0xEE);
    C_CURSOR cursor(image.data(), image.size());
    item.Encode(cursor);
    EXPECT_EQ(image, (BYTES{c.high, c.low, 0xEE}));
    EXPECT_EQ(cursor.Position(), 2u);
    EXPECT_EQ(item.GetValue(), c.offset);
  }
}

// A new item holds 0xFFFF and yet counts as present, although Decode takes that word as absent;
// its value is 65535 - 651 = 64884. Setting 0 is what makes it absent.
TEST_F(ImageOffsetParam, StartsPresentAndCodesWithoutAnOwnerAsTwelve) {
  C_IMAGE_OFFSET_PARAM item(nullptr);
  EXPECT_TRUE(item.IsPresent());
  EXPECT_EQ(item.Held(), 0xFFFF);
  EXPECT_EQ(item.GetValue(), 0xFFFF - 651);
  EXPECT_EQ(item.GetImageSize(false), 2);
  EXPECT_EQ(item.GetField(), NO_FIELD);
  item.SetValue(82);
  BYTES image(2, 0);
  C_CURSOR cursor(image.data(), image.size());
  item.Encode(cursor);
  EXPECT_EQ(image, (BYTES{0x02, 0xDD}));
  item.SetValue(0);
  EXPECT_FALSE(item.IsPresent());
}

TEST_F(ImageOffsetParam, ANewContextEncodesAtThirteen) {
  CODEPLUG_CONTEXT context;
  EXPECT_EQ(context.EncodeVersion(), 13);
  C_IMAGE_OFFSET_PARAM item(&context);
  item.SetValue(82);
  BYTES image(2, 0);
  C_CURSOR cursor(image.data(), image.size());
  item.Encode(cursor);
  EXPECT_EQ(image, (BYTES{0x02, 0xDD}));
}

TEST_F(VersionParam, TheVersionIsTheStoredBytePlusEleven) {
  C_VERSION_PARAM item(nullptr, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN);
  EXPECT_EQ(item.GetVersion(), 11);
  const BYTES image = {0x02};
  C_CURSOR cursor(image.data(), image.size());
  item.Decode(cursor);
  EXPECT_EQ(item.GetVersion(), 13);
  item.SetVersion(15);
  EXPECT_EQ(item.GetValue(), 4);
  BYTES out = {0};
  C_CURSOR to(out.data(), out.size());
  item.Encode(to);
  EXPECT_EQ(out[0], 4);
  // The 0 to 255 range given to the constructor is not enforced here: -5 and 999 pass as well.
  for (int v : {-5, 0, 4, 255, 999}) EXPECT_EQ(item.TestValue(v, false), STATUS_VALID);
}

}  // namespace
