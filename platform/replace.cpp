#include "platform/replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/fault.h"
#include "platform/fs.h"

namespace {
std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int sync_folder(const std::string& folder) {
  if (plat_fault("syncdir")) return -1;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int r = ::fsync(fd);
  int err = errno;
  ::close(fd);
  errno = err;
  return r == 0 ? 0 : -1;
}

// Keeps errno across the clean-up of a failed step.
int fail(PlatReplace& r) {
  int err = errno;
  plat_replace_abandon(r);
  errno = err;
  return -1;
}
}  // namespace

int plat_replace_begin(const std::string& target, PlatReplace& r) {
  r = PlatReplace{};
  if (plat_fault("create")) return -1;
  std::string templ = folder_of(target) + "/" + kPlatReplacePrefix + "XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp makes the file owner-only; a saved file gets the usual mode.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0644 & ~mask);
  r.fd = fd;
  r.temp = buf.data();
  r.target = target;
  return 0;
}

int plat_replace_commit(PlatReplace& r) {
  if (r.fd < 0) {
    errno = EBADF;
    return fail(r);
  }
  if (plat_fault("sync") || ::fsync(r.fd) != 0) return fail(r);
  int fd = r.fd;
  r.fd = -1;
  if (plat_fault("close") || ::close(fd) != 0) return fail(r);
  if (plat_fault("rename") || ::rename(r.temp.c_str(), r.target.c_str()) != 0) return fail(r);
  r.temp.clear();
  r.renamed = true;
  // The new name is in place; a folder that cannot be synced is reported,
  // though the file already holds the new bytes.
  return sync_folder(folder_of(r.target));
}

void plat_replace_abandon(PlatReplace& r) {
  if (r.fd >= 0) ::close(r.fd);
  r.fd = -1;
  if (!r.temp.empty()) ::unlink(r.temp.c_str());
  r.temp.clear();
}

void plat_replace_sweep(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  const size_t n = std::strlen(kPlatReplacePrefix);
  while (struct dirent* ent = ::readdir(d))
    if (std::strncmp(ent->d_name, kPlatReplacePrefix, n) == 0) ::unlinkat(::dirfd(d), ent->d_name, 0);
  ::closedir(d);
}

int plat_sync_parent(const std::string& path) { return sync_folder(folder_of(path)); }

int plat_write_file_atomic(const std::string& path, const void* data, size_t size) {
  PlatReplace r;
  if (plat_replace_begin(path, r) != 0) return -1;
  const char* p = static_cast<const char*>(data);
  for (size_t left = size; left > 0;) {
    ssize_t n = plat_fault("write") ? -1 : ::write(r.fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return fail(r);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return plat_replace_commit(r);
}
