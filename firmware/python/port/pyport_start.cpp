// Starting the interpreter on its heap and running shell lines.
#include <pthread.h>

#include <cstring>

#include "firmware/kernel/contexts/fiber.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_internal.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"
#include "host/core/heap.h"
#include "pycore/pycore.h"

namespace {
void* g_heap = nullptr;

// The highest address of the stack the caller runs on: its fiber's, or the
// thread's outside the kernel's contexts.
const uint8_t* running_stack_top(const uint8_t* here) {
  int fiber = fiber_current();
  if (fiber >= 0) return fiber_stack_base(fiber) + fiber_stack_size(fiber);
  pthread_attr_t attr;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return here;
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  return static_cast<const uint8_t*>(low) + size;
}
}  // namespace

void* pyport_heap() { return g_heap; }

void pyport_release_heap() {
  host_heap_free(g_heap);
  g_heap = nullptr;
}

void pyport_forget_heap() { g_heap = nullptr; }

void pyport_start() {
  // Recursion may use 40,000 bytes below this frame. The core is given the
  // top of the whole stack with the window widened by the frames above this
  // one, so that the same limit holds and its collector still sees every
  // frame when a line runs from a shallower caller than this one.
  const uint8_t* here = static_cast<const uint8_t*>(__builtin_frame_address(0));
  const uint8_t* top = running_stack_top(here);
  if (top < here) top = here;
  uint32_t window = kPyportStackWindow + static_cast<uint32_t>(top - here);
  pyport_release_heap();
  g_heap = host_heap_alloc(kPyportHeapSize);
  if (!g_heap) pyport_fatal_error();
  // The core takes the block up to its last whole 16 bytes.
  uint32_t size = kPyportHeapSize & ~15u;
  if (!pyport_core_init(g_heap, size, top, window)) pyport_fatal_error();
}

int pyport_exec_line(const char* line) {
  const size_t length = static_cast<size_t>(str_length(line));  // calculator text: Xmin ends nothing
  bool plain = true;
  for (size_t i = 0; i < length && plain; ++i) plain = charset_byte_is_plain(static_cast<uint8_t>(line[i]));
  // The interpreter reads UTF-8: other characters of the calculator are
  // turned into it in a firmware-heap block (the heap is emptied at the
  // next start, should the application be left while the line runs).
  char* text = nullptr;
  uint32_t n = static_cast<uint32_t>(length);
  if (!plain) {
    const size_t capacity = length * kCharsetUtf8Max + 1;
    text = static_cast<char*>(host_heap_alloc(static_cast<uint32_t>(capacity)));
    if (!text) pyport_fatal_error();
    n = static_cast<uint32_t>(charset_calc_to_utf8(reinterpret_cast<const uint8_t*>(line), text, capacity));
  }
  const char* source = text ? text : line;
  // An open compound statement, bracket or string waits for more lines.
  if (!pycore_needs_more(source, n)) pycore_run(source, n, "<stdin>", PYCORE_SINGLE);
  if (text) host_heap_free(text);
  return 0;
}
