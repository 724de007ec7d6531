#pragma once
// The break and busy hook that the interpreter runs during long work, and
// the interrupt flag it sets.
#include <atomic>
#include <cstdint>

// 1 while a break is pending inside the interpreter: set by the hook, cleared
// when KeyboardInterrupt is raised and by the shell before it runs a line.
// Console output is ignored while it is set.
extern std::atomic<uint32_t> g_pyport_interrupt;
void pyport_clear_interrupt();

// The hook body: empties the key queue (unless key-log playback owns it),
// turns the busy indicator and answers 1 when breaks are armed and the break
// key was pressed.
int pyport_hook_body();
// Reading the tick count costs more than the rest of the body, and the
// indicator moves once a second: the body looks at the clock once in this
// many runs (the loop runs it every 102nd opcode, some ten microseconds apart).
constexpr uint32_t kPyportBusyEvery = 32;

// The polls the core reaches: `body` from the bytecode loop and long
// multiplication, `text` from long-integer conversion to text (the number
// library's num_poll_break). Tools and tests put counting wrappers here;
// null restores the port's own.
using PyportPoll = int (*)();
void pyport_set_polls(PyportPoll body, PyportPoll text);
