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
  C_CONV_SETTINGS(const C_CONV_SETTINGS&) = delete;
  // Copies every value (the text as text, the checksum with its stored value); owners stay.
  C_CONV_SETTINGS& operator=(const C_CONV_SETTINGS& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override {}
  void AddOptional() override {}

  // The item of a dictionary field (both names of a field shown under two names), or null.
  C_PARAM* FindItem(int field);

  C_BYTE_PARAM length;                          // +0
  C_CONSTANT_BYTE_PARAM type;                   // +1
  C_FIXED_STRING_PARAM initial_conv_text_string;  // +2..+11
  C_BYTE_PARAM transmit_timeout_timer;          // +12
  C_SIGN_MAGNITUDE_PARAM conv_var_vol_offset;   // +13 (no field number on the item)
  C_BYTE_PARAM byte14;                          // +14
  C_BYTE_PARAM conv_map27_rout;                 // +15 bit 7
  C_BYTE_PARAM conv_low_level_expans_enab;      // +15 bit 6
  C_BYTE_PARAM conv_companding_enable;          // +15 bit 5
  C_BYTE_PARAM conv_map27_t3;                   // +15 bits 4-1
  C_BYTE_PARAM conv_map27_enable;               // +15 bit 0
  C_BYTE_PARAM conv_map27_baudrate;             // +16 bits 7-5
  C_BYTE_PARAM conv_map27_maxretry;             // +16 bits 4-0
  C_BYTE_PARAM conv_map27_t0;                   // +17
  C_BYTE_PARAM conv_map27_linkcount;            // +18
  C_CHECKSUM8_PARAM checksum;                   // +19
};
