#include "records/mobile_parameters.h"

#include <array>

#include "params/consistency.h"
#include "records/codeplug_context.h"
#include "records/radio_family.h"

C_MOBILE_PARAMETERS::C_MOBILE_PARAMETERS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      menu_options(owner),
      programmable_buttons(owner, radio_family),
      length(owner, NO_FIELD, 10, 255, 1, 0xFF, 10),
      type(owner, TYPE),
      minimum_audio_volume(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      mob_par_low_power_level(owner, FIELD::MOB_PAR_LOW_POWER_LEVEL, 1, 25, 1, 0xFF, 1),
      mob_par_high_power_level(owner, FIELD::MOB_PAR_HIGH_POWER_LEVEL, 1, 25, 1, 0xFF, 1),
      offset_a0(owner),
      offset_a3(owner),
      byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner) {}

void C_MOBILE_PARAMETERS::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  minimum_audio_volume.Decode(cursor);             // +2
  mob_par_low_power_level.Decode(cursor);          // +3
  mob_par_high_power_level.Decode(cursor);         // +4
  offset_a0.Decode(cursor);                        // +5
  offset_a3.Decode(cursor);                        // +7
  byte1.Decode(cursor);                            // +9
  byte2.Decode(cursor);                            // +10
  if (decode_aborted()) return;
  if (owner_ && owner_->Version() < 8) {
    // These versions carry no sub-records here, and their checksum byte is not compared.
    offset_a0.SetValue(0);
    offset_a3.SetValue(0);
    checksum.Refresh(cursor, start, cursor.Position());
    if (cursor.Need(1)) cursor.Advance(1);  // +11
    return;
  }
  checksum.DecodeChecksum(start, cursor);  // +11
  DecodeSubRecord(cursor, offset_a0, menu_options);
  DecodeSubRecord(cursor, offset_a3, programmable_buttons);
}

void C_MOBILE_PARAMETERS::Encode(C_CURSOR&) { KPV_UNREACHABLE("record 0x9E is written for a version"); }
int C_MOBILE_PARAMETERS::Size(bool) { KPV_UNREACHABLE("record 0x9E is sized for a version"); }

int C_MOBILE_PARAMETERS::SizeForVersion(int version, bool with_headers) {
  int size = 10;
  if (!with_headers) return size;
  size += 2;
  if (offset_a0.IsPresent()) size += menu_options.SizeForVersion(version, true);
  if (offset_a3.IsPresent()) size += programmable_buttons.Size(true);
  return size;
}

void C_MOBILE_PARAMETERS::EncodeForVersion(C_CURSOR& cursor, int version) {
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  minimum_audio_volume.Encode(cursor);
  mob_par_low_power_level.Encode(cursor);
  mob_par_high_power_level.Encode(cursor);
  const std::size_t a0_place = cursor.Position();
  offset_a0.Encode(cursor);
  const std::size_t a3_place = cursor.Position();
  offset_a3.Encode(cursor);
  byte1.Encode(cursor);
  byte2.Encode(cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (offset_a3.IsPresent()) {
    PlaceSubRecord(cursor, a3_place, offset_a3);
    programmable_buttons.Encode(cursor);
  }
  if (offset_a0.IsPresent()) {
    PlaceSubRecord(cursor, a0_place, offset_a0);
    menu_options.EncodeForVersion(cursor, version);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_MOBILE_PARAMETERS::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems(
      {&length, &type, &minimum_audio_volume, &mob_par_low_power_level, &mob_par_high_power_level, &offset_a0}, list);
  if (offset_a0.IsPresent()) valid &= menu_options.Validate(flag, list);
  valid &= ValidateItems({&offset_a3}, list);
  if (offset_a3.IsPresent()) valid &= programmable_buttons.Validate(flag, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_MOBILE_PARAMETERS::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &minimum_audio_volume, &mob_par_low_power_level, &mob_par_high_power_level, &offset_a0},
             tally);
  if (offset_a0.IsPresent()) tally.Record(menu_options.Check(flag));
  CheckItems({&offset_a3}, tally);
  if (offset_a3.IsPresent()) tally.Record(programmable_buttons.Check(flag));
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

void C_MOBILE_PARAMETERS::RemoveOptional() {
  menu_options.RemoveOptional();
  offset_a0.SetValue(0);
  programmable_buttons.RemoveOptional();
  offset_a3.SetValue(0);
}

void C_MOBILE_PARAMETERS::AddOptional() {
  menu_options.AddOptional();
  programmable_buttons.AddOptional();
  offset_a0.SetValue(1);
  offset_a3.SetValue(1);
}

C_MOBILE_PARAMETERS& C_MOBILE_PARAMETERS::operator=(const C_MOBILE_PARAMETERS& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_MOBILE_PARAMETERS& r) {
    return std::array<C_PARAM*, 10>{&r.length,    &r.type,      &r.minimum_audio_volume, &r.mob_par_low_power_level,
                                    &r.mob_par_high_power_level, &r.offset_a0, &r.offset_a3, &r.byte1,
                                    &r.byte2,     &r.checksum};
  });
  menu_options = o.menu_options;
  programmable_buttons = o.programmable_buttons;
  return *this;
}

C_PARAM* C_MOBILE_PARAMETERS::FindItem(int field) {
  switch (field) {
    case FIELD::MINIMUM_AUDIO_VOLUME: return &minimum_audio_volume;
    case FIELD::MOB_PAR_LOW_POWER_LEVEL: return &mob_par_low_power_level;
    case FIELD::MOB_PAR_HIGH_POWER_LEVEL: return &mob_par_high_power_level;
    default: break;
  }
  if (C_PARAM* item = menu_options.FindItem(field)) return item;
  return programmable_buttons.FindItem(field);
}
