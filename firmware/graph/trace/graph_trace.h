#pragma once
// Trace: the cursor runs along one drawn graph (Y=, X=, parametric and r=,
// sequences) with its coordinates and slopes shown, jumps to a typed
// coordinate, scrolls the window at the edges of a Y= trace and hands the
// point to the command that asked for it (TRACE, the integral's limits,
// Tangent and Normal, the table-building trace, the statistical pick).
// Results are the graph loops' codes (firmware/graph/sketch/graph_sketch.h)
// or a function-key code of 30200 or more.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// Command codes the trace loops take besides TRACE, Tangent and Normal.
enum GscrTraceCommand : uint32_t {
  GTRACE_LOWER_LIMIT = 302,
  GTRACE_ADD_TABLE = 303,
  GTRACE_UPPER_LIMIT = 346,
  GTRACE_STAT_PICK = 369,
  GTRACE_LOWER_INPUT = 380,
  GTRACE_UPPER_INPUT = 381,
};

// The point handed from one loop to the next when UP or DOWN reaches a
// graph of another kind.
struct GscrTracePoint {
  BcdReal x, y, t;
};

// Picks the trace loop by the kind of the first eligible graph and runs
// loops until one ends other than by a change of graph kind; -6 when no
// graph is eligible.
int gscr_trace_dispatch(GraphScreen* screen, uint32_t command, GraphCursorDesc* description);
// One trace loop; *index and *sub (the list element, from 1) name the graph
// and are written back when the loop ends with 0 on a graph of another kind.
int gscr_trace_y(GraphScreen* screen, int* index, int* sub, uint32_t command, GraphCursorDesc* description,
                 GscrTracePoint* point);
int gscr_trace_x(GraphScreen* screen, int* index, int* sub, uint32_t command, GraphCursorDesc* description,
                 GscrTracePoint* point);
int gscr_trace_param(GraphScreen* screen, int* index, int* sub, uint32_t command, GraphCursorDesc* description,
                     GscrTracePoint* point);
int gscr_trace_seq(GraphScreen* screen, int* index, int* sub, uint32_t command, GraphCursorDesc* description,
                   GscrTracePoint* point);

// 1 when a Y= trace may scroll the window: one full-width graph, neither the upper
// limit nor the statistical pick, not Picture Plot, and every entry a Y=
// function drawn from its expression.
int gscr_all_functions_of_x(const GraphScreen* screen, uint32_t command);
// Erases nothing itself: shows the error box of the code (95: the
// Examination-mode guard), clears the state items; -2.
int gscr_trace_fail(int code);
// The value-input popup of the trace: the typed coordinate (or limit, or
// sequence row as an error-kind marker) into *value. 0 taken, -2 left, -6
// no input here.
int gscr_trace_value_input(GraphScreen* screen, int index, uint32_t typed_key, uint32_t command, BcdReal* value);
// The input's check of a typed value: 0 with the value to take (a sequence
// gives its table row as the code of an error-kind marker), or the error
// code that refuses it (16, 64).
int gscr_trace_input_check(GraphScreen* screen, int index, uint32_t command, const BcdReal* value, BcdReal* out);
// EXE of the table-building trace: a row added to the screen's table
// matrix (none at 999 rows; "Memory ERROR" when it cannot grow) and filled
// from the trace value, the table's view put on it. 0, or -11 after an
// error box.
int gscr_trace_add_table_row(GraphScreen* screen, const BcdReal* value);
// 0 when the value lies inside entry `index`'s own range and the window
// (X for Y= entries, Y for the others), else 0x3000.
uint16_t gscr_point_in_window(const GraphScreen* screen, const BcdReal* value, int index);
// Parametric step index of T: Intg((T - Tstart) / Tpitch + 0.5); error 16
// outside -32768..32767 (0 otherwise).
int gscr_param_step_index(const GraphScreen* screen, int index, const BcdReal* t, int16_t* out);
// The parameter range of entry `index` and, with t given, t clamped into it.
void gscr_param_clamp_t(const GraphScreen* screen, BcdReal* t, BcdReal* start, BcdReal* end, int index);
// An own range's clamp of x (Y= entries) or y (X= entries) and its pixel;
// -1 for an entry without one, else 0.
int gscr_clamp_own_range_x(BcdReal* x, int32_t* column, const GraphScreen* screen, int index);
int gscr_clamp_own_range_y(BcdReal* y, int32_t* row, const GraphScreen* screen, int index);
// Values of row n of the screen's table matrix for graph k (from 0) into
// the record: T or theta (stored into its letter), r and the slopes by the
// graph's kind and the "Derivative" setting (error values are not stored).
struct GscrTraceRecord;
void gscr_table_point_values(uint32_t row, int k, GraphScreen* screen, GscrTraceRecord* trace);
