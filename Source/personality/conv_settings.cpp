#include "personality/conv_settings.h"

#include "records/codeplug_context.h"

C_CONV_SETTINGS::C_CONV_SETTINGS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, LENGTH),
      type(owner, TYPE),
      initial_conv_text_string(owner, FIELD::INITIAL_CONV_TEXT_STRING, TEXT_LENGTH, CHAR_CLASS::DOUBLE_BYTE),
      transmit_timeout_timer(owner, FIELD::TRANSMIT_TIMEOUT_TIMER, 0, 255, 1, 0xFF, 60),
      conv_var_vol_offset(owner, NO_FIELD, -127, 127, 1, 0xFF, 0),
      byte14(owner, NO_FIELD, 0, 255, 1, 0xFF, 96),
      conv_map27_rout(owner, FIELD::CONV_MAP27_ROUT, 0, 1, 1, 0x80, 0),
      conv_low_level_expans_enab(owner, FIELD::CONV_LOW_LEVEL_EXPANS_ENAB, 0, 1, 1, 0x40, 0),
      conv_companding_enable(owner, FIELD::CONV_COMPANDING_ENABLE, 0, 1, 1, 0x20, 0),
      conv_map27_t3(owner, FIELD::CONV_MAP27_T3, 1, 15, 1, 0x1E, 8),
      conv_map27_enable(owner, FIELD::CONV_MAP27_ENABLE, 0, 1, 1, 0x01, 0),
      conv_map27_baudrate(owner, FIELD::CONV_MAP27_BAUDRATE, 0, 7, 1, 0xE0, 1),
      conv_map27_maxretry(owner, FIELD::CONV_MAP27_MAXRETRY, 0, 20, 1, 0x1F, 3),
      conv_map27_t0(owner, FIELD::CONV_MAP27_T0, 1, 150, 1, 0xFF, 1),
      conv_map27_linkcount(owner, FIELD::CONV_MAP27_LINKCOUNT, 1, 255, 1, 0xFF, 3),
      checksum(owner) {
  initial_conv_text_string.SetText("CONV");
}

C_CONV_SETTINGS& C_CONV_SETTINGS::operator=(const C_CONV_SETTINGS& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  initial_conv_text_string.CopyFrom(other.initial_conv_text_string);
  transmit_timeout_timer.CopyFrom(other.transmit_timeout_timer);
  conv_var_vol_offset.CopyFrom(other.conv_var_vol_offset);
  byte14.CopyFrom(other.byte14);
  conv_map27_rout.CopyFrom(other.conv_map27_rout);
  conv_low_level_expans_enab.CopyFrom(other.conv_low_level_expans_enab);
  conv_companding_enable.CopyFrom(other.conv_companding_enable);
  conv_map27_t3.CopyFrom(other.conv_map27_t3);
  conv_map27_enable.CopyFrom(other.conv_map27_enable);
  conv_map27_baudrate.CopyFrom(other.conv_map27_baudrate);
  conv_map27_maxretry.CopyFrom(other.conv_map27_maxretry);
  conv_map27_t0.CopyFrom(other.conv_map27_t0);
  conv_map27_linkcount.CopyFrom(other.conv_map27_linkcount);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_CONV_SETTINGS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  const int version = owner_ ? owner_->Version() : 13;
  initial_conv_text_string.Decode(cursor);  // +2..+11
  transmit_timeout_timer.Decode(cursor);    // +12
  conv_var_vol_offset.Decode(cursor);       // +13
  byte14.Decode(cursor);                    // +14
  conv_map27_rout.Decode(cursor);           // +15 bit 7
  // Version 12 images carry no routing switch of their own: routing is on.
  if (version == 12 && !decode_aborted()) conv_map27_rout.SetValue(1);
  conv_low_level_expans_enab.Decode(cursor);  // +15 bit 6
  conv_companding_enable.Decode(cursor);      // +15 bit 5
  conv_map27_t3.Decode(cursor);               // +15 bits 4-1
  conv_map27_enable.Decode(cursor);           // +15 bit 0
  conv_map27_baudrate.Decode(cursor);         // +16 bits 7-5
  conv_map27_maxretry.Decode(cursor);         // +16 bits 4-0
  conv_map27_t0.Decode(cursor);               // +17
  conv_map27_linkcount.Decode(cursor);        // +18
  checksum.DecodeChecksum(start, cursor);     // +19
}

void C_CONV_SETTINGS::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);
  type.Encode(cursor);
  initial_conv_text_string.Encode(cursor);
  transmit_timeout_timer.Encode(cursor);
  conv_var_vol_offset.Encode(cursor);
  byte14.Encode(cursor);
  conv_map27_rout.Encode(cursor);
  conv_low_level_expans_enab.Encode(cursor);
  conv_companding_enable.Encode(cursor);
  conv_map27_t3.Encode(cursor);
  conv_map27_enable.Encode(cursor);
  conv_map27_baudrate.Encode(cursor);
  conv_map27_maxretry.Encode(cursor);
  conv_map27_t0.Encode(cursor);
  conv_map27_linkcount.Encode(cursor);
  checksum.EncodeChecksum(start, cursor);
}

int C_CONV_SETTINGS::Size(bool with_headers) {
  const int items = SizeItems({&type, &initial_conv_text_string, &transmit_timeout_timer, &conv_var_vol_offset,
                               &byte14, &conv_map27_rout, &conv_low_level_expans_enab, &conv_companding_enable,
                               &conv_map27_t3, &conv_map27_enable, &conv_map27_baudrate, &conv_map27_maxretry,
                               &conv_map27_t0, &conv_map27_linkcount});
  return with_headers ? items + 2 : items;
}

int C_CONV_SETTINGS::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &initial_conv_text_string, &transmit_timeout_timer, &conv_var_vol_offset,
                        &byte14, &conv_map27_rout, &conv_low_level_expans_enab, &conv_companding_enable,
                        &conv_map27_t3, &conv_map27_enable, &conv_map27_baudrate, &conv_map27_maxretry,
                        &conv_map27_t0, &conv_map27_linkcount, &checksum},
                       list);
}

int C_CONV_SETTINGS::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &initial_conv_text_string, &transmit_timeout_timer, &conv_var_vol_offset, &byte14,
              &conv_map27_rout, &conv_low_level_expans_enab, &conv_companding_enable, &conv_map27_t3,
              &conv_map27_enable, &conv_map27_baudrate, &conv_map27_maxretry, &conv_map27_t0,
              &conv_map27_linkcount, &checksum},
             tally);
  return tally.Answer();
}

C_PARAM* C_CONV_SETTINGS::FindItem(int field) {
  switch (field) {
    case FIELD::INITIAL_CONV_TEXT_STRING:
      return &initial_conv_text_string;
    case FIELD::TRANSMIT_TIMEOUT_TIMER:
      return &transmit_timeout_timer;
    case FIELD::CONV_VAR_VOL_OFFSET:
      return &conv_var_vol_offset;
    case FIELD::CONV_MAP27_ROUT:
    case FIELD::CONV_MAP27_ROUTING:
      return &conv_map27_rout;
    case FIELD::CONV_LOW_LEVEL_EXPANS_ENAB:
      return &conv_low_level_expans_enab;
    case FIELD::CONV_COMPANDING_ENABLE:
      return &conv_companding_enable;
    case FIELD::CONV_MAP27_T3:
    case FIELD::CONV_MAP27_LINK_ACTIVITY:
      return &conv_map27_t3;
    case FIELD::CONV_MAP27_ENABLE:
    case FIELD::CONV_INTERFACE_ENABLED:
      return &conv_map27_enable;
    case FIELD::CONV_MAP27_BAUDRATE:
    case FIELD::CONV_MAP27_BAUD_RATE:
      return &conv_map27_baudrate;
    case FIELD::CONV_MAP27_MAXRETRY:
    case FIELD::CONV_MAP27_MAX_RETRIES:
      return &conv_map27_maxretry;
    case FIELD::CONV_MAP27_T0:
    case FIELD::CONV_LINK_ESTABLISH_TIMER:
      return &conv_map27_t0;
    case FIELD::CONV_MAP27_LINKCOUNT:
    case FIELD::CONV_MAP27_LINK_COUNT:
      return &conv_map27_linkcount;
    default:
      return nullptr;
  }
}
