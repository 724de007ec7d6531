// What the evaluator tests share: a cold main memory with the default
// SETUP, and one expression evaluated by the core from program text.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/letters/letters.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"

struct ExprRun {
  int ret;
  std::string value;  // the probe's value text
  uint16_t end;       // the token the evaluation stopped at
  TupleValue raw;
};

class ExprTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The SETUP record outlives the case: tests without this fixture read it
    // too, so it goes back to what the case found.
    std::memcpy(setup_before_, g_setup_record, sizeof setup_before_);
    ASSERT_TRUE(expr_prepare(ExprOptions{}));
    g_break_request = 0;
    g_breaks_armed = 1;
  }
  void TearDown() override {
    g_breaks_armed = 0;
    g_break_request = 0;
    std::memcpy(g_setup_record, setup_before_, sizeof setup_before_);
  }

  // Evaluates program text (or raw token bytes) with the flags; `count`
  // asks for a derivative tuple; plain decimals unless `exact`.
  ExprRun eval_tokens(const std::vector<uint8_t>& tokens, uint32_t flags = kExprAnyKind, uint8_t count = 0,
                      bool exact = false) {
    std::vector<uint8_t> s = tokens;
    if (s.empty() || s.back() != 0) s.push_back(0);
    expr_state_init(&state);
    TokCursor cursor = tok_cursor_own(s.data());
    Token token = {1, 0, 0};
    tok_next(&cursor, &token);
    ExprRun run = {};
    run.raw.b[kTupleCountByte] = count;
    run.ret = expr_eval_core(&cursor, &token, &run.raw, &state, flags);
    if (run.ret && !exact && count == 0) ev_to_plain(&run.raw, &run.raw);
    run.value = expr_value_text(&run.raw);
    run.end = tok_code(&token);
    return run;
  }
  ExprRun eval(const std::string& text, uint32_t flags = kExprAnyKind, uint8_t count = 0, bool exact = false) {
    std::vector<uint8_t> tokens;
    EXPECT_TRUE(expr_line_tokens(text, false, &tokens)) << text;
    return eval_tokens(tokens, flags, count, exact);
  }
  void set_letter(uint8_t letter, int value) {
    uint8_t v[kLetterValueSize] = {};
    num_from_int32(reinterpret_cast<BcdReal*>(v), value);
    ASSERT_EQ(var_set_letter(letter, v), 0);
  }

  ParserState state;

 private:
  uint8_t setup_before_[kSetupSize] = {};
};

struct TextCase {
  const char* text;
  const char* value;  // the probe's value text
};
