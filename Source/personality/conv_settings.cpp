/*
 * Ties the items of one fixed-length settings record to their byte positions and reads them from
 * an image. The constructor gives the numeric items a range, a bit mask and a starting value, then
 * fills layout_, the table the inherited block code works from. Decode runs the inherited reading
 * first and then overrides one switch for a single document version.
 */
#include "personality/conv_settings.h"

#include "params/rule_support.h"

C_CONV_SETTINGS::C_CONV_SETTINGS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, LENGTH),
      type(owner, TYPE),
      initial_conv_text_string(owner, FIELD::INITIAL_CONV_TEXT_STRING, TEXT_LENGTH, CHAR_CLASS::DOUBLE_BYTE),
      transmit_timeout_timer(owner, FIELD::TRANSMIT_TIMEOUT_TIMER, 0, 255, 1, 0xFF, 60),
      conv_var_vol_offset(owner, NO_FIELD, -127, 127, 1, 0xFF, 0),
      byte14(owner, NO_FIELD, 0, 255, 1, 0xFF, 96),
      conv_map27_rout(flag_item(owner, FIELD::CONV_MAP27_ROUT, 0x80)),
      conv_low_level_expans_enab(flag_item(owner, FIELD::CONV_LOW_LEVEL_EXPANS_ENAB, 0x40)),
      conv_companding_enable(flag_item(owner, FIELD::CONV_COMPANDING_ENABLE, 0x20)),
      conv_map27_t3(owner, FIELD::CONV_MAP27_T3, 1, 15, 1, 0x1E, 8),
      conv_map27_enable(flag_item(owner, FIELD::CONV_MAP27_ENABLE, 0x01)),
      conv_map27_baudrate(owner, FIELD::CONV_MAP27_BAUDRATE, 0, 7, 1, 0xE0, 1),
      conv_map27_maxretry(owner, FIELD::CONV_MAP27_MAXRETRY, 0, 20, 1, 0x1F, 3),
      conv_map27_t0(owner, FIELD::CONV_MAP27_T0, 1, 150, 1, 0xFF, 1),
      conv_map27_linkcount(owner, FIELD::CONV_MAP27_LINKCOUNT, 1, 255, 1, 0xFF, 3),
      checksum(owner) {
  initial_conv_text_string.SetText("CONV");
  // Positions count from the length byte at 0, so the last item at 18 matches LENGTH and the
  // checksum follows at 19. Items sharing a byte need masks that do not overlap: in byte 16 the
  // starting baud rate 1 gives 0x20 and the retry count 3 gives 0x03, together 0x23.
  layout_.Length(length)
      .Type(1, type)
      .Item(2, initial_conv_text_string)  // 10 characters
      .Item(12, transmit_timeout_timer)
      .Item(13, conv_var_vol_offset).AlsoNamed(FIELD::CONV_VAR_VOL_OFFSET)
      .Item(14, byte14)
      .Item(15, conv_map27_rout).AlsoNamed(FIELD::CONV_MAP27_ROUTING)          // bit 7
      .Item(15, conv_low_level_expans_enab)                                     // bit 6
      .Item(15, conv_companding_enable)                                         // bit 5
      .Item(15, conv_map27_t3).AlsoNamed(FIELD::CONV_MAP27_LINK_ACTIVITY)       // bits 4-1
      .Item(15, conv_map27_enable).AlsoNamed(FIELD::CONV_INTERFACE_ENABLED)     // bit 0
      .Item(16, conv_map27_baudrate).AlsoNamed(FIELD::CONV_MAP27_BAUD_RATE)     // bits 7-5
      .Item(16, conv_map27_maxretry).AlsoNamed(FIELD::CONV_MAP27_MAX_RETRIES)   // bits 4-0
      .Item(17, conv_map27_t0).AlsoNamed(FIELD::CONV_LINK_ESTABLISH_TIMER)
      .Item(18, conv_map27_linkcount).AlsoNamed(FIELD::CONV_MAP27_LINK_COUNT)
      .Checksum(19, checksum);
}

void C_CONV_SETTINGS::Decode(C_CURSOR& cursor) {
  C_BLOCK::Decode(cursor);
  // Has to follow the inherited decode, which fills this switch from bit 7 of byte 15 and would
  // overwrite the forced 1.
  if (document_version(owner_) == 12 && !decode_aborted()) conv_map27_rout.SetValue(1);
}
