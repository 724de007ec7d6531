// What the command-line tests share: lines run by cmd_execute_line (or
// expr_evaluate) from program text, and hand-made list and matrix values.
#pragma once
#include <string>
#include <vector>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "tests/expr/expr_fixture.h"

struct LineRun {
  int ret;
  std::string value;  // the probe's value text
  uint16_t conversion;
  long at;  // cursor offset after the call
  CalcValue raw;
};

class LineTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    g_notebook = {nullptr, nullptr, nullptr};
    g_line_notice = [](uint32_t code) { return static_cast<int>(code); };
  }
  void TearDown() override {
    var_free_all();
    ExprTest::TearDown();
  }

  LineRun run(const std::string& text) {
    tokens_.clear();
    EXPECT_TRUE(expr_line_tokens(text, false, &tokens_)) << text;
    TokCursor cursor = tok_cursor_own(tokens_.data());
    LineRun r = {};
    r.ret = cmd_execute_line(&cursor, &r.raw, &r.conversion);
    r.value = text_of(r.raw);
    r.at = cursor.at - cursor.start;
    return r;
  }
  LineRun evaluate(const std::string& text, int mode) {
    tokens_.clear();
    EXPECT_TRUE(expr_line_tokens(text, false, &tokens_)) << text;
    TokCursor cursor = tok_cursor_own(tokens_.data());
    LineRun r = {};
    r.ret = expr_evaluate(&cursor, &r.raw, mode);
    r.value = text_of(r.raw);
    r.at = cursor.at - cursor.start;
    return r;
  }
  // The value of an expression outside the command line, plain decimals.
  std::string show(const std::string& text) { return evaluate(text, EXPR_MODE_ANY).value; }

  static std::string text_of(const CalcValue& v) {
    TupleValue t = {};
    std::memcpy(t.b, v.b, sizeof v.b);
    if (!val_is_error(v.b) && !val_is_aggregate(&v)) ev_to_plain(&t, &t);
    return expr_value_text(&t);
  }
  // A list (kind 0x20) or matrix value in a work block; imaginary parts make it complex.
  static CalcValue make_value(uint8_t kind, uint16_t rows, uint16_t cols, const std::vector<int>& re,
                              const std::vector<int>& im = {}) {
    const uint32_t n = uint32_t{rows} * cols;
    const uint32_t handle = var_alloc(12 * n * (im.empty() ? 1 : 2));
    auto* block = static_cast<uint8_t*>(var_work_block_ptr(handle));
    for (uint32_t k = 0; k < n; ++k) {
      num_from_int32(reinterpret_cast<BcdReal*>(block + 12 * k), re[k]);
      if (!im.empty()) {
        num_from_int32(reinterpret_cast<BcdReal*>(block + 12 * (n + k)), im[k]);
        block[12 * k] |= 0x80;
      }
    }
    CalcValue v = {};
    val_set_ref(&v, kind, rows, cols, handle, !im.empty());
    return v;
  }

  std::vector<uint8_t> tokens_;
};
