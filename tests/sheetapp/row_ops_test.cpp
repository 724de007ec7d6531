// The row operations on a matrix item: the four operations, the statement
// entries' checks, and a failing element that leaves the matrix as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/calc/rowops/row_ops.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

namespace {
// These tests run the row operations on a stored Mat A and compare its elements, or the whole
// item's bytes, with what is expected. real() turns text into a stored number both for filling the
// matrix and for the expected values, so the two sides share one encoding. matrix() creates and
// fills the item, a statement entry changes it, and expect() reads it back. bytes() serves the
// cases where nothing may change.
CalcValue real(const char* text) {
  CalcValue v = {};
  const BcdReal r = num_real_from_text(text);
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

class RowOpsTest : public testing::Test {
 protected:
  void SetUp() override {
    host_heap_free_all();
    for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
    ASSERT_EQ(var_reset_all(), 0);
  }
  // Mat A with the elements row by row.
  static void matrix(uint32_t rows, uint32_t columns, const std::vector<const char*>& elements) {
    ASSERT_EQ(var_mat_create(1, rows, columns, 1), 0);
    for (uint32_t k = 0; k < elements.size(); ++k) {
      const CalcValue v = real(elements[k]);
      // The list runs row by row and the store counts from 1: with two columns, k = 3 is row 3 / 2
      // + 1 = 2, column 3 % 2 + 1 = 2.
      ASSERT_EQ(var_mat_store_element(1, k / columns + 1, k % columns + 1, &v, 1), 0);
    }
  }
  static std::string bytes() {
    MmItemInfo info;
    if (mm_find_item("main", "MAT_A", &info) != MM_OK) return "";
    return std::string(reinterpret_cast<const char*>(mm_area() + info.data), info.size);
  }
  static void expect(const std::vector<const char*>& want) {
    uint32_t rows = 0, columns = 0;
    ASSERT_EQ(var_mat_dims(1, &rows, &columns, 1), 0);
    for (uint32_t k = 0; k < want.size(); ++k) {
      CalcValue got = {};
      ASSERT_EQ(var_mat_get(1, &got, k / columns + 1, k % columns + 1, 1), 0);
      // Compares the 12 encoded bytes, so a result must have the same stored form as the converted
      // text, not just an equal value.
      EXPECT_EQ(std::memcmp(got.b, real(want[k]).b, 12), 0) << "element " << k << " want " << want[k];
    }
  }
};

// The operations build on each other's result, so their order matters to the expected values.
TEST_F(RowOpsTest, TheFourOperations) {
  matrix(2, 2, {"1", "2", "3", "4"});
  EXPECT_EQ(medit_stmt_row_add('A', 2, 1), 0);  // row 2 receives row 1 + row 2
  expect({"1", "2", "4", "6"});
  const CalcValue k = real("2.5");
  EXPECT_EQ(medit_stmt_row_mul('A', &k, 1), 0);
  expect({"2.5", "5", "4", "6"});
  const CalcValue minus = real("-1");
  // Row 1 times the factor is added to row 2: 4 - 2.5 = 1.5 and 6 - 5 = 1. Row 1 itself stays.
  EXPECT_EQ(medit_stmt_row_mul_add('A', &minus, 1, 2), 0);
  expect({"2.5", "5", "1.5", "1"});
  EXPECT_EQ(medit_stmt_row_swap('A', 1, 2), 0);
  expect({"1.5", "1", "2.5", "5"});
  const std::string before = bytes();
  EXPECT_EQ(medit_stmt_row_swap('A', 2, 2), 0);
  EXPECT_EQ(bytes(), before) << "a row swapped with itself";
  const CalcValue zero = real("0");
  // A factor of zero is accepted and clears the row.
  EXPECT_EQ(medit_stmt_row_mul('A', &zero, 1), 0);
  expect({"0", "0", "2.5", "5"});
}

TEST_F(RowOpsTest, AnElementThatCannotBeComputedChangesNothing) {
  // In each row the first element can be computed and the second cannot, as 2 x 5E99 is beyond the
  // number range. The failure thus comes after a good element, and that one must not remain in the
  // matrix either.
  matrix(2, 2, {"1", "5E99", "1", "5E99"});
  const std::string before = bytes();
  const CalcValue k = real("2");
  EXPECT_NE(medit_stmt_row_mul_add('A', &k, 1, 2), 0);
  EXPECT_EQ(bytes(), before);
  EXPECT_NE(medit_stmt_row_mul('A', &k, 1), 0);
  EXPECT_EQ(bytes(), before);
}

TEST_F(RowOpsTest, StatementsCheckTheMatrixAndTheRows) {
  const CalcValue k = real("2");
  // Has to run before the matrix is created: a missing matrix gives error 77, a row outside an
  // existing one 16.
  EXPECT_EQ(medit_stmt_row_mul('A', &k, 1), 77) << "no Mat A";
  matrix(2, 3, {"1", "2", "3", "4", "5", "6"});
  const std::string before = bytes();
  EXPECT_EQ(medit_stmt_row_add('A', 3, 1), 16) << "row 3 of two";
  EXPECT_EQ(medit_stmt_row_swap('A', 0, 1), 16);
  // The receiving row is checked as well as the source row, which is valid here.
  EXPECT_EQ(medit_stmt_row_mul_add('A', &k, 1, 5), 16);
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(medit_matrix_code('A'), 1);
  EXPECT_EQ(medit_matrix_code('Z'), 26);
  EXPECT_EQ(medit_matrix_code(0x90), 80);
  EXPECT_EQ(medit_matrix_code(0xC0), 0) << "any other byte: the answer matrix";
}
}  // namespace
