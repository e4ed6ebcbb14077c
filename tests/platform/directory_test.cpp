// Directories for the file dialogs over a temporary tree: listings, patterns matched without
// regard to case and never by a shell, paths folded, and the places a user starts from.

#include "platform/directory.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/failing_file_system.h"
#include "support/temp_directory.h"
#include "support/test_locales.h"

namespace {

namespace fs = std::filesystem;

void touch(const std::string& path) { std::ofstream(path) << "x"; }

struct PATTERN_CASE {
  const char* pattern;
  const char* name;
  bool matches;
};

// A temporary tree.
struct TREE {
  std::string File(const std::string& name) const { return path + "/" + name; }
  C_TEMP_DIRECTORY directory;
  const std::string path = directory.String();
};

// The same in every locale, the Turkish one too, whose C library folds 'I' to no 'i'.
TEST(Directory, PatternsMatchWithoutRegardToCaseAndOnlyStarAndQuestionMarkAreWild) {
  const PATTERN_CASE cases[] = {
      {"*.rad", "RADIO.RAD", true},         {"*.rad", "radio.rads", false},   {"*.rad", "x.rad.bak", false},
      {"*.rad", "my radio.rad", true},      {"*.rad", "收音机.RAD", true},    {"a?c", "abc", true},
      {"a?c", "ac", false},                 {"*", "", true},                  {"*.*", "nodot", false},
      {"**x", "x", true},                   {"*a*b", "xxaxxbxb", true},       {"*a*b", "xxaxxbx", false},
      {"[ab].rad", "[ab].rad", true},       {"[ab].rad", "a.rad", false},     {"$(rm).per", "$(RM).PER", true},
      {"radio.rad", "radio.rad", true},     {"", "x", false},                 {"radio.*", "RADIO.RAD", true},
      {"*I*.RAD", "radio.rad", true},
  };
  for (const bool turkish : {false, true}) {
    SCOPED_TRACE(turkish ? "the Turkish locale" : "the C locale");
    std::optional<C_TURKISH_LOCALE> locale;
    if (turkish) {
      ASSERT_TRUE(locale.emplace().Use()) << locale->Why();
    }
    for (const auto& c : cases) {
      EXPECT_EQ(match_pattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
  }
}

// The window file's object names are matched with their case; a '*' in a name is matched by a
// wildcard like any other byte.
TEST(Directory, ExactCasePatternsMatchOnlyTheSameCase) {
  const PATTERN_CASE cases[] = {
      {"W_*", "W_MAIN", true}, {"w_*", "W_MAIN", false}, {"*.rad", "RADIO.RAD", false},
      {"W_?AIN", "W_MAIN", true}, {"a*", "a*b", true},   {"*b", "a*b", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_pattern(c.pattern, c.name, true), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(Directory, PathsAreFoldedAgainstTheirBase) {
  const struct {
    const char* path;
    const char* base;
    const char* absolute;
  } cases[] = {
      {"..", "/a/b", "/a"},        {"../../..", "/a", "/"},   {"x/./y/../z", "/b", "/b/x/z"},
      {"/abs//p/", "/b", "/abs/p"}, {"my radio", "/d", "/d/my radio"}, {"", "/d", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(absolute_path(c.path, c.base), c.absolute) << c.path;
  EXPECT_EQ(parent_path("/a/b"), "/a");
  EXPECT_EQ(parent_path("/a"), "/");
  EXPECT_EQ(path_name("/a/b c"), "b c");
  EXPECT_EQ(join_path("/", "x"), "/x");
}

TEST(Directory, AListingHoldsEveryEntryButTheDotsSortedWithItsDirectoriesMarked) {
  TREE dir;
  fs::create_directory(dir.File("Sub"));
  fs::create_directory(dir.File("a dir"));
  touch(dir.File("b.rad"));
  touch(dir.File(".hidden"));
  fs::create_directory_symlink(dir.File("Sub"), dir.File("link"));
  std::vector<DIRECTORY_ENTRY> entries;
  ASSERT_TRUE(list_directory(dir.path, entries));
  std::vector<std::string> names;
  for (const DIRECTORY_ENTRY& e : entries) names.push_back(e.name + (e.directory ? "/" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "Sub/", "a dir/", "b.rad", "link/"}));
  EXPECT_FALSE(list_directory(dir.File("missing"), entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(list_directory(dir.File("b.rad"), entries));
  // Whether a directory can be listed is known without listing it.
  EXPECT_TRUE(directory_readable(dir.path));
  EXPECT_TRUE(directory_readable(dir.File("link")));
  for (const std::string& path : {dir.File("missing"), dir.File("b.rad"), std::string()}) {
    EXPECT_FALSE(directory_readable(path)) << path;
  }
}

// A directory is readable only while the user may both list it and search it (open what it holds):
// the same bits for every class of user, so that the check holds for the owner and for the user
// the tests take when they run as root.
TEST(Directory, ADirectoryIsReadableOnlyWithReadAndSearchPermission) {
  TREE dir;
  ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
  const struct {
    mode_t mode;
    bool readable;
  } cases[] = {{0555, true}, {0000, false}, {0333, false}, {0666, false}};
  const std::string folder = dir.File("data");
  fs::create_directory(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    EXPECT_TRUE(as_plain_user([&] { return directory_readable(folder) == c.readable; }));
  }
  ::chmod(folder.c_str(), 0755);
}

// A named pipe without a writer, a socket and a device node: none is a file the program reads,
// none is listed as one, and opening any of them answers at once with an error.
TEST(Directory, OnlyRegularFilesAreFilesAndNothingElseIsOpenedForReading) {
  TREE dir;
  touch(dir.File("plain.rad"));
  fs::create_symlink(dir.File("plain.rad"), dir.File("link.rad"));
  ASSERT_EQ(mkfifo(dir.File("pipe.rad").c_str(), 0600), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.File("socket.rad");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // A device node of its own where the tests may make one, else a link to the system's.
  if (mknod(dir.File("device.rad").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
    fs::create_symlink("/dev/null", dir.File("device.rad"));
  }
  fs::create_symlink(dir.File("pipe.rad"), dir.File("pipe-link.rad"));

  std::vector<DIRECTORY_ENTRY> entries;
  ASSERT_TRUE(list_directory(dir.path, entries));
  std::vector<std::string> files;
  for (const DIRECTORY_ENTRY& e : entries) {
    if (e.file) files.push_back(e.name);
    EXPECT_FALSE(e.file && e.directory) << e.name;
  }
  EXPECT_EQ(files, (std::vector<std::string>{"link.rad", "plain.rad"}));

  struct CASE {
    const char* name;
    bool regular;
    int error;
  };
  const CASE cases[] = {
      {"plain.rad", true, 0},        {"link.rad", true, 0},          {"pipe.rad", false, EINVAL},
      {"pipe-link.rad", false, EINVAL}, {"socket.rad", false, ENXIO}, {"device.rad", false, EINVAL},
      {"missing.rad", false, ENOENT},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_file(dir.File(c.name)), c.regular);
    std::FILE* file = nullptr;
    EXPECT_EQ(open_regular_file(dir.File(c.name), file), c.error);
    EXPECT_EQ(file != nullptr, c.regular);
    if (file) {
      EXPECT_EQ(std::fgetc(file), 'x');
      std::fclose(file);
    }
  }
  close(listener);
}

// Each name of a path is measured alone, without the slashes around it: a name of exactly the
// file system's limit fits wherever it stands, and one a byte longer is refused with its length,
// the first name of the path as well as the last.
TEST(Directory, EachNameOfAPathIsMeasuredWithoutItsSlashes) {
  TREE dir;
  const auto limit_of = [](const std::string& directory) {
    const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    EXPECT_GT(limit, 0) << directory;
    return static_cast<std::size_t>(limit);
  };
  const std::size_t here = limit_of(dir.path), root = limit_of("/");
  const auto name = [](std::size_t length) { return std::string(length, 'n'); };
  const struct CASE {
    const char* what;
    std::string path;
    std::size_t length, limit;  // of the name refused; 0 when the path fits
  } cases[] = {
      {"the last name, as long as the file system takes", dir.File(name(here)), 0, 0},
      {"the last name, a byte longer", dir.File(name(here + 1)), here + 1, here},
      {"a name inside, as long as the file system takes", dir.File(name(here) + "/fleet.rad"), 0, 0},
      {"a name inside, a byte longer", dir.File(name(here + 1) + "/fleet.rad"), here + 1, here},
      {"the first name, as long as the file system takes", "/" + name(root) + "/fleet.rad", 0, 0},
      {"the first name, a byte longer", "/" + name(root + 1) + "/fleet.rad", root + 1, root},
      {"the only name, as long as the file system takes", "/" + name(root), 0, 0},
      {"the only name, a byte longer", "/" + name(root + 1), root + 1, root},
      {"a name after a doubled slash", dir.path + "//" + name(here), 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const PATH_LIMIT passed = path_limit_passed(c.path);
    EXPECT_EQ(passed.kind, c.length == 0 ? PATH_LIMIT::NONE : PATH_LIMIT::NAME);
    EXPECT_EQ(passed.length, c.length);
    EXPECT_EQ(passed.limit, c.limit);
  }
}

TEST(Directory, ThePlacesAreTheRootHomeDataDirectoryAndMountedMediaEachOnce) {
  TREE dir;
  for (const char* d : {"home", "data", "media/cdrom", "media/user/USB", "media/user/empty", "run/media/ann/CARD"}) {
    fs::create_directories(dir.File(d));
  }
  FILE_PLACE_SOURCES sources;
  sources.root = dir.path;
  sources.home = dir.File("home");
  sources.media_roots = {dir.File("media"), dir.File("run/media"), dir.File("none")};
  const std::string mounted[] = {dir.File("media/cdrom"), dir.File("media/user/USB"), dir.File("run/media/ann/CARD")};
  sources.mounted = [&](const std::string& path) { return std::find(std::begin(mounted), std::end(mounted), path) != std::end(mounted); };
  std::vector<std::string> paths;
  for (const FILE_PLACE& place : file_places(sources, dir.File("data"))) paths.push_back(place.path);
  EXPECT_EQ(paths, (std::vector<std::string>{dir.path, dir.File("home"), dir.File("data"), dir.File("media/cdrom"),
                                             dir.File("media/user/USB"), dir.File("run/media/ann/CARD")}));
  // A data directory that is the home directory, or is gone, adds no place.
  EXPECT_EQ(file_places(sources, dir.File("home")).size(), 5u);
  EXPECT_EQ(file_places(sources, dir.File("gone")).size(), 5u);

  const std::vector<FILE_PLACE> places{{"/"}, {"/home/ann"}, {"/home/ann/radios"}, {"/media/ann/USB"}};
  EXPECT_EQ(place_of(places, "/home/ann/radios/2024"), 2);
  EXPECT_EQ(place_of(places, "/home/ann"), 1);
  EXPECT_EQ(place_of(places, "/home/anne"), 0);
  EXPECT_EQ(place_of(places, "/media/ann/USB/x"), 3);
  EXPECT_EQ(place_of(places, "/etc"), 0);
}

}  // namespace
