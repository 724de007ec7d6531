#pragma once
// Helpers shared by the editor state's files.
#include <cstdint>

// Loads both buffers from the editor sheet's item, from their defaults: 0,
// or 64 when the item is missing or not sound.
int sheet_edit_load();
// The colour table inflated from a stored stream A (loaded), or at its
// default when the stream does not inflate.
void sheet_edit_fill_colours(const uint8_t* source, uint32_t length);
// A buffer back at its default, not loaded.
void sheet_edit_reset_colours();
void sheet_edit_reset_conditions();
