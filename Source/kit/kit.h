#pragma once
// The kit's global services: the default storage (the window file), the object table (class
// number -> constructor from a stored record), the table of user functions (name -> function),
// the event manager, the window manager and the display in use.

#include <map>
#include <memory>
#include <string>

#include "kit/object_record.h"
#include "kit/window_object.h"

class C_DATA_FILE;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;
class UI_DISPLAY;

// Builds an object of a class from its stored record (children are added by the loader).
using UI_NEW_FUNCTION = UI_WINDOW_OBJECT* (*)(const OBJECT_RECORD& record);

struct UI_OBJECT_TABLE_ENTRY {
  const char* className;
  UI_NEW_FUNCTION New;
};

// The object table in use; the program may replace entries (e.g. the table class).
std::map<int, UI_OBJECT_TABLE_ENTRY>& ui_object_table();
// The user functions that window records may name.
std::map<std::string, UI_USER_FUNCTION>& ui_user_table();

// The default storage: the open window file, owned by the kit. Installing a new one hands the
// previous one back to the caller.
C_DATA_FILE* ui_default_storage();
std::unique_ptr<C_DATA_FILE> ui_set_default_storage(std::unique_ptr<C_DATA_FILE> storage);

extern UI_EVENT_MANAGER* ui_event_manager;
extern UI_WINDOW_MANAGER* ui_window_manager;
extern UI_DISPLAY* ui_display;

// The kit's current language (two letters).
void ui_set_language(const std::string& code);
const std::string& ui_language();

// Fills an object's members from its stored record (header, text, value, flags) and resolves
// its user function. False when the record names a user function the table does not hold.
bool ui_apply_record(UI_WINDOW_OBJECT& object, const OBJECT_RECORD& record);
// Builds the children of a record below the object through the object table. False when a
// class number is not in the table.
bool ui_build_children(UI_WINDOW_OBJECT& object, const OBJECT_RECORD& record);
