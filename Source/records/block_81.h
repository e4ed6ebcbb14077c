#pragma once
// Record 0x81: the selected-personality number, a list of entries (a 14-character text and a
// byte per row) and further bytes and words that the program carries without naming them; from
// codeplug version 13 with the sub-record 0xA8 (two bytes and two texts). The first sub-record of
// the radio-wide data record 0x8D from version 2; below version 2 the personality directory
// points at it directly. A short form below version 7, a long form from 7. Both records are
// written with their checksums one above the formula; neither is compared.

#include "params/numeric_param.h"
#include "params/radio_wide_tables.h"
#include "params/string_param.h"
#include "records/block.h"

// Record 0xA8, 197 bytes at every version: two bytes, a text of 177 characters and one of 15.
class C_BLOCK_A8 : public C_FRAMED_BLOCK<0xA8> {
 public:
  explicit C_BLOCK_A8(CODEPLUG_CONTEXT* owner);

  C_BYTE_PARAM byte1;
  C_BYTE_PARAM byte2;
  C_FIXED_STRING_PARAM long_text;
  C_FIXED_STRING_PARAM short_text;
};

class C_BLOCK_81 : public C_FRAMED_BLOCK<0x81, 2> {
 public:
  static constexpr int MIN_ROWS = 10;  // rows the list holds after a decode

  explicit C_BLOCK_81(CODEPLUG_CONTEXT* owner);

  // Takes the short form's items into the long form's, appends rows up to MIN_ROWS and reads the
  // 0xA8 from version 13.
  void Decode(C_CURSOR& cursor) override;
  // Resets byte 2, word 1 and every row of the list first (the document keeps the defaults).
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int WrittenForm(int version) const override;
  // The items of the image of `version`, which a caller may choose apart from the document's.
  int ValidateForVersion(bool flag, int version, C_ERROR_LIST* list) override {
    return ValidateLayout(version, flag, list);
  }
  // The 0xA8 offset goes at every version; nothing is added (a decode from 13 or a write sets it).
  void RemoveOptional() override;
  void AddOptional() override {}

  // The number (from 1) of the document's current personality; 0 with no personality.
  int SelectedPersonality() const { return selected_personality.GetValue(); }
  void SetSelectedPersonality(int number) { selected_personality.SetValue(number); }

  C_BLOCK_A8 block_a8;
  C_BYTE_PARAM length8;  // the length of data below version 7
  C_BYTE_PARAM byte1;
  C_BYTE_PARAM byte2;
  C_BYTE_PARAM selected_personality;
  C_BYTE_PARAM row_count;
  C_BYTE_PARAM byte5;
  C_WORD_PARAM word1;
  C_WORD_PARAM word2;
  C_WORD_PARAM word3;
  C_BYTE_PARAM byte6;
  C_BYTE_PARAM byte7;
  C_BYTE_ARRAY_PARAM bytes8_19;
  C_IMAGE_OFFSET_PARAM offset_a8;
  C_CHECKSUM8_PARAM checksum8;  // the checksum of data below version 7
  C_BLOCK_81_TABLE table;
};
