#pragma once
// The state of one run of a trace loop and the four movers that tell the
// loops apart, shared by the trace's files. It lives in the loop's frame.
#include <climits>
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/trace/trace_readout.h"
#include "firmware/graph/trace/trace_record.h"

constexpr int kTraceGoOn = INT_MIN;  // a key handled, the loop goes on

struct TraceLoop;
struct TraceMover {
  uint32_t kind_bit;  // the type bit of the entries this loop traces
  // The start point: kTraceGoOn, or a result.
  int (*start)(TraceLoop* l);
  // LEFT or RIGHT (and their SHIFT forms) by `step` pixels: kTraceGoOn or a result.
  int (*move)(TraceLoop* l, uint32_t key, int step);
  // The point of the current coordinate evaluated and placed: 0 or a stopping code.
  int (*locate)(TraceLoop* l);
  // The point into the letters with its slopes: 0 or a stopping code.
  int (*store)(TraceLoop* l);
  // A value typed in the input popup: kTraceGoOn or a result.
  int (*jump)(TraceLoop* l, const BcdReal& value);
  // EXE: kTraceGoOn or a result.
  int (*exe)(TraceLoop* l);
};

struct TraceLoop {
  GraphScreen* s;
  GraphCursorDesc* desc;
  const TraceMover* m;
  uint32_t command;
  int index, sub;
  GraphCursor cursor;  // column and row in the graph area; out nonzero: off the area
  int32_t right;       // 381, or 189 half width
  int32_t x_shift;     // 192 in the right half
  BcdReal x, y, t, r;
  int32_t n;             // parameter step or sequence term
  int32_t lower_column;  // where the lower limit was taken, -1 none
  BcdReal pick_start;    // X1 when the statistical pick started
  bool swapped;          // the axis of travel runs backwards
  GscrTraceRecord rec;
  GscrTracePoint* point;
  bool started;  // UP and DOWN keep the point's coordinate
  // The undo key's state: 0 nothing kept, 1 a point kept by EXE, 2 taken back.
  uint8_t keep_state;
  bool untitled;  // an analysis shows a typed point, which is none of its answers
};

GraphFuncTableEntry* trace_entry(const TraceLoop* l);
bool trace_readout_on(const TraceLoop* l);
bool trace_is_tangent(const TraceLoop* l);
// The loop's skeleton with its mover.
int trace_run(GraphScreen* screen, int* index, int* sub, uint32_t command, GraphCursorDesc* description,
              GscrTracePoint* point, const TraceMover* mover);
// The redraw after a key and the readout of the point.
void trace_redraw(TraceLoop* l);
void trace_show_readout(TraceLoop* l);
// The column of x in the graph area; out-of-area flags.
uint16_t trace_place(TraceLoop* l);
// The moving and the lower-limit mark lines of the integral phases.
void trace_mark_line(const TraceLoop* l, int32_t column, int style, int colour);
// EXE keeps the point where the screen allows it: kTraceGoOn, or -2 when
// it could not be kept.
int trace_keep_point(TraceLoop* l);
// The undo key: takes the kept point back, or keeps it again.
void trace_undo_keep(TraceLoop* l);
// EXE of the Y= and parametric loops by command (steps 1-8).
int trace_exe_common(TraceLoop* l, bool limits, bool table_row);
// The integral's live value while the upper limit moves: kTraceGoOn, or
// -2 after a break.
int trace_integral_preview(TraceLoop* l);
// The ROOT and ISECT integrals' limit phases and the analyses go from
// point to point: no free moves, no scrolling.
bool trace_points_only(const TraceLoop* l);
// The point from the current one: the first on the screen (direction 0),
// the next to the right (1) or left (-1) along the axis; false when there
// is none.
bool trace_offered_point(const TraceLoop* l, int direction, BcdReal* to);
// X-CAL's value typed again: the answers found anew, the first into
// *first; 0, or -2 after " Not Found" or an error box.
int trace_answers_again(TraceLoop* l, const BcdReal& level, BcdReal* first);
// The value input with the loop's own check: kTraceGoOn or a result.
int trace_value_input(TraceLoop* l, uint32_t typed_key);
