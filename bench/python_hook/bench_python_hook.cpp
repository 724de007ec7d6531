// bench_python_hook [ITERATIONS]: runs `while i < N: i += 1` (N = 10^7 by
// default) through the interpreter port, alternately with an empty hook body
// and with the port's own (key queue, busy indicator, break test), eight
// times each, and prints the best processor time of each and their ratio.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_hook.h"
#include "host/core/calc_ram.h"

namespace {
constexpr int kRounds = 8;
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

// Processor time of this thread: other work on the machine does not count.
double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double run_loop(const std::string& loop) {
  pyport_exec_line("i = 0");
  double start = thread_seconds();
  pyport_exec_line(loop.c_str());
  return thread_seconds() - start;
}
}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 10000000;
  if (n <= 0) {
    std::fprintf(stderr, "usage: bench_python_hook [ITERATIONS]\n");
    return 2;
  }
  if (!calc_memory_create()) return 1;
  PyportConsoleSink sink{no_output, nullptr, nullptr};
  pyport_set_console(&sink);
  pyport_start();
  sbar_busy_arm();  // the indicator is on while a shell line runs
  std::string loop = "while i < " + std::to_string(n) + ": i += 1";
  double best_empty = 1e30, best_port = 1e30;
  int polls_port = 0;
  // Rounds alternate which hook goes first, so neither gains from the order.
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      bool port = (round + k) % 2 == 1;
      pyport_set_polls(port ? port_body : empty_body, nullptr);
      g_polls = 0;
      double t = run_loop(loop);
      double& best = port ? best_port : best_empty;
      if (t < best) best = t;
      if (port) polls_port = g_polls;
    }
  }
  std::printf("iterations %ld\nempty hook %.3f s\nport hook %.3f s (%d hook runs)\nratio %.4f\n", n, best_empty,
              best_port, polls_port, best_port / best_empty);
  return 0;
}
