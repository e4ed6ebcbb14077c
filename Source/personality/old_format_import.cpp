#include "personality/old_format_import.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "params/address_book_table.h"
#include "params/control_channel_list_table.h"
#include "params/dedicated_call_number_table.h"
#include "params/network_tables.h"
#include "params/own_group_numbers_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "personality/conv_personality.h"
#include "personality/mpt_personality.h"
#include "services/field_numbers.h"

namespace {

using FIELD_AT = std::pair<int, std::size_t>;  // dictionary field, byte position in the record

// Stores a value into the item of a field, when the working copy holds one.
void set(const OLD_IMPORT_LOOKUP& item, int field, int value) {
  if (C_PARAM* p = item(field)) p->SetValue(value);
}

// Stores the values at their positions into the items of their fields, in the order given.
void set_all(OLD_RECORD record, const OLD_IMPORT_LOOKUP& item, std::initializer_list<FIELD_AT> targets) {
  for (const FIELD_AT& t : targets) set(item, t.first, old_record_value(record, t.second));
}

template <class TABLE>
TABLE* table_of(const OLD_IMPORT_LOOKUP& item, int field) {
  return dynamic_cast<TABLE*>(item(field));
}

// Sets a list's row count to a value of the record and fills the rows below it from the record
// through the list's own import (a count above the list's capacity reads as empty). A list is
// only counted together with its import, so that no row below the count lacks its items. The
// count then holds what the list holds: a count the list reads as empty would otherwise be
// written as it stands (cut to its byte) and refused when the file is read again.
template <class TABLE, class IMPORT>
void import_list(const OLD_IMPORT_LOOKUP& item, int field, int count, IMPORT import) {
  if (TABLE* table = table_of<TABLE>(item, field)) {
    table->SetRowCount(count);
    import(*table);
    table->SetRowCount(table->GetRowCount());
  }
}

// Network record positions.
constexpr std::size_t PROGRAMMER_ROW_AT = 0;
constexpr std::size_t ACCESS_COUNT_AT = 168;
constexpr std::size_t CHANNEL_PLAN_AT = 172;
constexpr std::size_t PREFERENTIAL_COUNT_AT = 176;
constexpr std::size_t CONTROL_CHANNEL_COUNT_AT = 180;
constexpr std::size_t PLAN_VALUES_AT = 784;
constexpr std::size_t FLAGS_AT = 252;
constexpr std::size_t RELINQUISH_DELAY_AT = 256;

// Personality record positions.
constexpr std::size_t LOW_POWER_AT = 711;
constexpr std::size_t OWN_GROUP_COUNT_AT = 735;
constexpr std::size_t KEY_DELAY_AT = 791;
constexpr std::size_t OWN_GROUPS_AT = 811;
constexpr std::size_t NAMES_512_AT = 1103;
constexpr std::size_t NAMES_768_AT = 1179;
// The 33-byte records there: record 0 holds the dedicated call number, the others the address
// book's entries, of which the older format has 17.
constexpr std::size_t NAME_RECORD_SIZE = 33;
constexpr std::size_t DEDICATED_NUMBER_LENGTH = 14;
constexpr int OLD_ADDRESS_BOOK_ENTRIES = 17;
constexpr std::size_t CONV_CHANNEL_COUNT_AT = 775;
constexpr std::size_t CONV_CHANNELS_512_AT = 991;
constexpr std::size_t CONV_CHANNELS_768_AT = 1051;

}  // namespace

void import_old_network(OLD_RECORD record, int format, const OLD_IMPORT_LOOKUP& item) {
  const std::size_t p = PROGRAMMER_ROW_AT;
  if (auto* networks = table_of<C_NETWORK_PROGRAMMER_DATA_TABLE>(item, FIELD::NETWORK_PROGRAMMER_DATA)) {
    networks->ImportOld(old_record_value(record, p), old_record_value(record, p + 4), old_record_value(record, p + 8),
                        old_record_value(record, p + 12));
  }
  set(item, FIELD::HOME_NETWORK, 0);
  set_all(record, item,
          {{FIELD::NC1_CONTINUOUS, 16},     {FIELD::NC1_TIME_SHARED, 20},   {FIELD::NC2_CONTINUOUS, 24},
           {FIELD::NC2_TIME_SHARED, 28},    {FIELD::NV_CONTINUOUS, 32},     {FIELD::NV_TIME_SHARED, 36},
           {FIELD::NX1_CONTINUOUS, 40},     {FIELD::NX1_TIME_SHARED, 44},   {FIELD::NX2_CONTINUOUS, 48},
           {FIELD::NX2_TIME_SHARED, 52},    {FIELD::NZ1, 56},               {FIELD::NZ2, 60},
           {FIELD::ND1, 64},                {FIELD::ND2, 68},               {FIELD::NE, 72},
           {FIELD::NI, 76},                 {FIELD::NR, 80},                {FIELD::NT, 84},
           {FIELD::NW, 88},                 {FIELD::TA, 92},                {FIELD::TB, 96},
           {FIELD::TC, 100},                {FIELD::TD, 104},               {FIELD::TI, 108},
           {FIELD::TJ, 112},                {FIELD::TN, 116},               {FIELD::TS, 120},
           {FIELD::TP, 124},                {FIELD::TT, 128},               {FIELD::TW, 132},
           {FIELD::NS, 136},                {FIELD::TL, 140},               {FIELD::TH, 144},
           {FIELD::NDD_SAMPLE_DURATION, 148}, {FIELD::NETWORK_DIALLING_PLAN, 152},
           {FIELD::LOWEST_CHANNEL_NUMBER, 160}, {FIELD::HIGHEST_CHANNEL_NUMBER, 164}});
  set_all(record, item,
          {{FIELD::REGISTRATION_ON_POWERUP, 184}, {FIELD::SYNCH_PATTERN_TYPE, 188}, {FIELD::AUDIO_PATH, 192},
           {FIELD::RSSI_MARGIN_LEVEL_LM1, 196}, {FIELD::SHORT_ADDRESSING_PABX_CALLS, 200},
           {FIELD::RSSI_MARGIN_LEVEL_LM2, 212}, {FIELD::RSSI_MARGIN_LEVEL_LM4, 216},
           {FIELD::RSSI_MARGIN_LEVEL_LM3, 220}, {FIELD::SUPPRESS_COMPREHENSIVE_HUNT, 228},
           {FIELD::BACKGROUND_HUNT, 232}, {FIELD::PREFERENTIAL_HUNT, 236}, {FIELD::HOME_ZONE, 240}});
  import_list<C_PREFERENTIAL_NDD_TABLE>(item, FIELD::PREFERENTIAL_NDD, old_record_value(record, PREFERENTIAL_COUNT_AT),
                                        [&](C_PREFERENTIAL_NDD_TABLE& t) { t.ImportOld(record); });
  import_list<C_CONTROL_CHANNEL_LIST_TABLE>(item, FIELD::CONTROL_CHANNEL_LIST,
                                            old_record_value(record, CONTROL_CHANNEL_COUNT_AT),
                                            [&](C_CONTROL_CHANNEL_LIST_TABLE& t) { t.ImportOld(record); });
  import_list<C_ACCESS_AUTHORISATION_TABLE>(item, FIELD::ACCESS_AUTHORISATION,
                                            old_record_value(record, ACCESS_COUNT_AT),
                                            [&](C_ACCESS_AUTHORISATION_TABLE& t) { t.ImportOld(record); });
  // The channel plan: a single plan of three values, or a list of plan entries.
  const int plan = old_record_value(record, CHANNEL_PLAN_AT);
  if (plan == 1) {
    set_all(record, item,
            {{FIELD::CHANNEL_NO_OFFSET, PLAN_VALUES_AT},
             {FIELD::RX_BASE_FREQ, PLAN_VALUES_AT + 4},
             {FIELD::TX_BASE_FREQ, PLAN_VALUES_AT + 8}});
  } else {
    import_list<C_CHANNEL_FREQUENCY_PLAN_TABLE>(item, FIELD::CHANNEL_FREQUENCY_PLAN, plan,
                                                [&](C_CHANNEL_FREQUENCY_PLAN_TABLE& t) { t.ImportOld(record); });
  }
  if (format != OLD_FORMAT::FORMAT_768) return;
  set(item, FIELD::IGNORE_LAB_SUBFIELD, old_record_value(record, 968));
  set(item, FIELD::NVOTE, old_record_value(record, 972) + 1);
  set_all(record, item,
          {{FIELD::LOWEST_SYSTEM_CHANNEL_NO, 976}, {FIELD::HIGHEST_SYSTEM_CHANNEL_NO, 980},
           {FIELD::LMVOTE, 984}, {FIELD::TVOTE, 988}});
  // Which bits of the flags word hold which switch is not known: each switch takes bit 0 and the
  // ring tone bits 2 to 0, as the older program's files are read.
  const int flags = old_record_value(record, FLAGS_AT);
  for (int field : {FIELD::CONTROL_CHAN_SIGNAL_LEVEL, FIELD::PRESERVE_VOTE_LIST, FIELD::RSSI_THRESHOLD_L0_MODE,
                    FIELD::SUPPRESS_PABX_LEAD_DIGIT}) {
    set(item, field, flags & 1);
  }
  set(item, FIELD::TELEPHONE_RING_TONE, flags & 7);
  set(item, FIELD::CONTROL_CHAN_RELINQ_DELAY, old_record_value(record, RELINQUISH_DELAY_AT) & 15);
}

void import_old_mpt_personality(OLD_RECORD record, int format, const OLD_IMPORT_LOOKUP& item) {
  set_all(record, item,
          {{FIELD::OWN_PREFIX, 615}, {FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, 619}, {FIELD::OWN_UNIT_NUMBER, 623},
           {FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, 627}, {FIELD::LOWEST_CALLABLE_UNIT_NUMBER, 631},
           {FIELD::HIGHEST_CALLABLE_UNIT_NUMB, 635}, {FIELD::OWN_FLEET_GROUP_NUMBER, 639},
           {FIELD::HIGHEST_GROUP_NUMBER, 643}, {FIELD::CLIM_ENABLE, 647}, {FIELD::CLIME_ENABLE, 651},
           {FIELD::PABX_CALLS_ENABLED, 655}, {FIELD::PSTN_CALLS_ENABLED, 659}, {FIELD::GROUP_CALLS_ENABLED, 663},
           {FIELD::STATUS_CALLS_ENABLED, 667}, {FIELD::INTER_FLEET_CALLS_ENABLED, 671},
           {FIELD::INTER_PREFIX_CALLS_ENABLED, 675}, {FIELD::BROADCAST_CALLS_ENABLED, 679},
           {FIELD::EMERGENCY_CALLS_ENABLED, 683}, {FIELD::PRIORITY_CALLS_ENABLED, 687},
           {FIELD::TWO_THREE_DIGIT_INDIV_DIAL, 691}, {FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 695},
           {FIELD::INTER_FLEET_GRP_CALL_ENABLE, 699}, {FIELD::CALL_DIVERSION, 703},
           {FIELD::CALL_IN_ABSENCE_ENABLE, 707}});
  // The older record says "high power" where the item says "low power".
  const int low_power = old_record_value(record, LOW_POWER_AT) == 0 ? 1 : 0;
  if (C_PARAM* p = item(FIELD::LOW_POWER_DISPATCHER)) {
    p->SetValue(low_power);
  } else {
    set(item, FIELD::TX_POWER_LEVEL, low_power);
  }
  set_all(record, item,
          {{FIELD::NPD_CALLS, 715}, {FIELD::DTMF_OVERDIALING, 719}, {FIELD::CALL_DURATION_TIMER_MODE, 723},
           {FIELD::CALL_IN_ABSENCE_TIMER, 727}, {FIELD::OACSU_IMITATE_ENABLE, 731}});
  set_all(record, item,
          {{FIELD::MINIMUM_DTMF_TONE_DURATION, 747}, {FIELD::MIN_DTMF_INTERTONE_DURATION, 751},
           {FIELD::KEYPAD_LOCK, 759}, {FIELD::ACOUSTIC_FEEDBACK, 763}, {FIELD::DISPLAY_BACKLIGHT_MODE, 771},
           {FIELD::ALERT_TONE_VOLUME_OFFSET, 783}});
  // The key delay goes only to a dedicated call row that is there already.
  auto* dedicated = table_of<C_DEDICATED_CALL_NUMBER_TABLE>(item, FIELD::DEDICATED_CALL_NUMBER_TABLE);
  if (dedicated && dedicated->GetRowCount() > 0) dedicated->ImportOldKeyDelay(old_record_value(record, KEY_DELAY_AT));
  const OLD_RECORD own_groups = record.size() > OWN_GROUPS_AT ? record.subspan(OWN_GROUPS_AT) : OLD_RECORD();
  import_list<C_OWN_GROUP_NUMBERS_TABLE>(item, FIELD::OWN_GROUP_NUMBERS, old_record_value(record, OWN_GROUP_COUNT_AT),
                                         [&](C_OWN_GROUP_NUMBERS_TABLE& t) {
                                           if (format == OLD_FORMAT::FORMAT_768) {
                                             t.ImportOld768(own_groups);
                                           } else {
                                             t.ImportOld512(own_groups);
                                           }
                                         });
  // Record 0 of the 33-byte records: the dedicated call number; the others: the address book.
  const std::size_t names_at = format == OLD_FORMAT::FORMAT_768 ? NAMES_768_AT : NAMES_512_AT;
  const OLD_RECORD names = record.size() > names_at ? record.subspan(names_at) : OLD_RECORD();
  if (dedicated && old_record_holds(names, 0, NAME_RECORD_SIZE)) {
    const char* text = reinterpret_cast<const char*>(names.data());
    dedicated->ImportOldNumber(std::string(text, strnlen(text, DEDICATED_NUMBER_LENGTH)));
  }
  set(item, FIELD::MAX_NUMBER_OF_ENTRIES, OLD_ADDRESS_BOOK_ENTRIES);
  import_list<C_ADDRESS_BOOK_TABLE>(item, FIELD::ADDRESS_BOOK, OLD_ADDRESS_BOOK_ENTRIES,
                                    [&](C_ADDRESS_BOOK_TABLE& t) { t.ImportOldNames(names); });
  if (format == OLD_FORMAT::FORMAT_768) {
    set_all(record, item, {{FIELD::ALERT_TONES_IN_NPD_CALLS, 1800}, {FIELD::MAINT_TELEGRAMS_NPD_CALLS, 1804}});
  }
  // The status texts need at least one row.
  C_TABLE_PARAM* texts = table_of<C_TABLE_PARAM>(item, FIELD::TEXT_RELATED_STATUS);
  if (texts && texts->GetRowCount() == 0) {
    texts->CreateRow(0);
    texts->SetRowCount(1);
  }
}

// --- conventional personality -----------------------------------------------------------------------

void C_CONV_PERSONALITY::ImportOldPersonality(OLD_RECORD record, int format) {
  const bool format_768 = format == OLD_FORMAT::FORMAT_768;
  conv_acoustic_feedback.SetValue(old_record_value(record, 763));
  pip_dtmf_overdialing.SetValue(old_record_value(record, 767));
  conv_display_backlight_mode.SetValue(old_record_value(record, 771));
  row_count.SetValue(old_record_value(record, CONV_CHANNEL_COUNT_AT));
  settings.transmit_timeout_timer.SetValue(old_record_value(record, 799));
  const std::size_t channels_at = format_768 ? CONV_CHANNELS_768_AT : CONV_CHANNELS_512_AT;
  const std::size_t held = channels_at <= record.size() ? record.size() - channels_at : 0;
  const std::uint8_t* entries = held > 0 ? record.data() + channels_at : nullptr;
  if (format_768) {
    conventional_personalities.ImportOld768(entries, held);
  } else {
    conventional_personalities.ImportOld512(entries, held);
  }
  option_board_enable.SetValue(0);
}

// --- trunked personality ---------------------------------------------------------------------------

void C_MPT_PERSONALITY::ImportOldNetwork(OLD_RECORD record, int format) {
  import_old_network(record, format, [this](int field) { return FindItem(field); });
}

void C_MPT_PERSONALITY::ImportOldPersonality(OLD_RECORD record, int format) {
  import_old_mpt_personality(record, format, [this](int field) { return FindItem(field); });
}
