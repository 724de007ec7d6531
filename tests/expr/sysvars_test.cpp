// System and result variables as operands: windows, statistics results
// and the mode list, recursion terms, and the letter checks.
#include "firmware/expr/sysvars/stat_result_index.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/expr/line_fixture.h"

namespace {
using SystemVars = LineTest;

// Makes a typed real from a small integer. The value is cleared first, so the bytes after the
// number are 0.
CalcValue real(int n) {
  CalcValue v = {};
  num_from_int32(reinterpret_cast<BcdReal*>(v.b), n);
  return v;
}

TEST_F(SystemVars, DotSizesReadTheirWindowValues) {
  uint8_t window[kViewWindowSize];
  // Starts from a complete window, so only the two dot sizes differ from what was read or made.
  ASSERT_EQ(var_vwin_read_or_make(window, false), 0);
  // Window values are 12 bytes each: Xdot is value 3 at byte 36 and R-Xdot is value 10 at byte
  // 120. The numbers differ so that a mix-up would show.
  num_from_int32(reinterpret_cast<BcdReal*>(window + 12 * 3), 3);
  num_from_int32(reinterpret_cast<BcdReal*>(window + 12 * 10), 10);
  ASSERT_EQ(vwin_write(window), 0);
  ASSERT_EQ(vwin_write_right(window), 0);
  EXPECT_EQ(show("Xdot"), "R 3E0");
  EXPECT_EQ(show("R-Xdot"), "R 1E1");
}

TEST_F(SystemVars, StatisticsResultsNeedAStore) {
  // These two reads must come before anything is stored, since E 77 is the answer only while no
  // result exists.
  EXPECT_EQ(show("x-bar"), "E 77");
  EXPECT_EQ(show("Mod"), "E 77");
  // A one-variable result (command 20): x-bar is element 2 of the store.
  ASSERT_EQ(var_stat_result_store(0, 20, 0, 0, 13), 0);
  CalcValue mean = real(4);
  ASSERT_EQ(var_statv_store(&mean, 2), 0);
  EXPECT_EQ(show("x-bar"), "R 4E0");
  // Two modes.
  ASSERT_EQ(var_list_create(kStatvCode, 1, 2), 0);
  CalcValue a = real(1), b = real(5);
  ASSERT_EQ(var_list_store_element(kStatvCode, 1, 1, &a), 0);
  ASSERT_EQ(var_list_store_element(kStatvCode, 1, 2, &b), 0);
  EXPECT_EQ(show("Mod"), "L 2 1E0 5E0");
}

TEST_F(SystemVars, IndexTableHasItsSeventyEightTokens) {
  // The count is not the highest index: 78 entries reach up to index 79. A token outside the table
  // gives -1.
  EXPECT_EQ(kStatResultIndexCount, 78);
  EXPECT_EQ(stat_result_index_of(0xC2), 2);
  EXPECT_EQ(stat_result_index_of(0x7F98), 29);
  EXPECT_EQ(stat_result_index_of(0xF9FE), 79);
  EXPECT_EQ(stat_result_index_of(0x8E), -1);
}

TEST_F(SystemVars, GraphModesAndBaseNGuardLetters) {
  g_setup_record[74] = 1;
  EXPECT_EQ(show("<r>"), "E 2");
  EXPECT_EQ(show("Theta"), "E 2");
  g_setup_record[74] = 5;
  EXPECT_EQ(show("Theta"), "R 0");
  g_setup_record[74] = 0;
  uint8_t c[kLetterValueSize] = {};
  CalcValue z = evaluate("1+Imaginary", EXPR_MODE_ANY).raw;
  // A letter keeps only the first kLetterValueSize bytes of a value. It is stored while entry 23
  // is still 0; with 9 there, reading the complex letter is refused.
  std::memcpy(c, z.b, sizeof c);
  ASSERT_EQ(var_set_letter('A', c), 0);
  g_setup_record[23] = 9;
  EXPECT_EQ(show("A"), "E 67");
}

TEST_F(SystemVars, RecursionTermsOnlyInsideAFormula) {
  EXPECT_EQ(show("an "), "E 2");
  EXPECT_EQ(show("R Start"), "R 0");  // a setting needs no recursion context
  EXPECT_EQ(show("R End"), "R 5E0");
}

TEST_F(SystemVars, AnsInALineIsTheNotebooksLastResult) {
  ASSERT_EQ(run("8").ret, 1);
  // Static because the lambda below captures nothing and could not use an ordinary local.
  static CalcValue last;
  last = real(3);
  g_notebook.last_result = [](CalcValue* out) {
    *out = last;
    return 1;
  };
  // The 8 from the first line would give 9, so 4 proves that the hook's 3 was used.
  EXPECT_EQ(run("Ans+1").value, "R 4E0");
  EXPECT_EQ(show("Ans"), "R 4E0");  // the letter Ans received the line's result
}
}  // namespace
