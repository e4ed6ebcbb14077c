#pragma once
// Record 0x9D: the address book of a trunked personality in the long record form (16-bit length
// and checksum): the number of entries reserved in the image, the lengths of the dial strings and
// names, and the entries, each a dial string, a name and a ring-tone byte. Before codeplug version
// 7 the same place held an older list of type 0x87 (numbers) or 0x8C (numbers and names), which is
// read and written back as 0x9D.

#include "params/address_book_table.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_ADDRESS_BOOK : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x9D;
  static constexpr int OLD_NUMBERS_TYPE = 0x87;
  static constexpr int OLD_NAMES_TYPE = 0x8C;
  static constexpr int MAX_TEXT_LENGTH = 20;

  explicit C_ADDRESS_BOOK(CODEPLUG_CONTEXT* owner);

  // Below version 7 the place holds one of the older lists, which is converted.
  void Decode(C_CURSOR& cursor) override;
  // The reserved entries are filled first, and the count byte tells the entries written.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  // A list longer than the radio family allows fails as a whole, its count not tested.
  int Check(bool flag) override;
  // The counts take their limits along.
  void CopyRecord(const C_BLOCK& other) override;

  C_WORD_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM row_count;              // the number of entries
  C_BYTE_PARAM max_number_of_entries;  // the entries the image reserves
  C_BYTE_PARAM shortform_dial_string_size;
  C_BYTE_PARAM shortform_alphnum_name_size;
  C_ADDRESS_BOOK_TABLE table;
  C_CHECKSUM16_PARAM checksum;
};
