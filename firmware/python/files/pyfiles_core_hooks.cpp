// The file hooks of the interpreter core over the script file layer.
#include "firmware/python/files/pyfiles_core_hooks.h"

#include <cerrno>
#include <string>

#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/charset_map.h"
#include "pycore/pycore.h"

int pyfiles_errno(int result) {
  switch (result) {
    case FLS_NOT_FOUND: return ENOENT;
    case FLS_BAD_PATH: return ENAMETOOLONG;
    case FLS_TOO_MANY_FILES:
    case -12: return EMFILE;
    case FLS_ACCESS_DENIED: return EACCES;
    default: return EIO;
  }
}

namespace {
// The interpreter names files in UTF-8, the file layer in calculator text.
// A name with a character the calculator lacks names no script.
int32_t open_for_reading(const char* name) {
  bool complete = false;
  const std::string calc = charset_utf8_to_calc(name, '?', &complete);
  return complete ? pyport_open(1, calc.c_str()) : FLS_NOT_FOUND;
}

int hook_stat(void*, const char* name) {
  int32_t h = open_for_reading(name);
  if (h < 0) return PYCORE_STAT_NONE;
  pyport_close(h);
  return PYCORE_STAT_FILE;
}
int hook_open(void*, const char* name) {
  int32_t h = open_for_reading(name);
  return h < 0 ? -pyfiles_errno(h) : h;
}
int hook_read(void*, int handle, char* buf, uint32_t n) {
  int32_t r = pyport_read(handle, buf, n);
  return r < 0 ? -pyfiles_errno(r) : r;
}
void hook_close(void*, int handle) { pyport_close(handle); }

}  // namespace

void pyfiles_install_core_hooks(PycoreHooks* hooks) {
  hooks->stat = hook_stat;
  hooks->open = hook_open;
  hooks->read = hook_read;
  hooks->close = hook_close;
}
