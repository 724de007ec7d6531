// Counting graphs: the scan of list parts, the tails (substitution lists
// and domains), the 255-graph limit and the start states of X ranges.
#include <cstring>

#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"
#include "tests/graph/graph_fixture.h"

namespace {
// Checks how many graphs a set of function texts stands for. A scan measures the list parts of an
// expression and finds where it stops; the counter then reads the tail behind it, a substitution
// list or a domain, and leaves type bits, counts and state bytes in the function table. The helper
// stores texts as functions from 1 upward, selects them, builds the table and counts, in that
// order, because the counter works from the table. Loops that change functions or windows call
// SetUp again, so each case starts from a newly loaded window.
class CountTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    // The folder name steers the scan: under @GRAPH a colon inside an expression is refused, under
    // @PROG it ends the expression.
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GRAPH");
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  }
  // The count of functions 1.. with these texts, all of the type.
  int count(std::initializer_list<const char*> texts, int* total, uint16_t type = 0x108) {
    // Functions are numbered from 1 and table entries from 0, so the first text is found in
    // entry(0).
    int n = 1;
    for (const char* text : texts) {
      EXPECT_EQ(graph_func_set_text(tokens(text).data(), n), 0);
      EXPECT_EQ(graph_func_set_type(n, type), 0);
      EXPECT_EQ(graph_func_change_flags(n, 1, GFUNC_SEL_GRAPH), 0);
      ++n;
    }
    graph_build_func_table(&screen_, kGraphSelGraph);
    return graph_count_graphs(&screen_, total);
  }
  GraphFuncTableEntry& entry(int k) { return graph_func_table(&screen_)[k]; }
  GraphScreen screen_{};
};

TEST_F(CountTest, ScanFindsListPartsAndStops) {
  // List1 gets four elements, which is why "List1X" counts 4. List2 is not created, and naming it
  // returns 77.
  ASSERT_EQ(var_list_create(0, 1, 4), 0);
  // Lists of equal length run side by side: {1,2} with {3,4} counts 2, not 4. Lengths 2 and 3
  // clash and return 9. Brackets and braces still open at the end of the text are accepted, so
  // "{1,2" counts 2, but "Pol(1" lacks an argument and is refused. A list inside Cash_NPV is an
  // argument of that function and adds nothing to the count, so its three elements do not clash
  // with {1,2}.
  struct Case {
    const char* text;
    int result;
    uint32_t elements;
    int stop_at;  // offset of the text behind the stop; -1 at the end
  } cases[] = {
      {"X{1,2,3}", 0, 3, -1},
      {"X,[A=1]", 0, 0, 2},
      {"{1,2}X+{1,2,3}", 9, 0, 0},
      {"{1,(2,3)}", 2, 0, 0},
      {"{1,2", 0, 2, -1},
      {"X)+1", 0, 0, 2},
      {"(X+(1", 0, 0, -1},
      {"Pol(1", 2, 0, 0},
      {"Pol(1,2)+{1,2}", 0, 2, -1},
      {"Pol(1,2)+{1,2,3}", 9, 0, 0},
      {"NormPD(X,{1,2})", 2, 0, 0},
      {"NormCD({1,2},{3,4},1,0)", 0, 2, -1},
      {"NormCD({1,2},{3,4},1,0)+NormPD(X,1,0)", 0, 2, -1},
      {"Cash_NPV(2,{1,2,3})X+{1,2}", 0, 2, -1},
      {"List1X", 0, 4, -1},
      {"List1[2]X", 0, 0, -1},
      {"List1[2,3]", 2, 0, 0},
      {"List2X", 77, 0, 0},
      {"X\"A\"", 2, 0, 0},
      {"X:X", 2, 0, 0},
      {"Solve(X,1)", 2, 0, 0},
      {"{1,2}X+List1", 9, 0, 0},
  };
  for (const Case& c : cases) {
    const auto text = tokens(c.text);
    const uint8_t* p = text.data();
    uint32_t n = 99;
    EXPECT_EQ(graph_scan_func_expr(&n, &p), c.result) << c.text;
    // After an error neither the count nor the position is compared; the zeros in those rows are
    // filler.
    if (c.result) continue;
    EXPECT_EQ(n, c.elements) << c.text;
    if (c.stop_at < 0)
      EXPECT_EQ(*p, 0) << c.text;
    else
      EXPECT_EQ(p - text.data(), c.stop_at) << c.text;
  }
  // Brackets nest 26 deep at most.
  for (int depth : {26, 27}) {
    // No closing brackets are needed, since the end of the text closes them. Depth 26 passes and
    // depth 27 returns 7.
    const std::string text = std::string(depth, '(') + "X";
    const auto t = tokens(text.c_str());
    const uint8_t* p = t.data();
    uint32_t n = 0;
    EXPECT_EQ(graph_scan_func_expr(&n, &p), depth > 26 ? 7 : 0);
  }
  // Program text ends an expression at ':'.
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@PROG");
  const auto two = tokens("X:X");
  const uint8_t* p = two.data();
  uint32_t n = 0;
  EXPECT_EQ(graph_scan_func_expr(&n, &p), 0);
  // The pointer ends behind the colon, not on it, so the next statement can be read from there.
  EXPECT_EQ(p - two.data(), 2);
}

TEST_F(CountTest, CountsGraphsAndTails) {
  // Either end of a domain may be left blank, as in "X,[,3]" or "X,[1,]". Substituting X itself,
  // joining a list with a domain, or text after the closing bracket returns 2. A total is written
  // on failure too: "X,[A=1,2]]" has already counted its two values when the extra bracket is
  // refused.
  struct Case {
    const char* text;
    int result, total;
  } cases[] = {
      {"X{1,2,3}", 0, 3},   {"AX,[A=1,2,3]", 0, 3}, {"X,[X=1,2]", 2, 1},
      {"X,[1,0]", 76, 1},   {"X,[,3]", 0, 1},       {"X,[1,]", 0, 1},
      {"X,[1,2]3", 2, 1},   {"X,3", 2, 1},          {"X,[A=1,2]]", 2, 2},
      {"X,[A=1,2+]", 2, 1}, {"X{1,2},[1,2]", 2, 1}, {"{1,2}X+{1,2,3}", 9, 1},
      {"Pol(1)", 2, 1},     {"(X+(1", 0, 1},        {"NormCD({1,2},{3,4},1,0)+NormPD(X,1,0)", 0, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    int total = -1;
    EXPECT_EQ(count({c.text}, &total), c.result) << c.text;
    if (total != c.total) ADD_FAILURE() << c.text;
    EXPECT_EQ(total, c.total) << c.text;
  }
}

TEST_F(CountTest, MoreThan255GraphsIsAMemoryError) {
  // Each text has 13 list elements. Nineteen functions make 247 graphs, still within the limit;
  // the twentieth brings the total to 260, which is reported along with the error.
  std::vector<const char*> texts(20, "X{1,2,3,4,5,6,7,8,9,10,11,12,13}");
  int total = 0;
  int n = 1;
  for (const char* t : texts) {
    ASSERT_EQ(graph_func_set_text(tokens(t).data(), n), 0);
    ASSERT_EQ(graph_func_change_flags(n++, 1, GFUNC_SEL_GRAPH), 0);
  }
  graph_build_func_table(&screen_, kGraphSelGraph);
  EXPECT_EQ(graph_count_graphs(&screen_, &total), ERR_MEMORY);
  EXPECT_EQ(total, 260);
  // Entries counted before keep their bits.
  EXPECT_TRUE(entry(0).type & GFT_LIST);
  EXPECT_EQ(entry(0).count, 13u);
}

TEST_F(CountTest, DomainStateBits) {
  // X domains are judged against -6.3 to 6.3 and Y domains against -3.1 to 3.1. [-10,0] reports
  // only that it starts before the window, although its end is inside; [0,10] reports only the
  // start inside. A domain that misses the window, such as [7,10], is marked outside, and equal
  // ends add the point bit.
  struct Case {
    const char* text;
    uint16_t type;
    bool reversed;
    uint8_t bits;
  } cases[] = {
      {"X,[-10,10]", 0x108, false, GDOM_COVERS},
      {"X,[-10,0]", 0x108, false, GDOM_START_BEFORE},
      {"X,[0,1]", 0x108, false, GDOM_START_INSIDE | GDOM_END_INSIDE},
      {"X,[0,10]", 0x108, false, GDOM_START_INSIDE},
      {"X,[7,10]", 0x108, false, GDOM_OUTSIDE},
      {"X,[-9,-7]", 0x108, false, GDOM_OUTSIDE},
      {"X,[1,1]", 0x108, false, GDOM_POINT | GDOM_START_INSIDE | GDOM_END_INSIDE},
      {"X,[,]", 0x108, false, GDOM_COVERS},
      {"Y,[-2,2]", 0x208, false, GDOM_START_INSIDE | GDOM_END_INSIDE},
      {"Y,[-4,2]", 0x208, false, GDOM_START_BEFORE},
      {"X,[0,10]", 0x108, true, GDOM_START_INSIDE},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.reversed) {
      // Xmin 6.3, Xmax -6.3: the visible range is the same stretch.
      const auto lo = real("-6.3"), hi = real("6.3");
      std::memcpy(screen_.plot_window.xmin.bytes, hi.data(), 12);
      std::memcpy(screen_.plot_window.xmax.bytes, lo.data(), 12);
      // The bounds were swapped directly in the record, so the flag that goes with them is set by
      // hand.
      screen_.flags |= GSCR_X_REVERSED;
    }
    int total = 0;
    ASSERT_EQ(count({c.text}, &total, c.type), 0) << c.text;
    EXPECT_TRUE(entry(0).type & GFT_DOMAIN) << c.text;
    // The domain state is the second byte of cell_tail. The shift binds tighter than the mask, so
    // bits 8 to 15 are read; the lowest byte holds the range state tested further down.
    EXPECT_EQ(entry(0).cell_tail >> 8 & 0xFF, c.bits) << c.text;
  }
  // A domain ending before it starts is refused and marked.
  SetUp();
  int total = 0;
  EXPECT_EQ(count({"X,[1,0]"}, &total), 76);
  EXPECT_EQ(entry(0).cell_tail >> 8 & 0xFF, GDOM_REVERSED);
}

TEST_F(CountTest, ParametricDomainNarrowsTheTRange) {
  int total = 0;
  ASSERT_EQ(count({"TPara,T,[1,3]"}, &total, 0x409), 0);
  EXPECT_TRUE(is(screen_.plot_window.tmin_work.bytes, "1"));
  EXPECT_TRUE(is(screen_.plot_window.tmax_work.bytes, "3"));
  // The domain narrows only the working copies. The T range of the window itself stays, so tmin is
  // still 0 after the count.
  EXPECT_TRUE(is(screen_.plot_window.tmin.bytes, "0"));
  // Running down from 6 to 0, the domain's end comes first.
  SetUp();
  screen_.plot_window.tmin = num_real_from_text("6");
  screen_.plot_window.tmax = BcdReal{};
  screen_.plot_window.tpitch = num_real_from_text("-0.1");
  ASSERT_EQ(count({"TPara,T,[1,3]"}, &total, 0x409), 0);
  // The falling pitch is marked in the entry, and the working range is turned to match it: T
  // enters [1,3] at 3 and leaves it at 1.
  EXPECT_EQ(entry(0).cell_tail >> 8 & 0xFF, GDOM_PITCH_NEGATIVE);
  EXPECT_TRUE(is(screen_.plot_window.tmin_work.bytes, "3"));
  EXPECT_TRUE(is(screen_.plot_window.tmax_work.bytes, "1"));
}

TEST_F(CountTest, RangeStartStateByKind) {
  struct Case {
    // In the cases that are not reversed, kind 0x00 shades below the first bound, 0x10 above it,
    // 0x20 between the two and 0x30 outside them. The state is the one at the left edge, -6.3:
    // with bound 1, kind 0x00 is already shading and 0x10 still waits. Bounds 1 and 1.01 are less
    // than one dot (about 0.033) apart, so kind 0x30 treats them like equal bounds and shades
    // everything.
    uint32_t kind;
    const char *b0, *b1;
    bool reversed;
    uint8_t state;
  } cases[] = {
      {0x00, "-9", "0", false, GRANGE_NOTHING},  {0x00, "9", "0", false, GRANGE_ALL},
      {0x00, "1", "0", false, GRANGE_SHADING},   {0x10, "-9", "0", false, GRANGE_ALL},
      {0x10, "9", "0", false, GRANGE_NOTHING},   {0x10, "1", "0", false, GRANGE_WAITING},
      {0x20, "-9", "-8", false, GRANGE_NOTHING}, {0x20, "8", "9", false, GRANGE_NOTHING},
      {0x20, "1", "2", false, GRANGE_WAITING},   {0x20, "-9", "9", false, GRANGE_ALL},
      {0x20, "-9", "2", false, GRANGE_SHADING},  {0x30, "1", "1", false, GRANGE_ALL},
      {0x30, "1", "1.01", false, GRANGE_ALL},    {0x30, "-9", "-8", false, GRANGE_ALL},
      {0x30, "1", "2", false, GRANGE_SHADING},   {0x30, "-9", "2", false, GRANGE_WAITING},
      {0x30, "-9", "9", false, GRANGE_NOTHING},  {0x00, "-9", "0", true, GRANGE_ALL},
      {0x20, "2", "1", true, GRANGE_WAITING},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.reversed) {
      std::swap(screen_.plot_window.xmin, screen_.plot_window.xmax);
      screen_.flags |= GSCR_X_REVERSED;
    }
    // The two bounds lie back to back, 12 bytes each, in a heap block, because the table entry
    // refers to them by handle.
    auto* bounds = static_cast<uint8_t*>(host_heap_alloc(24));
    std::memcpy(bounds, real(c.b0).data(), 12);
    std::memcpy(bounds + 12, real(c.b1).data(), 12);
    // The entry is filled by hand rather than built from text, so that kind and bounds can be
    // chosen freely.
    GraphFuncTableEntry* t = graph_func_table_take(&screen_);
    t[0] = GraphFuncTableEntry{};
    t[0].type = 0x108 | GFT_INTEGRAL | GFT_BUILTIN | c.kind;
    t[0].style = 2;
    t[0].rows = hnd_from_ptr(bounds);
    t[1].style = 0;
    int total = 0;
    ASSERT_EQ(graph_count_graphs(&screen_, &total), 0);
    EXPECT_EQ(t[0].cell_tail & 0xFF, c.state) << c.kind << " " << c.b0 << " " << c.b1;
    // Placing the range once more after the count must leave its state as it was.
    graph_range_place(&screen_, 0);
    EXPECT_EQ(t[0].cell_tail & 0xFF, c.state) << c.kind << " " << c.b0 << " " << c.b1;
  }
}
}  // namespace
