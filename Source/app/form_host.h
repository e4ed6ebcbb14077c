#pragma once
// The forms in the application: the main window serves as the forms' host (C_FORM_HOST), and the
// form window is the class the window factory makes for every network and personality form.

#include "forms/form_host.h"

class C_WINDOW;

// The forms' host of the application: every call goes to the main window of the moment, which a
// language switch replaces. The application context holds it, with the rules' state it carries.
class C_MAIN_FORM_HOST : public C_FORM_HOST {
 public:
  UI_WINDOW_OBJECT* MainWindow() override;
  void SetOpenWindow(int window_number, C_WINDOW* window) override;
  bool OpenWindow(int window_number) override;
  bool CloseChildWindows() override;
  void SnapshotDataSources() override;
  void RestoreDataSources() override;
  void ShowPersonalitySources() override;
  void RemovePersonalitySource(int number) override;
  void RefreshPersonalitySources() override;
};

// The program's form of a window number, for its host: the form window, or the network form of
// older codeplugs. The factory's form maker unless a test puts its own.
C_WINDOW* make_program_form(C_FORM_HOST& host, int number);

// Registers the forms' user functions with the kit. Run once before the first language start;
// running it again changes nothing.
void install_forms();
