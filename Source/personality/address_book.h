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
  C_ADDRESS_BOOK(const C_ADDRESS_BOOK&) = delete;
  C_ADDRESS_BOOK& operator=(const C_ADDRESS_BOOK& other);

  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  C_PARAM* FindItem(int field) override;
  // The list holds more entries than the current radio family allows (the family changed since).
  bool LongerThanTheFamilyAllows() const;

  // The entries written for an encode version: every used row once the reserved entries are
  // filled, at most 60 below version 12. The count, the size and the rows written agree.
  int EntriesForVersion(int version) const;

  C_WORD_PARAM length;                     // +0-1
  C_CONSTANT_BYTE_PARAM type;              // +2
  C_BYTE_PARAM row_count;                  // the number of entries, +3 with the reserved count
  C_BYTE_PARAM max_number_of_entries;      // +3
  C_BYTE_PARAM shortform_dial_string_size;   // +4
  C_BYTE_PARAM shortform_alphnum_name_size;  // +5
  C_ADDRESS_BOOK_TABLE table;              // +6, dial string + name + 1 bytes an entry
  C_CHECKSUM16_PARAM checksum;             // last 2

 private:
  int NumberLength() const;
  int NameLength() const;
};
