#pragma once
// The file dialogs: open "W_FILE_OPEN", save "W_FILE_SAVE" and the option-board import
// "W_OPTION_BOARD_FILE_OPEN". C_FILE_DIALOG browses: the places a user starts from (the root, the
// home directory, the data directory and mounted media), the directories above and below the
// current one, the files under the filter, and a name field that takes a file name, a pattern, a
// directory or a whole path. The derived dialogs say what OK does with the file chosen.
//
// Names are the file system's own (UTF-8, or whatever bytes a name holds): the name field takes
// any character the terminal sends, and names and paths are typed, listed, shown and opened byte
// for byte, with their case kept (a character the terminal cannot show shows as "?"). Nothing
// typed is ever handed to a shell or expanded: "*" and "?" in the name field make a filter,
// matched without regard to case, so that "RADIO.RAD" is listed under "*.rad". Entries whose
// names start with "." are not listed, as in every Linux file dialog; typed, they open like any
// other.

#include <memory>
#include <string>
#include <vector>

#include "forms/window.h"
#include "platform/directory.h"

class C_APP_CONTEXT;
class UIW_VT_LIST;
class C_FILE_STREAM;
struct OLD_FORMAT_KEYS;
struct WINDOW_REQUEST;

// The file name last accepted in a file dialog, without its directory: the source name of data
// loaded from a file and the name the save dialog offers. (The directory last used is
// data_directory.)
extern std::string last_file_name;

// True when the file system can take the path of a file; else the user is told the limit that
// it passes. A name is never cut to fit: what is written or read is what the user typed.
bool path_fits(const std::string& path);

class C_FILE_DIALOG : public C_WINDOW {
 public:
  // The context gives the places to start from and numbers the items of the lists.
  C_FILE_DIALOG(int number, bool option_board, C_APP_CONTEXT& app);
  int Event(const UI_EVENT& event) override;
  int ObjectHook(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) override;

  const std::string& Directory() const { return directory_; }
  const std::string& Filter() const { return filter_; }
  const std::vector<FILE_PLACE>& Places() const { return places_; }
  // How many times a file's description was read.
  int DescriptionReads() const { return descriptionReads_; }
  // Asks the user a question of the dialogs (OK or Cancel); true on OK.
  static bool Ask(int message);

 protected:
  // What OK does with the file; the dialog stays open unless it closes itself.
  virtual void Accept() = 0;
  C_APP_CONTEXT& App() const { return app_; }
  // A dialog that loaded centres itself, joins the window manager and is the window table's open
  // window of its number.
  void Attach(int number);
  // The whole path of the name in the name field: empty without a name or with a pattern. Notes
  // the name in last_file_name, and the directory, when it is there, in data_directory and in the
  // configuration for the next start.
  std::string ChosenPath();
  // The chosen file opened for reading, once edit_codeplug is backed up in reference_codeplug;
  // null after the message that names a directory that is not there, message 16 for a file that
  // is not there, or the error of one that does not open.
  std::unique_ptr<C_FILE_STREAM> FileToRead();
  // The description stored in the chosen file goes to the description field; true when one was
  // read.
  bool UpdateDescription();
  void Close();
  // The filter choice the dialog opens with; ChooseFilter makes one current as the user does.
  virtual std::string FirstFilter() const { return "WFB_FILTER_P"; }
  void ChooseFilter(const std::string& id);
  // The name field's text: a name or path of the file system, as typed or as the file item
  // chosen gave it.
  std::string TypedName() const;
  void SetNameField(const std::string& name);

  UI_WINDOW_OBJECT* fileName_ = nullptr;     // WFI_FILENAME
  UI_WINDOW_OBJECT* dirName_ = nullptr;      // WFP_DIRNAME
  UI_WINDOW_OBJECT* description_ = nullptr;  // WFI_DESCRIPTION (none in the option-board dialog)
  UIW_VT_LIST* fileList_ = nullptr;          // WFI_FILE_LIST
  UIW_VT_LIST* dirList_ = nullptr;           // WFI_DIR_LIST
  UI_WINDOW_OBJECT* filters_ = nullptr;      // WFI_FILE_FILTERS
  UIW_VT_LIST* placeList_ = nullptr;         // WFI_DRIVE_LIST
  bool loaded_ = false;

 private:
  void Fill() override;
  // Lists the directory again once the events waiting are done with.
  void RefreshSoon();
  void Refresh();
  void SelectPlaceItem();
  void FillPlaces();
  // The lists of the directory the dialog stands in, from its listing; the file list takes the
  // names of the files out of it.
  void FillDirectories(const std::vector<DIRECTORY_ENTRY>& entries);
  void FillFiles(std::vector<DIRECTORY_ENTRY>& entries);
  void ChangePlace(int place);
  void MoveTo(const std::string& path);
  std::string Pattern(const UI_WINDOW_OBJECT* choice) const;
  // A list item of the dialog, whose events come to ObjectHook.
  UI_WINDOW_OBJECT* NewItem(const std::string& id, std::string name, int level);

  C_APP_CONTEXT& app_;
  bool optionBoard_;
  std::vector<FILE_PLACE> places_;
  int place_ = 0;
  int pendingPlace_ = 0;
  std::string directory_;
  std::string filter_;
  std::string pendingPath_;
  bool pending_ = false;
  bool refreshDue_ = false;  // a refresh is on its way
  bool describing_ = false;  // the description of the file chosen is due
  int descriptionReads_ = 0;
  int selectionGuard_ = 1;
};

class C_FILE_OPEN_WINDOW : public C_FILE_DIALOG {
 public:
  C_FILE_OPEN_WINDOW(int number, C_APP_CONTEXT& app);
  // Opens the dialog, with the decoder's abort and overflow marks cleared for the file it reads.
  static std::unique_ptr<C_WINDOW> Open(const WINDOW_REQUEST& request);

 protected:
  void Accept() override;

 private:
  // The questions and conditions of a file type before its reader runs; false when one refused.
  bool MayRead(int type, int version);
  // Runs the reader of the type: 0 read, 1 failed, 2 a complete file that needs a complete image.
  int Read(int type, C_FILE_STREAM& stream, const OLD_FORMAT_KEYS& keys);
};

class C_FILE_SAVE_WINDOW : public C_FILE_DIALOG {
 public:
  // With `newer_format`, "Newer codeplug format" starts ticked (data of version 15 or later are
  // saved in it anyway, without the box).
  C_FILE_SAVE_WINDOW(int number, C_APP_CONTEXT& app, bool newer_format = false);
  // Opens the dialog when there is something to save (message 125 when nothing is loaded) and a
  // radio of several personalities without a button that steps through them is not refused.
  static std::unique_ptr<C_WINDOW> Open(const WINDOW_REQUEST& request);
  int ObjectHook(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) override;

 protected:
  void Accept() override;
  // The filter of the part chosen to be saved.
  std::string FirstFilter() const override;

 private:
  UI_WINDOW_OBJECT* format_ = nullptr;  // WFI_FILE_FORMAT
  UI_WINDOW_OBJECT* newer_ = nullptr;   // WFI_QVS4_FORMAT, while the data are older than 15
};

class C_OPTION_BOARD_OPEN_WINDOW : public C_FILE_DIALOG {
 public:
  C_OPTION_BOARD_OPEN_WINDOW(int number, C_APP_CONTEXT& app);

 protected:
  void Accept() override;
};
