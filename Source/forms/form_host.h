#pragma once
// What the forms need of the main window, which holds them. The application implements it and
// installs it at start; tests install a fake.

class C_WINDOW;
class UI_WINDOW_OBJECT;

class C_FORM_HOST {
 public:
  virtual ~C_FORM_HOST() = default;
  // The main window: forms are placed inside its area and are its child windows.
  virtual UI_WINDOW_OBJECT* MainWindow() = 0;
  // The window table's open instance of a window number (null when it closes).
  virtual void SetOpenWindow(int window_number, C_WINDOW* window) = 0;
  // Opens the window of a number, as the menu does (a form's button that carries one).
  virtual void OpenWindow(int window_number) = 0;
  // Closes every child window of the main window (the personality list changed the selection).
  virtual void CloseChildWindows() = 0;
  // The data sources shown by the main window: a snapshot taken when the personality list opens,
  // put back when it is cancelled, dropped when the current personality's sources are shown.
  virtual void SnapshotDataSources() = 0;
  virtual void RestoreDataSources() = 0;
  virtual void ShowPersonalitySources() = 0;
  // The personality list changed: personality `number` (from 1) is about to be deleted, its data
  // source goes with it; the current personality and its sources are shown again. Both keep the
  // snapshot, so that Cancel still puts the sources back as they were when the list opened.
  virtual void RemovePersonalitySource(int /*number*/) {}
  virtual void RefreshPersonalitySources() {}
};

// The host in use (null: none; forms then stand alone).
C_FORM_HOST* form_host();
C_FORM_HOST* set_form_host(C_FORM_HOST* host);
