#pragma once
// Record 0x8A, the access authorisation list of a trunked personality, a sub-record of the hunt
// options record 0x88: [length][0x8A][count][2 bytes a row][checksum], at every version. Its
// checksum is written but never compared.

#include "params/control_channel_list_table.h"
#include "records/list_record.h"

class C_ACCESS_AUTHORISATION : public C_LIST_RECORD<C_ACCESS_AUTHORISATION_TABLE> {
 public:
  static constexpr int TYPE = 0x8A;

  explicit C_ACCESS_AUTHORISATION(CODEPLUG_CONTEXT* owner)
      : C_LIST_RECORD(owner, TYPE, FIELD::ACCESS_AUTHORISATION, 0, C_ACCESS_AUTHORISATION_TABLE::MAX_ROWS, 0, false) {}
};
