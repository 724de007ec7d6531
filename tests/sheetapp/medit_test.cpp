// The matrix editor's cell cursor, its ROW and COLUMN commands, the
// dimension store, and the list viewer's cursor, on a formatted main
// memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/sheetapp/ansview/ansview.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

namespace {
// These tests run the matrix editor's cursor and commands on the global g_medit, and the list
// viewer's on a state passed by pointer. The fixture resets main memory, the settings and g_medit.
// editor() then creates the stored item and fills the state with the same dimensions, since a
// command has to keep the two in step. Tests check the state and, where contents matter, the
// item's raw bytes. The cursor tests need no stored item, as movement follows from the counts in
// the state.
class MeditTest : public testing::Test {
 protected:
  void SetUp() override {
    host_heap_free_all();
    for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
    ASSERT_EQ(var_reset_all(), 0);
    std::memset(&g_medit, 0, sizeof g_medit);
  }
  // Mat A (or Vct A) of rows x columns, the editor's state on it at (row, column).
  static void editor(int mode, int32_t rows, int32_t columns, int32_t row = 1, int32_t column = 1, int32_t top = 1,
                     int32_t left = 1) {
    // Item code 1 is Mat A or Vct A; the flag from medit_matrix_flag chooses which. A failed
    // assertion here leaves just this helper, and the calling test goes on.
    ASSERT_EQ(var_mat_create(1, static_cast<uint32_t>(rows), static_cast<uint32_t>(columns), medit_matrix_flag(mode)),
              0);
    g_medit.mode = mode;
    // The state takes top and left before row and column, the reverse of this helper's parameters.
    g_medit.st = {1, top, left, row, column, rows, columns};
  }
  static std::string bytes(const char* name) {
    MmItemInfo info;
    if (mm_find_item("main", name, &info) != MM_OK) return "";
    // A copy, so it keeps the old contents when a command later changes main memory. A missing
    // item gives an empty string.
    return std::string(reinterpret_cast<const char*>(mm_area() + info.data), info.size);
  }
};

struct CursorCase {
  const char* what;
  int32_t rows, columns;
  MatrixEditorState from;  // code, top, left, row, column (rows, columns filled in)
  uint32_t key;
  int32_t top, left, row, column;
};

TEST_F(MeditTest, CursorWrapsAndTheWindowFollows) {
  // The window is five rows by four columns. The last cell of a 7 x 6 matrix therefore shows at
  // top 7 - 5 + 1 = 3 and left 6 - 4 + 1 = 3. LEFT and RIGHT run through the matrix in reading
  // order, while UP and DOWN wrap within the rows.
  const CursorCase cases[] = {
      {"RIGHT on the last cell wraps to 1,1", 7, 6, {1, 3, 3, 7, 6, 0, 0}, KEY_RIGHT, 1, 1, 1, 1},
      {"LEFT on 1,1 goes to the last cell", 7, 6, {1, 1, 1, 1, 1, 0, 0}, KEY_LEFT, 3, 3, 7, 6},
      {"LEFT on 1,1 of a small matrix", 3, 2, {1, 1, 1, 1, 1, 0, 0}, KEY_LEFT, 1, 1, 3, 2},
      {"UP on row 1 shows the last five rows", 9, 1, {1, 1, 1, 1, 1, 0, 0}, KEY_UP, 5, 1, 9, 1},
      {"DOWN below the window scrolls by one", 9, 1, {1, 1, 1, 5, 1, 0, 0}, KEY_DOWN, 2, 1, 6, 1},
      {"DOWN on the last row wraps to the top", 9, 1, {1, 5, 1, 9, 1, 0, 0}, KEY_DOWN, 1, 1, 1, 1},
      {"RIGHT past the fourth column scrolls", 2, 9, {1, 1, 1, 1, 4, 0, 0}, KEY_RIGHT, 1, 2, 1, 5},
      {"RIGHT on a last column moves down", 3, 2, {1, 1, 1, 1, 2, 0, 0}, KEY_RIGHT, 1, 1, 2, 1},
      {"UP above the window scrolls back", 9, 1, {1, 4, 1, 4, 1, 0, 0}, KEY_UP, 3, 1, 3, 1},
  };
  for (const CursorCase& c : cases) {
    g_medit.st = c.from;
    // The table leaves both counts at 0 in the state, so they must be filled in before the move,
    // which needs them to find the edges.
    g_medit.st.rows = c.rows, g_medit.st.columns = c.columns;
    medit_move_cursor(c.key);
    const MatrixEditorState& s = g_medit.st;
    EXPECT_EQ(s.top, c.top) << c.what;
    EXPECT_EQ(s.left, c.left) << c.what;
    EXPECT_EQ(s.row, c.row) << c.what;
    EXPECT_EQ(s.column, c.column) << c.what;
  }
}

TEST_F(MeditTest, RowAddOnTheLastShownRowScrolls) {
  // The cursor is on row 5 with top 1, the last row of the window. The new row goes below it and
  // takes the cursor, so the top moves to 6 - 5 + 1 = 2.
  editor(MEDIT_MATRIX, 5, 2, 5, 1);
  EXPECT_EQ(medit_row_column_command(MEDIT_ROW_ADD), 0);
  EXPECT_EQ(g_medit.st.rows, 6);
  EXPECT_EQ(g_medit.st.row, 6);
  EXPECT_EQ(g_medit.st.top, 2);
  uint32_t rows = 0, columns = 0;
  // Asks the store as well, because the state's count alone would not show that the item has
  // grown.
  ASSERT_EQ(var_mat_dims(1, &rows, &columns, 1), 0);
  EXPECT_EQ(rows, 6u);
}

TEST_F(MeditTest, DeleteOnTheLastRowMovesTheCursorUp) {
  // The last argument puts the top on row 6 too. After the delete that row is gone, so both cursor
  // and top move to 5; the window is not pulled back further to fill its five rows.
  editor(MEDIT_MATRIX, 6, 1, 6, 1, 6);
  EXPECT_EQ(medit_row_column_command(MEDIT_ROW_DELETE), 0);
  EXPECT_EQ(g_medit.st.rows, 5);
  EXPECT_EQ(g_medit.st.row, 5);
  EXPECT_EQ(g_medit.st.top, 5);
}

TEST_F(MeditTest, CommandsWithoutRoomDoNothing) {
  editor(MEDIT_MATRIX, 1, 1);
  const std::string before = bytes("MAT_A");
  // A refused command returns 0 just like one that was carried out, so the comparison of the bytes
  // is what shows that the single row and column were kept.
  EXPECT_EQ(medit_row_column_command(MEDIT_ROW_DELETE), 0);
  EXPECT_EQ(medit_row_column_command(MEDIT_COLUMN_DELETE), 0);
  EXPECT_EQ(bytes("MAT_A"), before);
  EXPECT_EQ(g_medit.st.rows, 1);
  g_medit.st.rows = kMeditMaxSize;  // a full count is refused before the store is asked
  EXPECT_EQ(medit_row_column_command(MEDIT_ROW_INSERT), 0);
  EXPECT_EQ(bytes("MAT_A"), before);
}

TEST_F(MeditTest, ColumnInsertPutsZerosBeforeTheCursor) {
  editor(MEDIT_VECTOR, 1, 1);
  CalcValue five = {};
  const BcdReal r = num_real_from_text("5");
  std::memcpy(five.b, r.bytes, 12);
  // The last argument is 0 for a vector and 1 for a matrix; it has to match the mode the item was
  // created in.
  ASSERT_EQ(var_mat_store_element(1, 1, 1, &five, 0), 0);
  EXPECT_EQ(medit_row_column_command(MEDIT_COLUMN_INSERT), 0);
  EXPECT_EQ(g_medit.st.columns, 2);
  CalcValue got = {};
  // The cursor was on column 1, so the insert moves the 5 from column 1 to column 2.
  ASSERT_EQ(var_mat_get(1, &got, 1, 2, 0), 0);
  EXPECT_EQ(std::memcmp(got.b, five.b, 12), 0) << "the old element moved right";
}

TEST_F(MeditTest, UnchangedDimensionsKeepTheContents) {
  ASSERT_EQ(var_mat_create(1, 2, 3, 1), 0);
  CalcValue seven = {};
  const BcdReal r = num_real_from_text("7");
  std::memcpy(seven.b, r.bytes, 12);
  ASSERT_EQ(var_mat_store_element(1, 2, 3, &seven, 1), 0);
  MeditListState list = {};
  medit_build_rows(MEDIT_MATRIX, &list);
  // The selection counts from 1 while rows and dims count from 0: selection 1 is Mat A, held in
  // dims[0].
  list.selected = 1;
  const std::string before = bytes("MAT_A");
  // The call returns 1 whether or not it makes the item anew, so the unchanged bytes, with the 7
  // among them, prove that the contents were kept.
  EXPECT_EQ(medit_set_dimension(MEDIT_MATRIX, &list, 2, 3), 1);
  EXPECT_EQ(bytes("MAT_A"), before);
  EXPECT_EQ(medit_set_dimension(MEDIT_MATRIX, &list, 3, 3), 1);
  // The item is 16 bytes plus 12 for each element: 88 bytes at 2 x 3, and 124 at 3 x 3.
  EXPECT_EQ(bytes("MAT_A").size(), 16u + 12u * 9u) << "a new size makes the item anew";
  EXPECT_EQ(list.dims[0][0], 3u);
}

TEST_F(MeditTest, RowTextsShowTheDimensions) {
  ASSERT_EQ(var_mat_create(1, 12, 3, 1), 0);
  // Code 0 is the answer matrix. It is listed after the 26 letters, hence rows[26] below.
  ASSERT_EQ(var_mat_create(0, 1, 1, 1), 0);
  MeditListState list = {};
  medit_build_rows(MEDIT_MATRIX, &list);
  // Each number is right-aligned to three places, and a matrix that does not exist has nothing
  // after the colon.
  EXPECT_STREQ(list.rows[0], "Mat A       : 12\xA9  3 ");
  EXPECT_STREQ(list.rows[1], "Mat B       :");
  EXPECT_STREQ(list.rows[26], "Mat Ans     :  1\xA9  1 ");
  // Matrices and vectors are separate items under the same codes, so Mat A does not show up as Vct
  // A.
  medit_build_rows(MEDIT_VECTOR, &list);
  EXPECT_STREQ(list.rows[0], "Vct A       :");
}

// The cursor is a place in the five-row window, not an element number: the element is top + cursor
// - 1. Top 8 with cursor 5 is element 12, and top 995 with cursor 5 is element 999.
struct ViewCase {
  const char* what;
  int32_t count, top, cursor;
  bool down;
  int32_t want_top, want_cursor;
};

TEST(ListViewer, CursorWrapsAtBothEnds) {
  const ViewCase cases[] = {
      {"UP on the first of three goes to the third", 3, 1, 1, false, 1, 3},
      {"UP on the first of many shows the last five", 12, 1, 1, false, 8, 5},
      {"DOWN on the last wraps to the first", 3, 1, 3, true, 1, 1},
      {"DOWN on element 999 wraps to the first", 999, 995, 5, true, 1, 1},
      {"DOWN on row five scrolls", 12, 1, 5, true, 2, 5},
      {"UP on row one scrolls back", 12, 4, 1, false, 3, 1},
  };
  for (const ViewCase& c : cases) {
    // The third to fifth values are top, cursor and count.
    ListViewerState s = {0, 0, c.top, c.cursor, c.count, 0, 0, 0, 0};
    if (c.down)
      lview_row_down(&s);
    else
      lview_row_up(&s);
    EXPECT_EQ(s.top, c.want_top) << c.what;
    EXPECT_EQ(s.cursor, c.want_cursor) << c.what;
  }
}
}  // namespace
