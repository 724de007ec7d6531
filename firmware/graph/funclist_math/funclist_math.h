#pragma once
// The math form of the function list: entries laid out as 2-D math with
// heights of their own, scrolled by pixels, and the 2-D editor of an entry
// that stores every change at once and takes it all back on EXIT. The
// screen that owns the list keeps the cursor entry and its y.
#include <cstdint>

// The cursor entry, owned by the calling screen.
struct GraphFuncListEntry {
  int32_t n;            // function 1..20
  int32_t parametric;   // 1 for a parametric function
  int32_t xt_line;      // parametric: 1 on the Xt line, 0 on the Yt line
  int32_t label_width;  // 18 x the label's characters; the expression starts here
  int32_t top_y;        // work-area y of the top edge (the list area is y 24..168)
  int32_t width, height;
  int32_t style_column;  // 1 when the application shows line-style icons
  int32_t dual_mark;     // 0 none, 1 mark 0xE5B5, 2 mark 0xE5B6
  char label[12];
};

constexpr int kFuncListTop = 24, kFuncListBottom = 168;
constexpr uint32_t kFuncAdvance = 12297;  // the move an editor hands back after a store
constexpr uint32_t kFuncFirst = 7, kFuncLast = 8;

void graph_func_list_select_app(GraphFuncListEntry* entry);
void graph_func_entry_set(GraphFuncListEntry* entry, int n);
// 0 after a step, 1 at the end of the list.
int graph_func_entry_next(GraphFuncListEntry* entry);
int graph_func_entry_prev(GraphFuncListEntry* entry);
// The entry's text in the shared buffer, or null when it is empty.
const uint8_t* graph_func_entry_text(const GraphFuncListEntry* entry);
// 2-D size of a text; empty or missing: 18 x 24.
void graph_func_text_size(const uint8_t* text, int* width, int* height);
int graph_func_entry_height(const GraphFuncListEntry* entry);
void graph_func_entry_measure(GraphFuncListEntry* entry, int plain);
// The y of the row that holds the text's baseline when laid out from top_y.
int graph_func_text_baseline(const uint8_t* text, int top_y);
void graph_func_entry_draw(const GraphFuncListEntry* entry, int highlight);
void graph_func_list_draw_2d(const GraphFuncListEntry* entry, int with_cursor);
void graph_func_entry_redraw(const GraphFuncListEntry* entry);
void graph_func_list_redraw_title();
// Corrects the top y of the cursor entry.
void graph_func_list_scroll(GraphFuncListEntry* entry, int* y);
// A move of the cursor entry (UP, DOWN, the advance code, 7, 8, page up and
// down); the caller then scrolls and redraws.
void graph_func_list_move_2d(uint32_t key, int no_wrap, GraphFuncListEntry* entry, int* y);
// Keeps the edit cursor (its y c) visible: 1 when y changed.
int graph_func_list_follow_cursor(int* y, int height, int c);
// Copies the entry's text into the clipboard ("Memory ERROR" on failure).
void graph_func_entry_copy_clip(const GraphFuncListEntry* entry);
// Edits the cursor entry: kFuncAdvance after a store, -2 EXIT, -1 QUIT, -6
// a refused start key.
int graph_func_edit_2d(GraphFuncListEntry* entry, uint32_t key, int token_flag);
