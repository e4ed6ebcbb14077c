#pragma once
// Spin fields: the number fields that the forms put into their spin controls. Entering text works
// as in any number field (the field's editor tests and stores it); the arrows step the value
// through the item's range with wrap-around, with the block boundaries of the own fleet numbers
// under dialling plan 5, the coarse steps of the call-limit timers above five minutes, and the
// scaling of fixed-point fields. A stepped value is shown, then validated by the editor.

#include "kit/number_field.h"
#include "services/field_numbers.h"

struct C_FIELD_INFO;

// The range of a spin field's item (a step of 0 or -1 counts as 1).
struct SPIN_RANGE {
  int minimum = 0, maximum = 0, step = 1;
};

// What every spin field shares: it is made in code for its spin control, takes no selection while
// it is view-only, and its arrows (requests 26 and 27) step the value of a field of its kind
// (FIELD_KIND::NONE: of any kind): Step shows the value one step on, and the editor then
// validates it.
template <class NUMBER>
class C_SPIN_FIELD : public NUMBER {
 public:
  C_SPIN_FIELD(int left, int top, int width, int kind, std::uint16_t number_flags = 0);
  void* Information(int request, void* data, int object_type = 0) override;
  int Event(const UI_EVENT& event) override;

 protected:
  virtual void Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) = 0;

 private:
  int kind_;
};

class C_SPIN_INT : public C_SPIN_FIELD<UIW_INTEGER> {
 public:
  C_SPIN_INT(int left, int top, int width) : C_SPIN_FIELD(left, top, width, FIELD_KIND::INTEGER) {}

 protected:
  void Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) override;
};

class C_SPIN_TIME : public C_SPIN_FIELD<UIW_TIME> {
 public:
  C_SPIN_TIME(int left, int top, int width) : C_SPIN_FIELD(left, top, width, FIELD_KIND::NONE, 0x85) {}

 protected:
  void Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) override;
};

class C_SPIN_FIXED_POINT : public C_SPIN_FIELD<UIW_REAL> {
 public:
  C_SPIN_FIXED_POINT(int left, int top, int width) : C_SPIN_FIELD(left, top, width, FIELD_KIND::FIXED_POINT) {}

 protected:
  void Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) override;
};

// The generic step of an integer value x through min..max by step: up or down to the next value
// on the step grid from min, wrapping to the other end outside the range.
long spin_step(long x, long minimum, long maximum, long step, bool up);
// The step of an own fleet number (individual or group) under the block dialling plan, with the
// block sizes L, M and S.
long spin_block_step(long x, long minimum, long maximum, long l, long m, long s, bool up, bool individual);
// The step of a time in seconds; `limit_timer` for the call-limit timers.
long spin_time_step(long x, long minimum, long maximum, long step, bool up, bool limit_timer);
