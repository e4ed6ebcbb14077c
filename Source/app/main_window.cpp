/*
 * Ties the edited codeplug to what the user sees: menus, number displays, source texts and child
 * windows. Event handles a few kit events itself, gives numbers above CMD_OK to HandleCommand, and
 * opens windows for large numbers that come back unknown. Newly loaded data go through DataLoaded,
 * which has them checked, records where they came from, refreshes displays and menus and closes
 * the child windows. The sources object holds the origin of the data by personality, and the
 * source displays are filled from it. A window whose load failed has no displays, help or message
 * table and must be discarded.
 */
#include "app/main_window.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "app/application.h"
#include "app/help_commands.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/menu_rules.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "forms/field_dictionary.h"
#include "forms/field_prompts.h"
#include "forms/window.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "radio/codeplug_file.h"
#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "services/busy.h"
#include "services/command_numbers.h"
#include "services/config.h"
#include "services/error_status.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

UI_HANDLE<C_MAIN_WINDOW> main_window;

namespace {

// The collected titles go to the window table, where the model's messages find them.
void take_window_titles() {
  // Titles are looked up by the row's number, not by its position in the table.
  for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
    WINDOW_ENTRY& row = window_table_row(i);
    row.title = collected_window_title(row.number);
  }
}

void remove_menu_item(UI_WINDOW_OBJECT& window, const char* name) {
  UI_WINDOW_OBJECT* item = window.FindChild(name);
  if (!item || !item->Parent()) return;
  // Subtract hands the item back as an owning pointer, so the reset deletes it here; no pointer to
  // the item may be kept.
  item->Parent()->Subtract(item).reset();
}

// Every item below a menu object, at any depth.
void for_each_item(UI_WINDOW_OBJECT* menu, const std::function<void(UI_WINDOW_OBJECT*)>& visit) {
  if (!menu) return;
  // The next sibling is read only after the visit and the descent, so a visitor may change an item
  // but must not remove it.
  for (UI_WINDOW_OBJECT* item = menu->First(); item; item = item->Next()) {
    visit(item);
    for_each_item(item, visit);
  }
}

// The leading decimal number of a text (0 without one).
int leading_number(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Digits are dropped once the value has six of them, so a long run cannot overflow: the
    // largest result is 99999 * 10 + 9 = 999999. "12.34" gives 12, and "1234567" gives 123456.
    if (value < 100000) value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

C_MAIN_WINDOW::C_MAIN_WINDOW(const std::string& name, const std::string& language, C_APP_CONTEXT& context)
    : UIW_WINDOW(name), context_(context) {
  // Set before the load is known to have worked, so after a failure it names a window about to be
  // deleted; language_start then puts the previous pointer back.
  main_window = this;
  // Leaving here keeps current_language and the message table as they were, so that language_start
  // can drop this window and go on with the previous one.
  if (window_load_failed(*this)) {
    message_box_format(MSG_MAIN_WINDOW_NOT_LOADED, 0);
    failed = 1;
    return;
  }
  // A name the window does not hold leaves its pointer null, which the code that fills the
  // displays tests for.
  windowMenu = FindChild("WFM_WINDOW");
  personalityMenu = FindChild("WFM_PERSONALITY");
  modelNumber = FindChild("WFD_MODEL_NUMBER");
  serialNumber = FindChild("WFD_SERIAL_NUMBER");
  networkSource = FindChild("WFD_NETWORK_SOURCE");
  personalitySource = FindChild("WFD_PERSONALITY_SOURCE");
  personalityNumber = FindChild("WFD_PERSONALITY_NO");
  optionBoardSource = FindChild("WFD_OPTION_BOARD_SOURCE");
  // The sources name files as the system does: they show system texts.
  for (UI_WINDOW_OBJECT* source : {networkSource, personalitySource, optionBoardSource}) {
    if (source) source->systemText = true;
  }
  remove_menu_item(*this, "WFM_HORIZ_SCROLL");
  remove_menu_item(*this, "WFM_VERT_SCROLL");
  if (ui_window_manager) ui_window_manager->Center(this);
  // The table is read from the default storage, which language_start has already switched to the
  // new language's window file. Built before that switch, it would hold the old language's texts.
  messages_ = std::make_unique<KIT_MESSAGE_TABLE>(ui_default_storage(), "KPV_MSG_TABLE");
  InstallMessageTable();
  // Comes before the help object, which is given this code.
  current_language = language.substr(0, 2);
  help_ = std::make_unique<C_HELP_COMMANDS>(*this, current_language);
  hotKey = 255;
  windowListCount = 0;
  // Must follow the message table and the display pointers: a radio or network list source is
  // shown as a message text.
  ShowPersonalitySource();
}

// The table is withdrawn only while it is still this window's. After a language switch the old
// window is deleted when the new one's table is already current, and that one must stay.
C_MAIN_WINDOW::~C_MAIN_WINDOW() {
  help_.reset();
  if (messages_ && current_message_table() == messages_.get()) set_message_table(nullptr);
}

// Called by the constructor, and by language_start to restore the previous window's texts after a
// failed switch. A table with a read error is replaced by none at all, so that no other window's
// table stays current in its place.
void C_MAIN_WINDOW::InstallMessageTable() {
  if (messages_ && messages_->Error() == 0) {
    set_message_table(messages_.get());
  } else {
    set_message_table(nullptr);
  }
}

// Moves the state of the replaced window into this one during a language switch. It must run while
// the previous window still exists, since texts, sources and open forms are read from it.
void C_MAIN_WINDOW::TakeOver(C_MAIN_WINDOW& previous) {
  modified = previous.modified;
  sources = previous.sources;
  if (modelNumber && previous.modelNumber) modelNumber->SetText(previous.modelNumber->Text());
  if (serialNumber && previous.serialNumber) serialNumber->SetText(previous.serialNumber->Text());
  // The open forms open again here, in this window's language, in the order they were opened.
  std::vector<int> forms;
  // The numbers are collected before the previous window closes its children, because both the
  // child list and the table's open entries are needed for the test.
  for (UI_WINDOW_OBJECT* child = previous.First(); child; child = child->Next()) {
    const WINDOW_ENTRY& row = window_table_find_by_name(child->stringID);
    // The row must point to this very child: a shared name alone does not make it the open form.
    if (is_form_kind(row.kind) && row.open == child) forms.push_back(row.number);
  }
  previous.CloseChildWindows();
  // The sources are shown again in this window's language.
  ShowOptionBoardSource(sources.OptionBoard().kind, sources.OptionBoard().text);
  ShowPersonalitySource();
  UpdateMenus(0);
  for (int number : forms) OpenWindow(number);
}

// --- the loaded data ------------------------------------------------------------------------------

int C_MAIN_WINDOW::DataLoaded(int type, int kind, const std::string& text, int version) {
  // With LOADED::NOTHING the check answers 0 and touches neither document, yet the rest of this
  // method still brings the displays and menus in line with what is there.
  const int result = check_loaded_data(edit_codeplug, reference_codeplug, type, version);
  const CODEPLUG_CONTEXT& context = edit_codeplug.context;
  const int count = edit_codeplug.PersonalityCount();
  int n = count;
  // Without a complete image the old origins no longer hold, so they are emptied first and the
  // part just loaded is entered below. When a network is loaded over a complete image that stays
  // complete, the other origins are kept and only the network's changes.
  if (!context.CompleteLoaded()) {
    sources.ClearAll(count);
    ShowOptionBoardSource(SOURCE_KIND::NONE, {});
    n = 0;
  }
  if (n < 1) {
    ShowModelNumber({});
    ShowSerialNumber({});
    ShowPersonalityNumber({});
  }
  const DATA_SOURCE source{kind, text};
  const bool network = type == LOADED::NETWORK || type == LOADED::NETWORK_AND_PERSONALITY;
  const bool personality = type == LOADED::PERSONALITY || type == LOADED::NETWORK_AND_PERSONALITY;
  if (type == LOADED::COMPLETE) SetAllSources(kind, text);
  // The check takes the loaded mark from a part that fails, so a rejected network or personality
  // records no source.
  if (network && context.NetworkLoaded()) SetNetworkSource(source.kind, source.text);
  if (personality && context.PersonalityLoaded()) SetPersonalitySource(source.kind, source.text);
  if (context.CompleteLoaded()) ShowModelNumber(edit_codeplug.header.ModelNumber());
  ShowPersonalitySource();
  UpdateMenus(0);
  // Forms still open would belong to the data from before the load.
  CloseChildWindows();
  return result;
}

// Searches the whole window, not just the menus, so it serves the step buttons as well.
void C_MAIN_WINDOW::EnableMenuItem(const std::string& name, bool on) {
  SetSelectable(FindChild(name), on);
}

void C_MAIN_WINDOW::UpdateMenus(int forced) {
  MENU_FACTS facts = menu_facts_of(edit_codeplug, forced != 0);
  // The facts are drawn from the codeplug, which knows nothing of windows, so this one is filled
  // in here.
  facts.windowListEmpty = windowListCount == 0;
  set_model_class_flags(static_cast<unsigned>(facts.modelFlag), static_cast<unsigned>(facts.modelClass));
  // The menu items by name, found in one walk over the menus rather than a search of the whole
  // window for each name the rules give (some name items that this window does not hold).
  std::map<std::string_view, UI_WINDOW_OBJECT*> items;
  // Emplace keeps the first item met under a name, so a later item of the same name does not
  // follow the rules. The keys are views into the items' own names and hold only while the items
  // live.
  for_each_item(MenuBar(), [&items](UI_WINDOW_OBJECT* item) { items.emplace(item->stringID, item); });
  for (const auto& [name, on] : menu_item_states(facts)) {
    const auto item = items.find(name);
    if (item != items.end()) SetSelectable(item->second, on);
  }
  // Items of numbers that open no window are never offered.
  for_each_item(MenuBar(), [this](UI_WINDOW_OBJECT* item) {
    // Runs after the rules, so that no rule can turn such an item back on. A value of 0 means the
    // item carries no number.
    if (item->value != 0 && window_never_opens(context_, static_cast<int>(item->value))) SetSelectable(item, false);
  });
}

// More than a query: space_used also stores the format's target version in the document's context.
int C_MAIN_WINDOW::SpaceUsed() { return space_used(edit_codeplug, write_format(0)); }

// --- sources and displays -------------------------------------------------------------------------

// A source as its display shows it: a system text (a file's path as the system names it).
std::string C_MAIN_WINDOW::SourceText(const DATA_SOURCE& source) {
  // Message texts are converted because the source displays are marked as system texts; a file's
  // path is passed on unchanged. Other kinds give an empty text.
  switch (source.kind) {
    case SOURCE_KIND::RADIO: return ui_to_utf8(message_text(MSG_SOURCE_RADIO));
    case SOURCE_KIND::FILE: return source.text;
    case SOURCE_KIND::NETWORK_LIST: return ui_to_utf8(message_text(MSG_SOURCE_NETWORK_LIST));
    default: return {};
  }
}

void C_MAIN_WINDOW::SetNetworkSource(int kind, const std::string& text, int number) {
  // A number of -1 stands for the selected personality.
  sources.SetNetwork(number == -1 ? edit_codeplug.SelectedNumber() : number, edit_codeplug.PersonalityCount(),
                     {kind, text});
}

void C_MAIN_WINDOW::SetPersonalitySource(int kind, const std::string& text, int number) {
  sources.SetPersonality(number == -1 ? edit_codeplug.SelectedNumber() : number, edit_codeplug.PersonalityCount(),
                         {kind, text});
}

void C_MAIN_WINDOW::SetAllSources(int kind, const std::string& text) {
  sources.SetAll(edit_codeplug.PersonalityCount(), edit_codeplug.context.PersonalityLoaded() != 0, {kind, text});
  ShowOptionBoardSource(kind, text);
}

void C_MAIN_WINDOW::RemoveSource(int number) { sources.Remove(number, edit_codeplug.PersonalityCount()); }

namespace {

void show_text(UI_WINDOW_OBJECT* display, const std::string& text) {
  // An unchanged text is not set again.
  if (display && display->Text() != text) display->SetText(text);
}

}  // namespace

void C_MAIN_WINDOW::ShowPersonalitySource() {
  const int count = edit_codeplug.PersonalityCount();
  const int n = edit_codeplug.SelectedNumber();
  // The records are brought to the present count before one is read by number, as personalities
  // may have been added or removed since.
  sources.Resize(count);
  ShowPersonalityNumber(n >= 1 ? std::to_string(n) : std::string());
  const SOURCE_RECORD& record = sources.Record(n);
  show_text(personalitySource, SourceText(record.personality));
  show_text(networkSource, SourceText(record.network));
  // The steps that open go first, so that the focus of a step button turned off can pass to the
  // other one.
  const std::pair<const char*, bool> steps[] = {{"WFB_PERSONALITY_NEXT", n < count},
                                                {"WFB_PERSONALITY_LAST", n > 1},
                                                {"WFM_NEXT_PERSONALITY", n < count},
                                                {"WFM_PREVIOUS_PERSONALITY", n > 1}};
  // At personality 3 of 3 the first pass turns on the two items that need n > 1 and the second
  // turns off the two that need n < count. With a single personality the first pass does nothing
  // and all four go off.
  for (const bool on : {true, false}) {
    for (const auto& [name, offered] : steps) {
      if (offered == on) EnableMenuItem(name, on);
    }
  }
}

void C_MAIN_WINDOW::ShowPersonalityNumber(const std::string& text) { show_text(personalityNumber, text); }
void C_MAIN_WINDOW::ShowModelNumber(const std::string& text) { show_text(modelNumber, text); }
void C_MAIN_WINDOW::ShowSerialNumber(const std::string& text) { show_text(serialNumber, text); }
// Unlike the three methods above, this one also records what it shows, so a caller need not set
// the source separately.
void C_MAIN_WINDOW::ShowOptionBoardSource(int kind, const std::string& text) {
  sources.SetOptionBoard({kind, text});
  show_text(optionBoardSource, SourceText(sources.OptionBoard()));
}

// --- events ---------------------------------------------------------------------------------------

void C_MAIN_WINDOW::NewDocument() {
  if (!message_box(MSG_CAPTION, MSG_ASK_NEW, 1)) return;
  // Asked only when there are unsaved changes; a refusal of either question leaves everything as
  // it was.
  if (modified && !message_box(MSG_CAPTION, MSG_ASK_MODIFIED, 1)) return;
  if (!load_network_list(&edit_codeplug)) return;
  // Cleared only once the list has loaded, so that after a failed load unsaved changes are still
  // asked about.
  modified = 0;
  DataLoaded(LOADED::NETWORK, SOURCE_KIND::NETWORK_LIST, {}, 12);
}

void C_MAIN_WINDOW::ClearDocument() {
  if (!message_box(MSG_CAPTION, MSG_ASK_CLEAR, 1)) return;
  edit_codeplug.Reset();
  modified = 0;
  DataLoaded(LOADED::NOTHING, SOURCE_KIND::NONE, {}, 12);
}

void C_MAIN_WINDOW::StepPersonality(int step) {
  const int n = edit_codeplug.SelectedNumber();
  const int to = n + step;
  // With 3 personalities, a step of 1 from the third gives 4 and selects nothing; the displays and
  // menus are refreshed all the same.
  if (to >= 1 && to <= edit_codeplug.PersonalityCount()) {
    edit_codeplug.SelectPersonality(to);
    // The reference is copied along so that both documents have the same personality selected.
    reference_codeplug = edit_codeplug;
    CloseChildWindows();
  }
  ShowPersonalitySource();
  UpdateMenus(0);
}

void C_MAIN_WINDOW::ReloadNetworkList() {
  if (!load_network_list(&edit_codeplug)) return;
  // The merge needs the reference as it stood before the list was loaded. Copying the edited
  // document over it first would merge the document with itself.
  edit_codeplug.MergeNetwork(reference_codeplug);
  reference_codeplug = edit_codeplug;
  CloseChildWindows();
  UpdateMenus(0);
  modified = 1;
}

// Gives the field being edited its check before a save or write window opens. The window is opened
// by a queued event rather than directly, so that the event queued for a table field comes before
// it.
int C_MAIN_WINDOW::ValidateAndDefer(int number) {
  UIW_WINDOW* child = CurrentChildWindow();
  UI_WINDOW_OBJECT* q = child ? child->Current() : nullptr;
  // A group that is not itself a WFI_ field only holds one, so the search goes one level down to
  // its current object. The rfind from position 0 tests for the prefix.
  if (q && q->TypeID() == ID::GROUP && q->stringID.rfind("WFI_", 0) != 0) q = q->Current();
  if (q && q->stringID.rfind("WFI_", 0) == 0) {
    if (q->TypeID() == ID::TABLE) {
      // Unsaved changes with this table current stop the command: no open event is queued, and the
      // user has to give it again.
      if (modified && q->stringID == "WFI_CONTROL_CHAN_GRP_TBL") {
        message_box(MSG_CAPTION, MSG_GROUPS_MODIFIED, 0);
        return 0;
      }
      // A table is not validated by a direct call; its root window is told that it is no longer
      // current.
      UI_EVENT leave(S_NON_CURRENT);
      leave.target = q->Root();
      ui_put_event(leave);
    } else {
      UI_EVENT validate(EVENT_VALIDATE_FIELD);
      q->UserFunction(validate, 0);
    }
  }
  UI_EVENT open(EVENT_OPEN_VALIDATED, number);
  open.target = this;
  ui_put_event(open);
  return 0;
}

void C_MAIN_WINDOW::ToggleScrollBar(bool horizontal) {
  UI_WINDOW_OBJECT* q = CurrentChildWindow();
  if (!q) return;
  auto* window = dynamic_cast<C_WINDOW*>(q);
  if (!window) return;
  const int state = window->ToggleScrollBar(horizontal ? 1 : 0);
  // The cast makes the second value negative: 0xF8B1 is 63665, and 63665 - 65536 = -1871. The two
  // outcomes therefore differ in sign.
  UI_EVENT toggle(horizontal ? S_HORIZONTAL_SCROLL : S_VERTICAL_SCROLL, state > 0 ? 1872 : static_cast<std::int16_t>(0xF8B1));
  window->Event(toggle);
}

void C_MAIN_WINDOW::ReadFinished(int mode) {
  // Zeroed so that without a radio protocol the text is empty and the version becomes 0.
  char text[64] = {};
  if (radio_protocol) radio_protocol->ReadCodeplugVersion(text, sizeof text);
  const int version = leading_number(text);
  // The transfer is announced as done only when the data also passed the check; the read notice is
  // looked at after that, in the document just loaded.
  if (DataLoaded(mode, SOURCE_KIND::RADIO, {}, version) == 1) {
    message_box(MSG_CAPTION_READ, MSG_TRANSFER_DONE, 0);
    C_BYTE_PARAM& notice = edit_codeplug.directory.radio_wide.read_notice;
    if (notice.GetValue() != 0 && message_box(MSG_CAPTION, MSG_ASK_CLEAR_READ_NOTICE, 1)) notice.SetValue(0);
  }
  CloseChildWindows();
  if (radio_protocol) radio_protocol->Ping();
}

void C_MAIN_WINDOW::PortChanged(int index) {
  {
    // The inner block ends this object before the notices are told, so that anything it adds up to
    // its end is included.
    C_CONFIG config(program_directory, context_.config_notices);
    int stored = 0;
    config.GetComPort(stored);
    // The same port is skipped only while a link exists; without one, choosing it again is another
    // attempt to open it.
    if (radio_link && stored == index) return;
    // Only a port that could be opened is stored, so a failed choice does not replace the setting.
    if (open_radio_link(index)) config.SetComPort(index);
  }
  // A setting that cannot be stored is told once, not at every change.
  tell_config_notices(context_.config_notices);
}

void C_MAIN_WINDOW::LanguageChanged(const std::string& code) {
  busy_begin();
  // On success this window has already been replaced. It is kept alive by the queued
  // EVENT_DELETE_OLD_MAIN_WINDOW until the current event is finished, which is why its members can
  // still be used below.
  if (language_start(context_, code.c_str())) {
    // The code asked for is stored even when the start fell back to English, so the user's choice
    // is kept for a later run.
    C_CONFIG(program_directory, context_.config_notices).SetLanguage(code);
  }
  busy_end();
  tell_config_notices(context_.config_notices);
}

void C_MAIN_WINDOW::ModelChanged(bool suppress_list) {
  const std::string model = edit_codeplug.header.ModelNumber();
  const MODEL_INFO& info = model_info_find(model);
  set_model_class_flags(static_cast<unsigned>(info.model_flag), static_cast<unsigned>(info.option_class));
  ShowModelNumber(model);
  if (!suppress_list) OpenWindow(W_ERROR_LIST);
}

// Answers 0 for what was dealt with here and S_UNKNOWN for what Event should pass on.
int C_MAIN_WINDOW::HandleCommand(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_ARRANGE:
      Arrange();
      return 0;
    case CMD_SPACE_USED: {
      char percent[32];
      // The cast keeps the division from being done in whole numbers, where any image below the
      // capacity would give 0. An image of 12288 bytes gives 12288 / 16384 * 100 = 75.
      std::snprintf(percent, sizeof percent, "%.0f", SpaceUsed() / static_cast<double>(RADIO_IMAGE_CAPACITY) * 100);
      message_box(MSG_CAPTION, MSG_SPACE_USED, 0, percent);
      return 0;
    }
    case CMD_NEXT_PERSONALITY:
      StepPersonality(1);
      return 0;
    case CMD_PREVIOUS_PERSONALITY:
      StepPersonality(-1);
      return 0;
    case CMD_RELOAD_NETWORK_LIST:
      ReloadNetworkList();
      return 0;
    case W_FILE_NEW:
      NewDocument();
      return 0;
    case W_FILE_SAVE:
    case CMD_SAVE_NEW_FORMAT:
    case W_RADIO_WRITE_UNCHECKED:
    case W_RADIO_WRITE_NETWORK:
    case W_RADIO_WRITE_PERSONALITY:
    case W_RADIO_WRITE_ALL:
      // The number comes back inside EVENT_OPEN_VALIDATED, which opens the window directly; sent
      // again as a plain command it would be deferred without end.
      return ValidateAndDefer(event.type);
    case CMD_EXIT:
      ui_put_event(UI_EVENT(L_EXIT_FUNCTION));
      return 0;
    case CMD_CLEAR:
      ClearDocument();
      return 0;
    case CMD_HORIZONTAL_SCROLL_BAR:
    case CMD_VERTICAL_SCROLL_BAR:
      ToggleScrollBar(event.type == CMD_HORIZONTAL_SCROLL_BAR);
      return 0;
    case EVENT_DATA_MODIFIED:
      modified = 1;
      // Set in both documents, so that this mark itself makes no difference between them.
      edit_codeplug.directory.personalities_present.SetValue(1);
      reference_codeplug.directory.personalities_present.SetValue(1);
      return 0;
    case EVENT_READ_DONE:
      // The event's data is the LOADED type of what was read, which DataLoaded expects.
      ReadFinished(static_cast<int>(event.data));
      return 0;
    case EVENT_READ_FAILED:
      // A second word of 1: the user has been told already (a refused or abandoned read).
      if (event.data == 0) error_status.Show();
      return 0;
    case EVENT_WRITE_DONE:
      message_box(MSG_CAPTION_WRITE, MSG_TRANSFER_DONE, 0);
      return 0;
    case EVENT_WRITE_FAILED:
      if (event.data == 0) error_status.Show();
      return 0;
    case EVENT_REDISPLAY_TABLE:
      // The event matters only to an open form; with none open it is dropped.
      if (C_WINDOW* form = window_table_find_by_number(W_SHORTFORM_DIALLING).open) form->Event(event);
      return 0;
    case EVENT_CLOSE_CHILD:
      return CloseChild(event.object);
    case EVENT_ADD_WINDOW:
      if (event.object && ui_window_manager) {
        ui_window_manager->Center(event.object);
        ui_window_manager->Add(event.object);
        event.object->hotKey = 255;
      }
      return 0;
    case EVENT_DELETE_OLD_MAIN_WINDOW:
      return 0;  // the replaced window goes with the event that carries it
    case EVENT_PORT_CHANGED:
      PortChanged(static_cast<int>(event.data));
      return 0;
    case EVENT_LANGUAGE_CHANGED:
      LanguageChanged(event.text);
      return 0;
    case EVENT_OPEN_VALIDATED: {
      const int opened = OpenWindow(static_cast<int>(event.data));
      // The focus goes by OpenWindow's answer, not by the number asked for. Events from
      // ValidateAndDefer carry no field name and leave the focus alone.
      if (!event.text.empty()) FocusField(opened, event.text);
      return 0;
    }
    case EVENT_MODEL_CHANGED:
      ModelChanged(event.data != 0);
      return 0;
    default:
      // The Help menu's commands.
      if (help_ && help_->Command(event.type)) return 0;
      break;
  }
  return S_UNKNOWN;
}

int C_MAIN_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_CHANGED:
      PlaceKeysLine();
      FitChildWindows();
      break;
    case S_INITIALIZE: {
      PlaceKeysLine();
      // The base class initializes first, so that the displays and menus are refreshed on a window
      // already set up; its answer is kept for the return.
      const int answer = UIW_WINDOW::Event(event);
      DataLoaded(LOADED::NOTHING, SOURCE_KIND::NONE, {}, 12);
      // The prompts and window titles of this window's language, for the messages and lists
      // that name fields, read when first needed.
      load_field_prompts_when_needed(take_window_titles);
      return answer;
    }
    case S_MDICHILD_CLOSE:
      return CloseCurrentChild();
    case CMD_HELP:
      if (help_ && help_->HelpKey()) return 0;
      break;  // the current child window's own help
    default:
      break;
  }
  if (event.type > CMD_OK) {
    // Tried before any window is opened, so that numbers with their own handling, such as
    // W_FILE_NEW, do not simply open a window.
    const int answer = HandleCommand(event);
    if (answer != S_UNKNOWN) return answer;
    // Window numbers open their windows; the commands below them (a form's buttons) go on to
    // the current child window.
    if (event.type >= 20000) {
      OpenWindow(event.type);
      return 0;
    }
  }
  return UIW_WINDOW::Event(event);
}

// The help object is missing after a failed load and once the destructor has dropped it; these
// three then answer null or false.
C_HELP_INDEX_WINDOW* C_MAIN_WINDOW::HelpIndex() const { return help_ ? help_->Index() : nullptr; }
C_HELP_INDEX_WINDOW* C_MAIN_WINDOW::ManualWindow() const { return help_ ? help_->Manual() : nullptr; }
bool C_MAIN_WINDOW::PresentHelpWindow(int number) { return help_ && help_->Present(number); }
