// Stored expressions whose evaluation makes an item: the readers of the
// V-Window, the Dyna range and the table range make a missing record with
// its defaults, and making an item moves the items above it. Every reader of
// the stored text (the graph engine and its table, the parametric Y part,
// function memories, graph references) must read what was stored.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "tests/graph/draw_fixture.h"

namespace {
// Token bytes.
constexpr uint8_t kLead = 0x7F, kXmin = 0x00, kDStart = 0x0D, kFStart = 0x91, kGraphY = 0xF0;
constexpr uint8_t kPlus = 0x89, kTimes = 0xA9, kSeparator = 0xF6, kF1 = 0x14;

using Bytes = std::vector<uint8_t>;

// A token string with room behind its 0, as the function writers take it.
Bytes text(Bytes t) {
  t.insert(t.end(), 4, 0);
  return t;
}

class MovedTextTest : public GraphDrawFixture {
 protected:
  static void function_bytes(int n, const Bytes& t, uint16_t type) {
    ASSERT_EQ(graph_func_set_text(text(t).data(), n), 0);
    ASSERT_EQ(graph_func_set_type(n, type), 0);
    ASSERT_EQ(graph_func_change_flags(n, 1, GFUNC_SEL_GRAPH), 0);
  }
  // Entry 0 of a fresh table at `at` (0 or a stopping code), its value in *v.
  int eval_first(const char* at, CalcValue* v) {
    GraphFuncTableEntry* t = graph_func_table(&screen_);
    const BcdReal x = num_real_from_text(at);
    return graph_eval_func_at(&x, v, &screen_, &t[0], 0);
  }
  // A token string evaluated as a calculation: its value, or "E code".
  static std::string evaluate(const Bytes& t) {
    const Bytes s = text(t);
    TokCursor c = tok_cursor_n(s.data(), s.size());
    CalcValue v = {};
    if (!expr_evaluate(&c, &v, EXPR_MODE_ANY) || val_is_error(v.b)) return "E " + std::to_string(v.b[1]);
    return num_text_of(v);
  }
  static std::string num_text_of(const CalcValue& v) {
    for (const char* k : {"-6.3", "-5.3", "-4.3", "-3.3", "1", "2", "3", "4", "6", "7", "8", "106"})
      if (is(v.b, k)) return k;
    return "?";
  }
};

TEST_F(MovedTextTest, ARecordMadeMidEvaluationLeavesTheFunctionReadable) {
  struct Case {
    const char* what;
    Bytes function;
    bool vwin_first;  // the V-Window made before, as the graph screen does
    const char* value;
  } cases[] = {
      {"D Start+X+1", {kLead, kDStart, kPlus, 'X', kPlus, '1'}, true, "3"},
      {"F Start+X+1", {kLead, kFStart, kPlus, 'X', kPlus, '1'}, true, "3"},
      {"Xmin+X+1, V-Window missing", {kLead, kXmin, kPlus, 'X', kPlus, '1'}, false, "-4.3"},
  };
  for (const Case& c : cases) {
    SetUp();
    function_bytes(1, c.function, 0x108);
    if (c.vwin_first) {
      ASSERT_EQ(vwin_setup(&screen_, 1), 0);
    }
    graph_load_display_options(&screen_);
    ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1) << c.what;
    for (int k = 0; k < 3; ++k) {
      CalcValue v = {};
      EXPECT_EQ(eval_first("1", &v), 0) << c.what << " evaluation " << k;
      EXPECT_EQ(num_text_of(v), c.value) << c.what << " evaluation " << k;
    }
  }
}

TEST_F(MovedTextTest, ParametricYPartReadAfterTheXPartMadeARecord) {
  function_bytes(1, {kLead, kDStart, kPlus, 'T', kSeparator, 'T', kPlus, '5'}, 0x409);
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1);
  GraphFuncTableEntry* t = graph_func_table(&screen_);
  const BcdReal one = num_real_from_text("1");
  CalcValue x = {}, y = {};
  EXPECT_EQ(graph_eval_param_at(&one, &x, &y, &screen_, &t[0], 1), 0);
  EXPECT_EQ(num_text_of(x), "2");
  EXPECT_EQ(num_text_of(y), "6");
}

// A parametric type as stored without the 0x08 bit (0x401): its entry finds
// the moved text again by number, as a Y= entry does.
TEST_F(MovedTextTest, ParametricPointsAfterTheRecordIsMade) {
  struct Case {
    const char* what;
    uint8_t second;
    bool vwin_first;
    const char* x[4];  // at T = 1, 1, 2, 3; null: any value, the same at both T = 1
  } cases[] = {
      {"D Start", kDStart, true, {"2", "2", "3", "4"}},
      {"D End", 0x0E, true, {}},
      {"D pitch", 0x0F, true, {}},
      {"F Start", kFStart, true, {}},
      {"F End", 0x92, true, {}},
      {"F pitch", 0x93, true, {}},
      {"Xmin, V-Window missing", kXmin, false, {"-5.3", "-5.3", "-4.3", "-3.3"}},
  };
  const char* const ts[4] = {"1", "1", "2", "3"};
  const char* const ys[4] = {"6", "6", "7", "8"};
  for (const Case& c : cases) {
    SetUp();
    function_bytes(1, {kLead, c.second, kPlus, 'T', kSeparator, 'T', kPlus, '5'}, 0x401);
    if (c.vwin_first) {
      ASSERT_EQ(vwin_setup(&screen_, 1), 0);
    }
    graph_load_display_options(&screen_);
    ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1) << c.what;
    GraphFuncTableEntry* t = graph_func_table(&screen_);
    CalcValue first = {};
    for (int k = 0; k < 4; ++k) {
      const BcdReal at = num_real_from_text(ts[k]);
      CalcValue x = {}, y = {};
      ASSERT_EQ(graph_eval_param_at(&at, &x, &y, &screen_, &t[0], 1), 0) << c.what << " point " << k;
      EXPECT_EQ(num_text_of(y), ys[k]) << c.what << " point " << k;
      if (c.x[k]) {
        EXPECT_EQ(num_text_of(x), c.x[k]) << c.what << " point " << k;
      }
      if (k == 0) first = x;
      if (k == 1) {
        EXPECT_EQ(std::memcmp(x.b, first.b, 12), 0) << c.what;
      }
    }
  }
}

TEST_F(MovedTextTest, FunctionMemoryAndNestedReferences) {
  // f1 = D Start+X+1 read twice at X = 0: the first read makes the record.
  const char f1[] = {0x7F, 0x0D, static_cast<char>(0x89), 'X', static_cast<char>(0x89), '1', 0};
  ASSERT_LE(var_fmem_store(1, f1), 2);
  uint8_t zero[kLetterValueSize] = {};
  var_set_letter('X', zero);
  EXPECT_EQ(evaluate({kF1}), "2");
  EXPECT_EQ(evaluate({kF1}), "2");

  // Y1 = Y2(X)+100 with Y2 = X×2+0+0 (longer than Y1 up to its reference):
  // each reference reads its own text.
  function_bytes(2, {'X', kTimes, '2', kPlus, '0', kPlus, '0'}, 0x108);
  function_bytes(1, {kLead, kGraphY, '2', '(', 'X', ')', kPlus, '1', '0', '0'}, 0x108);
  EXPECT_EQ(evaluate({kLead, kGraphY, '1', '(', '3', ')'}), "106");
}

// The table is built before the first point makes the record: its handle
// must not keep the text's old place.
TEST_F(MovedTextTest, DrawingAFunctionThatMakesARecord) {
  function_bytes(1, {kLead, kDStart, kPlus, 'X', kPlus, '1'}, 0x108);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1);
  EXPECT_EQ(graph_draw_screen(&screen_), 0);
  EXPECT_EQ(graph_draw_run(&screen_), 0);
}

// With little room the record may not be made (4, "Memory ERROR"), but a
// point never reads moved bytes; from 300 bytes free there is room.
TEST_F(MovedTextTest, LittleRoomGivesTheValueOrMemoryError) {
  for (uint32_t room = 40; room <= 1000; room += 20) {
    SetUp();
    function_bytes(1, {kLead, kDStart, kPlus, 'X', kPlus, '1'}, 0x108);
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
    ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1);
    // A filler leaves about `room` bytes free (its entry costs a little too).
    const uint32_t free_before = mm_free_space();
    ASSERT_GT(free_before, room + 64);
    put("main", "FILLER", 1, (free_before - room - 32) & ~3u);
    const uint32_t left = mm_free_space();
    for (int k = 0; k < 3; ++k) {
      CalcValue v = {};
      const int code = eval_first("1", &v);
      if (code == 0) {
        EXPECT_EQ(num_text_of(v), "3") << left << " bytes free, evaluation " << k;
      } else {
        EXPECT_EQ(code, 4) << left << " bytes free, evaluation " << k;
        EXPECT_LT(left, 300u) << "evaluation " << k;
      }
    }
  }
}
// The same for a parametric entry over each Dyna and table range field: a
// value (the same at every point of T = 1, with Y right) or 4.
TEST_F(MovedTextTest, LittleRoomGivesParametricPointsOrMemoryError) {
  for (uint8_t second : {kDStart, uint8_t{0x0E}, uint8_t{0x0F}, kFStart, uint8_t{0x92}, uint8_t{0x93}})
    for (uint32_t room = 40; room <= 1000; room += 60) {
      SetUp();
      function_bytes(1, {kLead, second, kPlus, 'T', kSeparator, 'T', kPlus, '5'}, 0x401);
      ASSERT_EQ(vwin_setup(&screen_, 1), 0);
      graph_load_display_options(&screen_);
      ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1);
      const uint32_t free_before = mm_free_space();
      ASSERT_GT(free_before, room + 64);
      put("main", "FILLER", 1, (free_before - room - 32) & ~3u);
      const uint32_t left = mm_free_space();
      GraphFuncTableEntry* t = graph_func_table(&screen_);
      const BcdReal one = num_real_from_text("1");
      CalcValue first = {};
      bool have_first = false;
      for (int k = 0; k < 3; ++k) {
        CalcValue x = {}, y = {};
        const int code = graph_eval_param_at(&one, &x, &y, &screen_, &t[0], 1);
        const std::string where =
            std::to_string(second) + ", " + std::to_string(left) + " bytes free, point " + std::to_string(k);
        if (code != 0) {
          EXPECT_EQ(code, 4) << where;
          continue;
        }
        EXPECT_EQ(num_text_of(y), "6") << where;
        if (have_first) {
          EXPECT_EQ(std::memcmp(x.b, first.b, 12), 0) << where;
        }
        first = x, have_first = true;
      }
    }
}
}  // namespace
