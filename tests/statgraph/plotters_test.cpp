// The statistical plotters on a window of one world unit a pixel (column
// x + 3, row 189 - y), their pens recorded instead of drawn: the point
// data and their frequencies, the Auto colours, where an xyLine breaks,
// the classes of a histogram, the curve's joins, the two-colour box under a
// reversed axis, and the view window of a box alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/glue/statgraph_services.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "tests/statgraph/window_conversions.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// One recorded pen call, kept in drawing order in g_pens. Marks and dots store their single point
// as both ends, and `mark` holds the kind of mark, 0 for the other two pens.
struct Pen {
  char kind;  // 'm' mark, 'l' line, 'd' dot
  int32_t c1, r1, c2, r2;
  int colour, mark;
};
std::vector<Pen> g_pens;

// The service passes the kind of mark before the colour, but Pen stores the colour first, so the
// two change places here.
void mark(GraphScreen*, int32_t c, int32_t r, int kind, uint8_t, int colour) {
  g_pens.push_back({'m', c, r, c, r, colour, kind});
}
void line(GraphScreen*, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int colour) {
  g_pens.push_back({'l', c1, r1, c2, r2, colour, 0});
}
void dot(GraphScreen*, int32_t c, int32_t r, int colour) { g_pens.push_back({'d', c, r, c, r, colour, 0}); }
uint32_t flags(GraphScreen* s) { return s->flags; }

// Keeps the drawing order, which lets the tests name the first, second or third line by its index.
std::vector<Pen> of_kind(char kind) {
  std::vector<Pen> out;
  for (const Pen& p : g_pens)
    if (p.kind == kind) out.push_back(p);
  return out;
}

// The fixture for the plotters: SetUp replaces the plot services with the recording stubs and
// clears both condition records. A test then makes its lists, fills in the condition, prepares the
// data and plots, since the plotters read the STAT lists that the preparation leaves.
class Plotters : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    g_pens.clear();
    SgraphPlotServices s{};
    s.x_to_col = test_x_to_col, s.x_to_col_wide = test_x_to_col_wide, s.y_to_row_wide = test_y_to_row_wide;
    s.mark = mark, s.line = line, s.dot = dot, s.flags = flags;
    sgraph_install_plot_services(s);
    PlotWindow& w = screen_.plot_window;
    w.xmin = w.ymin = reg::integer(0);
    // The steps must agree with the ranges below, 378 columns and 186 rows of one unit. A test
    // that moves the window has to keep those spans or set new steps.
    w.xdot = w.half_xdot = w.ydot = reg::integer(1);
    w.xmax = reg::integer(378), w.ymax = reg::integer(186);
    std::memset(cond_, 0, sizeof cond_);
    std::memset(ex_, 0, sizeof ex_);
  }
  // Puts the graph's own services back, because the installed ones are global and outlive the
  // fixture.
  void TearDown() override {
    graph_install_statgraph_plot_services();
    ListItemTest::TearDown();
  }
  // Replaces the list if it exists, so the loops over cases can reuse one number for data of
  // different lengths.
  static void make_list(uint8_t number, const std::vector<const char*>& values) {
    var_list_delete(0, number);
    ASSERT_EQ(var_list_create(0, number, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      const CalcValue v = reg::value_of(reg::parse(values[i]));
      ASSERT_EQ(var_list_store_element(0, number, i + 1, &v), 0);
    }
  }
  // Fills the first five words of the condition: drawn, type, X list, Y list and frequency list.
  // Each is stored low byte first with a zero high byte, so values must stay below 256. A list
  // number of 0 means none.
  void set_cond(uint16_t type, uint16_t x, uint16_t y, uint16_t freq) {
    const uint16_t words[5] = {1, type, x, y, freq};
    for (int k = 0; k < 5; ++k) cond_[2 * k] = static_cast<uint8_t>(words[k]), cond_[2 * k + 1] = 0;
  }
  // STAT(number) as doubles, read from the stored digits.
  static std::vector<double> stat_list(int number) {
    std::vector<double> out;
    // After a failed preparation the tests expect an empty vector, so a missing list has to report
    // a dimension of 0.
    const uint32_t n = var_list_dim(kStatListFileStat, static_cast<uint8_t>(number));
    for (uint32_t i = 1; i <= n; ++i) {
      CalcValue v{};
      var_list_get(kStatListFileStat, static_cast<uint8_t>(number), i, &v);
      out.push_back(decimal_of(v.b));
    }
    return out;
  }
  // Unpacks the stored decimal by half bytes. The first three hold the exponent plus 100, with 5
  // added to the first for a negative number; the next fifteen are the digits, the first before
  // the point. Half bytes 1 0 1 1 2 5 and zeros mean exponent 1 and 1.25, so 12.5; a leading 6
  // instead gives -12.5.
  static double decimal_of(const uint8_t* b) {
    int nibble[24];
    for (int k = 0; k < 12; ++k) nibble[2 * k] = b[k] >> 4, nibble[2 * k + 1] = b[k] & 15;
    const bool negative = nibble[0] >= 5;
    const int exponent = (negative ? nibble[0] - 5 : nibble[0]) * 100 + nibble[1] * 10 + nibble[2] - 100;
    double mantissa = 0;
    // Runs from the last digit to the first, so each division by ten moves the later digits one
    // place further behind the point.
    for (int k = 17; k >= 3; --k) mantissa = mantissa / 10 + nibble[k];
    const double v = mantissa * std::pow(10.0, exponent);
    return negative ? -v : v;
  }
  GraphScreen screen_{};
  uint8_t cond_[kCondSize];
  uint8_t ex_[kCondExSize];
};

TEST_F(Plotters, PointDataKeepThePointsOfPositiveFrequency) {
  // A frequency of 0 drops its point, so X keeps 1 and 3. A negative one refuses the whole set
  // with code 3. An empty vector stands for no frequency list, which keeps every point.
  struct Case {
    std::vector<const char*> freq;
    int code;
    std::vector<double> xs;
  } cases[] = {
      {{"1", "0", "2"}, 0, {1, 3}},
      {{"1", "-1", "2"}, 3, {}},
      {{}, 0, {1, 2, 3}},
  };
  make_list(1, {"1", "2", "3"});
  make_list(2, {"4", "5", "6"});
  for (const Case& c : cases) {
    if (!c.freq.empty()) make_list(3, c.freq);
    set_cond(kSgScatter, 1, 2, c.freq.empty() ? 0 : 3);
    EXPECT_EQ(sgraph_prepare_points(1, cond_, ex_), c.code) << c.freq.size();
    // STAT list 15 holds the X values that were kept. The second case also shows that the lists of
    // the first are gone after a failure.
    EXPECT_EQ(stat_list(15), c.xs) << "a failure leaves no lists";
  }
}

TEST_F(Plotters, AutoColoursCycleThroughFiveColours) {
  // Six points for a cycle of five colours, so the sixth shows the return to 1.
  make_list(1, {"1", "2", "3", "4", "5", "6"});
  make_list(2, {"1", "2", "3", "4", "5", "6"});
  set_cond(kSgScatter, 1, 2, 0);
  ex_[kCondExGraphColour] = 0x20 | 3;
  ASSERT_EQ(sgraph_prepare_points(1, cond_, ex_), 0);
  ASSERT_EQ(sgraph_plot_scatter(1, cond_, ex_, &screen_), 0);
  std::vector<int> colours;
  for (const Pen& p : of_kind('m')) colours.push_back(p.colour);
  EXPECT_EQ(colours, (std::vector<int>{1, 4, 2, 5, 0, 1}));
  uint8_t label = 99;
  // Points of different colours give no common one for the label: the answer is 1 and the colour
  // 0.
  EXPECT_EQ(sgraph_label_colour_xy(1, cond_, ex_, &label), 1) << "the points differ";
  EXPECT_EQ(label, 0);
}

TEST_F(Plotters, LabelColourBeforeAndAfterTheColourList) {
  make_list(1, {"1", "2"});
  make_list(2, {"3", "4"});
  set_cond(kSgScatter, 1, 2, 0);
  ex_[kCondExGraphColour] = 0x20 | 4;
  ASSERT_EQ(sgraph_prepare_points(1, cond_, ex_), 0);
  uint8_t colour = 99;
  // Preparing the points makes no colour list, as only plotting does, so at this moment the label
  // is told Auto.
  EXPECT_EQ(sgraph_label_colour_xy(1, cond_, ex_, &colour), 0);
  EXPECT_EQ(colour, kLabelColourAuto) << "no colour list yet";
  // The list is written by hand instead of plotting, which allows every point the same colour
  // where Auto would vary them.
  ASSERT_EQ(var_dclist_create(0, 2), 0);
  ASSERT_EQ(var_dclist_set(0, 1, 4), 0);
  ASSERT_EQ(var_dclist_set(0, 2, 4), 0);
  EXPECT_EQ(sgraph_label_colour_xy(1, cond_, ex_, &colour), 0);
  EXPECT_EQ(colour, 4) << "every point red";
  set_cond(kSgHist, 1, 0, 0);
  ex_[28] = 0x20, ex_[29] = 0x50, ex_[30] = 1;  // area green, border magenta, no border
  EXPECT_EQ(sgraph_label_colour_data(1, cond_, ex_, &colour), 0);
  EXPECT_EQ(colour, 2) << "the border does not count when it is off";
  // With the border on, area 2 and border 5 disagree, so the answer turns to 1 and the colour to
  // 0, as for points that differ.
  ex_[30] = 0;
  EXPECT_EQ(sgraph_label_colour_data(1, cond_, ex_, &colour), 1);
  EXPECT_EQ(colour, 0);
}

TEST_F(Plotters, XyLineBreaksBeyondOneScreenWidth) {
  // The area ends at 378 and the wide range one width further, at 756. The point at 700 is still
  // joined and 1000 is not, so the lines are 10 to 200, 200 to 700 and, after the break, 20 to 30.
  // 700 lies outside the area and gets no mark.
  make_list(1, {"10", "200", "700", "1000", "20", "30"});
  make_list(2, {"50", "50", "50", "50", "50", "50"});
  set_cond(kSgXyLine, 1, 2, 0);
  ASSERT_EQ(sgraph_prepare_points(1, cond_, ex_), 0);
  ASSERT_EQ(sgraph_plot_xyline(1, cond_, ex_, &screen_), 0);
  const std::vector<Pen> lines = of_kind('l');
  ASSERT_EQ(lines.size(), 3u) << "to the point one width out, then a new chain after the break";
  EXPECT_EQ(lines[0].c2, 203);
  EXPECT_EQ(lines[1].c2, 703) << "a point just inside the wide range is joined";
  EXPECT_EQ(lines[2].c1, 23) << "the point beyond it starts nothing";
  EXPECT_EQ(of_kind('m').size(), 4u) << "marks only inside the area";
}

TEST_F(Plotters, ClassesOfAHistogram) {
  // Edges go from the start up to the first one that reaches the largest value, and each is the
  // left end of a class that excludes its right end. For 1.5 and 2.5 the edge 3 is needed to reach
  // 2.5, so the class from 3 exists with a count of 0. A width of 0.01 over 0 to 2 would take some
  // 200 classes and is refused with code 69, leaving no lists.
  struct Case {
    std::vector<const char*> data;
    const char *start, *width;
    int code;
    std::vector<double> edges, counts;
  } cases[] = {
      {{"1", "2", "2", "3"}, "1", "1", 0, {1, 2, 3}, {1, 2, 1}},
      {{"1", "2"}, "1", "1", 0, {1, 2}, {1, 1}},  // 2 lies on the right edge of [1, 2)
      {{"1.5", "2.5"}, "1", "1", 0, {1, 2, 3}, {1, 1, 0}},
      {{"0.5", "2"}, "0", "0.01", 69, {}, {}},
  };
  for (const Case& c : cases) {
    make_list(1, c.data);
    set_cond(kSgHist, 1, 0, 0);
    EXPECT_EQ(sgraph_prepare_bins(1, cond_, ex_, reg::parse(c.start), reg::parse(c.width)), c.code) << c.width;
    EXPECT_EQ(stat_list(10), c.edges);
    EXPECT_EQ(stat_list(11), c.counts);
  }
  // The last case was refused and left no classes, so they are built again before being extended.
  make_list(1, {"1", "2", "2", "3"});
  ASSERT_EQ(sgraph_prepare_bins(1, cond_, ex_, reg::integer(1), reg::integer(1)), 0);
  ASSERT_EQ(sgraph_extend_bins(1, reg::parse("6.5"), reg::integer(1)), 0);
  // The class that begins at 6 runs to 7 and takes in 6.5, so no edge at 7 is added.
  EXPECT_EQ(stat_list(10), (std::vector<double>{1, 2, 3, 4, 5, 6})) << "up to the first reaching 6.5";
}

// A plain TEST, as the join depends only on its two arguments. A curve leaving the area is joined
// to its last point inside, and one coming back is joined from the side it was on. After an
// undefined place only a point is possible, and two places outside give nothing, even from above
// to below.
TEST(CurveJoins, FollowTheTable) {
  const SgraphCurvePlace in = kCurveInside, up = kCurveAbove, down = kCurveBelow, none = kCurveUndefined;
  struct Case {
    SgraphCurvePlace previous, current;
    SgraphCurveJoin join;
  } cases[] = {
      {in, in, kJoinLine},      {in, up, kJoinLine},        {in, down, kJoinLine},      {in, none, kJoinNothing},
      {none, in, kJoinPoint},   {none, up, kJoinNothing},   {none, none, kJoinNothing}, {up, in, kJoinFromAbove},
      {up, down, kJoinNothing}, {down, in, kJoinFromBelow}, {down, up, kJoinNothing},   {up, none, kJoinNothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sgraph_curve_join(c.previous, c.current), c.join) << c.previous << " " << c.current;
}

TEST_F(Plotters, NDistUsesThePopulationDeviation) {
  make_list(1, {"1", "2", "3"});
  set_cond(kSgNDist, 1, 0, 0);
  BcdReal low, high;
  ASSERT_EQ(sgraph_prepare_ndist(1, cond_, &low, &high), 0);
  // STAT list 10 receives the mean and then the deviation. The squares about the mean 2 add up to
  // 2, and dividing by n = 3 gives about 0.816, where n - 1 would give 1.
  const std::vector<double> v = stat_list(10);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], 2);
  EXPECT_NEAR(v[1], std::sqrt(2.0 / 3.0), 1e-13) << "sigma x, not s (1)";
}

TEST_F(Plotters, LogCurveStartsAtTheFirstPositiveX) {
  PlotWindow& w = screen_.plot_window;
  // Both spans stay at 378 and 186, so the steps of one unit set by SetUp still hold.
  w.xmin = reg::integer(-10), w.xmax = reg::integer(368), w.ymin = reg::integer(-5), w.ymax = reg::integer(181);
  make_list(1, {"1", "2", "3"});
  make_list(2, {"1", "2", "3"});
  set_cond(14, 1, 2, 0);
  // Stands in for a regression: the two coefficients of the curve are stored directly as 1, which
  // makes it y = 1 + ln x.
  ASSERT_EQ(var_list_create(kStatListFileStat, 10, 2), 0);
  for (uint32_t i = 1; i <= 2; ++i) {
    const CalcValue one = reg::value_of(reg::integer(1));
    ASSERT_EQ(var_list_store_element(kStatListFileStat, 10, i, &one), 0);
  }
  ASSERT_EQ(sgraph_plot_curve(1, cond_, ex_, &screen_), 0);
  ASSERT_FALSE(g_pens.empty());
  // At x = 0 and to the left ln x is undefined, so the first column with a value has nothing to
  // join and becomes a dot. x = 1 lies 11 columns from Xmin, at 3 + 11 = 14.
  EXPECT_EQ(g_pens[0].kind, 'd') << "a single point first";
  EXPECT_EQ(g_pens[0].c1, 14) << "x = 1, the first column with x > 0";
  EXPECT_EQ(g_pens[0].r1, 189 - 6) << "ln 1 + 1 = 1, five above Ymin";
  EXPECT_EQ(g_pens[1].kind, 'l');
}

TEST_F(Plotters, TwoColourFillKeepsItsColourAtTheLowerQuartile) {
  ex_[20] = 2;  // two colours, solid
  // In the order minimum, Q1, median, Q3, maximum, so the box runs from 100 to 200 and its two
  // colours meet at 150.
  const BcdReal values[5] = {reg::integer(50), reg::integer(100), reg::integer(150), reg::integer(200),
                             reg::integer(250)};
  // The colour of the fill column 20 world units inside the box from Q1.
  auto colour_near_q1 = [&]() {
    int32_t column = 0;
    const BcdReal x = reg::integer(120);
    // Converting through the current window finds the same place in the data both times: column
    // 123 at first, and column 261 once X is reversed.
    graph_x_to_col(&x, &screen_.plot_window, &column, 0);
    for (const Pen& p : of_kind('l'))
      if (p.c1 == column && p.c2 == column && p.r1 == 45 - 18) return p.colour;
    // No colour has this value, so a fill that was not drawn fails the check.
    return -1;
  };
  ASSERT_EQ(sgraph_draw_box_whisker(values, 1, ex_, &screen_), 0);
  EXPECT_EQ(colour_near_q1(), 1);
  // The second box needs an empty record, or a column of the first could answer for it.
  g_pens.clear();
  PlotWindow& w = screen_.plot_window;
  w.xmin = reg::integer(378), w.xmax = reg::integer(0), w.xdot = reg::integer(-1);
  // The plotter sees this word through the recorded `flags` service, so it has to change together
  // with the reversed range.
  screen_.flags = 1;
  ASSERT_EQ(sgraph_draw_box_whisker(values, 1, ex_, &screen_), 0);
  EXPECT_EQ(colour_near_q1(), 1) << "reversed: the same colour beside Q1";
}

// Needs only the storage of the base fixture: the test works on a window record and installs no
// recording pens.
class AutoWindow : public ListItemTest {};

TEST_F(AutoWindow, MedBoxAloneKeepsTheYRange) {
  uint8_t conds[kGcndRecordsSize] = {}, ex[kGcndexRecordsSize] = {};
  var_gcndex_default_records(ex);
  uint8_t* c = conds + kCondSize;
  // Setting the low bytes is enough, as the array starts out as zeros.
  c[kCondDraw] = 1, c[kCondType] = kSgMedBox, c[kCondXList] = 1;
  ASSERT_EQ(var_list_create(0, 1, 7), 0);
  for (uint32_t i = 1; i <= 7; ++i) {
    const CalcValue v = reg::value_of(reg::integer(static_cast<int32_t>(i)));
    ASSERT_EQ(var_list_store_element(0, 1, i, &v), 0);
  }
  g_setup_record[SETUP_STAT_WIND] = 0;
  uint8_t window[132];
  ASSERT_EQ(var_vwin_read_or_make(window, false), 0);
  // Bytes 48 to 71 are Ymin and Ymax, twelve each. They are copied now because the call below
  // works on this same buffer.
  std::vector<uint8_t> y_before(window + 48, window + 72);
  // Starts at a value other than 0, so the check proves that the call wrote it.
  int status = 5;
  ASSERT_EQ(sgraph_auto_view_window(1, conds, &status, 1, ex, window), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::vector<uint8_t>(window + 48, window + 72), y_before) << "Ymin and Ymax as they were";
  // The data span 7 - 1 = 6, a sixth of that is 1, and so Xmin becomes 1 - 1 = 0. It is stored in
  // the first twelve bytes of the window.
  const BcdReal xmin = reg::real_of(reg::value_of(reg::integer(0)));
  BcdReal stored;
  std::memcpy(stored.bytes, window, 12);
  EXPECT_TRUE(reg::holds(stored, reg::kRelEq, xmin)) << "1..7 widened by one sixth of 6";
}

}  // namespace
