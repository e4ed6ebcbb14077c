/*
 * Tries the link first and falls back on argv0 when the link gives no absolute target; a name
 * without a slash then goes through the PATH search, another is made absolute against the working
 * directory.
 */
#include "platform/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool executable_file(const fs::path& path) {
  // A directory can pass the X_OK test too, so the regular-file test keeps it out; stat follows
  // links, so a link to a program counts.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file a bare program name names: the first executable of that name in PATH's directories
// (an empty entry is the working directory), as the shell finds it.
std::string search_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  const std::string list = path;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = list.find(':', begin);
    const std::string dir = list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (executable_file(candidate)) {
      std::error_code ec;
      const fs::path full = fs::absolute(candidate, ec);
      return ec ? candidate.string() : full.lexically_normal().string();
    }
    // Tested after the candidate, so the last entry is tried as well: "/bin::/opt" gives "/bin",
    // "" and "/opt".
    if (end == std::string::npos) return {};
    begin = end + 1;
  }
}

}  // namespace

std::string running_program_path_from(const std::string& self_link, const char* argv0) {
  std::error_code ec;
  const fs::path self = fs::read_symlink(self_link, ec);
  if (!ec && self.is_absolute()) return self.string();
  const std::string name = argv0 ? argv0 : "";
  if (name.empty()) return {};
  if (name.find('/') == std::string::npos) return search_path(name);
  const fs::path full = fs::absolute(name, ec);
  // Normalising is textual: "/a/b/../c" becomes "/a/c" without following links.
  return ec ? name : full.lexically_normal().string();
}

std::string running_program_path(const char* argv0) { return running_program_path_from("/proc/self/exe", argv0); }
