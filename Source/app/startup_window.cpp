/*
 * Shows the program's version details in a window of its own: Open keeps the window only if it
 * loaded and a window manager exists, Fill writes the texts by field name, and OK and Cancel both
 * end in a close event targeted at this window.
 */
#include "app/startup_window.h"

#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"

C_STARTUP_WINDOW::C_STARTUP_WINDOW() : C_WINDOW("W_STARTUP") {
  if (!CheckLoaded()) return;
  hotKey = 255;
}

void C_STARTUP_WINDOW::Open() {
  auto* window = new C_STARTUP_WINDOW();
  if (window->failed || !ui_window_manager) {
    delete window;
    return;
  }
  ui_window_manager->Center(window);
  ui_window_manager->Add(window);
}

void C_STARTUP_WINDOW::Fill() {
  const std::pair<const char*, const char*> texts[] = {
      {"WFD_SWVER_NO", VERSION}, {"WFD_SWVER_DATE", DATE}, {"WFD_KIT", KIT}};
  for (const auto& [id, text] : texts) {
    // A field the window lacks is skipped, so the remaining texts are still filled in.
    if (UI_WINDOW_OBJECT* field = FindChild(id)) field->SetText(text);
  }
}

int C_STARTUP_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
    case CMD_CANCEL: {  // Escape: OK is its only button
      UI_EVENT close(S_CLOSE);
      close.target = this;
      if (ui_event_manager) ui_event_manager->Put(close);
      return 0;
    }
    default:
      return C_WINDOW::Event(event);
  }
}
