// The graph settings as operands: V-Window values of the main and the right
// window, the Dyna range and the table range.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/expr/assign/assign_services.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"

namespace {
int answer(TupleValue* value, const uint8_t* real) {
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, real, 12);
  return 1;
}

// Value index in the window record of a window token's second byte (-1 none).
int window_entry(uint8_t second, bool right, uint16_t code) {
  if (code == 0xF921) return right ? -1 : 3;
  if (code == 0xF922) return right ? 10 : -1;
  if ((code >> 8) != 0x7F || (second >= 0x10) != right) return -1;
  static const int kEntry[11] = {0, 1, 2, -1, 4, 5, 6, -1, 7, 8, 9};
  const uint8_t low = second & 0x0F;
  return second <= 0x1A && low <= 0x0A ? kEntry[low] : -1;
}

int window_var(TupleValue* value, const Token* token, bool right) {
  const int entry = window_entry(token->second, right, tok_code(token));
  if (entry < 0) return expr_worker_fail(value, ERR_SYSTEM);
  // A missing window is made from its preset, the right one as the main one.
  uint8_t real[12];
  if (g_expr_graph.vwin_read_value(right ? "VWINR" : "VWIN", real, entry, right ? 0 : 1) != 0)
    return expr_worker_fail(value, ERR_NO_DATA);
  return answer(value, real);
}
}  // namespace

int expr_vwin_var(TupleValue* value, Token* token) { return window_var(value, token, false); }
int expr_vwinr_var(TupleValue* value, Token* token) { return window_var(value, token, true); }

int expr_dyna_var(TupleValue* value, Token* token) {
  const uint16_t code = tok_code(token);
  if (code < 0x7F0D || code > 0x7F0F) return expr_worker_fail(value, ERR_SYSTEM);
  uint8_t record[44];
  if (var_dyna_read(record) != 0) {
    if (var_dyna_write_default() != 0) return expr_worker_fail(value, ERR_MEMORY);
    if (var_dyna_read(record) != 0) return expr_worker_fail(value, ERR_SYSTEM);
  }
  return answer(value, record + 12 * (code - 0x7F0D));
}

int expr_table_range_var(TupleValue* value, Token* token) {
  const uint16_t code = tok_code(token);
  if (code < 0x7F91 || code > 0x7F93) return expr_worker_fail(value, ERR_SYSTEM);
  uint8_t range[3][12];
  if (g_assign_graph.table_range_read(range[0], range[1], range[2]) != 0) {
    if (var_table_range_default() != 0) return expr_worker_fail(value, ERR_MEMORY);
    if (g_assign_graph.table_range_read(range[0], range[1], range[2]) != 0) return expr_worker_fail(value, ERR_SYSTEM);
  }
  return answer(value, range[code - 0x7F91]);
}
