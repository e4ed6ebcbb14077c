#include "app/config_window.h"

#include <filesystem>

#include "app/app_context.h"
#include "app/application.h"
#include "app/file_dialogs.h"
#include "services/config.h"
#include "app/language.h"
#include "app/main_window.h"
#include "services/messages.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "kit/commands.h"
#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "platform/ascii.h"
#include "platform/comm.h"
#include "platform/directory.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"

namespace {

constexpr const char* PORT_ITEM = "WFB_COM";
constexpr const char* ITEM_PREFIX = "WFB_";

void make_current(UI_WINDOW_OBJECT* list, const std::string& name) {
  if (!list) return;
  for (UI_WINDOW_OBJECT* item = list->First(); item; item = item->Next()) {
    if (item->stringID == name) {
      list->Add(item);
      list->Redisplay();
      return;
    }
  }
}

// The name of a list's current item behind a prefix; empty when it has none.
std::string current_suffix(const UI_WINDOW_OBJECT* list, const std::string& prefix) {
  const UI_WINDOW_OBJECT* item = list ? list->Current() : nullptr;
  if (!item || item->stringID.rfind(prefix, 0) != 0) return {};
  return item->stringID.substr(prefix.size());
}

void post(int type, const std::string& text = {}, UI_WINDOW_OBJECT* target = nullptr) {
  UI_EVENT event(type);
  event.text = text;
  event.target = target;
  if (ui_event_manager) ui_event_manager->Put(event);
}

}  // namespace

bool language_files_present(const std::string& code) {
  for (const char* stem : {"w_dealer.", "kpvhlp_d.", "kpvumd."}) {
    bool found = false;
    for (const std::string& directory : data_search_path()) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(std::filesystem::path(directory) / (stem + code), ec)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

C_CONFIG_WINDOW::C_CONFIG_WINDOW(int number, C_APP_CONTEXT& app)
    : C_WINDOW(window_table_name(number)), notices_(app.config_notices) {
  if (!CheckLoaded()) return;
  comPort = FindChild("WFI_COMPORT");
  language = FindChild("WFI_LANGUAGE");
  dataPath = FindChild("WFI_DATA_FILE_PATH");
  if (!PartsFound(comPort && language && dataPath)) return;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  hotKey = 255;
}

void C_CONFIG_WINDOW::Fill() {
  C_CONFIG config(program_directory, notices_);
  int port = 0;
  std::string code, path;
  config.GetComPort(port);
  config.GetLanguage(code);
  config.GetDataPath(path);
  tell_config_notices(notices_);
  // Each port shows the device it stands for.
  for (UI_WINDOW_OBJECT* item = comPort->First(); item; item = item->Next()) {
    if (item->stringID.rfind(PORT_ITEM, 0) != 0) continue;
    const int n = std::atoi(item->stringID.c_str() + std::char_traits<char>::length(PORT_ITEM));
    if (n >= 1 && n <= 4) item->SetText("COM" + std::to_string(n) + "  " + comm_device_path(n));
  }
  make_current(comPort, PORT_ITEM + std::to_string(port + 1));
  // Only the languages whose three files are present are offered.
  for (UI_WINDOW_OBJECT* item = language->First(); item;) {
    UI_WINDOW_OBJECT* next = item->Next();
    const std::string name = item->stringID;
    if (name.rfind(ITEM_PREFIX, 0) == 0 && !language_files_present(ascii_lower(name.substr(4)))) {
      language->Subtract(item).reset();
    }
    item = next;
  }
  make_current(language, ITEM_PREFIX + ascii_upper(code));
  dataPath->systemText = true;  // a path as the system names it, in any script
  dataPath->SetText(path);
}

void C_CONFIG_WINDOW::Accept() {
  // The field takes a path longer than the record holds, so that it is told here, never cut.
  std::string path = dataPath->Text();
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  // Stored whole, so that the next start, from wherever, finds the same directory.
  std::error_code ec;
  const std::string start = std::filesystem::current_path(ec).string();
  const std::string whole = ec ? path : absolute_path(path, start);
  // A path the record cannot hold whole would be used for this run and lost at the next start.
  // Each refusal of the path is a file error, and says so in its title.
  if (!C_CONFIG::HoldsPath(whole)) {
    message_box(MSG_FILE_ERROR, MSG_DATA_PATH_TOO_LONG, 0, static_cast<long>(whole.size()),
                static_cast<long>(C_CONFIG::PATH_SIZE - 1));
    return;
  }
  // The directory must be one the file dialogs can open, by the rule they and the start ask: the
  // user may list it and enter it. One that is there is named as one the user may not read.
  if (!directory_readable(path)) {
    if (is_directory(path)) {
      message_box(MSG_FILE_ERROR, MSG_CANNOT_READ_DIRECTORY, 0, MSG_ARG::SystemText(whole));
    } else {
      message_box(MSG_FILE_ERROR, MSG_NO_DATA_DIRECTORY, 0);
    }
    return;
  }
  path = whole;
  post(S_CLOSE, {}, this);
  const int port = std::atoi(current_suffix(comPort, PORT_ITEM).c_str()) - 1;
  const std::string code = ascii_lower(current_suffix(language, ITEM_PREFIX));
  {
    C_CONFIG config(program_directory, notices_);
    close_radio_link();  // opened again on the new port when next needed
    if (port >= 0 && port <= 3) config.SetComPort(port);
    std::string stored;
    config.GetLanguage(stored);
    // A language other than the stored one or the one running (after a fall-back to English they
    // differ) is switched to.
    if (!code.empty() && (stored != code || current_language != code)) post(EVENT_LANGUAGE_CHANGED, code, main_window);
    config.SetDataPath(path);
  }
  data_directory = path;
  tell_config_notices(notices_);
}

int C_CONFIG_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
      Accept();
      return 0;
    case CMD_CANCEL:
      post(S_CLOSE, {}, this);
      return 0;
    default:
      return C_WINDOW::Event(event);
  }
}
