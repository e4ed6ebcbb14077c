/*
 * Lets the user choose three control channel groups for one row of the control channel list. Open
 * takes the row current in the form's table, FillLists names the items after the group table and
 * marks the row's present groups, and StoreGroups writes the choices back into the row. Nothing is
 * written before OK, so Cancel only has to close the window.
 */
#include "forms/define_grps_window.h"

#include <cstdio>
#include <string>

#include "forms/data_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_editor.h"
#include "forms/form_host.h"
#include "forms/scalar_editors.h"
#include "forms/table_widget.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "params/control_channel_list_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "services/window_numbers.h"

namespace {

constexpr int FIRST_GROUP_COLUMN = C_CONTROL_CHANNEL_LIST_TABLE::FIRST_GROUP_COLUMN;

// Gives null when the field has no edit item or the item is not a table, so callers must test the
// result.
C_TABLE_PARAM* table_of(int field) {
  C_PARAM* item = find_field_by_number(field).edit_item;
  return item ? item->AsTable() : nullptr;
}

int column_of(int field) { return static_cast<int>(find_field_by_number(field).flags & FIELD_FLAG::COLUMN_MASK); }

}  // namespace

std::unique_ptr<C_DEFINE_GRPS_WINDOW> C_DEFINE_GRPS_WINDOW::Open(int window_number, C_FORM_HOST& host) {
  const TABLE_ROW channel = define_groups_row_of_form();
  if (!row_chosen_or_told(channel)) return nullptr;
  return std::make_unique<C_DEFINE_GRPS_WINDOW>(window_number, host, channel);
}

C_DEFINE_GRPS_WINDOW::C_DEFINE_GRPS_WINDOW(int window_number, C_FORM_HOST& host, TABLE_ROW channel)
    : C_WINDOW(form_window_name(window_number) ? form_window_name(window_number) : ""),
      host_(host),
      window_number_(window_number),
      channel_(channel) {
  if (!CheckLoaded()) return;
  for (int i = 0; i < 3; ++i) lists_[i] = FindChild("WFI_GRP_" + std::to_string(i + 1));
  // FillLists and StoreGroups use the three lists without testing them, so a window lacking one is
  // not attached to the manager.
  if (!PartsFound(lists_[0] && lists_[1] && lists_[2])) return;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  host_.SetOpenWindow(window_number_, this);
  hotKey = 255;
}

void close_define_grps_window() {
  if (!ui_window_manager) return;
  for (UI_WINDOW_OBJECT* window : ui_window_manager->Windows()) {
    if (!dynamic_cast<C_DEFINE_GRPS_WINDOW*>(window)) continue;
    UI_EVENT close(S_CLOSE);
    close.target = window;
    ui_window_manager->Event(close);
    // Leaves the loop at once, because closing a window can change the list being walked.
    return;
  }
}

void C_DEFINE_GRPS_WINDOW::FillLists() {
  prepare_field_dictionary();
  const C_TABLE_PARAM* groups = table_of(FIELD::CONTROL_CHAN_GRP_TBL);
  const int n = groups ? groups->GetRowCount() : 0;
  const int name_column = column_of(FIELD::CCG_ALIAS);
  for (int i = 0; i < 3; ++i) {
    UI_WINDOW_OBJECT* list = lists_[i];
    for (UI_WINDOW_OBJECT* item = list->First(); item;) {
      UI_WINDOW_OBJECT* next = item->Next();
      const int k = choice_number(item->stringID);
      // Items without a group behind them go: with 3 groups, items 0 to 2 stay. Without a group
      // table n is 0 and the lists are emptied.
      if (k < 0 || k >= n) {
        remove_choice_item(list, item);
      } else {
        std::string name = groups->GetCellText(k, name_column);
        if (name.empty()) {
          char buffer[32];
          std::snprintf(buffer, sizeof buffer, "CTRL GROUP %d", k);
          name = buffer;
        }
        // Padded to the width of the item's text, never cut.
        if (name.size() < item->text.size()) name.resize(item->text.size(), ' ');
        item->text = name;
      }
      item = next;
    }
    const int group = channel_.Held() ? channel_.table->GetCellValue(channel_.row, FIRST_GROUP_COLUMN + i) : -1;
    // The stored value picks the item by its id, so group 2 marks WFB_2.
    list->SetCurrentChild(list->FindChild("WFB_" + std::to_string(group)));
    list->Redisplay();
  }
}

void C_DEFINE_GRPS_WINDOW::StoreGroups() {
  // Nothing is stored once the row is no longer held.
  if (!channel_.Held()) return;
  for (int i = 0; i < 3; ++i) {
    // The position of the chosen group in its list (a list that shows none keeps the group).
    const UI_WINDOW_OBJECT* chosen = lists_[i]->Current();
    if (!chosen) continue;
    // Counts the items before the chosen one, so the third item stores 2.
    int position = 0;
    for (const UI_WINDOW_OBJECT* item = lists_[i]->First(); item && item != chosen; item = item->Next()) ++position;
    channel_.table->SetCellValue(position, channel_.row, FIRST_GROUP_COLUMN + i);
  }
  channel_.table->Check(true);  // a broken rule shows its message; the groups stay stored
}

int C_DEFINE_GRPS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_INITIALIZE: {
      const int answer = C_WINDOW::Event(event);
      FillLists();
      return answer;
    }
    case CMD_OK:
    case CMD_CANCEL: {
      if (event.type == CMD_OK) StoreGroups();
      UI_EVENT close(S_CLOSE);
      close.target = this;
      // The close is only queued, so the window still exists while the form is refreshed below,
      // after StoreGroups has changed the row.
      if (ui_event_manager) ui_event_manager->Put(close);
      host_.RefreshOpenForm(W_CONTROL_CHANNEL_LIST_QVS4);
      return 0;
    }
    default:
      return C_WINDOW::Event(event);
  }
}

TABLE_ROW define_groups_row_of_form() { return table_widget_row(FIELD::CONTROL_CHANNEL_LIST_4); }
