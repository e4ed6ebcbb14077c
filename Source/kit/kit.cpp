/*
 * Holds the state that the kit's objects share across the whole program and reaches it through
 * free functions. An object stored in the window file is built by looking up its class number in
 * the object table and calling the New function found there with the record. The user and compare
 * tables start empty and are filled through the references handed out. The services below may be
 * missing: with no display or error reporter set, the functions here fall back to a default or do
 * nothing.
 */
#include "kit/kit.h"

#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/error_system.h"
#include "kit/event_manager.h"
#include "kit/group.h"
#include "kit/international.h"
#include "kit/menu.h"
#include "kit/number_field.h"
#include "kit/prompt.h"
#include "kit/scroll_bar.h"
#include "kit/spin_control.h"
#include "kit/string_field.h"
#include "kit/table.h"
#include "kit/text.h"
#include "kit/vt_list.h"
#include "kit/window.h"
#include "kit/window_manager.h"

// Plain pointers, null until set from elsewhere; nothing here deletes what they point to.
UI_EVENT_MANAGER* ui_event_manager = nullptr;
UI_WINDOW_MANAGER* ui_window_manager = nullptr;
UI_DISPLAY* ui_display = nullptr;
UI_ERROR_SYSTEM* ui_error_system = nullptr;

namespace {

// Owned here, so a storage still installed when the program ends is destroyed with the other
// statics.
std::unique_ptr<C_DATA_FILE> default_storage;
std::string language = "en";
bool damage_pending = false;
// Handles instead of plain pointers, because the object may be deleted between the note and the
// question; the answer is then null.
UI_OBJECT_HANDLE last_non_current;
UI_OBJECT_HANDLE pressed;
bool focus_returning = false;

// A check box is a UIW_BUTTON with one more class flag, added after the constructor has run.
UI_WINDOW_OBJECT* make_check_box(const OBJECT_RECORD& record) {
  UI_WINDOW_OBJECT* button = ui_new_object<UIW_BUTTON>(record);
  button->classFlags |= BTF_CHECK_BOX;
  return button;
}

// The type is a template argument, so that each instance takes the record alone, as the table's
// New functions do.
template <int TYPE>
UI_WINDOW_OBJECT* make_decoration(const OBJECT_RECORD& record) {
  return ui_new_object<UIW_DECORATION>(record, TYPE);
}

UI_WINDOW_OBJECT* make_window(const OBJECT_RECORD& record) { return ui_new_object<UIW_WINDOW>(record, 0, 0, 10, 5); }

// The class name does not identify an entry: BUTTON and CHECK_BOX both carry "UIW_BUTTON" and
// differ only in their New function.
std::map<int, UI_OBJECT_TABLE_ENTRY> make_object_table() {
  return {
      {ID::BUTTON, {"UIW_BUTTON", ui_new_object<UIW_BUTTON>}},
      {ID::CHECK_BOX, {"UIW_BUTTON", make_check_box}},
      {ID::INTEGER, {"UIW_INTEGER", ui_new_object<UIW_INTEGER>}},
      {ID::PROMPT, {"UIW_PROMPT", ui_new_object<UIW_PROMPT>}},
      {ID::REAL, {"UIW_REAL", ui_new_object<UIW_REAL>}},
      {ID::STRING, {"UIW_STRING", ui_new_object<UIW_STRING>}},
      {ID::TIME, {"UIW_TIME", ui_new_object<UIW_TIME>}},
      {ID::GROUP, {"UIW_GROUP", ui_new_object<UIW_GROUP>}},
      {ID::BIGNUM, {"UIW_BIGNUM", ui_new_object<UIW_BIGNUM>}},
      {ID::WINDOW, {"UIW_WINDOW", make_window}},
      {ID::COMBO_BOX, {"UIW_COMBO_BOX", ui_new_object<UIW_COMBO_BOX>}},
      {ID::TOOL_BAR, {"UIW_TOOL_BAR", ui_new_object<UIW_TOOL_BAR>}},
      {ID::TABLE, {"UIW_TABLE", ui_new_object<UIW_TABLE>}},
      {ID::TABLE_RECORD, {"UIW_TABLE_RECORD", ui_new_object<UIW_TABLE_RECORD>}},
      {ID::SPIN_CONTROL, {"UIW_SPIN_CONTROL", ui_new_object<UIW_SPIN_CONTROL>}},
      {ID::TEXT, {"UIW_TEXT", ui_new_object<UIW_TEXT>}},
      {ID::VT_LIST, {"UIW_VT_LIST", ui_new_object<UIW_VT_LIST>}},
      {ID::POP_UP_ITEM, {"UIW_POP_UP_ITEM", ui_new_object<UIW_POP_UP_ITEM>}},
      {ID::POP_UP_MENU, {"UIW_POP_UP_MENU", ui_new_object<UIW_POP_UP_MENU>}},
      {ID::PULL_DOWN_MENU, {"UIW_PULL_DOWN_MENU", ui_new_object<UIW_PULL_DOWN_MENU>}},
      {ID::PULL_DOWN_ITEM, {"UIW_PULL_DOWN_ITEM", ui_new_object<UIW_PULL_DOWN_ITEM>}},
      {ID::TITLE, {"UIW_TITLE", ui_new_object<UIW_TITLE>}},
      {ID::BORDER, {"UIW_BORDER", make_decoration<ID::BORDER>}},
      {ID::SYSTEM_BUTTON, {"UIW_SYSTEM_BUTTON", make_decoration<ID::SYSTEM_BUTTON>}},
      {ID::MINIMIZE_BUTTON, {"UIW_MINIMIZE_BUTTON", make_decoration<ID::MINIMIZE_BUTTON>}},
      {ID::MAXIMIZE_BUTTON, {"UIW_MAXIMIZE_BUTTON", make_decoration<ID::MAXIMIZE_BUTTON>}},
      {ID::SCROLL_BAR, {"UIW_SCROLL_BAR", ui_new_object<UIW_SCROLL_BAR>}},
      {ID::ICON, {"UIW_ICON", make_decoration<ID::ICON>}},
      {ID::TABLE_HEADER, {"UIW_TABLE_HEADER", ui_new_object<UIW_TABLE_HEADER>}},
  };
}

}  // namespace

// Built at the first call, so it is ready even for code that runs during static initialization.
// Callers get the table itself: a replaced entry counts for every object built afterwards.
std::map<int, UI_OBJECT_TABLE_ENTRY>& ui_object_table() {
  static std::map<int, UI_OBJECT_TABLE_ENTRY> table = make_object_table();
  return table;
}

std::map<std::string, UI_USER_FUNCTION>& ui_user_table() {
  static std::map<std::string, UI_USER_FUNCTION> table;
  return table;
}

std::map<std::string, UI_COMPARE_FUNCTION>& ui_compare_table() {
  static std::map<std::string, UI_COMPARE_FUNCTION> table;
  return table;
}

UI_WINDOW_OBJECT* ui_new_object_of_class(const OBJECT_RECORD& record) {
  auto it = ui_object_table().find(record.class_number);
  // Null both for a number not in the table and for an entry whose New is empty, so callers must
  // test the answer.
  if (it == ui_object_table().end() || !it->second.New) return nullptr;
  return it->second.New(record);
}

C_DATA_FILE* ui_default_storage() { return default_storage.get(); }

// The old storage is moved out before the new one goes in. Pointers taken earlier from
// ui_default_storage() stay valid only while the caller keeps the returned owner.
std::unique_ptr<C_DATA_FILE> ui_set_default_storage(std::unique_ptr<C_DATA_FILE> storage) {
  std::unique_ptr<C_DATA_FILE> previous = std::move(default_storage);
  default_storage = std::move(storage);
  return previous;
}

void ui_set_language(const std::string& code) { language = code; }
const std::string& ui_language() { return language; }

// Every language but "ch" gets the English text, byte for byte and without conversion. If one
// Chinese character has no CP936 form, the whole text falls back to English, never a mixture.
std::string ui_kit_text(const char* english, const char* chinese) {
  if (language != "ch") return english;
  std::string text;
  return ui_utf8_to_cp936(chinese, text) ? text : std::string(english);
}

UI_CELL_GRID& ui_screen_grid() {
  if (ui_display) return ui_display->grid;
  // Made once and kept, so without a display all callers share the same grid. A reference taken
  // from it does not switch over when a display is set later.
  static UI_CELL_GRID fallback(80, 25);
  return fallback;
}

void ui_note_damage() { damage_pending = true; }

// Reading clears the note: three notes before a refresh give one true, and the next call gives
// false.
bool ui_take_damage() {
  const bool pending = damage_pending;
  damage_pending = false;
  return pending;
}

void ui_redraw_all() {
  if (ui_display) ui_display->RedrawAll();
}

void ui_note_non_current(UI_WINDOW_OBJECT* object) { last_non_current = object; }
UI_WINDOW_OBJECT* ui_last_non_current() { return last_non_current; }
bool ui_focus_returning() { return focus_returning; }
void ui_set_focus_returning(bool returning) { focus_returning = returning; }

void ui_note_pressed(UI_WINDOW_OBJECT* object) { pressed = object; }
UI_WINDOW_OBJECT* ui_pressed() { return pressed; }

void ui_beep() {
  if (ui_display) ui_display->Beep();
}

bool ui_report_error(const std::string& text, bool ok_cancel) {
  // Without a reporter the answer is OK, even to a question that offers Cancel, so the caller goes
  // on.
  if (!ui_error_system) return true;
  return ui_error_system->ReportError("", text, ok_cancel);
}
