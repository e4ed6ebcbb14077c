#pragma once
// Record 0x86: the status texts of a trunked personality in the long record form (16-bit length
// and checksum): a row count and 28 bytes a row.

#include "params/text_related_status_table.h"
#include "records/list_record.h"

class C_TEXT_RELATED_STATUS
    : public C_LIST_RECORD<C_TEXT_RELATED_STATUS_TABLE, C_WORD_PARAM, C_CHECKSUM16_PARAM> {
 public:
  static constexpr int TYPE = 0x86;

  explicit C_TEXT_RELATED_STATUS(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::TEXT_RELATED_STATUS, 0, C_TEXT_RELATED_STATUS_TABLE::MAX_ROWS, 0) {
    layout_.Of(table).CheckedAsItem();
  }
};
