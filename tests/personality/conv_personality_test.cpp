// The conventional personality: the root record 0x8E with its channel list, the alias record
// 0xC5 and the sub-records 0x9C and 0xA7, at every codeplug version whose layout differs.
// Expected images are laid out by hand from the byte tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/error_list.h"
#include "params/status.h"
#include "personality/conv_personality.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/cursor.h"
#include "services/field_numbers.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

using TABLE = C_CONVENTIONAL_PERSONALITIES_TABLE;

constexpr int BAND_BASE_UNITS = 8060;  // 403,000,000 Hz
constexpr const char* MODEL = "QRUA045N55";  // 403..470 MHz both ways

// --- hand-laid records ----------------------------------------------------------------------------

BYTES default_settings() {
  C_IMAGE_BUILDER b;
  b.text("CONV", 10).bytes({60, 0, 96, 0x10, 0x23, 1, 3});
  return short_record(0x9C, b.data());
}

BYTES default_options() { return short_record(0xA7, {3, 3, 0x00, 0, 9, 128, 0, 0, 0, 0}); }

// The settings and options of the sample personality.
BYTES sample_settings() {
  C_IMAGE_BUILDER b;
  b.text("CHAN", 10).bytes({30, 0x85, 96, 0xBF, 0xF4, 150, 255});
  return short_record(0x9C, b.data());
}

BYTES sample_options() { return short_record(0xA7, {5, 7, 0xAB, 0x33, 2, 200, 1, 2, 3, 4}); }

// Columns 0 to 15 of the two sample channels (band base 403 MHz):
//   channel 1: rx 403.0125 MHz = 2 x 6250, tx 403.025 MHz = 5 x 5000, data, monitor on (stored
//              0), power, PL enable, spacing 2, unnamed 3 | unnamed 1, busy, tx code 0,
//              rx code 1, lock | tx PL 5 | rx PL 42
//   channel 2: rx 403.0225 MHz = 3 x 7500, tx at the base (code 1), monitor off (stored 1) |
//              tx code 1, rx code 2
BYTES sample_rows() {
  return {0x00, 0x01, 0x00, 0x02, 0x00, 0x05, 0xBB, 0x63, 0x05, 0x2A,
          0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x40, 0x0C, 0x00, 0x00};
}

BYTES sample_aliases(int width) {
  C_IMAGE_BUILDER b;
  b.text("NORTH", static_cast<std::size_t>(width)).text("SOUTH ROAD", static_cast<std::size_t>(width));
  return b.data();
}

// The sample personality at target 15 (or decoded from version 15): root at image offset 0
// (31 bytes), alias record at 31 (32 bytes), settings at 63, options at 83; 96 bytes.
BYTES sample_v15() {
  C_IMAGE_BUILDER b;
  b.u8(29).u8(0x8E).u8(0xBD);
  b.u16(63 + 651).u16(83 + 651).u16(31 + 651);
  b.u8(2).bytes(sample_rows()).ck8_from(0);
  const std::size_t alias = b.size();
  b.u8(30).u8(0xC5).u8(14).bytes(sample_aliases(14)).ck8_from(alias);
  b.bytes(sample_settings()).bytes(sample_options());
  return b.data();
}

// The same at targets 12 and 13: no alias offset and no alias record; root 29 bytes, settings at
// 29, options at 49; 62 bytes.
BYTES sample_v13() {
  C_IMAGE_BUILDER b;
  b.u8(27).u8(0x8E).u8(0xBD);
  b.u16(29 + 651).u16(49 + 651);
  b.u8(2).bytes(sample_rows()).ck8_from(0);
  b.bytes(sample_settings()).bytes(sample_options());
  return b.data();
}

// Below target 12: the two DTMF durations stand in the root instead of the options offset, and
// the options record is not written; offsets in the 512 layout. 49 bytes.
BYTES sample_v11() {
  C_IMAGE_BUILDER b;
  b.u8(27).u8(0x8E).u8(0xBD);
  b.u16(29 + 523).u8(5).u8(7);
  b.u8(2).bytes(sample_rows()).ck8_from(0);
  b.bytes(sample_settings());
  return b.data();
}

class ConvPersonalityTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    C_RADIO_FAMILY::Set(1);
    SetVersion(15);
  }

  void SetVersion(int version) {
    doc_.header.SetVersion(version);
    doc_.header.band_base.SetValue(BAND_BASE_UNITS);
    doc_.header.model_number.SetText(MODEL);
  }

  // Writes a personality for a target version into a zeroed buffer of exactly its size.
  BYTES Encoded(C_CONV_PERSONALITY& p, int target) {
    BYTES buffer(static_cast<std::size_t>(p.SizeForVersion(target, true)), 0);
    C_CURSOR cursor(buffer.data(), buffer.size());
    p.EncodeForVersion(cursor, target);
    EXPECT_EQ(cursor.Position(), buffer.size()) << "target " << target;
    EXPECT_FALSE(encode_overflowed());
    return buffer;
  }

  void Decode(C_CONV_PERSONALITY& p, const BYTES& image, std::size_t at = 0) {
    C_CURSOR cursor(image.data(), image.size(), at);
    p.Decode(cursor);
  }

  // Fills a personality with the sample's values, as a user would through the forms.
  void FillSample(C_CONV_PERSONALITY& p) {
    p.reserved_bits.SetValue(5);
    p.option_board_enable.SetValue(1);
    p.conv_acoustic_feedback.SetValue(1);
    p.conv_display_backlight_mode.SetValue(2);
    p.pip_dtmf_overdialing.SetValue(1);
    TABLE& t = p.conventional_personalities;
    ASSERT_EQ(t.InsertRow(-1), 1);
    ASSERT_EQ(t.InsertRow(-1), 1);
    const int row0[] = {1, 403012500, 403025000, 1, 1, 1, 1, 2, 3, 1, 1};
    for (int c = 0; c <= TABLE::TX_BUSY_CHAN; ++c) t.SetCellValue(row0[c], 0, c);
    t.SetCellValue(1, 0, TABLE::PL_LOCK);
    t.SetCellValue(5, 0, TABLE::TX_PL);
    t.SetCellValue(42, 0, TABLE::RX_PL);
    t.SetCellText("NORTH", 0, TABLE::ALIAS);
    const int row1[] = {2, 403022500, 403000000, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c <= TABLE::TX_BUSY_CHAN; ++c) t.SetCellValue(row1[c], 1, c);
    t.SetCellValue(0, 1, TABLE::PL_LOCK);
    t.SetCellValue(0, 1, TABLE::TX_PL);
    t.SetCellValue(0, 1, TABLE::RX_PL);
    t.SetCellText("SOUTH ROAD", 1, TABLE::ALIAS);

    C_CONV_SETTINGS& s = p.settings;
    s.initial_conv_text_string.SetText("CHAN");
    s.transmit_timeout_timer.SetValue(30);
    s.conv_var_vol_offset.SetValue(-5);
    s.conv_map27_rout.SetValue(1);
    s.conv_companding_enable.SetValue(1);
    s.conv_map27_t3.SetValue(15);
    s.conv_map27_enable.SetValue(1);
    s.conv_map27_baudrate.SetValue(7);
    s.conv_map27_maxretry.SetValue(20);
    s.conv_map27_t0.SetValue(150);
    s.conv_map27_linkcount.SetValue(255);

    C_CONV_OPTIONS& o = p.options;
    o.pip_min_dtmf_tone_duration.SetValue(5);
    o.pip_dtmf_intertone_duration.SetValue(7);
    o.byte4_high.SetValue(10);
    o.conv_option_board_enable.SetValue(1);
    o.conv_alert_tone.SetValue(2);
    o.conv_option_config_data.SetValue(0x33);
    o.conv_r_prompt_lang.SetValue(2);
    o.conv_fixed_alert_volume.SetValue(200);
    o.byte8.SetValue(1);
    o.byte9.SetValue(2);
    o.byte10.SetValue(3);
    o.byte11.SetValue(4);
  }

  // The values of the sample, whichever way they arrived.
  void ExpectSample(C_CONV_PERSONALITY& p, bool with_aliases = true) {
    EXPECT_EQ(p.pip_dtmf_overdialing.GetValue(), 1);
    EXPECT_EQ(p.conv_display_backlight_mode.GetValue(), 2);
    EXPECT_EQ(p.conv_acoustic_feedback.GetValue(), 1);
    EXPECT_EQ(p.option_board_enable.GetValue(), 1);
    TABLE& t = p.conventional_personalities;
    ASSERT_EQ(t.GetRowCount(), 2);
    EXPECT_EQ(t.GetCellValue(0, TABLE::CHANNEL_NUMBER), 1);
    EXPECT_EQ(t.GetCellValue(0, TABLE::RX_COUNT), 403012500);
    EXPECT_EQ(t.GetCellValue(0, TABLE::TX_COUNT), 403025000);
    EXPECT_EQ(t.GetCellValue(0, TABLE::MONITOR), 1);
    EXPECT_EQ(t.GetCellValue(0, TABLE::CHAN_SPACE), 2);
    EXPECT_EQ(t.GetCellValue(0, TABLE::TX_PL), 5);
    EXPECT_EQ(t.GetCellValue(0, TABLE::RX_PL), 42);
    EXPECT_EQ(t.GetCellValue(1, TABLE::CHANNEL_NUMBER), 2);
    EXPECT_EQ(t.GetCellValue(1, TABLE::RX_COUNT), 403022500);
    EXPECT_EQ(t.GetCellValue(1, TABLE::TX_COUNT), 403000000);
    EXPECT_EQ(t.GetCellValue(1, TABLE::MONITOR), 0);
    if (with_aliases) {
      EXPECT_EQ(t.GetCellText(0, TABLE::ALIAS), "NORTH");
      EXPECT_EQ(t.GetCellText(1, TABLE::ALIAS), "SOUTH ROAD");
    }
    EXPECT_EQ(p.settings.initial_conv_text_string.GetText(), "CHAN");
    EXPECT_EQ(p.settings.conv_var_vol_offset.GetValue(), -5);
    EXPECT_EQ(p.options.pip_min_dtmf_tone_duration.GetValue(), 5);
    EXPECT_EQ(p.options.pip_dtmf_intertone_duration.GetValue(), 7);
    EXPECT_EQ(p.options.conv_alert_tone.GetValue(), 2);
  }

  C_SCRIPTED_PRESENTER presenter_;
  C_CODEPLUG doc_;
};

// --- layouts ----------------------------------------------------------------------------------------

TEST_F(ConvPersonalityTest, NewPersonalityWritesItsDefaults) {
  C_CONV_PERSONALITY p(&doc_.context);
  EXPECT_EQ(p.kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(p.SizeForVersion(13, false), 7);
  // Every sub-record of a new personality is present; at target 15 that includes the alias
  // record (for an empty list: the alias length and no aliases).
  C_IMAGE_BUILDER b13;
  b13.u8(7).u8(0x8E).u8(0x00).u16(9 + 651).u16(29 + 651).u8(0).ck8_from(0);
  b13.bytes(default_settings()).bytes(default_options());
  EXPECT_EQ(hex(Encoded(p, 13)), hex(b13.data()));

  C_IMAGE_BUILDER b15;
  b15.u8(9).u8(0x8E).u8(0x00).u16(15 + 651).u16(35 + 651).u16(11 + 651).u8(0).ck8_from(0);
  b15.u8(2).u8(0xC5).u8(14).ck8_from(11);
  b15.bytes(default_settings()).bytes(default_options());
  EXPECT_EQ(hex(Encoded(p, 15)), hex(b15.data()));
  EXPECT_EQ(p.Validate(false, nullptr), 1);
}

TEST_F(ConvPersonalityTest, SampleWritesTheLayoutOfEachTarget) {
  C_CONV_PERSONALITY p(&doc_.context);
  FillSample(p);
  EXPECT_EQ(hex(Encoded(p, 15)), hex(sample_v15()));
  EXPECT_EQ(hex(Encoded(p, 13)), hex(sample_v13()));
  EXPECT_EQ(hex(Encoded(p, 12)), hex(sample_v13()));
  doc_.context.SetEncodeVersion(11);
  EXPECT_EQ(hex(Encoded(p, 11)), hex(sample_v11()));
  EXPECT_EQ(p.Validate(false, nullptr), 1);
}

TEST_F(ConvPersonalityTest, SizesCountWhatEachTargetWrites) {
  C_CONV_PERSONALITY p(&doc_.context);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(p.conventional_personalities.InsertRow(-1), 1);
  EXPECT_EQ(p.SizeForVersion(13, false), 37);
  EXPECT_EQ(p.SizeForVersion(15, false), 39);
  struct CASE {
    int target;
    int alias_length;
    int size;
  };
  const CASE cases[] = {
      {15, 14, 41 + (2 + 2 + 3 * 14) + 20 + 13},
      {15, 8, 41 + (2 + 2 + 3 * 8) + 20 + 13},
      {15, 0, 41 + 4 + 20 + 13},
      {13, 14, 39 + 20 + 13},
      {12, 14, 39 + 20 + 13},
      {11, 14, 39 + 20},
  };
  for (const CASE& c : cases) {
    p.conventional_personalities.conv_alias_length.SetValue(c.alias_length);
    p.conventional_personalities.SetAliasLength(c.alias_length);
    EXPECT_EQ(p.SizeForVersion(c.target, true), c.size) << c.target << "/" << c.alias_length;
    Encoded(p, c.target);  // checks that exactly the counted bytes are written
  }
}

TEST_F(ConvPersonalityTest, Version15ImageDecodesAndWritesBackUnchanged) {
  const BYTES image = sample_v15();
  C_CURSOR cursor(image.data(), image.size());
  C_CONV_PERSONALITY p(&doc_.context, cursor);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(cursor.Position(), 31u);  // the caller's cursor stands behind the root
  ExpectSample(p);
  EXPECT_EQ(p.reserved_bits.GetValue(), 5);
  EXPECT_EQ(p.conventional_personalities.conv_alias_length.GetValue(), 14);
  EXPECT_EQ(p.Validate(false, nullptr), 1);
  EXPECT_EQ(p.Check(true), 1);
  EXPECT_TRUE(presenter_.shown.empty());
  EXPECT_EQ(hex(Encoded(p, 15)), hex(image));
  EXPECT_EQ(hex(Encoded(p, 13)), hex(sample_v13()));
}

TEST_F(ConvPersonalityTest, Version13ImageHasNoAliasRecord) {
  SetVersion(13);
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, sample_v13());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  ExpectSample(p, false);
  EXPECT_EQ(p.conventional_personalities.GetCellText(0, TABLE::ALIAS), "");
  EXPECT_EQ(hex(Encoded(p, 13)), hex(sample_v13()));
}

// A file body written for target 12 carries the options offset, and is read back at version 13.
TEST_F(ConvPersonalityTest, Target12BodyReadsBackAtVersion13) {
  C_CONV_PERSONALITY p(&doc_.context);
  FillSample(p);
  const BYTES body = Encoded(p, 12);
  SetVersion(13);
  C_CONV_PERSONALITY q(&doc_.context);
  Decode(q, body);
  ASSERT_FALSE(decode_aborted());
  ExpectSample(q, false);
  EXPECT_EQ(q.options.conv_r_prompt_lang.GetValue(), 2);
  EXPECT_EQ(q.options.byte11.GetValue(), 4);
}

// Version 12: the durations stand in the root, there is no options record, and settings routing
// is forced on. The options record becomes present, so the next write carries it.
TEST_F(ConvPersonalityTest, Version12ImageTakesTheDurationsFromTheRoot) {
  SetVersion(12);
  C_IMAGE_BUILDER b;
  b.u8(27).u8(0x8E).u8(0xBD).u16(29 + 523).u8(5).u8(7).u8(2).bytes(sample_rows()).ck8_from(0);
  C_IMAGE_BUILDER settings_items;
  settings_items.text("CHAN", 10).bytes({30, 0x85, 96, 0x3F, 0xF4, 150, 255});  // routing bit 0
  b.bytes(short_record(0x9C, settings_items.data()));
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, b.data());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(p.options.pip_min_dtmf_tone_duration.GetValue(), 5);
  EXPECT_EQ(p.options.pip_dtmf_intertone_duration.GetValue(), 7);
  EXPECT_EQ(p.settings.conv_map27_rout.GetValue(), 1);
  EXPECT_EQ(p.settings.transmit_timeout_timer.GetValue(), 30);
  EXPECT_TRUE(p.offset_a7.IsPresent());

  C_IMAGE_BUILDER expected;
  expected.u8(27).u8(0x8E).u8(0xBD).u16(29 + 651).u16(49 + 651).u8(2).bytes(sample_rows()).ck8_from(0);
  expected.bytes(sample_settings());
  expected.bytes(short_record(0xA7, {5, 7, 0x00, 0, 9, 128, 0, 0, 0, 0}));
  EXPECT_EQ(hex(Encoded(p, 13)), hex(expected.data()));
}

// Before version 7 the root holds the overdialing bit alone, two bytes without meaning and the
// durations; the settings record is left as it was and the options record is absent.
TEST_F(ConvPersonalityTest, Version6ImageReadsTheOldRoot) {
  SetVersion(6);
  C_CONV_PERSONALITY p(&doc_.context);
  p.settings.transmit_timeout_timer.SetValue(45);
  C_IMAGE_BUILDER b;
  b.u8(27).u8(0x8E).u8(0xFF).u8(0x12).u8(0x34).u8(9).u8(11).u8(2).bytes(sample_rows()).ck8_from(0);
  Decode(p, b.data());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(p.pip_dtmf_overdialing.GetValue(), 1);
  EXPECT_EQ(p.conv_display_backlight_mode.GetValue(), 0);
  EXPECT_EQ(p.conv_acoustic_feedback.GetValue(), 0);
  EXPECT_EQ(p.option_board_enable.GetValue(), 0);
  EXPECT_EQ(p.reserved_bits.GetValue(), 0);
  EXPECT_EQ(p.options.pip_min_dtmf_tone_duration.GetValue(), 9);
  EXPECT_EQ(p.options.pip_dtmf_intertone_duration.GetValue(), 11);
  EXPECT_FALSE(p.offset_a7.IsPresent());
  EXPECT_EQ(p.settings.transmit_timeout_timer.GetValue(), 45);
  EXPECT_EQ(p.conventional_personalities.GetRowCount(), 2);
  EXPECT_EQ(p.conventional_personalities.GetCellValue(0, TABLE::RX_COUNT), 403012500);
  EXPECT_EQ(p.Validate(false, nullptr), 1);
}

// The radio-wide record of versions 2 to 6 empties the list and decodes a personality at an
// offset of its image.
TEST_F(ConvPersonalityTest, DecodesAtAnOffsetOfALargerImage) {
  SetVersion(5);
  C_IMAGE_BUILDER b;
  b.zeros(40);
  b.u8(7).u8(0x8E).u8(0x01).u16(0).u8(3).u8(4).u8(0).ck8_from(40);
  C_CONV_PERSONALITY p(&doc_.context);
  ASSERT_EQ(p.conventional_personalities.InsertRow(-1), 1);
  p.conventional_personalities.SetRowCount(0);
  Decode(p, b.data(), 40);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(p.conventional_personalities.GetRowCount(), 0);
  EXPECT_EQ(p.options.pip_min_dtmf_tone_duration.GetValue(), 3);
  EXPECT_EQ(p.options.pip_dtmf_intertone_duration.GetValue(), 4);
  EXPECT_EQ(p.Validate(false, nullptr), 1);
}

TEST_F(ConvPersonalityTest, AliasLengthSetsTheWidthOfTheAliasRecord) {
  C_CONV_PERSONALITY p(&doc_.context);
  FillSample(p);
  p.conventional_personalities.conv_alias_length.SetValue(8);
  p.conventional_personalities.SetAliasLength(8);
  C_IMAGE_BUILDER b;
  b.u8(29).u8(0x8E).u8(0xBD).u16(51 + 651).u16(71 + 651).u16(31 + 651).u8(2).bytes(sample_rows()).ck8_from(0);
  b.u8(18).u8(0xC5).u8(8).text("NORTH", 8).text("SOUTH RO", 8).ck8_from(31);
  b.bytes(sample_settings()).bytes(sample_options());
  const BYTES image = b.data();
  EXPECT_EQ(hex(Encoded(p, 15)), hex(image));
  // Read back, the aliases take the width of the record.
  C_CONV_PERSONALITY q(&doc_.context);
  Decode(q, image);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(q.conventional_personalities.conv_alias_length.GetValue(), 8);
  EXPECT_EQ(q.conventional_personalities.GetCellText(1, TABLE::ALIAS), "SOUTH RO");
  // A row added later takes the current length.
  ASSERT_EQ(q.conventional_personalities.InsertRow(-1), 1);
  q.conventional_personalities.SetCellText("EAST GATE 12", 2, TABLE::ALIAS);
  EXPECT_EQ(q.conventional_personalities.GetCellText(2, TABLE::ALIAS), "EAST GAT");
}

// A version-15 image whose root gives no alias record keeps the personality without one, also in
// every image written from it later.
TEST_F(ConvPersonalityTest, ZeroAliasOffsetStaysWithoutAliasRecord) {
  BYTES image = sample_v15();
  image[7] = 0;
  image[8] = 0;
  image[30] = ck8(BYTES(image.begin(), image.begin() + 30));
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, image);
  ASSERT_FALSE(decode_aborted());
  EXPECT_FALSE(p.offset_c5.IsPresent());
  p.AddOptional();
  C_IMAGE_BUILDER b;
  b.u8(29).u8(0x8E).u8(0xBD).u16(31 + 651).u16(51 + 651).u16(0).u8(2).bytes(sample_rows()).ck8_from(0);
  b.bytes(sample_settings()).bytes(sample_options());
  EXPECT_EQ(hex(Encoded(p, 15)), hex(b.data()));
}

TEST_F(ConvPersonalityTest, RemoveOptionalLeavesOnlyTheRoot) {
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, sample_v15());
  ASSERT_FALSE(decode_aborted());
  p.RemoveOptional();
  EXPECT_EQ(p.conventional_personalities.GetRowCount(), 0);
  EXPECT_FALSE(p.offset_9c.IsPresent());
  EXPECT_FALSE(p.offset_a7.IsPresent());
  EXPECT_TRUE(p.offset_c5.IsPresent());
  C_IMAGE_BUILDER b;
  b.u8(9).u8(0x8E).u8(0xBD).u16(0).u16(0).u16(11 + 651).u8(0).ck8_from(0);
  b.u8(2).u8(0xC5).u8(14).ck8_from(11);
  EXPECT_EQ(hex(Encoded(p, 15)), hex(b.data()));
  p.AddOptional();
  EXPECT_TRUE(p.offset_9c.IsPresent());
  EXPECT_TRUE(p.offset_a7.IsPresent());
  EXPECT_EQ(p.Validate(false, nullptr), 1);
  EXPECT_EQ(p.SizeForVersion(15, true), 11 + 4 + 20 + 13);
}

// --- copies ---------------------------------------------------------------------------------------

TEST_F(ConvPersonalityTest, CopyTakesTheValuesAndTheAliasRecordButNotTheKindOrFraming) {
  C_CODEPLUG other;
  other.header.SetVersion(15);
  other.header.band_base.SetValue(BAND_BASE_UNITS);
  C_CONV_PERSONALITY source(&other.context);
  Decode(source, sample_v15());
  ASSERT_FALSE(decode_aborted());
  source.network_loaded = 1;
  source.personality_loaded = 1;

  C_CONV_PERSONALITY copy(&doc_.context);
  copy.offset_c5.SetValue(0);
  copy.kind = 7;  // the copy leaves the kind word to the document
  copy_record(copy, source);
  ExpectSample(copy);
  EXPECT_EQ(copy.kind, 7);
  EXPECT_EQ(copy.network_loaded, 1);
  EXPECT_EQ(copy.personality_loaded, 1);
  EXPECT_EQ(copy.reserved_bits.GetValue(), 5);  // the radio's own bits go with the personality
  // The alias record goes with the personality: the copy writes it as the source does.
  EXPECT_TRUE(copy.offset_c5.IsPresent());
  EXPECT_EQ(copy.SizeForVersion(15, true), source.SizeForVersion(15, true));
  // The copied rows belong to the copy's own document and are its own.
  EXPECT_EQ(copy.conventional_personalities.Cell(0, TABLE::CHANNEL_NUMBER)->Owner(), &doc_.context);
  source.conventional_personalities.SetCellValue(9, 0, TABLE::CHANNEL_NUMBER);
  EXPECT_EQ(copy.conventional_personalities.GetCellValue(0, TABLE::CHANNEL_NUMBER), 1);
  source.conventional_personalities.SetCellValue(1, 0, TABLE::CHANNEL_NUMBER);
  // A personality read without its alias record gives a copy none: the names are not written.
  source.offset_c5.SetValue(0);
  copy_record(copy, source);
  C_IMAGE_BUILDER b;
  b.u8(29).u8(0x8E).u8(0xBD).u16(31 + 651).u16(51 + 651).u16(0).u8(2).bytes(sample_rows()).ck8_from(0);
  b.bytes(sample_settings()).bytes(sample_options());
  EXPECT_EQ(hex(Encoded(copy, 15)), hex(b.data()));
}

// A document put back after a refused file takes its values by a copy, which leaves the framing
// alone: the type byte that made the file refused must not be written with the next save.
TEST_F(ConvPersonalityTest, ATypeByteThatRefusedAFileIsNotWrittenLater) {
  BYTES damaged = sample_v15();
  damaged[32] = 0x00;  // the alias record's type
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, damaged);
  ASSERT_TRUE(decode_aborted());
  EXPECT_EQ(decode_abort_reason(), "record type byte not recognised");
  clear_decode_abort();

  C_CONV_PERSONALITY held(&doc_.context);
  Decode(held, sample_v15());
  ASSERT_FALSE(decode_aborted());
  copy_record(p, held);
  EXPECT_EQ(hex(Encoded(p, 15)), hex(sample_v15()));
}

// --- validation and checks ----------------------------------------------------------------------

TEST_F(ConvPersonalityTest, ValidateTestsEveryCellAndCheckOnlyTheChannelNumbers) {
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, sample_v15());
  ASSERT_FALSE(decode_aborted());
  TABLE& t = p.conventional_personalities;

  // A transmit PL code out of range: listed by Validate, not seen by Check.
  t.SetCellValue(43, 1, TABLE::TX_PL);
  C_ERROR_LIST list;
  EXPECT_EQ(p.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CONVENTIONAL_PERSONALITIES);
  EXPECT_EQ(list.Entries()[0].Row(), 1);
  EXPECT_EQ(list.Entries()[0].Column(), TABLE::TX_PL);
  EXPECT_EQ(p.Check(true), 1);
  EXPECT_TRUE(presenter_.shown.empty());
  t.SetCellValue(0, 1, TABLE::TX_PL);

  // A channel number out of range fails both, without a message from the cell test.
  t.SetCellValue(100, 0, TABLE::CHANNEL_NUMBER);
  list.Clear();
  EXPECT_EQ(p.Validate(false, &list), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(p.Check(true), 0);
  EXPECT_TRUE(presenter_.shown.empty());
  t.SetCellValue(1, 0, TABLE::CHANNEL_NUMBER);
  EXPECT_EQ(p.Validate(false, nullptr), 1);

  // Failing fields of the sub-records are listed by their own fields.
  p.settings.conv_map27_t3.SetValue(0);
  list.Clear();
  EXPECT_EQ(p.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CONV_MAP27_T3);
  EXPECT_EQ(p.Check(true), 0);
  EXPECT_FALSE(presenter_.shown.empty());
}

TEST_F(ConvPersonalityTest, DamagedChecksumMakesTheRootInvalidWithoutAField) {
  BYTES image = sample_v15();
  image[30] ^= 0x40;
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, image);
  ASSERT_FALSE(decode_aborted());
  ExpectSample(p);
  C_ERROR_LIST list;
  EXPECT_EQ(p.Validate(false, &list), 0);
  EXPECT_EQ(list.Count(), 0);
}

// After a change to a family with fewer channels, the list cannot be held: it is refused by the
// validation instead of vanishing silently from the next image.
TEST_F(ConvPersonalityTest, ListLongerThanTheFamilyAllowsIsInvalid) {
  C_CONV_PERSONALITY p(&doc_.context);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(p.conventional_personalities.InsertRow(-1), 1);
  EXPECT_EQ(p.Validate(false, nullptr), 1);
  C_RADIO_FAMILY::Set(8);
  C_ERROR_LIST list;
  EXPECT_EQ(p.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CONVENTIONAL_PERSONALITIES);
  EXPECT_EQ(p.Check(true), 0);
  // What is written says what it holds: no channels.
  const BYTES image = Encoded(p, 13);
  EXPECT_EQ(image[7], 0);
  C_RADIO_FAMILY::Set(1);
  EXPECT_EQ(p.conventional_personalities.GetRowCount(), 5);
}

TEST_F(ConvPersonalityTest, FindItemAnswersTheItemsOfTheWholePersonality) {
  C_CONV_PERSONALITY p(&doc_.context);
  TABLE* table = &p.conventional_personalities;
  struct CASE {
    int field;
    C_PARAM* item;
  };
  const CASE cases[] = {
      {FIELD::PIP_DTMF_OVERDIALING, &p.pip_dtmf_overdialing},
      {FIELD::CONV_DISPLAY_BACKLIGHT_MODE, &p.conv_display_backlight_mode},
      {FIELD::CONV_ACOUSTIC_FEEDBACK, &p.conv_acoustic_feedback},
      {FIELD::CONV_ALIAS_LENGTH, &table->conv_alias_length},
      {FIELD::CONVENTIONAL_PERSONALITIES, table},
      {FIELD::DCONV_PERS_RX, table},
      {FIELD::DCONV_CHAN_ALIAS, table},
      {FIELD::CONV_PERS_TX_PL, table},
      {FIELD::TRANSMIT_TIMEOUT_TIMER, &p.settings.transmit_timeout_timer},
      {FIELD::CONV_MAP27_BAUD_RATE, &p.settings.conv_map27_baudrate},
      {FIELD::PIP_DTMF_INTERTONE_DURATION, &p.options.pip_dtmf_intertone_duration},
      {FIELD::CONV_ALERT_TONE, &p.options.conv_alert_tone},
      {FIELD::OPTION_BOARD_ENABLE, nullptr},  // the forms' field is the trunked personality's
      {FIELD::NETWORK_TYPE, nullptr},
  };
  for (const CASE& c : cases) EXPECT_EQ(p.FindItem(c.field), c.item) << c.field;
}

// --- damaged images -------------------------------------------------------------------------------

// Every shortened copy of a valid image either decodes or is abandoned cleanly; nothing is read
// outside the bytes held.
TEST_F(ConvPersonalityTest, TruncatedImagesFailCleanly) {
  const BYTES image = sample_v15();
  for (std::size_t n = 0; n < image.size(); ++n) {
    clear_decode_abort();
    BYTES cut(image.begin(), image.begin() + static_cast<long>(n));
    C_CONV_PERSONALITY p(&doc_.context);
    Decode(p, cut);
    EXPECT_TRUE(decode_aborted()) << "image cut to " << n << " bytes decoded";
    // What was left behind stays whole: the abandoned personality can still be sized, checked
    // and copied over without reaching a channel that has no items.
    p.SizeForVersion(15, true);
    p.Validate(false, nullptr);
    C_CONV_PERSONALITY fresh(&doc_.context);
    copy_record(fresh, p);
  }
}

TEST_F(ConvPersonalityTest, DamagedBytesDecodeOrFailCleanly) {
  struct CASE {
    std::size_t at;
    int value;
    bool aborts;
    const char* what;
  };
  const CASE cases[] = {
      {1, 0x80, true, "root type"},
      {1, 0x00, true, "root type"},
      {3, 0x00, true, "settings offset below the image"},
      {3, 0x7F, true, "settings offset past the image"},
      {4, 0xDE, true, "settings offset at the options record"},
      {5, 0xFF, true, "options offset past the image"},
      {7, 0xFF, true, "alias offset past the image"},
      {9, 17, true, "channel count above 16"},
      {9, 255, true, "channel count 255"},
      {9, 3, false, "a larger count reads further bytes as channels"},
      {9, 0, false, "no channels"},
      {31, 0x00, false, "alias record length is not used to locate anything"},
      {32, 0x9C, true, "alias record type"},
      {33, 15, true, "alias length above 14"},
      {33, 255, true, "alias length 255"},
      {33, 0, false, "alias length 0"},
      {64, 0xA7, true, "settings type"},
      {84, 0x00, true, "options type"},
  };
  for (const CASE& c : cases) {
    clear_decode_abort();
    BYTES image = sample_v15();
    image[c.at] = static_cast<std::uint8_t>(c.value);
    C_CONV_PERSONALITY p(&doc_.context);
    Decode(p, image);
    EXPECT_EQ(decode_aborted(), c.aborts) << c.what << " (byte " << c.at << " := " << c.value << ")";
    if (!decode_aborted()) {
      // A personality that decoded can be written again within its own size.
      Encoded(p, 15);
    }
  }
}

// A refused root type abandons the decode after the list was emptied: no channel of an earlier
// decode survives into the abandoned one. A refused alias record leaves the channels decoded from
// the root, without names.
TEST_F(ConvPersonalityTest, RefusedRecordTypesLeaveWhatWasReadBefore) {
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, sample_v15());
  ASSERT_FALSE(decode_aborted());
  ASSERT_EQ(p.conventional_personalities.GetRowCount(), 2);
  BYTES image = sample_v15();
  image[1] = 0x80;
  Decode(p, image);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(p.conventional_personalities.GetRowCount(), 0);

  clear_decode_abort();
  image = sample_v15();
  image[32] = 0x9C;
  Decode(p, image);
  EXPECT_TRUE(decode_aborted());
  ExpectSample(p, false);
  EXPECT_EQ(p.conventional_personalities.GetCellText(0, TABLE::ALIAS), "");
}

TEST_F(ConvPersonalityTest, FamilyCapacityIsEnforcedOnDecode) {
  C_RADIO_FAMILY::Set(8);
  C_IMAGE_BUILDER b;
  b.u8(7 + 50).u8(0x8E).u8(0).u16(0).u16(0).u8(5);
  for (int r = 0; r < 5; ++r) b.bytes({0, r + 1, 0, 0, 0, 0, 0x40, 0x02, 0, 0});
  b.ck8_from(0);
  SetVersion(13);
  C_CONV_PERSONALITY p(&doc_.context);
  Decode(p, b.data());
  EXPECT_TRUE(decode_aborted());
  clear_decode_abort();
  C_RADIO_FAMILY::Set(1);
  C_CONV_PERSONALITY q(&doc_.context);
  Decode(q, b.data());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(q.conventional_personalities.GetRowCount(), 5);
}

// Every single-byte value at every place of the image: the decode either succeeds or is
// abandoned, and whatever decoded writes exactly its size.
TEST_F(ConvPersonalityTest, EveryByteValueAtEveryPlaceIsSafe) {
  const BYTES image = sample_v15();
  for (std::size_t at = 0; at < image.size(); ++at) {
    for (int v : {0x00, 0x01, 0x02, 0x0F, 0x10, 0x7F, 0x80, 0xC5, 0xFE, 0xFF}) {
      clear_decode_abort();
      BYTES damaged = image;
      damaged[at] = static_cast<std::uint8_t>(v);
      C_CONV_PERSONALITY p(&doc_.context);
      Decode(p, damaged);
      if (!decode_aborted()) {
        p.Validate(false, nullptr);
        Encoded(p, 15);
        Encoded(p, 13);
      }
    }
  }
}

}  // namespace
