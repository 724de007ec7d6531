#pragma once
// The trace over the statistical graphs (key 30210 of the graph screen):
// a cursor on one element of a drawn graph, its name and values at the
// edges of the graph area, LEFT/RIGHT through the elements, UP/DOWN from
// graph to graph, the colour of the traced element changed in place
// (FORMAT), and X, Y and F holding the traced values. Firmware thread
// only; the trace never nests.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// What the trace keeps for its life.
struct SgraphTraceState {
  int slot;          // 0-3
  uint32_t index;    // 1-based element of a discrete graph
  int32_t column;    // pixel column of a curve type
  BcdReal x;         // world x of the traced point
  uint32_t pie_row;  // selected row of a Pie chart's value list
  uint32_t pie_first;
  int series;             // Bar graph data series 1-3
  uint32_t cursor_state;  // kTraceCursorHidden or 0
};
constexpr uint32_t kTraceCursorHidden = 0x3000;
// What a step of the trace answers to go on (no answer of the trace).
constexpr int kTraceGoOn = 1;

// Answers for the graph screen: -21 EXIT, -22 QUIT, -23 the toggle key,
// -12 EXE from Rov-Uvudov or a program, -27 after V-Window or SET UP, -30
// ended by itself, 31062 AC/ON, 102 rebuild the screen, a key code to run
// next, or 0 after an error box.
int sgraph_trace(GraphScreen* screen, uint8_t* conds, uint8_t* extended);
// One graph's trace; also -24 / -25 for the previous / next graph.
int sgraph_trace_loop(GraphScreen* screen, uint8_t* conds, uint8_t* extended, SgraphTraceState* state, uint32_t count);

// The name and values of the traced element (point the traced position).
void sgraph_trace_show(GraphScreen* screen, const SgraphTraceState& state, const uint8_t* conds,
                       const uint8_t* extended, const BcdReal& x, const BcdReal& y);
// The value lines at y 174 of the graph area: "X=" at x 0 and "Y=" at 192
// (first_name / second_name replace them, as "T="), each in its colour.
void sgraph_trace_show_xy(const BcdReal& x, const BcdReal& y, int colour,
                          const char* first_name = "X=", const char* second_name = "Y=");
void sgraph_trace_show_xy_coloured(const BcdReal& x, const BcdReal& y, int x_colour, int y_colour, int colour);
// Class x and frequency f (messages "X=" and "f=").
void sgraph_trace_show_class(const BcdReal& x, const BcdReal& f, int colour);
// A box point: its name (message), "=" at x 60, the value in six
// characters at x 72.
void sgraph_trace_show_box(int name_message, const BcdReal& x, int colour);
// A message at the top left of the graph area with the number appended
// when it is 0 or more.
void sgraph_draw_name(int message, int number, int colour);
// Picture Plot's time layout while it runs (0 elsewhere): 1 or 2 split the
// graph area in halves.
uint16_t sgraph_trace_pplot_layout();
bool sgraph_trace_in_pplot();
// Clears the value band, the bottom 24 rows of the graph area.
void sgraph_trace_clear_band();
// A Pie chart's value list from row `first` with the row `selected` (0
// none) white on black, its swatches, over an emptied list side of the
// graph layers; then the graph screen is refreshed.
void sgraph_trace_pie_list(GraphScreen* screen, const uint8_t* extended, int slot, uint32_t first, uint32_t selected);

// The colour of the traced element as the value lines show it.
int sgraph_trace_element_colour(const SgraphTraceState& state, const uint8_t* conds, const uint8_t* extended);
// FORMAT during the trace: the colour of the traced element chosen and
// written. kTraceGoOn, or an answer that ends the trace (0 after an
// error box, 102 after a failed redraw).
int sgraph_trace_format(GraphScreen* screen, uint8_t* conds, uint8_t* extended, SgraphTraceState* state);
