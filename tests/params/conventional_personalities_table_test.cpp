// The conventional channel list: family capacities, frequencies held as channel counts and
// spacing codes, new rows, alias lengths, cell tests and the importers of the older formats.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "params/conventional_personalities_table.h"
#include "params/error_list.h"
#include "params/status.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "services/cursor.h"
#include "services/field_numbers.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

using TABLE = C_CONVENTIONAL_PERSONALITIES_TABLE;

constexpr int BAND_BASE_UNITS = 8060;  // 403,000,000 Hz
constexpr long long BAND_BASE = 403000000;
constexpr const char* MODEL_FAMILY_1 = "QRUA045N55";  // 403..470 MHz both ways

class ConventionalTableTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    C_RADIO_FAMILY::Set(1);
    doc_.header.SetVersion(13);
    doc_.header.band_base.SetValue(BAND_BASE_UNITS);
  }

  // Appends rows as the table widget does; each must be accepted.
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(table_.InsertRow(-1), 1) << "row " << i;
  }

  C_SCRIPTED_PRESENTER presenter_;
  C_CODEPLUG doc_;
  C_BYTE_PARAM count_{&doc_.context, NO_FIELD, 0, 255, 1, 0xFF, 0};
  TABLE table_{&doc_.context, &count_, FIELD::CONVENTIONAL_PERSONALITIES};
};

TEST_F(ConventionalTableTest, CapacityFollowsTheRadioFamily) {
  struct CASE {
    int family;
    int stored_count;
    int rows;
  };
  const CASE cases[] = {{8, 5, 0}, {8, 4, 4}, {1, 5, 5}, {2, 16, 16}, {64, 17, 0}, {0, 16, 16}};
  for (const CASE& c : cases) {
    C_RADIO_FAMILY::Set(c.family);
    count_.SetValue(c.stored_count);
    EXPECT_EQ(table_.GetRowCount(), c.rows) << "family " << c.family << " count " << c.stored_count;
    EXPECT_EQ(table_.Capacity(), c.family == 8 ? 4 : 16);
  }
  count_.SetValue(0);
}

TEST_F(ConventionalTableTest, NewFirstRowStartsAtTheLowestValues) {
  doc_.header.model_number.SetText(MODEL_FAMILY_1);
  table_.conv_alias_length.SetValue(8);
  AddRows(1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::CHANNEL_NUMBER), 1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::PL_ENABLE), 1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::PL_LOCK), 1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::MONITOR), 0);
  // The model's lowest receive and transmit frequencies, which are the band base here.
  EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), 403000000);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_COUNT), 403000000);
  EXPECT_EQ(table_.GetCellText(0, TABLE::ALIAS), "");
  // The alias takes the current alias length.
  table_.SetCellText("ABCDEFGHIJKL", 0, TABLE::ALIAS);
  EXPECT_EQ(table_.GetCellText(0, TABLE::ALIAS), "ABCDEFGH");
}

// A channel counts up from the band base: a range that starts below the base starts a new
// channel at the base, so that the row can be held and the list can grow.
TEST_F(ConventionalTableTest, NewFirstRowNeverStartsBelowTheBandBase) {
  struct CASE {
    const char* model;
    int band_base_units;
    int frequency;
  };
  const CASE cases[] = {
      {MODEL_FAMILY_1, BAND_BASE_UNITS, 403000000},
      {"NOSUCHMODEL", BAND_BASE_UNITS, 403000000},  // range 66..870 MHz: starts at the base
      {"NOSUCHMODEL", 0, 66000000},
      {MODEL_FAMILY_1, 8000, 403000000},  // base 400 MHz below the model's range
  };
  for (const CASE& c : cases) {
    doc_.header.model_number.SetText(c.model);
    doc_.header.band_base.SetValue(c.band_base_units);
    ASSERT_EQ(table_.InsertRow(-1), 1) << c.model << " " << c.band_base_units;
    EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), c.frequency);
    EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_COUNT), c.frequency);
    EXPECT_TRUE(table_.Check(false));
    table_.DeleteAllRows();
  }
}

// A new first row takes, for each frequency, the lowest channel the counts reach inside its range
// (the model's, over data of band base 403 MHz), with the first spacing that reaches it, which the
// check passes: a channel no lower lies inside the range. A range no channel reaches, below the
// base or beyond 65535 steps of every spacing above it, refuses the row, saying which range.
TEST_F(ConventionalTableTest, NewFirstRowTakesTheLowestChannelOfEachRangeOfEveryModel) {
  C_FIELD_INFO_GUARD rx(FIELD::DCONV_PERS_RX), tx(FIELD::DCONV_PERS_TX);
  rx->prompt = "Rx";
  tx->prompt = "Tx";
  const long long reach = BAND_BASE + 65535LL * 7500;
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    const MODEL_INFO& model = model_info_at(i);
    SCOPED_TRACE(model.model_number);
    doc_.header.model_number.SetText(model.model_number);
    presenter_.shown.clear();
    const int added = table_.InsertRow(-1);
    const struct {
      int column, spacing_column, low, high;
      const char* name;
    } directions[] = {{TABLE::RX_COUNT, TABLE::RX_SPACING, model.rx_low, model.rx_high, "Rx"},
                      {TABLE::TX_COUNT, TABLE::TX_SPACING, model.tx_low, model.tx_high, "Tx"}};
    if (!added) {
      EXPECT_EQ(table_.GetRowCount(), 0);
      ASSERT_EQ(presenter_.shown.size(), 1u);
      const auto& d = directions[model.rx_high < BAND_BASE || model.rx_low > reach ? 0 : 1];
      EXPECT_TRUE(d.high < BAND_BASE || d.low > reach) << d.name;
      EXPECT_EQ(presenter_.shown[0].text, "M393 " + std::string(d.name) + " " + frequency_text(d.low) + " " +
                                              frequency_text(d.high) + " 403.00000 65535");
      continue;
    }
    EXPECT_TRUE(presenter_.shown.empty());
    for (const auto& d : directions) {
      SCOPED_TRACE(d.name);
      int lo = 0, hi = 0, step = 0;
      table_.GetCellRange(lo, hi, step, 0, d.column, false);
      ASSERT_EQ(lo, d.low);
      ASSERT_EQ(hi, d.high);
      const int f = table_.GetCellValue(0, d.column);
      EXPECT_TRUE(f >= lo && f <= hi) << f;
      EXPECT_EQ(table_.TestCellValue(f, 0, d.column, false), STATUS_VALID) << f;
      // Every channel lies on a 1250 Hz grid from the base: none of those below it is reached.
      for (int below = f - C_FREQUENCY_PARAM::GRID; below >= lo; below -= C_FREQUENCY_PARAM::GRID) {
        EXPECT_NE(table_.TestCellValue(below, 0, d.column, false), STATUS_VALID) << below;
      }
      int first = 0;
      while ((f - BAND_BASE) % channel_spacing(first) != 0 || (f - BAND_BASE) / channel_spacing(first) > 0xFFFF) ++first;
      EXPECT_EQ(table_.GetCellValueByFamily(0, d.spacing_column), first) << f;
    }
    EXPECT_TRUE(table_.Check(false));
    table_.DeleteAllRows();
  }
}

TEST_F(ConventionalTableTest, FurtherRowsRepeatTheRowTheyCopy) {
  AddRows(1);
  table_.SetCellValue(7, 0, TABLE::CHANNEL_NUMBER);
  table_.SetCellText("FIRE", 0, TABLE::ALIAS);
  AddRows(1);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::CHANNEL_NUMBER), 7);
  EXPECT_EQ(table_.GetCellText(1, TABLE::ALIAS), "FIRE");
  // Inserting at a row repeats that row in its place and moves the rest down.
  table_.SetCellValue(9, 1, TABLE::CHANNEL_NUMBER);
  ASSERT_EQ(table_.InsertRow(1), 1);
  EXPECT_EQ(table_.GetRowCount(), 3);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::CHANNEL_NUMBER), 9);
  EXPECT_EQ(table_.GetCellValue(2, TABLE::CHANNEL_NUMBER), 9);
  // Deleting removes exactly that row.
  ASSERT_EQ(table_.DeleteRow(0), 1);
  EXPECT_EQ(table_.GetRowCount(), 2);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::CHANNEL_NUMBER), 9);
}

TEST_F(ConventionalTableTest, AFullListRefusesAnotherRow) {
  C_RADIO_FAMILY::Set(8);
  AddRows(4);
  presenter_.shown.clear();
  EXPECT_EQ(table_.InsertRow(-1), 0);
  EXPECT_EQ(table_.GetRowCount(), 4);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text, "M114");
  // A larger family has room for more.
  C_RADIO_FAMILY::Set(1);
  EXPECT_EQ(table_.InsertRow(-1), 1);
  EXPECT_EQ(table_.GetRowCount(), 5);
}

// Frequencies written through columns 1 and 2 are stored as a count and a spacing code from the
// band base (403 MHz here).
TEST_F(ConventionalTableTest, FrequenciesAreStoredAsCountAndSpacing) {
  struct CASE {
    long long frequency;
    int count;
    int code;
  };
  const CASE cases[] = {
      {403025000, 5, 0},  // a multiple of 5000 and of 6250: 5000 wins
      {403012500, 2, 1},  // 6250 only
      {403022500, 3, 2},  // 7500 only
      {403030000, 6, 0},  // 5000 and 7500: 5000 wins
      {403000000, 0, 1},  // the base itself
      {403006250, 1, 1},
  };
  AddRows(1);
  for (const CASE& c : cases) {
    table_.SetCellValue(static_cast<int>(c.frequency), 0, TABLE::RX_COUNT);
    EXPECT_EQ(table_.GetCellValueByFamily(0, TABLE::RX_COUNT), c.count) << c.frequency;
    EXPECT_EQ(table_.GetCellValueByFamily(0, TABLE::RX_SPACING), c.code) << c.frequency;
    EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), c.frequency);
    // The transmit side uses its own count and spacing columns.
    table_.SetCellValue(static_cast<int>(c.frequency), 0, TABLE::TX_COUNT);
    EXPECT_EQ(table_.GetCellValueByFamily(0, TABLE::TX_COUNT), c.count);
    EXPECT_EQ(table_.GetCellValueByFamily(0, TABLE::TX_SPACING), c.code);
    EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_COUNT), c.frequency);
  }
}

// A frequency off every channel grid is stored as the channel nearest it: for each spacing the
// nearest multiple from the band base (halves upward), and of those the nearest, 5000 Hz before
// 6250 and 6250 before 7500 when they are as near.
TEST_F(ConventionalTableTest, AFrequencyOffTheGridIsStoredAsTheNearestChannel) {
  struct CASE {
    long long typed;
    long long stored;
    int count;
    int code;
  };
  const CASE cases[] = {
      // Either side of a channel of each spacing alone.
      {403009900, 403010000, 2, 0},
      {403010100, 403010000, 2, 0},
      {403012400, 403012500, 2, 1},
      {403012600, 403012500, 2, 1},
      {403022400, 403022500, 3, 2},
      {403022600, 403022500, 3, 2},
      // Nearer a channel above than the one below, on another spacing than the nearer below.
      {403024990, 403025000, 5, 0},
      {403025100, 403025000, 5, 0},
      {403007400, 403007500, 1, 2},
      {410000010, 410000000, 1400, 0},
      // Halfway between channels: upward, and on 5 kHz when every spacing is as near.
      {403002500, 403005000, 1, 0},
      {403027600, 403030000, 6, 0},
      // Among the counts the count cell holds (0 to 65535): 5000 Hz reaches 65535 channels above
      // the base, 6250 and 7500 Hz further. Where no count reaches a frequency (below the base,
      // or beyond 65535 steps of every spacing), it keeps the multiple nearest it, which the count
      // cell refuses: it is not moved to another channel.
      {730677500, 730675000, 65535, 0},  // 65536 channels of 5 kHz, as near as 65535
      {753000000, 753000000, 56000, 1},  // 70000 channels of 5 kHz
      {900000000, 900000000, 99400, 0},
      {150000000, 150000000, -50600, 0},
  };
  AddRows(1);
  for (const CASE& c : cases) {
    for (const int column : {TABLE::RX_COUNT, TABLE::TX_COUNT}) {
      table_.SetCellValue(static_cast<int>(c.typed), 0, column);
      EXPECT_EQ(table_.GetCellValue(0, column), c.stored) << c.typed;
      EXPECT_EQ(table_.GetCellValueByFamily(0, column), c.count) << c.typed;
      EXPECT_EQ(table_.GetCellValueByFamily(0, column == TABLE::RX_COUNT ? TABLE::RX_SPACING : TABLE::TX_SPACING),
                c.code)
          << c.typed;
    }
  }
}

// Every channel the count cell can hold, of every spacing, is stored as it is: with the first of
// 5000, 6250 and 7500 Hz that holds it in a count the cell holds, as the data of every radio and
// file are.
TEST_F(ConventionalTableTest, EveryChannelOnAGridIsStoredExactly) {
  AddRows(1);
  for (int code = 0; code < 3; ++code) {
    for (int count = 1; count <= 0xFFFF; ++count) {
      const long long d = static_cast<long long>(count) * channel_spacing(code);
      int first = 0;
      while (d % channel_spacing(first) != 0 || d / channel_spacing(first) > 0xFFFF) ++first;
      table_.SetCellValue(static_cast<int>(BAND_BASE + d), 0, TABLE::RX_COUNT);
      const int stored_count = table_.GetCellValueByFamily(0, TABLE::RX_COUNT);
      const int stored_code = table_.GetCellValueByFamily(0, TABLE::RX_SPACING);
      if (stored_code != first || stored_count != d / channel_spacing(first)) {
        ADD_FAILURE() << "count " << count << " of code " << code << " stored as count " << stored_count
                      << " of code " << stored_code;
        return;
      }
    }
  }
}

// The test and the storing agree on the grid: a frequency the test takes as on the grid is
// stored as it is, and one it finds off the grid is stored as another, every hertz of a stretch
// that crosses channels of each spacing and the points where two spacings meet.
TEST_F(ConventionalTableTest, WhatTheTestFindsOnTheGridIsStoredExactly) {
  AddRows(1);
  doc_.header.model_number.SetText(MODEL_FAMILY_1);
  for (long long f = BAND_BASE; f <= BAND_BASE + 30000; ++f) {
    const int status = table_.TestCellValue(static_cast<int>(f), 0, TABLE::RX_COUNT, false);
    ASSERT_TRUE(status == STATUS_VALID || status == STATUS_OFF_STEP) << f;
    table_.SetCellValue(static_cast<int>(f), 0, TABLE::RX_COUNT);
    ASSERT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT) == f, status == STATUS_VALID) << f;
  }
}

TEST_F(ConventionalTableTest, FrequencyTestsFollowTheModel) {
  AddRows(1);
  struct CASE {
    const char* model;
    int frequency;
    int status;
  };
  const CASE cases[] = {
      {MODEL_FAMILY_1, 402000000, STATUS_DEPENDENT},  // below the model's receive range
      {MODEL_FAMILY_1, 403001000, STATUS_OFF_STEP},   // on no spacing grid
      {MODEL_FAMILY_1, 403012500, STATUS_VALID},
      {"NOSUCHMODEL", 403001000, STATUS_VALID},  // no model: only the absolute limits
      {"NOSUCHMODEL", 65000000, STATUS_OUT_OF_RANGE},
      {MODEL_FAMILY_1, 900000000, STATUS_OUT_OF_RANGE},
      // No count reaches it from the band base, with or without a model: below the base, or
      // further above it on its grids than 65535 channels.
      {"NOSUCHMODEL", 150000000, STATUS_OUT_OF_RANGE},
      {"NOSUCHMODEL", 402997000, STATUS_OUT_OF_RANGE},  // nearer a channel below the base than the base
      {"NOSUCHMODEL", 860000000, STATUS_OUT_OF_RANGE},
      {"QRTC065N55", 860000000, STATUS_OUT_OF_RANGE},
      // Reached on another spacing, exactly or as near as beyond the counts.
      {"NOSUCHMODEL", 753000000, STATUS_VALID},
      {"NOSUCHMODEL", 730677500, STATUS_VALID},
  };
  for (const CASE& c : cases) {
    doc_.header.model_number.SetText(c.model);
    EXPECT_EQ(table_.TestCellValue(c.frequency, 0, TABLE::RX_COUNT, false), c.status)
        << c.model << " " << c.frequency;
  }
  int lo = 0, hi = 0, step = 0;
  doc_.header.model_number.SetText(MODEL_FAMILY_1);
  table_.GetCellRange(lo, hi, step, 0, TABLE::TX_COUNT, false);
  EXPECT_EQ(lo, 403000000);
  EXPECT_EQ(hi, 470000000);
  doc_.header.model_number.SetText("NOSUCHMODEL");
  table_.GetCellRange(lo, hi, step, 0, TABLE::TX_COUNT, false);
  EXPECT_EQ(lo, 66000000);
  EXPECT_EQ(hi, 870000000);
}

// The 2-bit spacing code can hold 3, which names no spacing: the channel shows the band base and
// fails its check rather than passing as valid.
TEST_F(ConventionalTableTest, AnUndefinedSpacingCodeFailsTheCheck) {
  AddRows(1);
  table_.SetCellValue(403012500, 0, TABLE::RX_COUNT);
  EXPECT_EQ(table_.CheckCell(0, TABLE::RX_COUNT, false), 1);
  table_.SetCellValueByFamily(3, 0, TABLE::RX_SPACING);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), BAND_BASE);
  EXPECT_EQ(table_.CheckCell(0, TABLE::RX_COUNT, false), 0);
  EXPECT_FALSE(table_.Check(false));
  C_ERROR_LIST list;
  EXPECT_FALSE(table_.ValidateItem(&list));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CONVENTIONAL_PERSONALITIES);
  EXPECT_EQ(list.Entries()[0].Column(), TABLE::RX_COUNT);
}

TEST_F(ConventionalTableTest, CellChecksCoverEveryColumn) {
  AddRows(2);
  EXPECT_TRUE(table_.Check(false));
  struct CASE {
    int column;
    int value;
  };
  const CASE bad[] = {{TABLE::CHANNEL_NUMBER, 0}, {TABLE::CHANNEL_NUMBER, 100}, {TABLE::TX_PL, 43},
                      {TABLE::RX_PL, 255},         {TABLE::DATA_CHANNEL, 2},    {TABLE::RX_COUNT, -1}};
  for (const CASE& c : bad) {
    const int saved = table_.GetCellValueByFamily(1, c.column);
    table_.SetCellValueByFamily(c.value, 1, c.column);
    EXPECT_EQ(table_.CheckCell(1, c.column, false), 0) << "column " << c.column;
    EXPECT_FALSE(table_.Check(false));
    table_.SetCellValueByFamily(saved, 1, c.column);
    EXPECT_TRUE(table_.Check(false));
  }
}

TEST_F(ConventionalTableTest, AliasTextsAreTestedAgainstTheirClassAndLength) {
  AddRows(1);
  EXPECT_EQ(table_.TestCellText("NORTH", 0, TABLE::ALIAS, false), STATUS_VALID);
  EXPECT_EQ(table_.TestCellText("ABCDEFGHIJKLMN", 0, TABLE::ALIAS, false), STATUS_VALID);
  EXPECT_EQ(table_.TestCellText("ABCDEFGHIJKLMNO", 0, TABLE::ALIAS, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(table_.TestCellText("tab\there", 0, TABLE::ALIAS, false), STATUS_OUT_OF_RANGE);
  // Reported under the list's own field.
  presenter_.shown.clear();
  EXPECT_EQ(table_.TestCellText("ABCDEFGHIJKLMNO", 0, TABLE::ALIAS, true), STATUS_OUT_OF_RANGE);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text.rfind("M134", 0), 0u) << presenter_.shown[0].text;
}

TEST_F(ConventionalTableTest, SetAliasLengthCutsEveryAlias) {
  AddRows(2);
  table_.SetCellText("ABCDEFGHIJ", 0, TABLE::ALIAS);
  table_.SetCellText("XYZ", 1, TABLE::ALIAS);
  table_.SetAliasLength(4);
  EXPECT_EQ(table_.GetCellText(0, TABLE::ALIAS), "ABCD");
  EXPECT_EQ(table_.GetCellText(1, TABLE::ALIAS), "XYZ");
  std::vector<std::uint8_t> buffer(8, 0xEE);
  C_CURSOR cursor(buffer.data(), buffer.size());
  table_.EncodeAliases(cursor, 4);
  EXPECT_EQ(hex(buffer), hex({'A', 'B', 'C', 'D', 'X', 'Y', 'Z', 0}));
  EXPECT_EQ(cursor.Position(), 8u);
}

TEST_F(ConventionalTableTest, CellsOutsideTheListAreLeftAlone) {
  AddRows(1);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::CHANNEL_NUMBER), 0);
  EXPECT_EQ(table_.GetCellValue(-1, TABLE::RX_COUNT), 0);
  table_.SetCellValue(5, 3, TABLE::CHANNEL_NUMBER);
  table_.SetCellValue(403012500, 3, TABLE::RX_COUNT);
  EXPECT_EQ(table_.GetCellText(0, TABLE::CHANNEL_NUMBER), "");
  EXPECT_EQ(table_.TestCellValue(1, 20, TABLE::CHANNEL_NUMBER, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(table_.TestCellText("A", 0, TABLE::CHANNEL_NUMBER, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(table_.GetRowCount(), 1);
}

// A decode abandoned in the middle of the list keeps only rows that have items, so that the
// list can still be sized and checked afterwards.
TEST_F(ConventionalTableTest, AbandonedDecodeKeepsOnlyRowsWithItems) {
  const BYTES stored = {0x00, 0x01, 0x00, 0x02, 0x00, 0x05, 0xBB, 0x63, 0x05, 0x2A, 0x00, 0x02, 0x00};
  count_.SetValue(3);
  C_CURSOR cursor(stored.data(), stored.size());
  table_.DecodeColumns(0, TABLE::LAST_STORED, cursor, 1);
  EXPECT_TRUE(decode_aborted());
  ASSERT_EQ(table_.GetRowCount(), 2);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), 403012500);
  EXPECT_EQ(table_.GetColumnsSize(0, TABLE::LAST_STORED, false), 20);
  table_.Check(false);
}

// A count above the family's capacity is damage: the decode is abandoned before any row is read.
TEST_F(ConventionalTableTest, DecodeRefusesMoreRowsThanTheFamilyHolds) {
  const BYTES stored(50, 0);
  C_RADIO_FAMILY::Set(8);
  count_.SetValue(5);
  C_CURSOR cursor(stored.data(), stored.size());
  table_.DecodeColumns(0, TABLE::LAST_STORED, cursor, 1);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(cursor.Position(), 0u);
  EXPECT_EQ(table_.GetRowCount(), 0);
}

// --- older formats ------------------------------------------------------------------------------

// One channel entry of an older personality record: 32-bit little-endian values.
std::vector<std::uint8_t> old_entry(std::initializer_list<long long> values) {
  std::vector<std::uint8_t> bytes;
  for (long long v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<std::uint8_t>(u >> s));
  }
  return bytes;
}

TEST_F(ConventionalTableTest, ImportOld768FillsTheRowsFromTheOlderEntries) {
  // rx, tx, power, byte 12, tx PL, rx PL, monitor, data channel
  std::vector<std::uint8_t> entries = old_entry({403012500, 403025000, 0, 3, 0, 17, 1, 1});
  const auto second = old_entry({403022500, 403030000, 1, 0, 5, 0, 0, 0});
  // An older program stored any frequency: one off the grid comes in as the nearest channel.
  const auto third = old_entry({403025100, 403007400, 1, 0, 0, 0, 0, 0});
  entries.insert(entries.end(), second.begin(), second.end());
  entries.insert(entries.end(), third.begin(), third.end());
  count_.SetValue(3);
  table_.ImportOld768(entries.data(), entries.size());
  ASSERT_EQ(table_.GetRowCount(), 3);

  EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), 403012500);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_COUNT), 403025000);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_PL), 0);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_PL), 17);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::PL_ENABLE), 1);  // the receive PL alone enables PL
  EXPECT_EQ(table_.GetCellValue(0, TABLE::PL_LOCK), 0);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::MONITOR), 1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_POWER), 1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::DATA_CHANNEL), 1);
  // The spacing code stays the one the receive frequency chose.
  EXPECT_EQ(table_.GetCellValueByFamily(0, TABLE::RX_SPACING), 1);

  EXPECT_EQ(table_.GetCellValue(1, TABLE::RX_COUNT), 403022500);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::TX_COUNT), 403030000);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::TX_PL), 5);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::PL_ENABLE), 1);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::MONITOR), 0);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::TX_POWER), 0);
  EXPECT_EQ(table_.GetCellValue(1, TABLE::DATA_CHANNEL), 0);

  EXPECT_EQ(table_.GetCellValue(2, TABLE::RX_COUNT), 403025000);
  EXPECT_EQ(table_.GetCellValue(2, TABLE::TX_COUNT), 403007500);
  EXPECT_TRUE(table_.Check(false));
}

TEST_F(ConventionalTableTest, ImportOld512ReadsSevenValuesAndNoDataChannel) {
  const auto entries = old_entry({403006250, 403006250, 1, 0, 0, 0, 0, 1});  // an eighth value is not read
  count_.SetValue(1);
  table_.ImportOld512(entries.data(), 28);
  ASSERT_EQ(table_.GetRowCount(), 1);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), 403006250);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::PL_ENABLE), 0);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_POWER), 0);
  EXPECT_EQ(table_.GetCellValue(0, TABLE::DATA_CHANNEL), 0);
}

// An older program stored any frequency, and the file may be opened into data of another band
// base. A frequency near a channel comes in as that channel; one that no count reaches from the
// band base (below it, or beyond 65535 steps of every spacing) is not moved onto another channel
// but comes in as it stands, as near as a spacing's multiple gives it: the list's check refuses
// it, and the invalid fields name its frequency and say why.
TEST_F(ConventionalTableTest, AnImportedChannelNoCountReachesFailsTheCheckUnderItsFrequency) {
  struct CASE {
    long long frequency;  // in the older entry, receive and transmit
    int shown;
    bool valid;
  };
  const CASE cases[] = {
      {403012400, 403012500, true},  // within half a step of a channel
      {450001000, 450000000, true},  // 1 kHz off the grid
      {150000000, 150000000, false},
      {900000000, 900000000, false},
      {0, 0, false},
      {-1, 0, false},
      {2147483647, 2147483647, false},  // 2147.485 MHz, shown as far as a cell's value reaches
      {-2147483648LL, -2147483647 - 1, false},
  };
  C_FIELD_INFO_GUARD list_field(FIELD::CONVENTIONAL_PERSONALITIES), rx(FIELD::DCONV_PERS_RX), tx(FIELD::DCONV_PERS_TX);
  list_field->edit_item = &table_;
  rx->prompt = "Rx";
  tx->prompt = "Tx";
  for (const int format : {512, 768}) {
    for (const CASE& c : cases) {
      SCOPED_TRACE(testing::Message() << format << ": " << c.frequency);
      const auto entries = old_entry({c.frequency, c.frequency, 0, 0, 0, 0, 0, 0});
      count_.SetValue(1);
      if (format == 512) {
        table_.ImportOld512(entries.data(), TABLE::OLD_512_ENTRY_BYTES);
      } else {
        table_.ImportOld768(entries.data(), TABLE::OLD_768_ENTRY_BYTES);
      }
      ASSERT_EQ(table_.GetRowCount(), 1);
      EXPECT_EQ(table_.GetCellValue(0, TABLE::RX_COUNT), c.shown);
      EXPECT_EQ(table_.GetCellValue(0, TABLE::TX_COUNT), c.shown);
      EXPECT_EQ(table_.Check(false), c.valid);
      C_ERROR_LIST invalid;
      EXPECT_EQ(table_.ValidateItem(&invalid), c.valid);
      EXPECT_EQ(invalid.Describe(), c.valid ? "" : "Rx\nTx\n");
      presenter_.shown.clear();
      EXPECT_EQ(table_.CheckCell(0, TABLE::TX_COUNT, true), c.valid ? 1 : 0);
      if (!c.valid) {
        ASSERT_EQ(presenter_.shown.size(), 1u);
        EXPECT_EQ(presenter_.shown[0].text, "M392 Tx 403.00000 65535");
      }
      table_.DeleteAllRows();
    }
  }
}

TEST_F(ConventionalTableTest, ImportStopsAtTheEndOfTheOlderRecord) {
  const auto entries = old_entry({403012500, 403012500, 0, 0, 0, 0, 0});
  struct CASE {
    int count;
    std::size_t size;
    int rows;
  };
  const CASE cases[] = {{3, 28, 1}, {3, 27, 0}, {1, 0, 0}, {0, 28, 0}};
  for (const CASE& c : cases) {
    count_.SetValue(c.count);
    table_.ImportOld512(entries.data(), c.size);
    EXPECT_EQ(table_.GetRowCount(), c.rows) << c.count << " rows in " << c.size << " bytes";
    EXPECT_TRUE(table_.Check(false));
    table_.DeleteAllRows();
  }
}

}  // namespace
