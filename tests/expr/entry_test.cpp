// The evaluation entry points: expr_evaluate's modes, trailing text, the
// break poll after the evaluation, and the break arming.
#include "firmware/kernel/setup_record.h"
#include "tests/expr/line_fixture.h"

namespace {
using EvalEntry = LineTest;

TEST_F(EvalEntry, ModesCheckKindsAndStore) {
  LineRun r = evaluate("2)", EXPR_MODE_ANY);
  EXPECT_EQ(r.ret, 0);
  EXPECT_EQ(r.value, "E 2");
  EXPECT_EQ(r.at, 2);  // behind the stray ')'
  r = evaluate("3->A", EXPR_MODE_REAL_STORE);
  EXPECT_EQ(r.ret, 1);
  EXPECT_EQ(show("A"), "R 3E0");
  r = evaluate("7", EXPR_MODE_REAL_STORE);
  EXPECT_EQ(r.ret, 1);
  EXPECT_EQ(show("Ans"), "R 7E0");
  // Mode 3 refuses a complex value before it stores anything.
  r = evaluate("1+Imaginary->B", EXPR_MODE_REAL_STORE);
  EXPECT_EQ(r.value, "E 67");
  EXPECT_EQ(show("B"), "R 0");
  EXPECT_EQ(show("Ans"), "R 7E0");
  // Mode 2 takes a complex scalar; only lists and matrices are refused there.
  EXPECT_EQ(evaluate("1+Imaginary", EXPR_MODE_SCALAR).ret, 1);
}

TEST_F(EvalEntry, BorrowedSetupBitsComeBack) {
  g_setup_record[59] = 0x02;  // relations end expressions for the caller
  EXPECT_EQ(evaluate("1=2", EXPR_MODE_ANY).ret, 1);
  EXPECT_EQ(g_setup_record[59], 0x02);
  EXPECT_EQ(evaluate("2)", EXPR_MODE_ANY).ret, 0);
  EXPECT_EQ(g_setup_record[59], 0x02);
  g_setup_record[59] = 0;
}

TEST_F(EvalEntry, BreakAfterTheEvaluationIsError1) {
  g_breaks_armed = 0;
  expr_break_at_poll(2);  // the poll after the core's own
  LineRun r = evaluate("2+3", EXPR_MODE_ANY);
  expr_break_at_poll(0);
  EXPECT_EQ(r.ret, 0);
  EXPECT_EQ(r.value, "E 1");
}

TEST_F(EvalEntry, ArmingClearsAStaleRequestOnlyWhenDisarmed) {
  g_breaks_armed = 0;
  g_break_request = 1;
  g_key_number = 16;
  EXPECT_EQ(evaluate("1+1", EXPR_MODE_ANY).value, "R 2E0");
  EXPECT_EQ(g_breaks_armed, 1);
  // Armed now: a request stands and breaks the next call.
  std::vector<uint8_t> one_plus_one = {'1', 0x89, '1', 0};
  TokCursor cursor = tok_cursor_own(one_plus_one.data());
  CalcValue v = {};
  g_break_request = 1;
  EXPECT_EQ(expr_evaluate(&cursor, &v, EXPR_MODE_ANY), 0);
  EXPECT_EQ(text_of(v), "E 1");
}

TEST_F(EvalEntry, ReleaseFreesOnlyWorkBlocks) {
  CalcValue list = make_value(kValListKind, 2, 1, {1, 2});
  const uint32_t handle = val_handle(&list);
  val_release(&list);
  EXPECT_EQ(var_work_block_ptr(handle), nullptr);
  EXPECT_EQ(val_handle(&list), 0u);
  CalcValue list2 = make_value(kValListKind, 1, 1, {5});
  EXPECT_EQ(expr_set_error(&list2, 62), 0);
  EXPECT_EQ(text_of(list2), "E 62");
}
}  // namespace
