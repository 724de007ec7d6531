#pragma once
// The Table application's range "RANGE" of "@TABLE" (a general item of 36
// bytes): Start, End and Step as stored reals; Start 1, End 5, Step 1 by
// default. Writing it discards the stored table and the graph-screen state.
#include <cstdint>

#include "firmware/storage/graphcond/graph_services.h"

// 0 and the 36 bytes; 64 when the item is missing (or of another size).
int table_range_read(uint8_t* record);
// Overwrites "RANGE" (made when missing), then deletes "GRAPHTBL" and clears
// the state items. 0, or 4 when it cannot be written (nothing discarded).
int table_range_write(const uint8_t* record);
// The value in plain decimal form at index 1 (Start), 2 (End) or 3 (Step)
// of the record (other indexes leave it), then the record written.
int table_range_set(uint8_t* record, int index, const uint8_t* value);
// The three value rows of the setting screen, row `current` highlighted.
void table_range_draw_rows(int current, const uint8_t* record);
// The "Table Setting" screen.
void table_range_screen();
