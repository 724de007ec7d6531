#include "host/core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/paths.h"

namespace {
constexpr char kLockName[] = "BRENU TAVROX.lock";
}

std::string host_instance_lock_path() {
  std::string docs = plat_documents_dir();
  return docs.empty() ? std::string() : docs + "/Brenu/" + kLockName;
}

InstanceLock host_instance_lock() {
  static int held_fd = -1;
  static std::string held_path;
  const std::string path = host_instance_lock_path();
  if (path.empty()) {
    errno = ENOENT;
    return InstanceLock::CannotCreate;
  }
  if (held_fd >= 0 && path == held_path) return InstanceLock::Taken;
  // The Documents folder is made, parents and all, as the storage folders are.
  std::error_code ec;
  std::filesystem::create_directories(plat_documents_dir() + "/Brenu", ec);
  int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (f < 0) return InstanceLock::CannotCreate;
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(f);
    errno = err;
    return err == EWOULDBLOCK ? InstanceLock::InUse : InstanceLock::CannotCreate;
  }
  if (held_fd >= 0) ::close(held_fd);  // an earlier folder of this process
  held_fd = f;  // kept open until the process ends
  held_path = path;
  return InstanceLock::Taken;
}

bool host_instance_acquire() { return host_instance_lock() == InstanceLock::Taken; }

bool host_instance_acquire_wait(double seconds) {
  for (double waited = 0;; waited += 0.05) {
    if (host_instance_acquire()) return true;
    if (waited >= seconds) return false;
    ::usleep(50000);
  }
}
