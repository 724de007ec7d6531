// Assignment targets: letter ranges, list elements, Dim, matrices and the
// dot sizes of the V-Window (through fake graphing services).
#include <map>

#include "firmware/expr/assign/assign_services.h"
#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "tests/expr/line_fixture.h"

namespace {
class Assign : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    saved_ = g_assign_graph;
    written().clear();
  }
  void TearDown() override {
    g_assign_graph = saved_;
    LineTest::TearDown();
  }
  // Entries the fake window writer received, by entry (main window only).
  static std::map<int, std::string>& written() {
    static std::map<int, std::string> w;
    return w;
  }
  // Assigns a prepared value with the tokens after the arrow.
  int assign(CalcValue* value, const std::string& target, AssignTarget* out) {
    tokens_.clear();
    EXPECT_TRUE(expr_line_tokens("->" + target, false, &tokens_));
    TokCursor cursor = tok_cursor_own(tokens_.data());
    Token token = {1, 0, 0};
    tok_next(&cursor, &token);
    return cmd_store_assignment(&cursor, &token, value, out);
  }
  AssignGraphServices saved_;
};

TEST_F(Assign, LetterRanges) {
  EXPECT_EQ(run("5->A~C").ret, 1);
  EXPECT_EQ(run("A+B+C").value, "R 1.5E1");
  EXPECT_EQ(show("D"), "R 0");
  EXPECT_EQ(run("4->X~X").ret, 1);
  EXPECT_EQ(show("X"), "R 4E0");
}

TEST_F(Assign, ListElementsNeedAnExistingListAndAnIndexFrom1) {
  EXPECT_EQ(run("7->List 1[2]").value, "E 78");  // no List 1 yet
  ASSERT_EQ(var_list_create(0, 1, 3), 0);
  EXPECT_EQ(run("7->List 1[0]").value, "E 62");
  LineRun r = run("7->List 1[2]");
  EXPECT_EQ(r.ret, 1);
  EXPECT_EQ(r.value, "R 7E0");
  CalcValue e;
  ASSERT_EQ(var_list_get(0, 1, 2, &e), 0);
  EXPECT_EQ(text_of(e), "R 7E0");
  EXPECT_EQ(run("7->List 1[1000]").value, "E 16");
  EXPECT_EQ(run("3->Dim List 2").value, "L 3 0 0 0");
}

TEST_F(Assign, AListNamedByAStringIsFoundOrMade) {
  // A new name takes the first free list and names it there.
  ASSERT_EQ(run("{1}->List 2").ret, 1);
  EXPECT_EQ(run("{4,5}->List \"XY\"").value, "L 2 4E0 5E0");
  EXPECT_EQ(run("List 1").value, "L 2 4E0 5E0");
  char name[9];
  var_list_read_header(1, name);
  EXPECT_STREQ(name, "XY");
  // The name found again, kept by a later store; Dim names a list as well;
  // Str n gives the name too.
  EXPECT_EQ(run("{6}->List \"XY\"").ret, 1);
  EXPECT_EQ(run("List 1").value, "L 1 6E0");
  var_list_read_header(1, name);
  EXPECT_STREQ(name, "XY");
  EXPECT_EQ(run("2->Dim List \"LONGNAME9\"").value, "L 2 0 0");
  var_list_read_header(3, name);
  EXPECT_STREQ(name, "LONGNAME");
  ASSERT_EQ(var_str_store(1, "XY"), 0);
  EXPECT_EQ(run("List Str 1").value, "L 1 6E0");
  EXPECT_EQ(run("{7}->List Str 1").ret, 1);
  EXPECT_EQ(run("List 1").value, "L 1 7E0");
  EXPECT_EQ(run("List Str 2").value, "E 77");  // no Str 2
  EXPECT_EQ(run("List sin 1").value, "E 2");
  // With every list taken a new name has nowhere to go.
  for (int n = 1; n <= 26; ++n) ASSERT_EQ(run("{1}->List " + std::to_string(n)).ret, 1);
  EXPECT_EQ(run("{1}->List \"ZZ\"").value, "E 4");
  EXPECT_EQ(run("List \"ZZ\"").value, "E 77");
}

TEST_F(Assign, DimMatMakesTheMatrix) {
  AssignTarget target;
  CalcValue shape = make_value(kValListKind, 2, 1, {2, 3});
  ASSERT_EQ(assign(&shape, "Dim Mat A", &target), 1);
  EXPECT_EQ(target.kind, ASSIGN_MATRIX);
  uint32_t rows = 0, cols = 0;
  ASSERT_EQ(var_mat_dims(1, &rows, &cols, 1), 0);
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(cols, 3u);
  CalcValue three = make_value(kValListKind, 3, 1, {2, 3, 4});
  EXPECT_EQ(assign(&three, "Dim Mat B", &target), 0);
  EXPECT_EQ(text_of(three), "E 78");
  EXPECT_NE(var_mat_dims(2, &rows, &cols, 1), 0);
  CalcValue two = make_value(kValListKind, 2, 1, {2, 3});
  EXPECT_EQ(assign(&two, "Dim Vct B", &target), 0);
  EXPECT_EQ(text_of(two), "E 62");
}

TEST_F(Assign, WholeMatricesAndElements) {
  AssignTarget target;
  CalcValue m = make_value(kValMatrixKind, 2, 2, {1, 2, 3, 4});
  ASSERT_EQ(assign(&m, "Mat C", &target), 1);
  EXPECT_EQ(target.kind, ASSIGN_MATRIX);
  EXPECT_EQ(target.number, 3);
  EXPECT_EQ(run("9->Mat C[2,1]").ret, 1);
  CalcValue e;
  ASSERT_EQ(var_mat_get(3, &e, 2, 1, 1), 0);
  EXPECT_EQ(text_of(e), "R 9E0");
  EXPECT_EQ(run("9->Mat C[3,1]").value, "E 78");
  CalcValue wide = make_value(kValMatrixKind, 2, 2, {1, 2, 3, 4});
  EXPECT_EQ(assign(&wide, "Vct D", &target), 0);  // a vector needs one row or column
  EXPECT_EQ(text_of(wide), "E 62");
  val_release(&m);
}

// A list or matrix stored by a line keeps no work block of the value behind.
TEST_F(Assign, StoresLeaveNoWorkBlock) {
  auto recorded = [] {
    int n = 0;
    for (uint32_t a : g_work_block_addr) n += a != 0;
    return n;
  };
  for (const char* line : {"{1,2}->List 1", "{1frac2,3}->List 2", "[[1,2][3,4]]->Mat A", "[[1,2]]->Vct B"}) {
    const int before = recorded();
    LineRun r = run(line);
    EXPECT_EQ(r.ret, 1) << line;
    val_free_temp(&r.raw);  // the line's result, a copy of the target
    EXPECT_EQ(recorded(), before) << line;
  }
}

TEST_F(Assign, DotSizeSetsXmaxFromXmin) {
  g_assign_graph.vwin_write_value = [](int entry, const uint8_t* value, int main_window) {
    CalcValue v = {};
    std::memcpy(v.b, value, 12);
    if (main_window) written()[entry] = text_of(v);
    return 0;
  };
  EXPECT_EQ(run("0.1->Xdot").ret, 1);
  EXPECT_EQ(written()[3], "R 1E-1");
  EXPECT_EQ(written()[1], "R 3.15E1");  // Xmin -6.3 + 378 x 0.1
  EXPECT_EQ(written()[10], "R 2.03225806451613E-1");
  EXPECT_EQ(run("0->Xdot").value, "E 16");
  EXPECT_EQ(run("-1->Xscl").value, "E 16");
}

TEST_F(Assign, HistogramStartGoesToTheConditions) {
  EXPECT_EQ(run("2->H Start").ret, 1);
  uint8_t start[12], pitch[12];
  ASSERT_EQ(var_gcnd_read_field(start, pitch), 0);
  CalcValue v = {};
  std::memcpy(v.b, start, 12);
  EXPECT_EQ(text_of(v), "R 2E0");
}
}  // namespace
