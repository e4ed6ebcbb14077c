#pragma once
// Record 0xC3: the five-digit dialling lookup of a trunked personality: a row count and 4 bytes
// a row. It is validated only while the dialling plan is 1, the plan that dials through it.

#include "params/five_digit_lookup_table.h"
#include "records/list_record.h"

class C_FIVE_DIGIT_LOOKUP : public C_LIST_RECORD<C_FIVE_DIGIT_LOOKUP_TABLE> {
 public:
  static constexpr int TYPE = 0xC3;

  explicit C_FIVE_DIGIT_LOOKUP(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::FIVE_DIGIT_LOOKUP, 0, C_FIVE_DIGIT_LOOKUP_TABLE::MAX_ROWS, 0) {
    layout_.Of(table).CheckedWholeAndByCells();
  }

  int Validate(bool flag, C_ERROR_LIST* list) override;
};
