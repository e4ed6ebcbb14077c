#include "app/main_window.h"

#include <filesystem>

#include "app/config.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/messages.h"
#include "app/startup_window.h"
#include "app/window_table.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"
#include "forms/window.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"

C_MAIN_WINDOW* main_window = nullptr;

namespace {

void remove_menu_item(UI_WINDOW_OBJECT& window, const char* name) {
  UI_WINDOW_OBJECT* item = window.FindChild(name);
  if (!item || !item->Parent()) return;
  item->Parent()->Subtract(item);
  delete item;
}

}  // namespace

C_MAIN_WINDOW::C_MAIN_WINDOW(const std::string& name, const std::string& language) : UIW_WINDOW(name) {
  main_window = this;
  if (window_load_failed(*this)) {
    message_box_format(MSG_MAIN_WINDOW_NOT_LOADED, 0);
    failed = 1;
    return;
  }
  windowMenu = FindChild("WFM_WINDOW");
  personalityMenu = FindChild("WFM_PERSONALITY");
  modelNumber = FindChild("WFD_MODEL_NUMBER");
  serialNumber = FindChild("WFD_SERIAL_NUMBER");
  networkSource = FindChild("WFD_NETWORK_SOURCE");
  personalitySource = FindChild("WFD_PERSONALITY_SOURCE");
  personalityNumber = FindChild("WFD_PERSONALITY_NO");
  optionBoardSource = FindChild("WFD_OPTION_BOARD_SOURCE");
  remove_menu_item(*this, "WFM_HORIZ_SCROLL");
  remove_menu_item(*this, "WFM_VERT_SCROLL");
  if (ui_window_manager) ui_window_manager->Center(this);
  messages_ = std::make_unique<KIT_MESSAGE_TABLE>(ui_default_storage(), "KPV_MSG_TABLE");
  InstallMessageTable();
  current_language = language.substr(0, 2);
  hotKey = 255;
  std::error_code ec;
  const std::string directory = std::filesystem::current_path(ec).string();
  C_CONFIG config(program_directory);
  config.SetDataPath(ec ? std::string() : directory);
}

C_MAIN_WINDOW::~C_MAIN_WINDOW() {
  if (messages_ && current_message_table() == messages_.get()) set_message_table(nullptr);
  if (main_window == this) main_window = nullptr;
}

void C_MAIN_WINDOW::InstallMessageTable() {
  if (messages_ && messages_->Error() == 0) {
    set_message_table(messages_.get());
  } else {
    set_message_table(nullptr);
  }
}

void C_MAIN_WINDOW::TakeOver(C_MAIN_WINDOW& previous) {
  modified = previous.modified;
  if (modelNumber && previous.modelNumber) modelNumber->SetText(previous.modelNumber->Text());
  if (serialNumber && previous.serialNumber) serialNumber->SetText(previous.serialNumber->Text());
}

int C_MAIN_WINDOW::IsKindOpen(int kind) {
  C_WINDOW_TABLE_WALK walk;
  for (WINDOW_ENTRY* row = &walk.First(); row->kind != 0; row = &walk.Next()) {
    if (row->kind == kind && row->open) return 1;
  }
  return 0;
}

int C_MAIN_WINDOW::IsWindowOpen(int number) {
  C_WINDOW_TABLE_WALK walk;
  for (WINDOW_ENTRY* row = &walk.First(); row->kind != 0; row = &walk.Next()) {
    if (row->number == number && row->open) return 1;
  }
  return 0;
}

int C_MAIN_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_EXIT:
      if (ui_event_manager) ui_event_manager->Put(UI_EVENT(L_EXIT_FUNCTION));
      return 0;
    case W_STARTUP:  // About
      C_STARTUP_WINDOW::Open();
      return 0;
    case EVENT_DELETE_OLD_MAIN_WINDOW:
      return 0;  // the replaced window goes with the event that carries it
    default:
      break;
  }
  const int answer = UIW_WINDOW::Event(event);
  // Numbers above OK are commands and window numbers; those whose windows this program does not
  // have yet open nothing.
  if (answer == S_UNKNOWN && event.type > CMD_OK) return 0;
  return answer;
}
