#pragma once
// Where the interpreter's printed pieces go: the shell installs its console
// output, tools install their own.
#include <cstdint>

// Answers of a sink's write.
enum PyportWriteResult : int {
  PYPORT_WRITE_OK = 0,
  PYPORT_WRITE_NO_MEMORY = 1,  // the pending line overflowed: MemoryError
};

struct PyportConsoleSink {
  // One printed piece: `text` is a firmware-heap copy with a terminator
  // (n bytes before it), freed when the call returns. Stream 1 output,
  // 2 errors.
  int (*write)(const char* text, uint32_t n, int stream);
  // Drops the pending (unfinished) output line: a break loses it.
  void (*discard_line)();
  // input(): one line without its end into `line` (at most capacity - 1
  // bytes and a terminator); its length, or -1 for KeyboardInterrupt.
  // Null: input() finds no console (EOFError).
  int (*read_line)(char* line, uint32_t capacity);
};

// The installed sink's line reader: its answer, or -2 without one.
int pyport_console_read(char* line, uint32_t capacity);

// Installs the sink (copied); null drops all output.
void pyport_set_console(const PyportConsoleSink* sink);
