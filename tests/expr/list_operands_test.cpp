// List literals, stored lists, element access, Delta-list and the list
// statistics, with the work blocks released on every failure.
#include "firmware/number/typed/typed_block.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/storage/vars/vars.h"
#include "tests/expr/list_fixture.h"

namespace {
std::string ones(int n) {
  std::string s = "{1";
  for (int i = 1; i < n; ++i) s += ",1";
  return s + "}";
}
}  // namespace

TEST_F(ListTest, Literals) {
  const TextCase cases[] = {
      {"{1,2,3}", "L 3 1E0 2E0 3E0"},
      {"{1,2+3Imaginary}", "Lc 2 1E0,0 2E0,3E0"},
      {"{1,2", "L 2 1E0 2E0"},  // an unclosed list at the end of the line
      {"{1,2}+{3,4}", "L 2 4E0 6E0"},
      {"2{1,2}", "L 2 2E0 4E0"},
      {"{1,{2}}", "E 62"},  // a list is no element
      {"{1,,2}", "E 2"},
      {"{1,2)", "E 2"},
      {"{1,2/0}", "E 3"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
  EXPECT_EQ(eval(ones(999)).value.substr(0, 6), "L 999 ");
  EXPECT_EQ(eval(ones(1000)).value, "E 78");
  EXPECT_EQ(leaked_blocks(ones(1000)), 0);
}

TEST_F(ListTest, ComplexElementsKeepTheirMarkAndZeroedImaginarySlots) {
  g_heap_fresh_fill = 0xA5;  // stale bytes where the block grows
  ExprRun r = eval("{1,2+3Imaginary,4}");
  ASSERT_EQ(r.ret, 1);
  const uint8_t* block = val_block(tuple_calc(&r.raw));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0] & 0x80, 0);      // 1 is real
  EXPECT_EQ(block[12] & 0x80, 0x80);  // 2+3i carries the mark
  for (int slot : {3, 5})             // the imaginary slots of 1 and 4
    for (int k = 0; k < 12; ++k) EXPECT_EQ(block[12 * slot + k], 0) << slot;
}

TEST_F(ListTest, StoredListsAndElements) {
  store_list(1, "{1,2,3}");
  set_letter('A', 1);
  const TextCase cases[] = {
      {"List 1", "L 3 1E0 2E0 3E0"},
      {"List 1[2]", "R 2E0"},
      {"List 1[0]", "E 16"},
      {"List 1[5]", "E 16"},
      {"List 27", "E 16"},
      {"List 1.5", "E 62"},
      {"List A", "L 3 1E0 2E0 3E0"},
      {"List1[3]", "R 3E0"},
      {"List 2", "E 77"},
      {"List 1[1.5]", "E 64"},
      {"List Imaginary", "E 67"},
      {"List 1[2", "R 2E0"},  // an index closed by the end of the line
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
  // The operand is a copy: changing it leaves the stored list alone.
  EXPECT_EQ(eval("List 1+1").value, "L 3 2E0 3E0 4E0");
  EXPECT_EQ(eval("List 1").value, "L 3 1E0 2E0 3E0");
}

TEST_F(ListTest, DeltaList) {
  store_list(2, "{1,4,9}");
  const TextCase cases[] = {
      {"Dlist {1,4,9}", "L 2 3E0 5E0"},        {"Dlist 2", "L 2 3E0 5E0"}, {"Dlist {5}", "E 9"},
      {"Dlist {1,1+Imaginary}", "Lc 1 0,1E0"}, {"Dlist 3", "E 77"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
}

TEST_F(ListTest, SelectionModeYieldsOneElement) {
  store_list(1, "{5,6+Imaginary,7}");
  select_element(2);
  EXPECT_EQ(eval("{5,6,7}").value, "R 6E0");
  EXPECT_EQ(eval("List 1").value, "E 17");  // a complex element
  select_element(3);
  EXPECT_EQ(eval("List 1").value, "R 7E0");
  select_element(5);  // beyond the list
  EXPECT_EQ(eval("{5,6,7}").value, "E 16");
  EXPECT_EQ(eval("List 1").value, "E 16");
  EXPECT_EQ(live_work_blocks(), 0);  // nothing is allocated in this mode
}

TEST_F(ListTest, Statistics) {
  store_list(1, "{1,2}");
  const TextCase cases[] = {
      {"Max({3,7,7,1})", "R 7E0"},
      {"Min({2,-5})", "R -5E0"},
      {"Max({1+Imaginary,-2})", "R -2E0"},
      {"Min({2Imaginary,-1})", "R -1E0"},
      {"Max({-3Imaginary,2})", "C 0 -3E0"},
      {"Max({1,5},{4,2})", "L 2 4E0 5E0"},
      {"Min({1,5},{4,2})", "L 2 1E0 2E0"},
      {"Max({1,2},{3})", "E 9"},
      {"Max(5)", "E 66"},
      {"Max(List 1+2)", "E 2"},
      {"Max(List 1)", "R 2E0"},
      {"Mean({1,2,3,4})", "R 2.5E0"},
      {"Mean({1,2},{3,1})", "R 1.25E0"},
      {"Median({1,2,3})", "R 2E0"},
      {"Median({1,2,3},{1,0,1})", "R 2E0"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text).value, c.value) << c.text;
    EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  }
}

TEST_F(ListTest, FindListLookup) {
  store_list(3, "{1,Imaginary}");
  CalcValue v = {};
  ASSERT_EQ(ledit_find_list(0, 3, &v), 1);
  EXPECT_EQ(v.b[0], 0xA0);  // complex elements
  EXPECT_EQ(val_count(&v), 2u);
  EXPECT_EQ(g_var_current.kind, kVarKindList);
  for (uint16_t n : {uint16_t{4}, uint16_t{1000}}) {
    EXPECT_EQ(ledit_find_list(0, n, &v), 0) << n;
    EXPECT_EQ(v.b[0], 0xF0);
    EXPECT_EQ(v.b[1], 4);
  }
  EXPECT_EQ(ledit_find_list(1000, 3, &v), 0);
}

TEST_F(ListTest, ListsByName) {
  store_list(2, "{7,8}");
  ASSERT_EQ(var_list_write_header(2, "ABC"), 0);
  EXPECT_EQ(eval("List \"ABC\"").value, "L 2 7E0 8E0");
  EXPECT_EQ(eval("List \"ABC\"[2]").value, "R 8E0");
  EXPECT_EQ(eval("List \"XYZ\"").value, "E 77");
  EXPECT_EQ(eval("List \"\"").value, "E 2");
}

TEST_F(ListTest, HeapRefusalsAreError4AndLeaveNothing) {
  // Room for three real elements but not for their imaginary half.
  void* hog = host_heap_alloc(kHeapBudget - host_heap_total() - 40);
  ASSERT_NE(hog, nullptr);
  const TextCase cases[] = {
      {"{1,2,3Imaginary}", "E 4"},  // the block, but not its growth
      {"{1,2,3,4}", "E 4"},
      {"[[1][Imaginary]]", "E 4"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(eval(c.text, kExprAnyKind, 0, true).value, c.value) << c.text;
    var_free_all();
  }
  for (const TextCase& c : cases) EXPECT_EQ(leaked_blocks(c.text), 0) << c.text;
  host_heap_free(hog);
}
