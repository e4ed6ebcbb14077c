#include "personality/mpt_call_options.h"

#include "params/rule_support.h"
#include "params/status.h"
#include "personality/record_support.h"

C_MPT_CALL_OPTIONS::C_MPT_CALL_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      radio_options(owner, &alert_tones),
      own_group_numbers(owner),
      alert_tones(owner),
      length(owner, NO_FIELD, ITEMS_SIZE, 255, 1, 0xFF, ITEMS_SIZE),
      type(owner, TYPE),
      call_diversion(owner, FIELD::CALL_DIVERSION, 0, 1, -1, 0x01, 0),
      dtmf_overdialing(owner, FIELD::DTMF_OVERDIALING, 0, 1, -1, 0x02, 0),
      call_duration_timer_mode(owner, FIELD::CALL_DURATION_TIMER_MODE, 0, 1, -1, 0x04, 0),
      ptt_init_calls(owner, FIELD::PTT_INIT_CALLS, 0, 1, -1, 0x08, 0),
      call_options_reserved_bits(owner, NO_FIELD, 0, 15, -1, 0x70, 0),
      indicate_traffic_channel(owner, FIELD::INDICATE_TRAFFIC_CHANNEL, 0, 1, -1, 0x80, 0),
      offset_9f(owner),
      tgi(owner, FIELD::TGI, 1, 15, 1, 0xFF, 5),
      tgg(owner, FIELD::TGG, 1, 30, 1, 0xFF, 10),
      short_data_display_mode(owner, FIELD::SHORT_DATA_DISPLAY_MODE, 0, 4, 1, 0xFF, 0),
      call_in_absence_timer(owner, FIELD::CALL_IN_ABSENCE_TIMER, 5, 60, 1, 0xFF, 5),
      alert_tone_volume_offset(owner, FIELD::ALERT_TONE_VOLUME_OFFSET, -127, 127, 1, 0xFF, 0),
      call_options_reserved_byte_a(owner, NO_FIELD, 0, 255, 1, 0xFF, 96),
      call_options_reserved_byte_b(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      minimum_dtmf_tone_duration(owner, FIELD::MINIMUM_DTMF_TONE_DURATION, 0, 255, 1, 0xFF, 0),
      min_dtmf_intertone_duration(owner, FIELD::MIN_DTMF_INTERTONE_DURATION, 0, 255, 1, 0xFF, 0),
      clim_enable(owner, FIELD::CLIM_ENABLE, 0, 780, 1, 0xFFFF, 0),
      clime(owner, FIELD::CLIME, 0, 780, 1, 0xFFFF, 0),
      npd_calls(owner, FIELD::NPD_CALLS, 0, 1, -1, 0x01, 0),
      short_data_calls(owner, FIELD::SHORT_DATA_CALLS, 0, 1, -1, 0x02, 0),
      npd_tu_enabled(owner, FIELD::NPD_TU_ENABLED, 0, 1, -1, 0x04, 0),
      mpt_map27_enable(owner, FIELD::MPT_MAP27_ENABLE, 0, 1, -1, 0x08, 0),
      alert_tones_in_npd_calls(owner, FIELD::ALERT_TONES_IN_NPD_CALLS, 0, 1, -1, 0x10, 0),
      alert_tones_in_short_data(owner, FIELD::ALERT_TONES_IN_SHORT_DATA, 0, 1, -1, 0x20, 0),
      maint_telegrams_npd_calls(owner, FIELD::MAINT_TELEGRAMS_NPD_CALLS, 0, 1, -1, 0x40, 0),
      alert_tone_enable(owner, FIELD::ALERT_TONE_ENABLE, 0, 1, -1, 0x80, 1),
      npd_tu(owner, FIELD::NPD_TU, 30, 180, 30, 0xFF, 30),
      npd_tr(owner, FIELD::NPD_TR, 0, 10, 1, 0xFF, 5),
      mpt_map27_t0(owner, FIELD::MPT_MAP27_T0, 1, 150, 1, 0xFF, 1),
      mpt_map27_t3(owner, FIELD::MPT_MAP27_T3, 1, 15, 1, 0xFF, 8),
      mpt_map27_maxretry(owner, FIELD::MPT_MAP27_MAXRETRY, 0, 20, 1, 0xFF, 3),
      mpt_map27_linkcount(owner, FIELD::MPT_MAP27_LINKCOUNT, 1, 255, 1, 0xFF, 3),
      mpt_map27_baudrate(owner, FIELD::MPT_MAP27_BAUDRATE, 0, 1, 1, 0x03, 1),
      overwrite_cia_stack(owner, FIELD::OVERWRITE_CIA_STACK, 0, 1, -1, 0x08, 1),
      mpt_map27_routing(owner, FIELD::MPT_MAP27_ROUTING, 0, 1, 1, 0x10, 1),
      overwrite_data_stack(owner, FIELD::OVERWRITE_DATA_STACK, 0, 1, -1, 0x20, 1),
      open_channel_mode(owner, FIELD::OPEN_CHANNEL_MODE, 0, 1, -1, 0x40, 0),
      open_channel_cleardown_mode(owner, FIELD::OPEN_CHANNEL_CLEARDOWN_MODE, 0, 1, -1, 0x80, 0),
      offset_85(owner),
      offset_a5(owner),
      offset_30(owner),
      checksum(owner) {}

std::array<C_PARAM*, 44> C_MPT_CALL_OPTIONS::Items() {
  return {&length,
          &type,
          &call_diversion,
          &dtmf_overdialing,
          &call_duration_timer_mode,
          &ptt_init_calls,
          &call_options_reserved_bits,
          &indicate_traffic_channel,
          &offset_9f,
          &tgi,
          &tgg,
          &short_data_display_mode,
          &call_in_absence_timer,
          &alert_tone_volume_offset,
          &call_options_reserved_byte_a,
          &call_options_reserved_byte_b,
          &minimum_dtmf_tone_duration,
          &min_dtmf_intertone_duration,
          &clim_enable,
          &clime,
          &npd_calls,
          &short_data_calls,
          &npd_tu_enabled,
          &mpt_map27_enable,
          &alert_tones_in_npd_calls,
          &alert_tones_in_short_data,
          &maint_telegrams_npd_calls,
          &alert_tone_enable,
          &npd_tu,
          &npd_tr,
          &mpt_map27_t0,
          &mpt_map27_t3,
          &mpt_map27_maxretry,
          &mpt_map27_linkcount,
          &mpt_map27_baudrate,
          &overwrite_cia_stack,
          &mpt_map27_routing,
          &overwrite_data_stack,
          &open_channel_mode,
          &open_channel_cleardown_mode,
          &offset_85,
          &offset_a5,
          &offset_30,
          &checksum};
}

bool C_MPT_CALL_OPTIONS::FromVersion4(const C_PARAM* item) const {
  return item == &npd_tu || item == &npd_tr || item == &mpt_map27_t0 || item == &mpt_map27_t3 ||
         item == &mpt_map27_maxretry || item == &mpt_map27_linkcount || item == &mpt_map27_baudrate;
}

C_MPT_CALL_OPTIONS& C_MPT_CALL_OPTIONS::operator=(const C_MPT_CALL_OPTIONS& other) {
  if (this == &other) return *this;
  auto mine = Items();
  auto theirs = const_cast<C_MPT_CALL_OPTIONS&>(other).Items();
  for (std::size_t i = 0; i + 1 < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  radio_options = other.radio_options;
  own_group_numbers = other.own_group_numbers;
  alert_tones = other.alert_tones;
  checksum.CopyFrom(other.checksum);
  return *this;
}

C_PARAM* C_MPT_CALL_OPTIONS::FindItem(int field) {
  switch (field) {
    case FIELD::ALT_TONES_VOL_VAR_VOL_OFFST:
      return &alert_tone_volume_offset;
    case FIELD::CLIM:
      return &clim_enable;
    case FIELD::CLIME_ENABLE:
      return &clime;
    case FIELD::MAP_27_INTERFACE_ENABLED:
      return &mpt_map27_enable;
    case FIELD::LINK_ESTABLISH_TIMER:
      return &mpt_map27_t0;
    case FIELD::MAP27_LINK_ACTIVITY_TIMER:
      return &mpt_map27_t3;
    case FIELD::MAP27_MAX_RETRIES:
      return &mpt_map27_maxretry;
    case FIELD::MAP27_LINK_ACTIVITY_COUNT:
      return &mpt_map27_linkcount;
    case FIELD::MAP27_BAUD_RATE:
      return &mpt_map27_baudrate;
    case FIELD::MAP27_ROUTING:
      return &mpt_map27_routing;
    default:
      break;
  }
  if (C_PARAM* item = find_field_among(Items(), field)) return item;
  if (C_PARAM* item = alert_tones.FindItem(field)) return item;
  if (C_PARAM* item = radio_options.FindItem(field)) return item;
  return own_group_numbers.FindItem(field);
}

std::array<C_PARAM*, 41> C_MPT_CALL_OPTIONS::ImageItems() {
  return {&indicate_traffic_channel,      // +2 bit 7 (from version 7)
          &call_options_reserved_bits,    // +2 bits 6-4 (from version 7)
          &ptt_init_calls,                // +2 bit 3
          &call_duration_timer_mode,      // +2 bit 2
          &dtmf_overdialing,              // +2 bit 1
          &call_diversion,                // +2 bit 0
          &offset_9f,                     // +3-4
          &tgi,                           // +5
          &tgg,                           // +6
          &short_data_display_mode,       // +7
          &call_in_absence_timer,         // +8
          &alert_tone_volume_offset,      // +9
          &call_options_reserved_byte_a,  // +10
          &call_options_reserved_byte_b,  // +11
          &minimum_dtmf_tone_duration,    // +12
          &min_dtmf_intertone_duration,   // +13
          &clim_enable,                   // +14-15
          &clime,                         // +16-17
          &alert_tone_enable,             // +18 bit 7
          &maint_telegrams_npd_calls,     // +18 bit 6
          &alert_tones_in_short_data,     // +18 bit 5
          &alert_tones_in_npd_calls,      // +18 bit 4
          &mpt_map27_enable,              // +18 bit 3
          &npd_tu_enabled,                // +18 bit 2
          &short_data_calls,              // +18 bit 1
          &npd_calls,                     // +18 bit 0
          &npd_tu,                        // +19
          &npd_tr,                        // +20
          &mpt_map27_t0,                  // +21
          &mpt_map27_t3,                  // +22
          &mpt_map27_maxretry,            // +23
          &mpt_map27_linkcount,           // +24
          &open_channel_cleardown_mode,   // +25 bit 7
          &open_channel_mode,             // +25 bit 6
          &overwrite_data_stack,          // +25 bit 5
          &mpt_map27_routing,             // +25 bit 4
          &overwrite_cia_stack,           // +25 bit 3
          &mpt_map27_baudrate,            // +25 bits 1-0
          &offset_85,                     // +26-27
          &offset_a5,                     // +28-29
          &offset_30};                    // +30-31
}

void C_MPT_CALL_OPTIONS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  for (C_PARAM* item : ImageItems()) {
    // before version 7 the high bits of byte 2 mean nothing
    if (version < 7 && (item == &indicate_traffic_channel || item == &call_options_reserved_bits)) continue;
    item->Decode(cursor);  // +2..31
  }
  if (decode_aborted()) return;
  if (version < 7) {
    alert_tone_enable.SetValue(1);
    for (C_BYTE_PARAM* flag : {&overwrite_cia_stack, &mpt_map27_routing, &overwrite_data_stack, &open_channel_mode,
                               &open_channel_cleardown_mode}) {
      flag->SetValue(1);
    }
  }
  if (version == 12) mpt_map27_routing.SetValue(1);
  if (version >= 8) {
    checksum.DecodeChecksum(start, cursor);  // +32
    DecodeSubRecord(cursor, offset_9f, radio_options);
  } else {
    // Older images have no radio options, and their checksum is not kept up to date.
    offset_9f.SetValue(0);
    checksum.Refresh(cursor, start, cursor.Position());
    if (cursor.Need(1)) cursor.Advance(1);
  }
  DecodeSubRecord(cursor, offset_85, own_group_numbers);
  if (version < 13) {
    // the alert tones are written with their current values on the next encode
    offset_a5.SetValue(1);
    return;
  }
  if (!offset_a5.IsPresent() || decode_aborted()) return;
  DecodeSubRecord(cursor, offset_a5, alert_tones);
  // The voice-storage levels: off while the enable bit of record 0x9F is 0, else the choice + 1.
  const struct {
    const C_BYTE_PARAM& enable;
    int tone;
  } voice[] = {{radio_options.voice_storage_warn_enable_bit, C_ALERT_TONES::VOICE_STORAGE_WARN},
               {radio_options.voice_storage_full_enable_bit, C_ALERT_TONES::VOICE_STORAGE_FULL},
               {radio_options.voice_storage_rec_enable_bit, C_ALERT_TONES::VOICE_STORAGE_REC}};
  for (const auto& v : voice) {
    const std::size_t t = static_cast<std::size_t>(v.tone);
    alert_tones.level[t].SetValue(v.enable.GetValue() == 0 ? 0 : alert_tones.choice[t].GetValue() + 1);
  }
}


void C_MPT_CALL_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool alert_tones_written = version >= 12;
  length.SetValue(SizeForVersion(version, false));
  offset_85.SetValue(1);  // the own group numbers are always written
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  std::size_t place_9f = 0, place_85 = 0, place_a5 = 0;
  for (C_PARAM* item : ImageItems()) {  // +2..31
    if (item == &offset_9f) place_9f = cursor.Position();
    if (item == &offset_85) place_85 = cursor.Position();
    if (item == &offset_a5) {
      place_a5 = cursor.Position();
      if (!alert_tones_written) {
        C_IMAGE_OFFSET_PARAM none(owner_, 0);  // targets below 12 carry no alert tones
        none.Encode(cursor);
        continue;
      }
    }
    item->Encode(cursor);
  }
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +32
  if (offset_9f.IsPresent()) {
    PlaceSubRecord(cursor, place_9f, offset_9f);
    radio_options.Encode(cursor);
  }
  PlaceSubRecord(cursor, place_85, offset_85);
  own_group_numbers.EncodeForVersion(cursor, version);
  if (alert_tones_written && offset_a5.IsPresent()) {
    PlaceSubRecord(cursor, place_a5, offset_a5);
    alert_tones.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_MPT_CALL_OPTIONS::SizeForVersion(int version, bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  int size = ITEMS_SIZE + 2;
  if (offset_9f.IsPresent()) size += radio_options.Size(true);
  size += own_group_numbers.SizeForVersion(version, true);  // always written
  if (version >= 12 && offset_a5.IsPresent()) size += alert_tones.Size(true);
  return size;
}

int C_MPT_CALL_OPTIONS::Validate(bool flag, C_ERROR_LIST* list) {
  const bool version4 = document_version(owner_) >= 4;
  int valid = 1;
  for (C_PARAM* item : Items()) {
    if (item == &checksum) continue;  // not part of this record's validation
    if (!version4 && FromVersion4(item)) continue;
    if (!item->ValidateItem(list)) valid = 0;
    if (item == &offset_9f && offset_9f.IsPresent()) valid &= radio_options.Validate(flag, list);
  }
  // The own groups are validated by their own list, with one exception: a list longer than the
  // radio family allows (after a change of family) would be written without its rows.
  if (own_group_numbers.LongerThanTheFamilyAllows()) {
    valid = 0;
    if (list) list->Add(own_group_numbers.table.GetField(), 1, -1, -1);
  }
  return valid;
}

int C_MPT_CALL_OPTIONS::Check(bool flag) {
  CHECK_TALLY tally;
  for (C_PARAM* item : Items()) {
    if (item == &checksum) continue;
    tally.Item(item->CheckItem());
    if (item == &offset_9f && offset_9f.IsPresent()) tally.Record(radio_options.Check(flag));
  }
  if (own_group_numbers.LongerThanTheFamilyAllows()) tally.Item(STATUS_OUT_OF_RANGE);
  return tally.Answer();
}

void C_MPT_CALL_OPTIONS::RemoveOptional() {
  radio_options.RemoveOptional();
  offset_9f.SetValue(0);
  own_group_numbers.RemoveOptional();
  offset_85.SetValue(0);
}

void C_MPT_CALL_OPTIONS::AddOptional() {
  radio_options.AddOptional();
  own_group_numbers.AddOptional();
  offset_9f.SetValue(1);
  offset_85.SetValue(1);
}
