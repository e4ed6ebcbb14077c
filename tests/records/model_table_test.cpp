// The model table: the properties its rows must have, and the two lookups.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "records/model_table.h"

namespace {

TEST(ModelTable, RowsPerFamilyAndLayout) {
  std::map<int, int> rows_of_family;
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    const MODEL_INFO& row = model_info_at(i);
    ++rows_of_family[row.family];
    // Family 0 alone uses layout 0; the others use layout 1.
    EXPECT_EQ(row.layout, row.family == 0 ? 0 : 1) << row.model_number;
  }
  // The whole map is compared, so a row of an unlisted family fails too. The counts add up to the
  // 95 rows of the table.
  const std::map<int, int> expected = {{0, 43}, {1, 6}, {2, 14}, {4, 15}, {8, 4}, {16, 5}, {32, 4}, {64, 4}};
  EXPECT_EQ(rows_of_family, expected);
  EXPECT_EQ(MODEL_TABLE_ROWS, 95);
}

TEST(ModelTable, EveryRowHasTheStatedProperties) {
  std::set<std::string> numbers;
  std::map<int, int> rows_of_key;
  const std::set<int> channel_bases = {0, 103000000, 125000000, 250000000, 375000000};
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    const MODEL_INFO& row = model_info_at(i);
    SCOPED_TRACE(row.model_number);
    EXPECT_EQ(std::strlen(row.model_number), 10u);
    EXPECT_TRUE(numbers.insert(std::string(row.model_number, 10)).second) << "model number repeated";
    EXPECT_STREQ(row.description, model_info_at(0).description);
    // Key 0 belongs to no_model_info, so the keys of real rows start at 1.
    EXPECT_GE(row.key, 1);
    EXPECT_LE(row.key, 123);
    ++rows_of_key[row.key];
    EXPECT_TRUE(row.model_flag == 0 || row.model_flag == 1);
    EXPECT_TRUE(channel_bases.count(row.channel_base));
    for (int f : {row.tx_low, row.tx_high, row.rx_low, row.rx_high}) {
      EXPECT_GE(f, 66000000);
      EXPECT_LE(f, 870000000);
    }
    EXPECT_LT(row.tx_low, row.tx_high);
    EXPECT_LT(row.rx_low, row.rx_high);
    EXPECT_TRUE(std::set<int>({0, 1, 5, 10}).count(row.power_low));
    EXPECT_TRUE(std::set<int>({0, 4, 5, 10, 25}).count(row.power_high));
    EXPECT_LE(row.power_low, row.power_high);
    EXPECT_GE(row.option_class, 0);
    EXPECT_LE(row.option_class, 3);
    EXPECT_GE(row.description_class, 0);
    EXPECT_LE(row.description_class, 6);
  }
  // Exactly one key may occur twice, so the 95 rows hold 94 different keys.
  int shared = 0;
  for (const auto& [key, count] : rows_of_key) {
    EXPECT_LE(count, 2) << "key " << key;
    if (count == 2) ++shared;
  }
  EXPECT_EQ(shared, 1);
}

TEST(ModelTable, FindComparesTheFirstTenCharacters) {
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    const MODEL_INFO& row = model_info_at(i);
    // Addresses are compared: the lookup returns the row in the table, not a copy.
    EXPECT_EQ(&model_info_find(row.model_number), &row);
    EXPECT_EQ(&model_info_find(std::string(row.model_number) + "XY"), &row) << "12 characters";
  }
  struct CASE {
    std::string text;
    bool found;
  };
  // Shorter text, lower case and a different last digit must miss. The last entry is built with
  // its length, 15, because a plain literal would end at the embedded zero; the ten characters
  // before that zero are enough for a match.
  const CASE cases[] = {
      {"", false},           {"QRL", false},         {"QRL0000N0", false}, {"qrl0000n00", false},
      {"QRL0000N01", false}, {"QRL0000N00", true},   {"ZZZZZZZZZZ", false},
      {std::string("QRL0000N00\0junk", 15), true},
  };
  for (const CASE& c : cases) {
    const MODEL_INFO& row = model_info_find(c.text);
    EXPECT_EQ(row.key != 0, c.found) << c.text;
  }
  // The cast gives null the type of a C string; the answer is the same as for an unknown number.
  EXPECT_EQ(&model_info_find(static_cast<const char*>(nullptr)), &no_model_info);
}

TEST(ModelTable, RowsSharingAKeyAreBothFound) {
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    // Starting at i + 1 visits each pair once. Lookups go by model number, so a shared key must
    // not let one row hide the other.
    for (int j = i + 1; j < MODEL_TABLE_ROWS; ++j) {
      if (model_info_at(i).key != model_info_at(j).key) continue;
      EXPECT_EQ(&model_info_find(model_info_at(i).model_number), &model_info_at(i));
      EXPECT_EQ(&model_info_find(model_info_at(j).model_number), &model_info_at(j));
    }
  }
}

TEST(ModelTable, NoModelInfoIsEmpty) {
  // 95 is the first index past the table. The last one is the smallest int, written as a
  // subtraction because 2147483648 does not fit an int.
  for (int index : {-1, 95, 1000, -2147483647 - 1}) EXPECT_EQ(&model_info_at(index), &no_model_info) << index;
  const MODEL_INFO& none = model_info_find("NOTAMODEL0");
  EXPECT_EQ(&none, &no_model_info);
  EXPECT_EQ(none.key, 0);
  EXPECT_EQ(none.family, 0);
  EXPECT_EQ(none.layout, 0);
  EXPECT_EQ(none.tx_low + none.tx_high + none.rx_low + none.rx_high + none.channel_base, 0);
  EXPECT_STREQ(none.model_number, "");
  EXPECT_STREQ(none.description, "");
  // The sum for layout 1, 651, is the amount that the 0x9E test records add to their image
  // offsets.
  EXPECT_EQ(MEMORY_LAYOUTS[0].base + RADIO_HEADER_GAP, 523);
  EXPECT_EQ(MEMORY_LAYOUTS[1].base + RADIO_HEADER_GAP, 651);
}

}  // namespace
