#pragma once
// Counting the graphs of the table of functions to draw: list-valued
// expressions give one graph per element, substitution lists one per
// value, at most 255 in all. Counting parses each expression's tail, a
// domain "[start,end]" or a substitution list "[A=v1,v2,...]", and gives the
// entries the start states the drawers and the shading read. Results are 0
// or an error code: 2 Syntax, 4 Memory (more than 255 graphs), 7 Stack, 9
// Dimension, 76 a domain that ends before it starts, 77 No Data, 78
// Improper Number of Elements, or the code of a failing bound or value.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/number/value/calc_value.h"

constexpr int kGraphMaxGraphs = 255;
constexpr int kGraphScanMaxDepth = 26;

// Domain state bits (byte 1 of the cell-and-tail field of GFT_DOMAIN entries).
enum GraphDomainBits : uint8_t {
  GDOM_START_INSIDE = 0x01,
  GDOM_START_BEFORE = 0x02,    // start before the low edge, end inside
  GDOM_OUTSIDE = 0x04,         // wholly outside the visible range
  GDOM_COVERS = 0x08,          // start before and end beyond the visible range
  GDOM_REVERSED = 0x10,        // end before start (refused with 76)
  GDOM_POINT = 0x20,           // start equals end
  GDOM_PITCH_NEGATIVE = 0x40,  // parametric or polar with a negative pitch
  GDOM_END_INSIDE = 0x80,      // with 0x01: the end lies inside too
};

// Start states of an X range (byte 0 of the cell-and-tail field of
// GFT_INTEGRAL entries).
enum GraphRangeState : uint8_t {
  GRANGE_WAITING = 1,  // waiting for a bound
  GRANGE_SHADING = 2,  // shading until a bound
  GRANGE_NOTHING = 4,  // nothing to shade
  GRANGE_ALL = 8,      // every column shaded
};

// The bounds of a domain whose ends are omitted.
constexpr const char* kGraphDomainLow = "-9.99999999999999e99";
constexpr const char* kGraphDomainHigh = "9.99999999999999e99";

// Counts the graphs of the screen's table into *count and sets the entries'
// list, domain and substitution bits.
int graph_count_graphs(GraphScreen* screen, int* count);

// Scans an expression token by token up to its end or a stop token (a ','
// outside brackets and lists, an unmatched ')', and ':' or a line break in
// program text), leaving *text behind the stop token (on the terminator at
// the end), and reports the element count of its list-valued parts (0 when
// it has none). Never reads past the terminator.
int graph_scan_func_expr(uint32_t* elements, const uint8_t** text);

// The tail behind the scanned expression of entry `index`; *total grows by
// the extra graphs of a substitution list.
int graph_tail_parse(GraphScreen* screen, int index, const uint8_t* tail, int* total);
int graph_subst_parse(GraphScreen* screen, int index, const uint8_t* values, int* total);
int graph_domain_parse(GraphScreen* screen, int index, const uint8_t* bounds);
// Records a parsed domain: the entry's bits, then the T range narrowed
// (parametric and polar) or the domain placed against the window.
int graph_domain_set(GraphScreen* screen, GraphFuncTableEntry* entry, const BcdReal& start, const BcdReal& end);
void graph_domain_narrow_t(GraphScreen* screen, const BcdReal& start, const BcdReal& end);
void graph_domain_place(const GraphScreen* screen, GraphFuncTableEntry* entry, const BcdReal& start,
                        const BcdReal& end);

// A domain bound or substitution value from the text: evaluated first as a
// function of X, then again as a bracket value; true when both succeed
// (the second result in *result, the text behind it in *text).
bool graph_eval_bound(CalcValue* result, const uint8_t** text);

// The start state of the X range of entry `index` (type GFT_INTEGRAL), by
// the range kind and the window, into byte 0 of its cell-and-tail field.
void graph_range_place(GraphScreen* screen, int index);
