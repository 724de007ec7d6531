/*
 * Forwards firmware requests to the one installed sink on the caller's thread. Without a sink,
 * messages answer 0, traces vanish and a message box reports 1.
 */
#include "host/core/host_message.h"

#include <atomic>

namespace {
std::atomic<HostSink*> g_sink{nullptr};
}

void host_set_sink(HostSink* sink) { g_sink = sink; }
HostSink* host_sink() { return g_sink; }

intptr_t host_send_message(uint32_t code, uintptr_t wparam, intptr_t lparam) {
  // Loaded once, so the null test and the call use the same pointer.
  HostSink* s = g_sink;
  return s ? s->on_message(code, wparam, lparam) : 0;
}

void host_trace_text(int x, int y, const char* font, const std::vector<uint32_t>& units) {
  if (HostSink* s = g_sink) s->on_text(x, y, font, units);
}

void host_trace_text(int x, int y, const char* font, const std::string& ascii) {
  if (HostSink* s = g_sink) {
    std::vector<uint32_t> units(ascii.begin(), ascii.end());
    // Undoes sign extension where char is signed: 0xFFFFFF87 becomes 0x87.
    for (auto& u : units) u &= 0xFF;
    s->on_text(x, y, font, units);
  }
}

int host_message_box(const std::string& utf8_text) {
  HostSink* s = g_sink;
  return s ? s->message_box(utf8_text) : 1;
}
