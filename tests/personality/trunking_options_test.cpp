// Records 0xC0, 0xC1/0xC2 and 0xC3: the trunking options with the announcement group list and
// the five-digit lookup, read in the older 27-byte form and the 45-byte form and always written
// in the latter.

#include <gtest/gtest.h>

#include "params/status.h"
#include "personality/trunking_options.h"
#include "support/damage.h"
#include "support/numbering_items.h"

namespace {

// The member record is built before the constructor body runs, so the lambda can hand out its
// fields from then on. The source lets a check that needs another field by number find it in this
// record, which the dependency tests below rely on. Plan 1 is the starting point; tests that need
// another plan change it themselves.
class TrunkingOptions : public C_RECORD_FIXTURE {
 protected:
  TrunkingOptions() {
    bench.plan.SetValue(1);
    bench.AddSource([this](int field) { return record.FindItem(field); });
  }
  C_TRUNKING_OPTIONS record{o};
};

// Bytes 2 to 43 of a new record whose 0xC1 stands at c1 and 0xC3 at c3.
BYTES new_options_body(int c1, int c3) {
  // An offset is stored as the position plus 651, so a list at byte 45 is written as 696. The
  // builder yields 2 + 2 + 2 + 2 + 4 + 2 + 8 + 16 + 2 + 2 = 42 bytes. The length and type in front
  // and the checksum behind make the 45-byte form.
  C_IMAGE_BUILDER b;
  b.bytes({0, 0}).u16(200).bytes({0, 0}).u16(0).bytes({20, 10, 10, 10}).u16(c1 + 651);
  for (int i = 0; i < 8; ++i) b.u8(90);
  for (int i = 0; i < 8; ++i) b.u16(1);
  b.u16(c3 + 651).bytes({0, 0});
  return b.data();
}

TEST_F(TrunkingOptions, NewRecordIsWrittenWithBothLists) {
  // The lists follow the 0xC0 block back to back: 0xC1 takes bytes 45 to 50, 0xC2 bytes 51 to 54
  // and 0xC3 bytes 55 to 58. Hence the offsets 45 and 55 in the body, 51 inside 0xC1 and 59 bytes
  // in total. A change in the size of one block moves the offsets of those after it.
  const BYTES expected = C_IMAGE_BUILDER()
                             .bytes(short_record(0xC0, new_options_body(45, 55)))
                             .bytes(short_record(0xC1, C_IMAGE_BUILDER().u16(51 + 651).u8(0).data()))
                             .bytes(short_record(0xC2, {14}))
                             .bytes(short_record(0xC3, {0}))
                             .data();
  ASSERT_EQ(expected.size(), 59u);
  EXPECT_EQ(hex(encode_record(record)), hex(expected));

  C_TRUNKING_OPTIONS back(o);
  // 45 is the size of the 0xC0 block alone; the lists behind it are reached through their offsets.
  decode_record(back, expected, 0, 45);
  EXPECT_EQ(back.silent_emer_call_id.GetValue(), 200);
  EXPECT_EQ(back.help_call_auto_tx_dur.GetValue(), 20);
  EXPECT_EQ(back.Validate(false, nullptr), 1);
  EXPECT_EQ(back.Check(false), 1);
}

TEST_F(TrunkingOptions, OlderFormIsReadAndWrittenInTheCurrentOne) {
  // 27 bytes: flags (two used), eight bytes stepped over, the block sizes, the 0xC1 offset, ten
  // bytes stepped over
  const BYTES old_body = C_IMAGE_BUILDER()
                             .u8(0xFF)
                             .bytes({1, 2, 3, 4, 5, 6, 7, 8})
                             .bytes({2, 5, 8})
                             .u16(0)
                             .zeros(10)
                             .data();
  // The length byte counts the type and the 24 body bytes, which makes 25, but neither itself nor
  // the checksum.
  BYTES image = C_IMAGE_BUILDER().u8(25).u8(0x55).bytes(old_body).data();  // any type byte at 12
  image.push_back(ck8(image));
  ASSERT_EQ(image.size(), 27u);

  // The header version selects the form, so it has to be set before decoding. At 12 the length and
  // type come out as those of the current form, 43 and 0xC0, whatever the image held.
  bench.doc.header.SetVersion(12);
  decode_record(record, image);
  EXPECT_EQ(record.type.GetValue(), 0xC0);
  EXPECT_EQ(record.length.GetValue(), 43);
  EXPECT_EQ(record.dyn_regroup_enable.GetValue(), 1);
  EXPECT_EQ(record.pri_ctl_chan_selection.GetValue(), 1);
  EXPECT_EQ(record.call_include.GetValue(), 0);  // bits 5-0 are not these flags
  // 0xFF splits into the two flags in bits 7 and 6 and the remaining 0x3F, which is kept apart.
  EXPECT_EQ(record.old_low_bits.GetValue(), 0x3F);
  EXPECT_EQ(record.block_l_size.GetValue(), 2);
  EXPECT_EQ(record.block_s_size.GetValue(), 8);
  // The older form carries no such value, so the one a new record starts with stays.
  EXPECT_EQ(record.silent_emer_call_id.GetValue(), 200);
  EXPECT_EQ(record.Validate(false, nullptr), 1);

  // The image held 0 as its 0xC1 offset, meaning no list. Adding the optional lists makes the
  // encoder write them, empty: 6 bytes for 0xC1, 4 for 0xC2 and 4 for 0xC3.
  record.AddOptional();
  const BYTES written = encode_record(record);
  EXPECT_EQ(written[0], 43);
  EXPECT_EQ(written[2], 0xC0);  // the old low bits are not written
  EXPECT_EQ(written.size(), 45u + 6u + 4u + 4u);

  // below 12 the length and type are kept as read
  C_TRUNKING_OPTIONS older(o);
  bench.doc.header.SetVersion(11);
  image[1] = 0xC0;
  // The checksum covers the type byte just changed, so it is computed again over everything but
  // itself.
  image.back() = ck8(BYTES(image.begin(), image.end() - 1));
  decode_record(older, image);
  EXPECT_EQ(older.length.GetValue(), 25);
  // The same body passed under version 12, where the length had been turned into 43.
  EXPECT_EQ(older.Validate(false, nullptr), 0);
}

TEST_F(TrunkingOptions, TheFiveDigitLookupIsFollowedFromVersion13) {
  // Bytes 12 and 13 of the body hold the 0xC1 offset, and zero there means the list is absent.
  // With no 0xC1 or 0xC2 in between, 0xC3 stands directly behind the main block at 45.
  BYTES body = new_options_body(45, 45);
  body[12] = 0;  // no announcement groups
  body[13] = 0;
  const BYTES lookup_only = C_IMAGE_BUILDER()
                                .bytes(short_record(0xC0, body))
                                .bytes(short_record(0xC3, {1, 0xFF, 0xFD, 0x23, 0xE6}))
                                .data();
  decode_record(record, lookup_only, 0, 45);
  ASSERT_EQ(record.five_digit_lookup.table.GetRowCount(), 1);
  EXPECT_EQ(record.five_digit_lookup.table.GetCellValue(0, 0), 1);
  EXPECT_EQ(record.five_digit_lookup.table.GetCellValue(0, 1), 327);
  EXPECT_EQ(record.five_digit_lookup.table.GetCellValue(0, 2), 6050);
  EXPECT_EQ(record.five_digit_lookup.table.GetCellValue(0, 3), 998);

  C_TRUNKING_OPTIONS v12(o);
  bench.doc.header.SetVersion(12);
  // The 0xC3 offset sits at bytes 40 and 41, beyond the 27 that this version reads.
  decode_record(v12, lookup_only, 0, 27);  // the older form is shorter; nothing else is followed
  EXPECT_EQ(v12.five_digit_lookup.table.GetRowCount(), 0);
}

TEST_F(TrunkingOptions, AnnouncementGroupsWithTheirNames) {
  C_ANNOUNCE_GRP_NUMBER& groups = record.announce_grp_number;
  ASSERT_EQ(groups.table.InsertRow(-1), 1);
  groups.table.SetCellText("FIRST GROUP", 0, 0);
  groups.table.SetCellValue(210, 0, 1);
  groups.table.SetCellValue(2100, 0, 2);
  groups.table.SetCellValue(95, 0, 3);
  ASSERT_EQ(groups.table.InsertRow(-1), 1);  // repeats the first row
  // The names are cut to this size when written: the eleven characters of the first group lose
  // their last one. In the rows, 210 is stored as 10, that is less 200, and 2100 as 0x08 0x34,
  // high byte first.
  groups.table.alias_size.SetValue(10);
  const BYTES bytes = encode_record(groups);
  const BYTES expected =
      C_IMAGE_BUILDER()
          .bytes(short_record(0xC1, C_IMAGE_BUILDER()
                                        .u16(14 + 651)
                                        .u8(2)
                                        .bytes({10, 0x08, 0x34, 95, 10, 0x08, 0x34, 95})
                                        .data()))
          .bytes(short_record(0xC2, C_IMAGE_BUILDER().u8(10).text("FIRST GROU", 10).text("FIRST GROU", 10).data()))
          .data();
  EXPECT_EQ(hex(bytes), hex(expected));
  // One type byte, two for the offset, one for the count and two rows of four give 12; the names
  // block then begins at 14 and counts 1 + 1 + 2 * 10 = 22.
  EXPECT_EQ(bytes[0], 12);
  EXPECT_EQ(bytes[14], 22);

  C_ANNOUNCE_GRP_NUMBER back(o);
  // Cleared first, so that the 1 expected below can come only from this decode.
  o->agl_alias_skip = 0;
  decode_record(back, bytes, 0, 14);
  EXPECT_EQ(o->agl_alias_skip, 1);
  EXPECT_EQ(back.table.GetCellText(1, 0), "FIRST GROU");
  EXPECT_EQ(back.table.GetCellValue(0, 2), 2100);

  // version 12: the offset is read, the names are not followed
  bench.doc.header.SetVersion(12);
  C_ANNOUNCE_GRP_NUMBER old(o);
  decode_record(old, bytes, 0, 14);
  EXPECT_EQ(old.table.GetCellText(0, 0), "");
  // The size of 10 stands in the names block, which is not followed here, so the initial 14
  // remains.
  EXPECT_EQ(old.table.alias_size.GetValue(), 14);
}

// Three personalities whose alias sizes differ: each writes and sizes its names at its own size,
// whichever one is being edited.
TEST_F(TrunkingOptions, EachListWritesItsOwnAliasSize) {
  for (int size : {14, 6, 0}) {
    C_ANNOUNCE_GRP_NUMBER groups(o);
    ASSERT_EQ(groups.table.InsertRow(-1), 1);
    groups.table.SetCellText("ANNOUNCE", 0, 0);
    ASSERT_EQ(groups.table.InsertRow(-1), 1);
    groups.table.alias_size.SetValue(size);
    const BYTES bytes = encode_record(groups);
    // Two rows make the 0xC1 block 14 bytes long. The names block adds 4 bytes of its own and two
    // names: 46 bytes at size 14, 30 at size 6 and 18 at size 0.
    EXPECT_EQ(bytes.size(), 14u + 4u + 2u * static_cast<std::size_t>(size)) << size;
    C_ANNOUNCE_GRP_NUMBER back(o);
    decode_record(back, bytes, 0, 14);
    EXPECT_EQ(back.table.alias_size.GetValue(), size);
    // At 14 the name comes back whole and without padding, at 6 as ANNOUN, and at 0 empty.
    EXPECT_EQ(back.table.GetCellText(1, 0), std::string("ANNOUNCE").substr(0, static_cast<std::size_t>(size)));
  }
}

TEST_F(TrunkingOptions, UntrustedListsAbandonTheDecode) {
  // Each image carries all the bytes its count or size calls for, such as 16 * 4 = 64 or 41 * 4 =
  // 164, so the decode has to stop at the number itself and not for want of data.
  struct {
    const char* what;
    BYTES image;
  } const cases[] = {
      {"16 announcement groups", short_record(0xC1, C_IMAGE_BUILDER().u16(0).u8(16).zeros(64).data())},
      {"41 lookup rows", short_record(0xC3, C_IMAGE_BUILDER().u8(41).zeros(164).data())},
      {"a name size of 15",
       C_IMAGE_BUILDER()
           .bytes(short_record(0xC1, C_IMAGE_BUILDER().u16(10 + 651).u8(1).zeros(4).data()))
           .bytes(short_record(0xC2, C_IMAGE_BUILDER().u8(15).zeros(15).data()))
           .data()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    C_CURSOR cursor(c.image.data(), c.image.size());
    if (c.image[1] == 0xC1) {
      C_ANNOUNCE_GRP_NUMBER r(o);
      r.Decode(cursor);
    } else {
      C_FIVE_DIGIT_LOOKUP r(o);
      r.Decode(cursor);
    }
    EXPECT_TRUE(decode_aborted());
    // The abort state outlives the cursor and the record; left set, it would let the next case
    // pass without being tested.
    clear_decode_abort();
  }
}

TEST_F(TrunkingOptions, BlockSizesKeepTheirOrderOnceTheNetworkIsLoaded) {
  // The sizes must not fall from L to M, and 5 is below 6. The value passes while no network is
  // loaded; afterwards it is refused and the L size is listed as the field in conflict.
  record.block_l_size.SetValue(6);
  bench.doc.context.SetNetworkLoaded(0);
  EXPECT_EQ(record.block_m_size.TestValue(5, false), STATUS_VALID);
  bench.doc.context.SetNetworkLoaded(1);
  EXPECT_EQ(Edit(record.block_m_size, 5), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), std::vector<int>{FIELD::BLOCK_L_SIZE});
}

TEST_F(TrunkingOptions, PlanSixCallableGroupsOnly) {
  // The limit belongs to another record, so the bench has to supply it. The groups start at 200 to
  // 207, above the limit of 100; under plan 6 a group of 100, equal to the limit, is refused.
  C_UNIT_NUMBER_PARAM fleet_top(o, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, 20, 79, 20, 89, 200, 799, 200, 899, 1, 8100,
                                1, 0xFFFF);
  fleet_top.SetValue(100);
  bench.Add(FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, fleet_top);
  for (int i = 0; i < 8; ++i) record.callable_groups_27[static_cast<std::size_t>(i)].SetValue(200 + i);
  EXPECT_EQ(record.callable_groups_27[0].TestValue(100, false), STATUS_VALID);  // plan 1: not tested
  bench.plan.SetValue(6);
  EXPECT_EQ(Edit(record.callable_groups_27[0], 100), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), std::vector<int>{FIELD::HIGHEST_UNIT_NUMB_IN_FLEET});
}

TEST_F(TrunkingOptions, PartialValidations) {
  record.trunked_chan_spacing.SetValue(3);    // network part
  record.help_call_auto_tx_dur.SetValue(25);  // personality part: off its step
  // Both faults are present at once, so a count of one in each list shows that each part leaves
  // the other's fields alone.
  C_ERROR_LIST network, personality;
  EXPECT_EQ(record.ValidateNetworkPart(false, &network), 0);
  ASSERT_EQ(network.Count(), 1);
  EXPECT_EQ(network.Entries()[0].Field(), FIELD::TRUNKED_CHAN_SPACING);
  EXPECT_EQ(record.ValidatePersonalityPart(false, &personality), 0);
  ASSERT_EQ(personality.Count(), 1);
  EXPECT_EQ(personality.Entries()[0].Field(), FIELD::HELP_CALL_AUTO_TX_DUR);
}

TEST_F(TrunkingOptions, TheLookupIsValidatedOnlyUnderPlanOne) {
  ASSERT_EQ(record.five_digit_lookup.table.InsertRow(-1), 1);
  record.five_digit_lookup.table.SetCellValue(25, 0, 3);  // an individual row takes 200..299
  bench.plan.SetValue(2);
  EXPECT_EQ(record.five_digit_lookup.Validate(false, nullptr), 1);
  EXPECT_EQ(record.Check(false), 0);  // the whole record's check finds the list
  bench.plan.SetValue(1);
  C_ERROR_LIST list;
  EXPECT_EQ(record.five_digit_lookup.Validate(false, &list), 0);
  // One bad cell gives two entries, and the second names the cell's field and column.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entries()[1].Field(), FIELD::ROUTING_CODE);
  EXPECT_EQ(list.Entries()[1].Column(), 3);
}

TEST_F(TrunkingOptions, CopyTakesThePresentLists) {
  ASSERT_EQ(record.announce_grp_number.table.InsertRow(-1), 1);
  ASSERT_EQ(record.five_digit_lookup.table.InsertRow(-1), 1);
  record.climp.SetValue(300);
  record.skip_byte.SetValue(9);
  C_TRUNKING_OPTIONS copy(o);
  copy_record(copy, record);
  EXPECT_EQ(copy.climp.GetValue(), 300);
  // This byte is left out of the copy, so the new record keeps its own 0.
  EXPECT_EQ(copy.skip_byte.GetValue(), 0);
  EXPECT_EQ(copy.announce_grp_number.table.GetRowCount(), 1);
  EXPECT_EQ(copy.five_digit_lookup.table.GetRowCount(), 1);
  // a list whose offset is absent keeps what it held
  record.offset_c3.SetValue(0);
  C_TRUNKING_OPTIONS partial(o);
  copy_record(partial, record);
  EXPECT_EQ(partial.five_digit_lookup.table.GetRowCount(), 0);
  // Only a list whose offset is set gets emptied: the lookup's offset was zeroed above, so its row
  // survives.
  record.RemoveOptional();
  EXPECT_EQ(record.announce_grp_number.table.GetRowCount(), 0);
  EXPECT_EQ(record.five_digit_lookup.table.GetRowCount(), 1);
}

TEST_F(TrunkingOptions, FindsItsFieldsAndAliases) {
  EXPECT_EQ(record.FindItem(FIELD::CLIMP_ENABLE), &record.climp);
  EXPECT_EQ(record.FindItem(FIELD::TRUNKED_CHAN_SPACING_4), &record.trunked_chan_spacing);
  EXPECT_EQ(record.FindItem(FIELD::OWN_GROUP_MANUAL_ENTRY_1327), &record.own_group_manual_entry);
  EXPECT_EQ(record.FindItem(FIELD::BLOCK_S_SIZE), &record.block_s_size);
  // Lowest and highest alternate in these arrays, so the highest of group 3 is at 2 * 2 + 1 = 5
  // and the lowest of group 2 at 2 * 1 = 2.
  EXPECT_EQ(record.FindItem(FIELD::HIGHEST_CALLABLE_GRP_NO3), &record.callable_groups[5]);
  EXPECT_EQ(record.FindItem(FIELD::LOWEST_CALLABLE_GRP_NO2_27), &record.callable_groups_27[2]);
  EXPECT_EQ(record.FindItem(FIELD::AGL_ALIAS_SIZE_1327), &record.announce_grp_number.table.alias_size);
  EXPECT_EQ(record.FindItem(FIELD::FIVE_DIGIT_LOOKUP), &record.five_digit_lookup.table);
}

TEST_F(TrunkingOptions, DamagedImagesDecodeOrFailCleanly) {
  ASSERT_EQ(record.announce_grp_number.table.InsertRow(-1), 1);
  ASSERT_EQ(record.five_digit_lookup.table.InsertRow(-1), 1);
  const BYTES golden = encode_record(record);
  // The positions are those that steer the decode: length and type at 0 and 1, the 0xC1 offset at
  // 14 and 15, the 0xC3 offset at 40 and 41, and from 45 the length, type, names offset and count
  // of 0xC1.
  const int aborted = decode_damaged(golden, 0, {0, 1, 14, 15, 40, 41, 45, 46, 47, 48, 49}, [&](C_CURSOR& cursor) {
    C_TRUNKING_OPTIONS r(o);
    r.Decode(cursor);
  });
  EXPECT_GT(aborted, 0);
}

}  // namespace
