// Square root, e^x and ln: unpack, operate, round to 15, pack; against
// decNumber's functions at 15 digits.
#include "bench/decimal_kernel/bench_common.h"

// Only the a operands are used. They are fetched before the loop, so making them on first use is
// not timed.
template <void (*Op)(BcdExt*), BenchDomain D>
static void ours(benchmark::State& state) {
  const BenchOperands& p = bench_operands(D);
  int i = 0;
  BcdWork out;
  for (auto _ : state) {
    BcdExt x;
    bcd_unpack(&p.a[i], &x);
    Op(&x);
    bcd_round15(&x);
    bcd_pack(&x, &out);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & (kBenchPairs - 1);
  }
}

template <decNumber* (*Op)(decNumber*, const decNumber*, decContext*), BenchDomain D>
static void theirs(benchmark::State& state) {
  const BenchOperands& p = bench_operands(D);
  decContext* ctx = bench_context();
  int i = 0;
  decNumber out;
  for (auto _ : state) {
    Op(&out, &p.da[i], ctx);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & (kBenchPairs - 1);
  }
}

// Both sides of an operation must name the same domain, or they would be timed on different
// values. Square root and ln need positive operands; ExpRange keeps e^x far inside the exponent
// limit of 999, since e^100 is about 2.7E43.
void bench_register_func() {
  bench_register("sqrt", ours<bcd_sqrt, BenchDomain::Positive>,
                 theirs<decNumberSquareRoot, BenchDomain::Positive>);
  bench_register("exp", ours<bcd_exp, BenchDomain::ExpRange>, theirs<decNumberExp, BenchDomain::ExpRange>);
  bench_register("ln", ours<bcd_ln, BenchDomain::Positive>, theirs<decNumberLn, BenchDomain::Positive>);
}
