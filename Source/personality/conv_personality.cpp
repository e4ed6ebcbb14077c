#include "personality/conv_personality.h"

#include "params/error_list.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "services/field_numbers.h"

using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;

// --- the channel list in the root ----------------------------------------------------------------

void C_CONV_CHANNEL_COLUMNS::Decode(C_CURSOR& cursor) { list_.DecodeColumns(0, CHANNELS::LAST_STORED, cursor, 1); }

void C_CONV_CHANNEL_COLUMNS::Encode(C_CURSOR& cursor) { list_.EncodeColumns(0, CHANNELS::LAST_STORED, cursor); }

int C_CONV_CHANNEL_COLUMNS::GetImageSize(bool) const { return list_.GetColumnsSize(0, CHANNELS::LAST_STORED, false); }

bool C_CONV_CHANNEL_COLUMNS::ValidateItem(C_ERROR_LIST* list) {
  bool valid = list_.ValidateItem(list);
  if (OverCapacity()) {
    valid = false;
    if (list) list->Add(list_.GetField(), 1, -1, -1);
  }
  return valid;
}

int C_CONV_CHANNEL_COLUMNS::CheckItem(bool) {
  if (OverCapacity()) {
    report_field_status(STATUS_OUT_OF_RANGE, list_.GetField());
    return STATUS_OUT_OF_RANGE;
  }
  int answer = STATUS_VALID;
  const int rows = list_.GetRowCount();
  for (int r = 0; r < rows; ++r) {
    const int channel = list_.GetCellValue(r, CHANNELS::CHANNEL_NUMBER);
    const int status = list_.TestCellValue(channel, r, CHANNELS::CHANNEL_NUMBER, false);
    if (status != STATUS_VALID && status != STATUS_DEPENDENT) return status;
    if (status == STATUS_DEPENDENT) answer = STATUS_DEPENDENT;
  }
  return answer;
}

void C_CONV_CHANNEL_COLUMNS::CopyFrom(const C_PARAM& other) {
  const auto& o = same_class<C_CONV_CHANNEL_COLUMNS>(*this, other);
  list_.CopyFrom(o.list_);
  list_.conv_alias_length.CopyFrom(o.list_.conv_alias_length);
}

// --- the alias record 0xC5 ------------------------------------------------------------------------

void C_CONV_ALIAS_COLUMN::Decode(C_CURSOR& cursor) {
  C_BYTE_PARAM& width = list_.conv_alias_length;
  width.Decode(cursor);
  if (decode_aborted()) return;
  // The width of every alias below: a value the list cannot hold is damage, not a width.
  if (width.GetValue() < 0 || width.GetValue() > CHANNELS::MAX_ALIAS_LENGTH) {
    set_decode_abort("conventional alias length outside 0..14");
    return;
  }
  list_.SetAliasLength(width.GetValue());
  list_.DecodeColumns(CHANNELS::ALIAS, CHANNELS::ALIAS, cursor, 0);
}

void C_CONV_ALIAS_COLUMN::Encode(C_CURSOR& cursor) {
  const int width = list_.AliasLength();
  C_BYTE_PARAM written = list_.conv_alias_length;
  written.SetValue(width);
  written.Encode(cursor);
  list_.EncodeAliases(cursor, width);
}

int C_CONV_ALIAS_COLUMN::GetImageSize(bool) const { return 1 + list_.GetRowCount() * list_.AliasLength(); }

int C_CONV_ALIAS_COLUMN::CheckItem(bool) { return STATUS_VALID; }

C_CONV_ALIASES::C_CONV_ALIASES(CODEPLUG_CONTEXT* owner, C_CONVENTIONAL_PERSONALITIES_TABLE& list)
    : C_FRAMED_BLOCK(owner),
      aliases(owner, list) {
  layout_.Length(length).Type(1, type).Item(2, aliases).Checksum(3, checksum).NotCompared();  // behind the aliases
}

// --- the root 0x8E --------------------------------------------------------------------------------

C_CONV_PERSONALITY::C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner)
    : C_PERSONALITY(owner, KIND_CONVENTIONAL),
      settings(owner),
      options(owner),
      length(carried_byte(owner)),
      type(owner, TYPE),
      pip_dtmf_overdialing(owner, FIELD::PIP_DTMF_OVERDIALING, 0, 255, 1, 0x01, 0),
      conv_display_backlight_mode(owner, FIELD::CONV_DISPLAY_BACKLIGHT_MODE, 0, 255, 1, 0x06, 0),
      conv_acoustic_feedback(owner, FIELD::CONV_ACOUSTIC_FEEDBACK, 0, 255, 1, 0x08, 0),
      option_board_enable(flag_item(owner, FIELD::OPTION_BOARD_ENABLE, 0x10)),
      reserved_bits(owner, NO_FIELD, 0, 7, 1, 0xE0, 0),
      offset_9c(owner),
      offset_a7(owner),
      offset_c5(owner),
      row_count(carried_byte(owner)),
      checksum(owner),
      conventional_personalities(owner, &row_count, FIELD::CONVENTIONAL_PERSONALITIES),
      alias_record(owner, conventional_personalities),
      channels_(owner, conventional_personalities, row_count) {
  // The flags byte: only the overdialing bit is read below version 7; the reserved bits are left
  // out of validation and check, and OPTION_BOARD_ENABLE is the trunked personality's field.
  layout_.Length(length)
      .Type(1, type)
      .Item(2, reserved_bits).ReadSince(7).NotValidated().NotChecked()  // bits 7-5
      .Item(2, option_board_enable).ReadSince(7).FoundOnlyAs(NO_FIELD)              // bit 4
      .Item(2, conv_acoustic_feedback).ReadSince(7)                                 // bit 3
      .Item(2, conv_display_backlight_mode).ReadSince(7)                            // bits 2-1
      .Item(2, pip_dtmf_overdialing)                                                // bit 0
      // Below version 7 two bytes without meaning; written all the same.
      .Offset(3, offset_9c, settings).ReadSince(7).FollowedSince(7).NotChecked()
      // Below target 12 the two durations of 0xA7 stand in the root, and 0xA7 is not written.
      .Item(5, options.pip_min_dtmf_tone_duration).Until(12)
      .Item(6, options.pip_dtmf_intertone_duration).Until(12)
      .Offset(5, offset_a7, options).Since(12).NotChecked()
      // The alias record is written ahead of the others; a copy takes its offset (CopyRecord).
      .Offset(7, offset_c5, alias_record).Since(ALIAS_VERSION).WrittenFirst().NotCopied().NotValidated().NotChecked()
      // The length of the aliases, which the alias record carries (the channel list copies it).
      .Held(7, conventional_personalities.conv_alias_length).Since(ALIAS_VERSION).NotValidated().NotChecked().NotCopied()
      .Item(7, row_count).Until(ALIAS_VERSION)
      .Item(9, row_count).Since(ALIAS_VERSION)
      .Item(8, channels_).Until(ALIAS_VERSION)  // 10 bytes a channel
      .Item(10, channels_).Since(ALIAS_VERSION)
      .Checksum(8, checksum).Until(ALIAS_VERSION)  // behind the channels
      .Checksum(10, checksum).Since(ALIAS_VERSION);
}

C_CONV_PERSONALITY::C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor) : C_CONV_PERSONALITY(owner) {
  Decode(cursor);
}

void C_CONV_PERSONALITY::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  conventional_personalities.DeleteAllRows();  // a decode always replaces the whole list
  if (version < 13) offset_a7.SetValue(0);
  // A version-12 root holds the durations where a root written for target 12 holds the offset.
  DecodeLayout(cursor, version == 12 ? 11 : version);
  if (decode_aborted()) return;
  if (version >= 12 && !offset_a7.IsPresent()) offset_a7.SetValue(1);
}

void C_CONV_PERSONALITY::EncodeForVersion(C_CURSOR& cursor, int version) {
  // A count the radio family cannot hold reads as an empty list, and the image must say what it
  // holds; the count held stays for the validation to refuse.
  const int held = row_count.GetValue();
  row_count.SetValue(conventional_personalities.GetRowCount());
  EncodeLayout(cursor, version);
  row_count.SetValue(held);
}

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

void C_CONV_PERSONALITY::CopyRecord(const C_BLOCK& other) {
  C_PERSONALITY::CopyRecord(other);
  offset_c5.CopyFrom(static_cast<const C_CONV_PERSONALITY&>(other).offset_c5);
}

namespace {
constexpr int LIST_FIELDS[] = {
      FIELD::CONVENTIONAL_PERSONALITIES, FIELD::DCONV_CHAN_ALIAS,     FIELD::DCONV_PERS_CHANNEL_NUMBER,
      FIELD::DCONV_PERS_CHAN_SPACE,      FIELD::DCONV_PERS_DATA_CHANNEL, FIELD::DCONV_PERS_MONITOR,
      FIELD::DCONV_PERS_PL_ENABLE,       FIELD::DCONV_PERS_PL_LOCK,   FIELD::DCONV_PERS_RX,
      FIELD::DCONV_PERS_RX_PL,           FIELD::DCONV_PERS_TX,        FIELD::DCONV_PERS_TX_BUSY_CHAN,
      FIELD::DCONV_PERS_TX_PL,           FIELD::DCONV_PERS_TX_POWER,  FIELD::CONV_PERS_CHANNEL_NUMBER,
      FIELD::CONV_PERS_RX,               FIELD::CONV_PERS_TX,         FIELD::CONV_PERS_RX_PL,
      FIELD::CONV_PERS_TX_PL,
};
}  // namespace

C_PARAM* C_CONV_PERSONALITY::FindItem(int field) {
  for (int name : LIST_FIELDS) {
    if (name == field) return &conventional_personalities;
  }
  return C_BLOCK::FindItem(field);
}

void C_CONV_PERSONALITY::VisitFields(const FIELD_VISITOR& visit) {
  for (int name : LIST_FIELDS) visit(name, &conventional_personalities);
  C_BLOCK::VisitFields(visit);
}
