// The configuration record "kpv.cfg": its 300 bytes, its defaults, short and damaged files,
// files that cannot be written, and the setters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/config.h"
#include "support/codeplug_state.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty result instead of an error, so a comparison with a
// 300-byte record then fails.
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
  // The zero fill supplies the padding and the terminators behind the texts. Lengths are not
  // checked here: a title over 32 bytes would run into the port at 32 to 35, a language over 3
  // into the path at 39.
  BYTES bytes(300, 0);
  std::copy(title.begin(), title.end(), bytes.begin());
  // Lowest byte first, whatever the host's byte order: port 3 becomes 03 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[32 + i] = static_cast<std::uint8_t>(port >> (8 * i));
  std::copy(language.begin(), language.end(), bytes.begin() + 36);
  std::copy(path.begin(), path.end(), bytes.begin() + 39);
  return bytes;
}

// The three settings as the getters answer them.
struct SETTINGS {
  // No test expects -1, so a getter that leaves its argument untouched shows up in the comparison.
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

class Config : public CodeplugStateTest {
 protected:
  std::filesystem::path File() const { return directory_.Path() / "kpv.cfg"; }
  C_TEMP_DIRECTORY directory_;
};

TEST_F(Config, AMissingFileIsCreatedWithTheDefaults) {
  const BYTES expected = record("KPV CONFIG FILE - KPV.CFG", 0, "ch", directory_.String());
  {
    C_CONFIG config(directory_.String());
    EXPECT_TRUE(config.Writable());
    EXPECT_EQ(settings_of(config), (SETTINGS{0, "ch", directory_.String()}));
    // Read while the object still lives: the record must be on disk before the destructor runs,
    // and the second read checks that destruction leaves it unchanged.
    EXPECT_EQ(read_file(File()), expected);
  }
  EXPECT_EQ(read_file(File()), expected);
}

TEST_F(Config, TheSettersAreWrittenBackLittleEndian) {
  {
    // The block destroys the object before the file is read, so the test holds whether a setter or
    // the destructor does the writing.
    C_CONFIG config(directory_.String());
    EXPECT_EQ(config.SetComPort(3), 1);
    EXPECT_EQ(config.SetLanguage("en"), 1);
    EXPECT_EQ(config.SetDataPath("/Data/Mixed Case"), 1);
  }
  EXPECT_EQ(read_file(File()), record("KPV CONFIG FILE - KPV.CFG", 3, "en", "/Data/Mixed Case"));
  C_CONFIG again(directory_.String());
  // Paths are case-sensitive here: the data path is kept as given.
  EXPECT_EQ(settings_of(again), (SETTINGS{3, "en", "/Data/Mixed Case"}));
}

TEST_F(Config, AnExistingRecordIsTakenAsItStands) {
  // The port is read back as a signed number: FE FF FF FF gives -2. The unusual title does not
  // cause the record to be rejected.
  write_file(File(), record("any title at all", 0xFFFFFFFE, "en", "/srv/codeplugs"));
  C_CONFIG config(directory_.String());
  EXPECT_EQ(settings_of(config), (SETTINGS{-2, "en", "/srv/codeplugs"}));
}

TEST_F(Config, AShortFileKeepsTheDefaultsBehindItAndIsWrittenWhole) {
  BYTES bytes = record("short", 2, "", "");
  // 36 bytes hold just the title and the port. Language and path must therefore come from the
  // defaults, while port 2 and the title "short" survive the rewrite.
  bytes.resize(36);
  write_file(File(), bytes);
  {
    C_CONFIG config(directory_.String());
    EXPECT_EQ(settings_of(config), (SETTINGS{2, "ch", directory_.String()}));
  }
  EXPECT_EQ(read_file(File()), record("short", 2, "ch", directory_.String()));
}

TEST_F(Config, TextsWithoutTerminatorsAreReadToTheEndOfTheirFields) {
  // With no zero byte anywhere, each text ends only where its field does: the language after bytes
  // 36 to 38, the path after 300 - 39 = 261 bytes.
  BYTES bytes(300, 'x');
  write_file(File(), bytes);
  C_CONFIG config(directory_.String());
  const SETTINGS s = settings_of(config);
  EXPECT_EQ(s.language, "xxx");
  EXPECT_EQ(s.path, std::string(261, 'x'));
}

TEST_F(Config, LongValuesAreCutToTheirFields) {
  {
    C_CONFIG config(directory_.String());
    EXPECT_EQ(config.SetLanguage("english"), 1);
    EXPECT_EQ(config.SetDataPath(std::string(400, 'p')), 1);
    // Setters keep the last byte of a field for the terminator, so 3 bytes hold "en" and 261 hold
    // 260 characters, one less than reading accepts.
    EXPECT_EQ(settings_of(config), (SETTINGS{0, "en", std::string(260, 'p')}));
  }
  const BYTES bytes = read_file(File());
  ASSERT_EQ(bytes.size(), 300u);
  EXPECT_EQ(bytes[38], 0);
  EXPECT_EQ(bytes[299], 0);
}

TEST_F(Config, ADirectoryThatCannotHoldTheFileLeavesTheDefaultsUnwritable) {
  const std::string missing = (directory_.Path() / "no" / "such").string();
  {
    C_CONFIG config(missing);
    EXPECT_FALSE(config.Writable());
    EXPECT_EQ(config.SetComPort(1), 0);
    EXPECT_EQ(config.SetLanguage("en"), 0);
    // Unlike the port and the language, which are refused and keep their defaults, the data path
    // is still taken for the life of the object.
    EXPECT_EQ(config.SetDataPath("/kept/in/memory"), 1);
    EXPECT_EQ(settings_of(config), (SETTINGS{0, "ch", "/kept/in/memory"}));
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Config, AReadOnlyFileIsReadButNeverWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write a read-only file";
  const BYTES original = record("t", 1, "en", "/ro");
  write_file(File(), original);
  // This replaces all permission bits, so it has to follow the write above.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
  {
    C_CONFIG config(directory_.String());
    EXPECT_FALSE(config.Writable());
    EXPECT_EQ(settings_of(config).language, "en");
    EXPECT_EQ(config.SetComPort(2), 0);
    EXPECT_EQ(config.SetLanguage("ch"), 0);
  }
  EXPECT_EQ(read_file(File()), original);
}

TEST_F(Config, TheConfiguredLanguageComesFromTheProgramDirectory) {
  write_file(File(), record("t", 0, "en", "/x"));
  // configured_language() takes no argument and finds the record through this global, which must
  // be set before the call.
  program_directory = directory_.String();
  EXPECT_EQ(configured_language(), "en");
}

}  // namespace
