#include "app/radio_transfer_window.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "services/busy.h"
#include "services/error_status.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "services/messages.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/job.h"
#include "kit/kit.h"
#include "kit/vt_list.h"
#include "kit/window_manager.h"
#include "services/cursor.h"
#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"

UI_OBJECT_HANDLE transfer_progress_prompt;

namespace {

constexpr int BAR_LENGTH = 50;
constexpr std::size_t MODEL_COMPARED = 10;

void put_close(UI_WINDOW_OBJECT* window) {
  UI_EVENT close(S_CLOSE);
  close.target = window;
  ui_put_event(close);
}

// Enter or a double click on a choice of the radio dialog reads it, as OK does.
int choice_activated(UI_WINDOW_OBJECT*, UI_EVENT&, int ccode) {
  if (ccode == L_DOUBLE_CLICK) ui_put_event(UI_EVENT(CMD_RADIO_DIALOG_OK));
  return ccode;
}

// The presence test that ends every transfer and every refused start. A radio that does not
// answer it must not replace the reason of the failure the main window is about to show.
void ping_keeping_error() {
  if (!radio_protocol) return;
  const C_ERROR_STATUS kept = error_status;
  radio_protocol->Ping();
  error_status = kept;
}

// The writes that run the checks before a radio write, which ask the radio its codeplug version
// and give the write its level.
bool checked_write(int number) {
  return number == W_RADIO_WRITE_NETWORK || number == W_RADIO_WRITE_PERSONALITY || number == W_RADIO_WRITE_ALL;
}

}  // namespace

// --- the radio dialog -----------------------------------------------------------------------------

C_RADIO_DIALOG::C_RADIO_DIALOG(int number) : C_WINDOW(window_table_name(number)) {
  if (!CheckLoaded()) return;
  dataType_ = FindChild("WFI_DATA_TYPE");
  if (!PartsFound(dataType_)) return;
  for (UI_WINDOW_OBJECT* item = dataType_->First(); item; item = item->Next()) {
    if (item->TypeID() == ID::BUTTON) item->userFunction = choice_activated;
  }
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  window_table_find_by_number(number).open = this;
  hotKey = 255;
}


int C_RADIO_DIALOG::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_CANCEL:
      put_close(this);
      return 0;
    case CMD_RADIO_DIALOG_OK: {
      const UI_WINDOW_OBJECT* item = dataType_->Current();
      if (!item) return 0;
      int command = 0;
      if (item->stringID == "WFP_ALL") command = W_RADIO_READ_ALL;
      if (item->stringID == "WFP_NETWORK") command = W_RADIO_READ_NETWORK;
      if (item->stringID == "WFP_PERSONALITY") command = W_RADIO_READ_PERSONALITY;
      if (command == 0) return 0;
      put_close(this);
      UI_EVENT read(command);
      read.target = main_window;
      ui_put_event(read);
      return 0;
    }
    default:
      return C_WINDOW::Event(event);
  }
}

// --- the transfer window --------------------------------------------------------------------------

C_RADIO_TRANSFER_WINDOW::C_RADIO_TRANSFER_WINDOW(int number, const WRITE_FORMAT& write)
    : C_WINDOW(window_table_name(number)), format(write) {
  if (!CheckLoaded()) return;
  transfer_progress_prompt = nullptr;
  UI_WINDOW_OBJECT* bar = FindChild("WFP_PERCENT_COMPLETE");
  if (!PartsFound(bar)) return;
  if (!open_configured_radio_link()) {
    failed = 1;
    return;
  }
  writing = number >= W_RADIO_WRITE_UNCHECKED ? 1 : 0;
  checked_ = checked_write(number);
  switch (number) {
    case W_RADIO_READ_ALL:
    case W_RADIO_WRITE_UNCHECKED:
      state = 1;
      break;
    case W_RADIO_READ_NETWORK:
    case W_RADIO_WRITE_NETWORK:
      state = 2;
      break;
    case W_RADIO_READ_PERSONALITY:
    case W_RADIO_WRITE_PERSONALITY:
      state = 3;
      break;
    default:
      state = 4;
      break;
  }
  if (!Allowed(number)) failed = 1;
  if (!failed && !RadioReady()) failed = 1;
  if (writing && !failed && !RadioFitsData()) failed = 1;
  if (writing && !failed && state != 2 && C_MAIN_WINDOW::IsKindOpen(WINDOW_KIND::PERSONALITY_FORM) && main_window &&
      main_window->modified && !message_box(MSG_CAPTION, MSG_ASK_FORM_MODIFIED, 1)) {
    failed = 1;
  }
  if (failed) {
    ping_keeping_error();
    return;
  }
  transfer_progress_prompt = bar;
  if (radio_protocol) radio_protocol->SetProgress(transfer_progress);
  image_ = new (std::nothrow) C_RADIO_IMAGE(radio_protocol);
  if (!image_) {
    error_status.Set(ERROR_CATEGORY::MEMORY, 8);
    error_status.Show();
    failed = 1;
    ping_keeping_error();
    return;
  }
  reference_codeplug = edit_codeplug;
  window_table_find_by_number(number).open = this;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
}

std::unique_ptr<C_WINDOW> C_RADIO_TRANSFER_WINDOW::Open(const WINDOW_REQUEST& request) {
  WRITE_FORMAT format = write_format(0);
  if (checked_write(request.number) && !write_pre_check(format)) return nullptr;
  start_decode();
  return std::make_unique<C_RADIO_TRANSFER_WINDOW>(request.number, format);
}

C_RADIO_TRANSFER_WINDOW::~C_RADIO_TRANSFER_WINDOW() {
  if (radio_protocol) radio_protocol->SetProgress(nullptr);
  close_radio_link();
  delete image_;
}

bool C_RADIO_TRANSFER_WINDOW::Allowed(int number) {
  const CODEPLUG_CONTEXT& context = edit_codeplug.context;
  const bool modified = main_window && main_window->modified;
  const bool complete = context.CompleteLoaded() && context.CompleteValid();
  switch (number) {
    case W_RADIO_READ_ALL:
      return !modified || message_box(MSG_CAPTION, MSG_ASK_MODIFIED, 1);
    case W_RADIO_READ_NETWORK:
      if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
        message_box(MSG_CAPTION, MSG_CONVENTIONAL_NO_NETWORK, 0);
        return false;
      }
      if (!complete) {
        message_box(MSG_CAPTION, MSG_LOAD_COMPLETE_FIRST, 0);
        return false;
      }
      return true;
    case W_RADIO_READ_PERSONALITY:
      if (!complete) {
        message_box(MSG_CAPTION, MSG_LOAD_COMPLETE_FIRST, 0);
        return false;
      }
      return !modified || message_box(MSG_CAPTION, MSG_ASK_MODIFIED, 1);
    case W_RADIO_WRITE_UNCHECKED:
    case W_RADIO_WRITE_ALL:
      edit_codeplug.BeforeWrite();
      return true;
    default:
      return true;
  }
}

bool C_RADIO_TRANSFER_WINDOW::RadioReady() {
  switch (radio_ready_state()) {
    case 1:
      message_box_format(MSG_DATA_NOT_VALID, 0);
      return false;
    case 2:
      message_box_format(MSG_NO_REPLY, 0);
      return false;
    default:
      return true;
  }
}

bool C_RADIO_TRANSFER_WINDOW::RadioFitsData() {
  bool refused = false;
  busy_begin();
  char model[16] = {};
  if (!radio_protocol || radio_protocol->ReadModelNumber(model, sizeof model) != 1) {
    busy_end();
    error_status.Show();
    return false;
  }
  busy_end();
  const std::string own = edit_codeplug.header.ModelNumber();
  // Data laid out for the other memory layout than the radio's model would land beside the
  // radio's own header, over it: such a radio is never written.
  if (!keeps_image_of(model_info_find(model), model_info_find(own), format.level)) {
    error_status.Set(ERROR_CATEGORY::RADIO_DATA, RADIO_DATA_OTHER_LAYOUT);
    error_status.Show();
    return false;
  }
  if (own.substr(0, MODEL_COMPARED) != std::string(model).substr(0, MODEL_COMPARED) &&
      !message_box(MSG_CAPTION, MSG_ASK_MODEL_MISMATCH, 1, own, std::string(model))) {
    return false;
  }
  if (!edit_codeplug.context.CompleteLoaded()) return true;
  busy_begin();
  char code[16] = "0000";
  if (radio_protocol->ReadCodeplugVersion(code, sizeof code) != 1) {
    refused = true;
  } else {
    const int stored = edit_codeplug.header.Version() - 11;
    const int radio = radio_version_code(code).major;
    const bool fits = radio == stored ? (radio >= 2 && radio <= 4) : format.level >= 15;
    if (!fits) {
      error_status.Set(ERROR_CATEGORY::RADIO_DATA, RADIO_DATA_VERSION_MISMATCH);
      refused = true;
    }
  }
  busy_end();
  if (refused) error_status.Show();
  return !refused;
}

bool C_RADIO_TRANSFER_WINDOW::RadioTakesWrite() {
  if (!checked_) return true;
  WRITE_VERSION version;
  if (!read_write_version(version)) return false;
  format = choose_write_format(version);
  return true;
}

void C_RADIO_TRANSFER_WINDOW::Finish(int event, long data) {
  put_close(this);
  UI_EVENT result(event, data);
  result.target = main_window;
  ui_put_event(result);
}

void C_RADIO_TRANSFER_WINDOW::Write() {
  if (!edit_codeplug.AllPersonalitiesValid(edit_codeplug.header.Version(), nullptr)) {
    message_box(MSG_CAPTION, MSG_DATA_NOT_VALID, 0);
    Finish(EVENT_WRITE_FAILED, 1);
    return;
  }
  // Once a write has stopped part way the radio's memory stays incomplete until a write gets
  // through, whatever stops the attempts after it.
  bool incomplete = false;
  for (;;) {
    // An attempt that does not get through leaves the data as they were, unmarked by its format,
    // so that the radio of the next attempt is judged, and its format chosen, as the first one's was.
    const int written = image_->WriteToRadio(edit_codeplug, format);
    if (written == RADIO_WRITE::DONE) {
      if (state != 2 && main_window) main_window->modified = 0;
      Finish(EVENT_WRITE_DONE);
      return;
    }
    incomplete = incomplete || written == RADIO_WRITE::INCOMPLETE;
    if (!incomplete) {
      // The write has shown its own message when it recorded no error.
      Finish(EVENT_WRITE_FAILED, error_status.category == 0 ? 1 : 0);
      return;
    }
    const std::string reason =
        error_status.category == 0 ? std::string() : message_text(C_ERROR_STATUS::TextMessage(error_status.code));
    if (!message_box(MSG_CAPTION_WRITE, MSG_WRITE_INCOMPLETE, 1, reason)) {
      Finish(EVENT_WRITE_FAILED, 1);
      return;
    }
    // The port is opened afresh: the cable may have been plugged in again, or the radio
    // switched off and on, or another radio put on the cable. The radio there is asked again as
    // the first attempt asked it, before anything is written into it.
    close_radio_link();
    open_configured_radio_link();
    UIW_WINDOW::Event(UI_EVENT(S_REDISPLAY));
    transfer_progress(0);
    error_status.Clear();
    if (!RadioTakesWrite() || !RadioReady() || !RadioFitsData()) {
      Finish(EVENT_WRITE_FAILED, 1);
      return;
    }
  }
}

void C_RADIO_TRANSFER_WINDOW::Transfer() {
  // The transfer runs as a job without a window: between its blocks (transfer_progress) what only
  // draws runs, the user's input is dropped, and the rest waits for the end of the transfer.
  UI_JOB job;
  UIW_WINDOW::Event(UI_EVENT(S_REDISPLAY));
  transfer_progress(0);
  error_status.Clear();
  if (writing) {
    Write();
  } else {
    const int read = image_->ReadFromRadio(state);
    if (read != RADIO_READ::DONE) {
      // A refused read has told the user why; the others leave their reason in the error status.
      Finish(EVENT_READ_FAILED, read == RADIO_READ::REFUSED || error_status.category == 0 ? 1 : 0);
    } else {
      if ((state == 1 || state == 3) && main_window) main_window->modified = 0;
      if (state == 1) complete_read_from_radio = 1;
      Finish(EVENT_READ_DONE, state);
    }
  }
  ping_keeping_error();
}

int C_RADIO_TRANSFER_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_CURRENT:
      if (!started) {
        started = 1;
        UI_EVENT start(CMD_OK);
        start.target = this;
        ui_put_event(start);
      }
      break;
    case S_INITIALIZE:
      started = 0;
      break;
    case CMD_OK:
      if (image_) Transfer();
      return 0;
    case CMD_CANCEL:
    case L_CANCEL:
      return 0;  // a transfer is not broken off half way
    default:
      break;
  }
  return UIW_WINDOW::Event(event);
}

// --- progress -------------------------------------------------------------------------------------

void transfer_progress(int percent) {
  int bars = percent * BAR_LENGTH / 100;
  if (bars > BAR_LENGTH) bars = BAR_LENGTH;
  if (bars < 0) bars = 0;
  if (transfer_progress_prompt) {
    const std::string bar(static_cast<std::size_t>(bars), '|');
    if (transfer_progress_prompt->Text() != bar) transfer_progress_prompt->SetText(bar);
  }
  // The event manager redraws the screen (and follows a resized terminal) once the job has taken
  // the events waiting.
  if (UI_JOB* job = UI_JOB::Running()) job->TakeEvents();
}
