// The population and sample deviations and variances of a list, with an
// optional frequency list (or the number 1, which means none).
#include <cstring>

#include "firmware/calc/list_aggregates.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/number/stored/num_stored.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kPopDeviation = 0x1B, kPopVariance = 0x1C, kSampleDeviation = 0x3E;

bool is_one(const CalcValue* v) {
  if (val_kind(v->b) != ValKind::Scalar || val_is_complex(v->b)) return false;
  BcdReal one;
  num_from_int32(&one, 1);
  // A byte comparison: the number counts as 1 only if its 12 bytes equal the encoding
  // num_from_int32 produces.
  return std::memcmp(v->b, one.bytes, 12) == 0;
}

const CalcValue* pick(const OneVarStats& s, uint8_t which) {
  switch (which) {
    case kPopDeviation:
      return &s.sigma;
    case kPopVariance:
      return &s.sigma_sq;
    case kSampleDeviation:
      return &s.s;
    default:
      return &s.s_sq;
  }
}
}  // namespace

int expr_stddev_variance(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t which = token->second;
  CalcValue data = {}, freq = {};
  auto finish = [&](const CalcValue* r) {
    // Copied before the releases, because r may point at data or freq themselves.
    CalcValue out = *r;
    val_release(&data);
    val_release(&freq);
    return worker_result(value, &out);
  };
  if (!worker_first_arg(cursor, token, state, kArgList, &data)) return finish(&data);
  bool weighted = false;
  if (token->lead == ',') {
    if (!worker_next_arg(cursor, token, state, kArgScalarOrList, &freq)) return finish(&freq);
    weighted = val_kind(freq.b) == ValKind::List;
    // The scalar 1 leaves weighted false and so takes the same path as a missing frequency;
    // another scalar is refused. Only data is released, since freq is no list here.
    if (!weighted && !is_one(&freq)) return val_release(&data), worker_error(value, ERR_INVALID_TYPE);
  }
  if (!worker_close(cursor, token)) return val_release(&data), val_release(&freq), worker_error(value, ERR_SYNTAX);
  OneVarStats stats = {};
  const int ok = weighted ? list_stddev_freq_real(&data, &freq, &stats) : list_stddev_real(&data, &stats);
  // An error stored in the chosen field comes along with the copy, and finish then reports it.
  const CalcValue r = *pick(stats, which);
  if (!ok && !val_is_error(r.b)) {  // a failure that names no error
    // Called for its releases; its return value is dropped and worker_error decides the outcome.
    finish(&r);
    return worker_error(value, 0);
  }
  return finish(&r);
}
