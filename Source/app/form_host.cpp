/*
 * Passes the forms' requests on to whichever main window the global pointer holds at the time of
 * the call, so a replaced main window needs no new registration here. The requests to the main
 * window are skipped while there is none. SetOpenWindow writes to the window table instead, and
 * OpenWindow queues an event rather than acting at once.
 */
#include "app/form_host.h"

#include "app/main_window.h"
#include "app/window_table.h"
#include "forms/conv_details_window.h"
#include "forms/data_window.h"
#include "forms/field_editor.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "services/event_numbers.h"

UI_WINDOW_OBJECT* C_MAIN_FORM_HOST::MainWindow() { return main_window; }

void C_MAIN_FORM_HOST::SetOpenWindow(int window_number, C_WINDOW* window) {
  WINDOW_ENTRY& row = window_table_find_by_number(window_number);
  if (row.name) row.open = window;  // never the terminating row
}

// A form's button asks while the form handles its event; the window opens once that event is
// done, since opening may close other forms, the asking one among them.
bool C_MAIN_FORM_HOST::OpenWindow(int window_number) {
  // The answer is true even when nothing could be queued, so a caller can't tell from it that a
  // window will open.
  if (!main_window || !ui_event_manager) return true;
  UI_EVENT open(EVENT_OPEN_VALIDATED, window_number);
  open.target = main_window;
  ui_event_manager->Put(open);
  return true;
}

bool C_MAIN_FORM_HOST::CloseChildWindows() {
  if (main_window) main_window->CloseChildWindows();
  return true;
}

void C_MAIN_FORM_HOST::SnapshotDataSources() {
  if (main_window) main_window->SaveSources();
}

void C_MAIN_FORM_HOST::RestoreDataSources() {
  if (main_window) main_window->RestoreSources();
}

void C_MAIN_FORM_HOST::ShowPersonalitySources() {
  if (!main_window) return;
  // The snapshot goes before the sources are shown; RefreshPersonalitySources shows them without
  // dropping it.
  main_window->DropSourceSnapshot();
  main_window->ShowPersonalitySource();
}

void C_MAIN_FORM_HOST::RemovePersonalitySource(int number) {
  if (main_window) main_window->RemoveSource(number);
}

void C_MAIN_FORM_HOST::RefreshPersonalitySources() {
  if (main_window) main_window->ShowPersonalitySource();
}

C_WINDOW* make_program_form(C_FORM_HOST& host, int number) {
  switch (number) {
    case W_MPT_NETWORK_SPECIFIC: return new C_NETWORK_SPECIFIC_WINDOW(number, host);
    // No number is refused: one without a case of its own gets a data window carrying that number.
    default: return new C_DATA_WINDOW(number, host);
  }
}

void install_forms() { register_form_functions(); }
