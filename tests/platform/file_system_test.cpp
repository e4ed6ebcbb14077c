// The safe replacement of a file, with the temporary file unnamed while it is written and (as on
// file systems that cannot do that) named: a failure at each step leaves the existing file byte
// for byte and no temporary file; a symbolic link is replaced where it points, but not one planted
// in a shared sticky directory, nor one swapped in while the name is checked or after its links
// were followed; permission bits and the owner are kept; a read-only directory
// refuses the save; a save killed at any step leaves the old file or the new one, whole, and the
// next save leaves no temporary file of it; a file-size limit fails the write; a name as long as
// the file system takes is saved.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <utility>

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
      {"owner", FS_OPERATION::SET_OWNER, EIO, true, SAVE_STEP::PERMISSIONS},
      {"permission bits", FS_OPERATION::SET_PERMISSIONS, EPERM, true, SAVE_STEP::PERMISSIONS},
      {"naming the unnamed file", FS_OPERATION::LINK, ENOSPC, true, SAVE_STEP::RENAME},
      {"naming a new unnamed file", FS_OPERATION::LINK, ENOSPC, false, SAVE_STEP::RENAME},
      {"write: no space", FS_OPERATION::WRITE, ENOSPC, true, SAVE_STEP::WRITE},
      {"sync", FS_OPERATION::SYNC, EIO, true, SAVE_STEP::SYNC},
      {"close", FS_OPERATION::CLOSE, EIO, true, SAVE_STEP::CLOSE},
      {"rename", FS_OPERATION::EXCHANGE, EIO, true, SAVE_STEP::RENAME},
      {"rename without exchange", FS_OPERATION::RENAME, EXDEV, false, SAVE_STEP::RENAME},
      {"directory sync", FS_OPERATION::SYNC_DIRECTORY, EIO, true, SAVE_STEP::SYNC_DIRECTORY},
      {"directory sync of a new file", FS_OPERATION::SYNC_DIRECTORY, EIO, false, SAVE_STEP::SYNC_DIRECTORY},
      {"write of a new file", FS_OPERATION::WRITE, ENOSPC, false, SAVE_STEP::WRITE},
  };
  for (const bool unnamed : {true, false})
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (unnamed ? ", unnamed" : ", named"));
    // A file that is never named is never linked; a new unnamed file is never renamed.
    if (!unnamed && c.failing == FS_OPERATION::LINK) continue;
    if (unnamed && !c.existing && c.failing == FS_OPERATION::RENAME) continue;
    const fs::path target = File("fleet.rad");
    fs::remove(target);
    if (c.existing) write_file(target, OLD_CONTENTS);
    C_FAILING_FILE_SYSTEM failing(c.failing, c.error);
    if (!unnamed) failing.WithoutUnnamedFiles();
    const SAVE_RESULT result = replace_file_contents(failing, target, NEW_CONTENTS);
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
// the save completes, over an old file and where there was none. The target holds the old
// contents (or nothing) or the new ones, never a part of them, and once it holds the new ones no
// later kill brings the old ones back. A new file written without a name is given the target's
// name at once, so that a kill leaves no temporary file at all; any other kill may leave one, and
// a save after it succeeds and removes it.
TEST_F(FileSystemTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewFileWholeAndNoTemporaryFile) {
  for (const bool unnamed : {true, false})
  for (const bool existing : {true, false}) {
  const fs::path target = File("fleet.rad");
  const BYTES before = existing ? OLD_CONTENTS : BYTES{};
  const auto start_over = [&] {
    for (const std::string& name : names_in(directory_.Path())) fs::remove(File(name));
    if (existing) write_file(target, OLD_CONTENTS);
  };
  bool replaced = false;
  int kills = 0;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE(std::to_string(n) + (unnamed ? ", unnamed" : ", named") + (existing ? ", over an old file" : ", a new file"));
    start_over();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      C_FAILING_FILE_SYSTEM killing;
      killing.KillAtCall(n);
      if (!unnamed) killing.WithoutUnnamedFiles();
      _exit(replace_file_contents(killing, target, NEW_CONTENTS).Ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const BYTES contents = read_file(target);
    if (replaced) {
      EXPECT_EQ(contents, NEW_CONTENTS);
    } else {
      EXPECT_TRUE(contents == before || contents == NEW_CONTENTS);
    }
    replaced = contents == NEW_CONTENTS;
    if (!WIFSIGNALED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
      break;
    }
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ++kills;
    if (unnamed && !existing) {
      std::set<std::string> names = names_in(directory_.Path());
      names.erase("fleet.rad");
      EXPECT_EQ(names, std::set<std::string>{});
    }
    if (existing) write_file(target, OLD_CONTENTS);
    ASSERT_TRUE(replace_file_contents(posix_file_system(), target, NEW_CONTENTS).Ok());
    EXPECT_EQ(read_file(target), NEW_CONTENTS);
    EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
  }
  EXPECT_TRUE(replaced);
  EXPECT_GE(kills, 7) << "killed before and after every step of the save";
  }
}

TEST_F(FileSystemTest, TheNewContentsReachTheDiskBeforeTheyReplaceTheFile) {
  const fs::path target = File("fleet.rad");
  write_file(target, OLD_CONTENTS);
  C_FAILING_FILE_SYSTEM counting;
  ASSERT_TRUE(replace_file_contents(counting, target, NEW_CONTENTS).Ok());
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
  ASSERT_TRUE(replace_file_contents(no_exchange, target, NEW_CONTENTS).Ok());
  EXPECT_EQ(read_file(target), NEW_CONTENTS);
  EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
}

TEST_F(FileSystemTest, TakenTemporaryNamesAreSkippedAndLeftAlone) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    for (const std::string& name : names_in(directory_.Path())) fs::remove(File(name));
    const fs::path target = File("fleet.rad");
    write_file(target, OLD_CONTENTS);
    // This process's own names are taken: it is running, so they are no stale files.
    write_file(temporary_file_name(target, 0), BYTES{9});
    fs::create_symlink(File("elsewhere"), temporary_file_name(target, 1));
    C_FAILING_FILE_SYSTEM system;
    if (!unnamed) system.WithoutUnnamedFiles();
    ASSERT_TRUE(replace_file_contents(system, target, NEW_CONTENTS).Ok());
    EXPECT_EQ(read_file(target), NEW_CONTENTS);
    EXPECT_EQ(read_file(temporary_file_name(target, 0)), BYTES{9});
    EXPECT_FALSE(fs::exists(File("elsewhere"))) << "a link with a temporary name is never followed";
    EXPECT_EQ(names_in(directory_.Path()),
              (std::set<std::string>{"fleet.rad", fs::path(temporary_file_name(target, 0)).filename().string(),
                                     fs::path(temporary_file_name(target, 1)).filename().string()}));
  }
}

// A temporary file of this program whose writer is gone is removed by the next save into its
// directory; one of a process still running, and every other name, are left alone: only a name of
// exactly the shape the program makes counts, however much a file of the user's looks like one.
TEST_F(FileSystemTest, StaleTemporaryFilesOfWritersThatAreGoneAreRemoved) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string gone = std::to_string(child);
  const std::string leftovers[] = {".~kpv" + gone + "-3", ".~kpv" + gone + "-0", ".~kpv" + gone + "-999"};
  const std::string kept[] = {
      ".~kpv1-0",  // the first process never ends
      ".~kpvx-1",
      "notes.~kpv0",
      ".~kpv4000000-notes",  // a user's file
      ".~kpv" + gone + "-notes",
      ".~kpv" + gone + "-3.bak",
      ".~kpv" + gone + "-",
      ".~kpv" + gone,
      ".~kpv" + gone + "-03",  // numbers the program never writes with leading zeros
      ".~kpv0" + gone + "-3",
      ".~kpv+" + gone + "-3",
      ".~kpv " + gone + "-3",
      ".~kpv" + gone + "-+3",
      ".~kpv" + gone + "--3",
      ".~kpv" + gone + "-1000",  // beyond the names a save tries
      ".~kpv0-1",
      ".~kpv-" + gone + "-1",
      ".~kpv" + std::to_string(child + 4294967296LL) + "-1",  // no process number, though cut to 32 bits it is
      ".~kpv99999999999999999999999-1",
  };
  std::set<std::string> expected{"fleet.rad"};
  for (const std::string& name : leftovers) write_file(File(name), BYTES{7});
  for (const std::string& name : kept) {
    write_file(File(name), BYTES{7});
    expected.insert(name);
  }
  ASSERT_TRUE(replace_file_contents(posix_file_system(), File("fleet.rad"), NEW_CONTENTS).Ok());
  EXPECT_EQ(names_in(directory_.Path()), expected);
}

// A name of 255 bytes, the longest the file system takes, is saved, new and over an old file.
TEST_F(FileSystemTest, TheLongestNameTheFileSystemTakesIsSaved) {
  for (const bool unnamed : {true, false})
    for (const std::size_t length : {250u, 255u}) {
      SCOPED_TRACE(std::to_string(length) + (unnamed ? ", unnamed" : ", named"));
      const fs::path target = File(std::string(length - 4, 'n') + ".rad");
      C_FAILING_FILE_SYSTEM system;
      if (!unnamed) system.WithoutUnnamedFiles();
      ASSERT_TRUE(replace_file_contents(system, target, OLD_CONTENTS).Ok());
      ASSERT_TRUE(replace_file_contents(system, target, NEW_CONTENTS).Ok());
      EXPECT_EQ(read_file(target), NEW_CONTENTS);
      EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{target.filename().string()});
      fs::remove(target);
    }
}

// Under a file-size limit the write fails with its error: the save reports it, the old file
// stays and no temporary file is left, and the program goes on.
TEST_F(FileSystemTest, AFileSizeLimitFailsTheWriteWithoutEndingTheProgram) {
  const fs::path target = File("fleet.rad");
  write_file(target, OLD_CONTENTS);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{100, 100};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const SAVE_RESULT result = replace_file_contents(posix_file_system(), target, NEW_CONTENTS);
    _exit(result.step == SAVE_STEP::WRITE && result.error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(target), OLD_CONTENTS);
  EXPECT_EQ(names_in(directory_.Path()), std::set<std::string>{"fleet.rad"});
}

// In a sticky directory that everyone may write into, a link planted by another user is not
// followed: the save is refused and the file it points at stays. The user's own link, and one of
// the directory's owner, are followed.
TEST_F(FileSystemTest, ALinkPlantedInASharedStickyDirectoryIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting a link of another user takes the superuser";
  const fs::path shared = File("shared");
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const fs::path victim = File("victim.rad");
  struct CASE {
    const char* name;
    uid_t link_owner;
    uid_t directory_owner;
    bool followed;
  };
  const CASE cases[] = {
      {"another user's link", 65534, 0, false},
      {"the user's own link", 0, 65534, true},
      {"the directory owner's link", 65534, 65534, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(victim, OLD_CONTENTS);
    const fs::path link = shared / "fleet.rad";
    fs::remove(link);
    fs::create_symlink(victim, link);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    ASSERT_EQ(chown(shared.c_str(), c.directory_owner, c.directory_owner), 0);
    const SAVE_RESULT result = replace_file_contents(posix_file_system(), link, NEW_CONTENTS);
    if (c.followed) {
      EXPECT_TRUE(result.Ok());
      EXPECT_EQ(read_file(victim), NEW_CONTENTS);
    } else {
      EXPECT_EQ(result.step, SAVE_STEP::TARGET);
      EXPECT_EQ(result.error, EACCES);
      EXPECT_EQ(read_file(victim), OLD_CONTENTS);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(names_in(shared), std::set<std::string>{"fleet.rad"});
  }
}

// The link checked is the link read, in one step: while another user turns the name in a shared
// sticky directory from a plain file into a link of theirs and back, as fast as they can, the
// link is refused or the name found no link, whichever moment the check meets, and never followed.
TEST_F(FileSystemTest, ALinkPlantedWhileTheNameIsCheckedIsNeverFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting a link of another user takes the superuser";
  const fs::path shared = File("shared");
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const fs::path victim = File("victim.rad");
  write_file(victim, OLD_CONTENTS);
  const std::string name = (shared / "fleet.rad").string();
  const std::string spare_link = (shared / "link").string(), spare_file = (shared / "file").string();
  std::atomic<bool> stop{false};
  std::thread planter([&] {
    while (!stop) {
      if (symlink(victim.c_str(), spare_link.c_str()) == 0 && lchown(spare_link.c_str(), 65534, 65534) == 0) {
        rename(spare_link.c_str(), name.c_str());
      }
      const int handle = open(spare_file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (handle >= 0) {
        if (fchown(handle, 65534, 65534) == 0) rename(spare_file.c_str(), name.c_str());
        close(handle);
      }
    }
  });
  int followed = 0, refused = 0, no_link = 0;
  for (int i = 0; i < 200000 && (refused < 2000 || no_link < 2000); ++i) {
    std::string text;
    const int rc = posix_file_system().ReadLink(name, text);
    followed += rc == 0;
    refused += rc == EACCES;
    no_link += rc == EINVAL;
  }
  stop = true;
  planter.join();
  EXPECT_EQ(followed, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(no_link, 0);
}

// What a save replaces is the file its links were followed to: a link another user swaps into its
// place after that, before the permission bits or the owner are taken from it, is not followed
// for them; the save is refused with the file error, and every file stays as it was.
TEST_F(FileSystemTest, ALinkSwappedInAfterTheTargetWasFollowedIsNotFollowed) {
  // Swaps the target for a link to the victim just after the operation has answered for it.
  class C_SWAPPING_FILE_SYSTEM : public C_FAILING_FILE_SYSTEM {
   public:
    C_SWAPPING_FILE_SYSTEM(FS_OPERATION after, fs::path target, fs::path victim)
        : after_(after), target_(std::move(target)), victim_(std::move(victim)) {}
    int ReadLink(const std::string& path, std::string& text) override {
      return Swap(FS_OPERATION::READ_LINK, path, C_FAILING_FILE_SYSTEM::ReadLink(path, text));
    }
    int PermissionBits(const std::string& path, unsigned& bits) override {
      return Swap(FS_OPERATION::PERMISSION_BITS, path, C_FAILING_FILE_SYSTEM::PermissionBits(path, bits));
    }

   private:
    int Swap(FS_OPERATION operation, const std::string& path, int rc) {
      if (operation == after_ && path == target_.string() && !fs::is_symlink(target_)) {
        fs::remove(target_);
        fs::create_symlink(victim_, target_);
      }
      return rc;
    }
    FS_OPERATION after_;
    fs::path target_, victim_;
  };
  const struct {
    const char* name;
    FS_OPERATION after;
    SAVE_STEP step;
  } cases[] = {
      {"after its links were followed", FS_OPERATION::READ_LINK, SAVE_STEP::TARGET},
      {"after its permission bits were read", FS_OPERATION::PERMISSION_BITS, SAVE_STEP::PERMISSIONS},
  };
  const fs::path target = File("fleet.rad"), victim = File("victim.rad");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(target);
    write_file(target, OLD_CONTENTS);
    write_file(victim, OLD_CONTENTS);
    ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
    C_SWAPPING_FILE_SYSTEM swapping(c.after, target, victim);
    const SAVE_RESULT result = replace_file_contents(swapping, target, NEW_CONTENTS);
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(result.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(read_file(victim), OLD_CONTENTS);
    EXPECT_EQ(bits_of(victim), 0600u);
    EXPECT_EQ(names_in(directory_.Path()), (std::set<std::string>{"fleet.rad", "victim.rad"}));
  }
}

// A file of another user saved over by the superuser keeps its owner and group; a plain user who
// may not give a file away saves it as its own.
TEST_F(FileSystemTest, TheOwnerOfTheTargetIsKeptWhereTheUserMay) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user takes the superuser";
  ASSERT_EQ(chmod(directory_.Path().c_str(), 0777), 0);
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    const fs::path target = File("fleet.rad");
    write_file(target, OLD_CONTENTS);
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    C_FAILING_FILE_SYSTEM system;
    if (!unnamed) system.WithoutUnnamedFiles();
    ASSERT_TRUE(replace_file_contents(system, target, NEW_CONTENTS).Ok());
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 0777u, 0640u);
    // A root-owned file saved by a plain user (who may write it) becomes that user's.
    ASSERT_EQ(chown(target.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    EXPECT_TRUE(as_plain_user([&] { return replace_file_contents(posix_file_system(), target, OLD_CONTENTS).Ok(); }));
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(read_file(target), OLD_CONTENTS);
    fs::remove(target);
  }
}

TEST_F(FileSystemTest, ALinkIsReplacedWhereItPoints) {
  fs::create_directory(File("store"));
  const fs::path real = File("store") / "fleet.rad";
  write_file(real, OLD_CONTENTS);
  fs::create_symlink("store/fleet.rad", File("first"));
  fs::create_symlink(File("first"), File("fleet.rad"));  // a chain of two links
  ASSERT_TRUE(replace_file_contents(posix_file_system(), File("fleet.rad"), NEW_CONTENTS).Ok());
  EXPECT_TRUE(fs::is_symlink(File("fleet.rad")));
  EXPECT_EQ(fs::read_symlink(File("first")), "store/fleet.rad");
  EXPECT_EQ(read_file(real), NEW_CONTENTS);
  EXPECT_EQ(names_in(File("store")), std::set<std::string>{"fleet.rad"});
  EXPECT_EQ(names_in(directory_.Path()), (std::set<std::string>{"first", "fleet.rad", "store"}));
}

TEST_F(FileSystemTest, ALinkLoopIsRefused) {
  fs::create_symlink(File("b"), File("a"));
  fs::create_symlink(File("a"), File("b"));
  const SAVE_RESULT result = replace_file_contents(posix_file_system(), File("a"), NEW_CONTENTS);
  EXPECT_EQ(result.step, SAVE_STEP::TARGET);
  EXPECT_EQ(result.error, ELOOP);
}

TEST_F(FileSystemTest, PermissionBitsOfTheTargetAreKept) {
  for (unsigned bits : {0600u, 0640u, 0444u}) {
    SCOPED_TRACE(bits);
    const fs::path target = File("fleet.rad");
    write_file(target, OLD_CONTENTS);
    ASSERT_EQ(chmod(target.c_str(), bits), 0);
    ASSERT_TRUE(replace_file_contents(posix_file_system(), target, NEW_CONTENTS).Ok());
    EXPECT_EQ(bits_of(target), bits);
    EXPECT_EQ(read_file(target), NEW_CONTENTS);
    fs::remove(target);
  }
}

TEST_F(FileSystemTest, ADirectoryIsNeverReplaced) {
  fs::create_directory(File("fleet.rad"));
  const SAVE_RESULT result = replace_file_contents(posix_file_system(), File("fleet.rad"), NEW_CONTENTS);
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
