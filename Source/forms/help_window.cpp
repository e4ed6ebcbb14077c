/*
 * Finds help topics in the help file and shows them in a window that can stay open and change its
 * topic. A request from a window first becomes a topic name, taken from the focused field or from
 * the window itself. show_help_window then reuses a window opened under that name or builds one,
 * whose constructor reads the topic and attaches the window. The window keeps the help file open,
 * so that DisplayHelp can later fetch another topic by its context number. Each change of topic or
 * size ends in Layout, which wraps the title again and moves the text and the button to suit.
 */
#include "forms/help_window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/button.h"
#include "kit/data_file.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/prompt.h"
#include "kit/scroll_bar.h"
#include "kit/table.h"
#include "kit/text.h"
#include "kit/window_manager.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

// The window's size as built, in cells, and the least size at which it lays its children out.
constexpr int HELP_WIDTH = HELP_WINDOW_WIDTH, HELP_HEIGHT = 12;
constexpr int LAYOUT_MIN_WIDTH = 50, LAYOUT_MIN_HEIGHT = 8;

// The record of a topic: the title, then the body when asked for.
bool read_record(C_DATA_OBJECT& object, HELP_TOPIC& topic, bool with_body) {
  if (object.Error()) return false;
  // The second read, without a limit, takes a title that the first refused for its length. It
  // counts on the refused read leaving the position at the title, and the body can only be read
  // after the title.
  if (object.ReadText(topic.title, HELP_TITLE_LIMIT) < 0 && object.ReadText(topic.title) < 0) return false;
  if (with_body && object.ReadText(topic.body) < 0) return false;
  return true;
}

std::string no_help_text() {
  // A fallback text keeps the window from showing an empty body when the message itself is not
  // available.
  const std::string text = message_text(MSG_NO_HELP);
  return text.empty() ? std::string("There is no help") : text;
}

}  // namespace

std::string window_help_topic(const std::string& window_name) {
  return window_name.size() > 1 ? "HLP" + window_name.substr(1) : std::string();
}

std::string field_help_topic(const std::string& object_name) {
  // The length test keeps substr from throwing on a name shorter than three characters. The prefix
  // is not checked here; focus_field_topic does that before it calls.
  return object_name.size() > 3 ? "HLP" + object_name.substr(3) : std::string();
}

bool read_help_topic(C_DATA_FILE& file, const DATA_DIRECTORY_ENTRY& entry, HELP_TOPIC& topic, bool with_body) {
  // Clearing first means a failed read leaves nothing of an earlier topic behind, though the name
  // and context of the entry are already filled in by then.
  topic = HELP_TOPIC{};
  topic.name = entry.name;
  topic.context = entry.object_id;
  C_DATA_OBJECT object(file, entry);
  return read_record(object, topic, with_body);
}

bool read_help_topic(C_DATA_FILE& file, const std::string& name, HELP_TOPIC& topic) {
  topic = HELP_TOPIC{};
  std::uint32_t directory = 0;
  std::vector<DATA_DIRECTORY_ENTRY> entries;
  // An empty name, which the topic functions return for names too short, ends here, as do the two
  // directory names, which are no topics. The file is touched only once these tests have passed.
  if (name.empty() || name == "." || name == ".." || file.Error() || !file.ResolvePath(HELP_DIRECTORY, directory) ||
      !file.ReadDirectory(directory, entries)) {
    return false;
  }
  for (const DATA_DIRECTORY_ENTRY& entry : entries) {
    if (entry.name == name) return read_help_topic(file, entry, topic, true);
  }
  return false;
}

std::string help_file_name() { return "kpvhlp_d." + ui_language(); }

// --- the topic view ---------------------------------------------------------------------------------

namespace {

std::string wrapped(const std::string& text, int width) {
  std::string out;
  for (const std::string& line : UIW_TEXT::Wrap(text, std::max(width, 1))) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace

void HELP_TOPIC_VIEW::Make() {
  title = new UIW_PROMPT();
  title->relative = {HELP_MARGIN, 0, HELP_MARGIN + 59, 0};
  auto* viewer = new UIW_TEXT();
  viewer->stringID = "TOPIC_CONTEXT";
  viewer->woFlags |= WOF_VIEW_ONLY;
  viewer->relative = {HELP_MARGIN, 2, HELP_MARGIN + 59, 7};
  viewer->Add(new UIW_SCROLL_BAR());
  text = viewer;
}

void HELP_TOPIC_VIEW::Show(const std::string& topic_title, const std::string& body) {
  // The unwrapped title is kept because Place has to wrap it afresh for each width; wrapping the
  // shown text again would keep the old line breaks.
  titleText = topic_title;
  title->SetText(wrapped(topic_title, title->relative.Width()));
  text->SetText(body);
  title->Redisplay();
}

// Takes the size inside the frame. At 76 by 10 the right column is 73 and the title is wrapped at
// 72 cells; a title of one or two lines leaves the text on rows 2 to 7, above the button on row 9.
// A title of three lines moves the text's top to row 3.
void HELP_TOPIC_VIEW::Place(int width, int height) {
  const int right = std::max(width - 1 - HELP_MARGIN, HELP_MARGIN);
  const std::string shown = wrapped(titleText, right - HELP_MARGIN + 1);
  const int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1;
  title->relative = {HELP_MARGIN, 0, right, lines - 1};
  title->SetText(shown);
  const int top = std::max(2, lines);
  text->relative = {HELP_MARGIN, top, right, std::max(top, height - 3)};
  title->Redisplay();
  text->Redisplay();
}

// At the least height of 8, six rows remain inside the frame: a one-line title, the text on rows 2
// and 3, and the button on row 5. A minimized window is refused whatever its region says.
bool help_window_lays_out(const UI_WINDOW_OBJECT& window) {
  if (window.woStatus & WOS_MINIMIZED) return false;
  const UI_REGION region = window.ScreenRegion();
  return region.Width() >= LAYOUT_MIN_WIDTH && region.Height() >= LAYOUT_MIN_HEIGHT;
}

int help_button_width(const std::string& text, int minimum) { return std::max(ui_text_width(text) + 4, minimum); }

// --- the context help window --------------------------------------------------------------------------

C_HELP_WINDOW::C_HELP_WINDOW(const std::string& topic)
    : C_WINDOW(0, 0, HELP_WIDTH, HELP_HEIGHT, 0, 0x100, 0), topic_(topic) {
  stringID = "W_HELP";
  auto file = std::make_unique<C_DATA_FILE>(help_file_name());
  HELP_TOPIC found;
  const bool have = file->Error() == 0 && read_help_topic(*file, topic, found);
  // The file is handed over even when the topic was not found, since DisplayHelp looks up later
  // topics in it. The read has to come first, as the local pointer is empty after the release.
  SetHelpFile(file.release(), true);
  if (!have) {
    found = HELP_TOPIC{};
    found.name = topic;
    found.title = topic;
    found.body = no_help_text();
  }
  auto* caption = new UIW_TITLE();
  caption->text = message_text(MSG_HELP_TITLE);
  Add(caption);
  view_.Make();
  Add(view_.title);
  Add(view_.text);
  const std::string close = message_text(MSG_CLOSE);
  closeButton = new UIW_BUTTON(close, CMD_CANCEL);
  closeButton->stringID = "BTN_CLOSE";
  closeButton->classFlags = BTF_DEFAULT_BUTTON | BTF_CANCEL_BUTTON;
  const int width = help_button_width(close, 14);
  closeButton->relative = {HELP_MARGIN, 9, HELP_MARGIN + width - 1, 9};
  Add(closeButton);
  Show(found);
  // Without a window manager the window is built but stays unattached, which show_help_window
  // checks for.
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  hotKey = 255;
}

void C_HELP_WINDOW::Show(const HELP_TOPIC& topic) {
  // Only the shown topic changes; topic_ keeps the name the window was opened with, and
  // show_help_window compares against that name.
  shown_ = topic;
  view_.Show(topic.title, topic.body);
  Layout();
}

void C_HELP_WINDOW::Layout() {
  const UI_REGION region = ScreenRegion();
  if (!help_window_lays_out(*this)) return;
  const int width = region.Width() - 2, height = region.Height() - 2;  // inside the frame
  view_.Place(width, height);
  const int button_width = closeButton->relative.Width();
  closeButton->relative = {HELP_MARGIN, height - 1, HELP_MARGIN + button_width - 1, height - 1};
  Redisplay();
}

void C_HELP_WINDOW::DisplayHelp(UI_WINDOW_MANAGER*, int context) {
  C_DATA_FILE* file = HelpFile();
  std::string name;
  HELP_TOPIC topic;
  // The search by number runs in the file's current directory, hence the change of directory
  // before it. It yields only a name, by which the topic is then read. Reading into a local topic
  // leaves the window as it was when any step fails.
  if (file && file->ChDir(HELP_DIRECTORY) == 0 && file->FindFirstId(context, name) && read_help_topic(*file, name, topic)) {
    Show(topic);
  } else {
    ui_beep();
  }
}

int C_HELP_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
    case CMD_CANCEL: {
      // The close is queued as an event for this window instead of being carried out here, so the
      // window is not taken down while its own Event is still running.
      UI_EVENT close(S_CLOSE);
      close.target = this;
      if (ui_event_manager) ui_event_manager->Put(close);
      return 0;
    }
    case CMD_HELP:
      return 0;  // the help window has no help of its own
    case S_CREATE:
    case S_CHANGED:
    case S_SIZE: {
      // The base class handles the event first, so that Layout works from the region the window
      // has afterwards.
      const int answer = C_WINDOW::Event(event);
      Layout();
      return answer;
    }
    default:
      return C_WINDOW::Event(event);
  }
}

C_HELP_WINDOW* show_help_window(const std::string& topic) {
  if (ui_window_manager) {
    for (UI_WINDOW_OBJECT* window : ui_window_manager->Windows()) {
      auto* open = dynamic_cast<C_HELP_WINDOW*>(window);
      if (open && open->TopicName() == topic) {
        ui_window_manager->Add(open);
        return open;
      }
    }
  }
  // The constructor attaches the window itself. If that did not happen, the unique_ptr destroys
  // the window on return and the caller gets null.
  auto window = std::make_unique<C_HELP_WINDOW>(topic);
  // Attached, the window manager owns it.
  if (ui_window_manager && ui_window_manager->Contains(window.get())) return window.release();
  return nullptr;
}

void show_window_help(const UI_WINDOW_OBJECT& window) { show_help_window(window_help_topic(window.stringID)); }

UI_WINDOW_OBJECT* help_object(const UIW_WINDOW& window) {
  UI_WINDOW_OBJECT* q = window.Current();
  if (!q) return nullptr;
  // A group whose name starts with "WFI_" is a field in its own right and is returned whole. For
  // another group the result may be null, when nothing in it is current; help_field accepts that.
  if (q->TypeID() == ID::GROUP && q->stringID.rfind("WFI_", 0) != 0) return q->Current();
  if (q->TypeID() == ID::TABLE) {
    const auto* table = dynamic_cast<const UIW_TABLE*>(q);
    if (table && table->CurrentRecord() >= 0 && table->RecordTemplate()) {
      if (UI_WINDOW_OBJECT* cell = table->RecordTemplate()->Current()) return cell;
    }
  }
  return q;
}

bool help_field(const UI_WINDOW_OBJECT* object) {
  // A combo box counts even when it is view-only; other objects count only when they can be
  // changed.
  return object && (object->TypeID() == ID::COMBO_BOX || !object->IsViewOnly());
}

std::string focus_field_topic(const UIW_WINDOW& window) {
  const UI_WINDOW_OBJECT* q = help_object(window);
  // help_field must stay first: it turns away a null object before the name is looked at.
  return help_field(q) && q->stringID.rfind("WFI_", 0) == 0 ? field_help_topic(q->stringID) : std::string();
}

void show_focus_help(const UIW_WINDOW& window) {
  const std::string field = focus_field_topic(window);
  HELP_TOPIC topic;
  C_DATA_FILE file(help_file_name());
  // The topic is read here only to learn whether it exists, because show_help_window would open a
  // window for a missing one too, with the no-help text in place of the window's own topic. The
  // window reads the topic again through its own file.
  if (!field.empty() && read_help_topic(file, field, topic)) {
    show_help_window(field);
  } else {
    show_window_help(window);
  }
}
