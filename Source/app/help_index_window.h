#pragma once
// The help index and the manual: a topic browser over the help file "kpvhlp_d." + L (window
// number 20039, its topics listed in the order of their titles) or the manual file "kpvumd." + L
// (20040, its chapters in file order). The main window builds both with itself and keeps them for
// its whole life; each loads its window (W_HELP_INDEX, W_MANUAL) from the window file when first
// shown, and is shown on demand as a child window of the main window, listed in its Window menu
// while shown. In front there it floats (UIW_WINDOW::floating) over the dialogs that stand over
// the main window, so that the help comes to the front whichever window asks for it.
//
// Two views take turns: the index (the search field over the topic list, with Show) and a topic
// (its title and its text, scrolled with the arrows, PgUp and PgDn or the scroll bar, with the
// button back to the index in Show's place); the objects of the other view are kept out of the
// window. Typing in the search field makes the first topic whose title is not below the text in
// the list's order (without regard to the case of A to Z) the chosen one a moment later, as a
// list box does; in the manual only a whole title is found. A text that finds no title (in the
// index, one past every title) changes nothing. Show (or Enter) puts the chosen title into the
// field, and shows the topic once the field holds its whole title; Enter or a double click on a
// topic shows it at once. Close (or Escape) takes the window off the screen. A window file without
// the window or one of its objects leaves the window empty (with the message of a window not
// loaded when it is first asked for): it is never shown, and asked to show a topic afterwards it
// beeps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/help_window.h"
#include "forms/window.h"
#include "kit/help_system.h"

class C_MAIN_WINDOW;
class UIW_VT_LIST;
class UI_TIMER_DEVICE;

class C_HELP_INDEX_WINDOW : public C_WINDOW, public UI_HELP_SYSTEM {
 public:
  static constexpr int HELP_INDEX = 20039, MANUAL = 20040;
  // The window's own events: the show button, the button back to the index, the close button, an
  // item chosen and an item activated; the search typed; all acted on at the timer's next tick,
  // but the close and the item chosen.
  static constexpr int LOOK_UP = -2999, BACK = -2998, CLOSE = -2997, ITEM_CHOSEN = -2996, ITEM_ACTIVATED = -2995,
                       FOLLOW_TYPING = -2994;
  // The tick's delay in milliseconds.
  static constexpr int TIMER_PERIOD = 200;

  // Opens the data file by name (a file that cannot be opened leaves the window failed, with an
  // empty list); the window with both views is loaded when it is first shown.
  C_HELP_INDEX_WINDOW(C_MAIN_WINDOW* owner, int number, const std::string& file_name);
  ~C_HELP_INDEX_WINDOW() override;

  int Event(const UI_EVENT& event) override;
  // The help base's operations: a context number's topic (0: the index), and another file, whose
  // topics are listed the next time the index is shown.
  void DisplayHelp(UI_WINDOW_MANAGER* manager, int context) override;
  void SetHelpFile(C_DATA_FILE* file, bool owned) override;

  // 0 shows the index; another number the topic of that context number (a number without one
  // beeps and changes nothing). The window is presented.
  void ShowContext(int context);
  // Shows the topic of that name, else of the alternative name, else the index; the topic's item
  // is chosen in the list. The window is presented.
  void ShowTopic(const std::string& name, const std::string& alternative);
  // Looks a text up among the titles (see above): the item found is chosen and its title put into
  // the search field; its topic is shown when the text is its whole title. An empty text goes
  // back to the index; a text that finds nothing (past every title in the index, not a whole title
  // in the manual, or in an empty list) changes nothing.
  void FindTopic(const std::string& text);
  // Attaches the window to the main window in front (at the place it had when it was last taken
  // off, or at the top left of the main window's client area the first time) and lists it in
  // the Window menu; one shown already only comes to the front.
  void Present();

  int Number() const { return number_; }
  bool Manual() const { return number_ == MANUAL; }
  bool Shown() const { return shown_; }
  bool TopicShown() const { return topic_view_; }
  // The topic of the topic view.
  const HELP_TOPIC& Topic() const { return topic_; }
  // The item chosen in the list (null when the list is empty).
  UI_WINDOW_OBJECT* ChosenItem() const;
  // Lists the topics now when the list is empty (the index does so when it is first shown); the
  // window is loaded first.
  void FillIndex();

  UIW_VT_LIST* topicList = nullptr;
  UI_WINDOW_OBJECT* searchField = nullptr;
  UI_WINDOW_OBJECT* searchPrompt = nullptr;  // beside the search field
  UI_WINDOW_OBJECT* listPrompt = nullptr;    // above the list
  UI_WINDOW_OBJECT* showButton = nullptr;
  UI_WINDOW_OBJECT* indexButton = nullptr;  // in the show button's place in the topic view
  UI_WINDOW_OBJECT* closeButton = nullptr;
  HELP_TOPIC_VIEW view;

 private:
  void ShowIndexView();
  void ShowTopicView(const HELP_TOPIC& topic);
  void BackToIndex();
  // Shows the topic of an item of the list.
  void ShowItem(UI_WINDOW_OBJECT* item);
  // The item the text finds: in the help index the first whose title is not below the text in
  // the list's order, in the manual the first whose whole title it is; null when none is.
  UI_WINDOW_OBJECT* Match(const std::string& text) const;
  void Choose(UI_WINDOW_OBJECT* item);
  void Follow();
  void Layout();
  void StartTimer(int action);
  void StopTimer();
  void RemoveTimer();
  void Tick();
  // Loads the window from the window file when first asked (a window file without it, or without
  // one of its objects, shows the message of a window not loaded, and the window stays empty);
  // true when it holds the whole window. Asked again after a failed load, it beeps.
  bool Built();
  // Puts the objects of one view into the window before the close button, and takes the other's
  // out.
  void AttachView(bool index);

  C_MAIN_WINDOW* owner_;
  int number_;
  bool shown_ = false;
  bool topic_view_ = false;
  HELP_TOPIC topic_;
  int pending_ = 0;
  std::unique_ptr<UI_TIMER_DEVICE> timer_;
  UI_REGION remembered_{};
  bool placed_ = false;
  bool load_tried_ = false;
  bool built_ = false;
  // The objects of the view that is not shown, out of the window.
  std::vector<std::unique_ptr<UI_WINDOW_OBJECT>> detached_;
};

// True for the help index or the manual window.
bool is_help_index_window(const UI_WINDOW_OBJECT* window);
