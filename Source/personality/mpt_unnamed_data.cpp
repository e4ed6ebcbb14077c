/*
 * Handles a record that has two layouts, split at version 13. Before it, the last word sits at
 * byte 10 and the checksum at byte 12; from it on, five small items take byte 10 and move both up
 * by one. Decoding follows the document's version but encoding uses the newer layout, so the
 * length, the reset values and the check each need extra handling here.
 */
#include "personality/mpt_unnamed_data.h"

#include <initializer_list>

#include "params/rule_support.h"

namespace {
constexpr int BYTE_10_FROM = 13;  // the version whose layout every write uses
}  // namespace

C_MPT_UNNAMED_DATA::C_MPT_UNNAMED_DATA(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      u82_byte_a(carried_byte(owner)),
      u82_byte_b(carried_byte(owner)),
      u82_value_10bit(owner, NO_FIELD, 0, 1023, 1, 0x03FF, START_AT_MIN),
      u82_nibble(owner, NO_FIELD, 0, 11, 1, 0x3C, START_AT_MIN),
      u82_bit_b(owner, NO_FIELD, 0, 31, 1, 0x40, START_AT_MIN),
      u82_flag_a(switch_item(owner, NO_FIELD, 0x80)),
      u82_word_a(owner, NO_FIELD, 0, 511, 1, 0xFFFF, START_AT_MIN),
      u82_byte_c(carried_byte(owner)),
      u82_byte_d(owner, NO_FIELD, 0, 3, 1, 0xFF, START_AT_MIN),
      u82_high_nibble(owner, NO_FIELD, 0, 63, 1, 0xF0, START_AT_MIN),
      u82_flag_3(flag_item(owner, NO_FIELD, 0x08)),
      u82_flag_2(flag_item(owner, NO_FIELD, 0x04)),
      u82_flag_1(flag_item(owner, NO_FIELD, 0x02)),
      u82_flag_0(flag_item(owner, NO_FIELD, 0x01)),
      u82_word_b(owner, NO_FIELD, 0, 8191, 1, 0xFFFF, START_AT_MIN) {
  // The paired Since and Until entries share one constant, so each version has a single place for
  // the last word and the checksum: bytes 11 and 13 at version 13, bytes 10 and 12 at version 12.
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, u82_byte_a)
      .Item(3, u82_byte_b)
      .Item(4, u82_flag_a)                   // bit 7
      .Item(4, u82_bit_b)                    // bit 6
      .Item(4, u82_nibble).CheckedSince(6)   // bits 5-2
      .Item(4, u82_value_10bit)              // bits 9-0 of bytes 4-5
      .Item(6, u82_word_a)
      .Item(8, u82_byte_c)
      .Item(9, u82_byte_d)
      .Item(10, u82_high_nibble).Since(BYTE_10_FROM)  // bits 7-4
      .Item(10, u82_flag_3).Since(BYTE_10_FROM)       // bit 3
      .Item(10, u82_flag_2).Since(BYTE_10_FROM)       // bit 2
      .Item(10, u82_flag_1).Since(BYTE_10_FROM)       // bit 1
      .Item(10, u82_flag_0).Since(BYTE_10_FROM)       // bit 0
      .Item(11, u82_word_b).Since(BYTE_10_FROM)
      .Item(10, u82_word_b).Until(BYTE_10_FROM)
      .Checksum(13, checksum).Since(BYTE_10_FROM).Bumped().NotCompared()  // one above the sum
      .Checksum(12, checksum).Until(BYTE_10_FROM).NotCompared()
      .WrittenAsOf(BYTE_10_FROM);
}

std::array<C_PARAM*, 5> C_MPT_UNNAMED_DATA::Byte10() {
  return {&u82_high_nibble, &u82_flag_3, &u82_flag_2, &u82_flag_1, &u82_flag_0};
}

void C_MPT_UNNAMED_DATA::Decode(C_CURSOR& cursor) {
  // Taken before the base call, so it tells whether decoding had already been aborted on entry,
  // not how this record's own read went.
  const bool read = !decode_aborted();
  C_BLOCK::Decode(cursor);
  if (read && document_version(owner_) == 12) length.SetValue(length.Min());
}

void C_MPT_UNNAMED_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  // The reset changes the items themselves, so their decoded values are gone after the first
  // encode. The five items of byte 10 are left out and keep theirs.
  for (C_NUMERIC_PARAM* item : std::initializer_list<C_NUMERIC_PARAM*>{
           &u82_byte_a, &u82_byte_b, &u82_value_10bit, &u82_nibble, &u82_bit_b, &u82_flag_a, &u82_word_a, &u82_byte_c,
           &u82_byte_d, &u82_word_b}) {
    item->SetValue(0);
  }
  EncodeLayout(cursor, version);
}

int C_MPT_UNNAMED_DATA::Check(bool flag) {
  const int version = document_version(owner_);
  CHECK_TALLY tally;
  tally.Record(CheckLayout(version, flag));
  // Below version 13 the layout check passes over byte 10, so its items are added to the same
  // tally; from 13 on they are already covered.
  if (version < BYTE_10_FROM) {
    auto items = Byte10();
    CheckItems({items[0], items[1], items[2], items[3], items[4]}, tally);
  }
  return tally.Answer();
}
