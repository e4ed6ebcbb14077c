#pragma once
// C_CODEPLUG: the codeplug document. There are exactly two: edit_codeplug, which forms show and
// edit, files are read into and saved from and radios are written from; and reference_codeplug,
// the last accepted copy.

#include "params/numeric_param.h"
#include "records/codeplug_context.h"
#include "records/radio_header.h"

class C_CODEPLUG {
 public:
  C_CODEPLUG();
  virtual ~C_CODEPLUG() = default;
  C_CODEPLUG(const C_CODEPLUG&) = delete;

  CODEPLUG_CONTEXT context;
  C_RADIO_HEADER header;
  int current_kind = 0;  // 0 trunked, 1 conventional
  // The kind of the next new personality: 1 conventional, 0 trunked.
  C_BYTE_PARAM personality_type;
};

extern C_CODEPLUG edit_codeplug;
extern C_CODEPLUG reference_codeplug;
