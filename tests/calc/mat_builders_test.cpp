// List->Mat(, Augment( and Trn on hand-made records: the byte layout of real and
// complex results, the dimension checks and no block left by a failure.
#include <gtest/gtest.h>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/mat_builders.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class CalcMatBuild : public ListItemTest {
 protected:
  static CalcValue list_of(const std::vector<const char*>& xs) {
    CalcValue v{};
    ListRef l = list_value(xs);
    std::memcpy(v.b, l.b, 12);
    return v;
  }
  // A rows x cols matrix of reals given row by row.
  static CalcValue matrix_of(uint16_t rows, uint16_t cols, const std::vector<const char*>& xs) {
    CalcValue v = list_of(xs);
    uint32_t h = val_handle(&v);
    val_set_ref(&v, kValMatrixKind, rows, cols, h, false);
    return v;
  }
  static std::vector<uint8_t> block(const CalcValue& v) {
    uint32_t n = val_count(&v) * (val_is_complex(v.b) ? 2 : 1);
    const uint8_t* b = val_block(&v);
    return {b, b + 12 * n};
  }
  static std::vector<uint8_t> reals(const std::vector<const char*>& texts) {
    std::vector<uint8_t> out;
    for (const char* t : texts) {
      auto r = real(t);
      out.insert(out.end(), r.begin(), r.end());
    }
    return out;
  }
  static uint32_t slots() {
    uint32_t n = 0;
    for (uint32_t s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0;
    return n;
  }
};

TEST_F(CalcMatBuild, ListsBecomeColumns) {
  CalcValue a = list_of({"1", "2", "3"}), b = list_of({"4", "5", "6"}), r{};
  mat_from_two_lists(&r, &a, &b);
  ASSERT_EQ(val_kind(&r), ValKind::Matrix);
  EXPECT_EQ(val_rows(&r), 3);
  EXPECT_EQ(val_cols(&r), 2);
  EXPECT_EQ(block(r), reals({"1", "4", "2", "5", "3", "6"}));
  // a third list appended as the last column
  CalcValue c = list_of({"7", "8", "9"}), r3{};
  mat_append_list_column(&r, &c, &r3);
  EXPECT_EQ(block(r3), reals({"1", "4", "7", "2", "5", "8", "3", "6", "9"}));
  CalcValue one{};
  mat_from_list(&one, &a);
  EXPECT_EQ(val_rows(&one), 3);
  EXPECT_EQ(block(one), reals({"1", "2", "3"}));
}

TEST_F(CalcMatBuild, RealAndComplexGiveAComplexBlock) {
  // {1, 2} beside {3+i, 4}: a 2 x 2 complex block, zero imaginary parts for
  // the real list's elements and for the real element 4
  CalcValue a = list_of({"1", "2"}), b = list_of({"3", "4", "1", "0"}), r{};
  b.b[2] = 2;
  b.b[0] |= 0x80;
  val_block(&b)[0] |= 0x80;
  mat_from_two_lists(&r, &a, &b);
  ASSERT_TRUE(val_is_complex(r.b));
  auto want = reals({"1", "3", "2", "4", "0", "1", "0", "0"});
  want[12] |= 0x80;
  EXPECT_EQ(block(r), want);
  // Augment( of it with a real 2 x 1 matrix keeps the layout
  CalcValue m = matrix_of(2, 1, {"5", "6"}), g{};
  mat_augment(&g, &r, &m);
  EXPECT_EQ(val_cols(&g), 3);
  auto want_g = reals({"1", "3", "5", "2", "4", "6", "0", "1", "0", "0", "0", "0"});
  want_g[12] |= 0x80;
  EXPECT_EQ(block(g), want_g);
}

TEST_F(CalcMatBuild, DimensionFailuresLeaveNoBlock) {
  std::vector<const char*> five_hundred(500, "1"), many(999 * 6, "1");
  CalcValue a = list_of({"1", "2", "3"}), b = list_of({"1", "2", "3", "4"});
  CalcValue m22 = matrix_of(2, 2, {"1", "2", "3", "4"}), m32 = matrix_of(3, 2, {"1", "2", "3", "4", "5", "6"});
  CalcValue wide = matrix_of(1, 500, five_hundred), big = matrix_of(999, 6, many);
  const uint32_t before = slots();
  struct Case {
    CalcValue r;
    uint8_t code;
  } cases[] = {
      {[&] {
         CalcValue r{};
         return *mat_from_two_lists(&r, &a, &b);
       }(),
       9},
      {[&] {
         CalcValue r{};
         return *mat_augment(&r, &m22, &m32);
       }(),
       9},
      {[&] {
         CalcValue r{};
         return *mat_augment(&r, &wide, &wide);
       }(),
       78},
      // the size test comes before the count test
      {[&] {
         CalcValue r{};
         return *mat_append_list_column(&big, &a, &r);
       }(),
       4},
      {[&] {
         CalcValue r{};
         return *mat_append_list_column(&m22, &a, &r);
       }(),
       9},
      // 999 x 6 is 71,928 bytes: beyond the 16-bit block size
      {[&] {
         CalcValue r{};
         return *mat_transpose(&big, &r);
       }(),
       4},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(val_is_error(c.r.b));
    EXPECT_EQ(c.r.b[1], c.code);
  }
  EXPECT_EQ(slots(), before);
}

TEST_F(CalcMatBuild, TrnSwapsRowsAndColumns) {
  CalcValue m = matrix_of(2, 3, {"1", "2", "3", "4", "5", "6"}), r{};
  mat_transpose(&m, &r);
  ASSERT_EQ(val_kind(&r), ValKind::Matrix);
  EXPECT_EQ(val_rows(&r), 3);
  EXPECT_EQ(val_cols(&r), 2);
  EXPECT_EQ(block(r), reals({"1", "4", "2", "5", "3", "6"}));
  // a complex 1 x 2 becomes 2 x 1 with its imaginary parts beside it
  CalcValue c = matrix_of(1, 2, {"1", "2", "7", "0"}), rc{};
  val_set_ref(&c, kValMatrixKind, 1, 2, val_handle(&c), true);
  mat_transpose(&c, &rc);
  ASSERT_TRUE(val_is_complex(rc.b));
  EXPECT_EQ(val_rows(&rc), 2);
  EXPECT_EQ(block(rc), block(c));
  // the typed entry: a list is refused with 93, the result may be the operand
  CalcValue l = list_of({"1", "2"}), rl{};
  val_trn(&l, &rl);
  EXPECT_EQ(rl.b[1], 93);
  CalcValue same = matrix_of(1, 3, {"1", "2", "3"});
  const uint32_t before = slots();
  val_trn(&same, &same);
  EXPECT_EQ(val_rows(&same), 3);
  EXPECT_EQ(block(same), reals({"1", "2", "3"}));
  EXPECT_EQ(slots(), before);  // the operand's block was consumed
}

}  // namespace
