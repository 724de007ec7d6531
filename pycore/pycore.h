// The interpreter core's entry points. The core runs in the block handed to
// pycore_init and reaches the outside only through the hooks.
#pragma once
#include <cstdint>

// What a hook answers.
enum PycoreAnswer { PYCORE_OK = 0, PYCORE_NO_MEMORY = 1, PYCORE_REFUSED = 2 };
enum PycoreReadAnswer { PYCORE_READ_INTERRUPT = -1, PYCORE_READ_END = -2 };
enum PycoreStat { PYCORE_STAT_NONE = 0, PYCORE_STAT_FILE = 1, PYCORE_STAT_DIR = 2 };

struct PycoreHooks {
  // One printed piece or one report line: stream 1 = output, 2 = errors.
  // PYCORE_NO_MEMORY raises MemoryError, PYCORE_REFUSED AssertionError.
  int (*write)(void* ctx, int stream, const char* bytes, uint32_t n);
  // An unrecoverable state (block too small, failed internal check); never returns.
  void (*fatal)(void* ctx, const char* reason);
  void* ctx;
  // Asked now and then during long work; nonzero asks to stop the run
  // (KeyboardInterrupt). site: "vm" (bytecode loop), "mul" (long
  // multiplication) or "text" (long int to text). May be null.
  int (*poll)(void* ctx, const char* site);
  // Told when a break request turns into KeyboardInterrupt. May be null.
  void (*on_interrupt)(void* ctx);
  // input(): one line without its end into buf (at most cap - 1 bytes);
  // its length, PYCORE_READ_INTERRUPT or PYCORE_READ_END. May be null (EOFError).
  int (*read_line)(void* ctx, char* buf, uint32_t cap);
  // Script files for import: PYCORE_STAT_* or -errno; open gives a handle
  // (>= 0) or -errno; read gives the bytes read (0 at the end) or -errno.
  int (*stat)(void* ctx, const char* name);
  int (*open)(void* ctx, const char* name);
  int (*read)(void* ctx, int handle, char* buf, uint32_t n);
  void (*close)(void* ctx, int handle);
};

enum PycoreMode { PYCORE_FILE = 0, PYCORE_SINGLE = 1 };

// Sets the core up in [block, block + size). false when the block is too small.
// stack_top: the highest stack address the core runs below; window: the bytes
// of stack it may use under it (deeper native nesting raises RuntimeError).
bool pycore_init(void* block, uint32_t size, const void* stack_top, uint32_t window, const PycoreHooks* hooks);
// The same with the stack measured from the first run's entry (8 MiB window).
bool pycore_init(void* block, uint32_t size, const PycoreHooks* hooks);
// Collects garbage now (the port's collect entry; between runs).
void pycore_collect();
// Asks the running core to stop with KeyboardInterrupt (any thread).
void pycore_request_break();
// Compiles and runs source text under `name`: PYCORE_FILE as module
// __main__, PYCORE_SINGLE as one shell input (expression values printed).
// 0 = finished, 1 = an exception was reported on stream 2.
int pycore_run(const char* text, uint32_t n, const char* name, PycoreMode mode);
// After a run that ended in SystemExit (pycore_run gave 1, nothing was
// reported): true, with the exit status its code asks for (0 for none, the
// int given, else 1) and, for a code of another kind, its text to report
// (UTF-8, valid until the next run; else *text = null).
bool pycore_exit_request(int* status, const char** text, uint32_t* n);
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
