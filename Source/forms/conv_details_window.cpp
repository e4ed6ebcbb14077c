/*
 * Runs a window on one row of the channel list, and drops objects from the network form for later
 * codeplug versions. Open reads the row from the list's table widget and the constructor keeps it
 * in channel_, which MakeEditor hands to each editor. OK and Cancel come back as queued events and
 * end in ApplyRow, which commits, queues the close and refreshes the form that holds the list.
 */
#include "forms/conv_details_window.h"

#include <string>

#include "forms/field_editor.h"
#include "forms/form_host.h"
#include "forms/row_editors.h"
#include "forms/table_widget.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/table.h"
#include "kit/window_manager.h"
#include "params/param.h"
#include "params/table_param.h"
#include "records/codeplug.h"
#include "services/event_numbers.h"
#include "services/window_numbers.h"

namespace {

C_FIELD_INFO& channels() { return find_field_by_number(FIELD::CONVENTIONAL_PERSONALITIES); }

void show_value(UI_WINDOW_OBJECT* window, const char* id, long value) {
  if (UI_WINDOW_OBJECT* object = window->FindChild(id)) {
    object->SetValue(value);
    object->Redisplay();
  }
}

}  // namespace

// --- the conventional details window -----------------------------------------------------------

std::unique_ptr<C_CONV_DETAILS_WINDOW> C_CONV_DETAILS_WINDOW::Open(int window_number, C_FORM_HOST& host) {
  const TABLE_ROW channel = conv_details_row();
  if (!row_chosen_or_told(channel)) return nullptr;
  return std::make_unique<C_CONV_DETAILS_WINDOW>(window_number, host, channel);
}

C_CONV_DETAILS_WINDOW::C_CONV_DETAILS_WINDOW(int window_number, C_FORM_HOST& host, TABLE_ROW channel)
    : C_DATA_WINDOW(window_number, host, false), channel_(channel) {
  // When Prepare fails, the window is neither centred nor attached to the window manager.
  if (!Prepare()) return;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  hotKey = 255;
}

C_FIELD_EDITOR* C_CONV_DETAILS_WINDOW::MakeEditor(C_FIELD_INFO& entry) { return make_row_editor(entry, channel_); }

void C_CONV_DETAILS_WINDOW::ShowPlace() {
  show_value(this, "WFI_ENTRY_NO", channel_.row + 1);
  // The cast gives null when no table is bound to the list, and the count then shows 0. Rows count
  // from 0, so row 4 shows as entry 5.
  const auto* table = dynamic_cast<const UIW_TABLE*>(channels().bound_object);
  show_value(this, "WFI_NO_OF_ENTRIES", table ? table->RecordCount() : 0);
}

void C_CONV_DETAILS_WINDOW::ApplyRow(int ok) {
  // OK tests the edited list, Cancel the stored one it returns to. If the test fails, nothing is
  // committed and the window stays open.
  C_PARAM* list = ok ? channels().edit_item : channels().reference_item;
  if (list && list->Check(true)) {
    CommitFields(ok);
    Post(S_CLOSE);
  }
  // The form's list shows the row as it is now, whether the window closes or not.
  Host().RefreshOpenForm(W_CONVENTIONAL_PERSONALITY);
}

int C_CONV_DETAILS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_INITIALIZE:
      ShowPlace();
      BindFields();
      // Goes past C_DATA_WINDOW's handler, which would bind the fields a second time.
      return UIW_WINDOW::Event(event);
    case S_DEINITIALIZE: {
      // The base handler unbinds the row editors first, so the redraw below runs without them.
      const int answer = C_DATA_WINDOW::Event(event);
      // The form's list draws the row afresh, staying on it.
      if (Host().OpenForm(W_CONVENTIONAL_PERSONALITY)) {
        if (auto* table = dynamic_cast<UIW_TABLE*>(channels().bound_object)) table->RedrawRecords();
      }
      return answer;
    }
    case EVENT_FORM_OK:
      ApplyRow(1);
      return 0;
    case EVENT_FORM_CANCEL:
      ApplyRow(0);
      return 0;
    default:
      return C_DATA_WINDOW::Event(event);
  }
}

TABLE_ROW conv_details_row() { return table_widget_row(FIELD::CONVENTIONAL_PERSONALITIES); }

void close_conv_details_window(C_FORM_HOST& host) {
  C_DATA_WINDOW* details = host.OpenForm(W_CONV_PERSONALITY_DETAILS);
  if (!details || !ui_window_manager) return;
  // Handed straight to the window manager instead of the queue.
  UI_EVENT close(S_CLOSE);
  close.target = details;
  ui_window_manager->Event(close);
}

// --- the network form of older codeplugs -------------------------------------------------------

int C_NETWORK_SPECIFIC_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == S_INITIALIZE && edit_codeplug.header.Version() > 5) {
    // Later versions store the signal levels, which another form edits.
    for (const char* id : {"WFI_RSSI_L0_LEVEL", "WFP_RSSI_L0_LEVEL", "WFI_RSSI_L1_LEVEL", "WFP_RSSI_L1_LEVEL",
                           "WFI_RSSI_L2_LEVEL", "WFP_RSSI_L2_LEVEL"}) {
      // Subtract hands over ownership and reset deletes the object at once. This precedes the base
      // handler, so BindFields does not meet these objects.
      if (UI_WINDOW_OBJECT* object = FindChild(id)) object->Parent()->Subtract(object).reset();
    }
  }
  return C_DATA_WINDOW::Event(event);
}
