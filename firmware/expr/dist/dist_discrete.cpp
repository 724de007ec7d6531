// The discrete families: binomial, Poisson, geometric and hypergeometric.
// PD and inverse read data then parameters; a CD command first counts its
// arguments in a trial pass (evaluating each once more: how these commands
// tell their forms apart) and reads Lower, Upper, parameters with the full
// count, else x, parameters with Lower 0. The binomial functions also take
// (Numtrial, p) alone, x running over 0, ..., Numtrial. When a bound or the
// count list fails, the cursor goes back to the comma before that argument.
#include <cstddef>

#include "firmware/expr/dist/dist_call.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kNone = 0xFFFF;

// One family: where the data goes and the parameters in argument order.
struct DiscreteFamily {
  int first_k;  // its PD; CD and inverse follow
  uint16_t x, lower, area, result;
  uint16_t params[3];
  int param_count;
};

#define B(f) static_cast<uint16_t>(offsetof(BinomParams, f))
#define P(f) static_cast<uint16_t>(offsetof(PoissonParams, f))
#define H(f) static_cast<uint16_t>(offsetof(HypergeoParams, f))
constexpr DiscreteFamily kBinomial = {12, B(x), B(lower), B(area), B(result), {B(numtrial), B(p), kNone}, 2};
constexpr DiscreteFamily kPoisson = {15, P(x), P(lower), P(area), P(result), {P(mu), kNone, kNone}, 1};
constexpr DiscreteFamily kGeo = {18, P(x), P(lower), P(area), P(result), {P(mu), kNone, kNone}, 1};
constexpr DiscreteFamily kHypergeo = {21, H(x), H(lower), H(area), H(result), {H(n), H(M), H(N)}, 3};
#undef B
#undef P
#undef H

// A failure at a bound: the cursor back on the comma (or the function
// token) before the argument that failed.
int fail_at(DistCall* call, const TokCursor& where, const Token& token, uint8_t code) {
  *call->cursor = where;
  *call->token = token;
  return call->fail(code);
}

int read_params(DistCall* call, const DiscreteFamily& f, int from) {
  for (int i = from; i < f.param_count; ++i)
    if (!dist_read_real(call, false, f.params[i])) return 0;
  return 1;
}

// Arguments of a CD command, counted on a copy of the cursor; -1 with the
// error of an argument that fails to evaluate.
int count_args(DistCall* call) {
  TokCursor c = *call->cursor;
  Token t = *call->token;
  int count = 0;
  do {
    CalcValue v = {};
    const int ok = count == 0 ? worker_first_arg(&c, &t, call->state, kArgAnyKind, &v)
                              : worker_next_arg(&c, &t, call->state, kArgAnyKind, &v);
    if (!ok) {
      call->fail(val_is_error(v.b) ? v.b[1] : ERR_SYNTAX);
      return -1;
    }
    val_release(&v);
    ++count;
  } while (t.lead == ',');
  return count;
}

// x, parameters (PD and the short CD forms), or the binomial (Numtrial, p).
// x lands in call->a; lower_zero_list asks for a list of zeros in call->b
// when x is a list.
int read_x_form(DistCall* call, const DiscreteFamily& f, bool cd) {
  const TokCursor start = *call->cursor;
  const Token start_token = *call->token;
  if (!dist_read_arg(call, true, DistArg::Data, &call->a)) return 0;
  const bool binomial = f.first_k == kBinomial.first_k;
  CalcValue second = {};
  if (binomial) {
    if (!dist_read_arg(call, false, DistArg::Real, &second)) return 0;
    if (call->token->lead != ',') {  // (Numtrial, p)
      if (val_kind(call->a.b) == ValKind::List) return fail_at(call, start, start_token, ERR_INVALID_TYPE);
      dist_put_real(call, &second, f.params[1]);
      CalcValue list = {};
      if (const uint8_t code = dist_make_count_list(&call->a, &list)) return fail_at(call, start, start_token, code);
      dist_put_real(call, &call->a, f.params[0]);
      call->a = list;
      return 1;
    }
    dist_put_real(call, &second, f.params[0]);
    if (!read_params(call, f, 1)) return 0;
  } else if (!read_params(call, f, 0)) {
    return 0;
  }
  if (cd && f.first_k != kHypergeo.first_k && val_kind(call->a.b) == ValKind::List)
    if (const uint8_t code = dist_make_zero_list(&call->a, &call->b)) return call->fail(code);
  return 1;
}

int run_pd(DistCall* call, const DiscreteFamily& f) {
  if (!read_x_form(call, f, false)) return 0;
  return dist_map_list(&call->result, call->k, call->block, f.x, &call->a, f.result);
}

int run_inverse(DistCall* call, const DiscreteFamily& f) {
  if (!dist_read_arg(call, true, DistArg::Data, &call->a) || !read_params(call, f, 0)) return 0;
  return dist_map_list(&call->result, call->k, call->block, f.area, &call->a, f.result);
}

int run_cd(DistCall* call, const DiscreteFamily& f) {
  const int count = count_args(call);
  if (count < 0) return 0;
  if (count > f.param_count + 2) return call->fail(ERR_SYNTAX);
  if (count < f.param_count + 2) {
    if (!read_x_form(call, f, true)) return 0;
    if (val_kind(call->b.b) == ValKind::List)
      return dist_map_list2(&call->result, call->k, call->block, f.lower, f.x, &call->b, &call->a, f.result);
    return dist_map_list(&call->result, call->k, call->block, f.x, &call->a, f.result);
  }
  if (!dist_read_arg(call, true, DistArg::Data, &call->a)) return 0;
  const TokCursor comma = *call->cursor;
  const Token comma_token = *call->token;
  if (!dist_read_arg(call, false, DistArg::Data, &call->b)) return 0;
  if (const uint8_t code = dist_check_pair(&call->a, &call->b)) return fail_at(call, comma, comma_token, code);
  if (val_kind(call->a.b) != ValKind::List) {
    BcdWork lower, upper;
    num_to_work(reinterpret_cast<const BcdReal*>(call->a.b), &lower);
    num_to_work(reinterpret_cast<const BcdReal*>(call->b.b), &upper);
    if (bcd_compare(&upper, &lower) == 2) return fail_at(call, comma, comma_token, ERR_WRONG_ARGUMENT_SIZE);
  }
  if (!read_params(call, f, 0)) return 0;
  return dist_map_list2(&call->result, call->k, call->block, f.lower, f.x, &call->a, &call->b, f.result);
}

int run_family(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, const DiscreteFamily& f) {
  DistCall call(value, cursor, token, state);
  switch (call.k - f.first_k) {
    case 0:
      run_pd(&call, f);
      break;
    case 1:
      run_cd(&call, f);
      break;
    default:
      run_inverse(&call, f);
  }
  return dist_finish(&call, value);
}
}  // namespace

int cmd_dist_binomial(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  return run_family(value, cursor, token, state, kBinomial);
}
int cmd_dist_poisson(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  return run_family(value, cursor, token, state, kPoisson);
}
int cmd_dist_geo(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  return run_family(value, cursor, token, state, kGeo);
}
int cmd_dist_hypergeo(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  return run_family(value, cursor, token, state, kHypergeo);
}
