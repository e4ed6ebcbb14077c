/*
 * Reads, sizes, writes and checks a call options record together with the three sub-records its
 * offsets lead to: radio options, own group numbers and alert tones. Decoding takes the record's
 * own items first, then the sub-records, and last derives three alert levels that need values from
 * two of them. Encoding and sizing adjust the presence of sub-records for the target version and
 * must agree with each other. Validation and check both add the same capacity test for the own
 * group list.
 */
#include "personality/mpt_call_options.h"

#include "params/rule_support.h"
#include "params/status.h"
#include "personality/record_support.h"

// radio_options is handed the address of alert_tones, so the two records are tied together within
// this object. The masks place each item in its byte or word: clim_enable and clime reach 780,
// more than a byte holds, and therefore use 0xFFFF and two bytes each.
C_MPT_CALL_OPTIONS::C_MPT_CALL_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      radio_options(owner, &alert_tones),
      own_group_numbers(owner),
      alert_tones(owner),
      call_diversion(switch_item(owner, FIELD::CALL_DIVERSION, 0x01)),
      dtmf_overdialing(switch_item(owner, FIELD::DTMF_OVERDIALING, 0x02)),
      call_duration_timer_mode(switch_item(owner, FIELD::CALL_DURATION_TIMER_MODE, 0x04)),
      ptt_init_calls(switch_item(owner, FIELD::PTT_INIT_CALLS, 0x08)),
      call_options_reserved_bits(owner, NO_FIELD, 0, 15, -1, 0x70, 0),
      indicate_traffic_channel(switch_item(owner, FIELD::INDICATE_TRAFFIC_CHANNEL, 0x80)),
      offset_9f(owner),
      tgi(owner, FIELD::TGI, 1, 15, 1, 0xFF, 5),
      tgg(owner, FIELD::TGG, 1, 30, 1, 0xFF, 10),
      short_data_display_mode(owner, FIELD::SHORT_DATA_DISPLAY_MODE, 0, 4, 1, 0xFF, 0),
      call_in_absence_timer(owner, FIELD::CALL_IN_ABSENCE_TIMER, 5, 60, 1, 0xFF, 5),
      alert_tone_volume_offset(owner, FIELD::ALERT_TONE_VOLUME_OFFSET, -127, 127, 1, 0xFF, 0),
      call_options_reserved_byte_a(owner, NO_FIELD, 0, 255, 1, 0xFF, 96),
      call_options_reserved_byte_b(carried_byte(owner)),
      minimum_dtmf_tone_duration(owner, FIELD::MINIMUM_DTMF_TONE_DURATION, 0, 255, 1, 0xFF, 0),
      min_dtmf_intertone_duration(owner, FIELD::MIN_DTMF_INTERTONE_DURATION, 0, 255, 1, 0xFF, 0),
      clim_enable(owner, FIELD::CLIM_ENABLE, 0, 780, 1, 0xFFFF, 0),
      clime(owner, FIELD::CLIME, 0, 780, 1, 0xFFFF, 0),
      npd_calls(switch_item(owner, FIELD::NPD_CALLS, 0x01)),
      short_data_calls(switch_item(owner, FIELD::SHORT_DATA_CALLS, 0x02)),
      npd_tu_enabled(switch_item(owner, FIELD::NPD_TU_ENABLED, 0x04)),
      mpt_map27_enable(switch_item(owner, FIELD::MPT_MAP27_ENABLE, 0x08)),
      alert_tones_in_npd_calls(switch_item(owner, FIELD::ALERT_TONES_IN_NPD_CALLS, 0x10)),
      alert_tones_in_short_data(switch_item(owner, FIELD::ALERT_TONES_IN_SHORT_DATA, 0x20)),
      maint_telegrams_npd_calls(switch_item(owner, FIELD::MAINT_TELEGRAMS_NPD_CALLS, 0x40)),
      alert_tone_enable(switch_item(owner, FIELD::ALERT_TONE_ENABLE, 0x80, 1)),
      npd_tu(owner, FIELD::NPD_TU, 30, 180, 30, 0xFF, 30),
      npd_tr(owner, FIELD::NPD_TR, 0, 10, 1, 0xFF, 5),
      mpt_map27_t0(owner, FIELD::MPT_MAP27_T0, 1, 150, 1, 0xFF, 1),
      mpt_map27_t3(owner, FIELD::MPT_MAP27_T3, 1, 15, 1, 0xFF, 8),
      mpt_map27_maxretry(owner, FIELD::MPT_MAP27_MAXRETRY, 0, 20, 1, 0xFF, 3),
      mpt_map27_linkcount(owner, FIELD::MPT_MAP27_LINKCOUNT, 1, 255, 1, 0xFF, 3),
      mpt_map27_baudrate(flag_item(owner, FIELD::MPT_MAP27_BAUDRATE, 0x03, 1)),
      overwrite_cia_stack(switch_item(owner, FIELD::OVERWRITE_CIA_STACK, 0x08, 1)),
      mpt_map27_routing(flag_item(owner, FIELD::MPT_MAP27_ROUTING, 0x10, 1)),
      overwrite_data_stack(switch_item(owner, FIELD::OVERWRITE_DATA_STACK, 0x20, 1)),
      open_channel_mode(switch_item(owner, FIELD::OPEN_CHANNEL_MODE, 0x40)),
      open_channel_cleardown_mode(switch_item(owner, FIELD::OPEN_CHANNEL_CLEARDOWN_MODE, 0x80)),
      offset_85(owner),
      offset_a5(owner),
      offset_30(owner) {
  // A second argument to ReadSince is the value an item takes when the image is older: a version 6
  // image leaves only the baud rate to be read from byte 25, and the five switches above it become
  // 1. Each offset takes two bytes, which is why the positions run 26, 28, 30 and the checksum
  // stands at 32.
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, indicate_traffic_channel).ReadSince(7)    // bit 7
      .Item(2, call_options_reserved_bits).ReadSince(7)  // bits 6-4
      .Item(2, ptt_init_calls)                           // bit 3
      .Item(2, call_duration_timer_mode)                 // bit 2
      .Item(2, dtmf_overdialing)                         // bit 1
      .Item(2, call_diversion)                           // bit 0
      .Offset(3, offset_9f, radio_options).ReadSince(8, 0).FollowedSince(8)  // older images have no radio options
      .Item(5, tgi)
      .Item(6, tgg)
      .Item(7, short_data_display_mode)
      .Item(8, call_in_absence_timer)
      .Item(9, alert_tone_volume_offset).AlsoNamed(FIELD::ALT_TONES_VOL_VAR_VOL_OFFST)
      .Item(10, call_options_reserved_byte_a)
      .Item(11, call_options_reserved_byte_b)
      .Item(12, minimum_dtmf_tone_duration)
      .Item(13, min_dtmf_intertone_duration)
      .Item(14, clim_enable).AlsoNamed(FIELD::CLIM)
      .Item(16, clime).AlsoNamed(FIELD::CLIME_ENABLE)
      .Item(18, alert_tone_enable).ReadSince(7, 1)                        // bit 7
      .Item(18, maint_telegrams_npd_calls)                                // bit 6
      .Item(18, alert_tones_in_short_data)                                // bit 5
      .Item(18, alert_tones_in_npd_calls)                                 // bit 4
      .Item(18, mpt_map27_enable).AlsoNamed(FIELD::MAP_27_INTERFACE_ENABLED)  // bit 3
      .Item(18, npd_tu_enabled)                                           // bit 2
      .Item(18, short_data_calls)                                         // bit 1
      .Item(18, npd_calls)                                                // bit 0
      .Item(19, npd_tu).ValidatedSince(4)
      .Item(20, npd_tr).ValidatedSince(4)
      .Item(21, mpt_map27_t0).ValidatedSince(4).AlsoNamed(FIELD::LINK_ESTABLISH_TIMER)
      .Item(22, mpt_map27_t3).ValidatedSince(4).AlsoNamed(FIELD::MAP27_LINK_ACTIVITY_TIMER)
      .Item(23, mpt_map27_maxretry).ValidatedSince(4).AlsoNamed(FIELD::MAP27_MAX_RETRIES)
      .Item(24, mpt_map27_linkcount).ValidatedSince(4).AlsoNamed(FIELD::MAP27_LINK_ACTIVITY_COUNT)
      .Item(25, open_channel_cleardown_mode).ReadSince(7, 1)                         // bit 7
      .Item(25, open_channel_mode).ReadSince(7, 1)                                   // bit 6
      .Item(25, overwrite_data_stack).ReadSince(7, 1)                                // bit 5
      .Item(25, mpt_map27_routing).ReadSince(7, 1).AlsoNamed(FIELD::MAP27_ROUTING)  // bit 4
      .Item(25, overwrite_cia_stack).ReadSince(7, 1)                                 // bit 3
      .Item(25, mpt_map27_baudrate).ValidatedSince(4).AlsoNamed(FIELD::MAP27_BAUD_RATE)  // bits 1-0
      .Offset(26, offset_85, own_group_numbers).TestedElsewhere()
      // Below 13 the alert tones are marked present, to be written with their current values.
      .Offset(28, offset_a5, alert_tones).ReadSince(13, 1).FollowedSince(13).TestedElsewhere().KeptByAddOptional()
      .KeptByRemoveOptional()
      .Item(30, offset_30)
      .Checksum(32, checksum).NotCompared();
}


void C_MPT_CALL_OPTIONS::Decode(C_CURSOR& cursor) {
  const int version = document_version(owner_);
  std::size_t start = 0;
  // The items come first because they include the offsets that decide which sub-records are
  // followed. When they cannot be read, nothing after them is attempted.
  if (!DecodeItems(cursor, version, start)) return;
  // Replaces what bit 4 of byte 25 just gave, so it cannot move ahead of DecodeItems.
  if (version == 12) mpt_map27_routing.SetValue(1);
  DecodeSubRecords(cursor, version);
  // Below version 13 the alert tones offset is set to 1 without any record being read, so presence
  // alone does not prove that the choices came from the image. The version test keeps the levels
  // from being derived from them.
  if (version < 13 || !offset_a5.IsPresent() || decode_aborted()) return;
  // The voice-storage levels: off while the enable bit of record 0x9F is 0, else the choice + 1.
  const struct {
    const C_BYTE_PARAM& enable;
    int tone;
  } voice[] = {{radio_options.voice_storage_warn_enable_bit, C_ALERT_TONES::VOICE_STORAGE_WARN},
               {radio_options.voice_storage_full_enable_bit, C_ALERT_TONES::VOICE_STORAGE_FULL},
               {radio_options.voice_storage_rec_enable_bit, C_ALERT_TONES::VOICE_STORAGE_REC}};
  for (const auto& v : voice) {
    const std::size_t t = static_cast<std::size_t>(v.tone);
    // With the enable bit set, choice 0 becomes level 1 and choice 1 becomes level 2; with the bit
    // clear the level is 0 whatever the choice.
    alert_tones.level[t].SetValue(v.enable.GetValue() == 0 ? 0 : alert_tones.Choice(t) + 1);
  }
}

namespace {
// One lower than the version from which the layout reads the alert tones offset: a version 12
// image is not asked for it, yet an image written for target 12 carries it. Encoding and sizing
// both use this limit and have to change together.
constexpr int ALERT_TONES_WRITTEN_FROM = 12;  // the first target whose image carries the alert tones
}  // namespace

void C_MPT_CALL_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int version) {
  // Marks the own group numbers as present, so they are written even if the image read had none.
  // The mark stays after encoding.
  offset_85.SetValue(1);
  if (version >= ALERT_TONES_WRITTEN_FROM) {
    EncodeLayout(cursor, version);
    return;
  }
  // An older target gets a zero offset in place of the alert tones; the offset is kept.
  const int alert_tones_offset = offset_a5.GetValue();
  // Zero means absent, so the layout writes neither an offset nor the record behind it.
  offset_a5.SetValue(0);
  EncodeLayout(cursor, version);
  // Without this, a later write for target 12 or above would lose the alert tones too.
  offset_a5.SetValue(alert_tones_offset);
}

// Predicts what EncodeForVersion will write without changing the offsets. The layout counts
// sub-records by their present marks, so the size is corrected wherever encoding would change a
// mark: for target 11, with no own groups but with alert tones, the first are added and the second
// subtracted.
int C_MPT_CALL_OPTIONS::SizeForVersion(int version, bool with_headers) {
  int size = SizeLayout(version, with_headers);
  if (!with_headers) return size;
  if (!offset_85.IsPresent()) size += own_group_numbers.SizeForVersion(version, true);
  // The presence test matters: alert tones marked absent were not counted, and subtracting them
  // would make the size too small.
  if (version < ALERT_TONES_WRITTEN_FROM && offset_a5.IsPresent()) size -= alert_tones.SizeForVersion(version, true);
  return size;
}

int C_MPT_CALL_OPTIONS::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = C_BLOCK::Validate(flag, list);
  // The own groups are validated by their own list, with one exception: a list longer than the
  // radio family allows (after a change of family) would be written without its rows.
  if (own_group_numbers.LongerThanTheFamilyAllows()) {
    // Can only turn a valid result into an invalid one. The result is 0 even when no list was
    // passed to take the error entry.
    valid = 0;
    if (list) list->Add(own_group_numbers.table.GetField(), 1, -1, -1);
  }
  return valid;
}

// Applies the same capacity test as Validate but answers with a status. The tally takes both
// findings, so the list is tested even when the inherited check has already found something.
int C_MPT_CALL_OPTIONS::Check(bool flag) {
  CHECK_TALLY tally;
  tally.Record(C_BLOCK::Check(flag));
  if (own_group_numbers.LongerThanTheFamilyAllows()) tally.Item(STATUS_OUT_OF_RANGE);
  return tally.Answer();
}
