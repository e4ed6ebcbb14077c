#pragma once
// The control group dialog: assigns up to three control channel groups to one control channel,
// the row of the trunked personality's control channel list that its opener gives it with the list
// (the row's group columns hold its first, second and third group). Each slot is a list of the
// groups, named after them ("CTRL GROUP <n>" for a group without a name); OK stores the three
// choices and checks the list, Cancel stores nothing, and either way the control channel list form
// shows the row again.

#include <memory>

#include "forms/table_widget.h"
#include "forms/window.h"

class C_FORM_HOST;

class C_DEFINE_GRPS_WINDOW : public C_WINDOW {
 public:
  // Loads the dialog on a row of the control channel list; when it loaded, it centres itself and
  // attaches itself to the window manager.
  C_DEFINE_GRPS_WINDOW(int window_number, C_FORM_HOST& host, TABLE_ROW channel);
  // Opens the dialog on the control channel current in the control channel list form; null after
  // message 149 when the form stands on none.
  static std::unique_ptr<C_DEFINE_GRPS_WINDOW> Open(int window_number, C_FORM_HOST& host);
  int Event(const UI_EVENT& event) override;

 private:
  void FillLists();
  void StoreGroups();

  C_FORM_HOST& host_;
  int window_number_;
  TABLE_ROW channel_;
  UI_WINDOW_OBJECT* lists_[3] = {nullptr, nullptr, nullptr};
};

// Closes the open dialog, if any, storing nothing: the control channel list form closes or moves
// its rows, and the dialog's row would no longer be the one it shows.
void close_define_grps_window();

// The control channel list with the current row of the control channel list form's table, or no
// list and -1 when the form is not open or its list has no such row.
TABLE_ROW define_groups_row_of_form();
