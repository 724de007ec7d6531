// The two entries of the complex layer: error operands pass on, the parts are
// loaded keeping exact forms, one routine runs by its code, and both parts
// are stored (out-of-range parts become error 3, tiny ones 0).
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "registry/error_codes.h"

namespace {

using BinaryRoutine = uint16_t (*)(CplxWork*, const CplxWork*);
using UnaryRoutine = uint16_t (*)(CplxWork*);

struct BinaryEntry {
  uint16_t op;
  BinaryRoutine run;
};
struct UnaryEntry {
  uint16_t code;
  UnaryRoutine run;
};

constexpr BinaryEntry kBinary[] = {
    {0, cplx_work_add},  {48, cplx_work_add}, {1, cplx_work_sub},       {49, cplx_work_sub},
    {2, cplx_work_mul},  {3, cplx_work_div},  {32, cplx_work_div_frac}, {4, cplx_work_pow},
    {5, cplx_work_eq},   {6, cplx_work_ne},
};

constexpr UnaryEntry kUnary[] = {
    {11, cplx_work_sqrt}, {12, cplx_work_exp},    {13, cplx_work_ln},     {14, cplx_work_log},
    {27, cplx_work_abs},  {29, cplx_work_intg},   {30, cplx_work_int},   {31, cplx_work_frac},
    {33, cplx_work_pow10}, {50, cplx_work_negate}, {51, cplx_work_to_plain},
};

// An error value on the split level: tag 0xF and a nonzero code byte.
bool split_is_error(const CplxSplit* x) { return (x->re.bytes[0] >> 4) == 0xF && x->re.bytes[1] != 0; }

void load(const CplxSplit* s, CplxWork* w) {
  num_to_work_exact(&s->re, &w->re);
  num_to_work_exact(&s->im, &w->im);
}

void store(const CplxWork* w, CplxSplit* s) {
  num_from_work(&w->re, &s->re);
  num_from_work(&w->im, &s->im);
}

}  // namespace

CplxSplit* cplx_binop(const CplxSplit* left, const CplxSplit* right, uint16_t op, CplxSplit* result) {
  for (const CplxSplit* operand : {left, right}) {
    if (split_is_error(operand)) {
      *result = *operand;
      return result;
    }
  }
  CplxWork z, w;
  load(left, &z);
  load(right, &w);
  BinaryRoutine run = nullptr;
  for (const BinaryEntry& e : kBinary)
    if (e.op == op) run = e.run;
  if (run) run(&z, &w);
  else
    num_work_set_error(&z.re, ERR_MATH);
  store(&z, result);
  return result;
}

CplxSplit* cplx_func(const CplxSplit* source, uint16_t code, CplxSplit* result) {
  if (split_is_error(source)) {
    *result = *source;
    return result;
  }
  CplxWork z;
  load(source, &z);
  UnaryRoutine run = nullptr;
  for (const UnaryEntry& e : kUnary)
    if (e.code == code) run = e.run;
  if (run) run(&z);
  else
    num_work_set_error(&z.re, ERR_MATH);
  store(&z, result);
  return result;
}
