/* A disk that fails under a save, for the from-outside check of the save
 * boxes: preloaded into a run, it makes every write(2) into a replacement's
 * temporary file (".~replace-*") fail with EIO when ORV_EIO is "write", or
 * the fsync(2) of a folder when it is "dirsync" (the new file is then
 * already in place). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int mode_is(const char* m) {
  const char* e = getenv("ORV_EIO");
  return e && strcmp(e, m) == 0;
}

static int is_temporary(int fd) {
  char link[64], target[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return 0;
  target[n] = 0;
  return strstr(target, "/.~replace-") != NULL;
}

ssize_t write(int fd, const void* bytes, size_t n) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (mode_is("write") && is_temporary(fd)) {
    errno = EIO;
    return -1;
  }
  return real(fd, bytes, n);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  struct stat st;
  if (mode_is("dirsync") && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}
