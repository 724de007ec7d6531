// The time-value solver: its two forms, the solvability of the rate, the
// rate preparation and the Newton step's limits.
#include <cstring>

#include "firmware/finance/memory/fina_memory.h"
#include "registry/error_codes.h"
#include "tests/finance/finance_fixture.h"

namespace {

struct Case {
  const char *n, *rate, *pv, *pmt, *fv;
};

FinaMemory args(const Case& c, const char* py = "12", const char* cy = "12") {
  FinaMemory m = fina_mem_default();
  m.n = num_real_from_text(c.n);
  m.rate = num_real_from_text(c.rate);
  m.pv = num_real_from_text(c.pv);
  m.pmt = num_real_from_text(c.pmt);
  m.fv = num_real_from_text(c.fv);
  m.py = num_real_from_text(py);
  m.cy = num_real_from_text(cy);
  return m;
}

using Solve = BcdReal (*)(FinaWork*, BcdReal*);

BcdReal solve_in_form(const FinaMemory& m, uint32_t target, uint32_t flag, Solve solve) {
  FinaWork w{};
  w.context = FINA_CTX_TVM;
  w.target = target;
  fina_tvm_prepare(m, &w);
  w.sign_flag = flag;
  BcdReal r;
  return solve(&w, &r);
}

// The opposite-sign form is the same relation multiplied through by
// (1 + i)^n: both forms give the same PV, PMT and FV, at either timing.
TEST_F(FinanceTest, BothSignFormsSolveTheSameRelation) {
  const Case cases[] = {
      {"36", "7.5", "20000", "-600", "-500"}, {"120", "4", "-5000", "-80", "30000"}, {"10", "-3", "1000", "-50", "0"}};
  const struct {
    uint32_t target;
    Solve solve;
  } targets[] = {{FINA_T_PV, fina_tvm_pv}, {FINA_T_PMT, fina_tvm_pmt}, {FINA_T_FV, fina_tvm_fv}};
  for (const uint8_t timing : {0, 1}) {
    g_setup_record[SETUP_PAYMENT] = timing;
    for (const Case& c : cases)
      for (const auto& t : targets) {
        const FinaMemory m = args(c);
        const BcdReal same = solve_in_form(m, t.target, kFinaFlagSameSign, t.solve);
        const BcdReal opposite = solve_in_form(m, t.target, kFinaFlagOppositeSign, t.solve);
        EXPECT_TRUE(near(same, opposite, "1E-11")) << c.n << " " << c.rate << " target " << t.target << " timing "
                                                   << int{timing} << ": " << text(same) << " vs " << text(opposite);
      }
  }
}

// Whether a rate is sought at all: the sign checks and the solvability of
// both timings, one row per branch.
TEST_F(FinanceTest, RateSolvabilityCaseByCase) {
  const struct {
    uint8_t timing;  // SETUP byte 39: 0 at the start
    Case c;
    bool solvable;
  } rows[] = {
      // payments at the start: first flow F = PV + PMT
      {0, {"10", "0", "0", "-100", "1500"}, true},      // PV zero passes
      {0, {"10", "0", "100", "-100", "0"}, false},      // FV zero, F zero
      {0, {"10", "0", "1000", "-100", "0"}, true},      // FV zero, F against PMT
      {0, {"10", "0", "50", "-100", "0"}, false},       // FV zero, F with PMT
      {0, {"10", "0", "100", "-100", "-50"}, false},    // PV, FV opposed, F zero
      {0, {"10", "0", "100", "-100", "50"}, true},      // PV, FV alike, F zero
      {0, {"10", "0", "1000", "-100", "-200"}, true},   // F against FV
      {0, {"10", "0", "-1000", "100", "-200"}, false},  // F with FV
      // payments at the end: last flow L = FV + PMT
      {1, {"10", "0", "0", "-100", "100"}, false},     // PV zero, L zero
      {1, {"10", "0", "0", "-100", "1500"}, true},     // PV zero, L against PMT
      {1, {"10", "0", "0", "-100", "50"}, false},      // PV zero, L with PMT
      {1, {"10", "0", "1000", "100", "-100"}, false},  // PV, FV opposed, L zero
      {1, {"10", "0", "-1000", "100", "-100"}, true},  // PV, FV alike, L zero
      {1, {"10", "0", "1000", "-100", "0"}, true},     // L against PV
      {1, {"10", "0", "1000", "-100", "200"}, false},  // L with PV
      // no flow of the other sign
      {1, {"10", "0", "1000", "100", "0"}, false},
      {1, {"10", "0", "0", "0", "-5"}, false},
  };
  for (const auto& row : rows) {
    g_setup_record[SETUP_PAYMENT] = row.timing;
    const FinaMemory m = args(row.c);
    FinaWork w{};
    w.context = FINA_CTX_TVM;
    w.target = FINA_T_RATE;
    fina_tvm_prepare(m, &w);
    BcdReal r;
    fina_tvm_rate(m, &w, &r);
    const std::string got = text(r);
    if (row.solvable)
      EXPECT_NE(got, "E 69") << int{row.timing} << " " << row.c.pv << " " << row.c.pmt << " " << row.c.fv;
    else
      EXPECT_EQ(got, "E 69") << int{row.timing} << " " << row.c.pv << " " << row.c.pmt << " " << row.c.fv;
  }
}

// A solved rate put back gives the value it was solved from.
TEST_F(FinanceTest, SolvedRateReproducesTheRelation) {
  for (const uint8_t timing : {0, 1}) {
    g_setup_record[SETUP_PAYMENT] = timing;
    FinaMemory m = args({"48", "0", "-8000", "150", "2500"}, "12", "4");
    FinaWork w{};
    w.context = FINA_CTX_TVM;
    w.target = FINA_T_RATE;
    fina_tvm_prepare(m, &w);
    BcdReal rate;
    fina_tvm_rate(m, &w, &rate);
    ASSERT_EQ(fina_error_code(rate), 0) << int{timing};
    m.rate = rate;
    const BcdReal pv = solve_in_form(m, FINA_T_PV, kFinaFlagSameSign, fina_tvm_pv);
    EXPECT_TRUE(near(pv, real("-8000"), "1E-9")) << int{timing} << ": " << text(rate) << " -> " << text(pv);
  }
}

// P/Y = C/Y = 1 takes i = I%/100 as it stands; other counts convert, and the
// cash flows never do.
TEST_F(FinanceTest, RatePreparation) {
  const struct {
    uint32_t context;
    const char *py, *cy, *want;
  } rows[] = {
      {FINA_CTX_TVM, "1", "1", "0.07"},
      {FINA_CTX_AMORT, "1", "1", "0.07"},
      {FINA_CTX_CASH, "12", "4", "0.07"},
      {FINA_CTX_TVM, "12", "12", "5.83333333333E-3"},
      {FINA_CTX_TVM, "1", "12", "0.0722900808562357"},
  };
  for (const auto& row : rows) {
    FinaWork w{};
    w.context = row.context;
    fina_tvm_prepare(args({"1", "7", "0", "0", "0"}, row.py, row.cy), &w);
    EXPECT_TRUE(near(w.i, real(row.want), "1E-11"))
        << row.context << " " << row.py << "/" << row.cy << ": " << text(w.i);
  }
  FinaWork w{};
  w.context = FINA_CTX_TVM;
  fina_tvm_prepare(args({"1", "7", "0", "0", "0"}, "1", "1"), &w);
  const BcdReal exact = real("0.07");
  EXPECT_EQ(std::memcmp(w.i.bytes, exact.bytes, 12), 0);
}

// A step settles on a change of 1E-9 of the new rate, or when it lies
// within the rounding of f: |f| at most 1E-12 of the sum of its terms'
// magnitudes (near 0 only the second can hold); else it goes on.
TEST_F(FinanceTest, NewtonStepSettles) {
  const struct {
    const char *i, *f, *size, *df;  // the step is f / df
    int want;
  } rows[] = {
      {"0.001000000001", "0.000000000001", "0", "1", kFinaConverged},  // 1E-9 of 0.001
      {"0.001000000002", "0.000000000002", "0", "1", kFinaContinue},
      {"0.001000000002", "-0.000000000004", "0", "-2", kFinaContinue},
      {"0.000000001000001", "1E-15", "0", "1", kFinaContinue},  // 1E-6 of 1E-9: relative only
      {"0.000000001000001", "1E-15", "1000", "1", kFinaConverged},
      {"3.3E-7", "1E-9", "1000", "672", kFinaConverged},  // f at its terms' rounding, whatever f'
      {"3.3E-7", "1E-9", "1000", "1E-4", kFinaConverged},
      {"3.3E-7", "2E-9", "1000", "672", kFinaContinue},
      {"-2.000000000001E-12", "-1E-15", "1", "1", kFinaConverged},
      {"1E-15", "1E-15", "1", "1", kFinaConverged},  // to exactly 0
      {"1E-15", "1E-15", "0", "1", kFinaContinue},   // no terms: no rounding
      {"1E-12", "2E-12", "1", "1", kFinaContinue},
  };
  for (const auto& row : rows) {
    FinaWork w{};
    w.n = real("10");
    w.i = real(row.i);
    w.f = real(row.f);
    w.f_size = real(row.size);
    w.df = real(row.df);
    BcdReal r;
    EXPECT_EQ(fina_newton_step(&w, &r), row.want) << row.i << " by " << row.f << " of " << row.size;
  }
  FinaWork w{};
  w.n = real("10");
  w.i = real("0.25");
  w.f = real("0.25");
  w.df = real("1");
  BcdReal r;
  EXPECT_EQ(fina_newton_step(&w, &r), kFinaContinue);
  EXPECT_TRUE(fina_is_zero(w.i));
}

// A step that never settles stops at the 256th: 29, or 16 when n <= 0; a
// rate at or below -100 % is out of range.
TEST_F(FinanceTest, NewtonStepLimits) {
  for (const char* n : {"12", "0", "-3"}) {
    FinaWork w{};
    w.n = real(n);
    w.i = real("0.1");
    int step = kFinaContinue;
    uint32_t calls = 0;
    BcdReal r;
    while (step == kFinaContinue && calls < 1000) {
      w.f = real("1");  // a slope of 1 and a value of 1: one whole unit a step
      w.df = real("1");
      step = fina_newton_step(&w, &r);
      ++calls;
    }
    EXPECT_EQ(calls, kFinaNewtonLimit) << n;
    EXPECT_EQ(step, fina_is_negative(w.n) || fina_is_zero(w.n) ? ERR_OUT_OF_DOMAIN : ERR_TIME_OUT) << n;
    EXPECT_EQ(fina_error_code(r), step) << n;
  }
  FinaWork w{};
  w.i = real("-1");
  w.f = BcdReal{};
  BcdReal r;
  EXPECT_EQ(fina_newton_step(&w, &r), ERR_OUT_OF_RANGE);
}

// The closed forms' failures: no solution for n and PMT, whatever the cause.
TEST_F(FinanceTest, ClosedFormFailures) {
  FinaMemory m = args({"0", "5", "1000", "0", "500"});
  EXPECT_EQ(text(solve_in_form(m, FINA_T_N, kFinaFlagSameSign, fina_tvm_n)), "E 69");
  m = args({"0", "0", "1000", "0", "-500"});
  EXPECT_EQ(text(solve_in_form(m, FINA_T_N, kFinaFlagLinear, fina_tvm_n)), "E 69");  // PMT 0, i 0
  m = args({"0", "0", "1000", "0", "-500"});
  EXPECT_EQ(text(solve_in_form(m, FINA_T_PMT, kFinaFlagLinear, fina_tvm_pmt)), "E 69");  // n 0, i 0
  m = args({"10", "-100", "1000", "0", "0"}, "1", "1");                                  // 1 + i = 0: no power
  EXPECT_EQ(text(solve_in_form(m, FINA_T_FV, kFinaFlagSameSign, fina_tvm_fv)), "E 69");
}

}  // namespace
