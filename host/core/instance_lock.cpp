#include "host/core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/core/host_storage_paths.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace {
constexpr char kLockName[] = "BRENU TAVROX.lock";

// An exclusive flock on `fd` without waiting: Taken, InUse, or CannotCreate
// (errno set).
InstanceLock take(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock::Taken;
  return errno == EWOULDBLOCK ? InstanceLock::InUse : InstanceLock::CannotCreate;
}
}  // namespace

std::string host_instance_lock_path() {
  std::string docs = plat_documents_dir();
  return docs.empty() ? std::string() : docs + "/Brenu/" + kLockName;
}

InstanceLock host_instance_lock() {
  static int held_fd = -1, held_root_fd = -1;
  static std::string held_path, held_root;
  const std::string path = host_instance_lock_path();
  if (path.empty()) {
    errno = ENOENT;
    return InstanceLock::CannotCreate;
  }
  const std::string docs = plat_documents_dir() + '/';
  // The folders come first: when they cannot be made, the steps after them
  // fail only because they are missing, and the user is told the first cause.
  const int made = host_make_storage_folder_of(docs);
  const std::string root = plat_real_path(host_storage_folder_of(docs));
  if (held_fd >= 0 && (path == held_path || (!root.empty() && root == held_root))) return InstanceLock::Taken;
  int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (f < 0) {
    if (made) errno = made;
    return InstanceLock::CannotCreate;
  }
  InstanceLock taken = take(f);
  // The lock file belongs to one Documents folder, but another one's
  // storage folder may be a link to this one: the storage folder itself is
  // locked too, and flock finds it by what it is, whatever path led there.
  int r = -1;
  if (taken == InstanceLock::Taken) {
    r = root.empty() ? -1 : ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    taken = r < 0 ? InstanceLock::CannotCreate : take(r);
  }
  if (taken != InstanceLock::Taken) {
    const int err = taken == InstanceLock::CannotCreate && made ? made : errno;
    ::close(f);
    if (r >= 0) ::close(r);
    errno = err;
    return taken;
  }
  if (held_fd >= 0) ::close(held_fd);  // an earlier folder of this process
  if (held_root_fd >= 0) ::close(held_root_fd);
  held_fd = f;  // both kept open until the process ends
  held_root_fd = r;
  held_path = path;
  held_root = root;
  return InstanceLock::Taken;
}

bool host_instance_acquire() { return host_instance_lock() == InstanceLock::Taken; }

InstanceLock host_instance_lock_wait(double seconds) {
  for (double waited = 0;; waited += 0.05) {
    InstanceLock lock = host_instance_lock();
    if (lock != InstanceLock::InUse || waited >= seconds) return lock;
    ::usleep(50000);
  }
}
