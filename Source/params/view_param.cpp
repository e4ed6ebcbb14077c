/*
 * Shows the stored trunked identity in another numbering: fleet type, fleet number, mini-fleet
 * number, prefix and unit numbers. The views keep no value of their own; reads are computed from
 * the stored items and writes go back to them. Much hangs on AnnFleetType, which recognises a type
 * only from an exact set of unit limit, group limit and digit modes, so setting a fleet number
 * writes that whole set along with both fleet codes. Because reads follow the stored items at
 * once, a setter must read what it wants to keep before it writes.
 */
#include "params/view_param.h"

#include "params/consistency.h"
#include "params/mpt1327_identity.h"
#include "params/numbering_support.h"
#include "params/status.h"

using namespace NUMBERING;

namespace {
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

int reported(int status, int field, bool report) {
  if (report) report_field_status(status, field);
  return status;
}

// An item the owner does not have is skipped silently.
void set_item(const CODEPLUG_CONTEXT* owner, int field, int v) {
  if (C_PARAM* p = item(owner, field)) p->SetValue(v);
}
}  // namespace

// --- C_VIEW_PARAM -------------------------------------------------------------------------------

bool C_VIEW_PARAM::Check(bool report) { return TestValue(GetValue(), report) == STATUS_VALID; }

// The default is the bottom of the range as it stands now, so whatever decides that range must be
// set beforehand.
void C_VIEW_PARAM::SetDefault() {
  int lo = 0, hi = 0, step = 1;
  GetRange(lo, hi, step, false);
  SetValue(lo);
}

void C_VIEW_PARAM::CopyFrom(const C_PARAM& other) { SetValue(other.GetValue()); }
void C_VIEW_PARAM::Decode(C_CURSOR&) { KPV_UNREACHABLE("a view item has no image bytes"); }
void C_VIEW_PARAM::Encode(C_CURSOR&) { KPV_UNREACHABLE("a view item has no image bytes"); }
void C_VIEW_PARAM::Clear() { KPV_UNREACHABLE("a view item has no value of its own"); }
int C_VIEW_PARAM::GetImageSize(bool) const { KPV_UNREACHABLE("a view item has no image bytes"); }

// All four values must match; changing just one of them, for example a highest unit of 88 instead
// of 89, gives 0, no type.
int C_VIEW_PARAM::AnnFleetType() const {
  const int unit = trunked_value(owner_, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, 0);
  const int group = trunked_value(owner_, FIELD::HIGHEST_GROUP_NUMBER, 0);
  const int di = individual_digits(owner_), dg = group_digits(owner_);
  if (unit == 899 && group == 998 && di == 1 && dg == 1) return 3;
  if (unit == 89 && group == 99 && di == 0 && dg == 0) return 2;
  if (unit == 41 && group == 93 && di == 0 && dg == 0) return 1;
  return 0;
}

// Classifies a candidate fleet number by FPP, MEP and the individual digit mode. In two-digit mode
// with FPP 2 and MEP 3, fleets 20..69 are type 2, 70..99 type 1, and 0..19 have none. In
// three-digit mode fleet 0 is type 3 even when FPP is 0.
int C_VIEW_PARAM::FleetTypeOfNumber(int fleet) const {
  const int fpp = trunked_value(owner_, FIELD::FPP, 0);
  const int mep = trunked_value(owner_, FIELD::MEP, 0);
  if (individual_digits(owner_) == 1) return (fleet == 0 || (1 <= fleet && fleet < fpp)) ? 3 : 0;
  if (10 * fpp <= fleet && fleet <= 99 - 10 * mep) return 2;
  if (100 - 10 * mep <= fleet && fleet <= 99) return 1;
  return 0;
}

int C_VIEW_PARAM::IndividualCode() const {
  return static_cast<int>(MPT1327::fleet_code(trunked_value(owner_, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, 2000)));
}
int C_VIEW_PARAM::GroupCode() const {
  return static_cast<int>(MPT1327::fleet_code(trunked_value(owner_, FIELD::OWN_FLEET_GROUP_NUMBER, 2000)));
}
void C_VIEW_PARAM::SetIndividualCode(int code) {
  set_item(owner_, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, static_cast<int>(MPT1327::fleet_of_code(code)));
}
void C_VIEW_PARAM::SetGroupCode(int code) {
  set_item(owner_, FIELD::OWN_FLEET_GROUP_NUMBER, static_cast<int>(MPT1327::fleet_of_code(code)));
}

int C_VIEW_PARAM::AnnFleetNumber() const {
  const int i = IndividualCode(), g = GroupCode();
  switch (AnnFleetType()) {
    case 1:
      // The weights 11 and 2 cancel the mini-fleet's share of the two codes. Codes i = 5602 and g
      // = 5670 give 50400 / 720 = 70.
      return (11 * g - 2 * i - 766) / 720;
    case 2:
      // Whole division drops the place within the fleet's 80 codes: 1602 gives 1600 / 80 = 20.
      return (i - 2) / 80;
    case 3:
      return (i - 2) / 800;
    default:
      return 0;
  }
}

int C_VIEW_PARAM::AnnMiniFleetNumber() const {
  // The difference of the codes grows by 18 for each mini-fleet: 5602 - 5670 + 194 = 126, which
  // gives 7. Types other than 1 answer a fixed 7.
  return AnnFleetType() == 1 ? (IndividualCode() - GroupCode() + 194) / 18 : 7;
}

int C_VIEW_PARAM::RangeStatus(int value, int lo, int hi, bool report) const {
  return reported(in(value, lo, hi) ? STATUS_VALID : STATUS_OUT_OF_RANGE, field_, report);
}

// --- ANN_OWN_NO_PREFIX --------------------------------------------------------------------------

int C_ANN_OWN_NO_PREFIX_PARAM::GetValue() const {
  return static_cast<int>(MPT1327::prefix_of(trunked_value(owner_, FIELD::OWN_PREFIX, 200)));
}
void C_ANN_OWN_NO_PREFIX_PARAM::SetValue(int v) {
  set_item(owner_, FIELD::OWN_PREFIX, static_cast<int>(MPT1327::prefix_value(v)));
}

// --- ANN_FLEET_TYPE -----------------------------------------------------------------------------

int C_ANN_FLEET_TYPE_PARAM::GetValue() const { return AnnFleetType(); }
void C_ANN_FLEET_TYPE_PARAM::SetValue(int) {}  // derived from the stored numbers
bool C_ANN_FLEET_TYPE_PARAM::Check(bool) { return AnnFleetType() != 0; }

// The candidate is a fleet number, not a type: it passes if it would belong to some type. Check
// instead judges the stored numbers.
int C_ANN_FLEET_TYPE_PARAM::TestValue(int v, bool) {
  return FleetTypeOfNumber(v) != 0 ? STATUS_VALID : STATUS_OUT_OF_RANGE;
}

int C_ANN_FLEET_TYPE_PARAM::CheckItem(bool report) { return Check(report) ? STATUS_VALID : STATUS_OUT_OF_RANGE; }

// --- ANN_OWN_FLEET_NUMBER -----------------------------------------------------------------------

int C_ANN_OWN_FLEET_NUMBER_PARAM::GetValue() const { return AnnFleetNumber(); }

void C_ANN_OWN_FLEET_NUMBER_PARAM::SetValue(int f) {
  const int type = FleetTypeOfNumber(f);
  if (type == 0) return;  // a fleet number of no type has no numbers (its test refuses it)
  // Read before the codes are written, since it is derived from them.
  const int m = AnnMiniFleetNumber();
  SetIndividualCode(MPT1327::announced_individual_code(type, f, m));
  SetGroupCode(MPT1327::announced_group_code(type, f, m));
  int unit = 0, group = 0, digits = 0;
  // These sets must stay equal to those AnnFleetType compares with, or the fleet just set would
  // read back as having no type.
  switch (type) {
    case 1:
      unit = 41, group = 93, digits = 0;
      break;
    case 2:
      unit = 89, group = 99, digits = 0;
      break;
    default:
      unit = 899, group = 998, digits = 1;
      break;
  }
  set_item(owner_, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, unit);
  // the digit modes first, so that the highest group number is held for its new digit mode
  set_item(owner_, FIELD::TWO_THREE_DIGIT_INDIV_DIAL, digits);
  set_item(owner_, FIELD::TWO_THREE_DIGIT_GROUP_DIAL, digits);
  // In three-digit mode 998 is held as 98.
  set_item(owner_, FIELD::HIGHEST_GROUP_NUMBER, group);
}

int C_ANN_OWN_FLEET_NUMBER_PARAM::TestValue(int f, bool report) {
  const int c = FleetTypeOfNumber(f);
  const int d = AnnFleetType();
  if (c == 0) return reported(STATUS_OUT_OF_RANGE, field_, report);
  // Confirmation is needed for a change to or from type 3 and from type 2 to type 1. Going from
  // type 1 to 2 only widens the units from 20..41 to 20..89, so it passes at once.
  if (c == d || !(c == 3 || d == 3 || (d == 2 && c == 1))) return reported(STATUS_VALID, field_, report);

  // The new fleet type narrows or moves the unit numbers: they are reset once the user agrees.
  queue_field(FIELD::ANN_OWN_INDV_UNIT_NUMBER, report);
  queue_field(FIELD::ANN_LOWEST_CALLABLE_UNIT, report);
  queue_field(FIELD::ANN_HIGHEST_CALLABLE_UNIT, report);
  // A quiet test stops here with nothing stored.
  if (!report) return STATUS_CONFIRM;
  if (report_field_status(STATUS_CONFIRM, field_) == 0) return STATUS_OUT_OF_RANGE;
  // Stored before the defaults are set, because the unit ranges follow the fleet type. The lowest
  // callable unit then comes before the highest, whose range starts at it.
  SetValue(f);
  for (int view : {FIELD::ANN_OWN_INDV_UNIT_NUMBER, FIELD::ANN_LOWEST_CALLABLE_UNIT,
                   FIELD::ANN_HIGHEST_CALLABLE_UNIT}) {
    set_default(owner_, view);
  }
  return STATUS_VALID;
}

// --- ANN_MINI_FLEET_NUMBER ----------------------------------------------------------------------

int C_ANN_MINI_FLEET_NUMBER_PARAM::GetValue() const { return AnnMiniFleetNumber(); }

void C_ANN_MINI_FLEET_NUMBER_PARAM::SetValue(int m) {
  // Taken before either code changes, because the fleet number is computed from both.
  const int f = AnnFleetNumber();
  SetIndividualCode(MPT1327::announced_individual_code(1, f, m));
  SetGroupCode(MPT1327::announced_group_code(1, f, m));
}

// --- unit views ---------------------------------------------------------------------------------

C_ANN_UNIT_NUMBER_PARAM::C_ANN_UNIT_NUMBER_PARAM(CODEPLUG_CONTEXT* owner, int field)
    : C_VIEW_PARAM(owner, field), unit_field_(NO_FIELD) {
  switch (field) {
    case FIELD::ANN_OWN_INDV_UNIT_NUMBER:
      unit_field_ = FIELD::OWN_UNIT_NUMBER;
      break;
    case FIELD::ANN_LOWEST_CALLABLE_UNIT:
      unit_field_ = FIELD::LOWEST_CALLABLE_UNIT_NUMBER;
      break;
    case FIELD::ANN_HIGHEST_CALLABLE_UNIT:
      unit_field_ = FIELD::HIGHEST_CALLABLE_UNIT_NUMB;
      break;
    default:
      KPV_UNREACHABLE("unit view of another field");
  }
}

int C_ANN_UNIT_NUMBER_PARAM::GetValue() const { return trunked_value(owner_, unit_field_, 0); }
void C_ANN_UNIT_NUMBER_PARAM::SetValue(int v) { set_item(owner_, unit_field_, v); }

void C_ANN_UNIT_NUMBER_PARAM::GetRange(int& min, int& max, int& step, bool) {
  step = -1;
  // The pairs stand for types 1, 2 and 3, with the same tops that AnnFleetType looks for.
  range_by_fleet_type(AnnFleetType(), {{20, 41}, {20, 89}, {200, 899}}, min, max);
  if (field_ == FIELD::ANN_HIGHEST_CALLABLE_UNIT) {
    if (const C_PARAM* lowest = item(owner_, FIELD::LOWEST_CALLABLE_UNIT_NUMBER)) min = lowest->GetValue();
  } else if (field_ == FIELD::ANN_LOWEST_CALLABLE_UNIT) {
    if (const C_PARAM* highest = item(owner_, FIELD::HIGHEST_CALLABLE_UNIT_NUMB)) max = highest->GetValue();
  }
}

int C_ANN_UNIT_NUMBER_PARAM::TestValue(int v, bool report) {
  // Outside 20..899 no fleet type could admit the value, so no other field is blamed.
  if (!in(v, 20, 899)) return reported(STATUS_OUT_OF_RANGE, field_, report);
  int lo = 0, hi = 0, step = -1;
  GetRange(lo, hi, step, false);
  if (in(v, lo, hi)) return reported(STATUS_VALID, field_, report);
  // With type 2, a unit of 150 blames the fleet number. A highest callable unit of 25 against a
  // lowest of 30 blames the lowest instead.
  int broken = FIELD::ANN_OWN_FLEET_NUMBER;  // the fleet type sets the range
  if (field_ == FIELD::ANN_HIGHEST_CALLABLE_UNIT && v < lo) broken = FIELD::LOWEST_CALLABLE_UNIT_NUMBER;
  if (field_ == FIELD::ANN_LOWEST_CALLABLE_UNIT && v > hi) broken = FIELD::HIGHEST_CALLABLE_UNIT_NUMB;
  queue_field(broken, report);
  return reported(STATUS_DEPENDENT, field_, report);
}
