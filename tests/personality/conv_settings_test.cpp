// The settings record 0x9C and the options record 0xA7 of a conventional personality.

#include <gtest/gtest.h>

#include <vector>

#include "params/error_list.h"
#include "personality/conv_options.h"
#include "personality/conv_settings.h"
#include "records/codeplug.h"
#include "services/cursor.h"
#include "services/field_numbers.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

// Builds the two records on a version 13 document and checks their bytes and values in both
// directions. Expected images come from short_record, which wraps a list of item bytes; Encoded
// turns a record into bytes to compare with them, and DecodeInto loads such bytes into a record.
// Tests that change one byte start from the default item lists, so the other bytes stay at known
// values. The document's version must be set before a decode, because the routing value depends on
// it.
class ConvRecordsTest : public CodeplugStateTest {
 protected:
  void SetUp() override { doc_.header.SetVersion(13); }

  template <class RECORD>
  BYTES Encoded(RECORD& record) {
    // Size(true) counts the whole record, so the buffer has no spare byte: an encode that writes
    // too much overflows, and one that writes too little leaves the cursor short of the end.
    BYTES buffer(static_cast<std::size_t>(record.Size(true)), 0);
    C_CURSOR cursor(buffer.data(), buffer.size());
    record.Encode(cursor);
    // These checks are EXPECT because gtest's ASSERT macros return without a value, which a
    // function returning BYTES cannot do.
    EXPECT_EQ(cursor.Position(), buffer.size());
    EXPECT_FALSE(encode_overflowed());
    return buffer;
  }

  template <class RECORD>
  void DecodeInto(RECORD& record, const BYTES& image) {
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    // ASSERT leaves only this helper. The calling test goes on with a partly decoded record, so
    // later failures there may just follow from this one.
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(cursor.Position(), image.size());
  }

  C_SCRIPTED_PRESENTER presenter_;
  // Records are built with a pointer to this document's context. As a fixture member it outlives
  // the records local to a test body.
  C_CODEPLUG doc_;
};

// The 17 item bytes of a new settings record, without length, type and checksum. Item index i is
// therefore record byte i + 2.
BYTES default_settings_items() {
  C_IMAGE_BUILDER b;
  b.text("CONV", 10).bytes({60, 0, 96, 0x10, 0x23, 1, 3});
  return b.data();
}

// The ten item bytes of a new options record; index 2 is byte 4, which holds the alert bits.
BYTES default_options_items() { return {3, 3, 0x00, 0, 9, 128, 0, 0, 0, 0}; }

TEST_F(ConvRecordsTest, NewRecordsEncodeTheirDefaults) {
  C_CONV_SETTINGS settings(&doc_.context);
  // Size(false) is the type byte plus 17 items, 18. Size(true) adds the length byte and the
  // checksum, 20.
  EXPECT_EQ(settings.Size(false), 18);
  EXPECT_EQ(settings.Size(true), 20);
  EXPECT_EQ(hex(Encoded(settings)), hex(short_record(0x9C, default_settings_items())));

  C_CONV_OPTIONS options(&doc_.context);
  EXPECT_EQ(options.Size(false), 11);
  EXPECT_EQ(options.Size(true), 13);
  // The constructor sets the enable bit, but the default alert level 0 clears it on writing.
  EXPECT_EQ(options.alert_tone_enable.GetValue(), 1);
  EXPECT_EQ(hex(Encoded(options)), hex(short_record(0xA7, default_options_items())));
  EXPECT_EQ(options.Validate(false, nullptr), 1);
  EXPECT_EQ(settings.Validate(false, nullptr), 1);
}

TEST_F(ConvRecordsTest, SettingsDecodeEveryItemFromItsPlace) {
  C_IMAGE_BUILDER items;
  // The volume offset is sign and magnitude: 0x85 is the sign bit with 5, so -5. Byte 15 is 0x7F,
  // with routing bit 7 clear and the bits below it set. Byte 16 is 0xF4, binary 111 10100: baud
  // rate 7 in the top three bits, retries 20 in the low five.
  items.text("CHANNEL 9X", 10).bytes({30, 0x85, 0x7F, 0x7F, 0xF4, 150, 255});
  const BYTES image = short_record(0x9C, items.data());
  C_CONV_SETTINGS settings(&doc_.context);
  DecodeInto(settings, image);
  EXPECT_EQ(settings.initial_conv_text_string.GetText(), "CHANNEL 9X");
  EXPECT_EQ(settings.transmit_timeout_timer.GetValue(), 30);
  EXPECT_EQ(settings.conv_var_vol_offset.GetValue(), -5);
  EXPECT_EQ(settings.byte14.GetValue(), 0x7F);
  EXPECT_EQ(settings.conv_map27_rout.GetValue(), 0);
  EXPECT_EQ(settings.conv_low_level_expans_enab.GetValue(), 1);
  EXPECT_EQ(settings.conv_companding_enable.GetValue(), 1);
  EXPECT_EQ(settings.conv_map27_t3.GetValue(), 15);
  EXPECT_EQ(settings.conv_map27_enable.GetValue(), 1);
  EXPECT_EQ(settings.conv_map27_baudrate.GetValue(), 7);
  EXPECT_EQ(settings.conv_map27_maxretry.GetValue(), 20);
  EXPECT_EQ(settings.conv_map27_t0.GetValue(), 150);
  EXPECT_EQ(settings.conv_map27_linkcount.GetValue(), 255);
  EXPECT_EQ(settings.Validate(false, nullptr), 1);
  EXPECT_EQ(hex(Encoded(settings)), hex(image));
}

// Version 12 images always route MAP27 data, whatever bit 7 of byte 15 says.
TEST_F(ConvRecordsTest, Version12ForcesRouting) {
  struct CASE {
    int version;
    int bit7;
    int routing;
  };
  // Only version 12 overrides the bit: with bit 7 clear it still gives 1, while 11, 13 and 15 give
  // 0.
  const CASE cases[] = {{11, 0, 0}, {12, 0, 1}, {12, 1, 1}, {13, 0, 0}, {13, 1, 1}, {15, 0, 0}};
  for (const CASE& c : cases) {
    // This must come before the decode, which picks the routing rule by the document's version.
    doc_.header.SetVersion(c.version);
    BYTES items = default_settings_items();
    // Index 13 is byte 15. The 0x10 keeps the default of the other items in that byte, so only bit
    // 7 varies.
    items[13] = static_cast<std::uint8_t>(0x10 | (c.bit7 << 7));
    C_CONV_SETTINGS settings(&doc_.context);
    DecodeInto(settings, short_record(0x9C, items));
    EXPECT_EQ(settings.conv_map27_rout.GetValue(), c.routing) << "version " << c.version;
  }
}

TEST_F(ConvRecordsTest, SettingsWriteTheValuesSet) {
  C_CONV_SETTINGS settings(&doc_.context);
  settings.initial_conv_text_string.SetText("A LONGER IDLE TEXT");  // cut to 10
  settings.conv_var_vol_offset.SetValue(-5);
  settings.conv_map27_rout.SetValue(1);
  settings.conv_map27_t3.SetValue(3);
  settings.conv_map27_baudrate.SetValue(2);
  settings.conv_map27_maxretry.SetValue(0);
  C_IMAGE_BUILDER items;
  // Byte 15 is 0x86: routing gives 0x80, and the t3 value 3 sits one bit up as 0x06. Byte 16 is
  // 0x40, baud rate 2 shifted up by five with retries 0. The items left alone keep their defaults.
  items.text("A LONGER I", 10).bytes({60, 0x85, 96, 0x86, 0x40, 1, 3});
  EXPECT_EQ(hex(Encoded(settings)), hex(short_record(0x9C, items.data())));
}

// The alert level is kept in the image as an enable bit (bit 0) and a choice bit (bit 1).
TEST_F(ConvRecordsTest, AlertLevelIsCodedInTwoBits) {
  struct CASE {
    int level;
    int byte4;
  };
  // Level 2 needs both bits, 0x03, because the choice bit counts only together with the enable
  // bit.
  const CASE written[] = {{0, 0x00}, {1, 0x01}, {2, 0x03}};
  for (const CASE& c : written) {
    C_CONV_OPTIONS options(&doc_.context);
    options.conv_alert_tone.SetValue(c.level);
    BYTES items = default_options_items();
    items[2] = static_cast<std::uint8_t>(c.byte4);
    EXPECT_EQ(hex(Encoded(options)), hex(short_record(0xA7, items))) << "level " << c.level;
  }
  // Reading accepts more patterns than writing produces: 0x02 has the choice bit without the
  // enable bit and gives level 0, and 0xFF gives 2 because the higher bits belong to other items.
  const CASE read[] = {{0, 0x00}, {0, 0x02}, {1, 0x01}, {2, 0x03}, {2, 0xFF}};
  for (const CASE& c : read) {
    C_CONV_OPTIONS options(&doc_.context);
    BYTES items = default_options_items();
    items[2] = static_cast<std::uint8_t>(c.byte4);
    DecodeInto(options, short_record(0xA7, items));
    EXPECT_EQ(options.conv_alert_tone.GetValue(), c.level) << "byte " << c.byte4;
  }
}

TEST_F(ConvRecordsTest, OptionsDecodeEveryItemFromItsPlace) {
  // Byte 4 is 0xAB, binary 1010 1011: high nibble 10, option board bit 1, alternate tone bit 0,
  // then both alert bits set for level 2. The last four bytes differ from each other, so a swap
  // would show.
  const BYTES image = short_record(0xA7, {5, 7, 0xAB, 0x33, 2, 200, 1, 2, 3, 4});
  C_CONV_OPTIONS options(&doc_.context);
  DecodeInto(options, image);
  EXPECT_EQ(options.pip_min_dtmf_tone_duration.GetValue(), 5);
  EXPECT_EQ(options.pip_dtmf_intertone_duration.GetValue(), 7);
  EXPECT_EQ(options.byte4_high.GetValue(), 10);
  EXPECT_EQ(options.conv_option_board_enable.GetValue(), 1);
  EXPECT_EQ(options.conv_alt_alert_tone.GetValue(), 0);
  EXPECT_EQ(options.conv_alert_tone.GetValue(), 2);
  EXPECT_EQ(options.conv_option_config_data.GetValue(), 0x33);
  EXPECT_EQ(options.conv_r_prompt_lang.GetValue(), 2);
  EXPECT_EQ(options.conv_fixed_alert_volume.GetValue(), 200);
  EXPECT_EQ(options.byte8.GetValue(), 1);
  EXPECT_EQ(options.byte11.GetValue(), 4);
  // The round trip also covers the two bytes between byte8 and byte11, which are not read one by
  // one above.
  EXPECT_EQ(hex(Encoded(options)), hex(image));
}

TEST_F(ConvRecordsTest, ValidationListsOnlyItemsWithAField) {
  C_CONV_SETTINGS settings(&doc_.context);
  settings.conv_map27_t3.SetValue(0);
  // One above 150, which the decode test shows to be valid.
  settings.conv_map27_t0.SetValue(151);
  C_ERROR_LIST list;
  EXPECT_EQ(settings.Validate(false, &list), 0);
  // The list order matters here: t3 comes before t0, as in the image.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CONV_MAP27_T3);
  EXPECT_EQ(list.Entries()[1].Field(), FIELD::CONV_MAP27_T0);
  EXPECT_EQ(settings.Check(false), 0);

  C_CONV_OPTIONS options(&doc_.context);
  options.conv_r_prompt_lang.SetValue(10);
  // The list still holds the two settings entries; without clearing it the count below could not
  // speak for the options record alone.
  list.Clear();
  EXPECT_EQ(options.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  // The error names RADIO_PROMPT_LANGUAGE, although FindItem on this record answers to
  // CONV_R_PROMPT_LANG and gives null for this field.
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::RADIO_PROMPT_LANGUAGE);

  // A checksum that does not match makes the record invalid without naming a field.
  C_CONV_OPTIONS damaged(&doc_.context);
  BYTES image = short_record(0xA7, default_options_items());
  // Flipping one bit guarantees a mismatch. The decode still completes, so the fault shows only in
  // Validate.
  image.back() ^= 1;
  DecodeInto(damaged, image);
  list.Clear();
  EXPECT_EQ(damaged.Validate(false, &list), 0);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ConvRecordsTest, CopiesTakeEveryValue) {
  C_CODEPLUG other;
  // SetUp sets the version of doc_ only, so a second document needs its own.
  other.header.SetVersion(13);
  C_CONV_SETTINGS settings(&other.context);
  DecodeInto(settings, short_record(0x9C, [] {
               C_IMAGE_BUILDER b;
               b.text("COPY ME", 10).bytes({30, 0x85, 0x7F, 0x7F, 0xF4, 150, 255});
               return b.data();
             }()));
  C_CONV_SETTINGS copy(&doc_.context);
  copy_record(copy, settings);
  EXPECT_EQ(copy.initial_conv_text_string.GetText(), "COPY ME");
  EXPECT_EQ(copy.conv_var_vol_offset.GetValue(), -5);
  EXPECT_EQ(copy.conv_map27_linkcount.GetValue(), 255);
  // The stored checksum is copied as a value, but the copy's items stay owned by the document the
  // copy was built on, as the next check shows.
  EXPECT_EQ(copy.checksum.Stored(), settings.checksum.Stored());
  EXPECT_EQ(copy.transmit_timeout_timer.Owner(), &doc_.context);
  EXPECT_EQ(hex(Encoded(copy)), hex(Encoded(settings)));

  C_CONV_OPTIONS options(&other.context);
  DecodeInto(options, short_record(0xA7, {5, 7, 0xAB, 0x33, 2, 200, 1, 2, 3, 4}));
  C_CONV_OPTIONS options_copy(&doc_.context);
  copy_record(options_copy, options);
  EXPECT_EQ(options_copy.conv_alert_tone.GetValue(), 2);
  EXPECT_EQ(hex(Encoded(options_copy)), hex(Encoded(options)));
}

TEST_F(ConvRecordsTest, FindItemAnswersBothNamesOfAField) {
  C_CONV_SETTINGS settings(&doc_.context);
  C_CONV_OPTIONS options(&doc_.context);
  struct CASE {
    int field;
    C_PARAM* item;
  };
  // Pointers are compared, so the answer must be the member of this very record, not an item with
  // an equal value. Field and member names can differ: CONV_LINK_ESTABLISH_TIMER leads to
  // conv_map27_t0. A field the record does not carry gives null.
  const CASE cases[] = {
      {FIELD::INITIAL_CONV_TEXT_STRING, &settings.initial_conv_text_string},
      {FIELD::CONV_VAR_VOL_OFFSET, &settings.conv_var_vol_offset},
      {FIELD::CONV_MAP27_ROUTING, &settings.conv_map27_rout},
      {FIELD::CONV_INTERFACE_ENABLED, &settings.conv_map27_enable},
      {FIELD::CONV_LINK_ESTABLISH_TIMER, &settings.conv_map27_t0},
      {FIELD::CONV_MAP27_LINK_ACTIVITY, &settings.conv_map27_t3},
      {FIELD::CONV_MAP27_BAUD_RATE, &settings.conv_map27_baudrate},
      {FIELD::CONV_MAP27_MAX_RETRIES, &settings.conv_map27_maxretry},
      {FIELD::CONV_MAP27_LINK_COUNT, &settings.conv_map27_linkcount},
      {FIELD::OPTION_BOARD_ENABLE, nullptr},
  };
  for (const CASE& c : cases) EXPECT_EQ(settings.FindItem(c.field), c.item) << c.field;
  const CASE option_cases[] = {
      {FIELD::CONV_ALERT_TONE, &options.conv_alert_tone},
      {FIELD::CONV_R_PROMPT_LANG, &options.conv_r_prompt_lang},
      {FIELD::PIP_MIN_DTMF_TONE_DURATION, &options.pip_min_dtmf_tone_duration},
      {FIELD::CONV_FIXED_ALERT_VOLUME, &options.conv_fixed_alert_volume},
      {FIELD::RADIO_PROMPT_LANGUAGE, nullptr},
  };
  for (const CASE& c : option_cases) EXPECT_EQ(options.FindItem(c.field), c.item) << c.field;
}

}  // namespace
