#include "kit/help_system.h"

#include "kit/data_file.h"

UI_HELP_SYSTEM::~UI_HELP_SYSTEM() = default;

void UI_HELP_SYSTEM::SetHelpFile(C_DATA_FILE* file, bool owned) {
  if (owned_.get() == file) {
    if (!owned) static_cast<void>(owned_.release());  // handed back to the caller, not deleted
  } else {
    owned_.reset(owned ? file : nullptr);  // an owned file that is replaced is deleted
  }
  file_ = file;
}
