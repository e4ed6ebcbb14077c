#pragma once
// Record 0x8D: the settings that belong to the radio rather than to one personality (the three
// received-signal-strength levels, talk-around, speaker inhibit, remote kill and the read-notice
// flag) and the offsets of its sub-records 0x9E, 0x81, 0x92 and 0xA9. The personality directory
// holds it and reaches it through its radio-wide offset from codeplug version 2.
//
// Its layout is the record as written, and as read from version 8. Versions 2 to 6 keep a
// conventional personality's offset where 0x9E's stands and nothing in the unnamed word; version 7
// keeps its levels elsewhere; below 8 the checksum is not compared. The sub-records follow in the
// order 0x81, 0x92, 0x9E, 0xA9.

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"
#include "records/block_81.h"
#include "records/block_92.h"
#include "records/mobile_parameters.h"
#include "records/sdef_chars.h"

class C_RADIO_WIDE_DATA : public C_FRAMED_BLOCK<0x8D> {
 public:
  explicit C_RADIO_WIDE_DATA(CODEPLUG_CONTEXT* owner);
  // A copy takes everything but the conventional personality's offset (the unnamed word too, so
  // that what a radio stored there survives a read and the next write).

  // Reads the layouts of every version; versions 2 to 6 first append the conventional personality
  // that this record locates to the document's list (radio_wide_links.h) and decode it at its
  // offset.
  void Decode(C_CURSOR& cursor) override;
  // An empty table of self-defined characters written to an older radio gets one defaulted row.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  // 0x81 is validated for the version given.
  int ValidateForVersion(bool flag, int version, C_ERROR_LIST* list) override {
    return ValidateLayout(version, flag, list);
  }
  // The self-defined characters go whether they are coded or not.
  void RemoveOptional() override;

  // Whether the self-defined characters are written: from codeplug version 15.2, or when the user
  // chose to write them to an older radio. Images are read with them from 15.2, and at an older
  // version 15 when the record's length counts their offset.
  static bool SdefCharsGate();
  // The length byte of the record that carries the offset of the self-defined characters.
  static constexpr int LENGTH_WITH_SDEF_CHARS = 15;

  C_BLOCK_81 block_81;
  C_BLOCK_92 block_92;
  C_MOBILE_PARAMETERS mobile_parameters;
  C_SDEF_CHARS sdef_chars;
  C_NEGATED_BYTE_PARAM rssi_l0_level_4b;
  C_BYTE_PARAM talk_around;
  C_BYTE_PARAM mob_par_inhibit_speaker;
  C_BYTE_PARAM remote_kill_enable;
  C_BYTE_PARAM read_notice;
  C_IMAGE_OFFSET_PARAM offset_9e;
  C_IMAGE_OFFSET_PARAM offset_conv;  // read only, versions 2 to 6: the conventional personality
  C_IMAGE_OFFSET_PARAM offset_81;
  C_IMAGE_OFFSET_PARAM offset_92;
  C_WORD_PARAM unnamed_word;
  C_IMAGE_OFFSET_PARAM offset_a9;
  C_NEGATED_BYTE_PARAM rssi_l1_level_4b;
  C_NEGATED_BYTE_PARAM rssi_l2_level_4b;
};
