#pragma once
// The script file layer: one set of operations over both script stores.
// Outside the examination mode a script is a file of the storage memory
// under "\\fls0\" and the script list's current folder; in the examination
// mode it is an item of the main-memory folder "@PYTHON" (big-endian text
// length, the text, zero bytes to a multiple of 4). Every call looks at the
// examination-mode state word anew. Firmware thread only.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr int kPyFileSlots = 40;
constexpr int32_t kPyMemHandleBit = 0x200000;
constexpr int kPyPathBufferSize = 267;     // current folder and script names
constexpr int kPyMemNameMax = 8;           // item names of "@PYTHON"
constexpr char kPyScriptFolder[] = "@PYTHON";

// A main-memory script held open: its lower-cased name and the read and
// write position in its text (-1: the record is free).
struct PyFileRecord {
  char name[13];
  int32_t position;
};
struct PyFileTables {
  int32_t handles[kPyFileSlots];  // storage handles held open, -1 free
  PyFileRecord records[kPyFileSlots];
};
extern PyFileTables g_pyfiles;
// The folder below "\\fls0\" that the storage list shows ("" for the top).
extern char g_pyapp_folder[kPyPathBufferSize];

// 1 while the examination mode runs (scripts live in "@PYTHON").
bool pyfiles_exam_store();

// Modes as the storage layer's: 1 read, 2 write, 3 both. A handle, or -1
// (main memory: name of 9 bytes or more, or no such item), -12 (all records
// in use), -3 (storage path too long or a name that leaves its folder), -8
// (every storage handle place in use) or a StorageError.
int32_t pyport_open(int mode, const char* name);
int pyport_close(int32_t handle);
void pyport_close_all();
// Bytes read (0 at the end of the text) or a negative result.
int32_t pyport_read(int32_t handle, void* buffer, uint32_t count);
// A result that is not negative, or a negative one on failure.
int32_t pyport_write(int32_t handle, const void* buffer, uint32_t count);
int32_t pyport_length(int32_t handle);
// The record's position (-1 for an invalid handle); appends its name to
// `buffer` when given.
int32_t pyport_record_info(int32_t handle, char* buffer);
int pyport_create(const char* name);
int pyport_delete_script(const char* name);
uint32_t pyport_free_space();
// The storage path of a script name into `path` (kPyPathBufferSize units):
// 1, or 0 when the path would reach 266 characters.
int pyport_storage_path(const char* name, StorageUnit* path);
// A-Z to a-z into `out` (13 bytes); an empty name for 13 bytes or more.
void pyport_lower_name(const char* name, char* out);
// 0 frees every place; 1 records a handle (-1 when full); 2 removes it.
int pyport_handle_table(int32_t handle, int operation);
// Frees every record and storage place without closing anything.
void pyfiles_reset();

// Free-space check before a script is opened or created: 0 asks on a full
// screen, nonzero shows a notice popup. 30004 go on, 30002 stop.
uint32_t pyapp_check_free_space(int flag);
constexpr uint32_t kPyFreeStorage = 0x10000;
constexpr uint32_t kPyFreeMainMemory = 0x4B0;
