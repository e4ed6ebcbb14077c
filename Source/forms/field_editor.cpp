#include "forms/field_editor.h"

#include "forms/data_window.h"
#include "forms/field_table.h"
#include "forms/find_field_window.h"
#include "forms/table_widget.h"
#include "forms/window.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "params/button_function_param.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/event_numbers.h"

bool callback_busy = false;
bool window_opening = false;

namespace {

// The form (or other program window) that holds an object.
C_WINDOW* window_of(UI_WINDOW_OBJECT* object) {
  UI_WINDOW_OBJECT* window = object ? object->Window() : nullptr;
  return dynamic_cast<C_WINDOW*>(window);
}

constexpr const char* RANGE_PROMPTS[] = {"WFP_MIN", "WFP_MAX", "WFP_STEP"};

void put(UI_EVENT event) {
  if (ui_event_manager) ui_event_manager->Put(event);
}

void set_selectable(UI_WINDOW_OBJECT* object, bool selectable) {
  if (selectable) {
    object->woFlags = static_cast<std::uint16_t>(object->woFlags & ~WOF_NON_SELECTABLE);
  } else {
    object->woFlags |= WOF_NON_SELECTABLE;
  }
  object->Redisplay();
}

}  // namespace

void C_FIELD_EDITOR::Restore(C_FIELD_INFO& entry, bool commit) {
  if (!entry.edit_item || !entry.reference_item) return;
  if (commit) {
    entry.reference_item->CopyFrom(*entry.edit_item);
  } else {
    entry.edit_item->CopyFrom(*entry.reference_item);
  }
}

void C_FIELD_EDITOR::RequestValidation(const C_FIELD_INFO& entry) {
  // A field that loses the focus to a refused field taking it back had it only while that field
  // was tested: nothing was entered in it, and a refusal of its own would take the focus back in
  // turn, one field after the other without end.
  if (ui_focus_returning()) return;
  post_field_event(entry, EVENT_VALIDATE_FIELD);
}

void C_FIELD_EDITOR::EnableDependent(const C_FIELD_INFO& entry, bool enable) {
  if (entry.flags & FIELD_FLAG::ENABLES_DEPENDENT) {
    enable_field(static_cast<int>(entry.flags & FIELD_FLAG::COLUMN_MASK), enable);
  }
}

void post_field_event(const C_FIELD_INFO& entry, int type) {
  UI_EVENT event(type, entry.field_number);
  event.target = entry.bound_object ? entry.bound_object->Window() : nullptr;
  put(event);
}

void spin_field_changed(const C_FIELD_INFO& entry) { post_field_event(entry, EVENT_SPIN_CHANGED); }

void refuse_focus_loss(const C_FIELD_INFO& entry) {
  post_field_event(entry, EVENT_RELEASE_BUTTON);
  post_field_event(entry, EVENT_RETURN_FOCUS);
}

void note_data_modified(UI_WINDOW_OBJECT* object, const C_FIELD_INFO& entry) {
  if (C_WINDOW* window = window_of(object)) window->NoteModified();
  put(UI_EVENT(EVENT_DATA_MODIFIED));
  // Several fields show one item (a byte in hexadecimal and in binary, an enable box and its
  // timer): a view left stale would store its old value when it loses the focus.
  // The cells of the details window share their list as item, each in its own column: a cell of
  // another column is another value, and showing it again would drop an entry still waiting there
  // to be stored (a click on a check box stores the box before the field left is validated).
  if (!entry.edit_item) return;
  const auto cell = [](const C_FIELD_INFO& info) { return (info.flags & FIELD_FLAG::DETAILS_CELL) != 0; };
  const auto column = [](const C_FIELD_INFO& info) { return info.flags & FIELD_FLAG::COLUMN_MASK; };
  for (int field = 0; field < NO_FIELD; ++field) {
    C_FIELD_INFO& other = find_field_by_number(field);
    if (field == entry.field_number || other.edit_item != entry.edit_item || !other.editor || !other.bound_object) {
      continue;
    }
    if (cell(entry) && cell(other) && column(entry) != column(other)) continue;
    other.editor->Display(other);
  }
}

void enable_field(int field, bool enable) {
  C_FIELD_INFO& entry = find_field_by_number(field);
  if (entry.kind == FIELD_KIND::NONE || !entry.bound_object) return;
  // A field the loaded radio does not have stays disabled whatever enables it: an edit there
  // would not be kept.
  if (enable && !field_is_available(entry)) return;
  if (entry.bound_object->IsNonSelectable() == enable) set_selectable(entry.bound_object, enable);
}

void show_range_prompts(UI_WINDOW_OBJECT* object, const std::string& minimum, const std::string& maximum,
                        const std::string& step) {
  UI_WINDOW_OBJECT* window = object ? object->Window() : nullptr;
  if (!window) return;
  const std::pair<const char*, const std::string*> prompts[] = {
      {RANGE_PROMPTS[0], &minimum}, {RANGE_PROMPTS[1], &maximum}, {RANGE_PROMPTS[2], &step}};
  for (const auto& [id, text] : prompts) {
    if (UI_WINDOW_OBJECT* prompt = window->FindChild(id)) {
      if (prompt->Text() != *text) {
        prompt->SetText(*text);
        prompt->Redisplay();
      }
    }
  }
  // A range without a step shows no step label; a line with no range at all keeps its labels.
  const bool range_without_step = step.empty() && !(minimum.empty() && maximum.empty());
  if (auto* form = dynamic_cast<C_DATA_WINDOW*>(window)) form->ShowStepLabel(!range_without_step);
}

bool outside_range(long value, int minimum, int maximum, int step) {
  return value < minimum || value > maximum || (step > 1 && (value - minimum) % step != 0);
}

C_RANGE_WHILE_TESTED::C_RANGE_WHILE_TESTED(UI_WINDOW_OBJECT* object, int field, const FIELD_RANGE_TEXTS& texts,
                                           bool named, int table, int viewed)
    : object_(object),
      reported_(field, named ? texts.minimum : std::string(), named ? texts.maximum : std::string(),
                named && texts.step_named ? texts.step : std::string(), table, viewed) {
  UI_WINDOW_OBJECT* window = object ? object->Window() : nullptr;
  for (int i = 0; i < 3; ++i) {
    const UI_WINDOW_OBJECT* prompt = window ? window->FindChild(RANGE_PROMPTS[i]) : nullptr;
    if (prompt) shown_[i] = prompt->Text();
  }
  show_range_prompts(object, texts.minimum, texts.maximum, texts.step);
}

C_RANGE_WHILE_TESTED::~C_RANGE_WHILE_TESTED() { show_range_prompts(object_, shown_[0], shown_[1], shown_[2]); }

int item_report_field(const C_FIELD_INFO& entry) {
  const int field = entry.edit_item ? entry.edit_item->GetField() : entry.field_number;
  return field != entry.field_number ? field : -1;
}

C_NAMED_AS_ENTRY::C_NAMED_AS_ENTRY(const C_FIELD_INFO& entry)
    : named_(entry.field_number, std::string(), std::string(), std::string(), -1, item_report_field(entry)) {}

bool field_is_available(const C_FIELD_INFO& entry) {
  const unsigned family_bit = (static_cast<unsigned>(radio_family) << FIELD_FLAG::FAMILY_SHIFT) & FIELD_FLAG::FAMILY_MASK;
  // A field that no record of the document stores cannot be edited either.
  const bool stored = entry.edit_item != nullptr || entry.field_number >= NO_FIELD;
  // A programmable button for which the radio's family has no function refuses every choice.
  if (const auto* button = dynamic_cast<const C_BUTTON_FUNCTION_PARAM*>(entry.edit_item);
      button && !button->FamilyHasButton()) {
    return false;
  }
  return stored && field_level_allowed(entry) && field_mode_allowed(entry) && field_class_allowed(entry) &&
         field_model_allowed(entry) && (entry.flags & family_bit) == 0;
}

bool field_choice_offered(const C_FIELD_INFO& entry, int choice) {
  // A button's choice is the place of its function in the family's list; the facts name functions.
  const auto* button = dynamic_cast<const C_BUTTON_FUNCTION_PARAM*>(entry.edit_item);
  const int code = button ? button->CodeAt(choice) : choice;
  for (const CHOICE_FACT& fact : field_row(entry.field_number).choices) {
    if (code < fact.first_code || code > fact.last_code) continue;
    if (fact.families != 0 && (fact.families & static_cast<unsigned>(radio_family)) == 0) continue;
    switch (fact.when) {
      case CHOICE_FACT::NEVER: return false;
      case CHOICE_FACT::FROM_VERSION: return edit_codeplug.header.Version() >= fact.version;
      case CHOICE_FACT::DOUBLE_BYTE_TEXT:
        return codeplug_version_ge_15_2() && edit_codeplug.header.text_capability.GetValue() != 0;
      case CHOICE_FACT::TWO_PERSONALITIES: return edit_codeplug.PersonalityCount() > 1;
    }
  }
  return true;
}

int field_available(C_FIELD_INFO& entry) {
  if (field_is_available(entry)) return 0;
  if (entry.bound_object && !entry.bound_object->IsNonSelectable()) set_selectable(entry.bound_object, false);
  return 1;
}

int callback(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) {
  if (!object) return 0;
  if (window_opening && ccode == S_NON_CURRENT) return 0;
  const bool guarded = (object->IsViewOnly() && object->TypeID() != ID::TABLE_RECORD) ||
                       (object->TypeID() == ID::BUTTON && !object->IsViewOnly() && !object->IsCheckBox());
  if (guarded) {
    if (callback_busy) return 0;
    callback_busy = true;
  }
  int result = 0;
  for (UI_WINDOW_OBJECT* at = object; at; at = at->Parent()) {
    if (at->TypeID() == ID::WINDOW) {
      if (C_WINDOW* window = dynamic_cast<C_WINDOW*>(at)) window->ObjectHook(object, event, ccode);
      break;
    }
    C_FIELD_INFO& entry = find_field_by_name(at->stringID);
    if (entry.kind == FIELD_KIND::NONE || (entry.flags & FIELD_FLAG::TABLE_COLUMN)) continue;
    // The item's own test decides about the entry and shows its message; the kit's check of the
    // window file's range text is not run as well, so that one entry never shows two messages.
    if (entry.editor) result = entry.editor->Event(object, event, ccode, entry);
    break;
  }
  if (guarded) callback_busy = false;
  return result;
}

void register_form_functions() {
  ui_user_table()["callback"] = callback;
  register_find_field_functions();
  register_table_widget();
}
