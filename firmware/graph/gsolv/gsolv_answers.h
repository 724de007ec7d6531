#pragma once
// The analyses of G-Solv on the graph screen: ROOT (30240), MAX (30241),
// MIN (30242), Y-ICEPT (30243), INTSECT (30244) and X-CAL (30246). The graph
// (two for INTSECT) is chosen, the answers over the window are found, and
// the trace shows the first; LEFT and RIGHT go from answer to answer.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/gsolv/gsolv_search.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

constexpr int kGsolvMaxAnswers = 64;

// The analysis running: its command, what it searched and the answers
// (X, or theta on an r= graph), ascending.
struct GsolvAnswers {
  uint32_t command;
  GsolvTarget target;
  int count;
  BcdReal points[kGsolvMaxAnswers];
};
extern GsolvAnswers g_gsolv_answers;

bool gsolv_is_analysis(uint32_t command);

// The answers of the command on the target into g_gsolv_answers: their
// number, or minus the stopping code of an evaluation.
int gsolv_find_answers(uint32_t command, const GsolvTarget& target);

// From x among points[0..count) (ascending): the first on the screen
// (direction 0; the largest when the axis runs backwards), the next above
// (1) or below (-1). False when there is none to go to.
bool gsolv_points_step(const BcdReal* points, int count, const BcdReal& x, int direction, bool reversed, BcdReal* out);

// The whole command: the result of the graph choice or the trace; -2 after
// " Not Found" or an error box; -6 when no graph can be chosen.
int gsolv_analysis_entry(GraphScreen* screen, uint32_t command, GraphCursorDesc* description);
