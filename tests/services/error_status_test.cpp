// The error status: its two lookup tables and the box it shows.

#include <gtest/gtest.h>

#include <string>

#include "services/busy.h"
#include "services/error_status.h"
#include "support/scripted_presenter.h"

namespace {

TEST(ErrorStatus, CategoriesMapToTitleMessages) {
  // Category 6 shares message 42 with category 1. Category 9, and the values outside the table
  // such as 11, -1 and 1000, all answer 50.
  const int table[][2] = {{0, 41}, {1, 42}, {2, 43}, {3, 44}, {4, 45},  {5, 46},  {6, 42},
                          {7, 47}, {8, 48}, {10, 49}, {9, 50}, {11, 50}, {-1, 50}, {-7, 50}, {1000, 50}};
  for (const auto& row : table) EXPECT_EQ(C_ERROR_STATUS::TitleMessage(row[0]), row[1]) << "category " << row[0];
}

TEST(ErrorStatus, CodesMapToTextMessages) {
  // The numbers follow no offset: codes 14, 15 and 16 give 22, 21 and 23. Code 7 is a gap inside
  // the range and answers 50, as do 45 and the negatives.
  const int table[][2] = {
      {0, 41},   {1, 51},   {2, 52},   {3, 53},   {4, 54},  {5, 55},  {6, 56},  {8, 57},  {9, 58},  {10, 59},
      {11, 60},  {12, 61},  {13, 62},  {14, 22},  {15, 21}, {16, 23}, {17, 63}, {18, 64}, {19, 65}, {20, 66},
      {21, 67},  {22, 68},  {23, 69},  {25, 70},  {29, 71}, {30, 72}, {31, 129}, {32, 130}, {33, 131}, {24, 73},
      {26, 74},  {27, 75},  {28, 76},  {34, 42},  {35, 47}, {36, 77}, {37, 127}, {38, 143}, {39, 155},
      {40, 192}, {41, 301}, {42, 355}, {43, 380}, {44, 381}, {7, 50},  {45, 50},  {-1, 50},  {-2, 50},
  };
  for (const auto& row : table) EXPECT_EQ(C_ERROR_STATUS::TextMessage(row[0]), row[1]) << "code " << row[0];
}

TEST(ErrorStatus, ShowEndsBusySectionsAndShowsTitleAndText) {
  struct CASE {
    int category, code;
    std::string caption, text;
  };
  // Each expected string is "M" and the mapped number: category 5 gives 46 and code 18 gives 64.
  // In the last case both lookups fall back to 50.
  const CASE cases[] = {
      {5, 18, "M46", "M64"}, {9, 37, "M50", "M127"}, {6, 3, "M42", "M53"}, {11, 7, "M50", "M50"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.code);
    C_SCRIPTED_PRESENTER presenter;
    C_ERROR_STATUS status;
    status.Set(c.category, c.code);
    EXPECT_EQ(status.category, c.category);
    EXPECT_EQ(status.code, c.code);
    // Two nested sections, so that a Show ending only one would leave the count at 1.
    busy_begin();
    busy_begin();
    status.Show();
    EXPECT_EQ(busy_count, 0);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].caption, c.caption);
    EXPECT_EQ(presenter.shown[0].text, c.text);
    EXPECT_FALSE(presenter.shown[0].ok_cancel);
  }
}

TEST(ErrorStatus, TheNewestFailureReplacesThePrevious) {
  C_ERROR_STATUS status;
  EXPECT_EQ(status.category, 0);
  EXPECT_EQ(status.code, 0);
  status.Set(1, 3);
  status.Set(5, 21);
  EXPECT_EQ(status.category, 5);
  EXPECT_EQ(status.code, 21);
  status.Clear();
  EXPECT_EQ(status.category, 0);
  EXPECT_EQ(status.code, 0);
}

TEST(Busy, SectionsNestAndResetEndsThemAll) {
  // Static, so the lambda can change them without a capture.
  static int display_calls = 0;
  static bool shown_busy = false;
  set_busy_display([](bool busy) {
    ++display_calls;
    shown_busy = busy;
  });
  // Reset comes before the counter is zeroed, so a display call it may cause is not counted.
  busy_reset();
  display_calls = 0;
  busy_begin();
  busy_begin();
  EXPECT_TRUE(is_busy());
  EXPECT_TRUE(shown_busy);
  busy_end();
  EXPECT_TRUE(is_busy());
  busy_end();
  EXPECT_FALSE(is_busy());
  EXPECT_FALSE(shown_busy);
  busy_end();  // one end too many changes nothing
  EXPECT_EQ(busy_count, 0);
  // Only the outermost begin and its matching end reached the display; the nested pair and the
  // surplus end did not.
  EXPECT_EQ(display_calls, 2);
  busy_begin();
  busy_reset();
  EXPECT_EQ(busy_count, 0);
  // One more call for the begin and one for the reset: 2 + 2.
  EXPECT_EQ(display_calls, 4);
  // The display outlives this test unless it is taken out here.
  set_busy_display(nullptr);
}

}  // namespace
