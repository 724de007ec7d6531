/* A disk that fails once, for the from-outside check of evaluation runs:
 * preloaded into a run, it counts every call that makes, writes, flushes,
 * syncs, closes, renames or deletes a file under one of the folders named
 * by ORV_EIO_UNDER (":"-separated, resolved paths), and makes the call
 * numbered ORV_EIO_AT fail with EIO; a stream's flush or close that fails
 * loses what it held. With ORV_EIO_AT unset or 0 nothing fails, and the
 * count so far is kept in the file ORV_EIO_COUNT after every call (the
 * program may end without running exit handlers). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long fail_at;
static long calls; /* under the lock below: the run's file calls are made one at a time */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static int under(const char* path) {
  const char* list = getenv("ORV_EIO_UNDER");
  if (!list || !path) return 0;
  char resolved[PATH_MAX];
  /* A new file has no resolved path yet: its folder's is taken. */
  const char* p = realpath(path, resolved) ? resolved : path;
  for (const char* at = list; *at;) {
    const char* end = strchr(at, ':');
    size_t n = end ? (size_t)(end - at) : strlen(at);
    if (n > 0 && strncmp(p, at, n) == 0 && (p[n] == '/' || p[n] == 0)) return 1;
    if (!end) break;
    at = end + 1;
  }
  return 0;
}

static int fd_under(int fd) {
  char link[64], target[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return 0;
  target[n] = 0;
  return target[0] == '/' && under(target);
}

static void* real(const char* name) { return dlsym(RTLD_NEXT, name); }

static void keep_count(long n) {
  const char* out = getenv("ORV_EIO_COUNT");
  if (!out) return;
  char text[32];
  int len = snprintf(text, sizeof text, "%ld\n", n);
  int fd = ((int (*)(const char*, int, ...))real("open"))(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ((ssize_t(*)(int, const void*, size_t))real("write"))(fd, text, (size_t)len);
  ((int (*)(int))real("close"))(fd);
}

/* True when this call under the folders is the one that fails. */
static int fails(int is_under) {
  if (!is_under) return 0;
  pthread_mutex_lock(&lock);
  long n = ++calls;
  if (fail_at <= 0) keep_count(n);
  pthread_mutex_unlock(&lock);
  return fail_at > 0 && n == fail_at;
}

__attribute__((constructor)) static void start(void) {
  const char* at = getenv("ORV_EIO_AT");
  fail_at = at ? atol(at) : 0;
}

#define FAIL_WITH(value) \
  do {                   \
    errno = EIO;         \
    return value;        \
  } while (0)

static int open_call(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
  if (fails(under(path))) FAIL_WITH(-1);
  if (dirfd == -1) return ((int (*)(const char*, int, ...))real(name))(path, flags, mode);
  return ((int (*)(int, const char*, int, ...))real(name))(dirfd, path, flags, mode);
}

static mode_t mode_of(int flags, va_list ap) { return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0; }

/* open, open64, openat and openat64, each counted as one call. */
#define OPEN_LIKE(name)                             \
  int name(const char* path, int flags, ...) {      \
    va_list ap;                                     \
    va_start(ap, flags);                            \
    mode_t mode = mode_of(flags, ap);               \
    va_end(ap);                                     \
    return open_call(#name, -1, path, flags, mode); \
  }
#define OPENAT_LIKE(name)                                 \
  int name(int dirfd, const char* path, int flags, ...) { \
    va_list ap;                                           \
    va_start(ap, flags);                                  \
    mode_t mode = mode_of(flags, ap);                     \
    va_end(ap);                                           \
    return open_call(#name, dirfd, path, flags, mode);    \
  }
OPEN_LIKE(open)
OPEN_LIKE(open64)
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

FILE* fopen(const char* path, const char* how) {
  if (fails(under(path))) FAIL_WITH(NULL);
  return ((FILE * (*)(const char*, const char*)) real("fopen"))(path, how);
}
FILE* fopen64(const char* path, const char* how) {
  if (fails(under(path))) FAIL_WITH(NULL);
  return ((FILE * (*)(const char*, const char*)) real("fopen64"))(path, how);
}

static int make_temp(const char* name, char* templ, int flags, int with_flags) {
  if (fails(under(templ))) FAIL_WITH(-1);
  if (with_flags) return ((int (*)(char*, int))real(name))(templ, flags);
  return ((int (*)(char*))real(name))(templ);
}
int mkstemp(char* templ) { return make_temp("mkstemp", templ, 0, 0); }
int mkstemp64(char* templ) { return make_temp("mkstemp64", templ, 0, 0); }
int mkostemp(char* templ, int flags) { return make_temp("mkostemp", templ, flags, 1); }
int mkostemp64(char* templ, int flags) { return make_temp("mkostemp64", templ, flags, 1); }

ssize_t write(int fd, const void* bytes, size_t n) {
  if (fails(fd > 2 && fd_under(fd))) FAIL_WITH(-1);
  return ((ssize_t(*)(int, const void*, size_t))real("write"))(fd, bytes, n);
}
int fsync(int fd) {
  if (fails(fd_under(fd))) FAIL_WITH(-1);
  return ((int (*)(int))real("fsync"))(fd);
}
int fdatasync(int fd) {
  if (fails(fd_under(fd))) FAIL_WITH(-1);
  return ((int (*)(int))real("fdatasync"))(fd);
}
int close(int fd) {
  if (fails(fd > 2 && fd_under(fd))) {
    ((int (*)(int))real("close"))(fd);
    FAIL_WITH(-1);
  }
  return ((int (*)(int))real("close"))(fd);
}
int rename(const char* from, const char* to) {
  if (fails(under(from) || under(to))) FAIL_WITH(-1);
  return ((int (*)(const char*, const char*))real("rename"))(from, to);
}
int unlink(const char* path) {
  if (fails(under(path))) FAIL_WITH(-1);
  return ((int (*)(const char*))real("unlink"))(path);
}
int remove(const char* path) {
  if (fails(under(path))) FAIL_WITH(-1);
  return ((int (*)(const char*))real("remove"))(path);
}

static int stream_under(FILE* f) { return f && fd_under(fileno(f)); }

size_t fwrite(const void* bytes, size_t size, size_t n, FILE* f) {
  if (fails(stream_under(f))) FAIL_WITH(0);
  return ((size_t(*)(const void*, size_t, size_t, FILE*))real("fwrite"))(bytes, size, n, f);
}
int fflush(FILE* f) {
  if (fails(stream_under(f))) {
    __fpurge(f);
    FAIL_WITH(EOF);
  }
  return ((int (*)(FILE*))real("fflush"))(f);
}
int fclose(FILE* f) {
  if (fails(stream_under(f))) {
    __fpurge(f);
    ((int (*)(FILE*))real("fclose"))(f);
    FAIL_WITH(EOF);
  }
  return ((int (*)(FILE*))real("fclose"))(f);
}
