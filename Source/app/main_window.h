#pragma once
// The main window "W_MAIN_PELLORIX": the frame of every form and of the windows that belong to the
// loaded data. It holds the message table of the running language, the modified flag, the
// displays of what is loaded and where it came from, and takes the menu commands: numbers it does
// not handle itself are window numbers, which its window factory opens.
//
// main_window.cpp builds it and takes its events and commands, the loaded data and the sources;
// main_window_children.cpp places, closes and lists its child windows; window_factory.cpp opens
// them (OpenWindow); the help commands are C_HELP_COMMANDS's (help_commands.h).

#include <memory>
#include <string>

#include "app/data_sources.h"
#include "kit/object_handle.h"
#include "kit/window.h"

class C_APP_CONTEXT;
class KIT_MESSAGE_TABLE;
class C_HELP_COMMANDS;
class C_HELP_INDEX_WINDOW;
class C_WINDOW;

class C_MAIN_WINDOW : public UIW_WINDOW {
 public:
  // Loads the window from the default storage (message 10 when it cannot), then its message
  // table "KPV_MSG_TABLE", and makes itself main_window. It hands the application context on to
  // the windows it opens.
  C_MAIN_WINDOW(const std::string& name, const std::string& language, C_APP_CONTEXT& context);
  ~C_MAIN_WINDOW() override;

  int Event(const UI_EVENT& event) override;
  // Child windows lie in the whole of this window, so that one taller or wider than the client
  // area can cover the frame and the menu bar instead of losing its buttons; AttachChild places
  // them in the client area when they fit. A maximised child fills the client area above the line
  // of keys.
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;

  // Makes this window's message table the one every message box uses.
  void InstallMessageTable();
  // Takes over the state of the main window it replaces on a language switch: the modified flag,
  // the sources and displays, and the open forms, which open again in this window's language.
  void TakeOver(C_MAIN_WINDOW& previous);

  // 1 when a window of that kind (or that number) of the window table is open, else 0.
  static int IsKindOpen(int kind);
  static int IsWindowOpen(int number);

  // --- the loaded data ----------------------------------------------------------------------------
  // Data arrived in edit_codeplug (LOADED:: type, SOURCE_KIND:: kind with the file name of a
  // file): checks them, notes their source, refreshes the displays and menus and closes the child
  // windows. Answers what the check answered.
  int DataLoaded(int type, int kind, const std::string& text, int version);
  // Recomputes which menu items may be chosen; forced offers the items of a loaded complete image
  // even though a part of it is missing.
  void UpdateMenus(int forced = 0);
  // Makes the object of that name selectable or not.
  void EnableMenuItem(const std::string& name, bool on);
  // The bytes the image takes in the radio.
  int SpaceUsed();

  // --- sources and displays -----------------------------------------------------------------------
  // Number -1 stands for the selected personality.
  void SetNetworkSource(int kind, const std::string& text, int number = -1);
  void SetPersonalitySource(int kind, const std::string& text, int number = -1);
  void SetAllSources(int kind, const std::string& text);
  void RemoveSource(int number);
  void ShowPersonalitySource();
  void ShowPersonalityNumber(const std::string& text);
  void ShowOptionBoardSource(int kind, const std::string& text);
  void ShowModelNumber(const std::string& text);
  void ShowSerialNumber(const std::string& text);
  void SaveSources() { sources.Save(); }
  void RestoreSources() {
    sources.Restore();
    ShowPersonalitySource();
  }
  void DropSourceSnapshot() { sources.DropSnapshot(); }
  // The text a source shows.
  static std::string SourceText(const DATA_SOURCE& source);

  // --- child windows ------------------------------------------------------------------------------
  // Opens the window of a number (or its variant for the loaded data) by the window table's
  // constructor, or brings it to the front when it is open. Answers the number after the choice
  // of variant.
  int OpenWindow(int number);
  // Closes the child window of that name, if one is open.
  void CloseChildWindow(const std::string& name);
  // Closes every child window but the invalid-field window.
  void CloseChildWindows();
  // Adds a window as a child at the top left of the client area, or centred in the client area
  // less its last three lines, and makes it current.
  void AttachChild(UIW_WINDOW* window, bool centred = false);
  // The same for the window of a number, which the window table records as open.
  void AttachOpenChild(C_WINDOW* window, int number, bool centred = false);
  // Asks this window to close its current child once the event being handled is done.
  void PostCloseCurrentChild();
  // The Window menu's entries of help windows; they keep the configuration closed. Choosing one
  // brings its help window to the front.
  void AddWindowItem(const std::string& title, int number);
  void RemoveWindowItem(const std::string& name);
  void RemoveWindowItemByNumber(int number);
  int WindowListCount() const { return windowListCount; }

  // --- help -------------------------------------------------------------------------------------
  // The help index and the manual, built with this window and kept for its life; their commands
  // are C_HELP_COMMANDS's (help_commands.h).
  C_HELP_INDEX_WINDOW* HelpIndex() const;
  C_HELP_INDEX_WINDOW* ManualWindow() const;
  // Brings the help index or the manual to the front by its number; false for another number.
  bool PresentHelpWindow(int number);

  int failed = 0;
  int modified = 0;
  int windowListCount = 0;
  C_DATA_SOURCES sources;
  UI_WINDOW_OBJECT* windowMenu = nullptr;       // WFM_WINDOW
  UI_WINDOW_OBJECT* personalityMenu = nullptr;  // WFM_PERSONALITY
  UI_WINDOW_OBJECT* modelNumber = nullptr;      // WFD_MODEL_NUMBER
  UI_WINDOW_OBJECT* serialNumber = nullptr;     // WFD_SERIAL_NUMBER
  UI_WINDOW_OBJECT* networkSource = nullptr;    // WFD_NETWORK_SOURCE
  UI_WINDOW_OBJECT* personalitySource = nullptr;
  UI_WINDOW_OBJECT* personalityNumber = nullptr;
  UI_WINDOW_OBJECT* optionBoardSource = nullptr;

 private:
  int HandleCommand(const UI_EVENT& event);
  // The client area, relative to this window's region on screen.
  UI_REGION ClientArea() const;
  void NewDocument();
  void ClearDocument();
  void StepPersonality(int step);
  void ReloadNetworkList();
  void Arrange();
  int ValidateAndDefer(int number);
  void ToggleScrollBar(bool horizontal);
  void ReadFinished(int mode);
  void PortChanged(int index);
  void LanguageChanged(const std::string& code);
  void ModelChanged(bool suppress_list);
  int CloseCurrentChild();
  // Keeps the line of key hints on the client area's last line, at any terminal size.
  void PlaceKeysLine();
  // Closes the child window of that address (the last child when none is named) without asking
  // it first: a form that has applied OK or Cancel.
  int CloseChild(const UI_WINDOW_OBJECT* object);
  // The child window a command concerns: the current one.
  UIW_WINDOW* CurrentChildWindow() const;
  // The open forms are listed in the Window menu, which brings them to the front.
  void ListForm(C_WINDOW* form, int number);
  void UnlistForm(int number);
  // A form of the factory is attached below the menu bar.
  void AttachForm(C_WINDOW* form);
  void DeleteChild(UI_WINDOW_OBJECT* child);
  // After a window number opened from the find-field window: the field of that name becomes
  // current in the window (a table column: its table).
  void FocusField(int number, const std::string& name);

  C_APP_CONTEXT& context_;
  std::unique_ptr<KIT_MESSAGE_TABLE> messages_;
  std::unique_ptr<C_HELP_COMMANDS> help_;
};

// The main window (null once it has gone).
extern UI_HANDLE<C_MAIN_WINDOW> main_window;

// The item a window's title stands under in the Window menu carries its number with these flags.
constexpr int WINDOW_ITEM_FLAGS = 512 | 64;
