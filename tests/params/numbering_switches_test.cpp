// The numbering switches (dialling plan, digit modes, block sizes) and the announced fleet views:
// what a new value of a switch lists, asks and resets, and how the views convert the own numbers.

#include <gtest/gtest.h>

#include <vector>

#include "params/ag_list_table.h"
#include "params/dialling_plan_param.h"
#include "params/five_digit_lookup_table.h"
#include "params/own_group_numbers_table.h"
#include "params/status.h"
#include "params/unit_number_param.h"
#include "params/view_param.h"
#include "records/codeplug.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"
#include "support/numbering_items.h"
#include "support/trunked_bench.h"
#include "support/working_copy_stub.h"

namespace {

using F = std::vector<int>;

// Sets up the switches, seven announced views and three tables on one bench. TestValue with false
// answers quietly and changes nothing, while Edit may ask through the presenter and reset
// dependent numbers. The plan, the digit modes and the block sizes leave storing the new value to
// the caller, but the resets an edit makes remain.
class NumberingSwitches : public C_NUMBERING_FIXTURE {
 protected:
  NumberingSwitches() {
    for (C_PARAM* p : std::initializer_list<C_PARAM*>{&ann_prefix, &ann_type, &ann_fleet, &ann_mini, &ann_unit,
                                                      &ann_lowest, &ann_highest}) {
      bench.Add(p->GetField(), *p);
    }
    bench.Add(FIELD::OWN_GROUP_NUMBERS, own_groups);
    bench.Add(FIELD::AG_LIST_TABLE, ag);
    bench.Add(FIELD::FIVE_DIGIT_LOOKUP, five);
    // the digit modes fix the tables of the edited and the reference document
    bench.AnswerFor(&edit_codeplug.context);
    bench.AnswerFor(&reference_codeplug.context);
    bench.plan.SetValue(1);
  }

  C_ANN_OWN_NO_PREFIX_PARAM ann_prefix{o, FIELD::ANN_OWN_NO_PREFIX};
  C_ANN_FLEET_TYPE_PARAM ann_type{o, FIELD::ANN_FLEET_TYPE};
  C_ANN_OWN_FLEET_NUMBER_PARAM ann_fleet{o, FIELD::ANN_OWN_FLEET_NUMBER};
  C_ANN_MINI_FLEET_NUMBER_PARAM ann_mini{o, FIELD::ANN_MINI_FLEET_NUMBER};
  C_ANN_UNIT_NUMBER_PARAM ann_unit{o, FIELD::ANN_OWN_INDV_UNIT_NUMBER};
  C_ANN_UNIT_NUMBER_PARAM ann_lowest{o, FIELD::ANN_LOWEST_CALLABLE_UNIT};
  C_ANN_UNIT_NUMBER_PARAM ann_highest{o, FIELD::ANN_HIGHEST_CALLABLE_UNIT};
  // The last argument is the starting row count, here none. The counter is declared ahead of its
  // table, so it already exists when the table receives its address; the pairs below keep that
  // order.
  C_BYTE_PARAM own_group_count{o, NO_FIELD, 0, 25, 1, 0xFF, 0};
  C_OWN_GROUP_NUMBERS_TABLE own_groups{o, &own_group_count, FIELD::OWN_GROUP_NUMBERS};
  C_BYTE_PARAM ag_count{o, NO_FIELD, 0, 15, 1, 0xFF, 0};
  C_AG_LIST_TABLE ag{o, &ag_count, FIELD::AG_LIST_TABLE};
  C_BYTE_PARAM five_count{o, NO_FIELD, 0, 40, 1, 0xFF, 0};
  C_FIVE_DIGIT_LOOKUP_TABLE five{o, &five_count, FIELD::FIVE_DIGIT_LOOKUP};
};

// --- dialling plan ------------------------------------------------------------------------------

TEST_F(NumberingSwitches, PlanFiveSetsABlockSizeThatBreaksTheOrderOnlyOnAnEdit) {
  bench.doc.context.SetPersonalityLoaded(0);  // only the block sizes are tried
  l.SetValue(5);
  m.SetValue(3);
  s.SetValue(4);
  EXPECT_EQ(bench.plan.TestValue(5, false), STATUS_DEPENDENT);  // a quiet test changes nothing
  EXPECT_EQ(l.GetValue(), 5);

  // l at 5 lies above m at 3. The refusal names l and also lowers it to 0, so on the next attempt
  // 0 <= 3 <= 4 holds.
  EXPECT_EQ(Edit(bench.plan, 5), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::BLOCK_L_SIZE});
  EXPECT_EQ(l.GetValue(), 0);  // the lowest its neighbours allow
  EXPECT_EQ(m.GetValue(), 3);
  EXPECT_EQ(bench.plan.GetValue(), 1);  // the plan itself is stored by the caller

  EXPECT_EQ(Edit(bench.plan, 5), STATUS_VALID);  // the second attempt passes
}

// One new plan tried from plan 1. An empty list stands for an accepted change, a filled one for a
// refusal that names these fields in this order.
struct PlanCase {
  const char* what;
  int new_plan;
  int personality_loaded;
  F listed;
};

TEST_F(NumberingSwitches, PlanChangeListsTheNumbersItBreaks) {
  // 85 is both own and highest unit and 2100 both fleets, so a broken rule shows in two items; the
  // lowest unit 20 and the fleet top 89 appear in no case's list.
  own_fleet.SetValue(2100);
  group_fleet.SetValue(2100);
  own_unit.SetValue(85);
  lowest_unit.SetValue(20);
  highest_unit.SetValue(85);
  fleet_top.SetValue(89);
  const PlanCase cases[] = {
      {"unit 85 is not a plan-0 unit", 0, 1, {FIELD::OWN_UNIT_NUMBER, FIELD::HIGHEST_CALLABLE_UNIT_NUMB}},
      {"without the personality part only the blocks count", 0, 0, {}},
      {"plan 5 needs fleets below 80 and three digits",
       5,
       1,
       {FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, FIELD::OWN_FLEET_GROUP_NUMBER, FIELD::TWO_THREE_DIGIT_INDIV_DIAL,
        FIELD::TWO_THREE_DIGIT_GROUP_DIAL}},
      {"numbers of no fleet type under plan 4", 4, 1, {FIELD::ANN_FLEET_TYPE}},
      {"plan 2 keeps everything", 2, 1, {}},
  };
  // No case stores its plan, so each one starts from plan 1 and the numbers above.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench.doc.context.SetPersonalityLoaded(c.personality_loaded);
    EXPECT_EQ(Edit(bench.plan, c.new_plan), c.listed.empty() ? STATUS_VALID : STATUS_DEPENDENT);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(bench.plan.GetValue(), 1);
  }
  EXPECT_EQ(bench.plan.TestValue(7, false), STATUS_OUT_OF_RANGE);
}

TEST_F(NumberingSwitches, PlanChangeChecksTheGroupTables) {
  ASSERT_EQ(own_groups.InsertRow(-1), 1);
  ASSERT_EQ(ag.InsertRow(-1), 1);
  // under plan 5 the fleets must lie below 80
  EXPECT_EQ(Edit(bench.plan, 5), STATUS_DEPENDENT);
  // The list is searched rather than compared as a whole, since plan 5 may break other items too.
  const F listed = Listed();
  for (int field : {FIELD::OWN_GROUP_FLEET, FIELD::AGL_FLEET_GRP}) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), field), listed.end()) << field;
  }
}

// --- digit modes --------------------------------------------------------------------------------

TEST_F(NumberingSwitches, DigitModesAreThreeDigitsUnderPlanFive) {
  bench.plan.SetValue(5);
  // Even 0, the mode already held, is refused here because plan 5 needs three digits. 1 suits the
  // plan but differs from the held mode, so it needs consent.
  EXPECT_EQ(indiv.TestValue(0, false), STATUS_DEPENDENT);
  EXPECT_EQ(group.TestValue(0, false), STATUS_DEPENDENT);
  EXPECT_EQ(indiv.TestValue(1, false), STATUS_CONFIRM);
  EXPECT_EQ(indiv.TestValue(2, false), STATUS_OUT_OF_RANGE);
}

// This document's own mode is 1, so Check takes 1 as unchanged, while 0 counts as a change and
// reports STATUS_CONFIRM without showing anything.
TEST_F(NumberingSwitches, QuietCheckOfADigitModeComparesWithItsOwnDocument) {
  // the edited document holds another mode; validating this document must not depend on it
  indiv.SetValue(1);
  EXPECT_TRUE(indiv.Check(false));
  EXPECT_EQ(indiv.TestValue(0, false), STATUS_CONFIRM);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(NumberingSwitches, IndividualModeChangeAsksAndResetsTheUnits) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(five.InsertRow(-1), 1);
  // The arguments are value, row, column. Rows 0 and 1 stay individual and row 2 becomes a group
  // row through column 0, so the code reset can be told apart by kind.
  five.SetCellValue(250, 0, 3);
  five.SetCellValue(1, 2, 0);
  five.SetCellValue(950, 2, 3);
  own_unit.SetValue(50);
  fleet_top.SetValue(89);

  presenter.Answer(false);
  EXPECT_EQ(Edit(indiv, 1), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(own_unit.GetValue(), 50);

  presenter.Answer(true);
  // A yes returns STATUS_CONFIRM, not STATUS_VALID, although the resets are already done; a no
  // gave STATUS_OUT_OF_RANGE and left the unit at 50.
  EXPECT_EQ(Edit(indiv, 1), STATUS_CONFIRM);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0].text.find("M32"), std::string::npos);
  EXPECT_EQ(Listed(false), (F{FIELD::OWN_UNIT_NUMBER, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET,
                              FIELD::LOWEST_CALLABLE_UNIT_NUMBER, FIELD::HIGHEST_CALLABLE_UNIT_NUMB,
                              FIELD::ROUTING_CODE}));
  EXPECT_EQ(indiv.GetValue(), 0);  // stored by the caller
  // 200 is the lowest three-digit unit. All four limits move there together, so none of them
  // contradicts another after the reset.
  for (C_PARAM* unit : std::initializer_list<C_PARAM*>{&own_unit, &fleet_top, &lowest_unit, &highest_unit}) {
    EXPECT_EQ(unit->GetValue(), 200);
  }
  EXPECT_EQ(five.GetCellValue(0, 3), 20);   // individual rows now take two-digit codes
  EXPECT_EQ(five.GetCellValue(1, 3), 20);
  EXPECT_EQ(five.GetCellValue(2, 3), 950);  // group rows keep theirs
}

TEST_F(NumberingSwitches, PlanSixUnitDefaults) {
  bench.plan.SetValue(6);
  presenter.Answer(true);
  EXPECT_EQ(Edit(indiv, 1), STATUS_CONFIRM);
  // Plan 6 has its own resets: where plan 1 sends both numbers to 200, the own unit goes to 1 and
  // the fleet top to 6999.
  EXPECT_EQ(own_unit.GetValue(), 1);
  EXPECT_EQ(fleet_top.GetValue(), 6999);
}

TEST_F(NumberingSwitches, GroupModeChangeResetsTheGroupLimitsAndColumns) {
  EXPECT_EQ(group.TestValue(1, false), STATUS_CONFIRM);  // asked even with no group tables
  for (auto& x : limits) x.SetValue(95);
  highest_group.SetValue(99);
  ASSERT_EQ(own_groups.InsertRow(-1), 1);
  ASSERT_EQ(ag.InsertRow(-1), 1);
  own_groups.SetCellValue(97, 0, 6);
  ag.SetCellValue(97, 0, 3);

  presenter.Answer(true);
  EXPECT_EQ(Edit(group, 1), STATUS_CONFIRM);
  const F listed = Listed(false);
  EXPECT_EQ(listed.size(), 11u);
  EXPECT_EQ(listed[8], FIELD::HIGHEST_GROUP_NUMBER);
  EXPECT_EQ(listed[9], FIELD::OWN_GROUP_GROUP);
  EXPECT_EQ(listed[10], FIELD::AGL_GRP_IDENT);
  // Edit leaves the mode to its caller, so the test stores it first and reads the numbers under
  // the mode they were reset for.
  group.SetValue(1);
  for (auto& x : limits) EXPECT_EQ(x.GetValue(), 900);
  EXPECT_EQ(highest_group.GetValue(), 900);
  EXPECT_EQ(own_groups.GetCellValue(0, 6), 900);
  EXPECT_EQ(ag.GetCellValue(0, 3), 900);
}

// --- block sizes --------------------------------------------------------------------------------

TEST_F(NumberingSwitches, BlockSizesKeepTheirOrderWhileTheNetworkIsLoaded) {
  // The rule is l <= m <= s, and a refusal names the neighbour that is crossed: with 3, 5, 7
  // stored, 6 for l passes m and 2 for m falls below l. Equal sizes are allowed, as 5 for l shows.
  l.SetValue(3);
  m.SetValue(5);
  s.SetValue(7);
  struct {
    C_BLOCK_SIZE_PARAM* item;
    int value, status;
    F listed;
  } const cases[] = {
      {&l, 6, STATUS_DEPENDENT, {FIELD::BLOCK_M_SIZE}}, {&l, 5, STATUS_VALID, {}},
      {&m, 2, STATUS_DEPENDENT, {FIELD::BLOCK_L_SIZE}}, {&m, 8, STATUS_DEPENDENT, {FIELD::BLOCK_S_SIZE}},
      {&s, 4, STATUS_DEPENDENT, {FIELD::BLOCK_M_SIZE}}, {&s, 10, STATUS_VALID, {}},
      {&s, 11, STATUS_OUT_OF_RANGE, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.item->GetField() << " value " << c.value);
    const int before = c.item->GetValue();
    EXPECT_EQ(Edit(*c.item, c.value), c.status);
    // Only a dependent refusal has its list compared; the empty list of the out-of-range case is a
    // filler.
    if (c.status == STATUS_DEPENDENT) {
      EXPECT_EQ(Listed(), c.listed);
    }
    EXPECT_EQ(c.item->GetValue(), before);
  }
  // Without the network part the order rule is off: 9 for l lies above m and 0 for s below it, and
  // both pass.
  bench.doc.context.SetNetworkLoaded(0);
  EXPECT_EQ(l.TestValue(9, false), STATUS_VALID);
  EXPECT_EQ(s.TestValue(0, false), STATUS_VALID);
}

TEST_F(NumberingSwitches, BlockSizeChecksTheGroupTablesFleets) {
  bench.plan.SetValue(5);
  // Plan 5 needs three-digit modes. Setting them keeps the modes out of the way, so the fleet
  // column is the one thing left to name.
  indiv.SetValue(1);
  group.SetValue(1);
  l.SetValue(2);
  m.SetValue(3);
  ASSERT_EQ(ag.InsertRow(-1), 1);
  ag.SetCellValue(60, 0, 2);  // with all blocks full only fleets 20..39 exist
  ag.SetCellValue(900, 0, 3);
  EXPECT_EQ(Edit(s, 10), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::AGL_FLEET_GRP});
  EXPECT_EQ(Edit(s, 5), STATUS_VALID);  // a smaller small block makes room up to 79
}

TEST_F(NumberingSwitches, CallInAbsenceIsAPlainFlag) {
  C_CALL_IN_ABSENCE_PARAM flag(o, FIELD::CALL_IN_ABSENCE_ENABLE, 0, 1, -1, 0x20, 0);
  EXPECT_EQ(flag.TestValue(1, false), STATUS_VALID);
  EXPECT_EQ(flag.TestValue(2, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(flag.GetValue(), 0);
}

// --- announced fleet views ----------------------------------------------------------------------

TEST_F(NumberingSwitches, FleetTypesOfOwnFleetNumbers) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  // With fpp at 2 and mep at 1, fleets 20 to 89 are type 2 and those from 90 type 1. Lower ones
  // have no type, shown as 0, while the individual mode is two-digit.
  for (int f = 0; f <= 99; ++f) {
    const int expected = f >= 20 && f <= 89 ? 2 : f >= 90 ? 1 : 0;
    EXPECT_EQ(ann_type.FleetTypeOfNumber(f), expected) << f;
    // TestValue of the type view takes a fleet number, not a type.
    EXPECT_EQ(ann_type.TestValue(f, false), expected != 0 ? STATUS_VALID : STATUS_OUT_OF_RANGE);
  }
  EXPECT_EQ(ann_fleet.TestValue(10, false), STATUS_OUT_OF_RANGE);
  indiv.SetValue(1);
  bench.fpp.SetValue(3);
  for (int f = 0; f <= 5; ++f) EXPECT_EQ(ann_type.FleetTypeOfNumber(f), f <= 2 ? 3 : 0) << f;
}

TEST_F(NumberingSwitches, SettingTheOwnFleetNumberWritesTheStoredNumbers) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  // Type 2 gives own fleet (2000 + 2) / 2 + 2000 = 3001 and group fleet (2000 + 72) / 2 + 2000 =
  // 3036. The limits are written as well.
  ann_fleet.SetValue(25);
  EXPECT_EQ(own_fleet.GetValue(), (80 * 25 + 2) / 2 + 2000);
  EXPECT_EQ(group_fleet.GetValue(), (80 * 25 + 72) / 2 + 2000);
  EXPECT_EQ(fleet_top.GetValue(), 89);
  EXPECT_EQ(highest_group.GetValue(), 99);
  EXPECT_EQ(indiv.GetValue(), 0);
  EXPECT_EQ(group.GetValue(), 0);
  EXPECT_EQ(ann_type.GetValue(), 2);
  EXPECT_EQ(ann_fleet.GetValue(), 25);
  EXPECT_EQ(ann_mini.GetValue(), 7);

  ann_fleet.SetValue(95);  // type 1
  ann_mini.SetValue(8);
  // Both sides are doubled to avoid a division: 7600 + 176 - 152 = 7624 means own fleet 5812, and
  // 7600 + 32 + 42 = 7674 means group fleet 5837.
  EXPECT_EQ(2 * own_fleet.GetValue() - 4000, 80 * 95 + 22 * 8 - 152);
  EXPECT_EQ(2 * group_fleet.GetValue() - 4000, 80 * 95 + 4 * 8 + 42);
  EXPECT_EQ(ann_type.GetValue(), 1);
  EXPECT_EQ(ann_mini.GetValue(), 8);
  EXPECT_EQ(ann_fleet.GetValue(), 95);

  bench.fpp.SetValue(3);
  indiv.SetValue(1);
  ann_fleet.SetValue(0);  // three-digit numbers of type 3
  EXPECT_EQ(ann_type.GetValue(), 3);
  EXPECT_EQ(highest_group.GetValue(), 998);
  EXPECT_EQ(highest_group.Held(), 98);
  EXPECT_EQ(indiv.GetValue(), 1);
}

TEST_F(NumberingSwitches, MovingToAnotherKindOfFleetAsks) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  ann_fleet.SetValue(25);  // type 2
  EXPECT_EQ(ann_fleet.TestValue(95, false), STATUS_CONFIRM);
  presenter.Answer(true);
  // Unit 80 suits type 2 but lies above 41, the top of type 1, so the move has to reset it to 20.
  own_unit.SetValue(80);
  EXPECT_EQ(Edit(ann_fleet, 95), STATUS_VALID);
  EXPECT_EQ(Listed(false), (F{FIELD::ANN_OWN_INDV_UNIT_NUMBER, FIELD::ANN_LOWEST_CALLABLE_UNIT,
                              FIELD::ANN_HIGHEST_CALLABLE_UNIT}));
  // The type already reads 1, so this view writes the stored numbers during Edit itself and,
  // unlike a digit mode, leaves nothing to the caller.
  EXPECT_EQ(ann_type.GetValue(), 1);
  EXPECT_EQ(own_unit.GetValue(), 20);
  // from type 1 to type 2 nothing is asked
  EXPECT_EQ(Edit(ann_fleet, 30), STATUS_VALID);
  EXPECT_TRUE(presenter.shown.empty() || presenter.shown.back().text.find("M32") == std::string::npos);
}

TEST_F(NumberingSwitches, UnitViewsNameTheLimitTheyBreak) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  ann_fleet.SetValue(95);  // type 1: units 20..41
  // Each refusal below has one cause: 22 is under the lowest unit, 38 over the highest, and 50
  // outside type 1, which is blamed on the fleet number. 900 fits no type at all.
  lowest_unit.SetValue(25);
  highest_unit.SetValue(35);
  EXPECT_EQ(Edit(ann_highest, 22), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::LOWEST_CALLABLE_UNIT_NUMBER});
  EXPECT_EQ(Edit(ann_lowest, 38), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::HIGHEST_CALLABLE_UNIT_NUMB});
  EXPECT_EQ(Edit(ann_unit, 50), STATUS_DEPENDENT);
  EXPECT_EQ(Listed(), F{FIELD::ANN_OWN_FLEET_NUMBER});
  EXPECT_EQ(Edit(ann_unit, 900), STATUS_OUT_OF_RANGE);
  ann_unit.SetValue(33);
  EXPECT_EQ(own_unit.GetValue(), 33);
}

TEST_F(NumberingSwitches, UnitRangeFollowsTheFleetType) {
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  const struct {
    int fleet, digits, type, min, max;
  } cases[] = {{95, 0, 1, 20, 41}, {25, 0, 2, 20, 89}, {0, 1, 3, 200, 899}};  // type 3: three-digit numbers
  for (const auto& c : cases) {
    // The mode comes first, since fleet 0 is type 3 only with three digits.
    indiv.SetValue(c.digits);
    ann_fleet.SetValue(c.fleet);
    ASSERT_EQ(ann_type.GetValue(), c.type) << c.fleet;
    int min = 0, max = 0, step = 0;
    ann_unit.GetRange(min, max, step, false);
    EXPECT_EQ(min, c.min) << c.fleet;
    EXPECT_EQ(max, c.max) << c.fleet;
  }
  // A type 2 fleet has its top at 89, so 50 fits no type. The range then runs from the smallest
  // minimum, 20, to the largest maximum, 899.
  fleet_top.SetValue(50);  // numbers of no type: the span of all three
  ASSERT_EQ(ann_type.GetValue(), 0);
  int min = 0, max = 0, step = 0;
  ann_unit.GetRange(min, max, step, false);
  EXPECT_EQ(min, 20);
  EXPECT_EQ(max, 899);
}

TEST_F(NumberingSwitches, NumbersOfNoTypeShowNoFleet) {
  fleet_top.SetValue(50);
  EXPECT_EQ(ann_type.GetValue(), 0);
  // The type reads as 0, but Check fails: numbers of no type can be displayed, with mini 7 and
  // fleet 0 as fallbacks, yet do not validate.
  EXPECT_FALSE(ann_type.Check(false));
  EXPECT_EQ(ann_mini.GetValue(), 7);
  EXPECT_EQ(ann_fleet.GetValue(), 0);
  // a default of a fleet number that has no type changes nothing
  bench.fpp.SetValue(2);
  bench.mep.SetValue(1);
  const int before = own_fleet.GetValue();
  ann_fleet.SetDefault();
  EXPECT_EQ(own_fleet.GetValue(), before);
}

TEST_F(NumberingSwitches, OwnPrefixViewIsThePrefixLessTwoHundred) {
  own_prefix.SetValue(215);
  EXPECT_EQ(ann_prefix.GetValue(), 15);
  ann_prefix.SetValue(100);
  EXPECT_EQ(own_prefix.GetValue(), 300);
  EXPECT_EQ(ann_prefix.TestValue(128, false), STATUS_OUT_OF_RANGE);
}

}  // namespace
