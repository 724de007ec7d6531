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

std::string plat_folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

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

// The permission bits of the file at `target`, or 0644 less the umask when
// there is none.
mode_t mode_for(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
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
  std::string templ = plat_folder_of(target) + "/" + kPlatReplacePrefix + "XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  r.fd = fd;
  r.temp = buf.data();
  r.target = target;
  // mkostemp makes the file owner-only: the new file takes the mode of the
  // one it replaces (a private script stays private), a new name the usual.
  if (plat_fault("chmod") || ::fchmod(fd, mode_for(target)) != 0) return fail(r);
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
  return sync_folder(plat_folder_of(r.target));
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

bool plat_folder_takes_files(const std::string& folder) {
  if (plat_fault("create")) return false;
  // An unnamed file leaves nothing behind, even when the process dies here.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  // A file system without unnamed files: a hidden temporary of a
  // replacement, which the next replacement there sweeps if this one dies.
  PlatReplace r;
  if (plat_replace_begin(folder + "/x", r) != 0) return false;
  plat_replace_abandon(r);
  return true;
}

int plat_sync_parent(const std::string& path) { return sync_folder(plat_folder_of(path)); }

int plat_replace_write(PlatReplace& r, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  for (size_t left = size; left > 0;) {
    ssize_t n = plat_fault("write") ? -1 : ::write(r.fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return -1;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

int plat_write_file_atomic(const std::string& path, const void* data, size_t size) {
  PlatReplace r;
  if (plat_replace_begin(path, r) != 0) return -1;
  if (plat_replace_write(r, data, size) != 0) return fail(r);
  return plat_replace_commit(r);
}
