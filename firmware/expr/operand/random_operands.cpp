// The random-number operands: Ran# with its seed digit, RanInt#(, RanList#(,
// RanBin#(, RanNorm#( and RanSamp#(. They read their arguments up to ')' and
// hand them to the generator in firmware/calc/random; none of them can be
// differentiated, so the derivative order of the value is passed on.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/calc/calc_num.h"
#include "firmware/calc/random/random.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "registry/error_codes.h"

namespace {
constexpr int kMaxArgs = 3;
// Exact forms become decimals: the generator works on stored reals.
constexpr uint32_t kArgRandomNumber = kArgReal;
constexpr uint32_t kArgRandomSource = kArgList | EXPR_KIND_COMPLEX;

// The arguments of one call, released on every way out (RanSamp#'s list is
// released by the generator itself and left empty there).
struct RandomCall {
  CalcValue args[kMaxArgs] = {};
  int count = 0;
  const uint8_t* second_text = nullptr;  // where the second argument starts

  ~RandomCall() {
    for (CalcValue& a : args) val_release(&a);
  }
};

// Reads up to three arguments and the closing ')': 1, or 0 with the error
// value in *error.
int read_args(TokCursor* cursor, Token* token, ParserState* state, uint32_t first_flags, RandomCall* call,
              CalcValue* error) {
  if (!worker_first_arg(cursor, token, state, first_flags, &call->args[0])) return *error = call->args[0], 0;
  call->count = 1;
  while (token->lead == ',') {
    if (call->count == kMaxArgs) return calc_fail_code(error, ERR_SYNTAX);
    if (call->count == 1) call->second_text = cursor->at;
    CalcValue& arg = call->args[call->count];
    if (!worker_next_arg(cursor, token, state, kArgRandomNumber, &arg)) return *error = arg, 0;
    ++call->count;
  }
  if (!worker_close(cursor, token)) return calc_fail_code(error, ERR_SYNTAX);
  return 1;
}
}  // namespace

int expr_ran_hash(TupleValue* value, TokCursor* cursor, Token* token) {
  CalcValue result = {};
  if (!ran_allowed(value->b[kTupleCountByte], &result)) return worker_result(value, &result);
  uint32_t consumed = 0;
  BcdReal v = {};
  const int ok = ran_next(cursor->at, &consumed, &v);
  std::memcpy(result.b, v.bytes, sizeof v.bytes);
  if (!ok) return worker_result(value, &result);
  cursor->at += consumed;  // the seed digit belongs to Ran#
  tok_next(cursor, token);
  return worker_result(value, &result);
}

int expr_random_function(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t kind = token->second;
  const uint8_t order = value->b[kTupleCountByte];
  CalcValue result = {};
  if (!ran_allowed(order, &result)) return worker_result(value, &result);
  RandomCall call;
  if (!read_args(cursor, token, state, kArgRandomNumber, &call, &result)) return worker_result(value, &result);
  ran_func_args(kind, call.count, call.args, call.second_text, order, &result);
  return worker_result(value, &result);
}

int expr_ran_samp(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t order = value->b[kTupleCountByte];
  CalcValue result = {};
  if (!ran_allowed(order, &result)) return worker_result(value, &result);
  RandomCall call;
  if (!read_args(cursor, token, state, kArgRandomSource, &call, &result)) return worker_result(value, &result);
  ran_samp_args(call.count, call.args, order, &result);
  call.args[0] = CalcValue{};  // released by ran_samp_args on every path
  return worker_result(value, &result);
}
