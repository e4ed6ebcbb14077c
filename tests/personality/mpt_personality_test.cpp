// The trunked personality's root record 0x80: its frame, its sub-record offsets and the
// programmer rows that the image carries in the dealer programmer record.
#include <gtest/gtest.h>

#include <memory>

#include "personality/mpt_personality.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"

namespace {

class MptPersonalityTest : public CodeplugStateTest {
 protected:
  void SetUp() override { clear_decode_abort(); }
  void TearDown() override { clear_decode_abort(); }
};

TEST_F(MptPersonalityTest, RootWithoutSubRecordsDecodesAndSizes) {
  C_TEST_DOCUMENT doc(13);
  C_IMAGE_BUILDER b;
  b.u8(11).u8(0x80).zeros(10).ck8_from(0);
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  C_CURSOR cursor(b.data().data(), b.size());
  p->Decode(cursor);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(cursor.Position(), 13u);
  EXPECT_FALSE(p->offset_83.IsPresent());
  EXPECT_FALSE(p->offset_88.IsPresent());
  EXPECT_EQ(p->SizeForVersion(13, false), 11);
  EXPECT_EQ(p->SizeForVersion(13, true), 13);
  EXPECT_EQ(p->Validate(false, nullptr), 1);
}

struct LENGTH_CASE {
  int length;
  int valid;
};

class RootLength : public MptPersonalityTest, public ::testing::WithParamInterface<LENGTH_CASE> {};

TEST_P(RootLength, NineAndElevenAreValid) {
  C_TEST_DOCUMENT doc(13);
  C_IMAGE_BUILDER b;
  b.u8(GetParam().length).u8(0x80).zeros(10).ck8_from(0);
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  C_CURSOR cursor(b.data().data(), b.size());
  p->Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(p->Validate(false, nullptr), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(MptPersonality, RootLength,
                         ::testing::Values(LENGTH_CASE{9, 1}, LENGTH_CASE{10, 0}, LENGTH_CASE{11, 1}));

TEST_F(MptPersonalityTest, WrongTypeOrChecksum) {
  C_TEST_DOCUMENT doc(13);
  C_IMAGE_BUILDER b;
  b.u8(11).u8(0x80).zeros(10).u8(0);  // checksum byte wrong
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  C_CURSOR cursor(b.data().data(), b.size());
  p->Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(p->Validate(false, nullptr), 0);
  b.data()[1] = 0x8E;
  C_CURSOR again(b.data().data(), b.size());
  p->Decode(again);
  EXPECT_TRUE(decode_aborted());
}

TEST_F(MptPersonalityTest, EncodedOffsetsPointAtTheSubRecordsBehindTheRoot) {
  C_TEST_DOCUMENT doc(13);
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  p->AddOptional();
  const int size = p->SizeForVersion(13, true);
  BYTES image(static_cast<std::size_t>(size), 0);
  C_CURSOR cursor(image.data(), image.size());
  p->EncodeForVersion(cursor, 13);
  EXPECT_FALSE(encode_overflowed());
  EXPECT_EQ(cursor.Position(), static_cast<std::size_t>(size));
  EXPECT_EQ(image[0], 11);
  EXPECT_EQ(image[1], 0x80);
  // The five sub-records follow the root in the order of their offsets, each directly behind the
  // previous one; every offset is held as image offset + 651.
  const int types[] = {0x82, 0x83, 0x88, 0x84, 0xC0};
  int expected_at = 13;
  for (int i = 0; i < 5; ++i) {
    const int at = ((image[2 + 2 * i] << 8) | image[3 + 2 * i]) - 651;
    ASSERT_GE(at, expected_at) << "sub-record " << i;
    EXPECT_EQ(image[static_cast<std::size_t>(at) + 1], types[i]) << "sub-record " << i;
    expected_at = at + 1;
  }
  EXPECT_EQ(((image[2] << 8) | image[3]) - 651, 13);
  EXPECT_EQ(image[12], ck8(BYTES(image.begin(), image.begin() + 12)));
  // And it reads back.
  auto back = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  C_CURSOR read(image.data(), image.size());
  back->Decode(read);
  EXPECT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_TRUE(back->offset_83.IsPresent());
  EXPECT_TRUE(back->offset_88.IsPresent());
}

TEST_F(MptPersonalityTest, DealerRowsFollowTheNetworkRows) {
  C_TEST_DOCUMENT doc(13);
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  C_TABLE_PARAM& network = p->network_params.programmer_data.table;
  C_TABLE_PARAM& dealer = p->hunt_options.block_96.dealer_programmer.table;
  network.DeleteAllRows();
  for (int i = 0; i < 3; ++i) network.InsertRow(-1);
  for (int i = 0; i < 5; ++i) dealer.InsertRow(-1);
  ASSERT_EQ(network.GetRowCount(), 3);
  ASSERT_EQ(dealer.GetRowCount(), 5);
  for (int r = 0; r < 3; ++r) p->hunt_options.block_96.dealer_programmer.SetRowValue(r, r + 1);
  p->MatchDealerRows();
  EXPECT_EQ(dealer.GetRowCount(), 3);
  p->CopyCcToNetworkList();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(p->network_params.programmer_data.GetRowCc(r), r + 1);
  // Encoding rebuilds the dealer rows from the codes edited in the network rows.
  p->network_params.programmer_data.SetRowCc(1, 0);
  p->RebuildDealerProgrammer();
  EXPECT_EQ(dealer.GetRowCount(), 3);
  EXPECT_EQ(p->hunt_options.block_96.dealer_programmer.GetRowValue(1), 0);
  network.DeleteAllRows();
  p->RebuildDealerProgrammer();
  EXPECT_EQ(dealer.GetRowCount(), 0);
}

TEST_F(MptPersonalityTest, EveryTruncationFailsCleanly) {
  C_TEST_DOCUMENT doc(13);
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  p->AddOptional();
  BYTES image(static_cast<std::size_t>(p->SizeForVersion(13, true)), 0);
  C_CURSOR cursor(image.data(), image.size());
  p->EncodeForVersion(cursor, 13);
  for (std::size_t n = 0; n < image.size(); ++n) {
    clear_decode_abort();
    auto back = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
    C_CURSOR read(image.data(), n);
    back->Decode(read);
    EXPECT_TRUE(decode_aborted()) << "truncated to " << n;
  }
}

}  // namespace
