#pragma once
// The read-only answer viewers that Noterra opens: the list viewer of List
// Ans (item "0LIST0") and the matrix viewer of Mat Ans or Vct Ans. The user
// scrolls, sees each element in full, may convert it, and leaves with
// EXIT, EXE, QUIT or AC/ON. Firmware thread only.
#include <cstdint>

// List Ans: *key gets the closing key (30002, 30004, 30029, or 30015 with
// no sub-menu open); an empty or absent answer list shows nothing and leaves
// *key as it was.
void lview_open(uint32_t* key);
// Mat Ans (mode 1) or Vct Ans (mode 2), the same way.
void mview_open(int mode, uint32_t* key);

// The loops: the closing key.
uint32_t lview_run(uint8_t list_file, uint8_t list);
uint32_t mview_run(int mode);

struct ListViewerState {
  uint8_t list_file, list;
  int32_t top;
  int32_t cursor;  // screen row 1..5
  int32_t count;
  int32_t two_lines;
  int32_t top_serif, bottom_serif;
  int32_t rows_shown;
};
extern ListViewerState g_lview;

void lview_row_up(ListViewerState* s);
void lview_row_down(ListViewerState* s);
