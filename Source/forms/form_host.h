#pragma once
// What the forms need of the main window, which holds them, and what the forms keep while the
// program runs (the rules' memory, where a paste reads from). Every form is given its host when
// it is made; the application's host is the main window, a host of this class alone leaves the
// forms standing alone (no main window, nothing to tell), and tests make a fresh one of their own.

#include <vector>

#include "forms/rule_state.h"
#include "kit/object_handle.h"
#include "platform/clipboard.h"

class C_DATA_WINDOW;
class C_WINDOW;
class UI_WINDOW_OBJECT;

class C_FORM_HOST {
 public:
  virtual ~C_FORM_HOST() = default;
  // The main window: forms are placed inside its area and are its child windows.
  virtual UI_WINDOW_OBJECT* MainWindow() { return nullptr; }
  // The window table's open instance of a window number (null when it closes).
  virtual void SetOpenWindow(int /*window_number*/, C_WINDOW* /*window*/) {}
  // Opens the window of a number, as the menu does (a form's button that carries one). Answers
  // false when there is no main window to open it.
  virtual bool OpenWindow(int /*window_number*/) { return false; }
  // Closes every child window of the main window (the personality list changed the selection).
  // Answers false when there is no main window to close them: the form then closes itself.
  virtual bool CloseChildWindows() { return false; }
  // The data sources shown by the main window: a snapshot taken when the personality list opens,
  // put back when it is cancelled, dropped when the current personality's sources are shown.
  virtual void SnapshotDataSources() {}
  virtual void RestoreDataSources() {}
  virtual void ShowPersonalitySources() {}
  // The personality list changed: personality `number` (from 1) is about to be deleted, its data
  // source goes with it; the current personality and its sources are shown again. Both keep the
  // snapshot, so that Cancel still puts the sources back as they were when the list opened.
  virtual void RemovePersonalitySource(int /*number*/) {}
  virtual void RefreshPersonalitySources() {}

  // The open form of a window number, or null.
  C_DATA_WINDOW* OpenForm(int window_number) const;
  // Sends the open form of that window number, if any, the refresh event (30008) at once.
  void RefreshOpenForm(int window_number);
  // Sends every open form but one the refresh event, so that none shows a value that OK or Cancel
  // on another changed.
  void RefreshOtherForms(const C_DATA_WINDOW* except);

  // What the size rules remember for the run.
  C_RULE_STATE rules;
  // The open forms, in the order they opened: a form enters when it has loaded and leaves when
  // it closes.
  std::vector<UI_HANDLE<C_DATA_WINDOW>> open_forms;
  // Where the address book's paste reads its text: the desktop's clipboard; tests hand their own.
  CLIPBOARD_SOURCE clipboard = clipboard_text;
};

// The host of the form that holds an object (the first form among its owners); null outside a form.
C_FORM_HOST* host_of(UI_WINDOW_OBJECT* object);
// Sends the open form of that window number, among those of the host of the form holding the
// object, the refresh event at once.
void refresh_open_form(UI_WINDOW_OBJECT* object, int window_number);
