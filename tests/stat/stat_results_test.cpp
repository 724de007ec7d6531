// The result screens' rules that need no keys: the display rounding, the
// labels, the values kept for the Variable form, the table cursor, the
// cell texts, the COPY formula, the re-check lines, and the DIST bodies'
// rows and graph-valid rule.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/cmdline/stat_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/dist/stat_dist_body.h"
#include "firmware/statapp/results/stat_anova.h"
#include "firmware/statapp/results/stat_copy.h"
#include "firmware/statapp/results/stat_grid.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "tests/stat/stat_fixture.h"

namespace {
BcdReal real(const char* text) {
  if (text[0] != '-') return num_real_from_text(text);
  const BcdReal zero = {}, magnitude = num_real_from_text(text + 1);
  BcdReal r;
  num_binop(&zero, &magnitude, 1, &r);
  return r;
}
bool same(const BcdReal& a, const BcdReal& b) { return std::memcmp(a.bytes, b.bytes, 12) == 0; }

TEST(StatRound, SignificantDigitsByExponentAndSign) {
  const char* cases[][2] = {
      {"-1234567.891", "-1234600"},           // exponent 6, negative: five digits
      {"0.01234567891234", "0.01234567891"},  // exponent -2: ten
      {"0.001234567891", "0.00123457"},       // exponent -3: six
      {"123456.7891234", "123456.7891"},      // exponent 5: ten
      {"-123456.7891234", "-123456.789"},     // negative: nine
      {"1234567.891", "1234570"},             // exponent 6: six
      {"0", "0"},
      // whole numbers of up to ten digits, nine beside a minus sign, as they are
      {"955816845", "955816845"},
      {"2500097999", "2500097999"},
      {"9999999999", "9999999999"},
      {"-123456789", "-123456789"},
      {"-1234567891", "-1234600000"},
      {"12345678912", "12345700000"},
      {"1234567.5", "1234570"},
  };
  for (const auto& c : cases) {
    const BcdReal in = real(c[0]);
    BcdReal out;
    stat_round_for_display(&in, &out);
    EXPECT_TRUE(same(out, real(c[1]))) << c[0];
  }
  BcdReal error = {}, out;
  error.bytes[0] = 0xF0, error.bytes[1] = 40;
  stat_round_for_display(&error, &out);
  EXPECT_TRUE(same(out, error));
  // The result line's text: the whole rounded value, or ERROR.
  char text[kStatLineText];
  stat_result_value_text(&error, text, sizeof text);
  EXPECT_STREQ(text, "ERROR");
  const BcdReal p = real("0.68268949213708");
  stat_result_value_text(&p, text, sizeof text);
  EXPECT_STREQ(text, "0.6826894921");
  for (const char* whole : {"955816845", "2500097999", "4990517"}) {
    const BcdReal n = real(whole);
    stat_result_value_text(&n, text, sizeof text);
    EXPECT_STREQ(text, whole);
  }
}

TEST(StatResultLabels, TheTableOfIds) {
  const std::pair<uint32_t, int32_t> cases[] = {{1, 1374},  {3, 1375},  {4, 2070},  {14, 1346}, {15, 2071},
                                                {33, 2083}, {42, 2092}, {45, 1386}, {43, 0},    {0, 0}};
  for (const auto& [id, message] : cases) EXPECT_EQ(stat_result_label(id), message) << id;
  msg_set_language(0);
  for (uint32_t id = 1; id <= 45; ++id) {
    const int32_t n = stat_result_label(id);
    MsgText t;
    if (n) {
      EXPECT_NE(msg_get(n, &t), nullptr) << "label of id " << id;
    }
  }
}

class StatKeepTest : public StatTest {};
TEST_F(StatKeepTest, SummaryValuesGoToTheirSlots) {
  const BcdReal v = real("4.25");
  const std::pair<uint32_t, int> cases[] = {{6, SLOT_XBAR}, {7, SLOT_XBAR}, {8, SLOT_XBAR2}, {9, SLOT_SX},
                                            {10, SLOT_SX},  {11, SLOT_SX2}, {12, SLOT_N},    {13, SLOT_N},
                                            {14, SLOT_N2},  {21, SLOT_DF}};
  for (const auto& [id, slot] : cases) {
    std::memset(stat_slot(&p, slot), 0, 12);
    stat_keep_data_values(id, &v, &p);
    EXPECT_EQ(std::memcmp(stat_slot(&p, slot), v.bytes, 12), 0) << id;
  }
  const StatParams before = p;
  for (uint32_t id : {5u, 33u, 40u, 45u}) stat_keep_data_values(id, &v, &p);
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
}

TEST(StatGrid, CursorWrapsDownAColumnAndStepsAcross) {
  struct Step {
    uint32_t key;
    int row, column, top, left;
  };
  // Seven rows, five shown, one column: the one-list screen.
  StatGrid one = {7, 1, 5, 1, true, 0, 0, 0, 0};
  const Step one_steps[] = {{KEY_UP, 6, 0, 2, 0},
                            {KEY_DOWN, 0, 0, 0, 0},
                            {KEY_LEFT, 6, 0, 2, 0},
                            {KEY_RIGHT, 0, 0, 0, 0},
                            {KEY_DOWN, 1, 0, 0, 0}};
  for (const Step& s : one_steps) {
    stat_grid_move(&one, s.key, true);
    EXPECT_EQ((std::array{one.row, one.column, one.top, one.left}), (std::array{s.row, s.column, s.top, s.left}))
        << s.key;
  }
  for (int i = 0; i < 4; ++i) stat_grid_move(&one, KEY_DOWN, true);
  EXPECT_EQ(one.top, 1) << "row 6 of 7 scrolls one";
  // The ANOVA table: five columns, three shown, no wrapping.
  StatGrid anova = {2, 5, 4, 3, false, 0, 0, 0, 0};
  const Step anova_steps[] = {{KEY_UP, 0, 0, 0, 0},    {KEY_LEFT, 0, 0, 0, 0},  {KEY_RIGHT, 0, 1, 0, 0},
                              {KEY_RIGHT, 0, 2, 0, 0}, {KEY_RIGHT, 0, 3, 0, 1}, {KEY_RIGHT, 0, 4, 0, 2},
                              {KEY_RIGHT, 0, 4, 0, 2}, {KEY_DOWN, 1, 4, 0, 2},  {KEY_DOWN, 1, 4, 0, 2}};
  for (const Step& s : anova_steps) {
    stat_grid_move(&anova, s.key, false);
    EXPECT_EQ((std::array{anova.row, anova.column, anova.top, anova.left}),
              (std::array{s.row, s.column, s.top, s.left}))
        << s.key;
  }
}

TEST(StatGrid, CellTexts) {
  msg_set_language(0);
  BcdReal error = {};
  error.bytes[0] = 0xF0, error.bytes[1] = 3;
  MsgText text;
  stat_grid_cell_text(&error, &text);
  EXPECT_STREQ(text.text, " ERROR");
  const BcdReal v = real("0.125");
  stat_grid_cell_text(&v, &text);
  EXPECT_EQ(std::strlen(text.text), 6u) << text.text;
  EXPECT_EQ(text.code_page, 0);
  msg_set_language(5);  // the error in its own code page
  stat_grid_cell_text(&error, &text);
  EXPECT_EQ(text.code_page, 936);
  msg_set_language(0);
  int32_t labels[4];
  stat_anova_row_labels(1, 0, labels);
  EXPECT_EQ(labels[0], 1404);
  EXPECT_EQ(labels[1], 1405);
  stat_anova_row_labels(2, 0, labels);
  EXPECT_EQ(labels[2], 1405);
  stat_anova_row_labels(2, 1, labels);
  EXPECT_EQ((std::array{labels[0], labels[1], labels[2], labels[3]}), (std::array{1404, 1414, 1415, 1405}));
}

TEST(StatCopy, FormulaInLinearOrTwoDimensionalForm) {
  const BcdReal ab[2] = {real("1.5"), real("-2")};
  char text[256];
  for (uint8_t form : {0, 1}) {
    g_setup_record[83] = form;
    ASSERT_EQ(stat_line_formula(ab, {}, text, sizeof text), 0);
    // the slope b, X, the plus token, the intercept a: the line y = a + bx,
    // the negative sign b's own.
    EXPECT_EQ(std::string(text), std::string("\x87") + "2X\x89" + "1.5") << "SETUP 83 = " << int(form);
  }
  g_setup_record[83] = 0;
  EXPECT_NE(stat_line_formula(ab, {}, text, 4), 0) << "no room";
}

// The line in full: the result screen rounds to 10 digits, to 6 past 1E6
// and writes the x10 form below 1E-2, none of which is the line.
TEST(StatCopy, FormulaHoldsTheFullValues) {
  struct Case {
    const char* a;
    const char* b;
    std::string text;
  };
  // octal escapes: the plus token \211, the negative sign \207, E \017
  const Case cases[] = {
      {"0.5", "0.3333333333333", "0.3333333333333X\2110.5"},
      {"-2489989.95", "2.49", "2.49X\211\2072489989.95"},
      {"-0.4", "6.8E-10", "6.8\017\20710X\211\2070.4"},
      {"-293037.623809524", "1.72380952380952E-4", "1.72380952380952\017\20704X\211\207293037.623809524"},
  };
  char text[256];
  g_setup_record[83] = 1;
  for (const Case& c : cases) {
    const BcdReal ab[2] = {real(c.a), real(c.b)};
    ASSERT_EQ(stat_line_formula(ab, {}, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), c.text) << c.a << " " << c.b;
  }
  g_setup_record[83] = 0;
}

// COPY fits the line again on the tTest's lists (the record's a is tidied):
// b·X+a where it holds the line at the data, else the line about x̄.
class StatLineCopy : public StatReportTest {
 protected:
  void list(uint8_t number, const std::vector<std::string>& values) {
    ASSERT_EQ(var_list_create(1, number, 0), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      CalcValue v{};
      const BcdReal r = real(values[i].c_str());
      std::memcpy(v.b, r.bytes, sizeof r.bytes);
      ASSERT_EQ(var_list_store_element(1, number, static_cast<uint32_t>(i + 1), &v), 0);
    }
  }
  std::string formula(const StatLineLists& lists) {
    char text[256];
    EXPECT_EQ(stat_line_formula(record, lists, text, sizeof text), 0);
    return text;
  }
  const BcdReal record[2] = {real("7"), real("0.5")};
};

TEST_F(StatLineCopy, LineOfTheListsWhereItHoldsElseAboutTheMean) {
  g_setup_record[SETUP_INPUT_MODE] = 1;
  list(1, {"1", "2", "3", "4", "5"});
  list(2, {"12.5", "15.1", "17.4", "20.2", "22.4"});
  list(3, {"3000000000", "3000000000.5", "3000000001", "3000000001.5", "3000000002", "3000000002.5", "3000000003",
           "3000000003.5", "3000000004", "3000000004.5", "3000000005", "3000000005.5"});
  list(4, {"99.58", "102.93", "105.98", "108.92", "109.59", "110.73", "113.21", "114.29", "117.91", "116.71", "117.35",
           "119.92"});
  list(5, {"1", "1", "2", "0", "1"});
  // octal escapes: the plus token \211, the X token \220, minus \231
  EXPECT_EQ(formula({1, 2, 0}), "2.49X\21110.05") << "the lists' line, not the record's";
  EXPECT_EQ(formula({3, 4, 0}), "3.42769230769231(\220\2313000000002.75)\211111.426666666667");
  // Frequencies weigh the fit: x 1, 2, 3, 3, 5 on y 12.5, 15.1, 17.4, 17.4, 22.4.
  EXPECT_EQ(formula({1, 2, 5}), "2.46136363636364X\21110.0681818181818");
  // Lists that give no line: the record's.
  EXPECT_EQ(formula({6, 7, 0}), "0.5X\2117");
  EXPECT_EQ(formula({}), "0.5X\2117");
  g_setup_record[SETUP_INPUT_MODE] = 0;
}

TEST(StatRecheck, CalculationLinesReachThePopup) {
  EXPECT_EQ(stat_dist_result_popup, &stat_inverse_recheck_popup);
  dist_inv_recheck.differs = 0;
  EXPECT_EQ(stat_inverse_recheck_popup(), 0) << "nothing to show";
}

TEST(StatRecheck, LinesWithoutLeadingBlanks) {
  const BcdReal area = real("0.05469");
  char line[32];
  stat_recheck_line(" Area:", &area, line, sizeof line);
  EXPECT_STREQ(line, " Area:0.05469");
  stat_recheck_line("Area-", nullptr, line, sizeof line);
  EXPECT_STREQ(line, "Area-ERROR");
}

TEST(StatDistBodies, GraphValidByExitCode) {
  struct Case {
    int e;
    bool redraw;
    int valid, expected;
  } cases[] = {
      {-1, false, 1, kDistGraphQuit},
      {-1, true, 0, kDistGraphQuit},
      {-11, false, 0, 1},
      {-11, true, 0, 1},
      {-14, false, 1, 0},
      {-14, true, 1, 0},
      {-2, false, 1, 0},
      {-2, true, 0, 1},
      {0, false, 1, 0},
      {0, true, 0, 1},
      {-6, false, 1, 0},
      {-6, true, 0, 1},
      {-3, false, 1, 1},
      {-3, true, 0, 0},
      {5, false, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stat_dist_graph_valid(c.e, c.redraw, c.valid), c.expected) << c.e << (c.redraw ? " redraw" : "");
}

TEST(StatDistBodies, EveryRowIsWhole) {
  int graphs = 0, rechecks = 0;
  for (const DistBodyRow& row : kDistBodyRows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(stat_dist_row(row.code), &row);
    EXPECT_LT(row.func, 24);
    EXPECT_NE(row.result_id[0], 0u);
    EXPECT_NE(row.result_at[0], 0);
    EXPECT_LE(row.result_at[0] + 12u, row.block_size);
    EXPECT_EQ(row.var_rows[0], 1u);
    EXPECT_EQ(row.list_rows[0], 1u);
    EXPECT_NE(row.fields[0].at, 0) << "list1 at least";
    // Every form ends with an Execute row: DRAW exactly for the graph bodies.
    uint32_t last = 0;
    for (uint32_t k : row.var_rows)
      if (k) last = k;
    EXPECT_EQ(last, row.graph ? 62u : 63u);
    graphs += row.graph;
    rechecks += row.recheck;
  }
  EXPECT_EQ(graphs, 8);
  EXPECT_EQ(rechecks, 4);
  // The C.D commands keep Save Res off both bound lists, the others off List.
  for (uint32_t code : {68u, 71u, 77u, 97u}) EXPECT_EQ(stat_dist_row(code)->save_mask, 3) << code;
  for (uint32_t code : {67u, 69u, 93u}) EXPECT_EQ(stat_dist_row(code)->save_mask, 1) << code;
}

class StatDistFillTest : public StatTest {};
TEST_F(StatDistFillTest, BlocksFromTheRecords) {
  stat_set(&p, STAT_LIST1, 3);
  stat_set(&p, STAT_LIST2, 4);
  const BcdReal lower = real("-1"), upper = real("2"), lambda = real("3.5");
  std::memcpy(stat_slot(&p, SLOT_LOWER), lower.bytes, 12);
  std::memcpy(stat_slot(&p, SLOT_UPPER), upper.bytes, 12);
  std::memcpy(x.bytes + kStatXLambda, lambda.bytes, 12);
  PoissonParams poisson = {};
  stat_dist_fill_block(*stat_dist_row(79), &p, &x, reinterpret_cast<uint8_t*>(&poisson));
  EXPECT_EQ(poisson.list1.u32(), 3u);
  EXPECT_EQ(poisson.list2.u32(), 4u);
  EXPECT_TRUE(same(poisson.mu, lambda));
  EXPECT_TRUE(same(poisson.x, upper)) << "the Upper bound goes into x";
  EXPECT_TRUE(same(poisson.lower, lower));
  // Inverse Normal: Left puts its result into "0LIST0" through the third word.
  NormParams norm = {};
  for (int16_t tail : {-1, 0, 1}) {
    stat_set(&p, STAT_TAIL, tail);
    stat_dist_fill_block(*stat_dist_row(69), &p, &x, reinterpret_cast<uint8_t*>(&norm));
    EXPECT_EQ(norm.tail.i32(), tail);
    const ResultList answer = norm.result_lists[tail == -1 ? 2 : 1], apst2 = norm.result_lists[tail == -1 ? 1 : 2];
    EXPECT_EQ(norm.result_lists[0].file, 251);
    EXPECT_EQ(norm.result_lists[0].number, 1);
    EXPECT_EQ(answer.file + answer.number, 0) << tail;
    EXPECT_EQ(apst2.file, 251);
    EXPECT_EQ(apst2.number, 2);
  }
  // The wider Save Res row for Central on List data.
  stat_set(&p, STAT_DATA, 1);
  stat_set(&p, STAT_TAIL, 0);
  uint32_t kinds[kDistRowsMax];
  ASSERT_EQ(stat_dist_form_rows(*stat_dist_row(69), &p, kinds), 7);
  EXPECT_EQ(kinds[5], 74u);
  stat_set(&p, STAT_TAIL, 1);
  stat_dist_form_rows(*stat_dist_row(69), &p, kinds);
  EXPECT_EQ(kinds[5], 61u);
}
}  // namespace
