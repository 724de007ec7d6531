#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

int plat_mkdir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : -1; }

int plat_unlink(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : -1; }

bool plat_is_dir(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool plat_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string plat_link_target(const std::string& path) {
  std::string at = path;
  // As many steps as the kernel follows; a longer chain (a loop) stays as it is.
  for (int step = 0; step < 40; ++step) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return at;
    std::string next(target.data(), static_cast<size_t>(n));
    // A relative target is relative to the folder that holds the link.
    if (next[0] != '/') {
      const size_t slash = at.rfind('/');
      if (slash != std::string::npos) next = at.substr(0, slash + 1) + next;
    }
    at = next;
  }
  return path;
}
