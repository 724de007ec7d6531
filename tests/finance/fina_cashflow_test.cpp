// Cash flows and amortization: complex flows, the break key during a long
// walk, and the walk against its installments one by one.
#include <cstring>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/finance/cashflow/fina_cashflow.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/number/upper/num_upper_services.h"
#include "registry/error_codes.h"
#include "tests/finance/finance_fixture.h"

namespace {

// A list work block of the reals (an imaginary part where given).
CalcValue flows(std::initializer_list<std::pair<const char*, const char*>> values) {
  bool cplx = false;
  for (const auto& v : values) cplx |= v.second != nullptr;
  CalcValue list{};
  EXPECT_TRUE(mat_new(&list, kValListKind, static_cast<uint32_t>(values.size()), 1, cplx));
  uint32_t k = 0;
  for (const auto& [re, im] : values) {
    CalcValue e{};
    const BcdReal r = num_real_from_text(re);
    std::memcpy(e.b, r.bytes, 12);
    if (im) {
      const BcdReal i = num_real_from_text(im);
      std::memcpy(e.b + 12, i.bytes, 12);
      e.b[0] |= 0x80;
    }
    mat_put(&list, k++, &e);
  }
  return list;
}

uint16_t cash(uint32_t target, const char* rate, CalcValue* list, BcdReal* result) {
  FinaMemory m = fina_mem_default();
  m.rate = num_real_from_text(rate);
  FinaWork w{};
  w.target = target;
  std::memcpy(w.cash_flows.b, list->b, 12);
  return fina_cash_flow(m, &w, result);
}

TEST_F(FinanceTest, ComplexFlowFails) {
  CalcValue list = flows({{"-100", nullptr}, {"110", "1"}});
  for (uint32_t target : {FINA_T_NPV, FINA_T_IRR, FINA_T_NFV}) {
    BcdReal r{};
    EXPECT_EQ(cash(target, "5", &list, &r), ERR_COMPLEX_IN_LIST) << target;
  }
  // the payback is found before the complex flow is reached
  CalcValue early = flows({{"100", nullptr}, {"1", "1"}});
  BcdReal r{};
  EXPECT_EQ(cash(FINA_T_PBP, "5", &early, &r), 0);
  mat_release(&list);
  mat_release(&early);
}

// A rate found below -50 % is out of range when it is the flows' only one.
// Newton's steps that leave the rates above -100 %, or settle below -50 %
// on flows changing sign more than once, hand over to the search from 0
// outward: "deep" has rates at -87.7 % (where Newton settles) and -39.1 %;
// "twice" has both below -50 %, and nothing to give.
TEST_F(FinanceTest, IrrLimits) {
  CalcValue deep = flows({{"-100", nullptr}, {"-60", nullptr}, {"90", nullptr}, {"-10", nullptr}});
  CalcValue overshoot = flows({{"-100", nullptr}, {"30", nullptr}});
  CalcValue twice = flows({{"-100", nullptr}, {"30", nullptr}, {"-1", nullptr}});
  BcdReal r{};
  ASSERT_EQ(cash(FINA_T_IRR, "0", &deep, &r), 0);
  EXPECT_TRUE(near(r, real("-39.1313073368715"), "1E-9")) << text(r);
  EXPECT_EQ(cash(FINA_T_IRR, "0", &overshoot, &r), ERR_OUT_OF_RANGE);
  EXPECT_EQ(cash(FINA_T_IRR, "0", &twice, &r), ERR_INVALID_SETTING);
  mat_release(&deep);
  mat_release(&overshoot);
  mat_release(&twice);
}

// The break key during the bracketed search: each pass polls once a flow,
// so the 30th poll falls well after Newton's steps have left the rates.
int g_polls_left = 0;
void break_when_due() {
  if (--g_polls_left == 0) g_break_request = 1;
}

TEST_F(FinanceTest, BreakDuringTheRateSearch) {
  CalcValue losing = flows({{"-100", nullptr},
                            {"4.12", nullptr},
                            {"3.1", nullptr},
                            {"3.24", nullptr},
                            {"1.91", nullptr},
                            {"4.0", nullptr},
                            {"0.77", nullptr}});
  BcdReal r{};
  ASSERT_EQ(cash(FINA_T_IRR, "0", &losing, &r), 0);
  EXPECT_TRUE(near(r, real("-38.2293988733637"), "1E-9")) << text(r);
  const auto saved = g_num_upper.busy_tick;
  g_num_upper.busy_tick = break_when_due;
  g_polls_left = 30;
  g_breaks_armed = 1;
  EXPECT_EQ(cash(FINA_T_IRR, "0", &losing, &r), ERR_BREAK);
  EXPECT_EQ(g_polls_left, 0);
  g_num_upper.busy_tick = saved;
  mat_release(&losing);
}

FinaMemory loan(const char* pm1, const char* pm2) {
  FinaMemory m = fina_mem_default();
  m.pm1 = num_real_from_text(pm1);
  m.pm2 = num_real_from_text(pm2);
  m.rate = num_real_from_text("6");
  m.pv = num_real_from_text("100000");
  m.pmt = num_real_from_text("-599.5505252");
  return m;
}

TEST_F(FinanceTest, BreakDuringTheLongestWalk) {
  FinaWork w{};
  w.target = FINA_T_BAL;
  BcdReal r{};
  EXPECT_EQ(fina_amortize(loan("1", "9999"), &w, &r), 0);
  g_breaks_armed = 1;
  g_break_request = 1;
  w = FinaWork{};
  w.target = FINA_T_BAL;
  EXPECT_EQ(fina_amortize(loan("1", "9999"), &w, &r), ERR_BREAK);
  EXPECT_EQ(w.current_installment, 1u);
}

// The sums over PM1..PM2 are the single installments added up, and the
// principal of the range is the change of the balance.
TEST_F(FinanceTest, SumsAgreeWithSingleInstallments) {
  for (const uint8_t timing : {0, 1}) {
    g_setup_record[SETUP_PAYMENT] = timing;
    auto run = [](uint32_t target, const char* pm1, const char* pm2) {
      FinaWork w{};
      w.target = target;
      BcdReal r{};
      EXPECT_EQ(fina_amortize(loan(pm1, pm2), &w, &r), 0);
      return r;
    };
    BcdReal ints{}, prns{};
    for (const char* k : {"1", "2", "3", "4", "5"}) {
      ints = fina_add(ints, run(FINA_T_INT, k, k));
      prns = fina_add(prns, run(FINA_T_PRN, k, k));
    }
    EXPECT_TRUE(near(run(FINA_T_SUM_INT, "1", "5"), ints, "1E-12")) << int{timing};
    EXPECT_TRUE(near(run(FINA_T_SUM_PRN, "1", "5"), prns, "1E-12")) << int{timing};
    const BcdReal change = fina_sub(run(FINA_T_BAL, "1", "5"), num_real_from_text("100000"));
    EXPECT_TRUE(near(change, prns, "1E-12")) << int{timing};
  }
}

TEST_F(FinanceTest, InstallmentNumbers) {
  const struct {
    uint32_t target;
    const char *pm1, *pm2;
    uint16_t code;
  } rows[] = {
      {FINA_T_BAL, "0", "1", ERR_OUT_OF_DOMAIN},           {FINA_T_BAL, "1", "10000", ERR_OUT_OF_DOMAIN},
      {FINA_T_BAL, "1", "40000", ERR_OUT_OF_DOMAIN},       {FINA_T_INT, "2.5", "3", ERR_MUST_BE_INTEGER},
      {FINA_T_BAL, "1", "3.5", ERR_MUST_BE_INTEGER},       {FINA_T_SUM_PRN, "4", "4", ERR_WRONG_ARGUMENT_SIZE},
      {FINA_T_SUM_INT, "5", "2", ERR_WRONG_ARGUMENT_SIZE}, {FINA_T_BAL, "9999", "9999", 0},
  };
  for (const auto& row : rows) {
    FinaWork w{};
    w.target = row.target;
    BcdReal r{};
    EXPECT_EQ(fina_amortize(loan(row.pm1, row.pm2), &w, &r), row.code) << row.pm1 << " " << row.pm2;
  }
}

}  // namespace
