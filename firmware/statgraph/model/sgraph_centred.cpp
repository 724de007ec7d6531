#include "firmware/statgraph/model/sgraph_centred.h"

#include <cstring>

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/regress.h"

namespace {
// Room for the graphs' slots and the calculation screen's fit; the oldest
// form gives way.
constexpr int kKept = 8, kMaxCoefficients = 5;

struct Kept {
  uint16_t kind;
  BcdReal stored[kMaxCoefficients];
  RegCentred form;
  uint16_t x_list;
};

Kept g_kept[kKept] = {};
int g_next = 0;

// The degree of the kinds that keep a form, 0 for the others.
int degree_of(uint16_t kind) {
  switch (kind) {
    case kRegLinearAxB:
    case kRegMedMed:
    case kRegLog:
    case kRegLinearABx:
      return 1;
    case kRegQuad:
    case kRegCubic:
    case kRegQuart:
      return kind - kRegQuad + 2;
    default:
      return 0;
  }
}

bool same(const Kept& k, uint16_t kind, const BcdReal* c) {
  if (k.kind != kind) return false;
  for (int i = 0; i <= degree_of(kind); ++i)
    if (std::memcmp(k.stored[i].bytes, c[i].bytes, sizeof c[i].bytes) != 0) return false;
  return true;
}

// The distance from the centre the form runs on: x - x̄, or for LogReg
// ln(x ÷ x̄), whose quotient near 1 keeps the digits that ln x - ln x̄
// cancels. False where the logarithm has no value (the stored form gives
// its error).
bool distance(uint16_t kind, const BcdReal& x, const BcdExt& centre, BcdExt* u) {
  const BcdExt v = fine::of_real(x);
  if (kind != kRegLog) return *u = fine::sub(v, centre), true;
  if (!fine::greater(v, fine::of(0))) return false;
  *u = fine::ln(fine::div(v, centre));
  return fine::finite(*u);
}
}  // namespace

void sgraph_centred_keep(uint16_t kind, const BcdReal* coefficients, const RegCentred& form, uint16_t x_list) {
  if (degree_of(kind) == 0 || form.degree != degree_of(kind)) return;
  Kept* slot = &g_kept[g_next];
  for (Kept& k : g_kept)
    if (same(k, kind, coefficients)) slot = &k;
  if (slot == &g_kept[g_next]) g_next = (g_next + 1) % kKept;
  slot->kind = kind;
  for (int i = 0; i <= form.degree; ++i) slot->stored[i] = coefficients[i];
  slot->form = form;
  slot->x_list = x_list;
}

bool sgraph_centred_form(uint16_t kind, const BcdReal* coefficients, RegCentred* form, uint16_t* x_list) {
  if (degree_of(kind) == 0) return false;
  for (const Kept& k : g_kept) {
    if (!same(k, kind, coefficients)) continue;
    *form = k.form;
    if (x_list) *x_list = k.x_list;
    return true;
  }
  return false;
}

bool sgraph_centred_value(uint16_t kind, const BcdReal* coefficients, const BcdReal& x, BcdReal* y) {
  RegCentred form;
  return sgraph_centred_form(kind, coefficients, &form) && sgraph_centred_form_value(kind, form, x, y);
}

bool sgraph_centred_form_value(uint16_t kind, const RegCentred& form, const BcdReal& x, BcdReal* y) {
  if (reg::is_error(x)) return false;
  BcdExt u;
  if (!distance(kind, x, form.centre, &u)) return false;
  BcdExt sum = form.q[form.degree];
  for (int i = form.degree - 1; i >= 0; --i) sum = fine::add(fine::mul(sum, u), form.q[i]);
  *y = reg::fx(reg::kFnTrim, fine::to_real(sum));
  return true;
}
