#pragma once
// The stores of the statistical graph FORMAT editors while Color Link is
// off: the per-element DCLIST items of a slot and the colour fields of its
// extended record. Nothing here shows a box; the answers are 0, 1 for a
// break, 4 for a failed read or write, or the code of an item that could
// not be made (48 no room, 22 another failure).
#include <cstdint>
#include <functional>

#include "firmware/statgraph/format/sgraph_colour_fields.h"

constexpr uint8_t kFmtDclistCode = 252;  // list-file code of the DCLIST items
constexpr int kFmtBreak = 1;
constexpr int kFmtUnreadable = 4;
constexpr uint8_t kNoFormatItem = 0xFF;  // no second item

// DCLIST numbers of slot s (0-4).
inline uint8_t sgraph_dclist_marks(int s) { return static_cast<uint8_t>(s - 1); }  // Scatter, xyLine
inline uint8_t sgraph_dclist_lines(int s) { return static_cast<uint8_t>(s + 2); }  // xyLine segments
inline uint8_t sgraph_dclist_npplot(int s) { return static_cast<uint8_t>(s + 5); }
inline uint8_t sgraph_dclist_broken(int s) { return static_cast<uint8_t>(s + 8); }
inline uint8_t sgraph_dclist_hist_area(int s) { return static_cast<uint8_t>(s + 14); }
inline uint8_t sgraph_dclist_hist_paint(int s) { return static_cast<uint8_t>(s + 17); }
inline uint8_t sgraph_dclist_hist_border(int s) { return static_cast<uint8_t>(s + 20); }
inline uint8_t sgraph_dclist_hist_clear(int s) { return static_cast<uint8_t>(s + 23); }
inline uint8_t sgraph_dclist_pie_area(int s) { return static_cast<uint8_t>(s + 62); }
inline uint8_t sgraph_dclist_pie_paint(int s) { return static_cast<uint8_t>(s + 65); }
// Bar series n (1-3): area, paint, border, Clear flag.
inline uint8_t sgraph_dclist_bar(int n, int k) { return static_cast<uint8_t>(12 * (n - 1) + 27 + 3 * k); }

// Entries 1..n of a colour item (code kFmtDclistCode: DCLIST `number`, else
// the "C" companion of list (code, number)) take colour(i). A missing
// DCLIST is made with n entries, a missing companion with its list's
// count; nothing is written past the item's end.
int sgraph_fill_colours(uint8_t code, uint8_t number, uint32_t n, const std::function<uint8_t(uint32_t)>& colour);

// The number of elements a slot's graph colours: Scatter and xyLine the
// points of STAT(10s+5), NPPlot its X list, Hist and Broken the bars of
// STAT(10s+1), Pie its data list.
uint32_t sgraph_format_elements(int slot, const uint8_t* cond, const uint8_t* ex);

// The common entry of DCLIST `number` over 1..n: `mixed` when they differ
// (or one cannot be read), the graph colour when the item is missing.
uint8_t sgraph_dclist_current(uint8_t number, uint32_t n, uint8_t mixed, uint8_t missing);

// Marks of NPPlot (DCLIST s+5) or Scatter/xyLine (DCLIST s-1, and s+2 for
// xyLine): a colour, or Auto with the five-colour sequence; byte 17 set.
int sgraph_store_marks(SgraphColourFields f, uint8_t number, uint8_t also, uint32_t n, uint8_t colour);
// Broken graph: DCLIST s+8 over the bars of STAT(10s+1); Auto advances
// after each bar above 0 and after a 0 bar (not the last) whose class holds
// X data; a last bar of 0 takes the colour of the one before it.
int sgraph_store_broken(SgraphColourFields f, int slot, uint8_t xlist, uint8_t colour);

struct SgraphAreaChoice {
  uint8_t area;    // colour, 252 left mixed, 253 Auto
  uint8_t paint;   // 0/1, 252 mixed
  uint8_t border;  // colour, 252 left mixed, 254 Clear
};
// Histogram over the n bars of STAT(10s+1); Auto advances past bars of
// height above 0 only.
int sgraph_store_hist(SgraphColourFields f, int slot, const SgraphAreaChoice& c);
SgraphAreaChoice sgraph_hist_current(SgraphColourFields f, int slot);
// Pie chart over n sectors (DCLIST s+62, s+65 and the record).
int sgraph_store_pie(SgraphColourFields f, int slot, uint32_t n, const SgraphAreaChoice& c);
SgraphAreaChoice sgraph_pie_current(SgraphColourFields f, int slot, uint32_t n);
// Bar series n over `bars` bars (DCLIST 12(n-1)+27/30/33/36, bytes
// 20+2n..22+2n). A border left at 252 writes nothing.
int sgraph_store_bar(SgraphColourFields f, int series, uint32_t bars, const SgraphAreaChoice& c);
SgraphAreaChoice sgraph_bar_current(SgraphColourFields f, int series, uint32_t bars);

// Med-Box: box, whisker, outlier, inside (253 Auto), paint.
struct SgraphBoxChoice {
  uint8_t box, whisker, outlier, inside, paint;
};
void sgraph_store_box(SgraphColourFields f, const SgraphBoxChoice& c);
SgraphBoxChoice sgraph_box_current(SgraphColourFields f);
