#include "personality/conv_personality.h"

#include "params/status.h"
#include "records/codeplug_context.h"
#include "services/field_numbers.h"

C_CONV_PERSONALITY::C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner)
    : C_PERSONALITY(owner, KIND_CONVENTIONAL),
      settings(owner),
      options(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      pip_dtmf_overdialing(owner, FIELD::PIP_DTMF_OVERDIALING, 0, 255, 1, 0x01, 0),
      conv_display_backlight_mode(owner, FIELD::CONV_DISPLAY_BACKLIGHT_MODE, 0, 255, 1, 0x06, 0),
      conv_acoustic_feedback(owner, FIELD::CONV_ACOUSTIC_FEEDBACK, 0, 255, 1, 0x08, 0),
      option_board_enable(owner, FIELD::OPTION_BOARD_ENABLE, 0, 1, 1, 0x10, 0),
      reserved_bits(owner, NO_FIELD, 0, 7, 1, 0xE0, 0),
      offset_9c(owner),
      offset_a7(owner),
      offset_c5(owner),
      row_count(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner),
      conventional_personalities(owner, &row_count, FIELD::CONVENTIONAL_PERSONALITIES),
      alias_length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      alias_type(owner, ALIAS_TYPE),
      alias_checksum(owner) {}

C_CONV_PERSONALITY::C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor) : C_CONV_PERSONALITY(owner) {
  Decode(cursor);
}

// --- decoding -------------------------------------------------------------------------------------

void C_CONV_PERSONALITY::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = owner_ ? owner_->Version() : 13;
  conventional_personalities.DeleteAllRows();  // a decode always replaces the whole list
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  if (version >= 7) {
    reserved_bits.Decode(cursor);                // +2 bits 7-5
    option_board_enable.Decode(cursor);          // +2 bit 4
    conv_acoustic_feedback.Decode(cursor);       // +2 bit 3
    conv_display_backlight_mode.Decode(cursor);  // +2 bits 2-1
  }
  pip_dtmf_overdialing.Decode(cursor);  // +2 bit 0
  if (version >= 7) {
    offset_9c.Decode(cursor);  // +3
  } else if (cursor.Need(2)) {
    cursor.Advance(2);  // +3: no settings record before version 7
  }
  if (version < 13) {
    options.pip_min_dtmf_tone_duration.Decode(cursor);   // +5
    options.pip_dtmf_intertone_duration.Decode(cursor);  // +6
    offset_a7.SetValue(0);
  } else {
    offset_a7.Decode(cursor);  // +5
  }
  if (HasAliasOffset(version)) offset_c5.Decode(cursor);  // +7
  row_count.Decode(cursor);
  conventional_personalities.DecodeColumns(0, C_CONVENTIONAL_PERSONALITIES_TABLE::LAST_STORED, cursor, 1);
  checksum.DecodeChecksum(start, cursor);
  if (decode_aborted()) return;

  if (version >= 7) DecodeSubRecord(cursor, offset_9c, settings);
  if (version >= 12) {
    if (offset_a7.IsPresent()) {
      DecodeSubRecord(cursor, offset_a7, options);
    } else {
      // The durations came from the root: the record is written in full on the next encode.
      offset_a7.SetValue(1);
    }
  }
  if (HasAliasOffset(version) && offset_c5.IsPresent()) DecodeAliasRecord(cursor);
}

void C_CONV_PERSONALITY::DecodeAliasRecord(const C_CURSOR& image) {
  C_CURSOR at;
  if (decode_aborted() || !SubRecordCursor(image, offset_c5, at)) return;
  const std::size_t start = at.Position();
  if (!DecodeFrame(at, alias_length, alias_type)) return;  // +0, +1
  C_BYTE_PARAM& width = conventional_personalities.conv_alias_length;
  width.Decode(at);  // +2
  if (decode_aborted()) return;
  // The width of every alias below: a value the list cannot hold is damage, not a width.
  if (width.GetValue() < 0 || width.GetValue() > C_CONVENTIONAL_PERSONALITIES_TABLE::MAX_ALIAS_LENGTH) {
    set_decode_abort("conventional alias length outside 0..14");
    return;
  }
  conventional_personalities.SetAliasLength(width.GetValue());
  conventional_personalities.DecodeColumns(C_CONVENTIONAL_PERSONALITIES_TABLE::ALIAS,
                                           C_CONVENTIONAL_PERSONALITIES_TABLE::ALIAS, at, 0);  // +3
  alias_checksum.DecodeChecksum(start, at);
}

// --- encoding -------------------------------------------------------------------------------------

int C_CONV_PERSONALITY::AliasRecordSize(bool with_headers) const {
  const int items = 1 + 1 + conventional_personalities.GetRowCount() * conventional_personalities.AliasLength();
  return with_headers ? items + 2 : items;
}

int C_CONV_PERSONALITY::SizeForVersion(int version, bool with_headers) {
  int size = SizeItems({&type, &reserved_bits, &option_board_enable, &conv_acoustic_feedback,
                        &conv_display_backlight_mode, &pip_dtmf_overdialing, &offset_9c});
  size += version >= 12 ? offset_a7.GetImageSize(false)
                        : options.pip_min_dtmf_tone_duration.GetImageSize(false) +
                              options.pip_dtmf_intertone_duration.GetImageSize(false);
  if (HasAliasOffset(version)) size += offset_c5.GetImageSize(false);
  size += row_count.GetImageSize(false);
  size += conventional_personalities.GetColumnsSize(0, C_CONVENTIONAL_PERSONALITIES_TABLE::LAST_STORED, false);
  if (!with_headers) return size;
  size += 2;  // length and checksum
  if (HasAliasOffset(version) && offset_c5.IsPresent()) size += AliasRecordSize(true);
  if (offset_9c.IsPresent()) size += settings.Size(true);
  if (version >= 12 && offset_a7.IsPresent()) size += options.Size(true);
  return size;
}

void C_CONV_PERSONALITY::EncodeForVersion(C_CURSOR& cursor, int version) {
  length.SetValue(SizeForVersion(version, false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);                       // +0
  type.Encode(cursor);                         // +1
  reserved_bits.Encode(cursor);                // +2 bits 7-5
  option_board_enable.Encode(cursor);          // +2 bit 4
  conv_acoustic_feedback.Encode(cursor);       // +2 bit 3
  conv_display_backlight_mode.Encode(cursor);  // +2 bits 2-1
  pip_dtmf_overdialing.Encode(cursor);         // +2 bit 0
  const std::size_t place_9c = cursor.Position();
  offset_9c.Encode(cursor);  // +3
  std::size_t place_a7 = 0;
  if (version >= 12) {
    place_a7 = cursor.Position();
    offset_a7.Encode(cursor);  // +5
  } else {
    options.pip_min_dtmf_tone_duration.Encode(cursor);   // +5
    options.pip_dtmf_intertone_duration.Encode(cursor);  // +6
  }
  std::size_t place_c5 = 0;
  if (HasAliasOffset(version)) {
    place_c5 = cursor.Position();
    offset_c5.Encode(cursor);  // +7
  }
  // The count of the channels written: a count the radio family cannot hold reads as an empty
  // list, and the image must say what it holds.
  C_BYTE_PARAM count = row_count;
  count.SetValue(conventional_personalities.GetRowCount());
  count.Encode(cursor);
  conventional_personalities.EncodeColumns(0, C_CONVENTIONAL_PERSONALITIES_TABLE::LAST_STORED, cursor);
  const std::size_t place_checksum = cursor.Position();
  checksum.EncodeChecksum(start, cursor);

  if (HasAliasOffset(version) && offset_c5.IsPresent()) {
    PlaceSubRecord(cursor, place_c5, offset_c5);
    EncodeAliasRecord(cursor);
  }
  if (offset_9c.IsPresent()) {
    PlaceSubRecord(cursor, place_9c, offset_9c);
    settings.Encode(cursor);
  }
  if (version >= 12 && offset_a7.IsPresent()) {
    PlaceSubRecord(cursor, place_a7, offset_a7);
    options.Encode(cursor);
  }
  checksum.RewriteChecksum(start, place_checksum, cursor);
}

void C_CONV_PERSONALITY::EncodeAliasRecord(C_CURSOR& cursor) {
  const int width = conventional_personalities.AliasLength();
  alias_length.SetValue(AliasRecordSize(false));
  alias_checksum.Begin();
  const std::size_t start = cursor.Position();
  alias_length.Encode(cursor);  // +0
  alias_type.Encode(cursor);    // +1
  C_BYTE_PARAM written = conventional_personalities.conv_alias_length;
  written.SetValue(width);
  written.Encode(cursor);                                   // +2
  conventional_personalities.EncodeAliases(cursor, width);  // +3
  alias_checksum.EncodeChecksum(start, cursor);
}

// --- validation -----------------------------------------------------------------------------------

int C_CONV_PERSONALITY::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &option_board_enable, &conv_acoustic_feedback,
                             &conv_display_backlight_mode, &pip_dtmf_overdialing, &offset_9c},
                            list);
  if (offset_9c.IsPresent()) valid &= settings.Validate(flag, list);
  valid &= ValidateItems({&offset_a7}, list);
  if (offset_a7.IsPresent()) valid &= options.Validate(flag, list);
  valid &= ValidateItems({&row_count, &conventional_personalities}, list);
  // A list longer than the radio family allows would be lost on writing.
  if (row_count.GetValue() > conventional_personalities.Capacity()) {
    valid = 0;
    if (list) list->Add(conventional_personalities.GetField(), 1, -1, -1);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_CONV_PERSONALITY::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &option_board_enable, &conv_acoustic_feedback, &conv_display_backlight_mode,
              &pip_dtmf_overdialing},
             tally);
  if (offset_9c.IsPresent()) tally.Record(settings.Check(flag));
  if (offset_a7.IsPresent()) tally.Record(options.Check(flag));
  CheckItems({&row_count}, tally);
  if (row_count.GetValue() > conventional_personalities.Capacity()) {
    report_field_status(STATUS_OUT_OF_RANGE, conventional_personalities.GetField());
    tally.Item(STATUS_OUT_OF_RANGE);
  }
  const int rows = conventional_personalities.GetRowCount();
  for (int r = 0; r < rows; ++r) {
    const int channel = conventional_personalities.GetCellValue(r, C_CONVENTIONAL_PERSONALITIES_TABLE::CHANNEL_NUMBER);
    tally.Item(conventional_personalities.TestCellValue(channel, r, C_CONVENTIONAL_PERSONALITIES_TABLE::CHANNEL_NUMBER,
                                                        false));
  }
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

// --- optional parts and copies --------------------------------------------------------------------

void C_CONV_PERSONALITY::RemoveOptional() {
  conventional_personalities.DeleteAllRows();
  settings.RemoveOptional();
  offset_9c.SetValue(0);
  options.RemoveOptional();
  offset_a7.SetValue(0);
}

void C_CONV_PERSONALITY::AddOptional() {
  settings.AddOptional();
  offset_9c.SetValue(1);
  offset_a7.SetValue(1);
}

C_CONV_PERSONALITY& C_CONV_PERSONALITY::operator=(const C_CONV_PERSONALITY& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  option_board_enable.CopyFrom(other.option_board_enable);
  conv_acoustic_feedback.CopyFrom(other.conv_acoustic_feedback);
  conv_display_backlight_mode.CopyFrom(other.conv_display_backlight_mode);
  pip_dtmf_overdialing.CopyFrom(other.pip_dtmf_overdialing);
  offset_9c.CopyFrom(other.offset_9c);
  offset_a7.CopyFrom(other.offset_a7);
  conventional_personalities.CopyFrom(other.conventional_personalities);
  conventional_personalities.conv_alias_length.CopyFrom(other.conventional_personalities.conv_alias_length);
  row_count.CopyFrom(other.row_count);
  checksum.CopyFrom(other.checksum);
  settings = other.settings;
  options = other.options;
  network_loaded = other.network_loaded;
  personality_loaded = other.personality_loaded;
  return *this;
}

C_PARAM* C_CONV_PERSONALITY::FindItem(int field) {
  switch (field) {
    case FIELD::PIP_DTMF_OVERDIALING:
      return &pip_dtmf_overdialing;
    case FIELD::CONV_DISPLAY_BACKLIGHT_MODE:
      return &conv_display_backlight_mode;
    case FIELD::CONV_ACOUSTIC_FEEDBACK:
      return &conv_acoustic_feedback;
    case FIELD::CONV_ALIAS_LENGTH:
      return &conventional_personalities.conv_alias_length;
    case FIELD::CONVENTIONAL_PERSONALITIES:
    case FIELD::DCONV_CHAN_ALIAS:
    case FIELD::DCONV_PERS_CHANNEL_NUMBER:
    case FIELD::DCONV_PERS_CHAN_SPACE:
    case FIELD::DCONV_PERS_DATA_CHANNEL:
    case FIELD::DCONV_PERS_MONITOR:
    case FIELD::DCONV_PERS_PL_ENABLE:
    case FIELD::DCONV_PERS_PL_LOCK:
    case FIELD::DCONV_PERS_RX:
    case FIELD::DCONV_PERS_RX_PL:
    case FIELD::DCONV_PERS_TX:
    case FIELD::DCONV_PERS_TX_BUSY_CHAN:
    case FIELD::DCONV_PERS_TX_PL:
    case FIELD::DCONV_PERS_TX_POWER:
    case FIELD::CONV_PERS_CHANNEL_NUMBER:
    case FIELD::CONV_PERS_RX:
    case FIELD::CONV_PERS_TX:
    case FIELD::CONV_PERS_RX_PL:
    case FIELD::CONV_PERS_TX_PL:
      return &conventional_personalities;
    default:
      break;
  }
  if (C_PARAM* item = settings.FindItem(field)) return item;
  return options.FindItem(field);
}
