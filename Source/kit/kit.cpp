#include "kit/kit.h"

#include "kit/data_file.h"

UI_EVENT_MANAGER* ui_event_manager = nullptr;
UI_WINDOW_MANAGER* ui_window_manager = nullptr;
UI_DISPLAY* ui_display = nullptr;

namespace {

std::unique_ptr<C_DATA_FILE> default_storage;
std::string language = "en";

template <typename T, int TYPE>
UI_WINDOW_OBJECT* make_plain(const OBJECT_RECORD&) {
  return new T(TYPE);
}

template <typename T>
UI_WINDOW_OBJECT* make(const OBJECT_RECORD&) {
  return new T();
}

UI_WINDOW_OBJECT* make_check_box(const OBJECT_RECORD&) {
  auto* button = new UIW_BUTTON();
  button->classFlags |= BTF_CHECK_BOX;
  return button;
}

UI_WINDOW_OBJECT* make_window(const OBJECT_RECORD&) { return new UIW_WINDOW(0, 0, 10, 5); }

std::map<int, UI_OBJECT_TABLE_ENTRY> make_object_table() {
  using P = UI_WINDOW_OBJECT;
  return {
      {ID::BUTTON, {"UIW_BUTTON", make<UIW_BUTTON>}},
      {ID::CHECK_BOX, {"UIW_BUTTON", make_check_box}},
      {ID::INTEGER, {"UIW_INTEGER", make_plain<P, ID::INTEGER>}},
      {ID::PROMPT, {"UIW_PROMPT", make_plain<P, ID::PROMPT>}},
      {ID::REAL, {"UIW_REAL", make_plain<P, ID::REAL>}},
      {ID::STRING, {"UIW_STRING", make_plain<P, ID::STRING>}},
      {ID::TIME, {"UIW_TIME", make_plain<P, ID::TIME>}},
      {ID::GROUP, {"UIW_GROUP", make_plain<P, ID::GROUP>}},
      {ID::BIGNUM, {"UIW_BIGNUM", make_plain<P, ID::BIGNUM>}},
      {ID::WINDOW, {"UIW_WINDOW", make_window}},
      {ID::COMBO_BOX, {"UIW_COMBO_BOX", make_plain<P, ID::COMBO_BOX>}},
      {ID::TOOL_BAR, {"UIW_TOOL_BAR", make_plain<P, ID::TOOL_BAR>}},
      {ID::TABLE, {"UIW_TABLE", make_plain<P, ID::TABLE>}},
      {ID::TABLE_RECORD, {"UIW_TABLE_RECORD", make_plain<P, ID::TABLE_RECORD>}},
      {ID::SPIN_CONTROL, {"UIW_SPIN_CONTROL", make_plain<P, ID::SPIN_CONTROL>}},
      {ID::TEXT, {"UIW_TEXT", make_plain<P, ID::TEXT>}},
      {ID::VT_LIST, {"UIW_VT_LIST", make_plain<P, ID::VT_LIST>}},
      {ID::POP_UP_ITEM, {"UIW_POP_UP_ITEM", make<UIW_POP_UP_ITEM>}},
      {ID::POP_UP_MENU, {"UIW_POP_UP_MENU", make_plain<P, ID::POP_UP_MENU>}},
      {ID::PULL_DOWN_MENU, {"UIW_PULL_DOWN_MENU", make_plain<P, ID::PULL_DOWN_MENU>}},
      {ID::PULL_DOWN_ITEM, {"UIW_PULL_DOWN_ITEM", make_plain<P, ID::PULL_DOWN_ITEM>}},
      {ID::TITLE, {"UIW_TITLE", make_plain<P, ID::TITLE>}},
      {ID::BORDER, {"UIW_BORDER", make_plain<P, ID::BORDER>}},
      {ID::SYSTEM_BUTTON, {"UIW_SYSTEM_BUTTON", make_plain<P, ID::SYSTEM_BUTTON>}},
      {ID::MINIMIZE_BUTTON, {"UIW_MINIMIZE_BUTTON", make_plain<P, ID::MINIMIZE_BUTTON>}},
      {ID::MAXIMIZE_BUTTON, {"UIW_MAXIMIZE_BUTTON", make_plain<P, ID::MAXIMIZE_BUTTON>}},
      {ID::SCROLL_BAR, {"UIW_SCROLL_BAR", make_plain<P, ID::SCROLL_BAR>}},
      {ID::ICON, {"UIW_ICON", make_plain<P, ID::ICON>}},
      {ID::TABLE_HEADER, {"UIW_TABLE_HEADER", make_plain<P, ID::TABLE_HEADER>}},
  };
}

}  // namespace

std::map<int, UI_OBJECT_TABLE_ENTRY>& ui_object_table() {
  static std::map<int, UI_OBJECT_TABLE_ENTRY> table = make_object_table();
  return table;
}

std::map<std::string, UI_USER_FUNCTION>& ui_user_table() {
  static std::map<std::string, UI_USER_FUNCTION> table;
  return table;
}

C_DATA_FILE* ui_default_storage() { return default_storage.get(); }

std::unique_ptr<C_DATA_FILE> ui_set_default_storage(std::unique_ptr<C_DATA_FILE> storage) {
  std::unique_ptr<C_DATA_FILE> previous = std::move(default_storage);
  default_storage = std::move(storage);
  return previous;
}

void ui_set_language(const std::string& code) { language = code; }
const std::string& ui_language() { return language; }

bool ui_apply_record(UI_WINDOW_OBJECT& object, const OBJECT_RECORD& r) {
  object.numberID = r.number_id;
  object.stringID = r.string_id;
  object.flags = r.flags;
  object.woFlags = r.wo_flags;
  object.relative = {r.left, r.top, r.right, r.bottom};
  object.helpContext = r.help_context;
  object.woAdvancedFlags = r.wo_advanced_flags;
  object.woStatus = static_cast<std::uint16_t>(r.status & ~WOS_READ_ERROR);
  object.userFunctionName = r.user_function;
  object.compareFunctionName = r.compare_function;
  object.text = r.text;
  object.value = r.value;
  object.extra = r.extra;
  object.classFlags = static_cast<std::uint16_t>(object.classFlags | r.class_flags);
  object.userFunction = nullptr;
  if (!r.user_function.empty()) {
    auto it = ui_user_table().find(r.user_function);
    if (it == ui_user_table().end()) return false;
    object.userFunction = it->second;
  }
  return true;
}

bool ui_build_children(UI_WINDOW_OBJECT& object, const OBJECT_RECORD& record) {
  bool ok = true;
  for (const OBJECT_RECORD& child_record : record.children) {
    auto it = ui_object_table().find(child_record.class_number);
    if (it == ui_object_table().end()) {
      ok = false;
      continue;
    }
    UI_WINDOW_OBJECT* child = it->second.New(child_record);
    if (!ui_apply_record(*child, child_record)) ok = false;
    if (!ui_build_children(*child, child_record)) ok = false;
    object.UI_WINDOW_OBJECT::Add(child);
  }
  return ok;
}
