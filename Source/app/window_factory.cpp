#include "app/window_factory.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/app_context.h"
#include "app/application.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/window_table.h"
#include "forms/field_editor.h"
#include "forms/window.h"
#include "forms/window_variant.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "platform/comm.h"
#include "services/config.h"
#include "services/messages.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "records/codeplug.h"
#include "services/command_numbers.h"
#include "services/message_numbers.h"

namespace {

// The windows the forms layer makes (through the form maker).
bool made_by_forms(int kind) { return is_form_kind(kind) || kind == WINDOW_KIND::ROW_DETAILS; }

}  // namespace

int C_MAIN_WINDOW::OpenWindow(int number) {
  // "Save in new format..." is the save dialog with the newer format chosen.
  const bool newer_format = number == CMD_SAVE_NEW_FORMAT;
  if (newer_format) number = W_FILE_SAVE;
  const int n = window_variant(number, window_variant_facts());
  if (n == 0) return number;
  if (n == W_MPT_NETWORK_SPECIFIC || n == W_MPT_NETWORK_SPECIFIC_4) {
    // The personality forms that show the network identity close first.
    for (int w : {W_MPT_PERSONALITY_DATA, W_ANN_PERSONALITY_DATA, W_MPT_PERSONALITY_DATA_MPT1327, W_OWN_GROUP_NUMBERS,
                  W_ANNOUNCE_GRP_NUMBER, W_ANNOUNCE_GRP_NUMBER_MPT1327, W_ANNOUNCE_GRP_NUMBER_PHASE2,
                  W_OWN_GROUP_NUMBERS_MPT1327, W_ANN_OWN_GROUP_NUMBERS}) {
      CloseChildWindow(window_table_name(w));
    }
  } else if (n == W_CONTROL_CHAN_GRP) {
    CloseChildWindow(window_table_name(W_CONTROL_CHANNEL_LIST));
  }
  WINDOW_ENTRY& row = window_table_find_by_number(n);
  if (!row.name || window_never_opens(context_, n)) return n;
  if (row.open) {
    if (row.open->Parent() == this) {
      Add(row.open);
      if (row.open->woStatus & WOS_MINIMIZED) row.open->Event(UI_EVENT(S_RESTORE));
    } else if (ui_window_manager) {
      ui_window_manager->Add(row.open);
    }
    return n;
  }
  if (!row.construct) return n;
  std::unique_ptr<C_WINDOW> window = row.construct({context_, this, n, newer_format});
  if (!window) return n;
  if (window->failed) {
    // Taken back from whatever holds it (its parent or the window manager), and deleted here.
    if (window->Parent()) window->Parent()->Subtract(window.get()).release();
    if (ui_window_manager) ui_window_manager->Subtract(window.get()).release();
    return n;
  }
  // From here the window is the kit's: a dialog stands in the window manager, a child window in
  // this window, and each is deleted when it closes.
  C_WINDOW* opened = window.release();
  if (is_form_kind(row.kind)) {
    // The fields of the new form ignore the focus they lose while it is attached.
    window_opening = true;
    AttachForm(opened);
    window_opening = false;
    if (opened->Parent() == this) {
      row.open = opened;
      ListForm(opened, n);
      UpdateMenus(0);
    }
  }
  return n;
}

bool window_never_opens(const C_APP_CONTEXT& context, int number) {
  return number == CMD_PRESENTATION ||
         (!context.form_maker && made_by_forms(window_table_find_by_number(number).kind));
}

void show_port_failure(int index, int error) {
  const std::string port = "COM" + std::to_string(index + 1) + " (" + comm_device_path(index + 1) + ")";
  if (error == 0) {
    message_box_format(MSG_PORT_NOT_OPENED, 0, MSG_ARG::SystemText(port));
  } else {
    message_box_format(error == EACCES || error == EPERM ? MSG_PORT_DENIED : MSG_PORT_FAILED, 0,
                       MSG_ARG::SystemText(port), MSG_ARG::SystemText(std::strerror(error)));
  }
}

namespace {

bool link_on_port(int index) {
  return radio_link && radio_link->GetPort() && radio_link->GetPort()->port_index == index;
}

}  // namespace

int open_radio_link(int index) {
  int opened = 0;
  if (index >= 0 && index <= 3) {
    auto link = std::make_unique<C_SERIAL_LINK>(index, 9600);
    if (link->TakeStatus() & C_PORT_LINK::PORT_FAILED) {
      show_port_failure(index, link->OpenError());
    } else {
      if (radio_protocol) radio_protocol->SetLink(nullptr);
      delete radio_link;
      radio_link = link.release();
      opened = 1;
    }
  }
  if (radio_protocol) radio_protocol->SetLink(radio_link);
  return opened;
}

int open_configured_radio_link() {
  int port = 0;
  // Only read: a repaired record is told at the program's start; a data directory found gone is
  // told here when it is the run's.
  CONFIG_NOTICES notices;
  {
    C_CONFIG config(program_directory, notices);
    config.GetComPort(port);
  }
  tell_config_notices(notices);
  // The port may be open already: setting it in the configuration window opens it.
  if (link_on_port(port)) {
    if (radio_protocol) radio_protocol->SetLink(radio_link);
    return 1;
  }
  if (port >= 0 && port <= 3) return open_radio_link(port);  // a port that did not open has said why
  message_box_format(MSG_NO_LINK, 0);
  return 0;
}

void close_radio_link() {
  if (radio_protocol) radio_protocol->SetLink(nullptr);
  delete radio_link;
  radio_link = nullptr;
}

bool read_write_version(WRITE_VERSION& version) {
  version = {};
  if (radio_protocol && radio_protocol->ReadCodeplugVersion(version.data(), version.size()) == 1) return true;
  message_box_format(MSG_NO_REPLY, 0);
  return false;
}

WRITE_FORMAT choose_write_format(const WRITE_VERSION& version) {
  const RADIO_VERSION_CODE code = radio_version_code(version.data());
  return write_format(code.major == 4 && code.minor < 2 && message_box(MSG_CAPTION, MSG_ASK_NEWER_FORMAT, 1) ? 1 : 0);
}

int write_pre_check(WRITE_FORMAT& format) {
  if (!open_configured_radio_link()) return 0;
  WRITE_VERSION version;
  const bool answered = read_write_version(version);
  close_radio_link();
  if (!answered) return 0;
  const WRITE_FORMAT chosen = choose_write_format(version);
  const CODEPLUG_CONTEXT& context = edit_codeplug.context;
  if (!context.NetworkLoaded() || !context.PersonalityLoaded()) {
    message_box_format(MSG_NOTHING_LOADED, 0);
    return 0;
  }
  if (space_used(edit_codeplug, chosen) >= RADIO_IMAGE_CAPACITY) {
    message_box_format(MSG_IMAGE_TOO_LARGE, 0);
    return 0;
  }
  if (!step_button_check()) return 0;
  if (!message_box(MSG_CAPTION, MSG_ASK_WRITE, 1)) return 0;
  format = chosen;
  return 1;
}

int step_button_check() {
  return edit_codeplug.directory.radio_wide.mobile_parameters.programmable_buttons.CountCode1() != 0 ||
         edit_codeplug.PersonalityCount() <= 1 || message_box_format(MSG_ASK_NO_BUTTON, 1);
}
