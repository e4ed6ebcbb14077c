// Where the running program lives: asked of the system, whatever the working directory and the
// name the program was started by.

#include "platform/program_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/environment_guard.h"
#include "support/temp_directory.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

// The probe prints the path it finds for itself; started by its bare name through PATH from
// another working directory, it still finds its own file, and leaves the working directory empty.
TEST(ProgramPath, AProgramStartedThroughPathFindsItsOwnFile) {
  const fs::path probe = fs::canonical(KPV_PROGRAM_PATH_PROBE);
  C_TEMP_DIRECTORY elsewhere;
  const std::string name = probe.filename().string();
  const std::string printed = run_command("cd '" + elsewhere.String() + "' && PATH='" + probe.parent_path().string() +
                                        "' " + name);
  EXPECT_EQ(printed, probe.string() + "\n");
  EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
}

// Without /proc the name the program was started by is all there is: a name with a slash is taken
// from the working directory, a bare name from PATH.
TEST(ProgramPath, WithoutTheSystemsAnswerTheStartingNameIsFollowed) {
  C_TEMP_DIRECTORY dir;
  const fs::path bin = dir.Path() / "bin";
  fs::create_directory(bin);
  const fs::path program = bin / "kpv";
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  std::ofstream(bin / "plain") << "not a program\n";  // not executable
  const std::string path = "/nonexistent:" + bin.string();
  const C_ENVIRONMENT_GUARD guard("PATH", path.c_str());
  const std::string no_link = (dir.Path() / "no-such-link").string();
  struct CASE {
    const char* argv0;
    std::string expected;
  } const cases[] = {
      {"kpv", program.string()},
      {"plain", ""},
      {"missing", ""},
      {"", ""},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(running_program_path_from(no_link, c.argv0), c.expected) << c.argv0;
  }
  EXPECT_EQ(running_program_path_from(no_link, nullptr), "");
  // A name with a slash, from the working directory.
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  EXPECT_EQ(running_program_path_from(no_link, "./bin/kpv"), program.string());
  fs::current_path(before);
  // With the system's answer, the starting name does not count.
  EXPECT_EQ(running_program_path("kpv"), fs::canonical("/proc/self/exe").string());
}
