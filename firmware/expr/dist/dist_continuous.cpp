// The continuous families: normal, Student-t, chi-square and F. Each
// function is a row {data fields, parameter fields, result field}; NormPD
// and NormCD take sigma and mu as optional parameters, InvNormCD reads its
// tail form first.
#include <cstddef>

#include "firmware/expr/dist/dist_call.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kNone = 0xFFFF;

struct ContinuousRow {
  uint16_t data[2];    // x or Area; or Lower and Upper
  uint16_t params[2];  // in argument order
  uint8_t required;    // parameters that must be there
  uint8_t optional;    // parameters that may follow
  uint16_t result;
};

#define N(f) static_cast<uint16_t>(offsetof(NormParams, f))
#define T(f) static_cast<uint16_t>(offsetof(TParams, f))
#define C(f) static_cast<uint16_t>(offsetof(ChiParams, f))
#define F(f) static_cast<uint16_t>(offsetof(FParams, f))
// By function k 0-11 (InvNormCD, row 2, has its own reader).
constexpr ContinuousRow kRows[12] = {
    {{N(x), kNone}, {N(sigma), N(mu)}, 0, 2, N(density)},   {{N(lower), N(upper)}, {N(sigma), N(mu)}, 0, 2, N(p)},
    {{N(area), kNone}, {N(sigma), N(mu)}, 0, 2, N(x1_inv)}, {{T(x), kNone}, {T(df), kNone}, 1, 0, T(density)},
    {{T(lower), T(upper)}, {T(df), kNone}, 1, 0, T(p)},     {{T(area), kNone}, {T(df), kNone}, 1, 0, T(x_inv)},
    {{C(x), kNone}, {C(df), kNone}, 1, 0, C(density)},      {{C(lower), C(upper)}, {C(df), kNone}, 1, 0, C(p)},
    {{C(area), kNone}, {C(df), kNone}, 1, 0, C(x_inv)},     {{F(x), kNone}, {F(n_df), F(d_df)}, 2, 0, F(density)},
    {{F(lower), F(upper)}, {F(n_df), F(d_df)}, 2, 0, F(p)}, {{F(area), kNone}, {F(n_df), F(d_df)}, 2, 0, F(x_inv)},
};
#undef N
#undef T
#undef C
#undef F

void normal_defaults(DistCall* call) {
  NormParams* b = call->as<NormParams>();
  num_from_int16(&b->sigma, 1);
  b->tail.set(static_cast<int32_t>(kDistTailLeft));
}

int run_row(DistCall* call) {
  const ContinuousRow& row = kRows[call->k];
  const bool pair = row.data[1] != kNone;
  if (!dist_read_arg(call, true, DistArg::Data, &call->a)) return 0;
  if (pair) {
    if (!dist_read_arg(call, false, DistArg::Data, &call->b)) return 0;
    if (const uint8_t code = dist_check_pair(&call->a, &call->b)) return call->fail(code);
  }
  for (int i = 0; i < row.required + row.optional; ++i) {
    if (i >= row.required && call->token->lead != ',') break;
    if (!dist_read_real(call, false, row.params[i])) return 0;
  }
  if (pair)
    return dist_map_list2(&call->result, call->k, call->block, row.data[0], row.data[1], &call->a, &call->b,
                          row.result);
  return dist_map_list(&call->result, call->k, call->block, row.data[0], &call->a, row.result);
}

// InvNormCD: Area [, sigma [, mu]], or tail, Area, sigma, mu. A tail is
// honoured only with all four arguments; a quoted tail with fewer keeps
// its number in the Area place and the Left tail.
int inv_normal(DistCall* call) {
  NormParams* b = call->as<NormParams>();
  int tail = kDistTailLeft;
  const uint8_t* after = nullptr;
  const int form = dist_parse_tail(call->cursor, &tail, &after);
  CalcValue args[4] = {};
  if (form == 2) {
    BcdReal n;
    num_from_int16(&n, static_cast<int16_t>(tail));
    std::memcpy(args[0].b, n.bytes, sizeof n.bytes);
    call->cursor->at = after;
    tok_next(call->cursor, call->token);  // the comma after the form
  } else if (!dist_read_arg(call, true, DistArg::Data, &call->a)) {
    return 0;
  } else {
    args[0] = call->a;
  }
  const bool first_list = val_kind(args[0].b) == ValKind::List;
  int count = 1;
  if (call->token->lead == ',') {
    if (!dist_read_arg(call, false, first_list ? DistArg::Real : DistArg::Data, &call->b)) return 0;
    args[count++] = call->b;
  }
  for (; count < 4 && call->token->lead == ','; ++count) {
    if (count == 3 && form == 0) return call->fail(ERR_SYNTAX);
    if (!dist_read_arg(call, false, DistArg::Real, &args[count])) return 0;
  }
  const CalcValue* area = &args[0];
  if (count == 4) {
    area = &args[1];
    dist_put_real(call, &args[2], offsetof(NormParams, sigma));
    dist_put_real(call, &args[3], offsetof(NormParams, mu));
  } else {
    tail = kDistTailLeft;
    if (count >= 2 && val_kind(args[1].b) == ValKind::List) return call->fail(ERR_INVALID_TYPE);
    if (count >= 2) dist_put_real(call, &args[1], offsetof(NormParams, sigma));
    if (count >= 3) dist_put_real(call, &args[2], offsetof(NormParams, mu));
  }
  b->tail.set(static_cast<int32_t>(tail));
  const uint16_t result = tail == kDistTailCentral ? offsetof(NormParams, x2_inv) : offsetof(NormParams, x1_inv);
  return dist_map_list(&call->result, call->k, call->block, offsetof(NormParams, area), area, result);
}
}  // namespace

int cmd_dist_normal(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  DistCall call(value, cursor, token, state);
  normal_defaults(&call);
  call.k == 2 ? inv_normal(&call) : run_row(&call);
  return dist_finish(&call, value);
}

int cmd_dist_t(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  DistCall call(value, cursor, token, state);
  run_row(&call);
  return dist_finish(&call, value);
}

int cmd_dist_chi2(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  DistCall call(value, cursor, token, state);
  run_row(&call);
  return dist_finish(&call, value);
}

int cmd_dist_f(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  DistCall call(value, cursor, token, state);
  run_row(&call);
  return dist_finish(&call, value);
}
