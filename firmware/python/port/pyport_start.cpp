// Starting the interpreter on its heap and running shell lines.
#include <cstring>

#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_internal.h"
#include "host/core/heap.h"
#include "pycore/pycore.h"

namespace {
void* g_heap = nullptr;
}  // namespace

void* pyport_heap() { return g_heap; }

void pyport_release_heap() {
  host_heap_free(g_heap);
  g_heap = nullptr;
}

void pyport_forget_heap() { g_heap = nullptr; }

void pyport_start() {
  // The core's stack window starts at this frame.
  const void* stack_top = __builtin_frame_address(0);
  pyport_release_heap();
  g_heap = host_heap_alloc(kPyportHeapSize);
  if (!g_heap) pyport_fatal_error();
  // The core takes the block up to its last whole 16 bytes.
  uint32_t size = kPyportHeapSize & ~15u;
  if (!pyport_core_init(g_heap, size, stack_top)) pyport_fatal_error();
}

int pyport_exec_line(const char* line) {
  uint32_t n = static_cast<uint32_t>(std::strlen(line));
  // An open compound statement, bracket or string waits for more lines.
  if (pycore_needs_more(line, n)) return 0;
  pycore_run(line, n, "<stdin>", PYCORE_SINGLE);
  return 0;
}
