// + - x / : unpack both, operate, round to 15, pack; against decNumber.
#include "bench/decimal_kernel/bench_common.h"

// Op leaves its result in its first operand, so both values are unpacked afresh on each pass and
// the shared operands stay unchanged.
template <void (*Op)(BcdExt*, BcdExt*)>
static void ours(benchmark::State& state) {
  const BenchOperands& p = bench_operands(BenchDomain::General);
  int i = 0;
  BcdWork out;
  for (auto _ : state) {
    BcdExt x, y;
    bcd_unpack(&p.a[i], &x);
    bcd_unpack(&p.b[i], &y);
    Op(&x, &y);
    bcd_round15(&x);
    bcd_pack(&x, &out);
    benchmark::DoNotOptimize(out);
    // kBenchPairs is 4096, a power of two, so the mask wraps the index without a division: 4096 &
    // 4095 is 0.
    i = (i + 1) & (kBenchPairs - 1);
  }
}

// The operands are decNumbers already, so no conversion is timed here; the rounding to 15 digits
// happens inside Op, through ctx.
template <decNumber* (*Op)(decNumber*, const decNumber*, const decNumber*, decContext*)>
static void theirs(benchmark::State& state) {
  const BenchOperands& p = bench_operands(BenchDomain::General);
  decContext* ctx = bench_context();
  int i = 0;
  decNumber out;
  for (auto _ : state) {
    Op(&out, &p.da[i], &p.db[i], ctx);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & (kBenchPairs - 1);
  }
}

// These wrappers give the kernel calls the exact void signature that the template parameter of
// ours demands.
static void add(BcdExt* a, BcdExt* b) { bcd_add(a, b); }
static void sub(BcdExt* a, BcdExt* b) { bcd_sub(a, b); }
static void mul(BcdExt* a, BcdExt* b) { bcd_mul(a, b); }
static void div(BcdExt* a, BcdExt* b) { bcd_div(a, b); }

void bench_register_arith() {
  bench_register("add", ours<add>, theirs<decNumberAdd>);
  bench_register("sub", ours<sub>, theirs<decNumberSubtract>);
  bench_register("mul", ours<mul>, theirs<decNumberMultiply>);
  bench_register("div", ours<div>, theirs<decNumberDivide>);
}
