// Record 0x9E: the power levels in their square-root scale, the sub-records written 0xA3 first,
// and the layout of version 7 without sub-records.
#include <gtest/gtest.h>

#include "records/codeplug.h"
#include "records/mobile_parameters.h"
#include "records/radio_family.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"

namespace {

// Lays out a 12-byte record: length, type, nine body bytes, checksum. Offsets are relative to the
// image and stored with 651 added, so 12 becomes 663, while 0 stays 0 and means that the
// sub-record is absent. The 0xA0 offset comes before the 0xA3 offset, although 0xA3 is written
// first.
BYTES record_9e(int volume, int low, int high, int at_a0, int at_a3, int byte1, int byte2) {
  return short_record(0x9E, C_IMAGE_BUILDER()
                                .u8(volume)
                                .u8(low)
                                .u8(high)
                                .u16(at_a0 ? at_a0 + 651 : 0)
                                .u16(at_a3 ? at_a3 + 651 : 0)
                                .u8(byte1)
                                .u8(byte2)
                                .data());
}

// The buttons of a family-1 record and the defaults of 0xA0 and 0xA2, laid out by hand.
const BYTES default_a3 = short_record(0xA3, {2, 1, 3, 4, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0});
// Adds 651 whatever the argument is, so unlike in record_9e a 0 does not mean absent here. The 10
// is the range alert duration that the golden decode expects.
BYTES default_a0(int at_a2) {
  return short_record(0xA0, C_IMAGE_BUILDER().u8(6).u8(6).u8(0x05).u16(0).u16(at_a2 + 651).u8(0).u8(0).u8(10).u8(0x88).data());
}
const BYTES default_a2 = short_record(0xA2, {12, 110, 100, 90, 80, 70, 255, 255, 255, 255, 255, 0, 0, 0});

// 0x9E at image offset 0 as this program writes it: 0xA3 behind it, then 0xA0 and its 0xA2.
BYTES written_chain(int volume, int low, int high) {
  C_IMAGE_BUILDER image;
  // The offsets follow from the record sizes: 0x9E takes 12 bytes, 0xA3 18, 0xA0 14 and 0xA2 17.
  // So 0xA3 starts at 12, 0xA0 at 30 and 0xA2 at 44, and the image ends at 61. A longer body would
  // move every record behind it.
  image.bytes(record_9e(volume, low, high, 30, 12, 0, 0)).bytes(default_a3).bytes(default_a0(44)).bytes(default_a2);
  return image.data();
}

class MobileParametersTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    // default_a3 holds family-1 buttons, and version 13 has sub-records; tests of version 7 change
    // the header themselves.
    radio_family = 1;
    doc.header.SetVersion(13);
  }
  C_CODEPLUG doc;
};

TEST_F(MobileParametersTest, WrittenWithTheButtonsFirstThenTheMenuOptions) {
  C_MOBILE_PARAMETERS record(&doc.context);
  record.AddOptional();
  record.minimum_audio_volume.SetValue(3);
  record.mob_par_low_power_level.SetValue(2);
  record.mob_par_high_power_level.SetValue(16);
  const BYTES expected = written_chain(3, 28, 80);
  ASSERT_EQ(expected.size(), 61u);
  // Without sub-records the size leaves out the length and type bytes, 12 - 2 = 10; with them it
  // counts whole records.
  EXPECT_EQ(record.SizeForVersion(13, false), 10);
  for (int target : {13, 15}) {
    EXPECT_EQ(record.SizeForVersion(target, true), 61);
    EXPECT_EQ(encode_image(61, [&](C_CURSOR& c) { record.EncodeForVersion(c, target); }), expected) << target;
  }
}

TEST_F(MobileParametersTest, GoldenChainDecodesWithItsSubRecords) {
  const BYTES golden = written_chain(7, 28, 80);
  C_MOBILE_PARAMETERS record(&doc.context);
  // Taking the sub-records out first shows that the decode itself brings them back from the stored
  // offsets.
  record.RemoveOptional();
  // The cursor stops behind 0x9E; the sub-records are reached through their offsets, not by
  // reading on.
  EXPECT_EQ(decode_at(record, golden), 12u);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.minimum_audio_volume.GetValue(), 7);
  EXPECT_EQ(record.mob_par_low_power_level.GetValue(), 2);
  EXPECT_EQ(record.mob_par_high_power_level.GetValue(), 16);
  EXPECT_EQ(record.offset_a3.GetValue(), 12);
  EXPECT_EQ(record.offset_a0.GetValue(), 30);
  EXPECT_EQ(record.menu_options.range_alert_duration.GetValue(), 10);
  EXPECT_EQ(record.menu_options.block_a2.byte3.GetValue(), 110);
  EXPECT_EQ(record.programmable_buttons.sb1.GetRawCode(), 2);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
}

TEST_F(MobileParametersTest, PowerLevelsInTheSquareRootScale) {
  // The cases fit level = (stored / 20) squared, rounded and held within 1 to 25: 28 gives 1.96
  // and so 2, 63 gives 9.92 and so 10, 0 is raised to 1, and 102, at 26.01, is cut to 25.
  struct CASE {
    int stored, level;
  } cases[] = {{28, 2}, {80, 16}, {0, 1}, {20, 1}, {255, 25}, {100, 25}, {101, 25}, {102, 25}, {63, 10}};
  for (const CASE& c : cases) {
    C_MOBILE_PARAMETERS record(&doc.context);
    doc.header.SetVersion(7);  // no sub-records to follow
    decode_at(record, record_9e(0, c.stored, c.stored, 0, 0, 0, 0));
    EXPECT_EQ(record.mob_par_low_power_level.GetValue(), c.level) << c.stored;
    EXPECT_EQ(record.mob_par_high_power_level.GetValue(), c.level) << c.stored;
  }
}

TEST_F(MobileParametersTest, Version7HasNoSubRecordsAndAnyChecksumValidates) {
  doc.header.SetVersion(7);
  BYTES image = record_9e(1, 28, 80, 30, 12, 5, 6);
  // Spoils the checksum. The offsets 30 and 12 also lead out of this 12-byte image, so version 7
  // must not follow them.
  image.back() ^= 0x33;
  C_MOBILE_PARAMETERS record(&doc.context);
  record.menu_options.range_alert_duration.SetValue(99);
  EXPECT_EQ(decode_at(record, image), 12u);
  ASSERT_FALSE(decode_aborted());
  EXPECT_FALSE(record.offset_a0.IsPresent());
  EXPECT_FALSE(record.offset_a3.IsPresent());
  EXPECT_EQ(record.menu_options.range_alert_duration.GetValue(), 99);  // not decoded
  EXPECT_EQ(record.byte1.GetValue(), 5);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(MobileParametersTest, AnAbsentMenuOptionsRecordKeepsWhatItHeld) {
  C_IMAGE_BUILDER image;
  image.bytes(record_9e(0, 20, 20, 0, 12, 0, 0)).bytes(default_a3);
  C_MOBILE_PARAMETERS record(&doc.context);
  record.menu_options.range_alert_duration.SetValue(44);
  // Presets unlike the stored values tell a decoded sub-record from one left alone: sb1 goes from
  // 9 to 2, the duration stays 44.
  record.programmable_buttons.sb1.SetRawCode(9);
  decode_at(record, image.data());
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.menu_options.range_alert_duration.GetValue(), 44);
  EXPECT_EQ(record.programmable_buttons.sb1.GetRawCode(), 2);
}

TEST_F(MobileParametersTest, ValidationIgnoresTheUnnamedBytesButNotTheChecksum) {
  BYTES image = record_9e(0, 20, 20, 0, 0, 0xFE, 0xFD);
  C_MOBILE_PARAMETERS record(&doc.context);
  decode_at(record, image);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  // One flipped checksum bit is enough to fail at version 13, whereas version 7 accepts any
  // checksum.
  image.back() ^= 1;
  decode_at(record, image);
  EXPECT_EQ(record.Validate(false, nullptr), 0);
}

TEST_F(MobileParametersTest, CopyTakesTheItemsAndBothSubRecords) {
  C_MOBILE_PARAMETERS source(&doc.context);
  source.byte2.SetValue(77);
  source.mob_par_high_power_level.SetValue(20);
  source.menu_options.sel_menu_data.SetValue(1);
  source.programmable_buttons.tbutton.SetRawCode(0);
  C_MOBILE_PARAMETERS target(&doc.context);
  // The destination comes first. The values set above cover 0x9E itself and each sub-record.
  copy_record(target, source);
  EXPECT_EQ(target.byte2.GetValue(), 77);
  EXPECT_EQ(target.mob_par_high_power_level.GetValue(), 20);
  EXPECT_EQ(target.menu_options.sel_menu_data.GetValue(), 1);
  EXPECT_EQ(target.programmable_buttons.tbutton.GetRawCode(), 0);
}

TEST_F(MobileParametersTest, FindItemReachesTheSubRecords) {
  C_MOBILE_PARAMETERS record(&doc.context);
  // Addresses are compared, so the lookup must return the record's own member.
  EXPECT_EQ(record.FindItem(FIELD::MINIMUM_AUDIO_VOLUME), &record.minimum_audio_volume);
  EXPECT_EQ(record.FindItem(FIELD::MOB_PAR_LOW_POWER_LEVEL), &record.mob_par_low_power_level);
  EXPECT_EQ(record.FindItem(FIELD::SEL_MENU_CCG_SETTINGS), &record.menu_options.sel_menu_ccg_settings);
  EXPECT_EQ(record.FindItem(FIELD::BOARD_FITTED_MODE), &record.menu_options.board_fitted_mode);
  EXPECT_EQ(record.FindItem(FIELD::P2), &record.programmable_buttons.p2);
  EXPECT_EQ(record.FindItem(FIELD::TALK_AROUND), nullptr);
}

TEST_F(MobileParametersTest, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = written_chain(7, 28, 80);
  // length, type, both offsets, and the length and type bytes of each sub-record
  damage_sweep(golden, {0, 1, 5, 6, 7, 8, 12, 13, 30, 31, 35, 36, 37, 38, 44, 45}, [&](const BYTES& image) {
    // A new record for each damaged image keeps one decode from affecting the next. The cursor may
    // stop early but not beyond the image.
    C_MOBILE_PARAMETERS record(&doc.context);
    EXPECT_LE(decode_at(record, image), image.size());
  });
}

}  // namespace
