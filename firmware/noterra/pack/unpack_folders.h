#pragma once
// The folder records of a pack block (in memory order): checked, then put
// back into main memory as whole regions.
#include <cstdint>

// True when `count` records with their regions fill exactly `length` bytes,
// each region a multiple of 4 of at least one item entry, with its item
// table and every item's data inside it.
bool unpack_folders_sound(const uint8_t* records, uint32_t length, uint32_t count);
// True when no folder the records name holds items.
bool unpack_folders_empty(const uint8_t* records, uint32_t length, uint32_t count);
// Makes each folder (an existing empty one is fine), gives it a region of the
// record's size and copies the saved region over it: 0 or 23.
uint32_t unpack_folders_restore(const uint8_t* records, uint32_t length, uint32_t count);
// The data of an earlier model: pixel widths of the view windows and view
// memories to a third, the graph memories and Dyna memories deleted.
void unpack_old_model_windows();
