#include "app/print_window.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/app_context.h"
#include "app/application.h"
#include "app/file_dialogs.h"
#include "app/language.h"
#include "app/print_rules.h"
#include "app/window_table.h"
#include "forms/field_dictionary.h"
#include "forms/field_format.h"
#include "forms/field_prompts.h"
#include "forms/help_window.h"
#include "forms/table_editor.h"
#include "forms/window_variant.h"
#include "kit/commands.h"
#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/job.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "params/param.h"
#include "params/table_param.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "records/codeplug.h"
#include "services/event_numbers.h"
#include "services/field_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

namespace {

constexpr const char* SECTION_ITEM = "WFB_";
// The file name the print window offers: a file in the data directory.
constexpr const char* DEFAULT_PRINT_FILE = "kpvprint.txt";

void put(UI_EVENT event) {
  if (ui_event_manager) ui_event_manager->Put(std::move(event));
}

void put_close(UI_WINDOW_OBJECT* window) {
  UI_EVENT close(S_CLOSE);
  close.target = window;
  put(close);
}

// The section list and the to-file box tell their window when they change.
int print_choice_changed(UI_WINDOW_OBJECT* object, UI_EVENT&, int ccode) {
  for (UI_WINDOW_OBJECT* at = object; at; at = at->Parent()) {
    if (auto* window = dynamic_cast<C_PRINT_START_WINDOW*>(at)) {
      window->Follow();
      break;
    }
  }
  return ccode;
}

// The section of an item of the section list ("WFB_n"), -1 for another object.
int section_of_item(const UI_WINDOW_OBJECT* item) {
  if (!item || item->stringID.rfind(SECTION_ITEM, 0) != 0) return -1;
  return std::atoi(item->stringID.c_str() + std::strlen(SECTION_ITEM));
}

// The network forms show the network part of the current personality: a conventional one has
// none (as a network file cannot be saved from it).
bool section_of_current_personality(int section) {
  return section != PRINT_SECTION::NETWORK || edit_codeplug.current_kind != C_PERSONALITY::KIND_CONVENTIONAL;
}

// The text of a section item, as the progress window names what it prints.
std::string section_name(int section) {
  C_WINDOW window(window_table_name(W_PRINT_START));
  if (window_load_failed(window)) return {};
  UI_WINDOW_OBJECT* list = window.FindChild("WFI_SECTION_PRN");
  UI_WINDOW_OBJECT* item = list ? list->FindChild(SECTION_ITEM + std::to_string(section)) : nullptr;
  return item ? item->Text() : std::string();
}

// The value text of a field of a form, by its kind; false when nothing is printed for it.
bool field_value_text(C_FIELD_INFO& entry, UI_WINDOW_OBJECT* copy, std::string& text) {
  switch (entry.kind) {
    case FIELD_KIND::INTEGER: return format_int_field(entry, text);
    case FIELD_KIND::TEXT: return format_string_field(entry, text);
    case FIELD_KIND::FREQUENCY: return format_frequency_field(entry, text);
    case FIELD_KIND::CHECK_BOX: return format_check_box_field(entry, text);
    case FIELD_KIND::RADIO_GROUP: return format_radio_group_field(entry, copy, text);
    case FIELD_KIND::CHOICE: return format_choice_field(entry, copy, text);
    case FIELD_KIND::TIME: return format_time_field(entry, text);
    case FIELD_KIND::BINARY: return format_digits_field(entry, 2, text);
    case FIELD_KIND::HEX: return format_digits_field(entry, 16, text);
    case FIELD_KIND::COMPUTED: return format_computed_field(entry, text);
    case FIELD_KIND::FIXED_POINT: return format_fixed_point_field(entry, text);
    case FIELD_KIND::PAIRED: return format_paired_field(entry, copy, text);
    default: return false;
  }
}

// The value text of a cell of the conventional channel list's row r.
bool row_value_text(C_FIELD_INFO& entry, UI_WINDOW_OBJECT* copy, int r, std::string& text) {
  switch (entry.kind) {
    case FIELD_KIND::INTEGER: return format_row_int_field(entry, r, text);
    case FIELD_KIND::FREQUENCY: return format_row_frequency_field(entry, r, text);
    case FIELD_KIND::CHECK_BOX: return format_row_check_box_field(entry, r, text);
    case FIELD_KIND::CHOICE: return format_row_choice_field(entry, copy, r, text);
    default: return false;
  }
}

// A network or personality form that holds a field of the other kind of personality than the
// current one is a form of that kind, which the menus do not offer now: it is not printed. The
// print-only sheets gather fields from all over the data and print those the current personality
// has (a conventional one has no network band, but the radio's identity and power still print).
bool form_of_current_kind(UI_WINDOW_OBJECT* copy) {
  C_CHILD_ITERATOR walk(copy);
  for (UI_WINDOW_OBJECT* child = walk.First(); child; child = walk.Next()) {
    const C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind != FIELD_KIND::NONE && !field_mode_allowed(entry)) return false;
  }
  return true;
}

int conventional_rows() {
  const C_FIELD_INFO& table = find_field_by_number(FIELD::CONVENTIONAL_PERSONALITIES);
  if (!field_mode_allowed(table)) return 0;
  auto* rows = dynamic_cast<C_TABLE_PARAM*>(table.edit_item);
  return rows ? rows->GetRowCount() : 0;
}

// The spooler's reason within a message that ends its sentence: without its own full stop, in the
// window file's encoding.
std::string reason_text(std::string reason) {
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  return ui_system_to_window_text(reason);
}

}  // namespace

// --- the file -------------------------------------------------------------------------------------

std::string print_file_path(const std::string& name) {
  if (name.empty() || name.front() == '/') return name;
  return (std::filesystem::path(data_directory.empty() ? "." : data_directory) / name).string();
}

std::string print_file_problem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(path);
  const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (path.empty()) return std::strerror(ENOENT);
  if (file.filename().empty()) return std::strerror(EISDIR);
  if (!fs::is_directory(directory, ec)) return std::strerror(ENOENT);
  if (::access(directory.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return std::strerror(EISDIR);
    if (!fs::is_regular_file(status)) return std::strerror(EINVAL);
    if (::access(file.c_str(), W_OK) != 0) return std::strerror(errno);
  }
  return {};
}

// --- the print window -----------------------------------------------------------------------------

C_PRINT_START_WINDOW::C_PRINT_START_WINDOW(int number, C_APP_CONTEXT& app)
    : C_WINDOW(window_table_name(number)), app_(app) {
  if (!CheckLoaded()) return;
  sectionList = FindChild("WFI_SECTION_PRN");
  toFileBox = FindChild("WFI_PRN_TO_FILE_ENABLE");
  fileName = FindChild("WFI_PRN_FILENAME");
  header = FindChild("WFI_HEADER");
  if (!PartsFound(sectionList && toFileBox && fileName && header)) return;
  // The printer is always the default one: a port choice has no place here.
  for (const char* id : {"WFI_PRINTER_PORT", "WFP_PRINTER_PORT"}) {
    if (UI_WINDOW_OBJECT* port = FindChild(id)) port->Parent()->Subtract(port).reset();
  }
  // A radio of family 64 has no programmable-button forms.
  const std::vector<int> offered = print_sections_offered(window_variant_facts().family);
  for (UI_WINDOW_OBJECT* item = sectionList->First(); item;) {
    UI_WINDOW_OBJECT* next = item->Next();
    const int section = section_of_item(item);
    if (section >= 0 && std::find(offered.begin(), offered.end(), section) == offered.end()) {
      sectionList->Subtract(item).reset();
    }
    item = next;
  }
  // The window starts on a section that the current personality has.
  start_on_offered(*sectionList, [](const UI_WINDOW_OBJECT& item) {
    const int section = section_of_item(&item);
    return section >= 0 && section_of_current_personality(section);
  });
  // The file's name is the system's: typed, shown and written byte for byte, in any script.
  fileName->systemText = true;
  sectionList->userFunction = print_choice_changed;
  toFileBox->userFunction = print_choice_changed;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  window_table_find_by_number(number).open = this;
  hotKey = 255;
}

void C_PRINT_START_WINDOW::Fill() {
  // Where the last print of the run went, else the printer, with a file in the data directory.
  fileName->SetText(app_.print_file_name.empty() ? std::string(DEFAULT_PRINT_FILE) : app_.print_file_name);
  if (app_.print_to_file) toFileBox->woStatus |= WOS_SELECTED;
  Follow();
}

int C_PRINT_START_WINDOW::Section() const { return section_of_item(sectionList ? sectionList->Current() : nullptr); }

void C_PRINT_START_WINDOW::Follow() {
  if (!toFileBox) return;
  const bool to_file = (toFileBox->woStatus & WOS_SELECTED) != 0;
  SetSelectable(fileName, to_file);
  const int section = Section();
  if (section == followedSection_) return;
  followedSection_ = section;
  if (section == PRINT_SECTION::MANUAL) {
    header->SetText(std::string());
    SetSelectable(header, false);
  } else {
    SetSelectable(header, true);
  }
}

void C_PRINT_START_WINDOW::Accept() {
  Follow();
  PRINT_REQUEST request;
  request.section = Section();
  if (request.section < 0) return;
  // The user may choose another section.
  if (!section_of_current_personality(request.section)) {
    message_box(MSG_CAPTION, MSG_CONVENTIONAL_NO_NETWORK, 0);
    return;
  }
  if (request.section == PRINT_SECTION::PRINT_FORMS && !message_box_format(MSG_ASK_PRINT_ONLY, 1)) return;
  request.toFile = (toFileBox->woStatus & WOS_SELECTED) != 0;
  if (request.toFile) {
    request.fileName = print_file_path(fileName->Text());
    if (!path_fits(request.fileName)) return;
    // A file of that name (the codeplug file the data came from, say) is replaced only when the
    // user says so, as Save asks; otherwise the window stays open for another name.
    if (is_file(request.fileName) && !C_FILE_DIALOG::Ask(MSG_ASK_OVERWRITE)) return;
  }
  app_.print_to_file = request.toFile;
  app_.print_file_name = fileName->Text();
  request.header = header->Text();
  put_close(this);
  auto progress = std::make_unique<C_PRINT_PROGRESS_WINDOW>(request, app_);
  if (progress->failed) return;
  UI_EVENT add(EVENT_ADD_WINDOW);
  add.object = progress.release();
  put(add);
}

int C_PRINT_START_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
      Accept();
      return 0;
    case CMD_CANCEL:
      put_close(this);
      return 0;
    default: {
      const int answer = C_WINDOW::Event(event);
      Follow();
      return answer;
    }
  }
}

// --- the pieces of a section ----------------------------------------------------------------------

C_SECTION_PRINT::C_SECTION_PRINT(int section, C_PRINT_OUTPUT& output) : section_(section), output_(output) {}

C_SECTION_PRINT::~C_SECTION_PRINT() = default;

bool C_SECTION_PRINT::Open(std::string& missing) {
  if (section_ != PRINT_SECTION::MANUAL) return true;
  const std::string name = "kpvumd." + current_language;
  manualName_ = name;
  manual_ = std::make_unique<C_DATA_FILE>(name);
  std::uint32_t directory = 0;
  std::vector<DATA_DIRECTORY_ENTRY> entries;
  if (manual_->Error() || manual_->ChDir(HELP_DIRECTORY) != 0 || !manual_->ResolvePath(HELP_DIRECTORY, directory) ||
      !manual_->ReadDirectory(directory, entries)) {
    manual_.reset();
    missing = name;
    return false;
  }
  // The topics as they are now: what runs between two of them cannot move the walk.
  for (const DATA_DIRECTORY_ENTRY& entry : entries) {
    if (entry.name != "." && entry.name != "..") topics_.push_back(entry);
  }
  return true;
}

bool C_SECTION_PRINT::Next() { return section_ == PRINT_SECTION::MANUAL ? NextTopic() : NextForm(); }

bool C_SECTION_PRINT::NextTopic() {
  if (!manual_ || topic_ >= topics_.size()) return false;
  HELP_TOPIC topic;
  if (!read_help_topic(*manual_, topics_[topic_++], topic, true)) {
    unreadable_ = manualName_;
    return false;
  }
  pieceTitle_ = topic.title;
  output_.NewLine();
  output_.PrintWrapped(topic.body);
  return true;
}

bool C_SECTION_PRINT::NextForm() {
  need_field_prompts();
  const WINDOW_VARIANT_FACTS facts = window_variant_facts();
  for (;;) {
    if (detailsRow_ >= 0) {
      const WINDOW_ENTRY& details = window_table_row(row_ - 1);
      if (detailsRow_ < conventional_rows()) {
        PrintDetailsRow(details, detailsRow_++);
        return unreadable_.empty();
      }
      detailsRow_ = -1;
    }
    if (row_ >= WINDOW_TABLE_ROWS) return false;
    const WINDOW_ENTRY& row = window_table_row(row_++);
    if (row.kind == 0) return false;
    if (print_section_of_row(row.number, row.kind, facts) != section_ || !row.name) continue;
    if (row.number == W_CONV_PERSONALITY_DETAILS) {
      detailsRow_ = 0;
      continue;
    }
    if (section_ == PRINT_SECTION::BUTTONS) RefreshButtonPrompts(row);
    PrintWindow(row);
    return unreadable_.empty();
  }
}

void C_SECTION_PRINT::PrintTitle(const std::string& title) {
  pieceTitle_ = title;
  output_.NewLine();
  output_.PrintField(message_text(MSG_PRINT_WINDOW), title);
  output_.NewLine();
  output_.PrintField(message_text(MSG_PRINT_FIELD), message_text(MSG_PRINT_VALUE));
}

bool C_SECTION_PRINT::Loaded(const C_PRINT_FORM_WINDOW& copy) {
  if (!window_load_failed(copy)) return true;
  const C_DATA_FILE* storage = ui_default_storage();
  unreadable_ = storage ? path_name(storage->Path()) : std::string("?");
  return false;
}

void C_SECTION_PRINT::PrintWindow(const WINDOW_ENTRY& row) {
  C_PRINT_FORM_WINDOW copy(row.name);
  if (!Loaded(copy) || (section_ != PRINT_SECTION::PRINT_FORMS && !form_of_current_kind(&copy))) return;
  PrintTitle(copy.Title());
  C_CHILD_ITERATOR walk(&copy);
  for (UI_WINDOW_OBJECT* child = walk.First(); child; child = walk.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE || !field_level_allowed(entry) || !field_mode_allowed(entry)) continue;
    if (entry.kind == FIELD_KIND::TABLE) {
      if (entry.field_number == FIELD::CONVENTIONAL_PERSONALITIES) continue;  // printed by its details
      for (const TABLE_PRINT_LINE& line : format_table_field(entry, &copy)) {
        switch (line.kind) {
          case TABLE_PRINT_LINE::FIELD: output_.PrintField(line.label, line.text); break;
          case TABLE_PRINT_LINE::TEXT: output_.PrintLine(line.text); break;
          case TABLE_PRINT_LINE::NEW_LINE: output_.NewLine(); break;
        }
      }
      continue;
    }
    std::string text;
    if (field_value_text(entry, &copy, text) && !text.empty()) output_.PrintField(entry.prompt, text);
  }
}

void C_SECTION_PRINT::PrintDetailsRow(const WINDOW_ENTRY& row, int r) {
  C_PRINT_FORM_WINDOW copy(row.name);
  if (!Loaded(copy)) return;
  PrintTitle(copy.Title());
  output_.PrintLine(format_message(message_text(MSG_PRINT_ROW), {MSG_ARG(r)}));
  C_CHILD_ITERATOR walk(&copy);
  for (UI_WINDOW_OBJECT* child = walk.First(); child; child = walk.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE || !field_level_allowed(entry)) continue;
    std::string text;
    if (row_value_text(entry, &copy, r, text) && !text.empty()) output_.PrintField(entry.prompt, text);
  }
}

void C_SECTION_PRINT::RefreshButtonPrompts(const WINDOW_ENTRY& row) {
  C_PRINT_FORM_WINDOW copy(row.name);
  if (window_load_failed(copy)) return;
  C_CHILD_ITERATOR walk(&copy);
  for (UI_WINDOW_OBJECT* child = walk.First(); child; child = walk.Next()) {
    const std::string& id = child->stringID;
    if (id.size() < 3 || id[2] != 'I') continue;
    C_FIELD_INFO& entry = find_field_by_name(id);
    std::string prompt_id = id;
    prompt_id[2] = 'P';
    UI_WINDOW_OBJECT* prompt = copy.FindChild(prompt_id);
    if (entry.kind != FIELD_KIND::NONE && prompt) entry.prompt = bare_prompt(prompt->Text());
  }
}

void C_SECTION_PRINT::PrintHeading(const std::string& header) {
  if (section_ == PRINT_SECTION::MANUAL) return;
  output_.PrintLine(message_text(MSG_PRINT_HEADING));
  output_.PrintWrapped(header);
}

bool print_section_text(int section, const std::string& header, std::string& text) {
  C_PRINT_OUTPUT output;
  C_SECTION_PRINT pieces(section, output);
  std::string missing;
  if (!pieces.Open(missing)) return false;
  pieces.PrintHeading(header);
  while (pieces.Next()) {
  }
  text = output.Text();
  return pieces.Unreadable().empty();
}

// --- the progress window --------------------------------------------------------------------------

C_PRINT_PROGRESS_WINDOW::C_PRINT_PROGRESS_WINDOW(const PRINT_REQUEST& request, C_APP_CONTEXT& app)
    : C_WINDOW("W_PRINT_PROGRESS"), request_(request), app_(app), pieces_(request.section, output_) {
  CheckLoaded();
  failed = 0;  // printing does without its window
  if (UI_WINDOW_OBJECT* section = FindChild("WFP_PRINT_SECTION")) section->SetText(section_name(request.section));
  piecePrompt_ = FindChild("WFP_PRINT_PIECE");
  std::string missing;
  if (!pieces_.Open(missing)) {
    message_box_format(MSG_MANUAL_NOT_OPENED, 0, MSG_ARG::SystemText(missing));
    failed = 1;
    return;
  }
  if (request_.toFile) {
    const std::string problem = print_file_problem(request_.fileName);
    if (!problem.empty()) {
      message_box_format(MSG_PRINT_FILE_NOT_OPENED, 0, MSG_ARG::SystemText(request_.fileName),
                         MSG_ARG::SystemText(problem));
      failed = 1;
      return;
    }
  }
}

C_PRINT_PROGRESS_WINDOW::~C_PRINT_PROGRESS_WINDOW() {
  if (job_) job_->Cancel();  // a job not finished prints nothing
}

int C_PRINT_PROGRESS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_CURRENT:
      if (!started_) {
        started_ = true;
        UI_EVENT start(EVENT_START_PRINT);
        start.target = this;
        put(start);
      }
      break;
    case EVENT_START_PRINT:
      Print();
      return 0;
    case CMD_CANCEL:
    case L_CANCEL:
      cancelled_ = true;
      if (running_) running_->Cancel();
      return 0;
    default:
      break;
  }
  return C_WINDOW::Event(event);
}

bool C_PRINT_PROGRESS_WINDOW::Exchange(UI_JOB& job, int seconds, std::function<bool(std::string& reason)> exchange) {
  struct RESULT {
    bool done = false;
    std::string reason;
  };
  auto result = std::make_shared<RESULT>();
  // The spooler's library bounds its waits itself; the second more covers what it cannot bound
  // (a host name looked up).
  const UI_JOB::WAIT waited =
      job.Wait([result, exchange = std::move(exchange)] { result->done = exchange(result->reason); }, std::chrono::seconds(seconds + 1));
  if (waited == UI_JOB::LATE) refusal_ = spooler_no_answer(seconds);
  if (waited != UI_JOB::ANSWERED) return false;
  if (!result->done) refusal_ = result->reason;
  return result->done;
}

bool C_PRINT_PROGRESS_WINDOW::StartJob(UI_JOB& job) {
  PRINTER& spooler = *app_.printer;
  auto destination = std::make_shared<PRINTER::DESTINATION>();
  const bool found = Exchange(job, SPOOLER_ANSWER_SECONDS, [&spooler, destination](std::string& reason) {
    *destination = spooler.DefaultDestination();
    reason = destination->reason;
    return !destination->name.empty();
  });
  if (!found) return false;
  destination_ = destination->name;
  output_ = C_PRINT_OUTPUT(destination->page_lines > 0 ? destination->page_lines : PRINT_DEFAULT_PAGE_LINES);
  // The job is titled with the program's name and the section.
  const std::string title = ui_to_utf8(message_text(MSG_CAPTION)) + " - " + ui_to_utf8(section_name(request_.section));
  auto started = std::make_shared<std::shared_ptr<PRINT_JOB>>();
  if (Exchange(job, SPOOLER_ANSWER_SECONDS, [&spooler, destination, title, started](std::string& reason) {
        *started = spooler.StartJob(*destination, title, reason);
        return *started != nullptr;
      })) {
    job_ = std::move(*started);
    return true;
  }
  // A job the spooler starts after all is taken back by the worker, after the start.
  job.Wait([started] { started->reset(); }, std::chrono::milliseconds(0));
  return false;
}

bool C_PRINT_PROGRESS_WINDOW::SendToJob(UI_JOB& job) {
  if (!job_) return true;
  const std::string& text = output_.Text();
  if (sent_ >= text.size()) return true;
  std::string part = text.substr(sent_);
  sent_ = text.size();
  return Exchange(job, SPOOLER_JOB_SECONDS, [printing = job_, part = std::move(part)](std::string& reason) {
    if (printing->Write(part)) return true;
    reason = printing->Reason();
    return false;
  });
}

void C_PRINT_PROGRESS_WINDOW::Release(UI_JOB& job, bool cancel) {
  if (!job_) return;
  // After the exchanges still running, on the worker.
  job.Wait(
      [printing = std::move(job_), cancel] {
        if (cancel) printing->Cancel();
      },
      std::chrono::seconds(SPOOLER_ANSWER_SECONDS + 1));
}

void C_PRINT_PROGRESS_WINDOW::Print() {
  UI_JOB job(this);
  running_ = &job;
  if (cancelled_) job.Cancel();
  if (request_.toFile || (!job.Cancelled() && StartJob(job))) {
    pieces_.PrintHeading(request_.header);
    job.Run([&] {
      if (!pieces_.Next()) return false;
      if (piecePrompt_) piecePrompt_->SetText(pieces_.PieceTitle());
      return SendToJob(job);
    });
  }
  if (!refusal_.empty()) {
    Release(job, true);
    message_box_format(MSG_PRINTER_NOT_READY, 0, reason_text(refusal_));
  } else if (job.Cancelled()) {
    Release(job, true);
  } else {
    Finish(job);
  }
  cancelled_ = job.Cancelled();
  running_ = nullptr;
  put_close(this);
}

void C_PRINT_PROGRESS_WINDOW::Finish(UI_JOB& job) {
  // A piece that could not be read leaves the section short: nothing of it is printed.
  if (!pieces_.Unreadable().empty()) {
    Release(job, true);
    message_box_format(MSG_PRINT_NOT_READ, 0, MSG_ARG::SystemText(pieces_.Unreadable()));
    return;
  }
  if (request_.toFile) {
    const std::string& text = output_.Text();
    const SAVE_RESULT saved = replace_file_contents(
        *app_.files, request_.fileName,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (saved.Ok()) {
      message_box_format(MSG_PRINT_WRITTEN, 0, MSG_ARG::SystemText(request_.fileName));
    } else {
      message_box_format(MSG_PRINT_FILE_NOT_OPENED, 0, MSG_ARG::SystemText(request_.fileName),
                         MSG_ARG::SystemText(std::strerror(saved.error)));
    }
    return;
  }
  const bool finished = SendToJob(job) && Exchange(job, SPOOLER_JOB_SECONDS, [printing = job_](std::string& reason) {
                          if (printing->Finish()) return true;
                          reason = printing->Reason();
                          return false;
                        });
  Release(job, !finished);
  if (!refusal_.empty()) {
    message_box_format(MSG_PRINTER_NOT_READY, 0, reason_text(refusal_));
  } else if (finished) {
    const int pages = output_.Pages();
    if (pages == 1) {
      message_box_format(MSG_PRINT_SENT_PAGE, 0, MSG_ARG::SystemText(destination_));
    } else {
      message_box_format(MSG_PRINT_SENT_PAGES, 0, pages, MSG_ARG::SystemText(destination_));
    }
  }
}
