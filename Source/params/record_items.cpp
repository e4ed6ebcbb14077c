/*
 * Computes the record checksums, guards the record type byte and converts sub-record offsets
 * between the image layouts and the held form.
 */
#include "params/record_items.h"

#include "records/codeplug_context.h"

int checksum8_of(unsigned long sum) { return static_cast<int>((sum + 171) % 256); }
int checksum16_of(unsigned long sum) { return static_cast<int>((sum + 43691) % 65536); }
int header_checksum_of(unsigned long sum) {
  // The remainder can be negative, hence the second step: a sum of 100 gives -10, then 246.
  return static_cast<int>(((90 - static_cast<long>(sum % 256)) % 256 + 256) % 256);
}

int C_CONSTANT_BYTE_PARAM::TestValue(int value, bool report) {
  const int status = value == min_ ? 1 : 0;
  if (status == 0) set_decode_abort("record type byte not recognised");
  return Reported(status, report);
}

void C_CONSTANT_BYTE_PARAM::DecodeType(C_CURSOR& cursor) {
  Decode(cursor);
  // Run for its side effect: a wrong type byte sets the decode abort.
  if (!decode_aborted()) TestValue(value_, false);
  value_ = min_;
}

void C_IMAGE_OFFSET_PARAM::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  C_WORD_PARAM::Decode(cursor);
  if (decode_aborted()) return;
  int raw = value_;
  if (raw == 0xFFFF) raw = 0;
  const int version = owner_ ? owner_->Version() : 13;
  // Held 728 (offset 77) comes from a stored 77 below version 8, 600 in versions 8 to 12 and 728
  // above.
  if (version < 8) {
    SetValue(raw);
  } else if (version <= 12) {
    value_ = raw > 0 ? raw + LAYOUT_GAP : raw;
  } else {
    value_ = raw;
  }
}

void C_IMAGE_OFFSET_PARAM::Encode(C_CURSOR& cursor) {
  const int target = owner_ ? owner_->EncodeVersion() : 12;
  const int held = value_;
  if (target < 12 && held > 0) value_ = held - LAYOUT_GAP;
  C_WORD_PARAM::Encode(cursor);
  // Puts the held value back, so encoding does not alter the item.
  value_ = held;
}
