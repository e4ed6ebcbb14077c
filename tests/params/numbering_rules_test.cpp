// Unit, fleet and group number rules and the numbering-table cells: ranges by dialling plan,
// digit mode and block sizes, and the neighbours a refused value names.

#include <gtest/gtest.h>

#include <vector>

#include "params/five_digit_lookup_table.h"
#include "params/numbering_cell_params.h"
#include "params/status.h"
#include "params/unit_number_param.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"
#include "support/numbering_items.h"
#include "support/trunked_bench.h"
#include "support/working_copy_stub.h"

namespace {

using F = std::vector<int>;

// Takes its items from the base fixture and adds none. The plan, the digit modes `indiv` and
// `group`, the block sizes and the loaded flags decide which range applies, so a test sets these
// first and then asks an item. `TestValue` gives a status for a trial value, `Edit` acts as the
// user's reported change, and `Listed` returns the fields which the refusal named. An edit does
// not store the value; that is left to the caller.
class NumberingRules : public C_NUMBERING_FIXTURE {};

// --- unit numbers -------------------------------------------------------------------------------

struct UnitRangeCase {
  // `digits` is the individual digit mode: 0 for two-digit and 1 for three-digit units. `l`, `m`
  // and `s` are the block sizes, and `lo` and `hi` the expected ends of the range.
  int digits, plan, network_loaded, fleet, l, m, s, lo, hi;
};

TEST_F(NumberingRules, UnitRangeFollowsDigitModePlanAndBlocks) {
  // Under plan 6 the digit mode has no effect and units run 1..8100. Plan 5 applies its fleet caps
  // in three-digit mode. With blocks 2, 3, 5 the fleet bounds are 22, 25 and 34: fleet 24 is over
  // 22 but within 25 and gets 553, 30 gets 435, and 35 is past the last bound and gets 317.
  const UnitRangeCase cases[] = {
      {0, 0, 1, 0, 10, 10, 10, 20, 79},    {0, 1, 1, 0, 10, 10, 10, 20, 89},   {0, 5, 1, 0, 10, 10, 10, 20, 89},
      {0, 3, 0, 0, 10, 10, 10, 20, 89},    {1, 0, 1, 0, 10, 10, 10, 200, 799}, {1, 2, 1, 0, 10, 10, 10, 200, 899},
      {1, 4, 0, 0, 10, 10, 10, 200, 899},  {0, 6, 1, 0, 10, 10, 10, 1, 8100},  {1, 6, 0, 0, 10, 10, 10, 1, 8100},
      // plan 5 caps three-digit units by the fleet's block: 2L+18, 2M+19, 3S+19
      {1, 5, 1, 30, 10, 10, 10, 200, 899}, {1, 5, 1, 45, 10, 10, 10, 200, 435}, {1, 5, 1, 60, 10, 10, 10, 200, 317},
      {1, 5, 1, 25, 2, 5, 10, 200, 553},   {1, 5, 1, 22, 2, 5, 10, 200, 899},  {1, 5, 1, 23, 2, 5, 10, 200, 553},
      {1, 5, 1, 40, 2, 3, 5, 200, 317},    {1, 5, 1, 30, 2, 3, 5, 200, 435},   {1, 5, 1, 24, 2, 3, 5, 200, 553},
      {1, 5, 1, 34, 2, 3, 5, 200, 435},    {1, 5, 1, 35, 2, 3, 5, 200, 317},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "digits " << c.digits << " plan " << c.plan << " fleet " << c.fleet);
    indiv.SetValue(c.digits);
    bench.plan.SetValue(c.plan);
    bench.doc.context.SetNetworkLoaded(c.network_loaded);
    own_fleet.SetValue(c.fleet);
    Blocks(c.l, c.m, c.s);
    int lo = 0, hi = 0, step = 0;
    // The range is worked out from the present settings at each call, so all five settings above
    // must be in place before it is asked for.
    own_unit.GetRange(lo, hi, step, false);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
    EXPECT_EQ(own_unit.TestValue(c.lo, false), STATUS_VALID);
    EXPECT_EQ(own_unit.TestValue(c.hi, false), STATUS_VALID);
    // Testing both ends and the value just beyond each one proves that `GetRange` and `TestValue`
    // follow the same limits.
    EXPECT_EQ(own_unit.TestValue(c.hi + 1, false), STATUS_OUT_OF_RANGE);
    EXPECT_EQ(own_unit.TestValue(c.lo - 1, false), STATUS_OUT_OF_RANGE);
  }
}

TEST_F(NumberingRules, OwnUnitRefusesWithoutNamingAField) {
  bench.plan.SetValue(1);
  // 95 lies outside both 20..89 and 200..899, so no change of digit mode would make it valid and
  // there is no field to name.
  EXPECT_EQ(Edit(own_unit, 95), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(Listed(), F{});
}

struct DefaultCase {
  int plan, digits, unit, fleet_top;
};

TEST_F(NumberingRules, UnitDefaultsFollowPlanAndDigitMode) {
  // Under plan 1 the defaults of all three items are the lowest unit of the digit mode, 20 or 200.
  // Under plan 6 the digit mode does not matter: the units start at 1 and the top of the fleet at
  // 6999.
  const DefaultCase cases[] = {{1, 0, 20, 20}, {1, 1, 200, 200}, {6, 0, 1, 6999}, {6, 1, 1, 6999}};
  for (const auto& c : cases) {
    bench.plan.SetValue(c.plan);
    indiv.SetValue(c.digits);
    own_unit.SetDefault();
    fleet_top.SetDefault();
    lowest_unit.SetDefault();
    EXPECT_EQ(own_unit.GetValue(), c.unit);
    EXPECT_EQ(fleet_top.GetValue(), c.fleet_top);
    EXPECT_EQ(lowest_unit.GetValue(), c.unit);
  }
}

TEST_F(NumberingRules, UnitLimitsKeepTheirChain) {
  struct Row {
    // These are the values stored before the edit. `first27` is the lowest group of the first plan
    // 6 range, which has to stay above the top of the fleet.
    int plan, lowest, highest, top, first27;
    C_PARAM* item;
    int value, status;
    F listed;
  };
  // The chain is lowest <= highest <= top of the fleet, and a refusal names the neighbour that was
  // crossed. For the highest unit, 25 is below the lowest (30) and 85 above the top (80). 95 is
  // beyond the unit range of plan 1 itself, so that is reported first and no neighbour is named.
  const Row rows[] = {
      {1, 30, 50, 80, 1, &highest_unit, 25, STATUS_DEPENDENT, {FIELD::LOWEST_CALLABLE_UNIT_NUMBER}},
      {1, 30, 50, 80, 1, &highest_unit, 85, STATUS_DEPENDENT, {FIELD::HIGHEST_UNIT_NUMB_IN_FLEET}},
      {1, 30, 50, 80, 1, &highest_unit, 95, STATUS_OUT_OF_RANGE, {}},
      {1, 30, 50, 80, 1, &highest_unit, 40, STATUS_VALID, {}},
      {1, 30, 50, 80, 1, &lowest_unit, 55, STATUS_DEPENDENT, {FIELD::HIGHEST_CALLABLE_UNIT_NUMB}},
      {1, 30, 50, 80, 1, &fleet_top, 45, STATUS_DEPENDENT, {FIELD::HIGHEST_CALLABLE_UNIT_NUMB}},
      {1, 30, 50, 80, 1, &fleet_top, 89, STATUS_VALID, {}},
      {5, 30, 50, 80, 1, &fleet_top, 45, STATUS_VALID, {}},  // plan 5: the blocks size the fleet
      {6, 30, 50, 80, 7000, &fleet_top, 7000, STATUS_DEPENDENT, {FIELD::LOWEST_CALLABLE_GRP_NO1_27}},
      {6, 30, 50, 80, 7000, &fleet_top, 6999, STATUS_VALID, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "plan " << r.plan << " field " << r.item->GetField() << " value " << r.value);
    bench.plan.SetValue(r.plan);
    lowest_unit.SetValue(r.lowest);
    highest_unit.SetValue(r.highest);
    fleet_top.SetValue(r.top);
    limits27[0].SetValue(r.first27);
    // The item's own stored value is replaced by the trial value, so only its neighbours from the
    // row matter to the result.
    EXPECT_EQ(Edit(*r.item, r.value), r.status);
    if (r.status == STATUS_DEPENDENT) {
      EXPECT_EQ(Listed(), r.listed);
    }
  }
}

// The number ranges of the MPT 1343 numbering scheme under dialling plan 1: individuals 20..89 or
// 200..899 within a fleet, groups 90..99 or 900..998, fleets 2001..6050.
TEST_F(NumberingRules, StandardNumberingRanges) {
  bench.plan.SetValue(1);
  const struct {
    int digits, unit_lo, unit_hi, group_lo, group_hi;
  } modes[] = {{0, 20, 89, 90, 99}, {1, 200, 899, 900, 998}};
  for (const auto& mode : modes) {
    // Units follow the individual digit mode and groups the group digit mode. The two are separate
    // settings, so both have to be switched.
    indiv.SetValue(mode.digits);
    group.SetValue(mode.digits);
    for (int v : {mode.unit_lo, mode.unit_hi}) EXPECT_EQ(own_unit.TestValue(v, false), STATUS_VALID) << v;
    for (int v : {mode.unit_lo - 1, mode.unit_hi + 1}) EXPECT_NE(own_unit.TestValue(v, false), STATUS_VALID) << v;
    Limit(0).SetValue(mode.group_lo);
    Limit(1).SetValue(mode.group_hi);
    // The highest group number may not be below the callable limits, and it is itself their upper
    // bound. Raising the limits to `group_hi`, and no further, lets that value pass, so that the
    // refusal of the next one, 100 or 999, comes from the range.
    for (int i = 2; i < 8; ++i) Limit(i).SetValue(mode.group_hi);
    highest_group.SetValue(mode.group_hi);
    EXPECT_EQ(highest_group.TestValue(mode.group_hi, false), STATUS_VALID);
    EXPECT_NE(highest_group.TestValue(mode.group_hi + 1, false), STATUS_VALID);
  }
  EXPECT_EQ(own_fleet.TestValue(2001, false), STATUS_VALID);
  EXPECT_EQ(own_fleet.TestValue(6050, false), STATUS_VALID);
}

// --- fleet numbers ------------------------------------------------------------------------------

struct FleetCase {
  int plan, l, m, s;
  // 1 means accepted and 0 refused; the first status is for the own fleet, the second for the
  // group fleet.
  int value, individual_status, group_status;
};

TEST_F(NumberingRules, FleetNumbersFollowPlanAndBlocks) {
  // The bounds come from the block sizes by 2L+18, 2M+19 and 3S+19. For 2, 3, 5 they are 22, 25
  // and 34, so 25 and 34 pass while 26 and 35 fail. Fleet 21 lies in the large block, where an
  // individual fleet must be even but a group fleet need not be.
  const FleetCase cases[] = {
      // plan 5 with full blocks: even individual fleets 20..38, group fleets 20..39
      {5, 10, 10, 10, 20, 1, 1},
      {5, 10, 10, 10, 21, 0, 1},
      {5, 10, 10, 10, 38, 1, 1},
      {5, 10, 10, 10, 39, 0, 1},
      {5, 10, 10, 10, 40, 0, 0},
      {5, 10, 10, 10, 19, 0, 0},
      // plan 5, L 2, M 3, S 5: fleets 26..28 and 35..49 lie between the blocks; odd fleets below 24
      // are not individual
      {5, 2, 3, 5, 20, 1, 1},
      {5, 2, 3, 5, 21, 0, 1},
      {5, 2, 3, 5, 25, 1, 1},
      {5, 2, 3, 5, 26, 0, 0},
      {5, 2, 3, 5, 29, 1, 1},
      {5, 2, 3, 5, 34, 1, 1},
      {5, 2, 3, 5, 35, 0, 0},
      {5, 2, 3, 5, 49, 0, 0},
      {5, 2, 3, 5, 50, 1, 1},
      {5, 2, 3, 5, 79, 1, 1},
      {5, 2, 3, 5, 80, 0, 0},
      // other plans: 2001..6050, and any value of the second range
      {1, 10, 10, 10, 2001, 1, 1},
      {1, 10, 10, 10, 100, 1, 1},
      {1, 10, 10, 10, 8191, 1, 1},
      {1, 10, 10, 10, 8192, 0, 0},
      {0, 10, 10, 10, 0, 0, 0},
      // plan 6 accepts anything
      {6, 10, 10, 10, 9000, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "plan " << c.plan << " blocks " << c.l << c.m << c.s << " value " << c.value);
    bench.plan.SetValue(c.plan);
    Blocks(c.l, c.m, c.s);
    EXPECT_EQ(own_fleet.TestValue(c.value, false), c.individual_status);
    EXPECT_EQ(group_fleet.TestValue(c.value, false), c.group_status);
  }
}

TEST_F(NumberingRules, FleetRangeUnderPlanFive) {
  bench.plan.SetValue(5);
  struct {
    // A block size below 10 opens the range to the next bound: all at 10 end at 38, M at 9 extends
    // to 49 and S at 9 to 79. The individual step stays 2 while L is 10 and becomes 1 with L at 9.
    int l, m, s, individual_max, individual_step, group_max;
  } const cases[] = {{10, 10, 10, 38, 2, 39}, {9, 10, 10, 39, 1, 39}, {10, 9, 10, 49, 2, 49}, {10, 10, 9, 79, 2, 79}};
  for (const auto& c : cases) {
    Blocks(c.l, c.m, c.s);
    int lo = 0, hi = 0, step = 0;
    own_fleet.GetRange(lo, hi, step, false);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, c.individual_max);
    EXPECT_EQ(step, c.individual_step);
    // `lo`, `hi` and `step` are reused, so the checks on the individual fleet must come before
    // this call. The group fleet steps by 1 in all four cases.
    group_fleet.GetRange(lo, hi, step, false);
    EXPECT_EQ(hi, c.group_max);
    EXPECT_EQ(step, 1);
  }
}

TEST_F(NumberingRules, PlanFiveFleetChangeResetsTheOwnUnitOnlyWhenReported) {
  bench.plan.SetValue(5);
  indiv.SetValue(1);
  Blocks(2, 3, 5);
  // With blocks 2, 3, 5 the large block ends at fleet 22, so fleet 20 allows unit 800. Fleet 50 is
  // past 34 and allows no unit above 317, which makes 800 invalid there.
  own_fleet.SetValue(20);
  own_unit.SetValue(800);  // fleet 20 lies in the large block: up to 899 units
  ASSERT_EQ(own_unit.TestValue(800, false), STATUS_VALID);

  // A quiet test of fleet 50 (small block, 317 units at most) changes nothing.
  EXPECT_EQ(own_fleet.TestValue(50, false), STATUS_VALID);
  EXPECT_EQ(own_unit.GetValue(), 800);
  EXPECT_EQ(own_fleet.GetValue(), 20);

  // The user's edit reports the own unit number and resets it.
  EXPECT_EQ(Edit(own_fleet, 50), STATUS_VALID);
  // The unit goes to 200, the lowest three-digit unit, which is valid in a block of any size.
  EXPECT_EQ(own_unit.GetValue(), 200);
  EXPECT_EQ(own_fleet.GetValue(), 20);  // the caller stores the new fleet
  // The assertion ends the test before `front()` is called, which has no defined result on an
  // empty container.
  ASSERT_FALSE(presenter.shown.empty());
  EXPECT_EQ(fields_named_in(presenter.shown.front().text), F{FIELD::OWN_UNIT_NUMBER});
}

TEST_F(NumberingRules, FleetCheckUnderEachPlan) {
  // The stored fleet stays at 100 throughout. `Check` judges it by the plan in force at the time,
  // so changing the plan alone can make a stored number invalid.
  own_fleet.SetValue(100);
  bench.plan.SetValue(1);
  EXPECT_TRUE(own_fleet.Check(false));
  bench.plan.SetValue(5);
  EXPECT_FALSE(own_fleet.Check(false));  // outside 20..38
  bench.plan.SetValue(6);
  EXPECT_TRUE(own_fleet.Check(false));
}

// --- group numbers and the callable group limits ------------------------------------------------

TEST_F(NumberingRules, GroupNumbersAreHeldLessNineHundredInThreeDigitMode) {
  // The mode must be set before the value, since it decides whether 900 is taken off: 998 is held
  // as 98. The held number does not change with the mode, so the same 98 reads as 998 in
  // three-digit mode and as 98 in two-digit mode.
  group.SetValue(1);
  highest_group.SetValue(998);
  EXPECT_EQ(highest_group.Held(), 98);
  EXPECT_EQ(highest_group.GetValue(), 998);
  group.SetValue(0);
  EXPECT_EQ(highest_group.GetValue(), 98);
}

struct GroupRangeCase {
  int plan, digits, loaded, lo, hi;
};

TEST_F(NumberingRules, GroupRangeFollowsPlanAndDigitMode) {
  // The constructor takes three pairs of limits: 90..99 for two digits, and two for three digits
  // that differ at the top, 998 or 999. The cases below show which pair applies.
  C_GROUP_NUMBER_CELL_PARAM cell(o, FIELD::AGL_GRP_IDENT, 90, 99, 900, 998, 900, 999, 1, 0xFF);
  // With a personality loaded, plans 1, 3 and 4 stop at 998 in three-digit mode, while plan 0 goes
  // on to 999. Plan 5 gives 900..999 even in two-digit mode. Without a personality, plan 1 in
  // three-digit mode ends at 999 as well.
  const GroupRangeCase cases[] = {
      {0, 0, 1, 90, 99},   {0, 1, 1, 900, 999}, {1, 1, 1, 900, 998}, {2, 0, 1, 90, 99},  {3, 1, 1, 900, 998},
      {4, 1, 1, 900, 998}, {6, 0, 1, 90, 99},   {5, 0, 1, 900, 999}, {5, 1, 1, 900, 999}, {1, 0, 0, 90, 99},
      {1, 1, 0, 900, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "plan " << c.plan << " digits " << c.digits << " loaded " << c.loaded);
    bench.plan.SetValue(c.plan);
    group.SetValue(c.digits);
    bench.doc.context.SetPersonalityLoaded(c.loaded);
    int lo = 0, hi = 0, step = 0;
    cell.GetRange(lo, hi, step, false);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
  // under plan 5 the highest group number keeps the ranges of the digit mode
  bench.doc.context.SetPersonalityLoaded(1);
  bench.plan.SetValue(5);
  group.SetValue(1);
  int lo = 0, hi = 0, step = 0;
  highest_group.GetRange(lo, hi, step, false);
  EXPECT_EQ(hi, 998);
}

TEST_F(NumberingRules, PlanFiveGroupRangeReachesNineHundredNinetyNineExceptTheHighestGroup) {
  bench.plan.SetValue(5);
  group.SetValue(1);
  C_GROUP_NUMBER_CELL_PARAM cell(o, FIELD::OWN_GROUP_GROUP, 90, 99, 900, 998, 900, 999, 1, 0xFF);
  int lo = 0, hi = 0, step = 0;
  cell.GetRange(lo, hi, step, false);
  EXPECT_EQ(hi, 999);
  // 5 lies in no group range, so its acceptance shows that the test is skipped and not merely
  // widened.
  EXPECT_EQ(highest_group.TestValue(5, false), STATUS_VALID);  // not tested under plan 5
}

TEST_F(NumberingRules, CallableGroupLimitsNameTheNeighbourTheyBreak) {
  bench.plan.SetValue(1);
  group.SetValue(1);
  // `Limit` counts lowest and highest in turn: index 0 is the lowest and 1 the highest group of
  // the first range, 2 the lowest of the second, and so on.
  for (int i = 0; i < 8; ++i) Limit(i).SetValue(900 + 10 * i);
  highest_group.SetValue(998);
  // The first highest limit is raised so that 950 fits below it, and the second lowest with it so
  // that the chain still holds. 999 is then just above 998 yet inside the widest group range,
  // which makes it dependent; 1000 is outside and names no field.
  Limit(1).SetValue(998);
  Limit(2).SetValue(998);

  EXPECT_EQ(Edit(Limit(0), 95), STATUS_DEPENDENT);  // two digits in three-digit mode
  EXPECT_EQ(Listed(), F{FIELD::TWO_THREE_DIGIT_GROUP_DIAL});
  EXPECT_EQ(Edit(Limit(0), 999), STATUS_DEPENDENT);  // above the highest of the first range
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_CALLABLE_GRP_NO1});
  EXPECT_EQ(Edit(Limit(0), 1000), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(Edit(Limit(0), 950), STATUS_VALID);
}

TEST_F(NumberingRules, TheChainOfRangesHoldsFromVersionFourteen) {
  bench.plan.SetValue(1);
  group.SetValue(1);
  // The limits rise by 10, so each trial below crosses one neighbour. Trial values are not stored,
  // so the later lines are still tested against these eight.
  const int values[8] = {900, 910, 920, 930, 940, 950, 960, 970};
  for (int i = 0; i < 8; ++i) Limit(i).SetValue(values[i]);
  highest_group.SetValue(998);

  EXPECT_EQ(Edit(Limit(4), 925), STATUS_DEPENDENT);  // L3 below H2
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_CALLABLE_GRP_NO2});
  EXPECT_EQ(Edit(Limit(3), 945), STATUS_DEPENDENT);  // H2 above L3
  EXPECT_EQ(Listed(), F{FIELD::LOWEST_CALLABLE_GRP_NO3});
  EXPECT_EQ(Edit(highest_group, 960), STATUS_DEPENDENT);  // below H4
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_CALLABLE_GRP_NO4});
  EXPECT_EQ(Edit(Limit(7), 975), STATUS_VALID);

  // Below version 14 the middle limits are not chained, so 925 passes for the third lowest
  // although the second highest is 930. The highest group is then compared with the first highest,
  // 910, and not with the fourth, 970.
  bench.doc.header.SetVersion(13);
  EXPECT_EQ(Limit(4).TestValue(925, false), STATUS_VALID);  // below 14 only L1, H1 and the highest group
  EXPECT_EQ(Edit(Limit(1), 999), STATUS_DEPENDENT);         // H1 bounded by the highest group number
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_GROUP_NUMBER});
  EXPECT_EQ(Edit(highest_group, 905), STATUS_DEPENDENT);  // below H1
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_CALLABLE_GRP_NO1});
}

TEST_F(NumberingRules, GroupLimitsUnderPlansFiveAndSix) {
  group.SetValue(1);
  for (int i = 0; i < 8; ++i) Limit(i).SetValue(900 + 10 * i);
  // 950 is below the last limits, 960 and 970, so this state would break the chain under plan 1.
  // That is what lets the lines below show which rules the plans drop.
  highest_group.SetValue(950);
  bench.plan.SetValue(6);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Limit(i).TestValue(5, false), STATUS_VALID);
  bench.plan.SetValue(5);
  // H4 has no upper neighbour under plan 5, and the highest group number no rule at all
  EXPECT_EQ(Limit(7).TestValue(990, false), STATUS_VALID);
  EXPECT_EQ(highest_group.TestValue(901, false), STATUS_VALID);
  bench.doc.header.SetVersion(13);
  // below 14 under plan 5, H1 is bounded by its group range, not by the highest group number
  EXPECT_EQ(Edit(Limit(1), 999), STATUS_VALID);
}

TEST_F(NumberingRules, PlanSixCallableGroupsFollowTheirChain) {
  // The fleet top is the lower neighbour of the first limit, and the limits run 7000, 7100 up to
  // 7700.
  fleet_top.SetValue(6999);
  for (int i = 0; i < 8; ++i) limits27[static_cast<std::size_t>(i)].SetValue(7000 + 100 * i);
  bench.plan.SetValue(1);
  EXPECT_EQ(limits27[0].TestValue(5, false), STATUS_VALID);  // only tested under plan 6
  bench.plan.SetValue(6);
  presenter.shown.clear();
  // The first group must be strictly above the fleet top: 6999 equals it and is refused. 7250 for
  // the second limit passes the third, 7200, and names it.
  EXPECT_EQ(limits27[0].TestValue(6999, true), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_UNIT_NUMB_IN_FLEET});
  presenter.shown.clear();
  EXPECT_EQ(limits27[1].TestValue(7250, true), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::LOWEST_CALLABLE_GRP_NO2_27});
  EXPECT_EQ(limits27[7].TestValue(8100, false), STATUS_VALID);
  EXPECT_EQ(limits27[7].TestValue(8101, false), STATUS_OUT_OF_RANGE);
}

// --- numbering-table cells ----------------------------------------------------------------------

TEST_F(NumberingRules, OwnGroupFleetAcceptsAnyFleetAndResetsByPlan) {
  // The cell is given the ranges 2001..6050 and 1..8100. Testing uses the wider one under each
  // plan tried here, so 100 passes even under plan 5; the plan changes only the default.
  C_OWN_GROUP_FLEET_PARAM fleet(o, FIELD::OWN_GROUP_FLEET, 2001, 6050, 1, 8100, 1, 0x1FFF);
  const struct {
    int plan, default_value;
  } cases[] = {{0, 2001}, {1, 2001}, {5, 20}, {6, 1}};
  for (const auto& c : cases) {
    bench.plan.SetValue(c.plan);
    EXPECT_EQ(fleet.TestValue(100, false), STATUS_VALID);
    EXPECT_EQ(fleet.TestValue(0, false), STATUS_OUT_OF_RANGE);
    EXPECT_EQ(fleet.TestValue(9000, false), STATUS_OUT_OF_RANGE);
    fleet.SetDefault();
    EXPECT_EQ(fleet.GetValue(), c.default_value);
  }
}

TEST_F(NumberingRules, GroupCellsMarkThreeDigitGroupsInBitSeven) {
  C_GROUP_NUMBER_CELL_PARAM cell(o, FIELD::OWN_GROUP_GROUP, 90, 99, 900, 998, 900, 999, 1, 0xFF);
  bench.plan.SetValue(1);
  group.SetValue(1);
  cell.SetValue(905);
  // A three-digit group is held as its last two digits with bit seven set: 905 - 900 = 5, and 5 +
  // 128 = 133.
  EXPECT_EQ(cell.Held(), 133);
  EXPECT_EQ(cell.GetValue(), 905);
  // 255 is kept and read back as it is, in spite of its set bit seven, and must not be decoded as
  // a three-digit group.
  cell.SetValue(255);
  EXPECT_EQ(cell.Held(), 255);
  EXPECT_EQ(cell.GetValue(), 255);
  cell.SetValue(905);
  group.SetValue(0);
  // In two-digit mode the held byte is returned without decoding, so 905 stored earlier now reads
  // 133.
  EXPECT_EQ(cell.GetValue(), 133);
  cell.SetValue(-1);
  EXPECT_EQ(cell.Held(), 0);
  bench.plan.SetValue(6);
  EXPECT_EQ(cell.TestValue(5000, false), STATUS_VALID);
}

TEST_F(NumberingRules, AnnouncementPrefixTakesEitherNotation) {
  C_AG_PREFIX_PARAM prefix(o, FIELD::AGL_AG_PREFIX, 200, 327, 0, 127, 1, 0x7F);
  EXPECT_EQ(prefix.GetValue(), 200);  // a new prefix is the lowest one
  bench.plan.SetValue(0);
  EXPECT_EQ(prefix.TestValue(5, false), STATUS_VALID);
  // Both notations share one held form, the prefix less 200: 5 is held as 5 and read back as 205,
  // and 210 is held as 10. Under plan 6 the 200 is not added on reading, so that one reads 10. 328
  // is one above the top, 200 + 127.
  prefix.SetValue(5);
  EXPECT_EQ(prefix.Held(), 5);
  EXPECT_EQ(prefix.GetValue(), 205);
  prefix.SetValue(210);
  EXPECT_EQ(prefix.Held(), 10);
  bench.plan.SetValue(6);
  EXPECT_EQ(prefix.GetValue(), 10);
  EXPECT_EQ(prefix.TestValue(328, false), STATUS_OUT_OF_RANGE);
}

struct RoutingCase {
  // `address` is the row's column 0: 0 puts the code under the individual digit mode, 1 under the
  // group digit mode.
  int address, indiv_digits, group_digits, code, status;
  int listed;  // the digit mode queued for a status 4
};

TEST_F(NumberingRules, RoutingCodesFollowTheRowKindAndDigitMode) {
  C_BYTE_PARAM count(o, NO_FIELD, 0, 40, 1, 0xFF, 0);
  C_FIVE_DIGIT_LOOKUP_TABLE table(o, &count, FIELD::FIVE_DIGIT_LOOKUP);
  ASSERT_EQ(table.InsertRow(-1), 1);
  // A code is written in the notation the digit mode does not use. In mode 0 the three-digit 250
  // passes and 25 names the mode; in mode 1 it is 25 that passes. 300 and 999 are wrong in either
  // mode and are out of range.
  const RoutingCase cases[] = {
      {0, 0, 0, 250, STATUS_VALID, 0},
      {0, 0, 0, 950, STATUS_VALID, 0},
      {0, 0, 0, 25, STATUS_DEPENDENT, FIELD::TWO_THREE_DIGIT_INDIV_DIAL},
      {0, 0, 0, 300, STATUS_OUT_OF_RANGE, 0},
      {0, 1, 0, 25, STATUS_VALID, 0},
      {0, 1, 0, 95, STATUS_VALID, 0},
      {1, 0, 1, 95, STATUS_VALID, 0},
      {1, 0, 1, 25, STATUS_VALID, 0},
      {1, 0, 1, 950, STATUS_DEPENDENT, FIELD::TWO_THREE_DIGIT_GROUP_DIAL},
      {1, 0, 0, 998, STATUS_VALID, 0},
      {1, 0, 0, 999, STATUS_OUT_OF_RANGE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "address " << c.address << " code " << c.code);
    // The address has to be stored first, because the code cell reads it from its own row to
    // choose the digit mode.
    table.SetCellValue(c.address, 0, 0);
    indiv.SetValue(c.indiv_digits);
    group.SetValue(c.group_digits);
    presenter.shown.clear();
    // Asking the cell directly keeps dependent and out of range apart; the table's own test below
    // answers 0 for both.
    EXPECT_EQ(table.Cell(0, 3)->TestCellValue(c.code, 0, 3, true), c.status);
    if (c.status == STATUS_DEPENDENT) {
      EXPECT_EQ(Listed(), F{c.listed});
    }
    // the table passes only a valid code
    EXPECT_EQ(table.TestCellValue(c.code, 0, 3, false), c.status == STATUS_VALID ? STATUS_VALID : 0);
  }
}

}  // namespace
