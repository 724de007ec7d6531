#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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
