// File streams on disk and in memory: exact reads, writes and seeks, each failure with its own
// error code.
#include "radio/stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "services/error_status.h"

namespace {

// Each test gets a file of its own that already exists and is empty. error_status is global and
// keeps the last failure, so it is cleared before the test body runs.
class FileStream : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkstemp writes the chosen name over the six X characters, so the template has to be a
    // writable array.
    char name[] = "/tmp/kpv-stream-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path = name;
    error_status.Clear();
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::string path;
};

TEST_F(FileStream, WritesAndReadsBackExactly) {
  {
    // The block ends the writer's lifetime before the same path is opened for reading.
    C_FILE_STREAM out(path, true);
    EXPECT_EQ(out.Status(), 0);
    EXPECT_EQ(out.Write("\x01\x02\x03\x04\x05\x06", 6), 0);
  }
  C_FILE_STREAM in(path, false);
  EXPECT_EQ(in.Length(), 6);
  char bytes[4] = {};
  // Skipping 01 and 02 leaves exactly the four bytes 03 to 06, so this read ends on the last byte
  // of the file.
  EXPECT_EQ(in.Seek(2), 0);
  EXPECT_EQ(in.Read(bytes, 4), 0);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[3], 6);
  EXPECT_EQ(error_status.code, 0);
}

TEST_F(FileStream, ShortReadAndReadPastTheEndFailWithReadError) {
  {
    C_FILE_STREAM out(path, true);
    out.Write("abcdef", 6);
  }
  C_FILE_STREAM in(path, false);
  char bytes[10];
  // Six of the ten requested bytes exist. A short read answers 1 for failure instead of a byte
  // count.
  EXPECT_EQ(in.Read(bytes, 10), 1);
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 3);
  // Cleared so that the second code 3 can only come from the second read.
  error_status.Clear();
  EXPECT_EQ(in.Seek(100), 0);  // seeking past the end is allowed
  EXPECT_EQ(in.Read(bytes, 1), 1);
  EXPECT_EQ(error_status.code, 3);
}

// The status is not cleared between the calls, so every check shows that the latest failure
// replaced the code before it: 1, then 3, 4 and 7.
TEST(FileStreamWithoutFile, EveryOperationFailsWithItsOwnCode) {
  error_status.Clear();
  C_FILE_STREAM none("/nonexistent/dir/file.rad", false);
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 1);
  EXPECT_EQ(none.Status(), 1);
  char byte = 0;
  EXPECT_EQ(none.Read(&byte, 1), 1);
  EXPECT_EQ(error_status.code, 3);
  EXPECT_EQ(none.Write(&byte, 1), 1);
  EXPECT_EQ(error_status.code, 4);
  EXPECT_EQ(none.Seek(0), 1);
  EXPECT_EQ(error_status.code, 7);
  // A length cannot use 1 as its failure answer, since 1 is a possible length.
  EXPECT_EQ(none.Length(), -1);
}

TEST(FileStreamInMemory, ReadsWritesAndGrowsLikeAFile) {
  error_status.Clear();
  C_FILE_STREAM file(std::vector<std::uint8_t>{1, 2, 3, 4});
  EXPECT_EQ(file.Status(), 0);
  EXPECT_EQ(file.Length(), 4);
  std::uint8_t bytes[4] = {};
  EXPECT_EQ(file.Seek(1), 0);
  // From position 1 the three bytes 2, 3 and 4 end exactly at the length of 4, which leaves
  // nothing for the next read.
  EXPECT_EQ(file.Read(bytes, 3), 0);
  EXPECT_EQ(bytes[2], 4);
  EXPECT_EQ(file.Read(bytes, 1), 1) << "nothing behind the end";
  EXPECT_EQ(error_status.code, 3);
  // A write past the end fills the gap with zeros.
  EXPECT_EQ(file.Seek(6), 0);
  // Position 6 in a file of 4 bytes puts zeros at 4 and 5 and the 9 at 6, which makes the length
  // 7.
  EXPECT_EQ(file.Write("\x09", 1), 0);
  EXPECT_EQ(file.Bytes(), (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 9}));
  EXPECT_EQ(file.Seek(-1), 1);
  EXPECT_EQ(error_status.code, 7);
  // No file in memory grows beyond its limit.
  error_status.Clear();
  // The seek to the limit itself succeeds. The write there would need one byte more than the
  // limit, so it is refused and the length stays 7, with no gap filled in.
  EXPECT_EQ(file.Seek(static_cast<long>(C_FILE_STREAM::MEMORY_FILE_LIMIT)), 0);
  EXPECT_EQ(file.Write("\x01", 1), 1);
  EXPECT_EQ(error_status.code, 4);
  EXPECT_EQ(file.Length(), 7);
  // Closed, it keeps its bytes and fails as a stream without a file.
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Bytes().size(), 7u);
  EXPECT_EQ(file.Status(), 1);
  EXPECT_EQ(file.Read(bytes, 1), 1);
}

TEST(CodeplugIo, BaseTransfersAnswerFailure) {
  // Used directly, the base class answers 1 for both transfers.
  C_CODEPLUG_IO io(nullptr);
  EXPECT_EQ(io.Read(nullptr), 1);
  EXPECT_EQ(io.Write(nullptr), 1);
}

}  // namespace
