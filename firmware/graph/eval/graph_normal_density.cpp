// The built-in evaluators of the graph engine.
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_builtin_slots.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "firmware/number/text/num_text.h"

namespace {
// Resolves the evaluator index of a built-in entry and computes the normal density.
// graph_builtin_evaluator serves the fixed table first and hands larger indexes to
// graph_builtin_slot.
constexpr uint16_t kExp = 12;

void normal_density_entry(const BcdReal* value, CalcValue* result, GraphScreen*, GraphFuncTableEntry*) {
  graph_normal_density(value, result);
}

// Index 0 is null, which the point evaluators report as a syntax error.
constexpr GraphBuiltinEval kEvaluators[] = {nullptr, normal_density_entry, gsolv_line_eval, gscr_circle_eval};
}  // namespace

GraphBuiltinEval graph_builtin_evaluator(uint32_t index) {
  return index < sizeof kEvaluators / sizeof kEvaluators[0] ? kEvaluators[index] : graph_builtin_slot(index);
}

void graph_normal_density(const BcdReal* x, CalcValue* result) {
  using namespace plot_real;
  // 1 / sqrt(2 pi) to the 15 digits of a stored real.
  static const R kScale = num_real_from_text("0.398942280401432");
  // The power is 0 - x * x / 2: x = 2 gives -2.
  const R power = op(zero(), kSub, op(op(*x, kMul, *x), kDiv, integer(2)));
  R e;
  num_func(kExp, &power, &e);
  const R y = op(tidy(e), kMul, kScale);
  // Clears the bytes behind the 12 that the real fills.
  std::memset(result->b, 0, sizeof result->b);
  std::memcpy(result->b, y.bytes, 12);
}
