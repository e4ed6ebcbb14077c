/*
 * Reads, writes and copies a record whose layout depends on a version byte inside the record
 * itself. Decode peeks at that byte, runs the matching layout and then sets the program-wide
 * family, so decoding a header changes state outside it. Both encode methods go through
 * EncodeItems, which swaps the version fields for the length of the write.
 */
#include "records/radio_header.h"

#include "records/codeplug_context.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "records/version_gates.h"

C_RADIO_HEADER::C_RADIO_HEADER(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      word1(carried_word(owner)),
      word2(carried_word(owner)),
      serial_number(owner, NO_FIELD, 10, CHAR_CLASS::ANY),
      model_number(owner, FIELD::MODEL_NUMBER_IDENTIFIER, 16),
      version(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      minor_version(carried_byte(owner)),
      text_capability(carried_byte(owner)),
      text8(owner, NO_FIELD, 8, CHAR_CLASS::ANY),
      text4(owner, NO_FIELD, 4, CHAR_CLASS::ANY),
      band_base(carried_word(owner)),
      info_text(owner, NO_FIELD, 10, CHAR_CLASS::ANY),
      word12(carried_word(owner)),
      byte13(carried_byte(owner)),
      word14(carried_word(owner)),
      word15(carried_word(owner)),
      ident1(carried_byte(owner)),
      ident2(owner, NO_FIELD, 0, 15, 1, 0xF0, START_AT_MIN),
      two_bits(owner, NO_FIELD, 0, 3, 1, 0x0C, START_AT_MIN),
      ident3_high(owner, NO_FIELD, 0, 3, 1, 0x03, START_AT_MIN),
      ident3_low(carried_word(owner)),
      byte21(carried_byte(owner)),
      byte22(carried_byte(owner)),
      byte23(carried_byte(owner)),
      checksum(owner) {
  // Three items share byte 65 through separate masks: 0xA6 gives ident2 10, two_bits 1 and
  // ident3_high 2. Offset 69 is the checksum below version 13 and byte22 from 13, so a wrong
  // version would compare the wrong byte.
  layout_.Item(0, word1)
      .Item(2, word2)
      .Item(4, serial_number)
      .Item(MODEL_OFFSET, model_number)
      .Item(VERSION_OFFSET, version)
      .Item(31, minor_version)
      .Item(32, text_capability)
      .Item(33, text8)
      .Item(41, text4)
      .Item(45, band_base)
      .Item(47, info_text)
      .Item(57, word12)
      .Item(59, byte13)
      .Item(60, word14)
      .Item(62, word15)
      .Item(64, ident1)
      .Item(65, ident2)       // bits 7-4
      .Item(65, two_bits)     // bits 3-2
      .Item(65, ident3_high)  // bits 1-0
      .Item(66, ident3_low)
      .Item(68, byte21)
      .Checksum(69, checksum).Until(13)
      .Item(69, byte22).Since(13).NotCopied()
      .Item(70, byte23).Since(13).NotCopied()
      .Checksum(71, checksum).Since(13);
}

C_RADIO_HEADER::C_RADIO_HEADER(CODEPLUG_CONTEXT* owner, C_CURSOR& image) : C_RADIO_HEADER(owner) { Decode(image); }

C_RADIO_HEADER::C_RADIO_HEADER(const C_RADIO_HEADER& other) : C_RADIO_HEADER(other.Owner()) {
  CopyRecord(other);
  // Copied whatever the source's version, unlike in CopyRecord, because the layout leaves these
  // two out of its own copy.
  byte22.CopyFrom(other.byte22);
  byte23.CopyFrom(other.byte23);
}

void C_RADIO_HEADER::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  // Measured before the decode moves the cursor. The model number fills bytes 14 to 29, so 30
  // bytes are enough to hold it.
  const bool model_held = cursor.Remaining() >= static_cast<std::size_t>(VERSION_OFFSET);
  const int held_version = cursor.Remaining() > static_cast<std::size_t>(VERSION_OFFSET)
                               ? cursor.Peek(VERSION_OFFSET) + C_VERSION_PARAM::VERSION_BIAS
                               : Version();  // too short to reach the version: the decode stops before it
  DecodeLayout(cursor, held_version);
  // A model number that fails the test leaves the family as it was.
  if (model_held && model_number.TestText(model_number.GetText(), true) == 1) {
    C_RADIO_FAMILY::SetFromModel(model_info_find(model_number.GetText()));
  }
}

void C_RADIO_HEADER::EncodeItems(C_CURSOR& cursor, int version_byte, int minor) {
  const int held_version = version.GetValue();
  const int held_minor = minor_version.GetValue();
  // The layout writes from the members, so they carry the image's values during the write and get
  // their own back afterwards. The written form is chosen from the substituted version, not the
  // held one.
  version.SetValue(version_byte);
  minor_version.SetValue(minor);
  EncodeLayout(cursor, WrittenForm(Version()));
  version.SetValue(held_version);
  minor_version.SetValue(held_minor);
}

void C_RADIO_HEADER::Encode(C_CURSOR& cursor) { EncodeItems(cursor, version.GetValue(), minor_version.GetValue()); }

void C_RADIO_HEADER::EncodeForVersion(C_CURSOR& cursor, int) {
  // This asks about the program-wide current version, not the version held here, and the version
  // argument is unused.
  if (codeplug_version_ge_15_2()) {
    EncodeItems(cursor, version.GetValue(), minor_version.GetValue());
    return;
  }
  // The only path that changes the header for good. Otherwise a header at 12.3 writes 15.16 and
  // still holds 12.3 afterwards.
  if (write_sdef_chars) {
    version.SetVersion(15);
    minor_version.SetValue(16);
  }
  EncodeItems(cursor, 15 - C_VERSION_PARAM::VERSION_BIAS, 16);
}

void C_RADIO_HEADER::CopyRecord(const C_BLOCK& other) {
  C_BLOCK::CopyRecord(other);
  const auto& o = static_cast<const C_RADIO_HEADER&>(other);
  // From a source below 13, the target keeps its own two bytes.
  if (o.Version() >= 13) {
    byte22.CopyFrom(o.byte22);
    byte23.CopyFrom(o.byte23);
  }
}
