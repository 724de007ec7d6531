#pragma once
// The two stores behind the script file layer.
#include "firmware/python/files/pyfiles.h"

// The open record of a main-memory handle, or null.
PyFileRecord* pyfiles_record(int32_t handle);
int32_t pyfiles_memory_open(const char* name);
int32_t pyfiles_memory_read(int32_t handle, void* buffer, uint32_t count);
int32_t pyfiles_memory_write(int32_t handle, const void* buffer, uint32_t count);
int32_t pyfiles_memory_length(int32_t handle);
int pyfiles_memory_create(const char* name);
int pyfiles_memory_delete(const char* name);
