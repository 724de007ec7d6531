#pragma once
// The script list of the storage memory: the storage file browser in its
// Python mode, and the loop that turns its answer into running a script,
// opening the shell, opening or creating a script.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// The name of the script the shell or the editor works on (no folder).
extern char g_pyapp_script_name[267];

// Never returns: the application is left through the kernel.
[[noreturn]] void pyapp_storage_list_loop(char* name, int size);
// Splits a chosen path into the current folder (below "\\fls0\") and the
// script name. Returns 0.
int pyapp_split_script_path(const StorageUnit* path, char* name);
// -8 when the script can already be opened for writing, else
// pyport_create's result.
int pyapp_create_script(const char* name);
// Opens a script in the editor (its name buffer, which SAVE-AS rewrites).
extern void (*g_pyapp_editor)(char* name);
