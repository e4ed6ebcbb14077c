/*
 * Makes a uniquely named directory with mkdtemp and deletes it on destruction, ignoring errors.
 */
#include "support/temp_directory.h"

#include <cstdlib>

C_TEMP_DIRECTORY::C_TEMP_DIRECTORY() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kpv-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

C_TEMP_DIRECTORY::~C_TEMP_DIRECTORY() {
  std::error_code ignored;
  // Without owner rights the directory could not be emptied.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}
