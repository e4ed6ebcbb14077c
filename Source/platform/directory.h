#pragma once
// Directories for the file dialogs: the entries of a directory, the places a user starts from,
// and file-name patterns.
//
// Names are names: a listing reports what the file system holds, byte for byte and with its case;
// nothing here hands a name to a shell or expands it. Patterns ("*.rad") are matched by
// match_pattern alone, with '*' and '?' as the only wildcards and without regard to ASCII case, so
// that "RADIO.RAD" is listed under "*.rad".

#include <functional>
#include <string>
#include <vector>

struct DIRECTORY_ENTRY {
  std::string name;        // without the directory
  bool directory = false;  // a directory, or a link to one
  bool file = false;       // a regular file, or a link to one (no pipe, socket or device)
};

// The entries of a directory other than "." and "..", sorted by name; false (and no entries) when
// the directory cannot be read.
bool list_directory(const std::string& path, std::vector<DIRECTORY_ENTRY>& entries);
// True when the directory can be listed and the user may search it (open what it holds), found
// without listing it: a directory without read or search permission is not.
bool directory_readable(const std::string& path);

// True when the name matches the pattern: '*' any run of characters, '?' one byte, every other
// byte itself without regard to ASCII case, or exactly with `exact_case`.
bool match_pattern(const std::string& pattern, const std::string& name, bool exact_case = false);

// True when the path names an existing directory, or a regular file (links followed).
bool is_directory(const std::string& path);
bool is_file(const std::string& path);

// The absolute form of a path, "." and ".." folded away and no trailing "/" (but the root);
// relative paths are taken from `base`. Empty for an empty path.
std::string absolute_path(const std::string& path, const std::string& base);

// The directory part and the name part of a path ("/a/b" gives "/a" and "b", "/a" gives "/"
// and "a").
std::string parent_path(const std::string& path);
std::string path_name(const std::string& path);
// The path of a name in a directory.
std::string join_path(const std::string& directory, const std::string& name);

// The system's limit that a path passes, in bytes: the length of a whole path, or the length of
// one of its names in the file system that holds (or would hold) it.
struct PATH_LIMIT {
  enum KIND { NONE, PATH, NAME } kind = NONE;
  std::size_t length = 0;  // the path's, or the too long name's
  std::size_t limit = 0;
};
// The first limit an absolute path passes; kind NONE when it fits.
PATH_LIMIT path_limit_passed(const std::string& path);

// Where a user starts looking for files: the file system's root, the home directory, the
// program's data directory, and the mounted removable media.
struct FILE_PLACE {
  std::string path;
};

// What the places are found from; the program takes the system's (system_place_sources), tests
// point them at a temporary tree.
struct FILE_PLACE_SOURCES {
  std::string root = "/";
  std::string home;                      // $HOME
  std::vector<std::string> media_roots;  // "/media", "/run/media": media lie one or two levels below
  // True when a directory is a mount point of its own (another device than its parent's).
  std::function<bool(const std::string& path)> mounted;
};

FILE_PLACE_SOURCES system_place_sources();

// The places in that order, each an existing directory and each once: the root, the home
// directory, the data directory (when given), and the mounted media: the directories one level
// (/media/cdrom) or two levels (/media/<user>/<medium>) below a media root that are mount points.
std::vector<FILE_PLACE> file_places(const FILE_PLACE_SOURCES& sources, const std::string& data_directory);

// The place a path lies in: the one whose path is the longest leading part of it; 0 (the root)
// when none is.
int place_of(const std::vector<FILE_PLACE>& places, const std::string& path);
