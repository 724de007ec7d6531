// The Pie chart and the Bar graph on a window of a tenth of a unit a pixel
// (column 3 + 10 x, row 189 - 10 y), their pens recorded instead of drawn:
// where the bars of several series and their Auto colours go, the tick
// marks and axes, the series cycle and the trace start; the Pie's labels,
// its value list marks, the display switch and a fill without heap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/glue/statgraph_services.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/pie/sgraph_pie_fill.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/heap.h"
#include "tests/statgraph/window_conversions.h"
#include "tests/storage/listitem_fixture.h"
#include "tests/support/text_sink.h"

namespace {
// One recorded pen call. The stubs below append to g_pens in drawing order, and a dot stores its
// single point as both ends so that the same fields serve both kinds.
struct Pen {
  char kind;  // 'l' line, 'd' dot
  int32_t c1, r1, c2, r2;
  int colour;
};
// Global because the stubs are free functions that cannot reach the fixture. SetUp empties it, and
// a test that draws more than once must clear it between drawings.
std::vector<Pen> g_pens;

void line(GraphScreen*, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int colour) {
  g_pens.push_back({'l', c1, r1, c2, r2, colour});
}
void dot(GraphScreen*, int32_t c, int32_t r, int colour) { g_pens.push_back({'d', c, r, c, r, colour}); }
uint32_t flags(GraphScreen* s) { return s->flags; }

// The order of the ends counts: a line recorded from the other end does not match. The axis test
// depends on this to check the direction of drawing.
bool has_line(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  for (const Pen& p : g_pens)
    if (p.kind == 'l' && p.c1 == c1 && p.r1 == r1 && p.c2 == c2 && p.r2 == r2) return true;
  return false;
}

class PieBar : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    g_pens.clear();
    // Value-initialised, so a service not assigned here stays null; a plotter that needs another
    // one must have it added.
    SgraphPlotServices s{};
    s.x_to_col = test_x_to_col, s.x_to_col_wide = test_x_to_col_wide, s.y_to_row_wide = test_y_to_row_wide;
    s.line = line, s.dot = dot, s.flags = flags;
    sgraph_install_plot_services(s);
    // 37.8 / 378 and 18.6 / 186 both give 0.1 a pixel, so the plot area covers columns 3 to 381
    // and rows 189 up to 3.
    window("0", "37.8", "0", "18.6");
    std::memset(ex_, 0, sizeof ex_);
  }
  // The installed services and the sink pointer are global and would otherwise reach the next
  // test. The sink is a local of the test that sets it, so its pointer must be dropped here.
  void TearDown() override {
    host_set_sink(nullptr);
    graph_install_statgraph_plot_services();
    ListItemTest::TearDown();
  }
  // The window with Xscl = Yscl = 1 and the dots it implies.
  void window(const char* x0, const char* x1, const char* y0, const char* y1) {
    PlotWindow& w = screen_.plot_window;
    w.xmin = reg::parse(x0), w.xmax = reg::parse(x1), w.ymin = reg::parse(y0), w.ymax = reg::parse(y1);
    // The sign follows the order of the ends: a window from 37.8 to 0 gives -0.1, which is how the
    // axis cases below reverse X.
    w.xdot = w.half_xdot = reg::div(reg::sub(w.xmax, w.xmin), reg::integer(378));
    w.ydot = reg::div(reg::sub(w.ymax, w.ymin), reg::integer(186));
    w.xscl = w.yscl = reg::integer(1);
  }
  // Deletes first, so a repeated call replaces a list of another length. Elements count from 1. A
  // failed ASSERT leaves only this helper, and the test itself runs on.
  static void make_list(uint8_t code, uint8_t number, const std::vector<const char*>& values) {
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      const CalcValue v = reg::value_of(reg::parse(values[i]));
      ASSERT_EQ(var_list_store_element(code, number, i + 1, &v), 0);
    }
  }
  // Writes the list numbers of the three series as words in bytes 2 to 7, low byte first. Each
  // number must fit in a byte, and 0 means the series is absent.
  void series(uint16_t a, uint16_t b, uint16_t c) {
    const uint16_t w[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) ex_[2 + 2 * k] = static_cast<uint8_t>(w[k]), ex_[3 + 2 * k] = 0;
  }
  // The columns filled in `colour`, left to right.
  static std::vector<int32_t> fill_columns(int colour) {
    // Keeps only vertical lines longer than one pixel, which leaves out dots and horizontal border
    // lines. Nothing is sorted, so the result also checks the order of drawing.
    std::vector<int32_t> out;
    for (const Pen& p : g_pens)
      if (p.kind == 'l' && p.colour == colour && p.c1 == p.c2 && p.r1 != p.r2) out.push_back(p.c1);
    return out;
  }
  GraphScreen screen_{};
  uint8_t ex_[kCondExSize];
};

TEST_F(PieBar, SeveralSeriesSitSideBySideInStepsOfOnePointSix) {
  for (uint8_t n = 1; n <= 3; ++n) make_list(1, n, {"1", "1"});
  series(1, 2, 3);
  // The borders have colour 0, so their vertical lines are not counted among the fills of colours
  // 1 to 3.
  ex_[22] = 0x10, ex_[24] = 0x20, ex_[26] = 0x30;  // area colours 1, 2, 3, Normal, borders 0
  ASSERT_EQ(sgraph_bar_draw_series(&screen_, ex_), 0);
  // 0.4-0.7 and 2.0-2.3; 0.9-1.2 and 2.5-2.8; 1.4-1.7 and 3.0-3.3.
  EXPECT_EQ(fill_columns(1), (std::vector<int32_t>{7, 8, 9, 10, 23, 24, 25, 26}));
  // Each series starts 0.5 after the one before and each category 1.6 after the last. Series 2
  // thus fills 0.9 to 1.2, columns 3 + 9 = 12 to 3 + 12 = 15, and again from 2.5, column 28.
  EXPECT_EQ(fill_columns(2), (std::vector<int32_t>{12, 13, 14, 15, 28, 29, 30, 31}));
  EXPECT_EQ(fill_columns(3), (std::vector<int32_t>{17, 18, 19, 20, 33, 34, 35, 36}));
  BcdReal centre;
  // Bar 2 of series 2 covers 2.5 to 2.8, hence the centre 2.65. Asking for bar 3 of a list of two
  // answers 0.
  ASSERT_EQ(sgraph_bar_centre(2, ex_, 2, &centre), 1);
  EXPECT_TRUE(reg::holds(centre, reg::kRelEq, reg::parse("2.65")));
  EXPECT_EQ(sgraph_bar_centre(2, ex_, 3, &centre), 0);
  // With no series present the drawing ends with code 30.
  series(0, 0, 0);
  EXPECT_EQ(sgraph_bar_draw_series(&screen_, ex_), 30);
}

TEST_F(PieBar, AutoBarsTakeTheSixColoursInTurn) {
  // Seven bars, one more than there are colours, so the last one shows the cycle starting again.
  make_list(1, 1, {"1", "2", "3", "4", "5", "6", "7"});
  series(1, 0, 0);
  ex_[23] = 0x02;  // Auto area colours, Normal, black borders
  ASSERT_EQ(sgraph_bar_draw_series(&screen_, ex_), 0);
  std::vector<int> colours;
  // The colours are read from colour list 27, which the drawing leaves behind, and not from the
  // recorded pens.
  for (uint32_t i = 1; i <= 7; ++i) {
    uint8_t c = 0;
    ASSERT_EQ(var_dclist_get(27, i, &c), 0);
    colours.push_back(c);
  }
  EXPECT_EQ(colours, (std::vector<int>{1, 4, 2, 5, 3, 6, 1}));
}

TEST_F(PieBar, TicksMergeIntoALineBelowAPixelAndVanishAtZeroScale) {
  // One pen is recorded for each tick. Ymax is 18.6, so the last tick is Y = 18, and with Y = 0
  // that makes 19.
  sgraph_bar_ticks_y(&screen_, 50);
  std::vector<int32_t> rows;
  for (const Pen& p : g_pens) rows.push_back(p.r1);
  EXPECT_EQ(rows.size(), 19u);  // Y = 0, 1, ..., 18
  EXPECT_EQ(rows.front(), 189);
  g_pens.clear();
  // 0.05 is half a pixel here, so separate ticks would run together; one line over the full height
  // of the area replaces them.
  screen_.plot_window.yscl = reg::parse("0.05");
  sgraph_bar_ticks_y(&screen_, 50);
  ASSERT_EQ(g_pens.size(), 1u);
  EXPECT_TRUE(has_line(50, 3, 50, 189));
  g_pens.clear();
  // A scale of zero would never advance a loop from tick to tick, so it must draw nothing at all.
  screen_.plot_window.yscl = reg::integer(0);
  sgraph_bar_ticks_y(&screen_, 50);
  EXPECT_TRUE(g_pens.empty());
}

TEST_F(PieBar, TheCategoryAxisRunsFromZeroTowardsTheBars) {
  // c1, r1 is where the axis starts and c2, r2 where it ends. In the third case X = 0 would fall
  // on column 3 + 10 * (0 - 1) = -7, so the line starts at column 3 instead. In the last, Y = 0
  // would be row 199, so it ends at row 189.
  struct Case {
    const char *x0, *x1, *y0, *y1;
    uint8_t direction;
    int32_t c1, r1, c2, r2;
  } cases[] = {
      {"0", "37.8", "0", "18.6", 0, 3, 189, 381, 189},  // zero at the bottom-left corner
      {"37.8", "0", "0", "18.6", 0, 381, 189, 3, 189},  // X reversed: towards column 3
      {"1", "38.8", "0", "18.6", 0, 3, 189, 381, 189},  // X = 0 left of the area: from Xmin
      {"38.8", "1", "0", "18.6", 0, 3, 189, 381, 189},  // reversed, X = 0 right of it
      {"0", "37.8", "18.6", "0", 1, 3, 3, 3, 189},      // horizontal, Y reversed
      {"0", "37.8", "1", "19.6", 1, 3, 3, 3, 189},      // horizontal, Y = 0 below: to Ymin
  };
  for (const Case& c : cases) {
    g_pens.clear();
    window(c.x0, c.x1, c.y0, c.y1);
    ex_[kBarDirection] = c.direction;
    // Only the category axis is looked for; other lines drawn by the call do not affect the
    // result.
    sgraph_bar_axes(ex_, &screen_);
    EXPECT_TRUE(has_line(c.c1, c.r1, c.c2, c.r2)) << c.x0 << ".." << c.x1 << ", " << c.y0 << ".." << c.y1;
  }
}

// The first argument is the current series and the second the direction, 1 forwards and 0
// backwards. Absent series are skipped and both ends wrap: with two series 2 goes on to 1, and
// with three, 1 goes back to 3. A start of 4, past the last series, leads to 1.
TEST_F(PieBar, NextSeriesCyclesOverThePresentOnes) {
  series(1, 2, 0);
  EXPECT_EQ(sgraph_bar_next_series(2, 0, ex_), 1);
  EXPECT_EQ(sgraph_bar_next_series(2, 1, ex_), 1);
  EXPECT_EQ(sgraph_bar_next_series(1, 1, ex_), 2);
  EXPECT_EQ(sgraph_bar_next_series(4, 1, ex_), 1);
  series(1, 2, 3);
  EXPECT_EQ(sgraph_bar_next_series(1, 0, ex_), 3);
  // The answer is the position of the series, 1, and not its list number, 5.
  series(5, 0, 0);
  EXPECT_EQ(sgraph_bar_next_series(1, 1, ex_), 1);
}

// Five bars and four bars both start on the third; with an even count it is the later of the two
// middle ones. Both lists hold 3 there, so one expected row serves both.
TEST_F(PieBar, TheTraceStartsOnTheMiddleBar) {
  series(1, 0, 0);
  for (const std::vector<const char*>& data :
       {std::vector<const char*>{"1", "2", "3", "4", "5"}, std::vector<const char*>{"1", "2", "3", "4"}}) {
    make_list(1, 1, data);
    BcdReal centre;
    ASSERT_EQ(sgraph_bar_centre(1, ex_, 3, &centre), 1);
    int32_t want = 0, column = 0, row = 0;
    // The expected column comes from the bar's own centre, so the test holds even if the widths or
    // gaps of the bars change.
    test_x_to_col(&screen_, &centre, &want);
    ASSERT_EQ(sgraph_bar_trace_start(1, ex_, &screen_, &column, &row), 0);
    EXPECT_EQ(column, want);
    EXPECT_EQ(row, 189 - 30);  // the value 3
  }
}

TEST_F(PieBar, LabelsNeedAnInscribedCircleOfMoreThanFifteenPixels) {
  // Offsets are from the centre of the Pie, with angles clockwise from the top and y downwards.
  // For 0 to 15 the half angle is 7.5, and in a radius of 78 the inscribed circle has 78 * sin 7.5
  // / (1 + sin 7.5) = 9.0. Its centre lies 69 out, at (9, -68), and the width is the diameter less
  // 4, or 14. For 0 to 10 the diameter is only about 12.5, so there is no label.
  struct Case {
    const char *start, *end;
    int drawn;
    int32_t x, y, width;
  } cases[] = {
      {"0", "200", 1, 38, 7, 74},   // beyond half the circle: 39 from the centre
      {"90", "270", 1, 0, 39, 74},  // exactly half: the same rule
      {"0", "15", 1, 9, -68, 14},   // h 7.5: rho 9.0
      {"0", "10", 0, 0, 0, 0},      // h 5: rho 6.3, too small
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0, w = 0;
    EXPECT_EQ(sgraph_pie_label_spot(reg::parse(c.start), reg::parse(c.end), &x, &y, &w), c.drawn) << c.end;
    // A refused label promises nothing about the spot, so the outputs are compared only when one
    // is drawn.
    if (c.drawn) {
      EXPECT_EQ((std::vector<int32_t>{x, y, w}), (std::vector<int32_t>{c.x, c.y, c.width})) << c.end;
    }
  }
}

TEST_F(PieBar, TheValueListMarksSectorsBeyondItsNineRows) {
  // Ten sectors are one more than the rows: starting at 1 hides the tenth below, starting at 2
  // hides the first above.
  std::vector<const char*> shares(10, "10");
  make_list(kStatListFileStat, kPieList, shares);
  TextSink sink;
  host_set_sink(&sink);
  ex_[kPieData] = 1;
  // Draws the list from sector `first` and returns the y of each text that ends in '?', which is
  // how a mark appears in the sink. Clearing first keeps the marks of an earlier call out.
  auto marks = [&](uint32_t first) {
    sink.clear();
    sgraph_pie_value_list(ex_, 1, first, 0, &screen_);
    std::vector<int> ys;
    for (size_t k = 0; k < sink.texts.size(); ++k)
      if (!sink.texts[k].empty() && sink.texts[k].back() == '?') ys.push_back(sink.ys[k]);
    return ys;
  };
  // Rows are 21 pixels apart from 24, so the ninth begins at 24 + 8 * 21 = 192 and its mark sits 3
  // lower.
  EXPECT_EQ(marks(1), (std::vector<int>{24 + 21 * 8 + 3}));  // down on the last row
  EXPECT_EQ(marks(2), (std::vector<int>{24 + 3}));           // up on the first
  EXPECT_TRUE(sink.saw("10%"));
}

TEST_F(PieBar, SwitchingTheDisplayTwiceRestoresThePercentages) {
  ASSERT_EQ(var_statgraph_defaults(), 0);
  uint8_t conds[kGcndRecordsSize] = {}, extended[kGcndexRecordsSize] = {};
  ASSERT_EQ(var_gcndex_read(conds, extended), 0);
  conds[kCondSize * 1 + kCondDraw] = 1, conds[kCondSize * 1 + kCondType] = kSgPie;
  // Reads storage into fresh buffers, so the checks can tell a switch that was saved from one made
  // only in the caller's records. The Pie is in slot 1, hence the offset of one extended record.
  auto stored = [] {
    uint8_t c[kGcndRecordsSize], e[kGcndexRecordsSize];
    EXPECT_EQ(var_gcndex_read(c, e), 0);
    return sgraph_rec_word(e + kCondExSize, kPieDisplay);
  };
  sgraph_pie_toggle_values(conds, extended);
  EXPECT_EQ(sgraph_rec_word(extended + kCondExSize, kPieDisplay), 1);
  EXPECT_EQ(stored(), 1);
  sgraph_pie_toggle_values(conds, extended);
  EXPECT_EQ(sgraph_rec_word(extended + kCondExSize, kPieDisplay), 0);
  EXPECT_EQ(stored(), 0);
  conds[kCondSize * 1 + kCondDraw] = 0;  // no Pie drawn: nothing changes
  sgraph_pie_toggle_values(conds, extended);
  EXPECT_EQ(sgraph_rec_word(extended + kCondExSize, kPieDisplay), 0);
}

TEST_F(PieBar, ARefusedEdgeRecordEndsTheFill) {
  // The first corner is repeated at the end to close the outline.
  const std::vector<PiePoint> triangle{{291, 102}, {291, 24}, {369, 102}, {291, 102}};
  // Takes all but 16 bytes of the heap budget, so the fill cannot get its edge records. It must
  // then answer 0 before any pen is used.
  void* hog = host_heap_alloc(kHeapBudget - 16);
  ASSERT_NE(hog, nullptr);
  EXPECT_EQ(sgraph_pie_fill(triangle, 1, kPiePaintNormal, &screen_), 0);
  EXPECT_TRUE(g_pens.empty());
  host_heap_free(hog);
  // Measured after the large block is released, so the comparison below covers the records of the
  // second fill alone.
  const uint32_t before = host_heap_total();
  EXPECT_EQ(sgraph_pie_fill(triangle, 1, kPiePaintNormal, &screen_), 1);
  // One line a row. The lowest corner row, 102, is not filled, which leaves 101 - 24 + 1 = 78.
  EXPECT_EQ(g_pens.size(), 78u);         // rows 24..101
  EXPECT_EQ(host_heap_total(), before);  // every record given back
}
}  // namespace
