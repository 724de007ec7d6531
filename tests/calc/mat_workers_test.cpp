// The matrix workers on hand-made records: a break in a large Rref, a
// complex inverse by LU, the 1E-10 flush of a cancelled leading element,
// the small cases of the LU decomposition and the rotation of complex
// constants. The wide tables of cases run through the probe
// (matrix_model.py).
#include <gtest/gtest.h>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_lu.h"
#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class CalcMatWorkers : public ListItemTest {
 protected:
  void TearDown() override {
    g_mat_poll_hook = nullptr;
    ListItemTest::TearDown();
  }
  // rows x cols from texts row by row; "re,im" makes a complex element.
  static CalcValue matrix(uint32_t rows, uint32_t cols, const std::vector<std::string>& xs, bool cplx = false) {
    CalcValue m;
    EXPECT_TRUE(mat_new(&m, kValMatrixKind, rows, cols, cplx));
    for (uint32_t k = 0; k < rows * cols; ++k) {
      const std::string& t = xs[k];
      const size_t comma = t.find(',');
      const CalcValue v = comma == std::string::npos ? value(t.c_str())
                                                     : value(t.substr(0, comma).c_str(), t.substr(comma + 1).c_str());
      mat_put(&m, k, &v);
    }
    return m;
  }
  static CalcValue at(const CalcValue& m, uint32_t k) {
    CalcValue e;
    mat_get(&m, k, &e);
    return e;
  }
  // Real (or imaginary) part as a double through the decimal text.
  static double part(const CalcValue& v, bool imag = false) {
    if (imag && !val_is_complex(v.b)) return 0;
    BcdReal r;
    std::memcpy(r.bytes, v.b + (imag ? 12 : 0), 12);
    r.bytes[0] &= imag ? 0xFF : 0x7F;
    BcdWork w;
    num_to_work(&r, &w);
    char text[32] = {};
    num_work_to_text(&w, text, sizeof text);
    return std::strtod(text, nullptr);
  }
  static int slots() {
    int n = 0;
    for (int s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0;
    return n;
  }
};

int g_polls_left;
int break_when_done() { return --g_polls_left < 0; }

TEST_F(CalcMatWorkers, BreakDuringLargeRrefFreesEveryBlock) {
  std::vector<std::string> xs;
  uint32_t seed = 61;
  for (int k = 0; k < 60 * 60; ++k) {
    seed = seed * 1103515245u + 12345u;
    xs.push_back(std::to_string(static_cast<int>(seed >> 16) % 19 - 9));
  }
  CalcValue m = matrix(60, 60, xs);
  const int before = slots();
  // past the copy and the starting order, inside the elimination
  for (int polls : {100, 20000}) {
    g_polls_left = polls;
    g_mat_poll_hook = break_when_done;
    CalcValue r;
    mat_rref(&m, &r);
    EXPECT_EQ(val_kind(&r), ValKind::Error);
    EXPECT_EQ(r.b[1], 1);
    EXPECT_EQ(slots(), before);
  }
}

TEST_F(CalcMatWorkers, ComplexInverseByLuFillsBothHalves) {
  // A = (1 + i) B with B unimodular, so inv A = inv B (1 - i) / 2
  const std::vector<std::string> b = {"1", "2", "0", "1", "0", "1", "3", "0", "0", "0", "1", "2", "1", "0", "0", "1"};
  std::vector<std::string> a;
  for (const auto& x : b) a.push_back(x + "," + x);
  CalcValue mb = matrix(4, 4, b), ma = matrix(4, 4, a, true), ib, ia;
  mat_inverse(&mb, &ib);
  mat_inverse(&ma, &ia);
  ASSERT_EQ(val_kind(&ib), ValKind::Matrix);
  ASSERT_EQ(val_kind(&ia), ValKind::Matrix);
  ASSERT_TRUE(mat_is_cplx(&ia));
  for (uint32_t k = 0; k < 16; ++k) {
    const double want = part(at(ib, k)) / 2;
    EXPECT_NEAR(part(at(ia, k)), want, 1e-12) << k;
    EXPECT_NEAR(part(at(ia, k), true), -want, 1e-12) << k;
  }
  for (CalcValue* v : {&mb, &ma, &ib, &ia}) mat_release(v);
  EXPECT_EQ(slots(), 0);
}

TEST_F(CalcMatWorkers, CancelledLeadingElementLeadsOnlyWhereTheDataDiffer) {
  // row 2 - row 1 leaves 1E-12 in column 1, a difference in the data: it
  // leads, as in the exact matrix
  CalcValue m = matrix(2, 3, {"1", "0.1234567890123", "1", "1", "0.1234567890133", "3"}), r;
  mat_ref(&m, &r);
  ASSERT_EQ(val_kind(&r), ValKind::Matrix);
  EXPECT_EQ(part(at(r, 3)), 0);
  EXPECT_EQ(part(at(r, 4)), 1);
  EXPECT_DOUBLE_EQ(part(at(r, 5)), 2E12);
  mat_release(&r);
  mat_release(&m);
  // row 2 = row 1 + row 3 in years: what the elimination leaves of the
  // third row is rounding, flushed; the first two rows lead, the largest
  // first, and nothing above the leading 1s is cleared
  m = matrix(3, 3, {"2070", "2078", "2082", "3994", "4011", "4154", "1924", "1933", "2072"});
  mat_ref(&m, &r);
  ASSERT_EQ(val_kind(&r), ValKind::Matrix);
  EXPECT_EQ(part(at(r, 0)), 1);
  EXPECT_NEAR(part(at(r, 1)), 4011.0 / 3994, 1e-14);
  EXPECT_NEAR(part(at(r, 2)), 4154.0 / 3994, 1e-14);
  EXPECT_EQ(part(at(r, 4)), 1);
  for (uint32_t k : {3u, 6u, 7u, 8u}) EXPECT_EQ(part(at(r, k)), 0) << k;
  mat_release(&r);
  mat_release(&m);
}

TEST_F(CalcMatWorkers, LuSmallCases) {
  struct Case {
    uint32_t n;
    std::vector<std::string> a;
    int result;
    std::vector<double> want;  // the decomposed matrix
  };
  const Case cases[] = {
      {1, {"0"}, 2, {}},
      {1, {"-3"}, 1, {-3}},
      // no pivot search inside: a01 / a00, a11 - a10 a01
      {2, {"2", "6", "1", "5"}, 1, {2, 3, 1, 2}},
      // equal moduli: the upper row stays the pivot
      {2, {"-2", "4", "2", "1"}, 1, {-2, -2, 2, 5}},
      {2, {"2", "4", "1", "2"}, 2, {}},
  };
  for (const Case& c : cases) {
    CalcValue m = matrix(c.n, c.n, c.a), perm;
    ASSERT_TRUE(mat_new(&perm, kValListKind, c.n, 1, false));
    int32_t swaps = 0;
    int r = mat_pivot_column(&perm, &swaps, &m, 0);
    if (r == 1) r = mat_lu_decompose(&m, &perm, &swaps);
    EXPECT_EQ(r, c.result) << c.a[0];
    EXPECT_EQ(swaps, 0);
    if (r == 2) {
      EXPECT_EQ(m.b[0], kValErrorByte);
      EXPECT_EQ(m.b[1], 3);
    }
    for (uint32_t k = 0; k < c.want.size(); ++k) EXPECT_DOUBLE_EQ(part(at(m, k)), c.want[k]) << k;
    mat_free_block(&m);
    mat_free_block(&perm);
  }
  EXPECT_EQ(slots(), 0);
}

TEST_F(CalcMatWorkers, ConstantsMadeRealGrowAndShrinkTheBlocks) {
  // b(0) = 2i: row 0 times -i; a zero row 0 keeps A real (grown, shrunk)
  struct Case {
    std::vector<std::string> a;
    bool a_complex;
  };
  for (const Case& c : {Case{{"1", "1", "1", "-1"}, true}, Case{{"0", "0", "1", "1"}, false}}) {
    CalcValue a = matrix(2, 2, c.a), b = matrix(2, 1, {"0,2", "1"}, true);
    eq_make_constants_real(2, &a, &b);
    ASSERT_EQ(val_kind(&a), ValKind::Matrix);
    ASSERT_EQ(val_kind(&b), ValKind::Matrix);
    EXPECT_EQ(mat_is_cplx(&a), c.a_complex);
    EXPECT_EQ(g_work_block_size[val_handle(&a) & 0xFF], c.a_complex ? 96u : 48u);
    EXPECT_FALSE(mat_is_cplx(&b));
    EXPECT_EQ(g_work_block_size[val_handle(&b) & 0xFF], 24u);
    EXPECT_EQ(part(at(b, 0)), 2);
    EXPECT_EQ(part(at(b, 1)), 1);
    if (c.a_complex) {
      EXPECT_EQ(part(at(a, 0)), 0);
      EXPECT_EQ(part(at(a, 0), true), -1);
      EXPECT_EQ(part(at(a, 2)), 1);
      EXPECT_EQ(part(at(a, 2), true), 0);
    }
    mat_release(&a);
    mat_release(&b);
  }
  EXPECT_EQ(slots(), 0);
}

}  // namespace

namespace {

TEST_F(CalcMatWorkers, ErrorElementsAndShortBlocksFreeEverything) {
  using Command = CalcValue* (*)(const CalcValue*, CalcValue*);
  struct Case {
    const char* name;
    Command cmd;
    uint16_t want[4];  // the error for n = 1..4 with error 5 in element (0, 0)
  };
  const Case cases[] = {
      {"det", mat_det, {5, 5, 5, 3}},
      {"inverse", mat_inverse, {5, 5, 5, 3}},
      {"ref", mat_ref, {5, 5, 5, 5}},
      {"rref", mat_rref, {5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    for (uint32_t n = 1; n <= 4; ++n) {
      std::vector<std::string> xs;
      for (uint32_t k = 0; k < n * n; ++k) xs.push_back(std::to_string(k % 3 + k / n));
      CalcValue m = matrix(n, n, xs), r;
      const CalcValue err = mat_error_value(5);
      mat_put(&m, 0, &err);
      const int before = slots();
      c.cmd(&m, &r);
      EXPECT_EQ(val_kind(&r), ValKind::Error) << c.name << " " << n;
      EXPECT_EQ(r.b[1], c.want[n - 1]) << c.name << " " << n;
      EXPECT_EQ(slots(), before) << c.name << " " << n;
      // the same record claiming one row more than its block holds
      m.b[2] = static_cast<uint8_t>(n + 1), m.b[4] = static_cast<uint8_t>(n + 1);
      c.cmd(&m, &r);
      EXPECT_EQ(r.b[1], 4) << c.name << " short " << n;
      EXPECT_EQ(slots(), before);
      mat_release(&m);
    }
  }
}

}  // namespace
