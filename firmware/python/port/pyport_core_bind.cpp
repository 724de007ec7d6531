// The one place that knows the core's hook table: fills it with the port's
// console, poll, interrupt and fatal paths and initialises the core.
// Fields and entry forms are picked by what the core offers, so the port
// builds against each form of the table.
#include <cstring>

#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_internal.h"
#include "pycore/pycore.h"

namespace {
void hook_write_plain(void*, int stream, const char* bytes, uint32_t n) { pyport_console_write(stream, bytes, n); }
int hook_write_coded(void*, int stream, const char* bytes, uint32_t n) {
  return pyport_console_write(stream, bytes, n);
}
int hook_poll(void*, const char* site) { return pyport_core_poll(site); }
void hook_interrupt_ctx(void*) { pyport_on_interrupt(); }
void hook_interrupt_plain() { pyport_on_interrupt(); }
[[noreturn]] void hook_fatal(void*, const char*) { pyport_fatal_error(); }
// input(): the console's line, KeyboardInterrupt (-1) or no console (-2).
int hook_read_line(void*, char* buf, uint32_t cap) { return pyport_console_read(buf, cap); }

// Core answers of a write, where the core defines them.
template <class H>
void fill_hooks(H& h) {
  std::memset(&h, 0, sizeof h);
  if constexpr (requires { h.write = hook_write_coded; })
    h.write = hook_write_coded;
  else
    h.write = hook_write_plain;
  h.fatal = hook_fatal;
  h.poll = hook_poll;
  if constexpr (requires { h.on_interrupt = hook_interrupt_ctx; })
    h.on_interrupt = hook_interrupt_ctx;
  else if constexpr (requires { h.on_interrupt = hook_interrupt_plain; })
    h.on_interrupt = hook_interrupt_plain;
  if constexpr (requires { h.read_line = hook_read_line; }) h.read_line = hook_read_line;
}

template <class H>
constexpr bool kCoreReportsInterrupt = requires(H h) { h.on_interrupt; };

template <class H>
bool init_core(void* block, uint32_t size, const void* top, uint32_t window, const H* hooks) {
  if constexpr (requires { pycore_init(block, size, top, window, hooks); })
    return pycore_init(block, size, top, window, hooks);
  else
    return pycore_init(block, size, hooks);
}
}  // namespace

// Without the core's own interrupt call the poll that asks for the break is
// the raise itself (the core raises before the next opcode).
bool pyport_core_reports_interrupt() { return kCoreReportsInterrupt<PycoreHooks>; }

bool pyport_core_init(void* block, uint32_t size, const void* stack_top, uint32_t window) {
  static PycoreHooks hooks;
  fill_hooks(hooks);
  return init_core(block, size, stack_top, window, &hooks);
}
