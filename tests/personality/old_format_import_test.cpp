// Importing the records of the older packed formats 512 and 768: the network record into the
// network parameters and their lists, the personality record into a trunked working copy's items
// and into a conventional personality. Records are laid out by hand: 32-bit little-endian values
// at the positions of the older formats.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "params/control_channel_list_table.h"
#include "params/conventional_personalities_table.h"
#include "params/numeric_param.h"
#include "params/table_param.h"
#include "personality/conv_personality.h"
#include "personality/mpt_personality_data.h"
#include "personality/old_format_import.h"
#include "records/codeplug.h"
#include "records/hunt_options.h"
#include "records/network_params.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"

namespace {

// The network sizes differ by 993 - 969 = 24 bytes, the six 4-byte values that format 768 adds at
// 968 to 988. In the 969-byte record only one byte of the value at 968 is present.
constexpr std::size_t NETWORK_512 = 969;   // the network record of a 1189-byte file
constexpr std::size_t NETWORK_768 = 993;
constexpr std::size_t PERSONALITY_512 = 1725;
constexpr std::size_t PERSONALITY_768 = 1813;

// Lowest byte first: 700 is 0x2BC and becomes BC 02 00 00, and -1 becomes four bytes of FF. The
// checked at() throws when a position lies past the end, so a wrong position fails the test and
// does not write outside the record.
void put(BYTES& record, std::size_t at, long long value) {
  for (int i = 0; i < 4; ++i) record.at(at + i) = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

// Shared start of the import tests: radio family 2 and a version 13 header. gtest calls SetUp
// after the whole fixture is constructed, so the members of derived fixtures are built before
// these two values are set.
class OldImportTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    C_RADIO_FAMILY::Set(2);
    doc_.header.SetVersion(13);
  }
  // Held in the base class so that it is built before, and destroyed after, the records in derived
  // fixtures that are constructed with the address of its context.
  C_CODEPLUG doc_;
};

// --- network record -------------------------------------------------------------------------------

class OldNetworkImportTest : public OldImportTest {
 protected:
  // The network parameters are asked first and the hunt options answer only when those have no
  // item, so a field known to both would go to the network parameters. The lambda holds this and
  // must not outlive the fixture.
  OLD_IMPORT_LOOKUP Lookup() {
    return [this](int field) -> C_PARAM* {
      if (C_PARAM* p = network_.FindItem(field)) return p;
      return hunt_.FindItem(field);
    };
  }
  C_NETWORK_PARAMS network_{&doc_.context};
  C_HUNT_OPTIONS hunt_{&doc_.context};
};

// Every value is different from its neighbours, so a position mapped to the wrong item shows up in
// the expectations below.
TEST_F(OldNetworkImportTest, ValuesReachTheirItems) {
  BYTES record(NETWORK_512, 0);
  put(record, 0, 1);      // home network type
  put(record, 4, 700);    // operator
  put(record, 8, 5);      // area length
  put(record, 12, 4);     // zone length
  put(record, 16, 3);     // NC1_CONTINUOUS
  put(record, 52, 9);     // NX2_TIME_SHARED
  put(record, 84, 1200);  // NT
  put(record, 136, 7);    // NS
  put(record, 152, 4);    // dialling plan
  put(record, 164, 1000); // highest channel number
  // With a count of 1 the entry at 784 goes to the three single-plan items: 35 to the channel
  // offset, then the receive and the transmit base frequency. Larger counts go to the plan list,
  // as ListsAndTheHomeNetwork shows.
  put(record, 172, 1);    // a single channel plan
  put(record, 784, 35);
  put(record, 788, 403012500);
  put(record, 792, 413012500);
  import_old_network(record, 512, Lookup());

  C_NETWORK_PROGRAMMER_DATA_TABLE& networks = network_.programmer_data.table;
  ASSERT_EQ(networks.GetRowCount(), 1) << "the row is created in an empty list";
  EXPECT_EQ(networks.GetCellValue(0, 0), 1);
  EXPECT_EQ(networks.GetCellValue(0, 1), 700);
  EXPECT_EQ(networks.GetCellValue(0, 2), 5);
  EXPECT_EQ(networks.GetCellValue(0, 3), 4);
  EXPECT_EQ(network_.nc1_continuous.GetValue(), 3);
  EXPECT_EQ(network_.nx2_time_shared.GetValue(), 9);
  EXPECT_EQ(network_.nt.GetValue(), 1200);
  EXPECT_EQ(network_.voting.ns.GetValue(), 7);
  EXPECT_EQ(network_.network_dialling_plan.GetValue(), 4);
  EXPECT_EQ(network_.highest_channel_number.GetValue(), 1000);
  EXPECT_EQ(network_.channel_no_offset.GetValue(), 35);
  EXPECT_EQ(network_.rx_base_freq.GetValue(), 403012500);
  EXPECT_EQ(network_.tx_base_freq.GetValue(), 413012500);
}

// The import must reuse row 0. It adds no third row, and it leaves the CC column alone because the
// record brings no value for it.
TEST_F(OldNetworkImportTest, AnExistingHomeNetworkRowIsOverwritten) {
  C_NETWORK_PROGRAMMER_DATA_TABLE& networks = network_.programmer_data.table;
  // Starts from a known empty list, so that the two insertions below give exactly two rows.
  networks.DeleteAllRows();
  ASSERT_EQ(networks.InsertRow(-1), 1);
  ASSERT_EQ(networks.InsertRow(-1), 1);
  // SetCellValue takes the value first, then row and column, while GetCellValue takes row and
  // column: this puts 2 into row 0.
  networks.SetCellValue(2, 0, C_NETWORK_PROGRAMMER_DATA_TABLE::CC_COLUMN);
  BYTES record(NETWORK_512, 0);
  put(record, 4, 321);
  import_old_network(record, 512, Lookup());
  EXPECT_EQ(networks.GetRowCount(), 2);
  EXPECT_EQ(networks.GetCellValue(0, 1), 321);
  EXPECT_EQ(networks.GetCellValue(0, C_NETWORK_PROGRAMMER_DATA_TABLE::CC_COLUMN), 2);
}

TEST_F(OldNetworkImportTest, ThePreferentialListTakesOnlyTheEntriesTheRecordHolds) {
  // The count goes to 176. Six entries end at 264 + 6 * 12 = 336, well inside 969 bytes. A
  // 300-byte record has room for (300 - 264) / 12 = 3 of the six, a 100-byte record ends before
  // the count itself, which then reads as zero, and a negative count gives no rows.
  struct CASE {
    long long count;
    std::size_t record_size;
    int rows;
  };
  // Entries at 264; entries cut off by the record's end are not read.
  const CASE cases[] = {{2, NETWORK_512, 2}, {6, NETWORK_512, 6}, {-1, NETWORK_512, 0}, {6, 300, 3}, {3, 100, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " in " << c.record_size);
    // The cases share one list, so the rows of the case before must go first.
    hunt_.block_96.preferential_ndd.table.DeleteAllRows();
    BYTES record(c.record_size, 0);
    // put throws beyond the end, so the 100-byte record gets no count at all.
    if (c.record_size > 180) put(record, 176, c.count);
    // Writes every entry that fits, whatever the count says. For the count of 2 the record
    // therefore holds six filled entries, and it is the count that stops the import at two rows.
    for (std::size_t e = 0; e < 6 && 264 + 12 * e + 12 <= record.size(); ++e) {
      put(record, 264 + 12 * e, static_cast<long long>(e + 1));
    }
    import_old_network(record, 512, Lookup());
    const C_PREFERENTIAL_NDD_TABLE& list = hunt_.block_96.preferential_ndd.table;
    ASSERT_EQ(list.GetRowCount(), c.rows);
    // Entry e was written with e + 1, so this also shows that the rows keep the order of the
    // record.
    for (int r = 0; r < c.rows; ++r) EXPECT_EQ(list.GetCellValue(r, 0), r + 1);
  }
}

// Covers the lists whose columns stand in another order than the values of a record entry, and the
// home network, which the import sets to 0.
TEST_F(OldNetworkImportTest, ListsAndTheHomeNetwork) {
  // A value other than the expected 0, so that the check below cannot pass without the import.
  hunt_.home_network.SetValue(3);
  BYTES record(NETWORK_512, 0);
  put(record, 168, 2);  // access authorisation entries, 8 bytes each at 720
  put(record, 720, 11);
  put(record, 724, 1);
  put(record, 728, 12);
  put(record, 732, 2);
  put(record, 180, 1);  // control channels, 12 bytes each at 336
  put(record, 336, 3);
  put(record, 340, 201);
  put(record, 344, 1);
  // A count above 1 selects the plan list in place of the single-plan items, although both start
  // at 784.
  put(record, 172, 3);  // three channel-plan entries at 784, 796 and 808
  for (int e = 0; e < 3; ++e) {
    put(record, 784 + 12 * e, e + 1);
    put(record, 788 + 12 * e, 403000000 + 12500 * e);
    put(record, 792 + 12 * e, 413000000 + 12500 * e);
  }
  import_old_network(record, 512, Lookup());
  EXPECT_EQ(hunt_.home_network.GetValue(), 0);
  const C_ACCESS_AUTHORISATION_TABLE& access = hunt_.access_authorisation.table;
  ASSERT_EQ(access.GetRowCount(), 2);
  // The second value of an access entry goes to column 0 and the first to column 2: the pair 12, 2
  // at 728 becomes 2 in column 0 and 12 in column 2.
  EXPECT_EQ(access.GetCellValue(1, 0), 2);
  EXPECT_EQ(access.GetCellValue(1, 2), 12);
  const C_CONTROL_CHANNEL_LIST_TABLE& channels = hunt_.control_channel_data.channel_list.table;
  ASSERT_EQ(channels.GetRowCount(), 1);
  // A control channel entry is turned round as well: 3, 201, 1 in the record becomes columns 201,
  // 1, 3.
  EXPECT_EQ(channels.GetCellValue(0, 0), 201);
  EXPECT_EQ(channels.GetCellValue(0, 1), 1);
  EXPECT_EQ(channels.GetCellValue(0, 2), 3);
  const C_CHANNEL_FREQUENCY_PLAN_TABLE& plan = hunt_.control_channel_data.frequency_plan.table;
  ASSERT_EQ(plan.GetRowCount(), 3);
  EXPECT_EQ(plan.GetCellValue(2, 0), 3);
  // Entry 2 was written as 403000000 + 2 * 12500 = 403025000. Plan entries keep the order of their
  // values: number, receive, transmit.
  EXPECT_EQ(plan.GetCellValue(2, 1), 403025000);
  EXPECT_EQ(plan.GetCellValue(2, 2), 413025000);
}

TEST_F(OldNetworkImportTest, ListCountsBeyondTheRecordReadOnlyWhatItHolds) {
  // 100 control channels of 12 bytes from 336 and 48 access entries from 720 run past a
  // 969-byte record; only whole entries inside it are taken.
  BYTES record(NETWORK_512, 0);
  // Each of the three counts asks for more than the record has room for, so the record's end
  // decides and not the count.
  put(record, 180, 100);
  put(record, 168, 48);
  put(record, 172, 32);
  import_old_network(record, 512, Lookup());
  // Integer division drops the entry that is cut off: 633 / 12 gives 52 control channels, 249 / 8
  // gives 31 access entries and 185 / 12 gives 15 plan entries.
  EXPECT_EQ(hunt_.control_channel_data.channel_list.table.GetRowCount(), (969 - 336) / 12);
  EXPECT_EQ(hunt_.access_authorisation.table.GetRowCount(), (969 - 720) / 8);
  EXPECT_EQ(hunt_.control_channel_data.frequency_plan.table.GetRowCount(), (969 - 784) / 12);
}

TEST_F(OldNetworkImportTest, Format768AddsVotingFlagsAndDelay) {
  BYTES record(NETWORK_768, 0);
  put(record, 172, 3);       // a plan list: the single plan's items stay
  // Would become the channel offset if the count at 172 were 1. With a count of 3 it belongs to
  // the first list entry.
  put(record, 784, 99);
  put(record, 968, 1);
  put(record, 972, 4);       // NVOTE is stored one lower
  put(record, 976, 10);
  put(record, 980, 900);
  put(record, 984, 12);
  put(record, 988, 6);
  // 0x5 is binary 101, with bit 0 set, so the switches tested below read as 1 and not as the whole
  // 5.
  put(record, 252, 0x5);     // flags: bit 0 for each switch, bits 2-0 for the ring tone
  put(record, 256, 0x1234);  // the relinquish delay keeps its low four bits
  import_old_network(record, 768, Lookup());
  // Compared with a newly built record and not with a literal, so the test holds whatever the
  // starting value of the item is.
  EXPECT_EQ(network_.channel_no_offset.GetValue(), C_NETWORK_PARAMS(&doc_.context).channel_no_offset.GetValue());
  EXPECT_EQ(network_.ignore_lab_subfield.GetValue(), 1);
  // 4 is stored at 972 and the import adds one, which gives 5.
  EXPECT_EQ(network_.voting.nvote.GetValue(), 5);
  EXPECT_EQ(network_.voting.lowest_system_channel_no.GetValue(), 10);
  EXPECT_EQ(network_.voting.highest_system_channel_no.GetValue(), 900);
  EXPECT_EQ(network_.voting.lmvote.GetValue(), 12);
  EXPECT_EQ(network_.voting.tvote.GetValue(), 6);
  EXPECT_EQ(network_.voting.preserve_vote_list.GetValue(), 1);
  EXPECT_EQ(network_.voting.suppress_pabx_lead_digit.GetValue(), 1);
  EXPECT_EQ(network_.voting.rssi_threshold_l0_mode.GetValue(), 1);
  // The same record read as format 512 leaves the 768 values alone.
  C_NETWORK_PARAMS fresh(&doc_.context);
  // The record still has all 993 bytes with a 4 at 972, so it is the format argument, not the
  // length, that decides whether the added values are read. The lookup answers from the fresh
  // network parameters alone.
  import_old_network(record, 512, [&](int f) { return fresh.FindItem(f); });
  EXPECT_EQ(fresh.voting.nvote.GetValue(), C_NETWORK_PARAMS(&doc_.context).voting.nvote.GetValue());
}

// A value counts only when all four of its bytes are inside the record. The two bytes at 16 and 17
// would give 0xFFFF if they were taken as they are, but the value reads as zero. The vote count at
// 972 also reads as zero and becomes 0 + 1 = 1.
TEST_F(OldNetworkImportTest, ValuesOutsideAShortRecordReadAsZero) {
  // Set beforehand so that the zero must come from the import: a value outside the record is
  // written as zero, not skipped.
  network_.nc1_continuous.SetValue(5);
  BYTES record(18, 0xFF);  // the value at 16 is cut off after two bytes
  import_old_network(record, 768, Lookup());
  EXPECT_EQ(network_.nc1_continuous.GetValue(), 0);
  EXPECT_EQ(network_.voting.nvote.GetValue(), 1);
}

// --- trunked personality record -------------------------------------------------------------------

// A table of the tests' own: two byte columns.
class C_PAIR_TABLE : public C_CELL_TABLE_PARAM {
 public:
  // The table carries the field of the status texts so that it can stand in for them in the
  // lookup. The last argument is the number of columns that CreateRow fills, and the 4 agrees with
  // the upper bound of text_count_.
  C_PAIR_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* count)
      : C_CELL_TABLE_PARAM(owner, count, FIELD::TEXT_RELATED_STATUS, 4, 2) {}
  // The cells start at 7 and 9 and not at zero, so a test can tell a row made here from one filled
  // with zeros.
  void CreateRow(int row) override {
    SetRow(row, {NewCell<C_BYTE_PARAM>(Owner(), NO_FIELD, 0, 255, 1, 0xFF, 7),
                 NewCell<C_BYTE_PARAM>(Owner(), NO_FIELD, 0, 255, 1, 0xFF, 9)});
  }
};

class OldPersonalityImportTest : public OldImportTest {
 protected:
  // An item for every field the test looks at, each a wide word.
  C_PARAM* Item(int field) {
    // An item is made at the first request for its field and kept, so the import writes to the
    // same item that the test reads later. The map holds pointers, so the address handed out stays
    // good while further items are added.
    auto it = items_.find(field);
    if (it == items_.end()) {
      it = items_.emplace(field, std::make_unique<C_WORD_PARAM>(&doc_.context, field, -100000, 100000, 1, 0xFFFF, 0))
               .first;
    }
    return it->second.get();
  }
  // Without low power the lookup answers null for LOW_POWER_DISPATCHER, which makes the import
  // turn to TX_POWER_LEVEL.
  OLD_IMPORT_LOOKUP Lookup(bool with_low_power = true) {
    return [this, with_low_power](int field) -> C_PARAM* {
      // Must be tested before the general case, because Item would make a plain word for this
      // field where a list is needed.
      if (field == FIELD::TEXT_RELATED_STATUS) return &texts_;
      if (field == FIELD::LOW_POWER_DISPATCHER && !with_low_power) return nullptr;
      return Item(field);
    };
  }
  std::map<int, std::unique_ptr<C_WORD_PARAM>> items_;
  // Declared before texts_, whose constructor takes its address, so that the count is built first.
  C_BYTE_PARAM text_count_{&doc_.context, NO_FIELD, 0, 4, 1, 0xFF, 0};
  C_PAIR_TABLE texts_{&doc_.context, &text_count_};
};

TEST_F(OldPersonalityImportTest, ValuesReachTheirItems) {
  // A field and the position of its value in the record. The positions are not multiples of four,
  // which does not matter to put because it works byte by byte.
  struct TARGET {
    int field;
    std::size_t at;
  };
  const TARGET targets[] = {
      {FIELD::OWN_PREFIX, 615},         {FIELD::HIGHEST_GROUP_NUMBER, 643}, {FIELD::PABX_CALLS_ENABLED, 655},
      {FIELD::PRIORITY_CALLS_ENABLED, 687}, {FIELD::CALL_IN_ABSENCE_ENABLE, 707}, {FIELD::NPD_CALLS, 715},
      {FIELD::OACSU_IMITATE_ENABLE, 731}, {FIELD::KEYPAD_LOCK, 759}, {FIELD::ACOUSTIC_FEEDBACK, 763},
      {FIELD::DISPLAY_BACKLIGHT_MODE, 771}, {FIELD::ALERT_TONE_VOLUME_OFFSET, 783},
  };
  BYTES record(PERSONALITY_768, 0);
  long long value = 200;
  // The eleven targets get 200 to 210, so two positions that were exchanged would be noticed.
  for (const TARGET& t : targets) put(record, t.at, value++);
  // The record is long enough to hold this format 768 value, yet it is imported as format 512, so
  // the item must keep its 0.
  put(record, 1800, 1);
  import_old_mpt_personality(record, 512, Lookup());
  // Starts again at 200 to follow the same sequence as the writing loop.
  value = 200;
  for (const TARGET& t : targets) EXPECT_EQ(Item(t.field)->GetValue(), value++) << "field " << t.field;
  EXPECT_EQ(Item(FIELD::ALERT_TONES_IN_NPD_CALLS)->GetValue(), 0) << "a format 768 value";
}

TEST_F(OldPersonalityImportTest, LowPowerIsTheOlderHighPowerInverted) {
  // Pairs of the stored high power value and the expected low power value. Only zero counts as off
  // and gives 1. Any other value tried here, 5 and -1 included, gives 0.
  const long long cases[][2] = {{0, 1}, {1, 0}, {5, 0}, {-1, 0}};
  for (const auto& c : cases) {
    BYTES record(PERSONALITY_768, 0);
    put(record, 711, c[0]);
    import_old_mpt_personality(record, 768, Lookup());
    // The first case expects 1 while a new item starts at 0, so it cannot pass on an untouched
    // item.
    EXPECT_EQ(Item(FIELD::LOW_POWER_DISPATCHER)->GetValue(), c[1]) << c[0];
    // Under its other name when the working copy answers only that one.
    import_old_mpt_personality(record, 768, Lookup(false));
    EXPECT_EQ(Item(FIELD::TX_POWER_LEVEL)->GetValue(), c[1]) << c[0];
  }
}

TEST_F(OldPersonalityImportTest, Format768ValuesAndTheFirstStatusText) {
  BYTES record(PERSONALITY_768, 0);
  put(record, 1800, 1);
  put(record, 1804, 1);
  import_old_mpt_personality(record, 768, Lookup());
  EXPECT_EQ(Item(FIELD::ALERT_TONES_IN_NPD_CALLS)->GetValue(), 1);
  EXPECT_EQ(Item(FIELD::MAINT_TELEGRAMS_NPD_CALLS)->GetValue(), 1);
  // The import gives an empty list one row, and the 7 shows that the row came from CreateRow with
  // its starting values.
  ASSERT_EQ(texts_.GetRowCount(), 1);
  EXPECT_EQ(texts_.GetCellValue(0, 0), 7);
  // A list that has rows keeps them.
  ASSERT_EQ(texts_.InsertRow(-1), 1);
  // Differs from the starting value 7, so a second import that rebuilt the row would be noticed.
  texts_.SetCellValue(3, 1, 0);
  import_old_mpt_personality(record, 768, Lookup());
  EXPECT_EQ(texts_.GetRowCount(), 2);
  EXPECT_EQ(texts_.GetCellValue(1, 0), 3);
}

// The personality record into the trunked personality's records themselves.
class OldTrunkedRecordsImportTest : public OldImportTest {
 protected:
  // The base must run first to set family and version. RemoveOptional then empties the lists, so
  // each row found later was made by the import.
  void SetUp() override {
    OldImportTest::SetUp();
    data_.RemoveOptional();
  }
  OLD_IMPORT_LOOKUP Lookup() {
    return [this](int field) { return data_.FindItem(field); };
  }
  C_MPT_PERSONALITY_DATA data_{&doc_.context};
};

// Writes no terminator: the zeros already in the record end the text. A text longer than its entry
// would run into the next one.
void put_text(BYTES& record, std::size_t at, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) record.at(at + i) = static_cast<std::uint8_t>(text[i]);
}

TEST_F(OldTrunkedRecordsImportTest, ListsNumbersAndNames) {
  for (int format : {512, 768}) {
    SCOPED_TRACE(format);
    // Both formats use the same records, so the rows of format 512 must be gone before format 768
    // is imported.
    data_.RemoveOptional();
    BYTES record(format == 512 ? PERSONALITY_512 : PERSONALITY_768, 0);
    put(record, 615, 205);  // OWN_PREFIX
    put(record, 711, 0);    // high power off: low power on
    put(record, 735, 2);    // two own groups, 12 or 16 bytes each at 811
    // The second group stands at 811 + 12 = 823 in format 512 and at 811 + 16 = 827 in format 768.
    // With the wrong step its 202 would not be found where the check below expects it.
    const std::size_t group = format == 512 ? 12 : 16;
    put(record, 811, 201);
    put(record, 815, 2100);
    put(record, 819, 91);
    put(record, 811 + group, 202);
    // The names stand 33 bytes apart. The first is the dedicated call number, and those after it
    // are the address book entries.
    const std::size_t names = format == 512 ? 1103 : 1179;
    put_text(record, names, "0123456789ABCDEF");  // the dedicated call number keeps 14 characters
    put_text(record, names + 33, "201");
    put_text(record, names + 66, "");             // an empty entry is skipped
    put_text(record, names + 99, "3004");
    import_old_mpt_personality(record, format, Lookup());

    EXPECT_EQ(data_.own_prefix.GetValue(), 205);
    EXPECT_EQ(data_.low_power_dispatcher.GetValue(), 1);
    const C_OWN_GROUP_NUMBERS_TABLE& groups = data_.call_options.own_group_numbers.table;
    ASSERT_EQ(groups.GetRowCount(), 2);
    EXPECT_EQ(groups.GetCellValue(1, C_OWN_GROUP_NUMBERS_TABLE::PREFIX), 202);
    const C_DEDICATED_CALL_NUMBER_TABLE& dedicated = data_.dedicated_call_key.table;
    ASSERT_EQ(dedicated.GetRowCount(), 1);
    EXPECT_EQ(dedicated.GetCellText(0, 1), "0123456789ABCD");
    const C_ADDRESS_BOOK_TABLE& book = data_.address_book.table;
    // The skipped empty entry leaves no gap: 3004, third in the record, becomes row 1.
    ASSERT_EQ(book.GetRowCount(), 2);
    EXPECT_EQ(book.GetCellText(0, C_ADDRESS_BOOK_TABLE::NUMBER), "201");
    EXPECT_EQ(book.GetCellText(1, C_ADDRESS_BOOK_TABLE::NUMBER), "3004");
    // The number of entries is 17 in both formats and does not follow the two rows that were
    // filled.
    EXPECT_EQ(data_.address_book.max_number_of_entries.GetValue(), 17);
    EXPECT_EQ(data_.text_related_status.table.GetRowCount(), 1);
  }
}

TEST_F(OldTrunkedRecordsImportTest, TheKeyDelayGoesOnlyToARowThatIsThere) {
  BYTES record(PERSONALITY_512, 0);
  put(record, 791, 9);
  import_old_mpt_personality(record, 512, Lookup());
  ASSERT_EQ(data_.dedicated_call_key.table.GetRowCount(), 1);  // made for the number
  // The first import finds no row for the delay, so the 9 is dropped, and the row made afterwards
  // for the number has its own starting delay. Importing the same record again finds that row and
  // sets it.
  EXPECT_NE(data_.dedicated_call_key.table.GetCellValue(0, 0), 9);
  import_old_mpt_personality(record, 512, Lookup());
  EXPECT_EQ(data_.dedicated_call_key.table.GetCellValue(0, 0), 9);
}

TEST_F(OldTrunkedRecordsImportTest, ACountBeyondTheListLeavesItEmptyAndCountedSo) {
  // The list reads as empty, and its count item says so too: the count as read would be written
  // cut to its byte and refused when the file is read again.
  for (long long count : {26LL, 200LL, 0x33C5AB8LL}) {
    SCOPED_TRACE(count);
    data_.RemoveOptional();
    BYTES record(PERSONALITY_768, 0);
    // 26 entries would end at 811 + 26 * 16 = 1227, inside the 1813 bytes, so here it is the list
    // and not the record that refuses. The largest count would shrink to 0xB8 = 184 if it were cut
    // to a byte.
    put(record, 735, count);
    import_old_mpt_personality(record, 768, Lookup());
    EXPECT_EQ(data_.call_options.own_group_numbers.table.GetRowCount(), 0);
    EXPECT_EQ(data_.call_options.own_group_numbers.row_count.GetValue(), 0);
  }
}

TEST_F(OldTrunkedRecordsImportTest, AShortRecordFillsNoList) {
  // The count at 735 is readable, but the groups at 811 and the names at 1103 lie past the end.
  // Unlike the empty number in the test before last, a number outside the record does not even
  // make a row in the dedicated call list.
  BYTES record(800, 0);
  put(record, 735, 20);
  import_old_mpt_personality(record, 512, Lookup());
  EXPECT_EQ(data_.call_options.own_group_numbers.table.GetRowCount(), 0);
  EXPECT_EQ(data_.dedicated_call_key.table.GetRowCount(), 0);
  EXPECT_EQ(data_.address_book.table.GetRowCount(), 0);
}

// --- conventional personality record --------------------------------------------------------------

class OldConventionalImportTest : public OldImportTest {
 protected:
  void SetUp() override {
    OldImportTest::SetUp();
    // 8060 steps of 50 kHz are 403000000 Hz. The channel frequencies that Record writes start just
    // above it at 403012500.
    doc_.header.band_base.SetValue(8060);  // 403 MHz
    doc_.header.model_number.SetText("QRUA045N55");
  }
  // A personality record with its switches, timer and `channels` channel entries.
  static BYTES Record(int format, long long count, int channels) {
    // The count and the number of entries written are separate arguments, so a test can store a
    // count that does not match the entries.
    BYTES record(format == 512 ? PERSONALITY_512 : PERSONALITY_768, 0);
    put(record, 763, 1);
    put(record, 767, 1);
    put(record, 771, 2);
    put(record, 775, count);
    put(record, 799, 45);
    // The channel entries start later in format 768 and are four bytes longer each, so both the
    // start and the step depend on the format.
    const std::size_t at = format == 512 ? 991 : 1051;
    const std::size_t size = format == 512 ? 28 : 32;
    for (int c = 0; c < channels; ++c) {
      // The first frequency rises by 12500 with each channel, so a row shows which entry it came
      // from. The second is the same for each channel.
      put(record, at + size * c, 403012500 + 12500LL * c);
      put(record, at + size * c + 4, 403025000);
    }
    return record;
  }
};

TEST_F(OldConventionalImportTest, SwitchesTimerAndChannels) {
  for (int format : {512, 768}) {
    SCOPED_TRACE(format);
    C_CONV_PERSONALITY p(&doc_.context);
    p.RemoveOptional();
    // Switched on beforehand, so that the 0 expected below can only be the work of the import.
    p.option_board_enable.SetValue(1);
    const BYTES record = Record(format, 3, 3);
    if (format == 512) {
      p.ImportOldPersonality512(record);
    } else {
      p.ImportOldPersonality768(record);
    }
    EXPECT_EQ(p.conv_acoustic_feedback.GetValue(), 1);
    EXPECT_EQ(p.pip_dtmf_overdialing.GetValue(), 1);
    EXPECT_EQ(p.conv_display_backlight_mode.GetValue(), 2);
    EXPECT_EQ(p.settings.transmit_timeout_timer.GetValue(), 45);
    EXPECT_EQ(p.option_board_enable.GetValue(), 0) << "whatever the older record holds";
    const C_CONVENTIONAL_PERSONALITIES_TABLE& channels = p.conventional_personalities;
    ASSERT_EQ(channels.GetRowCount(), 3);
    // Channel 2 was written as 403012500 + 2 * 12500 = 403037500.
    EXPECT_EQ(channels.GetCellValue(2, C_CONVENTIONAL_PERSONALITIES_TABLE::RX_COUNT), 403037500);
  }
}

TEST_F(OldConventionalImportTest, ChannelCountsTheRecordCannotHold) {
  // Each record gets 16 written entries, and only the stored count varies. Seventeen entries would
  // end at 991 + 17 * 28 = 1467 and fit the 1725 bytes, but not the list, and the result is no
  // rows at all, not the first 16. Zero, negative and huge counts give none either.
  struct CASE {
    int format;
    long long count;
    int rows;
  };
  // A 512 record holds 26 whole entries behind 991, a 768 record 24 behind 1051; the list holds 16.
  const CASE cases[] = {{512, 16, 16}, {512, 17, 0}, {768, 0, 0}, {768, -3, 0}, {768, 1000000, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << ": " << c.count);
    C_CONV_PERSONALITY p(&doc_.context);
    p.RemoveOptional();
    const BYTES record = Record(c.format, c.count, 16);
    if (c.format == 512) {
      p.ImportOldPersonality512(record);
    } else {
      p.ImportOldPersonality768(record);
    }
    EXPECT_EQ(p.conventional_personalities.GetRowCount(), c.rows);
  }
  // A record cut short before its channel entries fills no rows.
  C_CONV_PERSONALITY p(&doc_.context);
  p.RemoveOptional();
  BYTES cut = Record(512, 4, 4);
  // The count at 775 stays readable, but of the first entry at 991 only 9 of its 28 bytes remain.
  cut.resize(1000);
  p.ImportOldPersonality512(cut);
  EXPECT_EQ(p.conventional_personalities.GetRowCount(), 0);
}

}  // namespace
