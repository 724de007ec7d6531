// d/dX(, d^2/dX^2(, FMin(, FMax( and Sigma( through a C++ expression, and
// the two value tests.
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/calc/workers/workers.h"
#include "tests/calc/calc_expr_fixture.h"

namespace {

// Turns decimal text into numbers and calls the workers under test. expr_ stays zeroed because
// fake_eval never looks at it: what gets evaluated is whatever g_fake.fn holds at the time.
class Workers : public CalcExprTest {
 protected:
  CalcExpr expr_{};
  // The polynomial c * X^p with its derivatives.
  void power(int p, const char* c = "1") {
    // The lambda keeps the pointer c, not a copy of the text, so c must outlive every later
    // evaluation; string literals do.
    g_fake.fn = [p, c](const BcdReal& x, TupleValue* r) {
      const BcdReal k = bcd(c);
      auto pw = [&](int e) {
        BcdReal v = bcd("1");
        for (int i = 0; i < e; ++i) v = op(v, x, 2);
        return v;
      };
      set_value(r, op(k, pw(p), 2), 0);
      // Derivatives are filled only as far as the record's count byte asks. For p = 0, pw(-1)
      // skips its loop and yields 1, and the factor 0 makes the slope 0.
      if (r->b[kTupleCountByte] >= 1) set_value(r, op(op(k, bcd(std::to_string(p).c_str()), 2), pw(p - 1), 2), 1);
      if (r->b[kTupleCountByte] >= 2)
        set_value(r, op(op(k, bcd(std::to_string(p * (p - 1)).c_str()), 2), p >= 2 ? pw(p - 2) : bcd("0"), 2), 2);
    };
  }
  int fminmax(const char* a, const char* b, const char* n, int maximum, BcdReal* x, BcdReal* y) {
    const BcdReal lo = bcd(a), hi = bcd(b), levels = bcd(n);
    return calc_fmin_fmax(&lo, &hi, &levels, &expr_, maximum, x, y);
  }
  // The worker stores its index in K, so a test must set g_fake.letter to 'K' first; otherwise the
  // fake would read X.
  int sum(const char* start, const char* end, const char* step, CalcValue* r) {
    const BcdReal s = bcd(start), e = bcd(end), st = bcd(step);
    return calc_sum_sequence(&s, &e, &st, 'K', &expr_, r);
  }
};

TEST_F(Workers, Derivatives) {
  power(2);
  BcdReal r;
  const BcdReal three = bcd("3"), one = bcd("1");
  ASSERT_EQ(calc_derivative(&three, 0, &expr_, &r), 1);
  EXPECT_TRUE(same(r, "6"));
  EXPECT_EQ(g_fake.last_order, 1);
  EXPECT_TRUE(same(letter('X'), "3"));
  EXPECT_EQ(g_fake.last_flags, 0x10004u);
  power(3);
  // X^3 at 1 has the second derivative 3 * 2 * 1 = 6.
  ASSERT_EQ(calc_derivative2(&one, 0xFFFFFFFF, &expr_, &r), 1);
  EXPECT_TRUE(same(r, "6"));
  EXPECT_EQ(g_fake.last_order, 2);
  EXPECT_EQ(g_fake.last_flags, 0x10804u);  // only the caller's 0x800 bit passes
  // With this byte at 1 the evaluator sees 0x800000 added to the 0x10004 expected above.
  g_setup_record[74] = 0x01;
  ASSERT_EQ(calc_derivative(&one, 0, &expr_, &r), 1);
  EXPECT_EQ(g_fake.last_flags, 0x810004u);

  TupleValue record{};
  // An order of 3 is refused: the call returns 0 and leaves code 3 in the record.
  record.b[kTupleCountByte] = 3;
  EXPECT_EQ(calc_eval_at_x(&one, 0, &expr_, &record), 0);
  EXPECT_EQ(record.b[1], 3);
  // an error value x is not stored
  BcdReal err;
  val_set_error(err.bytes, 17);
  record.b[kTupleCountByte] = 1;
  calc_eval_at_x(&err, 0, &expr_, &record);
  // X still holds the 1 stored by the calls before.
  EXPECT_TRUE(same(letter('X'), "1"));
}

TEST_F(Workers, FminFmax) {
  BcdReal x, y;
  power(2);
  ASSERT_EQ(fminmax("-1", "1", "4", 0, &x, &y), 1);
  EXPECT_TRUE(same(x, "0"));
  EXPECT_TRUE(same(y, "0"));
  power(1, "0");  // 0X: equal values, the later point wins
  ASSERT_EQ(fminmax("0", "1", "4", 1, &x, &y), 1);
  EXPECT_TRUE(same(x, "1"));
  EXPECT_TRUE(same(y, "0"));
  power(3, "-1");  // -X^3 on [0, 2]: maximum at the left end
  ASSERT_EQ(fminmax("0", "2", "3", 1, &x, &y), 1);
  EXPECT_TRUE(same(x, "0"));

  power(2);
  g_fake.calls = 0;
  ASSERT_EQ(fminmax("-1", "1", "1", 0, &x, &y), 1);
  // The width 2 in steps of 0.01 gives 201 points, and the right end is evaluated once more, hence
  // 202.
  EXPECT_EQ(g_fake.calls, 1 + 202);  // f(a), then the grid -1, -0.99, ..., 1, 1

  struct Bad {
    const char *a, *b, *n;
    uint8_t code;
  } bad[] = {{"0", "0", "4", 76}, {"0", "1", "10", 16}, {"0", "1", "1.5", 64}, {"0", "1", "0", 16}};
  // A nonzero mark: a failing call that changed this byte and did not put it back would show in
  // the checks below.
  g_setup_record[98] = 1;
  for (const auto& c : bad) {
    EXPECT_EQ(fminmax(c.a, c.b, c.n, 0, &x, &y), 0) << c.a << " " << c.b << " " << c.n;
    EXPECT_EQ(x.bytes[1], c.code);
    EXPECT_EQ(y.bytes[1], c.code);
    EXPECT_EQ(g_setup_record[98], 1);
  }
  // values that cannot be compared
  g_fake.fn = [](const BcdReal&, TupleValue* r) {
    set_value(r, bcd("1"), 0);
    // The bit is set after the first part is stored, since storing the part could overwrite it.
    r->b[0] |= 0x80;
    set_value(r, bcd("1"), 1);
  };
  EXPECT_EQ(fminmax("0", "1", "2", 0, &x, &y), 0);
  EXPECT_EQ(x.bytes[1], 3);
  EXPECT_EQ(g_setup_record[98], 1);
}

TEST_F(Workers, SumSequence) {
  g_fake.letter = 'K';
  power(1);
  CalcValue r;
  ASSERT_EQ(sum("1", "10", "1", &r), 1);
  EXPECT_TRUE(same(*reinterpret_cast<BcdReal*>(r.b), "55"));
  // The terms are 1 + 3 + 5 + 7 + 9 = 25. The next index, 11, lies past the end, so K is left at
  // 9, the last one used.
  ASSERT_EQ(sum("1", "10", "2", &r), 1);
  EXPECT_TRUE(same(*reinterpret_cast<BcdReal*>(r.b), "25"));
  EXPECT_TRUE(same(letter('K'), "9"));

  struct Bad {
    const char *start, *end, *step;
    // In order: a start that is no integer, an end before the start, a negative step, and a step
    // too small to change a span of about 1E+14 in 15 digits.
    uint8_t code;
  } bad[] = {{"1.5", "3", "1", 64}, {"5", "1", "1", 76}, {"1", "3", "-1", 16}, {"1", "1E+14", "1E-5", 80}};
  for (const auto& c : bad) {
    EXPECT_EQ(sum(c.start, c.end, c.step, &r), 0) << c.start;
    EXPECT_EQ(r.b[1], c.code) << c.start;
  }
  g_fake.end = ')';
  EXPECT_EQ(sum("1", "3", "1", &r), 0);
  EXPECT_EQ(r.b[1], 2);
  // complex terms add up
  g_fake.end = 0x1C;
  g_fake.fn = [](const BcdReal&, TupleValue* t) { *tuple_calc(t) = value("1", "2"); };
  // The term 1 + 2i does not depend on K, so three terms give 3 + 6i. Success also shows that 0x1C
  // may end the expression, as 0x2C does.
  ASSERT_EQ(sum("1", "3", "1", &r), 1);
  const CalcValue want = value("3", "6");
  EXPECT_EQ(std::memcmp(r.b, want.b, 24), 0);
}

TEST_F(Workers, SumStepThatStopsAdvancing) {
  g_fake.letter = 'K';
  power(0);
  CalcValue r;
  // (end - start) - step differs from end - start, but k + step rounds back to k
  EXPECT_EQ(sum("1E+14", "100000000000010", "0.5", &r), 0);
  // 1E+14 already fills 15 digits, leaving no place for the 0.5. The index would stay put and
  // never reach the end, so the worker must stop with an error.
  EXPECT_EQ(r.b[1], 80);
}

// An expression that brings its own evaluation (the graph screen's
// analyses) is evaluated by it with its context; any other by the
// evaluator in place.
TEST_F(Workers, AnExpressionsOwnEvaluationComesFirst) {
  // The fake would give the slope 6 at 3, the expression's own evaluation gives 5, so the result
  // tells which one ran.
  power(2);
  struct Own {
    int calls = 0;
    BcdReal seen{};
  } own;
  CalcExpr with_own = expr_;
  // The lambda captures nothing; its counter and the X it saw travel through the context pointer,
  // so own must outlive the calls.
  with_own.eval = [](const CalcExpr* e, uint32_t, TupleValue* record, uint16_t* end) {
    auto* o = static_cast<Own*>(e->context);
    ++o->calls;
    uint8_t raw[24];
    var_get_letter_raw('X', raw);
    std::memcpy(o->seen.bytes, raw, 12);
    set_value(record, bcd("42"), 0);
    set_value(record, bcd("5"), 1);
    *end = 0x2C;
    return 1;
  };
  with_own.context = &own;
  const BcdReal three = bcd("3");
  BcdReal r;
  ASSERT_EQ(calc_derivative(&three, 0, &with_own, &r), 1);
  EXPECT_TRUE(same(r, "5"));
  EXPECT_EQ(own.calls, 1);
  EXPECT_TRUE(same(own.seen, "3"));  // X was stored before the call
  EXPECT_EQ(g_fake.calls, 0);
  ASSERT_EQ(calc_derivative(&three, 0, &expr_, &r), 1);
  EXPECT_TRUE(same(r, "6"));
  EXPECT_EQ(own.calls, 1);
  EXPECT_EQ(g_fake.calls, 1);
}

TEST_F(Workers, ValueTests) {
  struct Case {
    const char* text;
    // 0 stands for every value that does not qualify: zero itself, negatives, fractions and
    // anything above 255.
    uint32_t small;
    int integer;
  } cases[] = {{"255", 255, 1}, {"256", 0, 1},   {"2.5", 0, 0},   {"-3", 0, 1}, {"9", 9, 1},    {"10", 10, 1},
               {"99", 99, 1},   {"100", 100, 1}, {"200", 200, 1}, {"0", 0, 1},  {"1000", 0, 1}, {"0.5", 0, 0}};
  for (const auto& c : cases) {
    const BcdReal x = bcd(c.text);
    EXPECT_EQ(calc_small_int(&x), c.small) << c.text;
    const CalcValue v = value(c.text);
    EXPECT_EQ(calc_is_integer_value(&v), c.integer) << c.text;
  }
  const CalcValue complex = value("2", "1");
  // The real part 2 is an integer, but a nonzero imaginary part rules the value out.
  EXPECT_EQ(calc_is_integer_value(&complex), 0);
  CalcValue err{};
  val_set_error(err.b, 3);
  EXPECT_EQ(calc_is_integer_value(&err), 0);
}

}  // namespace
