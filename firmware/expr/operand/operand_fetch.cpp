// Operands by their row of the operand table: the calling kinds and the
// families that wrap the workers.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {

// The count byte is cleared too, so no derivative parts are announced beside an error. The 0 lets
// callers fail with a single return statement.
int set_error(TupleValue* v, uint8_t code) {
  val_set_error(v->b, code);
  v->b[kTupleCountByte] = 0;
  return 0;
}

bool is_ref(const TupleValue* v) {
  // Needs the count byte as the worker left it, so scalar_only asks this before it writes the
  // saved count back.
  const ValKind k = val_kind(v->b);
  return v->b[kTupleCountByte] == 0 && (k == ValKind::List || k == ValKind::Matrix);
}

// Calls the row's function by its kind; kinds 2, 6 and 9 step past the token here.
int call_kind(const OperandRow* row, TupleValue* v, TokCursor* c, Token* t, ParserState* s, uint32_t flags) {
  int r;
  // Workers of kinds 3, 4 and 10 are handed the cursor and return directly; the others that run
  // get no cursor, so they cannot move on themselves.
  switch (row->kind) {
    case 0:
    case 1:
      return set_error(v, 2);
    case 2:
      r = row->worker.k2(v, t);
      break;
    case 3:
      return row->worker.k3(v, c, t);
    case 4:
      return row->worker.k4(v, c, t, s);
    case 6:
      r = row->worker.k6(v);
      break;
    case 9:
      r = row->worker.k9(v, t, flags);
      break;
    case 10:
      return row->worker.k10(v, c, t, s, flags);
    default:
      return set_error(v, 23);
  }
  // Also reached when the worker failed. A token whose lead is 0 is not stepped past.
  if (t->lead != 0) tok_next(c, t);
  return r;
}

// Family C: a list, matrix or complex result cannot be differentiated.
int scalar_only(TupleValue* v, uint8_t count, int r) {
  // With no derivatives asked for, lists, matrices and complex results pass unchanged.
  if (count == 0) return r;
  if (count > 2) return set_error(v, 2);
  // The temporary is freed while the tuple still refers to it; set_error then overwrites that
  // reference.
  if (is_ref(v)) {
    val_free_temp(tuple_calc(v));
    return set_error(v, 62);
  }
  if (val_is_complex(v->b)) return set_error(v, 67);
  v->b[kTupleCountByte] = count;
  tuple_zero_derivatives(v);
  return r;
}

// Y and T are refused while the graph engine evaluates with another free variable.
bool graph_gate_closed(const Token* t) {
  // Context 0 means no restriction. With context 0x02, Y passes (0x02 & 0x02) and T is refused
  // (0x02 & 0x08 is 0).
  const uint8_t context = g_setup_record[SETUP_EVAL_CONTEXT] & 0x1F;
  const uint8_t own = t->lead == 'Y' ? 0x02 : 0x08;
  return context != 0 && !(context & own);
}
}  // namespace

int expr_operand_default() { return 0; }

const OperandRow* expr_operand_row(const Token* token) {
  // Three lead bytes select a table of their own, indexed by the second byte; any other lead is
  // itself the index into table 0.
  switch (token->lead) {
    case 0x7F:
      return &kOperandTable[1][token->second];
    case 0xF9:
      return &kOperandTable[2][token->second];
    case 0xF7:
      return &kOperandTable[3][token->second];
    default:
      return &kOperandTable[0][token->lead];
  }
}

// Treats the operand as a constant: the count byte is the derivative order wanted, and that many
// parts after the value become 0. Count 2 zeroes parts 1 and 2; count 0 accepts the value as it
// is.
int expr_check_operand(TupleValue* value) {
  const uint8_t c = value->b[kTupleCountByte];
  if (c == 0) return 1;
  if (c > 2) return set_error(value, 2);
  if (val_is_complex(value->b) && !val_is_error(value->b)) return set_error(value, 67);
  for (int i = 1; i <= c; ++i) num_small_int(tuple_part(value, i), 0);
  return 1;
}

int expr_fetch_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint32_t flags) {
  const OperandRow* row = expr_operand_row(token);
  // Read before the worker runs, because a worker may clear the count byte along with the tuple.
  const uint8_t count = value->b[kTupleCountByte];
  switch (row->family) {
    case 'A': {
      const int r = call_kind(row, value, cursor, token, state, flags);
      if (!r) return 0;
      // The order asked for goes back in, so that expr_check_operand zeroes the right number of
      // derivatives; the worker's own return code is passed on.
      value->b[kTupleCountByte] = count;
      return expr_check_operand(value) ? r : 0;
    }
    case 'G': {
      // Tested before the worker runs, so a refused token is not stepped past.
      if (graph_gate_closed(token)) return set_error(value, 2);
      const int r = call_kind(row, value, cursor, token, state, flags);
      if (!r) return 0;
      value->b[kTupleCountByte] = count;
      return expr_check_operand(value) ? r : 0;
    }
    case 'B':
      // These operands have no derivative, so a request for one fails before the worker is called.
      if (count != 0) return set_error(value, 2);
      return call_kind(row, value, cursor, token, state, flags);
    case 'C': {
      const int r = call_kind(row, value, cursor, token, state, flags);
      return r ? scalar_only(value, count, r) : 0;
    }
    default:
      // No count handling here: whatever count byte and derivatives the worker leaves are the
      // answer.
      return call_kind(row, value, cursor, token, state, flags);
  }
}

int expr_operand_pi(TupleValue* value) {
  const uint8_t count = value->b[kTupleCountByte];
  std::memset(value->b, 0, kTupleCountByte);
  if (g_setup_record[SETUP_EXACT_RESULTS] != 0) {
    value->b[0] = 0x1C;  // the exact form 1 x pi
    value->b[1] = 0x01;
  } else {
    // Fourteen digits of pi and a 0 as the fifteenth, as the calculator keeps it.
    static const uint8_t kPi[12] = {0x10, 0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x80, 0, 0, 0};
    std::memcpy(value->b, kPi, 12);
  }
  value->b[kTupleCountByte] = count;
  return expr_check_operand(value);
}

int expr_operand_i(TupleValue* value) {
  const uint8_t count = value->b[kTupleCountByte];
  // Part 1 holds the imaginary part here and the first derivative elsewhere, so the two cannot be
  // carried together.
  if (count == 1 || count == 2) return set_error(value, 67);
  if (count > 2) return set_error(value, 2);
  std::memset(value->b, 0, kTupleCountByte);
  num_small_int(tuple_part(value, 1), 1);
  value->b[0] = 0x80;  // real part zero, complex
  return 1;
}

int expr_operand_x(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t context = g_setup_record[SETUP_EVAL_CONTEXT] & 0x1F;
  if (context != 0 && !(context & 0x01)) return set_error(value, 2);
  const uint8_t count = value->b[kTupleCountByte];
  const int r = expr_letter_or_cell(value, cursor, token, state);
  // Without derivatives the value is returned as read, complex or not; the checks below apply only
  // when an order was requested.
  if (!r || count == 0) return r;
  if (count > 2) return set_error(value, 2);
  if (val_is_complex(value->b)) return set_error(value, 67);
  value->b[kTupleCountByte] = count;
  // X differentiated by itself: with X = 5 and count 2 the parts become 5, 1, 0.
  num_small_int(tuple_part(value, 1), 1);
  if (count == 2) num_small_int(tuple_part(value, 2), 0);
  return r;
}

int expr_operand_zoom_factor(TupleValue* value, Token* token) {
  const uint8_t count = value->b[kTupleCountByte];
  g_expr_graph.zoom_factor(token->second == 0x0B ? 0 : 1, tuple_calc(value));
  // Keeps the code already in the value; the call is for clearing the count byte and returning 0.
  if (val_is_error(value->b)) return set_error(value, value->b[1]);
  value->b[kTupleCountByte] = count;
  return expr_check_operand(value);
}
