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

// Whether the Plot draw type puts dots instead of lines for this entry.
bool graph_drawing_plots(const GraphDrawing* d);
// Whether the readout or area flags ask for the auto-window pass.
inline bool graph_auto_pass(const GraphScreen* s) { return s->flags & GSCR_AUTO_PASS; }
