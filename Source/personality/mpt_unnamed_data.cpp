#include "personality/mpt_unnamed_data.h"

#include "params/rule_support.h"

C_MPT_UNNAMED_DATA::C_MPT_UNNAMED_DATA(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, ITEMS_SIZE, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      u82_byte_a(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      u82_byte_b(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      u82_value_10bit(owner, NO_FIELD, 0, 1023, 1, 0x03FF, START_AT_MIN),
      u82_nibble(owner, NO_FIELD, 0, 11, 1, 0x3C, START_AT_MIN),
      u82_bit_b(owner, NO_FIELD, 0, 31, 1, 0x40, START_AT_MIN),
      u82_flag_a(owner, NO_FIELD, 0, 1, -1, 0x80, START_AT_MIN),
      u82_word_a(owner, NO_FIELD, 0, 511, 1, 0xFFFF, START_AT_MIN),
      u82_byte_c(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      u82_byte_d(owner, NO_FIELD, 0, 3, 1, 0xFF, START_AT_MIN),
      u82_high_nibble(owner, NO_FIELD, 0, 63, 1, 0xF0, START_AT_MIN),
      u82_flag_3(owner, NO_FIELD, 0, 1, 1, 0x08, START_AT_MIN),
      u82_flag_2(owner, NO_FIELD, 0, 1, 1, 0x04, START_AT_MIN),
      u82_flag_1(owner, NO_FIELD, 0, 1, 1, 0x02, START_AT_MIN),
      u82_flag_0(owner, NO_FIELD, 0, 1, 1, 0x01, START_AT_MIN),
      u82_word_b(owner, NO_FIELD, 0, 8191, 1, 0xFFFF, START_AT_MIN),
      checksum(owner) {}

std::array<C_PARAM*, 5> C_MPT_UNNAMED_DATA::Byte10() {
  return {&u82_high_nibble, &u82_flag_3, &u82_flag_2, &u82_flag_1, &u82_flag_0};
}

std::array<C_NUMERIC_PARAM*, 10> C_MPT_UNNAMED_DATA::ResetOnWrite() {
  return {&u82_byte_a, &u82_byte_b, &u82_value_10bit, &u82_nibble, &u82_bit_b,
          &u82_flag_a, &u82_word_a, &u82_byte_c,      &u82_byte_d, &u82_word_b};
}

C_MPT_UNNAMED_DATA& C_MPT_UNNAMED_DATA::operator=(const C_MPT_UNNAMED_DATA& other) {
  if (this == &other) return *this;
  C_PARAM* mine[] = {&length,    &type,       &u82_byte_a, &u82_byte_b, &u82_value_10bit, &u82_nibble,
                     &u82_bit_b, &u82_flag_a, &u82_word_a, &u82_byte_c, &u82_byte_d,      &u82_high_nibble,
                     &u82_flag_3, &u82_flag_2, &u82_flag_1, &u82_flag_0, &u82_word_b,     &checksum};
  const C_PARAM* theirs[] = {&other.length,     &other.type,       &other.u82_byte_a, &other.u82_byte_b,
                             &other.u82_value_10bit, &other.u82_nibble, &other.u82_bit_b, &other.u82_flag_a,
                             &other.u82_word_a, &other.u82_byte_c, &other.u82_byte_d, &other.u82_high_nibble,
                             &other.u82_flag_3, &other.u82_flag_2, &other.u82_flag_1, &other.u82_flag_0,
                             &other.u82_word_b, &other.checksum};
  for (std::size_t i = 0; i < std::size(mine); ++i) mine[i]->CopyFrom(*theirs[i]);
  return *this;
}

void C_MPT_UNNAMED_DATA::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  const int version = document_version(owner_);
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  // Version-12 images leave byte 10 out, but the record is written with it.
  if (version == 12) length.SetValue(ITEMS_SIZE);
  u82_byte_a.Decode(cursor);       // +2
  u82_byte_b.Decode(cursor);       // +3
  u82_flag_a.Decode(cursor);       // +4 bit 7
  u82_bit_b.Decode(cursor);        // +4 bit 6
  u82_nibble.Decode(cursor);       // +4 bits 5-2
  u82_value_10bit.Decode(cursor);  // +4-5 bits 9-0
  u82_word_a.Decode(cursor);       // +6-7
  u82_byte_c.Decode(cursor);       // +8
  u82_byte_d.Decode(cursor);       // +9
  if (version >= 13) {
    for (C_PARAM* item : Byte10()) item->Decode(cursor);  // +10
  }
  u82_word_b.Decode(cursor);               // +11-12
  checksum.DecodeChecksum(start, cursor);  // +13
}


void C_MPT_UNNAMED_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  for (C_NUMERIC_PARAM* item : ResetOnWrite()) item->SetValue(0);
  length.SetValue(SizeForVersion(version, false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);           // +0
  type.Encode(cursor);             // +1
  u82_byte_a.Encode(cursor);       // +2
  u82_byte_b.Encode(cursor);       // +3
  u82_flag_a.Encode(cursor);       // +4 bit 7
  u82_bit_b.Encode(cursor);        // +4 bit 6
  u82_nibble.Encode(cursor);       // +4 bits 5-2
  u82_value_10bit.Encode(cursor);  // +4-5 bits 9-0
  u82_word_a.Encode(cursor);       // +6-7
  u82_byte_c.Encode(cursor);       // +8
  u82_byte_d.Encode(cursor);       // +9
  for (C_PARAM* item : Byte10()) item->Encode(cursor);  // +10
  u82_word_b.Encode(cursor);                            // +11-12
  checksum.EncodeChecksum(start, cursor, true);         // +13, one above the sum
}

int C_MPT_UNNAMED_DATA::SizeForVersion(int, bool with_headers) { return ITEMS_SIZE + (with_headers ? 2 : 0); }

int C_MPT_UNNAMED_DATA::Validate(bool, C_ERROR_LIST* list) {
  const bool byte10 = document_version(owner_) >= 13;
  int valid = ValidateItems({&length, &type, &u82_byte_a, &u82_byte_b, &u82_value_10bit, &u82_nibble, &u82_bit_b,
                             &u82_flag_a, &u82_word_a, &u82_byte_c, &u82_byte_d},
                            list);
  if (byte10) {
    auto items = Byte10();
    valid &= ValidateItems({items[0], items[1], items[2], items[3], items[4]}, list);
  }
  valid &= ValidateItems({&u82_word_b}, list);
  return valid;
}

int C_MPT_UNNAMED_DATA::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &u82_byte_a, &u82_byte_b, &u82_value_10bit}, tally);
  if (document_version(owner_) >= 6) CheckItems({&u82_nibble}, tally);
  auto items = Byte10();
  CheckItems({&u82_bit_b, &u82_flag_a, &u82_word_a, &u82_byte_c, &u82_byte_d, items[0], items[1], items[2], items[3],
              items[4], &u82_word_b},
             tally);
  return tally.Answer();
}
