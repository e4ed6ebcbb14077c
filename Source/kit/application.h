#pragma once
// The kit's application object: the display, the event manager and the window manager, and the
// directory search path (its second entry is the program's own directory). While it lives, the
// kit's global services point at its members.

#include <memory>
#include <string>
#include <vector>

class UI_DISPLAY;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;

class UI_APPLICATION {
 public:
  // Takes the display; `program_path` is the path of the executable.
  UI_APPLICATION(std::unique_ptr<UI_DISPLAY> screen, const std::string& program_path);
  // Deletes every window still attached, then the managers and the display.
  ~UI_APPLICATION();
  UI_APPLICATION(const UI_APPLICATION&) = delete;
  UI_APPLICATION& operator=(const UI_APPLICATION&) = delete;

  void Start() {}  // the start hook, empty

  UI_DISPLAY* display;
  UI_EVENT_MANAGER* eventManager;
  UI_WINDOW_MANAGER* windowManager;
  std::vector<std::string> searchPath;  // the directory current at start, the program's directory

 private:
  std::unique_ptr<UI_DISPLAY> display_;
  std::unique_ptr<UI_EVENT_MANAGER> event_manager_;
  std::unique_ptr<UI_WINDOW_MANAGER> window_manager_;
};

// The directory of an executable path ("." when the path has none).
std::string ui_program_directory(const std::string& program_path);
