#pragma once
// The cells of the access authorisation list: the class (column 0), the network index (column 1)
// and the identity (column 2), whose width in bits follows the row's class and network: the area
// length for class 0, the zone length for class 2, the network type otherwise (type 0: 4 bits,
// type 1: 9 bits). From version 6 the network is the row's entry of the network list, below
// version 6 the network parameters of record 0x83.

#include "params/network_rules.h"
#include "params/numeric_param.h"
#include "params/row_cell_param.h"
#include "params/table_param.h"

// The identity width of a row under a class, and the fields that fix it (queued when reporting).
int access_ident_width(const CODEPLUG_CONTEXT* owner, int access_class, int network);
void queue_access_width_fields(const CODEPLUG_CONTEXT* owner, int access_class, bool report);

class C_ACCESS_AUTH_CLASS_PARAM : public C_ROW_CELL_PARAM<C_BYTE_PARAM> {
 public:
  using C_ROW_CELL_PARAM::C_ROW_CELL_PARAM;
  int TestCellValue(int value, int row, int column, bool report) override;
};

class C_NETWORK_INDEX_CELL_PARAM : public C_ROW_TESTED_PARAM<C_NETWORK_INDEX_PARAM> {
 public:
  using C_ROW_TESTED_PARAM::C_ROW_TESTED_PARAM;
  int TestCellValue(int value, int row, int column, bool report) override;
};

class C_ACCESS_AUTH_IDENT_PARAM : public C_ROW_CELL_PARAM<C_WORD_PARAM> {
 public:
  using C_ROW_CELL_PARAM::C_ROW_CELL_PARAM;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
};
