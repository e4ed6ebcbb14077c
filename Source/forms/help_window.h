#pragma once
// Help topics and the context help window.
//
// A help topic is an object of the directory "~UI_HELP" of the help file "kpvhlp_d." + L (the
// manual's chapters are topics of "kpvumd." + L alike): the entry's name is the topic's name, its
// object id the topic's context number, and the record holds the title (a counted text of at most
// 256 characters) and then the body. A window's topic is "HLP" + the window's name from its
// second character (W_CALL_TIMERS: HLP_CALL_TIMERS), with the window's number as context; a
// field's topic is "HLP_" + the field's name (WFI_TA: HLP_TA), with 1000 + the field's number;
// the main window's context is 1.
//
// The context help window shows one topic by name, or "There is no help" under the topic's name
// when the help file lacks it. Every dialog and form opens it for the kit's help command (its Help
// button, and F1 where the main window does not answer it with the help on a field), on the
// focused field's topic or its own.

#include <string>

#include "forms/window.h"
#include "kit/data_file.h"
#include "kit/help_system.h"

struct HELP_TOPIC {
  std::string name;
  int context = 0;
  std::string title;
  std::string body;
};

// The directory of the topics, and the longest title a topic may have.
constexpr const char* HELP_DIRECTORY = "~UI_HELP";
constexpr int HELP_TITLE_LIMIT = 256;
// The context number of the main window's topic, and what a field's number is counted from.
constexpr int MAIN_WINDOW_HELP_CONTEXT = 1;
constexpr int FIELD_HELP_CONTEXT_BASE = 1000;

// The topic of a window by its name, and of a field by its object's name ("WFI_" + the field).
std::string window_help_topic(const std::string& window_name);
std::string field_help_topic(const std::string& object_name);

// Reads the topic of that name from "~UI_HELP"; false when the file has none (or is unusable).
bool read_help_topic(C_DATA_FILE& file, const std::string& name, HELP_TOPIC& topic);
// Reads the topic of an entry of "~UI_HELP" that the caller has read already; the body only when
// asked. A title longer than the limit is read whole all the same, so that nothing is lost.
bool read_help_topic(C_DATA_FILE& file, const DATA_DIRECTORY_ENTRY& entry, HELP_TOPIC& topic, bool with_body);

// The help file of the running language ("kpvhlp_d." + the kit's language).
std::string help_file_name();

// The topic title and text of a help window, placed for the window's size: the title over as many
// lines as it takes, the text (scrolled with its scroll bar) below it down to just above the
// buttons, both stretched to the window's inner right edge. A window narrower than 50 cells or
// lower than 8 keeps its children where they are.
struct HELP_TOPIC_VIEW {
  UI_WINDOW_OBJECT* title = nullptr;  // a prompt
  UI_WINDOW_OBJECT* text = nullptr;   // a text viewer with a vertical scroll bar
  std::string titleText;              // the title as the topic gives it, before it is wrapped

  // Makes both objects (not yet added to a window).
  void Make();
  // Puts a topic into them: the title wrapped at the prompt's width.
  void Show(const std::string& topic_title, const std::string& body);
  // Places them in a client area of that size above the buttons' line.
  void Place(int width, int height);
};

// The left column of a help window's children and the button line's distance from the bottom.
constexpr int HELP_MARGIN = 2;
// The help topics are written in lines of up to this many columns (a Chinese character counts
// two); a help window is built wide enough to show them whole (the margins, the text's scroll bar
// with the blank column before it, and the frame beside them), so that a topic reads as written
// at 80 columns.
constexpr int HELP_TEXT_COLUMNS = 70;
constexpr int HELP_WINDOW_WIDTH = HELP_TEXT_COLUMNS + 2 * HELP_MARGIN + 2 + 2;
// True when a window of that size (outer cells) lays its children out anew.
bool help_window_lays_out(const UI_WINDOW_OBJECT& window);
// A button of a help window: its text's width and four cells more, at least `minimum`.
int help_button_width(const std::string& text, int minimum);

class C_HELP_WINDOW : public C_WINDOW, public UI_HELP_SYSTEM {
 public:
  // Opens the help file of the running language, reads the topic of that name and attaches
  // itself to the window manager, centred (also when the topic is missing).
  explicit C_HELP_WINDOW(const std::string& topic);
  int Event(const UI_EVENT& event) override;
  // The topic of a context number, shown in place of the present one; a number without a topic
  // beeps and changes nothing.
  void DisplayHelp(UI_WINDOW_MANAGER* manager, int context) override;

  const std::string& TopicName() const { return topic_; }
  // The title and body shown.
  const HELP_TOPIC& Shown() const { return shown_; }

  UI_WINDOW_OBJECT* closeButton = nullptr;

 private:
  void Show(const HELP_TOPIC& topic);
  void Layout();

  std::string topic_;
  HELP_TOPIC shown_;
  HELP_TOPIC_VIEW view_;
};

// Opens the context help window of a topic, or brings the one already open on that topic to the
// front. Answers the window.
C_HELP_WINDOW* show_help_window(const std::string& topic);
// The help of a window: the context help window of its topic.
void show_window_help(const UI_WINDOW_OBJECT& window);

// The object of a window whose field the help concerns: the window's current object, inside a
// group that is no field its current object, inside a table the current object of the current
// record (the table itself while it has no record or no cell of it takes the focus, as in a list
// that is only shown).
UI_WINDOW_OBJECT* help_object(const UIW_WINDOW& window);
// A field that the field help speaks of: a combo box, or an object the user may change.
bool help_field(const UI_WINDOW_OBJECT* object);
// The topic of the field ("WFI_" + its name) that has the window's focus; "" when the focus is on
// something else, such as a button.
std::string focus_field_topic(const UIW_WINDOW& window);
// The help key (F1) or the Help button in a window: the context help window of the field that has
// the focus when the help file holds its topic, else of the window's topic (so the Help button,
// which takes the focus when it is pressed, always gives the window's).
void show_focus_help(const UIW_WINDOW& window);
