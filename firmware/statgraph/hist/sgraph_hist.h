#pragma once
// Histograms (type 4) and broken lines (type 8) over classes of equal
// width: class k covers S + (k-1) W <= x < S + k W. STAT(10s) holds the
// classes' left edges, STAT(10s+1) their frequencies; with Color Link on
// their companions hold the common colours of the classes' data and
// frequency cells.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// At most this many classes; one more is "Invalid Setting" (69).
constexpr uint32_t kMaxClasses = 126;

// 0; 1 on break; 4 a list that cannot be made or written; 69 more than 126
// classes; 77 no data; or the code of a failed sum or edge. On failure the
// slot's lists are deleted.
int sgraph_prepare_bins(int slot, const uint8_t* cond, const uint8_t* extended, const BcdReal& start,
                        const BcdReal& width);
// Appends empty classes until the last one reaches `right`: 0, 1 on
// break, or an error code.
int sgraph_extend_bins(int slot, const BcdReal& right, const BcdReal& width);

int sgraph_plot_histogram(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_plot_broken(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);

// One bar: its two columns, the count row and the base row, each with the
// clamped conversion's flags.
struct SgraphBar {
  int32_t left, right, count, base;
  uint16_t left_flags, right_flags, count_flags, base_flags;
  int style;  // 0 solid, 1 every other pixel, 2 blocks of 2 x 2 with white
  uint8_t area, border;
  bool no_border;
};
// The histogram's bar: filled up to the row next to the base; its bottom
// edge only with SETUP byte 29 set.
void sgraph_draw_hist_bar(const SgraphBar& bar, GraphScreen* screen);
// The Bar graph's: filled from edge to edge, every edge drawn.
void sgraph_draw_bar_rect(const SgraphBar& bar, GraphScreen* screen);
// One edge of a bar; nothing with the no-border flag.
void sgraph_draw_bar_edge(int32_t c1, int32_t r1, int32_t c2, int32_t r2, uint8_t colour, bool no_border,
                          GraphScreen* screen);
