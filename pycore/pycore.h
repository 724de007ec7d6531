// The interpreter core's entry points. The core runs in the block handed to
// pycore_init and reaches the outside only through the hooks.
#pragma once
#include <cstdint>

struct PycoreHooks {
  // One printed piece or one report line: stream 1 = output, 2 = errors.
  void (*write)(void* ctx, int stream, const char* bytes, uint32_t n);
  // An unrecoverable state (block too small, failed internal check); never returns.
  void (*fatal)(void* ctx, const char* reason);
  void* ctx;
  // Asked now and then during long work; nonzero asks to stop the run
  // (KeyboardInterrupt). site: "vm" (bytecode loop) or "mul" (long
  // multiplication). May be null.
  int (*poll)(void* ctx, const char* site);
};

enum PycoreMode { PYCORE_FILE = 0, PYCORE_SINGLE = 1 };

// Sets the core up in [block, block + size). false when the block is too small.
bool pycore_init(void* block, uint32_t size, const PycoreHooks* hooks);
// Compiles and runs source text under `name`: PYCORE_FILE as module
// __main__, PYCORE_SINGLE as one shell input (expression values printed).
// 0 = finished, 1 = an exception was reported on stream 2.
int pycore_run(const char* text, uint32_t n, const char* name, PycoreMode mode);
// True when a shell input needs more lines: an open bracket or triple-quoted
// string, a final backslash, or a last logical line ending in ':'.
bool pycore_needs_more(const char* text, uint32_t n);
// The heap's object area, what was free right after init, and how many
// collections ran so far.
void pycore_mem_report(uint32_t* size, uint32_t* free_after_init, uint32_t* collections);
// Sets the pad of the random generator (the rest of its state is kept): the
// port seeds it from the tick count. The state lives outside the block and
// survives pycore_init.
void pycore_random_set_pad(uint32_t pad);
