#pragma once
// C_PERSONALITY: the base of the two personality kinds, trunked (C_MPT_PERSONALITY, root record
// 0x80) and conventional (C_CONV_PERSONALITY, root record 0x8E). Each states its root's layout;
// the document encodes and sizes personalities of either kind through EncodeForVersion and
// SizeForVersion with the target version, since the layout of their records depends on it: the
// version-less Encode and Size are programming errors that stop the program.

#include "records/block.h"

class C_PERSONALITY : public C_BLOCK {
 public:
  static constexpr int KIND_TRUNKED = 0;
  static constexpr int KIND_CONVENTIONAL = 1;

  explicit C_PERSONALITY(CODEPLUG_CONTEXT* owner, int kind) : C_BLOCK(owner), kind(kind) {}

  void Encode(C_CURSOR& cursor) override;
  int Size(bool with_headers) override;
  // Takes the records and the two loaded words of another personality; the kind stays.
  void CopyRecord(const C_BLOCK& other) override;

  // Read and written directly by the document.
  int kind;                   // 0 trunked, 1 conventional
  int network_loaded = 0;     // the entry's network part has been loaded
  int personality_loaded = 0; // the entry's personality part has been loaded
};
