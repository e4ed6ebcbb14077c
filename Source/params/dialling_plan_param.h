#pragma once
// The switches the numbering of a trunked personality hangs on: the network's dialling plan
// NETWORK_DIALLING_PLAN (0..6), the two digit modes TWO_THREE_DIGIT_INDIV_DIAL and
// TWO_THREE_DIGIT_GROUP_DIAL (0 two digits, 1 three digits), and the three block sizes
// BLOCK_L_SIZE, BLOCK_M_SIZE and BLOCK_S_SIZE that divide the number space under plan 5. A new
// value of a switch is tried against every number it governs: the numbers it would break are
// listed (status 4), or, for the digit modes, the user is asked (status 6) and the numbers the
// change invalidates are reset once the user agrees.

#include "params/numeric_param.h"

// NETWORK_DIALLING_PLAN: a new plan must keep the block sizes (plan 5), the identity and numbering
// items, the prefix, fleet and group columns of the group tables and the fleet type (plan 4) valid.
class C_DIALLING_PLAN_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  int TestValue(int value, bool report) override;
};

// The two digit modes: 1 under plan 5; a change asks the user and resets the numbers of its kind.
class C_DIAL_DIGITS_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 protected:
  // The fields a change of the mode invalidates, queued with the question.
  virtual void QueueDependents(bool changed, bool report) = 0;
  // Resets the numbers of the working copy once the user has agreed to the change.
  virtual void ResetDependents() = 0;
};

class C_INDIV_DIAL_DIGITS_PARAM : public C_DIAL_DIGITS_PARAM {
 public:
  using C_DIAL_DIGITS_PARAM::C_DIAL_DIGITS_PARAM;

 protected:
  void QueueDependents(bool changed, bool report) override;
  void ResetDependents() override;
};

class C_GROUP_DIAL_DIGITS_PARAM : public C_DIAL_DIGITS_PARAM {
 public:
  using C_DIAL_DIGITS_PARAM::C_DIAL_DIGITS_PARAM;

 protected:
  void QueueDependents(bool changed, bool report) override;
  void ResetDependents() override;
};

// BLOCK_L_SIZE <= BLOCK_M_SIZE <= BLOCK_S_SIZE <= 10 while the network part is loaded; a new size
// must keep the fleet and group columns of the group tables valid.
class C_BLOCK_SIZE_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
};

// CALL_IN_ABSENCE_ENABLE: the plain range and step test, with the candidate held while it runs.
class C_CALL_IN_ABSENCE_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  int TestValue(int value, bool report) override;
};
