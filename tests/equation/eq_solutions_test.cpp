// The solution screens: the list's window, the display forms, the
// parametric lines and the outcomes of solving.
#include <string>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/keys/key_read.h"
#include "tests/equation/eq_fixture.h"

namespace {
// Checks how solutions of a linear system are listed and written out, from pure window arithmetic
// up to whole screens run on queued keys. The window and form tests pass plain values in and
// compare what comes back. The parametric tests store a reduced matrix under kMatSimlResult, let
// eq_param_solution turn its rows into lines and compare the texts byte for byte. The last tests
// store coefficients or results first, then queue the keys, and only then call the screen, which
// takes both from the shared memory that the fixture creates.
constexpr uint32_t kFdShift = 30026;

// The selected solution is first + cursor, and refitting keeps it while the number of rows
// changes: with n=6 and L=1, {0,4,5} becomes {1,3,4}, and both select index 4. The row counts in
// the table fit five rows less the extra lines, at least three and at most n. The one case that
// loses its selection is {3,1,4} on a move down, which goes back to index 0.
TEST(EqListWindow, FitsTheSelectedValue) {
  const struct {
    uint32_t n, extra, key;
    EqListWindow before, after;
  } cases[] = {
      {4, 0, KEY_DOWN, {0, 2, 3}, {0, 2, 4}},  // four rows again
      {4, 0, KEY_UP, {1, 2, 3}, {0, 3, 4}},    // to the top, keeping the selection
      {4, 1, KEY_DOWN, {0, 3, 4}, {0, 3, 4}},
      {5, 0, KEY_DOWN, {1, 3, 4}, {0, 4, 5}},  // the last in the window's last row
      {6, 0, KEY_UP, {1, 2, 3}, {0, 3, 5}},    // scrolled back to the top
      {6, 0, KEY_DOWN, {1, 4, 5}, {1, 4, 5}},  // the last solution stays at the bottom
      {6, 1, KEY_DOWN, {0, 4, 5}, {1, 3, 4}},  // four rows, the cursor kept inside
      {5, 2, KEY_DOWN, {0, 4, 5}, {2, 2, 3}},  // at least three rows
      {6, 1, KEY_UP, {3, 1, 4}, {2, 2, 4}},    // not past the last solution
      {6, 1, KEY_DOWN, {3, 1, 4}, {0, 0, 4}},  // a move down returns to the top
      {3, 1, KEY_DOWN, {0, 2, 3}, {0, 2, 3}},
  };
  for (const auto& c : cases) {
    // Works on a copy, because the failure messages below still print the cursor from before the
    // call.
    EqListWindow w = c.before;
    eq_fit_window(c.n, c.extra, c.key, &w);
    EXPECT_EQ(w.first, c.after.first) << "n=" << c.n << " L=" << c.extra << " cursor " << c.before.cursor;
    EXPECT_EQ(w.cursor, c.after.cursor) << "n=" << c.n << " L=" << c.extra << " cursor " << c.before.cursor;
    EXPECT_EQ(w.visible, c.after.visible) << "n=" << c.n << " L=" << c.extra << " cursor " << c.before.cursor;
  }
}

// Index 5 is the last of six, so the next selection is index 0 at the top. Going back from there
// must rebuild the bottom window, first 1 and cursor 4, and not merely the right sum of the two.
TEST(EqListWindow, SelectionWrapsAtBothEnds) {
  EqListWindow w{1, 4, 5};  // the sixth of six
  eq_select_next(6, &w);
  EXPECT_EQ(w.first + w.cursor, 0u);
  eq_select_previous(6, &w);
  EXPECT_EQ(w.first, 1u);
  EXPECT_EQ(w.cursor, 4u);
}

// The same key leads to different forms by kind: KEY_FD swaps 0 and 8 for kind 1, swaps 0 and 11
// for kind 2, and for kind 3 goes from 0 to 8 and then to 11. The last row shows that kFdShift
// leaves form 5 of kind 0 alone, where KEY_FD would turn it into 0.
TEST(EqDisplay, FormSwitchesByKind) {
  const struct {
    uint8_t kind, format;
    uint32_t key;
    uint8_t to;
  } cases[] = {
      {1, 0, KEY_FD, 8},   {1, 8, KEY_FD, 0},    {2, 0, KEY_FD, 11},  {2, 11, KEY_FD, 0},  {4, 5, KEY_FD, 0},
      {3, 0, KEY_FD, 8},   {3, 8, KEY_FD, 11},   {0, 5, KEY_FD, 0},   {1, 0, kFdShift, 8}, {2, 8, kFdShift, 0},
      {4, 8, kFdShift, 0}, {6, 11, kFdShift, 0}, {0, 5, kFdShift, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eq_switch_format(c.kind, c.format, c.key), c.to) << int(c.kind) << " " << int(c.format) << " " << c.key;
}

TEST_F(EqTest, FdShowsAHalfAsAFractionAndBack) {
  AnswerDisplayRecord record;
  eq_display_record_from_setup(&record);
  const CalcValue half = real("0.5");
  char text[kAnswerTextSize];
  // The layout comes before any key, since it leaves in the record the exact kind, 1 for a half,
  // on which the change of form depends. The record then carries the form from one press to the
  // next: 0 to 8, and back.
  eq_layout_answer(&half, &record, text);
  EXPECT_STREQ(text, "0.5");
  EXPECT_EQ(record.bytes[ANSWER_EXACT_KIND], 1);
  eq_format_result(&record, &half, KEY_FD, text);
  EXPECT_EQ(record.bytes[ANSWER_FORMAT], 8);
  EXPECT_STRNE(text, "0.5");
  eq_format_result(&record, &half, KEY_FD, text);
  EXPECT_STREQ(text, "0.5");
}

TEST(EqParam, ZeroRowsGoLastInOrder) {
  EqWorkMatrix m{};
  const char* rows[4][3] = {{"0", "0", "5"}, {"1", "2", "3"}, {"0", "0", "0"}, {"4", "5", "6"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const BcdReal v = num_real_from_text(rows[r][c]);
      std::memcpy(m[r][c].b, v.bytes, 12);
    }
  // A row counts as zero by its unknowns' coefficients, not by its constant, so {0,0,5} moves down
  // as well. The order inside both groups is kept: constants 3 and 6 stay in front, then 5 before
  // 0.
  eq_sort_zero_rows(m, 4, 3);
  const char* expected[4] = {"1", "4", "0", "0"};
  const char* constants[4] = {"3", "6", "5", "0"};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(std::memcmp(m[r][0].b, num_real_from_text(expected[r]).bytes, 12), 0) << r;
    EXPECT_EQ(std::memcmp(m[r][2].b, num_real_from_text(constants[r]).bytes, 12), 0) << r;
  }
}

TEST_F(EqTest, RightHandSides) {
  const struct {
    const char* row[3];
    std::string rhs;
  } cases[] = {
      {{"1", "1", "1"}, "1\x99Y"},  // X = 1 - Y
      {{"1", "-1", "0"}, "Y"},      // -1 by its sign and the name; a zero constant left out
      {{"1", "2", "3"},
       "3\x99"
       "2Y"},
      {{"1", "-2", "0"}, "2Y"},
      {{"1", "0", "4"}, "4"},
      {{"1", "0", "0"}, "0"},
      {{"0", "0", "0"}, "X"},  // a free unknown
  };
  for (const auto& c : cases) {
    // A fresh zeroed matrix for each case, so that no coefficient of the case before can reach the
    // terms.
    EqWorkMatrix m{};
    for (int k = 0; k < 3; ++k) m[0][k] = real(c.row[k]);
    EqTerm terms[kEqWorkColumns];
    // The last of the three columns is the constant and the others are unknowns. Moving an unknown
    // to the right turns its sign: {1,2,3} means X + 2Y = 3 and gives 3, the minus byte 0x99, then
    // 2Y.
    eq_param_terms(m, 0, 3, terms);
    char out[kEqRhsSize];
    eq_param_rhs_text(terms, 0, 3, out, sizeof out);
    EXPECT_EQ(std::string(out), c.rhs) << c.row[0] << " " << c.row[1] << " " << c.row[2];
  }
}

TEST_F(EqTest, ParametricLinesFromTheReducedMatrix) {
  // The first row reads X + Y = 1. The second is all zeros, so Y is free and its line names Y
  // itself.
  store(kMatSimlResult, 2, 3, {"1", "1", "1", "0", "0", "0"});
  EqParamLine lines[kEqWorkRows];
  ASSERT_EQ(eq_param_solution(lines, 2, 3), 0u);
  EXPECT_STREQ(lines[0].line, "X=1\x99Y");
  EXPECT_STREQ(lines[1].line, "Y=Y");
  EXPECT_EQ(lines[0].height, 25);
  EXPECT_EQ(lines[1].height, 24);
}

TEST_F(EqTest, LeadingOnesOffTheDiagonalKeepEachUnknownOnItsLine) {
  // x + y + z = 1, z = 2: Y is free and Z is 2.
  store(kMatSimlResult, 3, 4, {"1", "1", "0", "-1", "0", "0", "1", "2", "0", "0", "0", "0"});
  EqParamLine lines[kEqWorkRows];
  ASSERT_EQ(eq_param_solution(lines, 3, 4), 0u);
  EXPECT_STREQ(lines[0].line,
               "X=\x99"
               "1\x99Y");
  EXPECT_STREQ(lines[1].line, "Y=Y");
  EXPECT_STREQ(lines[2].line, "Z=2");
}

TEST_F(EqTest, SwitchReadsTheCoefficients) {
  store(kMatSimlCoef, 2, 3, {"1", "1", "1", "2", "2", "2"});
  store(kMatSimlResult, 2, 3, {"1", "1", "1", "0", "0", "0"});
  ASSERT_EQ(graph_func_set_text(reinterpret_cast<const uint8_t*>("QUERNDOL"), 13), 0);
  EqParamLine lines[kEqWorkRows];
  ASSERT_EQ(eq_param_solution(lines, 2, 3), 0u);
  EXPECT_STREQ(lines[1].line, "Y=Y");  // the flag is not set yet
  // Nothing is stored again between the two calls, so the different second line comes from this
  // flag change alone.
  ASSERT_EQ(graph_func_change_flags(13, 1, 0x80), 0);
  ASSERT_EQ(eq_param_solution(lines, 2, 3), 0u);
  EXPECT_STREQ(lines[1].line,
               "Y=2\x99"
               "2X");
}

TEST(EqParam, OverLongLineIsNotMade) {
  char line[kEqLineSize];
  // The name and the equals sign take two characters: 253 digits make a line of 255, while 254
  // would make 256. A refused line is left as an empty string, not cut short.
  const std::string fits(253, '1'), too_long(254, '1');
  EXPECT_TRUE(eq_param_line("X", fits.c_str(), line));
  EXPECT_EQ(std::strlen(line), 255u);
  EXPECT_FALSE(eq_param_line("X", too_long.c_str(), line));
  EXPECT_STREQ(line, "");
}

TEST_F(EqTest, UniqueSolutionsListedUntilExeOnTheLast) {
  // X + Y = 2 and X - Y = 0 give 1 for both. The first EXE moves on from X to Y, and the second,
  // on the last solution, leaves the screen, which the caller sees as KEY_EXIT.
  store(kMatSimlCoef, 2, 3, {"1", "1", "2", "1", "-1", "0"});
  queue({ctrl(KEY_EXE), ctrl(KEY_EXE)});
  EXPECT_EQ(eq_simul_solve_screen(2), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_TRUE(element_is(kMatSimlResult, 1, 1, "1"));
  EXPECT_TRUE(element_is(kMatSimlResult, 2, 1, "1"));
  EXPECT_TRUE(sink_.saw("X"));
  EXPECT_TRUE(sink_.saw("Y"));
}

TEST_F(EqTest, NoSolutionScreen) {
  // The second row doubles the left side of the first but has 3 where 2 would agree, so no pair
  // fulfils both. The key that closes the screen is handed back unchanged.
  store(kMatSimlCoef, 2, 3, {"1", "1", "1", "2", "2", "3"});
  queue({ctrl(KEY_AC)});
  EXPECT_EQ(eq_simul_solve_screen(2), static_cast<uint32_t>(KEY_AC));
  EXPECT_TRUE(sink_.saw(" No Solution"));
}

TEST_F(EqTest, SevenUnknownsWithInfinitelyManySolutionsAreRefused) {
  // With every coefficient and constant zero, all values solve the system, which would call for
  // parametric lines. For seven unknowns the screen shows an error and returns 65535 instead of a
  // key code.
  std::vector<const char*> zeros(7 * 8, "0");
  store(kMatSimlCoef, 7, 8, zeros);
  queue({ctrl(KEY_EXIT)});  // closes the error box
  EXPECT_EQ(eq_simul_solve_screen(7), 65535u);
  EXPECT_TRUE(sink_.saw_part("Invalid Setting"));
}

TEST_F(EqTest, BreakWhileListingPutsTheWindowBack) {
  store(kMatSimlResult, 3, 1, {"1", "2", "3"});
  AnswerDisplayRecord record;
  eq_display_record_from_setup(&record);
  EqListWindow w{0, 1, 3};
  // Both are set before the call, so the break is already pending when the listing starts. The
  // window must then come out as it went in, or the selection would no longer match what was on
  // the screen.
  g_breaks_armed = 1;
  g_break_request = 1;
  queue({ctrl(KEY_EXIT)});  // closes the break box
  EXPECT_EQ(eq_solution_list(&record, 3, &w, KEY_DOWN), 0);
  EXPECT_EQ(w.first, 0u);
  EXPECT_EQ(w.cursor, 1u);
  EXPECT_EQ(w.visible, 3u);
  EXPECT_TRUE(sink_.saw_part("Break"));
}
}  // namespace
