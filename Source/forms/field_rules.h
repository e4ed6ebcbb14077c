#pragma once
// The field rules: what keeps the other fields of a form consistent with one field. A rule
// enables or disables the fields that depend on its field, shows derived identities and prefixes
// again, takes out of a choice list what the radio family, the codeplug version or the number of
// networks does not allow, applies size settings to table columns and redraws tables. A rule never
// tests or refuses a value (the items do) and changes only edit_codeplug.
//
// A rule is called with the bound object, the event and the field's entry: with the initialise
// event when the form binds the field, at the end of every event the field's editor handles, after
// a table's row commands and, for a column, after a column value was stored. Which field a rule
// serves is a column of the field table (field_table.cpp).

#include "params/field_info.h"
#include "params/mpt1327_identity.h"

// The size rules remember what they applied last in the rules' state of their form's host
// (rule_state.h); the two trunked group lists' decoders re-arm their skip flags in the document.

// The block sizes of the document being edited.
MPT1327::BLOCK_PLAN edited_blocks();
// What the "current row in MPT 1327 terms" fields show for the current row of the own group list
// (own group numbers and announcement groups): the prefix and the identity.
long mpt1327_group_prefix(int row);
long mpt1327_group_ident(int row);
long ann_group_prefix(int row);
long ann_group_ident(int row);

// The rules, by name. Those that only enable their dependent fields by their own value are made
// from one function each.
extern const FIELD_RULE dtmf_overdialing_rule;
extern const FIELD_RULE pip_dtmf_overdialing_rule;
extern const FIELD_RULE open_channel_mode_rule;
extern const FIELD_RULE voice_storage_enable_rule;
extern const FIELD_RULE conv_interface_enabled_rule;
extern const FIELD_RULE option_board_enable_rule;
extern const FIELD_RULE alt_tones_vol_escalating_rule;
extern const FIELD_RULE conv_option_board_enable_rule;
extern const FIELD_RULE ext_emergency_line_rule;
int clim_enable_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int map27_interface_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int silent_emer_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int background_hunt_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int lowest_callable_unit_number_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int network_dialling_plan_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int sb2_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int home_network_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int config_byte_views_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int own_ident_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int ann_own_ident_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int call_enable_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int own_group_fleet_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int agl_fleet_grp_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int routing_address_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int access_auth_view_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int ann_own_group_numbers_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int own_group_numbers_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int shortform_name_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int shortform_dial_string_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int max_number_of_entries_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int own_group_alias_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int agl_alias_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
int conv_alias_length_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry);
