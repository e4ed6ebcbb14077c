#pragma once
// The control group dialog: assigns up to three control channel groups to one control channel,
// the row define_groups_row of the trunked personality's control channel list (its columns 3 to
// 5 hold the row's first, second and third group). Each slot is a list of the groups, named after
// them ("CTRL GROUP <n>" for a group without a name); OK stores the three choices and checks the
// list, Cancel stores nothing, and either way the control channel list form shows the row again.

#include "forms/window.h"

// The row of the control channel list the dialog edits (from 0).
extern int define_groups_row;

class C_DEFINE_GRPS_WINDOW : public C_WINDOW {
 public:
  // Loads the dialog; when it loaded, it centres itself and attaches itself to the window manager.
  explicit C_DEFINE_GRPS_WINDOW(int window_number);
  ~C_DEFINE_GRPS_WINDOW() override;
  int Event(const UI_EVENT& event) override;

 private:
  void FillLists();
  void StoreGroups();

  int window_number_;
  UI_WINDOW_OBJECT* lists_[3] = {nullptr, nullptr, nullptr};
};

// Closes the open dialog, if any, storing nothing: the control channel list form closes or moves
// its rows, and the dialog's row would no longer be the one it shows.
void close_define_grps_window();

// The current row of the control channel list form's table, or -1 when the form is not open or
// its list has no such row.
int define_groups_row_of_form();
