#pragma once
// The statistical graph SELECT screen: StatGraph1-3 switched on and off for
// drawing, each change written to "G_CND" at once.
#include <cstdint>

constexpr int kStatGraphCount = 3;
constexpr int kStatGraphBlockSize = 14;  // block n of the 70 record bytes at 14 * n
constexpr int kStatGraphDraw = -10;      // answer: draw the graphs that are On

// Edits the draw flags of the caller's 70 record bytes (blocks 1-3).
// -10 DRAW or EXE, -2 EXIT, -1 QUIT. A failed write is reported in the
// error box and the screen stays.
int stat_graph_select_screen(uint8_t* records);
// Draw flag of StatGraph n (1-3): 1 On, 0 Off.
uint16_t stat_graph_draw_flag(const uint8_t* records, int n);
void stat_graph_set_draw_flag(uint8_t* records, int n, uint16_t on);
