#pragma once
// Record 0x9C, the settings of a conventional personality: its idle text, transmit time-out,
// volume offset and the MAP27 data-interface parameters. A short-form record with no sub-records
// and the same layout in every codeplug version; the conventional root decides where it stands.

#include "params/converted_param.h"
#include "params/record_items.h"
#include "params/string_param.h"
#include "records/block.h"

class C_CONV_SETTINGS : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x9C;
  static constexpr int LENGTH = 18;  // bytes between the length byte and the checksum
  static constexpr int TEXT_LENGTH = 10;

  explicit C_CONV_SETTINGS(CODEPLUG_CONTEXT* owner);

  // Version 12 images carry no routing switch of their own: routing is on.
  void Decode(C_CURSOR& cursor) override;

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_FIXED_STRING_PARAM initial_conv_text_string;
  C_BYTE_PARAM transmit_timeout_timer;
  C_SIGN_MAGNITUDE_PARAM conv_var_vol_offset;  // no field number on the item
  C_BYTE_PARAM byte14;
  C_BYTE_PARAM conv_map27_rout;
  C_BYTE_PARAM conv_low_level_expans_enab;
  C_BYTE_PARAM conv_companding_enable;
  C_BYTE_PARAM conv_map27_t3;
  C_BYTE_PARAM conv_map27_enable;
  C_BYTE_PARAM conv_map27_baudrate;
  C_BYTE_PARAM conv_map27_maxretry;
  C_BYTE_PARAM conv_map27_t0;
  C_BYTE_PARAM conv_map27_linkcount;
  C_CHECKSUM8_PARAM checksum;
};
