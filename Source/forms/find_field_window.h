#pragma once
// The find-field window "W_FIND_FIELD": finds a parameter by its prompt and opens the form that
// shows it. Its list holds the prompts of the fields of the network and personality forms that
// open for the loaded data (of sibling forms, the one the menus open; as the prompt collection
// gathered them, in the running language), sorted without regard to case; typing a prompt, or choosing one, and OK (or a double click)
// close the window and open the field's form with the field current, unless the form does not
// fit the radio family, the dialling plan or the kind of the current personality (message 11).
//
// Also here: the comparison of prompts and titles without regard to the case of A to Z (the user
// function "compare_find_field", which the help index sorts its topics with too) and the two
// tables that give the Chinese twin of English prompts.

#include <string>
#include <string_view>
#include <vector>

#include "forms/window.h"
#include "forms/window_variant.h"

class UIW_VT_LIST;

// --- prompts ------------------------------------------------------------------------------------------

constexpr int PROMPT_TABLE_ENTRIES = 99;
// Entry i of the Chinese table (UTF-8) is the translation of entry i of the English one.
extern const char* const english_prompt_table[PROMPT_TABLE_ENTRIES];
extern const char* const chinese_prompt_table[PROMPT_TABLE_ENTRIES];

// Replaces a prompt found (exactly, with case) in the English table by its Chinese twin, in the
// window file's encoding: 1; a prompt not in the table stays as it is: 0.
int prompt_to_chinese(std::string& text);

// Compares two texts of the window file's encoding character by character, the letters A to Z
// without regard to case (a double-byte character never matches a letter): negative when `a`
// comes first, 0 when they are equal, positive otherwise. A text that ends first comes first.
int compare_prompts(std::string_view a, std::string_view b);
// True when the title starts with the text in the order above (an empty text starts every title).
bool prompt_starts_with(std::string_view title, std::string_view text);
// The user function "compare_find_field": the texts of two objects compared as above.
int compare_find_field(UI_WINDOW_OBJECT* a, UI_WINDOW_OBJECT* b);
// Puts "compare_find_field" into the kit's compare table (the window file's lists name it).
void register_find_field_functions();

// --- what the list holds ------------------------------------------------------------------------------

struct FIND_FIELD_ENTRY {
  std::string prompt;  // without its hot-key marks, in the window file's encoding
  int window = 0;      // the number of the window that shows the field
  int field = 0;       // the field's number
};

// The form a field is found on for the data: the network or personality form of the field that
// opens for the data (of sibling forms, the one the menus open), when that form holds the field;
// 0 when no such form does.
int find_field_window(int field, const WINDOW_VARIANT_FACTS& facts);

// The entries of the list, in dictionary order: every scalar field with a prompt that is found on a
// form for the data, with that form, then the pseudo fields. With `chinese`, prompts of the
// English table are shown in Chinese.
std::vector<FIND_FIELD_ENTRY> find_field_entries(bool chinese, const WINDOW_VARIANT_FACTS& facts);

// Why a field's window may not open for the loaded radio: message 11 for the selectable menus and
// the status texts of a radio of family 1, for the five-digit lookup under dialling plan 5, for the
// conventional personality form while a trunked personality is current and for every other form
// while a conventional one is; 0 when it may.
int find_field_refusal(int window, int family, int dialling_plan, bool conventional);

// --- the window ---------------------------------------------------------------------------------------

class C_FORM_HOST;

class C_FIND_FIELD_WINDOW : public C_WINDOW {
 public:
  // Builds the window of that number (20037) from the window file and attaches it, centred; when
  // it cannot be loaded, shows message 11 and stays failed.
  C_FIND_FIELD_WINDOW(int number, C_FORM_HOST& host);
  int Event(const UI_EVENT& event) override;
  // The list's items: choosing one puts its prompt into the text field, a double click opens it.
  int ObjectHook(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) override;

  // OK: the item whose prompt equals the text (without regard to case) opens, the current item
  // when its prompt does, else the first listed; without one, the current item when its prompt
  // starts with the text (the one typing brought up). When none, the list's last item becomes
  // current and the window stays open.
  void Search();

  UIW_VT_LIST* list = nullptr;       // WFI_FIND_VT
  UI_WINDOW_OBJECT* text = nullptr;  // WFI_FIND

 private:
  void Fill() override;
  // The first item that starts with the typed text becomes current (the text stays as typed).
  void Follow();

  C_FORM_HOST& host_;
};

// The item of the list that holds a field.
struct FIND_FIELD_ITEM_INFO {
  int window = 0;
  int field = 0;
};
// The window and field of an item of the list (zeros for any other object).
FIND_FIELD_ITEM_INFO find_field_item_info(const UI_WINDOW_OBJECT* item);
