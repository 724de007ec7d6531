// Picture Plot's calculation lists over its PGRAPH points and the markers
// of its state: which lists a regression gets, that a break or an
// unreadable element leaves no half list, that a later marker covers an
// earlier one where it is not transparent, and that the point being moved
// stays off layer 1.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/statgraph/pictplot/markers/pplot_draw.h"
#include "host/core/key_queue.h"
#include "tests/storage/listitem_fixture.h"

namespace {
class PplotState : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    g_breaks_armed = 0, g_break_request = 0;
  }
  void TearDown() override {
    g_breaks_armed = 0, g_break_request = 0;
    g_pplot_state = nullptr;
    ListItemTest::TearDown();
  }
  static void pgraph(uint8_t list, std::initializer_list<const char*> values) {
    ASSERT_EQ(var_list_create(kPgraphFile, list, static_cast<uint32_t>(values.size())), 0);
    uint32_t i = 1;
    for (const char* v : values) {
      const CalcValue c = value(v);
      ASSERT_EQ(var_list_store_element(kPgraphFile, list, i++, &c), 0);
    }
  }
  // "@SC_CND" with the code and the two-variable ranges (list, first, last);
  // a list of -1 leaves the range unset.
  static std::vector<uint8_t> condition(uint16_t code, std::initializer_list<int> ranges) {
    std::vector<uint8_t> c(kPplotCalcCondSize, 0);
    c[0] = static_cast<uint8_t>(code), c[1] = static_cast<uint8_t>(code >> 8);
    uint32_t at = kPplotTwoXAt;
    for (auto it = ranges.begin(); it != ranges.end(); it += 3, at += 8) {
      if (it[0] < 0) continue;
      const int words[4] = {it[0], it[1], it[0], it[2]};
      for (int k = 0; k < 4; ++k) c[at + 2 * k] = static_cast<uint8_t>(words[k]);
    }
    return c;
  }
  static int word(const uint8_t* p, int at) { return p[at] | p[at + 1] << 8; }
  static uint32_t dim(uint8_t list) { return var_list_dim(0, list); }
};

TEST_F(PplotState, CalcListsNameTheFrequencyOnlyWhenItCounts) {
  pgraph(0, {"1", "2", "3"});
  pgraph(1, {"2", "4", "7"});
  pgraph(3, {"1", "1", "2"});
  struct Case {
    uint16_t code;
    int freq_list;
    int want_freq;
  } cases[] = {{9, 3, kPplotListFreq}, {9, -1, 0}, {17, 3, 0}, {18, 3, 0}};
  for (const Case& c : cases) {
    var_list_delete(0, kPplotListFreq);
    const auto cond = condition(c.code, {0, 1, 3, 1, 1, 3, c.freq_list, 1, 3});
    uint8_t stat[kCalcCondSize];
    ASSERT_EQ(pplot_calc_lists(cond.data(), stat), 0) << c.code;
    EXPECT_EQ(word(stat, kCalcCode), c.code);
    EXPECT_EQ(word(stat, kCalcTwoX), kPplotListX);
    EXPECT_EQ(word(stat, kCalcTwoY), kPplotListY);
    EXPECT_EQ(word(stat, kCalcTwoFreq), c.want_freq) << c.code;
    EXPECT_EQ(dim(kPplotListX), 3u);
    EXPECT_EQ(dim(kPplotListFreq), c.want_freq ? 3u : 0u) << c.code;
  }
  // The regression over them stores its results.
  ASSERT_EQ(pplot_write_calc_cond(condition(9, {0, 1, 3, 1, 1, 3, -1, 0, 0}).data()), 0);
  EXPECT_EQ(pplot_regression_results(), 0);
}

TEST_F(PplotState, FailedCopiesLeaveNoList) {
  pgraph(0, {"1", "2", "3"});
  const uint8_t whole[8] = {0, 0, 1, 0, 0, 0, 3, 0};
  // A break while copying.
  g_breaks_armed = 1, g_break_request = 1;
  EXPECT_EQ(pplot_copy_range_to_list(whole, kPplotListX), 1);
  EXPECT_EQ(dim(kPplotListX), 0u);
  g_breaks_armed = 0, g_break_request = 0;
  // Elements past the list's end cannot be read: 4, and no list.
  const uint8_t past[8] = {0, 0, 2, 0, 0, 0, 5, 0};
  EXPECT_EQ(pplot_copy_range_to_list(past, kPplotListX), 4);
  EXPECT_EQ(dim(kPplotListX), 0u);
  EXPECT_EQ(pplot_copy_range_to_list(whole, kPplotListX), 0);
  EXPECT_EQ(dim(kPplotListX), 3u);
}

class PplotMarkersOfState : public PplotState {
 protected:
  void SetUp() override {
    PplotState::SetUp();
    PlotWindow& w = view.plot_window;
    w.xmin = w.ymin = BcdReal{};
    std::memcpy(w.xmax.bytes, real("378").data(), 12);
    std::memcpy(w.ymax.bytes, real("186").data(), 12);
    std::memcpy(w.xdot.bytes, real("1").data(), 12);
    w.ydot = w.xdot;
    state.planes = planes.data();
    state.view = &view;
    state.point_limit = 999;
    g_pplot_state = &state;
  }
  // Points (X, Y, colour) into the PGRAPH lists.
  void points(std::initializer_list<std::initializer_list<const char*>> xyc) {
    std::vector<const char*> cols[3];
    for (auto p : xyc)
      for (int k = 0; k < 3; ++k) cols[k].push_back(p.begin()[k]);
    const uint8_t lists[3] = {kPgraphX, kPgraphY, kPgraphColour};
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(var_list_create(kPgraphFile, lists[k], static_cast<uint32_t>(cols[k].size())), 0);
      for (uint32_t i = 0; i < cols[k].size(); ++i) {
        const CalcValue c = value(cols[k][i]);
        ASSERT_EQ(var_list_store_element(kPgraphFile, lists[k], i + 1, &c), 0);
      }
    }
    state.point_count = static_cast<uint16_t>(xyc.size());
  }
  int at(int layer, int x, int y) const {
    const uint8_t b = planes[layer * kPplotPlaneSize + y * 192 + x / 2];
    return x % 2 ? b & 0x0F : b >> 4;
  }
  GraphScreen view{};
  PictPlotState state{};
  std::vector<uint8_t> planes = std::vector<uint8_t>(2 * kPplotPlaneSize, 0x11);
};

TEST_F(PplotMarkersOfState, NoPointsTouchNoPlane) {
  pplot_draw_markers(state);
  EXPECT_EQ(at(0, 0, 0), 1);
}

TEST_F(PplotMarkersOfState, LaterMarkerCoversOnlyWhereItIsNotTransparent) {
  // A filled square in Red, then a hollow one in Blue over the same point
  // (column 100, row 100): the hollow square's inside keeps the red.
  state.settings[PPLOT_PLOT_TYPE] = 2;
  points({{"97", "89", "4"}});
  pplot_draw_markers(state);
  ASSERT_EQ(at(0, 100, 100), 4);
  // One marker more, drawn without clearing the plane.
  state.settings[PPLOT_PLOT_TYPE] = 0;
  pplot_draw_marker(state, 100, 100, 1);
  EXPECT_EQ(at(0, 100, 100), 4);  // the hollow square's inside
  EXPECT_EQ(at(0, 96, 96), 1);    // its border
  EXPECT_EQ(at(1, 100, 100), 1);  // layer 1 untouched
}

TEST_F(PplotMarkersOfState, MovingPointStaysOffLayerOne) {
  state.settings[PPLOT_PLOT_TYPE] = 2;
  points({{"97", "89", "4"}, {"197", "89", "5"}});
  state.current_point = 2;
  state.moving = 1;
  for (uint32_t layer : {0u, 1u}) {
    state.layer = layer;
    pplot_draw_markers(state);
    EXPECT_EQ(at(layer, 100, 100), 4) << layer;
    EXPECT_EQ(at(layer, 200, 100), layer ? 15 : 5) << layer;
  }
}
}  // namespace
