// MPT 1327 identities: the block plan's division of the fleets, the identities of unit and group
// numbers under each dialling plan, and the announced fleet notation.

#include <gtest/gtest.h>

#include <vector>

#include "params/mpt1327_identity.h"

namespace {

using MPT1327::BLOCK_PLAN;

struct BLOCK_CASE {
  // The three sizes are running limits over ten blocks, not counts of each kind: 2, 3, 5 means two
  // large blocks, one medium, two small and five smallest.
  int large, medium, small;
  long fleet;
  // How many fleets share a block: 2 medium, 3 small or 6 smallest. A large block gives 1 although
  // it holds an even and an odd fleet, and a fleet outside the blocks gives 1 too.
  int factor;
  // The fleet numbers have gaps because a kind starts at 20 plus its fleets per block times the
  // blocks before it. With 2, 3, 5 the medium fleets end at 25 and the small ones start at 20 + 3
  // * 3 = 29, so 26 to 28 are in no block.
  bool in_block;
  int highest_unit, highest_group;
};

// The fleets on both sides of every border, with L 2, M 3, S 5: large 20..23, medium 24..25,
// small 29..34, smallest 50..79.
TEST(Mpt1327Identity, BlockPlanDividesTheFleetsAtItsBorders) {
  const BLOCK_CASE cases[] = {
      {2, 3, 5, 19, 1, false, 899, 909},  {2, 3, 5, 20, 1, true, 899, 999},   {2, 3, 5, 22, 1, true, 899, 999},
      // the last large fleet is odd: groups only, so its units are held to the medium fleets'
      {2, 3, 5, 23, 1, true, 553, 909},   {2, 3, 5, 24, 2, true, 553, 950},   {2, 3, 5, 25, 2, true, 553, 950},
      {2, 3, 5, 26, 1, false, 435, 933},  {2, 3, 5, 28, 1, false, 435, 933},  {2, 3, 5, 29, 3, true, 435, 933},
      {2, 3, 5, 34, 3, true, 435, 933},   {2, 3, 5, 35, 1, false, 317, 916},  {2, 3, 5, 49, 1, false, 317, 916},
      {2, 3, 5, 50, 6, true, 317, 916},   {2, 3, 5, 79, 6, true, 317, 916},   {2, 3, 5, 80, 1, false, 317, 916},
      // all blocks large: fleets 20..39
      {10, 10, 10, 38, 1, true, 899, 999}, {10, 10, 10, 39, 1, true, 553, 909}, {10, 10, 10, 40, 1, false, 435, 933},
      // no large blocks: the first fleet is a medium one
      {0, 10, 10, 20, 2, true, 553, 950}, {0, 10, 10, 39, 2, true, 553, 950},
      // all blocks smallest
      {0, 0, 0, 20, 6, true, 317, 916},   {0, 0, 0, 79, 6, true, 317, 916},
  };
  for (const BLOCK_CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "blocks " << c.large << "," << c.medium << "," << c.small << " fleet "
                                    << c.fleet);
    const BLOCK_PLAN blocks(c.large, c.medium, c.small);
    EXPECT_EQ(blocks.Factor(c.fleet), c.factor);
    EXPECT_EQ(blocks.InBlock(c.fleet), c.in_block);
    // The limits are answered for fleets outside the blocks as well, such as 435 for fleet 26, so
    // a limit alone does not show that the fleet exists. Only InBlock tells that.
    EXPECT_EQ(blocks.HighestUnit(c.fleet), c.highest_unit);
    EXPECT_EQ(blocks.HighestGroup(c.fleet), c.highest_group);
  }
}

// The last kind that has a block decides: 5, 7, 10 ends with small blocks at 20 + 3 * 10 - 1 = 49,
// while 5, 7, 9 leaves one smallest block and ends at 79.
TEST(Mpt1327Identity, LastFleetIsThatOfTheLastKindOfBlock) {
  struct CASE {
    int large, medium, small;
    // Differs from last only when the plan ends with a large block, whose second fleet is odd and
    // has groups but no units: 39 against 38.
    long last, last_individual;
  };
  const CASE cases[] = {
      {10, 10, 10, 39, 38}, {5, 10, 10, 39, 39}, {5, 7, 10, 49, 49}, {5, 7, 9, 79, 79}, {0, 0, 0, 79, 79},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "blocks " << c.large << "," << c.medium << "," << c.small);
    const BLOCK_PLAN blocks(c.large, c.medium, c.small);
    EXPECT_EQ(blocks.LastFleet(), c.last);
    EXPECT_EQ(blocks.LastIndividualFleet(), c.last_individual);
  }
}

// Every unit of every individual fleet and every group of every fleet has an identity of its own,
// and together they take 1..8100, whatever the block sizes.
TEST(Mpt1327Identity, BlockPlanGivesEveryIdentityOnce) {
  for (int l = 0; l <= 10; ++l) {
    // Each limit starts at the one before it because the limits are cumulative. That makes 286
    // plans, including those where a kind has no blocks.
    for (int m = l; m <= 10; ++m) {
      for (int s = m; s <= 10; ++s) {
        SCOPED_TRACE(testing::Message() << "blocks " << l << "," << m << "," << s);
        const BLOCK_PLAN blocks(l, m, s);
        // Indexed by the identity itself, so entry 0 stays unused and 8101 entries are needed.
        std::vector<int> uses(8101, 0);
        long outside = 0;
        // Identities beyond the range are counted apart, since using them as an index would write
        // outside the vector.
        const auto take = [&](long ident) {
          if (ident >= 1 && ident <= 8100) {
            ++uses[static_cast<std::size_t>(ident)];
          } else {
            ++outside;
          }
        };
        for (long fleet = 20; fleet <= blocks.LastFleet(); ++fleet) {
          if (!blocks.InBlock(fleet)) continue;
          // An odd large fleet adds only groups 900 to 909 to its block: 700 units and 100 groups
          // of the even fleet plus these 10 make 810, a tenth of 8100.
          const bool individual = !(fleet <= blocks.LastLargeFleet() && fleet % 2 != 0);
          // The flag stands in the loop condition, so a fleet without units skips this loop but
          // still reaches its groups below.
          for (long unit = 200; individual && unit <= blocks.HighestUnit(fleet); ++unit) {
            take(MPT1327::unit_ident(5, true, blocks, fleet, unit));
          }
          // Units and groups must fill a block exactly. A medium fleet has 354 units and 51
          // groups, 405 in all, and two of them make 810.
          for (long group = 900; group <= blocks.HighestGroup(fleet); ++group) {
            const long ident = MPT1327::group_ident(5, true, blocks, fleet, group);
            take(ident);
            // a group number entered as the own unit number names the same identity
            ASSERT_EQ(blocks.UnitIdent(fleet, group), ident);
          }
        }
        EXPECT_EQ(outside, 0);
        // Totals give at most one failure of each sort per plan instead of one for each wrong
        // identity.
        long twice = 0, never = 0;
        for (int ident = 1; ident <= 8100; ++ident) {
          twice += uses[static_cast<std::size_t>(ident)] > 1;
          never += uses[static_cast<std::size_t>(ident)] == 0;
        }
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(never, 0);
        // Stops at the first plan that fails, as the remaining plans would mostly repeat the same
        // message.
        if (HasFailure()) return;
      }
    }
  }
}

TEST(Mpt1327Identity, IdentityFollowsThePlanAndTheDigitMode) {
  struct CASE {
    const char* what;
    int plan;
    bool three_digit;
    int large, medium, small;
    long fleet, number, unit_ident, group_ident;
  };
  // Outside plan 5 the identity is twice the fleet's distance from 2000 plus the number's distance
  // from its base: fleet 2346 gives 692, and unit 91 counted from 20 adds 71, making 763. In plan
  // 5 it counts from the block: fleet 22 starts after 810, so unit 899 is 810 + 700 = 1510.
  const CASE cases[] = {
      {"plan 1, two-digit numbers count from 20 and 90", 1, false, 10, 10, 10, 2346, 91, 763, 693},
      {"plan 1, three-digit numbers count from 200 and 900", 1, true, 10, 10, 10, 2346, 950, 1442, 742},
      {"plan 0, the first fleet's first unit", 0, true, 10, 10, 10, 2001, 200, 2, -698},
      {"plan 6 counts like plan 0", 6, false, 10, 10, 10, 2050, 20, 100, 30},
      {"below the first identity", 2, true, 10, 10, 10, 1500, 900, -300, -1000},
      {"block plan, even large fleet, first unit", 5, true, 10, 10, 10, 20, 200, 1, 1},
      {"block plan, even large fleet, last unit", 5, true, 10, 10, 10, 22, 899, 1510, 1510},
      {"block plan, even large fleet, last group", 5, true, 10, 10, 10, 22, 999, 1610, 1610},
      {"block plan, odd large fleet, last group", 5, true, 10, 10, 10, 21, 909, 810, 810},
      {"block plan, odd large fleet has no units", 5, true, 10, 10, 10, 21, 250, 0, 151},
      {"block plan, medium fleet", 5, true, 10, 20, 30, 45, 200, 10126, 9780},
      {"block plan, medium fleet, first group", 5, true, 0, 10, 10, 21, 900, 760, 760},
      {"block plan, medium fleet, past its units", 5, true, 0, 10, 10, 21, 554, 0, 414},
      {"block plan, small fleet", 5, true, 10, 5, 10, 40, 920, 5657, 5657},
      {"block plan, smallest fleet", 5, true, 10, 10, 5, 60, 910, 5529, 5529},
      {"block plan, smallest fleet, past its groups", 5, true, 10, 10, 5, 60, 917, 0, 5536},
      {"block plan, a group below the first", 5, true, 0, 10, 10, 20, 0, 0, -545},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const BLOCK_PLAN blocks(c.large, c.medium, c.small);
    // Under the block plan a number that is neither a unit nor a group of the fleet gives 0 here.
    // The other plans do not limit the result, which may be negative.
    EXPECT_EQ(MPT1327::unit_ident(c.plan, c.three_digit, blocks, c.fleet, c.number), c.unit_ident);
    // The group identity is not limited in any plan: number 0 of medium fleet 20 gives 355 - 900 =
    // -545, so a caller has to check the range.
    EXPECT_EQ(MPT1327::group_ident(c.plan, c.three_digit, blocks, c.fleet, c.number), c.group_ident);
  }
}

// The announced fleet notation names the identities of the fleet numbers it stores.
TEST(Mpt1327Identity, AnnouncedFleetNamesTheIdentitiesOfItsStoredFleets) {
  struct CASE {
    long type, fleet, mini, unit, group;
    long individual_code, group_code, unit_ident, group_ident;
  };
  const CASE cases[] = {
      {1, 75, 8, 41, 93, 6024, 6074, 6045, 6077},
      {2, 25, 7, 20, 90, 2002, 2072, 2002, 2072},
      {2, 45, 7, 89, 95, 3602, 3672, 3671, 3677},
      {3, 1, 7, 899, 998, 802, 1502, 1501, 1600},
      {3, 0, 7, 200, 900, 2, 702, 2, 702},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " fleet " << c.fleet << " mini " << c.mini);
    EXPECT_EQ(MPT1327::announced_individual_code(c.type, c.fleet, c.mini), c.individual_code);
    EXPECT_EQ(MPT1327::announced_group_code(c.type, c.fleet, c.mini), c.group_code);
    EXPECT_EQ(MPT1327::announced_unit_ident(c.type, c.fleet, c.mini, c.unit), c.unit_ident);
    EXPECT_EQ(MPT1327::announced_group_ident(c.type, c.fleet, c.mini, c.group), c.group_ident);
    const bool three_digit = c.type == 3;
    const BLOCK_PLAN unused(10, 10, 10);
    // Converting the code back to a fleet must lead to the same identity by the ordinary route:
    // code 6024 stands for fleet 5012, since 2 * (5012 - 2000) = 6024, and unit 41 adds 21 to give
    // 6045.
    EXPECT_EQ(MPT1327::unit_ident(0, three_digit, unused, MPT1327::fleet_of_code(c.individual_code), c.unit),
              c.unit_ident);
    EXPECT_EQ(MPT1327::group_ident(0, three_digit, unused, MPT1327::fleet_of_code(c.group_code), c.group),
              c.group_ident);
  }
  // The types on either side of 1 to 3 have no notation and answer 0, which is no identity.
  for (long type : {0L, 4L}) {
    EXPECT_EQ(MPT1327::announced_unit_ident(type, 20, 7, 50), 0);
    EXPECT_EQ(MPT1327::announced_group_ident(type, 20, 7, 95), 0);
  }
}

TEST(Mpt1327Identity, PrefixIsTheItemsValueLessTwoHundred) {
  // The conversion does not clamp: 150 gives -50, and the way back restores 150.
  for (const auto& [value, prefix] : {std::pair{200L, 0L}, {327L, 127L}, {150L, -50L}}) {
    EXPECT_EQ(MPT1327::prefix_of(value), prefix);
    EXPECT_EQ(MPT1327::prefix_value(prefix), value);
  }
}

}  // namespace
