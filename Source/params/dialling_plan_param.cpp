/*
 * Tries a new numbering switch against the numbers that hang on it before the new value is stored.
 * Each test puts the candidate in place with a C_TRIAL_VALUE, so that the checks of other items
 * and tables, which read the switch from the working copy, judge themselves by the new value.
 * Fields that fail are queued by number and the answer is STATUS_DEPENDENT. The digit modes
 * differ: they ask the user and, on agreement, reset the numbers concerned while the new mode is
 * on trial.
 */
#include "params/dialling_plan_param.h"

#include "params/ag_list_table.h"
#include "params/five_digit_lookup_table.h"
#include "params/numbering_support.h"
#include "params/own_group_numbers_table.h"
#include "params/status.h"
#include "params/unit_number_param.h"
#include "records/codeplug.h"

using namespace NUMBERING;

namespace {
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Asks an item of the working copy whether its value still passes; queues it when it does not.
bool still_passes(const CODEPLUG_CONTEXT* owner, int field, bool report) {
  // An item that is not there counts as passing, so a missing part of the document does not block
  // the change.
  C_PARAM* p = item(owner, field);
  if (!p || p->Check(false)) return true;
  queue_field(field, report);
  return false;
}

// Asks the prefix, fleet and group columns of the group tables whether their cells still pass,
// queueing the column of each that fails. Answers whether all passed.
bool group_tables_pass(const CODEPLUG_CONTEXT* owner, bool report, bool with_prefixes) {
  bool ok = true;
  if (C_OWN_GROUP_NUMBERS_TABLE* own = own_groups(owner); rows(own) > 0) {
    struct {
      int column, field;
    } const columns[] = {{C_OWN_GROUP_NUMBERS_TABLE::PREFIX, FIELD::OWN_GROUP_PREFIX},
                         {C_OWN_GROUP_NUMBERS_TABLE::FLEET, FIELD::OWN_GROUP_FLEET},
                         {C_OWN_GROUP_NUMBERS_TABLE::GROUP, FIELD::OWN_GROUP_GROUP}};
    for (const auto& c : columns) {
      // Block sizes are tested without the prefixes, a dialling plan with them.
      if (!with_prefixes && c.column == C_OWN_GROUP_NUMBERS_TABLE::PREFIX) continue;
      if (!own->CheckStoredColumn(c.column)) {
        queue_field(c.field, report);
        ok = false;
      }
    }
  }
  return ok;
}

// The tables of the working copies of both documents, for the resets a digit mode change makes.
template <class T>
void for_both_documents(T* (*table_of)(const CODEPLUG_CONTEXT*), void (*apply)(T&)) {
  T* edit = table_of(&edit_codeplug.context);
  // The two pointers may name the same table; the comparison keeps the change from being applied
  // to it twice.
  T* reference = table_of(&reference_codeplug.context);
  if (edit) apply(*edit);
  if (reference && reference != edit) apply(*reference);
}

void fix_routing_codes(const CODEPLUG_CONTEXT* owner) {
  if (plan(owner) != 1) return;
  for_both_documents<C_FIVE_DIGIT_LOOKUP_TABLE>(
      five_digit, [](C_FIVE_DIGIT_LOOKUP_TABLE& t) { t.FixAllRoutingCodes(C_FIVE_DIGIT_LOOKUP_TABLE::ROUTING_CODE_COLUMN); });
}
}  // namespace

// --- NETWORK_DIALLING_PLAN ----------------------------------------------------------------------

int C_DIALLING_PLAN_PARAM::TestValue(int value, bool report) {
  // The plain range and step test comes first, so a plan that is no valid number is never put on
  // trial.
  int status = NumericStatus(value, false);
  if (status != STATUS_VALID) return Reported(status, report);

  // Failures are gathered instead of returned at once, so that one attempt names every field in
  // the way.
  bool failed = false;
  {
    C_TRIAL_VALUE trial(*this, value);
    if (value == 5) {
      // Plan 5 needs L <= M <= S. When the user makes the change, a size that breaks the order is
      // set to the lowest value its neighbours allow, so that the next attempt can succeed; a
      // quiet test only finds the sizes.
      for (int field : {FIELD::BLOCK_L_SIZE, FIELD::BLOCK_M_SIZE, FIELD::BLOCK_S_SIZE}) {
        // Order matters when the user makes the change: a size reset here is already in place when
        // the next one is checked against it. With L 4, M 3 and S 6, L fails because its upper
        // limit is M; once L is lowered, M is no longer below it. The plan is still refused this
        // time, since failed stays set.
        C_PARAM* size = item(owner_, field);
        if (!size || size->Check(false)) continue;
        queue_field(field, report);
        if (report) size->SetDefault();
        failed = true;
      }
    }
    if (personality_loaded(owner_)) {
      for (int field : {FIELD::OWN_UNIT_NUMBER, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, FIELD::OWN_FLEET_GROUP_NUMBER,
                        FIELD::LOWEST_CALLABLE_UNIT_NUMBER, FIELD::HIGHEST_CALLABLE_UNIT_NUMB,
                        FIELD::TWO_THREE_DIGIT_INDIV_DIAL, FIELD::TWO_THREE_DIGIT_GROUP_DIAL}) {
        if (!still_passes(owner_, field, report)) failed = true;
      }
      if (!group_tables_pass(owner_, report, true)) failed = true;
      if (C_AG_LIST_TABLE* ag = ag_list(owner_); rows(ag) > 0) {
        for (int column : {2, 1}) {
          if (!ag->CheckColumn(column, false)) {
            queue_field(ag->GetColumnField(column), report);
            failed = true;
          }
        }
      }
      // The fleet type is tested for plan 4 alone; other plans leave it out.
      if (value == 4 && !still_passes(owner_, FIELD::ANN_FLEET_TYPE, report)) failed = true;
    }
  }
  return Reported(failed ? STATUS_DEPENDENT : STATUS_VALID, report);
}

// --- digit modes --------------------------------------------------------------------------------

void C_DIAL_DIGITS_PARAM::GetRange(int& min, int& max, int& step, bool) {
  if (plan(owner_) == 5) {
    min = max = step = 1;  // plan 5 numbers have three digits
  } else {
    min = min_;
    max = max_;
    step = step_;
  }
}

int C_DIAL_DIGITS_PARAM::TestValue(int value, bool report) {
  // Two refusals are told apart. A value outside the item's own limits is out of range; one inside
  // them that the current plan rules out is dependent. With limits 0 to 1 under plan 5, 2 is out
  // of range and 0 is dependent.
  if (!in(value, min_, max_)) return Reported(STATUS_OUT_OF_RANGE, report);
  int lo = 0, hi = 0, step = 1;
  GetRange(lo, hi, step, false);
  if (!in(value, lo, hi) || !on_step(value, lo, step)) return Reported(STATUS_DEPENDENT, report);
  const int current = GetValue();
  // Keeping the current mode must not raise the question, or the numbers would be reset for no
  // change.
  if (value == current) return Reported(STATUS_VALID, report);

  // A new mode changes the length of the numbers of its kind: ask the user, listing them.
  QueueDependents(true, report);
  // A quiet test answers that a confirmation is needed, without asking and without touching any
  // number.
  if (!report) return STATUS_CONFIRM;
  // When the user declines, this status refuses the value before anything has been reset.
  if (report_field_status(STATUS_CONFIRM, GetField()) == 0) return STATUS_OUT_OF_RANGE;
  {
    C_TRIAL_VALUE trial(*this, value);  // the resets read the new mode
    ResetDependents();
  }
  return STATUS_CONFIRM;  // agreed: the caller stores the new mode
}

void C_INDIV_DIAL_DIGITS_PARAM::QueueDependents(bool changed, bool report) {
  if (changed) {
    for (int field : {FIELD::OWN_UNIT_NUMBER, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, FIELD::LOWEST_CALLABLE_UNIT_NUMBER,
                      FIELD::HIGHEST_CALLABLE_UNIT_NUMB}) {
      queue_field(field, report);
    }
  }
  // Routing codes depend on the digit modes under plan 1 only, the same condition
  // fix_routing_codes tests.
  if (plan(owner_) == 1) queue_field(FIELD::ROUTING_CODE, report);
}

void C_INDIV_DIAL_DIGITS_PARAM::ResetDependents() {
  for (int field : {FIELD::OWN_UNIT_NUMBER, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, FIELD::LOWEST_CALLABLE_UNIT_NUMBER,
                    FIELD::HIGHEST_CALLABLE_UNIT_NUMB}) {
    set_default(owner_, field);
  }
  fix_routing_codes(owner_);
}

void C_GROUP_DIAL_DIGITS_PARAM::QueueDependents(bool changed, bool report) {
  if (changed) {
    for (int field : CALLABLE_GROUP_FIELDS) queue_field(field, report);
    queue_field(FIELD::HIGHEST_GROUP_NUMBER, report);
  }
  if (rows(own_groups(owner_)) > 0) queue_field(FIELD::OWN_GROUP_GROUP, report);
  if (C_AG_LIST_TABLE* ag = ag_list(owner_); rows(ag) > 0) queue_field(ag->GetColumnField(3), report);
  if (plan(owner_) == 1 && rows(five_digit(owner_)) > 0) queue_field(FIELD::ROUTING_CODE, report);
}

void C_GROUP_DIAL_DIGITS_PARAM::ResetDependents() {
  for (int field : CALLABLE_GROUP_FIELDS) set_default(owner_, field);
  set_default(owner_, FIELD::HIGHEST_GROUP_NUMBER);
  // The single items above are reset through this owner, while the table columns are reset in both
  // the edited and the reference document.
  for_both_documents<C_OWN_GROUP_NUMBERS_TABLE>(
      own_groups, [](C_OWN_GROUP_NUMBERS_TABLE& t) { t.DefaultColumn(C_OWN_GROUP_NUMBERS_TABLE::GROUP); });
  for_both_documents<C_AG_LIST_TABLE>(ag_list, [](C_AG_LIST_TABLE& t) { t.DefaultColumn(3); });
  fix_routing_codes(owner_);
}

// --- block sizes --------------------------------------------------------------------------------

void C_BLOCK_SIZE_PARAM::GetRange(int& min, int& max, int& step, bool report) {
  step = 1;
  min = min_;
  max = max_;
  // Without the network part there are no neighbours to compare with, so the item's own limits
  // stand.
  if (!network_loaded(owner_)) return;
  switch (field_) {
    case FIELD::BLOCK_L_SIZE:
      max = block_m(owner_);
      queue_field(FIELD::BLOCK_M_SIZE, report);
      break;
    case FIELD::BLOCK_M_SIZE:
      min = block_l(owner_);
      max = block_s(owner_);
      queue_field(FIELD::BLOCK_L_SIZE, report);
      break;
    case FIELD::BLOCK_S_SIZE:
      min = block_m(owner_);
      queue_field(FIELD::BLOCK_M_SIZE, report);
      break;
    default:
      break;
  }
}

int C_BLOCK_SIZE_PARAM::TestValue(int value, bool report) {
  // The candidate is held until the method returns, so the group table checks further down see the
  // new size.
  C_TRIAL_VALUE trial(*this, value);
  if (!in(value, min_, max_)) return Reported(STATUS_OUT_OF_RANGE, report);
  int lo = 0, hi = 0, step = 1;
  GetRange(lo, hi, step, false);
  if (!in(value, lo, hi)) {
    // name the neighbour the value broke
    if (value < lo) queue_field(field_ == FIELD::BLOCK_M_SIZE ? FIELD::BLOCK_L_SIZE : FIELD::BLOCK_M_SIZE, report);
    if (value > hi) queue_field(field_ == FIELD::BLOCK_M_SIZE ? FIELD::BLOCK_S_SIZE : FIELD::BLOCK_M_SIZE, report);
    return Reported(STATUS_DEPENDENT, report);
  }
  if (!on_step(value, lo, step)) return Reported(STATUS_OUT_OF_RANGE, report);

  int status = STATUS_VALID;
  // Reached only once the order of the sizes holds; both tables are then checked, even after a
  // first failure, so that all columns the size breaks are queued.
  if (C_AG_LIST_TABLE* ag = ag_list(owner_); rows(ag) > 0) {
    for (int column : {2, 3}) {
      if (!ag->CheckColumn(column, false)) {
        queue_field(ag->GetColumnField(column), report);
        status = STATUS_DEPENDENT;
      }
    }
  }
  if (!group_tables_pass(owner_, report, false)) status = STATUS_DEPENDENT;
  return Reported(status, report);
}

// --- CALL_IN_ABSENCE_ENABLE ---------------------------------------------------------------------

int C_CALL_IN_ABSENCE_PARAM::TestValue(int value, bool report) {
  C_TRIAL_VALUE trial(*this, value);
  return Reported(NumericStatus(value, false), report);
}
