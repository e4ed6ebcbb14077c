// kpv_held_versions: walks the record layouts of a new document at every codeplug version and
// writes, as a C++ source the program is built with, the versions whose layouts hold each field
// (forms/field_layouts.h). The walk makes and plans a whole document at every version: done here
// once, it costs the program nothing at its start. The file is rewritten only when it changes.
//
//   kpv_held_versions <output file>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "forms/field_layouts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kpv_held_versions <output file>\n");
    return 2;
  }
  std::ostringstream text;
  text << "// Written by the build (tools/kpv_held_versions.cpp) from the record layouts.\n"
          "#include \"forms/field_layouts.h\"\n\n"
          "const std::uint32_t held_field_versions[NO_FIELD] = {\n";
  const std::array<std::uint32_t, NO_FIELD> versions = walk_held_versions();
  for (std::size_t field = 0; field < versions.size(); ++field) {
    char value[16];
    std::snprintf(value, sizeof value, "0x%05X,", static_cast<unsigned>(versions[field]));
    text << (field % 8 == 0 ? "    " : " ") << value << (field % 8 == 7 || field + 1 == versions.size() ? "\n" : "");
  }
  text << "};\n";

  std::ifstream old(argv[1], std::ios::binary);
  const std::string held((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (held == text.str()) return 0;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text.str();
  out.close();
  if (!out) {
    std::fprintf(stderr, "kpv_held_versions: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
