#pragma once
// View items: the own numbers of a trunked personality in the announced fleet notation (dialling
// plan 4) of own fleet number, mini-fleet number and fleet type. A view has no value and no image
// bytes of its own: its get and set convert to and from the stored numbers of the trunked working
// copy (own prefix, the two own fleet numbers, the unit numbers, the highest unit and group
// numbers and the two digit modes). Records never code, size, clear or copy their views; their
// validation asks the views' Check.

#include "params/param.h"

class C_VIEW_PARAM : public C_PARAM {
 public:
  using C_PARAM::C_PARAM;

  bool Check(bool report) override;
  void SetDefault() override;
  void CopyFrom(const C_PARAM& other) override;
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  void Clear() override;
  int GetImageSize(bool flag) const override;

  // The fleet type of the working copy's numbers: 3 (highest unit 899, highest group 998, both
  // digit modes 1), 2 (89, 99, 0, 0), 1 (41, 93, 0, 0), or 0 when they match none.
  int AnnFleetType() const;
  // The fleet type an own fleet number f implies by the counts FPP and MEP (0: no valid fleet).
  int FleetTypeOfNumber(int fleet) const;
  // The individual and group fleet codes: 2 x the own fleet number - 4000.
  int IndividualCode() const;
  int GroupCode() const;
  void SetIndividualCode(int code);
  void SetGroupCode(int code);
  // The own fleet number and the mini-fleet number the stored numbers stand for.
  int AnnFleetNumber() const;
  int AnnMiniFleetNumber() const;

 protected:
  // Whether the value lies within lo..hi, reported for the view's field when asked.
  int RangeStatus(int value, int lo, int hi, bool report) const;
};

// A view of the fixed range LO..HI, whose plain test is that range.
template <int LO, int HI>
class C_RANGED_VIEW_PARAM : public C_VIEW_PARAM {
 public:
  using C_VIEW_PARAM::C_VIEW_PARAM;
  int TestValue(int value, bool report) override { return RangeStatus(value, LO, HI, report); }
  void GetRange(int& min, int& max, int& step, bool) override {
    min = LO;
    max = HI;
    step = 1;
  }
};

// ANN_OWN_NO_PREFIX: OWN_PREFIX - 200, 0..127.
class C_ANN_OWN_NO_PREFIX_PARAM : public C_RANGED_VIEW_PARAM<0, 127> {
 public:
  using C_RANGED_VIEW_PARAM::C_RANGED_VIEW_PARAM;
  int GetValue() const override;
  void SetValue(int value) override;
};

// ANN_FLEET_TYPE: the fleet type of the working copy's numbers, 1..3; it cannot be set.
class C_ANN_FLEET_TYPE_PARAM : public C_RANGED_VIEW_PARAM<1, 3> {
 public:
  using C_RANGED_VIEW_PARAM::C_RANGED_VIEW_PARAM;
  int GetValue() const override;
  void SetValue(int value) override;
  bool Check(bool report) override;
  int TestValue(int value, bool report) override;
  // A record's check asks whether the numbers form a fleet type at all.
  int CheckItem(bool report = true) override;
};

// ANN_OWN_FLEET_NUMBER: the own fleet number 0..99 of the announced scheme. Setting it writes the
// two fleet codes, the highest unit and group numbers and the digit modes of its fleet type.
class C_ANN_OWN_FLEET_NUMBER_PARAM : public C_RANGED_VIEW_PARAM<0, 99> {
 public:
  using C_RANGED_VIEW_PARAM::C_RANGED_VIEW_PARAM;
  int GetValue() const override;
  void SetValue(int value) override;
  int TestValue(int value, bool report) override;
};

// ANN_MINI_FLEET_NUMBER: the mini-fleet number 7..9 of a type-1 fleet.
class C_ANN_MINI_FLEET_NUMBER_PARAM : public C_RANGED_VIEW_PARAM<7, 9> {
 public:
  using C_RANGED_VIEW_PARAM::C_RANGED_VIEW_PARAM;
  int GetValue() const override;
  void SetValue(int value) override;
};

// ANN_OWN_INDV_UNIT_NUMBER, ANN_LOWEST_CALLABLE_UNIT, ANN_HIGHEST_CALLABLE_UNIT: the unit item of
// the view's field (OWN_UNIT_NUMBER, LOWEST_CALLABLE_UNIT_NUMBER, HIGHEST_CALLABLE_UNIT_NUMB), in
// the range of the fleet type.
class C_ANN_UNIT_NUMBER_PARAM : public C_VIEW_PARAM {
 public:
  C_ANN_UNIT_NUMBER_PARAM(CODEPLUG_CONTEXT* owner, int field);
  int GetValue() const override;
  void SetValue(int value) override;
  int TestValue(int value, bool report) override;
  void GetRange(int& min, int& max, int& step, bool report) override;

 private:
  int unit_field_;  // the unit item the view presents
};
