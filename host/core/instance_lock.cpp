#include "host/core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/paths.h"

std::string host_instance_lock_path() { return plat_runtime_dir() + "/BRENU TAVROX.lock"; }

bool host_instance_acquire() {
  static int fd = -1;
  if (fd >= 0) return true;
  int f = ::open(host_instance_lock_path().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (f < 0) return false;
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    ::close(f);
    return false;
  }
  fd = f;  // kept open until the process ends
  return true;
}

bool host_instance_acquire_wait(double seconds) {
  for (double waited = 0;; waited += 0.05) {
    if (host_instance_acquire()) return true;
    if (waited >= seconds) return false;
    ::usleep(50000);
  }
}
