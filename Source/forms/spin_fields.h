#pragma once
// Spin fields: the number fields that the forms put into their spin controls. Entering text works
// as in any number field (the field's editor tests and stores it); the arrows step the value
// through the item's range with wrap-around, with the block boundaries of the own fleet numbers
// under dialling plan 5, the coarse steps of the call-limit timers above five minutes, and the
// scaling of fixed-point fields. A stepped value is shown, then validated by the editor.

#include "kit/number_field.h"

struct C_FIELD_INFO;

class C_SPIN_INT : public UIW_INTEGER {
 public:
  C_SPIN_INT(int left, int top, int width);
  void* Information(int request, void* data, int object_type = 0) override;
  int Event(const UI_EVENT& event) override;
};

class C_SPIN_TIME : public UIW_TIME {
 public:
  C_SPIN_TIME(int left, int top, int width);
  void* Information(int request, void* data, int object_type = 0) override;
  int Event(const UI_EVENT& event) override;
};

class C_SPIN_FIXED_POINT : public UIW_REAL {
 public:
  C_SPIN_FIXED_POINT(int left, int top, int width);
  void* Information(int request, void* data, int object_type = 0) override;
  int Event(const UI_EVENT& event) override;
};

// The generic step of an integer value x through min..max by step: up or down to the next value
// on the step grid from min, wrapping to the other end outside the range.
long spin_step(long x, long minimum, long maximum, long step, bool up);
// The step of an own fleet number (individual or group) under the block dialling plan, with the
// block sizes L, M and S.
long spin_block_step(long x, long minimum, long maximum, long l, long m, long s, bool up, bool individual);
// The step of a time in seconds; `limit_timer` for the call-limit timers.
long spin_time_step(long x, long minimum, long maximum, long step, bool up, bool limit_timer);
