// The configuration record "kpv.cfg": its 300 bytes, its defaults, short and damaged files,
// files that cannot be written, and the setters.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/config.h"
#include "services/error_status.h"
#include "support/environment_guard.h"
#include "support/failing_file_system.h"
#include "support/temp_directory.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

BYTES read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& path, const BYTES& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The record laid out from the byte table.
BYTES record(const std::string& title, std::uint32_t port, const std::string& language, const std::string& path) {
  BYTES bytes(300, 0);
  std::copy(title.begin(), title.end(), bytes.begin());
  for (int i = 0; i < 4; ++i) bytes[32 + i] = static_cast<std::uint8_t>(port >> (8 * i));
  std::copy(language.begin(), language.end(), bytes.begin() + 36);
  std::copy(path.begin(), path.end(), bytes.begin() + 39);
  return bytes;
}

// The three settings as the getters answer them.
struct SETTINGS {
  int port = -1;
  std::string language, path;
  bool operator==(const SETTINGS&) const = default;
};

SETTINGS settings_of(const C_CONFIG& config) {
  SETTINGS s;
  EXPECT_EQ(config.GetComPort(s.port), 1);
  EXPECT_EQ(config.GetLanguage(s.language), 1);
  EXPECT_EQ(config.GetDataPath(s.path), 1);
  return s;
}

class Config : public ::testing::Test {
 protected:
  ~Config() override { program_directory = saved_program_directory_; }
  std::filesystem::path File() const { return directory_.Path() / "kpv.cfg"; }
  const std::string saved_program_directory_ = program_directory;
  C_TEMP_DIRECTORY directory_;
  CONFIG_NOTICES notices_;  // one test, one run
};

TEST_F(Config, AMissingFileIsCreatedWithTheDefaults) {
  const BYTES expected = record("KPV CONFIG FILE - KPV.CFG", 0, "ch", directory_.String());
  {
    C_CONFIG config(directory_.String(), notices_);
    EXPECT_TRUE(config.Writable());
    EXPECT_EQ(settings_of(config), (SETTINGS{0, "ch", directory_.String()}));
    EXPECT_EQ(read_file(File()), expected);
  }
  EXPECT_EQ(read_file(File()), expected);
}

TEST_F(Config, TheSettersAreWrittenBackLittleEndian) {
  const std::string mixed = (directory_.Path() / "Data Mixed Case").string();
  std::filesystem::create_directory(mixed);
  {
    C_CONFIG config(directory_.String(), notices_);
    EXPECT_EQ(config.SetComPort(3), 1);
    EXPECT_EQ(config.SetLanguage("en"), 1);
    EXPECT_EQ(config.SetDataPath(mixed), 1);
  }
  EXPECT_EQ(read_file(File()), record("KPV CONFIG FILE - KPV.CFG", 3, "en", mixed));
  C_CONFIG again(directory_.String(), notices_);
  // Paths are case-sensitive here: the data path is kept as given.
  EXPECT_EQ(settings_of(again), (SETTINGS{3, "en", mixed}));
}

TEST_F(Config, AGoodRecordIsTakenAsItStands) {
  write_file(File(), record("any title at all", 3, "en", directory_.String()));
  C_CONFIG config(directory_.String(), notices_);
  EXPECT_EQ(settings_of(config), (SETTINGS{3, "en", directory_.String()}));
  EXPECT_FALSE(notices_.repaired);
}

// A record the program cannot use is never trusted: what is wrong goes back to its default, the
// file is written whole again, and the program is told.
TEST_F(Config, ADamagedRecordIsRepairedToTheDefaults) {
  const std::string here = directory_.String();
  const std::string elsewhere = (directory_.Path() / "data").string();
  std::filesystem::create_directory(elsewhere);
  BYTES short_file = record("short", 2, "en", elsewhere);
  short_file.resize(36);
  BYTES long_file = record("long", 2, "en", elsewhere);
  long_file.resize(301, 'x');
  BYTES no_terminators(300, 'x');
  BYTES three_letters = record("t", 1, "eng", elsewhere);
  const struct {
    const char* what;
    BYTES bytes;
    SETTINGS expected;
  } cases[] = {
      {"short", short_file, {0, "ch", here}},
      {"too long", long_file, {0, "ch", here}},
      {"port above 3", record("t", 4, "en", elsewhere), {0, "en", elsewhere}},
      {"negative port", record("t", 0xFFFFFFFE, "en", elsewhere), {0, "en", elsewhere}},
      {"language of digits", record("t", 1, "e1", elsewhere), {1, "ch", elsewhere}},
      {"empty language", record("t", 1, "", elsewhere), {1, "ch", elsewhere}},
      {"three letters", three_letters, {1, "ch", elsewhere}},
      {"no terminators", no_terminators, {0, "ch", here}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(File(), c.bytes);
    CONFIG_NOTICES notices;
    SETTINGS seen;
    {
      C_CONFIG config(directory_.String(), notices);
      seen = settings_of(config);
    }
    const SETTINGS& expected = c.expected;
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(notices.repaired);
    EXPECT_EQ(read_file(File()).size(), 300u);
    CONFIG_NOTICES next_run;
    C_CONFIG again(directory_.String(), next_run);
    EXPECT_EQ(settings_of(again), expected);
    EXPECT_FALSE(next_run.repaired);  // repaired for good
  }
}

// A data directory that has gone since (removed, or on a medium taken out) is no damage: the home
// directory takes its place for good, and the notices name the directory that was gone; without a
// home directory the program's. A home longer than the field is not cut: the first 260 bytes of
// it name another directory (here a sibling whose name it continues).
TEST_F(Config, ADataDirectoryThatIsGoneFallsBackToTheHomeDirectory) {
  const std::string home = (directory_.Path() / "home").string();
  std::filesystem::create_directory(home);
  const std::string file = File().string();
  const std::string cut =
      directory_.String() + "/" + std::string(C_CONFIG::PATH_SIZE - 2 - directory_.String().size(), 'u');
  ASSERT_EQ(cut.size(), C_CONFIG::PATH_SIZE - 1);
  const std::string long_home = cut + "nn";
  for (const std::string& d : {cut, long_home}) std::filesystem::create_directory(d);
  const struct {
    const char* what;
    std::string stored;
    const char* home;
    std::string expected;
  } cases[] = {
      {"removed", (directory_.Path() / "gone").string(), home.c_str(), home},
      {"a file", file, home.c_str(), home},
      {"no home", "/no/such/directory", nullptr, directory_.String()},
      {"a home that is gone", "/no/such/directory", "/no/such/home", directory_.String()},
      {"a home longer than the field", "/no/such/directory", long_home.c_str(), directory_.String()},
      {"still there", home, "/no/such/home", home},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    C_ENVIRONMENT_GUARD guard("HOME", c.home);
    write_file(File(), record("t", 2, "en", c.stored));
    CONFIG_NOTICES notices;
    {
      C_CONFIG config(directory_.String(), notices);
      EXPECT_EQ(settings_of(config), (SETTINGS{2, "en", c.expected}));
    }
    EXPECT_FALSE(notices.repaired);
    EXPECT_EQ(notices.gone_data_path, c.stored == c.expected ? std::string() : c.stored);
    EXPECT_EQ(notices.data_path_instead, c.stored == c.expected ? std::string() : c.expected);
    EXPECT_EQ(read_file(File()), record("t", 2, "en", c.expected));
  }
}

// A data directory the user may not list or may not search is lost as one that is gone: the home
// directory takes its place for good, and the notices name the directory lost. As a user whom the
// permissions bind (a run of its own when the tests run as root), with the same bits for every
// class of user.
TEST_F(Config, ADataDirectoryTheUserCannotReadFallsBackToTheHomeDirectory) {
  const std::string home = (directory_.Path() / "home").string();
  const std::string data = (directory_.Path() / "data").string();
  for (const std::string& d : {home, data}) std::filesystem::create_directory(d);
  ASSERT_EQ(chmod(directory_.Path().c_str(), 0777), 0);
  C_ENVIRONMENT_GUARD guard("HOME", home.c_str());
  for (const mode_t mode : {0000, 0333, 0666}) {
    SCOPED_TRACE(mode);
    write_file(File(), record("t", 2, "en", data));
    ASSERT_EQ(chmod(File().c_str(), 0666), 0);
    ASSERT_EQ(chmod(data.c_str(), mode), 0);
    EXPECT_TRUE(as_plain_user([&] {
      CONFIG_NOTICES notices;
      SETTINGS settings;
      {
        C_CONFIG config(directory_.String(), notices);
        settings = settings_of(config);
      }
      return settings == SETTINGS{2, "en", home} && notices.gone_data_path == data && notices.data_path_instead == home &&
             !notices.repaired;
    }));
    EXPECT_EQ(read_file(File()), record("t", 2, "en", home));
  }
  chmod(data.c_str(), 0755);
}

// A text longer than its field is cut, but a path never: cut, it would name another directory.
TEST_F(Config, LongValuesAreCutToTheirFieldsButAPathIsNotTaken) {
  {
    C_CONFIG config(directory_.String(), notices_);
    EXPECT_EQ(config.SetLanguage("english"), 1);
    EXPECT_EQ(config.SetDataPath(std::string(C_CONFIG::PATH_SIZE, 'p')), 0);
    EXPECT_EQ(settings_of(config), (SETTINGS{0, "en", directory_.String()}));
    EXPECT_EQ(config.SetDataPath(std::string(C_CONFIG::PATH_SIZE - 1, 'p')), 1);  // the longest it holds
    EXPECT_EQ(settings_of(config).path, std::string(C_CONFIG::PATH_SIZE - 1, 'p'));
  }
  const BYTES bytes = read_file(File());
  ASSERT_EQ(bytes.size(), 300u);
  EXPECT_EQ(bytes[38], 0);
  EXPECT_EQ(bytes[299], 0);
  EXPECT_FALSE(notices_.TakeNotStored());
}

// The program's directory is the data path of a new record only when the field holds it whole.
TEST_F(Config, AProgramDirectoryLongerThanTheFieldIsNoDataPath) {
  std::string deep = directory_.String();
  while (deep.size() < C_CONFIG::PATH_SIZE) deep += "/" + std::string(100, 'd');
  std::filesystem::create_directories(deep);
  C_CONFIG config(deep, notices_);
  EXPECT_EQ(settings_of(config).path, "");
}

TEST_F(Config, ADirectoryThatCannotHoldTheFileLeavesTheDefaultsUnwritable) {
  const std::string missing = (directory_.Path() / "no" / "such").string();
  {
    C_CONFIG config(missing, notices_);
    EXPECT_FALSE(config.Writable());
    EXPECT_EQ(config.SetComPort(1), 0);
    EXPECT_EQ(config.SetLanguage("en"), 0);
    EXPECT_EQ(config.SetDataPath("/kept/in/memory"), 1);
    EXPECT_EQ(settings_of(config), (SETTINGS{0, "ch", "/kept/in/memory"}));
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Config, AReadOnlyFileIsReadButNeverWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write a read-only file";
  const BYTES original = record("t", 1, "en", directory_.String());
  write_file(File(), original);
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
  {
    C_CONFIG config(directory_.String(), notices_);
    EXPECT_FALSE(config.Writable());
    EXPECT_EQ(settings_of(config).language, "en");
    EXPECT_EQ(config.SetComPort(2), 0);
    EXPECT_EQ(config.SetLanguage("ch"), 0);
  }
  EXPECT_EQ(read_file(File()), original);
}

ino_t inode_of(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_ino;
}

TEST_F(Config, AChangedRecordReplacesTheFileAndAnUnchangedOneLeavesIt) {
  const BYTES original = record("t", 1, "en", "/");
  write_file(File(), original);
  const ino_t before = inode_of(File());
  {
    C_FAILING_FILE_SYSTEM counting;
    {
      C_CONFIG config(directory_.String(), counting, notices_);
      EXPECT_EQ(settings_of(config).port, 1);
    }
    EXPECT_EQ(counting.Calls(FS_OPERATION::CREATE), 0) << "nothing changed, nothing written";
  }
  EXPECT_EQ(inode_of(File()), before);
  {
    C_CONFIG config(directory_.String(), notices_);
    config.SetComPort(2);
  }
  EXPECT_NE(inode_of(File()), before) << "written through a new file, never in place";
  EXPECT_EQ(read_file(File()), record("t", 2, "en", "/"));
}

TEST_F(Config, AFailedWriteBackLeavesTheOldRecordAndReportsIt) {
  const BYTES original = record("t", 1, "en", "/");
  write_file(File(), original);
  error_status.Clear();
  {
    C_FAILING_FILE_SYSTEM failing(FS_OPERATION::SYNC, EIO);
    C_CONFIG config(directory_.String(), failing, notices_);
    config.SetLanguage("ch");
  }
  EXPECT_EQ(read_file(File()), original);
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(directory_.Path()), {}),
            std::vector<std::filesystem::path>{File()});
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 4);
  error_status.Clear();
}

TEST_F(Config, ADirectoryThatCannotTakeANewFileLeavesTheRecordUnwritable) {
  const std::filesystem::path folder = directory_.Path() / "read-only";
  std::filesystem::create_directory(folder);
  const BYTES original = record("t", 1, "en", "/");
  write_file(folder / "kpv.cfg", original);
  ASSERT_EQ(chmod((folder / "kpv.cfg").c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(directory_.Path().c_str(), 0755), 0);
  EXPECT_TRUE(as_plain_user([&] {
    C_CONFIG config(folder.string(), notices_);
    return !config.Writable() && config.SetComPort(2) == 0 && settings_of(config).port == 1;
  }));
  EXPECT_EQ(read_file(folder / "kpv.cfg"), original);
  chmod(folder.c_str(), 0755);
}

// A setting the user changes that cannot be stored is reported once, whatever kept it from the
// disk; a setting left as it was, or a later failure, is not reported again.
TEST_F(Config, ASettingThatCannotBeStoredIsToldOnce) {
  const std::filesystem::path folder = directory_.Path() / "read-only";
  std::filesystem::create_directory(folder);
  write_file(folder / "kpv.cfg", record("t", 1, "en", "/"));
  ASSERT_EQ(chmod((folder / "kpv.cfg").c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(directory_.Path().c_str(), 0755), 0);
  write_file(File(), record("t", 1, "en", "/"));
  struct CASE {
    const char* name;
    std::function<void()> change;
    bool told;
  };
  const CASE cases[] = {
      {"nothing changed", [&] { C_CONFIG(directory_.String(), notices_).SetComPort(1); }, false},
      {"a full disk",
       [&] {
         C_FAILING_FILE_SYSTEM failing(FS_OPERATION::WRITE, ENOSPC);
         C_CONFIG(directory_.String(), failing, notices_).SetLanguage("ch");
       },
       true},
      {"a directory that cannot take the file, once told",
       [&] { C_CONFIG((directory_.Path() / "no" / "such").string(), notices_).SetDataPath("/elsewhere"); }, false},
      {"a read-only directory, in a run of its own",
       [&] {
         CONFIG_NOTICES own_run;
         EXPECT_TRUE(as_plain_user([&] {
           C_CONFIG(folder.string(), own_run).SetDataPath("/elsewhere");
           return own_run.TakeNotStored() && !own_run.TakeNotStored();
         }));
       },
       false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(notices_.TakeNotStored(), c.told);
    EXPECT_FALSE(notices_.TakeNotStored());
  }
  EXPECT_EQ(read_file(File()), record("t", 1, "en", "/"));
  EXPECT_EQ(read_file(folder / "kpv.cfg"), record("t", 1, "en", "/"));
  chmod(folder.c_str(), 0755);
  error_status.Clear();
}

TEST_F(Config, TheConfiguredLanguageComesFromTheProgramDirectory) {
  write_file(File(), record("t", 0, "en", directory_.String()));
  program_directory = directory_.String();
  EXPECT_EQ(configured_language(), "en");
}

}  // namespace
