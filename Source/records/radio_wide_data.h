#pragma once
// Record 0x8D: the settings that belong to the radio rather than to one personality (the three
// received-signal-strength levels, talk-around, speaker inhibit, remote kill and the read-notice
// flag) and the offsets of its sub-records 0x9E, 0x81, 0x92 and 0xA9. The personality directory
// holds it and reaches it through its radio-wide offset from codeplug version 2.
//
// Image as written, and as read from version 8:
//   +0 length 13 (15 with the 0xA9 offset)  +1 type 0x8D  +2 RSSI level 0, negated
//   +3 bit 0 talk-around, 1 speaker inhibit, 2 remote kill, 3 read notice
//   +4 offset of 0x9E  +6 offset of 0x81  +8 offset of 0x92  +10 unnamed word
//   +12 offset of 0xA9 (self-defined characters only)  then RSSI levels 1 and 2, negated, and
//   the 8-bit checksum.
// Versions 2 to 6 keep a conventional personality's offset at +4 and nothing at +10; version 7
// keeps its RSSI levels elsewhere. The sub-records follow in the order 0x81, 0x92, 0x9E, 0xA9.

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"
#include "records/block_81.h"
#include "records/block_92.h"
#include "records/mobile_parameters.h"
#include "records/sdef_chars.h"

class C_RADIO_WIDE_DATA : public C_BLOCK {
 public:
  static constexpr int TYPE = 0x8D;

  explicit C_RADIO_WIDE_DATA(CODEPLUG_CONTEXT* owner);
  C_RADIO_WIDE_DATA(const C_RADIO_WIDE_DATA&) = delete;
  // Copies everything but the conventional personality's offset.
  C_RADIO_WIDE_DATA& operator=(const C_RADIO_WIDE_DATA& other);

  // Versions 2 to 6 first append the conventional personality that this record locates to the
  // document's list (radio_wide_links.h) and decode it at its offset.
  void Decode(C_CURSOR& cursor) override;
  // Writes the record, in the layout of version 8 and later, and its present sub-records.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int ValidateForVersion(bool flag, int version, C_ERROR_LIST* list);
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  void AddOptional() override;
  C_PARAM* FindItem(int field) override;

  // Whether the self-defined characters are coded: from codeplug version 15.2, or when the user
  // chose to write them to an older radio.
  static bool SdefCharsGate();

  C_BLOCK_81 block_81;
  C_BLOCK_92 block_92;
  C_MOBILE_PARAMETERS mobile_parameters;
  C_SDEF_CHARS sdef_chars;
  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_NEGATED_BYTE_PARAM rssi_l0_level_4b;
  C_BYTE_PARAM talk_around;
  C_BYTE_PARAM mob_par_inhibit_speaker;
  C_BYTE_PARAM remote_kill_enable;
  C_BYTE_PARAM read_notice;
  C_IMAGE_OFFSET_PARAM offset_9e;
  C_IMAGE_OFFSET_PARAM offset_conv;  // versions 2 to 6: the conventional personality
  C_IMAGE_OFFSET_PARAM offset_81;
  C_IMAGE_OFFSET_PARAM offset_92;
  C_WORD_PARAM unnamed_word;
  C_IMAGE_OFFSET_PARAM offset_a9;
  C_NEGATED_BYTE_PARAM rssi_l1_level_4b;
  C_NEGATED_BYTE_PARAM rssi_l2_level_4b;
  C_CHECKSUM8_PARAM checksum;

 private:
  // The row count of the self-defined characters as written: with the characters written to an
  // older radio, an empty table gets one defaulted row.
  int SdefRowsToWrite() const;
};
