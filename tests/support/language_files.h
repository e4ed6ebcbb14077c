#pragma once
// Builds small window files for tests: windows from object records, a message table, help
// topics; written as containers into a temporary directory that goes with the object.

#include <map>
#include <string>
#include <vector>

#include "kit/object_record.h"
#include "support/temp_directory.h"

// A record of a class with a string id, a region and a text.
OBJECT_RECORD test_object(int class_number, const std::string& string_id, const std::string& text = "",
                          int left = 0, int top = 0, int right = 9, int bottom = 0);

// A temporary directory for window files, with the paths of the files in it.
class C_TEST_DIRECTORY : public C_TEMP_DIRECTORY {
 public:
  std::string File(const std::string& name) const { return path + "/" + name; }
  const std::string path = String();
};

struct TEST_LANGUAGE_FILE {
  std::vector<OBJECT_RECORD> windows;        // class ID::WINDOW records
  std::map<int, std::string> messages;       // written as "~UI_MESSAGE~KPV_MSG_TABLE" when not empty
  std::map<std::string, int> topics;         // "~UI_HELP" topics: name -> context
  struct TOPIC {
    std::string name;
    int context = 0;
    std::string title, body;  // in the window file's encoding
  };
  std::vector<TOPIC> titledTopics;           // "~UI_HELP" topics with a title and text of their own
  // Writes the container; false when it could not be written.
  bool Write(const std::string& path) const;
};

// A window of a window file as the program reads it; an empty record (no children) when the file
// cannot be read or has no such window.
OBJECT_RECORD read_file_window(const std::string& path, const std::string& name);

// A window W_VERSION whose WFP_VERSION prompt holds the text.
OBJECT_RECORD version_window(const std::string& version);
// A main window with a menu bar (File: Exit 20006) and the display WFD_MODEL_NUMBER.
OBJECT_RECORD main_window_record();
// The start-up window with its three display fields (WFD_KIT only when asked).
OBJECT_RECORD startup_window_record(bool with_kit = true);

// The three files of a language in the directory: "kpvhlp_d.", "kpvumd." and "w_dealer." + code,
// each with W_VERSION of that version; the window file with the main window, the start-up
// window and a message table whose every text names its number ("M<n>").
void write_language(const std::string& directory, const std::string& code, const std::string& version);
