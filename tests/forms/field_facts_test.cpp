// The field dictionary against the record layouts. The dictionary offers a field at the codeplug
// versions whose record layouts hold it (records/layout_fields.h), unless the field table gives
// it a first version of its own with the reason (forms/field_table.cpp). Here the versions the
// layouts hold are worked out again from the walk, and every field is checked against them: one
// without a row of the table is offered exactly there; a row's versions must still differ, or the
// row's versions go. The kinds are compared with the class of the item held; the few meant
// differences stand in the table below with their reason.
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
#include <set>
#include <string>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/field_table.h"
#include "params/converted_param.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"
#include "support/codeplug_state.h"
#include "support/version_sets.h"

namespace {

// Fields whose item is of another class than their kind needs, and why.
constexpr const char* GROUP_VIEW = "computed from the current row of the own group list, which the item holds";
const std::map<int, const char*> other_kinds = {
    {FIELD::ANN_GROUP_IDENT, GROUP_VIEW},
    {FIELD::ANN_GROUP_PREFIX, GROUP_VIEW},
    {FIELD::MPT1327_GROUP_IDENT, GROUP_VIEW},
    {FIELD::MPT1327_GROUP_PREFIX, GROUP_VIEW},
};

// The first version from which the forms offer each field whose row in the field table gives one
// of its own, written out here apart from the rows: those versions differ from the layouts by
// design, so the layouts cannot tell a row whose version slipped, and this table does.
const struct {
  int version;
  std::vector<int> fields;
} first_versions[] = {
    {0, {FIELD::AGL_AG_PREFIX, FIELD::AGL_AG_PREFIX_P2, FIELD::AGL_FLEET_GRP, FIELD::AGL_FLEET_GRP_P2,
         FIELD::AGL_GRP_IDENT, FIELD::AGL_GRP_IDENT_P2, FIELD::ALERT_TONE_ENABLE, FIELD::BASE_IDENT,
         FIELD::CALLED_UNITS_PREFIX, FIELD::CALL_INCLUDE, FIELD::CALL_IN_ABSENCE_TIMER, FIELD::CCG_ALIAS,
         FIELD::CCG_CURRENT, FIELD::CCG_ID, FIELD::CONTROL_CHANNEL_CONTROL, FIELD::CONTROL_CHANNEL_CONTROL_4,
         FIELD::CONTROL_CHANNEL_SHARED, FIELD::CONTROL_CHANNEL_SHARED_4, FIELD::CONTROL_CHAN_GRP_TBL,
         FIELD::CONV_INTERFACE_ENABLED, FIELD::CONV_LINK_ESTABLISH_TIMER, FIELD::CONV_MAP27_BAUDRATE,
         FIELD::CONV_MAP27_BAUD_RATE, FIELD::CONV_MAP27_ENABLE, FIELD::CONV_MAP27_LINKCOUNT,
         FIELD::CONV_MAP27_LINK_ACTIVITY, FIELD::CONV_MAP27_LINK_COUNT, FIELD::CONV_MAP27_MAXRETRY,
         FIELD::CONV_MAP27_MAX_RETRIES, FIELD::CONV_MAP27_T0, FIELD::CONV_MAP27_T3, FIELD::CONV_R_PROMPT_LANG,
         FIELD::DISABLE_SHORT_DATA_DISPLAY, FIELD::FIVE_DIGIT_LOOKUP, FIELD::GROUP_INITIATOR_ID_DISPLAY,
         FIELD::GRP_1_ALIAS, FIELD::GRP_2_ALIAS, FIELD::GRP_3_ALIAS, FIELD::HIGHEST_CALLABLE_GRP_NO1,
         FIELD::HIGHEST_CALLABLE_GRP_NO1_27, FIELD::HIGHEST_CALLABLE_GRP_NO2_27, FIELD::HIGHEST_CALLABLE_GRP_NO3_27,
         FIELD::HIGHEST_CALLABLE_GRP_NO4_27, FIELD::INDICATE_TRAFFIC_CHANNEL, FIELD::INITIAL_CONV_TEXT_STRING,
         FIELD::LOWEST_CALLABLE_GRP_NO1, FIELD::LOWEST_CALLABLE_GRP_NO1_27, FIELD::LOWEST_CALLABLE_GRP_NO2_27,
         FIELD::LOWEST_CALLABLE_GRP_NO3_27, FIELD::LOWEST_CALLABLE_GRP_NO4_27, FIELD::MINIMUM_AUDIO_VOLUME,
         FIELD::OVERWRITE_CIA_STACK, FIELD::OVERWRITE_DATA_STACK, FIELD::REMOTE_KILL_ENABLE, FIELD::ROUTING_ADDRESS,
         FIELD::ROUTING_CODE, FIELD::SEL_MENU_DATA, FIELD::TALK_AROUND, FIELD::TGG, FIELD::TGI}},
    {2, {FIELD::CLIMP, FIELD::PIP_DTMF_OVERDIALING}},
    {3, {FIELD::MOB_PAR_INHIBIT_SPEAKER}},
    {4, {FIELD::ALERT_TONES_IN_NPD_CALLS, FIELD::ALERT_TONES_IN_SHORT_DATA, FIELD::LINK_ESTABLISH_TIMER,
         FIELD::MAINT_TELEGRAMS_NPD_CALLS, FIELD::MAP27_BAUD_RATE, FIELD::MAP27_LINK_ACTIVITY_COUNT,
         FIELD::MAP27_LINK_ACTIVITY_TIMER, FIELD::MAP27_MAX_RETRIES, FIELD::MAP_27_INTERFACE_ENABLED,
         FIELD::MPT_MAP27_BAUDRATE, FIELD::MPT_MAP27_ENABLE, FIELD::MPT_MAP27_LINKCOUNT, FIELD::MPT_MAP27_MAXRETRY,
         FIELD::MPT_MAP27_T0, FIELD::MPT_MAP27_T3, FIELD::NPD_CALLS, FIELD::NPD_TR, FIELD::NPD_TU,
         FIELD::NPD_TU_ENABLED, FIELD::SHORT_DATA_CALLS, FIELD::SHORT_DATA_DISPLAY_MODE}},
    {5, {FIELD::ANN_EMERGENCY_SCHEME, FIELD::CONTROL_CHANNEL_HOME, FIELD::CONTROL_CHANNEL_HOME_4,
         FIELD::CONTROL_CHAN_RELINQ_DELAY, FIELD::CONTROL_CHAN_RELINQ_DELAY_4, FIELD::CONTROL_CHAN_SIGNAL_LEVEL,
         FIELD::CONTROL_CHAN_SIGNAL_LEVEL_4, FIELD::IGNORE_LAB_SUBFIELD, FIELD::L2_PARAMETER, FIELD::LONG_SHORT_LOOP,
         FIELD::PRESERVE_VOTE_LIST, FIELD::RADIO_CONFIG_BYTE1_4A, FIELD::RADIO_CONFIG_BYTE1_B_4A,
         FIELD::RADIO_CONFIG_BYTE2_4A, FIELD::RADIO_CONFIG_BYTE2_B_4A, FIELD::RADIO_CONFIG_BYTE3_4A,
         FIELD::RADIO_CONFIG_BYTE3_B_4A, FIELD::RADIO_CONFIG_BYTE4_4A, FIELD::RADIO_CONFIG_BYTE4_B_4A,
         FIELD::RADIO_CONFIG_BYTE5_4A, FIELD::RADIO_CONFIG_BYTE5_B_4A, FIELD::RSSI_L0_LEVEL_4B,
         FIELD::RSSI_L1_LEVEL_4B, FIELD::RSSI_L2_LEVEL_4B, FIELD::RSSI_MARGIN_LEVEL_LM5,
         FIELD::RSSI_THRESHOLD_L0_MODE, FIELD::SUPPRESS_PABX_LEAD_DIGIT, FIELD::USER_ABSENT_MODE_ENABLE}},
    {6, {FIELD::ACCESS_AUTH_NETWORK, FIELD::ANN_GROUP_IDENT, FIELD::ANN_GROUP_PREFIX, FIELD::ANN_HIGHEST_CALLABLE_UNIT,
         FIELD::ANN_LOWEST_CALLABLE_UNIT, FIELD::ANN_MINI_FLEET_NUMBER, FIELD::ANN_OWN_FLEET_NUMBER,
         FIELD::ANN_OWN_GROUP_FLEET, FIELD::ANN_OWN_GROUP_FLEET_TYPE, FIELD::ANN_OWN_GROUP_GROUP_NO,
         FIELD::ANN_OWN_GROUP_MINI, FIELD::ANN_OWN_GROUP_NUMBERS, FIELD::ANN_OWN_GROUP_PREFIX,
         FIELD::ANN_OWN_GROUP_TALKGROUP, FIELD::ANN_OWN_INDV_UNIT_NUMBER, FIELD::ANN_OWN_NO_PREFIX,
         FIELD::EXTERNAL_ALARM_ENABLE, FIELD::EXTERNAL_ALARM_MODE, FIELD::FPP, FIELD::HIGHEST_SYSTEM_CHANNEL_NO,
         FIELD::LMVOTE, FIELD::LOWEST_SYSTEM_CHANNEL_NO, FIELD::MEP, FIELD::NDD_NETWORK, FIELD::NVOTE,
         FIELD::OWN_GROUP_CALLABLE, FIELD::OWN_GROUP_CALLABLE_1327}},
    {7, {FIELD::ADDRESS_BOOK, FIELD::ANN_OWN_GROUP_ALIAS_SIZE, FIELD::ANN_OWN_GROUP_NAME, FIELD::COMPANDING_ENABLE,
         FIELD::CONV_ALERT_TONE, FIELD::CONV_ALT_ALERT_TONE, FIELD::CONV_FIXED_ALERT_VOLUME,
         FIELD::CONV_OPTION_BOARD_ENABLE, FIELD::CONV_OPTION_CONFIG_DATA, FIELD::DEDICATED_CALL_KEY_DELAY,
         FIELD::DEDICATED_CALL_NUMBER, FIELD::DEDICATED_CALL_NUMBER_TABLE, FIELD::EXTERNAL_ALARM,
         FIELD::EXTERNAL_ALARM_TIMER, FIELD::IDLE_FREE_TEXT_MESSAGE, FIELD::LOW_LEVEL_EXPANSION_ENABLE,
         FIELD::MOB_PAR_BACKLIGHT_COLOUR, FIELD::MOB_PAR_BACKLIGHT_LEVEL, FIELD::MOB_PAR_HIGH_POWER_LEVEL,
         FIELD::MOB_PAR_IGNITION_SENSE, FIELD::MOB_PAR_LOW_POWER_LEVEL, FIELD::MPTCONVENTIONAL_PERSONALITY,
         FIELD::NETWORK_OPERATOR_DIAL_ENAB, FIELD::OPTION_BOARD_ENABLE, FIELD::OWN_GROUP_ALIAS_SIZE,
         FIELD::OWN_GROUP_ALIAS_SIZE_1327, FIELD::P1, FIELD::P2, FIELD::P3, FIELD::PABX_5_LEADING,
         FIELD::PABX_7_LEADING, FIELD::PERSONALITY_DENOMINATOR, FIELD::PERSONALITY_TYPE, FIELD::PSTN_3_DD,
         FIELD::RANGE_ALERT_DURATION, FIELD::RANGE_ALERT_ENABLE, FIELD::SB1, FIELD::SB2, FIELD::SB3,
         FIELD::SEL_MENU_ALERT_TONE, FIELD::SEL_MENU_CCG_SETTINGS, FIELD::SEL_MENU_CONTACT_LIST,
         FIELD::SEL_MENU_MISSED_CALLS, FIELD::SEL_MENU_PERSONALITY, FIELD::SEL_MENU_SETTING_BACKLIGHT,
         FIELD::SEL_MENU_SETTING_DATA_DISP, FIELD::SEL_MENU_SETTING_EXT_ALARM, FIELD::SEL_MENU_SETTING_RADIO_MUTE,
         FIELD::SEL_MENU_STATUS, FIELD::SEL_MENU_USER_ABSENT, FIELD::SEL_MENU_VOICE_STORAGE,
         FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, FIELD::SHORTFORM_DIAL_STRING_SIZE, FIELD::TBUTTON,
         FIELD::TGS_OPTION_ENABLE, FIELD::TORVANEX1, FIELD::TORVANEX2, FIELD::TORVANEX3,
         FIELD::USER_EDITABLE_CONTACT_LIST, FIELD::VOICE_STORAGE_ENABLE, FIELD::VOICE_STORAGE_FULL_ALRT_ENA,
         FIELD::VOICE_STORAGE_LNG_PRESS_DUR, FIELD::VOICE_STORAGE_REC_ALERT_ENA, FIELD::VOICE_STORAGE_WARNING_DUR,
         FIELD::VOICE_STORAGE_WARN_ALRT_ENA}},
    {8, {FIELD::BOARD_FITTED_MODE, FIELD::CONV_MAP27_ROUT, FIELD::CONV_MAP27_ROUTING, FIELD::MAP27_ROUTING,
         FIELD::MPT_MAP27_ROUTING}},
    {11, {FIELD::OPTION_BOARD_INDEX}},
    {12, {FIELD::ALT_TONES_A1_KEY_CLICK, FIELD::ALT_TONES_A1_MPT_A, FIELD::ALT_TONES_A1_MPT_B,
          FIELD::ALT_TONES_A1_MPT_C2, FIELD::ALT_TONES_A1_MPT_C4, FIELD::ALT_TONES_A1_MPT_G, FIELD::ALT_TONES_A1_MPT_H,
          FIELD::ALT_TONES_A1_SELF_TEST, FIELD::ALT_TONES_A2_FAIL, FIELD::ALT_TONES_A2_MPT_F,
          FIELD::ALT_TONES_A2_MPT_I, FIELD::ALT_TONES_A2_MPT_N1, FIELD::ALT_TONES_A2_SIG_SIDETONE,
          FIELD::ALT_TONES_A2_TG_ACC, FIELD::ALT_TONES_A2_TONE_DIN, FIELD::ALT_TONES_A2_TONE_DOUT,
          FIELD::ALT_TONES_A3_BR_RING, FIELD::ALT_TONES_A3_FR_RING, FIELD::ALT_TONES_A3_GEN_RING,
          FIELD::ALT_TONES_A3_MPT_C1, FIELD::ALT_TONES_A3_MPT_C3, FIELD::ALT_TONES_A3_MPT_E, FIELD::ALT_TONES_A3_TG_Q,
          FIELD::ALT_TONES_VOL_ESCALATING, FIELD::ALT_TONES_VOL_E_MAX_VOL, FIELD::ALT_TONES_VOL_E_STEP_SIZE,
          FIELD::ALT_TONES_VOL_FIXED_VOL, FIELD::ALT_TONES_VOL_TONE_SET, FIELD::ALT_TONES_VOL_VAR_VOL_OFFST,
          FIELD::CAR_RADIO_MUTE, FIELD::MAX_NUMBER_OF_ENTRIES}},
    {14, {FIELD::AGL_ALIAS_SIZE, FIELD::AGL_ALIAS_SIZE_1327, FIELD::AGL_GROUP_NAME_1327, FIELD::CLIMP_ENABLE,
          FIELD::DCONV_PERS_TX_BUSY_CHAN, FIELD::EMERG_SYSWD_CALL_ENABLED, FIELD::HELP_CALL_AUTO_TX_DUR,
          FIELD::HIGHEST_CALLABLE_GRP_NO2, FIELD::HIGHEST_CALLABLE_GRP_NO3, FIELD::HIGHEST_CALLABLE_GRP_NO4,
          FIELD::LOWEST_CALLABLE_GRP_NO2, FIELD::LOWEST_CALLABLE_GRP_NO3, FIELD::LOWEST_CALLABLE_GRP_NO4,
          FIELD::NORMAL_SYSWD_CALL_ENABLED, FIELD::OACSU_RING_TONE_ENABLED, FIELD::OWN_GROUP_MANUAL_ENTRY,
          FIELD::OWN_GROUP_MANUAL_ENTRY_1327, FIELD::PRIORITY_SYSWD_CALL_ENABLED, FIELD::REMOTE_TRANSMIT_ENABLED,
          FIELD::RESCAN_LAST_CHANNEL, FIELD::SEL_MENU_MANUAL_PWR_SELECT, FIELD::SILENT_EMER_CALL_ID,
          FIELD::SILENT_EMER_LIVEMIC_ENABLED, FIELD::TRUNKED_CHAN_SPACING, FIELD::TRUNKED_CHAN_SPACING_4}},
    {15, {FIELD::DCONV_CHAN_ALIAS}},  // the channel aliases, which come with their record
};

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

const char* name_of(int field) { return find_field_by_number(field).name; }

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

  // The versions whose layouts hold a field, and the item held (null for columns and cells).
  std::uint32_t Held(int field, C_PARAM*& item) const {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    const LAYOUT_FIELD& named = layouts_.fields[static_cast<std::size_t>(field)];
    std::uint32_t held = named.versions;
    item = named.column < 0 ? const_cast<C_PARAM*>(named.item) : nullptr;
    if (!named.item) {
      if (const auto bound = layouts_.items.find(entry.edit_item); entry.edit_item && bound != layouts_.items.end()) {
        held = bound->second;
        item = entry.edit_item;
      } else if (const int table = linked_table(field); table != NO_FIELD) {
        held = layouts_.fields[static_cast<std::size_t>(table)].versions;
      }
    }
    if (entry.flags & (FIELD_FLAG::TABLE_COLUMN | FIELD_FLAG::DETAILS_CELL)) item = nullptr;
    return held;
  }

  C_CODEPLUG_STATE_GUARD state_;
  C_DOCUMENTS_GUARD documents_;
  LAYOUT_FIELDS layouts_;
};

}  // namespace

TEST_F(FieldFacts, EveryFieldIsOfferedWhereTheLayoutsHoldItUnlessItsRowSaysWhy) {
  for (int field = 0; field < NO_FIELD; ++field) {
    C_PARAM* item = nullptr;
    const std::uint32_t held = Held(field, item);
    EXPECT_EQ(versions_text(field_held_versions(field)), versions_text(held)) << name_of(field);
    const FIELD_ROW& row = field_row(field);
    const std::uint32_t offered = field_offered_versions(field);
    if (row.from == FIELD_ROW::AS_HELD) {
      EXPECT_EQ(versions_text(offered), versions_text(held)) << name_of(field);
    } else {
      EXPECT_NE(row.why, nullptr) << name_of(field) << ": a first version of its own needs its reason";
      EXPECT_NE(versions_text(offered), versions_text(held))
          << name_of(field) << ": offered where the layouts hold it (" << versions_text(held) << "); its row's version goes";
    }
  }
}

TEST_F(FieldFacts, TheLevelOfTheLoadedCodeplugAllowsTheVersionsOffered) {
  for (int version = 0; version <= LAYOUT_LAST_VERSION + 2; ++version) {
    edit_codeplug.header.version.SetVersion(version);
    for (int field = 0; field < NO_FIELD; ++field) {
      const int bit = version < LAYOUT_LAST_VERSION ? version : LAYOUT_LAST_VERSION;
      EXPECT_EQ(field_level_allowed(find_field_by_number(field)), (field_offered_versions(field) >> bit & 1u) != 0)
          << name_of(field) << " at version " << version;
    }
  }
}

TEST_F(FieldFacts, EveryFieldEditsAnItemOfItsKindButTheMeantOnes) {
  std::set<int> differing;
  for (int field = 0; field < NO_FIELD; ++field) {
    C_PARAM* item = nullptr;
    Held(field, item);
    if (item && item_form(*item) != kind_form(find_field_by_number(field).kind)) differing.insert(field);
  }
  for (const auto& [field, why] : other_kinds) {
    EXPECT_TRUE(differing.count(field)) << name_of(field) << " edits an item of its kind now; its row goes";
  }
  for (int field : differing) EXPECT_TRUE(other_kinds.count(field)) << name_of(field) << " edits an item of another kind";
}

TEST(FieldTable, EachRowsOwnFirstVersionIsTheOneWrittenOutHere) {
  std::map<int, int> stated;
  for (const auto& [version, fields] : first_versions) {
    for (int field : fields) EXPECT_TRUE(stated.emplace(field, version).second) << name_of(field) << " stated twice";
  }
  for (const FIELD_ROW& row : field_rows()) {
    if (row.from == FIELD_ROW::AS_HELD) continue;
    const auto version = stated.find(row.field);
    if (version == stated.end()) {
      ADD_FAILURE() << name_of(row.field) << ": its row gives a first version; state it here";
      continue;
    }
    EXPECT_EQ(versions_text(field_offered_versions(row.field)), std::to_string(version->second) + "-")
        << name_of(row.field);
  }
  for (const auto& [field, version] : stated) {
    EXPECT_NE(field_row(field).from, FIELD_ROW::AS_HELD) << name_of(field) << " is offered as held now; its line goes";
  }
}

TEST(FieldTable, RowsStandOncePerFieldInTheOrderOfTheirNames) {
  const FIELD_ROW* previous = nullptr;
  for (const FIELD_ROW& row : field_rows()) {
    ASSERT_TRUE(row.field >= 0 && row.field < NO_FIELD);
    if (previous) {
      EXPECT_LT(std::string(name_of(previous->field)), std::string(name_of(row.field))) << name_of(row.field);
    }
    EXPECT_EQ(&field_row(row.field), &row);
    previous = &row;
  }
  EXPECT_EQ(field_row(NO_FIELD).from, FIELD_ROW::AS_HELD);
}
