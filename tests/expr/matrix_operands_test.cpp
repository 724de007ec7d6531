// Matrix literals, stored matrices and vectors, the list conversions and
// Augment(, with the work blocks released on every failure.
#include <atomic>

#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/host_settings.h"
#include "tests/expr/list_fixture.h"

namespace {
// Mat or Vct `code` of r x c with the elements 1, 2, 3 ... row by row.
void make_matrix(uint8_t code, uint32_t rows, uint32_t cols, int matrix) {
  // ASSERT_EQ returns only from make_matrix, so when a creation or a store fails here the calling
  // test is marked failed but still runs its own cases.
  ASSERT_EQ(var_mat_create(code, rows, cols, matrix), 0);
  int n = 0;
  // Rows and columns count from 1 and the column runs fastest. A 2x2 matrix gets 3 at row 2,
  // column 1, the value the "Mat A[2,1]" case expects.
  for (uint32_t r = 1; r <= rows; ++r)
    for (uint32_t c = 1; c <= cols; ++c) {
      CalcValue v = {};
      num_from_int32(reinterpret_cast<BcdReal*>(v.b), ++n);
      ASSERT_EQ(var_mat_store_element(code, r, c, &v, matrix), 0);
    }
}
}  // namespace

// Each text is evaluated twice, once for its value and once to count the work blocks left over, so
// a literal that fails halfway must also give back the block it had begun to fill.
TEST_F(ListTest, MatrixLiterals) {
  // The text is left without its closing brackets so that the same 300 columns can be closed as
  // they are or lengthened first.
  std::string wide = "[[1";
  for (int i = 1; i < 300; ++i) wide += ",1";
  const TextCase cases[] = {
      {"[[1,2][3,4]]", "M 2x2 1E0 2E0 3E0 4E0"},
      {"[[1,2][3]]", "E 91"},
      {"[[1][2]", "M 2x1 1E0 2E0"},
      {"[[1,Imaginary][3,4]]", "Mc 2x2 1E0,0 0,1E0 3E0,0 4E0,0"},
      {"[[1,2][3,4]]+[[1,1][1,1]]", "M 2x2 2E0 3E0 4E0 5E0"},
      {"[1,2]", "E 2"},  // no row opener
      {"[[1,{2}]]", "E 62"},
      {"[[1,2]3]", "E 2"},
      {"[[1,1/0]]", "E 3"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
  EXPECT_EQ(eval(wide + "]]").value.substr(0, 8), "M 1x300 ");
  std::string too_wide = wide;
  // Starts at 300 because `wide` already holds that many elements; the row ends up with 1000,
  // which is refused with E 78.
  for (int i = 300; i < 1000; ++i) too_wide += ",1";
  EXPECT_EQ(eval(too_wide + "]]").value, "E 78");
  EXPECT_EQ(leaked_blocks(too_wide + "]]"), 0);
}

TEST_F(ListTest, ComplexMatrixElementsGetZeroedImaginarySlots) {
  // Fresh heap bytes then read 0xA5 instead of 0, so an imaginary slot that was merely never
  // written fails the check below. TearDown puts the fill back to -1.
  g_heap_fresh_fill = 0xA5;
  ExprRun r = eval("[[1,2Imaginary][3,4]]");
  ASSERT_EQ(r.ret, 1);
  const uint8_t* block = val_block(tuple_calc(&r.raw));
  ASSERT_NE(block, nullptr);
  // The four real parts take slots 0 to 3 and the imaginary parts follow in the same order in 4 to
  // 7. Slot 5 belongs to 2Imaginary and is left out; 4, 6 and 7 belong to the real elements 1, 3
  // and 4.
  for (int slot : {4, 6, 7})
    for (int k = 0; k < 12; ++k) EXPECT_EQ(block[12 * slot + k], 0) << slot;
}

TEST_F(ListTest, StoredMatricesAndVectors) {
  make_matrix(1, 2, 2, 1);  // Mat A = [[1,2][3,4]]
  make_matrix(2, 3, 1, 0);  // Vct B = [[1][2][3]]
  const TextCase cases[] = {
      {"Mat A", "M 2x2 1E0 2E0 3E0 4E0"},
      {"Mat A[2,1]", "R 3E0"},
      {"Mat A[2,3]", "E 16"},
      {"Mat A[0,1]", "E 16"},
      {"Mat A[2]", "E 2"},
      {"Mat A[1.5,1]", "E 64"},
      {"Mat C", "E 77"},
      {"Mat 1", "E 2"},
      {"Vct B", "M 3x1 1E0 2E0 3E0"},
      {"Vct B[3,1]", "R 3E0"},
      {"Mat->List(A,2)", "L 2 2E0 4E0"},
      {"Mat->List(Mat A,2)", "L 2 2E0 4E0"},
      {"Mat->List(A,3)", "E 16"},
      {"Mat->List(A 2)", "E 2"},
      {"Mat->List(1,2)", "E 65"},
      {"Mat->List([[1,Imaginary][2,3]],1)", "L 2 1E0 2E0"},
      {"Mat->List([[1,Imaginary][2,3]],2)", "Lc 2 0,1E0 3E0,0"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
  // The product is taken before Mat A is read again: had the operand been the stored block itself,
  // the second line would show the doubled elements.
  EXPECT_EQ(eval("Mat A*2").value, "M 2x2 2E0 4E0 6E0 8E0");
  EXPECT_EQ(eval("Mat A").value, "M 2x2 1E0 2E0 3E0 4E0");  // the stored matrix is unchanged
  host_exam_state = 1;
  EXPECT_EQ(eval("Vct B").value, "E 95");
  EXPECT_EQ(eval("Mat A[1,1]").value, "R 1E0");
  // The state is a global, so it must go back to 0 before another test runs. The checks above are
  // EXPECT, which do not leave the test, so this line is reached even when one fails.
  host_exam_state = 0;
}

TEST_F(ListTest, ListMatrixConversions) {
  // List 1 serves the case List->Mat(1,{3,4}), where the bare 1 names the list. Each list becomes
  // a column, so {1,2} and {3,4} read row by row as 1 3 2 4.
  store_list(1, "{1,2}");
  const TextCase cases[] = {
      {"Augment({1,2},{3})", "L 3 1E0 2E0 3E0"},
      {"Augment({1},{Imaginary})", "Lc 2 1E0,0 0,1E0"},
      {"Augment({1},[[1]])", "E 62"},
      {"Augment(1,{2})", "E 62"},
      {"Augment([[1][2]],[[3][4]])", "M 2x2 1E0 3E0 2E0 4E0"},
      {"Augment([[1]],[[2][3]])", "E 9"},
      {"Augment({1,2},{3})+1", "L 3 2E0 3E0 4E0"},
      {"Augment({1} {2})", "E 2"},
      {"List->Mat({1,2},{3})", "E 9"},
      {"List->Mat({1,2},{3,4})", "M 2x2 1E0 3E0 2E0 4E0"},
      {"List->Mat({1,2},{3,4},{5,6})", "M 2x3 1E0 3E0 5E0 2E0 4E0 6E0"},
      {"List->Mat({1,2},{3,4},{5})", "E 9"},
      {"List->Mat(1,{3,4})", "M 2x2 1E0 3E0 2E0 4E0"},
      {"List->Mat({1,2})", "M 2x1 1E0 2E0"},
      {"List->Mat({1,2} 3)", "E 2"},
      {"List->Mat(List 9)", "E 77"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
  std::string long_list = "{1";
  // Gives 600 elements, so each operand is a valid list by itself and only the joined length of
  // 1200 is too long.
  for (int i = 1; i < 600; ++i) long_list += ",1";
  long_list += "}";
  EXPECT_EQ(eval("Augment(" + long_list + "," + long_list + ")").value, "E 78");
}

// List->Mat( takes any list-valued argument; a bare list number standing
// alone still names a stored list. A further column is checked for size
// (65,519 bytes) before its count.
TEST_F(ListTest, ListToMatTakesListExpressions) {
  // List 1 is reached here as a bare 1, as List1 and inside 2List 1. In A{1,1} the letter A holds
  // 0, which makes the third column of that case zeros.
  store_list(1, "{1,2}");
  // At 12 bytes an element, five columns of 999 take 59,940 bytes and fit; a sixth would need
  // 71,928, so it gives E 4 even when its list has only 998 elements. After four columns the
  // 998-element list passes the size check and fails on its count with E 9.
  const std::string full = "Seq(X,X,1,999,1)", five = full + "," + full + "," + full + "," + full + "," + full;
  const struct {
    std::string text;
    const char* value;
  } cases[] = {
      {"List->Mat(Seq(X,X,1,3,1),{4,5,6})", "M 3x2 1E0 4E0 2E0 5E0 3E0 6E0"},
      {"List->Mat({1,2}+{3,4},2List 1)", "M 2x2 4E0 2E0 6E0 4E0"},
      {"List->Mat(1,List1,A{1,1})", "M 2x3 1E0 1E0 0 2E0 2E0 0"},
      {"List->Mat({1,2},Seq(X,X,1,3,1))", "E 9"},
      {"List->Mat(2X)", "E 66"},
      {"List->Mat(1.5)", "E 62"},
      {"List->Mat(27)", "E 16"},
      {"List->Mat({1,2},1/0)", "E 3"},
      {"List->Mat(" + five + "," + full + ")", "E 4"},
      {"List->Mat(" + five + ",Seq(X,X,1,998,1))", "E 4"},
      {"List->Mat(" + full + "," + full + "," + full + "," + full + ",Seq(X,X,1,998,1))", "E 9"},
      {"Augment(Trn List->Mat(Seq(X,X,1,998,1),Seq(X,X,1,998,1)),[[1,2][3,4]])", "E 78"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
  EXPECT_EQ(eval("List->Mat(" + five + ")").value.substr(0, 10), "M 999x5 1E");
}
