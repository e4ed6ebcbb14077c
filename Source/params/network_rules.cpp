/*
 * Judges values of the network items against the other fields of the same trunked working copy.
 * Most tests apply the item's fixed limits first and then the limits that other fields leave. Some
 * then put the value in place on trial and check the items that depend on it. A breach of the
 * fixed limits is out of range, while a conflict with other fields is dependent. The fields behind
 * a conflict are generally queued before the status goes through Reported.
 */
#include "params/network_rules.h"

#include <algorithm>

#include "params/error_list.h"
#include "params/rule_support.h"
#include "params/status.h"

namespace {

bool in_range(int value, int lo, int hi) { return value >= lo && value <= hi; }

}  // namespace

bool network_type_defined(int type) { return type == NETWORK_TYPE_FIRST_RANGE || type == NETWORK_TYPE_SECOND_RANGE; }

// For an undefined type the result spans both ranges and the gap between them: ranges 1 to 5 and
// 10 to 20 give 1 to 20. Callers that judge a value must therefore also ask network_type_defined.
void network_type_range(int type, int min, int max, int lo2, int hi2, int& lo, int& hi) {
  if (type == NETWORK_TYPE_FIRST_RANGE) {
    lo = min;
    hi = max;
  } else if (type == NETWORK_TYPE_SECOND_RANGE) {
    lo = lo2;
    hi = hi2;
  } else {
    lo = std::min(min, lo2);
    hi = std::max(max, hi2);
  }
}

bool access_identities_pass(const CODEPLUG_CONTEXT* owner, bool report) {
  C_TABLE_PARAM* access = trunked_table(owner, FIELD::ACCESS_AUTHORISATION);
  // With no list or an empty one there is no identity to break, so the value passes.
  if (!access || access->GetRowCount() == 0) return true;
  bool ok;
  {
    // The guard covers the column check alone and ends before the column's field is queued below.
    C_ERROR_LIST_QUIET quiet;
    ok = access->CheckColumn(2, false) == 1;
  }
  if (!ok) queue_field(access->GetColumnField(2), report);
  return ok;
}

// --- network type -------------------------------------------------------------------------------

int C_NETWORK_TYPE_PARAM::TestValue(int value, bool report) {
  if (!in_range(value, min_, max_)) return Reported(STATUS_OUT_OF_RANGE, report);
  int lo = min_, hi = max_, step = step_;
  GetRange(lo, hi, step, report);
  int status = STATUS_VALID;
  if (!in_range(value, lo, hi) || !on_step(value, lo, step)) {
    status = STATUS_DEPENDENT;
  } else {
    // The dependent items read the network type from the working copy, so the trial must last
    // through all their checks. Without it they would be judged under the old type.
    C_TRIAL_VALUE trial(*this, value);
    // The loop does not stop at the first failure, so each item that the new type would invalidate
    // is queued.
    for (int field : {FIELD::HOME_ZONE, FIELD::NETWORK_OPERATOR_ID_H, FIELD::LENGTH_OF_AREA, FIELD::LENGTH_OF_ZONE}) {
      C_PARAM* item = trunked_item(owner_, field);
      if (item && !item->Check(false)) {
        queue_field(field, report);
        status = STATUS_DEPENDENT;
      }
    }
    if (!access_identities_pass(owner_, report)) status = STATUS_DEPENDENT;
  }
  return Reported(status, report);
}

// --- items whose range follows the network type -------------------------------------------------

C_NETWORK_TYPE_RANGE_PARAM::C_NETWORK_TYPE_RANGE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2,
                                                       int hi2, int step, unsigned mask)
    : C_TWO_RANGE_BYTE_PARAM(owner, field, min, max, lo2, hi2, step, mask) {}

int C_NETWORK_TYPE_RANGE_PARAM::NetworkType() const {
  return trunked_value(owner_, FIELD::NETWORK_TYPE, NETWORK_TYPE_FIRST_RANGE);
}

void C_NETWORK_TYPE_RANGE_PARAM::GetRange(int& min, int& max, int& step, bool) {
  network_type_range(NetworkType(), min_, max_, lo2_, hi2_, min, max);
  step = step_;
}

int C_NETWORK_TYPE_RANGE_PARAM::RangeStatus(int value, bool report) {
  // A value in neither range is wrong under every type. A value that fits only the other type's
  // range is dependent instead: with ranges 1 to 5 and 10 to 20 under type 0, 7 is out of range
  // and 3 is dependent.
  if (!in_range(value, min_, max_) && !in_range(value, lo2_, hi2_)) return STATUS_OUT_OF_RANGE;
  int lo = min_, hi = max_, step = step_;
  GetRange(lo, hi, step, report);
  // The type is tested on its own because GetRange answers the widest range for an undefined one,
  // which would let values through. Steps count from the low end of the range in force.
  if (!network_type_defined(NetworkType()) || !in_range(value, lo, hi) || !on_step(value, lo, step)) {
    queue_field(FIELD::NETWORK_TYPE, report);
    return STATUS_DEPENDENT;
  }
  return STATUS_VALID;
}

int C_NETWORK_TYPE_RANGE_PARAM::TestValue(int value, bool report) {
  return Reported(RangeStatus(value, report), report);
}

int C_AREA_ZONE_LENGTH_PARAM::TestValue(int value, bool report) {
  int status;
  // This is stricter than RangeStatus: a value outside min_ to max_ is refused even if it lies in
  // the second range.
  if (!in_range(value, min_, max_)) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    status = RangeStatus(value, report);
    if (status == STATUS_VALID) {
      // The identities are checked with the new length in place, and only once the length itself
      // has passed.
      C_TRIAL_VALUE trial(*this, value);
      if (!access_identities_pass(owner_, report)) status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}

// --- home zone ----------------------------------------------------------------------------------

int C_HOME_ZONE_PARAM::HomeType(bool report) const {
  // Below version 6 the document's own network type decides; from version 6 on it is the type in
  // the home network's row of the list. The supplying fields are queued before it is known whether
  // the value passes.
  if (document_version(owner_) < 6) {
    queue_field(FIELD::NETWORK_TYPE, report);
    return trunked_value(owner_, FIELD::NETWORK_TYPE, NETWORK_TYPE_FIRST_RANGE);
  }
  const int home = trunked_value(owner_, FIELD::HOME_NETWORK, 0);
  queue_field(FIELD::HOME_NETWORK, report);
  C_TABLE_PARAM* networks = trunked_table(owner_, FIELD::NETWORK_PROGRAMMER_DATA);
  const int rows = networks ? networks->GetRowCount() : 0;
  // An empty list, or a home network that names no row of it, leaves the first range.
  if (rows == 0 || home < 0 || home >= rows) return NETWORK_TYPE_FIRST_RANGE;
  // Column 0 of the network list holds the type.
  queue_field(networks->GetColumnField(0), report);
  return networks->GetCellValue(home, 0);
}

void C_HOME_ZONE_PARAM::GetRange(int& min, int& max, int& step, bool report) {
  network_type_range(HomeType(report), min_, max_, lo2_, hi2_, min, max);
  step = step_;
}

int C_HOME_ZONE_PARAM::TestValue(int value, bool report) {
  int status;
  const int home = trunked_value(owner_, FIELD::HOME_NETWORK, 0);
  // The home network must name an existing row: with three rows, 0 to 2 pass and 3 is dependent.
  // With no rows, 0 is still accepted, and from version 6 HomeType then answers the first range.
  const int rows = trunked_rows(owner_, FIELD::NETWORK_PROGRAMMER_DATA);
  if (!in_range(value, min_, max_)) {
    status = STATUS_OUT_OF_RANGE;
  } else if (home > rows || (home == rows && rows > 0)) {
    queue_field(FIELD::HOME_NETWORK, report);
    status = STATUS_DEPENDENT;
  } else {
    const int type = HomeType(report);
    int lo = min_, hi = max_;
    network_type_range(type, min_, max_, lo2_, hi2_, lo, hi);
    // A value off the step is out of range here, not dependent as in RangeStatus.
    if (!network_type_defined(type) || !in_range(value, lo, hi)) {
      status = STATUS_DEPENDENT;
    } else {
      status = on_step(value, lo, step_) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
    }
  }
  return Reported(status, report);
}

// --- network indexes ----------------------------------------------------------------------------

C_NETWORK_INDEX_PARAM::C_NETWORK_INDEX_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step,
                                             unsigned mask)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, START_AT_MIN) {}

void C_NETWORK_INDEX_PARAM::GetRange(int& min, int& max, int& step, bool report) {
  min = min_;
  max = max_;
  step = step_;
  if (document_version(owner_) >= 6) {
    const int rows = trunked_rows(owner_, FIELD::NETWORK_PROGRAMMER_DATA);
    // The row count replaces the fixed maximum: four rows allow 0 to 3, and an empty list allows
    // only 0.
    max = rows > 0 ? rows - 1 : 0;
    queue_field(FIELD::NETWORK_DATA_CC, report);
  }
}

int C_NETWORK_INDEX_PARAM::TestValue(int value, bool report) {
  // The fixed limits come first, so an index above max_ is refused even when the list has that
  // many rows.
  if (!in_range(value, min_, max_)) return Reported(STATUS_OUT_OF_RANGE, report);
  int lo = min_, hi = max_, step = step_;
  GetRange(lo, hi, step, report);
  int status;
  if (!in_range(value, lo, hi)) {
    status = STATUS_DEPENDENT;
  } else {
    status = on_step(value, lo, step) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
  }
  return Reported(status, report);
}

// --- channel limits -----------------------------------------------------------------------------

int C_SYSTEM_CHANNEL_PARAM::Partner(int field, int fallback) const { return trunked_value(owner_, field, fallback); }

int C_SYSTEM_CHANNEL_PARAM::TestValue(int value, bool report) {
  if (!in_range(value, min_, max_)) return Reported(STATUS_OUT_OF_RANGE, report);
  int status = STATUS_VALID;
  int lo = min_, hi = max_, step = step_;
  // GetRange and the two supplier methods are virtual: the derived limit decides which bound comes
  // from its partner and which field is named when that bound is passed.
  GetRange(lo, hi, step, false);
  if (value < lo) {
    queue_field(LowerSupplier(), report);
    status = STATUS_DEPENDENT;
  }
  // Equal limits are allowed: with a highest channel of 500, a lowest channel of 500 passes this
  // test and 501 is dependent.
  if (value > hi) {
    queue_field(UpperSupplier(), report);
    status = STATUS_DEPENDENT;
  }
  // The channel list is checked even after a failed limit, so both conflicts can be queued in one
  // test.
  C_TABLE_PARAM* channels = trunked_table(owner_, FIELD::CONTROL_CHANNEL_LIST);
  if (channels && channels->GetRowCount() > 0) {
    bool ok;
    {
      // The trial puts the new limit in place for the column check; otherwise the channels would
      // be judged against the old limit.
      C_TRIAL_VALUE trial(*this, value);
      C_ERROR_LIST_QUIET quiet;
      ok = channels->CheckColumn(2, false) == 1;
    }
    if (!ok) {
      queue_field(channels->GetColumnField(2), report);
      status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}

// --- preferential hunt --------------------------------------------------------------------------

C_PREFERENTIAL_HUNT_PARAM::C_PREFERENTIAL_HUNT_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step,
                                                     unsigned mask)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, START_AT_MIN) {}

int C_PREFERENTIAL_HUNT_PARAM::TestValue(int value, bool report) {
  // Values other than 0, 1 and 2 match no branch and keep this status.
  int status = STATUS_OUT_OF_RANGE;
  if (value == 0) {
    status = STATUS_VALID;
  } else if (value == 1) {
    // A home control channel is needed.
    C_TABLE_PARAM* channels = trunked_table(owner_, FIELD::CONTROL_CHANNEL_LIST);
    const int rows = channels ? channels->GetRowCount() : 0;
    status = STATUS_DEPENDENT;
    for (int r = 0; r < rows; ++r) {
      // One row with 1 in column 1 is enough, and later rows cannot undo it.
      if (channels->GetCellValue(r, 1) == 1) status = STATUS_VALID;
    }
    if (status != STATUS_VALID && rows > 0) queue_field(channels->GetColumnField(1), report);
  } else if (value == 2) {
    // A preferential network entry is needed.
    if (trunked_rows(owner_, FIELD::PREFERENTIAL_NDD) > 0) {
      status = STATUS_VALID;
    } else {
      queue_field(FIELD::PREFERENTIAL_NDD, report);
      status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}

// --- inverted bit -------------------------------------------------------------------------------

C_INVERTED_BIT_PARAM::C_INVERTED_BIT_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step,
                                           unsigned mask)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, START_AT_MIN) {}
