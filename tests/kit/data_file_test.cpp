/*
 * Builds small containers with C_DATA_FILE_WRITER in a temporary directory, opens them with
 * C_DATA_FILE and checks what object reads, directory searches and the recursive walk give back;
 * two tests read ready-made containers from KPV_TEST_DATA instead. An open file keeps a current
 * directory that ChDir sets and that searches and relative object names start from, so the order
 * of these calls matters. The storage and damage tests depend on the byte layout, in blocks of 256
 * bytes, and the damage tests change those bytes between writing and opening.
 */
#include "kit/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/data_file_writer.h"

namespace {

namespace fs = std::filesystem;

// A temporary directory removed at the end of the test.
struct TEMP_DIR {
  TEMP_DIR() {
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/kpv_data_XXXXXX";
    path = mkdtemp(pattern);
  }
  // Tests declare the directory before the files they open in it, so the files are destroyed first
  // and the directory is removed last.
  ~TEMP_DIR() { fs::remove_all(path); }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

std::string write_container(const TEMP_DIR& dir, const C_DATA_FILE_WRITER& writer, const std::string& name = "c.dat") {
  const std::string path = dir.File(name);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function has
  // to return the path. A failed write still hands the path on, and the test then fails again on
  // opening it.
  EXPECT_TRUE(writer.WriteFile(path));
  return path;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // A fatal failure leaves only this helper; the calling test goes on.
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Reads a whole object in one call. error receives the object's own error code, or -1 when the
// object opened but gave fewer bytes than its size; an empty object passes, since reading 0 bytes
// returns 0.
std::string read_all(C_DATA_FILE& file, const std::string& name, int& error) {
  C_DATA_OBJECT object(file, name);
  error = object.Error();
  std::string out(object.Size(), '\0');
  if (error == 0 && object.Read(out.data(), out.size()) != static_cast<int>(out.size())) error = -1;
  return out;
}

// The standard shape used by the path tests: ~UI_HELP holds two topics, the root holds X.
C_DATA_FILE_WRITER standard_writer() {
  C_DATA_FILE_WRITER w;
  w.AddObject("~UI_HELP~HLP_ONE", 1, bytes_of("one"));
  w.AddObject("~UI_HELP~HLP_TWO", 2, bytes_of("two"));
  w.AddObject("~X", 7, bytes_of("root x"));
  return w;
}

}  // namespace

TEST(DataFileFixtures, KitContainersOpenAndWalk) {
  struct CASE {
    const char* file;
    int version;
  } cases[] = {{"kit_file_dialogs_v40.dat", 400}, {"kit_messages_v32.dat", 302}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.file);
    C_DATA_FILE file(std::string(KPV_TEST_DATA) + "/" + c.file);
    ASSERT_EQ(file.Error(), 0);
    EXPECT_EQ(file.Version(), c.version);
    int objects = 0, directories = 0;
    const bool ok = data_file_walk(file, [&](const std::string& path, const DATA_DIRECTORY_ENTRY& entry, const DATA_INODE& inode) {
      // Both names are ordinary entries in each directory and would otherwise be counted as
      // directories.
      if (entry.name == "." || entry.name == "..") return;
      if (inode.IsDirectory()) {
        ++directories;
        // The walk reports the root as "~", so a child of the root is joined without a second
        // separator: "~" and "UI_HELP" make "~UI_HELP". This also moves the current directory in
        // the middle of the walk, which must still finish with true.
        EXPECT_EQ(file.ChDir(path == "~" ? "~" + entry.name : path + "~" + entry.name), 0);
        return;
      }
      ++objects;
      C_DATA_OBJECT object(file, path + "~" + entry.name);
      ASSERT_EQ(object.Error(), 0) << path << "~" << entry.name;
      // The buffer has 10 bytes to spare and the read asks for all of them, so a read that ran
      // past the object's size would show in the count. The read after it must return 0, the sign
      // of the end.
      std::vector<std::uint8_t> data(inode.size + 10);
      EXPECT_EQ(object.Read(data.data(), data.size()), static_cast<int>(inode.size)) << entry.name;
      EXPECT_EQ(object.Read(data.data(), 1), 0);
    });
    EXPECT_TRUE(ok);
    // Without these two checks a walk that visited nothing would pass.
    EXPECT_GT(directories, 0);
    EXPECT_GT(objects, 0);
  }
}

TEST(DataFileFixtures, KitWindowsListedById) {
  C_DATA_FILE file(std::string(KPV_TEST_DATA) + "/kit_file_dialogs_v40.dat");
  // The search by id looks in the current directory, so this step has to come first.
  ASSERT_EQ(file.ChDir("~UIW_WINDOW"), 0);
  std::string name;
  int windows = 0;
  for (bool more = file.FindFirstId(1007, name); more; more = file.FindNextId(name)) ++windows;
  EXPECT_GT(windows, 0);
}

// The version is major * 100 + minor, so 4.9 gives 409, but both 3.0 and 3.2 report 302. An older
// major number or a wrong magic gives error 22, and the version is then not checked.
TEST(DataFileVersion, SuperblockChecks) {
  struct CASE {
    int major, minor, magic;
    int error, version;
  } cases[] = {
      {4, 0, 0x05AF, 0, 400}, {3, 0, 0x05AF, 0, 302}, {3, 2, 0x05AF, 0, 302},
      {4, 9, 0x05AF, 0, 409}, {2, 0, 0x05AF, 22, 0},  {4, 0, 0x05AE, 22, 0},
  };
  TEMP_DIR dir;
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " magic " << c.magic);
    C_DATA_FILE_WRITER::OPTIONS options;
    options.major = static_cast<std::uint8_t>(c.major);
    options.minor = static_cast<std::uint8_t>(c.minor);
    options.magic = static_cast<std::uint16_t>(c.magic);
    C_DATA_FILE_WRITER w(options);
    w.AddObject("~X", 1, bytes_of("x"));
    C_DATA_FILE file(write_container(dir, w));
    EXPECT_EQ(file.Error(), c.error);
    if (c.error == 0) {
      EXPECT_EQ(file.Version(), c.version);
    }
  }
}

TEST(DataFileOpen, MissingShortAndSearchPath) {
  TEMP_DIR dir, other;
  EXPECT_EQ(C_DATA_FILE(dir.File("absent.dat")).Error(), 2);
  // One byte less than the 256 of the superblock: the file exists but is too short to be a
  // container, hence 22 and not the 2 of an absent file.
  write_bytes(dir.File("short.dat"), std::vector<std::uint8_t>(255, 0));
  EXPECT_EQ(C_DATA_FILE(dir.File("short.dat")).Error(), 22);

  C_DATA_FILE_WRITER first = standard_writer();
  write_container(dir, first, "lang.xx");
  C_DATA_FILE_WRITER second;
  second.AddObject("~X", 1, bytes_of("second"));
  write_container(other, second, "lang.xx");
  // The writer keeps its objects after WriteFile, so only.xx holds both ~X and ~ONLY, while
  // lang.xx, already written, holds ~X alone.
  second.AddObject("~ONLY", 1, bytes_of("only"));
  write_container(other, second, "only.xx");

  set_data_search_path({dir.path, other.path});
  int error = 0;
  {
    C_DATA_FILE file("lang.xx");  // the first directory of the path wins
    ASSERT_EQ(file.Error(), 0);
    EXPECT_EQ(read_all(file, "~X", error), "root x");
  }
  {
    // The container has no UI_HELP directory and yet opens without error, so the part behind the
    // file name is not needed for success.
    C_DATA_FILE file("only.xx~UI_HELP");  // the file part ends at "~"
    ASSERT_EQ(file.Error(), 0);
    EXPECT_EQ(read_all(file, "~ONLY", error), "only");
  }
  EXPECT_EQ(C_DATA_FILE("nowhere.xx").Error(), 2);
  // The search path outlives this test's files; clearing it keeps later tests from looking in the
  // removed directories.
  set_data_search_path({});
}

TEST(DataFilePaths, ChDirAndObjectNames) {
  TEMP_DIR dir;
  C_DATA_FILE file(write_container(dir, standard_writer()));
  ASSERT_EQ(file.Error(), 0);
  // The directory's number, kept to tell below whether a ChDir moved.
  const std::uint32_t root = file.CurrentDirectory();
  EXPECT_EQ(file.ChDir("UI_HELP"), 0);
  const std::uint32_t help = file.CurrentDirectory();
  EXPECT_NE(help, root);
  EXPECT_EQ(file.ChDir("~"), 0);
  EXPECT_EQ(file.CurrentDirectory(), root);
  EXPECT_EQ(file.ChDir("~UI_HELP"), 0);
  EXPECT_EQ(file.CurrentDirectory(), help);
  EXPECT_EQ(file.ChDir("~UI_HELP~.."), 0);
  EXPECT_EQ(file.CurrentDirectory(), root);
  EXPECT_EQ(file.ChDir("ui_help"), -1);     // names differ by case
  EXPECT_EQ(file.ChDir("~X"), -1);          // an ordinary object is no directory
  EXPECT_EQ(file.ChDir("~X~UI_HELP"), -1);  // nor a way through
  EXPECT_EQ(file.ChDir(""), -1);
  // None of the failed calls above moved the current directory, not even "~X~UI_HELP", whose last
  // part does exist in the root.
  EXPECT_EQ(file.CurrentDirectory(), root);

  int error = 0;
  EXPECT_EQ(read_all(file, "~UI_HELP~HLP_TWO", error), "two");
  EXPECT_EQ(error, 0);
  EXPECT_EQ(read_all(file, "X", error), "root x");
  // A bare name is looked up in the current directory alone, here the root; HLP_ONE lies one level
  // down and is not found.
  read_all(file, "HLP_ONE", error);
  EXPECT_EQ(error, 2);
  // A directory part that does not resolve leaves the lookup in the current directory.
  EXPECT_EQ(read_all(file, "~NO_SUCH~X", error), "root x");
  EXPECT_EQ(C_DATA_OBJECT(file, "").Error(), 22);
  C_DATA_OBJECT self(file, "~UI_HELP~");  // an empty object name is the directory itself
  EXPECT_EQ(self.Error(), 0);
}

// The container has no UI_HELP at all. The lookup of "~UI_HELP~X" falls back to the current
// directory, which is the root in a file just opened, and finds X there without reporting an
// error.
TEST(DataFilePaths, MissingDirectoryFallsBackToCurrent) {
  TEMP_DIR dir;
  C_DATA_FILE_WRITER w;
  w.AddObject("~X", 3, bytes_of("x in root"));
  C_DATA_FILE file(write_container(dir, w));
  int error = 0;
  EXPECT_EQ(read_all(file, "~UI_HELP~X", error), "x in root");
  EXPECT_EQ(error, 0);
}

TEST(DataFileFind, WalksPatternsAndIds) {
  TEMP_DIR dir;
  C_DATA_FILE file(write_container(dir, standard_writer()));
  ASSERT_EQ(file.ChDir("~UI_HELP"), 0);
  std::vector<std::string> names;
  std::string name;
  // Entries come in stored order, and "*" also matches "." and "..", so callers that want objects
  // only must skip these two.
  for (bool more = file.FindFirst("*", name); more; more = file.FindNext(name)) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "HLP_ONE", "HLP_TWO"}));
  EXPECT_TRUE(file.FindFirst("HLP_T?O", name));
  EXPECT_EQ(name, "HLP_TWO");
  EXPECT_FALSE(file.FindNext(name));
  // Matches HLP_ONE, with "HLP_" before the O and "N" between O and E; HLP_TWO does not end in E.
  // The pattern is case-sensitive, so "hlp*" below finds nothing.
  EXPECT_TRUE(file.FindFirst("*O*E", name));  // restarts the walk
  EXPECT_EQ(name, "HLP_ONE");
  EXPECT_FALSE(file.FindFirst("hlp*", name));
  EXPECT_TRUE(file.FindFirstId(2, name));
  EXPECT_EQ(name, "HLP_TWO");
  EXPECT_FALSE(file.FindNextId(name));
  // The "." entry carries id 0, so a search for 0 finds it before any object.
  EXPECT_TRUE(file.FindFirstId(0, name));
  EXPECT_EQ(name, ".");
}

TEST(DataFileStorage, StoredFormsReadAlike) {
  struct CASE {
    const char* label;
    bool wide_names, long_inodes;
  } cases[] = {{"plain", false, false}, {"16-bit names", true, false}, {"32-bit inode numbers", false, true}};
  TEMP_DIR dir;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.label);
    C_DATA_FILE_WRITER::OPTIONS options;
    options.wide_names = c.wide_names;
    options.long_inode_numbers = c.long_inodes;
    C_DATA_FILE_WRITER w(options);
    w.AddObject("~UI_HELP~HLP_ONE", 1, bytes_of("one"));
    C_DATA_FILE file(write_container(dir, w));
    ASSERT_EQ(file.Error(), 0);
    int error = 0;
    EXPECT_EQ(read_all(file, "~UI_HELP~HLP_ONE", error), "one");
    std::vector<DATA_DIRECTORY_ENTRY> entries;
    // 0 is the root's inode number. The three entries are ".", ".." and UI_HELP.
    ASSERT_TRUE(file.ReadDirectory(0, entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "UI_HELP");
  }
}

TEST(DataFileStorage, DirectoryEntryBytes) {
  // A 16-bit inode number makes an entry of 10 bytes plus its name; the escape adds 4.
  TEMP_DIR dir;
  for (bool long_inodes : {false, true}) {
    C_DATA_FILE_WRITER::OPTIONS options;
    options.long_inode_numbers = long_inodes;
    C_DATA_FILE_WRITER w(options);
    w.AddObject("~AB", 1, bytes_of("x"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(w.Build(bytes));
    // The root directory is the first object: block 5, behind the superblock and one inode block.
    const std::size_t root = 5 * 256;
    const std::size_t entry = long_inodes ? 14 : 10;
    // Three entries plus the name lengths 1, 2 and 2: 35 bytes with short numbers, 47 with long
    // ones. Both fit in the low byte of the size, so one byte is enough to compare.
    EXPECT_EQ(bytes[1 * 256 + 0], 3 * entry + 1 + 2 + 2);  // size of the root directory
    const std::size_t third = root + 2 * entry + 1 + 2;  // behind "." and ".."
    if (long_inodes) {
      // 0xFFFF in the 16-bit field is the escape: the real number follows it in 32 bits. These are
      // the 4 bytes that the entry gains.
      EXPECT_EQ(bytes[third], 0xFF);
      EXPECT_EQ(bytes[third + 1], 0xFF);
      EXPECT_EQ(bytes[third + 2], 1);  // inode 1, 32 bits
    } else {
      EXPECT_EQ(bytes[third], 1);
      EXPECT_EQ(bytes[third + 1], 0);
    }
  }
}

// The sizes sit on the limits of the block lists. An inode names 21 blocks directly, and one
// indirect block of 256 bytes holds 128 more 16-bit numbers, so 21 + 128 = 149 blocks is the most
// a single level reaches. DOUBLE goes 300 blocks and 17 bytes beyond that.
TEST(DataObjectRead, SizesAndBlockBoundaries) {
  TEMP_DIR dir;
  struct CASE {
    const char* name;
    std::size_t size;
  } cases[] = {{"EMPTY", 0}, {"ONE", 1}, {"PART", 300}, {"BLOCK", 256}, {"DIRECT", 21 * 256},
               {"SINGLE", 149 * 256}, {"DOUBLE", 149 * 256 + 300 * 256 + 17}};
  C_DATA_FILE_WRITER w;
  for (const CASE& c : cases) {
    std::vector<std::uint8_t> data(c.size);
    // The i / 256 term makes neighbouring blocks differ. 7 * 256 is 0 in a byte, so without it
    // each block would hold the same bytes and a read from the wrong block would go unnoticed.
    for (std::size_t i = 0; i < c.size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    w.AddObject(std::string("~D~") + c.name, 1, data);
  }
  C_DATA_FILE file(write_container(dir, w));
  ASSERT_EQ(file.Error(), 0);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    C_DATA_OBJECT object(file, std::string("~D~") + c.name);
    ASSERT_EQ(object.Error(), 0);
    EXPECT_EQ(object.Size(), c.size);
    std::vector<std::uint8_t> got(c.size + 5);
    // Uneven pieces cross every block boundary.
    std::size_t done = 0;
    for (int n; (n = object.Read(got.data() + done, 333)) > 0;) done += static_cast<std::size_t>(n);
    EXPECT_EQ(done, c.size);
    // Collected in one flag, so that a wrong block gives one failure and not one for each byte.
    bool same = true;
    for (std::size_t i = 0; i < c.size; ++i) same = same && got[i] == static_cast<std::uint8_t>(i * 7 + i / 256);
    EXPECT_TRUE(same);
    EXPECT_EQ(object.Read(got.data(), 4), 0);
  }
}

// The returned counts include the 2-byte length word: "narrow" takes 2 + 6 = 8 bytes, its 16-bit
// form 2 + 12 = 14. The reads must follow the order in which the record was written, since nothing
// in it tells one field from the next.
TEST(DataObjectRead, IntegersAndCountedTexts) {
  C_RECORD_WRITER r;
  r.U16(0x1234);
  r.S16(-2);
  r.U32(0xA1B2C3D4);
  r.Text("narrow");
  r.Text("narrow", true);          // 16-bit characters read as the same text
  r.Text(std::string(64, 'n'));    // exactly the maximum
  r.Text(std::string(65, 'm'));    // one more
  r.Text("");
  r.U8(0x41);                      // a single byte left at the end
  TEMP_DIR dir;
  C_DATA_FILE_WRITER w;
  w.AddObject("~R", 1, r.bytes);
  C_DATA_FILE file(write_container(dir, w));
  C_DATA_OBJECT o(file, "~R");
  std::uint16_t u16 = 0;
  std::int16_t s16 = 0;
  std::uint32_t u32 = 0;
  EXPECT_EQ(o.Read(u16), 2);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(o.Read(s16), 2);
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(o.Read(u32), 4);
  EXPECT_EQ(u32, 0xA1B2C3D4u);
  std::string text;
  EXPECT_EQ(o.ReadText(text, 64), 8);
  EXPECT_EQ(text, "narrow");
  EXPECT_EQ(o.ReadText(text, 64), 14);
  EXPECT_EQ(text, "narrow");
  EXPECT_EQ(o.ReadText(text, 64), 66);
  EXPECT_EQ(text, std::string(64, 'n'));
  // 96 here: 8 bytes of integers, then texts of 8, 14 and 66 bytes.
  const std::uint32_t before = o.Position();
  EXPECT_EQ(o.ReadText(text, 64), -1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(o.Position(), before);  // back on the length word: a larger maximum reads it
  EXPECT_EQ(o.ReadText(text, 256), 67);
  EXPECT_EQ(text, std::string(65, 'm'));
  EXPECT_EQ(o.ReadText(text, 10), 2);
  EXPECT_EQ(text, "");
  EXPECT_EQ(o.ReadText(text, 10), 1);  // one byte left: no text
  EXPECT_EQ(o.ReadText(text, 10), 0);
  // A partial integer read leaves the bytes it did not read unchanged.
  C_DATA_OBJECT tail(file, "~R");
  // Skips all but the last byte, so that the 2-byte read below finds only one.
  std::vector<std::uint8_t> skip(tail.Size() - 1);
  tail.Read(skip.data(), skip.size());
  std::uint16_t partial = 0xBB00;
  EXPECT_EQ(tail.Read(partial), 1);
  // Integers are stored low byte first: the 0x41 fills the low byte and the 0xBB set beforehand
  // stays in the high one.
  EXPECT_EQ(partial, 0xBB41);
}

TEST(DataObjectRead, MissingObjectReadsFail) {
  TEMP_DIR dir;
  C_DATA_FILE file(write_container(dir, standard_writer()));
  C_DATA_OBJECT missing(file, "~NONE");
  EXPECT_EQ(missing.Error(), 2);
  std::uint8_t b = 0;
  // -1 and not 0, so a caller can tell a missing object from the end of one.
  EXPECT_EQ(missing.Read(&b, 1), -1);
  std::string text;
  EXPECT_EQ(missing.ReadText(text, 10), -1);
}

// Damaged containers: each case changes the bytes of a good container; opening and reading must
// end in an error code, never a read outside the file.
TEST(DataFileDamage, HostileBytesGiveErrors) {
  // Layout of the base container: block 0 superblock, blocks 1-4 inode block 0,
  // block 5 root directory, block 6 directory A, block 7 directory A~B, block 8 object A~B~OBJ.
  auto base = []() {
    C_DATA_FILE_WRITER w;
    w.AddObject("~A~B~OBJ", 1, bytes_of("payload"));
    std::vector<std::uint8_t> bytes;
    w.Build(bytes);
    return bytes;
  };
  auto put16 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  // Inodes take 64 bytes, 16 to an inode block. Here 0 is the root, 1 is A, 2 is A~B and 3 is OBJ,
  // which starts at byte 448. Inode 20 would lie in the second inode block and 40 in the third,
  // neither of which the base container has.
  auto inode_at = [](int n) { return std::size_t{256} + static_cast<std::size_t>(n) * 64; };
  struct CASE {
    const char* label;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool opens;  // the container itself still opens
  } cases[] = {
      {"object block beyond the file", [&](auto& b) { put16(b, inode_at(3) + 12, 0x4000); }, true},
      {"object block 0 inside its size", [&](auto& b) { put16(b, inode_at(3) + 12, 0); }, true},
      {"object size beyond its blocks", [&](auto& b) { put16(b, inode_at(3) + 0, 0xFFFF); }, true},
      {"object size of 4 GiB", [&](auto& b) { put16(b, inode_at(3) + 0, 0xFFFF); put16(b, inode_at(3) + 2, 0xFFFF); }, true},
      {"indirect block beyond the file",
       [&](auto& b) {
         put16(b, inode_at(3) + 2, 0x0010);  // 1 MiB
         // Points the remaining direct slots at the valid block 8, so that the read gets through
         // all 21 of them and reaches the broken indirect number, which stands behind them at 12 +
         // 2 * 21 = 54.
         for (int k = 1; k < 21; ++k) put16(b, inode_at(3) + 12 + 2 * k, 8);
         put16(b, inode_at(3) + 54, 0x7000);
       },
       true},
      {"inode number beyond every inode block", [&](auto& b) { put16(b, 7 * 256 + 23, 0xFFFE); }, true},
      {"inode in a missing inode block", [&](auto& b) { put16(b, 7 * 256 + 23, 40); }, true},
      {"inode block number beyond the file", [&](auto& b) { put16(b, 88 + 2, 0x7000); put16(b, 7 * 256 + 23, 20); }, true},
      {"root inode block 0", [&](auto& b) { put16(b, 88, 0); }, false},
      {"root is no directory", [&](auto& b) { put16(b, inode_at(0) + 60, 1); }, false},
      {"name length beyond the limit", [&](auto& b) { put16(b, 7 * 256 + 31, 65); }, true},
      {"name running past the directory", [&](auto& b) { put16(b, 7 * 256 + 31, 40); }, true},
      {"directory size cut inside an entry", [&](auto& b) { put16(b, inode_at(2), 27); }, true},
      {"inode not in use", [&](auto& b) { put16(b, inode_at(3) + 60, 0); }, true},
      {"file cut after the directories", [&](auto& b) { b.resize(8 * 256); }, true},
  };
  TEMP_DIR dir;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::uint8_t> bytes = base();
    c.damage(bytes);
    write_bytes(dir.File("bad.dat"), bytes);
    C_DATA_FILE file(dir.File("bad.dat"));
    if (!c.opens) {
      // A container that failed to open must refuse each later call with an error of its own kind,
      // not act on a half-read state.
      EXPECT_NE(file.Error(), 0);
      EXPECT_EQ(file.ChDir("~A"), -1);
      std::string name;
      EXPECT_FALSE(file.FindFirst("*", name));
      EXPECT_NE(C_DATA_OBJECT(file, "~A~B~OBJ").Error(), 0);
      continue;
    }
    ASSERT_EQ(file.Error(), 0);
    C_DATA_OBJECT object(file, "~A~B~OBJ");
    // Larger than the 21 * 256 = 5376 bytes of the direct blocks, so the read goes on into the
    // indirect block, and larger than the damaged size of 0xFFFF.
    std::vector<std::uint8_t> buffer(64 * 1024);
    // Damage may show up in the lookup or only in the read; -1 joins both into one check. A count
    // of the bytes that were still good does not pass.
    const int n = object.Error() ? -1 : object.Read(buffer.data(), buffer.size());
    EXPECT_LT(n, 0);
    // Only has to come to an end: the result is ignored, since some cases spoil a directory and
    // others just the object's data.
    data_file_walk(file, [](const std::string&, const DATA_DIRECTORY_ENTRY&, const DATA_INODE&) {});
  }
}

TEST(DataFileDamage, DirectoryThatContainsItselfEndsTheWalk) {
  C_DATA_FILE_WRITER w;
  w.AddObject("~A~B~OBJ", 1, bytes_of("payload"));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(w.Build(bytes));
  // Byte 23 of a directory block is the third entry's inode number, behind "." with 11 bytes and
  // ".." with 12. Inode 1 is A.
  bytes[6 * 256 + 23] = 1;  // A's entry "B" names A itself
  bytes[6 * 256 + 24] = 0;
  TEMP_DIR dir;
  write_bytes(dir.File("loop.dat"), bytes);
  C_DATA_FILE file(dir.File("loop.dat"));
  ASSERT_EQ(file.Error(), 0);
  int visits = 0;
  // The walk returns true, so a directory met again is passed over and not treated as damage. The
  // limit of 20 only tells an ending walk from a runaway one.
  EXPECT_TRUE(data_file_walk(file, [&](const std::string&, const DATA_DIRECTORY_ENTRY&, const DATA_INODE&) { ++visits; }));
  EXPECT_LT(visits, 20);
  EXPECT_EQ(file.ChDir("~A~B~B~B~B"), 0);  // every step of a path is one lookup
}

// A container is read in pieces as reads reach them, from the file it opened: a file cut short
// since then fails the reads that reach past its new end, and a file put in its place by another
// name is not read at all.
TEST(DataFileDamage, AFileChangedWhileOpenIsReadAsOpenedOrFailsCleanly) {
  TEMP_DIR dir;
  C_DATA_FILE_WRITER w;
  // 200 blocks, more than the 149 that one indirect level reaches, and far beyond the 4096 bytes
  // that the file is cut to below.
  std::vector<std::uint8_t> large(200 * 256, 0x5A);
  w.AddObject("~A", 1, bytes_of("first"));
  w.AddObject("~B", 2, large);
  const std::string path = write_container(dir, w);
  const std::string original_bytes = [&] {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string all;
    // fgetc goes into an int, so that a byte of 0xFF is not taken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) all.push_back(static_cast<char>(c));
    std::fclose(f);
    return all;
  }();

  {
    C_DATA_FILE file(path);
    ASSERT_EQ(file.Error(), 0);
    int error = 0;
    EXPECT_EQ(read_all(file, "~A", error), "first");
    ASSERT_EQ(truncate(path.c_str(), 4096), 0);
    C_DATA_OBJECT cut(file, "~B");
    std::vector<std::uint8_t> got(large.size());
    const int n = cut.Error() ? -1 : cut.Read(got.data(), got.size());
    // Either an error or a short count will do, as long as the read does not claim the full size.
    EXPECT_NE(n, static_cast<int>(large.size()));
    EXPECT_EQ(read_all(file, "~A", error), "first");  // what was read stays readable
    EXPECT_EQ(error, 0);
  }

  // Restores the container from the bytes saved before the cut; the file opened above is closed by
  // now.
  write_bytes(path, {original_bytes.begin(), original_bytes.end()});
  C_DATA_FILE file(path);
  ASSERT_EQ(file.Error(), 0);
  write_bytes(dir.File("other.dat"), {'x'});
  // rename replaces the name only: the file already open keeps the old contents. ~B has not been
  // read yet, so opening the path again for this read would meet the one-byte file and fail.
  ASSERT_EQ(std::rename(dir.File("other.dat").c_str(), path.c_str()), 0);
  int error = 0;
  EXPECT_EQ(read_all(file, "~B", error), std::string(large.begin(), large.end()));
  EXPECT_EQ(error, 0);
}
