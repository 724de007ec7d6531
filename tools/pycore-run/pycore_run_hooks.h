// The hooks pycore-run hands to the core: streams, stdin lines for input(),
// script files from one folder, and the break requests of the options.
#pragma once
#include "pycore/pycore.h"
#include <atomic>
#include <string>

struct RunHooks {
  std::string folder;          // where imports are looked up ("" = current)
  bool drop_output = false;    // --abandon runs
  bool abandon_at_input = false;
  const char* break_site = nullptr;  // --break-on-site: that site's first poll breaks
  bool break_done = false;
  std::atomic<bool> reached_input{false};  // --abandon: the run stopped in input()
  std::atomic<bool> finished{false};
};

PycoreHooks run_hooks(RunHooks* state);
// --break-after-ms: a timer thread that asks for the break.
void start_break_timer(unsigned ms);
