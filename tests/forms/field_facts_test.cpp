// The field dictionary against the record layouts. For every field of the dictionary, the
// codeplug versions at which the dictionary offers it (its first version and, for the few that
// later versions keep elsewhere, its last) and its kind are compared with the versions at which
// the records' byte tables hold it and the class of the item they hold, as the walk of the
// layouts finds them (records/layout_fields.h). Every difference that is meant stands in the
// table below with its reason; a new difference fails, and so does a row whose difference is
// gone or has changed.
//
// The field is held where the layouts name it. A field the records do not name is held where the
// item is that the forms bind it to (a second view of another field's item, the header's serial
// number), and a column no table names where the table is that the dictionary links it to.
//
// Kinds: a table field needs a table item, a text field a text item, a frequency field a frequency
// item; every other kind (numbers, check boxes, radio groups, choices, times, digits, computed
// values, fixed points, paired choices) edits or shows the value of an item that is none of those.
// Columns and the cells of the details window are edited through their table, whose own field is
// compared; their kinds are their cells'.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "forms/field_dictionary.h"
#include "params/converted_param.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"
#include "support/codeplug_state.h"
#include "support/version_sets.h"

namespace {

enum KIND { SAME_KIND, OTHER_KIND };

// Why a difference is meant.
constexpr const char* LATER_SETTING =
    "a setting of later radios, offered from its first version; the record carries its bytes earlier";
constexpr const char* OLDEST_RADIO_WIDE =
    "below version 2 the directory leads to record 0x81 alone: the radio-wide record holding it starts at 2";
constexpr const char* OLDEST_CALL_OPTIONS =
    "below version 2 the personality data lead to the own group numbers, not to the call options holding it";
constexpr const char* OLDEST_OWN_GROUPS =
    "below version 2 the own group numbers stand where the call options do, read there by the decode alone";
constexpr const char* GROUP_VIEW_OLDEST =
    "computed from the current row of the own group list, read by the decode alone below version 2";
constexpr const char* GROUP_VIEW_PLAN_4 =
    "computed from the current row of the own group list under dialling plan 4, which counts from version 6";
constexpr const char* PLAN_4_VIEW =
    "a view for dialling plan 4, which counts from version 6; the records hold what it shows earlier";
constexpr const char* GROUP_NAMES =
    "the group names, offered from 7 as their help says; the list keeps the alias size at every version";
constexpr const char* ANNOUNCEMENT_GROUP_NAMES =
    "the announcement group names, offered from 14 as their help says; the list keeps them at every version";
constexpr const char* NAMED_BY_VERSION =
    "the list names this column by its other field at these versions; both edit the same cells, on their own forms";
constexpr const char* HOME_COLUMN =
    "the list names it CONTROL_CHANNEL_HOME_4 from version 15; offered from 5 as its help says, held earlier";
constexpr const char* FORMS_OF_15 = "shown only on the control channel forms of version 15 on, where its record comes";
constexpr const char* FORM_FROM_7 = "its form comes at version 7 (the menu); the record holds it earlier";
constexpr const char* ALERT_TONES_FROM_13 =
    "the alert tones record is read from version 13; a version-12 image is given one at the next write";
constexpr const char* VOICE_ALERT_LEVELS =
    "a level in bits of the radio options and the alert tones, read from 13; offered from 7 as its help says";
constexpr const char* RADIO_OPTIONS_FROM_8 =
    "the radio options record is read from version 8; a version-7 image is given one at the next write";
constexpr const char* CALL_KEYS_FROM_8 =
    "the dedicated call keys come at version 8; the two call numbers of a version-7 image become their first rows";
constexpr const char* CONVENTIONAL_OPTIONS_FROM_12 =
    "the conventional options are read from version 12 and given by the next write; offered from 7 as the rest";
constexpr const char* READ_FROM_7 = "written at every version, read from 7: older images leave the bit undefined";
constexpr const char* TRUNKING_OPTIONS_FORM =
    "a setting of later radios; the trunking options declare only the form written at every version";
constexpr const char* TESTED_FROM_6 = "the voting record holds it from version 5; it is tested, and offered, from 6";
constexpr const char* CONFIGURATION_BYTES = "read as 0 below version 10, where older radios leave the bytes undefined";
constexpr const char* NEXT_PERSONALITY_KIND =
    "the kind of the next new personality: the document's choice, in no record";
constexpr const char* NOT_STORED = "no record holds it: its forms show it disabled";

// A meant difference: the versions only the dictionary offers, those only the layouts hold, and
// whether the item's class is another than the kind needs.
struct MEANT {
  int field;
  const char* only_offered;
  const char* only_held;
  KIND kind;
  const char* reason;
};

const MEANT meant_differences[] = {
    {FIELD::ACCESS_AUTH_NETWORK, "", "0-5", SAME_KIND, LATER_SETTING},
    {FIELD::ADDRESS_BOOK, "", "0-6", SAME_KIND, FORM_FROM_7},
    {FIELD::AGL_AG_PREFIX, "0-13", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::AGL_AG_PREFIX_P2, "14-", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::AGL_ALIAS_SIZE, "", "0-13", SAME_KIND, ANNOUNCEMENT_GROUP_NAMES},
    {FIELD::AGL_ALIAS_SIZE_1327, "", "0-13", SAME_KIND, ANNOUNCEMENT_GROUP_NAMES},
    {FIELD::AGL_FLEET_GRP, "0-13", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::AGL_FLEET_GRP_P2, "14-", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::AGL_GROUP_NAME_1327, "", "0-13", SAME_KIND, ANNOUNCEMENT_GROUP_NAMES},
    {FIELD::AGL_GRP_IDENT, "0-13", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::AGL_GRP_IDENT_P2, "14-", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::ALERT_TONES_IN_NPD_CALLS, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::ALERT_TONES_IN_SHORT_DATA, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::ALERT_TONE_ENABLE, "0-1", "", SAME_KIND, OLDEST_CALL_OPTIONS},
    {FIELD::ALT_TONES_A1_KEY_CLICK, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_MPT_A, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_MPT_B, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_MPT_C2, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_MPT_C4, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_MPT_G, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_MPT_H, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A1_SELF_TEST, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_FAIL, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_MPT_F, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_MPT_I, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_MPT_N1, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_SIG_SIDETONE, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_TG_ACC, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_TONE_DIN, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A2_TONE_DOUT, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_BR_RING, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_FR_RING, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_GEN_RING, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_MPT_C1, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_MPT_C3, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_MPT_E, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_A3_TG_Q, "12", "", SAME_KIND, ALERT_TONES_FROM_13},
    {FIELD::ALT_TONES_VOL_ESCALATING, "", "8-11", SAME_KIND, LATER_SETTING},
    {FIELD::ALT_TONES_VOL_E_MAX_VOL, "", "8-11", SAME_KIND, LATER_SETTING},
    {FIELD::ALT_TONES_VOL_E_STEP_SIZE, "", "8-11", SAME_KIND, LATER_SETTING},
    {FIELD::ALT_TONES_VOL_FIXED_VOL, "", "8-11", SAME_KIND, LATER_SETTING},
    {FIELD::ALT_TONES_VOL_TONE_SET, "", "8-11", SAME_KIND, LATER_SETTING},
    {FIELD::ALT_TONES_VOL_VAR_VOL_OFFST, "", "2-11", SAME_KIND, LATER_SETTING},
    {FIELD::ANNOUNCE_GRP_EN, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::ANNOUNCE_GRP_EN_1327, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::ANN_EMERGENCY_SCHEME, "", "0-4", SAME_KIND, LATER_SETTING},
    {FIELD::ANN_GROUP_IDENT, "", "2-5", OTHER_KIND, GROUP_VIEW_PLAN_4},
    {FIELD::ANN_GROUP_PREFIX, "", "2-5", OTHER_KIND, GROUP_VIEW_PLAN_4},
    {FIELD::ANN_HIGHEST_CALLABLE_UNIT, "", "0-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_LOWEST_CALLABLE_UNIT, "", "0-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_MINI_FLEET_NUMBER, "", "0-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_FLEET_NUMBER, "", "0-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_ALIAS_SIZE, "", "2-6", SAME_KIND, GROUP_NAMES},
    {FIELD::ANN_OWN_GROUP_FLEET, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_FLEET_TYPE, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_GROUP_NO, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_MINI, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_NAME, "", "2-6", SAME_KIND, GROUP_NAMES},
    {FIELD::ANN_OWN_GROUP_NUMBERS, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_PREFIX, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_GROUP_TALKGROUP, "", "2-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_INDV_UNIT_NUMBER, "", "0-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::ANN_OWN_NO_PREFIX, "", "0-5", SAME_KIND, PLAN_4_VIEW},
    {FIELD::BOARD_FITTED_MODE, "", "2-7", SAME_KIND, LATER_SETTING},
    {FIELD::CALL_IN_ABSENCE_TIMER, "0-1", "", SAME_KIND, OLDEST_CALL_OPTIONS},
    {FIELD::CAR_RADIO_MUTE, "", "8-11", SAME_KIND, LATER_SETTING},
    {FIELD::CCG_ALIAS, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::CCG_CURRENT, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::CCG_ID, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::CLIMP, "", "0-1", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::CLIMP_ENABLE, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::COMPANDING_ENABLE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::CONTROL_CHANNEL_CONTROL, "15-", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::CONTROL_CHANNEL_CONTROL_4, "0-14", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::CONTROL_CHANNEL_HOME, "15-", "0-4", SAME_KIND, HOME_COLUMN},
    {FIELD::CONTROL_CHANNEL_HOME_4, "5-14", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::CONTROL_CHANNEL_SHARED, "15-", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::CONTROL_CHANNEL_SHARED_4, "0-14", "", SAME_KIND, NAMED_BY_VERSION},
    {FIELD::CONTROL_CHAN_GRP_TBL, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::CONV_ALERT_TONE, "7-11", "", SAME_KIND, CONVENTIONAL_OPTIONS_FROM_12},
    {FIELD::CONV_ALT_ALERT_TONE, "7-11", "", SAME_KIND, CONVENTIONAL_OPTIONS_FROM_12},
    {FIELD::CONV_FIXED_ALERT_VOLUME, "7-11", "", SAME_KIND, CONVENTIONAL_OPTIONS_FROM_12},
    {FIELD::CONV_MAP27_ROUT, "", "7", SAME_KIND, LATER_SETTING},
    {FIELD::CONV_MAP27_ROUTING, "", "7", SAME_KIND, LATER_SETTING},
    {FIELD::CONV_OPTION_BOARD_ENABLE, "7-11", "", SAME_KIND, CONVENTIONAL_OPTIONS_FROM_12},
    {FIELD::CONV_OPTION_CONFIG_DATA, "7-11", "", SAME_KIND, CONVENTIONAL_OPTIONS_FROM_12},
    {FIELD::CONV_R_PROMPT_LANG, "7-11", "", SAME_KIND, CONVENTIONAL_OPTIONS_FROM_12},
    {FIELD::DCONV_PERS_TX_BUSY_CHAN, "", "0-13", SAME_KIND, LATER_SETTING},
    {FIELD::DEDICATED_CALL_KEY_DELAY, "7", "", SAME_KIND, CALL_KEYS_FROM_8},
    {FIELD::DEDICATED_CALL_NUMBER, "7", "", SAME_KIND, CALL_KEYS_FROM_8},
    {FIELD::DEDICATED_CALL_NUMBER_TABLE, "7", "", SAME_KIND, CALL_KEYS_FROM_8},
    {FIELD::DISABLE_SHORT_DATA_DISPLAY, "0-1", "", SAME_KIND, OLDEST_RADIO_WIDE},
    {FIELD::EMERG_SYSWD_CALL_ENABLED, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::EXTERNAL_ALARM, "", "0-6", SAME_KIND, LATER_SETTING},
    {FIELD::EXTERNAL_ALARM_ENABLE, "", "0-5", SAME_KIND, LATER_SETTING},
    {FIELD::EXTERNAL_ALARM_MODE, "", "0-5", SAME_KIND, LATER_SETTING},
    {FIELD::EXTERNAL_ALARM_TIMER, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::FPP, "", "5", SAME_KIND, TESTED_FROM_6},
    {FIELD::GROUP_INITIATOR_ID_DISPLAY, "0-", "", SAME_KIND, NOT_STORED},
    {FIELD::GRP_1_ALIAS, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::GRP_2_ALIAS, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::GRP_3_ALIAS, "0-14", "", SAME_KIND, FORMS_OF_15},
    {FIELD::HELP_CALL_AUTO_TX_DUR, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::HIGHEST_CALLABLE_GRP_NO2, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::HIGHEST_CALLABLE_GRP_NO3, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::HIGHEST_CALLABLE_GRP_NO4, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::HIGHEST_SYSTEM_CHANNEL_NO, "", "5", SAME_KIND, TESTED_FROM_6},
    {FIELD::IDLE_FREE_TEXT_MESSAGE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::IGNORE_LAB_SUBFIELD, "", "0-4", SAME_KIND, LATER_SETTING},
    {FIELD::INDICATE_TRAFFIC_CHANNEL, "0-6", "", SAME_KIND, READ_FROM_7},
    {FIELD::LINK_ESTABLISH_TIMER, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::LMVOTE, "", "5", SAME_KIND, TESTED_FROM_6},
    {FIELD::LOWEST_CALLABLE_GRP_NO2, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::LOWEST_CALLABLE_GRP_NO3, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::LOWEST_CALLABLE_GRP_NO4, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::LOWEST_SYSTEM_CHANNEL_NO, "", "5", SAME_KIND, TESTED_FROM_6},
    {FIELD::LOW_LEVEL_EXPANSION_ENABLE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::MAINT_TELEGRAMS_NPD_CALLS, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MAP27_BAUD_RATE, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MAP27_LINK_ACTIVITY_COUNT, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MAP27_LINK_ACTIVITY_TIMER, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MAP27_MAX_RETRIES, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MAP27_ROUTING, "", "2-7", SAME_KIND, LATER_SETTING},
    {FIELD::MAP_27_INTERFACE_ENABLED, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MAX_NUMBER_OF_ENTRIES, "", "0-11", SAME_KIND, LATER_SETTING},
    {FIELD::MEP, "", "5", SAME_KIND, TESTED_FROM_6},
    {FIELD::MINIMUM_AUDIO_VOLUME, "0-1", "", SAME_KIND, OLDEST_RADIO_WIDE},
    {FIELD::MOB_PAR_BACKLIGHT_COLOUR, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::MOB_PAR_BACKLIGHT_LEVEL, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::MOB_PAR_HIGH_POWER_LEVEL, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::MOB_PAR_IGNITION_SENSE, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::MOB_PAR_INHIBIT_SPEAKER, "", "2", SAME_KIND, LATER_SETTING},
    {FIELD::MOB_PAR_LOW_POWER_LEVEL, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::MPT1327_GROUP_IDENT, "0-1", "", OTHER_KIND, GROUP_VIEW_OLDEST},
    {FIELD::MPT1327_GROUP_PREFIX, "0-1", "", OTHER_KIND, GROUP_VIEW_OLDEST},
    {FIELD::MPTCONVENTIONAL_PERSONALITY, "", "0-6", SAME_KIND, FORM_FROM_7},
    {FIELD::MPT_MAP27_BAUDRATE, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MPT_MAP27_ENABLE, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MPT_MAP27_LINKCOUNT, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MPT_MAP27_MAXRETRY, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MPT_MAP27_ROUTING, "", "2-7", SAME_KIND, LATER_SETTING},
    {FIELD::MPT_MAP27_T0, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::MPT_MAP27_T3, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::NDD_NETWORK, "", "5", SAME_KIND, LATER_SETTING},
    {FIELD::NETWORK_OPERATOR_DIAL_ENAB, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::NORMAL_SYSWD_CALL_ENABLED, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::NPD_CALLS, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::NPD_TR, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::NPD_TU, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::NPD_TU_ENABLED, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::NVOTE, "", "5", SAME_KIND, TESTED_FROM_6},
    {FIELD::OACSU_RING_TONE_ENABLED, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::OPEN_CHANNEL_CLEARDOWN_MODE, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::OPEN_CHANNEL_MODE, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::OPTION_BOARD_ENABLE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::OPTION_BOARD_INDEX, "", "8-10", SAME_KIND, LATER_SETTING},
    {FIELD::OVERWRITE_CIA_STACK, "0-1", "", SAME_KIND, OLDEST_CALL_OPTIONS},
    {FIELD::OVERWRITE_DATA_STACK, "0-1", "", SAME_KIND, OLDEST_CALL_OPTIONS},
    {FIELD::OWN_GROUP_ALIAS_SIZE, "", "2-6", SAME_KIND, GROUP_NAMES},
    {FIELD::OWN_GROUP_ALIAS_SIZE_1327, "", "2-6", SAME_KIND, GROUP_NAMES},
    {FIELD::OWN_GROUP_CALLABLE, "", "2-5", SAME_KIND, LATER_SETTING},
    {FIELD::OWN_GROUP_CALLABLE_1327, "", "2-5", SAME_KIND, LATER_SETTING},
    {FIELD::OWN_GROUP_FLEET, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_FLEET_1327, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_GROUP, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_MANUAL_ENTRY, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::OWN_GROUP_MANUAL_ENTRY_1327, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::OWN_GROUP_NAME, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_NAME_1327, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_NUMBERS, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_NUMBERS_1327, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_PREFIX, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_PREFIX_1327, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_TALKGROUP, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::OWN_GROUP_TALKGROUP_1327, "0-1", "", SAME_KIND, OLDEST_OWN_GROUPS},
    {FIELD::P1, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::P2, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::P3, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::PABX_5_LEADING, "", "0-6", SAME_KIND, LATER_SETTING},
    {FIELD::PABX_7_LEADING, "", "0-6", SAME_KIND, LATER_SETTING},
    {FIELD::PERSONALITY_DENOMINATOR, "", "0-6", SAME_KIND, FORM_FROM_7},
    {FIELD::PERSONALITY_TYPE, "7-", "", SAME_KIND, NEXT_PERSONALITY_KIND},
    {FIELD::PIP_DTMF_OVERDIALING, "", "0-1", SAME_KIND, LATER_SETTING},
    {FIELD::PRIORITY_SYSWD_CALL_ENABLED, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::PSTN_3_DD, "", "0-6", SAME_KIND, LATER_SETTING},
    {FIELD::RADIO_CONFIG_BYTE1_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE1_B_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE2_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE2_B_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE3_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE3_B_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE4_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE4_B_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE5_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RADIO_CONFIG_BYTE5_B_4A, "", "5-9", SAME_KIND, CONFIGURATION_BYTES},
    {FIELD::RANGE_ALERT_DURATION, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::RANGE_ALERT_ENABLE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::REMOTE_KILL_ENABLE, "0-1", "", SAME_KIND, OLDEST_RADIO_WIDE},
    {FIELD::REMOTE_TRANSMIT_ENABLED, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::RESCAN_LAST_CHANNEL, "", "7-13", SAME_KIND, LATER_SETTING},
    {FIELD::RSSI_L0_LEVEL_4B, "", "2-4", SAME_KIND, LATER_SETTING},
    {FIELD::RSSI_L1_LEVEL_4B, "", "2-4", SAME_KIND, LATER_SETTING},
    {FIELD::RSSI_L2_LEVEL_4B, "", "2-4", SAME_KIND, LATER_SETTING},
    {FIELD::RSSI_MARGIN_LEVEL_LM5, "", "0-4", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::SB1, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SB2, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SB3, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_ALERT_TONE, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_CCG_SETTINGS, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_CONTACT_LIST, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_DATA, "0-1", "", SAME_KIND, OLDEST_RADIO_WIDE},
    {FIELD::SEL_MENU_MANUAL_PWR_SELECT, "", "2-13", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_MISSED_CALLS, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_PERSONALITY, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_SETTING_BACKLIGHT, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_SETTING_DATA_DISP, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_SETTING_EXT_ALARM, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_SETTING_RADIO_MUTE, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_STATUS, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_USER_ABSENT, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SEL_MENU_VOICE_STORAGE, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, "", "0-6", SAME_KIND, LATER_SETTING},
    {FIELD::SHORTFORM_DIAL_STRING_SIZE, "", "0-6", SAME_KIND, LATER_SETTING},
    {FIELD::SHORT_DATA_CALLS, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::SHORT_DATA_DISPLAY_MODE, "", "2-3", SAME_KIND, LATER_SETTING},
    {FIELD::SILENT_EMER_CALL_ID, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::SILENT_EMER_LIVEMIC_ENABLED, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::TORVANEX1, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::TORVANEX2, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::TORVANEX3, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::TALK_AROUND, "0-1", "", SAME_KIND, OLDEST_RADIO_WIDE},
    {FIELD::TBUTTON, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::TGG, "0-1", "", SAME_KIND, OLDEST_CALL_OPTIONS},
    {FIELD::TGI, "0-1", "", SAME_KIND, OLDEST_CALL_OPTIONS},
    {FIELD::TGS_OPTION_ENABLE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::TRUNKED_CHAN_SPACING, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::TRUNKED_CHAN_SPACING_4, "", "0-13", SAME_KIND, TRUNKING_OPTIONS_FORM},
    {FIELD::USER_EDITABLE_CONTACT_LIST, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::VOICE_STORAGE_ENABLE, "7", "", SAME_KIND, RADIO_OPTIONS_FROM_8},
    {FIELD::VOICE_STORAGE_FULL_ALRT_ENA, "7-12", "", SAME_KIND, VOICE_ALERT_LEVELS},
    {FIELD::VOICE_STORAGE_LNG_PRESS_DUR, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::VOICE_STORAGE_REC_ALERT_ENA, "7-12", "", SAME_KIND, VOICE_ALERT_LEVELS},
    {FIELD::VOICE_STORAGE_WARNING_DUR, "", "2-6", SAME_KIND, LATER_SETTING},
    {FIELD::VOICE_STORAGE_WARN_ALRT_ENA, "7-12", "", SAME_KIND, VOICE_ALERT_LEVELS},
};

struct DIFFERENCE {
  std::string only_offered;
  std::string only_held;
  KIND kind = SAME_KIND;
  bool operator==(const DIFFERENCE&) const = default;
};

std::string row_text(int field, const DIFFERENCE& d) {
  std::ostringstream text;
  text << "{FIELD::" << find_field_by_number(field).name << ", \"" << d.only_offered << "\", \"" << d.only_held
       << "\", " << (d.kind == OTHER_KIND ? "OTHER_KIND" : "SAME_KIND") << ", ...}";
  return text.str();
}

std::uint32_t offered_versions(int field) {
  const int first = field_first_stored_version(field);
  const int last = field_last_version(field);
  std::uint32_t versions = 0;
  for (int v = first; v <= LAYOUT_LAST_VERSION && (last == 0 || v <= last); ++v) versions |= 1u << v;
  return versions;
}

enum class FORM { TABLE, TEXT, FREQUENCY, VALUE };

FORM kind_form(int kind) {
  switch (kind) {
    case FIELD_KIND::TABLE: return FORM::TABLE;
    case FIELD_KIND::TEXT: return FORM::TEXT;
    case FIELD_KIND::FREQUENCY: return FORM::FREQUENCY;
    default: return FORM::VALUE;
  }
}

FORM item_form(C_PARAM& item) {
  if (item.AsTable()) return FORM::TABLE;
  if (item.IsText()) return FORM::TEXT;
  if (dynamic_cast<const C_FREQUENCY_PARAM*>(&item)) return FORM::FREQUENCY;
  return FORM::VALUE;
}

int linked_table(int column) {
  for (const TABLE_COLUMN_LINK* link = table_column_links; link->table || link->column; ++link) {
    if (link->column == column) return link->table;
  }
  return NO_FIELD;
}

// The walk runs over edit_codeplug, as a new document holds it, so that the dictionary's items
// are the walk's.
class FieldFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    const C_CODEPLUG fresh;
    edit_codeplug = fresh;
    layouts_ = layout_fields(edit_codeplug);
    prepare_field_dictionary();
  }

  // Every field whose dictionary entry and layouts differ, with the difference.
  std::map<int, DIFFERENCE> Differences() const {
    std::map<int, DIFFERENCE> differences;
    for (int field = 0; field < NO_FIELD; ++field) {
      const C_FIELD_INFO& entry = find_field_by_number(field);
      const LAYOUT_FIELD& named = layouts_.fields[static_cast<std::size_t>(field)];
      std::uint32_t held = named.versions;
      C_PARAM* item = named.column < 0 ? const_cast<C_PARAM*>(named.item) : nullptr;
      if (!named.item) {
        if (const auto bound = layouts_.items.find(entry.edit_item); entry.edit_item && bound != layouts_.items.end()) {
          held = bound->second;
          item = entry.edit_item;
        } else if (const int table = linked_table(field); table != NO_FIELD) {
          held = layouts_.fields[static_cast<std::size_t>(table)].versions;
        }
      }
      if (entry.flags & (FIELD_FLAG::TABLE_COLUMN | FIELD_FLAG::DETAILS_CELL)) item = nullptr;
      const std::uint32_t offered = offered_versions(field);
      DIFFERENCE d{versions_text(offered & ~held), versions_text(held & ~offered),
                   item && item_form(*item) != kind_form(entry.kind) ? OTHER_KIND : SAME_KIND};
      if (d != DIFFERENCE{}) differences[field] = d;
    }
    return differences;
  }

  C_CODEPLUG_STATE_GUARD state_;
  C_DOCUMENTS_GUARD documents_;
  LAYOUT_FIELDS layouts_;
};

}  // namespace

TEST_F(FieldFacts, EveryDifferenceFromTheLayoutsIsMeant) {
  std::map<int, const MEANT*> rows;
  for (const MEANT& row : meant_differences) rows[row.field] = &row;
  for (const auto& [field, d] : Differences()) {
    const auto row = rows.find(field);
    if (row == rows.end()) {
      ADD_FAILURE() << "the dictionary and the layouts differ: " << row_text(field, d);
      continue;
    }
    const DIFFERENCE stated{row->second->only_offered, row->second->only_held, row->second->kind};
    EXPECT_TRUE(stated == d) << "the difference has changed: " << row_text(field, d);
  }
}

TEST_F(FieldFacts, EveryMeantDifferenceIsStillThere) {
  const std::map<int, DIFFERENCE> differences = Differences();
  std::map<int, int> rows;
  for (const MEANT& row : meant_differences) {
    EXPECT_EQ(++rows[row.field], 1) << find_field_by_number(row.field).name << " has two rows";
    EXPECT_TRUE(differences.count(row.field)) << find_field_by_number(row.field).name
                                              << ": the dictionary and the layouts agree now; its row goes";
  }
}
