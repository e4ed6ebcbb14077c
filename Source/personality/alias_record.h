#pragma once
// The alias record of a group list (0xA6 of the own group numbers, 0xC2 of the announcement group
// list): the list's alias size and the name of every used row, each exactly alias-size bytes,
// written right behind the list's record. The two differ only in their record form: 0xA6 has a
// 16-bit length and checksum, 0xC2 an 8-bit one.

#include <cstddef>
#include <type_traits>

#include "params/aliased_table_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"

template <class LENGTH, class CHECKSUM>
class C_ALIAS_RECORD {
 public:
  static constexpr int LENGTH_BYTES = std::is_same_v<LENGTH, C_WORD_PARAM> ? 2 : 1;

  C_ALIAS_RECORD(CODEPLUG_CONTEXT* owner, int type_code)
      : length(owner, NO_FIELD, 0, LENGTH_BYTES == 2 ? 0xFFFF : 0xFF, 1, LENGTH_BYTES == 2 ? 0xFFFFu : 0xFFu, 0),
        type(owner, type_code),
        checksum(owner) {}

  // Reads the alias size and the names of the rows the list already has. A record of another
  // type ends only the name decode (the rows keep empty names); an alias size beyond what a name
  // can hold abandons the decode.
  void Decode(C_CURSOR& cursor, C_ALIASED_TABLE_PARAM& table) {
    if (decode_aborted()) return;
    const std::size_t start = cursor.Position();
    length.Decode(cursor);
    if (decode_aborted() || !cursor.Need(1) || cursor.Peek() != type.Constant()) return;
    type.Decode(cursor);
    table.alias_size.Decode(cursor);
    if (decode_aborted()) return;
    const int size = table.alias_size.GetValue();
    if (size > C_ALIASED_TABLE_PARAM::MAX_ALIAS_SIZE) {
      set_decode_abort("group names longer than a name can be");
      return;
    }
    table.ApplyAliasLength(size);
    table.DecodeColumns(C_ALIASED_TABLE_PARAM::NAME, C_ALIASED_TABLE_PARAM::NAME, cursor, 0);
    checksum.DecodeChecksum(start, cursor);
  }

  void Encode(C_CURSOR& cursor, C_ALIASED_TABLE_PARAM& table) {
    length.SetValue(Size(table, false));
    checksum.Begin();
    const std::size_t start = cursor.Position();
    length.Encode(cursor);
    type.Encode(cursor);
    table.alias_size.Encode(cursor);
    table.EncodeColumns(C_ALIASED_TABLE_PARAM::NAME, C_ALIASED_TABLE_PARAM::NAME, cursor);
    checksum.EncodeChecksum(start, cursor);
  }

  // The type byte, the alias size and the names; with headers the length and the checksum too.
  int Size(const C_ALIASED_TABLE_PARAM& table, bool with_headers) const {
    return 1 + 1 + table.AliasSize() * table.GetRowCount() + (with_headers ? 2 * LENGTH_BYTES : 0);
  }

  LENGTH length;
  C_CONSTANT_BYTE_PARAM type;
  CHECKSUM checksum;
};
