// The safe replacement of a file: a failure at each step leaves the existing file byte for byte
// and no temporary file; a symbolic link is replaced where it points; permission bits are kept;
// a read-only directory refuses the save; a save killed at any step leaves the old file or the
// new one, whole.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "support/temp_directory.h"
#include "support/image_builder.h"
#include "support/failing_file_system.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const BYTES& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

BYTES read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const BYTES OLD_CONTENTS = {1, 2, 3, 4};
const BYTES NEW_CONTENTS(300, 0xA5);

std::set<std::string> names_in(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

unsigned bits_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return static_cast<unsigned>(status.st_mode) & 0777u;
}

class FileSystemTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return directory_.Path() / name; }
  C_TEMP_DIRECTORY directory_;
};

TEST_F(FileSystemTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
  struct CASE {
    const char* name;
    FS_OPERATION failing;
    int error;
    bool existing;  // a file is there before the save
    SAVE_STEP step;
  };
  const CASE cases[] = {
      {"link not readable", FS_OPERATION::READ_LINK, EACCES, true, SAVE_STEP::TARGET},
      {"open", FS_OPERATION::CREATE, EACCES, true, SAVE_STEP::OPEN},
      {"permission bits", FS_OPERATION::SET_PERMISSIONS, EPERM, true, SAVE_STEP::PERMISSIONS},
      {"write: no space", FS_OPERATION::WRITE, ENOSPC, true, SAVE_STEP::WRITE},
      {"sync", FS_OPERATION::SYNC, EIO, true, SAVE_STEP::SYNC},
      {"close", FS_OPERATION::CLOSE, EIO, true, SAVE_STEP::CLOSE},
      {"rename", FS_OPERATION::EXCHANGE, EIO, true, SAVE_STEP::RENAME},
      {"rename without exchange", FS_OPERATION::RENAME, EXDEV, false, SAVE_STEP::RENAME},
      {"directory sync", FS_OPERATION::SYNC_DIRECTORY, EIO, true, SAVE_STEP::SYNC_DIRECTORY},
      {"directory sync of a new file", FS_OPERATION::SYNC_DIRECTORY, EIO, false, SAVE_STEP::SYNC_DIRECTORY},
      {"write of a new file", FS_OPERATION::WRITE, ENOSPC, false, SAVE_STEP::WRITE},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = File("fleet.rad");
    fs::remove(target);
    if (c.existing) write_file(target, OLD_CONTENTS);
    C_FAILING_FILE_SYSTEM failing(c.failing, c.error);
    const SAVE_RESULT result = replace_file_contents(file_system(), target, NEW_CONTENTS);
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(result.error, c.error);
    if (c.existing) {
      EXPECT_EQ(read_file(target), OLD_CONTENTS);
      EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
    } else {
      EXPECT_TRUE(names_in(directory_.Path()).empty());
    }
  }
}

// The save runs in a child process that is killed at its n-th file-system call, for every n until
// the save completes. The target holds the old contents or the new ones, never a part of them,
// and once it holds the new ones no later kill brings the old ones back; a save after the kill
// succeeds beside whatever temporary file the killed one left.
TEST_F(FileSystemTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const fs::path target = File("fleet.rad");
  bool replaced = false;
  int kills = 0;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE(n);
    for (const std::string& name : names_in(directory_.Path())) fs::remove(File(name));
    write_file(target, OLD_CONTENTS);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      C_FAILING_FILE_SYSTEM killing;
      killing.KillAtCall(n);
      _exit(replace_file_contents(file_system(), target, NEW_CONTENTS).Ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const BYTES contents = read_file(target);
    if (replaced) {
      EXPECT_EQ(contents, NEW_CONTENTS);
    } else {
      EXPECT_TRUE(contents == OLD_CONTENTS || contents == NEW_CONTENTS);
    }
    replaced = contents == NEW_CONTENTS;
    if (!WIFSIGNALED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
      break;
    }
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ++kills;
    write_file(target, OLD_CONTENTS);
    ASSERT_TRUE(replace_file_contents(posix_file_system(), target, NEW_CONTENTS).Ok());
    EXPECT_EQ(read_file(target), NEW_CONTENTS);
  }
  EXPECT_TRUE(replaced);
  EXPECT_GE(kills, 7) << "killed before and after every step of the save";
}

TEST_F(FileSystemTest, TheNewContentsReachTheDiskBeforeTheyReplaceTheFile) {
  const fs::path target = File("fleet.rad");
  write_file(target, OLD_CONTENTS);
  C_FAILING_FILE_SYSTEM counting;
  ASSERT_TRUE(replace_file_contents(file_system(), target, NEW_CONTENTS).Ok());
  EXPECT_EQ(read_file(target), NEW_CONTENTS);
  EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
  EXPECT_EQ(counting.Calls(FS_OPERATION::SYNC), 1);
  EXPECT_EQ(counting.Calls(FS_OPERATION::SYNC_DIRECTORY), 1);
  EXPECT_EQ(counting.Calls(FS_OPERATION::EXCHANGE), 1);
}

TEST_F(FileSystemTest, AFileSystemThatCannotExchangeReplacesTheFileByRenaming) {
  const fs::path target = File("fleet.rad");
  write_file(target, OLD_CONTENTS);
  C_FAILING_FILE_SYSTEM no_exchange(FS_OPERATION::EXCHANGE, EINVAL);
  ASSERT_TRUE(replace_file_contents(file_system(), target, NEW_CONTENTS).Ok());
  EXPECT_EQ(read_file(target), NEW_CONTENTS);
  EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
}

TEST_F(FileSystemTest, TakenTemporaryNamesAreSkippedAndLeftAlone) {
  const fs::path target = File("fleet.rad");
  write_file(target, OLD_CONTENTS);
  write_file(temporary_file_name(target, 0), BYTES{9});
  fs::create_symlink(File("elsewhere"), temporary_file_name(target, 1));
  ASSERT_TRUE(replace_file_contents(file_system(), target, NEW_CONTENTS).Ok());
  EXPECT_EQ(read_file(target), NEW_CONTENTS);
  EXPECT_EQ(read_file(temporary_file_name(target, 0)), BYTES{9});
  EXPECT_FALSE(fs::exists(File("elsewhere"))) << "a link with a temporary name is never followed";
  EXPECT_EQ(names_in(directory_.Path()), (std::set<std::string>{"fleet.rad", "fleet.rad.~kpv0", "fleet.rad.~kpv1"}));
}

TEST_F(FileSystemTest, ALinkIsReplacedWhereItPoints) {
  fs::create_directory(File("store"));
  const fs::path real = File("store") / "fleet.rad";
  write_file(real, OLD_CONTENTS);
  fs::create_symlink("store/fleet.rad", File("first"));
  fs::create_symlink(File("first"), File("fleet.rad"));  // a chain of two links
  ASSERT_TRUE(replace_file_contents(file_system(), File("fleet.rad"), NEW_CONTENTS).Ok());
  EXPECT_TRUE(fs::is_symlink(File("fleet.rad")));
  EXPECT_EQ(fs::read_symlink(File("first")), "store/fleet.rad");
  EXPECT_EQ(read_file(real), NEW_CONTENTS);
  EXPECT_EQ(names_in(File("store")), std::set<std::string>{"fleet.rad"});
  EXPECT_EQ(names_in(directory_.Path()), (std::set<std::string>{"first", "fleet.rad", "store"}));
}

TEST_F(FileSystemTest, ALinkLoopIsRefused) {
  fs::create_symlink(File("b"), File("a"));
  fs::create_symlink(File("a"), File("b"));
  const SAVE_RESULT result = replace_file_contents(file_system(), File("a"), NEW_CONTENTS);
  EXPECT_EQ(result.step, SAVE_STEP::TARGET);
  EXPECT_EQ(result.error, ELOOP);
}

TEST_F(FileSystemTest, PermissionBitsOfTheTargetAreKept) {
  for (unsigned bits : {0600u, 0640u, 0444u}) {
    SCOPED_TRACE(bits);
    const fs::path target = File("fleet.rad");
    write_file(target, OLD_CONTENTS);
    ASSERT_EQ(chmod(target.c_str(), bits), 0);
    ASSERT_TRUE(replace_file_contents(file_system(), target, NEW_CONTENTS).Ok());
    EXPECT_EQ(bits_of(target), bits);
    EXPECT_EQ(read_file(target), NEW_CONTENTS);
    fs::remove(target);
  }
}

TEST_F(FileSystemTest, ADirectoryIsNeverReplaced) {
  fs::create_directory(File("fleet.rad"));
  const SAVE_RESULT result = replace_file_contents(file_system(), File("fleet.rad"), NEW_CONTENTS);
  EXPECT_EQ(result.step, SAVE_STEP::TARGET);
  EXPECT_EQ(result.error, EISDIR);
  EXPECT_TRUE(fs::is_directory(File("fleet.rad")));
  EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
}

TEST_F(FileSystemTest, AReadOnlyDirectoryRefusesTheSave) {
  const fs::path folder = File("read-only");
  fs::create_directory(folder);
  const fs::path target = folder / "fleet.rad";
  write_file(target, OLD_CONTENTS);
  ASSERT_EQ(chmod(target.c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(directory_.Path().c_str(), 0755), 0);
  EXPECT_TRUE(as_plain_user([&] {
    const SAVE_RESULT result = replace_file_contents(posix_file_system(), target, NEW_CONTENTS);
    return result.step == SAVE_STEP::OPEN && result.error == EACCES;
  }));
  EXPECT_EQ(read_file(target), OLD_CONTENTS);
  EXPECT_EQ(names_in(folder), std::set<std::string>{"fleet.rad"});
  chmod(folder.c_str(), 0755);
}

}  // namespace
