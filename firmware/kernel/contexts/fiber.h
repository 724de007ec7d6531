#pragma once
// The kernel's two execution contexts: the system fiber ("MAIN") and the
// application fiber ("CHLD"), each on its own mmap'd stack with a guard page
// below it. A switcher loop on the firmware thread's own stack moves between
// them. A base point re-creates a fiber at its entry with a pending jump code
// (the old stack is dropped, never unwound); a resume point is the suspended
// fiber itself, continued with a pending code. Nothing longjmps.
#include <cstddef>
#include <cstdint>

enum KernFiber : int { FIBER_MAIN = 0, FIBER_CHLD = 1, FIBER_COUNT = 2 };

constexpr size_t kMainStackSize = 512004;
constexpr size_t kChldStackSize = 524292;

// A fiber's entry: takes the pending code and never returns.
using FiberEntry = void (*)(uint32_t code);

// Maps both stacks (ending the program with a message, status 1, when that
// fails) and runs the switcher: starts MAIN at `first` with code 0. Never
// returns.
[[noreturn]] void fiber_run(FiberEntry first);

// Jumps to the base of `fiber`: re-creates it at `entry` with `code`.
// Returns only when the calling fiber is later resumed, with that code
// (a jump to the caller's own base never returns).
uint32_t fiber_jump_base(int fiber, FiberEntry entry, uint32_t code);
// Jumps to the resume point of `fiber` (its suspended state) with `code`.
// Returns when the calling fiber is resumed, with that code. A fiber that is
// not suspended cannot be resumed: the jump is refused and returns 0.
uint32_t fiber_jump_resume(int fiber, uint32_t code);
// Drops both fibers and starts MAIN afresh at `entry` with `code`.
[[noreturn]] void fiber_full_restart(FiberEntry entry, uint32_t code);

// The running fiber, or -1 outside the fibers.
int fiber_current();
// Lowest usable byte of a fiber's stack (just above its guard page), and its size.
uint8_t* fiber_stack_base(int fiber);
size_t fiber_stack_size(int fiber);
// True while `fiber` is suspended and can be resumed.
bool fiber_suspended(int fiber);
