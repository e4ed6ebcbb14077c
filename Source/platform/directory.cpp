/*
 * Answers questions about directories and paths, and builds the list of places from which files
 * can be reached. The path functions work on text alone, while the directory and file tests ask
 * the system and follow symbolic links. file_places gathers the root, the home, the data directory
 * and mounted media, passing candidates through add_place, which drops missing directories and
 * duplicates. place_of then maps a path back to an index in that list, so the list's order must
 * stay unchanged between the two calls.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/ascii.h"

namespace {

// Uses stat rather than lstat, so a link is judged by its target and a dangling link counts as
// absent.
bool stat_path(const std::string& path, struct stat& info) { return !path.empty() && ::stat(path.c_str(), &info) == 0; }

// A directory whose device number differs from its parent's is the top of another file system. If
// either cannot be examined, the answer is false.
bool real_mount_point(const std::string& path) {
  struct stat own{}, parent{};
  if (!stat_path(path, own) || !stat_path(parent_path(path), parent)) return false;
  return own.st_dev != parent.st_dev;
}

void add_place(std::vector<FILE_PLACE>& places, const std::string& path) {
  if (path.empty() || !is_directory(path)) return;
  // Normalizing first lets the comparison below catch different spellings: "/data/" and "/data/./"
  // both become "/data".
  const std::string clean = absolute_path(path, "/");
  for (const FILE_PLACE& place : places) {
    if (place.path == clean) return;
  }
  places.push_back({clean});
}

}  // namespace

bool list_directory(const std::string& path, std::vector<DIRECTORY_ENTRY>& entries) {
  // Cleared before opening, so a failed call leaves an empty list rather than the previous one.
  entries.clear();
  DIR* dir = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool directory = entry->d_type == DT_DIR;
    bool file = entry->d_type == DT_REG;
    // The entry type says nothing about a link's target, and some file systems report no type at
    // all, so these need a stat. A dangling link stays in the list with both flags false.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info{};
      const bool found = stat_path(join_path(path, name), info);
      directory = found && S_ISDIR(info.st_mode);
      file = found && S_ISREG(info.st_mode);
    }
    entries.push_back({name, directory, file});
  }
  ::closedir(dir);
  // readdir promises no order; sorting by bytes puts uppercase ASCII names before lowercase ones.
  std::sort(entries.begin(), entries.end(),
            [](const DIRECTORY_ENTRY& a, const DIRECTORY_ENTRY& b) { return a.name < b.name; });
  return true;
}

bool directory_readable(const std::string& path) {
  DIR* dir = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!dir) return false;
  // Opening proves only read permission; reaching the entries also needs search permission.
  // AT_EACCESS checks with the effective ids, the same ones opendir was judged by.
  const bool searchable = ::faccessat(::dirfd(dir), ".", X_OK, AT_EACCESS) == 0;
  ::closedir(dir);
  return searchable;
}

bool match_pattern(const std::string& pattern, const std::string& name, bool exact_case) {
  const auto same = [exact_case](char a, char b) { return exact_case ? a == b : ascii_equal_ignoring_case(a, b); };
  // Iterative matching with one point to go back to: the last '*' and where it stood in the name.
  std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      // On a mismatch the last '*' swallows one more character and matching restarts after it.
      // With "*ab" and "aab", 'b' fails against the second 'a', so resume becomes 1 and "ab" then
      // matches. Earlier stars never need revisiting.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool is_directory(const std::string& path) {
  struct stat info{};
  return stat_path(path, info) && S_ISDIR(info.st_mode);
}

bool is_file(const std::string& path) {
  struct stat info{};
  return stat_path(path, info) && S_ISREG(info.st_mode);
}

// Resolves "." and ".." by text, without looking at links: "/a/./b//../c" gives "/a/c". A ".." at
// the root is dropped, and an empty path stays empty instead of becoming the base.
std::string absolute_path(const std::string& path, const std::string& base) {
  if (path.empty()) return {};
  const std::string whole = path.front() == '/' ? path : base + "/" + path;
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= whole.size()) {
    std::size_t end = whole.find('/', at);
    if (end == std::string::npos) end = whole.size();
    const std::string part = whole.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? "/" : result;
}

// Repeated calls end at "/" for an absolute path and at "." for a relative one; path_limit_passed
// relies on these two stops.
std::string parent_path(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string path_name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join_path(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

PATH_LIMIT path_limit_passed(const std::string& path) {
  // A path the system takes holds fewer bytes than PATH_MAX, its terminator being the last.
  if (path.size() >= PATH_MAX) return {PATH_LIMIT::PATH, path.size(), PATH_MAX - 1};
  // Names that are not there yet go to the file system of the nearest directory that is.
  std::string directory = parent_path(path);
  while (directory != "/" && directory != "." && !is_directory(directory)) directory = parent_path(directory);
  const long most = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  // pathconf answers -1 both on failure and when there is no fixed limit; NAME_MAX stands in for
  // either.
  const std::size_t limit = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
  for (std::size_t at = 0; at < path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end - at > limit) return {PATH_LIMIT::NAME, end - at, limit};
    at = end + 1;
  }
  return {};
}

FILE_PLACE_SOURCES system_place_sources() {
  FILE_PLACE_SOURCES sources;
  if (const char* home = std::getenv("HOME")) sources.home = home;
  sources.media_roots = {"/media", "/run/media"};
  sources.mounted = real_mount_point;
  return sources;
}

std::vector<FILE_PLACE> file_places(const FILE_PLACE_SOURCES& sources, const std::string& data_directory) {
  std::vector<FILE_PLACE> places;
  add_place(places, sources.root.empty() ? "/" : sources.root);
  // Keeps the list from being empty, so the index 0 that place_of falls back on is valid.
  if (places.empty()) places.push_back({"/"});
  add_place(places, sources.home);
  add_place(places, data_directory);
  const auto mounted = sources.mounted ? sources.mounted : real_mount_point;
  for (const std::string& root : sources.media_roots) {
    std::vector<DIRECTORY_ENTRY> first;
    if (!list_directory(root, first)) continue;
    for (const DIRECTORY_ENTRY& entry : first) {
      if (!entry.directory) continue;
      const std::string path = join_path(root, entry.name);
      // Media may sit directly under a root, as "/media/disk", or one level deeper, as
      // "/run/media/user/disk". A mounted first level is taken as the place itself and not
      // searched further.
      if (mounted(path)) {
        add_place(places, path);
        continue;
      }
      std::vector<DIRECTORY_ENTRY> second;
      if (!list_directory(path, second)) continue;
      for (const DIRECTORY_ENTRY& medium : second) {
        const std::string inner = join_path(path, medium.name);
        if (medium.directory && mounted(inner)) add_place(places, inner);
      }
    }
  }
  return places;
}

int place_of(const std::vector<FILE_PLACE>& places, const std::string& path) {
  int best = 0;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string& p = places[i].path;
    // The character after the prefix must be '/', otherwise "/database" would count as inside
    // "/data".
    const bool inside = p == "/" || path == p || (path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/');
    // The longest match wins, so a path below the home belongs to the home and not to "/", which
    // contains every absolute path. With no match the result is 0.
    if (inside && p.size() >= longest) {
      best = static_cast<int>(i);
      longest = p.size();
    }
  }
  return best;
}
