#pragma once
// The language start: makes one language the running one. It checks the language's three data
// files ("kpvhlp_d.", "kpvumd." and "w_dealer." + code), opens the window file as the kit's
// default storage and builds the main window from it, falling back to English when the
// language's window file is missing, and for this start alone when the terminal cannot show the
// language's characters (its locale has no Chinese); a message says why, and the configuration
// is not touched.

#include <string>

class C_APP_CONTEXT;

// The version text that every language file must carry in the prompt WFP_VERSION of its window
// W_VERSION (the application context's expected_language_version: when empty, no file is
// version-checked).
constexpr const char* PROGRAM_LANGUAGE_VERSION = "D04.01.00";

// The two-letter code of the running language.
extern std::string current_language;

// Answers 1 on success, 0 on failure (its message has been shown). A null code does nothing. The
// code is taken in lower case, as the files are named. The main window is given the context.
int language_start(C_APP_CONTEXT& context, const char* code);
// 1 when the file opens and carries the context's expected version text, else 0 after message 14.
int check_language_file(const C_APP_CONTEXT& context, const std::string& file_name);
void set_kit_language(const std::string& code);
