// bench_python_hook [ITERATIONS]: runs `while i < N: i += 1` (N = 10^7 by
// default) through the interpreter port, alternately with an empty hook body
// and with the port's own (key queue, busy indicator, break test), five
// times each, and prints the best time of each and their ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_hook.h"
#include "host/core/calc_ram.h"

namespace {
int g_polls = 0;
int empty_body() {
  ++g_polls;
  return 0;
}
int port_body() {
  ++g_polls;
  return pyport_hook_body();
}
int no_output(const char*, uint32_t, int) { return PYPORT_WRITE_OK; }

double run_loop(const std::string& loop) {
  pyport_exec_line("i = 0");
  auto start = std::chrono::steady_clock::now();
  pyport_exec_line(loop.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 10000000;
  if (n <= 0) {
    std::fprintf(stderr, "usage: bench_python_hook [ITERATIONS]\n");
    return 2;
  }
  if (!calc_memory_create()) return 1;
  PyportConsoleSink sink{no_output, nullptr};
  pyport_set_console(&sink);
  pyport_start();
  sbar_busy_arm();  // the indicator is on while a shell line runs
  std::string loop = "while i < " + std::to_string(n) + ": i += 1";
  double best_empty = 1e30, best_port = 1e30;
  int polls_port = 0;
  for (int round = 0; round < 5; ++round) {
    pyport_set_polls(empty_body, nullptr);
    double t = run_loop(loop);
    if (t < best_empty) best_empty = t;
    pyport_set_polls(port_body, nullptr);
    g_polls = 0;
    t = run_loop(loop);
    polls_port = g_polls;
    if (t < best_port) best_port = t;
  }
  std::printf("iterations %ld\nempty hook %.3f s\nport hook %.3f s (%d hook runs)\nratio %.4f\n", n, best_empty,
              best_port, polls_port, best_port / best_empty);
  return 0;
}
