// The trace and the graph choice of the statistical graph screen on a
// window of a tenth of a unit a pixel (column 3 + 10 x, row 189 - 10 y):
// cursor points, nearest elements, the Pie rows, the colour items, the
// Color Link class write-back, and the shared helpers (regression ring,
// input keys, sorted search, common colours, model values, the X input).
// Keys come from the key queue, pushed before the screen runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/sgraph_choose/sgraph_choose.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/choose/sgraph_cursor_point.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/statgraph/shared/sgraph_sheet_link.h"
#include "firmware/statgraph/trace/sgraph_trace_colour_items.h"
#include "firmware/statgraph/trace/sgraph_trace_link.h"
#include "firmware/statgraph/trace/sgraph_trace_points.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// List code under which these tests place the statistics lists. The list number combines slot and
// kind as 10 s + k: slot 1 uses 10, 11 and 12, slot 2 uses 20, 25 and 26, and slot 3 uses 30.
constexpr uint8_t kStat = 255;

// Codes from 256 up, such as the 30101 used below for FORMAT, do not fit one byte and are pushed
// with 2 instead of 1.
void push(uint32_t k) {
  if (k < 256)
    key_push_code(static_cast<uint16_t>(k), 1);
  else
    key_push_code(static_cast<uint16_t>(k), 2);
}
// Keys handed over one at a time when the firmware waits for one, as a
// user presses them: the break polls of a redraw find the queue empty.
std::vector<uint32_t> g_script;
// Index of the next key of g_script to hand over; script() sets it back to 0 for each new
// sequence.
size_t g_script_next = 0;
// Pushes one key at most, and only into an empty queue, so a key is never waiting before the
// firmware asks for it. Once the script is used up it adds nothing, so a script has to end with
// the key that makes the called screen return.
void feed() {
  if (key_queue_count() == 0 && g_script_next < g_script.size()) push(g_script[g_script_next++]);
}

// Fixture holding one screen and a set of graph records for slots 0 to 4. A test fills lists with
// make_list, describes graphs with slot, queues keys with keys or script, and then calls the
// firmware function with pointers into these records.
class TraceChoice : public ListItemTest {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ListItemTest::SetUp();
    // Hooks and queue outlive a single test, so both are emptied before the first key is pushed; a
    // leftover key would be taken as the first answer of the next screen.
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    g_key_hooks = {};
    msg_set_language(0);
    PlotWindow& w = screen_.plot_window;
    w.xmin = reg::parse("0"), w.xmax = reg::parse("37.8"), w.ymin = reg::parse("0"), w.ymax = reg::parse("18.6");
    // (37.8 - 0) / 378 = 0.1 a column, and below (18.6 - 0) / 186 = 0.1 a row. So x = 4 falls on
    // column 3 + 40 = 43 and y = 4 on row 189 - 40 = 149, the figures the cursor test relies on.
    w.xdot = w.half_xdot = reg::div(reg::sub(w.xmax, w.xmin), reg::integer(378));
    w.ydot = reg::div(reg::sub(w.ymax, w.ymin), reg::integer(186));
    w.xscl = w.yscl = reg::integer(1);
    // The two record arrays have no initialiser, so they are cleared here. A slot that a test does
    // not fill then has draw 0 and counts as not drawn.
    std::memset(conds_, 0, sizeof conds_);
    std::memset(ex_, 0, sizeof ex_);
    // With this folder name EXE does not end a trace; the EXE test replaces it with other names,
    // and each test starts from this one again.
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", "@STAT");
  }
  void TearDown() override {
    // The hook goes first, so feed can no longer refill the queue from an unfinished script once
    // it is flushed.
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    ListItemTest::TearDown();
  }
  // Deletes a list of the same number first, so a test may call this again to replace its data. A
  // failed ASSERT leaves only this helper; the test that called it runs on.
  static void make_list(uint8_t code, uint8_t number, const std::vector<const char*>& values) {
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      // List elements count from 1, the vector from 0.
      const CalcValue v = reg::value_of(reg::parse(values[i]));
      ASSERT_EQ(var_list_store_element(code, number, i + 1, &v), 0);
    }
  }
  // Record fields are 16 bits wide with the low byte first, whatever the byte order of the host.
  static void put(uint8_t* record, int offset, uint16_t value) {
    record[offset] = static_cast<uint8_t>(value), record[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  // Slot s: drawn, type, XList, YList, Frequency.
  void slot(int s, uint16_t type, uint16_t x = 1, uint16_t y = 2, uint16_t freq = 0, uint16_t draw = 1) {
    // Only these five fields are written; the rest of the record keeps what it held. Calling it
    // again with draw 0 is how the ring test takes a graph out.
    uint8_t* c = conds_ + kCondSize * s;
    put(c, kCondDraw, draw), put(c, kCondType, type), put(c, kCondXList, x), put(c, kCondYList, y);
    put(c, kCondFreq, freq);
  }
  const uint8_t* cond(int s) const { return conds_ + kCondSize * s; }
  // Queues the whole sequence before the screen runs. Keys the screen does not read stay in the
  // queue, so a test that may return early has to flush them.
  static void keys(std::initializer_list<uint32_t> codes) {
    for (uint32_t k : codes) push(k);
  }
  // Used in place of keys() when a redraw comes between two keys. The hook stays set until
  // TearDown.
  static void script(std::initializer_list<uint32_t> codes) {
    g_script = codes;
    g_script_next = 0;
    key_set_wait_hooks(feed, nullptr);
  }
  // Takes the first 12 of the 24 raw bytes, which hold the number the trace stored in the letter.
  static BcdReal letter(uint8_t token) {
    uint8_t v[24] = {};
    var_get_letter_raw(token, v);
    BcdReal r;
    std::memcpy(r.bytes, v, 12);
    return r;
  }
  // Compares as numbers through the firmware's own relation, not byte by byte.
  static bool equals(const BcdReal& a, const char* b) { return reg::holds(a, reg::kRelEq, reg::parse(b)); }

  GraphScreen screen_{};
  uint8_t conds_[kCondSize * kStatGraphSlotCount];
  uint8_t ex_[kCondExSize * kStatGraphSlotCount];
};

TEST_F(TraceChoice, CursorSitsOnTheMiddlePointAndTheBoxMedian) {
  // With 7 points the middle is element 4, x = 4, column 43. With 8 it is element 5, the upper of
  // the two middle ones, column 53.
  for (auto [n, want] : {std::pair{7, 43}, {8, 53}}) {
    std::vector<const char*> xs = {"1", "2", "3", "4", "5", "6", "7", "8"};
    xs.resize(static_cast<size_t>(n));
    make_list(1, 1, xs);
    make_list(1, 2, xs);
    slot(1, kSgScatter);
    int32_t column = 0, row = 0;
    ASSERT_EQ(sgraph_graph_cursor_point(cond(1), &screen_, 1, &column, &row), 0);
    EXPECT_EQ(column, want) << n << " points";
    // X and Y share the same values, so the cursor lies as many rows above 189 as columns right of
    // 3: 189 - 40 = 149 for 7 points.
    EXPECT_EQ(row, 189 - (want - 3)) << n << " points";
  }
  // MedBox: element 3 of STAT(10s); with outliers element 4; row 15 s.
  make_list(kStat, 20, {"1", "2", "3", "4", "5"});
  slot(2, kSgMedBox);
  int32_t column = 0, row = 0;
  ASSERT_EQ(sgraph_graph_cursor_point(cond(2), &screen_, 2, &column, &row), 0);
  // Element 3 is 3, so the column is 3 + 30. The row depends on the slot and not on the data: 15 x
  // 2 = 30.
  EXPECT_EQ(column, 33);
  EXPECT_EQ(row, 30);
  make_list(kStat, 30, {"1", "1.5", "2", "2.5", "3", "3.5", "30"});
  slot(3, kSgMedBoxOutliers);
  ASSERT_EQ(sgraph_graph_cursor_point(cond(3), &screen_, 3, &column, &row), 0);
  // Element 4 is 2.5, so the column is 3 + 25 = 28; in slot 3 the row is 15 x 3 = 45.
  EXPECT_EQ(column, 28);
  EXPECT_EQ(row, 45);
  // No data: the error code and no pixel.
  var_list_delete(kStat, 20);
  EXPECT_NE(sgraph_graph_cursor_point(cond(2), &screen_, 2, &column, &row), 0);
  // Both still held 28 and 45 from the call before, so the -1 shows that a failing call overwrites
  // its outputs.
  EXPECT_EQ(column, -1);
  EXPECT_EQ(row, -1);
}

TEST_F(TraceChoice, NearestElementKeepsTheEarlierOnATie) {
  make_list(1, 3, {"4", "6", "9"});
  make_list(1, 4, {"21", "22", "23"});
  // The same points stand in the data lists and in the slot's statistics lists, so the answer does
  // not depend on which pair is read.
  make_list(kStat, 25, {"4", "6", "9"});
  make_list(kStat, 26, {"21", "22", "23"});
  slot(2, kSgScatter, 3, 4);
  // 5 is 1 away from both 4 and 6, and the earlier element wins. 8 is 2 away from 6 but 1 from 9,
  // so it gives element 3. Values beyond either end give the end element.
  for (auto [x, want] : {std::pair{"5", 1u}, {"6", 2u}, {"8", 3u}, {"100", 3u}, {"-3", 1u}}) {
    uint32_t best = 0;
    ASSERT_EQ(sgraph_trace_nearest_point(2, cond(2), ex_, 1, reg::parse(x), &best), 0);
    EXPECT_EQ(best, want) << "x = " << x;
  }
}

TEST_F(TraceChoice, BoxWithOutliersWalksLowOutliersBoxAndHighOutliers) {
  // min 1 (an outlier below), whiskers 10..14, max 40 with 30 between.
  make_list(kStat, 10, {"1", "10", "11", "12", "13", "14", "40"});
  make_list(kStat, 11, {"2"});
  make_list(kStat, 12, {"30"});
  slot(1, kSgMedBoxOutliers);
  const uint32_t count = sgraph_trace_count(1, cond(1), ex_, 1);
  // Seven values in list 10 plus one outlier in each of lists 11 and 12. The minimum comes before
  // the low outliers and the maximum after the high ones, which keeps the walk ascending.
  ASSERT_EQ(count, 9u);
  const char* want[] = {"1", "2", "10", "11", "12", "13", "14", "30", "40"};
  // Points 3 to 7, the whiskers and the box between them, are named 1 to 5; outliers at both ends
  // get 0.
  const int names[] = {0, 0, 1, 2, 3, 4, 5, 0, 0};
  for (uint32_t n = 1; n <= count; ++n) {
    SgraphTracePoint p{};
    ASSERT_EQ(sgraph_trace_point(1, cond(1), ex_, 1, &screen_, n, &p), 0) << n;
    EXPECT_TRUE(equals(p.x, want[n - 1])) << n;
    EXPECT_EQ(sgraph_trace_box_point_name(1, kSgMedBoxOutliers, n), names[n - 1]) << n;
  }
}

TEST_F(TraceChoice, PieRowsWrapAndKeepNineVisible) {
  struct Case {
    uint32_t row, first, count;
    bool up;
    uint32_t want_row, want_first;
  };
  // Nine rows are visible, so the last visible one is first + 8. Going down from row 9 to 10 needs
  // first = 2, and wrapping up to row 12 needs first = 4.
  const Case cases[] = {
      {1, 1, 12, true, 12, 4},   // UP on row 1: the last row, first = count - 8
      {1, 1, 5, true, 5, 1},     // fewer than nine rows: first stays 1
      {12, 4, 12, false, 1, 1},  // DOWN on the last row: row 1
      {9, 1, 12, false, 10, 2},  // the first row follows the selection down
      {4, 4, 12, true, 3, 3},    // and up
      {5, 3, 12, true, 4, 3},    // inside the nine: unchanged
  };
  for (const Case& c : cases) {
    uint32_t row = c.row, first = c.first;
    // Row and first are both changed in place and have to be passed together.
    sgraph_trace_pie_move(&row, &first, c.count, c.up);
    EXPECT_EQ(row, c.want_row) << c.row << (c.up ? " up" : " down");
    EXPECT_EQ(first, c.want_first) << c.row << (c.up ? " up" : " down");
  }
}

TEST_F(TraceChoice, ColourItemsByType) {
  struct Case {
    uint16_t type;
    int slot, series;
    SgraphTraceColourItems want;
  };
  constexpr int n = kNoColourItem;
  // Items run in groups of three, one for each of slots 1 to 3: slot 3 of the NP plot gets 8, the
  // last of its group. The further items of one graph follow in steps of 3, as 15, 18, 21 and 24
  // for Hist. MedBox has none, and only Bar is tried with a series other than 0.
  const Case cases[] = {
      {kSgScatter, 1, 0, {0, n, n, n, n}}, {kSgXyLine, 2, 0, {4, 1, n, n, n}},   {kSgNpPlot, 3, 0, {8, n, n, n, n}},
      {kSgBroken, 1, 0, {9, n, n, n, n}},  {kSgHist, 1, 0, {15, n, 18, 21, 24}}, {kSgPie, 2, 0, {64, n, 67, n, n}},
      {kSgBar, 1, 3, {51, n, 54, 57, 60}}, {kSgMedBox, 1, 0, {n, n, n, n, n}},
  };
  for (const Case& c : cases) {
    const SgraphTraceColourItems got = sgraph_trace_colour_items(c.type, c.slot, c.series);
    EXPECT_EQ(got.area, c.want.area) << c.type;
    EXPECT_EQ(got.also, c.want.also) << c.type;
    EXPECT_EQ(got.paint, c.want.paint) << c.type;
    EXPECT_EQ(got.border, c.want.border) << c.type;
    EXPECT_EQ(got.clear, c.want.clear) << c.type;
  }
}

TEST_F(TraceChoice, HistColourLinkWritesTheElementsOfTheBarsClass) {
  make_list(1, 1, {"1", "1.5", "2", "2.9", "3", "4"});
  // The data list was made under code 1, but its colours are reached with code 0. The statistics
  // lists use 255 for both.
  ASSERT_EQ(var_list_companion_create(0, 1, 6), 0);
  make_list(kStat, 10, {"1", "2", "3", "4"});
  make_list(kStat, 11, {"2", "2", "1", "1"});
  ASSERT_EQ(var_list_companion_create(kStat, 10, 4), 0);
  // Both values are 1: the classes begin at 1 and are 1 wide, matching the class starts in list
  // 10.
  ASSERT_EQ(var_gcnd_validate(reg::parse("1").bytes, reg::parse("1").bytes, 0), 0);
  slot(1, kSgHist, 1, 0, 0);
  uint8_t* ex = ex_ + kCondExSize;
  ex[16] = 0x11;  // Color Link on, mode 1
  ASSERT_EQ(sgraph_trace_link_write(1, cond(1), ex, 1, 2, 5), 0);
  std::vector<int> got;
  for (uint32_t i = 1; i <= 6; ++i) {
    uint8_t c = 0;
    ASSERT_EQ(var_list_companion_get(0, 1, i, &c), 0);
    got.push_back(c);
  }
  // Class 2 is [2, 3): the elements 2 and 2.9.
  EXPECT_EQ(got, (std::vector<int>{0, 0, 5, 5, 0, 0}));
  uint8_t bar = 0;
  // The bar has a colour entry of its own beside those of the data elements, and the write has to
  // change both so that they agree.
  ASSERT_EQ(var_list_companion_get(kStat, 10, 2, &bar), 0);
  EXPECT_EQ(bar, 5);
  SgraphLinkColour shown{};
  ASSERT_EQ(sgraph_trace_link_colour(1, cond(1), ex, 1, 2, &shown), 0);
  EXPECT_EQ(shown.colour, 5);
  // Bar 5 at x 5: its class [5, 6) holds no element, nothing is written.
  make_list(kStat, 10, {"1", "2", "3", "4", "5"});
  // An empty class is not an error: the call still returns 0. Colour 6 appears nowhere else, so
  // finding none of it proves that no element was written.
  ASSERT_EQ(sgraph_trace_link_write(1, cond(1), ex, 1, 5, 6), 0);
  for (uint32_t i = 1; i <= 6; ++i) {
    uint8_t c = 0;
    ASSERT_EQ(var_list_companion_get(0, 1, i, &c), 0);
    EXPECT_NE(c, 6) << i;
  }
}

TEST_F(TraceChoice, RegressionRingPassesTheGraphFunctionsBetweenThreeAndZero) {
  slot(0, 9), slot(3, 11), slot(4, 9);
  slot(1, 1, 1, 2, 0, 0);
  // The last argument is 1 for forward and 0 for backward. Forward from 3 comes slot 4, then 0;
  // from 0 the undrawn slots 1 and 2 are skipped to reach 3.
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 3, 1), 4);
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 4, 1), 0);
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 0, 0), 4);
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 0, 1), 3);
  // Without slot 4 the ring closes over 0-3.
  slot(4, 9, 0, 0, 0, 0);
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 3, 1), 0);
  // Nothing else drawn: the current slot; a current slot not drawn: -1.
  slot(3, 11, 1, 2, 0, 0);
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 0, 1), 0);
  // The starting slot need not be drawn itself: from slot 2 the search goes round to 0, the only
  // one left.
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 2, 1), 0);
  slot(0, 9, 1, 2, 0, 0);
  EXPECT_EQ(sgraph_next_regression_slot(conds_, 2, 1), -1);
}

TEST_F(TraceChoice, KeysThatStartAValueInput) {
  // Covers both ends of the digits (48 to 57) and of the capital letters (65 to 90); the list
  // below has 47 and 58 just outside the digits, and the small letter 97.
  for (uint32_t k : {48u, 57u, 65u, 90u, 32592u, 15u, 40u, 46u, 135u, 208u, 205u})
    EXPECT_EQ(sgraph_key_starts_input(k), 1) << k;
  for (uint32_t k : {0u, 47u, 58u, 97u, 136u, 209u, 30004u, 30021u}) EXPECT_EQ(sgraph_key_starts_input(k), 0) << k;
}

TEST_F(TraceChoice, LowerBoundHalvesThenScansAndPutsErrorsFirst) {
  auto values = [](std::initializer_list<const char*> texts) {
    std::vector<BcdReal> v;
    for (const char* t : texts) v.push_back(std::string(t) == "E" ? reg::error(3) : reg::parse(t));
    return v;
  };
  const std::vector<BcdReal> small = values({"1", "3", "3", "5"});
  std::vector<uint32_t> order;
  ASSERT_EQ(sgraph_sort_ascending(small, &order), 0);
  // The result is a position in order, not an index into the values: the first whose value is not
  // less than the one sought. 3 gives the first of the two equal entries, 4 gives 3, and 6 gives
  // 4, one past the inclusive last position.
  EXPECT_EQ(sgraph_lower_bound(small, order, 0, 3, reg::parse("3")), 1u);
  EXPECT_EQ(sgraph_lower_bound(small, order, 0, 3, reg::parse("4")), 3u);
  EXPECT_EQ(sgraph_lower_bound(small, order, 0, 3, reg::parse("0")), 0u);
  EXPECT_EQ(sgraph_lower_bound(small, order, 0, 3, reg::parse("6")), 4u);
  // Twelve unsorted values, an error among them: halving, then the scan.
  const std::vector<BcdReal> many = values({"9", "2", "E", "7", "7", "1", "12", "4", "7", "3", "10", "5"});
  ASSERT_EQ(sgraph_sort_ascending(many, &order), 0);
  EXPECT_EQ(order[0], 2u) << "the error value sorts first";
  // Sorted, the error is at position 0, then 1, 2, 3, 4 and 5 at 1 to 5, the three 7s at 6 to 8,
  // and 9, 10 and 12 at 9 to 11. So 7 gives 6, 8 gives 9 and 13 gives 12. Even -5 gives 1, because
  // the error counts as lower than any number.
  for (auto [v, want] : {std::pair{"7", 6u}, {"8", 9u}, {"1", 1u}, {"13", 12u}, {"-5", 1u}}) {
    EXPECT_EQ(sgraph_lower_bound(many, order, 0, 11, reg::parse(v)), want) << v;
    // The plain scan has to give the same position as the halving search for every value.
    EXPECT_EQ(sgraph_lower_bound_scan(many, order, 0, 11, reg::parse(v)), want) << v;
  }
}

TEST_F(TraceChoice, CommonColoursOfColourItems) {
  ASSERT_EQ(var_dclist_create(5, 3), 0);
  for (uint32_t i = 1; i <= 3; ++i) ASSERT_EQ(var_dclist_set(5, i, 4), 0);
  uint8_t colour = 0;
  EXPECT_EQ(sgraph_dclist_common_colour(5, 3, &colour), 1);
  EXPECT_EQ(colour, 4);
  ASSERT_EQ(var_dclist_set(5, 3, 2), 0);
  EXPECT_EQ(sgraph_dclist_common_colour(5, 3, &colour), 0);
  EXPECT_EQ(sgraph_dclist_common_colour(5, 4, &colour), 0) << "an entry that cannot be read";
  int differ = 0;
  // Code 252 reads the same colour item that var_dclist_set filled, here entry 1 only.
  sgraph_list_common_nibble(252, 5, 1, &colour, &differ);
  EXPECT_EQ(differ, 0) << "a single entry never differs";
  EXPECT_EQ(colour, 4);
  sgraph_list_common_nibble(252, 5, 3, &colour, &differ);
  EXPECT_EQ(differ, 1);
  // When entries differ the colour is set to 0, not left at the first entry's 4.
  EXPECT_EQ(colour, 0);
  // A missing item ends the reading: no difference.
  colour = 9;
  sgraph_list_common_nibble(252, 6, 3, &colour, &differ);
  EXPECT_EQ(differ, 0);
  // The colour is left as it was while differ is set back to 0, so a caller has to give colour a
  // starting value.
  EXPECT_EQ(colour, 9);
}

TEST_F(TraceChoice, ModelValueFromTheSlotsCoefficients) {
  make_list(kStat, 10, {"2", "1"});
  slot(1, 9);
  BcdReal y{};
  const BcdReal x = reg::parse("3");
  ASSERT_EQ(sgraph_model_value(1, cond(1), &x, &y), 0);
  // Type 9 with the coefficients 2 and 1 at x = 3: 2 x 3 + 1 = 7.
  EXPECT_TRUE(equals(y, "7"));
  slot(1, 11);  // three coefficients: the third cannot be read
  EXPECT_EQ(sgraph_model_value(1, cond(1), &x, &y), 4);
}

TEST_F(TraceChoice, ChoiceSkipsUndrawnSlotsBothWays) {
  slot(1, kSgScatter), slot(3, kSgScatter);
  // The chooser needs readable points to place its cursor on a graph; both slots use these default
  // lists 1 and 2.
  make_list(1, 1, {"1", "2", "3"});
  make_list(1, 2, {"1", "2", "3"});
  struct Case {
    int start;
    std::initializer_list<uint32_t> keys;
    int want_slot, want_answer;
  };
  // From 3, UP goes to 1 and a second UP wraps to 3 again. LEFT moves nothing. EXIT answers -2 and
  // QUIT -1, yet the slot keeps the move made before QUIT.
  const Case cases[] = {
      {1, {KEY_DOWN, KEY_EXE}, 3, 0},       {3, {KEY_DOWN, KEY_EXE}, 1, 0},   {1, {KEY_UP, KEY_EXE}, 3, 0},
      {3, {KEY_UP, KEY_UP, KEY_EXE}, 3, 0}, {1, {KEY_LEFT, KEY_EXIT}, 1, -2}, {1, {KEY_DOWN, KEY_QUIT}, 3, -1},
  };
  for (const Case& c : cases) {
    keys(c.keys);
    int s = c.start;
    EXPECT_EQ(sgraph_choose_graph(&screen_, conds_, &s), c.want_answer) << c.start;
    EXPECT_EQ(s, c.want_slot) << c.start;
  }
}

TEST_F(TraceChoice, BarSeriesChoiceSkipsAMissingSeries) {
  make_list(1, 1, {"1", "2"});
  make_list(1, 3, {"3", "4"});
  uint8_t* ex = ex_ + kCondExSize;
  // Series 2 stays 0 from the cleared record and is the missing one that has to be passed over.
  put(ex, kCondExBarData1, 1), put(ex, kCondExBarData3, 3);
  // The direction byte decides which keys move the choice: UP and DOWN for 0, LEFT and RIGHT for
  // 1.
  for (auto [direction, back, forth] : {std::tuple{0, KEY_UP, KEY_DOWN}, {1, KEY_LEFT, KEY_RIGHT}}) {
    ex[kCondExBarDirection] = static_cast<uint8_t>(direction);
    // Carried from call to call: forward to 3, forward again wraps to 1, and back from 1 wraps to
    // 3.
    int series = 1;
    keys({forth, KEY_EXE});
    EXPECT_EQ(sgraph_choose_graph_all(&screen_, nullptr, ex, &series), 0);
    EXPECT_EQ(series, 3) << direction;
    keys({forth, KEY_EXE});
    EXPECT_EQ(sgraph_choose_graph_all(&screen_, nullptr, ex, &series), 0);
    EXPECT_EQ(series, 1) << direction;
    keys({back, KEY_EXE});
    EXPECT_EQ(sgraph_choose_graph_all(&screen_, nullptr, ex, &series), 0);
    EXPECT_EQ(series, 3) << direction;
  }
}

TEST_F(TraceChoice, ExeEndsTheTraceOnlyFromAProgram) {
  make_list(1, 1, {"1", "2", "3"});
  make_list(1, 2, {"4", "5", "6"});
  slot(1, kSgScatter);
  ASSERT_EQ(sgraph_prepare_points(1, cond(1), ex_), 0);
  struct Case {
    const char* folder;
    int want;
  };
  // The folder name is compared without regard to case but over its full length, so @Prog ends the
  // trace with -12 while @PROGX does not. Where EXE is passed over, the EXIT behind it gives -21.
  for (const Case& c : {Case{"@STAT", -21}, {"@ROVUV", -12}, {"@rovuv", -12}, {"@Prog", -12}, {"@PROGX", -21}}) {
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", c.folder);
    keys({KEY_RIGHT, KEY_EXE, KEY_EXIT});
    EXPECT_EQ(sgraph_trace(&screen_, conds_, ex_), c.want) << c.folder;
    // When EXE has ended the trace, EXIT is still queued and would end the next case at once.
    key_flush();
  }
  // RIGHT moved from point 1 to point 2, whose values are 2 and 5.
  EXPECT_TRUE(equals(letter('X'), "2"));
  EXPECT_TRUE(equals(letter('Y'), "5"));
}

TEST_F(TraceChoice, CoordinatesOffStoresNoLetters) {
  make_list(1, 1, {"1", "2", "3"});
  make_list(1, 2, {"4", "5", "6"});
  slot(1, kSgScatter);
  ASSERT_EQ(sgraph_prepare_points(1, cond(1), ex_), 0);
  // A 1 in this byte turns the coordinates off. It is set back after the call, and the checks are
  // EXPECT so that a failure cannot skip that.
  g_setup_record[27] = 1;
  keys({KEY_RIGHT, KEY_EXIT});
  EXPECT_EQ(sgraph_trace(&screen_, conds_, ex_), -21);
  g_setup_record[27] = 0;
  // With coordinates on, the same RIGHT would have left 2 and 5 here.
  EXPECT_TRUE(equals(letter('X'), "0"));
  EXPECT_TRUE(equals(letter('Y'), "0"));
}

TEST_F(TraceChoice, FormatWritesOnlyTheTracedPointsColourItem) {
  make_list(1, 1, {"1", "2", "3", "4", "5", "6", "7"});
  make_list(1, 2, {"11", "12", "13", "14", "15", "16", "17"});
  slot(1, kSgScatter);
  ASSERT_EQ(sgraph_prepare_points(1, cond(1), ex_), 0);
  // Item 0 is the scatter item of slot 1, as in the colour item table above, with one entry for
  // each of the 7 points.
  ASSERT_EQ(var_dclist_create(0, 7), 0);
  for (uint32_t i = 1; i <= 7; ++i) ASSERT_EQ(var_dclist_set(0, i, 1), 0);
  const std::vector<uint8_t> records(ex_, ex_ + sizeof ex_);
  auto entries = [] {
    std::vector<int> got;
    for (uint32_t i = 1; i <= 7; ++i) {
      uint8_t c = 0;
      EXPECT_EQ(var_dclist_get(0, i, &c), 0);
      got.push_back(c);
    }
    return got;
  };
  // Point 2, FORMAT, the chooser moved on from the present colour, EXE.
  script({KEY_RIGHT, 30101, KEY_RIGHT, KEY_EXE, KEY_EXIT});
  EXPECT_EQ(sgraph_trace(&screen_, conds_, ex_), -21);
  std::vector<int> got = entries();
  // Only a change is required, not a certain colour, so the test does not depend on the order of
  // the chooser. The entry is then put back to 1 to compare the other six in one step.
  EXPECT_NE(got[1], 1);
  got[1] = 1;
  EXPECT_EQ(got, std::vector<int>(7, 1)) << "entries 1 and 3-7 unchanged";
  EXPECT_EQ(std::vector<uint8_t>(ex_, ex_ + sizeof ex_), records) << "the graph records unchanged";
  // A cancelled choice changes nothing.
  const std::vector<int> before = entries();
  // The first EXIT leaves the chooser and the second the trace.
  script({KEY_RIGHT, KEY_RIGHT, 30101, KEY_EXIT, KEY_EXIT});
  EXPECT_EQ(sgraph_trace(&screen_, conds_, ex_), -21);
  EXPECT_EQ(entries(), before);
}

TEST_F(TraceChoice, LinkedSheetGraphsShareTheColoursOfCommonRows) {
  // Slot 1 takes column A rows 1-5 (list 27), slot 2 rows 3-7 (list 28),
  // both X only; slot 3 lies in column B and keeps its colours.
  make_list(1, 27, {"1", "2", "3", "4", "5"});
  make_list(1, 28, {"3", "4", "5", "6", "7"});
  make_list(1, 29, {"3", "4", "5", "6", "7"});
  for (uint8_t list : {27, 28, 29}) ASSERT_EQ(var_list_companion_create(0, list, 5), 0);
  for (uint32_t i = 1; i <= 5; ++i) ASSERT_EQ(var_list_companion_set(0, 27, i, static_cast<uint8_t>(i)), 0);
  slot(1, kSgHist, 27, 0), slot(2, kSgHist, 28, 0), slot(3, kSgHist, 29, 0);
  uint8_t sheet[32 * 5] = {};
  // Each 32-byte sheet record holds first column, first row, last column and last row at offsets
  // 4, 6, 8 and 10.
  auto range = [&](int s, int column, int first, int last) {
    put(sheet + 32 * s, 4, static_cast<uint16_t>(column)), put(sheet + 32 * s, 6, static_cast<uint16_t>(first));
    put(sheet + 32 * s, 8, static_cast<uint16_t>(column)), put(sheet + 32 * s, 10, static_cast<uint16_t>(last));
  };
  range(1, 1, 1, 5), range(2, 1, 3, 7), range(3, 2, 3, 7);
  for (int s = 1; s <= 3; ++s) ex_[kCondExSize * s + 16] = 0x21;  // linked, X only
  // Slot 1 is the source; the other linked slots take its colours where their cells coincide.
  ASSERT_EQ(sgraph_sync_sheet_link_colours(1, sheet, conds_, ex_), 0);
  std::vector<int> two, three;
  for (uint32_t i = 1; i <= 5; ++i) {
    uint8_t c = 0;
    ASSERT_EQ(var_list_companion_get(0, 28, i, &c), 0);
    two.push_back(c);
    ASSERT_EQ(var_list_companion_get(0, 29, i, &c), 0);
    three.push_back(c);
  }
  // Rows 3 to 5 are elements 3 to 5 of list 27 but 1 to 3 of list 28, so colours are matched by
  // sheet row and not by element number. Rows 6 and 7 lie outside slot 1 and stay 0.
  EXPECT_EQ(two, (std::vector<int>{3, 4, 5, 0, 0}));
  EXPECT_EQ(three, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(TraceChoice, AskChangeFormatWithoutConditionsDrawsNothing) {
  std::vector<uint8_t> before(g_video_memory, g_video_memory + kVideoMemorySize);
  // The queue is empty and no hook is set, so the answer 2 comes without any key being read.
  EXPECT_EQ(sgraph_ask_change_format(1, 3, 1, 20), 2);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), g_video_memory));
}
}  // namespace
