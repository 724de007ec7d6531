// Lists, matrices and their checks: stored lists from program text and the
// state of the work-block table.
#pragma once
#include "firmware/graph/eval/graph_list_element.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/heap.h"
#include "tests/expr/expr_fixture.h"

class ListTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    var_free_all();
  }
  void TearDown() override {
    g_heap_fresh_fill = -1;
    g_setup_record[74] = 0;
    graph_list_element_set(1);
    var_free_all();
    ExprTest::TearDown();
  }
  // Evaluates a list literal and stores it as list n of the current file.
  void store_list(uint8_t n, const std::string& literal) {
    ExprRun r = eval(literal);
    ASSERT_EQ(r.ret, 1) << literal << " " << r.value;
    ListRef ref;
    std::memcpy(ref.b, r.raw.b, 12);
    ASSERT_EQ(var_list_store_value(&ref, 0, n), 0) << literal;
  }
  // The work blocks an evaluation leaves behind once its result is released.
  int leaked_blocks(const std::string& text) {
    const int before = live_work_blocks();
    ExprRun r = eval(text, kExprAnyKind, 0, true);
    val_free_temp(tuple_calc(&r.raw));
    return live_work_blocks() - before;
  }
  static int live_work_blocks() {
    int n = 0;
    for (uint32_t a : g_work_block_addr) n += a != 0;
    return n;
  }
  void select_element(uint16_t k) {
    g_setup_record[74] = 0x10;
    graph_list_element_set(k);
  }
};
