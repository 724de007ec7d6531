#pragma once
// Stand-in of the script file layer for the editor until that layer is in the
// tree: the calls the editor makes, with the layer's names and results.
// Storage-memory scripts live under "\\fls0\" and the current folder; in
// Examination Mode scripts are items of the main-memory folder "@PYTHON"
// (4-byte big-endian length, text, zero padding to a multiple of 4).
// The definitions are weak so that the layer's own replace them.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr uint32_t kPyportMainMemoryHandle = 0x200000;
extern char g_pyport_current_folder[267];

// Modes: 1 read, 2 write, 3 both. A handle, or a negative result.
int pyport_open(int mode, const char* name);
int pyport_close(int handle);
int pyport_read(int handle, void* buffer, int count);
int pyport_write(int handle, const void* buffer, int count);
int pyport_length(int handle);
int pyport_create(const char* name);
int pyport_delete_script(const char* name);
uint32_t pyport_free_space();
// The storage path of a script name; 0 when it would be too long.
int pyport_storage_path(const char* name, StorageUnit* path);
// Lower-cases A-Z; an empty name when the name has 13 bytes or more.
void pyport_lower_name(const char* name, char* out);
// 1 in Examination Mode.
int pyport_exam_mode();
