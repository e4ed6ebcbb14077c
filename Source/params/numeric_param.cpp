/*
 * Tests, defaults, copies and codes items that hold one number, with fixed limits and a current
 * range that a class may narrow through GetRange. The base Check passes the user value to the
 * virtual TestValue, which gets its status from NumericStatus and reports it only when asked.
 * Derived classes change the conversion, the range or the test; two of them read other items of
 * the trunked working copy, so their answers change with the document.
 */
#include "params/numeric_param.h"

#include <bit>

#include "params/consistency.h"
#include "params/status.h"
#include "params/working_copy.h"

// --- C_NUMERIC_PARAM ------------------------------------------------------------------------

int C_NUMERIC_PARAM::Reported(int status, bool report) {
  if (report) report_field_status(status, GetField());
  return status;
}

// A value outside the fixed limits fails before GetRange is asked; one outside only the current
// range is told apart as dependent. With limits 0-10 and a current range of 0-6, 11 gives
// STATUS_OUT_OF_RANGE and 8 gives STATUS_DEPENDENT. Steps count from the current low end, not from
// min_.
int C_NUMERIC_PARAM::NumericStatus(int value, bool report) {
  if (value < min_ || value > max_) return STATUS_OUT_OF_RANGE;
  int lo = min_, hi = max_, step = step_;
  GetRange(lo, hi, step, report);
  if (value < lo || value > hi) return STATUS_DEPENDENT;
  return on_step(value, lo, step) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
}

int C_NUMERIC_PARAM::TestValue(int value, bool report) { return Reported(NumericStatus(value, report), report); }

bool C_NUMERIC_PARAM::Check(bool report) { return TestValue(GetValue(), report) == STATUS_VALID; }

void C_NUMERIC_PARAM::GetRange(int& min, int& max, int& step, bool) {
  min = min_;
  max = max_;
  step = step_;
}

void C_NUMERIC_PARAM::SetDefault() {
  int lo = min_, hi = max_, step = step_;
  GetRange(lo, hi, step, false);
  // SetValue is virtual and takes the user value, so a converting class stores its own form: with
  // a low end of 10 and a step of 5, the step-scaled byte holds 2.
  SetValue(lo);
}

void C_NUMERIC_PARAM::CopyFrom(const C_PARAM& other) {
  value_ = same_class<C_NUMERIC_PARAM>(*this, other).value_;
}

int C_NUMERIC_PARAM::GetImageSize(bool) const { KPV_UNREACHABLE("image size of a numeric item without a codec"); }

// --- byte array -------------------------------------------------------------------------------

C_BYTE_ARRAY_PARAM::C_BYTE_ARRAY_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, int count)
    : C_NUMERIC_PARAM(owner, field, 0, 255, 1, 0xFF, START_AT_MIN),
      count_(count),
      elements_(MakeElements(owner, field, min, max, step, std::make_index_sequence<MAX_COUNT>())) {
  // The loops run to count_ without a further test, so a count above MAX_COUNT would take them
  // past the end of elements_.
  KPV_CHECK(count >= 0 && count <= MAX_COUNT, "byte array of an unsupported count");
}

C_BYTE_ARRAY_PARAM::C_BYTE_ARRAY_PARAM(const C_BYTE_ARRAY_PARAM& other) = default;
C_BYTE_ARRAY_PARAM& C_BYTE_ARRAY_PARAM::operator=(const C_BYTE_ARRAY_PARAM& other) = default;

C_BYTE_PARAM& C_BYTE_ARRAY_PARAM::Element(int index) {
  KPV_CHECK(index >= 0 && index < count_, "byte array element out of range");
  return elements_[static_cast<std::size_t>(index)];
}

const C_BYTE_PARAM& C_BYTE_ARRAY_PARAM::Element(int index) const {
  KPV_CHECK(index >= 0 && index < count_, "byte array element out of range");
  return elements_[static_cast<std::size_t>(index)];
}

void C_BYTE_ARRAY_PARAM::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  for (int i = 0; i < count_; ++i) elements_[i].Decode(cursor);
}

void C_BYTE_ARRAY_PARAM::Encode(C_CURSOR& cursor) {
  for (int i = 0; i < count_; ++i) elements_[i].Encode(cursor);
}

void C_BYTE_ARRAY_PARAM::CopyFrom(const C_PARAM& other) {
  const C_BYTE_ARRAY_PARAM& o = same_class<C_BYTE_ARRAY_PARAM>(*this, other);
  KPV_CHECK(o.count_ == count_, "byte arrays of different counts");
  for (int i = 0; i < count_; ++i) elements_[i].CopyFrom(o.elements_[i]);
}

// --- converted bytes --------------------------------------------------------------------------

C_NEGATED_BYTE_PARAM::C_NEGATED_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step,
                                           unsigned mask, int initial)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, initial) {
  // The base constructor stores the user value as it is, so it is negated here into the held
  // magnitude: a start of -110 is held as 110.
  value_ = -(initial == START_AT_MIN ? min : initial);
}

C_STEP_SCALED_BYTE_PARAM::C_STEP_SCALED_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step,
                                                   unsigned mask)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, START_AT_MIN) {}

// --- FPP and MEP ------------------------------------------------------------------------------

C_FPP_MEP_PARAM::C_FPP_MEP_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask,
                                 int initial)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, initial) {
  KPV_CHECK(field == FIELD::FPP || field == FIELD::MEP, "FPP/MEP item with another field");
}

int C_FPP_MEP_PARAM::OtherCount() const {
  const C_PARAM* other = trunked_item(owner_, field_ == FIELD::FPP ? FIELD::MEP : FIELD::FPP);
  return other ? other->GetValue() : 0;
}

int C_FPP_MEP_PARAM::TestValue(int value, bool report) {
  int status;
  if (value < 0 || value > 10) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    const int other_field = field_ == FIELD::FPP ? FIELD::MEP : FIELD::FPP;
    if (error_list) error_list->Add(other_field, report, -1, -1);
    const int other = OtherCount();
    // GetRange answers with this as its maximum, so it is only as fresh as the last test of a
    // value from 0 to 10. With 4 in the other count the budget is 6, and 7 gives STATUS_DEPENDENT.
    budget_ = 10 - other;
    status = value + other > 10 ? STATUS_DEPENDENT : STATUS_VALID;
  }
  return Reported(status, report);
}

void C_FPP_MEP_PARAM::GetRange(int& min, int& max, int& step, bool) {
  min = min_;
  max = budget_;
  step = step_;
}

// --- control-channel groups -------------------------------------------------------------------

C_CONTROL_GROUP_INDEX_PARAM::C_CONTROL_GROUP_INDEX_PARAM(CODEPLUG_CONTEXT* owner, int min, int max, int step,
                                                         unsigned mask, int initial)
    : C_BYTE_PARAM(owner, NO_FIELD, min, max, step, mask, initial) {}

int C_CONTROL_GROUP_INDEX_PARAM::TestValue(int value, bool report) {
  const C_PARAM* count = trunked_item(owner_, WORKING_COPY::CCG_COUNT);
  const int groups = count ? count->GetValue() : 1;
  // An index past the last group is replaced by 0 in the item itself, even without report, and 0
  // is then tested: with 3 groups, 3 becomes 0. A document without the count is taken to have one
  // group.
  if (value > groups - 1) {
    SetValue(0);
    value = 0;
  }
  return C_BYTE_PARAM::TestValue(value, report);
}

