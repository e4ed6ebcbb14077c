/*
 * Checks the table that ties window numbers, names and kinds to the window open for each. Lookups
 * hand out references to shared rows, so address comparisons prove which row was found, and what a
 * test writes into a row is seen by the main window's queries and the model views. A lookup that
 * misses answers the terminating row, told by kind 0. Rows outlive a test, so open and title must
 * not stay set after it.
 */
#include "app/window_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/model_views.h"
#include "forms/window.h"
#include "services/event_numbers.h"

TEST(WindowTable, LookupsByNumberAndName) {
  struct CASE {
    int number;
    const char* name;  // null: the terminating row
    int kind;
  } by_number[] = {
      {20104, "W_RADIO_WRITE", 4}, {20100, "W_RADIO_READ", 4}, {20041, "W_STARTUP", 4},
      {20107, "W_CONV_PERSONALITY_DETAILS", 3}, {20014, "W_MPT_NETWORK_SPECIFIC", 1},
      {22000, nullptr, 0},  // behind the first row of number 0: never found by number
      {0, nullptr, 0}, {12345, nullptr, 0},
  };
  for (const CASE& c : by_number) {
    SCOPED_TRACE(c.number);
    const WINDOW_ENTRY& row = window_table_find_by_number(c.number);
    EXPECT_EQ(row.kind, c.kind);
    if (c.name) {
      EXPECT_STREQ(row.name, c.name);
    } else {
      EXPECT_EQ(row.name, nullptr);
      EXPECT_EQ(row.number, 0);
    }
  }
  EXPECT_EQ(&window_table_find_by_name("W_PRINT_ALIGN"), &window_table_row(68));
  EXPECT_EQ(&window_table_find_by_name("W_PRINT_SOFTPOT"), &window_table_row(69));
  EXPECT_EQ(window_table_find_by_name("w_print_align").kind, 0);
  EXPECT_EQ(&window_table_find_by_name("W_RADIO_READ"), &window_table_row(11));  // the first of three
  // Rows of closed windows hold null in open, so a search for null has to miss instead of matching
  // the first closed row.
  EXPECT_EQ(window_table_find_by_window(nullptr).kind, 0);
}

TEST(WindowTable, WalksAreIndependent) {
  C_WINDOW_TABLE_WALK walk, other;
  EXPECT_EQ(&walk.First(), &window_table_row(0));
  int rows = 1;
  other.First();
  // First gave row 0, so the pass with index i asks for row i + 1: i = 68 reaches row 69, and the
  // eleven passes from i = 69 on run past the end.
  for (int i = 0; i < 80; ++i) {
    const WINDOW_ENTRY& row = walk.Next();
    if (row.kind != 0) ++rows;
    if (i >= 69) {
      EXPECT_EQ(row.kind, 0);  // past the last row: the terminating row again and again
    }
    if (i == 10) other.Next();  // another walk in between changes nothing
  }
  EXPECT_EQ(rows, WINDOW_TABLE_ROWS);
}

TEST(WindowTable, TheTerminatingRowComesBackClean) {
  WINDOW_ENTRY& row = window_table_find_by_number(1);
  // This writes into the shared row itself, so the next miss has to hand it out with the title
  // emptied again.
  row.title = "scribbled";
  EXPECT_EQ(window_table_find_by_number(2).title, "");
}

namespace {
// A window that counts the refresh events it is handed.
class C_REFRESH_COUNTER : public C_WINDOW {
 public:
  C_REFRESH_COUNTER() : C_WINDOW(0, 0, 10, 5, 0, 0, 0) {}
  int Event(const UI_EVENT& event) override {
    refreshes += event.type == EVENT_REFRESH;
    return 0;
  }
  int refreshes = 0;
};
}  // namespace

// A row names its open window until the window goes, whatever deletes it.
TEST(WindowTable, OpenWindowsByKindAndNumber) {
  EXPECT_EQ(C_MAIN_WINDOW::IsKindOpen(2), 0);
  WINDOW_ENTRY& common = window_table_find_by_number(20013);
  auto window = std::make_unique<C_REFRESH_COUNTER>();
  common.open = window.get();
  EXPECT_EQ(C_MAIN_WINDOW::IsKindOpen(2), 1);
  EXPECT_EQ(C_MAIN_WINDOW::IsKindOpen(1), 0);
  EXPECT_EQ(C_MAIN_WINDOW::IsWindowOpen(20013), 1);
  EXPECT_EQ(C_MAIN_WINDOW::IsWindowOpen(20014), 0);
  EXPECT_EQ(&window_table_find_by_window(common.open), &common);
  // The test never clears the row itself: destroying the window must do it, or the table would
  // keep a dangling pointer.
  window.reset();
  EXPECT_EQ(common.open, nullptr);
  EXPECT_EQ(C_MAIN_WINDOW::IsKindOpen(2), 0);
}

TEST(WindowTable, TheModelsRefreshesReachOpenWindowsOnlyAndItsTitlesComeFromTheTable) {
  WINDOW_ENTRY& popular = window_table_find_by_number(W_PROGRAMMABLE_BUTTON_POPULAR);
  WINDOW_ENTRY& preferred = window_table_find_by_number(W_PROGRAMMABLE_BUTTON_PREFERRED);
  C_REFRESH_COUNTER popular_window;
  // Declared after popular_window and so destroyed before it, this empties the row while the
  // window still exists, also when the ASSERT below returns early.
  struct RESTORE {
    WINDOW_ENTRY& entry;
    ~RESTORE() {
      entry.open = nullptr;
      entry.title.clear();
    }
  } restore{popular};
  popular.open = &popular_window;
  popular.title = "Buttons";
  ASSERT_EQ(preferred.open, nullptr);
  C_MODEL_VIEWS views;
  views.RefreshWindow(W_PROGRAMMABLE_BUTTON_PREFERRED);  // closed: nothing to refresh
  views.RefreshWindow(W_PROGRAMMABLE_BUTTON_POPULAR);
  // Exactly one: the request for the closed window must not have reached this one.
  EXPECT_EQ(popular_window.refreshes, 1);
  EXPECT_EQ(views.WindowTitle(W_PROGRAMMABLE_BUTTON_POPULAR), "Buttons");
  EXPECT_EQ(views.WindowTitle(0), "");
}
