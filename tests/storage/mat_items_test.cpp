// Matrix items beyond the replayed scripts: the answer items, copies,
// vectors and the refusals that leave the item as it was.
#include "firmware/storage/matrices/matrices.h"
#include "tests/storage/listitem_fixture.h"

namespace {
using MatItems = ListItemTest;

// The order of the cases matters: 3 x 3 and 2 x 2 come after a vector shape, so the VCT_ANS they
// find is the one left by 3 x 1. The 0 x 3 result keeps a MAT_ANS that still reports its
// dimensions.
TEST_F(MatItems, AnswerItemsFollowTheShape) {
  struct Case {
    uint32_t rows, columns;
    bool matrix, vector;
  } cases[] = {{1, 4, true, true}, {3, 1, true, true}, {3, 3, true, true}, {2, 2, true, true}, {0, 3, true, false}};
  // a 3 x 3 result leaves VCT_ANS as it was; a 0-row result deletes it
  for (const Case& c : cases) {
    ASSERT_EQ(var_mat_store_ans_dims(c.rows, c.columns), 0) << c.rows << "x" << c.columns;
    uint32_t r = 9, col = 9;
    EXPECT_EQ(var_mat_dims(kMatAns, &r, &col, 1), 0);
    EXPECT_EQ(r, c.rows);
    EXPECT_EQ(col, c.columns);
    EXPECT_EQ(!item("VCT_ANS").empty(), c.vector) << c.rows << "x" << c.columns;
  }
  // After the 0 x 3 case MAT_ANS has no elements: 16 bytes of data and a 20-byte item entry.
  // VCT_ANS is gone by then.
  EXPECT_EQ(var_mat_ans_size(1), 16u + 20u);
  EXPECT_EQ(var_mat_ans_size(0), 0u);
  ASSERT_EQ(var_mat_store_ans_dims(1, 4), 0);
  EXPECT_EQ(item("VCT_ANS"), item("MAT_ANS"));
  EXPECT_EQ(var_mat_ans_to_vector(), 0);
  // Reshapes MAT_ANS alone; 2 x 2 has no dimension of 1, so it cannot become a vector.
  ASSERT_EQ(var_mat_ensure(kMatAns, 2, 2, 1), 0);
  EXPECT_EQ(var_mat_ans_to_vector(), MAT_SHAPE);
  EXPECT_EQ(var_mat_delete_ans(), 0);
  EXPECT_TRUE(item("MAT_ANS").empty());
  EXPECT_TRUE(item("VCT_ANS").empty());
  EXPECT_EQ(var_mat_ans_to_vector(), VAR_NO_ITEM);
}

// Each 1 x 2 answer item takes 16 + 2 x 12 + 20 = 60 bytes, and both count as room for the new
// pair. The refusal has to come before the old items are deleted, which the surviving 2 columns
// show.
TEST_F(MatItems, AnswerRefusedWithoutRoom) {
  ASSERT_EQ(var_mat_store_ans_dims(1, 2), 0);
  leave_free(4);
  // 2 x 12 x 1 x 5 + 36 = 156 > 4 + 60 + 60
  EXPECT_EQ(var_mat_store_ans_dims(1, 5), MAT_NO_ROOM);
  uint32_t r = 0, c = 0;
  EXPECT_EQ(var_mat_dims(kMatAns, &r, &c, 1), 0);
  EXPECT_EQ(c, 2u);
}

TEST_F(MatItems, CopiesAndVectors) {
  ASSERT_EQ(var_mat_create(1, 2, 2, 1), 0);
  CalcValue v = value("8");
  ASSERT_EQ(var_mat_store_element(1, 2, 2, &v, 1), 0);
  EXPECT_EQ(var_mat_copy(1, 1, 2, 1), 0);
  EXPECT_EQ(item("MAT_B"), item("MAT_A"));
  EXPECT_EQ(var_mat_copy(3, 1, 2, 1), VAR_NO_ITEM);  // an absent source deletes the target
  EXPECT_TRUE(item("MAT_B").empty());
  EXPECT_EQ(var_mat_create_vector(4, 2, 2), MAT_SHAPE);
  EXPECT_EQ(var_mat_create_vector(4, 1, 3), 0);
  // 16 bytes and three elements of 12.
  EXPECT_EQ(item("VCT_D").size(), 52u);
  EXPECT_EQ(var_vct_delete(4), 0);
  EXPECT_TRUE(item("VCT_D").empty());
  // Replaces the 2 x 2 matrix by a 1 x 1 one, so 16 + 12 = 28 bytes remain.
  EXPECT_EQ(var_mat_ensure(1, 1, 1, 1), 0);
  EXPECT_EQ(item("MAT_A").size(), 28u);
  EXPECT_EQ(stat_delete_matrix(1), 0);
  EXPECT_TRUE(item("MAT_A").empty());
}

// The order of calls sets the numbers: the inserted row uses 36 of the 40 free bytes, and the
// matrix then has 4 rows, so a new column needs 4 x 12 = 48 with 4 left. Row 5 is beyond those 4
// rows.
TEST_F(MatItems, RefusalsLeaveTheItem) {
  ASSERT_EQ(var_mat_create(1, 3, 3, 1), 0);
  leave_free(40);
  std::vector<uint8_t> before = item("MAT_A");
  CalcValue c = value("1", "1");
  EXPECT_EQ(var_mat_store_element(1, 1, 1, &c, 1), MAT_POSITION);  // 108 bytes of imaginary area
  EXPECT_EQ(var_mat_insert_row(1, 1, 1), 0);                       // 36 bytes fit
  EXPECT_EQ(var_mat_insert_column(1, 1, 1), MAT_NO_ROOM_INSERT);   // 48 do not
  EXPECT_EQ(var_mat_ensure(1, 9, 9, 1), MAT_NO_ROOM);
  EXPECT_EQ(var_mat_delete_row(1, 5, 1), MAT_BEYOND);
  // Growth by the one accepted row and nothing else shows that the refused calls left the size
  // alone.
  EXPECT_EQ(item("MAT_A").size(), before.size() + 36);
  EXPECT_EQ(var_mat_create(2, 1000, 1, 1), MAT_SHAPE);
}

TEST_F(MatItems, SoleComplexFindsExactlyOne) {
  ASSERT_EQ(var_mat_create(1, 2, 2, 1), 0);
  CalcValue c = value("1", "2");
  ASSERT_EQ(var_mat_store_element(1, 2, 1, &c, 1), 0);
  uint32_t r = 0, col = 0;
  // var_mat_sole_complex is given the dimensions but no matrix number, so the matrix has to be
  // found first.
  ASSERT_EQ(var_find_by_kind(kVarKindMatrix, "MAT_A", nullptr), 0);
  EXPECT_EQ(var_mat_sole_complex(2, 2, &r, &col), 1);
  EXPECT_EQ(r, 2u);
  EXPECT_EQ(col, 1u);
  ASSERT_EQ(var_mat_store_element(1, 1, 2, &c, 1), 0);
  // A second complex element makes the answer 0, the same as for no sole one.
  EXPECT_EQ(var_mat_sole_complex(2, 2, &r, &col), 0);
}
}  // namespace
