#pragma once
// Record 0x9E: radio-wide parameters (the minimum audio volume and the low and high power levels)
// with two sub-records, the menu options 0xA0 and the programmable buttons 0xA3. A sub-record of
// the radio-wide data record 0x8D from codeplug version 7.
//
// Image (12 bytes at every version):
//   +0 length 10  +1 type 0x9E  +2 minimum audio volume  +3 low power level  +4 high power level
//   (both 20 x the square root of the level)  +5 offset of 0xA0  +7 offset of 0xA3
//   +9 unnamed byte  +10 unnamed byte  +11 8-bit checksum
// Written, 0xA3 follows the record first, then 0xA0 with its own sub-records.

#include "params/converted_param.h"
#include "records/block.h"
#include "records/menu_options.h"
#include "records/programmable_buttons.h"

class C_MOBILE_PARAMETERS : public C_FRAMED_BLOCK<0x9E> {
 public:
  // The buttons take their defaults from the radio family that holds at construction.
  explicit C_MOBILE_PARAMETERS(CODEPLUG_CONTEXT* owner);

  // Below version 8 the record has no sub-records and its checksum is not compared.
  void Decode(C_CURSOR& cursor) override;

  C_MENU_OPTIONS menu_options;
  C_PROGRAMMABLE_BUTTONS programmable_buttons;
  C_BYTE_PARAM minimum_audio_volume;  // the dictionary's MINIMUM_AUDIO_VOLUME names it; no field of its own
  C_SQRT_BYTE_PARAM mob_par_low_power_level;
  C_SQRT_BYTE_PARAM mob_par_high_power_level;
  C_IMAGE_OFFSET_PARAM offset_a0;
  C_IMAGE_OFFSET_PARAM offset_a3;
  C_BYTE_PARAM byte1;
  C_BYTE_PARAM byte2;
};
