/*
 * Places the items of record 0x9E and decodes them in two stages, its own bytes first and then the
 * sub-records behind its two offsets. Versions below 8 stop after the first stage.
 */
#include "records/mobile_parameters.h"

#include "params/rule_support.h"
#include "records/radio_family.h"

C_MOBILE_PARAMETERS::C_MOBILE_PARAMETERS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      menu_options(owner),
      programmable_buttons(owner, radio_family),
      minimum_audio_volume(carried_byte(owner)),
      mob_par_low_power_level(owner, FIELD::MOB_PAR_LOW_POWER_LEVEL, 1, 25, 1, 0xFF, 1),
      mob_par_high_power_level(owner, FIELD::MOB_PAR_HIGH_POWER_LEVEL, 1, 25, 1, 0xFF, 1),
      offset_a0(owner),
      offset_a3(owner),
      byte1(carried_byte(owner)),
      byte2(carried_byte(owner)) {
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, minimum_audio_volume).AlsoNamed(FIELD::MINIMUM_AUDIO_VOLUME)
      .Item(3, mob_par_low_power_level)
      .Item(4, mob_par_high_power_level)
      .Offset(5, offset_a0, menu_options)
      .Offset(7, offset_a3, programmable_buttons).WrittenFirst()
      .Item(9, byte1)
      .Item(10, byte2)
      .Checksum(11, checksum);
}

void C_MOBILE_PARAMETERS::Decode(C_CURSOR& cursor) {
  const int version = document_version(owner_);
  std::size_t start = 0;
  if (!DecodeItems(cursor, version, start)) return;
  if (version < 8) {
    // These versions carry no sub-records here, and their checksum byte is not compared.
    offset_a0.SetValue(0);
    // Both offsets are cleared so that nothing read from those bytes passes for a sub-record.
    offset_a3.SetValue(0);
    // Storing the computed sum as the one read makes the two agree, so a later comparison finds no
    // difference.
    checksum.SetStored(checksum.GetValue());
    return;
  }
  DecodeSubRecords(cursor, version);
}
