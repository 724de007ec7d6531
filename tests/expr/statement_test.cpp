// Statement lines (row operations on a stored matrix, Fill() and the
// simplify tail.
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/key_queue.h"
#include "tests/expr/line_fixture.h"

namespace {
// Gives each test a freshly stored Mat A and a way to read it back, so that a statement is judged
// both by the result of its line and by what it did to the stored matrix.
class Statement : public LineTest {
 protected:
  // Mat A is [[1,0][2,0]].
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_EQ(var_mat_create(1, 2, 2, 1), 0);
    for (uint32_t r = 1; r <= 2; ++r) {
      // The elements are made by evaluating the texts "1" and "2". Only column 1 is written, and
      // its two different values are what make a row swap visible.
      CalcValue v = evaluate(std::to_string(r), EXPR_MODE_ANY).raw;
      ASSERT_EQ(var_mat_store_element(1, r, 1, &v, 1), 0);
    }
  }
  // Mat A's first column, top to bottom.
  std::string first_column() {
    std::string s;
    for (uint32_t r = 1; r <= 2; ++r) {
      CalcValue e = {};
      // EXPECT rather than ASSERT, because a function that returns a string cannot use the bare
      // return inside ASSERT.
      EXPECT_EQ(var_mat_get(1, &e, r, 1, 1), 0);
      s += text_of(e) + ";";
    }
    return s;
  }
};

TEST_F(Statement, RowOperationsTakeMatOptionalAndCheckRows) {
  const std::string kept = first_column();
  std::string swapped = kept;
  for (const char* line : {"Swap A,1,2", "Swap Mat A,1,2"}) {
    // Taken anew on each pass: the second swap restores the starting order, so comparing with
    // `kept` would wrongly fail there.
    const std::string before = first_column();
    LineRun r = run(line);
    EXPECT_EQ(r.ret, 1) << line;
    EXPECT_EQ(r.value.rfind("M 2x2", 0), 0u) << line;  // the matrix is the line's result
    EXPECT_NE(first_column(), before) << line;
    swapped = first_column();
  }
  EXPECT_EQ(swapped, kept);  // swapped twice
  // Row 0 is out of range, as rows count from 1.
  EXPECT_EQ(run("Swap A,0,2").ret, 0);
  EXPECT_EQ(first_column(), kept);  // refused before a row moved
  EXPECT_EQ(run("Swap 1,1,2").value, "E 65");
  EXPECT_EQ(run("Swap A,1,2)").value, "E 2");
}

TEST_F(Statement, FillMakesAComplexListReal) {
  // A list of three elements, of which only the second is given a value below.
  ASSERT_EQ(var_list_create(0, 1, 3), 0);
  CalcValue c = {};
  ASSERT_EQ(evaluate("1+Imaginary", EXPR_MODE_ANY).ret, 1);
  c = evaluate("1+Imaginary", EXPR_MODE_ANY).raw;
  ASSERT_EQ(var_list_store_element(0, 1, 2, &c), 0);
  // One complex element is enough to make the whole list count as complex; this confirms the
  // starting state that Fill( has to undo.
  ASSERT_EQ(var_list_is_real(0, 1), 0);
  LineRun r = run("Fill(3,List 1)");
  EXPECT_EQ(r.ret, 1);
  EXPECT_EQ(r.value, "L 3 3E0 3E0 3E0");
  EXPECT_EQ(var_list_is_real(0, 1), 1);
  // List 2 was never created. Fill( answers E 78 for it, whereas SortA( answers E 77 for a missing
  // list.
  EXPECT_EQ(run("Fill(3,List 2)").value, "E 78");
  EXPECT_EQ(run("Fill(5,Mat A)").value, "M 2x2 5E0 5E0 5E0 5E0");
}

TEST_F(Statement, SimplifyFactors) {
  g_setup_record[95] = 1;  // real fractions stay unreduced on the line
  // The letter A supplies the factor for the >SimpA case, which must therefore leave the same 12
  // as the case with digits.
  ASSERT_EQ(run("12->A").ret, 1);
  const struct {
    const char* line;
    const char* value;
    int factor;  // simp_factor afterwards (-1: not checked)
  } cases[] = {
      {"24frac36>Simp12", nullptr, 12},   {"24frac36>SimpA", nullptr, 12}, {"24frac36>Simp0", "E 62", -1},
      {"24frac36>Simp10000", "E 62", -1}, {"24frac36>Simp1.", "E 62", -1}, {"24frac36>SimpImaginary", "E 67", -1},
      {"24frac36>Simp12+", "E 2", -1},
  };
  for (const auto& c : cases) {
    LineRun r = run(c.line);
    // A null value means that the result text is not compared; those rows check the return code
    // and the stored factor instead.
    if (c.value) {
      EXPECT_EQ(r.value, c.value) << c.line;
    }
    if (c.factor > 0) {
      EXPECT_EQ(r.ret, 1) << c.line;
      BcdReal want;
      num_from_int32(&want, c.factor);
      // The factor is compared as the 12 bytes of its decimal number, so it must have exactly the
      // form num_from_int32 gives.
      EXPECT_EQ(std::memcmp(simp_factor.bytes, want.bytes, 12), 0) << c.line;
    }
  }
  // A list is handed straight to cmd_simplify, past the line evaluation. The same value carries
  // the operand in and the error out, so `list` reads E 62 afterwards.
  CalcValue list = make_value(kValListKind, 2, 1, {1, 2});
  tokens_ = {0x7F, 0x9C, 0};
  TokCursor cursor = tok_cursor_own(tokens_.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  EXPECT_EQ(cmd_simplify(&cursor, &token, &list), 0);
  EXPECT_EQ(text_of(list), "E 62");
}

// SortA( and SortD( as a program brings them to the statement routine (the
// command line refuses them first): the key sorted, the other lists in step.
class SortStatement : public LineTest {
 protected:
  // The statement's result and the lists afterwards, "ret value | List 1 | List 2";
  // with_break: AC/ON was pressed before the sort began.
  std::string sort(const std::string& text, bool with_break = false) {
    tokens_.clear();
    EXPECT_TRUE(expr_line_tokens(text, false, &tokens_)) << text;
    TokCursor cursor = tok_cursor_own(tokens_.data());
    Token token = {1, 0, 0};
    // Loads the first token; the statement routine expects the cursor and token already advanced
    // to it.
    tok_next(&cursor, &token);
    CalcValue value = {};
    uint32_t kind = 9, number = 0;
    g_breaks_armed = with_break ? 1 : 0;
    g_break_request = with_break ? 1 : 0;
    const int ret = cmd_execute_statement(&cursor, &token, &value, &kind, &number);
    // Both flags are cleared before show() evaluates the lists, so those reads do not run with a
    // break still pending.
    g_breaks_armed = 0;
    g_break_request = 0;
    // On success the text holds the number of the key list, so sorting by List 2 starts with "1
    // 2"; on failure it holds the error left in `value`.
    std::string out = std::to_string(ret) + " " + (ret ? std::to_string(number) : text_of(value));
    if (ret) {
      EXPECT_EQ(kind, STMT_LIST) << text;
    }
    return out + " | " + show("List 1") + " | " + show("List 2");
  }
};

TEST_F(SortStatement, SortsListsInStepOrRefuses) {
  const struct {
    const char* line;
    const char* after;
  } cases[] = {
      {"SortA(List 1,List 2)", "1 1 | L 3 1E0 2E0 3E0 | L 3 2E1 3E1 1E1"},
      {"SortD(List1,List2)", "1 1 | L 3 3E0 2E0 1E0 | L 3 1E1 3E1 2E1"},
      {"SortA(List 2,List 1)", "1 2 | L 3 3E0 1E0 2E0 | L 3 1E1 2E1 3E1"},
      {"SortA(List 1)", "1 1 | L 3 1E0 2E0 3E0 | L 3 1E1 2E1 3E1"},
      {"SortA(List 1,List 3)", "0 E 9 | L 3 3E0 1E0 2E0 | L 3 1E1 2E1 3E1"},
      {"SortA(List 1,List 9)", "0 E 77 | L 3 3E0 1E0 2E0 | L 3 1E1 2E1 3E1"},
      {"SortA(List 1,List 1)", "0 E 87 | L 3 3E0 1E0 2E0 | L 3 1E1 2E1 3E1"},
      {"SortA(3)", "0 E 66 | L 3 3E0 1E0 2E0 | L 3 1E1 2E1 3E1"},
      {"SortA(List 1,)", "0 E 2 | L 3 3E0 1E0 2E0 | L 3 1E1 2E1 3E1"},
  };
  for (const auto& c : cases) {
    // The lists are stored again for every case because a successful sort reorders them. Sorting
    // the key 3,1,2 upwards takes positions 2, 3, 1, which turns 10,20,30 into 20,30,10.
    ASSERT_EQ(run("{3,1,2}->List 1").ret, 1);
    ASSERT_EQ(run("{10,20,30}->List 2").ret, 1);
    ASSERT_EQ(run("{1,2}->List 3").ret, 1);
    EXPECT_EQ(sort(c.line), c.after) << c.line;
  }
  ASSERT_EQ(run("{1+2Imaginary,(-)3,2}->List 1").ret, 1);
  ASSERT_EQ(run("{1,2,3}->List 2").ret, 1);
  // Complex keys are ordered by magnitude: 2, then 1+2i at about 2.24, then -3 at 3, although -3
  // is the smallest real number here. List 2 follows as 3,1,2.
  EXPECT_EQ(sort("SortA(List 1,List 2)"), "1 1 | Lc 3 2E0,0 1E0,2E0 -3E0,0 | L 3 3E0 1E0 2E0");
}

TEST_F(SortStatement, BreakLeavesTheListsAsTheyWere) {
  // The key runs from 999 down to 1, so a finished ascending sort would reverse both lists and
  // could not pass for an untouched one.
  ASSERT_EQ(run("Seq(1000-X,X,1,999,1)->List 1").ret, 1);
  ASSERT_EQ(run("Seq(X,X,1,999,1)->List 2").ret, 1);
  const std::string before = show("List 1") + show("List 2");
  EXPECT_EQ(sort("SortA(List 1,List 2)", true).substr(0, 5), "0 E 1");
  EXPECT_EQ(show("List 1") + show("List 2"), before);
}
}  // namespace
