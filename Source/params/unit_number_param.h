#pragma once
// The numbers of a trunked personality's identity and calling limits, whose allowed values follow
// the numbering switches of the trunked working copy: the dialling plan, the two digit modes and,
// under dialling plan 5, the block sizes. Unit numbers (own unit, highest unit in the fleet, the
// callable unit limits), the two own fleet numbers, group numbers with the chain of callable group
// limits, and the plan-6 callable group limits. The rules queue the fields that bound a refused
// value on error_list when they report.

#include "params/converted_param.h"

// A unit number: four ranges (two-digit R1 20..79 and R2 20..89, three-digit R3 200..799 and R4
// 200..899) and a plan-6 pair; the current range is chosen by the individual digit mode and the
// dialling plan, and capped by the block sizes under plan 5.
class C_UNIT_NUMBER_PARAM : public C_FOUR_RANGE_WORD_PARAM {
 public:
  C_UNIT_NUMBER_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int lo3, int hi3,
                      int lo4, int hi4, int plan6_min, int plan6_max, int step, unsigned mask);

  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
  void SetDefault() override;

 protected:
  // The range of the digit mode and dialling plan alone, before a subclass narrows it.
  void UnitRange(int& min, int& max, int& step) const;
  // The test of the class's (possibly narrowed) range: 1 inside, 0 outside; the step is not tested.
  int RangeStatus(int value);
  // The shared test of the three limit classes: a value inside the unit range but outside the
  // narrowed one breaks a neighbour (4); the neighbour is queued.
  int NeighbourStatus(int value, bool report, int below_field, int above_field);
  // The default: the value given under plan 6, else the lowest unit of the digit mode.
  void SetUnitDefault(int plan6_value);

  int plan6_min_, plan6_max_;
};

// HIGHEST_UNIT_NUMB_IN_FLEET: not below the highest callable unit; under plan 6 below the first
// plan-6 callable group. Under plan 5 it bounds nothing and always passes.
class C_HIGHEST_UNIT_IN_FLEET_PARAM : public C_UNIT_NUMBER_PARAM {
 public:
  using C_UNIT_NUMBER_PARAM::C_UNIT_NUMBER_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
  void SetDefault() override;
};

// HIGHEST_CALLABLE_UNIT_NUMB: between the lowest callable unit and the highest unit in the fleet.
class C_HIGHEST_CALLABLE_UNIT_PARAM : public C_UNIT_NUMBER_PARAM {
 public:
  using C_UNIT_NUMBER_PARAM::C_UNIT_NUMBER_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
};

// LOWEST_CALLABLE_UNIT_NUMBER: not above the highest callable unit.
class C_LOWEST_CALLABLE_UNIT_PARAM : public C_UNIT_NUMBER_PARAM {
 public:
  using C_UNIT_NUMBER_PARAM::C_UNIT_NUMBER_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
};

// A fleet number in the low 13 bits of a word: 2001..6050, or the second range under plan 6; under
// plan 5 20 up to a maximum that the block sizes set. Own fleet numbers and the fleet cells of the
// announcement group list.
class C_FLEET_NUMBER_PARAM : public C_TWO_RANGE_WORD_PARAM {
 public:
  using C_TWO_RANGE_WORD_PARAM::C_TWO_RANGE_WORD_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
  bool Check(bool report) override;

 private:
  int TwoRangeStatus(int value, bool report);
};

// A group number held in a byte, shown + 900 while the group digit mode is three digits. Ranges
// G1 90..99, G2 900..998, G3 900..999 (shown values), chosen by the dialling plan.
class C_GROUP_NUMBER_PARAM : public C_THREE_RANGE_BYTE_PARAM {
 public:
  C_GROUP_NUMBER_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int lo3, int hi3,
                       int step, unsigned mask);

  int GetValue() const override;
  void SetValue(int value) override;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 protected:
  // The range of the dialling plan and group digit mode, before any neighbour narrows it.
  void GroupRange(int& min, int& max, int& step) const;
  // The three-range test over the class's current range, queueing the digit mode or the
  // dialling plan when the value lies outside it; not reported.
  int GroupStatus(int value, bool report);
};

// The callable group limits: LOWEST/HIGHEST_CALLABLE_GRP_NO1..4 and HIGHEST_GROUP_NUMBER, a chain
// L1 <= H1 <= L2 <= ... <= H4 <= HIGHEST_GROUP_NUMBER from codeplug version 14; below 14 only
// L1 <= H1 <= HIGHEST_GROUP_NUMBER.
class C_CALLABLE_GROUP_LIMIT_PARAM : public C_GROUP_NUMBER_PARAM {
 public:
  C_CALLABLE_GROUP_LIMIT_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int lo3,
                               int hi3, int step, unsigned mask);
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 private:
  struct NEIGHBOURS {
    int lower = NO_FIELD;  // the item whose value is this one's minimum
    int upper = NO_FIELD;  // the item whose value is this one's maximum
  };
  NEIGHBOURS Neighbours() const;
  int position_;  // 0..7 for L1, H1, ... H4; 8 for HIGHEST_GROUP_NUMBER
};

// The plan-6 callable group limits *_27: 1..8100 in a chain above HIGHEST_UNIT_NUMB_IN_FLEET,
// L1 <= H1 <= ... <= H4 <= 8100. They are tested only under dialling plan 6.
class C_CALLABLE_GROUP_27_PARAM : public C_WORD_PARAM {
 public:
  C_CALLABLE_GROUP_27_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask,
                            int initial);
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 private:
  int position_;  // 0..7 for L1_27, H1_27, ... H4_27
};

// The names the personality records use for two of these classes.
using C_HIGHEST_UNIT_PARAM = C_HIGHEST_UNIT_IN_FLEET_PARAM;
using C_CALLABLE_GROUP_PARAM = C_CALLABLE_GROUP_LIMIT_PARAM;

// The chain of the callable group limits, in order.
extern const int CALLABLE_GROUP_FIELDS[8];
extern const int CALLABLE_GROUP_27_FIELDS[8];
