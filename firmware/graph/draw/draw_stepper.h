#pragma once
// The stepping drawer of Y= graphs (by column) and X= graphs (by row), one
// graph at a time or side by side with others: first() at the start,
// next() at every later step.
#include <cstdint>

#include "firmware/graph/draw/draw_internal.h"

// What tells the two kinds and the two drawings apart.
struct GraphStepping {
  int32_t start, end, step;  // step is negative for rows
  bool by_column;
  int (*point)(GraphDrawing*, int32_t, GraphPointRec*);
  void (*join)(GraphScreen*, int, int, int, int);
  uint16_t undefined;
  bool high_speed;  // steps whose strict flags change are refined
  int refined;      // the columns (rows) a refined step recomputes
  bool ended(int32_t at) const { return step > 0 ? at >= end : at <= end; }
};

// The columns of a Y= graph and the rows of an X= graph in the sequential
// drawing of an entry.
GraphStepping graph_y_stepping(const GraphScreen* s, const GraphFuncTableEntry* e);
GraphStepping graph_x_stepping(const GraphScreen* s);

struct GraphStepper {
  GraphDrawing d;
  GraphStepping how;

  int first(int32_t at);
  int next(int32_t at);

 private:
  GraphPointRec& cur() { return d.rec[kGraphRecCurrent]; }
  GraphPointRec& prev() { return d.rec[d.slot]; }
  void shade(int32_t at, const GraphPointRec& p);
  void track(const GraphPointRec& p);
  int record(const GraphPointRec& p);
  int plot_dot(const GraphPointRec& p);
  int join(int step, bool strict);
  int refine(int32_t at);
};
