// The steps of the spin fields: the generic grid with wrap-around, the block boundaries of the
// own fleet numbers under dialling plan 5 and the coarse steps of the call-limit timers.
#include <gtest/gtest.h>

#include "forms/spin_fields.h"

TEST(SpinStep, StepsOnTheGridFromMinAndWrapsAtTheEnds) {
  struct CASE {
    long x, min, max, step;
    bool up;
    long expected;
  } cases[] = {
      {5, 0, 10, 3, false, 3}, {5, 0, 10, 3, true, 6},   {9, 0, 10, 3, true, 0},  {0, 0, 10, 3, false, 10},
      {10, 0, 10, 1, true, 0}, {1, 1, 255, 1, false, 255}, {4, 2, 20, 2, true, 6}, {-3, -5, 5, 1, true, -2},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(spin_step(c.x, c.min, c.max, c.step, c.up), c.expected)
        << c.x << (c.up ? " up" : " down") << " in " << c.min << ".." << c.max << " by " << c.step;
  }
}

TEST(SpinStep, OwnFleetNumbersJumpTheBlockBoundaries) {
  struct CASE {
    long x;
    long l, m, s;
    bool up, individual;
    long expected;
  } cases[] = {
      {24, 5, 10, 10, true, true, 26},   // steps of 2 up to 2L + 16
      {28, 5, 10, 10, true, true, 30},   // 2L + 18 jumps to 2L + 20
      {30, 5, 10, 10, false, true, 28},  // 2L + 20 back to 2L + 19, less 1 for the individual number
      {29, 5, 10, 10, true, false, 30},  // the group number jumps from 2L + 19
      {30, 5, 10, 10, false, false, 29},
      {20, 5, 10, 10, false, true, 79},  // at the bottom: the maximum
      {79, 5, 5, 5, true, true, 20},     // 79 wraps to the minimum
      {40, 5, 5, 5, false, false, 39},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(spin_block_step(c.x, 20, 79, c.l, c.m, c.s, c.up, c.individual), c.expected)
        << c.x << (c.up ? " up" : " down") << (c.individual ? " individual" : " group");
  }
}

TEST(SpinStep, CallLimitTimersStepByMinutesAboveFiveMinutes) {
  struct CASE {
    long x;
    bool up, limit;
    long expected;
  } cases[] = {
      {300, false, true, 254}, {300, true, true, 360}, {254, true, true, 300},  {330, true, true, 360},
      {330, false, true, 300}, {1, false, true, 780},  // a minimum of 0 counts as 1
      {300, false, false, 299}, {780, true, true, 1},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(spin_time_step(c.x, 0, 780, 1, c.up, c.limit), c.expected) << c.x << (c.up ? " up" : " down");
  }
}
