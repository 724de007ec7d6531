#pragma once
// The state of one run of the free-cursor loop, shared by its files. It
// lives in the loop's own frame; nothing of it outlives the call.
#include <cstdint>

#include "firmware/graph/sketch/graph_sketch.h"

struct CursorLoop {
  GraphScreen* screen;
  GraphCursorDesc* desc;
  uint32_t command;
  GraphCursor cursor;
  int32_t x1, y1;        // the first corner, centre or start point
  int32_t pen_x, pen_y;  // PEN's previous point
  int flag;              // plotted (Plot, Line) or pen down (PEN)
  int32_t right;         // the right limit of the cursor: 381, or 189 half width
  int32_t x_shift;       // 192 while the right half is drawn
};

// The cursor's world X and Y into the letters X and Y (error values are not
// stored), and the world values themselves.
void loop_store_xy(CursorLoop* l);
BcdReal loop_world_x(const CursorLoop* l, int32_t column);
BcdReal loop_world_y(const CursorLoop* l, int32_t row);
// The sketch layers: a point plotted in the screen colour, erased, or
// whether both layers hold nothing there.
void loop_plot_point(CursorLoop* l, int32_t x, int32_t y);
void loop_erase_point(CursorLoop* l, int32_t x, int32_t y);
bool loop_point_empty(const CursorLoop* l, int32_t x, int32_t y);
// A segment in the screen's style and colour into the drawing layer.
void loop_segment(CursorLoop* l, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The refresh after a change (marked for the split arrangements).
void loop_redraw(CursorLoop* l);
// Text: the key drawn at the cursor; the cursor moves behind it.
void loop_text_key(CursorLoop* l, uint32_t key);
// EXE by command: 1 when the loop ends with *result.
bool loop_exe(CursorLoop* l, int* result);
