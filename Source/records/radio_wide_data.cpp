#include "records/radio_wide_data.h"

#include <array>

#include "personality/personality.h"
#include "records/codeplug_context.h"
#include "records/radio_wide_links.h"
#include "records/version_gates.h"

namespace {
void skip(C_CURSOR& cursor, std::size_t n) {
  if (!decode_aborted() && cursor.Need(n)) cursor.Advance(n);
}
}  // namespace

C_RADIO_WIDE_DATA::C_RADIO_WIDE_DATA(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      block_81(owner),
      block_92(owner),
      mobile_parameters(owner),
      sdef_chars(owner),
      length(owner, NO_FIELD, 13, 255, 1, 0xFF, 13),
      type(owner, TYPE),
      rssi_l0_level_4b(owner, FIELD::RSSI_L0_LEVEL_4B, -255, 0, 1, 0xFF, -110),
      talk_around(owner, FIELD::TALK_AROUND, 0, 1, -1, 0x01, 0),
      mob_par_inhibit_speaker(owner, FIELD::MOB_PAR_INHIBIT_SPEAKER, 0, 1, 1, 0x02, 0),
      remote_kill_enable(owner, FIELD::REMOTE_KILL_ENABLE, 0, 1, 1, 0x04, 0),
      read_notice(owner, NO_FIELD, 0, 1, 1, 0x08, 0),
      offset_9e(owner),
      offset_conv(owner),
      offset_81(owner),
      offset_92(owner),
      unnamed_word(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      offset_a9(owner),
      rssi_l1_level_4b(owner, FIELD::RSSI_L1_LEVEL_4B, -255, 0, 1, 0xFF, -80),
      rssi_l2_level_4b(owner, FIELD::RSSI_L2_LEVEL_4B, -255, 0, 1, 0xFF, -94),
      checksum(owner) {}

bool C_RADIO_WIDE_DATA::SdefCharsGate() { return codeplug_version_ge_15_2() || write_sdef_chars == 1; }

void C_RADIO_WIDE_DATA::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  const int version = owner_ ? owner_->Version() : 13;
  C_PERSONALITY* conventional = nullptr;
  if (version >= 2 && version <= 6) {
    conventional = append_conv_personality(owner_);
    if (!conventional) {
      set_decode_abort("no personality list to take the conventional personality");
      return;
    }
  }
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  if (version == 7) {
    skip(cursor, 1);  // +2: version 7 keeps its levels elsewhere
  } else {
    rssi_l0_level_4b.Decode(cursor);  // +2
  }
  remote_kill_enable.Decode(cursor);       // +3 bit 2
  read_notice.Decode(cursor);              // +3 bit 3
  mob_par_inhibit_speaker.Decode(cursor);  // +3 bit 1
  talk_around.Decode(cursor);              // +3 bit 0
  if (version < 7) {
    offset_conv.Decode(cursor);  // +4
  } else {
    offset_9e.Decode(cursor);  // +4
  }
  offset_81.Decode(cursor);  // +6
  offset_92.Decode(cursor);  // +8
  if (version < 7) {
    skip(cursor, 2);  // +10
  } else {
    unnamed_word.Decode(cursor);  // +10
  }
  const bool sdef_chars_coded = codeplug_version_ge_15_2();
  if (sdef_chars_coded) offset_a9.Decode(cursor);  // +12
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

int C_RADIO_WIDE_DATA::Validate(bool flag, C_ERROR_LIST* list) {
  return ValidateForVersion(flag, owner_ ? owner_->Version() : 13, list);
}

int C_RADIO_WIDE_DATA::SdefRowsToWrite() const {
  const int rows = sdef_chars.RowCount();
  return (write_sdef_chars == 1 && rows == 0) ? 1 : rows;
}

int C_RADIO_WIDE_DATA::SizeForVersion(int version, bool with_headers) {
  const bool gate = SdefCharsGate();
  int size = gate ? 15 : 13;
  if (!with_headers) return size;
  size += 2;
  if (offset_9e.IsPresent()) size += mobile_parameters.SizeForVersion(version, true);
  if (offset_81.IsPresent()) size += block_81.SizeForVersion(version, true);
  if (offset_92.IsPresent()) size += block_92.Size(true);
  // 0xA9 is written when its offset is set, that is with the characters written to an older
  // radio or with rows to carry.
  const int sdef_rows = SdefRowsToWrite();
  if (gate && sdef_rows > 0) {
    size += sdef_chars.Size(true) + (sdef_rows - sdef_chars.RowCount()) * C_SDEF_CHARS::ROW_BYTES;
  }
  return size;
}

void C_RADIO_WIDE_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool gate = SdefCharsGate();
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);                   // +0
  type.Encode(cursor);                     // +1
  rssi_l0_level_4b.Encode(cursor);         // +2
  remote_kill_enable.Encode(cursor);       // +3 bit 2
  read_notice.Encode(cursor);              // +3 bit 3
  mob_par_inhibit_speaker.Encode(cursor);  // +3 bit 1
  talk_around.Encode(cursor);              // +3 bit 0
  const std::size_t place_9e = cursor.Position();
  offset_9e.Encode(cursor);  // +4
  const std::size_t place_81 = cursor.Position();
  offset_81.Encode(cursor);  // +6
  const std::size_t place_92 = cursor.Position();
  offset_92.Encode(cursor);     // +8
  unnamed_word.Encode(cursor);  // +10
  std::size_t place_a9 = 0;
  if (gate) {
    offset_a9.SetValue(write_sdef_chars == 1 ? 1 : sdef_chars.RowCount());
    place_a9 = cursor.Position();
    offset_a9.Encode(cursor);  // +12
  }
  rssi_l1_level_4b.Encode(cursor);
  rssi_l2_level_4b.Encode(cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (offset_81.IsPresent()) {
    PlaceSubRecord(cursor, place_81, offset_81);
    block_81.EncodeForVersion(cursor, version);
  }
  if (offset_92.IsPresent()) {
    PlaceSubRecord(cursor, place_92, offset_92);
    block_92.Encode(cursor);
  }
  if (offset_9e.IsPresent()) {
    PlaceSubRecord(cursor, place_9e, offset_9e);
    mobile_parameters.EncodeForVersion(cursor, version);
  }
  if (gate && offset_a9.IsPresent()) {
    PlaceSubRecord(cursor, place_a9, offset_a9);
    // An empty table written to an older radio gets one defaulted character row, once: the
    // document keeps it, so that later writes carry the same rows.
    if (write_sdef_chars == 1 && sdef_chars.RowCount() == 0) sdef_chars.table.AppendRow();
    sdef_chars.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_RADIO_WIDE_DATA::ValidateForVersion(bool flag, int version, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &rssi_l0_level_4b, &talk_around, &mob_par_inhibit_speaker,
                             &remote_kill_enable, &read_notice, &offset_9e},
                            list);
  if (offset_9e.IsPresent()) valid &= mobile_parameters.Validate(flag, list);
  valid &= ValidateItems({&offset_81}, list);
  if (offset_81.IsPresent()) valid &= block_81.ValidateForVersion(flag, version, list);
  valid &= ValidateItems({&offset_92}, list);
  if (offset_92.IsPresent()) valid &= block_92.Validate(flag, list);
  if (SdefCharsGate() && offset_a9.IsPresent()) valid &= sdef_chars.Validate(flag, list);
  valid &= ValidateItems({&rssi_l1_level_4b, &rssi_l2_level_4b, &checksum}, list);
  return valid;
}

int C_RADIO_WIDE_DATA::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &rssi_l0_level_4b, &talk_around, &mob_par_inhibit_speaker, &remote_kill_enable,
              &read_notice, &offset_9e},
             tally);
  if (offset_9e.IsPresent()) tally.Record(mobile_parameters.Check(flag));
  CheckItems({&offset_81}, tally);
  if (offset_81.IsPresent()) tally.Record(block_81.Check(flag));
  CheckItems({&offset_92}, tally);
  if (offset_92.IsPresent()) tally.Record(block_92.Check(flag));
  if (SdefCharsGate()) {
    CheckItems({&offset_a9}, tally);
    if (offset_a9.IsPresent()) tally.Record(sdef_chars.Check(flag));
  }
  CheckItems({&rssi_l1_level_4b, &rssi_l2_level_4b, &checksum}, tally);
  return tally.Answer();
}

void C_RADIO_WIDE_DATA::RemoveOptional() {
  mobile_parameters.RemoveOptional();
  offset_9e.SetValue(0);
  block_81.RemoveOptional();
  offset_81.SetValue(0);
  block_92.RemoveOptional();
  offset_92.SetValue(0);
  sdef_chars.RemoveOptional();
  offset_a9.SetValue(0);
}

void C_RADIO_WIDE_DATA::AddOptional() {
  mobile_parameters.AddOptional();
  block_81.AddOptional();
  block_92.AddOptional();
  offset_9e.SetValue(1);
  offset_81.SetValue(1);
  offset_92.SetValue(1);
  sdef_chars.AddOptional();
  offset_a9.SetValue(sdef_chars.RowCount());
}

C_RADIO_WIDE_DATA& C_RADIO_WIDE_DATA::operator=(const C_RADIO_WIDE_DATA& o) {
  if (this == &o) return *this;
  // The unnamed word is copied too, so that what a radio stored there survives a read (which
  // decodes into one document and copies it into the other) and the next write.
  CopyItems(*this, o, [](C_RADIO_WIDE_DATA& r) {
    return std::array<C_PARAM*, 15>{&r.length,          &r.type,      &r.rssi_l0_level_4b,       &r.talk_around,
                                    &r.mob_par_inhibit_speaker, &r.remote_kill_enable, &r.read_notice, &r.offset_9e,
                                    &r.offset_81,       &r.offset_92, &r.unnamed_word,           &r.offset_a9,
                                    &r.rssi_l1_level_4b, &r.rssi_l2_level_4b, &r.checksum};
  });
  mobile_parameters = o.mobile_parameters;
  block_81 = o.block_81;
  block_92 = o.block_92;
  sdef_chars = o.sdef_chars;
  return *this;
}

C_PARAM* C_RADIO_WIDE_DATA::FindItem(int field) {
  switch (field) {
    case FIELD::RSSI_L0_LEVEL_4B: return &rssi_l0_level_4b;
    case FIELD::RSSI_L1_LEVEL_4B: return &rssi_l1_level_4b;
    case FIELD::RSSI_L2_LEVEL_4B: return &rssi_l2_level_4b;
    case FIELD::TALK_AROUND: return &talk_around;
    case FIELD::MOB_PAR_INHIBIT_SPEAKER: return &mob_par_inhibit_speaker;
    case FIELD::REMOTE_KILL_ENABLE: return &remote_kill_enable;
    default: break;
  }
  if (C_PARAM* item = mobile_parameters.FindItem(field)) return item;
  return block_92.FindItem(field);
}
