/*
 * Converts and limits numbering cells according to the dialling plan and the digit modes. Those
 * settings are read on each call and not kept in the cell, so a changed switch takes effect
 * without rebuilding rows. Where the stored and shown forms differ, GetValue and SetValue must
 * stay a matching pair. Routing codes also read column 0 of their row to learn which kind of
 * number they prefix.
 */
#include "params/numbering_cell_params.h"

#include "params/mpt1327_identity.h"
#include "params/numbering_support.h"
#include "params/status.h"
#include "params/table_param.h"

using namespace NUMBERING;

namespace {
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

// --- OWN_GROUP_FLEET ----------------------------------------------------------------------------

void C_OWN_GROUP_FLEET_PARAM::GetRange(int& min, int& max, int& step, bool report) {
  // Each branch below depends on the plan, so it is queued whichever range is chosen.
  queue_field(FIELD::NETWORK_DIALLING_PLAN, report);
  step = step_;
  const int p = plan(owner_);
  if (p == 6) {
    min = lo2_;
    max = hi2_;
  } else if (p == 5) {
    min = 20;
    max = MPT1327::BLOCK_PLAN::Of(owner_).LastFleet();
  } else {
    min = min_;
    max = max_;
  }
}

// --- group number cells -------------------------------------------------------------------------

namespace {
constexpr int UNSET_GROUP = 255;  // a group cell holding 255 shows and stores 255 in every mode
constexpr int THREE_DIGIT_MARK = 0x80;
}  // namespace

int C_GROUP_NUMBER_CELL_PARAM::GetValue() const {
  // Without this exit, 255 would show as 900 + 127 = 1027 in three-digit mode.
  if (value_ == UNSET_GROUP) return UNSET_GROUP;
  return group_digits(owner_) == 1 ? 900 + (value_ & 0x7F) : value_;
}

void C_GROUP_NUMBER_CELL_PARAM::SetValue(int value) {
  if (value == -1) {
    // -1 clears the cell to 0, which then shows as 900 in three-digit mode and as 0 otherwise.
    value_ = 0;
  } else if (group_digits(owner_) == 1 && value != UNSET_GROUP) {
    // 905 is stored as 5 + 128 = 133, and GetValue masks off bit 7 to return 905. The value must
    // be 900 or more, as nothing here checks it.
    value_ = value - 900 + THREE_DIGIT_MARK;
  } else {
    value_ = value;
  }
}

int C_GROUP_NUMBER_CELL_PARAM::TestValue(int value, bool report) {
  if (plan(owner_) == 6) return STATUS_VALID;  // plan-6 groups are not numbered in these ranges
  return C_GROUP_NUMBER_PARAM::TestValue(value, report);
}

// --- AGL_AG_PREFIX ------------------------------------------------------------------------------

C_AG_PREFIX_PARAM::C_AG_PREFIX_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                                     int step, unsigned mask)
    : C_TWO_RANGE_BYTE_PARAM(owner, field, min, max, lo2, hi2, step, mask) {
  value_ = 0;  // the stored form of the lowest prefix
}

int C_AG_PREFIX_PARAM::GetValue() const { return plan(owner_) == 6 ? value_ : value_ + 200; }

// 205 and 5 are both stored as 5. The two notations cannot be confused, because a seven-bit prefix
// ends at 127, well below 200.
void C_AG_PREFIX_PARAM::SetValue(int value) { value_ = value >= 200 ? value - 200 : value; }

void C_AG_PREFIX_PARAM::GetRange(int& min, int& max, int& step, bool) {
  step = step_;
  // Switches on the same plan as GetValue, so that the limits and the shown value use one
  // notation.
  if (plan(owner_) == 6) {
    min = lo2_;
    max = hi2_;
  } else {
    min = min_;
    max = max_;
  }
}

// --- ROUTING_CODE -------------------------------------------------------------------------------

C_ROUTING_CODE_PARAM::C_ROUTING_CODE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                                           int lo3, int hi3, int lo4, int hi4, int step, unsigned mask,
                                           int initial, const C_TABLE_PARAM* table)
    : C_FOUR_RANGE_WORD_PARAM(owner, field, min, max, lo2, hi2, lo3, hi3, lo4, hi4, step, mask, initial),
      table_(table) {}

void C_ROUTING_CODE_PARAM::RowRange(int row, int& min, int& max) const {
  // A missing table or cell counts as an individual row.
  const bool group = table_ && table_->Cell(row, 0) && table_->GetCellValue(row, 0) != 0;
  if (group) {
    // group rows prefix a group number: two-digit code before a three-digit group
    const bool three_digit_groups = group_digits(owner_) == 1;
    min = three_digit_groups ? lo2_ : lo4_;
    max = three_digit_groups ? hi2_ : hi4_;
  } else {
    const bool three_digit_units = individual_digits(owner_) == 1;
    min = three_digit_units ? min_ : lo3_;
    max = three_digit_units ? max_ : hi3_;
  }
}

void C_ROUTING_CODE_PARAM::GetCellRange(int& min, int& max, int& step, int row, int, bool) {
  RowRange(row, min, max);
  // Offers only the row's own range, which is narrower than what TestCellValue accepts.
  step = step_;
}

int C_ROUTING_CODE_PARAM::TestCellValue(int value, int row, int, bool report) {
  int status;
  // The null test comes before the row count is read, and it also lets the later branches use
  // table_ freely.
  if (!C_MULTI_RANGE_ITEM::InAny(value, {{min_, max_}, {lo2_, hi2_}, {lo3_, hi3_}, {lo4_, hi4_}}) || !table_ ||
      row < 0 || row >= table_->GetRowCount()) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    int lo = 0, hi = 0;
    RowRange(row, lo, hi);
    // A code of the same length for the other kind of row is accepted too.
    const bool two_digit = hi < 100;
    const bool other = two_digit ? (in(value, min_, max_) || in(value, lo2_, hi2_))
                                 : (in(value, lo3_, hi3_) || in(value, lo4_, hi4_));
    if (in(value, lo, hi) || other) {
      status = STATUS_VALID;
    } else {
      const bool group = table_->GetCellValue(row, 0) != 0;
      queue_field(group ? FIELD::TWO_THREE_DIGIT_GROUP_DIAL : FIELD::TWO_THREE_DIGIT_INDIV_DIAL, report);
      status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}
