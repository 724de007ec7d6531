// The recursion settings and terms as operands. The terms an, an+1, n, bn,
// bn+1, cn, cn+1 have a value only inside a recursion formula (evaluation
// flag bit 11, set by graphing).
#include "expr_operand_workers.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kRecursionFormula = 1u << 11;

bool is_term(uint16_t code) {
  return code == 0x7FA0 || code == 0x7FA1 || code == 0x7FA3 || code == 0x7FA7 || code == 0x7FA8 || code == 0xF912 ||
         code == 0xF913;
}
bool is_setting(uint16_t code) {
  return code == 0x7F95 || code == 0x7F96 || (code >= 0x7FA4 && code <= 0x7FA6) || (code >= 0x7FAA && code <= 0x7FAE) ||
         (code >= 0xF915 && code <= 0xF918);
}
}  // namespace

int expr_recursion_var(TupleValue* value, Token* token, uint32_t flags) {
  const uint16_t code = tok_code(token);
  if (is_term(code)) {
    if (!(flags & kRecursionFormula)) return expr_worker_fail(value, ERR_SYNTAX);
  } else if (!is_setting(code)) {
    return expr_worker_fail(value, ERR_SYSTEM);
  }
  CalcValue v = {};
  const int c = g_expr_graph.recursion_value(code, &v);
  if (c) return expr_worker_fail(value, static_cast<uint8_t>(c));
  for (int k = 0; k < 24; ++k) value->b[k] = v.b[k];
  return 1;
}
