// Graph evaluation: the one evaluation step with its soft and stopping
// errors, the point evaluators, the table of functions to draw and the
// plotted-point pool.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_list_element.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"
#include "tests/graph/graph_fixture.h"

namespace {
// Checks the path from a function's text to a plotted point on a screen whose window is set up but
// which has no work block yet; tests that record points take and release one themselves.
// function() stores a text, its type and its selection, graph_build_func_table turns the selected
// functions into packed entries, and the evaluators then run on those entries. Letters, setup
// bytes and the application folder are shared global state: evaluation leaves its results in the
// letters, so the order of calls within a test matters. After a function is added, the table has
// to be built again before its entry is used.
class GraphEvalTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GRAPH");
    graph_work_block_forget();
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  }
  // Only the 12 bytes of the real are filled; the rest of the letter's value stays zero.
  static void set_letter(uint8_t letter, const char* text) {
    uint8_t v[kLetterValueSize] = {};
    std::memcpy(v, real(text).data(), 12);
    var_set_letter(letter, v);
  }
  static bool letter_is(uint8_t letter, const char* text) {
    uint8_t v[kLetterValueSize];
    var_get_letter_raw(letter, v);
    return is(v, text);
  }
  // Function n as a selected graph of the type.
  static void function(int n, const char* text, uint16_t type, uint8_t flags = GFUNC_SEL_GRAPH) {
    // Text first, then type, then selection: the later steps act on a function that already
    // exists.
    ASSERT_EQ(graph_func_set_text(tokens(text).data(), n), 0);
    ASSERT_EQ(graph_func_set_type(n, type), 0);
    ASSERT_EQ(graph_func_change_flags(n, 1, flags), 0);
  }
  // An error value carries its code in byte 1, so 0 here means that the result is a number.
  static uint8_t error_of(const CalcValue& v) { return val_is_error(v.b) ? v.b[1] : 0; }
  GraphScreen screen_{};
};

// The return value tells only of stopping errors. 1/0 returns 0 and leaves code 3 in the value, so
// a graph can go on to its next point; X+* returns 2 and carries 2 in the value as well.
TEST_F(GraphEvalTest, SortsSoftFromStoppingErrorsAndRestoresTheSettings) {
  struct Case {
    const char* text;
    uint16_t context;
    uint8_t complex_mode;
    int result;
    uint8_t error;  // in the result value; 0 a number
  } cases[] = {
      {"SqrtX", kGraphCtxX, 0, 0, 0xFF},                                   // undefined point, any soft code
      {"X+*", kGraphCtxX, 0, 2, 2},      {"X^0.5", kGraphCtxX, 1, 0, 17},  // a complex result is undefined
      {"{1,2}X", kGraphCtxX, 0, 62, 62}, {"{1,2}X", kGraphCtxX | kGraphCtxList, 0, 0, 0},
      {"Y", kGraphCtxX, 0, 2, 2},                                       // not the free variable of a function of X
      {"Y+1", kGraphCtxY, 0, 0, 0},      {"2,3", kGraphCtxX, 0, 0, 0},  // stops at a tail
      {"2]", kGraphCtxElement, 0, 0, 0}, {"2]", kGraphCtxX, 0, 2, 2},
      {"1/0", kGraphCtxX, 0, 0, 3},
  };
  // With X = -1 both SqrtX and X^0.5 leave the real numbers, which makes them undefined points.
  set_letter('X', "-1");
  for (const Case& c : cases) {
    g_setup_record[42] = c.complex_mode;
    // Both settings are written again for each case with values that can be recognised afterwards,
    // so a case that stops with an error must restore them just like one that gives a number.
    g_setup_record[SETUP_EVAL_CONTEXT] = 0x40;
    g_setup_record[SETUP_EXACT_RESULTS] = 1;
    CalcValue v = {};
    EXPECT_EQ(graph_eval_expr(&v, tokens(c.text).data(), c.context), c.result) << c.text;
    if (c.error == 0xFF)
      EXPECT_NE(error_of(v), 0) << c.text;
    else
      EXPECT_EQ(error_of(v), c.error) << c.text;
    EXPECT_EQ(g_setup_record[SETUP_EVAL_CONTEXT], 0x40) << c.text;
    EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 1) << c.text;
  }
}

TEST_F(GraphEvalTest, TableOfFunctionsBySelector) {
  function(1, "X", 0x108);
  function(2, "Sin θ", 0x40A);
  // Selected for the table only, so the graph selector passes over it: entry 2 below is function
  // 4, and an entry's index is not its function number.
  function(3, "X^2", 0x108, GFUNC_SEL_TABLE);
  function(4, "X", 0x198);  // Y>, selected
  ASSERT_EQ(graph_func_set_style(4, 8, 0), 0);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 3);
  // The pointer is taken once and read after each later build, so the test relies on the table of
  // a screen staying in place.
  const GraphFuncTableEntry* t = graph_func_table(&screen_);
  EXPECT_EQ(t[0].kind, GKIND_Y);
  EXPECT_EQ(t[0].var_class, GCLASS_XY);
  EXPECT_EQ(t[0].colour, 1);
  EXPECT_EQ(t[1].kind, GKIND_POLAR);
  EXPECT_EQ(t[1].var_class, GCLASS_POLAR);
  EXPECT_EQ(t[1].colour, 4);
  EXPECT_EQ(t[2].number, 4);
  EXPECT_EQ(t[2].style, 8);
  // The entry after the last one built reads as zero.
  EXPECT_EQ(t[3].style, 0);
  EXPECT_EQ(graph_entry_text(&t[0])[0], 'X');

  // Beside a table only the SETUP default type is drawn.
  screen_.arrangement = 2 << 2;
  // Of the three selected graphs, with types 0x108, 0x40A and 0x198, just one passes.
  EXPECT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 1);
  screen_.arrangement = 0;
  // The graphs of a table: marks from the table matrix.
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelTableMarks), 1);
  EXPECT_EQ(t[0].number, 3);
  // The low byte of the function's type 0x108 is gone from a table entry, and its expression is 0
  // because the values are read from the matrix, not evaluated.
  EXPECT_EQ(t[0].type, 0x100u | GFT_TABLE);
  EXPECT_EQ(t[0].count, 0x101u);
  EXPECT_EQ(t[0].expression, 0u);
  g_setup_record[24] = 3;
  EXPECT_EQ(graph_build_func_table(&screen_, kGraphSelTableLines), 0);
  EXPECT_EQ(t[0].style, 0);
  // The plain-style selector; the data loggers draw in one style.
  g_setup_record[24] = 0;
  // Flag 0x10 is a selection of its own, beside those for graph and table; only function 1 has it,
  // so the build below finds one entry.
  ASSERT_EQ(graph_func_change_flags(1, 1, 0x10), 0);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelPlainStyle), 1);
  EXPECT_EQ(t[0].style, 11);
  EXPECT_EQ(t[0].kind, GKIND_Y | GKIND_PLAIN_STYLE);
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@D-LOG4");
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 3);
  EXPECT_EQ(t[1].style, 18);
}

TEST_F(GraphEvalTest, EvaluatesEntriesAndStoresTheirVariables) {
  function(1, "2X", 0x108);
  function(2, "Y+1", 0x208);
  function(3, "{1,2,3}X", 0x108);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 3);
  GraphFuncTableEntry* t = graph_func_table(&screen_);
  // The flag is set by hand on the built entry. With it the last argument of the evaluator picks
  // the list element.
  t[2].type |= GFT_LIST;
  CalcValue v = {};
  const BcdReal three = num_real_from_text("3"), two = num_real_from_text("2");
  EXPECT_EQ(graph_eval_func_at(&three, &v, &screen_, &t[0], 1), 0);
  EXPECT_TRUE(is(v.b, "6"));
  // The result goes into the dependent letter: 2X at 3 puts 6 in Y, while Y+1 at 3, a function of
  // Y, puts 4 in X.
  EXPECT_TRUE(letter_is('Y', "6"));
  EXPECT_EQ(graph_eval_func_at(&three, &v, &screen_, &t[1], 1), 0);
  EXPECT_TRUE(is(v.b, "4"));
  EXPECT_TRUE(letter_is('X', "4"));
  // {1,2,3}X at X = 3 is {3,6,9}, and element 2 is 6. This call also sets X back from 4 to 3,
  // which the check after the undefined value depends on.
  EXPECT_EQ(graph_eval_func_at_plain(&three, &v, &screen_, &t[2], 2), 0);
  EXPECT_TRUE(is(v.b, "6"));
  EXPECT_EQ(graph_list_element_index(), 2);
  // An undefined value is not stored into the variable; an undefined
  // result not into the dependent one.
  BcdReal err{};
  // An error value made by hand: 0xF0 marks it and byte 1 holds the code, the layout error_of
  // reads.
  err.bytes[0] = 0xF0;
  err.bytes[1] = 3;
  EXPECT_EQ(graph_eval_func_at(&err, &v, &screen_, &t[0], 1), 0);
  EXPECT_TRUE(letter_is('X', "3"));
  // 7 is a value the evaluation cannot give, so an unwanted store into Y would show. 1/(X-2) at X
  // = 2 divides by zero, a soft error, and the call still returns 0.
  set_letter('Y', "7");
  function(4, "1/(X-2)", 0x108);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 4);
  EXPECT_EQ(graph_eval_func_at(&two, &v, &screen_, &t[3], 1), 0);
  EXPECT_TRUE(val_is_error(v.b));
  EXPECT_TRUE(letter_is('Y', "7"));
}

TEST_F(GraphEvalTest, SubstitutionValuesAndParametricParts) {
  function(1, "AX,[A=1,2,3]", 0x108);
  function(2, "TPara,2T", 0x409);
  function(3, "2", 0x40A);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelGraph), 3);
  GraphFuncTableEntry* t = graph_func_table(&screen_);
  t[0].type |= GFT_SUBST;
  // The high byte names the letter to substitute. Index 3 then takes the third value of [A=1,2,3],
  // so AX at X = 2 is 3 * 2 = 6, and A keeps the 3 afterwards.
  t[0].cell_tail = 'A' << 8;
  CalcValue v = {}, x = {}, y = {};
  const BcdReal two = num_real_from_text("2");
  EXPECT_EQ(graph_eval_func_at(&two, &v, &screen_, &t[0], 3), 0);
  EXPECT_TRUE(is(v.b, "6"));
  EXPECT_TRUE(letter_is('A', "3"));

  // One call gives both parts: at T = 2 the pair T, 2T is (2, 4), and the parameter itself is left
  // in T.
  EXPECT_EQ(graph_eval_param_at(&two, &x, &y, &screen_, &t[1], 1), 0);
  EXPECT_TRUE(is(x.b, "2"));
  EXPECT_TRUE(is(y.b, "4"));
  EXPECT_TRUE(letter_is('T', "2"));

  // r = 2 at theta = 90 degrees.
  g_setup_record[SETUP_ANGLE] = 0;
  // Loaded after the angle setting is written, so that the options match it.
  graph_load_display_options(&screen_);
  const BcdReal ninety = num_real_from_text("90");
  EXPECT_EQ(graph_eval_param_at(&ninety, &x, &y, &screen_, &t[2], 1), 0);
  EXPECT_TRUE(is(x.b, "0"));
  EXPECT_TRUE(is(y.b, "2"));
  // Letter 0xCD receives the radius 2, not the angle 90; x = 2 cos 90 = 0 and y = 2 sin 90 = 2.
  EXPECT_TRUE(letter_is(0xCD, "2"));
}

TEST_F(GraphEvalTest, BuiltInEvaluatorsAndTextTests) {
  CalcValue v = {};
  const BcdReal zero{}, big = num_real_from_text("100");
  graph_normal_density(&zero, &v);
  EXPECT_TRUE(is(v.b, "0.398942280401432"));
  // At 100 the density is about 1E-2172.
  graph_normal_density(&big, &v);
  EXPECT_TRUE(is(v.b, "0"));  // far out the curve is zero, not an overflow

  GraphFuncTableEntry e{};
  e.type = 0x108 | GFT_BUILTIN;
  // With GFT_BUILTIN the expression field is the number of an evaluator, not the place of a text.
  // An unknown number gives 2, the same stopping code as a syntax error.
  e.expression = kGraphBuiltinNormalDensity;
  EXPECT_EQ(graph_eval_func_at(&zero, &v, &screen_, &e, 1), 0);
  EXPECT_TRUE(is(v.b, "0.398942280401432"));
  e.expression = 77;  // no such evaluator
  EXPECT_EQ(graph_eval_func_at(&zero, &v, &screen_, &e, 1), 2);

  struct Case {
    const char* text;
    int constant;
  } cases[] = {{"3", 1}, {"-2.5+1", 1}, {"1Exp3", 1}, {"X", 0}, {"", 1}, {"2(3)", 0}};
  // An empty text counts as constant, and 2(3) does not although it holds no variable; signs, a
  // sum and an exponent are accepted.
  for (const Case& c : cases) EXPECT_EQ(graph_is_constant_expr(tokens(c.text).data()), c.constant) << c.text;
  const auto text = tokens("Sin X+Abs 2");
  EXPECT_EQ(graph_text_has_token(text.data(), 0x97, 0, 0), 1);
  // The zeros passed for the other tokens match nothing, or this call would return 1.
  EXPECT_EQ(graph_text_has_token(text.data(), 0, 0, 0x7F26), 0);
  EXPECT_EQ(graph_text_has_token(tokens("").data(), 0x97, 0, 0), 0);
}

TEST_F(GraphEvalTest, ListElementPicksAndReleases) {
  std::vector<uint8_t> text = tokens("{4,5,6}");
  CalcValue list = {};
  g_setup_record[SETUP_EVAL_CONTEXT] = 0;
  {
    TupleValue tv{};
    TokCursor c{};
    Token tk{};
    // The list is made by running its text, so that the value refers to a real stored list with a
    // handle to release.
    ASSERT_EQ(expr_run_core(text.data(), kExprAnyKind, &tv, &c, &tk), 1);
    std::memcpy(list.b, tv.b, sizeof list.b);
  }
  CalcValue out = {};
  // The element is taken through a copy, whose handle is cleared. The bytes in list still hold the
  // old handle and must not be used after the call.
  CalcValue copy = list;
  // Elements count from 1, so 2 picks the 5; the return value is the length of the list.
  EXPECT_EQ(graph_list_element(&out, 2, &copy), 3u);
  EXPECT_TRUE(is(out.b, "5"));
  EXPECT_EQ(listref_handle(*reinterpret_cast<ListRef*>(copy.b)), 0u);  // released
  CalcValue scalar = out;
  // A value that is not a list returns 0, and the index 9 is not checked against anything.
  EXPECT_EQ(graph_list_element(&out, 9, &scalar), 0u);
  EXPECT_TRUE(is(out.b, "5"));
}

TEST_F(GraphEvalTest, PointPoolSkipsRepeatsAndFillsUp) {
  GraphPointList a{}, b{};
  // SetUp only forgets the block, so an append before graph_work_block_take has nowhere to write.
  EXPECT_EQ(graph_points_append(&a, 3, 4, 1, 0), ERR_MEMORY);  // no work block yet
  ASSERT_EQ(graph_work_block_take(), 0);
  graph_points_restart();
  ASSERT_EQ(graph_points_append(&a, -381, 381, 1, 2), 0);
  ASSERT_EQ(graph_points_append(&a, -381, 381, 1, 2), 0);  // a repeat
  ASSERT_EQ(graph_points_append(&a, -381, 381, 4, 2), 0);  // another colour
  // A break takes a record of its own. The four are the first point, the same point in colour 4,
  // the break and the point at 765, -189; the two repeats add none.
  ASSERT_EQ(graph_points_break(&a), 0);
  ASSERT_EQ(graph_points_append(&a, 765, -189, 4, 2), 0);
  ASSERT_EQ(graph_points_append(&a, 765, -189, 4, 2), 0);
  EXPECT_EQ(a.count, 4u);
  // After a restart the first record lies at kGraphImageSize, the start of the pool.
  EXPECT_EQ(a.first, kGraphImageSize);
  GraphPoint p;
  ASSERT_TRUE(graph_points_get(&a, 0, &p));
  EXPECT_EQ(p.column, -381);
  EXPECT_EQ(p.row, 381);
  EXPECT_EQ(p.colour2, 2);
  ASSERT_TRUE(graph_points_get(&a, 2, &p));
  EXPECT_TRUE(p.brk);
  ASSERT_TRUE(graph_points_get(&a, 3, &p));
  EXPECT_EQ(p.column, 765);
  EXPECT_EQ(p.row, -189);
  // Valid indexes end at count - 1.
  EXPECT_FALSE(graph_points_get(&a, 4, &p));

  // The pool holds 12,800 records a run; the next one is refused.
  graph_points_restart();
  // Neighbouring points differ, so none is skipped as a repeat and each takes a record. The last,
  // k = 12799, is column 292, row 33; the point tried next differs from it too, so its refusal
  // comes from the full pool. List b now fills the whole pool, and the records of a are gone.
  for (uint32_t k = 0; k < kGraphPoolRecords; ++k) ASSERT_EQ(graph_points_append(&b, k % 379, k / 379, 1, 0), 0) << k;
  EXPECT_EQ(graph_points_append(&b, 0, 100, 1, 0), ERR_MEMORY);
  EXPECT_EQ(graph_points_break(&b), ERR_MEMORY);
  EXPECT_EQ(b.count, 12800u);

  uint8_t own[3 * kGraphPointRecord];
  // The same rules hold for a store in the caller's own buffer: the repeat of (1, 1) takes no
  // room, so three different points fit and the fourth is refused with the count left at 3.
  GraphPointStore s{own, 3, 0};
  EXPECT_EQ(graph_points_store(&s, 1, 1, 1, 0), 0);
  EXPECT_EQ(graph_points_store(&s, 1, 1, 1, 0), 0);
  EXPECT_EQ(graph_points_store(&s, 2, 1, 1, 0), 0);
  EXPECT_EQ(graph_points_store(&s, 3, 1, 1, 0), 0);
  EXPECT_EQ(graph_points_store(&s, 4, 1, 1, 0), ERR_MEMORY);
  EXPECT_EQ(s.count, 3u);
  graph_work_block_release();
}

// An application start frees every heap block; the work block kept from
// before must not name the block that takes its slot next.
TEST_F(GraphEvalTest, WorkBlockOfAnEarlierHeapIsNotWrittenThrough) {
  ASSERT_EQ(graph_work_block_take(), 0);
  host_heap_free_all();
  // This small block is the one that could take the freed slot; its 0x5A filling shows at the end
  // whether anything was written through the old work block.
  auto* small = static_cast<uint8_t*>(host_heap_alloc(16));
  ASSERT_NE(small, nullptr);
  std::memset(small, 0x5A, 16);
  EXPECT_EQ(graph_work_block(), nullptr);
  GraphPointList a{};
  EXPECT_EQ(graph_points_append(&a, 3, 4, 1, 0), ERR_MEMORY);
  // A new block can be taken straight away, with no call to graph_work_block_forget.
  ASSERT_EQ(graph_work_block_take(), 0);
  EXPECT_NE(graph_work_block(), small);
  EXPECT_EQ(graph_points_append(&a, 3, 4, 1, 0), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(small[i], 0x5A) << i;
  graph_work_block_release();
  host_heap_free(small);
}

TEST_F(GraphEvalTest, WhichEntriesRecordTheirPoints) {
  GraphFuncTableEntry e{};
  e.type = 0x108;
  e.style = 2;
  e.kind = GKIND_Y;
  // The entry that does record; each check below changes one condition from it.
  EXPECT_EQ(graph_records_points(&e, &screen_), 1);
  GraphFuncTableEntry plain = e;
  plain.kind |= GKIND_PLAIN_STYLE;
  EXPECT_EQ(graph_records_points(&plain, &screen_), 0);
  GraphFuncTableEntry x_ineq = e;
  x_ineq.type = 0x20A;
  EXPECT_EQ(graph_records_points(&x_ineq, &screen_), 0);
  screen_.flags = 1u << 6;
  EXPECT_EQ(graph_records_points(&e, &screen_), 0);
  // Cleared again so that the last check depends on the application folder alone.
  screen_.flags = 0;
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@STAT");
  EXPECT_EQ(graph_records_points(&e, &screen_), 0);
}
}  // namespace

namespace {
TEST_F(GraphEvalTest, TablePointsByColumnAndTheTRange) {
  function(1, "X", 0x108, GFUNC_SEL_TABLE);
  function(2, "X", 0x108, GFUNC_SEL_TABLE);
  // "GRAPHTBL" (made after the functions, whose edits discard it): X, then
  // two functions with their derivative columns.
  ASSERT_EQ(var_mat_create(35, 2, 5, 1), 0);
  const char* cells[2][5] = {{"1", "10", "11", "20", "21"}, {"2", "30", "31", "40", "41"}};
  for (uint32_t r = 1; r <= 2; ++r)
    for (uint32_t c = 1; c <= 5; ++c) {
      CalcValue v = {};
      std::memcpy(v.b, real(cells[r - 1][c - 1]).data(), 12);
      // Matrix rows and columns count from 1, the array of texts from 0.
      ASSERT_EQ(var_mat_store_element(35, r, c, &v, 1), 0);
    }
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelTableLines), 2);
  screen_.table_matrix = 35;
  CalcValue x = {}, y = {};
  // Entry 1, row 2: X comes from column 1 and Y from column 1 + 2 = 3, which is 31.
  EXPECT_EQ(graph_table_point(&screen_, 1, 2, &x, &y), 0);
  EXPECT_TRUE(is(x.b, "2"));
  EXPECT_TRUE(is(y.b, "31"));
  screen_.arrangement |= 0x80;  // derivative columns between
  // With derivative columns between, each function takes two columns, so entry 1 is at column 2 *
  // 1 + 2 = 4, which is 40.
  EXPECT_EQ(graph_table_point(&screen_, 1, 2, &x, &y), 0);
  EXPECT_TRUE(is(y.b, "40"));
  EXPECT_TRUE(letter_is('Y', "40"));
  // The matrix has two rows; a row past the end returns 9.
  EXPECT_EQ(graph_table_point(&screen_, 1, 3, &x, &y), 9);

  // T from 0 to 2 pi; then running down from 6 to 0.
  const BcdReal inside = num_real_from_text("1"), outside = num_real_from_text("-1");
  EXPECT_EQ(graph_t_in_domain(&inside, &screen_, 0), 0);
  EXPECT_EQ(graph_t_in_domain(&outside, &screen_, 0), 0x3000);
  // With a negative pitch tmin is the larger end. 1 still lies between 6 and 0, and -1 is outside,
  // so the range test must not assume tmin < tmax.
  screen_.plot_window.tmin = num_real_from_text("6");
  screen_.plot_window.tmax = BcdReal{};
  screen_.plot_window.tpitch = num_real_from_text("-1");
  EXPECT_EQ(graph_param_in_domain(&inside, &screen_, graph_func_table(&screen_)), 0);
  EXPECT_EQ(graph_param_in_domain(&outside, &screen_, graph_func_table(&screen_)), 0x3000);
}
}  // namespace
