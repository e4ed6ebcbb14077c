// The key file "kpvkeys.cfg" of the older formats' keys, read from the program's directory as
// the settings are taken when no environment variable sets them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "services/config.h"
#include "fuzz_support.h"
#include "radio/codeplug_file_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool settings_cleared = [] {
    unsetenv(OLD_FORMAT_KEY_SETTING::NETWORK_VARIABLE);
    unsetenv(OLD_FORMAT_KEY_SETTING::COMPLETE_VARIABLE);
    program_directory = fuzz_scratch_directory();
    return true;
  }();
  (void)settings_cleared;
  fuzz_scratch_file(OLD_FORMAT_KEY_SETTING::FILE_NAME, std::span<const std::uint8_t>(data, size));
  old_format_keys();
  return 0;
}
