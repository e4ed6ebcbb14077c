#pragma once
// The kit's global services: the default storage (the window file), the object table (class
// number -> New function that builds an object from its stored record), the tables of user and
// compare functions (name -> function), the event manager, the window manager, the display, the
// error reporter, and the bookkeeping that ties views to the screen (damage, the object that last
// lost the focus, the object the last press reached).

#include <map>
#include <memory>
#include <string>

#include "kit/object_record.h"
#include "kit/window_object.h"

class C_DATA_FILE;
class UI_CELL_GRID;
class UI_DISPLAY;
class UI_ERROR_SYSTEM;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;

struct UI_OBJECT_TABLE_ENTRY {
  const char* className;
  UI_NEW_FUNCTION New;
};

// The object table in use; the program may replace entries (e.g. the table class).
std::map<int, UI_OBJECT_TABLE_ENTRY>& ui_object_table();
// The user functions and the compare functions that window records may name.
std::map<std::string, UI_USER_FUNCTION>& ui_user_table();
std::map<std::string, UI_COMPARE_FUNCTION>& ui_compare_table();
// An object of the record's class through the object table; null when the class is not there.
UI_WINDOW_OBJECT* ui_new_object_of_class(const OBJECT_RECORD& record);

// The default storage: the open window file, owned by the kit. Installing a new one hands the
// previous one back to the caller.
C_DATA_FILE* ui_default_storage();
std::unique_ptr<C_DATA_FILE> ui_set_default_storage(std::unique_ptr<C_DATA_FILE> storage);

extern UI_EVENT_MANAGER* ui_event_manager;
extern UI_WINDOW_MANAGER* ui_window_manager;
extern UI_DISPLAY* ui_display;
// The error reporter that the kit's own checks show their messages with (null: none).
extern UI_ERROR_SYSTEM* ui_error_system;

// The kit's current language (two letters); the kit's own texts follow it.
void ui_set_language(const std::string& code);
const std::string& ui_language();
// One of the kit's own texts, given in English and Chinese (UTF-8), in the window file's
// encoding for the current language.
std::string ui_kit_text(const char* english, const char* chinese);

// The grid that objects are placed on: the display's, or a fixed 80 x 25 one without a display.
UI_CELL_GRID& ui_screen_grid();
// A view was marked for redrawing; the display takes the note at its next refresh.
void ui_note_damage();
bool ui_take_damage();
// The screen changed as a whole (windows came, went or moved): everything is drawn again.
void ui_redraw_all();

// The object that last stopped being current (null when it has gone).
void ui_note_non_current(UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* ui_last_non_current();
// True while a window gives the focus back to the object that last lost it (a refused entry keeps
// the focus): the object that loses the focus then had it only while the entry was tested.
bool ui_focus_returning();
void ui_set_focus_returning(bool returning);
// The object that the last mouse press reached (null when it has gone): a drag belongs to it.
void ui_note_pressed(UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* ui_pressed();

// The display's beep.
void ui_beep();
// Shows one of the kit's own messages through the error reporter; answers true for OK.
bool ui_report_error(const std::string& text, bool ok_cancel = false);
