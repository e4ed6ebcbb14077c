/*
 * Shows the model number from the loaded data's header in one text object and never writes it
 * back. Cancel asks the main window to close the child; other events go to the base window.
 */
#include "app/model_numbers_window.h"

#include "app/main_window.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "records/codeplug.h"

C_MODEL_NUMBERS_WINDOW::C_MODEL_NUMBERS_WINDOW(C_MAIN_WINDOW* main, int number)
    : C_MAIN_CHILD_WINDOW(main, number) {
  if (!CheckLoaded()) return;
  current_ = FindChild("WFI_CURRENT_MODEL_NUMBER");
  if (!PartsFound(current_)) return;
  // Reached only after both checks, so an incomplete window is not attached here.
  main_->AttachOpenChild(this, number);
}

void C_MODEL_NUMBERS_WINDOW::Fill() { current_->SetText(edit_codeplug.header.ModelNumber()); }

int C_MODEL_NUMBERS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_CANCEL:
      main_->PostCloseCurrentChild();
      return 0;
    default:
      return C_WINDOW::Event(event);
  }
}
