// The coefficient editor: the cursor and its window, the cells, and the
// entry screen and editor driven by queued keys.
#include <vector>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/equation/eq_fixture.h"

namespace {
// On this 2 by 3 grid left and right run along the rows, while up and down run along the columns
// and carry over into the next one: up from (1, 2) goes to the bottom of column 1, which is (2,
// 1).
TEST(EqCursor, MovesAndWraps) {
  const struct {
    uint32_t key, row, column, to_row, to_column;
  } cases[] = {
      {KEY_RIGHT, 1, 2, 1, 3}, {KEY_RIGHT, 1, 3, 2, 1}, {KEY_RIGHT, 2, 3, 1, 1},  // last cell wraps to the first
      {KEY_LEFT, 2, 1, 1, 3},  {KEY_LEFT, 1, 1, 2, 3},  {KEY_UP, 1, 2, 2, 1},
      {KEY_DOWN, 1, 2, 2, 2},  {KEY_DOWN, 2, 3, 1, 1},
  };
  for (const auto& c : cases) {
    uint32_t row = c.row, column = c.column;
    eq_move_cursor(c.key, 2, 3, &row, &column);
    EXPECT_EQ(row, c.to_row) << c.key << " from " << c.row << "," << c.column;
    EXPECT_EQ(column, c.to_column) << c.key << " from " << c.row << "," << c.column;
  }
}

TEST(EqCursor, WindowFollowsTheCursor) {
  // The same variable is carried through the three calls, because the window moves only as far as
  // needed from where it was. With 4 rows in view, row 5 gives 5 - 4 + 1 = 2, row 7 gives 4, and
  // row 1 pulls the window back to 1.
  uint32_t first = 1;
  eq_scroll_into_view(5, 4, &first);
  EXPECT_EQ(first, 2u);
  eq_scroll_into_view(7, 4, &first);
  EXPECT_EQ(first, 4u);
  eq_scroll_into_view(1, 4, &first);
  EXPECT_EQ(first, 1u);
}

// A cell is six characters wide with the number at the right, and the minus sign is the single
// byte 0x87. The literal is split after \x87 because the 2 that follows would otherwise be read as
// part of the hex escape.
TEST_F(EqTest, CellTexts) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {{"1", "     1"},
               {"-2.5",
                "  \x87"
                "2.5"},
               {"0", "     0"}};
  for (const auto& c : cases) {
    char out[kFmtTextSize];
    const CalcValue v = real(c.value);
    eq_cell_text(&v, out);
    EXPECT_STREQ(out, c.text) << c.value;
  }
  char out[kFmtTextSize];
  CalcValue complex = real("123");  // 123+456i: longer than a cell
  const CalcValue im = real("456");
  std::memcpy(complex.b + 12, im.b, 12);
  complex.b[0] |= 0x80;
  eq_cell_text(&complex, out);
  // A text that is too long keeps its first five characters and ends in ">".
  EXPECT_STREQ(out, "123+4>");
  CalcValue error{};
  val_set_error(error.b, 4);
  eq_cell_text(&error, out);
  EXPECT_STREQ(out, "ERROR");
}

TEST_F(EqTest, SameCountKeepsOtherCountDiscards) {
  store(kMatSimlCoef, 2, 3, {"1", "2", "3", "4", "5", "6"});
  store(kMatSimlResult, 2, 1, {"1", "1"});
  // All keys are queued before the call, since the entry screen runs until it is left. F1 picks
  // two unknowns, the count already stored; the first EXIT leaves the editor and the second the
  // entry screen.
  queue({fkey(1), ctrl(KEY_EXIT), ctrl(KEY_EXIT)});
  eq_simul_entry();
  EXPECT_TRUE(element_is(kMatSimlCoef, 2, 3, "6"));
  EXPECT_TRUE(exists(kMatSimlResult));

  // F2 picks three unknowns, so the 2 by 3 matrix gives way to a zeroed 3 by 4 one and the
  // solutions of the old system go with it.
  queue({fkey(2), ctrl(KEY_EXIT), ctrl(KEY_EXIT)});
  eq_simul_entry();
  uint32_t rows = 0, columns = 0;
  ASSERT_EQ(var_mat_dims(kMatSimlCoef, &rows, &columns, 1), 0);
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(columns, 4u);
  EXPECT_TRUE(element_is(kMatSimlCoef, 1, 1, "0"));
  EXPECT_FALSE(exists(kMatSimlResult));
}

TEST_F(EqTest, StoringACoefficientRemovesStaleSolutions) {
  store(kMatSimlCoef, 2, 3, {"1", "1", "2", "1", "-1", "0"});
  store(kMatSimlResult, 2, 1, {"1", "1"});
  // EXE on the entry screen opens the stored system with the cursor on (1, 1), so RIGHT puts the 7
  // into (1, 2).
  queue({ctrl(KEY_EXE), ctrl(KEY_RIGHT)});
  type("7");
  queue({ctrl(KEY_EXE), ctrl(KEY_EXIT), ctrl(KEY_EXIT)});
  eq_simul_entry();
  EXPECT_TRUE(element_is(kMatSimlCoef, 1, 2, "7"));
  EXPECT_FALSE(exists(kMatSimlResult));
}

TEST_F(EqTest, AnInputThatDoesNotEvaluateLeavesTheCell) {
  store(kMatSimlCoef, 2, 3, {"1", "1", "2", "1", "-1", "0"});
  queue({ctrl(KEY_EXE)});
  type("1+");
  // EXE shows the error box (EXIT closes it), the line stays; EXIT closes
  // the line without storing.
  queue({ctrl(KEY_EXE), ctrl(KEY_EXIT), ctrl(KEY_EXIT), ctrl(KEY_EXIT), ctrl(KEY_EXIT)});
  eq_simul_entry();
  EXPECT_TRUE(element_is(kMatSimlCoef, 1, 1, "1"));
  EXPECT_TRUE(sink_.saw_part("Syntax ERROR"));
}

TEST_F(EqTest, ClearAndDeleteInTheEditor) {
  store(kMatSimlCoef, 2, 3, {"1", "1", "2", "1", "-1", "0"});
  queue({ctrl(KEY_EXE), fkey(3), ctrl(KEY_EXIT), ctrl(KEY_EXIT)});
  eq_simul_entry();
  EXPECT_TRUE(element_is(kMatSimlCoef, 1, 1, "0"));
  // F2 asks first: F6 keeps them, F1 deletes and goes back to the entry.
  queue({ctrl(KEY_EXE), fkey(2), fkey(6), fkey(2), fkey(1), ctrl(KEY_EXIT)});
  eq_simul_entry();
  EXPECT_FALSE(exists(kMatSimlCoef));
  EXPECT_TRUE(sink_.saw("    Coefficients?"));
  EXPECT_TRUE(sink_.saw("No Data In Memory"));
}

TEST_F(EqTest, ExactResultsSettingIsPutBack) {
  g_setup_record[SETUP_INPUT_MODE] = 0;
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  queue({fkey(1), ctrl(KEY_EXIT), ctrl(KEY_EXIT)});
  eq_simul_entry();
  EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 0);
}

// Main memory left with `free_bytes` free by one filler item.
void leave_free(uint32_t free_bytes) {
  uint32_t now = 0;
  ASSERT_EQ(var_memory_usage(nullptr, nullptr, &now), 0);
  // The first filler stops 64 bytes short, to leave room for its own entry. Free memory must
  // exceed the target by at least 64, or the unsigned subtraction wraps.
  std::vector<uint8_t> filler(now - free_bytes - 64, 0);
  ASSERT_EQ(var_create_in_folder("main", "FILLER", static_cast<uint32_t>(filler.size()), filler.data()), 0);
  ASSERT_EQ(var_memory_usage(nullptr, nullptr, &now), 0);
  // The filler's entry took some of the 64; grow it to the exact figure.
  const uint32_t more = now - free_bytes;
  var_delete_named("main", "FILLER");
  filler.resize(filler.size() + more);
  ASSERT_EQ(var_create_in_folder("main", "FILLER", static_cast<uint32_t>(filler.size()), filler.data()), 0);
  ASSERT_EQ(var_memory_usage(nullptr, nullptr, &now), 0);
  ASSERT_EQ(now, free_bytes);
}

TEST_F(EqTest, SixUnknownsNeed540FreeBytes) {
  leave_free(536);
  EXPECT_EQ(eq_start_system(6), 4);
  EXPECT_FALSE(exists(kMatSimlCoef));
  // The old filler has to go first, because leave_free measures what is free now and creates its
  // item under the same name.
  var_delete_named("main", "FILLER");
  leave_free(540);
  EXPECT_EQ(eq_start_system(6), 0);
  EXPECT_TRUE(exists(kMatSimlCoef));
}
}  // namespace
