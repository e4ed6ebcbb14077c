#pragma once
// The forms in the application: the main window serves as the forms' host (C_FORM_HOST), the
// form window is the class the window factory makes for every network and personality form, and
// the window table's refresh reaches an open form.

// Registers the forms' user functions, installs the host and the form class. Run once before the
// first language start; running it again changes nothing.
void install_forms();
// Takes the host and the form class out again (the program's end, and tests).
void remove_forms();
