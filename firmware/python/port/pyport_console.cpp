// The console path: every printed piece is copied with a terminator into a
// firmware-heap block and handed to the installed sink.
#include "firmware/python/port/pyport_console.h"

#include <cstring>

#include "firmware/python/port/pyport_hook.h"
#include "firmware/python/port/pyport_internal.h"
#include "host/core/heap.h"

namespace {
PyportConsoleSink g_sink{};
}  // namespace

void pyport_set_console(const PyportConsoleSink* sink) { g_sink = sink ? *sink : PyportConsoleSink{}; }

int pyport_console_write(int stream, const char* bytes, uint32_t n) {
  // A break is on its way: what the interrupted code still prints is lost.
  if (g_pyport_interrupt.load(std::memory_order_relaxed)) return 0;
  if (!g_sink.write) return 0;
  if (n >= 0xFFFFFFFFu) return 2;
  char* copy = static_cast<char*>(host_heap_alloc(n + 1));
  if (!copy) return 2;
  if (n) std::memcpy(copy, bytes, n);
  copy[n] = 0;
  int r = g_sink.write(copy, n, stream);
  host_heap_free(copy);
  return r == PYPORT_WRITE_NO_MEMORY ? 1 : 0;
}

int pyport_console_read(char* line, uint32_t capacity) {
  if (!g_sink.read_line) return -2;
  return g_sink.read_line(line, capacity);
}

void pyport_on_interrupt() {
  if (g_sink.discard_line) g_sink.discard_line();
  pyport_clear_interrupt();
}
