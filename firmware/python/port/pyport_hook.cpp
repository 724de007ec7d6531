// The break and busy hook and the interrupt flag.
#include "firmware/python/port/pyport_hook.h"

#include <cstring>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/python/port/pyport_internal.h"
#include "host/core/key_queue.h"

std::atomic<uint32_t> g_pyport_interrupt{0};

namespace {
uint32_t g_body_runs = 0;
PyportPoll g_body = pyport_hook_body;
PyportPoll g_text = num_poll_break;
}  // namespace

void pyport_clear_interrupt() { g_pyport_interrupt.store(0, std::memory_order_relaxed); }

// The steps of the number library's poll, in place: key queue, busy
// indicator, armed && requested.
int pyport_hook_body() {
  key_flush();
  if (++g_body_runs >= kPyportBusyEvery) {
    g_body_runs = 0;
    if (uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
  }
  return (g_breaks_armed.load(std::memory_order_relaxed) != 0 &&
          g_break_request.load(std::memory_order_relaxed) != 0)
             ? 1
             : 0;
}

void pyport_set_polls(PyportPoll body, PyportPoll text) {
  g_body = body ? body : pyport_hook_body;
  g_text = text ? text : num_poll_break;
}

int pyport_core_poll(const char* site) {
  // Long-integer conversion to text polls through the number library's poll;
  // the bytecode loop and long multiplication run the hook body.
  int stop = (site[0] == 't' && std::strcmp(site, "text") == 0) ? g_text() : g_body();  // ascii: site names
  if (!stop) return 0;
  // The core raises KeyboardInterrupt at its next check and then calls
  // pyport_on_interrupt; what is printed until then is dropped.
  g_pyport_interrupt.store(1, std::memory_order_relaxed);
  return 1;
}
