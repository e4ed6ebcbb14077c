// Files of the older formats 512 and 768: each kind read and unscrambled with the tests' keys into
// its records, and every way such a file can be refused.

#include <gtest/gtest.h>

#include <string>

#include "radio/codeplug_file_old.h"
#include "radio/file_builder.h"
#include "services/error_status.h"
#include "support/codeplug_state.h"

namespace {

// Writes older files, plain or scrambled, to a temporary directory and reads them back through
// read_old_file_contents. Accepted files must give exactly the record bytes they had before
// scrambling; refused ones must return 1, set the global error_status and leave the contents
// empty. That status is shared between tests, so the fixture clears it before and after each one.
class OldFileTest : public CodeplugStateTest {
 protected:
  void SetUp() override { error_status.Clear(); }
  void TearDown() override { error_status.Clear(); }
  std::string Write(const BYTES& bytes) { return write_file(directory_.String() + "/old", bytes); }
  C_TEMP_DIRECTORY directory_;
};

// An older file whose records hold a pattern that tells every byte's offset.
BYTES patterned(int format, int kind, std::size_t size) {
  BYTES f = old_file(format, kind, size);
  // Records start at 220, so the header stays valid. i * 7 alone would repeat every 256 bytes; the
  // added i / 256 tells the blocks apart: offset 220 holds 4, offset 476 holds 5.
  for (std::size_t i = 220; i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return f;
}

BYTES part(const BYTES& f, std::size_t from, std::size_t to) { return BYTES(f.begin() + from, f.begin() + to); }

TEST_F(OldFileTest, EveryKindReadsIntoItsRecords) {
  struct CASE {
    const char* name;
    int kind, format;
    std::size_t size;
    OLD_STORAGE storage;
    // Half-open ranges of file offsets; an end of 0 means that the file has no such record.
    std::size_t network_from, network_to, personality_from, personality_to;
  };
  // Inside a complete file the network record is one byte shorter than in a network file: 1188 -
  // 220 = 968 against 1189 - 220 = 969 for format 512. The personality record has 1725 bytes in
  // both.
  const CASE cases[] = {
      {"network 512", 0, 512, 1189, OLD_STORAGE::NETWORK_KEY, 220, 1189, 0, 0},
      {"network 768", 0, 768, 1213, OLD_STORAGE::NETWORK_KEY, 220, 1213, 0, 0},
      {"personality 512", 1, 512, 1945, OLD_STORAGE::PLAIN, 0, 0, 220, 1945},
      {"personality 768", 1, 768, 2033, OLD_STORAGE::PLAIN, 0, 0, 220, 2033},
      {"complete 512", 2, 512, 2913, OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY, 220, 1188, 1188, 2913},
      {"complete 768", 2, 768, 3025, OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY, 220, 1212, 1212, 3025},
      {"complete 768, wholly by the complete key", 2, 768, 3025, OLD_STORAGE::COMPLETE_KEY, 220, 1212, 1212, 3025},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const BYTES plain = patterned(c.format, c.kind, c.size);
    BYTES stored = plain;
    scramble_old_file(stored, c.storage);
    stored.insert(stored.end(), {1, 2, 3});  // bytes behind the format's size are not read
    C_FILE_STREAM stream(Write(stored), false);
    OLD_FILE_CONTENTS contents;
    ASSERT_EQ(read_old_file_contents(stream, c.kind, c.format, test_keys(), contents), 0);
    EXPECT_EQ(contents.format, c.format);
    EXPECT_EQ(BYTES(contents.NetworkRecord().begin(), contents.NetworkRecord().end()),
              c.network_to ? part(plain, c.network_from, c.network_to) : BYTES{});
    EXPECT_EQ(BYTES(contents.PersonalityRecord().begin(), contents.PersonalityRecord().end()),
              c.personality_to ? part(plain, c.personality_from, c.personality_to) : BYTES{});
    EXPECT_EQ(error_status.code, 0);
  }
}

TEST_F(OldFileTest, RefusedFiles) {
  const OLD_FORMAT_KEYS network_only{TEST_NETWORK_KEY, std::nullopt};
  const OLD_FORMAT_KEYS complete_only{std::nullopt, TEST_COMPLETE_KEY};
  auto stored = [](int format, int kind, std::size_t size, OLD_STORAGE storage) {
    BYTES f = patterned(format, kind, size);
    scramble_old_file(f, storage);
    return f;
  };
  auto cut = [](BYTES f, std::size_t n) {
    f.resize(n);
    return f;
  };
  struct CASE {
    const char* name;
    BYTES file;
    int kind, format;
    OLD_FORMAT_KEYS keys;
    int code;
  };
  const BYTES network = stored(512, 0, 1189, OLD_STORAGE::NETWORK_KEY);
  BYTES current = hand_header(1, "p", "15l");
  // Padded beyond the 2033 bytes of a 768 personality, so the file is long enough and has to be
  // refused for its header, with 6 and not 3.
  current.resize(2100, 0);
  const BYTES complete = stored(768, 2, 3025, OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY);
  // Code 3 is a file shorter than its format needs, 6 a header that does not fit the kind and
  // format asked for, 40 a missing key. A 512 network file has 1189 bytes, too few for the 1213 of
  // format 768; a 768 personality is long enough for format 512 and fails on its header instead.
  const CASE cases[] = {
      {"network one byte short", cut(network, 1188), 0, 512, test_keys(), 3},
      {"empty", BYTES{}, 1, 768, test_keys(), 3},
      {"512 network read as 768", network, 0, 768, test_keys(), 3},
      {"768 personality read as 512", stored(768, 1, 2033, OLD_STORAGE::PLAIN), 1, 512, test_keys(), 6},
      {"network read as complete", stored(512, 0, 2913, OLD_STORAGE::NETWORK_KEY), 2, 512, test_keys(), 6},
      {"network without the network key", network, 0, 512, complete_only, 40},
      {"complete without the complete key", complete, 2, 768, network_only, 40},
      {"complete whose header needs the missing network key", complete, 2, 768, complete_only, 40},
      {"network stored plain", stored(512, 0, 1189, OLD_STORAGE::PLAIN), 0, 512, test_keys(), 6},
      {"personality stored scrambled", stored(512, 1, 1945, OLD_STORAGE::NETWORK_KEY), 1, 512, test_keys(), 6},
      {"this program's format", current, 1, 768, test_keys(), 6},
      {"format 600", patterned(512, 1, 1945), 1, 600, test_keys(), 6},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Neighbouring cases expect the same code, so one left from the round before could hide a
    // refusal that sets none.
    error_status.Clear();
    C_FILE_STREAM stream(Write(c.file), false);
    OLD_FILE_CONTENTS contents;
    EXPECT_EQ(read_old_file_contents(stream, c.kind, c.format, c.keys, contents), 1);
    EXPECT_EQ(error_status.category, 1);
    EXPECT_EQ(error_status.code, c.code);
    // A refusal must not leave half-read or still scrambled bytes for the caller to import.
    EXPECT_TRUE(contents.bytes.empty());
    EXPECT_TRUE(contents.NetworkRecord().empty());
  }
}

}  // namespace
