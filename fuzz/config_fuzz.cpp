// The configuration record "kpv.cfg" as the program meets it on disk: read, its settings taken,
// the language stored and written back, and read again with the stored language and everything
// else as it was.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "services/config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string directory = fuzz_scratch_directory();
  fuzz_scratch_file(C_CONFIG::FILE_NAME, std::span<const std::uint8_t>(data, size));
  CONFIG_NOTICES notices;
  int port = 0;
  std::string path;
  {
    C_CONFIG config(directory, notices);
    std::string language;
    config.GetComPort(port);
    config.GetLanguage(language);
    config.GetDataPath(path);
    FUZZ_CHECK(language.size() <= C_CONFIG::LANGUAGE_SIZE && path.size() <= C_CONFIG::PATH_SIZE,
               "a setting longer than its field");
    FUZZ_CHECK(config.SetLanguage(language == "en" ? "ch" : "en") == (config.Writable() ? 1 : 0),
               "the language was stored as the record's writability does not say");
  }
  C_CONFIG again(directory, notices);
  int port_again = 0;
  std::string path_again;
  again.GetComPort(port_again);
  again.GetDataPath(path_again);
  FUZZ_CHECK(port_again == port && path_again == path, "the record changed on its way back");
  return 0;
}
