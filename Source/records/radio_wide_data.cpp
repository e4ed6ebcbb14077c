#include "records/radio_wide_data.h"

#include "params/rule_support.h"
#include "personality/personality.h"
#include "records/radio_wide_links.h"
#include "records/version_gates.h"

namespace {
void skip(C_CURSOR& cursor, std::size_t n) {
  if (!decode_aborted() && cursor.Need(n)) cursor.Advance(n);
}
}  // namespace

C_RADIO_WIDE_DATA::C_RADIO_WIDE_DATA(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      block_81(owner),
      block_92(owner),
      mobile_parameters(owner),
      sdef_chars(owner),
      rssi_l0_level_4b(owner, FIELD::RSSI_L0_LEVEL_4B, -255, 0, 1, 0xFF, -110),
      talk_around(switch_item(owner, FIELD::TALK_AROUND, 0x01)),
      mob_par_inhibit_speaker(flag_item(owner, FIELD::MOB_PAR_INHIBIT_SPEAKER, 0x02)),
      remote_kill_enable(flag_item(owner, FIELD::REMOTE_KILL_ENABLE, 0x04)),
      read_notice(flag_item(owner, NO_FIELD, 0x08)),
      offset_9e(owner),
      offset_conv(owner),
      offset_81(owner),
      offset_92(owner),
      unnamed_word(carried_word(owner)),
      offset_a9(owner),
      rssi_l1_level_4b(owner, FIELD::RSSI_L1_LEVEL_4B, -255, 0, 1, 0xFF, -80),
      rssi_l2_level_4b(owner, FIELD::RSSI_L2_LEVEL_4B, -255, 0, 1, 0xFF, -94) {
  layout_.LengthOfItems(length)  // 13, or 15 with the 0xA9 offset
      .Type(1, type)
      .Item(2, rssi_l0_level_4b)  // negated
      .Item(3, remote_kill_enable)       // bit 2
      .Item(3, read_notice)              // bit 3
      .Item(3, mob_par_inhibit_speaker)  // bit 1
      .Item(3, talk_around)              // bit 0
      .Offset(4, offset_9e, mobile_parameters)
      .Offset(6, offset_81, block_81).WrittenFirst()
      .Offset(8, offset_92, block_92).WrittenFirst()
      .Item(10, unnamed_word)
      .OffsetToList(12, offset_a9, sdef_chars, sdef_chars.table).When(SdefCharsGate).NotValidated()
      .Item(12, rssi_l1_level_4b).Unless(SdefCharsGate)
      .Item(13, rssi_l2_level_4b).Unless(SdefCharsGate)
      .Checksum(14, checksum).Unless(SdefCharsGate)
      .Item(14, rssi_l1_level_4b).When(SdefCharsGate)
      .Item(15, rssi_l2_level_4b).When(SdefCharsGate)
      .Checksum(16, checksum).When(SdefCharsGate);
}

bool C_RADIO_WIDE_DATA::SdefCharsGate() { return codeplug_version_ge_15_2() || write_sdef_chars == 1; }

void C_RADIO_WIDE_DATA::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  const int version = document_version(owner_);
  C_PERSONALITY* conventional = nullptr;
  if (version >= 2 && version <= 6) {
    conventional = append_conv_personality(owner_);
    if (!conventional) {
      set_decode_abort("no personality list to take the conventional personality");
      return;
    }
  }
  if (!DecodeFrame(cursor, length, type)) return;
  if (version == 7) {
    skip(cursor, 1);
  } else {
    rssi_l0_level_4b.Decode(cursor);
  }
  remote_kill_enable.Decode(cursor);
  read_notice.Decode(cursor);
  mob_par_inhibit_speaker.Decode(cursor);
  talk_around.Decode(cursor);
  if (version < 7) {
    offset_conv.Decode(cursor);
  } else {
    offset_9e.Decode(cursor);
  }
  offset_81.Decode(cursor);
  offset_92.Decode(cursor);
  if (version < 7) {
    skip(cursor, 2);
  } else {
    unnamed_word.Decode(cursor);
  }
  // Images carry the 0xA9 offset from 15.2, whatever the user chose for writing. A radio of an
  // older version 15 that was written with its self-defined characters keeps its own header, and
  // only the record's length tells that the offset is there: read without it, the levels and the
  // checksum would be taken from the wrong bytes and the radio's data could not be read back.
  const bool sdef_chars_coded =
      codeplug_version_ge_15_2() || (version >= 15 && length.GetValue() == LENGTH_WITH_SDEF_CHARS);
  if (sdef_chars_coded) offset_a9.Decode(cursor);
  if (version == 7) {
    skip(cursor, 2);
  } else {
    rssi_l1_level_4b.Decode(cursor);
    rssi_l2_level_4b.Decode(cursor);
  }
  if (decode_aborted()) return;
  if (version < 8) {
    // The stored checksum of these versions is not compared.
    checksum.Refresh(cursor, start, cursor.Position());
    skip(cursor, 1);
  } else {
    checksum.DecodeChecksum(start, cursor);
  }
  if (decode_aborted()) return;
  if (version < 7) {
    if (conventional && offset_conv.IsPresent()) {
      C_CURSOR at;
      if (SubRecordCursor(cursor, offset_conv, at)) conventional->Decode(at);
    }
  } else {
    DecodeSubRecord(cursor, offset_9e, mobile_parameters);
  }
  DecodeSubRecord(cursor, offset_81, block_81);
  DecodeSubRecord(cursor, offset_92, block_92);
  if (sdef_chars_coded) DecodeSubRecord(cursor, offset_a9, sdef_chars);
}

void C_RADIO_WIDE_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  // Added once: the document keeps the row, so that later writes carry the same rows.
  if (write_sdef_chars == 1 && sdef_chars.RowCount() == 0) sdef_chars.table.AppendRow();
  EncodeLayout(cursor, version);
}

int C_RADIO_WIDE_DATA::SizeForVersion(int version, bool with_headers) {
  int size = SizeLayout(version, with_headers);
  // The row that the encode adds to an empty table written to an older radio.
  if (with_headers && write_sdef_chars == 1 && sdef_chars.RowCount() == 0) {
    size += sdef_chars.Size(true) + C_SDEF_CHARS::ROW_BYTES;
  }
  return size;
}

void C_RADIO_WIDE_DATA::RemoveOptional() {
  C_BLOCK::RemoveOptional();
  sdef_chars.RemoveOptional();
  offset_a9.SetValue(0);
}
