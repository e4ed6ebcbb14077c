#pragma once
// The cells of the numbering tables whose ranges follow the numbering switches of the trunked
// working copy: the fleet and group cells of the own group numbers and of the announcement group
// list, the announcement group prefix, and the routing code of the five-digit lookup.

#include "params/unit_number_param.h"

class C_TABLE_PARAM;

// OWN_GROUP_FLEET: any fleet 1..8100 on the step is valid; the dialling plan chooses the range a
// new or reset row starts from (2001..6050, 1..8100 under plan 6, 20.. under plan 5).
class C_OWN_GROUP_FLEET_PARAM : public C_TWO_RANGE_WORD_PARAM {
 public:
  using C_TWO_RANGE_WORD_PARAM::C_TWO_RANGE_WORD_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
};

// OWN_GROUP_GROUP and AGL_GRP_IDENT: a group number in one byte whose bit 7 marks a three-digit
// group (held as the group - 900 + 128); the held value 255 passes unchanged both ways.
class C_GROUP_NUMBER_CELL_PARAM : public C_GROUP_NUMBER_PARAM {
 public:
  using C_GROUP_NUMBER_PARAM::C_GROUP_NUMBER_PARAM;
  int GetValue() const override;
  void SetValue(int value) override;
  int TestValue(int value, bool report) override;
};

// AGL_AG_PREFIX: a prefix held in 7 bits and shown + 200, except under dialling plan 6; either
// notation may be entered.
class C_AG_PREFIX_PARAM : public C_TWO_RANGE_BYTE_PARAM {
 public:
  C_AG_PREFIX_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int step,
                    unsigned mask);
  int GetValue() const override;
  void SetValue(int value) override;
  void GetRange(int& min, int& max, int& step, bool report) override;
};

// ROUTING_CODE: the routing code of a five-digit lookup row, which with the number it prefixes
// makes five digits; its range follows the row's kind (column 0, individual 0 or group 1) and the
// digit mode of that kind.
class C_ROUTING_CODE_PARAM : public C_FOUR_RANGE_WORD_PARAM {
 public:
  C_ROUTING_CODE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int lo3, int hi3,
                       int lo4, int hi4, int step, unsigned mask, int initial, const C_TABLE_PARAM* table);

  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;

  // The range of a row of the table: its kind and the digit mode of that kind.
  void RowRange(int row, int& min, int& max) const;

 private:
  const C_TABLE_PARAM* table_;
};
