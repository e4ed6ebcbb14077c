/*
 * Shows the invalid fields as indented text and lets the user keep or drop the loaded data. Fill
 * builds the text from error_list through ListText. Both answers end by posting the close of the
 * current child through the main window.
 */
#include "app/error_list_window.h"

#include "app/loaded_data.h"
#include "app/main_window.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "params/error_list.h"
#include "records/codeplug.h"

namespace {

constexpr const char* INDENT = "    ";

}  // namespace

C_ERROR_LIST_WINDOW::C_ERROR_LIST_WINDOW(C_MAIN_WINDOW* main, int number)
    : C_MAIN_CHILD_WINDOW(main, number) {
  if (!CheckLoaded()) return;
  main_->AttachOpenChild(this, number);
}

// The last newline gets no indent after it: "A\nB\n" becomes the heading, an empty line and two
// indented lines.
std::string C_ERROR_LIST_WINDOW::ListText(const std::string& lines) {
  std::string text = std::string(HEADING) + "\n\n" + INDENT;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text.push_back(lines[i]);
    if (lines[i] == '\n' && i + 1 < lines.size()) text += INDENT;
  }
  return text;
}

void C_ERROR_LIST_WINDOW::Fill() {
  if (UI_WINDOW_OBJECT* text = FindChild("WFI_ERROR_TEXT")) {
    text->SetText(ListText(error_list ? error_list->Describe() : std::string()));
  }
  main_->UpdateMenus(1);
}

int C_ERROR_LIST_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
      if (error_list) error_list->Clear();
      main_->PostCloseCurrentChild();
      return 0;
    case CMD_CANCEL:
      // The data go first, so that the main window is told of nothing loaded when the codeplug is
      // already reset.
      edit_codeplug.Reset();
      main_->modified = 0;
      main_->DataLoaded(LOADED::NOTHING, 0, {}, 12);
      main_->UpdateMenus(0);
      main_->PostCloseCurrentChild();
      return 0;
    default:
      return C_WINDOW::Event(event);
  }
}
