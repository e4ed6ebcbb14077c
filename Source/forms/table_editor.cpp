#include "forms/table_editor.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "forms/data_window.h"
#include "forms/form_host.h"
#include "forms/frequency_text.h"
#include "forms/scalar_editors.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/number_field.h"
#include "kit/table.h"
#include "params/param.h"
#include "params/status.h"
#include "params/table_param.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

namespace {

C_TABLE_PARAM* rows_of(const C_FIELD_INFO& entry) { return entry.edit_item ? entry.edit_item->AsTable() : nullptr; }

UIW_TABLE* widget_of(const C_FIELD_INFO& entry) { return dynamic_cast<UIW_TABLE*>(entry.bound_object); }

int column_of(const C_FIELD_INFO& column) { return static_cast<int>(column.flags & FIELD_FLAG::COLUMN_MASK); }

// The texts of the first and the last choice of a list that a range takes, as a refused choice
// names them ("Network 1" to "Network 3"); empty when the range takes none of them.
FIELD_RANGE_TEXTS choices_taken(const UI_WINDOW_OBJECT& list, int minimum, int maximum, int step) {
  const UI_WINDOW_OBJECT* first = nullptr;
  const UI_WINDOW_OBJECT* last = nullptr;
  for (const UI_WINDOW_OBJECT* item = list.First(); item; item = item->Next()) {
    const int choice = choice_number(item->stringID);
    if (choice < 0 || outside_range(choice, minimum, maximum, step)) continue;
    if (!first || choice < choice_number(first->stringID)) first = item;
    if (!last || choice > choice_number(last->stringID)) last = item;
  }
  FIELD_RANGE_TEXTS texts;
  if (first) {
    texts.minimum = first->Text();
    texts.maximum = last->Text();
  }
  return texts;
}

int item_value(int field) {
  const C_FIELD_INFO& entry = find_field_by_number(field);
  return entry.edit_item ? entry.edit_item->GetValue() : 0;
}

std::string printed(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

std::string number_text(long value) { return value < 0 ? std::string() : std::to_string(value); }

// The child of the record template that holds `object` (the template's own children are the
// column widgets; a combo box's items lie deeper). Null for the table, its records and headers.
UI_WINDOW_OBJECT* column_widget(UI_WINDOW_OBJECT* object, const UIW_TABLE& table) {
  UI_WINDOW_OBJECT* record = table.RecordTemplate();
  if (!record) return nullptr;
  for (UI_WINDOW_OBJECT* at = object; at && at != &table; at = at->Parent()) {
    if (at->Parent() == record) return at;
  }
  return nullptr;
}

void set_flag(UI_WINDOW_OBJECT& object, std::uint16_t flag, bool set) {
  const std::uint16_t flags = set ? static_cast<std::uint16_t>(object.woFlags | flag)
                                  : static_cast<std::uint16_t>(object.woFlags & ~flag);
  if (flags == object.woFlags) return;
  object.woFlags = flags;
  object.Redisplay();
}

UI_WINDOW_OBJECT* choice_item(UI_WINDOW_OBJECT* box, long value) {
  return box ? box->FindChild("WFB_" + std::to_string(value)) : nullptr;
}

void show_choice(UI_WINDOW_OBJECT* box, long value) {
  UI_WINDOW_OBJECT* item = choice_item(box, value);
  if (item && box->Current() != item) {
    box->SetCurrentChild(item);
    box->Redisplay();
  }
}

void show_number(UI_WINDOW_OBJECT* widget, double number) {
  if (auto* field = dynamic_cast<UIW_NUMBER*>(widget)) {
    field->SetNumber(number);
    field->Redisplay();
  }
}

void show_text(UI_WINDOW_OBJECT* widget, const std::string& text) {
  if (widget->Text() != text) {
    widget->SetText(text);
    widget->Redisplay();
  }
}

// The entered number of a number widget; false when the entry is no number of its kind.
bool entered_number(const UI_WINDOW_OBJECT* widget, double& number) {
  const auto* field = dynamic_cast<const UIW_NUMBER*>(widget);
  return field && field->Number(number);
}

// Nine binary digits, bit 8 first.
std::string binary_text(long value) { return digit_text(value, 2, 9); }

// Binary digits as a number: -1 at the first character that is no binary digit.
long binary_value(const std::string& text) {
  long value = 0;
  for (char c : text) {
    if (c != '0' && c != '1') return -1;
    value = value * 2 + (c - '0');
    if (value > INT_MAX) return -1;
  }
  return value;
}

// The windows that show an own-group list in another form and follow a confirmed change of a
// fleet number.
int follower_window(int table_field) {
  switch (table_field) {
    case FIELD::ANN_OWN_GROUP_NUMBERS: return W_ANN_OWN_GROUP_NUMBERS;
    case FIELD::OWN_GROUP_NUMBERS_1327: return W_OWN_GROUP_NUMBERS_MPT1327;
    case FIELD::AG_LIST_TABLE_1327: return W_ANNOUNCE_GRP_NUMBER_MPT1327;
    case FIELD::AG_LIST_TABLE_P2: return W_ANNOUNCE_GRP_NUMBER_PHASE2;
    default: return 0;
  }
}

// The routing code's range as the dealer enters it: the item holds the short form of the high
// codes, the form shows the codes dialled.
void widen_routing_range(int& minimum, int& maximum) {
  if (maximum == 29) maximum = 99;
  if (maximum == 299) maximum = 998;
  if (minimum == 90) minimum = 20;
  if (minimum == 900) minimum = 200;
}

void warn_routing_code(int maximum, long value) {
  if ((maximum == 29 && value > 89 && value <= 99) || (maximum == 299 && value > 899 && value <= 998)) {
    message_box(MSG_WARNING, MSG_ROUTING_CODE_HIGH, 0);
  } else if ((maximum == 99 && value > 19 && value <= 29) || (maximum == 998 && value > 199 && value <= 299)) {
    message_box(MSG_WARNING, MSG_ROUTING_CODE_LOW, 0);
  }
}

bool stored(int status) { return status == STATUS_VALID || status == STATUS_NOTICE; }

// The field a cell's test reports with: its item's; for the channel list's frequencies, whose
// stored cells are channel counts without a field of their own, the frequency items', which the
// details window shows as its fields of the same column.
int cell_report_field(const C_TABLE_PARAM& rows, int column) {
  const int field = rows.GetColumnField(column);
  if (field != NO_FIELD || rows.GetField() != FIELD::CONVENTIONAL_PERSONALITIES) return field;
  for (int number = 0; number < NO_FIELD; ++number) {
    const C_FIELD_INFO& info = find_field_by_number(number);
    if ((info.flags & FIELD_FLAG::DETAILS_CELL) && static_cast<int>(info.flags & FIELD_FLAG::COLUMN_MASK) == column) {
      return number;
    }
  }
  return field;
}

}  // namespace

int table_column_divisor(int column_field) { return column_field == FIELD::DEDICATED_CALL_KEY_DELAY ? 4 : 1; }

// --- set-up and display ------------------------------------------------------------------------

C_TABLE_EDITOR::C_TABLE_EDITOR(C_FIELD_INFO& entry) {
  const C_TABLE_PARAM* rows = rows_of(entry);
  const int count = rows ? rows->GetRowCount() : 0;
  if (UIW_TABLE* table = widget_of(entry)) {
    // The widget shows one record while the table has none, until the form has settled.
    table->SetRecordCount(count > 0 ? count : 1);
    // The widget asked for the current record before this editor was the field's.
    if (count > 0 && table->RecordTemplate()) LoadRow(table->RecordTemplate(), table->CurrentRecord(), entry);
    if (count == 0 && ui_event_manager) {
      UI_EVENT drop(EVENT_DROP_PLACEHOLDER_ROW);
      drop.target = table->Window();
      ui_event_manager->Put(drop);
    }
  }
  field_available(entry);
  ComputePresets(entry);
}

void C_TABLE_EDITOR::Display(C_FIELD_INFO& entry) {
  UIW_TABLE* table = widget_of(entry);
  const C_TABLE_PARAM* rows = rows_of(entry);
  skip = 0;
  if (!table || !rows) return;
  table->SetRecordCount(rows->GetRowCount());
  table->RedrawRecords();
}

void C_TABLE_EDITOR::ComputePresets(C_FIELD_INFO& entry) {
  base_ident_preset = prefix_preset = routing_address_preset = -1;
  if (entry.field_number != FIELD::FIVE_DIGIT_LOOKUP) return;
  if (item_value(FIELD::INTER_FLEET_CALLS_ENABLED) == 0) {
    base_ident_preset = item_value(FIELD::OWN_FLEET_INDIVIDUAL_NUMBER);
    routing_address_preset = 1;
  } else if (item_value(FIELD::INTER_FLEET_GRP_CALL_ENABLE) == 0) {
    base_ident_preset = item_value(FIELD::OWN_FLEET_GROUP_NUMBER);
    routing_address_preset = 0;
  }
  if (item_value(FIELD::INTER_PREFIX_CALLS_ENABLED) == 0) prefix_preset = item_value(FIELD::OWN_PREFIX);
}

// --- events ------------------------------------------------------------------------------------

int C_TABLE_EDITOR::Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) {
  UIW_TABLE* table = widget_of(entry);
  C_TABLE_PARAM* rows = rows_of(entry);
  if (!table || !rows || !object) return 0;
  const int row = table->CurrentRecord();
  if (row < 0 || row >= rows->GetRowCount()) return 0;
  int answer = 0;
  if (ccode == S_TABLE_RECORD_DRAWN) {
    UI_WINDOW_OBJECT* record = event.object ? event.object.Get() : object;
    if (record == table->RecordTemplate()) {
      answer = LoadRow(record, static_cast<int>(event.data), entry);
    } else {
      ShowRowNumber(record, static_cast<int>(event.data), entry);
    }
  } else if (UI_WINDOW_OBJECT* column = column_widget(object, *table)) {
    switch (ccode) {
      case S_CURRENT:
        skip = 0;
        ShowRange(column, row, entry);
        break;
      case S_NON_CURRENT:
      case L_SELECT:
      case EVENT_VALIDATE_FIELD:
        // The range shown is the cell's: the field that takes the focus shows its own, if any.
        if (ccode == S_NON_CURRENT) show_range_prompts(column, "", "", "");
        // Enter makes a cell's entry; the rows are edited in place, so it presses no button.
        if (ccode == L_SELECT) answer = S_CONTINUE;
        if (skip) {
          skip = 0;
        } else if (StoreColumn(column, event, entry) > 11) {
          return answer;
        }
        break;
      default:
        break;
    }
  }
  if (entry.rule) entry.rule(object, event.type, &entry);
  return answer;
}

void C_TABLE_EDITOR::ShowRowNumber(UI_WINDOW_OBJECT* record, int row, C_FIELD_INFO& entry) {
  UI_WINDOW_OBJECT* prompt = record->First();
  if (!prompt || prompt->TypeID() != ID::PROMPT) return;
  const C_TABLE_PARAM* rows = rows_of(entry);
  int field = rows->GetColumnField(0);
  if (field == NO_FIELD) field = entry.field_number;
  // The status texts are numbered as the radio sends them, from 0.
  const int first = field == FIELD::TEXT_RELATED_STATUS || field == FIELD::TEXT_INCOMMING ? 0 : 1;
  show_text(prompt, std::to_string(row < 0 ? first : row + first));
}

int C_TABLE_EDITOR::LoadRow(UI_WINDOW_OBJECT* record, int row, C_FIELD_INFO& entry) {
  C_TABLE_PARAM* rows = rows_of(entry);
  if (!rows || row < 0 || row >= rows->GetRowCount()) return 0;
  const bool table_allowed = field_class_allowed(entry);
  for (UI_WINDOW_OBJECT* child = record->First(); child; child = child->Next()) {
    C_FIELD_INFO& column = find_field_by_name(child->stringID);
    if (column.kind == FIELD_KIND::NONE) continue;
    const int field = column.field_number;
    // 1. Whether the column can be edited for this model, codeplug version and radio family.
    if (!table_allowed) {
      set_flag(*child, WOF_VIEW_ONLY, true);
      if (child->TypeID() == ID::COMBO_BOX) set_flag(*child, WOF_NON_SELECTABLE, true);
    } else {
      bool available = field_class_allowed(column);
      if (available && (column.flags & (FIELD_FLAG::MODEL_MEMBERSHIP | FIELD_FLAG::MODEL_EXCLUSION)) == 0) {
        available = entry.field_number == FIELD::MPTCONVENTIONAL_PERSONALITY ||
                    (field_level_allowed(column) && column.kind != FIELD_KIND::NONE);
      }
      if ((field == FIELD::CALLED_UNITS_PREFIX && prefix_preset >= 0) ||
          (field == FIELD::BASE_IDENT && base_ident_preset >= 0) ||
          (field == FIELD::ROUTING_ADDRESS && routing_address_preset >= 0) ||
          ((field == FIELD::OWN_GROUP_NAME || field == FIELD::OWN_GROUP_NAME_1327) && radio_family == 1)) {
        available = false;
      }
      // A mini group number is entered only in a row whose fleet type (column 6) is 1.
      if (field == FIELD::ANN_OWN_GROUP_MINI) available = rows->GetCellValue(row, 6) == 1;
      set_flag(*child, WOF_NON_SELECTABLE, !available);
    }
    // 2. The cell's value in the column's form.
    ShowCell(child, column, row, entry);
  }
  return 0;
}

void C_TABLE_EDITOR::ShowCell(UI_WINDOW_OBJECT* widget, const C_FIELD_INFO& column, int row, C_FIELD_INFO& entry) {
  C_TABLE_PARAM* rows = rows_of(entry);
  if (!rows || row < 0 || row >= rows->GetRowCount()) return;
  const int c = column_of(column);
  const int field = column.field_number;
  switch (column.kind) {
    case FIELD_KIND::INTEGER: {
      long value = rows->GetCellValue(row, c);
      if (field == FIELD::CALLED_UNITS_PREFIX && prefix_preset >= 0) value = prefix_preset;
      if (field == FIELD::BASE_IDENT && base_ident_preset >= 0) value = base_ident_preset;
      widget->SetValue(value);
      widget->Redisplay();
      break;
    }
    case FIELD_KIND::TEXT: {
      // The personality list names each personality by its kind.
      std::string text;
      if (entry.field_number == FIELD::MPTCONVENTIONAL_PERSONALITY && c == 0) {
        const C_PERSONALITY* personality = edit_codeplug.directory.Entry(row);
        if (personality) {
          text = message_text(personality->kind == C_PERSONALITY::KIND_CONVENTIONAL ? MSG_LIST_CONVENTIONAL
                                                                                     : MSG_LIST_TRUNKED);
        }
      }
      const C_PARAM* cell = rows->Cell(row, c);
      if (text.empty() && cell && cell->IsText()) text = cell->GetText();
      show_text(widget, text);
      break;
    }
    case FIELD_KIND::FREQUENCY:
      show_frequency(widget, rows->GetCellValue(row, c));
      break;
    case FIELD_KIND::CHOICE:
      show_choice(widget, field == FIELD::ROUTING_ADDRESS && routing_address_preset >= 0 ? routing_address_preset
                                                                                       : rows->GetCellValue(row, c));
      break;
    case FIELD_KIND::BINARY:
      show_text(widget, binary_text(rows->GetCellValue(row, c)));
      break;
    case FIELD_KIND::FIXED_POINT:
      show_number(widget, static_cast<double>(rows->GetCellValue(row, c)) / table_column_divisor(field));
      break;
    default:
      break;
  }
}

void C_TABLE_EDITOR::ShowRange(UI_WINDOW_OBJECT* column_object, int row, C_FIELD_INFO& entry) {
  const C_FIELD_INFO& column = find_field_by_name(column_object->stringID);
  if (column.kind == FIELD_KIND::NONE) return;
  COLUMN_RANGE range;
  ColumnRange(column, row, entry, range);
  show_range_prompts(column_object, range.texts.minimum, range.texts.maximum, range.texts.step);
}

void C_TABLE_EDITOR::ColumnRange(const C_FIELD_INFO& column, int row, C_FIELD_INFO& entry, COLUMN_RANGE& range) {
  C_TABLE_PARAM* rows = rows_of(entry);
  const int c = column_of(column);
  int& minimum = range.minimum;
  int& maximum = range.maximum;
  int& step = range.step;
  switch (column.kind) {
    case FIELD_KIND::INTEGER:
    case FIELD_KIND::BINARY:
    case FIELD_KIND::FREQUENCY:
    case FIELD_KIND::FIXED_POINT:
    case FIELD_KIND::CHOICE:
      rows->GetCellRange(minimum, maximum, step, row, c, false);
      break;
    default:
      break;
  }
  if (column.field_number == FIELD::ROUTING_CODE) widen_routing_range(minimum, maximum);
  std::string* texts[3] = {&range.texts.minimum, &range.texts.maximum, &range.texts.step};
  switch (column.kind) {
    case FIELD_KIND::INTEGER:
    case FIELD_KIND::BINARY:
      *texts[0] = number_text(minimum);
      *texts[1] = number_text(maximum);
      *texts[2] = number_text(step);
      range.texts.step_named = step > 1;
      break;
    case FIELD_KIND::TEXT:
    case FIELD_KIND::CHECK_BOX:
    case FIELD_KIND::CHOICE:
      break;
    case FIELD_KIND::FREQUENCY:
      range.texts = frequency_range_texts(minimum, maximum, step);
      break;
    case FIELD_KIND::FIXED_POINT: {
      const double divisor = table_column_divisor(column.field_number);
      if (minimum >= 0) *texts[0] = printed("%.2f", minimum / divisor);
      if (maximum >= 0) *texts[1] = printed("%.2f", maximum / divisor);
      if (step >= 0) *texts[2] = printed("%.2f", step / divisor);
      range.texts.step_named = step > 0;
      break;
    }
    default:
      *texts[0] = *texts[1] = *texts[2] = "!!!";
      break;
  }
}

int C_TABLE_EDITOR::TestCell(UI_WINDOW_OBJECT* widget, const C_FIELD_INFO& column, long value, C_FIELD_INFO& entry) {
  C_TABLE_PARAM* rows = rows_of(entry);
  const int r = widget_of(entry)->CurrentRecord();
  COLUMN_RANGE range;
  ColumnRange(column, r, entry, range);
  // A column that shows another column's cells in other digits (the access identity in binary),
  // or a channel's frequency that its item reports, is what a report names: the value was
  // entered there.
  const int cell_field = cell_report_field(*rows, column_of(column));
  const int viewed = cell_field != column.field_number ? cell_field : -1;
  // A list shows no range, but a refused choice names the choices the cell takes.
  if (column.kind == FIELD_KIND::CHOICE) range.texts = choices_taken(*widget, range.minimum, range.maximum, range.step);
  const C_RANGE_WHILE_TESTED shown(widget, column.field_number, range.texts,
                                   outside_range(value, range.minimum, range.maximum, range.step), rows->GetField(),
                                   viewed);
  return rows->TestCellValue(static_cast<int>(value), r, column_of(column), true);
}

// --- storing a column --------------------------------------------------------------------------

int C_TABLE_EDITOR::StoreColumn(UI_WINDOW_OBJECT* widget, const UI_EVENT& event, C_FIELD_INFO& entry) {
  C_FIELD_INFO& column = find_field_by_name(widget->stringID);
  UIW_TABLE* table = widget_of(entry);
  C_TABLE_PARAM* rows = rows_of(entry);
  if (column.kind == FIELD_KIND::NONE || !table || !rows) return STATUS_VALID;
  const int r = table->CurrentRecord();
  const int c = column_of(column);
  const int field = column.field_number;
  const bool leaving = event.type == S_NON_CURRENT;
  int status = STATUS_VALID;
  bool changed = false;
  bool refused = false;      // an entry tested and not taken
  bool keeps_entry = false;  // a refused text left to be mended
  const C_PARAM* cell = rows->Cell(r, c);
  if (!cell) return STATUS_VALID;
  const long old = column.kind == FIELD_KIND::TEXT ? 0 : rows->GetCellValue(r, c);
  // Tests an entry and stores it when the item takes it. Frequencies and fixed-point values may
  // lie off their grid (`on_grid`): the item then keeps the value of the grid it rounds to.
  const auto store = [&](long value, bool on_grid) {
    status = TestCell(widget, column, value, entry);
    if (stored(status) || (on_grid && status == STATUS_OFF_STEP)) {
      rows->SetCellValue(static_cast<int>(value), r, c);
      changed = rows->GetCellValue(r, c) != old;
    } else {
      refused = true;
    }
  };
  switch (column.kind) {
    case FIELD_KIND::INTEGER: {
      double number = 0;
      const long value = entered_number(widget, number) && number >= INT_MIN && number <= INT_MAX
                             ? static_cast<long>(number)
                             : REFUSED_ENTRY;
      if (leaving && value == old) break;
      status = TestCell(widget, column, value, entry);
      if (field == FIELD::ROUTING_CODE && status == STATUS_VALID) {
        int minimum = 0, maximum = 0, step = 0;
        rows->GetCellRange(minimum, maximum, step, r, c, false);
        warn_routing_code(maximum, value);
      }
      if (stored(status) || status == STATUS_CONFIRM) {
        rows->SetCellValue(static_cast<int>(value), r, c);
        changed = value != old;
        const bool fleet = field == FIELD::ANN_OWN_GROUP_FLEET ||
                           (status == STATUS_CONFIRM && ((entry.field_number == FIELD::OWN_GROUP_NUMBERS &&
                                                          field == FIELD::OWN_GROUP_FLEET) ||
                                                         (entry.field_number == FIELD::AG_LIST_TABLE &&
                                                          field == FIELD::AGL_FLEET_GRP)));
        if (fleet) table->RedrawRecords();
        if (status == STATUS_CONFIRM) {
          if (const int window = follower_window(entry.field_number)) refresh_open_form(widget, window);
        }
      } else {
        refused = true;
      }
      break;
    }
    case FIELD_KIND::TEXT: {
      if (!cell->IsText()) break;  // a name the list makes up, not stored
      const std::string text = widget->Text();
      const std::string before = rows->GetCellText(r, c);
      status = rows->TestCellText(text, r, c, true);
      if (stored(status)) {
        rows->SetCellText(text, r, c);
        changed = text != before;
      } else {
        refused = true;
        keeps_entry = status == STATUS_MESSAGE_123 || status == STATUS_MESSAGE_124 || status > STATUS_TOO_MANY_CHINESE;
      }
      break;
    }
    case FIELD_KIND::FREQUENCY: {
      const long value = entered_frequency(widget);
      if (leaving && value == old) break;
      store(value, true);
      break;
    }
    case FIELD_KIND::CHOICE: {
      const UI_WINDOW_OBJECT* item = widget->Current();
      if (!item) break;
      const long value = choice_number(item->stringID);
      if (leaving && value == old) break;
      store(value, false);
      break;
    }
    case FIELD_KIND::BINARY: {
      const long value = binary_value(widget->Text());
      if (event.type != L_SELECT && value == old) break;
      store(value, false);
      break;
    }
    case FIELD_KIND::FIXED_POINT: {
      const int divisor = table_column_divisor(field);
      double number = 0;
      long value = REFUSED_ENTRY;
      if (entered_number(widget, number)) {
        const double scaled = number * divisor;
        if (scaled >= INT_MIN && scaled <= INT_MAX && scaled == std::trunc(scaled)) value = static_cast<long>(scaled);
      }
      if (leaving && value == old) break;
      store(value, true);
      break;
    }
    default:
      break;
  }
  // The cell shows what it kept as the column shows every value, also an entry of the same value
  // in another form and a refused one, so that the column lines up with the rows around it.
  if (!keeps_entry) ShowCell(widget, column, r, entry);
  if (status == STATUS_VALID || status == STATUS_OFF_STEP || status == STATUS_NOTICE) {
    if (column.rule) column.rule(widget, event.type, &column);
    if (changed) note_data_modified(widget, entry);
  }
  // A cell that refused its entry keeps the focus, in its own row: the arrows and a click on
  // another row have moved the row on by now.
  if (refused && (leaving || event.type == EVENT_VALIDATE_FIELD)) {
    refused_row_ = r;
    refuse_focus_loss(entry);
  }
  return status;
}

void C_TABLE_EDITOR::ReturnToRefusedRow(C_FIELD_INFO& entry) {
  UIW_TABLE* table = widget_of(entry);
  const int row = refused_row_;
  refused_row_ = -1;
  if (!table || row < 0 || row >= table->RecordCount() || row == table->CurrentRecord()) return;
  table->SetCurrentRecord(row);
  // The focused column shows that row's range again.
  auto* window = dynamic_cast<UIW_WINDOW*>(table->Window());
  UI_WINDOW_OBJECT* focus = window ? window->FocusObject() : nullptr;
  if (UI_WINDOW_OBJECT* column = focus ? column_widget(focus, *table) : nullptr) ShowRange(column, row, entry);
}

// --- printing ----------------------------------------------------------------------------------

namespace {

constexpr int PRINT_CELL_WIDTH = 20;
constexpr int PRINT_LINE_LIMIT = 60;
const char* const PRINT_INDENT = "   ";

// The head of a column: its prompt after "Table - ", or the whole prompt.
std::string column_head(const std::string& prompt) {
  const std::size_t dash = prompt.find("- ");  // "Table - Column"; a hyphen inside a word stays
  if (dash == std::string::npos) return prompt;
  return dash + 2 <= prompt.size() ? prompt.substr(dash + 2) : std::string();
}

}  // namespace

std::vector<TABLE_PRINT_LINE> format_table_field(const C_FIELD_INFO& entry, UI_WINDOW_OBJECT* print_window) {
  std::vector<TABLE_PRINT_LINE> lines;
  const auto field_line = [&lines](const std::string& label, const std::string& text) {
    lines.push_back({TABLE_PRINT_LINE::FIELD, label, text});
  };
  const auto text_line = [&lines](const std::string& text) { lines.push_back({TABLE_PRINT_LINE::TEXT, {}, text}); };
  const auto new_line = [&lines] { lines.push_back({TABLE_PRINT_LINE::NEW_LINE, {}, {}}); };
  need_field_prompts();
  field_line(message_text(MSG_PRINT_TABLE), entry.prompt);
  C_TABLE_PARAM* rows = rows_of(entry);
  if (!rows || rows->GetRowCount() == 0) {
    field_line("", message_text(MSG_NO_ROWS));
    new_line();
    return lines;
  }
  UI_WINDOW_OBJECT* object = print_window && entry.name ? print_window->FindChild(std::string("WFI_") + entry.name) : nullptr;
  auto* table = dynamic_cast<UIW_TABLE*>(object);
  UI_WINDOW_OBJECT* record = table ? table->RecordTemplate() : nullptr;
  new_line();
  if (!record) return lines;
  // Lines longer than the limit go out and continue indented.
  std::string line = PRINT_INDENT;
  const auto add_cell = [&](const std::string& text) {
    if (ui_text_width(line) > PRINT_LINE_LIMIT) {
      text_line(line);
      line = PRINT_INDENT;
    }
    ui_append_padded(line, text, PRINT_CELL_WIDTH);
  };
  for (UI_WINDOW_OBJECT* child = record->First(); child; child = child->Next()) {
    const C_FIELD_INFO& column = find_field_by_name(child->stringID);
    if (column.kind == FIELD_KIND::NONE) continue;
    const std::string head = column_head(column.prompt);
    add_cell(head.empty() ? "## Missing ##" : head);
  }
  text_line(line);
  new_line();
  for (int r = 0; r < rows->GetRowCount(); ++r) {
    line.clear();
    ui_append_padded(line, std::to_string(r + 1), 3);
    for (UI_WINDOW_OBJECT* child = record->First(); child; child = child->Next()) {
      const C_FIELD_INFO& column = find_field_by_name(child->stringID);
      const int c = column_of(column);
      std::string text;
      switch (column.kind) {
        case FIELD_KIND::INTEGER: text = std::to_string(rows->GetCellValue(r, c)); break;
        case FIELD_KIND::TEXT: text = rows->GetCellText(r, c); break;
        case FIELD_KIND::FREQUENCY: text = printed("%.5f MHz", rows->GetCellValue(r, c) / 1e6); break;
        case FIELD_KIND::CHOICE: {
          const UI_WINDOW_OBJECT* item = choice_item(child, rows->GetCellValue(r, c));
          if (item) text = item->Text();
          break;
        }
        case FIELD_KIND::BINARY: text = binary_text(rows->GetCellValue(r, c)); break;
        case FIELD_KIND::FIXED_POINT:
          text = printed("%.2f", static_cast<double>(rows->GetCellValue(r, c)) / table_column_divisor(column.field_number));
          break;
        default: text = message_text(MSG_PRINT_UNKNOWN); break;
      }
      add_cell(text);
    }
    text_line(line);
  }
  new_line();
  return lines;
}
