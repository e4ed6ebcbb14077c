// Records 0x91, 0x9F and 0xA5: the call options with the radio options and the alert tones, read
// at every version cut and written with their sub-records behind them.

#include <gtest/gtest.h>

#include "params/status.h"
#include "personality/mpt_call_options.h"
#include "support/damage.h"
#include "support/numbering_items.h"

namespace {

// --- alert tones --------------------------------------------------------------------------------

class AlertTones : public C_RECORD_FIXTURE {
 protected:
  int LevelOf(int field) { return record.FindItem(field)->GetValue(); }
  C_ALERT_TONES record{o};
};

TEST_F(AlertTones, TwoBitsMakeALevel) {
  // Each tone has two bits: the low one enables it and the high one holds the choice. The level is
  // 0 when disabled, otherwise 1 plus the choice. 0xE4 is 11 10 01 00, which gives the levels 2,
  // 0, 1 and 0.
  const BYTES image = short_record(0xA5, {0xE4, 0, 0, 0, 0, 0x40, 0});
  decode_record(record, image);
  EXPECT_EQ(LevelOf(FIELD::ALT_TONES_A1_KEY_CLICK), 2);   // bits 11
  EXPECT_EQ(LevelOf(FIELD::ALT_TONES_A1_MPT_G), 0);       // bits 10: not enabled
  EXPECT_EQ(LevelOf(FIELD::ALT_TONES_A1_MPT_H), 1);       // bits 01
  EXPECT_EQ(LevelOf(FIELD::ALT_TONES_A1_SELF_TEST), 0);   // bits 00
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  // written back from the levels: the disabled pair loses its choice bit
  EXPECT_EQ(hex(encode_record(record)), hex(short_record(0xA5, {0xC4, 0, 0, 0, 0, 0x40, 0})));
}

TEST_F(AlertTones, NewRecordAndLevelThree) {
  EXPECT_EQ(hex(encode_record(record)), hex(short_record(0xA5, {0, 0, 0, 0, 0, 0x40, 0})));
  // The short form without its length byte and closing byte: the type and seven data bytes. In an
  // image the record takes 10 bytes.
  EXPECT_EQ(record.Size(false), 8);
  record.FindItem(FIELD::ALT_TONES_A3_TG_Q)->SetValue(3);  // accepted, written like 2
  const BYTES bytes = encode_record(record);
  // Level 3 sets both bits of its pair, just as level 2 does, so the difference is lost in the
  // image and it reads back as 2. The 0x40 is already there in a new record.
  EXPECT_EQ(bytes[7], 0x40 | 0x30);
  C_ALERT_TONES back(o);
  decode_record(back, bytes);
  EXPECT_EQ(back.FindItem(FIELD::ALT_TONES_A3_TG_Q)->GetValue(), 2);
}

TEST_F(AlertTones, VoiceStorageTonesWriteOnlyTheirChoiceBits) {
  record.FindItem(FIELD::VOICE_STORAGE_WARN_ALRT_ENA)->SetValue(2);
  record.FindItem(FIELD::VOICE_STORAGE_FULL_ALRT_ENA)->SetValue(1);
  record.FindItem(FIELD::VOICE_STORAGE_REC_ALERT_ENA)->SetValue(0);
  // Warn at level 2 has its choice bit set, full at level 1 has it clear, and rec at level 0
  // writes nothing.
  EXPECT_EQ(encode_record(record)[8], 0x20);  // warn choice only; the enable bits go with 0x9F

  // decoded on its own, the record leaves the voice-storage levels as they were
  C_ALERT_TONES alone(o);
  // A choice bit alone cannot settle a level, because the enable bit is stored in 0x9F. Level 1
  // must therefore outlast the set bits of 0x3F in the last data byte.
  alone.FindItem(FIELD::VOICE_STORAGE_FULL_ALRT_ENA)->SetValue(1);
  decode_record(alone, short_record(0xA5, {0, 0, 0, 0, 0, 0x40, 0x3F}));
  EXPECT_EQ(alone.FindItem(FIELD::VOICE_STORAGE_FULL_ALRT_ENA)->GetValue(), 1);
}

TEST_F(AlertTones, AChecksumMismatchFailsValidationAndCheck) {
  BYTES image = short_record(0xA5, {0, 0, 0, 0, 0, 0x40, 0});
  // The last byte is the checksum. The decode itself still goes through; only Validate and Check
  // report the mismatch.
  image.back() ^= 1;
  decode_record(record, image);
  EXPECT_EQ(record.Validate(false, nullptr), 0);
  EXPECT_EQ(record.Check(false), 0);
}

// --- radio options ------------------------------------------------------------------------------

class RadioOptions : public C_RECORD_FIXTURE {
 protected:
  // Has to be declared before the record, which is given its address: members are built in this
  // order and destroyed in reverse, so the tones exist as long as the options do.
  C_ALERT_TONES tones{o};
  C_MPT_RADIO_OPTIONS record{o, &tones};
};

// Positions count from the length byte at 0, so this body starts at byte 2 and the 0xF1 is byte 6.
// Twelve bytes and the 14 of the text, with length, type and checksum, make a record of 29.
BYTES radio_options_body(int step, int fixed, int max) {
  return C_IMAGE_BUILDER()
      .bytes({0xFE, step, fixed, max})  // reserved A 63, escalating 1, tone set 0
      .bytes({0xF1, 0x07, 0x09})        // byte 6, board index 7, alarm timer 9
      .bytes({0xFE, 0x11, 0x22, 0xFD, 0xFF})
      .text("HELLO", 14)
      .data();
}

TEST_F(RadioOptions, NewRecordBytes) {
  const BYTES expected = short_record(
      0x9F, C_IMAGE_BUILDER().bytes({0, 20, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0}).text("READY", 14).data());
  EXPECT_EQ(hex(encode_record(record)), hex(expected));
  EXPECT_EQ(record.Size(true), 29);
}

// step_in is the byte stored in the image; step, fixed and max are the values expected after
// decoding.
struct StepCase {
  int version, step_in, step, fixed, max;
};

TEST_F(RadioOptions, Version12VolumeSchemeIsSetAside) {
  // The stored volumes are 5 and 6 in each case. Version 12 ignores them and the step, giving 20,
  // 128 and 128, while versions 11 and 13 keep them. A stored step of 0 becomes 20 at version 13,
  // but the two volumes beside it are still taken.
  const StepCase cases[] = {{11, 30, 30, 5, 6}, {12, 30, 20, 128, 128}, {13, 30, 30, 5, 6}, {13, 0, 20, 5, 6}};
  for (const auto& c : cases) {
    bench.doc.header.SetVersion(c.version);
    C_MPT_RADIO_OPTIONS r(o, &tones);
    decode_record(r, short_record(0x9F, radio_options_body(c.step_in, 5, 6)));
    EXPECT_EQ(r.alt_tones_vol_e_step_size.GetValue(), c.step) << c.version;
    EXPECT_EQ(r.alt_tones_vol_fixed_vol.GetValue(), c.fixed) << c.version;
    EXPECT_EQ(r.alt_tones_vol_e_max_vol.GetValue(), c.max) << c.version;
  }
}

TEST_F(RadioOptions, DecodesEveryByte) {
  decode_record(record, short_record(0x9F, radio_options_body(30, 5, 6)));
  EXPECT_EQ(record.radio_options_reserved_a.GetValue(), 63);
  EXPECT_EQ(record.alt_tones_vol_escalating.GetValue(), 1);
  EXPECT_EQ(record.radio_options_reserved_bit.GetValue(), 1);
  EXPECT_EQ(record.car_radio_mute.GetValue(), 1);
  EXPECT_EQ(record.option_board_enable.GetValue(), 1);
  EXPECT_EQ(record.voice_storage_enable.GetValue(), 1);
  // The warn enable bit is 0x08 of byte 6, which is clear in 0xF1.
  EXPECT_EQ(record.voice_storage_warn_enable_bit.GetValue(), 0);
  EXPECT_EQ(record.option_board_index.GetValue(), 7);
  EXPECT_EQ(record.low_level_expansion_enable.GetValue(), 1);
  EXPECT_EQ(record.companding_enable.GetValue(), 0);
  EXPECT_EQ(record.radio_options_reserved_c.GetValue(), 63);
  EXPECT_EQ(record.user_editable_contact_list.GetValue(), 0);
  EXPECT_EQ(record.tgs_option_enable.GetValue(), 1);
  EXPECT_EQ(record.radio_options_reserved_d.GetValue(), 127);
  EXPECT_EQ(record.network_operator_dial_enab.GetValue(), 1);
  EXPECT_EQ(record.idle_free_text_message.GetText(), "HELLO");
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(RadioOptions, VoiceStorageEnableBitsFollowTheToneLevels) {
  // The bits are set against the levels on purpose: full is off with a level of 2, and warn is on
  // with a level of 0. Encoding goes by the levels, so 0x04 for full and 0x02 for rec are written
  // and the 0x08 of warn is not.
  record.voice_storage_full_enable_bit.SetValue(0);
  record.voice_storage_warn_enable_bit.SetValue(1);
  tones.FindItem(FIELD::VOICE_STORAGE_FULL_ALRT_ENA)->SetValue(2);
  tones.FindItem(FIELD::VOICE_STORAGE_WARN_ALRT_ENA)->SetValue(0);
  tones.FindItem(FIELD::VOICE_STORAGE_REC_ALERT_ENA)->SetValue(1);
  EXPECT_EQ(encode_record(record)[6], 0x04 | 0x02);
  // the alert fields name the levels of record 0xA5, not these bits
  EXPECT_EQ(record.FindItem(FIELD::VOICE_STORAGE_FULL_ALRT_ENA), nullptr);
  EXPECT_EQ(record.FindItem(FIELD::CAR_RADIO_MUTE), &record.car_radio_mute);
}

TEST_F(RadioOptions, AnIdleTextOutsideItsClassIsListed) {
  record.idle_free_text_message.SetText("BAD\x01");
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::IDLE_FREE_TEXT_MESSAGE);
}

// --- call options -------------------------------------------------------------------------------

class CallOptions : public C_RECORD_FIXTURE {
 protected:
  // Lets the bench find fields in this record. The lambda looks them up when it is called, so it
  // sees the values a test has set by then.
  CallOptions() { bench.AddSource([this](int field) { return record.FindItem(field); }); }
  C_MPT_CALL_OPTIONS record{o};
};

// The bytes 2 to 31 of a new record encoded at 13 from image offset 0 with its three sub-records
// behind it: 0x9F at 33, 0x85 at 62 with 0xA6 at 68, 0xA5 at 74.
BYTES new_call_options_body() {
  // Index i of this body is byte i + 2 of the record. An offset is stored as the image position
  // plus 651, high byte first, so 0x9F at 33 becomes 684. An offset of 0 means that the sub-record
  // is absent. The last offset stays 0xFFFF because nothing is written for it.
  return C_IMAGE_BUILDER()
      .u8(0x00)
      .u16(33 + 651)
      .bytes({5, 10, 0, 5, 0, 96, 0, 0, 0})
      .u16(0)
      .u16(0)
      .bytes({0x80, 30, 5, 1, 8, 3, 3, 0x39})
      .u16(62 + 651)
      .u16(74 + 651)
      .u16(0xFFFF)
      .data();
}

TEST_F(CallOptions, NewRecordStartsAtItsDefaults) {
  EXPECT_EQ(record.tgi.GetValue(), 5);
  EXPECT_EQ(record.tgg.GetValue(), 10);
  EXPECT_EQ(record.call_in_absence_timer.GetValue(), 5);
  EXPECT_EQ(record.npd_tu.GetValue(), 30);
  EXPECT_EQ(record.npd_tr.GetValue(), 5);
  EXPECT_EQ(record.mpt_map27_t0.GetValue(), 1);
  EXPECT_EQ(record.mpt_map27_t3.GetValue(), 8);
  EXPECT_EQ(record.mpt_map27_maxretry.GetValue(), 3);
  EXPECT_EQ(record.mpt_map27_linkcount.GetValue(), 3);
  EXPECT_EQ(record.mpt_map27_baudrate.GetValue(), 1);
  EXPECT_EQ(record.alert_tone_enable.GetValue(), 1);
  EXPECT_EQ(record.call_options_reserved_byte_a.GetValue(), 96);
  EXPECT_EQ(record.length.GetValue(), 31);
  // 0xFFFF marks a sub-record as present before its position is known. Encoding replaces it with
  // the real offset for the three that are written.
  for (C_IMAGE_OFFSET_PARAM* offset : {&record.offset_9f, &record.offset_85, &record.offset_a5, &record.offset_30}) {
    EXPECT_EQ(offset->Held(), 0xFFFF);
  }
  EXPECT_EQ(record.Validate(false, nullptr), 1);
}

TEST_F(CallOptions, NewRecordIsWrittenWithItsThreeSubRecords) {
  const BYTES expected = new_call_options_image(0);
  // 33 bytes for 0x91, 29 for 0x9F, 6 each for 0x85 and 0xA6, and 10 for 0xA5.
  ASSERT_EQ(expected.size(), 84u);
  EXPECT_EQ(hex(encode_record_for(record, 13)), hex(expected));

  // and read back
  C_MPT_CALL_OPTIONS back(o);
  // 33 is the size of 0x91 alone. The sub-records behind it are reached through the offsets it
  // holds.
  decode_record(back, expected, 0, 33);
  EXPECT_EQ(back.radio_options.idle_free_text_message.GetText(), "READY");
  EXPECT_EQ(back.own_group_numbers.table.alias_size.GetValue(), 14);
  EXPECT_EQ(back.Validate(false, nullptr), 1);
}

// A version-13 image: 0x91 at 0 with 0x9F at 33 and 0xA5 at 62; no own groups.
BYTES joined_image(int warn_enable, int warn_choice, int byte2) {
  BYTES body = new_call_options_body();
  body[0] = static_cast<std::uint8_t>(byte2);
  body[24] = 0;  // the own groups absent
  body[25] = 0;
  // Without 0x85 and 0xA6, record 0xA5 moves up from 74 to 62. Its offset is 713, or 0x02C9,
  // stored as 0x02 and then 0xC9.
  body[26] = static_cast<std::uint8_t>((62 + 651) >> 8);
  body[27] = static_cast<std::uint8_t>(62 + 651);
  return C_IMAGE_BUILDER()
      .bytes(short_record(0x91, body))
      .bytes(short_record(0x9F, C_IMAGE_BUILDER()
                                    .bytes({0, 20, 0, 0, warn_enable << 3, 0, 0, 0x02, 0, 0, 0, 0})
                                    .text("READY", 14)
                                    .data()))
      .bytes(short_record(0xA5, {0, 0, 0, 0, 0, 0x40, static_cast<std::uint8_t>(warn_choice << 5)}))
      .data();
}

TEST_F(CallOptions, VoiceStorageLevelsJoinTheirTwoRecords) {
  const struct {
    // The choice counts only while the enable bit is set: 1 and 1 give level 2, 1 and 0 give level
    // 1, and with enable 0 the level is 0 whatever the choice.
    int enable, choice, level;
  } cases[] = {{1, 1, 2}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    C_MPT_CALL_OPTIONS r(o);
    decode_record(r, joined_image(c.enable, c.choice, 0), 0, 33);
    EXPECT_EQ(r.alert_tones.FindItem(FIELD::VOICE_STORAGE_WARN_ALRT_ENA)->GetValue(), c.level)
        << c.enable << c.choice;
  }
}

TEST_F(CallOptions, OlderVersionsSetFlagsAndMarkTheAlertTones) {
  // version 6: byte 2 bits 7-4 are not read, the alert tones and the flags of byte 25 are on
  bench.doc.header.SetVersion(6);
  BYTES body = new_call_options_body();
  body[0] = 0xF0;
  body[16] = 0x00;  // byte 18 without ALERT_TONE_ENABLE
  body[23] = 0x01;  // byte 25 without flags
  for (int i = 24; i <= 27; ++i) body[static_cast<std::size_t>(i)] = 0;  // no own groups, no alert tones
  C_MPT_CALL_OPTIONS v6(o);
  // Set to 0 beforehand, because the image has bits 7-4 of byte 2 set: a decode that read them
  // would turn this to 1.
  v6.indicate_traffic_channel.SetValue(0);
  decode_record(v6, short_record(0x91, body), 0, 33);
  EXPECT_EQ(v6.indicate_traffic_channel.GetValue(), 0);
  EXPECT_EQ(v6.call_options_reserved_bits.GetValue(), 0);
  EXPECT_EQ(v6.alert_tone_enable.GetValue(), 1);
  for (C_BYTE_PARAM* flag : {&v6.overwrite_cia_stack, &v6.mpt_map27_routing, &v6.overwrite_data_stack,
                             &v6.open_channel_mode, &v6.open_channel_cleardown_mode}) {
    EXPECT_EQ(flag->GetValue(), 1);
  }
  // The body still holds 684 here, but the image ends with 0x91. The offset must be dropped rather
  // than followed past the end.
  EXPECT_EQ(v6.offset_9f.GetValue(), 0);  // no radio options before version 8

  // version 12: routing on, and the alert tones are written next time
  bench.doc.header.SetVersion(12);
  C_MPT_CALL_OPTIONS v12(o);
  BYTES body12 = new_call_options_body();
  body12[23] = 0x01;
  for (int i = 1; i <= 2; ++i) body12[static_cast<std::size_t>(i)] = 0;  // no radio options
  for (int i = 24; i <= 27; ++i) body12[static_cast<std::size_t>(i)] = 0;  // no own groups, no alert tones
  decode_record(v12, short_record(0x91, body12), 0, 33);
  EXPECT_EQ(v12.mpt_map27_routing.GetValue(), 1);
  // The image gave no offset for the alert tones, yet the decode marks them as present so that the
  // next write includes them.
  EXPECT_TRUE(v12.offset_a5.IsPresent());
  // 0x91 takes 33 bytes, 0x85 and 0xA6 take 6 each and 0xA5 takes 10. The own groups are written
  // although their offset was 0, while the 29 bytes of 0x9F stay out.
  EXPECT_EQ(encode_record_for(v12, 13).size(), 33u + 6u + 6u + 10u);
}

TEST_F(CallOptions, TargetsBelow12CarryNoAlertTones) {
  const BYTES bytes = encode_record_for(record, 11);
  ASSERT_EQ(bytes.size(), 33u + 29u + 4u);  // 0x85 without its offset field and names
  // Bytes 28 and 29 hold the offset of the alert tones, and 0 says there are none.
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(bytes[29], 0);
  // The length value covers only the type and the count. With the length byte itself and the
  // checksum, 0x85 takes 4 bytes here instead of 6.
  EXPECT_EQ(bytes[62], 2);  // 0x85: type and count
  EXPECT_EQ(bytes[63], 0x85);
}

TEST_F(CallOptions, ItemsAndTheirRanges) {
  EXPECT_EQ(record.npd_tu.TestValue(60, false), STATUS_VALID);
  EXPECT_EQ(record.npd_tu.TestValue(180, false), STATUS_VALID);
  // 45 lies between the default of 30 and the accepted 60, so the valid values are not one
  // unbroken range.
  EXPECT_EQ(record.npd_tu.TestValue(45, false), STATUS_OUT_OF_RANGE);
  record.alert_tone_volume_offset.SetValue(-5);
  // A negative value is held as a sign bit and a magnitude, 0x80 | 5, and not as the two's
  // complement 0xFB.
  EXPECT_EQ(record.alert_tone_volume_offset.Held(), 0x85);
  EXPECT_EQ(record.FindItem(FIELD::CLIM), &record.clim_enable);
  EXPECT_EQ(record.FindItem(FIELD::MAP27_ROUTING), &record.mpt_map27_routing);
  // The lookup also reaches into the sub-records: this field leads to the level in the alert
  // tones, and the own group field below leads to its table.
  EXPECT_EQ(record.FindItem(FIELD::VOICE_STORAGE_REC_ALERT_ENA),
            &record.alert_tones.level[C_ALERT_TONES::VOICE_STORAGE_REC]);
  EXPECT_EQ(record.FindItem(FIELD::OWN_GROUP_NUMBERS_1327), &record.own_group_numbers.table);
  // the own groups and the alert tones are not part of this record's validation
  record.own_group_numbers.table.alias_size.SetValue(20);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  record.tgi.SetValue(0);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::TGI);
}

TEST_F(CallOptions, TheDataInterfaceIsValidatedFromVersion4) {
  // 45 is refused by the item itself. Version 3 passes only because its validation skips this part
  // of the record.
  record.npd_tu.SetValue(45);
  bench.doc.header.SetVersion(3);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  bench.doc.header.SetVersion(4);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::NPD_TU);
}

TEST_F(CallOptions, CopiesTheRecordWithItsSubRecords) {
  record.tgg.SetValue(20);
  record.radio_options.car_radio_mute.SetValue(1);
  record.alert_tones.FindItem(FIELD::ALT_TONES_A2_FAIL)->SetValue(2);
  ASSERT_EQ(record.own_group_numbers.table.InsertRow(-1), 1);
  // The copy belongs to another document. Values and rows are taken over, but each item must keep
  // its own owner, as the last check shows.
  C_CODEPLUG other;
  C_MPT_CALL_OPTIONS copy(&other.context);
  copy_record(copy, record);
  EXPECT_EQ(copy.tgg.GetValue(), 20);
  EXPECT_EQ(copy.radio_options.car_radio_mute.GetValue(), 1);
  EXPECT_EQ(copy.alert_tones.FindItem(FIELD::ALT_TONES_A2_FAIL)->GetValue(), 2);
  EXPECT_EQ(copy.own_group_numbers.table.GetRowCount(), 1);
  EXPECT_EQ(copy.tgg.Owner(), &other.context);
}

TEST_F(CallOptions, RemoveAndAddOptional) {
  record.RemoveOptional();
  EXPECT_FALSE(record.offset_9f.IsPresent());
  EXPECT_FALSE(record.offset_85.IsPresent());
  // RemoveOptional drops the radio options and the own groups but leaves the alert tones marked as
  // present.
  EXPECT_TRUE(record.offset_a5.IsPresent());  // kept
  record.AddOptional();
  EXPECT_TRUE(record.offset_9f.IsPresent());
  EXPECT_TRUE(record.offset_85.IsPresent());
}

TEST_F(CallOptions, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = joined_image(1, 1, 0x80);
  // The offsets pick the bytes that steer the decode: length and type of 0x91 at 0 and 1, the
  // sub-record offsets at 3, 4 and 26 to 29, and length and type of 0x9F at 33 and of 0xA5 at 62.
  const int aborted = decode_damaged(golden, 0, {0, 1, 3, 4, 26, 27, 28, 29, 33, 34, 62, 63}, [&](C_CURSOR& cursor) {
    C_MPT_CALL_OPTIONS r(o);
    r.Decode(cursor);
  });
  EXPECT_GT(aborted, 0);
}

}  // namespace
