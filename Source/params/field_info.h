#pragma once
// The field dictionary: one entry per parameter that a form can show, indexed by field number.
// The model looks entries up for prompts, kinds and items; the forms fill in the run-time members
// (prompts, window numbers, items, and the bound object, editor and rule, which the model only
// carries and never follows).

#include <string>

#include "services/field_numbers.h"

class C_PARAM;
class C_FIELD_EDITOR;
class UI_WINDOW_OBJECT;

using FIELD_RULE = int (*)(UI_WINDOW_OBJECT* object, int event, struct C_FIELD_INFO* entry);

struct C_FIELD_INFO {
  const char* name = nullptr;  // without the "WFI_" prefix; null only in the empty entries
  int kind = FIELD_KIND::NONE;
  std::string prompt;          // run time: collected from the window file
  int window_number = 0;       // run time: the window that shows the field
  C_PARAM* edit_item = nullptr;       // the field's item in edit_codeplug
  C_PARAM* reference_item = nullptr;  // the same item in reference_codeplug
  int field_number = 0;
  unsigned flags = 0;
  FIELD_RULE rule = nullptr;
  UI_WINDOW_OBJECT* bound_object = nullptr;  // run time: the form child while its window is open
  C_FIELD_EDITOR* editor = nullptr;
};

constexpr int PSEUDO_FIELD_FIRST = 32000;
constexpr int PSEUDO_FIELD_COUNT = 20;

// The entry of a field number: 0..474 the dictionary, 32000..32019 the pseudo fields, anything
// else the empty entry (kind 0). Never fails.
C_FIELD_INFO& find_field_by_number(int number);

// The dictionary entry whose name is the object name without its "WFI_" prefix; the empty entry
// when the prefix is missing or the name is unknown.
C_FIELD_INFO& find_field_by_name(const std::string& object_name);

// The entries' prompts and window numbers (and the windows' titles) are collected from the window
// file by the windows layer when they are first needed, not when a language starts: whatever
// reads a prompt or a window number asks for them first. A collector set here runs once, at the
// next need; none is set until the windows layer asks for one.
void collect_field_prompts_when_needed(void (*collect)());
void need_field_prompts();
