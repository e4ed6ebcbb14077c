#include "forms/table_widget.h"

#include <optional>
#include <string>

#include "forms/conv_details_window.h"
#include "forms/define_grps_window.h"
#include "forms/data_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_editor.h"
#include "forms/form_host.h"
#include "forms/table_commands.h"
#include "forms/table_editor.h"
#include "kit/kit.h"
#include "params/param.h"
#include "params/table_param.h"
#include "platform/clipboard.h"
#include "records/codeplug.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

C_TABLE_PARAM* rows_of(const C_FIELD_INFO& entry) {
  return entry.kind == FIELD_KIND::TABLE && entry.edit_item ? entry.edit_item->AsTable() : nullptr;
}

bool row_command(int type) {
  switch (type) {
    case EVENT_INSERT_ROW:
    case EVENT_INSERT_ROW_AT:
    case EVENT_DELETE_ROW:
    case EVENT_SORT_ROWS:
    case EVENT_REMOVE_EMPTY_ROWS: return true;
    default: return false;
  }
}

void enable_delete_button(UI_WINDOW_OBJECT& table, bool enable) {
  auto* window = dynamic_cast<UIW_WINDOW*>(table.Window());
  if (window) window->SetSelectable(window->FindChild("BTN_MPTCONV_DELETE"), enable);
}

UIW_TABLE* bound_table(int field) { return dynamic_cast<UIW_TABLE*>(find_field_by_number(field).bound_object); }

}  // namespace

UI_WINDOW_OBJECT* C_TABLE::New(const OBJECT_RECORD& record) { return ui_new_object<C_TABLE>(record); }

void register_table_widget() {
  ui_object_table()[ID::TABLE] = {"UIW_TABLE", C_TABLE::New};
}

int table_widget_current_row(int field) {
  const UIW_TABLE* table = bound_table(field);
  return table ? table->CurrentRecord() : -1;
}

void set_table_widget_current_row(int field, int row) {
  if (UIW_TABLE* table = bound_table(field)) table->SetCurrentRecord(row);
}

bool TABLE_ROW::Held() const { return table && row >= 0 && row < table->GetRowCount(); }

TABLE_ROW table_widget_row(int field) {
  const TABLE_ROW current{rows_of(find_field_by_number(field)), table_widget_current_row(field)};
  return current.Held() ? current : TABLE_ROW{};
}

bool row_chosen_or_told(const TABLE_ROW& row) {
  if (row.table) return true;
  message_box_format(MSG_NO_ROW_SELECTED, 0);
  return false;
}

int C_TABLE::Event(const UI_EVENT& event) {
  C_FIELD_INFO& entry = find_field_by_name(stringID);
  C_TABLE_PARAM* rows = rows_of(entry);
  switch (event.type) {
    case EVENT_DROP_PLACEHOLDER_ROW:
      // Only the record shown for an empty table goes, never one of the item's rows.
      if (RecordCount() > 0 && (!rows || RecordCount() > rows->GetRowCount())) RemoveRecord(0);
      Redisplay();
      return 0;
    case EVENT_SYNC_ROW_HEADER:
      Redisplay();
      return 0;
    case EVENT_PASTE_ROWS:
      if (rows) Paste(entry);
      return 0;
    default:
      if (!row_command(event.type)) return UIW_TABLE::Event(event);
      break;
  }
  if (!rows) return 0;
  // The windows that stand on a row of a list close before its rows move.
  if (entry.field_number == FIELD::CONVENTIONAL_PERSONALITIES) {
    if (C_FORM_HOST* host = host_of(this)) close_conv_details_window(*host);
  }
  if (entry.field_number == FIELD::CONTROL_CHANNEL_LIST_4) close_define_grps_window();
  // A deletion may name its row (the row + 1): a rule that trims a list deletes the rows it named,
  // whatever row the user stands on when the deletions come.
  if (event.type == EVENT_DELETE_ROW && event.data > 0) {
    if (event.data > rows->GetRowCount()) return 0;
    SetCurrentRecord(static_cast<int>(event.data - 1));
  }
  // Tables the model's class leaves read-only take no row commands; their rule still hears them.
  if (field_class_allowed(entry)) {
    if (entry.field_number == FIELD::MPTCONVENTIONAL_PERSONALITY && event.type == EVENT_INSERT_ROW) {
      if (!edit_codeplug.PersonalityFits()) {
        message_box_format(MSG_NO_ROOM_PERSONALITY, 0);
        return 0;
      }
      AddPersonality(entry);
    } else if (entry.field_number == FIELD::MPTCONVENTIONAL_PERSONALITY) {
      // Personalities are added at the end and deleted; a row of offsets alone would leave the
      // list and the document apart.
      if (event.type == EVENT_DELETE_ROW) DeletePersonality(entry);
    } else {
      const TABLE_ROW_CHANGE change = run_table_row_command(event.type, entry.field_number, *rows, CurrentRecord());
      switch (change.kind) {
        case TABLE_ROW_CHANGE::ADDED: RowsAdded(entry, change.row); break;
        case TABLE_ROW_CHANGE::DELETED: RowDeleted(entry, change.row); break;
        case TABLE_ROW_CHANGE::REORDERED: RedrawRecords(); break;
        case TABLE_ROW_CHANGE::NOTHING: break;
      }
    }
  }
  if (entry.rule) entry.rule(entry.bound_object, event.type, &entry);
  show_range_prompts(this, "", "", "");
  return 0;
}

void C_TABLE::RowsAdded(C_FIELD_INFO& entry, int row) {
  SetRecordCount(rows_of(entry)->GetRowCount());
  SetCurrentRecord(row);
  RedrawRecords();
  note_data_modified(this, entry);
}

void C_TABLE::RowDeleted(C_FIELD_INFO& entry, int row) {
  // The focused column widget showed the deleted row: what it holds is not stored.
  if (auto* editor = dynamic_cast<C_TABLE_EDITOR*>(entry.editor)) editor->skip = 1;
  RemoveRecord(row);
  RedrawRecords();
  note_data_modified(this, entry);
}

void C_TABLE::AddPersonality(C_FIELD_INFO& entry) {
  const int before = edit_codeplug.PersonalityCount();
  // The document adds the personality with its row of offsets, or neither when the list is full
  // (the offsets refuse the row with their message).
  if (edit_codeplug.personality_type.GetValue() != 0) {
    edit_codeplug.AddConvPersonality(0);
  } else {
    edit_codeplug.AddMptPersonality(0);
  }
  const int count = edit_codeplug.PersonalityCount();
  const bool added = count > before;
  if (added) {
    personality_list_changed = 1;
    edit_codeplug.SelectPersonality(count);
    message_box_format(MSG_PERSONALITY_ADDED, 0);
  }
  enable_delete_button(*this, true);
  if (C_FORM_HOST* host = host_of(this)) host->RefreshPersonalitySources();
  if (added) RowsAdded(entry, count - 1);
}

void C_TABLE::DeletePersonality(C_FIELD_INFO& entry) {
  const int count = edit_codeplug.PersonalityCount();
  if (count == 1) {
    enable_delete_button(*this, false);
    message_box_format(MSG_LAST_PERSONALITY, 0);
  }
  const int row = CurrentRecord();
  if (count < 2 || row < 0 || row >= count) return;
  C_FORM_HOST* host = host_of(this);
  if (host) host->RemovePersonalitySource(row + 1);
  personality_list_changed = 1;
  if (edit_codeplug.SelectedNumber() == 0) edit_codeplug.SelectPersonality(row + 1);
  edit_codeplug.DeletePersonality(row + 1);
  if (host) host->RefreshPersonalitySources();
  RowDeleted(entry, row);
}

void C_TABLE::Paste(C_FIELD_INFO& entry) {
  const C_FORM_HOST* host = host_of(this);
  const std::optional<std::string> text = host && host->clipboard ? host->clipboard() : clipboard_text();
  if (!text) return;
  const TABLE_ROW_CHANGE change = paste_table_rows(entry.field_number, *rows_of(entry), *text);
  if (change.kind == TABLE_ROW_CHANGE::ADDED) RowsAdded(entry, change.row);
}
