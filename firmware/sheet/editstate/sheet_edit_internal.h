#pragma once
// Helpers shared by the editor state's files.

// Loads both buffers from the editor sheet's item, from their defaults: 0,
// or 64 when the item is missing or not sound.
int sheet_edit_load();
// A buffer back at its default, not loaded.
void sheet_edit_reset_colours();
void sheet_edit_reset_conditions();
