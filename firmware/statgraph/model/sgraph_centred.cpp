#include "firmware/statgraph/model/sgraph_centred.h"

#include <cstring>

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/regress.h"

namespace {
// Room for the graphs' slots and the calculation screen's fit; the oldest
// form gives way.
constexpr int kKept = 8, kMaxCoefficients = 5;
constexpr uint16_t kFirstKind = kRegQuad, kLastKind = kRegQuart;

struct Kept {
  uint16_t kind;
  BcdReal stored[kMaxCoefficients];
  RegCentred form;
};

Kept g_kept[kKept] = {};
int g_next = 0;

int degree_of(uint16_t kind) { return kind - kFirstKind + 2; }

bool same(const Kept& k, uint16_t kind, const BcdReal* c) {
  if (k.kind != kind) return false;
  for (int i = 0; i <= degree_of(kind); ++i)
    if (std::memcmp(k.stored[i].bytes, c[i].bytes, sizeof c[i].bytes) != 0) return false;
  return true;
}
}  // namespace

void sgraph_centred_keep(uint16_t kind, const BcdReal* coefficients, const RegCentred& form) {
  if (kind < kFirstKind || kind > kLastKind || form.degree != degree_of(kind)) return;
  Kept* slot = &g_kept[g_next];
  for (Kept& k : g_kept)
    if (same(k, kind, coefficients)) slot = &k;
  if (slot == &g_kept[g_next]) g_next = (g_next + 1) % kKept;
  slot->kind = kind;
  for (int i = 0; i <= form.degree; ++i) slot->stored[i] = coefficients[i];
  slot->form = form;
}

bool sgraph_centred_value(uint16_t kind, const BcdReal* coefficients, const BcdReal& x, BcdReal* y) {
  if (kind < kFirstKind || kind > kLastKind || reg::is_error(x)) return false;
  for (const Kept& k : g_kept) {
    if (!same(k, kind, coefficients)) continue;
    const BcdExt u = fine::sub(fine::of_real(x), k.form.centre);
    BcdExt sum = k.form.q[k.form.degree];
    for (int i = k.form.degree - 1; i >= 0; --i) sum = fine::add(fine::mul(sum, u), k.form.q[i]);
    *y = reg::fx(reg::kFnTrim, fine::to_real(sum));
    return true;
  }
  return false;
}
