#pragma once
// A fresh port for each test: empty firmware heap, virtual clock, no key
// hooks, breaks disarmed, a sink that collects output records.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_hook.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

// What the sink received: finished lines ("!" in front for stream 2) and
// the pending one.
struct PortOutput {
  std::vector<std::string> lines;
  std::string pending;
  bool pending_error = false;
  int discards = 0;
};
inline PortOutput g_out;

inline int test_sink_write(const char* text, uint32_t n, int stream) {
  for (uint32_t i = 0; i < n; ++i) {
    if (text[i] != '\n') {
      g_out.pending += text[i];
      g_out.pending_error |= stream == 2;
      continue;
    }
    g_out.lines.push_back((g_out.pending_error || stream == 2 ? "!" : "") + g_out.pending);
    g_out.pending.clear();
    g_out.pending_error = false;
  }
  return PYPORT_WRITE_OK;
}
inline void test_sink_discard() {
  g_out.pending.clear();
  ++g_out.discards;
}

// The fatal path as tests see it: an exception instead of the box.
struct PortFatal : std::runtime_error {
  PortFatal() : std::runtime_error("fatal") {}
};
[[noreturn]] inline void throw_fatal() { throw PortFatal(); }

class PortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    host_set_sink(nullptr);
    key_set_wait_hooks(nullptr, nullptr);
    g_key_playback = 0;
    key_flush();
    g_breaks_armed = 0;
    g_break_request = 0;
    g_out = PortOutput{};
    PyportConsoleSink sink{test_sink_write, test_sink_discard, nullptr};
    pyport_set_console(&sink);
    pyport_set_polls(nullptr, nullptr);
    pyport_set_fatal_handler(throw_fatal);
    pyport_release_heap();
    pyport_free_scratch(3, 0, 0);
    host_heap_free_all();
    pyport_start();
  }
  void TearDown() override {
    pyport_set_polls(nullptr, nullptr);
    pyport_set_fatal_handler(nullptr);
    g_key_playback = 0;
    key_flush();
    g_breaks_armed = 0;
    g_break_request = 0;
  }

  // Runs shell lines as the shell does and returns every output line.
  static std::vector<std::string> run(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      pyport_clear_interrupt();
      pyport_exec_line(line);
      pyport_free_scratch(3, 0, 0);
    }
    return g_out.lines;
  }
};
