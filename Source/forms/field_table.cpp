// The field table: for each field the forms know more of than its name, number, kind and flag
// word, one row. See field_table.h.
#include "forms/field_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "forms/field_rules.h"
#include "personality/conv_personality.h"

namespace OFFER_REASON {

// These texts fill the why column of the table below, where a row that sets a from number also
// gives its ground. Number and text are written separately, so a change to one has to be carried
// over to the other. This text goes with from 0: the record of an older image does not reach
// fields such as TALK_AROUND or REMOTE_KILL_ENABLE, yet the row still lets them be offered.
constexpr const char* OLDEST_RADIO_WIDE =
    "below version 2 the directory leads to record 0x81 alone: the radio-wide record holding it starts at 2; "
    "offered at every version";
// Goes with from 0 on CALL_IN_ABSENCE_TIMER, TGG and TGI. It is the same case as the one above,
// but reached through the personality data instead of the directory: what a version-1 image points
// to there is a different record, so the call options cannot be found through it.
constexpr const char* OLDEST_CALL_OPTIONS =
    "below version 2 the personality data lead to the own group numbers, not to the call options holding it; "
    "offered at every version";
// Goes with from 6 on ANN_GROUP_IDENT and ANN_GROUP_PREFIX. These two are worked out for one row
// of the list at a time, so what they show changes when the current row changes. Below version 6
// there is no dialling plan 4 to compute them under, which is why the number follows the plan and
// not a record.
constexpr const char* GROUP_VIEW_PLAN_4 =
    "computed from the current row of the own group list under dialling plan 4, which counts from version 6";
// Also from 6, but for fields that show data the records do hold. In a version-5 image the values
// behind ANN_OWN_NO_PREFIX or ANN_OWN_GROUP_NUMBERS exist already; only this way of showing them
// waits for version 6. The number must therefore not be lowered to the version of the record.
constexpr const char* PLAN_4_VIEW =
    "a view for dialling plan 4, which counts from version 6; the records hold what it shows earlier";
// Goes with from 7 on the name column ANN_OWN_GROUP_NAME and on the three size fields that share
// own_group_alias_size_rule. Names and their size start together. The size kept in an older image
// is no ground for a lower number, since the list holds it at every version anyway.
constexpr const char* GROUP_NAMES =
    "the group names, offered from 7 as their help says; the list keeps the alias size at every version";
// Goes with from 14 on the two size fields and on the name column AGL_GROUP_NAME_1327. The three
// numbers have to stay equal: a size offered at version 13 would be a setting for a column the
// user does not have yet.
constexpr const char* ANNOUNCEMENT_GROUP_NAMES =
    "the announcement group names and their size, offered with the name column of the list (from 14) as their "
    "help says; the list keeps them at every version";
// Goes with pairs of fields that are two names for the same cells, such as AGL_AG_PREFIX and
// AGL_AG_PREFIX_P2, both from 0. Both rows of a pair must keep the same number. If they differed,
// there would be versions at which the same cells could be edited under one name and not under the
// other. CONTROL_CHANNEL_HOME_4 has 5 because its partner CONTROL_CHANNEL_HOME has 5.
constexpr const char* NAMED_BY_VERSION =
    "the list names this column by its other field at other versions; both edit the same cells, on their own "
    "forms, and are offered from the same version";
// Used by CONTROL_CHANNEL_HOME alone, the other half of the pair mentioned above. At version 4 the
// cell is held but not offered, from 5 to 14 the list uses this name, and from 15 on it uses
// CONTROL_CHANNEL_HOME_4. The 5 must match in both rows.
constexpr const char* HOME_COLUMN =
    "the list names it CONTROL_CHANNEL_HOME_4 from version 15; offered from 5 as its help says, held earlier";
// Goes with from 0 on the CCG fields, CONTROL_CHAN_GRP_TBL and the three GRP aliases. What keeps
// them away from a version-14 document is that no form shows them there, not this number. The row
// adds no second limit, so the 0 does not mean that older images have the record.
constexpr const char* FORMS_OF_15 =
    "shown only on the control channel forms of version 15 on, where its record comes: offered at every version";
// Here, unlike the case above, the version of the form is repeated in the row: ADDRESS_BOOK,
// MPTCONVENTIONAL_PERSONALITY and PERSONALITY_DENOMINATOR have from 7. If the menu ever brought
// the form at another version, these rows would have to follow, because the record gives no limit
// of its own.
constexpr const char* FORM_FROM_7 = "its form comes at version 7 (the menu); the record holds it earlier";
// Goes with from 12, one below the version at which the record is read. A value set in a
// version-12 document is not lost, since the write that follows adds the record. An image of
// version 11 is not covered by that, so 12 is the lowest number this reason supports. The volume
// fields ALT_TONES_VOL start at 12 too, but as settings of the radio.
constexpr const char* ALERT_TONES_FROM_13 =
    "the alert tones record is read from version 13; a version-12 image is given one at the next write";
// Goes with from 7 on the three voice storage alert fields, the same number as
// VOICE_STORAGE_ENABLE. Taking 13 from the records instead would leave versions 7 to 12 with voice
// storage on offer but without its alerts.
constexpr const char* VOICE_ALERT_LEVELS =
    "a level in bits of the radio options and the alert tones, read from 13; offered with the voice storage it "
    "belongs to";
// Goes with from 7, again one below the version that reads the record, because the next write
// supplies it. Neighbouring fields can differ: EXTERNAL_ALARM_TIMER starts at 7 for this reason,
// while EXTERNAL_ALARM_ENABLE starts at 6 as a setting of the radio, so at version 6 the alarm can
// be enabled without a timer on offer.
constexpr const char* RADIO_OPTIONS_FROM_8 =
    "the radio options record is read from version 8; a version-7 image is given one at the next write";
// Goes with from 7 on the key table, its number column and the key delay. At version 7 the table
// is not empty of meaning: the two call numbers of the older layout are carried into its first
// rows, so the user edits existing data there and not only new rows.
constexpr const char* CALL_KEYS_FROM_8 =
    "the dedicated call keys come at version 8; the two call numbers of a version-7 image become their first rows";
// Three versions meet here: the options are read from 12, the settings they belong to from 7, and
// a write gives an image the options whatever it had before. The rows take the 7, so for versions
// 7 to 11 a field such as CONV_ALERT_TONE can be edited although the image loaded had no value for
// it.
constexpr const char* CONVENTIONAL_OPTIONS_FROM_12 =
    "the conventional options are read from version 12 and given by the next write; offered with the conventional "
    "settings, which are read from 7";
// Goes with from 0, not 7 or 12, since what counts here is that the record is written and not that
// an old image can lead to it. The routing fields CONV_MAP27_ROUT and CONV_MAP27_ROUTING are the
// exception among the conventional MAP27 fields: they start at 8 as settings of the radio.
constexpr const char* CONVENTIONAL_RECORD_WRITTEN =
    "older images do not lead to its conventional record (the settings are read from version 7, the options from "
    "12), but every save and write carries the record: offered at every version";
// Used by INDICATE_TRAFFIC_CHANNEL alone, with from 0. Writing and reading start at different
// versions, so an image below 7 can carry either value of the bit without anybody having chosen
// it. Nothing should be concluded from the bit in such an image.
constexpr const char* READ_FROM_7 =
    "written at every version, read from 7: older images leave the bit undefined; offered at every version";
// Close to the reason above, but with a defined result: for a version-6 image ALERT_TONE_ENABLE,
// OVERWRITE_CIA_STACK and OVERWRITE_DATA_STACK read as set, whatever the stored bit is. The two
// texts are kept apart because only here can the value shown for an old image be relied on.
constexpr const char* SET_BELOW_7 =
    "read from version 7; older images leave the bit undefined, and it reads as set there: offered at every version";
// Goes with from 0, since the write always uses the 45-byte form. Not every callable group limit
// has this reason: HIGHEST_CALLABLE_GRP_NO2 starts at 14 as a setting of the radio, while
// HIGHEST_CALLABLE_GRP_NO2_27 has 0. For number 1 both the plain field and the _27 field have 0.
constexpr const char* TRUNKING_OPTIONS_FROM_13 =
    "the trunking options are read in their 45-byte form from version 13 and written in it at every version: "
    "an older image is given it at the next write; offered at every version";
// Goes with from 6 on fields such as NVOTE, LMVOTE and LOWEST_SYSTEM_CHANNEL_NO. A version-5 image
// already stores them, but the number follows the version at which the value is first tested, so
// that no value is offered for editing before it is checked.
constexpr const char* TESTED_FROM_6 = "the voting record holds it from version 5; it is tested, and offered, from 6";
// Goes with from 5, the version that brings the record. Because the newest layout is written even
// to a version-5 image, the flags and the configuration bytes have a place there.
// RADIO_CONFIG_BYTE1_4A, for example, is read from 10 but offered from 5, so in versions 5 to 9
// the value found in the loaded image is undefined and only one entered by the user means
// something.
constexpr const char* VOTING_RECORD_WRITTEN =
    "the voting record comes at version 5 and is always written in its version-10 layout, which holds it; older "
    "images leave it undefined (the flags are read from 7, the configuration bytes from 10): offered from 5";
// Used by DCONV_CHAN_ALIAS alone. Its row takes the number from C_CONV_PERSONALITY::ALIAS_VERSION
// instead of a literal, so the offer moves with the record if that constant changes. The limit is
// for the alias column only; the other cells of a channel row do not depend on it.
constexpr const char* CHANNEL_ALIASES =
    "the channel aliases come with their record; the channel list holds the other cells of a row at every version";
// Used by PERSONALITY_TYPE alone, with from 7 to match the personality forms above. As no record
// holds the choice, it is not in a written image and cannot be read back from one; there is no
// record version the number could be taken from.
constexpr const char* NEXT_PERSONALITY_KIND =
    "the kind of the next new personality: the document's choice, in no record; offered from 7 with its form";
// Used by GROUP_INITIATOR_ID_DISPLAY alone, with from 0. With nothing stored there is no version
// at which the field would start to count, so the row sets no limit and leaves it to the forms to
// keep the field disabled.
constexpr const char* NOT_STORED = "no record holds it: its forms show it disabled; offered at every version";
// Indexed by the version itself, so a row with from 7 takes entry 7 and the two numbers must be
// equal. The null entries 0, 1, 9, 10 and 13 are versions no row below uses in this way. A new row
// from 9 would compile and get a null reason, so its text has to be filled in here first. The
// position of an entry is its meaning: one inserted or removed shifts every version after it.
constexpr const char* SETTING_FROM[LAST_SETTING_VERSION + 1] = {
    nullptr,
    nullptr,
    "a setting of the radios of codeplug version 2 and later: offered from 2, whatever versions its record holds it at",
    "a setting of the radios of codeplug version 3 and later: offered from 3, whatever versions its record holds it at",
    "a setting of the radios of codeplug version 4 and later: offered from 4, whatever versions its record holds it at",
    "a setting of the radios of codeplug version 5 and later: offered from 5, whatever versions its record holds it at",
    "a setting of the radios of codeplug version 6 and later: offered from 6, whatever versions its record holds it at",
    "a setting of the radios of codeplug version 7 and later: offered from 7, whatever versions its record holds it at",
    "a setting of the radios of codeplug version 8 and later: offered from 8, whatever versions its record holds it at",
    nullptr,
    nullptr,
    "a setting of the radios of codeplug version 11 and later: offered from 11, whatever versions its record holds "
    "it at",
    "a setting of the radios of codeplug version 12 and later: offered from 12, whatever versions its record holds "
    "it at",
    nullptr,
    "a setting of the radios of codeplug version 14 and later: offered from 14, whatever versions its record holds "
    "it at",
};

}  // namespace OFFER_REASON

namespace {

using namespace OFFER_REASON;

// The function codes of the side buttons and the top button that not every radio offers.
constexpr int CHANGE_PERSONALITY = 1;
// Named by its number alone. It is used below as both ends of a range, which makes an entry for
// this single code.
constexpr int FUNCTION_23 = 23;
// Each entry gives the first and last code of a range, the condition for offering it, and where
// needed a version and a set of radio families. Families are bits, so 1 | 2 gives 3 and covers
// both. Code 23 needs version 15; code 1 is tied to the two-personalities condition, with version
// 0 because no version limits it. SB2, SB3 and TBUTTON share this list, so a change here reaches
// all three; SB1 has no choice list in its row.
constexpr CHOICE_FACT SIDE_BUTTON_CHOICES[] = {
    {FUNCTION_23, FUNCTION_23, CHOICE_FACT::FROM_VERSION, 15},
    // on the radios of families 1 and 2
    {CHANGE_PERSONALITY, CHANGE_PERSONALITY, CHOICE_FACT::TWO_PERSONALITIES, 0, 1 | 2},
};

// The prompt languages: English always, Chinese on the radios that show double-byte text; the
// languages 1 to 8 of the list no radio speaks.
constexpr int CHINESE = 9;
// Shared by RADIO_PROMPT_LANGUAGE and CONV_R_PROMPT_LANG, so the trunked and the conventional
// prompts offer the same languages. The first entry covers eight codes at once and removes them
// under every condition; code 9 stands alone because it depends on the radio's display. A code
// that no entry covers, as for English, is not restricted.
constexpr CHOICE_FACT PROMPT_LANGUAGE_CHOICES[] = {
    {1, 8, CHOICE_FACT::NEVER},
    {CHINESE, CHINESE, CHOICE_FACT::DOUBLE_BYTE_TEXT},
};

// A row names only what is special about its field; columns left out keep the defaults of
// FIELD_ROW, and a field with nothing special needs no row. The designated initialisers must
// follow the order of the members, so from and why come before form, choices and rule. The rows
// are sorted by name for the reader, and the lookup by number does not depend on that. Give each
// field one row: a second one would not be merged with the first but would replace it in the
// lookup.
const FIELD_ROW rows[] = {
    {.field = FIELD::ACCESS_AUTH_BIN, .rule = access_auth_view_rule},
    {.field = FIELD::ACCESS_AUTH_IDENT, .rule = access_auth_view_rule},
    {.field = FIELD::ACCESS_AUTH_NETWORK, .from = 6, .why = SETTING_FROM[6]},
    {.field = FIELD::ADDRESS_BOOK, .from = 7, .why = FORM_FROM_7},
    {.field = FIELD::AGL_AG_PREFIX, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::AGL_AG_PREFIX_P2, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::AGL_ALIAS_SIZE, .from = 14, .why = ANNOUNCEMENT_GROUP_NAMES, .rule = agl_alias_size_rule},
    {.field = FIELD::AGL_ALIAS_SIZE_1327, .from = 14, .why = ANNOUNCEMENT_GROUP_NAMES, .rule = agl_alias_size_rule},
    {.field = FIELD::AGL_FLEET_GRP, .from = 0, .why = NAMED_BY_VERSION, .rule = agl_fleet_grp_rule},
    {.field = FIELD::AGL_FLEET_GRP_1327, .rule = agl_fleet_grp_rule},
    {.field = FIELD::AGL_FLEET_GRP_P2, .from = 0, .why = NAMED_BY_VERSION, .rule = agl_fleet_grp_rule},
    {.field = FIELD::AGL_GROUP_NAME_1327, .from = 14, .why = ANNOUNCEMENT_GROUP_NAMES},
    {.field = FIELD::AGL_GRP_IDENT, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::AGL_GRP_IDENT_P2, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::ALERT_TONES_IN_NPD_CALLS, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::ALERT_TONES_IN_SHORT_DATA, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::ALERT_TONE_ENABLE, .from = 0, .why = SET_BELOW_7},
    {.field = FIELD::ALT_TONES_A1_KEY_CLICK, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_MPT_A, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_MPT_B, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_MPT_C2, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_MPT_C4, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_MPT_G, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_MPT_H, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A1_SELF_TEST, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_FAIL, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_MPT_F, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_MPT_I, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_MPT_N1, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_SIG_SIDETONE, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_TG_ACC, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_TONE_DIN, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A2_TONE_DOUT, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_BR_RING, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_FR_RING, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_GEN_RING, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_MPT_C1, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_MPT_C3, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_MPT_E, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_A3_TG_Q, .from = 12, .why = ALERT_TONES_FROM_13},
    {.field = FIELD::ALT_TONES_VOL_ESCALATING, .from = 12, .why = SETTING_FROM[12], .rule = alt_tones_vol_escalating_rule},
    {.field = FIELD::ALT_TONES_VOL_E_MAX_VOL, .from = 12, .why = SETTING_FROM[12]},
    {.field = FIELD::ALT_TONES_VOL_E_STEP_SIZE, .from = 12, .why = SETTING_FROM[12]},
    {.field = FIELD::ALT_TONES_VOL_FIXED_VOL, .from = 12, .why = SETTING_FROM[12]},
    {.field = FIELD::ALT_TONES_VOL_TONE_SET, .from = 12, .why = SETTING_FROM[12]},
    {.field = FIELD::ALT_TONES_VOL_VAR_VOL_OFFST, .from = 12, .why = SETTING_FROM[12]},
    {.field = FIELD::ANN_EMERGENCY_SCHEME, .from = 5, .why = SETTING_FROM[5]},
    {.field = FIELD::ANN_FLEET_TYPE, .form = FORM_FACT::SHOWN_ONLY},
    {.field = FIELD::ANN_GROUP_IDENT, .from = 6, .why = GROUP_VIEW_PLAN_4},
    {.field = FIELD::ANN_GROUP_PREFIX, .from = 6, .why = GROUP_VIEW_PLAN_4},
    {.field = FIELD::ANN_HIGHEST_CALLABLE_UNIT, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_LOWEST_CALLABLE_UNIT, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_MINI_FLEET_NUMBER, .from = 6, .why = PLAN_4_VIEW, .rule = ann_own_ident_rule},
    {.field = FIELD::ANN_OWN_FLEET_NUMBER, .from = 6, .why = PLAN_4_VIEW, .rule = ann_own_ident_rule},
    {.field = FIELD::ANN_OWN_GROUP_ALIAS_SIZE, .from = 7, .why = GROUP_NAMES, .rule = own_group_alias_size_rule},
    {.field = FIELD::ANN_OWN_GROUP_FLEET, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_OWN_GROUP_FLEET_TYPE, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_OWN_GROUP_GROUP_NO, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_OWN_GROUP_MINI, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_OWN_GROUP_NAME, .from = 7, .why = GROUP_NAMES},
    {.field = FIELD::ANN_OWN_GROUP_NUMBERS, .from = 6, .why = PLAN_4_VIEW, .rule = ann_own_group_numbers_rule},
    {.field = FIELD::ANN_OWN_GROUP_PREFIX, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_OWN_GROUP_TALKGROUP, .from = 6, .why = PLAN_4_VIEW},
    {.field = FIELD::ANN_OWN_INDV_UNIT_NUMBER, .from = 6, .why = PLAN_4_VIEW, .rule = ann_own_ident_rule},
    {.field = FIELD::ANN_OWN_NO_PREFIX, .from = 6, .why = PLAN_4_VIEW, .rule = ann_own_ident_rule},
    {.field = FIELD::BACKGROUND_HUNT, .rule = background_hunt_rule},
    {.field = FIELD::BASE_IDENT, .from = 0, .why = TRUNKING_OPTIONS_FROM_13},
    {.field = FIELD::BOARD_FITTED_MODE, .from = 8, .why = SETTING_FROM[8]},
    {.field = FIELD::CALLED_UNITS_PREFIX, .from = 0, .why = TRUNKING_OPTIONS_FROM_13},
    {.field = FIELD::CALL_BUTTON_ENABLE, .rule = call_enable_rule},
    {.field = FIELD::CALL_INCLUDE, .from = 0, .why = TRUNKING_OPTIONS_FROM_13},
    {.field = FIELD::CALL_IN_ABSENCE_ENABLE, .rule = call_enable_rule},
    {.field = FIELD::CALL_IN_ABSENCE_TIMER, .from = 0, .why = OLDEST_CALL_OPTIONS},
    {.field = FIELD::CAR_RADIO_MUTE, .from = 12, .why = SETTING_FROM[12]},
    {.field = FIELD::CCG_ALIAS, .from = 0, .why = FORMS_OF_15},
    {.field = FIELD::CCG_CURRENT, .from = 0, .why = FORMS_OF_15},
    {.field = FIELD::CCG_ID, .from = 0, .why = FORMS_OF_15},
    // The call limits: the item holds 0 to 780 seconds, the form takes 00:01 to 13:00 and refuses
    // 00:00 (a limit is switched off by its check box).
    {.field = FIELD::CLIM, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::CLIME, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::CLIME_ENABLE, .rule = clim_enable_rule},
    {.field = FIELD::CLIMP, .from = 2, .why = SETTING_FROM[2], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::CLIMP_ENABLE, .from = 14, .why = SETTING_FROM[14], .rule = clim_enable_rule},
    {.field = FIELD::CLIM_ENABLE, .rule = clim_enable_rule},
    {.field = FIELD::COMPANDING_ENABLE, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::CONTROL_CHANNEL_CONTROL, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::CONTROL_CHANNEL_CONTROL_4, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::CONTROL_CHANNEL_HOME, .from = 5, .why = HOME_COLUMN},
    {.field = FIELD::CONTROL_CHANNEL_HOME_4, .from = 5, .why = NAMED_BY_VERSION},
    {.field = FIELD::CONTROL_CHANNEL_SHARED, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::CONTROL_CHANNEL_SHARED_4, .from = 0, .why = NAMED_BY_VERSION},
    {.field = FIELD::CONTROL_CHAN_GRP_TBL, .from = 0, .why = FORMS_OF_15},
    {.field = FIELD::CONTROL_CHAN_RELINQ_DELAY, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::CONTROL_CHAN_RELINQ_DELAY_4, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::CONTROL_CHAN_SIGNAL_LEVEL, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::CONTROL_CHAN_SIGNAL_LEVEL_4, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::CONV_ALERT_TONE, .from = 7, .why = CONVENTIONAL_OPTIONS_FROM_12},
    {.field = FIELD::CONV_ALIAS_LENGTH, .form = FORM_FACT::NOT_ON_RESTRICTED_MODEL, .rule = conv_alias_length_rule},
    {.field = FIELD::CONV_ALT_ALERT_TONE, .from = 7, .why = CONVENTIONAL_OPTIONS_FROM_12},
    {.field = FIELD::CONV_FIXED_ALERT_VOLUME, .from = 7, .why = CONVENTIONAL_OPTIONS_FROM_12},
    {.field = FIELD::CONV_INTERFACE_ENABLED, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN,
     .rule = conv_interface_enabled_rule},
    {.field = FIELD::CONV_LINK_ESTABLISH_TIMER, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_BAUDRATE, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_BAUD_RATE, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_ENABLE, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_LINKCOUNT, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_LINK_ACTIVITY, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_LINK_COUNT, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_MAXRETRY, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_MAX_RETRIES, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_ROUT, .from = 8, .why = SETTING_FROM[8]},
    {.field = FIELD::CONV_MAP27_ROUTING, .from = 8, .why = SETTING_FROM[8]},
    {.field = FIELD::CONV_MAP27_T0, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_MAP27_T3, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN},
    {.field = FIELD::CONV_OPTION_BOARD_ENABLE, .from = 7, .why = CONVENTIONAL_OPTIONS_FROM_12,
     .rule = conv_option_board_enable_rule},
    {.field = FIELD::CONV_OPTION_CONFIG_DATA, .from = 7, .why = CONVENTIONAL_OPTIONS_FROM_12},
    {.field = FIELD::CONV_R_PROMPT_LANG, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN,
     .choices = PROMPT_LANGUAGE_CHOICES},
    {.field = FIELD::DCONV_CHAN_ALIAS, .from = C_CONV_PERSONALITY::ALIAS_VERSION, .why = CHANNEL_ALIASES,
     .form = FORM_FACT::NOT_ON_RESTRICTED_MODEL},
    {.field = FIELD::DCONV_PERS_TX_BUSY_CHAN, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::DEDICATED_CALL_KEY_DELAY, .from = 7, .why = CALL_KEYS_FROM_8},
    {.field = FIELD::DEDICATED_CALL_NUMBER, .from = 7, .why = CALL_KEYS_FROM_8},
    {.field = FIELD::DEDICATED_CALL_NUMBER_TABLE, .from = 7, .why = CALL_KEYS_FROM_8},
    {.field = FIELD::DISABLE_SHORT_DATA_DISPLAY, .from = 0, .why = OLDEST_RADIO_WIDE},
    {.field = FIELD::DTMF_OVERDIALING, .rule = dtmf_overdialing_rule},
    {.field = FIELD::EMERGENCY_CALL_BUT_ENABLE, .rule = call_enable_rule},
    {.field = FIELD::EMERG_SYSWD_CALL_ENABLED, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::EXTERNAL_ALARM, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::EXTERNAL_ALARM_ENABLE, .from = 6, .why = SETTING_FROM[6], .rule = call_enable_rule},
    {.field = FIELD::EXTERNAL_ALARM_MODE, .from = 6, .why = SETTING_FROM[6]},
    {.field = FIELD::EXTERNAL_ALARM_TIMER, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::EXT_EMERGENCY_LINE, .rule = ext_emergency_line_rule},
    {.field = FIELD::FIVE_DIGIT_LOOKUP, .from = 0, .why = TRUNKING_OPTIONS_FROM_13},
    {.field = FIELD::FPP, .from = 6, .why = TESTED_FROM_6},
    {.field = FIELD::GROUP_INITIATOR_ID_DISPLAY, .from = 0, .why = NOT_STORED},
    {.field = FIELD::GRP_1_ALIAS, .from = 0, .why = FORMS_OF_15},
    {.field = FIELD::GRP_2_ALIAS, .from = 0, .why = FORMS_OF_15},
    {.field = FIELD::GRP_3_ALIAS, .from = 0, .why = FORMS_OF_15},
    {.field = FIELD::HELP_CALL_AUTO_TX_DUR, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO1, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO1_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO2, .from = 14, .why = SETTING_FROM[14], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO2_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO3, .from = 14, .why = SETTING_FROM[14], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO3_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO4, .from = 14, .why = SETTING_FROM[14], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_CALLABLE_GRP_NO4_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13},
    {.field = FIELD::HIGHEST_CALLABLE_UNIT_NUMB, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_GROUP_NUMBER, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HIGHEST_SYSTEM_CHANNEL_NO, .from = 6, .why = TESTED_FROM_6},
    {.field = FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::HOME_NETWORK, .rule = home_network_rule},
    {.field = FIELD::HOME_ZONE, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::IDLE_FREE_TEXT_MESSAGE, .from = 7, .why = RADIO_OPTIONS_FROM_8,
     .form = FORM_FACT::NOT_ON_RESTRICTED_MODEL},
    {.field = FIELD::IGNORE_LAB_SUBFIELD, .from = 5, .why = SETTING_FROM[5]},
    {.field = FIELD::INDICATE_TRAFFIC_CHANNEL, .from = 0, .why = READ_FROM_7},
    {.field = FIELD::INITIAL_CONV_TEXT_STRING, .from = 0, .why = CONVENTIONAL_RECORD_WRITTEN,
     .form = FORM_FACT::NOT_ON_RESTRICTED_MODEL},
    {.field = FIELD::INITIAL_TEXT_STRING, .form = FORM_FACT::NOT_ON_RESTRICTED_MODEL},
    {.field = FIELD::L2_PARAMETER, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::LENGTH_OF_AREA, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LENGTH_OF_ZONE, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LINK_ESTABLISH_TIMER, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::LMVOTE, .from = 6, .why = TESTED_FROM_6},
    {.field = FIELD::LONG_SHORT_LOOP, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO1, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO1_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO2, .from = 14, .why = SETTING_FROM[14], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO2_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO3, .from = 14, .why = SETTING_FROM[14], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO3_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO4, .from = 14, .why = SETTING_FROM[14], .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_GRP_NO4_27, .from = 0, .why = TRUNKING_OPTIONS_FROM_13,
     .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_CALLABLE_UNIT_NUMBER, .form = FORM_FACT::WINDOW_RANGE,
     .rule = lowest_callable_unit_number_rule},
    {.field = FIELD::LOWEST_CHANNEL_NUMBER, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOWEST_SYSTEM_CHANNEL_NO, .from = 6, .why = TESTED_FROM_6, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::LOW_LEVEL_EXPANSION_ENABLE, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::MAINT_TELEGRAMS_NPD_CALLS, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MAP27_BAUD_RATE, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MAP27_LINK_ACTIVITY_COUNT, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MAP27_LINK_ACTIVITY_TIMER, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MAP27_MAX_RETRIES, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MAP27_ROUTING, .from = 8, .why = SETTING_FROM[8]},
    {.field = FIELD::MAP_27_INTERFACE_ENABLED, .from = 4, .why = SETTING_FROM[4], .rule = map27_interface_rule},
    {.field = FIELD::MAX_NUMBER_OF_ENTRIES, .from = 12, .why = SETTING_FROM[12], .rule = max_number_of_entries_rule},
    {.field = FIELD::MEP, .from = 6, .why = TESTED_FROM_6},
    {.field = FIELD::MINIMUM_AUDIO_VOLUME, .from = 0, .why = OLDEST_RADIO_WIDE},
    {.field = FIELD::MOB_PAR_BACKLIGHT_COLOUR, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::MOB_PAR_BACKLIGHT_LEVEL, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::MOB_PAR_HIGH_POWER_LEVEL, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::MOB_PAR_IGNITION_SENSE, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::MOB_PAR_INHIBIT_SPEAKER, .from = 3, .why = SETTING_FROM[3]},
    {.field = FIELD::MOB_PAR_LOW_POWER_LEVEL, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::MPTCONVENTIONAL_PERSONALITY, .from = 7, .why = FORM_FROM_7},
    {.field = FIELD::MPT_MAP27_BAUDRATE, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MPT_MAP27_ENABLE, .from = 4, .why = SETTING_FROM[4], .rule = map27_interface_rule},
    {.field = FIELD::MPT_MAP27_LINKCOUNT, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MPT_MAP27_MAXRETRY, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MPT_MAP27_ROUTING, .from = 8, .why = SETTING_FROM[8]},
    {.field = FIELD::MPT_MAP27_T0, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::MPT_MAP27_T3, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::NDD_NETWORK, .from = 6, .why = SETTING_FROM[6]},
    {.field = FIELD::NETWORK_DIALLING_PLAN, .rule = network_dialling_plan_rule},
    {.field = FIELD::NETWORK_OPERATOR_DIAL_ENAB, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::NETWORK_OPERATOR_ID_B, .rule = config_byte_views_rule},
    {.field = FIELD::NETWORK_OPERATOR_ID_H, .rule = config_byte_views_rule},
    {.field = FIELD::NORMAL_SYSWD_CALL_ENABLED, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::NPD_CALLS, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::NPD_TR, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::NPD_TU, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::NPD_TU_ENABLED, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::NVOTE, .from = 6, .why = TESTED_FROM_6},
    {.field = FIELD::OACSU_RING_TONE_ENABLED, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::OPEN_CHANNEL_MODE, .rule = open_channel_mode_rule},
    {.field = FIELD::OPTION_BOARD_ENABLE, .from = 7, .why = RADIO_OPTIONS_FROM_8, .rule = option_board_enable_rule},
    {.field = FIELD::OPTION_BOARD_INDEX, .from = 11, .why = SETTING_FROM[11]},
    {.field = FIELD::OVERWRITE_CIA_STACK, .from = 0, .why = SET_BELOW_7},
    {.field = FIELD::OVERWRITE_DATA_STACK, .from = 0, .why = SET_BELOW_7},
    {.field = FIELD::OWN_FLEET_GROUP_NUMBER, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, .form = FORM_FACT::WINDOW_RANGE, .rule = own_ident_rule},
    {.field = FIELD::OWN_GROUP_ALIAS_SIZE, .from = 7, .why = GROUP_NAMES, .rule = own_group_alias_size_rule},
    {.field = FIELD::OWN_GROUP_ALIAS_SIZE_1327, .from = 7, .why = GROUP_NAMES, .rule = own_group_alias_size_rule},
    {.field = FIELD::OWN_GROUP_CALLABLE, .from = 6, .why = SETTING_FROM[6]},
    {.field = FIELD::OWN_GROUP_CALLABLE_1327, .from = 6, .why = SETTING_FROM[6]},
    {.field = FIELD::OWN_GROUP_FLEET, .rule = own_group_fleet_rule},
    {.field = FIELD::OWN_GROUP_FLEET_1327, .rule = own_group_fleet_rule},
    {.field = FIELD::OWN_GROUP_MANUAL_ENTRY, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::OWN_GROUP_MANUAL_ENTRY_1327, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::OWN_GROUP_NUMBERS, .rule = own_group_numbers_rule},
    {.field = FIELD::OWN_GROUP_NUMBERS_1327, .rule = own_group_numbers_rule},
    {.field = FIELD::OWN_PREFIX, .form = FORM_FACT::WINDOW_RANGE, .rule = own_ident_rule},
    {.field = FIELD::OWN_UNIT_NUMBER, .form = FORM_FACT::WINDOW_RANGE, .rule = own_ident_rule},
    {.field = FIELD::P1, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::P2, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::P3, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::PABX_5_LEADING, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::PABX_7_LEADING, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::PERSONALITY_DENOMINATOR, .from = 7, .why = FORM_FROM_7},
    {.field = FIELD::PERSONALITY_TYPE, .from = 7, .why = NEXT_PERSONALITY_KIND},
    {.field = FIELD::PIP_DTMF_OVERDIALING, .from = 2, .why = SETTING_FROM[2], .rule = pip_dtmf_overdialing_rule},
    {.field = FIELD::PRESERVE_VOTE_LIST, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::PRIORITY_SYSWD_CALL_ENABLED, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::PSTN_3_DD, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::RADIO_CONFIG_BYTE1_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE1_B_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE2_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE2_B_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE3_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE3_B_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE4_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE4_B_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE5_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_CONFIG_BYTE5_B_4A, .from = 5, .why = VOTING_RECORD_WRITTEN,
     .rule = config_byte_views_rule},
    {.field = FIELD::RADIO_PROMPT_LANGUAGE, .choices = PROMPT_LANGUAGE_CHOICES},
    {.field = FIELD::RANGE_ALERT_DURATION, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::RANGE_ALERT_ENABLE, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::REMOTE_KILL_ENABLE, .from = 0, .why = OLDEST_RADIO_WIDE},
    {.field = FIELD::REMOTE_TRANSMIT_ENABLED, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::RESCAN_LAST_CHANNEL, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::ROUTING_ADDRESS, .from = 0, .why = TRUNKING_OPTIONS_FROM_13, .rule = routing_address_rule},
    {.field = FIELD::ROUTING_CODE, .from = 0, .why = TRUNKING_OPTIONS_FROM_13},
    {.field = FIELD::RSSI_L0_LEVEL_4B, .from = 5, .why = SETTING_FROM[5]},
    {.field = FIELD::RSSI_L1_LEVEL_4B, .from = 5, .why = SETTING_FROM[5]},
    {.field = FIELD::RSSI_L2_LEVEL_4B, .from = 5, .why = SETTING_FROM[5]},
    {.field = FIELD::RSSI_MARGIN_LEVEL_LM5, .from = 5, .why = SETTING_FROM[5]},
    {.field = FIELD::RSSI_THRESHOLD_L0_MODE, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::SB1, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SB2, .from = 7, .why = SETTING_FROM[7], .choices = SIDE_BUTTON_CHOICES, .rule = sb2_rule},
    {.field = FIELD::SB3, .from = 7, .why = SETTING_FROM[7], .choices = SIDE_BUTTON_CHOICES},
    {.field = FIELD::SEL_MENU_ALERT_TONE, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_CCG_SETTINGS, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_CONTACT_LIST, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_DATA, .from = 0, .why = OLDEST_RADIO_WIDE},
    {.field = FIELD::SEL_MENU_MANUAL_PWR_SELECT, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::SEL_MENU_MISSED_CALLS, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_PERSONALITY, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_SETTING_BACKLIGHT, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_SETTING_DATA_DISP, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_SETTING_EXT_ALARM, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_SETTING_RADIO_MUTE, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_STATUS, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_USER_ABSENT, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SEL_MENU_VOICE_STORAGE, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, .from = 7, .why = SETTING_FROM[7], .rule = shortform_name_size_rule},
    {.field = FIELD::SHORTFORM_DIAL_STRING_SIZE, .from = 7, .why = SETTING_FROM[7],
     .rule = shortform_dial_string_size_rule},
    {.field = FIELD::SHORT_DATA_CALLS, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::SHORT_DATA_DISPLAY_MODE, .from = 4, .why = SETTING_FROM[4]},
    {.field = FIELD::SILENT_EMER_CALL_ID, .from = 14, .why = SETTING_FROM[14], .rule = silent_emer_rule},
    {.field = FIELD::SILENT_EMER_LIVEMIC_ENABLED, .from = 14, .why = SETTING_FROM[14], .rule = silent_emer_rule},
    {.field = FIELD::SUPPRESS_PABX_LEAD_DIGIT, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::TALK_AROUND, .from = 0, .why = OLDEST_RADIO_WIDE},
    {.field = FIELD::TBUTTON, .from = 7, .why = SETTING_FROM[7], .choices = SIDE_BUTTON_CHOICES},
    {.field = FIELD::TGG, .from = 0, .why = OLDEST_CALL_OPTIONS},
    {.field = FIELD::TGI, .from = 0, .why = OLDEST_CALL_OPTIONS},
    {.field = FIELD::TGS_OPTION_ENABLE, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::TORVANEX1, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::TORVANEX2, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::TORVANEX3, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::TRUNKED_CHAN_SPACING, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::TRUNKED_CHAN_SPACING_4, .from = 14, .why = SETTING_FROM[14]},
    {.field = FIELD::TSC_ABB_DIAL_LIMIT, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::TWO_THREE_DIGIT_GROUP_DIAL, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::TWO_THREE_DIGIT_INDIV_DIAL, .form = FORM_FACT::WINDOW_RANGE},
    {.field = FIELD::USER_ABSENT_MODE_ENABLE, .from = 5, .why = VOTING_RECORD_WRITTEN},
    {.field = FIELD::USER_EDITABLE_CONTACT_LIST, .from = 7, .why = RADIO_OPTIONS_FROM_8},
    {.field = FIELD::VOICE_STORAGE_ENABLE, .from = 7, .why = RADIO_OPTIONS_FROM_8, .rule = voice_storage_enable_rule},
    {.field = FIELD::VOICE_STORAGE_FULL_ALRT_ENA, .from = 7, .why = VOICE_ALERT_LEVELS},
    {.field = FIELD::VOICE_STORAGE_LNG_PRESS_DUR, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::VOICE_STORAGE_REC_ALERT_ENA, .from = 7, .why = VOICE_ALERT_LEVELS},
    {.field = FIELD::VOICE_STORAGE_WARNING_DUR, .from = 7, .why = SETTING_FROM[7]},
    {.field = FIELD::VOICE_STORAGE_WARN_ALRT_ENA, .from = 7, .why = VOICE_ALERT_LEVELS},
};

}  // namespace

// The span takes its length from the array, so a row added above needs no count to be changed. It
// is a view and not a copy, in the order of the table, and stays valid for the whole run because
// the array has static storage. It holds only fields that have a row; to ask about an arbitrary
// field, use field_row, which also answers for the others.
std::span<const FIELD_ROW> field_rows() { return rows; }

// Looks a field up by number through an index of pointers into the table, so a call costs one
// array access and not a search through the rows. It always returns a usable row: a field without
// one, or a number outside the range, gets the row of defaults. Callers therefore need no null
// test, but they cannot tell from the reference alone whether the number was valid.
const FIELD_ROW& field_row(int field) {
  // Built by the lambda on the first call and kept for all later ones; the language makes this
  // initialisation happen once even if several threads arrive together. There is one slot for each
  // number below NO_FIELD, so the index grows with the field list, and every field named in a row
  // has to be below NO_FIELD to have a slot.
  static const std::array<const FIELD_ROW*, NO_FIELD> by_field = [] {
    // The empty braces set every slot to null. Without them the slots of fields that have no row
    // would hold indeterminate pointers, and the null test at the end of field_row could not
    // recognise them.
    std::array<const FIELD_ROW*, NO_FIELD> index{};
    // The loop variable has to be a reference: the address stored must be that of the row in the
    // table, not of a copy that ends with each pass. If two rows name the same field, the later
    // one overwrites the slot and the earlier is never found here, although field_rows still lists
    // both.
    for (const FIELD_ROW& row : rows) index[static_cast<std::size_t>(row.field)] = &row;
    // Only the pointers leave the lambda. They remain valid because they point into the static
    // table and not into anything local to the lambda.
    return index;
  }();
  // One shared row of defaults for all fields without a row, static so that the reference returned
  // outlives the call. Being const and without an initialiser, it compiles only while every member
  // of FIELD_ROW has a default; a new plain member without one would stop it here. Its field
  // member holds the default too, not the number that was asked for.
  static const FIELD_ROW none;
  // The range is tested before the cast, since a negative number would turn into a huge index. For
  // -1 the first test fails, for NO_FIELD itself the second, and both give null without touching
  // the array. A valid number gives its slot, which is null as well when the field has no row.
  const FIELD_ROW* row = field >= 0 && field < NO_FIELD ? by_field[static_cast<std::size_t>(field)] : nullptr;
  // Both causes of null, a number out of range and a field without a row, end in the same
  // defaults. The result refers to static data in either case, so a caller may keep the reference.
  return row ? *row : none;
}
