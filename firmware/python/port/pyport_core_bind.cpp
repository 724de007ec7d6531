// The one place that knows the core's hook table: fills it with the port's
// console, poll, interrupt and fatal paths and initialises the core.
#include "firmware/python/port/pyport.h"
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
}  // namespace

bool pyport_core_init(void* block, uint32_t size, const void* stack_top, uint32_t window) {
  // Console input and script files are the shell's and the file layer's;
  // until they install theirs, input() ends with EOFError and imports find
  // only the built-in modules.
  static PycoreHooks hooks{};
  hooks.write = hook_write;
  hooks.fatal = hook_fatal;
  hooks.poll = hook_poll;
  hooks.on_interrupt = hook_interrupt;
  return pycore_init(block, size, stack_top, window, &hooks);
}
