// Y at a typed X on the statistical graph screen, its graph-function list
// and the copy of a regression formula into a graph function. The window
// is a tenth of a unit a pixel; keys are handed over one at a time when
// the firmware waits for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/sgraph_funclist/sgraph_funclist.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regcopy.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regression_formula.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "registry/label_ids.h"
#include "tests/storage/listitem_fixture.h"

namespace {
constexpr uint8_t kStat = 255;
constexpr uint16_t kYEquals = 0x108;
// These one-byte values serve twice: function() stores them as bytes of a formula, and script()
// hands them over as keys. As they are below 256, feed() sends them as typed characters and not as
// key codes.
constexpr uint8_t kX = 0x90, kPlus = 0x89, kMinus = 0x99, kTimes = 0xA9, kDivide = 0xB9, kPower = 0xA8;
constexpr uint8_t kSquare = 0x8B, kExpE = 0xA5, kLn = 0x85, kSin = 0x81, kNegative = 0x87, kExp = 0x0F;
constexpr uint32_t kKeyF1 = KEY_F1, kKeyF2 = KEY_F1 + 1;

// The script and the position in it are shared by the wait hooks and the tests. g_next counts the
// keys already handed over, so a test can tell how far a call got.
std::vector<uint32_t> g_script;
size_t g_next = 0;
// Runs as the wait hook. A key is handed over only when the queue is empty, so no key is queued
// ahead of the wait that asks for it. Once the script is used up the hook adds nothing more.
void feed() {
  if (key_queue_count() != 0 || g_next >= g_script.size()) return;
  const uint32_t k = g_script[g_next++];
  if (k < 256)
    key_push_typed(static_cast<uint16_t>(k));
  else
    key_push_code(static_cast<uint16_t>(k), 2);
}

// Fixture for the value calculation, the function list and the copy lists. A test fills the
// conditions with slot(), the formulas with function() and the lists with make_list(), then sets
// the keys with script() before it calls the firmware, which pulls them through feed().
class ValueCalc : public ListItemTest {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ListItemTest::SetUp();
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    g_key_hooks = {};
    msg_set_language(0);
    g_setup_record[SETUP_INSERT] = 2;  // typed characters are inserted
    PlotWindow& w = screen_.plot_window;
    w.xmin = reg::parse("0"), w.xmax = reg::parse("37.8"), w.ymin = reg::parse("0"), w.ymax = reg::parse("18.6");
    // Both steps come to 0.1: 37.8 over 378 columns here, and 18.6 over 186 rows below.
    w.xdot = w.half_xdot = reg::div(reg::sub(w.xmax, w.xmin), reg::integer(378));
    w.ydot = reg::div(reg::sub(w.ymax, w.ymin), reg::integer(186));
    w.xscl = w.yscl = reg::integer(1);
    // With every condition zeroed no slot is drawn, so a test sees just the slots it sets itself.
    std::memset(conds_, 0, sizeof conds_);
    std::memset(ex_, 0, sizeof ex_);
    app("@STAT");
  }
  void TearDown() override {
    // The hook is taken out before the queue is flushed, so that a script left unfinished by one
    // test cannot feed keys into the next.
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    ListItemTest::TearDown();
  }
  static void app(const char* folder) { std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", folder); }
  // Replaces the whole list; element numbers start at 1, hence i + 1. A failed ASSERT leaves only
  // this helper, and the calling test goes on with an incomplete list.
  static void make_list(uint8_t code, uint8_t number, const std::vector<const char*>& values) {
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      const CalcValue v = reg::value_of(reg::parse(values[i]));
      ASSERT_EQ(var_list_store_element(code, number, i + 1, &v), 0);
    }
  }
  // Writes the two-byte draw and type fields low byte first with a zero high byte, so only values
  // up to 255 survive. The lists are fixed as X from list 1 and Y from list 2. The draw field of
  // slot 4 switches the selected functions on or off as curves.
  void slot(int s, uint16_t type, uint16_t draw = 1) {
    uint8_t* c = conds_ + kCondSize * s;
    c[kCondDraw] = static_cast<uint8_t>(draw), c[kCondDraw + 1] = 0;
    c[kCondType] = static_cast<uint8_t>(type), c[kCondType + 1] = 0;
    c[kCondXList] = 1, c[kCondYList] = 2;
  }
  // Function n: the text (bytes), Y= and selected for the statistics.
  static void function(int n, std::initializer_list<uint8_t> bytes, uint8_t selection = GFUNC_SEL_STAT) {
    std::vector<uint8_t> text(bytes);
    text.push_back(0);
    ASSERT_EQ(graph_func_set_text(text.data(), n), 0);
    graph_func_set_type(n, kYEquals);
    // All flags are cleared first, since a function set up again in a loop would otherwise keep
    // the selection from the round before. With selection 0 it stays unselected.
    graph_func_change_flags(n, 0, 0xFF);
    if (selection) graph_func_change_flags(n, 1, selection);
  }
  // The buffer is zeroed and has one byte more than the longest text, so the result ends properly,
  // and a function without text gives "".
  static std::string text_of(int n) {
    uint8_t buffer[kGraphFuncMaxText + 1] = {};
    graph_func_read_text(n, buffer);
    return reinterpret_cast<char*>(buffer);
  }
  // Starts the new script from its first key and always installs feed(). A test that needs its own
  // hook has to set it after this call, or it is replaced.
  static void script(std::initializer_list<uint32_t> codes) {
    g_script = codes;
    g_next = 0;
    key_set_wait_hooks(feed, nullptr);
  }
  // Compares the first 12 of the 24 bytes as a number, by value and not byte by byte, so the
  // wanted text may be written in whatever form parses to the same number.
  static bool letter_is(uint8_t token, const char* want) {
    uint8_t v[24] = {};
    var_get_letter_raw(token, v);
    BcdReal r;
    std::memcpy(r.bytes, v, 12);
    return reg::holds(r, reg::kRelEq, reg::parse(want));
  }
  int value_calc() { return sgraph_value_calc(&screen_, conds_, ex_); }

  GraphScreen screen_{};
  uint8_t conds_[kCondSize * kStatGraphSlotCount];
  uint8_t ex_[kCondExSize * kStatGraphSlotCount];
};

TEST_F(ValueCalc, FunctionDomainTakesItsBoundsAndRefusesBeyond) {
  // "2X+1,[,5]": the domain has an empty lower bound and the upper bound 5.
  function(1, {'2', kX, kPlus, '1', ',', '[', ',', '5', ']'});
  slot(4, 0);
  struct Case {
    std::initializer_list<uint32_t> keys;
    const char* x;
    const char* y;
  };
  // With 2X+1, 5 gives 11 and 4 gives 9. At -1E50 the added 1 is far below the precision of the
  // number, so Y is exactly -2E50; that this X is accepted at all shows that the empty lower bound
  // sets no limit.
  const Case cases[] = {
      {{'5', KEY_EXE, KEY_EXIT}, "5", "11"},
      {{kNegative, '1', kExp, '5', '0', KEY_EXE, KEY_EXIT}, "-1E50", "-2E50"},
      // 5.1 is refused with the box (EXIT closes it), the entry opens again.
      {{'5', '.', '1', KEY_EXE, KEY_EXIT, '4', KEY_EXE, KEY_EXIT}, "4", "9"},
  };
  for (const Case& c : cases) {
    script(c.keys);
    EXPECT_EQ(value_calc(), kValueLeft) << c.x;
    EXPECT_TRUE(letter_is('X', c.x)) << c.x;
    EXPECT_TRUE(letter_is('Y', c.y)) << c.x;
    // Proves that every key was asked for. In the third case that is all 8 keys, so the refusal
    // really took the EXIT for its box and then a second entry.
    EXPECT_EQ(g_next, c.keys.size()) << c.x;
  }
  BcdReal low{}, high{};
  const uint8_t text[] = {'2', kX, kPlus, '1', ',', '[', ',', '5', ']', 0};
  ASSERT_EQ(sgraph_func_domain(text, 0x108 | 0x4000, &low, &high), 0);
  EXPECT_TRUE(sgraph_in_domain(reg::parse("5"), low, high));
  EXPECT_TRUE(sgraph_in_domain(reg::parse("-1E50"), low, high));
  EXPECT_FALSE(sgraph_in_domain(reg::parse("5.1"), low, high));
  // A malformed suffix is an error, not a domain.
  const uint8_t bad[] = {'2', kX, ',', '5', 0};
  EXPECT_NE(sgraph_func_domain(bad, 0x4000, &low, &high), 0);
}

// Function 1 counts once for each list element, which is 3, function 2 adds 1 and the unselected
// function 3 adds none: 4. Of the next three slots only slot 1 is a drawn regression, making 5.
// With slot 4 switched off the functions drop out and 1 is left.
TEST_F(ValueCalc, CurveCountTakesListElementsAndDrawnRegressions) {
  function(1, {'{', '1', ',', '2', ',', '3', '}', kX});
  function(2, {kX});
  function(3, {'3', kX}, 0);  // not selected
  slot(4, 0);
  EXPECT_EQ(sgraph_count_value_curves(&screen_, conds_), 4);
  slot(1, 9), slot(2, 9, 0), slot(3, kSgScatter);
  EXPECT_EQ(sgraph_count_value_curves(&screen_, conds_), 5);
  slot(4, 0, 0);
  EXPECT_EQ(sgraph_count_value_curves(&screen_, conds_), 1);
  // The record's own table is as it was.
  EXPECT_EQ(screen_.function_table, 0u);
}

// The data lie exactly on 2X+3, while the function is 2X+1, so Y tells which curve was used: at 2
// the function gives 5 and the regression would give 7; at 3 the regression gives 9 and the
// function would give 7.
TEST_F(ValueCalc, DownFromTheLastRegressionReachesTheFunctionsAndUpComesBack) {
  make_list(1, 1, {"1", "2", "3", "4"});
  make_list(1, 2, {"5", "7", "9", "11"});
  make_list(kStat, 10, {"2", "3"});  // a = 2, b = 3
  slot(1, 9);
  slot(4, 0);
  function(1, {'2', kX, kPlus, '1'});
  // On the function: 2X+1 at 2.
  script({KEY_DOWN, KEY_EXE, '2', KEY_EXE, KEY_EXIT});
  EXPECT_EQ(value_calc(), kValueLeft);
  EXPECT_TRUE(letter_is('X', "2"));
  EXPECT_TRUE(letter_is('Y', "5"));
  // UP from the first function: the regression again, 2X+3 at 3.
  script({KEY_DOWN, KEY_UP, KEY_EXE, '3', KEY_EXE, KEY_EXIT});
  EXPECT_EQ(value_calc(), kValueLeft);
  EXPECT_TRUE(letter_is('X', "3"));
  EXPECT_TRUE(letter_is('Y', "9"));
  EXPECT_EQ(screen_.function_table, 0u);
}

// With no slot drawn the call answers at once; no hook is installed, so no key could arrive.
// Afterwards two regressions are drawn, with their coefficients in lists 10 and 20, and each key
// ends the selection with its own result.
TEST_F(ValueCalc, NothingToCalculateAndTheSlotAnswers) {
  EXPECT_EQ(value_calc(), kValueNothing);
  make_list(kStat, 10, {"2", "3"});
  slot(1, 9), slot(2, 9);
  make_list(kStat, 20, {"1", "1"});
  // The first element has to spell out std::pair, because the braces alone give the loop no type
  // to deduce; the others are converted to it.
  for (auto [key, want] :
       {std::pair{uint32_t{KEY_QUIT}, int{kValueQuit}}, {30039u, kValueToggle}, {uint32_t{KEY_AC}, KEY_AC_BREAK}}) {
    script({key});
    EXPECT_EQ(value_calc(), want) << key;
  }
}

// Goes through all one-byte codes except 0, so a code accepted by mistake fails just as a missing
// one does. The X token 0x90 is not among those that start the entry, nor are the lower-case
// letters.
TEST_F(ValueCalc, KeysThatStartTheEntryAreThoseOfTheList) {
  const uint32_t tokens[] = {0x0F, '(',  ')',  '.',  0x81, 0x82, 0x83, 0x85, 0x86, 0x87, 0x89, 0x8B, 0x91, 0x92,
                             0x93, 0x95, 0x96, 0x99, 0x9B, 0xA5, 0xA8, 0xA9, 0xB5, 0xB8, 0xB9, 0xCD, 0xCE, 0xD0};
  int count = 0;
  for (uint32_t k = 1; k < 0x100; ++k) {
    const bool listed = (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') ||
                        std::find(std::begin(tokens), std::end(tokens), k) != std::end(tokens);
    EXPECT_EQ(sgraph_key_starts_input(k), listed ? 1 : 0) << k;
    count += listed ? 1 : 0;
  }
  // Guards the table above: a token entered twice, or one that is also a digit or capital letter,
  // would bring the total below 64.
  EXPECT_EQ(count, 10 + 26 + 28);
  EXPECT_EQ(sgraph_key_starts_input(0x7F50), 1);
  EXPECT_EQ(sgraph_key_starts_input(KEY_EXE), 0);
}

TEST(RegressionFormula, EveryKindAsTheTokenTable) {
  const char* const coefficients[kRegressionCoefficients] = {"a", "b", "c", "d", "e"};
  struct Case {
    int kind;
    std::vector<uint8_t> want;
  };
  // Kind 15 ends with its parenthesis open because nothing follows the exponent, while 17 and 18
  // have to close theirs. Second powers use the square token and higher ones the power token with
  // a digit. Kind 1 has no formula and gives length 0.
  const Case cases[] = {
      {9, {'a', kX, kPlus, 'b'}},
      {10, {'a', kX, kPlus, 'b'}},
      {11, {'a', kX, kSquare, kPlus, 'b', kX, kPlus, 'c'}},
      {12, {'a', kX, kPower, '3', kPlus, 'b', kX, kSquare, kPlus, 'c', kX, kPlus, 'd'}},
      {13, {'a', kX, kPower, '4', kPlus, 'b', kX, kPower, '3', kPlus, 'c', kX, kSquare, kPlus, 'd', kX, kPlus, 'e'}},
      {14, {'a', kPlus, 'b', kLn, kX}},
      {15, {'a', kExpE, '(', 'b', kX}},
      {16, {'a', kX, kPower, 'b'}},
      {17, {'a', kSin, '(', 'b', kX, kPlus, 'c', ')', kPlus, 'd'}},
      {18, {'c', kDivide, '(', '1', kPlus, 'a', kExpE, '(', kMinus, 'b', kX, ')', ')'}},
      {25, {'a', kPlus, 'b', kX}},
      {26, {'a', kTimes, '(', 'b', kPower, kX, ')'}},
      {1, {}},
  };
  for (const Case& c : cases) {
    uint8_t out[kRegressionFormulaSize];
    const int n = sgraph_regression_formula(c.kind, coefficients, out, sizeof out);
    ASSERT_EQ(n, static_cast<int>(c.want.size())) << c.kind;
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.want) << c.kind;
    // The returned length leaves out the closing zero, which still needs room in the buffer.
    EXPECT_EQ(out[n], 0) << c.kind;
  }
  const int counts[][2] = {{9, 2}, {11, 3}, {12, 4}, {13, 5}, {17, 4}, {18, 3}, {26, 2}, {2, 0}};
  for (const auto& c : counts) EXPECT_EQ(sgraph_regression_coefficient_count(c[0]), c[1]) << c[0];
  // Too long for the buffer: refused whole.
  const std::string wide(120, '7');
  // Three coefficients of 120 digits and the five tokens between them need 365 bytes before the
  // closing zero.
  const char* const long_texts[kRegressionCoefficients] = {wide.c_str(), wide.c_str(), wide.c_str(), "", ""};
  uint8_t out[kRegressionFormulaSize];
  EXPECT_EQ(sgraph_regression_formula(11, long_texts, out, sizeof out), -1);
  // After a refusal the buffer holds an empty text, not a formula cut short that could pass for a
  // valid one.
  EXPECT_EQ(out[0], 0);
}

TEST_F(ValueCalc, CopyInTheGraphApplicationRefusesAFunctionInUse) {
  app("@GRAPH");
  g_setup_record[SETUP_INPUT_MODE] = 1;
  function(2, {kX, kPlus, '1'}, 0);
  // In the first round function 1 is selected for the graph and keeps its "3". In the second it is
  // unselected and takes over X+1 from function 2.
  for (auto [selection, want] : {std::pair{uint8_t{GFUNC_SEL_GRAPH}, std::string("3")},
                                 {uint8_t{0}, std::string({char(kX), char(kPlus), '1'})}}) {
    function(1, {'3'}, selection);
    // EXE on function 1; a box (closed by EXIT) keeps the list open.
    script({KEY_EXE, KEY_EXIT, KEY_EXIT});
    EXPECT_EQ(sgraph_copy_list_b(2, kYEquals), 0);
    EXPECT_EQ(text_of(1), want) << int{selection};
  }
  app("@EQUA");
  EXPECT_EQ(sgraph_regression_to_function(9, 1, kYEquals, 0), kRegCopyBadSetting);
}

// The codes 30, 31, 32, 35 and 36 are not consecutive and the style numbers do not follow from
// them, so each pair is checked by itself. Code 33 lies in the gap and gives 0, meaning no style.
// Passing true leaves the fourth key without a label.
TEST_F(ValueCalc, FunctionListMenusFollowTheApplication) {
  FkeyMenu top{}, styles{};
  sgraph_func_list_menus(false, &top, &styles);
  EXPECT_EQ(top.entry[0].label, 0x37);
  EXPECT_EQ(top.entry[1].label, 0x38);
  EXPECT_EQ(top.entry[2].label, 0x26E);
  EXPECT_EQ(top.entry[2].value, 0x7FF0u);
  EXPECT_EQ(top.entry[3].label, 0x131);
  EXPECT_EQ(top.entry[3].action, FKEY_SUBMENU);
  // DRAW and the line styles take the labels of their actions: DRAW's, and
  // SETUP's Sketch Line keys Norm, Thick, Brkn, Dot and Thin; codes as ever.
  EXPECT_EQ(top.entry[5].label, LABEL_DRAW);
  EXPECT_EQ(top.entry[5].value, 4u);
  const int16_t labels[] = {LABEL_NORM_1248, LABEL_THICK, LABEL_BRKN_1324, LABEL_DOT, LABEL_THIN};
  const uint32_t codes[] = {30, 31, 32, 35, 36};
  const uint8_t want_styles[] = {2, 3, 5, 8, 18};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(styles.entry[k].label, labels[k]);
    EXPECT_EQ(styles.entry[k].action, FKEY_CTRL);
    EXPECT_EQ(styles.entry[k].value, codes[k]);
    EXPECT_EQ(sgraph_func_style_of_code(styles.entry[k].value), want_styles[k]);
  }
  EXPECT_EQ(sgraph_func_style_of_code(33), 0);
  sgraph_func_list_menus(true, &top, &styles);
  EXPECT_EQ(top.entry[3].label, 0);
}

TEST_F(ValueCalc, FunctionListDrawsOnlyWhatChanged) {
  g_setup_record[SETUP_INPUT_MODE] = 1;
  ASSERT_EQ(var_statgraph_defaults(), 0);
  function(1, {'2', kX, kPlus, '1'}, 0);
  struct Case {
    std::initializer_list<uint32_t> keys;
    int want, changed;
    bool selected;
  };
  // The cases build on each other, since function 1 is not set up again: the second selects it,
  // the third deselects it and the later ones rely on that. A deselection counts as a change
  // although nothing is left to draw.
  const Case cases[] = {
      {{KEY_EXIT}, kFuncListNoDraw, 0, false},
      {{kKeyF1, KEY_EXIT}, kFuncListDrawn, 1, true},              // selected: EXIT draws it
      {{kKeyF1, KEY_EXIT}, kFuncListNoDraw, 1, false},            // deselected: nothing to draw
      {{KEY_DOWN, kKeyF1, KEY_EXIT}, kFuncListNoDraw, 0, false},  // F1 on an empty function
      {{KEY_QUIT}, kFuncListQuit, 0, false},
  };
  for (const Case& c : cases) {
    script(c.keys);
    int changed = 0;
    EXPECT_EQ(sgraph_func_list_b(&screen_, &changed), c.want);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(graph_func_test_flags(1, GFUNC_SEL_STAT), c.selected);
  }
  // F2 deletes after the confirmation (F1 Yes).
  script({kKeyF2, kKeyF1, KEY_EXIT});
  int changed = 0;
  EXPECT_EQ(sgraph_func_list_b(&screen_, &changed), kFuncListNoDraw);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(text_of(1), "");
}

// The editor's families while the list is up, put back when it ends.
int16_t g_kinds_seen[FAM_COUNT];
// Takes the copy before the first key is handed over, when the list has set up its families and is
// waiting but has not yet ended.
void feed_and_note_families() {
  if (g_next == 0) std::copy(std::begin(g_fkey_family_kind), std::end(g_fkey_family_kind), g_kinds_seen);
  feed();
}

TEST_F(ValueCalc, FunctionListSetsUpTheEditorFamiliesAndRestoresThem) {
  ASSERT_EQ(var_statgraph_defaults(), 0);
  int16_t before[FAM_COUNT];
  std::copy(std::begin(g_fkey_family_kind), std::end(g_fkey_family_kind), before);
  for (auto [linear, optn] : {std::pair{1, 2}, {0, 16}}) {
    g_setup_record[SETUP_INPUT_MODE] = static_cast<uint8_t>(linear);
    script({KEY_EXIT});
    // Must come after script(), which has just installed the plain feed().
    key_set_wait_hooks(feed_and_note_families, nullptr);
    int changed = 0;
    EXPECT_EQ(linear ? sgraph_func_list_b(&screen_, &changed) : sgraph_func_list_a(&screen_, &changed),
              kFuncListNoDraw);
    EXPECT_EQ(g_kinds_seen[FAM_OPTN], optn);
    EXPECT_EQ(g_kinds_seen[FAM_VARS], 2);
    EXPECT_EQ(g_kinds_seen[FAM_PRGM], 0);
    EXPECT_EQ(g_kinds_seen[FAM_ALPHA], 0);
    for (int f = 0; f < FAM_COUNT; ++f) EXPECT_EQ(g_fkey_family_kind[f], before[f]) << f;
  }
}

// The style changes only where FORMAT opens its popup: not in @D-LOG4, and not on the empty
// function 2. The style of function 1 is compared in all cases, so a change to the wrong function
// would show too.
TEST_F(ValueCalc, FunctionListFormatChangesTheStyleOfAFunctionWithText) {
  constexpr uint32_t kFormat = 30101;
  g_setup_record[SETUP_INPUT_MODE] = 1;
  ASSERT_EQ(var_statgraph_defaults(), 0);
  struct Case {
    const char* folder;
    int function;  // the cursor's function (2 is empty)
    bool restyled;
  };
  const Case cases[] = {{"@STAT", 1, true}, {"@D-LOG4", 1, false}, {"@STAT", 2, false}};
  for (const Case& c : cases) {
    app(c.folder);
    function(1, {'2', kX}, 0);
    graph_func_set_style(1, 2, 1);
    const uint8_t old_style = graph_func_read_style(1);
    // FORMAT; EXE opens the line styles, DOWN EXE takes the next; EXIT confirms.
    std::vector<uint32_t> keys = {kFormat, KEY_EXE, KEY_DOWN, KEY_EXE, KEY_EXIT, KEY_EXIT};
    if (!c.restyled) keys = {kFormat, KEY_EXIT};  // no popup: EXIT leaves the list
    if (c.function == 2) keys.insert(keys.begin(), KEY_DOWN);
    // The keys are put together at run time, and script() takes only a braced list, so its steps
    // are done here by hand.
    g_script = keys;
    g_next = 0;
    key_set_wait_hooks(feed, nullptr);
    int changed = 0;
    EXPECT_EQ(sgraph_func_list_b(&screen_, &changed), kFuncListNoDraw) << c.folder << c.function;
    EXPECT_EQ(changed, c.restyled ? 1 : 0) << c.folder << c.function;
    EXPECT_EQ(graph_func_read_style(1) != old_style, c.restyled) << c.folder << c.function;
  }
  app("@STAT");
}

// The shift state when the key after CLIP is asked for.
uint8_t g_shift_after_clip = 0;
// Position 2 means DOWN and CLIP have been handed over. Repeated calls overwrite the value, and
// the last one comes when the queue is empty, just before COPY or CUT goes in.
void feed_and_note_shift() {
  if (g_next == 2) g_shift_after_clip = setup_shift_state();
  feed();
}

TEST_F(ValueCalc, FunctionListClipCopiesTheLineAndKeepsTheFunction) {
  constexpr uint32_t kCopy = 30035, kCut = 30051;
  ASSERT_EQ(var_statgraph_defaults(), 0);
  function(1, {'2', kX, kPlus, '1'}, 0);
  function(2, {'5'}, 0);
  struct Case {
    uint8_t input_mode;
    uint32_t key;
  };
  for (const Case c : {Case{1, kCopy}, {1, kCut}, {0, kCopy}, {0, kCut}}) {
    g_setup_record[SETUP_INPUT_MODE] = c.input_mode;
    // Empties the clipboard in every round; otherwise the "5" of the round before would satisfy
    // the checks even if nothing was copied.
    var_clip_store("", 0, 2);
    // CLIP on function 2, then COPY or CUT from the clip menu.
    script({KEY_DOWN, KEY_CLIP, c.key, KEY_EXIT});
    key_set_wait_hooks(feed_and_note_shift, nullptr);
    g_shift_after_clip = 0;
    int changed = 0;
    const int r = c.input_mode ? sgraph_func_list_b(&screen_, &changed) : sgraph_func_list_a(&screen_, &changed);
    EXPECT_EQ(r, kFuncListNoDraw) << int{c.input_mode} << " " << c.key;
    uint8_t clip[16] = {};
    EXPECT_EQ(var_clip_raw_text(clip, sizeof clip - 1), 1) << int{c.input_mode} << " " << c.key;
    EXPECT_EQ(clip[0], '5');
    EXPECT_EQ(text_of(2), "5");  // CUT in the list deletes nothing
    EXPECT_EQ(g_shift_after_clip, SHIFT_CLIP);
    EXPECT_NE(setup_shift_state(), SHIFT_CLIP);
  }
}

TEST_F(ValueCalc, FunctionListStartsAYEqualsEditWithFnFromTheMemoryList) {
  constexpr uint32_t kMemoryList = 31000, kKeyF3 = KEY_F1 + 2;
  constexpr uint8_t kFn[] = {0xF9, 0x1B};
  g_setup_record[SETUP_INPUT_MODE] = 1;
  ASSERT_EQ(var_statgraph_defaults(), 0);
  struct Case {
    std::initializer_list<uint32_t> keys;
    int want;
    bool fn;
  };
  const Case cases[] = {
      {{kMemoryList, kKeyF3, '1', KEY_EXE, KEY_QUIT}, kFuncListQuit, true},  // F3: fn, then 1 EXE
      {{kMemoryList, KEY_EXIT, KEY_EXIT}, kFuncListNoDraw, false},
      {{kMemoryList, KEY_QUIT}, kFuncListQuit, false},
  };
  for (const Case& c : cases) {
    // Set anew for each case because the first one edits the text. In the second case one EXIT
    // closes the memory list and the other the function list, while QUIT in the third leaves both
    // at once.
    function(1, {'5'}, 0);
    script(c.keys);
    int changed = 0;
    EXPECT_EQ(sgraph_func_list_b(&screen_, &changed), c.want);
    const std::string text = text_of(1);
    EXPECT_EQ(text.find(std::string(kFn, kFn + 2)) != std::string::npos, c.fn) << text;
    EXPECT_EQ(changed, c.fn ? 1 : 0);
  }
}

TEST_F(ValueCalc, CopyPickerInTheMathFormTakesAParametricFirstFunctionAsTwoRows) {
  constexpr uint16_t kParametric = 0x409;
  constexpr uint8_t kSeparator = 0xF6;
  app("@GRAPH");
  g_setup_record[SETUP_INPUT_MODE] = 0;
  function(1, {'2', kSeparator, '3'}, 0);
  // Has to follow function(), which sets the type to Y=.
  graph_func_set_type(1, kParametric);
  function(2, {'7'}, 0);
  function(3, {kX, kPlus, '1'}, 0);
  // Xt and Yt rows of function 1, then function 2: EXE copies function 3 there.
  script({KEY_DOWN, KEY_DOWN, KEY_EXE});
  EXPECT_EQ(sgraph_copy_list_a(3, kYEquals), 0);
  EXPECT_EQ(text_of(2), text_of(3));
  EXPECT_EQ(graph_func_read_type(1), kParametric);
  app("@STAT");
}
}  // namespace
