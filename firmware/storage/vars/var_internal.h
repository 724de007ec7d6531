#pragma once
// Helpers shared by the variable layer's files.
#include <cstdint>

// Writes an item of `size` bytes rounded up to a multiple of 4; the rounding
// bytes are zero. Returns the store's code.
int var_store_rounded(const char* folder, const char* name, uint8_t type, uint32_t size, const void* source);
// RAM handle of an area offset.
uint32_t var_ram_handle(uint32_t area_offset);
