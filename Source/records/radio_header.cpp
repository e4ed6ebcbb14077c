#include "records/radio_header.h"

#include "records/codeplug_context.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "records/version_gates.h"

C_RADIO_HEADER::C_RADIO_HEADER(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      word1(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      word2(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      serial_number(owner, NO_FIELD, 10, CHAR_CLASS::ANY),
      model_number(owner, FIELD::MODEL_NUMBER_IDENTIFIER, 16),
      version(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      minor_version(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      text_capability(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      text8(owner, NO_FIELD, 8, CHAR_CLASS::ANY),
      text4(owner, NO_FIELD, 4, CHAR_CLASS::ANY),
      band_base(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      info_text(owner, NO_FIELD, 10, CHAR_CLASS::ANY),
      word12(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      byte13(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      word14(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      word15(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      ident1(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      ident2(owner, NO_FIELD, 0, 15, 1, 0xF0, START_AT_MIN),
      two_bits(owner, NO_FIELD, 0, 3, 1, 0x0C, START_AT_MIN),
      ident3_high(owner, NO_FIELD, 0, 3, 1, 0x03, START_AT_MIN),
      ident3_low(owner, NO_FIELD, 0, 65535, 1, 0xFFFF, START_AT_MIN),
      byte21(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      byte22(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      byte23(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      checksum(owner) {}

C_RADIO_HEADER::C_RADIO_HEADER(CODEPLUG_CONTEXT* owner, C_CURSOR& image) : C_RADIO_HEADER(owner) { Decode(image); }

void C_RADIO_HEADER::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  word1.Decode(cursor);          // +0
  word2.Decode(cursor);          // +2
  serial_number.Decode(cursor);  // +4
  model_number.Decode(cursor);   // +14
  if (decode_aborted()) return;
  if (model_number.TestText(model_number.GetText(), true) == 1) {
    C_RADIO_FAMILY::SetFromModel(model_info_find(model_number.GetText()));
  }
  version.Decode(cursor);          // +30
  minor_version.Decode(cursor);    // +31
  text_capability.Decode(cursor);  // +32
  text8.Decode(cursor);            // +33
  text4.Decode(cursor);            // +41
  band_base.Decode(cursor);        // +45
  info_text.Decode(cursor);        // +47
  word12.Decode(cursor);           // +57
  byte13.Decode(cursor);           // +59
  word14.Decode(cursor);           // +60
  word15.Decode(cursor);           // +62
  ident1.Decode(cursor);           // +64
  ident2.Decode(cursor);           // +65 bits 7-4
  two_bits.Decode(cursor);         // +65 bits 3-2
  ident3_high.Decode(cursor);      // +65 bits 1-0
  ident3_low.Decode(cursor);       // +66
  byte21.Decode(cursor);           // +68
  if (version.GetVersion() >= 13) {
    byte22.Decode(cursor);  // +69
    byte23.Decode(cursor);  // +70
  }
  checksum.DecodeChecksum(start, cursor);  // +69 or +71
}

void C_RADIO_HEADER::EncodeItems(C_CURSOR& cursor, int version_byte, int minor) {
  const std::size_t start = cursor.Position();
  const int held_version = version.GetValue();
  const int held_minor = minor_version.GetValue();
  version.SetValue(version_byte);
  minor_version.SetValue(minor);
  word1.Encode(cursor);
  word2.Encode(cursor);
  serial_number.Encode(cursor);
  model_number.Encode(cursor);
  version.Encode(cursor);
  minor_version.Encode(cursor);
  text_capability.Encode(cursor);
  text8.Encode(cursor);
  text4.Encode(cursor);
  band_base.Encode(cursor);
  info_text.Encode(cursor);
  word12.Encode(cursor);
  byte13.Encode(cursor);
  word14.Encode(cursor);
  word15.Encode(cursor);
  ident1.Encode(cursor);
  ident2.Encode(cursor);
  two_bits.Encode(cursor);
  ident3_high.Encode(cursor);
  ident3_low.Encode(cursor);
  byte21.Encode(cursor);
  byte22.Encode(cursor);
  byte23.Encode(cursor);
  checksum.EncodeChecksum(start, cursor);
  version.SetValue(held_version);
  minor_version.SetValue(held_minor);
}

void C_RADIO_HEADER::Encode(C_CURSOR& cursor) { EncodeItems(cursor, version.GetValue(), minor_version.GetValue()); }

void C_RADIO_HEADER::EncodeForVersion(C_CURSOR& cursor, int) {
  if (codeplug_version_ge_15_2()) {
    EncodeItems(cursor, version.GetValue(), minor_version.GetValue());
    return;
  }
  if (write_sdef_chars) {
    version.SetVersion(15);
    minor_version.SetValue(16);
  }
  EncodeItems(cursor, 15 - C_VERSION_PARAM::VERSION_BIAS, 16);
}

int C_RADIO_HEADER::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&word1, &word2, &serial_number, &model_number, &version, &minor_version,
                             &text_capability, &text8, &text4, &band_base, &info_text, &word12, &byte13, &word14,
                             &word15, &ident1, &ident2, &two_bits, &ident3_high, &ident3_low, &byte21},
                            list);
  if (Version() >= 13) valid &= ValidateItems({&byte22, &byte23}, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_RADIO_HEADER::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&word1, &word2, &serial_number, &model_number}, tally);
  tally.Item(version.TestValue(version.GetVersion(), true));
  CheckItems({&minor_version, &text_capability, &text8, &text4, &band_base, &info_text, &word12, &byte13, &word14,
              &word15, &ident1, &ident2, &two_bits, &ident3_high, &ident3_low, &byte21},
             tally);
  if (Version() >= 13) CheckItems({&byte22, &byte23}, tally);
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

int C_RADIO_HEADER::Size(bool with_checksum) {
  return (Version() >= 13 ? LONG_SIZE - 1 : SHORT_SIZE - 1) + (with_checksum ? 1 : 0);
}

C_RADIO_HEADER& C_RADIO_HEADER::operator=(const C_RADIO_HEADER& o) {
  if (this == &o) return *this;
  word1.SetValue(o.word1.GetValue());
  word2.SetValue(o.word2.GetValue());
  serial_number.CopyFrom(o.serial_number);
  model_number.CopyFrom(o.model_number);
  version.SetVersion(o.version.GetVersion());
  minor_version.SetValue(o.minor_version.GetValue());
  text_capability.SetValue(o.text_capability.GetValue());
  text8.CopyFrom(o.text8);
  text4.CopyFrom(o.text4);
  band_base.SetValue(o.band_base.GetValue());
  info_text.CopyFrom(o.info_text);
  word12.SetValue(o.word12.GetValue());
  byte13.SetValue(o.byte13.GetValue());
  word14.SetValue(o.word14.GetValue());
  word15.SetValue(o.word15.GetValue());
  ident1.SetValue(o.ident1.GetValue());
  ident2.SetValue(o.ident2.GetValue());
  two_bits.SetValue(o.two_bits.GetValue());
  ident3_high.SetValue(o.ident3_high.GetValue());
  ident3_low.SetValue(o.ident3_low.GetValue());
  byte21.SetValue(o.byte21.GetValue());
  if (o.Version() >= 13) {
    byte22.SetValue(o.byte22.GetValue());
    byte23.SetValue(o.byte23.GetValue());
  }
  checksum.CopyFrom(o.checksum);
  return *this;
}
