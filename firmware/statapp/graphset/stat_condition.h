#pragma once
// The statistical graph SET screen: StatGraph1-3 edited row by row, every
// change written to "G_CND" and "G_CNDEX" at once.
#include <cstdint>

struct StatGraphTypeEntry;

constexpr int kStatExtRecordSize = 84;  // record n of the 420 extension bytes at 84 * n
constexpr int kStatVisibleRows = 7;

// Edits the caller's 420 extension bytes and 70 record bytes (graphs 1-3).
// 0 EXE, -2 EXIT, -1 QUIT. Failed writes go unreported: the screen keeps
// its copies and writes again after the next key.
int stat_condition_screen(uint8_t* extended, uint8_t* records);
// Draws rows `top`..`bottom` of graph `graph` (its block and extension
// record) with `row` reversed, the scroll marks where more rows lie above or
// below, and with `install` makes the current row's menu the shown one.
void stat_graph_settings_draw(const uint8_t* ext, const uint8_t* block, int graph, int row, int count, int top,
                              int bottom, const StatGraphTypeEntry& type, bool install);
