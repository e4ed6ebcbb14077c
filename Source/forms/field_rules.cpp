#include "forms/field_rules.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "forms/data_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_editor.h"
#include "forms/form_host.h"
#include "forms/scalar_editors.h"
#include "forms/table_editor.h"
#include "forms/table_widget.h"
#include "kit/event_manager.h"
#include "kit/group.h"
#include "kit/kit.h"
#include "kit/number_field.h"
#include "kit/table.h"
#include "params/address_book_table.h"
#include "params/ag_list_table.h"
#include "params/conventional_personalities_table.h"
#include "params/own_group_numbers_table.h"
#include "params/param.h"
#include "params/status.h"
#include "records/codeplug.h"
#include "records/codeplug_context.h"
#include "records/radio_family.h"
#include "services/event_numbers.h"
#include "services/window_numbers.h"

namespace {

constexpr int SPIN_UP = I_INCREMENT;
constexpr int SPIN_DOWN = I_DECREMENT;

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }

int value_of(int number) {
  const C_PARAM* item = field(number).edit_item;
  return item ? item->GetValue() : 0;
}

int own_value(const C_FIELD_INFO* entry) { return entry->edit_item ? entry->edit_item->GetValue() : 0; }

bool is(const C_FIELD_INFO* entry, int number) { return entry->field_number == number; }

bool one_of(int event, std::initializer_list<int> events) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

int version() { return edit_codeplug.header.Version(); }

// Enables or disables a field's bound object. A field that the loaded radio does not have (by
// codeplug version, personality kind, model class or family) is never enabled.
void enable(int number, bool on) { enable_field(number, on); }

void enable_all(std::initializer_list<int> numbers, bool on) {
  for (int number : numbers) enable(number, on);
}

// The field shows its value again through its editor.
void redisplay(int number) {
  C_FIELD_INFO& entry = field(number);
  if (entry.editor && entry.bound_object) entry.editor->Display(entry);
}

// The table widget bound to one of the fields that share a list, redrawn.
void redraw_table(std::initializer_list<int> tables) {
  for (int number : tables) {
    if (auto* table = dynamic_cast<UIW_TABLE*>(field(number).bound_object)) {
      table->RedrawRecords();
      return;
    }
  }
}

// Model-class gate of the rules whose fields only some models have.
bool excluded_by_model_class(const C_FIELD_INFO* entry) { return !field_class_allowed(*entry); }

// Takes the choice "WFB_<number>" out of a list and destroys it.
void remove_choice(UI_WINDOW_OBJECT* box, int number) {
  if (box) remove_choice_item(box, box->FindChild("WFB_" + std::to_string(number)));
}

// --- derived numbers of the own group list ------------------------------------------------------

int column(int number) { return static_cast<int>(field_flags_of(number) & FIELD_FLAG::COLUMN_MASK); }

// The own group list behind OWN_GROUP_NUMBERS (shared by every view of it), and a cell of a row.
const C_TABLE_PARAM* own_groups() {
  C_PARAM* item = field(FIELD::OWN_GROUP_NUMBERS).edit_item;
  return item ? item->AsTable() : nullptr;
}

bool row_held(int row) {
  const C_TABLE_PARAM* rows = own_groups();
  return rows && row >= 0 && row < rows->GetRowCount();
}

long cell(int row, int column_field) { return own_groups()->GetCellValue(row, column(column_field)); }

long not_negative(long value) { return value < 0 ? 0 : value; }

// --- the address book's spin fields ------------------------------------------------------------

// The spin field of a size rule keeps what it showed last: spinning up from 0 returns to it, and
// spinning down from nothing stays at 0. Answers false when the entry is no number (then nothing is
// touched and the rule does nothing).
bool adjust_spin(const C_FIELD_INFO* entry, int event, int& memory, long& v) {
  auto* widget = dynamic_cast<UIW_NUMBER*>(value_widget(*entry));
  double number = 0;
  if (!widget || !widget->Number(number) || number < -2147483647.0 || number > 2147483647.0) return false;
  v = static_cast<long>(number);
  if (event == SPIN_UP && v == 0) v = memory;
  if (event == SPIN_DOWN && memory == 0) v = 0;
  if (widget->Value() != v) {
    widget->SetValue(v);
    widget->Redisplay();
  }
  memory = static_cast<int>(v);
  return true;
}

bool size_event(int event) { return one_of(event, {S_NON_CURRENT, L_SELECT, S_CURRENT, SPIN_UP, SPIN_DOWN, EVENT_VALIDATE_FIELD}); }

template <class TABLE>
TABLE* table_item(int number) {
  return dynamic_cast<TABLE*>(field(number).edit_item);
}

// What the size rules remember: the state the host of the rule's form keeps for the run. Null
// outside a form, where a size rule does nothing.
C_RULE_STATE* rule_state(UI_WINDOW_OBJECT* object) {
  C_FORM_HOST* host = host_of(object);
  return host ? &host->rules : nullptr;
}

// Whether a decode has armed a list's skip flag since the forms last saw its alias size; the flag
// is cleared. A decode arms it in the document it decodes into: the edited one for a file, the
// reference one for a radio read (whose data are copied into the edited one afterwards), so
// either counts.
bool take_alias_skip(int CODEPLUG_CONTEXT::*skip) {
  const bool armed = edit_codeplug.context.*skip == 1 || reference_codeplug.context.*skip == 1;
  if (armed) edit_codeplug.context.*skip = reference_codeplug.context.*skip = 0;
  return armed;
}

// Applies an alias size to a list whose decoder asks for the first change after a decode to be
// only remembered (no skip flag: every change applies).
template <class TABLE>
void apply_alias_size(int size_field, int table_field, int& last, int CODEPLUG_CONTEXT::*skip) {
  const int n = value_of(size_field);
  if (n == last) return;
  if (skip && take_alias_skip(skip)) {
    // the decoder has sized the names already
  } else if (TABLE* table = table_item<TABLE>(table_field)) {
    table->SetAliasLength(n);
  }
  last = n;
}

// A rule that enables its dependent fields by its own field's value, gated by the model class or
// not.
constexpr bool GATED = true, ANY_MODEL = false;
template <bool GATE, int... DEPENDENT>
int enabled_by_value(UI_WINDOW_OBJECT*, int, C_FIELD_INFO* entry) {
  if (GATE && excluded_by_model_class(entry)) return 0;
  enable_all({DEPENDENT...}, own_value(entry) != 0);
  return 0;
}

// A text size of the address book: a size that changed is applied to that text of every entry.
int address_book_text_size(const C_FIELD_INFO* entry, int event, int& memory, int& last,
                           void (C_ADDRESS_BOOK_TABLE::*apply)(int)) {
  long v = 0;
  if (!adjust_spin(entry, event, memory, v) || !size_event(event)) return 0;
  const int n = own_value(entry);
  if (n == last) return 0;
  if (auto* book = table_item<C_ADDRESS_BOOK_TABLE>(FIELD::ADDRESS_BOOK)) (book->*apply)(n);
  last = n;
  return 0;
}


}  // namespace


// --- derived numbers ---------------------------------------------------------------------------

MPT1327::BLOCK_PLAN edited_blocks() {
  return MPT1327::BLOCK_PLAN(value_of(FIELD::BLOCK_L_SIZE), value_of(FIELD::BLOCK_M_SIZE), value_of(FIELD::BLOCK_S_SIZE));
}

long mpt1327_group_prefix(int row) {
  if (!row_held(row)) return 0;
  return not_negative(MPT1327::prefix_of(cell(row, FIELD::OWN_GROUP_PREFIX)));
}

long mpt1327_group_ident(int row) {
  if (!row_held(row)) return 0;
  const long ident = MPT1327::group_ident(value_of(FIELD::NETWORK_DIALLING_PLAN),
                                          value_of(FIELD::TWO_THREE_DIGIT_GROUP_DIAL) != 0, edited_blocks(),
                                          cell(row, FIELD::OWN_GROUP_FLEET), cell(row, FIELD::OWN_GROUP_GROUP));
  // Under the block plan an identity below the first is shown as it is.
  return value_of(FIELD::NETWORK_DIALLING_PLAN) == 5 ? ident : not_negative(ident);
}

long ann_group_prefix(int row) { return row_held(row) ? not_negative(cell(row, FIELD::ANN_OWN_GROUP_PREFIX)) : 0; }

// A fleet type the radio does not know shows 0.
long ann_group_ident(int row) {
  if (!row_held(row)) return 0;
  return not_negative(MPT1327::announced_group_ident(
      cell(row, FIELD::ANN_OWN_GROUP_FLEET_TYPE), cell(row, FIELD::ANN_OWN_GROUP_FLEET),
      cell(row, FIELD::ANN_OWN_GROUP_MINI), cell(row, FIELD::ANN_OWN_GROUP_GROUP_NO)));
}

// --- enabling ----------------------------------------------------------------------------------

int clim_enable_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO* entry) {
  if (excluded_by_model_class(entry)) return 0;
  const bool any = value_of(FIELD::CLIM_ENABLE) != 0 || value_of(FIELD::CLIME_ENABLE) != 0 ||
                   value_of(FIELD::CLIMP_ENABLE) != 0;
  if (!any) {
    if (C_PARAM* mode = field(FIELD::CALL_DURATION_TIMER_MODE).edit_item) mode->SetValue(0);
    redisplay(FIELD::CALL_DURATION_TIMER_MODE);
  }
  enable(FIELD::CALL_DURATION_TIMER_MODE, any);
  return 0;
}

// The rules that enable their dependent fields by their own field's value; the first two only for
// the models that have their fields.
extern const FIELD_RULE dtmf_overdialing_rule =
    enabled_by_value<GATED, FIELD::MINIMUM_DTMF_TONE_DURATION, FIELD::MIN_DTMF_INTERTONE_DURATION>;
extern const FIELD_RULE pip_dtmf_overdialing_rule =
    enabled_by_value<GATED, FIELD::PIP_MIN_DTMF_TONE_DURATION, FIELD::PIP_DTMF_INTERTONE_DURATION>;
extern const FIELD_RULE open_channel_mode_rule = enabled_by_value<ANY_MODEL, FIELD::OPEN_CHANNEL_CLEARDOWN_MODE>;
extern const FIELD_RULE voice_storage_enable_rule =
    enabled_by_value<ANY_MODEL, FIELD::VOICE_STORAGE_REC_ALERT_ENA, FIELD::VOICE_STORAGE_FULL_ALRT_ENA,
                     FIELD::VOICE_STORAGE_WARN_ALRT_ENA>;
extern const FIELD_RULE conv_interface_enabled_rule =
    enabled_by_value<ANY_MODEL, FIELD::CONV_LINK_ESTABLISH_TIMER, FIELD::CONV_MAP27_LINK_ACTIVITY,
                     FIELD::CONV_MAP27_MAX_RETRIES, FIELD::CONV_MAP27_LINK_COUNT, FIELD::CONV_MAP27_BAUD_RATE,
                     FIELD::CONV_MAP27_ROUTING>;
extern const FIELD_RULE option_board_enable_rule = enabled_by_value<ANY_MODEL, FIELD::OPTION_BOARD_INDEX>;
extern const FIELD_RULE alt_tones_vol_escalating_rule =
    enabled_by_value<ANY_MODEL, FIELD::ALT_TONES_VOL_E_STEP_SIZE, FIELD::ALT_TONES_VOL_E_MAX_VOL>;
extern const FIELD_RULE conv_option_board_enable_rule = enabled_by_value<ANY_MODEL, FIELD::CONV_OPTION_CONFIG_DATA>;
extern const FIELD_RULE ext_emergency_line_rule =
    enabled_by_value<ANY_MODEL, FIELD::EMERGENCY_CALL_BUTTON_NO, FIELD::EMERGENCY_CALL_BUTTON_DELAY>;

int map27_interface_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry) {
  if (!is(entry, FIELD::MPT_MAP27_ENABLE)) return 0;
  // Its twin MAP_27_INTERFACE_ENABLED shows the same value on a form without the link fields.
  return enabled_by_value<ANY_MODEL, FIELD::MPT_MAP27_T3, FIELD::MPT_MAP27_ROUTING, FIELD::MPT_MAP27_MAXRETRY,
                          FIELD::MPT_MAP27_BAUDRATE, FIELD::MPT_MAP27_T0, FIELD::MPT_MAP27_LINKCOUNT>(object, event,
                                                                                                       entry);
}

int silent_emer_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO*) {
  const bool live_microphone = version() >= 14 && value_of(FIELD::SILENT_EMER_LIVEMIC_ENABLED) != 0;
  enable(FIELD::SILENT_EMER_CALL_ID, live_microphone);
  return 0;
}

int background_hunt_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO* entry) {
  if (version() < 14) remove_choice(entry->bound_object, 2);
  const int v = own_value(entry);
  enable_all({FIELD::TH, FIELD::TL}, v != 0);
  enable_all({FIELD::RSSI_MARGIN_LEVEL_LM5, FIELD::L2_PARAMETER, FIELD::LONG_SHORT_LOOP}, v == 2);
  return 0;
}

int lowest_callable_unit_number_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO*) {
  const int plan = value_of(FIELD::NETWORK_DIALLING_PLAN);
  const bool plan5 = plan == 5, plan6 = plan == 6, other = !plan5 && !plan6;
  enable(FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, !plan5);
  enable(FIELD::HIGHEST_GROUP_NUMBER, other);
  enable(FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, !plan6);
  enable(FIELD::OWN_FLEET_GROUP_NUMBER, !plan6);
  enable(FIELD::TWO_THREE_DIGIT_INDIV_DIAL, other);
  enable(FIELD::TWO_THREE_DIGIT_GROUP_DIAL, other);
  return 0;
}

int network_dialling_plan_rule(UI_WINDOW_OBJECT*, int event, C_FIELD_INFO* entry) {
  int plan = -1;
  if (event == S_INITIALIZE || event == EVENT_REFRESH) {
    plan = own_value(entry);
  } else if (event == EVENT_VALIDATE_FIELD) {
    const auto* group = dynamic_cast<const UIW_GROUP*>(entry->bound_object);
    const UI_WINDOW_OBJECT* selected = group ? group->Selected() : nullptr;
    if (selected) plan = choice_number(selected->stringID);
  }
  if (plan >= 0) {
    enable_all({FIELD::MEP, FIELD::FPP}, plan == 4);
    enable_all({FIELD::BLOCK_L_SIZE, FIELD::BLOCK_M_SIZE, FIELD::BLOCK_S_SIZE}, plan == 5);
  }
  // The plan is shown, not edited: it comes with the network.
  UI_WINDOW_OBJECT* group = entry->bound_object;
  if (group && !group->IsNonSelectable()) {
    group->woFlags |= WOF_NON_SELECTABLE;
    group->Redisplay();
  }
  return 0;
}

// --- choices -----------------------------------------------------------------------------------

int sb2_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO* entry) {
  if (version() > 13) return 0;
  switch (radio_family) {
    case 1: remove_choice(entry->bound_object, 10); break;
    case 2: remove_choice(entry->bound_object, 16); break;
    case 4: remove_choice(entry->bound_object, 14); break;
    default: break;
  }
  return 0;
}

int home_network_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO* entry) {
  C_PARAM* networks = field(FIELD::NETWORK_PROGRAMMER_DATA).edit_item;
  const C_TABLE_PARAM* rows = networks ? networks->AsTable() : nullptr;
  const int n = rows ? rows->GetRowCount() : 0;
  for (int i = std::max(n, 0); i <= 11; ++i) remove_choice(entry->bound_object, i);
  return 0;
}

// --- views shown again -------------------------------------------------------------------------

int config_byte_views_rule(UI_WINDOW_OBJECT*, int event, C_FIELD_INFO* entry) {
  if (!one_of(event, {L_SELECT, EVENT_VALIDATE_FIELD})) return 0;
  static constexpr std::pair<int, int> twins[] = {
      {FIELD::NETWORK_OPERATOR_ID_B, FIELD::NETWORK_OPERATOR_ID_H},
      {FIELD::RADIO_CONFIG_BYTE1_4A, FIELD::RADIO_CONFIG_BYTE1_B_4A},
      {FIELD::RADIO_CONFIG_BYTE2_4A, FIELD::RADIO_CONFIG_BYTE2_B_4A},
      {FIELD::RADIO_CONFIG_BYTE3_4A, FIELD::RADIO_CONFIG_BYTE3_B_4A},
      {FIELD::RADIO_CONFIG_BYTE4_4A, FIELD::RADIO_CONFIG_BYTE4_B_4A},
      {FIELD::RADIO_CONFIG_BYTE5_4A, FIELD::RADIO_CONFIG_BYTE5_B_4A},
  };
  for (const auto& [one, other] : twins) {
    if (is(entry, one)) redisplay(other);
    if (is(entry, other)) redisplay(one);
  }
  return 0;
}

int own_ident_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry) {
  if (event == S_INITIALIZE) return 0;
  if (is(entry, FIELD::OWN_PREFIX)) {
    redisplay(FIELD::MPT1327_OWN_PREFIX);
  } else {
    redisplay(FIELD::MPT1327_OWN_IDENT);
  }
  const bool presets = is(entry, FIELD::OWN_PREFIX) || is(entry, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER);
  C_FORM_HOST* host = host_of(object);
  if (event == EVENT_VALIDATE_FIELD && presets && host && host->OpenForm(W_FIVE_DIGIT_LOOKUP)) {
    C_FIELD_INFO& lookup = field(FIELD::FIVE_DIGIT_LOOKUP);
    if (auto* editor = dynamic_cast<C_TABLE_EDITOR*>(lookup.editor)) editor->ComputePresets(lookup);
    host->RefreshOpenForm(W_FIVE_DIGIT_LOOKUP);
  }
  return 0;
}

int ann_own_ident_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO* entry) {
  if (is(entry, FIELD::ANN_OWN_FLEET_NUMBER)) {
    const bool mini_fleets = value_of(FIELD::ANN_FLEET_TYPE) == 1;
    enable(FIELD::ANN_MINI_FLEET_NUMBER, mini_fleets);
    if (mini_fleets) redisplay(FIELD::ANN_MINI_FLEET_NUMBER);
  }
  if (is(entry, FIELD::ANN_OWN_NO_PREFIX)) {
    redisplay(FIELD::ANN_OWN_PREFIX);
  } else {
    redisplay(FIELD::ANN_OWN_IDENT);
  }
  return 0;
}

int call_enable_rule(UI_WINDOW_OBJECT*, int event, C_FIELD_INFO*) {
  if (!one_of(event, {L_END_SELECT, S_DEINITIALIZE})) return 0;
  if ((model_class_flags & FIELD_FLAG::MODEL_CLASS_29) && ui_event_manager) {
    ui_event_manager->Put(UI_EVENT(EVENT_REDISPLAY_TABLE));
  }
  return 0;
}

int own_group_fleet_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO*) {
  redraw_table({FIELD::OWN_GROUP_NUMBERS, FIELD::OWN_GROUP_NUMBERS_1327});
  return 0;
}

int agl_fleet_grp_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO*) {
  redraw_table({FIELD::AG_LIST_TABLE, FIELD::AG_LIST_TABLE_1327, FIELD::AG_LIST_TABLE_P2});
  return 0;
}

int routing_address_rule(UI_WINDOW_OBJECT*, int, C_FIELD_INFO*) {
  redraw_table({FIELD::FIVE_DIGIT_LOOKUP});
  return 0;
}

// --- tables ------------------------------------------------------------------------------------

int access_auth_view_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry) {
  if (!one_of(event, {L_SELECT, S_NON_CURRENT}) || !object || !object->Parent()) return 0;
  C_PARAM* item = field(FIELD::ACCESS_AUTHORISATION).edit_item;
  const C_TABLE_PARAM* rows = item ? item->AsTable() : nullptr;
  const int row = table_widget_current_row(FIELD::ACCESS_AUTHORISATION);
  if (!rows || row < 0 || row >= rows->GetRowCount()) return 0;
  const long v = rows->GetCellValue(row, column(FIELD::ACCESS_AUTH_IDENT));
  UI_WINDOW_OBJECT* record = object->Parent();
  if (is(entry, FIELD::ACCESS_AUTH_IDENT)) {
    if (UI_WINDOW_OBJECT* binary = record->FindChild("WFI_ACCESS_AUTH_BIN")) {
      binary->SetText(digit_text(v, 2, 9));
      binary->Redisplay();
    }
  } else if (UI_WINDOW_OBJECT* ident = record->FindChild("WFI_ACCESS_AUTH_IDENT")) {
    ident->SetValue(v);
    ident->Redisplay();
  }
  return 0;
}

int ann_own_group_numbers_rule(UI_WINDOW_OBJECT*, int event, C_FIELD_INFO*) {
  if (!one_of(event, {S_NON_CURRENT, L_SELECT, S_CURRENT})) return 0;
  redisplay(FIELD::ANN_GROUP_PREFIX);
  redisplay(FIELD::ANN_GROUP_IDENT);
  return 0;
}

int own_group_numbers_rule(UI_WINDOW_OBJECT*, int event, C_FIELD_INFO* entry) {
  if (!is(entry, FIELD::OWN_GROUP_NUMBERS) || !one_of(event, {S_NON_CURRENT, L_SELECT, S_CURRENT})) return 0;
  if (value_of(FIELD::NETWORK_DIALLING_PLAN) == 6) return 0;
  redisplay(FIELD::MPT1327_GROUP_PREFIX);
  redisplay(FIELD::MPT1327_GROUP_IDENT);
  return 0;
}

// --- sizes -------------------------------------------------------------------------------------

int shortform_name_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry) {
  C_RULE_STATE* state = rule_state(object);
  if (!state) return 0;
  return address_book_text_size(entry, event, state->spin_name_size, state->last_name_size,
                                &C_ADDRESS_BOOK_TABLE::SetNameLength);
}

int shortform_dial_string_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry) {
  C_RULE_STATE* state = rule_state(object);
  if (!state) return 0;
  return address_book_text_size(entry, event, state->spin_number_size, state->last_number_size,
                                &C_ADDRESS_BOOK_TABLE::SetNumberLength);
}

int max_number_of_entries_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO* entry) {
  // Only a value lowered from the maximum the form last showed or applied deletes rows. A book
  // may hold more rows than it reserves (they are all written), so a field passed through on its
  // way to another leaves the rows alone.
  C_RULE_STATE* state = rule_state(object);
  if (!state) return 0;
  int& shown_maximum = state->shown_maximum;
  long v = 0;
  if (!adjust_spin(entry, event, state->spin_max_entries, v)) return 0;
  if (event == S_INITIALIZE || event == EVENT_REFRESH) shown_maximum = own_value(entry);
  if (!size_event(event) || event == EVENT_VALIDATE_FIELD || v == shown_maximum) return 0;
  // An entry the item refuses (its message follows) reserves nothing and deletes no row.
  if (!entry->edit_item || entry->edit_item->TestValue(static_cast<int>(v), false) != STATUS_VALID) return 0;
  auto* book = table_item<C_ADDRESS_BOOK_TABLE>(FIELD::ADDRESS_BOOK);
  if (!book) return 0;
  shown_maximum = static_cast<int>(v);
  const int rows = book->SetReservedEntries(static_cast<int>(v));
  // The rows past the new maximum go through the table's own delete command, the last first.
  auto* table = dynamic_cast<UIW_TABLE*>(field(FIELD::ADDRESS_BOOK).bound_object);
  if (!table || !ui_event_manager) return 0;
  for (int row = rows - 1; row >= v; --row) {
    table->SetCurrentRecord(row);
    UI_EVENT remove(EVENT_DELETE_ROW, row + 1);
    remove.target = table->Window();
    ui_event_manager->Put(remove);
  }
  return 0;
}

int own_group_alias_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO*) {
  C_RULE_STATE* state = rule_state(object);
  if (!state || !size_event(event)) return 0;
  apply_alias_size<C_OWN_GROUP_NUMBERS_TABLE>(FIELD::OWN_GROUP_ALIAS_SIZE, FIELD::OWN_GROUP_NUMBERS,
                                              state->last_own_group_alias_size, &CODEPLUG_CONTEXT::own_group_alias_skip);
  return 0;
}

int agl_alias_size_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO*) {
  C_RULE_STATE* state = rule_state(object);
  if (!state || !size_event(event)) return 0;
  apply_alias_size<C_AG_LIST_TABLE>(FIELD::AGL_ALIAS_SIZE, FIELD::AG_LIST_TABLE, state->last_agl_alias_size,
                                    &CODEPLUG_CONTEXT::agl_alias_skip);
  return 0;
}

int conv_alias_length_rule(UI_WINDOW_OBJECT* object, int event, C_FIELD_INFO*) {
  C_RULE_STATE* state = rule_state(object);
  if (!state || !size_event(event)) return 0;
  apply_alias_size<C_CONVENTIONAL_PERSONALITIES_TABLE>(FIELD::CONV_ALIAS_LENGTH, FIELD::CONVENTIONAL_PERSONALITIES,
                                                       state->last_conv_alias_size, nullptr);
  return 0;
}
