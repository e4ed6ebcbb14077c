#include "app/language.h"

#include <memory>

#include "app/app_context.h"
#include "app/application.h"
#include "app/main_window.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "platform/ascii.h"
#include "platform/terminal_locale.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

std::string current_language;

namespace {

// A language code names files, so only one or two letters are taken as one.
bool valid_code(const std::string& code) {
  if (code.empty() || code.size() > 2) return false;
  for (char c : code) {
    if (!ascii_letter(c)) return false;
  }
  return true;
}

// The version test on an open file: W_VERSION loads and its WFP_VERSION reads the expected text.
bool version_matches(C_DATA_FILE& file, const std::string& expected_language_version) {
  if (expected_language_version.empty()) return true;
  if (file.Error()) return false;
  UIW_WINDOW version("W_VERSION", &file);
  if (version.woStatus & WOS_READ_ERROR) return false;
  const UI_WINDOW_OBJECT* prompt = version.FindChild("WFP_VERSION");
  return prompt && prompt->Text() == expected_language_version;
}

// Tells why the program runs in English although another language is configured: the terminal's
// locale cannot show its characters.
void explain_locale_fallback() {
  const TERMINAL_LOCALE locale = terminal_locale();
  if (locale.Missing()) {
    message_box_format(MSG_LOCALE_NOT_INSTALLED, 0, locale.requested);
  } else {
    message_box_format(MSG_LOCALE_NO_CHINESE, 0, locale.effective, locale.codeset);
  }
}

}  // namespace

void set_kit_language(const std::string& code) { ui_set_language(code); }

int check_language_file(const C_APP_CONTEXT& context, const std::string& file_name) {
  if (context.expected_language_version.empty()) return 1;
  C_DATA_FILE file(file_name);
  if (version_matches(file, context.expected_language_version)) return 1;
  message_box_format(MSG_LANGUAGE_FILE_BAD, 0);
  return 0;
}

int language_start(C_APP_CONTEXT& context, const char* code) {
  if (!code) return 1;
  // The code names files, whose names are in lower case: "EN" and "en" are the same language.
  std::string language = ascii_lower(std::string(code));
  bool fallback = false;
  bool unshown = false;  // the terminal cannot show the language's characters
  for (;;) {
    set_kit_language(language);
    if (!valid_code(language)) {  // no file can carry such a name
      fallback = true;
      language = "en";
      continue;
    }
    if (language != "en" && ui_display && !ui_display->ShowsChinese()) {
      unshown = true;
      language = "en";
      continue;
    }
    if (!check_language_file(context, "kpvhlp_d." + language) || !check_language_file(context, "kpvumd." + language)) {
      return 0;
    }
    // The window file is opened before its version is checked, so that a language whose window
    // file is missing falls back to English instead of failing.
    auto file = std::make_unique<C_DATA_FILE>("w_dealer." + language);
    if (file->Error()) {
      if (language == "en") {
        message_box_format(MSG_LANGUAGE_FILE_BAD, 0);
        return 0;
      }
      fallback = true;
      language = "en";
      continue;
    }
    if (!version_matches(*file, context.expected_language_version)) {
      message_box_format(MSG_LANGUAGE_FILE_BAD, 0);
      return 0;
    }
    // The new window file becomes the default storage; the previous one is kept until the new
    // main window stands, so that a failed switch leaves the running language whole.
    std::unique_ptr<C_DATA_FILE> previous_storage = ui_set_default_storage(std::move(file));
    C_MAIN_WINDOW* previous = main_window;
    auto built = std::make_unique<C_MAIN_WINDOW>("W_MAIN_PELLORIX", language, context);
    if (built->failed) {
      built.reset();
      main_window = previous;
      ui_set_default_storage(std::move(previous_storage));
      if (previous) previous->InstallMessageTable();
      return 0;
    }
    previous_storage.reset();
    // The window manager owns the main window from here on.
    C_MAIN_WINDOW* window = built.release();
    if (unshown) {
      explain_locale_fallback();
    } else if (fallback) {
      message_box_format(MSG_ENGLISH_FALLBACK, 0);
    }
    if (previous && ui_window_manager) {
      const bool maximized = (previous->woStatus & WOS_MAXIMIZED) != 0;
      std::unique_ptr<UI_WINDOW_OBJECT> old = ui_window_manager->Subtract(previous);
      window->relative = previous->relative;
      if (maximized) window->woStatus |= WOS_MAXIMIZED;
      ui_window_manager->Add(window);
      window->TakeOver(*previous);
      // The old window is deleted with the event, once the current event is finished.
      UI_EVENT handover(EVENT_DELETE_OLD_MAIN_WINDOW);
      handover.target = window;
      handover.owned = std::move(old);
      if (ui_event_manager) ui_event_manager->Put(handover);
    } else {
      window->woStatus |= WOS_MAXIMIZED;
      if (ui_window_manager) ui_window_manager->Add(window);
    }
    if (ui_window_manager) {
      ui_window_manager->exitFunction = confirm_exit;
      ui_window_manager->screenID = window;
    }
    return 1;
  }
}
