/*
 * Runs a topic browser over a help data file, with an index view and a topic view taking turns in
 * one window. ShowContext, ShowTopic and FindTopic first load the window through Built, then
 * switch the view and call Present to put it on the screen. Buttons and list items queue events to
 * the window; lookups, the way back and typing then wait in pending_ until the timer's Tick
 * carries them out. The hidden view's objects are held in detached_, so a view must be attached
 * before the focus moves into it.
 */
#include "app/help_index_window.h"

#include <algorithm>
#include <vector>

#include "app/main_window.h"
#include "forms/find_field_window.h"
#include "kit/button.h"
#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/vt_list.h"
#include "services/busy.h"
#include "services/event_numbers.h"

namespace {

// The window's buttons by their ids: pressing one sends the window its action.
struct BUTTON_ACTION {
  const char* id;
  int action;
};
constexpr BUTTON_ACTION BUTTON_ACTIONS[] = {
    {"BTN_SHOW", C_HELP_INDEX_WINDOW::LOOK_UP},
    {"BTN_INDEX", C_HELP_INDEX_WINDOW::BACK},
    {"BTN_CLOSE", C_HELP_INDEX_WINDOW::CLOSE},
};

// Queues the event instead of calling the window, so a button or list item has finished its own
// event before the window acts on it. Without an event manager the event is dropped.
void put(int type, UI_WINDOW_OBJECT* target, UI_WINDOW_OBJECT* object = nullptr) {
  if (!ui_event_manager) return;
  UI_EVENT event(type);
  event.target = target;
  event.object = object;
  ui_event_manager->Put(event);
}

int button_pressed(UI_WINDOW_OBJECT* button, UI_EVENT&, int ccode) {
  if (ccode != L_SELECT) return 0;
  for (const BUTTON_ACTION& b : BUTTON_ACTIONS) {
    if (button->stringID == b.id) put(b.action, button->Window());
  }
  return 0;
}

// A topic of the list: chosen (moved to, clicked) or activated (Enter, a double click).
int topic_item_function(UI_WINDOW_OBJECT* item, UI_EVENT&, int ccode) {
  // A double click queues both events, the choice first: ITEM_CHOSEN copies the title into the
  // search field, and the lookup that ITEM_ACTIVATED starts then reads that title from the field.
  if (ccode == L_SELECT || ccode == L_DOUBLE_CLICK) put(C_HELP_INDEX_WINDOW::ITEM_CHOSEN, item->Window(), item);
  if (ccode == L_DOUBLE_CLICK) put(C_HELP_INDEX_WINDOW::ITEM_ACTIVATED, item->Window(), item);
  return 0;
}

// The window of that number in the window file.
const char* window_name(int number) { return number == C_HELP_INDEX_WINDOW::MANUAL ? "W_MANUAL" : "W_HELP_INDEX"; }

}  // namespace

bool is_help_index_window(const UI_WINDOW_OBJECT* window) { return dynamic_cast<const C_HELP_INDEX_WINDOW*>(window) != nullptr; }

C_HELP_INDEX_WINDOW::C_HELP_INDEX_WINDOW(C_MAIN_WINDOW* owner, int number, const std::string& file_name)
    : C_WINDOW(0, 0, HELP_WINDOW_WIDTH, 1, 0, 0, 0), owner_(owner), number_(number) {
  stringID = window_name(number);
  floating = true;  // in front, it stands over the dialogs too
  auto file = std::make_unique<C_DATA_FILE>(file_name);
  if (file->Error()) failed = 1;
  // The help system takes the file over, even one that failed to open, which is why FillIndex
  // checks Error() again. The list pointer is still null here, so the override has nothing to
  // empty.
  SetHelpFile(file.release(), true);
}

// The timer is known to the event manager, so it has to be taken out there before the member frees
// it.
C_HELP_INDEX_WINDOW::~C_HELP_INDEX_WINDOW() { RemoveTimer(); }

bool C_HELP_INDEX_WINDOW::Built() {
  if (built_) return true;
  if (load_tried_) {
    ui_beep();
    return false;
  }
  // Set before loading, so a failed load is tried and reported once; later calls stop at the beep
  // above.
  load_tried_ = true;
  register_find_field_functions();  // the help index's list names its compare function
  LoadWindow(window_name(number_));
  if (!CheckLoaded()) return false;
  searchPrompt = FindChild("WFP_HELP_SEARCH");
  searchField = FindChild("WFI_HELP_SEARCH");
  listPrompt = FindChild("WFP_HELP_TOPICS");
  // A list object of another class gives null here and counts as a missing part below.
  topicList = dynamic_cast<UIW_VT_LIST*>(FindChild("WFI_HELP_TOPICS"));
  view.title = FindChild("WFP_TOPIC_TITLE");
  view.text = FindChild("TOPIC_CONTEXT");
  showButton = FindChild("BTN_SHOW");
  indexButton = FindChild("BTN_INDEX");
  closeButton = FindChild("BTN_CLOSE");
  const UI_WINDOW_OBJECT* parts[] = {searchPrompt, searchField, listPrompt,  topicList,  view.title,
                                     view.text,    showButton,  indexButton, closeButton};
  if (!PartsFound(std::find(std::begin(parts), std::end(parts), nullptr) == std::end(parts))) return false;
  // Set before the calls below, since Layout returns at once while it is false. Until then Event
  // also hands everything to the base class, because the part pointers may still be null.
  built_ = true;
  for (UI_WINDOW_OBJECT* button : {showButton, indexButton, closeButton}) button->userFunction = button_pressed;
  // Show and the way back take turns in one place, as wide as the wider of their texts.
  const int show_width = std::max(help_button_width(showButton->text, 8), help_button_width(indexButton->text, 8));
  const int close_width = help_button_width(closeButton->text, 8);
  for (UI_WINDOW_OBJECT* button : {showButton, indexButton}) button->relative = {HELP_MARGIN, 9, HELP_MARGIN + show_width - 1, 9};
  // Both ends of a region count: a width of 10 gives columns 52 to 61. Layout later moves the
  // buttons but takes their widths from the regions set here.
  closeButton->relative = {61 - close_width + 1, 9, 61, 9};
  AttachView(true);
  Layout();
  return true;
}

// --- views ----------------------------------------------------------------------------------------------

void C_HELP_INDEX_WINDOW::AttachView(bool index) {
  const std::vector<UI_WINDOW_OBJECT*> index_objects = {searchPrompt, searchField, listPrompt, topicList, showButton};
  const std::vector<UI_WINDOW_OBJECT*> topic_objects = {view.title, view.text, indexButton};
  for (UI_WINDOW_OBJECT* object : index ? topic_objects : index_objects) {
    // An object already out of the window is skipped, so attaching the view that is already shown
    // moves nothing.
    if (object->Parent() != this) continue;
    // The object that leaves takes the focus with it.
    UI_WINDOW_OBJECT* focus = FocusObject();
    if (focus && focus->Inside(object)) focus->Event(UI_EVENT(S_NON_CURRENT));
    detached_.push_back(Subtract(object));
  }
  // Before the close button, so that Tab reaches the view first.
  for (UI_WINDOW_OBJECT* object : index ? index_objects : topic_objects) {
    auto held = std::find_if(detached_.begin(), detached_.end(), [&](const auto& kept) { return kept.get() == object; });
    if (held == detached_.end()) continue;
    // Ownership goes back to the window here; the emptied holder is then erased from detached_.
    Link(held->release(), closeButton);
    detached_.erase(held);
  }
  Redisplay();
}

void C_HELP_INDEX_WINDOW::FillIndex() {
  C_DATA_FILE* file = HelpFile();
  // A list that has items is left as it is, which makes this cheap to call before each use. After
  // a change of file, SetHelpFile has emptied the list, and the new topics are read here.
  if (!Built() || topicList->ItemCount() > 0 || !file || file->Error()) return;
  std::uint32_t directory = 0;
  std::vector<DATA_DIRECTORY_ENTRY> entries;
  if (file->ChDir(HELP_DIRECTORY) != 0 || !file->ResolvePath(HELP_DIRECTORY, directory) ||
      !file->ReadDirectory(directory, entries)) {
    return;
  }
  std::vector<std::unique_ptr<UI_WINDOW_OBJECT>> items;
  items.reserve(entries.size());
  for (const DATA_DIRECTORY_ENTRY& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    HELP_TOPIC topic;
    read_help_topic(*file, entry, topic, false);
    auto item = std::make_unique<UIW_BUTTON>(topic.title, 0);
    // ShowItem and ShowTopic find the topic again by this name, not by the title on the button.
    item->stringID = topic.name;
    item->helpContext = static_cast<std::int16_t>(topic.context);
    item->userFunction = topic_item_function;
    items.push_back(std::move(item));
  }
  // The help index is kept in the order of its titles (the compare function its window file
  // names), the manual in its own.
  const UI_COMPARE_FUNCTION compare = topicList->compareFunction;
  if (compare) {
    // The sort is stable, so topics that compare equal stay in the order of the file.
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
  }
  topicList->compareFunction = nullptr;  // appended in order, without a search for each place
  for (auto& item : items) topicList->Add(item.release());
  // Put back because the next fill, after a change of file, takes its sort order from the list
  // again.
  topicList->compareFunction = compare;
}

void C_HELP_INDEX_WINDOW::ShowIndexView() {
  FillIndex();
  topic_view_ = false;
  AttachView(true);
  Layout();
  // Comes after AttachView, since the search field is out of the window while a topic is shown.
  MakeCurrent(searchField);
}

void C_HELP_INDEX_WINDOW::ShowTopicView(const HELP_TOPIC& topic) {
  topic_ = topic;
  view.Show(topic.title, topic.body);
  topic_view_ = true;
  AttachView(false);
  Layout();
  MakeCurrent(view.text);
}

// Returns to a fresh index: no item marked as selected, the first one current and the search field
// empty. ShowIndexView alone keeps the field's text and the chosen item, which is what the button
// back to the index uses.
void C_HELP_INDEX_WINDOW::BackToIndex() {
  FillIndex();
  for (UI_WINDOW_OBJECT* item = topicList->First(); item; item = item->Next()) {
    if (item->woStatus & WOS_SELECTED) {
      item->woStatus &= static_cast<std::uint16_t>(~WOS_SELECTED);
      item->Redisplay();
    }
  }
  if (UI_WINDOW_OBJECT* first = topicList->Item(0)) topicList->MakeItemCurrent(first);
  searchField->SetText({});
  ShowIndexView();
}

UI_WINDOW_OBJECT* C_HELP_INDEX_WINDOW::ChosenItem() const {
  return built_ && topicList->ItemCount() ? topicList->Current() : nullptr;
}

void C_HELP_INDEX_WINDOW::Choose(UI_WINDOW_OBJECT* item) {
  // Null is accepted so that Follow can pass on the result of Match when nothing was found.
  if (!item) return;
  topicList->MakeItemCurrent(item);
  topicList->Redisplay();
}

void C_HELP_INDEX_WINDOW::ShowItem(UI_WINDOW_OBJECT* item) {
  HELP_TOPIC topic;
  C_DATA_FILE* file = HelpFile();
  if (item && file && read_help_topic(*file, item->stringID, topic)) {
    ShowTopicView(topic);
  } else {
    ui_beep();
  }
}

// --- looking topics up ----------------------------------------------------------------------------------

void C_HELP_INDEX_WINDOW::DisplayHelp(UI_WINDOW_MANAGER*, int context) { ShowContext(context); }

void C_HELP_INDEX_WINDOW::SetHelpFile(C_DATA_FILE* file, bool owned) {
  UI_HELP_SYSTEM::SetHelpFile(file, owned);
  // An empty list is what makes FillIndex read the new file. The pointer is null until the window
  // has been loaded.
  if (topicList) topicList->Destroy();
}

void C_HELP_INDEX_WINDOW::ShowContext(int context) {
  if (!Built()) return;
  if (context == 0) {
    BackToIndex();
    Present();
    return;
  }
  busy_begin();
  C_DATA_FILE* file = HelpFile();
  std::string name;
  HELP_TOPIC topic;
  // The directory is changed first because the id is looked for in the current one. The two
  // directory entries "." and ".." are no topics, even if the id leads to one of them.
  const bool found = file && file->ChDir(HELP_DIRECTORY) == 0 && file->FindFirstId(context, name) && name != "." &&
                     name != ".." && read_help_topic(*file, name, topic);
  if (found) ShowTopicView(topic);
  busy_end();
  if (!found) {
    ui_beep();
    return;
  }
  Present();
}

void C_HELP_INDEX_WINDOW::ShowTopic(const std::string& name, const std::string& alternative) {
  if (!Built()) return;
  FillIndex();
  C_DATA_FILE* file = HelpFile();
  HELP_TOPIC topic;
  // An empty name is passed over without a read. The topic then carries the name that was really
  // found, which the loop below compares with the items, so the alternative's item gets chosen
  // when the first name fails.
  const bool found = file && ((!name.empty() && read_help_topic(*file, name, topic)) ||
                              (!alternative.empty() && read_help_topic(*file, alternative, topic)));
  if (found) {
    ShowTopicView(topic);
    for (UI_WINDOW_OBJECT* item = topicList->First(); item; item = item->Next()) {
      if (item->TypeID() != ID::BUTTON || item->stringID != topic.name) continue;
      Choose(item);
      // The field is out of the window during the topic view but keeps its text, so the way back
      // to the index shows the title beside its chosen item.
      searchField->SetText(item->Text());
      break;
    }
  } else {
    BackToIndex();
  }
  Present();
}

UI_WINDOW_OBJECT* C_HELP_INDEX_WINDOW::Match(const std::string& text) const {
  for (UI_WINDOW_OBJECT* item = topicList->First(); item; item = item->Next()) {
    if (item->TypeID() != ID::BUTTON) continue;
    // The help index is sorted by compare_find_field, which compares the titles so.
    const int order = compare_prompts(item->Text(), text);
    // With the sorted titles Alpha, Channel and Zone, "ch" passes Alpha and stops at Channel,
    // while "zz" finds nothing. The manual isn't sorted by title, so the first title not below the
    // text would mean little there, and an equal one is required.
    if (Manual() ? order == 0 : order >= 0) return item;
  }
  return nullptr;
}

void C_HELP_INDEX_WINDOW::FindTopic(const std::string& text) {
  if (!Built()) return;
  if (text.empty()) {
    BackToIndex();
    Present();
    return;
  }
  busy_begin();
  UI_WINDOW_OBJECT* item = Match(text);
  busy_end();
  if (!item) return;
  Choose(item);
  searchField->SetText(item->Text());
  // Compares with the text asked for, not with the field just filled. So "ch" puts Channel into
  // the field and stays in the index; a second Show finds the whole title and opens the topic.
  if (compare_prompts(item->Text(), text) == 0) ShowItem(item);
  Present();
}

void C_HELP_INDEX_WINDOW::Follow() {
  const std::string text = searchField->Text();
  if (text.empty()) return;
  // The search field isn't rewritten here, unlike in FindTopic, as that would change the text
  // under the user's typing.
  Choose(Match(text));
}

// --- on the screen --------------------------------------------------------------------------------------

void C_HELP_INDEX_WINDOW::Present() {
  if (!owner_ || !Built()) return;
  if (shown_ && Parent() == owner_) {
    owner_->Add(this);  // to the front
    Redisplay();
    return;
  }
  UI_WINDOW_OBJECT* previous = nullptr;
  // Looks from the last child backwards for the nearest ordinary window, before this one is added;
  // when that one is maximized, this one opens maximized too.
  for (UI_WINDOW_OBJECT* child = owner_->Last(); child && !previous; child = child->Previous()) {
    if (child->TypeID() == ID::WINDOW) previous = child;
  }
  const bool maximized = previous && (previous->woStatus & WOS_MAXIMIZED) != 0;
  woStatus &= static_cast<std::uint16_t>(~(WOS_MINIMIZED | WOS_MAXIMIZED));
  if (placed_) {
    // Where it was, moved back inside the main window when that has shrunk since.
    const UI_REGION area = owner_->ScreenRegion();
    // The size is cut to the main window first, then the corner is moved in: a window 60 wide
    // remembered at column 40 in an area 80 wide goes to column 20 and ends at 79.
    const int width = std::min(remembered_.Width(), area.Width()), height = std::min(remembered_.Height(), area.Height());
    const int left = std::clamp(remembered_.left, 0, area.Width() - width);
    const int top = std::clamp(remembered_.top, 0, area.Height() - height);
    relative = {left, top, left + width - 1, top + height - 1};
    owner_->Add(this);
  } else {
    owner_->AttachChild(this);
  }
  // If the window did not become a child, it is neither marked as shown nor listed in the menu.
  if (Parent() != owner_) return;
  // Taken before maximizing, so that the normal place is the one remembered.
  remembered_ = relative;
  placed_ = true;
  if (maximized) Event(UI_EVENT(S_MAXIMIZE));
  Layout();
  MakeCurrent(topic_view_ ? view.text : searchField);
  ui_redraw_all();
  shown_ = true;
  hotKey = 255;
  owner_->AddWindowItem(Title(), number_);
}

void C_HELP_INDEX_WINDOW::Layout() {
  const UI_REGION region = ScreenRegion();
  // Below 50 by 8 the old positions stay. At a height of 8 the inside has 6 rows: the buttons take
  // row 5, the list rows 2 and 3, and row 4 stays free.
  if (!built_ || (woStatus & WOS_MINIMIZED) || region.Width() < 50 || region.Height() < 8) return;
  const int width = region.Width() - 2, height = region.Height() - 2;  // inside the frame
  const int right = width - 1 - HELP_MARGIN;
  const int buttons = height - 1;
  const int prompt_width = std::min(ui_text_width(searchPrompt->text), 30);
  searchPrompt->relative = {HELP_MARGIN, 0, HELP_MARGIN + prompt_width - 1, 0};
  searchField->relative = {HELP_MARGIN + prompt_width + 1, 0, right, 0};
  listPrompt->relative = {HELP_MARGIN, 1, right, 1};
  topicList->relative = {HELP_MARGIN, 2, right, std::max(2, buttons - 2)};
  view.Place(width, height);
  const int show_width = showButton->relative.Width(), close_width = closeButton->relative.Width();
  for (UI_WINDOW_OBJECT* button : {showButton, indexButton}) button->relative = {HELP_MARGIN, buttons, HELP_MARGIN + show_width - 1, buttons};
  closeButton->relative = {right - close_width + 1, buttons, right, buttons};
  Redisplay();
}

// --- the timer ------------------------------------------------------------------------------------------

void C_HELP_INDEX_WINDOW::StartTimer(int action) {
  // One action waits at a time and a new one replaces it: Show pressed just after a key drops the
  // pending search for the typed text.
  pending_ = action;
  if (!ui_event_manager) return;
  if (!timer_) {
    timer_ = std::make_unique<UI_TIMER_DEVICE>(TIMER_PERIOD);
    ui_event_manager->Add(timer_.get());
    UI_EVENT add(S_ADD_OBJECT);
    add.object = this;
    timer_->Event(add, ui_event_manager->clock());
  }
  timer_->Event(UI_EVENT(S_TIMER_ON), ui_event_manager->clock());
}

void C_HELP_INDEX_WINDOW::StopTimer() {
  if (timer_ && ui_event_manager) timer_->Event(UI_EVENT(S_TIMER_OFF), ui_event_manager->clock());
}

void C_HELP_INDEX_WINDOW::RemoveTimer() {
  if (!timer_) return;
  // Taken out of the event manager before it is freed, so that the manager keeps no pointer to a
  // deleted device.
  if (ui_event_manager) ui_event_manager->Subtract(timer_.get());
  timer_.reset();
  pending_ = 0;
}

void C_HELP_INDEX_WINDOW::Tick() {
  // Stopped first, so each start leads to one action. The pending action is cleared before it
  // runs, and a tick with nothing waiting does nothing.
  StopTimer();
  const int action = pending_;
  pending_ = 0;
  switch (action) {
    case LOOK_UP:
      FindTopic(searchField->Text());
      break;
    case BACK:
      ShowIndexView();
      Redisplay();
      break;
    case FOLLOW_TYPING:
      Follow();
      break;
    default:
      break;
  }
}

// --- events ---------------------------------------------------------------------------------------------

int C_HELP_INDEX_WINDOW::Event(const UI_EVENT& event) {
  if (!built_) return C_WINDOW::Event(event);
  switch (event.type) {
    case LOOK_UP:
    case ITEM_ACTIVATED:
      StartTimer(LOOK_UP);
      return 0;
    case BACK:
      StartTimer(BACK);
      return 0;
    case CLOSE:
    case CMD_CANCEL:
      // Closing is asked of the main window through the queue, so the window isn't taken off the
      // screen in the middle of its own event.
      if (owner_ && Parent() == owner_) {
        UI_EVENT close(EVENT_CLOSE_CHILD);
        close.target = owner_;
        close.object = this;
        if (ui_event_manager) ui_event_manager->Put(close);
      }
      return 0;
    case ITEM_CHOSEN:
      if (event.object && event.object->Parent() == topicList) searchField->SetText(event.object->Text());
      return 0;
    case E_TIMER:
      Tick();
      return 0;
    case CMD_HELP:
      return 0;  // the help has no help of its own
    case S_DEINITIALIZE:
      // Leaving the screen doesn't end the object: with the flag cleared, the next Present places
      // the window anew and lists it in the menu again, and StartTimer makes a new timer when
      // needed.
      shown_ = false;
      RemoveTimer();
      if (owner_) owner_->RemoveWindowItemByNumber(number_);
      return C_WINDOW::Event(event);
    case S_CREATE:
    case S_CHANGED: {
      // The base class handles the change first, so the place and the layout below use the new
      // size. A minimized or maximized size isn't remembered, which keeps the normal place for the
      // next showing.
      const int answer = C_WINDOW::Event(event);
      if (!(woStatus & (WOS_MINIMIZED | WOS_MAXIMIZED)) && Parent()) remembered_ = relative;
      Layout();
      return answer;
    }
    default:
      break;
  }
  const bool typing = !topic_view_ && ui_key_event(event.type) && FocusObject() == searchField;
  const std::string before = typing ? searchField->Text() : std::string();
  const int answer = C_WINDOW::Event(event);
  // What is typed is looked up once the typing pauses.
  if (typing && searchField->Parent() == this && searchField->Text() != before) StartTimer(FOLLOW_TYPING);
  return answer;
}
