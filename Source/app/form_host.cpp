#include "app/form_host.h"

#include "app/main_window.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "forms/conv_details_window.h"
#include "forms/data_window.h"
#include "forms/field_editor.h"
#include "forms/form_host.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "services/event_numbers.h"

namespace {

// Every call goes to the main window of the moment: a language switch replaces it.
class C_MAIN_FORM_HOST : public C_FORM_HOST {
 public:
  UI_WINDOW_OBJECT* MainWindow() override { return main_window; }
  void SetOpenWindow(int window_number, C_WINDOW* window) override {
    WINDOW_ENTRY& row = window_table_find_by_number(window_number);
    if (row.name) row.open = window;  // never the terminating row
  }
  // A form's button asks while the form handles its event; the window opens once that event is
  // done, since opening may close other forms, the asking one among them.
  void OpenWindow(int window_number) override {
    if (!main_window || !ui_event_manager) return;
    UI_EVENT open(EVENT_OPEN_VALIDATED, window_number);
    open.target = main_window;
    ui_event_manager->Put(open);
  }
  void CloseChildWindows() override {
    if (main_window) main_window->CloseChildWindows();
  }
  void SnapshotDataSources() override {
    if (main_window) main_window->SaveSources();
  }
  void RestoreDataSources() override {
    if (main_window) main_window->RestoreSources();
  }
  void ShowPersonalitySources() override {
    if (!main_window) return;
    main_window->DropSourceSnapshot();
    main_window->ShowPersonalitySource();
  }
  void RemovePersonalitySource(int number) override {
    if (main_window) main_window->RemoveSource(number);
  }
  void RefreshPersonalitySources() override {
    if (main_window) main_window->ShowPersonalitySource();
  }
};

C_MAIN_FORM_HOST host;

C_WINDOW* make_form(UIW_WINDOW*, int number) {
  switch (number) {
    case W_MPT_NETWORK_SPECIFIC: return new C_NETWORK_SPECIFIC_WINDOW(number);
    default: return new C_DATA_WINDOW(number);
  }
}

void refresh_form(C_WINDOW* window) { window->Event(UI_EVENT(EVENT_REFRESH)); }

}  // namespace

void install_forms() {
  register_form_functions();
  set_form_host(&host);
  set_form_window_maker(make_form);
  set_window_refresh(refresh_form);
}

void remove_forms() {
  if (form_host() == &host) set_form_host(nullptr);
  if (form_window_maker() == make_form) set_form_window_maker(nullptr);
  set_window_refresh(nullptr);
}
