#pragma once
// The graph screen's state items: the work items of "@APLWORK" that keep
// the screen's state between key presses and calculation lines, the two
// clean-ups every change of a function or window calls, and the program
// graph list. Writers return 0, or 4 when the item cannot be made; readers
// take a missing item (or one of another size) as empty.
#include <cstdint>

constexpr uint32_t kGscrPlotSize = 20;
constexpr uint32_t kGscrBoxZoomSize = 16;
constexpr uint32_t kGscrCoordRecord = 60;
constexpr uint32_t kGscrCoordMarkAt = 48;  // u32 set to 1 by a push
constexpr uint32_t kGscrGrppntSize = 8;
constexpr int kGscrProgramGraphs = 30;

// Clean-ups: all state items, or only the coordinate values.
void gscr_clear_state_items();
void gscr_clear_coordval();
// Deletes the table result "GRAPHTBL" ("RECURTBL"), then clears the state items.
void gscr_discard_graph_table();
void gscr_discard_recur_table();
// Deletes "GRAPHTBL" alone, the state items left as they are.
void gscr_delete_graph_table();

// "GRPMODE": byte 0 the graph-screen mode code.
int gscr_grpmode_write(uint8_t mode);
uint8_t gscr_grpmode_read();
void gscr_grpmode_delete();

// "PLOT": a point is 8 bytes. The read gives the state (0 missing, 1, 2) and
// copies the current and the previous point (16 bytes).
int gscr_plot_push(const uint8_t* point);
int gscr_plot_undo();
int gscr_plot_read(uint8_t* out);
void gscr_plot_delete();

// "BOXZOOM": 16 bytes whole.
int gscr_boxzoom_write(const uint8_t* data);
int gscr_boxzoom_read(uint8_t* out);
void gscr_boxzoom_delete();

// The program graph list "COMGRAPH" with its "COM"1..30 ring.
int gscr_comgraph_count();
// "COM" + slot of program graph k (0 counts as 1, the newest) into out (9
// bytes): 0, or 1 when there is no such graph. With `direct`, k >= 1 names
// slot k itself.
int gscr_comgraph_item_name(int k, char* out, bool direct = false);
uint16_t gscr_comgraph_type(int k);
uint8_t gscr_comgraph_style(int k);
// 0 with a pointer to the expression, or -1 (out null) when missing.
int gscr_comgraph_text_ptr(int k, const uint8_t** out);
// Copies the expression (at most 256 bytes and a 0; empty when missing or
// of size 4 or above 260) into buffer.
uint8_t* gscr_comgraph_read_text(int k, uint8_t* buffer);
void gscr_comgraph_clear();

// "COORDVAL": a stack of 60-byte records.
int gscr_coordval_push(const uint8_t* record);
int gscr_coordval_count();
void gscr_coordval_pop();
void gscr_coordval_delete();

// "GRPPNT"1..30: 8 bytes each. The write refuses i >= 30 with 28.
int gscr_grppnt_write(int i, const uint8_t* data);
void gscr_grppnt_delete_all();

void gscr_comobcd_delete();
void gscr_tangent_delete();
void gscr_comclr_delete();
