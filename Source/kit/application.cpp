/*
 * Builds the kit's services around one display and takes them down again. The constructor gives
 * both managers the raw display pointer, then publishes all three through the public members and
 * the kit's globals. The destructor starts with the window manager, so that the event manager and
 * the display still exist while windows are deleted.
 */
#include "kit/application.h"

#include <unistd.h>

#include <filesystem>

#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"

std::string ui_program_directory(const std::string& program_path) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::path(program_path), ec);
  // A path that cannot be resolved is used as given; a resolved one has its symbolic links
  // followed.
  if (ec || path.empty()) path = program_path;
  path = path.parent_path();
  return path.empty() ? std::string(".") : path.string();
}

UI_APPLICATION::UI_APPLICATION(std::unique_ptr<UI_DISPLAY> screen, const std::string& program_path)
    : display_(std::move(screen)) {
  event_manager_ = std::make_unique<UI_EVENT_MANAGER>(display_.get());
  window_manager_ = std::make_unique<UI_WINDOW_MANAGER>(display_.get());
  display = display_.get();
  eventManager = event_manager_.get();
  windowManager = window_manager_.get();
  ui_display = display;
  ui_event_manager = eventManager;
  ui_window_manager = windowManager;
  std::error_code ec;
  // On failure this entry is empty but still added, so the program's directory stays second.
  searchPath.push_back(std::filesystem::current_path(ec).string());
  searchPath.push_back(ui_program_directory(program_path));
}

UI_APPLICATION::~UI_APPLICATION() {
  window_manager_.reset();  // every window still attached goes first
  ui_window_manager = nullptr;
  event_manager_.reset();
  ui_event_manager = nullptr;
  ui_display = nullptr;
  display_.reset();
}
