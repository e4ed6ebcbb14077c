#pragma once
// Two forms that need more than the generic form.
//
// The conventional details window edits one channel of the conventional personality, field by
// field: the row of the channel list that was current when it opened, which its opener gives it
// with the list. It stands
// over the main window, beside the conventional personality form that holds the list; each of its
// fields is edited by a row editor. OK checks the whole list and closes it, Cancel puts back what
// its editors changed; either way the form's list shows the row again. The list stays the form's:
// the details window closes when the form closes or changes the list's rows, and the form's OK or
// Cancel settles the list, the details window's changes with it.
//
// The network form of codeplugs older than version 5 shows the radio's fixed signal levels, which
// later versions store and edit on another form.

#include <memory>

#include "forms/data_window.h"
#include "forms/table_widget.h"

class C_CONV_DETAILS_WINDOW : public C_DATA_WINDOW {
 public:
  // Loads and prepares the window on a row of the channel list; when it loaded, the window centres
  // itself over the screen and attaches itself to the window manager.
  C_CONV_DETAILS_WINDOW(int window_number, C_FORM_HOST& host, TABLE_ROW channel);
  // Opens the window on the channel current in the conventional personality form; null after
  // message 149 when the form stands on none.
  static std::unique_ptr<C_CONV_DETAILS_WINDOW> Open(int window_number, C_FORM_HOST& host);
  int Event(const UI_EVENT& event) override;
  // The row the window edits (from 0).
  int Row() const { return channel_.row; }

 protected:
  C_FIELD_EDITOR* MakeEditor(C_FIELD_INFO& entry) override;

 private:
  // The channel's place in the list: its entry number (counted from 1, as the list numbers its
  // rows) and the number of entries.
  void ShowPlace();
  // OK (1) checks the whole list and closes the window; Cancel (0) takes back the changes.
  void ApplyRow(int ok);

  TABLE_ROW channel_;
};

// The channel list with the current row of the conventional personality form, or no list and -1
// when the form is not open or its list shows no channel.
TABLE_ROW conv_details_row();

// Closes the open details window, if any, without taking anything back (its changes are in the
// conventional personality form's list, which settles them).
void close_conv_details_window(C_FORM_HOST& host);

class C_NETWORK_SPECIFIC_WINDOW : public C_DATA_WINDOW {
 public:
  C_NETWORK_SPECIFIC_WINDOW(int window_number, C_FORM_HOST& host) : C_DATA_WINDOW(window_number, host) {}
  int Event(const UI_EVENT& event) override;
};
