/*
 * Connects the Python core's callbacks to the process's standard streams and to files on disk. The
 * caller's RunHooks travels through ctx to the callbacks that need it, and holds the switches for
 * dropped output, a one-time break and a run abandoned at input. File errors go back to the core
 * as negative errno values.
 */
#include "tools/pycore-run/pycore_run_hooks.h"
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

RunHooks* self(void* ctx) { return (RunHooks*)ctx; }

int write_hook(void* ctx, int stream, const char* bytes, uint32_t n) {
  if (self(ctx)->drop_output) return PYCORE_OK;
  FILE* f = stream == 2 ? stderr : stdout;
  // Buffered normal output goes out first, so that it comes before the error text when both reach
  // the same place.
  if (stream == 2) fflush(stdout);
  fwrite(bytes, 1, n, f);
  if (stream == 2) fflush(stderr);
  return PYCORE_OK;
}

[[noreturn]] void fatal_hook(void*, const char* reason) {
  fflush(stdout);
  fprintf(stderr, "pycore: fatal: %s\n", reason);
  exit(70);
}

int poll_hook(void* ctx, const char* site) {
  RunHooks* h = self(ctx);
  // Fires once, at the first poll whose site matches; break_done keeps later polls there from
  // breaking again.
  if (h->break_site && !h->break_done && strcmp(site, h->break_site) == 0) {
    h->break_done = true;
    return 1;
  }
  return 0;
}

int read_line_hook(void* ctx, char* buf, uint32_t cap) {
  if (self(ctx)->abandon_at_input) {
    // the run is left here for good: this thread never comes back
    self(ctx)->reached_input = true;
    for (;;) pause();
  }
  fflush(stdout);
  uint32_t n = 0;
  int c;
  bool any = false;
  while ((c = getchar()) != EOF) {
    any = true;
    if (c == '\n') break;
    // One place is kept for the final zero, and the rest of a long line is read but dropped: with
    // cap 4, "abcdef" gives "abc".
    if (n + 1 < cap) buf[n++] = (char)c;
  }
  // Only end of input before any character counts as the end; an empty line returns length 0, and
  // a last line without a newline is still delivered.
  if (!any) return PYCORE_READ_END;
  if (n && buf[n - 1] == '\r') n--;
  buf[n] = 0;
  return (int)n;
}

std::string path_of(void* ctx, const char* name) {
  const std::string& folder = self(ctx)->folder;
  return folder.empty() ? std::string(name) : folder + "/" + name;
}

int stat_hook(void* ctx, const char* name) {
  struct stat st;
  if (stat(path_of(ctx, name).c_str(), &st) != 0) return errno == ENOENT ? PYCORE_STAT_NONE : -errno;
  return S_ISDIR(st.st_mode) ? PYCORE_STAT_DIR : PYCORE_STAT_FILE;
}

int open_hook(void* ctx, const char* name) {
  int fd = open(path_of(ctx, name).c_str(), O_RDONLY);
  return fd < 0 ? -errno : fd;
}

int read_hook(void*, int handle, char* buf, uint32_t n) {
  ssize_t r = read(handle, buf, n);
  return r < 0 ? -errno : (int)r;
}

void close_hook(void*, int handle) { close(handle); }

}  // namespace

PycoreHooks run_hooks(RunHooks* state) {
  PycoreHooks h;
  memset(&h, 0, sizeof h);
  h.write = write_hook;
  h.fatal = fatal_hook;
  // Only the pointer is kept, so state must outlive every use of the hooks.
  h.ctx = state;
  h.poll = poll_hook;
  h.read_line = read_line_hook;
  h.stat = stat_hook;
  h.open = open_hook;
  h.read = read_hook;
  h.close = close_hook;
  return h;
}

void start_break_timer(unsigned ms) {
  // ms is captured by value because the detached thread outlives this call.
  std::thread([ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    pycore_request_break();
  }).detach();
}
