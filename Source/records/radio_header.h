#pragma once
// The radio header: the first record of every image, the radio's identification (serial number,
// model number, codeplug version and minor version, text capability, band base and further
// values) and a header checksum. It has no length and no type byte: 70 bytes below codeplug
// version 13, 72 bytes from 13; it is always written in the 72-byte form.

#include <algorithm>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/string_param.h"
#include "records/block.h"
#include "records/model_table.h"

class C_RADIO_HEADER : public C_BLOCK {
 public:
  // Below version 13; from version 13, and always when written.
  static constexpr int SHORT_SIZE = MEMORY_LAYOUTS[0].header_length;
  static constexpr int LONG_SIZE = MEMORY_LAYOUTS[1].header_length;
  static constexpr int MODEL_OFFSET = 14;
  static constexpr int VERSION_OFFSET = 30;

  explicit C_RADIO_HEADER(CODEPLUG_CONTEXT* owner);
  C_RADIO_HEADER(CODEPLUG_CONTEXT* owner, C_CURSOR& image);  // decodes at once
  C_RADIO_HEADER(const C_RADIO_HEADER& other);

  // The header is laid out by the version it holds itself, not by its document's: the decode
  // reads the version byte ahead of the items in front of it, and takes the radio family from the
  // model number.
  void Decode(C_CURSOR& cursor) override;
  // Writes the 72-byte form as held.
  void Encode(C_CURSOR& cursor) override;
  // Writes the 72-byte form with the version rule: below 15.2 the image says 15 with minor
  // version 16 (and the header takes those values when the self-defined characters are written).
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int Validate(bool flag, C_ERROR_LIST* list) override { return ValidateLayout(Version(), flag, list); }
  int Check(bool flag) override { return CheckLayout(Version(), flag); }
  int Size(bool with_checksum) override { return SizeLayout(Version(), with_checksum); }
  int WrittenForm(int version) const override { return std::max(version, 13); }
  // The two bytes of the long form are taken only from a header that holds them.
  void CopyRecord(const C_BLOCK& other) override;

  int Version() const { return version.GetVersion(); }
  void SetVersion(int v) { version.SetVersion(v); }
  int MinorVersion() const { return minor_version.GetValue(); }
  std::string ModelNumber() const { return model_number.GetText(); }
  // The band base in Hz (the item holds units of 50,000 Hz).
  long long BandBaseFrequency() const { return static_cast<long long>(band_base.GetValue()) * 50000; }

  C_WORD_PARAM word1;
  C_WORD_PARAM word2;
  C_FIXED_STRING_PARAM serial_number;
  C_MODEL_STRING_PARAM model_number;
  C_VERSION_PARAM version;
  C_BYTE_PARAM minor_version;
  C_BYTE_PARAM text_capability;
  C_FIXED_STRING_PARAM text8;
  C_FIXED_STRING_PARAM text4;
  C_WORD_PARAM band_base;
  C_FIXED_STRING_PARAM info_text;
  C_WORD_PARAM word12;
  C_BYTE_PARAM byte13;
  C_WORD_PARAM word14;
  C_WORD_PARAM word15;
  C_BYTE_PARAM ident1;
  C_BYTE_PARAM ident2;
  C_BYTE_PARAM two_bits;
  C_BYTE_PARAM ident3_high;
  C_WORD_PARAM ident3_low;
  C_BYTE_PARAM byte21;
  C_BYTE_PARAM byte22;  // version 13 and later
  C_BYTE_PARAM byte23;  // version 13 and later
  C_HEADER_CHECKSUM_PARAM checksum;

 private:
  // Writes the items, with the version byte and the minor version as given in the image only.
  void EncodeItems(C_CURSOR& cursor, int version_byte, int minor);
};
