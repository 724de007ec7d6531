// Seq( through a C++ expression of its variable: the list's bytes, the
// variable's last value, the argument errors and the failures inside the
// loop, each leaving no work block behind.
#include <gtest/gtest.h>

#include "firmware/calc/list_seq.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/key_queue.h"
#include "tests/calc/calc_expr_fixture.h"

namespace {

class Seq : public CalcExprTest {
 protected:
  CalcExpr expr_{};
  void SetUp() override {
    CalcExprTest::SetUp();
    identity();
  }
  void TearDown() override {
    g_breaks_armed = 0;
    g_break_request = 0;
    CalcExprTest::TearDown();
  }
  void identity() {
    g_fake.fn = [](const BcdReal& x, TupleValue* r) { set_value(r, x); };
  }
  CalcValue seq(const char* start, const char* end, const char* step) {
    const BcdReal s = bcd(start), e = bcd(end), st = bcd(step);
    CalcValue r;
    list_seq(&r, &expr_, 0x90, &s, &e, &st);
    return r;
  }
  static uint32_t slots() {
    uint32_t n = 0;
    for (uint32_t s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0;
    return n;
  }
  // Elements lie 12 bytes apart, so element 4 starts at byte 48. The index is not checked here: k
  // must be below the list's count.
  static std::vector<uint8_t> element(const CalcValue& list, uint32_t k) {
    ListRef ref;
    std::memcpy(ref.b, list.b, 12);
    const auto* b = static_cast<const uint8_t*>(var_work_block_ptr(listref_handle(ref)));
    return {b + 12 * k, b + 12 * k + 12};
  }
};

TEST_F(Seq, SquaresOfOddNumbers) {
  g_fake.fn = [](const BcdReal& x, TupleValue* r) { set_value(r, op(x, x, 2)); };
  CalcValue r = seq("1", "10", "2");
  ASSERT_EQ(r.b[0], kValListKind);
  EXPECT_EQ(r.b[2] | r.b[3] << 8, 5);
  // The low 16 bits of the handle are the slot number. Five elements of 12 bytes make 60, so the
  // block has no spare room.
  EXPECT_EQ(g_work_block_size[listref_handle(*reinterpret_cast<const ListRef*>(r.b)) & 0xFFFF], 60);
  const char* want[] = {"1", "9", "25", "49", "81"};
  for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(element(r, k), real(want[k])) << k;
  // The values are 1, 3, 5, 7 and 9; the next, 11, is past the end and must not be left in X.
  EXPECT_TRUE(same(letter('X'), "9"));  // the variable keeps the last value
  EXPECT_EQ(g_fake.calls, 5);
  val_free_temp(&r);
  EXPECT_EQ(slots(), 0u);
}

TEST_F(Seq, ElementsAreStartPlusMultiplesOfStep) {
  CalcValue r = seq("0", "1", "0.1");
  ASSERT_EQ(r.b[2], 11);
  const char* want[] = {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"};
  for (uint32_t k = 0; k < 11; ++k) EXPECT_EQ(element(r, k), real(want[k])) << k;
  val_free_temp(&r);
  // With a negative step the start lies above the end: 3, 2.5, 2, 1.5, 1 gives five elements.
  r = seq("3", "1", "-0.5");
  ASSERT_EQ(r.b[2], 5);
  EXPECT_EQ(element(r, 4), real("1"));
  val_free_temp(&r);
  // 999 elements are accepted, while 1 to 1000 in ArgumentErrors gives 78. This count needs both
  // bytes 2 and 3.
  r = seq("1", "999", "1");
  EXPECT_EQ(r.b[2] | r.b[3] << 8, 999);
  EXPECT_EQ(element(r, 998), real("999"));
  val_free_temp(&r);
  r = seq("5", "5", "1");
  EXPECT_EQ(r.b[2], 1);
  val_free_temp(&r);
}

TEST_F(Seq, ArgumentErrors) {
  struct Case {
    const char *start, *end, *step;
    uint8_t code;
  } cases[] = {
      {"1", "10", "0", 76}, {"10", "1", "1", 76},   {"1", "10", "-1", 76},
      {"5", "5", "0", 76},  {"1", "1000", "1", 78}, {"0", "1", "1E-3", 78},
  };
  for (const auto& c : cases) {
    const CalcValue r = seq(c.start, c.end, c.step);
    EXPECT_EQ(r.b[0], kValErrorByte) << c.start << " " << c.end << " " << c.step;
    EXPECT_EQ(r.b[1], c.code) << c.start << " " << c.end << " " << c.step;
  }
  BcdReal s = bcd("1"), e = bcd("3"), st = bcd("1");
  CalcValue r;
  const CalcValue z = value("1", "1");
  std::memcpy(e.bytes, z.b, 12);  // a complex end
  list_seq(&r, &expr_, 0x90, &s, &e, &st);
  EXPECT_EQ(r.b[1], 67);
  // An error value as the end gives 8, not its own code 6.
  val_set_error(e.bytes, 6);
  list_seq(&r, &expr_, 0x90, &s, &e, &st);
  EXPECT_EQ(r.b[1], 8);
  // The counter covers the whole test, so none of these failures got as far as evaluating the
  // expression.
  EXPECT_EQ(g_fake.calls, 0);
  EXPECT_EQ(slots(), 0u);
}

TEST_F(Seq, FailuresInsideTheLoopFreeTheBlock) {
  // an error at X = 3, a complex value at X = 3, a closing bracket after
  // the expression, and the break key
  g_fake.fn = [](const BcdReal& x, TupleValue* r) {
    if (same(x, "3"))
      val_set_error(r->b, 3);
    else
      set_value(r, x);
  };
  EXPECT_EQ(seq("1", "5", "1").b[1], 3);
  EXPECT_TRUE(same(letter('X'), "3"));
  g_fake.fn = [](const BcdReal& x, TupleValue* r) {
    if (same(x, "3"))
      *tuple_calc(r) = value("1", "2");
    else
      set_value(r, x);
  };
  EXPECT_EQ(seq("1", "5", "1").b[1], 25);
  identity();
  // The token is looked at after an evaluation, so the wrong one costs a single call.
  g_fake.end = ')';
  EXPECT_EQ(seq("1", "5", "1").b[1], 2);
  g_fake.end = 0x2C;
  g_breaks_armed = 1;
  g_break_request = 1;
  EXPECT_EQ(seq("1", "5", "1").b[1], 1);
  // The counter runs on across the four sequences: the error and the complex value each stop at
  // the third element, the bracket and the break each after one evaluation, 8 in all.
  EXPECT_EQ(g_fake.calls, 3 + 3 + 1 + 1);
  EXPECT_EQ(slots(), 0u);
}

}  // namespace
