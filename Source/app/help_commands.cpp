/*
 * Turns the Help menu's commands and F1 into calls on two help windows, the index and the manual,
 * which it owns while the main window merely holds them as children when they are shown. The
 * context commands first find the child window concerned through HelpChild, then derive topic
 * names from its stringID and the field's, and leave the search and the fallback to ShowTopic.
 */
#include "app/help_commands.h"

#include "app/help_index_window.h"
#include "app/main_window.h"
#include "app/window_table.h"
#include "forms/help_window.h"
#include "services/command_numbers.h"

C_HELP_COMMANDS::C_HELP_COMMANDS(C_MAIN_WINDOW& main, const std::string& language)
    : main_(main),
      index_(std::make_unique<C_HELP_INDEX_WINDOW>(&main, C_HELP_INDEX_WINDOW::HELP_INDEX, "kpvhlp_d." + language)),
      manual_(std::make_unique<C_HELP_INDEX_WINDOW>(&main, C_HELP_INDEX_WINDOW::MANUAL, "kpvumd." + language)) {}

C_HELP_COMMANDS::~C_HELP_COMMANDS() {
  // The help windows are the main window's own, not its children's: they leave the tree first.
  for (C_HELP_INDEX_WINDOW* help : {index_.get(), manual_.get()}) {
    // The qualified call runs the base class's Subtract whatever the main window overrides.
    // Subtract hands back ownership, and release() drops it because the unique_ptr member still
    // deletes the window; without it the window would be deleted twice.
    if (help && help->Parent() == &main_) main_.UI_WINDOW_OBJECT::Subtract(help).release();
  }
}

bool C_HELP_COMMANDS::Command(int command) {
  switch (command) {
    case CMD_HELP_INDEX:
      index_->ShowContext(0);
      return true;
    case CMD_MANUAL:
      manual_->ShowContext(0);
      return true;
    case CMD_WINDOW_HELP:
      WindowHelp();
      return true;
    case CMD_FIELD_HELP:
      FieldHelp();
      return true;
    default:
      return false;
  }
}

bool C_HELP_COMMANDS::Present(int number) {
  for (C_HELP_INDEX_WINDOW* help : {index_.get(), manual_.get()}) {
    if (help->Number() == number) {
      help->Present();
      return true;
    }
  }
  return false;
}

UIW_WINDOW* C_HELP_COMMANDS::HelpChild() const {
  UI_WINDOW_OBJECT* q = main_.Current();
  if (q && q->TypeID() == ID::TOOL_BAR) q = main_.Last();
  return q && q->TypeID() == ID::WINDOW ? static_cast<UIW_WINDOW*>(q) : nullptr;
}

void C_HELP_COMMANDS::WindowHelp() {
  const UIW_WINDOW* child = HelpChild();
  // No alternative name is given, so a topic that isn't in the help file leads to the index.
  index_->ShowTopic(window_help_topic(child ? child->stringID : main_.stringID), {});
}

void C_HELP_COMMANDS::FieldHelp() {
  const UIW_WINDOW* child = HelpChild();
  std::string field_topic;
  if (child) {
    const UI_WINDOW_OBJECT* q = help_object(*child);
    // Without a help field the topic name stays empty, and ShowTopic goes straight on to the
    // window's topic.
    if (help_field(q)) field_topic = field_help_topic(q->stringID);
  }
  index_->ShowTopic(field_topic, window_help_topic(child ? child->stringID : main_.stringID));
}

bool C_HELP_COMMANDS::HelpKey() {
  const UIW_WINDOW* child = HelpChild();
  if (!child) {
    WindowHelp();  // no window open: the main window's own topic
    return true;
  }
  if (!is_form_kind(window_table_find_by_name(child->stringID).kind)) return false;
  // On a form's field, the help index shows the field's topic; elsewhere the form answers.
  const std::string field_topic = focus_field_topic(*child);
  if (field_topic.empty()) return false;
  index_->ShowTopic(field_topic, window_help_topic(child->stringID));
  return true;
}
