#include "app/application.h"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "app/form_host.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/model_views.h"
#include "app/startup_window.h"
#include "app/window_factory.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "platform/directory.h"
#include "params/error_list.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "services/busy.h"
#include "services/config.h"
#include "services/message_numbers.h"
#include "services/messages.h"

std::string data_directory;

void data_directory_gone(const std::string& gone, const std::string& instead) {
  // A directory still there has become one the user may not read.
  const int message = is_directory(gone) ? MSG_DATA_DIRECTORY_UNREADABLE : MSG_DATA_DIRECTORY_GONE;
  message_box(MSG_FILE_ERROR, message, 0, MSG_ARG::SystemText(gone), MSG_ARG::SystemText(instead));
  data_directory = instead;  // last: `gone` may be data_directory itself
}

void tell_config_notices(CONFIG_NOTICES& notices) {
  if (notices.TakeNotStored()) message_box_format(MSG_CONFIG_NOT_STORED, 0);
  const std::string gone = std::exchange(notices.gone_data_path, {});
  // Told only while it is the run's data directory and still lost: once told, the run has left it.
  if (!gone.empty() && gone == data_directory && !directory_readable(gone)) {
    data_directory_gone(gone, notices.data_path_instead);
  }
}

namespace {

// Language files are looked for in the program's directory, then in the directories that the
// user lists in ZINC_PATH (separated by ";" or ":").
std::vector<std::string> language_search_path() {
  std::vector<std::string> path{program_directory};
  if (const char* extra = std::getenv("ZINC_PATH")) {
    std::string part;
    for (const char* c = extra;; ++c) {
      if (*c == ';' || *c == ':' || *c == '\0') {
        if (!part.empty()) path.push_back(part);
        part.clear();
        if (*c == '\0') break;
      } else {
        part.push_back(*c);
      }
    }
  }
  return path;
}

}  // namespace

void show_busy_image(bool busy) {
  if (ui_event_manager) ui_event_manager->DeviceImage(E_MOUSE_DEVICE, busy ? DM_WAIT : DM_VIEW);
}

int confirm_exit() {
  // Changes neither saved nor written would be lost: the question says so, as a read does.
  const int question = main_window && main_window->modified ? MSG_ASK_EXIT_MODIFIED : MSG_ASK_EXIT;
  return message_box(MSG_CAPTION, question, 1) ? L_EXIT : S_CONTINUE;
}

int run_event_loop() {
  int answer = 0;
  do {
    UI_EVENT event;
    if (!ui_event_manager || ui_event_manager->Get(event, true) != 0) return 0;  // the input has ended
    if (event.type == E_SYSTEM && event.raw == WM_MOUSEMOVE && busy_count != 0) {
      ui_event_manager->DeviceImage(E_MOUSE_DEVICE, DM_WAIT);
      continue;
    }
    answer = ui_window_manager ? ui_window_manager->Event(event) : S_NO_OBJECT;
  } while (answer != L_EXIT && answer != S_NO_OBJECT);
  return answer;
}

int application_main(UI_APPLICATION& application, C_APP_CONTEXT& context) {
  application.Start();
  // 1. The error reporter shows every message box from now on.
  auto reporter = std::make_unique<KIT_MESSAGE_PRESENTER>();
  MESSAGE_PRESENTER* previous_presenter = set_message_presenter(reporter.get());
  set_busy_display(show_busy_image);
  // The model refreshes and names windows through the window table.
  C_MODEL_VIEWS views;
  C_MODEL_OBSERVER* previous_observer = set_model_observer(&views);
  // 2. The program's directory.
  program_directory = application.searchPath.size() > 1 ? application.searchPath[1] : std::string(".");
  set_data_search_path(language_search_path());
  // 3. The configuration.
  std::string language, data_path;
  {
    C_CONFIG config(program_directory, context.config_notices);
    config.GetLanguage(language);
    language = language.substr(0, 2);
    config.GetDataPath(data_path);
  }
  // 4. The forms, which the main window opens and whose prompts it collects, then the language
  // start.
  install_forms();
  if (!language_start(context, language.c_str())) {
    set_busy_display(nullptr);
    set_message_presenter(previous_presenter);
    set_model_observer(previous_observer);
    return -1;
  }
  // A damaged configuration was set back to its defaults while it was read.
  if (context.config_notices.repaired) {
    context.config_notices.repaired = false;
    message_box_format(MSG_CONFIG_REPAIRED, 0);
  }
  // The data directory was gone or could not be read, and the file dialogs start in another.
  if (!context.config_notices.gone_data_path.empty()) {
    data_directory_gone(std::exchange(context.config_notices.gone_data_path, {}), data_path);
  }
  // 5. The radio protocol, with no link until a window opens the port.
  auto protocol = std::make_unique<C_RADIO_PROTOCOL>(nullptr, nullptr);
  radio_protocol = protocol.get();
  // 6. The data directory; 7. the start-up window; 8. the event loop.
  data_directory = data_path;
  C_STARTUP_WINDOW::Open();
  run_event_loop();
  // Shutdown, in order: the error reporter, the invalid-field list, the radio link, the window
  // file and the radio protocol; the windows still attached go with the application object.
  set_message_presenter(previous_presenter);
  reporter.reset();
  set_model_observer(previous_observer);
  if (error_list) error_list->Clear();
  close_radio_link();
  busy_reset();
  set_busy_display(nullptr);
  ui_set_default_storage(nullptr);
  radio_protocol = nullptr;
  protocol.reset();
  return 0;
}
