// orvantis-probe python [--break-after N] LINE...: starts the interpreter
// port as the application does (firmware heap, pyport_start), runs each LINE
// as a shell line and prints every output record as a line; records of the
// error stream start with "!". --break-after N arms breaks and raises the
// break request, as the host does for AC/ON, once the hook body or the
// number library's poll has run N times.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/number/poll/num_poll.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_hook.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tools/orvantis-probe/probe.h"

namespace {
std::string g_line;
bool g_line_error = false;
long g_break_after = -1;
long g_polls = 0;

void end_record() {
  std::printf("%s%s\n", g_line_error ? "!" : "", g_line.c_str());
  g_line.clear();
  g_line_error = false;
}

int sink_write(const char* text, uint32_t n, int stream) {
  if (stream == 2) g_line_error = true;
  for (uint32_t i = 0; i < n; ++i) {
    if (text[i] == '\n') {
      end_record();
      if (stream == 2 && i + 1 < n) g_line_error = true;
    } else {
      g_line += text[i];
    }
  }
  return PYPORT_WRITE_OK;
}

void sink_discard() {
  g_line.clear();
  g_line_error = false;
}

// Counts the polls; the Nth arms breaks and presses AC/ON.
void count_poll() {
  if (++g_polls == g_break_after) {
    g_breaks_armed = 1;
    g_break_request = 1;
  }
}
int counted_body() {
  int r = pyport_hook_body();
  count_poll();
  return r;
}
int counted_text() {
  int r = num_poll_break();
  count_poll();
  return r;
}

void fatal_end() {
  if (!g_line.empty()) end_record();
  std::printf("!fatal error\n");
  std::fflush(nullptr);
  _exit(1);
}

int python(const ProbeArgs& args) {
  size_t first = 0;
  if (!args.empty() && args[0] == "--break-after") {
    if (args.size() < 2) return probe_usage("python");
    char* end = nullptr;
    g_break_after = std::strtol(args[1].c_str(), &end, 10);
    if (!end || *end || g_break_after < 1) return probe_usage("python");
    first = 2;
  }
  if (first >= args.size()) return probe_usage("python");
  plat_clock_set_mode(ClockMode::Virtual);
  if (!calc_memory_create()) return 1;
  g_breaks_armed = 0;
  g_break_request = 0;
  pyport_set_fatal_handler(fatal_end);
  PyportConsoleSink sink{sink_write, sink_discard, nullptr};
  pyport_set_console(&sink);
  if (g_break_after > 0) pyport_set_polls(counted_body, counted_text);
  pyport_free_scratch(-1, 0, 0);
  pyport_start();
  for (size_t i = first; i < args.size(); ++i) {
    pyport_clear_interrupt();
    pyport_exec_line(args[i].c_str());
    pyport_free_scratch(3, 0, 0);
  }
  if (!g_line.empty()) end_record();
  return 0;
}
ProbeCommand reg("python", python, "[--break-after N] LINE...");
}  // namespace
