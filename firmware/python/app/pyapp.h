#pragma once
// The Python application's entry and exit.
#include <cstdint>

// The kernel's application record starts this; it never returns (the
// application is left through the kernel, which then calls pyapp_exit).
void pyapp_main();
// The exit hook registered at entry.
void pyapp_exit();
// Entry-time reset of the port's state; in the examination mode it also
// creates the folder "@PYTHON".
void pyapp_reset_state();
// Exit-time reset: script files closed, clipboard emptied, folder buffer,
// records and storage places cleared.
void pyapp_reset_files();
// The script list of the current script store; never returns.
[[noreturn]] void pyapp_run_lists();
// The examination mode's script list; the storage list stands in for it
// until it exists.
extern void (*g_pyapp_memory_list_loop)(char* name, int size);
