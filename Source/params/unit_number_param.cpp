/*
 * Works out which unit, fleet and group numbers the current dialling plan, digit modes and block
 * sizes allow, and tests candidates against them. Each family first finds a plain range from those
 * switches (UnitRange, GroupRange); the limit classes then narrow it in GetRange with the values
 * of neighbouring items. The tests tell a value that no setting of a neighbour could admit from
 * one that only a neighbour forbids, and in the second case queue that neighbour before the status
 * is reported. Nothing is cached: the switches and neighbours are read from the owner at each
 * call, so they must be current first.
 */
#include "params/unit_number_param.h"

#include <algorithm>

#include "params/consistency.h"
#include "params/mpt1327_identity.h"
#include "params/numbering_support.h"
#include "params/status.h"

using namespace NUMBERING;

namespace {
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

// The order carries meaning: even places hold lowest limits, odd places highest ones, and the
// entries at index - 1 and index + 1 are an item's neighbours in the chain. Reordering would
// change which items bound each other.
const int CALLABLE_GROUP_FIELDS[8] = {
    FIELD::LOWEST_CALLABLE_GRP_NO1, FIELD::HIGHEST_CALLABLE_GRP_NO1, FIELD::LOWEST_CALLABLE_GRP_NO2,
    FIELD::HIGHEST_CALLABLE_GRP_NO2, FIELD::LOWEST_CALLABLE_GRP_NO3, FIELD::HIGHEST_CALLABLE_GRP_NO3,
    FIELD::LOWEST_CALLABLE_GRP_NO4, FIELD::HIGHEST_CALLABLE_GRP_NO4};

// Same order as the list above; C_CALLABLE_GROUP_27_PARAM steps through it by position in the same
// way.
const int CALLABLE_GROUP_27_FIELDS[8] = {
    FIELD::LOWEST_CALLABLE_GRP_NO1_27, FIELD::HIGHEST_CALLABLE_GRP_NO1_27, FIELD::LOWEST_CALLABLE_GRP_NO2_27,
    FIELD::HIGHEST_CALLABLE_GRP_NO2_27, FIELD::LOWEST_CALLABLE_GRP_NO3_27, FIELD::HIGHEST_CALLABLE_GRP_NO3_27,
    FIELD::LOWEST_CALLABLE_GRP_NO4_27, FIELD::HIGHEST_CALLABLE_GRP_NO4_27};

// --- unit numbers -------------------------------------------------------------------------------

C_UNIT_NUMBER_PARAM::C_UNIT_NUMBER_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                                         int lo3, int hi3, int lo4, int hi4, int plan6_min, int plan6_max,
                                         int step, unsigned mask)
    : C_FOUR_RANGE_WORD_PARAM(owner, field, min, max, lo2, hi2, lo3, hi3, lo4, hi4, step, mask, START_AT_MIN),
      plan6_min_(plan6_min),
      plan6_max_(plan6_max) {}

// Picks the range from the digit mode and plan without looking at any neighbour. It stays separate
// from the virtual GetRange so that NeighbourStatus can compare the plain range with the narrowed
// one.
void C_UNIT_NUMBER_PARAM::UnitRange(int& min, int& max, int& step) const {
  step = step_;
  const int d = individual_digits(owner_);
  const int p = plan(owner_);
  // Plan 6 has its own pair of limits and leaves before the digit mode can matter.
  if (p == 6) {
    min = plan6_min_;
    max = plan6_max_;
    return;
  }
  // Two-digit units use R1 (plan 0) or R2; three-digit units R3 or R4. Before the network part is
  // loaded the plan is not known yet, so both ranges of the digit mode are allowed.
  const int lo_a = d == 0 ? min_ : lo3_, hi_a = d == 0 ? max_ : hi3_;
  const int lo_b = d == 0 ? lo2_ : lo4_, hi_b = d == 0 ? hi2_ : hi4_;
  if (p == 0) {
    min = lo_a;
    max = hi_a;
  } else if (network_loaded(owner_)) {
    min = lo_b;
    max = hi_b;
  } else {
    // The union of both candidates: 20..79 and 20..89 give 20..89, and 200..799 with 200..899 give
    // 200..899.
    min = std::min(lo_a, lo_b);
    max = std::max(hi_a, hi_b);
  }
  // Only the top is replaced here; the bottom chosen above stays. Two-digit units keep their range
  // whatever the blocks are.
  if (d != 0 && p == 5) {
    // Under plan 5 the block sizes divide the three-digit number space: the own fleet number says
    // which block the radio is in, and so how many units its fleet may have.
    max = MPT1327::BLOCK_PLAN::Of(owner_).HighestUnit(trunked_value(owner_, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, 0));
  }
}

void C_UNIT_NUMBER_PARAM::GetRange(int& min, int& max, int& step, bool) { UnitRange(min, max, step); }

// GetRange is virtual, so in a limit class this tests the range already narrowed by its
// neighbours.
int C_UNIT_NUMBER_PARAM::RangeStatus(int value) {
  int lo = 0, hi = 0, step = 1;
  GetRange(lo, hi, step, false);
  return in(value, lo, hi) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
}

int C_UNIT_NUMBER_PARAM::TestValue(int value, bool report) { return Reported(RangeStatus(value), report); }

// Separates two kinds of refusal. With a unit range of 20..89 and a lower neighbour at 30, a
// candidate of 25 is dependent and queues below_field, while 95 stays out of range and queues
// nothing, because moving a neighbour could not admit it.
int C_UNIT_NUMBER_PARAM::NeighbourStatus(int value, bool report, int below_field, int above_field) {
  int status = RangeStatus(value);
  if (status == STATUS_OUT_OF_RANGE) {
    int lo = 0, hi = 0, step = 1;
    UnitRange(lo, hi, step);
    if (in(value, lo, hi)) {
      status = STATUS_DEPENDENT;
      int nlo = lo, nhi = hi;
      // Asks again for the narrowed range, since RangeStatus returns only a verdict and not the
      // side on which the value fell.
      GetRange(nlo, nhi, step, false);
      if (value < nlo) {
        if (below_field != NO_FIELD) queue_field(below_field, report);
      } else if (value > nhi) {
        if (above_field != NO_FIELD) queue_field(above_field, report);
      }
    }
  }
  // Reported last, so that the neighbour is already queued when the status goes out.
  return Reported(status, report);
}

void C_UNIT_NUMBER_PARAM::SetDefault() { SetUnitDefault(1); }

// The default depends on the plan and digit mode alone; neighbours are not consulted, so a limit
// may still need testing against them afterwards.
void C_UNIT_NUMBER_PARAM::SetUnitDefault(int plan6_value) {
  if (plan(owner_) == 6) {
    SetValue(plan6_value);
  } else {
    SetValue(individual_digits(owner_) == 0 ? 20 : 200);
  }
}

// The highest callable unit becomes the floor. The ceiling moves only under plan 6, where units
// must end strictly below the first callable group: a group limit of 7000 leaves 6999 as the
// highest unit.
void C_HIGHEST_UNIT_IN_FLEET_PARAM::GetRange(int& min, int& max, int& step, bool) {
  UnitRange(min, max, step);
  if (const C_PARAM* highest_callable = item(owner_, FIELD::HIGHEST_CALLABLE_UNIT_NUMB)) {
    min = highest_callable->GetValue();
  }
  if (plan(owner_) == 6) {
    if (const C_PARAM* first_group = item(owner_, FIELD::LOWEST_CALLABLE_GRP_NO1_27)) {
      max = first_group->GetValue() - 1;
    }
  }
}

int C_HIGHEST_UNIT_IN_FLEET_PARAM::TestValue(int value, bool report) {
  const int p = plan(owner_);
  if (p == 5) return STATUS_VALID;  // under plan 5 the fleet size is set by the block sizes
  // An upper neighbour is named only under plan 6, the one case in which GetRange lowers the
  // ceiling.
  return NeighbourStatus(value, report, FIELD::HIGHEST_CALLABLE_UNIT_NUMB,
                         p == 6 ? FIELD::LOWEST_CALLABLE_GRP_NO1_27 : NO_FIELD);
}

void C_HIGHEST_UNIT_IN_FLEET_PARAM::SetDefault() { SetUnitDefault(6999); }

void C_HIGHEST_CALLABLE_UNIT_PARAM::GetRange(int& min, int& max, int& step, bool) {
  UnitRange(min, max, step);
  // Both neighbours are judged against the plain range, so it is copied before min and max change.
  // A neighbour outside it, such as 200 while units run 20..89, is ignored rather than allowed to
  // produce a range that nothing fits.
  const int lo = min, hi = max;
  if (const C_PARAM* lowest = item(owner_, FIELD::LOWEST_CALLABLE_UNIT_NUMBER)) {
    if (in(lowest->GetValue(), lo, hi)) min = lowest->GetValue();
  }
  // Under plan 5 the block sizes already cap the range in UnitRange for three-digit units, and the
  // stored fleet top is not used as a bound.
  if (plan(owner_) != 5) {
    if (const C_PARAM* fleet_top = item(owner_, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET)) {
      if (in(fleet_top->GetValue(), lo, hi)) max = fleet_top->GetValue();
    }
  }
}

int C_HIGHEST_CALLABLE_UNIT_PARAM::TestValue(int value, bool report) {
  return NeighbourStatus(value, report, FIELD::LOWEST_CALLABLE_UNIT_NUMBER, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET);
}

// Only the ceiling is narrowed, and only by a highest callable unit that itself lies in the unit
// range.
void C_LOWEST_CALLABLE_UNIT_PARAM::GetRange(int& min, int& max, int& step, bool) {
  UnitRange(min, max, step);
  if (const C_PARAM* highest = item(owner_, FIELD::HIGHEST_CALLABLE_UNIT_NUMB)) {
    if (in(highest->GetValue(), min, max)) max = highest->GetValue();
  }
}

int C_LOWEST_CALLABLE_UNIT_PARAM::TestValue(int value, bool report) {
  // No lower field is given because the floor is the plain one: a value below it is out of range,
  // not dependent.
  return NeighbourStatus(value, report, NO_FIELD, FIELD::HIGHEST_CALLABLE_UNIT_NUMB);
}

// --- fleet numbers ------------------------------------------------------------------------------

void C_FLEET_NUMBER_PARAM::GetRange(int& min, int& max, int& step, bool report) {
  // Under plans 5 and 6 the range replaces the ordinary one completely, so the plan is settled
  // before min_ and max_ are used.
  step = step_;
  const int p = plan(owner_);
  if (p == 6) {
    min = lo2_;
    max = hi2_;
    return;
  }
  if (p == 5) {
    const MPT1327::BLOCK_PLAN blocks = MPT1327::BLOCK_PLAN::Of(owner_);
    min = 20;
    max = field_ == FIELD::OWN_FLEET_INDIVIDUAL_NUMBER ? blocks.LastIndividualFleet() : blocks.LastFleet();
    // With a full large block, the fleets below it come in pairs: only even fleets are individual.
    if (field_ == FIELD::OWN_FLEET_INDIVIDUAL_NUMBER && block_l(owner_) == 10) step = 2;
    // The plan is queued by the range itself, so TestValue and Check pass their report flag on to
    // this call; a quiet call leaves the list alone.
    queue_field(FIELD::NETWORK_DIALLING_PLAN, report);
    return;
  }
  min = min_;
  max = max_;
  if (field_ != FIELD::OWN_FLEET_INDIVIDUAL_NUMBER) queue_field(FIELD::NETWORK_DIALLING_PLAN, report);
}

// The qualified call goes straight to the base test; an unqualified one would come back to the
// override below and recurse.
int C_FLEET_NUMBER_PARAM::TwoRangeStatus(int value, bool report) {
  return C_TWO_RANGE_WORD_PARAM::TestValue(value, report);
}

// Plan 6 accepts every candidate, and plans other than 5 use the base two-range test. Plan 5 has
// its own path: range first, then block membership, then parity for the individual fleet.
int C_FLEET_NUMBER_PARAM::TestValue(int value, bool report) {
  const int p = plan(owner_);
  if (p == 6) return STATUS_VALID;
  if (p != 5) return TwoRangeStatus(value, report);

  int lo = 0, hi = 0, step = 1;
  GetRange(lo, hi, step, report);
  if (!in(value, lo, hi)) return Reported(STATUS_OUT_OF_RANGE, report);
  // The fleet numbers that fall between the blocks belong to no block; the odd fleets of the large
  // blocks have groups only.
  const MPT1327::BLOCK_PLAN blocks = MPT1327::BLOCK_PLAN::Of(owner_);
  if (field_ == FIELD::OWN_FLEET_INDIVIDUAL_NUMBER) {
    // Parity matters only up to the last large fleet. If that were 40, fleet 24 could pass and 25
    // would be refused, while an odd fleet above 40 needs only to lie in a block.
    if (!blocks.InBlock(value) || (value <= blocks.LastLargeFleet() && value % 2 != 0)) {
      return Reported(STATUS_OUT_OF_RANGE, report);
    }
    // The new fleet may allow fewer units: an own unit number it no longer allows goes back to
    // its default. Only an edit the user makes does this; a quiet test changes nothing.
    if (report) {
      // UnitRange reads the own fleet number from its item, so the candidate has to stand there
      // while the unit number checks itself; otherwise the unit would be measured against the old
      // fleet.
      C_TRIAL_VALUE trial(*this, value);
      if (C_PARAM* unit = item(owner_, FIELD::OWN_UNIT_NUMBER)) {
        if (!unit->Check(true)) unit->SetDefault();
      }
    }
    return Reported(STATUS_VALID, report);
  }
  // The group fleet must lie in a block but may be odd. Fleet numbers of other fields need only
  // the range test above.
  if (field_ == FIELD::OWN_FLEET_GROUP_NUMBER) {
    if (!blocks.InBlock(value)) return Reported(STATUS_OUT_OF_RANGE, report);
  }
  return Reported(STATUS_VALID, report);
}

// Tests the stored value_. Under plan 5 this covers the range alone; block membership, parity and
// the reset of the own unit number belong to TestValue.
bool C_FLEET_NUMBER_PARAM::Check(bool report) {
  const int p = plan(owner_);
  if (p == 6) return true;
  if (p == 5) {
    int lo = 0, hi = 0, step = 1;
    GetRange(lo, hi, step, report);
    return in(value_, lo, hi);
  }
  return TwoRangeStatus(value_, report) == STATUS_VALID;
}

// --- group numbers ------------------------------------------------------------------------------

C_GROUP_NUMBER_PARAM::C_GROUP_NUMBER_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                                           int lo3, int hi3, int step, unsigned mask)
    : C_THREE_RANGE_BYTE_PARAM(owner, field, min, max, lo2, hi2, lo3, hi3, step, mask) {}

// The offset lets a three-digit group fit a byte: a stored 98 is shown as 998. The same byte reads
// as 98 in two-digit mode, so a change of mode changes the shown value without touching the
// storage.
int C_GROUP_NUMBER_PARAM::GetValue() const { return group_digits(owner_) == 1 ? value_ + 900 : value_; }

// Converts with the digit mode in force now, so a caller changing both must set the mode first.
void C_GROUP_NUMBER_PARAM::SetValue(int value) { value_ = group_digits(owner_) == 1 ? value - 900 : value; }

void C_GROUP_NUMBER_PARAM::GroupRange(int& min, int& max, int& step) const {
  step = step_;
  const int g = group_digits(owner_);
  // Until the personality is loaded the plan is not consulted: two-digit mode gives 90..99, and
  // three-digit mode the union of 900..998 and 900..999.
  if (!personality_loaded(owner_)) {
    min = g == 0 ? min_ : std::min(lo2_, lo3_);
    max = g == 0 ? max_ : std::max(hi2_, hi3_);
    return;
  }
  const int p = plan(owner_);
  bool g3 = false;  // the three-digit range reaching 999
  if (p == 0) {
    g3 = true;
  } else if (p == 5 && field_ != FIELD::HIGHEST_GROUP_NUMBER) {
    // Under plan 5 the group numbers of a fleet run up to 999 in any digit mode.
    min = lo3_;
    max = hi3_;
    return;
  }
  // Plans 1 to 4 and 6 (and HIGHEST_GROUP_NUMBER under plan 5): two-digit groups 90..99,
  // three-digit groups 900..998.
  if (g == 0) {
    min = min_;
    max = max_;
  } else {
    // Only plan 0 reaches this line with g3 set, which gives 900..999; the others get 900..998.
    min = g3 ? lo3_ : lo2_;
    max = g3 ? hi3_ : hi2_;
  }
}

void C_GROUP_NUMBER_PARAM::GetRange(int& min, int& max, int& step, bool) { GroupRange(min, max, step); }

// Takes the base status quietly and leaves reporting to the caller. Its own work is choosing the
// setting to blame for a dependent value: the group digit mode if the number of digits is wrong,
// otherwise the dialling plan.
int C_GROUP_NUMBER_PARAM::GroupStatus(int value, bool report) {
  const int status = C_THREE_RANGE_BYTE_PARAM::TestValue(value, false);
  if (status == STATUS_DEPENDENT) {
    queue_field(wrong_group_digits(value, group_digits(owner_)) ? FIELD::TWO_THREE_DIGIT_GROUP_DIAL
                                                          : FIELD::NETWORK_DIALLING_PLAN,
          report);
  }
  return status;
}

int C_GROUP_NUMBER_PARAM::TestValue(int value, bool report) {
  if (field_ == FIELD::HIGHEST_GROUP_NUMBER && plan(owner_) == 5) return STATUS_VALID;
  return Reported(GroupStatus(value, report), report);
}

// --- callable group limits ----------------------------------------------------------------------

C_CALLABLE_GROUP_LIMIT_PARAM::C_CALLABLE_GROUP_LIMIT_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max,
                                                           int lo2, int hi2, int lo3, int hi3, int step,
                                                           unsigned mask)
    : C_GROUP_NUMBER_PARAM(owner, field, min, max, lo2, hi2, lo3, hi3, step, mask), position_(-1) {
  // Place 8 follows the eight array entries, so the highest group number closes the chain without
  // being in the array.
  if (field == FIELD::HIGHEST_GROUP_NUMBER) position_ = 8;
  for (int i = 0; i < 8; ++i) {
    if (CALLABLE_GROUP_FIELDS[i] == field) position_ = i;
  }
  KPV_CHECK(position_ >= 0, "callable group limit of another field");
}

// Turns the position into the items on either side. From version 14, position 3 (H2) has L2 at
// index 2 below it and L3 at index 4 above it; position 0 has no lower neighbour. Under plan 5 the
// link between H4 and the highest group number is cut from both ends.
C_CALLABLE_GROUP_LIMIT_PARAM::NEIGHBOURS C_CALLABLE_GROUP_LIMIT_PARAM::Neighbours() const {
  NEIGHBOURS n;
  const int p = plan(owner_);
  if (document_version(owner_) >= 14) {
    if (position_ == 8) {
      if (p != 5 && p != 6) n.lower = CALLABLE_GROUP_FIELDS[7];
      return n;
    }
    if (position_ > 0) n.lower = CALLABLE_GROUP_FIELDS[position_ - 1];
    if (position_ < 7) {
      n.upper = CALLABLE_GROUP_FIELDS[position_ + 1];
    } else if (p != 5) {
      n.upper = FIELD::HIGHEST_GROUP_NUMBER;
    }
    return n;
  }
  // The older layout links only the first pair and the highest group number; positions 2 to 7 get
  // no neighbours at all.
  switch (position_) {
    case 0:
      n.upper = FIELD::HIGHEST_CALLABLE_GRP_NO1;
      break;
    case 1:
      n.lower = FIELD::LOWEST_CALLABLE_GRP_NO1;
      if (p != 5) n.upper = FIELD::HIGHEST_GROUP_NUMBER;
      break;
    case 8:
      if (p != 5 && p != 6) n.lower = FIELD::HIGHEST_CALLABLE_GRP_NO1;
      break;
    default:
      break;
  }
  return n;
}

// A neighbour's value replaces the plain bound. With L1 at 92 and L2 at 97, H1 may run 92..97 from
// version 14. A neighbour that is absent leaves the plain bound in place.
void C_CALLABLE_GROUP_LIMIT_PARAM::GetRange(int& min, int& max, int& step, bool) {
  GroupRange(min, max, step);
  const NEIGHBOURS n = Neighbours();
  if (n.lower != NO_FIELD) {
    if (const C_PARAM* lower = item(owner_, n.lower)) min = lower->GetValue();
  }
  if (n.upper != NO_FIELD) {
    if (const C_PARAM* upper = item(owner_, n.upper)) max = upper->GetValue();
  }
}

int C_CALLABLE_GROUP_LIMIT_PARAM::TestValue(int value, bool report) {
  const int p = plan(owner_);
  const int v = document_version(owner_);
  if (p == 6) return STATUS_VALID;
  if (v < 14 && position_ != 0 && position_ != 1 && position_ != 8) return STATUS_VALID;

  // Called quietly because the neighbour tests below may still change the status; it is reported
  // once, at the end.
  int status = C_GROUP_NUMBER_PARAM::TestValue(value, false);
  if (status == STATUS_OUT_OF_RANGE) return Reported(status, report);

  // The quiet call above queued nothing, so a wrong digit count is named here.
  if (wrong_group_digits(value, group_digits(owner_))) queue_field(FIELD::TWO_THREE_DIGIT_GROUP_DIAL, report);
  const NEIGHBOURS n = Neighbours();
  if (n.lower != NO_FIELD) {
    const C_PARAM* lower = item(owner_, n.lower);
    if (lower && value < lower->GetValue()) {
      queue_field(n.lower, report);
      status = STATUS_DEPENDENT;
    }
  }
  bool test_upper = n.upper != NO_FIELD;
  if (position_ == 7) {
    // The highest group of the last range is compared with the highest group number only once
    // it lies above its own lower limit.
    const C_PARAM* lowest4 = item(owner_, FIELD::LOWEST_CALLABLE_GRP_NO4);
    if (lowest4 && value < lowest4->GetValue()) test_upper = false;
  }
  // Both neighbours can be queued in one test if they are crossed: with a lower one at 96 and an
  // upper one at 94, the value 95 breaks both.
  if (test_upper) {
    const C_PARAM* upper = item(owner_, n.upper);
    if (upper && value > upper->GetValue()) {
      queue_field(n.upper, report);
      status = STATUS_DEPENDENT;
    }
  }
  // Neighbours gives this item no upper field in this case, so the test above did not cover its
  // top.
  if (position_ == 1 && v < 14 && p == 5) {
    // Under plan 5 the old layout bounds the first range by the group range itself, and names
    // the highest group number as what it broke.
    int lo = 0, hi = 0, step = 1;
    GroupRange(lo, hi, step);
    if (value > hi) {
      queue_field(FIELD::HIGHEST_GROUP_NUMBER, report);
      status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}

// --- plan-6 callable group limits ---------------------------------------------------------------

C_CALLABLE_GROUP_27_PARAM::C_CALLABLE_GROUP_27_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max,
                                                     int step, unsigned mask, int initial)
    : C_WORD_PARAM(owner, field, min, max, step, mask, initial), position_(-1) {
  for (int i = 0; i < 8; ++i) {
    if (CALLABLE_GROUP_27_FIELDS[i] == field) position_ = i;
  }
  // A position of -1 would make GetRange index the array at -2.
  KPV_CHECK(position_ >= 0, "plan-6 callable group limit of another field");
}

void C_CALLABLE_GROUP_27_PARAM::GetRange(int& min, int& max, int& step, bool) {
  min = min_;
  max = max_;
  step = step_;
  const int lower_field = position_ == 0 ? FIELD::HIGHEST_UNIT_NUMB_IN_FLEET : CALLABLE_GROUP_27_FIELDS[position_ - 1];
  if (const C_PARAM* lower = item(owner_, lower_field)) {
    // The first limit must lie strictly above the fleet's units, so a highest unit of 6999 gives
    // 7000. Later limits may equal the one before, which allows a range of a single group.
    min = lower->GetValue() + (position_ == 0 ? 1 : 0);
  }
  if (position_ < 7) {
    if (const C_PARAM* upper = item(owner_, CALLABLE_GROUP_27_FIELDS[position_ + 1])) max = upper->GetValue();
  }
}

int C_CALLABLE_GROUP_27_PARAM::TestValue(int value, bool report) {
  if (plan(owner_) != 6) return STATUS_VALID;
  int status = NumericStatus(value, false);
  // Only these two results go on to the chain tests; any other status is reported as it is.
  if (status == STATUS_VALID || status == STATUS_DEPENDENT) {
    int lo = 0, hi = 0, step = 1;
    GetRange(lo, hi, step, false);
    if (value < lo) {
      queue_field(position_ == 0 ? FIELD::HIGHEST_UNIT_NUMB_IN_FLEET : CALLABLE_GROUP_27_FIELDS[position_ - 1], report);
      status = STATUS_DEPENDENT;
    }
    // The last limit has no successor, and position_ + 1 would run past the array.
    if (value > hi && position_ < 7) {
      queue_field(CALLABLE_GROUP_27_FIELDS[position_ + 1], report);
      status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}
