// The operations of the bench, in the order of their summary lines.
void bench_register_arith();
void bench_register_func();
void bench_register_trig();

void bench_register_all() {
  bench_register_arith();
  bench_register_func();
  bench_register_trig();
}
