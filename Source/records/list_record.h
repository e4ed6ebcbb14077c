#pragma once
// A list record: [length][type][row count][the rows][checksum]. The length and the checksum are a
// byte each, or a word each in the long form. A decode empties the list first, so that a refused
// record leaves no rows of an earlier one; an encode writes the length the record's size answers.

#include <type_traits>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

template <class TABLE, class LENGTH = C_BYTE_PARAM, class CHECKSUM = C_CHECKSUM8_PARAM>
class C_LIST_RECORD : public C_BLOCK {
 public:
  static constexpr int LENGTH_BYTES = std::is_same_v<LENGTH, C_WORD_PARAM> ? 2 : 1;

  // The row count runs from `min_rows` to `max_rows` and starts at `initial_rows`. A checksum that
  // is not compared is written but never tested.
  C_LIST_RECORD(CODEPLUG_CONTEXT* owner, int type_code, int field, int min_rows, int max_rows, int initial_rows,
                bool checksum_compared = true)
      : C_BLOCK(owner),
        length(owner, NO_FIELD, 0, LENGTH_BYTES == 2 ? 0xFFFF : 0xFF, 1, LENGTH_BYTES == 2 ? 0xFFFFu : 0xFFu, 0),
        type(owner, type_code),
        row_count(owner, NO_FIELD, min_rows, max_rows, 1, 0xFF, initial_rows),
        checksum(owner),
        table(owner, &row_count, field) {
    layout_.Length(length)
        .Type(LENGTH_BYTES, type)
        .Item(LENGTH_BYTES + 1, row_count)
        .List(LENGTH_BYTES + 2, table, ValidatedColumns())
        .Checksum(LENGTH_BYTES + 2, checksum);  // right behind the rows
    if (!checksum_compared) layout_.NotCompared();
  }

  // Validation lists the failing cells of the table's own columns.
  static constexpr int ValidatedColumns() {
    if constexpr (requires { TABLE::COLUMNS; }) {
      return TABLE::COLUMNS;
    } else {
      return -1;
    }
  }

  LENGTH length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM row_count;
  CHECKSUM checksum;
  TABLE table;
};
