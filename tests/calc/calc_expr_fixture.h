#pragma once
// The evaluator replaced by a C++ function of the worker's variable, so that
// the integral, derivative, FMin/FMax and Sigma workers run without the
// token language: the function reads the letter the worker stored, fills
// the value (and its derivatives when asked) and names the token that ended
// the expression.
#include <functional>

#include "firmware/calc/calc_expr.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/letters/letters.h"
#include "tests/storage/listitem_fixture.h"

struct FakeIntegrand {
  // f, f' and f'' at v (only f unless the record asks for derivatives).
  std::function<void(const BcdReal& v, TupleValue* record)> fn;
  uint8_t letter = 'X';
  uint16_t end = 0x2C;
  int calls = 0;
  uint32_t last_flags = 0;
  uint8_t last_order = 0;
};
inline FakeIntegrand g_fake;

inline int fake_eval(const CalcExpr*, uint32_t flags, TupleValue* record, uint16_t* end) {
  ++g_fake.calls;
  g_fake.last_flags = flags;
  g_fake.last_order = record->b[kTupleCountByte];
  uint8_t raw[24];
  var_get_letter_raw(g_fake.letter, raw);
  BcdReal v;
  std::memcpy(v.bytes, raw, 12);
  g_fake.fn(v, record);
  *end = g_fake.end;
  return val_is_error(record->b) ? 0 : 1;
}

class CalcExprTest : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    g_fake = FakeIntegrand{};
    saved_eval_ = g_calc_expr_eval;
    g_calc_expr_eval = fake_eval;
    g_setup_record[74] = 0;
  }
  void TearDown() override {
    g_calc_expr_eval = saved_eval_;
    ListItemTest::TearDown();
  }
  CalcExprEval saved_eval_ = nullptr;
  static BcdReal bcd(const char* text) {
    BcdReal r;
    auto b = real(text);
    std::memcpy(r.bytes, b.data(), 12);
    return r;
  }
  static BcdReal op(const BcdReal& a, const BcdReal& b, uint16_t code) {
    BcdReal r;
    num_binop(&a, &b, code, &r);
    return r;
  }
  static BcdReal fn(uint16_t code, const BcdReal& x) {
    BcdReal r;
    num_func(code, &x, &r);
    return r;
  }
  // |got - want| <= tol (relative to |want| when relative).
  static bool near(const BcdReal& got, const BcdReal& want, const char* tol, bool relative = false) {
    BcdReal t = bcd(tol);
    if (relative) t = op(t, fn(27, want), 2);
    const BcdReal d = fn(27, op(got, want, 1));
    return num_compare(&d, &t, 10) == 1;
  }
  static bool same(const BcdReal& a, const char* text) {
    const BcdReal b = bcd(text);
    return num_compare(&a, &b, 5) == 1;
  }
  static void set_value(TupleValue* record, const BcdReal& v, int part = 0) { *tuple_part(record, part) = v; }
  static BcdReal letter(uint8_t token) {
    uint8_t raw[24];
    var_get_letter_raw(token, raw);
    BcdReal v;
    std::memcpy(v.bytes, raw, 12);
    return v;
  }
};
