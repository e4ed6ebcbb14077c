// Records 0xA0, 0xA1 and 0xA2: the menu switches and the settings-menu bit, the version cuts of
// the range-alert duration and the backlight, and the option-board entries with their fall-backs
// and guards.
#include <gtest/gtest.h>

#include "records/codeplug.h"
#include "records/menu_options.h"
#include "records/wide_test_support.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"

namespace {

// Lays out images of 0xA0, 0xA1 and 0xA2 by hand and holds the decoded items and the written bytes
// against them. record_a0 stores each sub-record offset raised by 651, or 0 for none, and together
// with record_a1 and default_a2 it makes up a whole image. Reading and writing an option board at
// version 13 are not symmetrical: the decode takes rows x columns entries and pads the table to
// 251, and the encode writes all 251. SetUp puts the document at version 13, and a test of another
// layout changes the header before it decodes.
BYTES record_a0(int byte4, int at_a1, int at_a2, int byte9, int byte10, int range, int byte12) {
  return short_record(0xA0, C_IMAGE_BUILDER()
                                .u8(6)
                                .u8(6)
                                .u8(byte4)
                                .u16(at_a1 ? at_a1 + 651 : 0)
                                .u16(at_a2 ? at_a2 + 651 : 0)
                                .u8(byte9)
                                .u8(byte10)
                                .u8(range)
                                .u8(byte12)
                                .data());
}

// An option board of rows x columns entries 1, 2, 3 ... as written: every one of the 251 entries.
BYTES record_a1(int rows, int columns) {
  // Type, rows, columns and 251 entries give a length byte of 254, and the record is 256 bytes
  // long whatever the grid. The tests count on that size when they place what follows.
  C_IMAGE_BUILDER items;
  items.u8(rows).u8(columns);
  for (int i = 0; i < 251; ++i) items.u8(i < rows * columns ? i + 1 : 0);
  return short_record(0xA1, items.data());
}

// Fourteen data bytes make a record of 17. The first one, at index 2, is the item first_value.
const BYTES default_a2 = short_record(0xA2, {12, 110, 100, 90, 80, 70, 255, 255, 255, 255, 255, 0, 0, 0});

class MenuOptionsTest : public CodeplugStateTest {
 protected:
  void SetUp() override { doc.header.SetVersion(13); }
  BYTES Write(C_MENU_OPTIONS& record, int target = 13) {
    // With true the size covers the sub-records and the length and checksum bytes, so the buffer
    // holds all that EncodeForVersion writes.
    return encode_image(static_cast<std::size_t>(record.SizeForVersion(target, true)),
                        [&](C_CURSOR& c) { record.EncodeForVersion(c, target); });
  }
  C_CODEPLUG doc;
};

TEST_F(MenuOptionsTest, AnyOfTheFourSettingsSetsTheSettingsMenuBit) {
  struct CASE {
    C_BYTE_PARAM C_MENU_OPTIONS::*setting;
    int byte10;
  } cases[] = {
      {&C_MENU_OPTIONS::sel_menu_setting_backlight, 0x02},
      {&C_MENU_OPTIONS::sel_menu_setting_data_disp, 0x08},
      {&C_MENU_OPTIONS::sel_menu_setting_radio_mute, 0x04},
      {&C_MENU_OPTIONS::sel_menu_setting_ext_alarm, 0x01},
  };
  // A fresh record for each setting keeps the bits apart. RemoveOptional leaves both offsets at 0,
  // so the image is the 14 bytes of 0xA0, and 0x80 in byte 9 is the settings-menu bit.
  for (const CASE& c : cases) {
    C_MENU_OPTIONS record(&doc.context);
    record.RemoveOptional();
    (record.*c.setting).SetValue(1);
    EXPECT_EQ(Write(record), record_a0(0x05, 0, 0, 0x80, c.byte10, 10, 0x88));
  }
  C_MENU_OPTIONS none(&doc.context);
  none.RemoveOptional();
  // The encode works this bit out from the four settings, so a value set by hand is lost. It is
  // also written back into the record, which reads 0 afterwards.
  none.settings_menu.SetValue(1);
  EXPECT_EQ(Write(none), record_a0(0x05, 0, 0, 0x00, 0x00, 10, 0x88));
  EXPECT_EQ(none.settings_menu.GetValue(), 0);
}

TEST_F(MenuOptionsTest, EveryBitOfTheSharedBytesDecodesToItsItem) {
  // byte 4: unnamed 2, ignition 1, board fitted 3, unnamed 4; bytes 9 and 10 alternate bits
  const BYTES image = record_a0(0x80 | 0x20 | 0x18 | 0x04, 0, 0, 0x55, 0xAA, 30, 0x3C);
  C_MENU_OPTIONS record(&doc.context);
  EXPECT_EQ(decode_at(record, image), image.size());
  // Byte 4 is 0xBC: bits 7-6 hold 2, bit 5 holds 1, bits 4-3 hold 3 and bits 2-0 hold 4.
  EXPECT_EQ(record.unnamed_a.GetValue(), 2);
  EXPECT_EQ(record.mob_par_ignition_sense.GetValue(), 1);
  EXPECT_EQ(record.board_fitted_mode.GetValue(), 3);
  EXPECT_EQ(record.unnamed_b.GetValue(), 4);
  // With 0x55 and 0xAA neighbouring bits differ, so an item read from the bit next to its own
  // shows the wrong value.
  EXPECT_EQ(record.sel_menu_status.GetValue(), 1);
  EXPECT_EQ(record.sel_menu_data.GetValue(), 0);
  EXPECT_EQ(record.sel_menu_voice_storage.GetValue(), 1);
  // A decode takes this bit as stored, even though the backlight setting below is 1; it is the
  // encode that derives it.
  EXPECT_EQ(record.settings_menu.GetValue(), 0);
  EXPECT_EQ(record.sel_menu_setting_ext_alarm.GetValue(), 0);
  EXPECT_EQ(record.sel_menu_setting_backlight.GetValue(), 1);
  EXPECT_EQ(record.sel_menu_ccg_settings.GetValue(), 0);
  EXPECT_EQ(record.unnamed_bit.GetValue(), 1);
  EXPECT_FALSE(record.offset_a1.IsPresent());
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(MenuOptionsTest, RangeAlertAndBacklightByVersion) {
  struct CASE {
    int version, range, level, colour;
  } cases[] = {{11, 1, 3, 12}, {12, 10, 8, 8}, {13, 30, 3, 12}, {8, 1, 3, 12}};
  for (const CASE& c : cases) {
    doc.header.SetVersion(c.version);
    C_MENU_OPTIONS record(&doc.context);
    // The stored range is 30 and 0x3C holds level 3 and colour 12. Version 13 reads them as they
    // are, version 12 gives 10, 8 and 8 instead, and versions 8 and 11 replace the range alone, by
    // 1.
    decode_at(record, record_a0(0, 0, 0, 0, 0, 30, 0x3C));
    EXPECT_EQ(record.range_alert_duration.GetValue(), c.range) << c.version;
    EXPECT_EQ(record.mob_par_backlight_level.GetValue(), c.level) << c.version;
    EXPECT_EQ(record.mob_par_backlight_colour.GetValue(), c.colour) << c.version;
  }
}

TEST_F(MenuOptionsTest, OptionBoardOf4By8DecodesAndIsWrittenWithAll251Entries) {
  C_IMAGE_BUILDER stored;  // the radio's record: 32 entries and nothing more
  stored.u8(4).u8(8);
  for (int i = 0; i < 32; ++i) stored.u8(i + 1);
  C_OPTION_BOARD_DATA record(&doc.context);
  const BYTES image = short_record(0xA1, stored.data());
  EXPECT_EQ(decode_at(record, image), image.size());
  ASSERT_FALSE(decode_aborted());
  // The table is filled up with zeros behind the 32 stored entries, which is why the 37 bytes read
  // here come back as 256.
  EXPECT_EQ(record.EntryCount(), 251);
  EXPECT_EQ(record.entries.GetCellValue(31, 0), 32);
  EXPECT_EQ(record.entries.GetCellValue(32, 0), 0);
  EXPECT_EQ(record.entries.GetCellValue(250, 0), 0);
  const BYTES written = encode_image(256, [&](C_CURSOR& c) { record.EncodeForVersion(c, 13); });
  EXPECT_EQ(written, record_a1(4, 8));
  EXPECT_EQ(written[0], 254);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(MenuOptionsTest, OptionBoardThatIsNoGridReadsAsOneColumn) {
  C_IMAGE_BUILDER stored;
  // With 0 rows there is no grid to multiply out, so the 20 columns are taken as 20 rows of one
  // column. The last entry is then 100 + 19.
  stored.u8(0).u8(20);
  for (int i = 0; i < 20; ++i) stored.u8(100 + i);
  C_OPTION_BOARD_DATA record(&doc.context);
  const BYTES image = short_record(0xA1, stored.data());
  EXPECT_EQ(decode_at(record, image), image.size());
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.rows.GetValue(), 20);
  EXPECT_EQ(record.columns.GetValue(), 1);
  EXPECT_EQ(record.entries.GetCellValue(19, 0), 119);
  EXPECT_EQ(record.entries.GetCellValue(20, 0), 0);
}

TEST_F(MenuOptionsTest, BytesTheLengthCountsBeyondTheEntriesArePassedOver) {
  // length 40: type, rows, columns and 37 bytes, of which rows x columns = 12 are entries
  C_IMAGE_BUILDER image;
  image.u8(40).u8(0xA1).u8(3).u8(4);
  for (int i = 0; i < 37; ++i) image.u8(i < 12 ? 50 + i : 0xEE);
  // The checksum is taken over the 25 surplus bytes of 0xEE as well, so they have to count in
  // validation although they never become entries.
  image.ck8_from(0);
  C_OPTION_BOARD_DATA record(&doc.context);
  EXPECT_EQ(decode_at(record, image.data()), 42u);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.entries.GetCellValue(11, 0), 61);
  EXPECT_EQ(record.entries.GetCellValue(12, 0), 0);
  // The checksum has to be read from byte 41, behind the surplus. Taken right after the twelfth
  // entry, it would be 0xEE.
  EXPECT_EQ(record.checksum.Stored(), image.data().back());
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(MenuOptionsTest, OptionBoardEntriesThatDoNotFitAbandonTheDecode) {
  struct CASE {
    int length, rows, columns;
  } cases[] = {
      {255, 0, 252},  // one column of 252 entries: more than the table holds
      {20, 0, 30},    // one column of 30 entries in a record of 17 entry bytes
      {2, 0, 0},      // a record too short for its rows and columns
  };
  for (const CASE& c : cases) {
    C_IMAGE_BUILDER image;
    // The 300 zeros keep the image long enough for every case, so the decode is abandoned because
    // of the counts and not because the bytes run out.
    image.u8(c.length).u8(0xA1).u8(c.rows).u8(c.columns).zeros(300);
    C_OPTION_BOARD_DATA record(&doc.context);
    // The abort state outlives a record, so without this the second and third case would pass on
    // what the first one left behind.
    clear_decode_abort();
    decode_at(record, image.data());
    EXPECT_TRUE(decode_aborted()) << c.length << " " << c.columns;
    EXPECT_LE(record.entries.GetRowCount(), 251);
  }
}

TEST_F(MenuOptionsTest, OlderLayoutReadsTheEntriesTheLengthLeavesRoomFor) {
  doc.header.SetVersion(11);
  const BYTES image = short_record(0xA1, {0x0D, 5, 9, 8, 7});  // unnamed fields 3 and 1, rows 5
  C_OPTION_BOARD_DATA record(&doc.context);
  // The length is 6, and taking off the type, the shared byte and the rows leaves three entries.
  // The rows value of 5 plays no part in that count.
  EXPECT_EQ(decode_at(record, image), image.size());
  ASSERT_FALSE(decode_aborted());
  // 0x0D is 3 * 4 + 1: the lower two bits are one field and the bits above them the other.
  EXPECT_EQ(record.early_high.GetValue(), 3);
  EXPECT_EQ(record.early_low.GetValue(), 1);
  EXPECT_EQ(record.rows.GetValue(), 5);
  EXPECT_EQ(record.entries.GetCellValue(2, 0), 7);
  EXPECT_EQ(record.EntryCount(), 251);
  // and the layout written below target 12 is the same one
  C_OPTION_BOARD_DATA small(&doc.context);
  decode_at(small, image);
  // The decode has padded the table to 251, and the expected image has room for three entries, so
  // the table is cut back before writing.
  small.entries.SetRowCount(3);
  EXPECT_EQ(encode_image(8, [&](C_CURSOR& c) { small.EncodeForVersion(c, 11); }), image);
}

TEST_F(MenuOptionsTest, LoadBodyReadsRowsTimesColumnsAndPads) {
  // A body starts at the rows and has no length, type or checksum around it.
  const BYTES body = C_IMAGE_BUILDER().u8(3).u8(4).bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).data();
  C_OPTION_BOARD_DATA record(&doc.context);
  C_CURSOR cursor(body.data(), body.size());
  record.LoadBody(cursor);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(record.EntryCount(), 251);
  EXPECT_EQ(record.entries.GetCellValue(11, 0), 12);
  EXPECT_EQ(record.entries.GetCellValue(12, 0), 0);
  // All 256 entries are there to be read, so the decode is abandoned because 16 x 16 is more than
  // the 251 the table holds.
  const BYTES too_many = C_IMAGE_BUILDER().u8(16).u8(16).zeros(256).data();
  C_CURSOR again(too_many.data(), too_many.size());
  record.LoadBody(again);
  EXPECT_TRUE(decode_aborted());
}

TEST_F(MenuOptionsTest, WithoutOptionBoardDataOnlyTheA2IsWritten) {
  C_MENU_OPTIONS record(&doc.context);
  record.RemoveOptional();
  record.AddOptional();
  EXPECT_FALSE(record.offset_a1.IsPresent());
  C_IMAGE_BUILDER expected;
  expected.bytes(record_a0(0x05, 0, 14, 0, 0, 10, 0x88)).bytes(default_a2);
  // 14 bytes of 0xA0 and 17 of 0xA2, which therefore starts at 14, the place 0xA1 would otherwise
  // take.
  EXPECT_EQ(record.SizeForVersion(13, true), 31);
  EXPECT_EQ(Write(record), expected.data());
}

TEST_F(MenuOptionsTest, WithOptionBoardDataTheA1ComesFirst) {
  C_MENU_OPTIONS record(&doc.context);
  record.RemoveOptional();
  const BYTES body = C_IMAGE_BUILDER().u8(2).u8(2).bytes({1, 2, 3, 4}).data();
  C_CURSOR cursor(body.data(), body.size());
  // The body has to be loaded before AddOptional, which gives 0xA1 an offset only when there is
  // option board data.
  record.option_board_data.LoadBody(cursor);
  record.AddOptional();
  C_IMAGE_BUILDER expected;
  // 0xA1 takes its full 256 bytes even for a 2 x 2 board, which puts 0xA2 at 14 + 256 = 270.
  expected.bytes(record_a0(0x05, 14, 270, 0, 0, 10, 0x88)).bytes(record_a1(2, 2)).bytes(default_a2);
  for (int target : {13, 15}) EXPECT_EQ(Write(record, target), expected.data()) << target;

  C_MENU_OPTIONS decoded(&doc.context);
  decoded.RemoveOptional();
  decode_at(decoded, expected.data());
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(decoded.option_board_data.entries.GetCellValue(3, 0), 4);
  EXPECT_EQ(decoded.block_a2.first_value.GetValue(), 12);
  EXPECT_EQ(decoded.Validate(false, nullptr), 1);
}

TEST_F(MenuOptionsTest, ValidationIgnoresTheUnnamedItemsItDoesNotList) {
  C_BLOCK_A2 a2(&doc.context);
  BYTES image = default_a2;
  image[13] = 0xFF;  // bytes 13 to 15
  image[15] = 0x7F;
  // The checksum is made anew over the first 16 bytes, so that the changed bytes are judged by
  // themselves and not through a mismatch.
  image[16] = ck8(BYTES(image.begin(), image.end() - 1));
  decode_at(a2, image);
  EXPECT_EQ(a2.Validate(false, nullptr), 1);
  a2.first_value.SetValue(25);
  EXPECT_EQ(a2.Validate(false, nullptr), 0);

  C_MENU_OPTIONS a0(&doc.context);
  a0.RemoveOptional();
  // 7 is more than the two bits of byte 4 can hold, yet validation passes because it does not look
  // at this item; unnamed_b further down is one that it does check.
  a0.unnamed_a.SetValue(7);
  a0.unnamed_bit.SetValue(1);
  EXPECT_EQ(a0.Validate(false, nullptr), 1);
  a0.unnamed_b.SetValue(6);
  EXPECT_EQ(a0.Validate(false, nullptr), 0);
}

TEST_F(MenuOptionsTest, CopyTakesItemsAndSubRecordsButNotTheEarlyFields) {
  C_MENU_OPTIONS source(&doc.context);
  source.sel_menu_alert_tone.SetValue(1);
  source.option_board_data.rows.SetValue(9);
  source.option_board_data.early_low.SetValue(0);
  // Fills the source's table, so that the count of 251 in the target shows that the entries were
  // copied too.
  source.option_board_data.PadEntries();
  source.block_a2.byte14.SetValue(3);
  C_MENU_OPTIONS target(&doc.context);
  copy_record(target, source);
  EXPECT_EQ(target.sel_menu_alert_tone.GetValue(), 1);
  EXPECT_EQ(target.option_board_data.rows.GetValue(), 9);
  // 3 is what a new record holds. The source's 0 stays behind, because the early fields are not in
  // the layout at version 13.
  EXPECT_EQ(target.option_board_data.early_low.GetValue(), 3);
  EXPECT_EQ(target.option_board_data.EntryCount(), 251);
  EXPECT_EQ(target.block_a2.byte14.GetValue(), 3);
}

TEST_F(MenuOptionsTest, DamagedImagesDecodeOrFailCleanly) {
  C_IMAGE_BUILDER golden;
  golden.bytes(record_a0(0x05, 14, 270, 0, 0, 10, 0x88)).bytes(record_a1(2, 2)).bytes(default_a2);
  // The places are the length and type of each record, both offsets in 0xA0, and the rows and
  // columns of 0xA1 at 16 and 17.
  damage_sweep(golden.data(), {0, 1, 5, 6, 7, 8, 14, 15, 16, 17, 270, 271}, [&](const BYTES& image) {
    C_MENU_OPTIONS record(&doc.context);
    // Damage may or may not abandon the decode, so the test checks what must hold either way: no
    // reading past the image and no more entries than the table allows.
    EXPECT_LE(decode_at(record, image), image.size());
    EXPECT_LE(record.option_board_data.EntryCount(), 251);
  });
}

}  // namespace
