// The trunked personality's root record 0x80: its frame, its sub-record offsets and the
// programmer rows that the image carries in the dealer programmer record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "params/field_info.h"
#include "params/table_param.h"
#include "params/working_copy.h"
#include "personality/mpt_personality.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

// A root whose five sub-records are all absent: length, type 0x80, five zero offsets, checksum.
BYTES empty_root(int length) {
  C_IMAGE_BUILDER b;
  b.u8(length).u8(0x80).zeros(10).ck8_from(0);
  return b.data();
}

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

// The root has one layout at every version: after RemoveOptional it writes 13 bytes with five zero
// offsets, and its length byte is 11 also when the image it came from said 9.
TEST_F(MptPersonalityTest, RootWithoutSubRecordsWritesTheSameBytesAtEveryTarget) {
  for (int target : {11, 12, 13, 15}) {
    C_TEST_DOCUMENT doc(13, target);
    auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
    const BYTES nine = empty_root(9);
    C_CURSOR cursor(nine.data(), nine.size());
    p->Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    p->RemoveOptional();
    ASSERT_EQ(p->SizeForVersion(target, true), 13);
    BYTES image(13, 0xEE);
    C_CURSOR out(image.data(), image.size());
    p->EncodeForVersion(out, target);
    EXPECT_FALSE(encode_overflowed());
    EXPECT_EQ(out.Position(), 13u);
    EXPECT_EQ(hex(image), hex(empty_root(11))) << "target " << target;
  }
}

// The decode brings the dealer programmer rows, which carry each network row's control-channel
// code in the image, in line with the network programmer rows from version 6 on; a refused root
// type leaves that step to run on the rows held.
TEST_F(MptPersonalityTest, DecodeMatchesTheProgrammerRowsByVersion) {
  struct CASE {
    int version;
    bool dealer_record;  // record 0x97 present
    bool wrong_type;
    int dealer_rows;
    int codes[3];
  };
  const CASE cases[] = {
      {5, true, false, 5, {0, 0, 0}},   // before version 6 nothing is touched
      {6, true, false, 3, {1, 2, 3}},   // surplus dealer rows go, the codes come over
      {13, false, false, 5, {1, 2, 3}}, // without record 0x97 the counts stay, the codes come over
      {13, true, true, 3, {1, 2, 3}},
  };
  for (const CASE& c : cases) {
    clear_decode_abort();
    C_TEST_DOCUMENT doc(c.version);
    auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
    C_TABLE_PARAM& network = p->network_params.programmer_data.table;
    C_DEALER_PROGRAMMER& dealer = p->hunt_options.block_96.dealer_programmer;
    network.DeleteAllRows();
    dealer.table.DeleteAllRows();
    for (int r = 0; r < 3; ++r) ASSERT_EQ(network.InsertRow(-1), 1);
    for (int r = 0; r < 5; ++r) ASSERT_EQ(dealer.table.InsertRow(-1), 1);
    for (int r = 0; r < 3; ++r) {
      p->network_params.programmer_data.SetRowCc(r, 0);
      dealer.SetRowValue(r, r + 1);
    }
    p->hunt_options.block_96.offset_97.SetPresent(c.dealer_record);
    BYTES image = empty_root(11);
    if (c.wrong_type) image[1] = 0x8E;
    C_CURSOR cursor(image.data(), image.size());
    p->Decode(cursor);
    EXPECT_EQ(decode_aborted(), c.wrong_type) << "version " << c.version;
    EXPECT_EQ(dealer.table.GetRowCount(), c.dealer_rows) << "version " << c.version;
    ASSERT_EQ(network.GetRowCount(), 3);
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(p->network_params.programmer_data.GetRowCc(r), c.codes[r]) << "version " << c.version << " row " << r;
  }
}

// Validate tests the root's items and lists none of them (they have no field); the offset of
// record 0xC0 is tested by Check only.
TEST_F(MptPersonalityTest, ValidateAndCheckOfTheRootItems) {
  struct CASE {
    const char* what;
    int length;
    bool bad_checksum;
    C_IMAGE_OFFSET_PARAM C_MPT_PERSONALITY::*offset;  // made to fail its own test, or null
    int valid;
    int check;
  };
  const CASE cases[] = {
      {"sound root", 11, false, nullptr, 1, 1},
      {"length 10", 10, false, nullptr, 0, 0},
      {"checksum", 11, true, nullptr, 0, 0},
      {"offset 0x82", 11, false, &C_MPT_PERSONALITY::offset_82, 0, 0},
      {"offset 0xC0", 11, false, &C_MPT_PERSONALITY::offset_c0, 1, 0},
  };
  for (const CASE& c : cases) {
    C_SCRIPTED_PRESENTER presenter;
    C_TEST_DOCUMENT doc(13);
    auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
    BYTES image = empty_root(c.length);
    if (c.bad_checksum) image[12] ^= 1;
    C_CURSOR cursor(image.data(), image.size());
    p->Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << c.what;
    // A held offset below the image base is no position at all; the record behind it counts as
    // present with its defaults.
    if (c.offset) (p.get()->*c.offset).SetHeld(1);
    C_ERROR_LIST list;
    EXPECT_EQ(p->Validate(false, &list), c.valid) << c.what;
    EXPECT_EQ(list.Count(), 0) << c.what;
    EXPECT_EQ(p->Check(false), c.check) << c.what;
  }
}

TEST_F(MptPersonalityTest, CopyTakesTheRootTheRecordsAndTheLoadedWords) {
  C_TEST_DOCUMENT doc(13);
  auto source = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  BYTES image = empty_root(9);
  image[12] ^= 1;  // a stored checksum that does not match travels with the copy
  C_CURSOR cursor(image.data(), image.size());
  source->Decode(cursor);
  ASSERT_FALSE(decode_aborted());
  source->offset_84.SetValue(1);
  source->unnamed_data.u82_byte_a.SetValue(7);
  source->network_params.item9.SetValue(3);
  source->hunt_options.home_zone.SetValue(12);
  source->personality_data.radio_prompt_language.SetValue(2);
  source->trunking_options.byte_6.SetValue(9);
  source->network_loaded = 1;
  source->personality_loaded = 1;

  auto copy = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  copy->kind = 7;  // the kind word is the document's business
  copy_record(*copy, *source);
  EXPECT_EQ(copy->kind, 7);
  EXPECT_EQ(copy->length.GetValue(), 9);
  EXPECT_FALSE(copy->offset_82.IsPresent());
  EXPECT_FALSE(copy->offset_83.IsPresent());
  EXPECT_FALSE(copy->offset_88.IsPresent());
  EXPECT_TRUE(copy->offset_84.IsPresent());
  EXPECT_FALSE(copy->offset_c0.IsPresent());
  EXPECT_EQ(copy->checksum.Check(false), 0);
  EXPECT_EQ(copy->unnamed_data.u82_byte_a.GetValue(), 7);
  EXPECT_EQ(copy->network_params.item9.GetValue(), 3);
  EXPECT_EQ(copy->hunt_options.home_zone.GetValue(), 12);
  EXPECT_EQ(copy->personality_data.radio_prompt_language.GetValue(), 2);
  EXPECT_EQ(copy->trunking_options.byte_6.GetValue(), 9);
  EXPECT_EQ(copy->network_loaded, 1);
  EXPECT_EQ(copy->personality_loaded, 1);
}

// Every personality answers a look-up with its own item, whichever personality asked first; a
// field that no item of a trunked personality carries answers none, asked again or not.
TEST_F(MptPersonalityTest, LookUpsAnswerTheItemsOfThePersonalityAsked) {
  C_TEST_DOCUMENT doc(15);
  auto first = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  auto second = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  struct CASE {
    int field;
    C_PARAM* (*item)(C_MPT_PERSONALITY&);
  };
  const CASE cases[] = {
      {FIELD::HOME_ZONE, [](C_MPT_PERSONALITY& p) -> C_PARAM* { return &p.hunt_options.home_zone; }},
      {FIELD::RADIO_PROMPT_LANGUAGE,
       [](C_MPT_PERSONALITY& p) -> C_PARAM* { return &p.personality_data.radio_prompt_language; }},
      {FIELD::CONV_ALIAS_LENGTH, [](C_MPT_PERSONALITY&) -> C_PARAM* { return nullptr; }},
      {WORKING_COPY::CCG_COUNT,
       [](C_MPT_PERSONALITY& p) -> C_PARAM* { return &p.hunt_options.control_channel_data.groups.group_count; }},
  };
  for (const CASE& c : cases) {
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(first->FindItem(c.field), c.item(*first)) << "field " << c.field << ", round " << round;
      EXPECT_EQ(second->FindItem(c.field), c.item(*second)) << "field " << c.field << ", round " << round;
    }
  }
}

// Merging another network part takes its record 0x83 with the network list, but keeps this
// part's voting record, its 0x94 and 0x95 offsets and the two bytes behind the 0x94 offset; row 0
// of the network list (made when the list taken is empty) carries the other's network identity.
TEST_F(MptPersonalityTest, MergeNetworkKeepsTheVotingRecordAndFillsTheFirstNetworkRow) {
  for (int other_rows : {0, 2}) {
    C_TEST_DOCUMENT doc(13);
    auto own = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
    auto other = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
    C_NETWORK_PARAMS& w = own->network_params;
    C_NETWORK_PARAMS& o = other->network_params;
    w.voting.fpp.SetValue(3);
    w.offset_94.SetHeld(0);
    w.offset_95.SetHeld(0x1234);
    w.item9.SetValue(9);
    w.item10.SetValue(10);
    w.nz1.SetValue(1);
    o.voting.fpp.SetValue(5);
    o.item9.SetValue(90);
    o.item10.SetValue(100);
    o.nz1.SetValue(7);
    o.network_type.SetValue(1);
    o.network_operator_id_h.SetValue(4);
    o.length_of_area.SetValue(2);
    o.length_of_zone.SetValue(3);
    o.programmer_data.table.DeleteAllRows();
    for (int r = 0; r < other_rows; ++r) ASSERT_EQ(o.programmer_data.table.InsertRow(-1), 1);
    other->hunt_options.suppress_comprehensive_hunt.SetValue(1);
    other->hunt_options.home_zone.SetValue(12);

    own->MergeNetworkFrom(*other);
    EXPECT_EQ(w.voting.fpp.GetValue(), 3);
    EXPECT_EQ(w.offset_94.Held(), 0);
    EXPECT_EQ(w.offset_95.Held(), 0x1234);
    EXPECT_EQ(w.item9.GetValue(), 9);
    EXPECT_EQ(w.item10.GetValue(), 10);
    EXPECT_EQ(w.nz1.GetValue(), 7);
    C_TABLE_PARAM& rows = w.programmer_data.table;
    EXPECT_EQ(rows.GetRowCount(), other_rows == 0 ? 1 : other_rows);
    EXPECT_EQ(rows.GetCellValue(0, 0), 1);
    EXPECT_EQ(rows.GetCellValue(0, 1), 4);
    EXPECT_EQ(rows.GetCellValue(0, 2), 2);
    EXPECT_EQ(rows.GetCellValue(0, 3), 3);
    EXPECT_EQ(own->hunt_options.suppress_comprehensive_hunt.GetValue(), 1);
    EXPECT_EQ(own->hunt_options.home_zone.GetValue(), 12);
  }
}

using MptPersonalityDeathTest = MptPersonalityTest;

// The document encodes and sizes personalities for a target version only.
TEST_F(MptPersonalityDeathTest, VersionlessEncodeAndSizeStopTheProgram) {
  C_TEST_DOCUMENT doc(13);
  auto p = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  BYTES image(64, 0);
  C_CURSOR cursor(image.data(), image.size());
  EXPECT_DEATH(p->Encode(cursor), "target version");
  EXPECT_DEATH(p->Size(true), "target version");
}

}  // namespace

// A personality built in the storage that a deleted one held is what a new one is: a document
// replaces all of its personalities at every decode and copy, and the storage is handed on.
TEST_F(MptPersonalityTest, APersonalityBuiltWhereADeletedOneStoodHoldsWhatANewOneHolds) {
  C_TEST_DOCUMENT doc(15);
  auto encoded = [](C_MPT_PERSONALITY& p) {
    BYTES bytes(static_cast<std::size_t>(p.SizeForVersion(15, true)), 0);
    C_CURSOR cursor(bytes.data(), bytes.size());
    p.EncodeForVersion(cursor, 15);
    return bytes;
  };
  auto reference = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  const BYTES expected = encoded(*reference);

  auto used = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  used->unnamed_data.u82_byte_a.SetValue(7);
  used->hunt_options.home_zone.SetValue(12);
  used->personality_data.radio_prompt_language.SetValue(2);
  for (int field = 0; field < FIELD_COUNT; ++field) {
    if (find_field_by_number(field).kind != FIELD_KIND::TABLE) continue;
    auto* table = dynamic_cast<C_TABLE_PARAM*>(used->FindItem(field));
    while (table && table->GetRowCount() < std::min(table->MaxRows(), 3) && table->InsertRow(-1) == 1) {
    }
  }
  ASSERT_NE(encoded(*used), expected);
  const void* const storage = used.get();
  used.reset();

  auto next = std::make_unique<C_MPT_PERSONALITY>(&doc.context);
  EXPECT_EQ(static_cast<const void*>(next.get()), storage);
  EXPECT_EQ(encoded(*next), expected);
}
