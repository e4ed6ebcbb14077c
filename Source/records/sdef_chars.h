#pragma once
// Record 0xA9: the radio's self-defined characters, up to 52 rows of the self-defined character
// table. The fourth sub-record of the radio-wide data record 0x8D, which decides when it is read
// and written. The rows are 10 bytes each: the eight pattern bytes, then the two code bytes. The
// current character is kept in the document only; the image holds no trace of it.

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/sdef_char_table.h"
#include "records/block.h"

class C_SDEF_CHARS : public C_FRAMED_BLOCK<0xA9, 2> {
 public:
  static constexpr int ROW_BYTES = 10;

  explicit C_SDEF_CHARS(CODEPLUG_CONTEXT* owner);

  // Both start the document without a current character.
  void Decode(C_CURSOR& cursor) override;
  void RemoveOptional() override;

  int RowCount() const { return table.GetRowCount(); }

  C_BYTE_PARAM row_count;
  C_BYTE_PARAM current_character;
  C_SDEF_CHAR_TABLE table;
};
