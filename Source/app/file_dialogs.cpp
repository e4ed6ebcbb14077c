#include "app/file_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "app/application.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/vt_list.h"
#include "kit/window_manager.h"
#include "platform/ascii.h"
#include "radio/codeplug_file.h"
#include "radio/stream.h"
#include "records/codeplug.h"
#include "records/version_gates.h"
#include "services/config.h"
#include "services/error_status.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

std::string last_file_name;

namespace {

// Directories deeper than this are not listed.
constexpr int DEEPEST_LEVEL = 19;

constexpr const char* DRIVE_ITEM = "WFB_DRIVE_ITEM_";
constexpr const char* DIR_ITEM = "WFB_DIR_ITEM_";
constexpr const char* FILE_ITEM = "WFB_FILE_ITEM_";
constexpr const char* FILTER_ITEM = "WFB_FILTER_";
constexpr const char* FORMAT_ITEM = "WFI_FILE_FORMAT";

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool has_wildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

void put(const UI_EVENT& event) {
  if (ui_event_manager) ui_event_manager->Put(event);
}

void put_to(int type, UI_WINDOW_OBJECT* target) {
  UI_EVENT event(type);
  event.target = target;
  put(event);
}

// An item of a dialog's lists, with the name or path it stands for (its text is how it shows).
// A file's item shows its name: the name is kept apart only where it differs from the text.
class C_NAMED_ITEM : public UIW_BUTTON {
 public:
  explicit C_NAMED_ITEM(std::string shown, std::string item_name = {}) {
    if (item_name != shown) name_ = std::move(item_name);
    text = std::move(shown);
  }
  const std::string& Name() const { return name_.empty() ? text : name_; }

 private:
  std::string name_;
};

// The name or path an object of the dialog stands for, when it is one of its items.
const std::string* item_name(const UI_WINDOW_OBJECT* object) {
  const auto* item = dynamic_cast<const C_NAMED_ITEM*>(object);
  return item ? &item->Name() : nullptr;
}

// Hands the events of the dialogs' own objects to the dialog that holds them.
int dialog_hook(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) {
  for (UI_WINDOW_OBJECT* at = object; at; at = at->Parent()) {
    if (auto* dialog = dynamic_cast<C_FILE_DIALOG*>(at)) return dialog->ObjectHook(object, event, ccode);
  }
  return ccode;
}

// The directory of the file last used is the one every dialog offers first, this time and at the
// next start (the data path of the configuration); a path longer than the record holds stays for
// this time only (the record takes none).
void remember_directory(CONFIG_NOTICES& notices, const std::string& directory) {
  data_directory = directory;
  C_CONFIG(program_directory, notices).SetDataPath(directory);
  tell_config_notices(notices);
}

// True when the directory is there; else the user is told so.
bool directory_there(const std::string& directory) {
  if (is_directory(directory)) return true;
  message_box_format(MSG_NO_SUCH_DIRECTORY, 0, MSG_ARG::SystemText(directory));
  return false;
}

std::string extension(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

bool path_fits(const std::string& path) {
  const PATH_LIMIT passed = path_limit_passed(path);
  if (passed.kind == PATH_LIMIT::NONE) return true;
  message_box_format(passed.kind == PATH_LIMIT::PATH ? MSG_PATH_TOO_LONG : MSG_NAME_TOO_LONG, 0,
                     static_cast<long>(passed.length), static_cast<long>(passed.limit));
  return false;
}

// --- browsing -------------------------------------------------------------------------------------

C_FILE_DIALOG::C_FILE_DIALOG(int number, bool option_board, C_APP_CONTEXT& app)
    : C_WINDOW(window_table_name(number)), app_(app), optionBoard_(option_board) {
  if (!CheckLoaded()) return;
  fileName_ = FindChild("WFI_FILENAME");
  dirName_ = FindChild("WFP_DIRNAME");
  if (!option_board) description_ = FindChild("WFI_DESCRIPTION");
  fileList_ = dynamic_cast<UIW_VT_LIST*>(FindChild("WFI_FILE_LIST"));
  dirList_ = dynamic_cast<UIW_VT_LIST*>(FindChild("WFI_DIR_LIST"));
  filters_ = FindChild("WFI_FILE_FILTERS");
  placeList_ = dynamic_cast<UIW_VT_LIST*>(FindChild("WFI_DRIVE_LIST"));
  if (!PartsFound(fileName_ && dirName_ && (option_board || description_) && fileList_ && dirList_ && filters_ &&
                  placeList_ && FindChild("WFB_FILTER_P"))) {
    return;
  }
  fileName_->userFunction = dialog_hook;
  // Names and paths are the file system's: typed, listed and shown byte for byte.
  fileName_->systemText = true;
  dirName_->systemText = true;
  for (UI_WINDOW_OBJECT* choice = filters_->First(); choice; choice = choice->Next()) choice->userFunction = dialog_hook;

  // Where the dialog starts: the data directory while it can be read; else the home directory,
  // or the first place that can be read, and the name last used goes with its directory. The
  // directory the program was started from has nothing to do with the user's files: it serves
  // only to complete a relative data directory.
  std::error_code ec;
  const std::string start = std::filesystem::current_path(ec).string();
  const std::string wanted = data_directory.empty() ? std::string() : absolute_path(data_directory, ec ? "/" : start);
  places_ = file_places(app_.place_sources, wanted);
  if (directory_readable(wanted)) {
    directory_ = wanted;
  } else {
    std::vector<std::string> fallbacks{absolute_path(app_.place_sources.home, "/")};
    for (const FILE_PLACE& place : places_) fallbacks.push_back(place.path);
    directory_.assign(1, '/');
    for (const std::string& path : fallbacks) {
      if (directory_readable(path)) {
        directory_ = path;
        break;
      }
    }
    // A data directory that has gone since it was chosen (removed, or on a medium taken out), or
    // that the user may no longer read.
    if (!data_directory.empty()) data_directory_gone(data_directory, directory_);
    data_directory = directory_;
    last_file_name.clear();
  }
  place_ = place_of(places_, directory_);
  loaded_ = true;
}


void C_FILE_DIALOG::Close() { put_to(S_CLOSE, this); }

UI_WINDOW_OBJECT* C_FILE_DIALOG::NewItem(const std::string& id, std::string name, int level) {
  auto* item = level > 0 ? new C_NAMED_ITEM(std::string(static_cast<std::size_t>(level), ' ') + name, std::move(name))
                         : new C_NAMED_ITEM(std::move(name));
  item->systemText = true;
  // The id ends in the item's number, of four digits at least.
  std::string number = std::to_string(app_.file_item_counter++);
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  item->stringID = id + number;
  item->userFunction = dialog_hook;
  return item;
}

std::string C_FILE_DIALOG::Pattern(const UI_WINDOW_OBJECT* choice) const {
  if (!choice || !starts_with(choice->stringID, FILTER_ITEM) || choice->stringID.size() != 12) return {};
  switch (choice->stringID.back()) {
    case 'A': return "*";
    case 'N': return "*.net";
    case 'O': return "*.obd";
    case 'P': return optionBoard_ ? "*.obd" : "*.per";
    case 'R': return "*.rad";
    default: return {};
  }
}

std::string C_FILE_DIALOG::TypedName() const {
  // The name as it stands in the field, blanks and all: a name may start with one.
  return fileName_->Text();
}

void C_FILE_DIALOG::SetNameField(const std::string& name) { fileName_->SetText(name); }

void C_FILE_DIALOG::Fill() {
  if (!loaded_) return;
  dirName_->SetText(directory_);
  refreshDue_ = true;  // the refresh put below lists the files under the filter chosen here
  ChooseFilter(FirstFilter());
  FillPlaces();
  pendingPlace_ = place_;
  put_to(EVENT_FILE_DIALOG_DRIVE, this);
  filter_ = Pattern(filters_->Current());
  if (last_file_name.empty()) last_file_name = filter_;
  pending_ = false;
  RefreshSoon();
}

void C_FILE_DIALOG::ChooseFilter(const std::string& id) {
  UI_WINDOW_OBJECT* choice = filters_->FindChild(id);
  if (!choice) return;
  if (auto* box = dynamic_cast<UIW_COMBO_BOX*>(filters_)) {
    box->Choose(choice);
  } else {
    filters_->Add(choice);
    UI_EVENT select(L_SELECT);
    ObjectHook(choice, select, L_SELECT);
  }
}

void C_FILE_DIALOG::FillPlaces() {
  placeList_->Destroy();
  for (std::size_t i = 0; i < places_.size(); ++i) {
    UI_WINDOW_OBJECT* item = NewItem(DRIVE_ITEM, places_[i].path, 0);
    item->stringID = DRIVE_ITEM + std::to_string(i);
    placeList_->Add(item);
  }
  placeList_->Redisplay();
}

void C_FILE_DIALOG::SelectPlaceItem() {
  if (UI_WINDOW_OBJECT* item = placeList_->FindChild(DRIVE_ITEM + std::to_string(pendingPlace_))) {
    placeList_->MakeItemCurrent(item);
  }
  placeList_->Redisplay();
}

void C_FILE_DIALOG::ChangePlace(int place) {
  // A place goes to its top, also from further down inside it.
  if (place < 0 || place >= static_cast<int>(places_.size()) || places_[static_cast<std::size_t>(place)].path == directory_) {
    return;
  }
  if (!directory_readable(places_[static_cast<std::size_t>(place)].path)) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_OPEN);
    error_status.Show();
    pendingPlace_ = place_;
    put_to(EVENT_FILE_DIALOG_DRIVE, this);
    return;
  }
  place_ = place;
  directory_ = places_[static_cast<std::size_t>(place)].path;
  pending_ = false;
  RefreshSoon();
}

void C_FILE_DIALOG::MoveTo(const std::string& path) {
  pendingPath_ = path;
  pending_ = true;
  RefreshSoon();
}

void C_FILE_DIALOG::RefreshSoon() {
  refreshDue_ = true;
  put_to(EVENT_FILE_DIALOG_REFRESH, this);
}

void C_FILE_DIALOG::Refresh() {
  refreshDue_ = false;
  const std::string path = pending_ ? pendingPath_ : directory_;
  pending_ = false;
  std::string directory, name;
  bool usable = false;
  std::vector<DIRECTORY_ENTRY> entries;
  if (is_directory(path)) {
    directory = path;
  } else {
    directory = parent_path(path);
    name = path_name(path);
  }
  // A directory that is not there, or cannot be read: the dialog stays where it was.
  if (directory_there(directory)) {
    usable = list_directory(directory, entries);
    if (!usable) {
      error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_OPEN);
      error_status.Show();
    }
  }
  if (usable) {
    const int place = place_of(places_, directory);
    if (place != place_) {
      place_ = place;
      pendingPlace_ = place_;
      put_to(EVENT_FILE_DIALOG_DRIVE, this);
    }
    directory_ = directory;
    if (name.empty()) {
      SetNameField(filter_);
    } else if (has_wildcard(name)) {
      filter_ = name;
      SetNameField(name);
    } else {
      SetNameField(name);
    }
    if (description_) UpdateDescription();
  }
  fileList_->Destroy();
  dirList_->Destroy();
  if (usable && !name.empty() && !has_wildcard(name)) put_to(CMD_OK, this);
  // Both lists come from one listing of the directory the dialog stands in: the new one, or the
  // one it stayed in.
  if (usable || list_directory(directory_, entries)) {
    FillDirectories(entries);
    FillFiles(entries);
  }
}

void C_FILE_DIALOG::FillDirectories(const std::vector<DIRECTORY_ENTRY>& entries) {
  // The directories from the root down to the current one, each a level deeper.
  std::vector<std::string> parts;
  for (std::string at = directory_; at != "/"; at = parent_path(at)) parts.push_back(at);
  parts.push_back("/");
  std::reverse(parts.begin(), parts.end());
  UI_WINDOW_OBJECT* current = nullptr;
  int level = 0;
  for (const std::string& part : parts) {
    if (level > DEEPEST_LEVEL) break;
    UI_WINDOW_OBJECT* item = NewItem(DIR_ITEM, part, level);
    if (level > 0) item->SetText(std::string(static_cast<std::size_t>(level), ' ') + path_name(part));
    dirList_->Add(item);
    current = item;
    ++level;
  }
  if (level <= DEEPEST_LEVEL) {
    for (const DIRECTORY_ENTRY& entry : entries) {
      if (!entry.directory || entry.name.front() == '.') continue;
      UI_WINDOW_OBJECT* item = NewItem(DIR_ITEM, join_path(directory_, entry.name), level);
      item->SetText(std::string(static_cast<std::size_t>(level), ' ') + entry.name);
      dirList_->Add(item);
    }
  }
  if (current) dirList_->MakeItemCurrent(current);
  dirName_->SetText(directory_);
  dirList_->Redisplay();
}

void C_FILE_DIALOG::FillFiles(std::vector<DIRECTORY_ENTRY>& entries) {
  std::string wanted = TypedName();
  if (has_wildcard(wanted)) wanted = last_file_name;
  UI_WINDOW_OBJECT* exact = nullptr;
  UI_WINDOW_OBJECT* alike = nullptr;
  for (DIRECTORY_ENTRY& entry : entries) {
    if (!entry.file || entry.name.front() == '.' || !match_pattern(filter_, entry.name)) continue;
    // The name the field holds, else one that differs from it in case alone, becomes current.
    const bool same = entry.name == wanted;
    const bool like = !exact && !alike && !same && ascii_equal_ignoring_case(entry.name, wanted);
    UI_WINDOW_OBJECT* item = NewItem(FILE_ITEM, std::move(entry.name), -1);
    fileList_->Add(item);
    if (same) exact = item;
    if (like) alike = item;
  }
  if (UI_WINDOW_OBJECT* current = exact ? exact : alike) fileList_->MakeItemCurrent(current);
  fileList_->Redisplay();
}

std::string C_FILE_DIALOG::ChosenPath() {
  const std::string name = TypedName();
  if (name.empty() || has_wildcard(name)) return {};
  const std::string path = absolute_path(name, directory_);
  if (is_directory(parent_path(path))) remember_directory(app_.config_notices, parent_path(path));
  last_file_name = path_name(path);
  return path;
}

std::unique_ptr<C_FILE_STREAM> C_FILE_DIALOG::FileToRead() {
  const std::string path = ChosenPath();
  if (path.empty() || !path_fits(path) || !directory_there(parent_path(path))) return nullptr;
  // Something there that is no regular file (a pipe, a device, a socket) is refused by the open
  // below with the file error.
  std::error_code ec;
  if (!is_file(path) && !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    message_box_format(MSG_FILE_NOT_FOUND, 0);
    return nullptr;
  }
  reference_codeplug = edit_codeplug;
  error_status.Clear();
  auto stream = std::make_unique<C_FILE_STREAM>(path, false);
  if (stream->Status() != 0) {
    error_status.Show();
    return nullptr;
  }
  return stream;
}

bool C_FILE_DIALOG::UpdateDescription() {
  if (!description_) return false;
  std::string text;
  bool read = false;
  const std::string path = ChosenPath();
  if (!path.empty() && is_file(path)) {
    ++descriptionReads_;
    C_FILE_STREAM stream(path, false);
    if (stream.Status() == 0 && codeplug_file_description(stream, old_format_keys(), text) == 0) {
      read = true;
    } else {
      text.clear();
    }
  }
  description_->SetText(text);
  return read;
}

int C_FILE_DIALOG::ObjectHook(UI_WINDOW_OBJECT* object, UI_EVENT&, int ccode) {
  if (!object || !loaded_) return ccode;
  const std::string& id = object->stringID;
  if (object == fileName_) {
    if (ccode != L_SELECT) return ccode;
    const std::string text = TypedName();
    pending_ = false;
    if (text.empty()) {
      RefreshSoon();
    } else {
      MoveTo(absolute_path(text, directory_));
    }
    return ccode;
  }
  if (starts_with(id, FILE_ITEM)) {
    if (ccode == L_SELECT || ccode == L_END_SELECT) {
      if (const std::string* name = item_name(object)) SetNameField(*name);
      // The description is read once the keys waiting are done with (see the event).
      if (description_ && !describing_) {
        describing_ = true;
        put_to(EVENT_FILE_DIALOG_DESCRIPTION, this);
      }
    } else if (ccode == L_DOUBLE_CLICK) {
      if (const std::string* name = item_name(object)) SetNameField(*name);
      put_to(CMD_OK, this);
    }
    return ccode;
  }
  if (starts_with(id, DIR_ITEM)) {
    if (ccode == L_DOUBLE_CLICK || (ccode == L_SELECT && selectionGuard_ == 0)) {
      if (const std::string* name = item_name(object)) MoveTo(*name);
    } else {
      selectionGuard_ = ccode == S_CURRENT || ccode == S_NON_CURRENT ? 1 : 0;
    }
    return ccode;
  }
  if (starts_with(id, DRIVE_ITEM)) {
    if (ccode == L_SELECT || ccode == L_DOUBLE_CLICK) ChangePlace(std::atoi(id.c_str() + std::char_traits<char>::length(DRIVE_ITEM)));
    return ccode;
  }
  if (starts_with(id, FILTER_ITEM) && ccode == L_SELECT) {
    filter_ = Pattern(object);
    SetNameField(filter_);
    if (description_) UpdateDescription();
    fileList_->Destroy();
    // A refresh on its way lists the directory under the new filter.
    std::vector<DIRECTORY_ENTRY> entries;
    if (!refreshDue_ && list_directory(directory_, entries)) FillFiles(entries);
  }
  return ccode;
}

int C_FILE_DIALOG::Event(const UI_EVENT& event) {
  switch (event.type) {
    case EVENT_FILE_DIALOG_REFRESH:
      Refresh();
      return 0;
    case EVENT_FILE_DIALOG_DRIVE:
      SelectPlaceItem();
      return 0;
    case EVENT_FILE_DIALOG_DESCRIPTION:
      // Keys still waiting, in the queue or at the terminal (an arrow held down), move the list
      // on first, one at a time: only the file it rests on is read.
      if (ui_event_manager && (ui_event_manager->Pending() > 0 || ui_event_manager->TakeWaitingInput())) {
        put(event);
        return 0;
      }
      describing_ = false;
      if (!UpdateDescription() && is_file(ChosenPath())) {
        error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
        error_status.Show();
      }
      return 0;
    case CMD_OK: {
      // A directory named in the field is moved into instead.
      const std::string name = TypedName();
      if (!name.empty() && !has_wildcard(name) && is_directory(absolute_path(name, directory_))) {
        MoveTo(absolute_path(name, directory_));
        return 0;
      }
      Accept();
      return 0;
    }
    case CMD_CANCEL:
      Close();
      return 0;
    default:
      return C_WINDOW::Event(event);
  }
}

bool C_FILE_DIALOG::Ask(int message) { return message_box(MSG_CAPTION, message, 1) != 0; }

void C_FILE_DIALOG::Attach(int number) {
  if (failed) return;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  window_table_find_by_number(number).open = this;
  hotKey = 255;
}

// --- save -----------------------------------------------------------------------------------------

namespace {

// The parts the save dialog writes: the format choice, the file type, the filter that lists its
// files and their ending.
struct SAVED_PART {
  const char* format;
  int type;
  const char* filter;
  const char* ending;
};
constexpr SAVED_PART SAVED_PARTS[] = {
    {"WFI_FILE_FORMAT_N", FILE_TYPE::NETWORK, "WFB_FILTER_N", "net"},
    {"WFI_FILE_FORMAT_P", FILE_TYPE::PERSONALITY, "WFB_FILTER_P", "per"},
    {"WFI_FILE_FORMAT_R", FILE_TYPE::COMPLETE, "WFB_FILTER_R", "rad"},
};

const SAVED_PART* saved_part(const UI_WINDOW_OBJECT* choice) {
  for (const SAVED_PART& part : SAVED_PARTS) {
    if (choice && choice->stringID == part.format) return &part;
  }
  return nullptr;
}

// True when the current personality has the part: a conventional one has no network part.
bool part_of_current_personality(const SAVED_PART& part) {
  return part.type != FILE_TYPE::NETWORK || edit_codeplug.current_kind != C_PERSONALITY::KIND_CONVENTIONAL;
}

}  // namespace

C_FILE_SAVE_WINDOW::C_FILE_SAVE_WINDOW(int number, C_APP_CONTEXT& app, bool newer_format)
    : C_FILE_DIALOG(number, false, app) {
  if (failed) return;
  format_ = FindChild("WFI_FILE_FORMAT");
  newer_ = FindChild("WFI_QVS4_FORMAT");
  UI_WINDOW_OBJECT* board = format_ ? format_->FindChild("WFI_FILE_FORMAT_O") : nullptr;
  bool filters = true;
  for (const SAVED_PART& part : SAVED_PARTS) filters = filters && filters_->FindChild(part.filter);
  if (!PartsFound(format_ && board && newer_ && filters)) return;
  if (C_MAIN_WINDOW::IsKindOpen(WINDOW_KIND::PERSONALITY_FORM) ||
      (C_MAIN_WINDOW::IsKindOpen(WINDOW_KIND::NETWORK_FORM) && main_window && main_window->modified)) {
    if (!message_box(MSG_CAPTION, MSG_ASK_FORM_MODIFIED, 1)) {
      failed = 1;
      return;
    }
  }
  format_->Subtract(board).reset();
  // The dialog starts on a part that the current personality has.
  start_on_offered(*format_, [](const UI_WINDOW_OBJECT& choice) {
    const SAVED_PART* part = saved_part(&choice);
    return part && part_of_current_personality(*part);
  });
  if (codeplug_version_ge_15()) {
    newer_->Parent()->Subtract(newer_).reset();
    newer_ = nullptr;
  } else if (newer_format) {
    newer_->woStatus |= WOS_SELECTED;
  }
  for (UI_WINDOW_OBJECT* choice = format_->First(); choice; choice = choice->Next()) choice->userFunction = dialog_hook;
  Attach(number);
}

std::unique_ptr<C_WINDOW> C_FILE_SAVE_WINDOW::Open(const WINDOW_REQUEST& request) {
  const CODEPLUG_CONTEXT& context = edit_codeplug.context;
  if (!context.NetworkLoaded() && !context.PersonalityLoaded()) {
    message_box_format(MSG_NOTHING_LOADED, 0);
    return nullptr;
  }
  if (!step_button_check()) return nullptr;
  return std::make_unique<C_FILE_SAVE_WINDOW>(request.number, request.context, request.newerFormat);
}

std::string C_FILE_SAVE_WINDOW::FirstFilter() const {
  const SAVED_PART* part = saved_part(format_->Current());
  return part ? part->filter : C_FILE_DIALOG::FirstFilter();
}

int C_FILE_SAVE_WINDOW::ObjectHook(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) {
  if (object && loaded_ && ccode == L_SELECT && starts_with(object->stringID, FORMAT_ITEM)) {
    // Choosing a format lets the user write a description, lists the files of that format, and
    // offers the last name when it is of that format.
    description_->woFlags &= static_cast<std::uint16_t>(~WOF_NON_SELECTABLE);
    description_->Redisplay();
    if (const SAVED_PART* part = saved_part(object)) {
      ChooseFilter(part->filter);
      const bool fits = last_file_name.find('.') != std::string::npos && ascii_lower(extension(last_file_name)) == part->ending;
      SetNameField(fits ? last_file_name : std::string("*.") + part->ending);
    }
    UpdateDescription();
    return ccode;
  }
  return C_FILE_DIALOG::ObjectHook(object, event, ccode);
}

void C_FILE_SAVE_WINDOW::Accept() {
  const SAVED_PART* part = saved_part(format_->Current());
  if (!part) return;
  const int type = part->type;
  edit_codeplug.BeforeWrite();
  const std::string path = ChosenPath();
  if (path.empty() || !path_fits(path) || !directory_there(parent_path(path))) return;
  const std::string name = path_name(path);
  const std::string ending = extension(name);
  if (ending.size() > 3) {
    message_box_format(MSG_EXTENSION_TOO_LONG, 0);
    return;
  }
  if ((name.find('.') == std::string::npos || ascii_lower(ending) != part->ending) && !Ask(MSG_ASK_EXTENSION)) return;
  if (is_directory(path)) {
    message_box_format(MSG_FILE_NOT_FOUND, 0);
    return;
  }
  if (is_file(path) && !Ask(MSG_ASK_OVERWRITE)) return;
  if (!part_of_current_personality(*part)) {
    message_box(MSG_CAPTION, MSG_CONVENTIONAL_NO_NETWORK, 0);
    return;
  }
  reference_codeplug = edit_codeplug;
  const bool newer = codeplug_version_ge_15() || (newer_ && (newer_->woStatus & WOS_SELECTED));
  edit_codeplug.context.SetEncodeVersion(newer ? 15 : 13);
  const int valid = type == FILE_TYPE::COMPLETE      ? edit_codeplug.Validate(nullptr)
                    : type == FILE_TYPE::PERSONALITY ? edit_codeplug.PersonalityValid(0, nullptr)
                                                     : edit_codeplug.NetworkValid(nullptr);
  if (!valid) {
    message_box(MSG_CAPTION, MSG_DATA_NOT_VALID, 0);
    return;
  }
  error_status.Clear();
  if (save_codeplug_file(*App().files, path, type, &edit_codeplug, description_->Text()) != 0) {
    error_status.Show();
    return;
  }
  if (!main_window) return;
  if (type == FILE_TYPE::COMPLETE) {
    main_window->SetAllSources(SOURCE_KIND::FILE, name);
  } else if (type == FILE_TYPE::PERSONALITY) {
    main_window->SetPersonalitySource(SOURCE_KIND::FILE, name);
  } else {
    main_window->SetNetworkSource(SOURCE_KIND::FILE, name);
  }
  main_window->modified = 0;
  main_window->ShowPersonalitySource();
  Close();
}