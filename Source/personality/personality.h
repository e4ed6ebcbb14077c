#pragma once
// C_PERSONALITY: the base of the two personality kinds, trunked (C_MPT_PERSONALITY, root record
// 0x80) and conventional (C_CONV_PERSONALITY, root record 0x8E). The document encodes and sizes
// personalities of either kind through EncodeForVersion and SizeForVersion with the target
// version; the version-less Encode and Size are never used on a personality.

#include "records/block.h"

class C_PERSONALITY : public C_BLOCK {
 public:
  static constexpr int KIND_TRUNKED = 0;
  static constexpr int KIND_CONVENTIONAL = 1;

  explicit C_PERSONALITY(CODEPLUG_CONTEXT* owner, int kind) : C_BLOCK(owner), kind(kind) {}

  void BeforeWrite() override {}
  void Decode(C_CURSOR&) override {}
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool, C_ERROR_LIST*) override { return 1; }
  int Check(bool) override { return 1; }
  int Size(bool) override { return 0; }
  void RemoveOptional() override {}
  void AddOptional() override {}
  void EncodeForVersion(C_CURSOR&, int) override {}
  int SizeForVersion(int, bool) override { return 0; }

  // Read and written directly by the document.
  int kind;                   // 0 trunked, 1 conventional
  int network_loaded = 0;     // the entry's network part has been loaded
  int personality_loaded = 0; // the entry's personality part has been loaded
};
