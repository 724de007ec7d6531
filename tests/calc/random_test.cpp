// The random functions where the probe cannot reach: a break in the middle
// of the long draws, the clock path over a nonzero state, RanSamp# of a
// complex list whose picks are real, and what a failure leaves behind.
#include <gtest/gtest.h>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/calc/random/random.h"
#include "platform/clock.h"
#include "tests/calc/calc_expr_fixture.h"

namespace {

int g_polls_left = 0;
int break_when_done() { return --g_polls_left < 0; }

class Random : public CalcExprTest {
 protected:
  void SetUp() override {
    CalcExprTest::SetUp();
    plat_clock_set_mode(ClockMode::Virtual);
    g_random_state = BcdReal{};
    g_setup_record[60] = '0';
  }
  void TearDown() override {
    g_mat_poll_hook = nullptr;
    plat_clock_set_mode(ClockMode::Real);
    CalcExprTest::TearDown();
  }
  static int used_slots() {
    int n = 0;
    for (int s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0 && g_work_block_addr[s] != 0;
    return n;
  }
  static BcdReal cut(const BcdReal& v) {
    BcdReal big, whole, r;
    num_scale10(&v, 10, &big);
    num_func(30, &big, &whole);
    return *num_scale10(&whole, -10, &r);
  }
};

TEST_F(Random, BreakDuringRanBin) {
  plat_clock_advance(12345);  // tick 0 over a zero state is the generator's fixed point
  g_polls_left = 500;
  g_mat_poll_hook = break_when_done;
  const BcdReal n = bcd("100000"), p = bcd("0.5");
  BcdReal r;
  EXPECT_EQ(ran_bin(&n, &p, &r), 0);
  EXPECT_EQ(r.bytes[0], 0xF0);
  EXPECT_EQ(r.bytes[1], 1);
  // the state is the 500th draw, the last one made before the break
  const BcdReal after_break = g_random_state;
  g_random_state = BcdReal{};
  for (int i = 0; i < 500; ++i) ASSERT_EQ(ran_draw(&r), 1);
  EXPECT_EQ(std::memcmp(after_break.bytes, g_random_state.bytes, 12), 0);
  EXPECT_EQ(num_sign(&g_random_state), kNum3FirstSmaller);
  EXPECT_EQ(g_setup_record[60], '0');

  // a list form hands out nothing and frees its block
  g_polls_left = 3;
  const int before = used_slots();
  const BcdReal a = bcd("1"), b = bcd("6"), k = bcd("10");
  CalcValue list;
  EXPECT_EQ(ran_list(&a, &b, &k, kRanInt, nullptr, &list), 0);
  EXPECT_EQ(list.b[1], 1);
  EXPECT_EQ(used_slots(), before);
}

TEST_F(Random, UnseededOverNonzeroState) {
  g_random_state = bcd("0.9");
  plat_clock_advance(5000);  // s = 0.5, x = 1.4 scaled to 0.14
  BcdReal v, want;
  uint32_t consumed = 9;
  const uint8_t text[] = {'+', 0};
  ASSERT_EQ(ran_next(text, &consumed, &v), 1);
  EXPECT_EQ(consumed, 0u);
  const BcdReal x = bcd("0.14");
  ran_step(&x, &want);
  EXPECT_EQ(std::memcmp(v.bytes, cut(want).bytes, 12), 0);
  EXPECT_EQ(std::memcmp(g_random_state.bytes, want.bytes, 12), 0);  // 15 digits kept

  g_random_state = bcd("0.3");  // 0.3 + 0.5 stays below 1: no scaling
  ASSERT_EQ(ran_next(text, &consumed, &v), 1);
  const BcdReal y = bcd("0.8");
  ran_step(&y, &want);
  EXPECT_EQ(std::memcmp(v.bytes, cut(want).bytes, 12), 0);
}

TEST_F(Random, FailureKeepsStateAndSeed) {
  const uint8_t seed[] = {'5', 0};
  uint32_t consumed = 0;
  BcdReal v;
  ASSERT_EQ(ran_next(seed, &consumed, &v), 1);
  const BcdReal state = g_random_state;
  const uint8_t bad[] = {'7', '.', 0};
  EXPECT_EQ(ran_next(bad, &consumed, &v), 0);
  EXPECT_EQ(v.bytes[1], 62);
  EXPECT_EQ(g_setup_record[60], '5');
  EXPECT_EQ(std::memcmp(g_random_state.bytes, state.bytes, 12), 0);
  // in the derivative mode every random function is refused
  CalcValue args[2] = {value("1"), value("6")}, r;
  EXPECT_EQ(ran_func_args(kRanInt, 2, args, nullptr, 1, &r), 0);
  EXPECT_EQ(r.b[1], 2);
  EXPECT_EQ(std::memcmp(g_random_state.bytes, state.bytes, 12), 0);
}

TEST_F(Random, SampleOfComplexListWithRealPicks) {
  // A complex block whose elements carry no complex mark.
  CalcValue list;
  ASSERT_TRUE(mat_new(&list, kValListKind, 3, 1, true));
  for (uint32_t k = 0; k < 3; ++k) {
    const CalcValue e = value(std::to_string(k + 1).c_str());
    mat_put(&list, k, &e);
  }
  const int before = used_slots();
  const BcdReal n = bcd("3"), m = bcd("1");
  CalcValue r;
  ASSERT_EQ(ran_samp(&list, &n, &m, &r), 1);
  EXPECT_EQ(r.b[0], kValListKind);
  EXPECT_EQ(g_work_block_size[listref_handle(*reinterpret_cast<ListRef*>(r.b)) & 0xFF], 36u);
  EXPECT_EQ(used_slots(), before);  // the source released, the result held
  mat_release(&r);

  // a complex pick keeps the result complex
  ASSERT_TRUE(mat_new(&list, kValListKind, 1, 1, true));
  const CalcValue c = value("1", "2");
  mat_put(&list, 0, &c);
  ASSERT_EQ(ran_samp(&list, &n, nullptr, &r), 1);
  EXPECT_EQ(r.b[0], kValListKind | 0x80);
  CalcValue e;
  mat_get(&r, 2, &e);
  EXPECT_EQ(std::memcmp(e.b, c.b, 24), 0);
  mat_release(&r);
}

TEST_F(Random, SampleListReleasedOnEveryRefusal) {
  struct Case {
    int argc;
    const char* n;
    uint8_t derivative_order, code;
  } cases[] = {{1, "1", 0, 2}, {2, "1.5", 0, 64}, {3, "2", 0, 16}, {2, "1", 1, 2}};
  for (const auto& c : cases) {
    const int before = used_slots();
    CalcValue args[3] = {{}, value(c.n), value("5")}, r;
    ASSERT_TRUE(mat_new(&args[0], kValListKind, 3, 1, false));
    EXPECT_EQ(ran_samp_args(c.argc, args, c.derivative_order, &r), 0) << c.n;
    EXPECT_EQ(r.b[1], c.code) << c.n;
    EXPECT_EQ(used_slots(), before) << c.n;
  }
}

}  // namespace
