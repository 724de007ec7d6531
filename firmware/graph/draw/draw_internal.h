#pragma once
// Shared by the drawers: one graph being drawn and the recording of its
// points.
#include <cstdint>

#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/layer/graph_layer.h"

struct GraphDrawing {
  GraphScreen* screen;
  GraphFuncTableEntry* entry;
  int index;
  int graph;
  int colour;
  uint8_t* layer;
  GraphPointRec* rec;
  bool recording;
  bool broken;  // a break is recorded before the next point
  // Where the points go: the entry's list in the pool (capacity 0), or a
  // share of the pool of `capacity` records for graphs drawn side by side.
  GraphPointList* list;
  uint32_t capacity;
  // The record that holds this graph's previous point.
  int slot;
  // The world point of the last defined evaluation of a Y= or X= graph, for
  // the auto-window pass (the pixels clamp it to the window).
  BcdReal x, y;
};

// Sets up the drawing of graph `graph` of entry `index`: false when the
// table or the point records are missing. The point list is emptied for
// graph 1 (and below) and given a new piece for a later one: *code is 0
// or 4.
bool graph_drawing_begin(GraphDrawing* d, GraphScreen* screen, int index, int graph, int colour, int* code);
// Records a drawn point (after a pending break): 0 or 4.
int graph_drawing_record(GraphDrawing* d, int32_t column, int32_t row);
// The graph breaks here: the next recorded point starts a new piece.
inline void graph_drawing_break(GraphDrawing* d) { d->broken = true; }

// The colour of graph `graph` (from 1) of an entry: its own, or for a
// list-valued entry the list colour cycle's.
int graph_entry_colour(const GraphFuncTableEntry& entry, int graph);
// The number of graphs of an entry: its elements or values when it is
// list-valued, else 1.
int graph_entry_graphs(const GraphFuncTableEntry& entry);

// Point i (from 1) of a table plot, drawn and joined to the point in the
// drawing's slot: 0 or a stopping code. Before every point after the first
// the plot drops typed keys and steps the busy indicator
// (graph_table_plot_pause), true after a break.
int graph_table_plot_point(GraphDrawing* d, uint32_t i);
bool graph_table_plot_pause();
// The whole pitches from `from` to `to` (Int of the quotient) into
// *steps, *negative when the quotient is below 0; false when it is 32,767
// or more of either sign or gives no number.
bool graph_param_steps(const BcdReal& from, const BcdReal& to, const BcdReal& pitch, int32_t* steps, bool* negative);
// A point of a parametric or polar graph at t, drawn and joined to the
// point in the drawing's slot: 0 or a stopping code.
int graph_param_point(GraphDrawing* d, const BcdReal& t);
// A point taken as undefined without evaluating (0x3000): nothing drawn,
// the graph breaks there.
void graph_drawing_undefined(GraphDrawing* d);

// Whether the Plot draw type puts dots instead of lines for this entry.
bool graph_drawing_plots(const GraphDrawing* d);
// Whether the readout or area flags ask for the auto-window pass.
inline bool graph_auto_pass(const GraphScreen* s) { return s->flags & GSCR_AUTO_PASS; }
