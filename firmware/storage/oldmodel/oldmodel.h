#pragma once
// Items taken from memory files of earlier calculator models: fixed on their
// file bytes before they are stored, completed after, and the Text command's
// coordinates of their programs scaled to this screen. Also the format stamp
// written into the headers of this calculator's packs.
#include <cstdint>

// Fixes an item's bytes as read from the file (16-bit words big-endian):
// graph memories, the Dyna memory, graph items and "STATV0". 1, or 0 when
// there are no bytes or the item is too short for the bytes a fix touches
// (then nothing changes).
int mem_item_fix(uint8_t kind, const char* folder, const char* name, uint8_t* bytes, uint32_t size);
// Completes a stored item: view windows to this graph area, programs'
// Text coordinates, colours and background path of graph and Dyna memories,
// the extended stat-graph conditions. 1, or 0 when the item is missing, too
// short for what the upgrade touches (left unchanged) or an insertion failed.
int mem_item_upgrade(uint8_t kind, const char* folder, const char* name);
// Multiplies the two coordinates of every Text command of a program by 3.
// 1, or 0 when the program is left unchanged (a Text line without its
// second argument, unbalanced brackets, no room) or an insertion failed.
int prog_import_scale(const char* folder, const char* name);
// 0x0211 with the region in its top four bits (1 → 0x3211, 2 → 0x2211,
// 3 → 0x4211).
uint16_t mem_format_stamp();
