#pragma once
// The prompt collection: every dictionary field's prompt and window number, every window's title
// and the fields each form holds, read from the window file of the current language. Run at start and after every
// language switch, so that prompts follow the language. Messages that name a field, the
// invalid-field list, the find list and printing use these prompts.

#include <string>

// Collects the prompts and titles from the kit's default storage, reading the windows' stored
// records without building the windows. A window that does not read is skipped: its title stays
// empty and its fields keep an empty prompt.
void load_field_prompts();
// The same, with `then` after it, done when the prompts are first needed (need_field_prompts):
// a language that starts binds the dictionary's items at once and leaves the reading until a
// message, a list or a print names a field or a window.
void load_field_prompts_when_needed(void (*then)() = nullptr);

// The title collected for a window number (empty when the window has none or did not load).
const std::string& collected_window_title(int window_number);
// True when the form of a window number holds the field: a child named "WFI_" and the field's
// name, or a column of one of its tables.
bool collected_window_holds(int window_number, int field);

// A prompt as stored: the text without the colon and blanks that a form puts after it.
std::string bare_prompt(const std::string& text);
