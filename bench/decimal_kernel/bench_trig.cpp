// Sine in radians on (0, 1.5). decNumber has no sine, so the reference is
// the Taylor recipe of Python's decimal documentation in decNumber calls:
// terms at 17 digits until the sum stops changing, then rounded to 15.
#include "bench/decimal_kernel/bench_common.h"

namespace {

void ours(benchmark::State& state) {
  const BenchOperands& p = bench_operands(BenchDomain::SinRange);
  int i = 0;
  BcdWork out;
  for (auto _ : state) {
    BcdExt x;
    bcd_unpack(&p.a[i], &x);
    bcd_sin(&x, kBcdUnitRadians);
    bcd_round15(&x);
    bcd_pack(&x, &out);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & (kBenchPairs - 1);
  }
}

// Copies the shared context before widening it to 17 digits, so the 15-digit one used by the other
// benches keeps its precision.
struct TaylorConstants {
  decContext ctx17;
  decNumber one, two;
  TaylorConstants() {
    ctx17 = *bench_context();
    ctx17.digits = 17;
    decNumberFromString(&one, "1", &ctx17);
    decNumberFromString(&two, "2", &ctx17);
  }
};

// Sums x - x^3/3! + x^5/5! and so on; num holds the power of x, fact the factorial, and s starts
// as the first term.
void decnumber_sin(decNumber* result, const decNumber* x, const TaylorConstants& k, decContext* ctx15) {
  // decNumber calls record status in their context, so each call works on its own copy and k can
  // stay const.
  decContext ctx = k.ctx17;
  decNumber i, fact, num, s, lasts, x2, term, t, cmp;
  decNumberFromString(&i, "1", &ctx);
  decNumberCopy(&fact, &k.one);
  decNumberCopy(&num, x);
  decNumberCopy(&s, x);
  decNumberMultiply(&x2, x, x, &ctx);
  bool negative = false;
  for (;;) {
    // On the first pass t is 2 and i becomes 3, so fact is 1 * 2 * 3 = 6; the next pass multiplies
    // by 4 and 5 to reach 120.
    decNumberCopy(&lasts, &s);
    // fact *= (i + 1)(i + 2); i += 2
    decNumberAdd(&t, &i, &k.one, &ctx);
    decNumberMultiply(&fact, &fact, &t, &ctx);
    decNumberAdd(&i, &i, &k.two, &ctx);
    decNumberMultiply(&fact, &fact, &i, &ctx);
    decNumberMultiply(&num, &num, &x2, &ctx);
    negative = !negative;
    decNumberDivide(&term, &num, &fact, &ctx);
    if (negative) decNumberSubtract(&s, &s, &term, &ctx);
    else decNumberAdd(&s, &s, &term, &ctx);
    decNumberCompare(&cmp, &s, &lasts, &ctx);
    if (decNumberIsZero(&cmp)) break;
  }
  // Plus copies the sum under ctx15, which rounds the 17 digits to 15.
  decNumberPlus(result, &s, ctx15);
}

void theirs(benchmark::State& state) {
  const BenchOperands& p = bench_operands(BenchDomain::SinRange);
  // Built on the first call, ahead of the timed loop.
  static const TaylorConstants k;
  decContext* ctx15 = bench_context();
  int i = 0;
  decNumber out;
  for (auto _ : state) {
    decnumber_sin(&out, &p.da[i], k, ctx15);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & (kBenchPairs - 1);
  }
}

}  // namespace

void bench_register_trig() { bench_register("sin", ours, theirs); }
