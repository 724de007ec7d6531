/*
 * Supplies the decimal-kernel benches with operands and a decNumber context, and runs them from
 * main. Each operand is made once as text and converted to both number forms, so the two sides
 * work on equal values. Registration notes the operation names and must come before the run; the
 * reporter then keeps a time per benchmark name, and main pairs those times by operation for the
 * summary.
 */
#include "bench/decimal_kernel/bench_common.h"

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

// Builds one digit from 1 to 9, a point, 14 more digits and an exponent, so a value has 15
// significant digits and is never zero.
static std::string random_text(std::mt19937& rng, BenchDomain d, bool second) {
  std::string s;
  bool neg = (d == BenchDomain::General) && (rng() & 1);
  if (neg) s += '-';
  s += static_cast<char>('1' + rng() % 9);
  s += '.';
  for (int i = 0; i < 14; ++i) s += static_cast<char>('0' + rng() % 10);
  int e = 0;
  switch (d) {
    // Exponents run from -20 to 20, but about half of the second operands are redrawn from -3 to
    // 3.
    case BenchDomain::General: e = static_cast<int>(rng() % 41) - 20; if (second && rng() % 2) e = static_cast<int>(rng() % 7) - 3; break;
    case BenchDomain::Positive: e = static_cast<int>(rng() % 61) - 30; break;
    case BenchDomain::ExpRange: e = static_cast<int>(rng() % 3) - 1; if (rng() & 1) s = "-" + s; break;  // |x| < 100
    case BenchDomain::SinRange: s[0] = static_cast<char>('1' + rng() % 4); e = -static_cast<int>(rng() % 2); break;
  }
  // No sign is written in this domain, so s[0] is the leading digit and s[2] the first decimal;
  // the largest result is 1.49999999999999.
  if (d == BenchDomain::SinRange && e == 0) {  // keep below 1.5
    s[0] = '1';
    s[2] = static_cast<char>('0' + rng() % 5);
  }
  s += 'E' + std::to_string(e);
  return s;
}

static void to_work(const std::string& s, BcdWork* w) {
  // Digits and exponent straight from the text built above.
  BcdExt e{};
  size_t i = 0;
  bool neg = s[0] == '-';
  if (neg) i = 1;
  // Nibble 0 stays zero from the initialiser; the 15 digits fill nibbles 1 to 15.
  int k = 1;
  for (; i < s.size() && s[i] != 'E'; ++i) {
    if (s[i] == '.') continue;
    bcd_set_nibble(e.bytes, k++, static_cast<unsigned>(s[i] - '0'));
  }
  // The exponent is biased by 1000 and stored as four decimal nibbles: E-3 gives 997 and the word
  // 0x0997, E5 gives 0x1005. A negative value adds its sign to this same word.
  int ex = std::stoi(s.substr(i + 1)) + 1000;
  uint16_t word = static_cast<uint16_t>(((ex / 1000) << 12) | ((ex / 100 % 10) << 8) | ((ex / 10 % 10) << 4) | (ex % 10));
  if (neg) word = static_cast<uint16_t>(word + kBcdSignBit);
  bcd_set_exp_word(&e, word);
  bcd_pack(&e, w);
}

decContext* bench_context() {
  static decContext ctx;
  static bool ready = false;
  if (!ready) {
    decContextDefault(&ctx, DEC_INIT_BASE);
    ctx.digits = 15;
    ctx.round = DEC_ROUND_HALF_UP;
    ctx.emax = 999;
    ctx.emin = -999;
    // With no traps, a decNumber error only sets status bits instead of raising a signal.
    ctx.traps = 0;
    ready = true;
  }
  return &ctx;
}

const BenchOperands& bench_operands(BenchDomain d) {
  static std::map<int, std::unique_ptr<BenchOperands>> cache;
  auto& slot = cache[static_cast<int>(d)];
  if (!slot) {
    slot = std::make_unique<BenchOperands>();
    // The fixed seed per domain gives the same operands on every run.
    std::mt19937 rng(4096 + static_cast<int>(d));
    decContext* ctx = bench_context();
    for (int i = 0; i < kBenchPairs; ++i) {
      std::string x = random_text(rng, d, false), y = random_text(rng, d, true);
      to_work(x, &slot->a[i]);
      to_work(y, &slot->b[i]);
      decNumberFromString(&slot->da[i], x.c_str(), ctx);
      decNumberFromString(&slot->db[i], y.c_str(), ctx);
    }
  }
  return *slot;
}

namespace {
std::vector<std::string> g_ops;

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the fastest run counts: on a busy machine
    // the others measure the neighbours too.
    for (const Run& r : runs) {
      // Repetitions also yield aggregate rows such as mean and deviation, which must not be taken
      // for timings.
      if (r.run_type != Run::RT_Iteration) continue;
      auto it = ns.find(r.benchmark_name());
      double t = r.GetAdjustedRealTime();
      if (it == ns.end() || t < it->second) ns[r.benchmark_name()] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

void bench_register(const std::string& op, void (*ours)(benchmark::State&), void (*theirs)(benchmark::State&)) {
  g_ops.push_back(op);
  benchmark::RegisterBenchmark((op + "/ours").c_str(), ours)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark((op + "/decnumber").c_str(), theirs)->Unit(benchmark::kNanosecond);
}

void bench_register_all();

int main(int argc, char** argv) {
  bench_register_all();
  benchmark::Initialize(&argc, argv);
  SummaryReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  double worst = 0;
  for (const std::string& op : g_ops) {
    auto o = rep.ns.find(op + "/ours"), t = rep.ns.find(op + "/decnumber");
    // A benchmark filter may leave one side unrun; such an operation gets no line and does not
    // count towards the worst ratio.
    if (o == rep.ns.end() || t == rep.ns.end()) continue;
    // Above 1 the kernel is slower: 150 ns against 100 ns gives 1.50.
    double ratio = o->second / t->second;
    if (ratio > worst) worst = ratio;
    std::printf("%s %.1f %.1f %.2f\n", op.c_str(), o->second, t->second, ratio);
  }
  std::printf("worst ratio %.2f\n", worst);
  benchmark::Shutdown();
  return 0;
}
