#pragma once
// The interpreter port: runs the Python core on a block of the firmware
// heap, one shell line at a time, and leaves the application through the
// main menu when memory it cannot do without is refused.
// Firmware thread only.
#include <cstdint>

#include "registry/message_ids.h"

// The interpreter heap taken from the firmware heap at every (re)start.
constexpr uint32_t kPyportHeapSize = 0x100000;
// Room of the application stack that the core may use below the frame of
// pyport_start; deeper recursion is the core's recursion error.
constexpr uint32_t kPyportStackWindow = 40000;

// (Re)starts the interpreter on a fresh heap; a refused heap is the fatal
// error. The core is never shut down: a restart simply abandons the old heap.
void pyport_start();
// The heap held now, or null (before the first start and after the exit).
void* pyport_heap();
// Frees the heap held now (the application's exit).
void pyport_release_heap();
// Drops the pointer without freeing: the kernel has emptied the firmware
// heap when it started the application.
void pyport_forget_heap();

// Runs one line typed in the shell: nothing when it needs more lines,
// else compiled as single input under "<stdin>" with expression values
// printed; errors reach the console as a traceback on stream 2. Returns 0.
int pyport_exec_line(const char* line);

// Scratch blocks of the core's four stack-replacement sites:
// -1 forget every list without freeing; 3 free every block and list;
// 0 the site's current block; 1 take a block of `size` bytes for the site;
// 2 free the site's last block. Sites outside 1..4 answer 0 to 0..2.
// A refused block or list growth is the fatal error.
void* pyport_free_scratch(int operation, int site, uint32_t size);

// The fatal-error box, then the main menu; does not come back.
[[noreturn]] void pyport_fatal_error();
// The box alone: four messages in a popup; returns 0 once EXIT, AC/ON,
// LEFT, RIGHT or QUIT is pressed (every other key is ignored).
int pyapp_fatal_box(int32_t m1, int32_t m2, int32_t m3, int32_t m4);

// Tools that run the port without the kernel put their own end here (it must
// not return); null restores the box and the main menu.
using PyportFatalHandler = void (*)();
void pyport_set_fatal_handler(PyportFatalHandler handler);
