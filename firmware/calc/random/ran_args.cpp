// The argument table of the random functions that take arguments.
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/random/random.h"
#include "firmware/number/typed/typed.h"

namespace {

// A scalar argument as a stored real (a complex one keeps its mark, which
// the range checks refuse); a list or matrix is error 62.
bool scalar(const CalcValue& arg, BcdReal* out, CalcValue* result) {
  if (val_kind(arg.b) == ValKind::List || val_kind(arg.b) == ValKind::Matrix) return calc_fail_code(result, 62), false;
  std::memcpy(out->bytes, arg.b, 12);
  return true;
}

int single(uint8_t kind, const BcdReal* a, const BcdReal* b, CalcValue* result) {
  BcdReal v;
  const int ok = kind == kRanInt ? ran_int(a, b, &v) : kind == kRanBin ? ran_bin(a, b, &v) : ran_norm(a, b, &v);
  std::memset(result->b, 0, sizeof result->b);
  std::memcpy(result->b, v.bytes, 12);
  return ok;
}

}  // namespace

int ran_allowed(uint8_t derivative_order, CalcValue* result) {
  if (derivative_order == 0) return 1;
  return calc_fail_code(result, 2);
}

namespace {

int apply(uint8_t kind, int argc, CalcValue* args, const uint8_t* seed_text, uint8_t derivative_order,
          CalcValue* result) {
  // RanSamp#'s list is released on every path, as ran_samp itself does.
  CalcValue* owned = kind == kRanSamp && argc >= 1 ? &args[0] : nullptr;
  auto refuse = [&](int) {
    if (owned) val_free_temp(owned);
    return 0;
  };
  if (!ran_allowed(derivative_order, result)) return refuse(0);
  for (int i = 0; i < argc && i < 3; ++i)
    if (val_is_error(args[i].b)) return refuse(calc_fail(result, args[i].b));
  // RanList# takes one or two arguments, the others two or three.
  const bool counted = kind == kRanList ? argc == 1 || argc == 2 : argc == 2 || argc == 3;
  if (!counted) return refuse(calc_fail_code(result, 2));
  BcdReal r[3];
  for (int i = owned ? 1 : 0; i < argc; ++i)
    if (!scalar(args[i], &r[i], result)) return refuse(0);
  if (owned) return ran_samp(owned, &r[1], argc == 3 ? &r[2] : nullptr, result);
  if (kind == kRanList) return ran_list(&r[0], argc == 2 ? &r[1] : nullptr, nullptr, kind, seed_text, result);
  if (argc == 3) return ran_list(&r[0], &r[1], &r[2], kind, nullptr, result);
  return single(kind, &r[0], &r[1], result);
}

}  // namespace

int ran_func_args(uint8_t kind, int argc, CalcValue* args, const uint8_t* seed_text, uint8_t derivative_order,
                  CalcValue* result) {
  if (kind < kRanInt || kind > kRanNorm) return calc_fail_code(result, 2);
  return apply(kind, argc, args, seed_text, derivative_order, result);
}

int ran_samp_args(int argc, CalcValue* args, uint8_t derivative_order, CalcValue* result) {
  return apply(kRanSamp, argc, args, nullptr, derivative_order, result);
}
