// Codeplug files on disk: reading a file's header and body with every way a file can be wrong,
// option-board files, recognition through a file stream, and the safe replacement of a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "radio/codeplug_file.h"
#include "radio/file_builder.h"
#include "records/codeplug.h"
#include "services/error_status.h"
#include "support/codeplug_state.h"
#include "support/failing_file_system.h"

namespace {

// Fixture for tests that work on real files. The code under test reports failures through the
// shared error_status, so it is cleared before and after a test to keep a recorded error from
// reaching the next one. Files are made below directory_, and googletest builds a new fixture
// object for each test, so names such as "f" can be reused between tests.
class CodeplugFileTest : public CodeplugStateTest {
 protected:
  void SetUp() override { error_status.Clear(); }
  void TearDown() override { error_status.Clear(); }
  std::string Write(const std::string& name, const BYTES& bytes) { return write_file(Path(name), bytes); }
  std::string Path(const std::string& name) const { return directory_.String() + "/" + name; }
  // Both numbers must match. (0, 0) is the state Clear() leaves, so expecting it means that no
  // error was recorded.
  void ExpectError(int category, int code) const {
    EXPECT_EQ(error_status.category, category);
    EXPECT_EQ(error_status.code, code);
  }
  // Directory iteration has no defined order. The callers compare with a single name, so order
  // does not matter there, and a leftover temporary file would show up as an extra entry.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  C_TEMP_DIRECTORY directory_;
};

// The default fill is not zero, so body bytes that were never read cannot pass for the right ones.
BYTES file_of(const BYTES& header, std::size_t body_size, std::uint8_t fill = 0x5C) {
  BYTES f = header;
  f.insert(f.end(), body_size, fill);
  return f;
}

TEST_F(CodeplugFileTest, ReadsHeaderAndBody) {
  struct CASE {
    const char* name;
    int type;
    BYTES header;
    std::size_t body;
    int version;
    int kind;
  };
  // The version field is three characters wide. The one-digit version is built with an explicit
  // length of 3, because std::string would otherwise stop at the NUL and hold only "6l".
  const CASE cases[] = {
      {"network at 15", 0, hand_header(0, "n", "15l"), 1200, 15, 0},
      {"network at 13", 0, hand_header(0, "n", "13l"), 1, 13, 0},
      {"conventional personality", 1, hand_header(1, "p", "15l", 1), 700, 15, 1},
      {"old personality version", 1, hand_header(1, "p", std::string("6l\0", 3), 1), 700, 6, 1},
      {"complete", 2, hand_header(2, "c", "13l"), 4000, 13, 0},
      {"largest complete", 2, hand_header(2, "c", "15l"), 72 + 0x4000, 15, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    C_FILE_STREAM stream(Write("f", file_of(c.header, c.body)), false);
    CODEPLUG_FILE_CONTENTS contents;
    ASSERT_EQ(read_codeplug_file_contents(stream, c.type, 15, contents), 0);
    EXPECT_EQ(contents.version, c.version);
    EXPECT_EQ(contents.kind, c.kind);
    EXPECT_EQ(contents.body, BYTES(c.body, 0x5C));
    EXPECT_EQ(BYTES(contents.header.begin(), contents.header.end()), c.header);
    // The first byte of the version text is the kind as a raw number, not as a digit, and index 6
    // is the terminator.
    EXPECT_EQ(contents.version_text[0], c.kind);
    EXPECT_EQ(contents.version_text[6], 0);
    ExpectError(0, 0);
  }
}

TEST_F(CodeplugFileTest, RefusesFilesThatAreNotWhatTheReaderExpects) {
  struct CASE {
    const char* name;
    int type;
    BYTES file;
    int category, code;
  };
  const BYTES network = file_of(hand_header(0, "n", "15l"), 300);
  BYTES bad_signature = network;
  // Flipping all bits changes the byte whatever its value was. The rest equals the valid network
  // file, so the refusal can only come from this byte.
  bad_signature[3] ^= 0xFF;
  // Code 3 stands for a file that is too short, code 6 for one whose content is not acceptable.
  // The header takes 227 bytes, so 226 cuts it short, and exactly 227 is still refused because at
  // least one body byte is needed. The body that is too long has 2 * 0x4000 + 1 = 32769 bytes.
  const CASE cases[] = {
      {"empty", 0, BYTES{}, 1, 3},
      {"100 bytes", 0, BYTES(network.begin(), network.begin() + 100), 1, 3},
      {"header cut short", 0, BYTES(network.begin(), network.begin() + 226), 1, 3},
      {"header without a body", 0, BYTES(network.begin(), network.begin() + 227), 1, 3},
      {"network read as personality", 1, network, 1, 6},
      {"personality read as complete", 2, file_of(hand_header(1, "p", "15l"), 300), 1, 6},
      {"type field 3", 0, file_of(hand_header(3, "q", "15l"), 300), 1, 6},
      {"type field 8", 2, file_of(hand_header(8, "q", "15l"), 300), 1, 6},
      {"bad signature", 0, bad_signature, 1, 6},
      {"no version", 0, file_of(hand_header(0, "n", std::string("\0\0\0", 3)), 300), 1, 6},
      {"version 0", 0, file_of(hand_header(0, "n", "0l"), 300), 1, 6},
      {"body longer than any image", 2, file_of(hand_header(2, "c", "15l"), 2 * 0x4000 + 1), 1, 6},
      {"older format", 1, old_file(512, 1, 1945), 1, 6},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the error of the previous case could satisfy the check of the next.
    error_status.Clear();
    C_FILE_STREAM stream(Write("f", c.file), false);
    CODEPLUG_FILE_CONTENTS contents;
    EXPECT_NE(read_codeplug_file_contents(stream, c.type, 15, contents), 0);
    ExpectError(c.category, c.code);
    EXPECT_TRUE(contents.body.empty());
  }
}

TEST_F(CodeplugFileTest, RefusesFilesOfANewerVersion) {
  struct CASE {
    const char* version;
    int newest;
    int rc;
  };
  // The newest version is itself accepted: 13 against 13 reads, 14 against 13 is refused.
  const CASE cases[] = {{"15l", 13, 1}, {"14l", 13, 1}, {"13l", 13, 0}, {"16l", 15, 1}, {"99l", 15, 1}, {"15l", 15, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " against " << c.newest);
    error_status.Clear();
    C_FILE_STREAM stream(Write("f", file_of(hand_header(0, "n", c.version), 50)), false);
    CODEPLUG_FILE_CONTENTS contents;
    EXPECT_EQ(read_codeplug_file_contents(stream, 0, c.newest, contents), c.rc);
    if (c.rc) {
      ExpectError(1, 39);
      EXPECT_TRUE(contents.body.empty());
    }
  }
}

TEST_F(CodeplugFileTest, WritesHeaderAndEncodedBody) {
  const std::string path = Path("fleet.per");
  // The header holds the time of saving, which the test cannot know exactly, so it is bracketed by
  // a clock reading on either side.
  const std::uint32_t before = static_cast<std::uint32_t>(std::time(nullptr));
  {
    // The stream buffers its output, so the inner scope must end and close it before the file is
    // read back.
    C_FILE_STREAM stream(path, true);
    const CODEPLUG_FILE_HEADER header{1, "Fleet B", 258, 284, 0, 1, 13};
    // The encoder gets a zeroed span of exactly the requested size. It sets only the first and
    // last byte, so the other 598 must arrive in the file as zeros.
    ASSERT_EQ(write_codeplug_file(stream, header, 600,
                                  [](std::span<std::uint8_t> body) {
                                    EXPECT_EQ(body.size(), 600u);
                                    EXPECT_EQ(std::count(body.begin(), body.end(), 0), 600);
                                    body[0] = 0x80;
                                    body[599] = 0x7F;
                                    return true;
                                  }),
              0);
  }
  const std::uint32_t after = static_cast<std::uint32_t>(std::time(nullptr));
  const BYTES written = read_file(path);
  ASSERT_EQ(written.size(), 227u + 600u);
  // The time is stored low byte first: 78 56 34 12 gives 0x12345678. The top byte is widened
  // before its shift because a uint8_t promotes to int, where a value from 0x80 up would run into
  // the sign bit.
  const std::uint32_t saved = written[215] | (written[216] << 8) | (written[217] << 16) |
                              (static_cast<std::uint32_t>(written[218]) << 24);
  EXPECT_GE(saved, before);
  EXPECT_LE(saved, after);
  // The time just read goes into the expected header, which lets the whole file be compared byte
  // for byte.
  BYTES expected = hand_header(1, "Fleet B", "13l", 1, saved);
  expected.resize(227 + 600, 0);
  expected[227] = 0x80;
  expected[227 + 599] = 0x7F;
  EXPECT_EQ(hex(written), hex(expected));
}

TEST_F(CodeplugFileTest, APartThatDoesNotFitWritesNothing) {
  const std::string path = Write("fleet.net", BYTES{9, 9});
  {
    C_FILE_STREAM stream(path, false);  // any write would fail and be recorded as (1, 4) too
    // An encoder returns false when its part does not fit the body. The writer then returns 1 and
    // must not touch the file.
    const BODY_ENCODER does_not_fit = [](std::span<std::uint8_t>) { return false; };
    EXPECT_EQ(write_codeplug_file(stream, CODEPLUG_FILE_HEADER{}, 100, does_not_fit), 1);
  }
  ExpectError(1, 4);
  EXPECT_EQ(read_file(path), (BYTES{9, 9}));
}

TEST(CodeplugFileVersion, HeaderVersionIsTheLayoutOfTheBody) {
  // target -> stated version: below 15 the body has the layout version 13 reads
  const int cases[][2] = {{15, 15}, {16, 16}, {14, 13}, {13, 13}, {12, 13}};
  for (const auto& c : cases) EXPECT_EQ(file_header_version(c[0]), c[1]) << c[0];
}

TEST_F(CodeplugFileTest, OptionBoardFilesMustHaveTheirExactLength) {
  // Builds 800 filler bytes, the row and column counts, then rows * columns + extra entries. For 3
  // x 4 with no extra that is 800 + 2 + 12 = 814 bytes.
  auto obd = [](int rows, int columns, long extra) {
    BYTES f(800, 0xEE);
    f.push_back(static_cast<std::uint8_t>(rows));
    f.push_back(static_cast<std::uint8_t>(columns));
    for (long i = 0; i < rows * columns + extra; ++i) f.push_back(static_cast<std::uint8_t>(i));
    return f;
  };
  struct CASE {
    const char* name;
    BYTES file;
    int rc;
  };
  // The limit lies between 251 entries, accepted, and 2 * 126 = 252, refused. A table with no rows
  // or no columns is refused although its length of 802 agrees with its counts, and 801 bytes end
  // before the column count.
  const CASE cases[] = {
      {"3 x 4", obd(3, 4, 0), 0},          {"one byte more", obd(3, 4, 1), 1},
      {"one byte less", obd(3, 4, -1), 1}, {"empty table", obd(0, 9, 0), 1},
      {"no columns", obd(7, 0, 0), 1},     {"one entry", obd(1, 1, 0), 0},
      {"largest table", obd(1, 251, 0), 0}, {"table larger than the record", obd(2, 126, 0), 1},
      {"801 bytes", BYTES(801, 0), 1},     {"empty file", BYTES{}, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    error_status.Clear();
    C_FILE_STREAM stream(Write("board.obd", c.file), false);
    BYTES bytes;
    EXPECT_EQ(read_option_board_contents(stream, bytes), c.rc);
    if (c.rc == 0) {
      // The result starts at the row count, so the two count bytes are part of it: 14 bytes for 3
      // x 4.
      EXPECT_EQ(bytes, BYTES(c.file.begin() + 800, c.file.end()));
    } else {
      ExpectError(1, 6);
    }
  }
}

TEST_F(CodeplugFileTest, RecognitionThroughAStream) {
  BYTES old_network = old_file(768, 0, 1213, "old fleet");
  // Scrambled with the network key, so the file can be recognised only when the keys are supplied.
  scramble_old_file(old_network, OLD_STORAGE::NETWORK_KEY);
  struct CASE {
    const char* name;
    BYTES file;
    int type;
    std::string description;
    int category, code;
  };
  const CASE cases[] = {
      {"personality", file_of(hand_header(1, "Fleet", "15l"), 10), 1, "Fleet", 0, 0},
      {"older network", old_network, 9, "old fleet", 0, 0},
      {"unknown", BYTES(300, 1), 5, "Unknown", 6, 3},
      {"empty", BYTES{}, 5, "Unknown", 6, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    error_status.Clear();
    C_FILE_STREAM stream(Write("f", c.file), false);
    EXPECT_EQ(codeplug_file_type(stream, test_keys()), c.type);
    ExpectError(c.category, c.code);
    // The old text must be overwritten even for an unknown file, where the call still returns 0
    // and gives "Unknown". The stream has already been read by the type check, so the description
    // must not depend on a fresh one.
    std::string text = "stale";
    EXPECT_EQ(codeplug_file_description(stream, test_keys(), text), 0);
    EXPECT_EQ(text, c.description);
  }
  // Without the keys the scrambled file is refused with its own error.
  C_FILE_STREAM stream(Write("f", old_network), false);
  // The type is 5 as for an unknown file, and only the error tells the two apart. The last case
  // left (6, 3), so (1, 40) must come from this call.
  EXPECT_EQ(codeplug_file_type(stream, OLD_FORMAT_KEYS{}), 5);
  ExpectError(1, 40);
}

TEST_F(CodeplugFileTest, VersionTextOfAFile) {
  C_FILE_STREAM stream(Write("f", file_of(hand_header(1, "p", "13l", 1), 5)), false);
  // Filled with nines so that a byte the call fails to set is noticed.
  char text[7] = {9, 9, 9, 9, 9, 9, 9};
  ASSERT_EQ(codeplug_file_version_text(stream, text), 1);
  const char expected[7] = {1, 0, 0, 0, '1', '3', 0};
  // The explicit lengths matter because the text contains zeros; a plain C string comparison would
  // stop after the first byte.
  EXPECT_EQ(std::string(text, 7), std::string(expected, 7));
  EXPECT_EQ(version_text_value(std::string(text, 6)), 13);
  C_FILE_STREAM other(Write("g", BYTES(400, 0)), false);
  // Here 0 means failure and 1 success, unlike the read functions above. On failure the buffer is
  // zeroed, so the text of the earlier file does not remain.
  EXPECT_EQ(codeplug_file_version_text(other, text), 0);
  EXPECT_EQ(std::string(text, 7), std::string(7, '\0'));
}

TEST_F(CodeplugFileTest, ReplacementIsAllOrNothing) {
  const std::string target = Write("fleet.rad", BYTES{1, 2, 3});
  // A write that fails part way leaves the existing file as it was, and no temporary file.
  const BYTES header(227, 0xAB), body(100, 0xCD);
  // The writer stops after 100 of the 227 header bytes, and its return value becomes the result of
  // replace_file.
  const int failed = replace_file(posix_file_system(), target, [&](C_FILE_STREAM& stream) {
    stream.Write(header.data(), 100);
    error_status.Set(1, 4);
    return 1;
  });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(read_file(target), (BYTES{1, 2, 3}));
  EXPECT_EQ(Names(), std::vector<std::string>{"fleet.rad"});
  // A complete write replaces it.
  const auto whole = [&](C_FILE_STREAM& stream) { return write_codeplug_file_contents(stream, header, body); };
  ASSERT_EQ(replace_file(posix_file_system(), target, whole), 0);
  BYTES expected = header;
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(read_file(target), expected);
  EXPECT_EQ(Names(), std::vector<std::string>{"fleet.rad"});
  // A file whose directory does not exist is not made.
  error_status.Clear();
  // The writer reports success, so the failure must come from replace_file itself.
  EXPECT_NE(replace_file(posix_file_system(), Path("missing/fleet.rad"), [](C_FILE_STREAM&) { return 0; }), 0);
  ExpectError(1, 1);
}

TEST_F(CodeplugFileTest, AFailedReplacementReportsTheFileErrorOfItsStep) {
  struct CASE {
    FS_OPERATION failing;
    int error;
    int code;  // (1, code)
  };
  // Failures in resolving the link or creating the file give code 1; those in writing, syncing or
  // exchanging give code 4. Even when syncing the directory fails, the old bytes must be under the
  // target name with no second file beside it.
  const CASE cases[] = {
      {FS_OPERATION::READ_LINK, ELOOP, 1}, {FS_OPERATION::CREATE, EROFS, 1},  {FS_OPERATION::WRITE, ENOSPC, 4},
      {FS_OPERATION::SYNC, EIO, 4},        {FS_OPERATION::EXCHANGE, EIO, 4}, {FS_OPERATION::SYNC_DIRECTORY, EIO, 4},
  };
  const BYTES header(227, 0xAB), body(100, 0xCD);
  const auto whole = [&](C_FILE_STREAM& stream) { return write_codeplug_file_contents(stream, header, body); };
  for (const CASE& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failing));
    // The target is written anew for each case, so damage done in one cannot affect the next.
    const std::string target = Write("fleet.rad", BYTES{1, 2, 3});
    error_status.Clear();
    C_FAILING_FILE_SYSTEM failing(c.failing, c.error);
    EXPECT_EQ(replace_file(failing, target, whole), 1);
    ExpectError(1, c.code);
    EXPECT_EQ(read_file(target), (BYTES{1, 2, 3}));
    EXPECT_EQ(Names(), std::vector<std::string>{"fleet.rad"});
  }
}

TEST_F(CodeplugFileTest, BytesThatNeverReachTheDiskFailTheClose) {
  // On Linux this device can be opened but fails writes with ENOSPC. The 100 bytes fit the buffer,
  // so the error appears only when Close flushes them. A caller must therefore check Close as well
  // as Write.
  C_FILE_STREAM full("/dev/full", true);
  ASSERT_EQ(full.Status(), 0);
  const BYTES bytes(100, 7);
  EXPECT_EQ(full.Write(bytes.data(), 100), 0);  // held in the buffer so far
  EXPECT_EQ(full.Close(), 1);
  ExpectError(1, 4);
  EXPECT_EQ(full.Status(), 1);
}

}  // namespace
