// The graph dispatch with recording plotters in place of the real ones: the
// order of the slots, which graphs get a label and what it reads, where a
// failing plotter stops, the label colours of the box graphs, and the curve
// rows of the model values on a small view window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/statgraph/cond/sgraph_plotters.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/calc_ram.h"
#include "tests/storage/listitem_fixture.h"
#include "tests/support/text_sink.h"

namespace {
TextSink g_sink;
std::vector<std::string> g_calls;  // "slot:plotter"
int g_fail_slot = -1;              // the slot whose plotter answers 25

// The plotters are called without a name argument, so each name gets its own instance of this
// function. The call is logged before the answer, so a failing plotter still appears in g_calls.
template <char const* Name>
int record_plot(int slot, const uint8_t*, const uint8_t*, GraphScreen*) {
  g_calls.push_back(std::to_string(slot) + ":" + Name);
  return slot == g_fail_slot ? 25 : 0;
}
// Named arrays, because a string literal cannot be a template argument.
constexpr char kScatter[] = "scatter", kCurve[] = "curve", kPie[] = "pie", kPieCompanion[] = "pie_companion",
               kPieLegend[] = "pie_legend", kBar[] = "bar", kHist[] = "hist", kOther[] = "other";

class DrawDispatch : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    host_set_sink(&g_sink);
    msg_set_language(0);
    // The table is global: TearDown puts this copy back, so the recording plotters do not reach
    // other tests.
    saved_ = g_sgraph_plotters;
    // Filled by position, so the order here must be the order of the members of SgraphPlotters.
    g_sgraph_plotters = {record_plot<kScatter>,
                         record_plot<kOther>,
                         record_plot<kOther>,
                         record_plot<kHist>,
                         record_plot<kOther>,
                         record_plot<kOther>,
                         record_plot<kCurve>,
                         record_plot<kOther>,
                         record_plot<kPie>,
                         record_plot<kPieCompanion>,
                         record_plot<kPieLegend>,
                         record_plot<kBar>,
                         nullptr,
                         nullptr};
    g_sgraph_plotters.label_colour_xy = [](int, const uint8_t*, const uint8_t*, uint8_t*) { return 1; };
    g_sgraph_plotters.label_colour_data = g_sgraph_plotters.label_colour_xy;
    g_calls.clear();
    g_sink.clear();
    g_fail_slot = -1;
    std::memset(conds_, 0, sizeof conds_);
    std::memset(ext_, 0, sizeof ext_);
    std::strcpy(g_kern_app_folder, "STAT");
    // A 1 at index 33 turns the labels off, as a later test shows; the 0 here and the folder STAT
    // above give each test the same starting point for its labels.
    g_setup_record[33] = 0;
    screen_ = GraphScreen{};
  }
  void TearDown() override {
    g_sgraph_plotters = saved_;
    host_set_sink(nullptr);
    ListItemTest::TearDown();
  }
  // Writes the low bytes only, draw at offset 0 and type at 2. SetUp zeroed the high bytes, so
  // values up to 255 are stored whole; a slot that is not set has draw word 0 and is not drawn.
  void set(int slot, uint16_t draw, uint16_t type) {
    conds_[kCondSize * slot] = static_cast<uint8_t>(draw);
    conds_[kCondSize * slot + 2] = static_cast<uint8_t>(type);
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const std::string& t : g_sink.texts)
      if (!t.empty()) out.push_back(t);
    return out;
  }

  uint8_t conds_[kCondSize * kStatGraphSlotCount];
  uint8_t ext_[kCondExSize * kStatGraphSlotCount];
  GraphScreen screen_{};
  SgraphPlotters saved_{};
};

TEST_F(DrawDispatch, DrawsSlotsZeroToThreeInOrderWithTheirLabels) {
  set(0, 1, 9);
  set(1, 1, kSgScatter);
  set(2, 1, kSgPie);
  set(3, 1, kSgBar);
  set(4, 1, kSgScatter);  // the graph functions' slot: not the dispatch's
  EXPECT_EQ(sgraph_draw_graphs(&screen_, conds_, ext_), 0);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"0:curve", "1:scatter", "2:pie", "2:pie_companion", "2:pie_legend", "3:bar"}));
  // Slot 0 with a regression type reads Regression, the scatter in slot 1 carries its slot number,
  // and the pie and bar graphs get no label.
  EXPECT_EQ(labels(), (std::vector<std::string>{"Regression", "StatGraph1"}));
  EXPECT_TRUE(screen_.flags & 0x20);
}

TEST_F(DrawDispatch, SkipsUndrawnSlotsAndPieOrBarWithoutExtendedRecords) {
  set(1, 2, kSgScatter);  // draw word 2 is not "On"
  set(2, 1, kSgPie);
  set(3, 1, kSgHist);
  ext_[kCondExSize * 2 + kCondExPieStyle] = 0x01;  // a Clear border: no circle, the value list stays
  // Without extended records the pie is passed over, while the histogram is drawn all the same.
  EXPECT_EQ(sgraph_draw_graphs(&screen_, conds_, nullptr), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"3:hist"}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"StatGraph3"}));
  g_calls.clear();
  // The records are passed now, so the pie is drawn, but its Clear border leaves out the companion
  // plotter.
  EXPECT_EQ(sgraph_draw_graphs(&screen_, conds_, ext_), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"2:pie", "2:pie_legend", "3:hist"}));
}

TEST_F(DrawDispatch, TheFirstFailingPlotterEndsTheDrawing) {
  // All four slots would draw; after slot 1 answers 25, slots 2 and 3 are not called and the 25
  // comes back to the caller.
  for (int slot = 0; slot < 4; ++slot) set(slot, 1, kSgScatter);
  g_fail_slot = 1;
  EXPECT_EQ(sgraph_draw_graphs(&screen_, conds_, ext_), 25);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"0:scatter", "1:scatter"}));
}

TEST_F(DrawDispatch, LabelsReadPlotInPicturePlotAndNothingWithGraphFunctions) {
  set(0, 1, 9);
  set(2, 1, kSgScatter);
  std::strcpy(g_kern_app_folder, "@PICTPLT");
  EXPECT_EQ(sgraph_draw_graphs(&screen_, conds_, ext_), 0);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Regression", "Plot"}));
  // Labels pile up in the sink, so it is emptied before the second drawing.
  g_sink.clear();
  g_setup_record[33] = 1;
  EXPECT_EQ(sgraph_draw_graphs(&screen_, conds_, ext_), 0);
  EXPECT_TRUE(labels().empty());
}

TEST_F(DrawDispatch, BoxGraphLabelsTakeTheBoxColourOnlyWhenThePartsAgree) {
  struct Case {
    uint16_t type;
    // In outer the high nibble is the inside colour and the low one the outliers': 0x35 has inside
    // 3, which agrees with box 0x33, and outliers 5, which only the type with outliers compares.
    uint8_t box, outer, want;
  } cases[] = {
      {kSgMedBox, 0x33, 0x30, 3},          // box, whisker and inside agree
      {kSgMedBox, 0x33, 0x35, 3},          // the outlier colour does not count
      {kSgMedBox, 0x34, 0x30, 0},          // whisker differs
      {kSgMedBoxOutliers, 0x33, 0x33, 3},  // outliers too
      {kSgMedBoxOutliers, 0x33, 0x35, 0},  //
      {kSgMedBoxOutliers, 0x22, 0x32, 0},  // inside differs
  };
  for (const Case& c : cases) {
    set(1, 1, c.type);
    ext_[kCondExSize + kCondExBoxColours] = c.box;
    ext_[kCondExSize + kCondExOutlierColours] = c.outer;
    EXPECT_EQ(sgraph_label_colour(ext_ + kCondExSize, 1, conds_ + kCondSize, 7), c.want) << c.type << " " << +c.box;
  }
  set(1, 0, kSgMedBox);
  // The 7 passed in comes back for an undrawn graph, while parts that disagree give 0.
  EXPECT_EQ(sgraph_label_colour(ext_ + kCondExSize, 1, conds_ + kCondSize, 7), 7) << "an undrawn graph";
}

// A window of one world unit a pixel, X from 0 and Y from 0 at row 189.
class CurveRows : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    PlotWindow& w = screen_.plot_window;
    w.xmin = w.ymin = reg::integer(0);
    w.xdot = w.half_xdot = w.ydot = reg::integer(1);
    w.xmax = reg::integer(378), w.ymax = reg::integer(186);
  }
  // Goes through graph_y_to_row, so a curve row is held to the row that the same world value gets
  // in this window.
  int32_t expected_row(const BcdReal& y) {
    int32_t row = -1;
    graph_y_to_row(&y, &screen_.plot_window, &row);
    return row;
  }
  // Slot n keeps its coefficients in list 10n of the STAT work lists: slot 1 in list 10, slot 2 in
  // list 20.
  void slot_coefficients(int slot, std::initializer_list<int> values) {
    const auto number = static_cast<uint8_t>(10 * slot);
    ASSERT_EQ(var_list_create(kStatListFileStat, number, static_cast<uint32_t>(values.size())), 0);
    uint32_t i = 1;
    for (int v : values) {
      const CalcValue c = reg::value_of(reg::integer(v));
      ASSERT_EQ(var_list_store_element(kStatListFileStat, number, i++, &c), 0);
    }
  }
  GraphScreen screen_{};
};

TEST_F(CurveRows, RowsFollowTheModelAndTheAreaEdges) {
  const BcdReal line[kModelCoefficients] = {reg::integer(2), reg::integer(1)};  // 2x + 1
  BcdReal x;
  // Column 3 is x = 0 at one unit a column, so column 13 is x = 10 and 2x + 1 gives 21, row 189 -
  // 21 = 168.
  graph_col_to_world_x(13, &screen_.plot_window, 0, &x);
  BcdReal y;
  sgraph_regression_value(9, &x, line, &y);
  EXPECT_EQ(sgraph_curve_row_at_col(&screen_, 13, 9, line), expected_row(y));
  const BcdReal steep[kModelCoefficients] = {reg::integer(100), reg::integer(0)};
  // Column 103 is x = 100, so 100x is 10000, far above ymax 186. The answer -1 serves both for a
  // curve above the area and for a missing value, while a curve below gives 191.
  EXPECT_EQ(sgraph_curve_row_at_col(&screen_, 103, 9, steep), -1) << "above the area";
  const BcdReal falling[kModelCoefficients] = {reg::integer(-100), reg::integer(0)};
  EXPECT_EQ(sgraph_curve_row_at_col(&screen_, 103, 9, falling), 191) << "below the area";
  const BcdReal log[kModelCoefficients] = {reg::integer(1), reg::integer(1)};
  EXPECT_EQ(sgraph_curve_row_at_col(&screen_, 3, 14, log), -1) << "ln 0 has no value";
}

TEST_F(CurveRows, SlotCurvesReadTheirCoefficientsFromTheWorkList) {
  slot_coefficients(1, {2, 1});
  const BcdReal x = reg::integer(3);
  // 2 * 3 + 1 = 7, seven rows up from row 189, where Y is 0.
  EXPECT_EQ(sgraph_curve_row_at_x(1, 9, &screen_, &x), 189 - 7);
  // The list holds only two coefficients and type 11 needs a third.
  EXPECT_EQ(sgraph_curve_row_at_x(1, 11, &screen_, &x), -1) << "c cannot be read";
  EXPECT_EQ(sgraph_curve_row_at_x(1, 8, &screen_, &x), -1) << "Broken has no curve";
  EXPECT_EQ(sgraph_curve_row_at_x(1, 20, &screen_, &x), -1);
  EXPECT_EQ(sgraph_curve_row_at_x(2, 9, &screen_, &x), -1) << "no work list";
}
}  // namespace
