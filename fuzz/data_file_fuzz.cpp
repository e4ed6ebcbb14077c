// Data-file containers (the language files): opened, every directory walked from the root, each
// directory listed through the find walk by pattern and by object id, and every object read
// whole, as bytes and as counted texts.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "kit/data_file.h"

namespace {

void read_object(C_DATA_FILE& file, const std::string& name) {
  {
    C_DATA_OBJECT object(file, name);
    std::uint8_t buffer[97];
    while (object.Error() == 0 && object.Read(buffer, sizeof buffer) > 0) {
    }
    FUZZ_CHECK(object.Position() <= object.Size(), "an object read past its end");
  }
  C_DATA_OBJECT object(file, name);
  std::string text;
  while (object.Error() == 0 && object.ReadText(text) > 0) {
  }
}

void list_directory(C_DATA_FILE& file, const std::string& path) {
  if (file.ChDir(path) != 0) return;
  std::string name;
  for (bool more = file.FindFirst("*", name); more; more = file.FindNext(name)) {
  }
  for (bool more = file.FindFirstId(1, name); more; more = file.FindNextId(name)) {
  }
  file.ChDir("~");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_scratch_file("container.dat", std::span<const std::uint8_t>(data, size));
  C_DATA_FILE file(path);
  if (file.Error()) return 0;
  list_directory(file, "~");
  data_file_walk(file, [&](const std::string& directory, const DATA_DIRECTORY_ENTRY& entry, const DATA_INODE& inode) {
    if (entry.name == "." || entry.name == "..") return;
    const std::string name = (directory == "~" ? "~" : directory + "~") + entry.name;
    if (inode.IsDirectory()) {
      list_directory(file, name);
    } else {
      read_object(file, name);
    }
  });
  return 0;
}
