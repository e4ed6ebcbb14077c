// Record 0x95: decoded at every version cut, always written in the 25-byte layout of version 10.

#include <gtest/gtest.h>

#include "params/status.h"
#include "records/voting_params.h"
#include "support/damage.h"
#include "support/image_builder.h"
#include "support/record_coding.h"
#include "support/rule_fixture.h"

namespace {

// Runs one voting record through decode, validation, copy and encode while the version in the
// document's header changes around it. The record consults that version through its owner, so a
// test sets it before each decode or check whose result depends on it. Input images start from
// body_v10, which the tests patch by index and wrap with short_record. Encoding gives the same
// 25-byte form whichever layout was read, so the older-version tests compare against a rearranged
// or zeroed body, not against their input.
class VotingParams : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    copy.Add(FIELD::FPP, record.fpp);
    copy.Add(FIELD::MEP, record.mep);
    copy.Add(FIELD::LOWEST_SYSTEM_CHANNEL_NO, record.lowest_system_channel_no);
    copy.Add(FIELD::HIGHEST_SYSTEM_CHANNEL_NO, record.highest_system_channel_no);
  }

  // The cursor must end at the image's last byte even where a version ignores some bytes, so
  // ignored bytes still have to be stepped over. The ASSERT leaves only this helper; the calling
  // test goes on to its own expectations.
  void DecodeAt(int version, const BYTES& image) {
    doc.header.SetVersion(version);
    C_CURSOR cursor(image.data(), image.size());
    record.Decode(cursor);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(cursor.Position(), image.size());
  }

  BYTES Encoded() { return encode_record(record); }

  C_VOTING_PARAMS record{owner};
};

// The body (bytes 2 to 23) of the version-10 layout with distinct values in every item.
BYTES body_v10() {
  // Index i here is image byte i + 2, because length and type come first. The LM values and LMVOTE
  // are nibbles in steps of 6, so 0x72 gives 7 * 6 = 42 and 2 * 6 = 12; TL is in steps of 10, so
  // 0x20 gives 320.
  return {0x64,        // MEP 6, FPP 4
          0x72,        // LM2 42 (7), LM1 12 (2)
          0x31,        // LM4 18 (3), LM3 6 (1)
          0x32,        // NDD_SAMPLE_DURATION 50
          0x20,        // TL 320 (32)
          0x07,        // TH 7
          0x45,        // LMVOTE 24 (4), NS 5
          0x10,        // NVOTE 16
          0x03,        // TVOTE 3
          0x00, 0x64,  // LOWEST_SYSTEM_CHANNEL_NO 100
          0x03, 0xFF,  // HIGHEST_SYSTEM_CHANNEL_NO 1023
          0xAB,        // flags 1010 1011
          0x9C,        // item 27 = 9, relinquish delay 12
          0x11, 0x22,  // items 28, 29
          0x01, 0x02, 0x03, 0x04, 0x05};
}

TEST_F(VotingParams, NewRecordHoldsItsStartingValues) {
  EXPECT_EQ(record.tl.GetValue(), 100);
  EXPECT_EQ(record.rssi_margin_level_lm1.GetValue(), 0);
  EXPECT_EQ(record.lmvote.GetValue(), 0);
  // The length counts the type byte and the 22 body bytes, but neither itself nor the checksum: 1
  // + 22 = 23, and 25 with those two.
  EXPECT_EQ(record.length.GetValue(), 23);
  EXPECT_EQ(record.Size(false), 23);
  EXPECT_EQ(record.Size(true), 25);
  const BYTES bytes = Encoded();
  EXPECT_EQ(bytes[0], 23);
  EXPECT_EQ(bytes[1], 0x95);
  EXPECT_EQ(bytes[6], 10) << "TL 100 is held as 10";
}

TEST_F(VotingParams, DecodesAndEncodesTheVersion10Layout) {
  const BYTES golden = short_record(0x95, body_v10());
  ASSERT_EQ(golden.size(), 25u);
  DecodeAt(13, golden);
  EXPECT_EQ(record.fpp.GetValue(), 4);
  EXPECT_EQ(record.mep.GetValue(), 6);
  EXPECT_EQ(record.rssi_margin_level_lm1.GetValue(), 12);
  EXPECT_EQ(record.rssi_margin_level_lm2.GetValue(), 42);
  EXPECT_EQ(record.rssi_margin_level_lm3.GetValue(), 6);
  EXPECT_EQ(record.rssi_margin_level_lm4.GetValue(), 18);
  EXPECT_EQ(record.ndd_sample_duration.GetValue(), 50);
  EXPECT_EQ(record.tl.GetValue(), 320);
  EXPECT_EQ(record.th.GetValue(), 7);
  EXPECT_EQ(record.ns.GetValue(), 5);
  EXPECT_EQ(record.lmvote.GetValue(), 24);
  EXPECT_EQ(record.nvote.GetValue(), 16);
  EXPECT_EQ(record.tvote.GetValue(), 3);
  EXPECT_EQ(record.lowest_system_channel_no.GetValue(), 100);
  EXPECT_EQ(record.highest_system_channel_no.GetValue(), 1023);
  // Listed from bit 7 down to bit 0, so that the expected values read like the binary digits of
  // 0xAB.
  const int flags[] = {record.l2_parameter.GetValue(),          record.long_short_loop.GetValue(),
                       record.control_chan_signal_level.GetValue(), record.preserve_vote_list.GetValue(),
                       record.rssi_threshold_l0_mode.GetValue(),  record.suppress_pabx_lead_digit.GetValue(),
                       record.rescan_last_channel.GetValue(),     record.user_absent_mode_enable.GetValue()};
  const int expected_flags[] = {1, 0, 1, 0, 1, 0, 1, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], expected_flags[i]) << "flag bit " << 7 - i;
  EXPECT_EQ(record.item27.GetValue(), 9);
  EXPECT_EQ(record.control_chan_relinq_delay.GetValue(), 12);
  EXPECT_EQ(record.item28.GetValue(), 0x11);
  EXPECT_EQ(record.item29.GetValue(), 0x22);
  EXPECT_EQ(record.radio_config_byte5_4a.GetValue(), 5);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  EXPECT_EQ(hex(Encoded()), hex(golden));
}

TEST_F(VotingParams, BelowVersion10TheConfigurationBytesReadAsZeroAndTheChecksumIsNotKept) {
  BYTES image = short_record(0x95, body_v10());
  image.back() ^= 0x5A;  // a damaged checksum
  DecodeAt(9, image);
  EXPECT_EQ(record.radio_config_byte1_4a.GetValue(), 0);
  EXPECT_EQ(record.radio_config_byte5_4a.GetValue(), 0);
  EXPECT_EQ(record.Validate(false, nullptr), 1);
  BYTES expected_body = body_v10();
  // Body indexes 17 to 21 are image bytes 19 to 23, the five configuration bytes. They come back
  // as zeros although the image held 1 to 5.
  for (std::size_t i = 17; i < 22; ++i) expected_body[i] = 0;
  EXPECT_EQ(hex(Encoded()), hex(short_record(0x95, expected_body)));
}

TEST_F(VotingParams, FromVersion10ADamagedChecksumFailsTheRecord) {
  BYTES image = short_record(0x95, body_v10());
  image.back() ^= 0x01;
  DecodeAt(10, image);
  // The damage does not stop the decode: items are still read, and only validation turns the
  // record down.
  EXPECT_EQ(record.radio_config_byte3_4a.GetValue(), 3);
  C_ERROR_LIST list;
  EXPECT_EQ(record.Validate(false, &list), 0);
  // An empty list does not prove a valid record, so callers need the returned value as well.
  EXPECT_EQ(list.Count(), 0) << "the checksum has no field";
  EXPECT_EQ(record.Check(true), 0);
}

TEST_F(VotingParams, BelowVersion7TheFlagBytesAreTheUnnamedOnes) {
  // Values set before the decode show that a version 6 image leaves these items alone, where zeros
  // could not be told from a reset.
  record.l2_parameter.SetValue(1);
  record.control_chan_relinq_delay.SetValue(7);
  BYTES body = body_v10();
  body[13] = 0x44;  // image byte 15: item 28
  body[14] = 0x55;  // image byte 16: item 29
  body[15] = 0xEE;  // bytes 17 and 18 are not read
  body[16] = 0xEE;
  DecodeAt(6, short_record(0x95, body));
  EXPECT_EQ(record.item28.GetValue(), 0x44);
  EXPECT_EQ(record.item29.GetValue(), 0x55);
  EXPECT_EQ(record.l2_parameter.GetValue(), 1) << "the flags keep their values";
  EXPECT_EQ(record.control_chan_relinq_delay.GetValue(), 7);
  EXPECT_EQ(record.item27.GetValue(), 0);
  BYTES expected = body;
  // Bytes 15 and 16 now carry the named flags, with item 27 = 0 and delay 7 giving 0x07, so items
  // 28 and 29 move on to bytes 17 and 18, over the unread 0xEE.
  expected[13] = 0x80;  // L2_PARAMETER alone
  expected[14] = 0x07;
  expected[15] = 0x44;
  expected[16] = 0x55;
  for (std::size_t i = 17; i < 22; ++i) expected[i] = 0;  // below 10
  EXPECT_EQ(hex(Encoded()), hex(short_record(0x95, expected)));
}

TEST_F(VotingParams, VersionSixItemsTakePartInValidationFromVersionSix) {
  record.fpp.SetValue(11);
  // One above 1023, the value the version 10 layout test accepts.
  record.highest_system_channel_no.SetValue(1024);
  struct CASE {
    int version, valid;
    std::vector<int> listed;
  };
  // The order of the listed fields counts, as whole vectors are compared. MEP is expected although
  // this test never sets it.
  const CASE cases[] = {{5, 1, {}}, {6, 0, {FIELD::FPP, FIELD::MEP, FIELD::HIGHEST_SYSTEM_CHANNEL_NO}}};
  for (const CASE& c : cases) {
    doc.header.SetVersion(c.version);
    C_ERROR_LIST list;
    EXPECT_EQ(record.Validate(false, &list), c.valid) << "version " << c.version;
    std::vector<int> listed;
    for (const C_ERROR_ENTRY& e : list.Entries()) listed.push_back(e.Field());
    EXPECT_EQ(listed, c.listed) << "version " << c.version;
  }
  EXPECT_EQ(record.Check(true), 0);
  doc.header.SetVersion(5);
  // The header was still at 6 for the Check above; its messages are dropped so that the last
  // expectation sees only those of version 5.
  presenter.shown.clear();
  EXPECT_EQ(record.Check(true), 1);
  EXPECT_TRUE(presenter.shown.empty());
}

// With FPP 6 above MEP 5, each field gets its own message naming both, its own field first. The
// order is the reverse of Validate's list, where FPP precedes MEP.
TEST_F(VotingParams, CheckTestsMepBeforeFpp) {
  record.fpp.SetValue(6);
  record.mep.SetValue(5);
  EXPECT_EQ(record.Check(true), 4);
  ASSERT_EQ(presenter.shown.size(), 2u);
  EXPECT_EQ(fields_named_in(presenter.shown[0].text), (std::vector<int>{FIELD::MEP, FIELD::FPP}));
  EXPECT_EQ(fields_named_in(presenter.shown[1].text), (std::vector<int>{FIELD::FPP, FIELD::MEP}));
}

TEST_F(VotingParams, CopyTakesEveryValueAndKeepsItsDocument) {
  C_CODEPLUG other_doc;
  C_VOTING_PARAMS other{&other_doc.context};
  other_doc.header.SetVersion(13);
  const BYTES golden = short_record(0x95, body_v10());
  C_CURSOR at(golden.data(), golden.size());
  other.Decode(at);
  copy_record(record, other);
  EXPECT_EQ(record.tl.GetValue(), 320);
  EXPECT_EQ(record.item29.GetValue(), 0x22);
  // The stored checksum has to travel with the values, since from version 10 validity depends on
  // it.
  EXPECT_EQ(record.checksum.Stored(), golden.back());
  // The owner must not be copied: the record would otherwise follow the version of another
  // document.
  EXPECT_EQ(record.tl.Owner(), owner);
  EXPECT_EQ(hex(Encoded()), hex(golden));
  EXPECT_EQ(record.FindItem(FIELD::TVOTE), &record.tvote);
  EXPECT_EQ(record.FindItem(NO_FIELD), nullptr);
  EXPECT_EQ(record.FindItem(FIELD::HOME_ZONE), nullptr);
}

TEST_F(VotingParams, DamagedImagesDecodeOrFailCleanly) {
  const BYTES golden = short_record(0x95, body_v10());
  // One version from each layout range: below 7, from 7 to 9, and from 10.
  for (int version : {6, 9, 13}) {
    doc.header.SetVersion(version);
    const int aborted = decode_damaged(golden, 0, {0, 1, 13, 24}, [&](C_CURSOR& c) { record.Decode(c); });
    // At least one damaged image must be abandoned, or the loop could pass without reaching the
    // decoder's failure path.
    EXPECT_GT(aborted, 0);
  }
}

}  // namespace
