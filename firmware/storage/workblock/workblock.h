#pragma once
// Work blocks (firmware/number/workblock/work_blocks.h) and their store into
// a main-memory item.
#include <cstdint>

#include "firmware/number/workblock/work_blocks.h"

// Turns the work block into an item of the kind's folder; the block is
// released in every case. Returns a variable-layer code.
int var_store_work_block(uint8_t kind, const char* name, uint32_t handle, const void* header, uint32_t n);
