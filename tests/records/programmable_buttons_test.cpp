// Record 0xA3: the programmable buttons, their family defaults, the version-12 bytes and the count
// of buttons that move between personalities.
#include <gtest/gtest.h>

#include "records/codeplug.h"
#include "records/programmable_buttons.h"
#include "records/radio_family.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"

namespace {

// Each test gets a fresh version-13 document and compares records with bytes laid out by hand. Two
// families play a part: the one given to the constructor sets the initial codes, while the global
// radio_family decides which codes are allowed.
class ProgrammableButtonsTest : public CodeplugStateTest {
 protected:
  void SetUp() override { doc.header.SetVersion(13); }
  C_CODEPLUG doc;
};

// The ten buttons, five trailing bytes, laid out by hand.
BYTES buttons_record(std::initializer_list<int> buttons, std::initializer_list<int> trailing) {
  // Ten buttons and five trailing bytes make 15 data bytes; short_record adds three more, giving
  // the 18 that Size(true) reports.
  C_IMAGE_BUILDER items;
  for (int b : buttons) items.u8(b);
  for (int t : trailing) items.u8(t);
  return short_record(0xA3, items.data());
}

TEST_F(ProgrammableButtonsTest, GoldenRecordDecodesAndEncodesBack) {
  radio_family = 4;
  const BYTES golden = buttons_record({2, 1, 3, 4, 14, 12, 15, 255, 255, 255}, {1, 0, 9, 0, 200});
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 1);
  EXPECT_EQ(decode_at(record, golden), golden.size());
  ASSERT_FALSE(decode_aborted());
  // The raw code is the stored byte, while GetValue returns something else: 14 reads as 12 in this
  // family. Compare stored bytes through the raw code.
  EXPECT_EQ(record.p1.GetRawCode(), 14);
  EXPECT_EQ(record.p1.GetValue(), 12);
  EXPECT_EQ(record.trailing_byte5.GetValue(), 200);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Size(true), 18);
  EXPECT_EQ(record.Size(false), 16);
  // One layout for every target version.
  EXPECT_EQ(encode_image(18, [&](C_CURSOR& c) { record.Encode(c); }), golden);
}

TEST_F(ProgrammableButtonsTest, InitialCodesFollowTheFamilyGivenToTheRecord) {
  C_PROGRAMMABLE_BUTTONS family8(&doc.context, 8);
  EXPECT_EQ(encode_image(18, [&](C_CURSOR& c) { family8.Encode(c); }),
            buttons_record({2, 3, 4, 1, 5, 6, 255, 255, 255, 255}, {0, 0, 0, 0, 0}));
  // These families have no initial codes, so all ten buttons start at 255.
  for (int family : {64, 0}) {
    C_PROGRAMMABLE_BUTTONS none(&doc.context, family);
    EXPECT_EQ(encode_image(18, [&](C_CURSOR& c) { none.Encode(c); }),
              buttons_record({255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0}));
  }
}

TEST_F(ProgrammableButtonsTest, Version12BytesAreKeptAndWrittenBackInPlace) {
  radio_family = 32;
  // The version must be set before the decode, which depends on it for the three extra bytes.
  doc.header.SetVersion(12);
  const BYTES golden = buttons_record({2, 1, 3, 4, 5, 6, 7, 5, 6, 7}, {0, 0, 0, 0, 0});
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 32);
  decode_at(record, golden);
  EXPECT_EQ(record.version12_byte1.GetValue(), 5);
  // Behind the length at +0 and the type at +1 the buttons start at +2, so +9 to +11 are the last
  // three: 5, 6 and 7.
  EXPECT_EQ(record.version12_byte3.GetValue(), 7);
  // What the radio stored at +9..+11 is what a later write puts there again.
  EXPECT_EQ(record.torvanex1.GetRawCode(), 5);
  EXPECT_EQ(encode_image(18, [&](C_CURSOR& c) { record.Encode(c); }), golden);
}

// The source's 44 must not replace the target's 9, while the button and the trailing byte are
// taken over.
TEST_F(ProgrammableButtonsTest, CopyLeavesTheTargetsVersion12Bytes) {
  C_PROGRAMMABLE_BUTTONS source(&doc.context, 1);
  C_PROGRAMMABLE_BUTTONS target(&doc.context, 1);
  source.version12_byte2.SetValue(44);
  source.sb2.SetRawCode(23);
  source.trailing_byte2.SetValue(8);
  target.version12_byte2.SetValue(9);
  copy_record(target, source);
  EXPECT_EQ(target.version12_byte2.GetValue(), 9);
  EXPECT_EQ(target.sb2.GetRawCode(), 23);
  EXPECT_EQ(target.trailing_byte2.GetValue(), 8);
}

// The copy has to carry the raw code; going through the family's list would lose 200.
TEST_F(ProgrammableButtonsTest, CopyKeepsCodesTheCurrentFamilyDoesNotList) {
  radio_family = 1;
  C_PROGRAMMABLE_BUTTONS source(&doc.context, 1);
  C_PROGRAMMABLE_BUTTONS target(&doc.context, 1);
  source.sb3.SetRawCode(200);
  copy_record(target, source);
  EXPECT_EQ(target.sb3.GetRawCode(), 200);
}

// Buttons and trailing bytes count alike: after the only 1 is changed to 4, one button and one
// trailing byte give 2.
TEST_F(ProgrammableButtonsTest, CountCode1CountsButtonsAndTrailingBytes) {
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 8);  // TBUTTON starts at code 1
  EXPECT_EQ(record.CountCode1(), 1);
  record.tbutton.SetRawCode(4);
  EXPECT_EQ(record.CountCode1(), 0);
  record.sb2.SetRawCode(1);
  record.trailing_byte3.SetValue(1);
  EXPECT_EQ(record.CountCode1(), 2);
}

TEST_F(ProgrammableButtonsTest, ValidationIgnoresTheUnnamedBytesAndReplacesCodesNotAllowed) {
  radio_family = 1;
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 1);
  BYTES golden = buttons_record({2, 1, 3, 4, 255, 255, 255, 255, 255, 255}, {255, 7, 1, 0, 99});
  decode_at(record, golden);
  record.version12_byte1.SetValue(250);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 1);
  record.sb1.SetRawCode(9);
  // Check must run before Validate: it reports the code 9 and leaves it there, whereas Validate
  // replaces it and then returns 1.
  EXPECT_EQ(record.Check(false), 0);  // reported as not allowed by the record's check
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(record.sb1.GetRawCode(), 2);  // and replaced by the first allowed code
}

TEST_F(ProgrammableButtonsTest, DamagedChecksumFailsValidation) {
  BYTES golden = buttons_record({2, 1, 3, 4, 255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0});
  // One flipped bit in the last byte spoils the checksum. The decode still completes, and the
  // damage shows only in Validate.
  golden.back() ^= 0x10;
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 1);
  decode_at(record, golden);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(record.Validate(false, nullptr), 0);
}

// NO_FIELD must match no item, and a field that belongs to the radio-wide record must not be
// answered here.
TEST_F(ProgrammableButtonsTest, FindItemAnswersTheButtons) {
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 1);
  EXPECT_EQ(record.FindItem(FIELD::SB1), &record.sb1);
  EXPECT_EQ(record.FindItem(FIELD::TORVANEX3), &record.torvanex3);
  EXPECT_EQ(record.FindItem(NO_FIELD), nullptr);
  EXPECT_EQ(record.FindItem(FIELD::TALK_AROUND), nullptr);
}

TEST_F(ProgrammableButtonsTest, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = buttons_record({2, 1, 3, 4, 255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0});
  // Offsets 0, 1 and 17 are the length, the type and the checksum. A shortened image must abort;
  // for other damage it is enough that the decode stays inside the image.
  damage_sweep(golden, {0, 1, 17}, [&](const BYTES& image) {
    C_PROGRAMMABLE_BUTTONS record(&doc.context, 1);
    const std::size_t end = decode_at(record, image);
    EXPECT_LE(end, image.size());
    if (image.size() < golden.size()) {
      EXPECT_TRUE(decode_aborted());
    }
  });
  BYTES wrong_type = golden;
  wrong_type[1] = 0xA2;
  C_PROGRAMMABLE_BUTTONS record(&doc.context, 1);
  decode_at(record, wrong_type);
  EXPECT_TRUE(decode_aborted());
}

}  // namespace
