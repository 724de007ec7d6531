// The Tangent or Normal line drawn for good: through the graph engine with
// a one-entry table whose values come from the line's evaluator, or as a
// vertical segment.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "firmware/storage/letters/letters.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
using namespace plot_real;
constexpr uint32_t kTangentPhase = 356, kNormalPhase = 357;
constexpr uint32_t kLineType = 0x1100;  // a function of X from a built-in evaluator
constexpr uint8_t kPlotBit = 0x40;
// The letters a drawing pass may change.
constexpr uint8_t kLetters[] = {'X', 'Y', 0xCE, 'T', 0xCD};

// A phase code maps to itself, and whatever is not Tangent counts as Normal, so callers must pass
// one of these two commands.
uint32_t phase(uint32_t command) {
  return command == KEY_SKETCH_TANGENT || command == kTangentPhase ? kTangentPhase : kNormalPhase;
}

// The vertical line through x: into the drawing layer and onto the screen.
void vertical(GraphScreen* s, const BcdReal& x) {
  int32_t column = 0;
  // A coordinate that does not convert to a column draws nothing and reports nothing;
  // gsolv_draw_tangent still returns 0.
  if (graph_x_to_col(&x, &s->plot_window, &column, s->flags) != 0) return;
  graph_draw_segment(graph_screen_layer(s), column, 3, column, 189, s->line_style, s->flags & 0xC0, s->colour);
}

int draw_line(GraphScreen* s) {
  // Two entries are allocated and zeroed but the first alone is filled, so an all-zero entry
  // follows the line's.
  auto* table = static_cast<GraphFuncTableEntry*>(host_heap_alloc(2 * sizeof(GraphFuncTableEntry)));
  if (!table) return ERR_MEMORY;
  std::memset(table, 0, 2 * sizeof(GraphFuncTableEntry));
  table[0].expression = kGraphBuiltinSketch;
  table[0].number = -1;
  table[0].type = kLineType;
  table[0].style = s->line_style ? s->line_style : 2;
  table[0].colour = s->colour;
  uint8_t letters[sizeof kLetters][24];
  for (size_t i = 0; i < sizeof kLetters; ++i) var_get_letter_raw(kLetters[i], letters[i]);
  const uint32_t own = s->function_table;
  const uint8_t arrangement = s->arrangement;
  s->function_table = hnd_from_ptr(table);
  s->arrangement = static_cast<uint8_t>(s->arrangement & ~kPlotBit);
  // The result is kept rather than returned at once, so that the restoring below also runs after a
  // failure. The screen gets its own table handle back before the entries are freed, so it is not
  // left pointing at freed memory.
  const int code = graph_draw_run(s);
  s->arrangement = arrangement;
  s->function_table = own;
  for (size_t i = 0; i < sizeof kLetters; ++i) var_store_letter(kLetters[i], letters[i]);
  host_heap_free(table);
  return code;
}
}  // namespace

void gsolv_line_eval(const BcdReal* x, CalcValue* result, GraphScreen* s, GraphFuncTableEntry*) {
  std::memset(result->b, 0, sizeof result->b);
  // Slope 2 and intercept -3 give 2 * 5 - 3 = 7 at x = 5.
  const R y = op(op(s->zoom[0], kMul, *x), kAdd, s->zoom[1]);
  std::memcpy(result->b, y.bytes, sizeof y.bytes);
}

int gsolv_draw_tangent(uint32_t* command, const BcdReal* slope, const BcdReal* x, const BcdReal* y, GraphScreen* s) {
  R m;
  if (!gsolv_line_slope(*command, slope, &m)) {
    R mark = {};
    // The error mark in the slope's place tells a vertical line from a sloped one, and the second
    // real then holds X. gscr_line_equation_text reads its slope and intercept the same way.
    mark.bytes[0] = 0xF0, mark.bytes[1] = 0x03;
    s->zoom[0] = mark, s->zoom[1] = *x;
    graph_refresh_screen(s);
    vertical(s, *x);
    graph_refresh_screen(s);
    *command = phase(*command);
    return 0;
  }
  const R c = op(*y, kSub, op(m, kMul, *x));
  // An error leaves the zoom reals and *command untouched but still returns 0, so 0 alone does not
  // prove that a line was drawn.
  if (is_error(m) || is_error(c)) return 0;
  s->zoom[0] = m, s->zoom[1] = c;
  graph_refresh_screen(s);
  const int code = draw_line(s);
  graph_refresh_screen(s);
  if (code) {
    gscr_clear_state_items();
    return code;
  }
  *command = phase(*command);
  return 0;
}
