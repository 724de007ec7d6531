// The one place that knows the core's hook table: fills it with the port's
// console, poll, interrupt and fatal paths and initialises the core.
#include "firmware/python/files/pyfiles_core_hooks.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_internal.h"
#include "pycore/pycore.h"

namespace {
int hook_write(void*, int stream, const char* bytes, uint32_t n) {
  switch (pyport_console_write(stream, bytes, n)) {
    case 1: return PYCORE_NO_MEMORY;
    case 2: return PYCORE_REFUSED;
    default: return PYCORE_OK;
  }
}
int hook_poll(void*, const char* site) { return pyport_core_poll(site); }
void hook_interrupt(void*) { pyport_on_interrupt(); }
[[noreturn]] void hook_fatal(void*, const char*) { pyport_fatal_error(); }
// input(): the console's line, KeyboardInterrupt (-1) or no console (-2).
int hook_read_line(void*, char* buf, uint32_t cap) {
  const int r = pyport_console_read(buf, cap);
  return r >= 0 ? r : r == -1 ? PYCORE_READ_INTERRUPT : PYCORE_READ_END;
}
}  // namespace

bool pyport_core_init(void* block, uint32_t size, const void* stack_top, uint32_t window) {
  // Console input is the installed console's (without one, input() ends
  // with EOFError); script files are the file layer's.
  static PycoreHooks hooks{};
  hooks.write = hook_write;
  hooks.fatal = hook_fatal;
  hooks.poll = hook_poll;
  hooks.on_interrupt = hook_interrupt;
  hooks.read_line = hook_read_line;
  pyfiles_install_core_hooks(&hooks);
  return pycore_init(block, size, stack_top, window, &hooks);
}
