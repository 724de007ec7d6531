// The graph selection's masks, stepping and point search, the trace's
// readouts, band save, window and layer moves, value checks and table
// rows, the slopes of the point store and the Recursion table's columns.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/gsolv/gsolv.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/recur_table/recur_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screens/trace_table.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/trace/pan_window.h"
#include "firmware/graph/trace/trace_readout.h"
#include "firmware/graph/trace/trace_scroll.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "tests/graph/graph_fixture.h"
#include "tests/graph/placed_text_sink.h"

namespace {
// Gives each test a screen with a fresh work block, the initial view window and a sink that
// collects the drawn text with its position. Tests fill the function table through functions(),
// call the trace code and then check records, stored items or the sink's lines.
class TraceTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    app("@GRAPH");
    // TearDown gives neither the work block nor the layers back, so what an earlier test left must
    // be forgotten before a new block is taken.
    graph_work_block_forget();
    graph_layers_forget();
    ASSERT_EQ(graph_work_block_take(), 0);
    ASSERT_EQ(vwin_reset_initial(1), 0);
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
    host_set_sink(&sink_);
  }
  // The sink is a member of the fixture, so the host must drop its pointer before the fixture is
  // destroyed.
  void TearDown() override { host_set_sink(nullptr); }
  // Sets the folder of the running application, on which some of the tested code depends: the band
  // save and the Recursion trace mode both read differently under another folder.
  static void app(const char* folder) { std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", folder); }

  // Graph functions n = 1.. of the texts with their types, in the table.
  void functions(const std::vector<std::pair<const char*, uint16_t>>& list) {
    int n = 1;
    for (const auto& f : list) {
      const std::vector<uint8_t> t = tokens(f.first);
      // A failed ASSERT in this helper ends only the helper; the calling test goes on.
      ASSERT_EQ(graph_func_set_text(t.data(), n), 0) << f.first;
      ASSERT_EQ(graph_func_set_type(n, f.second), 0);
      // Only functions with the graph selection flag enter the table, which is built below with
      // the same flag.
      ASSERT_EQ(graph_func_change_flags(n, 1, GFUNC_SEL_GRAPH), 0);
      ++n;
    }
    // The table is built once all texts, types and flags are set. Function numbers start at 1 and
    // table indexes at 0, so function 1 is entry 0. A test that changes a text later must build
    // the table again.
    graph_build_func_table(&screen_, GFUNC_SEL_GRAPH);
    int count = 0;
    ASSERT_EQ(graph_count_graphs(&screen_, &count), 0);
  }
  GraphFuncTableEntry* table() { return graph_func_table(&screen_); }
  static BcdReal r(const char* text) { return num_real_from_text(text); }
  // An error travels as a real whose first byte is 0xF0 and whose second is the error code; the
  // tests look for errors in the same two bytes.
  static BcdReal error_value(uint8_t code) {
    BcdReal e = {};
    e.bytes[0] = 0xF0, e.bytes[1] = code;
    return e;
  }
  std::string all() const {
    std::string t;
    for (const std::string& l : sink_.lines) t += "[" + l + "] ";
    return t;
  }
  // Compares the whole line, position included, so the right text at the wrong place does not
  // count.
  bool drew(const std::string& line) const {
    for (const std::string& l : sink_.lines)
      if (l == line) return true;
    return false;
  }

  // The same types appear in hex in the case tables: 264 is 0x108, 520 is 0x208, 1033 is 0x409 and
  // 1034 is 0x40A.
  static constexpr uint16_t kY = 264, kX = 520, kParam = 1033, kPolar = 1034;
  GraphScreen screen_ = {};
  PlacedTextSink sink_;
};

TEST_F(TraceTest, CommandMasksDecideEligibility) {
  struct Case {
    uint32_t command, type;
    bool eligible;
  };
  const Case cases[] = {
      {30101, 0x108, true},   {30101, 0x2108, false},  // FORMAT: no list-valued graph
      {30221, 0x208, false},  {30221, 0x409, true},    // Tangent: no X= graph
      {30223, 0x108, true},   {30223, 0x188, false},   // Inverse: no inequality
      {30240, 0x108, true},   {30240, 0x408, false},   // ROOT: Y= only
      {30240, 0x904, false},  {345, 0x108, true},      // not from a table
      {30245, 0x409, true},   {30246, 0x409, false},   // X-CAL refuses parametric
      {30247, 0x8108, false}, {30262, 0x108, true},    // integrals: no substitution list
      {30259, 0x20000, true}, {30259, 0x188, false},   // MODIFY
      {12345, 0x904, true},                            // any other command
  };
  for (const Case& c : cases) {
    GraphFuncTableEntry e = {};
    // All other fields stay zero, so the type and the command alone decide the answer.
    e.type = c.type;
    EXPECT_EQ(gscr_entry_eligible(&e, c.command), c.eligible) << c.command << " " << std::hex << c.type;
  }
  // A Y= graph whose own domain lies wholly outside the window is skipped.
  GraphFuncTableEntry e = {};
  e.type = 0x108 | GFT_DOMAIN;
  // The domain state sits in the second byte of cell_tail, hence the shift by 8. Command 30240
  // accepts a plain 0x108 in the cases above, so the refusal here comes from the domain.
  e.cell_tail = uint32_t{GDOM_OUTSIDE} << 8;
  EXPECT_FALSE(gscr_entry_eligible(&e, 30240));
}

TEST_F(TraceTest, ListGraphsStepByElementInTheirCycleColours) {
  functions({{"{1,2,3}X", kY}, {"X", kY}});
  ASSERT_TRUE(table()[0].type & GFT_LIST);
  ASSERT_EQ(table()[0].count, 3u);
  int index = 0, sub = 1;
  // Each row is the index, the element and the return value after one step. The list's three
  // elements come first, then the single graph, and the step past the last graph returns 1 and
  // lands on entry 0, element 1.
  const int expected[][3] = {{0, 2, 0}, {0, 3, 0}, {1, 1, 0}, {0, 1, 1}};
  for (const auto& step : expected) {
    const int wrapped = gscr_step_graph_once(&screen_, &index, &sub, false);
    EXPECT_EQ(index, step[0]);
    EXPECT_EQ(sub, step[1]);
    EXPECT_EQ(wrapped, step[2]);
  }
  // Stepping back from the very first element wraps to the last graph and returns -1. One more
  // step back enters the list at its last element, 3.
  EXPECT_EQ(gscr_step_graph_once(&screen_, &index, &sub, true), -1);
  EXPECT_EQ(index, 1);
  gscr_step_graph_once(&screen_, &index, &sub, true);
  EXPECT_EQ(sub, 3);
  // Y1 (number 1): the cycle 1, 4, 2 for its elements, each XOR 7.
  const uint8_t highlights[] = {6, 3, 5};
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(gscr_highlight_colour(&table()[0], k), highlights[k - 1]) << k;
  GraphFuncTableEntry plain = {};
  plain.colour = 0;
  // Colour 0 highlights like colour 1: 1 XOR 7 is 6. Colour 4 gives 4 XOR 7 = 3.
  EXPECT_EQ(gscr_highlight_colour(&plain, 1), 6);
  plain.colour = 4;
  EXPECT_EQ(gscr_highlight_colour(&plain, 1), 3);
  // The limit phases of the integral never move.
  index = 0, sub = 1;
  EXPECT_EQ(gscr_step_graph(&screen_, &index, &sub, 30023, 346), 0);
  EXPECT_EQ(index, 0);
}

TEST_F(TraceTest, APointOffTheWindowIsSelectableAnUndefinedGraphIsNot) {
  functions({{"X+100", kY}, {"Sqrt(-1-X^<2>)", kY}, {"X", kY}});
  int32_t column = -1, row = -1;
  // A return of 0 means the graph can be selected and 1 that it cannot. X+100 has values
  // everywhere, though none inside the window, while the root of -1-X^2 has no real value at any
  // X.
  EXPECT_EQ(gscr_find_visible_point(&screen_, &column, &row, 0, 1, 30210), 0);
  EXPECT_EQ(gscr_find_visible_point(&screen_, &column, &row, 1, 1, 30210), 1);
  EXPECT_EQ(gscr_find_visible_point(&screen_, &column, &row, 1, 1, 30259), 0);  // MODIFY takes it
  EXPECT_EQ(gscr_find_visible_point(&screen_, &column, &row, 2, 1, 30210), 0);
  EXPECT_EQ(column, 99);  // the first column where y = x enters the window
}

TEST_F(TraceTest, IntersectionWithOneGraphHasNothingToDo) {
  functions({{"X^<2>", kY}});
  ASSERT_EQ(graph_draw_screen(&screen_), 0);
  ASSERT_EQ(graph_draw_run(&screen_), 0);
  GscrSelection sel;
  // An intersection needs two graphs, so with one the selection ends at once with -6.
  EXPECT_EQ(gscr_select_graph(&screen_, &sel, 30244, 30244, 0), -6);
  // One graph for a single-graph command: taken without blinking.
  EXPECT_EQ(gscr_select_graph(&screen_, &sel, 30240, 30240, 0), 0);
  EXPECT_EQ(sel.index1, 0u);
  EXPECT_EQ(sel.sub1, 1u);
}

TEST_F(TraceTest, DomainLimitsOfOmittedBoundsAreTheExtremeReals) {
  functions({{"X,[,3]", kY}, {"X,[-1,]", kY}, {"X", kY}});
  BcdReal v;
  // The third argument picks the lower (0) or the upper (1) limit. The return is 1 whenever the
  // graph has a domain, even if the bound asked for was left out, and 0 without a domain.
  ASSERT_EQ(graph_domain_limit(0, table(), 0, &v), 1);
  EXPECT_TRUE(is(v.bytes, "-9.99999999999999e99"));
  ASSERT_EQ(graph_domain_limit(0, table(), 1, &v), 1);
  EXPECT_TRUE(is(v.bytes, "3"));
  ASSERT_EQ(graph_domain_limit(1, table(), 0, &v), 1);
  EXPECT_TRUE(is(v.bytes, "-1"));
  ASSERT_EQ(graph_domain_limit(1, table(), 1, &v), 1);
  EXPECT_TRUE(is(v.bytes, "9.99999999999999e99"));
  EXPECT_EQ(graph_domain_limit(2, table(), 0, &v), 0);  // no domain written
}

TEST_F(TraceTest, ReadoutTextsByKind) {
  g_setup_record[SETUP_ANGLE] = 0;  // degrees
  // One point serves all cases: x = 1, y = -1, parameter 2 and r = 3. In the expected texts the
  // minus sign and theta both appear as a question mark.
  BcdReal x = r("1"), y = r("-1"), t = r("2"), rr = r("3");
  struct Case {
    uint8_t kind, derivative;
    uint32_t command, type;
    std::vector<std::string> texts;
  };
  // Kind 6 works from x and y, not from the given r: the point (1, -1) has r = 1.414213562, the
  // root of 2, and the angle -45, shown as 315.
  const Case cases[] = {
      {1, 1, 30210, 0x108, {"192,174 dY/dX=0.5", "0,198 X=1", "192,198 Y=?1"}},
      {1, 1, 30240, 0x108, {"0,174 dY/dX=0.5"}},            // ROOT puts the slope at column 1
      {1, 0, 30210, 0x188, {"0,198 X:1", "192,198 Y:?1"}},  // a strict inequality
      {2, 1, 30210, 0x40A, {"0,174 dr/d?=0.25", "192,174 dY/dX=0.5", "0,198 r=3", "192,198 ?=2"}},
      {3, 1, 30210, 0x409, {"0,198 T=2", "192,198 dY/dX=0.5", "0,174 dX/dT=0.25", "192,174 dY/dT=0.125"}},
      {3, 0, 30210, 0x409, {"0,174 T=2", "0,198 X=1", "192,198 Y=?1"}},
      {4, 1, 30210, 0x108, {"192,174 m=0.5", "0,198 X=1", "192,198 Y=?1"}},
      {5, 1, 30210, 0x40A, {"192,174 m=0.5", "0,198 r=3", "192,198 ?=2"}},
      {6, 0, 30210, 0x108, {"0,198 r=1.414213562", "192,198 ?=315"}},  // a full turn added
      {7, 1, 30210, 0x409, {"192,174 m=0.5", "0,174 T=2", "0,198 X=1"}},
      {8, 0, 30210, 0x904, {"192,198 a=?1", "0,198 n=1"}},
      {10, 0, 30210, 0x904, {"192,198 c=?1"}},
      {12, 0, 30210, 0x904, {"192,198 ?b=?1"}},
  };
  for (const Case& c : cases) {
    GscrTraceRecord rec = {};
    // Three distinct slopes show which field each label reads. slope1 is dY/dX, slope2 is dX/dT or
    // dr/dtheta, and slope3 is dY/dT.
    rec.slope1 = r("0.5"), rec.slope2 = r("0.25"), rec.slope3 = r("0.125");
    rec.kind = c.kind, rec.derivative = c.derivative, rec.command = c.command, rec.type = c.type;
    // The record holds pointers to the point's values but its own copies of the slopes, so the
    // four variables must outlive it.
    rec.x = &x, rec.y = &y, rec.param = &t, rec.r = &rr;
    // Lines from the previous case would otherwise satisfy this one.
    sink_.lines.clear();
    gscr_show_trace_value(&rec, 1);
    for (const std::string& want : c.texts) EXPECT_TRUE(drew(want)) << int(c.kind) << ": " << want << " in " << all();
    if (!c.derivative) {
      for (const std::string& l : sink_.lines) EXPECT_EQ(l.find("dY/dX"), std::string::npos) << int(c.kind);
    }
  }
  // Kind 6 gives the point's own r and theta back afterwards.
  EXPECT_TRUE(is(rr.bytes, "3"));
  EXPECT_TRUE(is(t.bytes, "2"));
  // Kind 14, pair 20: a plain first sequence and a summed second.
  GscrTraceRecord rec = {};
  rec.kind = 14, rec.x = &x, rec.y = &y, rec.param = &t, rec.r = &rr;
  rec.slope1 = r("4");
  const uint32_t k = 20;
  // For kind 14 the first four bytes of slope3 hold the pair's number as an integer, not a real,
  // and slope1 carries n.
  std::memcpy(rec.slope3.bytes, &k, 4);
  sink_.lines.clear();
  gscr_show_trace_value(&rec, 1);
  EXPECT_TRUE(drew("0,198 a=1")) << all();
  EXPECT_TRUE(drew("192,198 ?b=?1"));
  EXPECT_TRUE(drew("0,174 n=4"));
  // An error value reads "ERROR".
  y = error_value(3);
  // Resetting the record also clears the pair number left in slope3.
  rec = {};
  rec.kind = 1, rec.x = &x, rec.y = &y, rec.param = &t, rec.r = &rr;
  sink_.lines.clear();
  gscr_show_trace_value(&rec, 1);
  EXPECT_TRUE(drew("192,198 Y=ERROR"));
}

TEST_F(TraceTest, LineEquationTexts) {
  struct Case {
    BcdReal slope, intercept;
    const char* text;
  };
  // A slope of 1 or -1 shows no digit, a zero intercept is dropped and a zero slope leaves the
  // intercept alone. With an error as the slope the line is vertical and the second value becomes
  // its X. The escape \x87 ends before the X, which is no hex digit.
  const Case cases[] = {
      {r("1"), r("0"), "Y=X"}, {r("-1"), r("2"), "Y=\x87X+2"},   {r("2"), r("-1"), "Y=2X-1"},
      {r("0"), r("4"), "Y=4"}, {error_value(88), r("3"), "X=3"},
  };
  for (const Case& c : cases) {
    char text[kLineEquationSize];
    gscr_line_equation_text(c.slope, c.intercept, text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(TraceTest, PackedBandKeepsTheEightPrimaryColours) {
  // Gives neighbouring pixels different values, cut to 16 bits, so a shifted or partial restore
  // shows. The band is the 24 rows from 192 to 215.
  auto fill = [] {
    for (int row = 192; row < 216; ++row)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, static_cast<uint16_t>(row * 977 + x * 131));
  };
  static uint8_t buffer[kGscrBandBytes];
  fill();
  ASSERT_TRUE(gscr_band_packed());
  gscr_save_area(buffer);
  // Wiping the band between saving and restoring proves that the restore writes it. Two bytes per
  // pixel give the offset of row 192.
  std::memset(g_video_memory + 192 * kScreenWidth * 2, 0, kGscrBandBytes);
  gscr_restore_area(buffer);
  for (int row = 192; row < 216; ++row)
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint16_t was = static_cast<uint16_t>(row * 977 + x * 131);
      // The packed form stores a colour code per pixel, so what comes back is the palette colour
      // of that code and in general not the original value.
      ASSERT_EQ(video_read(x, row), palette_colour(colour_code(was))) << x << "," << row;
    }
  // Picture Plot keeps the pixels as they are.
  app("@PICTPLT");
  fill();
  gscr_save_area(buffer);
  std::memset(g_video_memory + 192 * kScreenWidth * 2, 0, kGscrBandBytes);
  gscr_restore_area(buffer);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(video_read(x, 200), static_cast<uint16_t>(200 * 977 + x * 131));
}

TEST_F(TraceTest, SketchLayersShiftBy24Pixels) {
  static uint8_t layers[2 * kGraphLayerSize];
  // Bytes 12 apart differ by 84 modulo 256, so a row that was not moved cannot pass for a moved
  // one.
  for (uint32_t k = 0; k < sizeof layers; ++k) layers[k] = static_cast<uint8_t>(k * 7 + 1);
  static uint8_t before[sizeof layers];
  std::memcpy(before, layers, sizeof layers);
  gscr_layers_shift(30021, layers);  // RIGHT: the picture moves left
  // A row is 192 bytes with two pixels to the byte, so 24 pixels are 12 bytes. Byte 0 takes old
  // byte 12, byte 179 takes 191, and the 12 freed bytes at the row's end become 0xFF.
  EXPECT_EQ(layers[0], before[12]);
  EXPECT_EQ(layers[179], before[191]);
  for (int k = 180; k < 192; ++k) EXPECT_EQ(layers[k], 0xFF);
  EXPECT_EQ(layers[383 * 192 + 10], before[383 * 192 + 22]);
  // Both directions start from the same picture, so the second check does not depend on the first
  // shift.
  std::memcpy(layers, before, sizeof layers);
  gscr_layers_shift(30020, layers);  // LEFT: the picture moves right
  for (int k = 0; k < 12; ++k) EXPECT_EQ(layers[192 + k], 0xFF);
  EXPECT_EQ(layers[192 + 12], before[192]);
  // The very last byte takes the one 12 before it, which shows that the second layer moves as
  // well.
  EXPECT_EQ(layers[sizeof layers - 1], before[sizeof layers - 13]);
}

TEST_F(TraceTest, DerivativeStep) {
  struct Case {
    const char* value;
    uint8_t mode;
    const char* step;
  };
  // The step follows the size of the value: 1E-8 in plain mode or 1E-3 in iterative mode, times
  // the value's power of ten. For 250 that is 1E-8 x 1E2 = 1E-6, and for -0.05 it is 1E-3 x 1E-2 =
  // 1E-5. Zero takes the bare step.
  const Case cases[] = {{"0", kDerivModePlain, "1E-8"},
                        {"0", kDerivModeIterative, "1E-3"},
                        {"250", kDerivModePlain, "1E-6"},
                        {"-0.05", kDerivModeIterative, "1E-5"},
                        {"1E-95", kDerivModePlain, nullptr}};
  for (const Case& c : cases) {
    const BcdReal v = r(c.value);
    const BcdReal h = gscr_deriv_step(&v, c.mode);
    if (c.step)
      EXPECT_TRUE(is(h.bytes, c.step)) << c.value;
    else
      EXPECT_EQ(h.bytes[1], 3) << "out of range";
  }
  // The second string opens with the integral's token 0x8D, an iterative function; the square has
  // none.
  const std::vector<uint8_t> plain = tokens("X^<2>"), integral = {0x8D, 'X', ',', '0', ',', '1', ')', 0};
  EXPECT_EQ(gscr_expr_has_iterative_func(plain.data()), 0);
  EXPECT_EQ(gscr_expr_has_iterative_func(integral.data()), 1);
}

TEST_F(TraceTest, SlopesOfYAndXGraphs) {
  functions({{"X^<2>", kY}, {"Y^<2>", kX}, {"Sqrt(X)", kY}});
  BcdReal x = r("2"), y = r("4"), t = {}, rr = {};
  GscrTraceRecord rec = {};
  // The record points at these variables, so the later assignments to x and y reach it without
  // setting it up again.
  rec.x = &x, rec.y = &y, rec.param = &t, rec.r = &rr;
  EXPECT_EQ(gscr_store_trace_xy(&rec, &screen_, 0, 1), 0);
  // The slope of X^2 at 2 is 2 x 2 = 4.
  EXPECT_TRUE(is(rec.slope1.bytes, "4"));
  // X = Y^2 at y = 2: dY/dX = 1/(2y).
  x = r("4"), y = r("2");
  EXPECT_EQ(gscr_store_trace_xy(&rec, &screen_, 1, 1), 0);
  // At y = 2 the slope is 1 / (2 x 2) = 0.25.
  EXPECT_TRUE(is(rec.slope1.bytes, "0.25")) << std::hex << int(rec.slope1.bytes[0]);
  // Undefined at the point: Y stays, the slope holds the error.
  uint8_t before[24];
  // The letter is compared in its raw 24 bytes, so any change to it would show. The store still
  // returns 0 for the undefined point, and the error code 17 of y ends up in slope1.
  var_get_letter_raw('Y', before);
  x = r("-1"), y = error_value(17);
  EXPECT_EQ(gscr_store_trace_xy(&rec, &screen_, 2, 1), 0);
  EXPECT_EQ(rec.slope1.bytes[0], 0xF0);
  EXPECT_EQ(rec.slope1.bytes[1], 17);
  uint8_t after[24];
  var_get_letter_raw('Y', after);
  EXPECT_EQ(std::memcmp(before, after, 24), 0);
}

TEST_F(TraceTest, ParametricAndPolarVerticalSlopesGiveTheMarker) {
  functions({{"1", kParam}, {"2", kPolar}});
  // X(T) = 1, Y(T) = 1: the pair's second part is the same text here.
  const std::vector<uint8_t> pair = {'1', 0xF6, 'T', 0};
  ASSERT_EQ(graph_func_set_text(pair.data(), 1), 0);
  // The text was changed after functions() had built the table, so the table must be built again.
  graph_build_func_table(&screen_, GFUNC_SEL_GRAPH);
  BcdReal x = r("1"), y = r("0.5"), t = r("0.5"), rr = {};
  GscrTraceRecord rec = {};
  rec.x = &x, rec.y = &y, rec.param = &t, rec.r = &rr;
  EXPECT_EQ(gscr_store_trace_param(&screen_, &rec, 0, 1), 0);
  EXPECT_EQ(rec.slope1.bytes[0], 0xF0);
  // dX/dT is 0 (slope2) and dY/dT is 1 (slope3). The quotient does not exist, so slope1 holds an
  // error value with the vertical marker as its code.
  EXPECT_EQ(rec.slope1.bytes[1], kGscrVerticalSlope);
  EXPECT_TRUE(is(rec.slope3.bytes, "1"));
  EXPECT_TRUE(is(rec.slope2.bytes, "0"));
  // r = 2 at theta = 0 (radians): X = 2cos, even in theta, so dX is 0.
  screen_.arrangement = static_cast<uint8_t>((screen_.arrangement & ~3) | 1);
  x = r("2"), y = r("0"), t = r("0"), rr = r("2");
  EXPECT_EQ(gscr_store_trace_polar(&screen_, &rec, 1, 1), 0);
  EXPECT_EQ(rec.slope1.bytes[1], kGscrVerticalSlope);
  // For a polar graph slope2 is dr/dtheta, and it is 0 because r is constant.
  EXPECT_TRUE(is(rec.slope2.bytes, "0"));
}

TEST_F(TraceTest, SequenceInputFindsItsTableRow) {
  ASSERT_EQ(var_mat_create(1, 3, 2, 1), 0);
  // Column 1 holds the n values 1, 2 and 5. The gap lets the test tell an n missing from the table
  // from one outside its ends.
  for (uint32_t row = 1; row <= 3; ++row) {
    CalcValue v = {};
    const BcdReal n = r(row == 1 ? "1" : row == 2 ? "2" : "5");
    std::memcpy(v.b, n.bytes, 12);
    ASSERT_EQ(var_mat_store_element(1, row, 1, &v, 1), 0);
  }
  screen_.table_matrix = 1;
  GraphFuncTableEntry* t = graph_func_table_take(&screen_);
  ASSERT_NE(t, nullptr);
  // The entry is filled by hand instead of through functions(): type 2308 is 0x904, a sequence,
  // with three rows.
  t[0] = {};
  t[0].type = 2308, t[0].style = 2, t[0].rows = 3;
  struct Case {
    const char* n;
    int code;
    int row;
  };
  // A fraction gives 64, and a whole number not found in column 1 gives 16, both for -1 and for 3
  // in the gap. On success the output is the row, not n: 5 stands in row 3.
  const Case cases[] = {{"2.5", 64, 0}, {"-1", 16, 0}, {"3", 16, 0}, {"5", 0, 3}, {"1", 0, 1}};
  for (const Case& c : cases) {
    const BcdReal v = r(c.n);
    BcdReal out = {};
    EXPECT_EQ(gscr_trace_input_check(&screen_, 0, 30210, &v, &out), c.code) << c.n;
    if (c.code == 0) {
      // A real below 10 has its whole part in byte 1, so that byte is the row number here.
      EXPECT_EQ(out.bytes[1], c.row) << c.n;
    }
  }
}

TEST_F(TraceTest, TheTableTraceStopsAt999Rows) {
  // One row short of the limit, so the first call still adds a row and the second meets the full
  // table.
  ASSERT_EQ(var_mat_create(2, 998, 1, 1), 0);
  screen_.table_matrix = 2;
  uint32_t rows = 0, columns = 0;
  const BcdReal x = r("2");
  EXPECT_EQ(gscr_trace_add_table_row(&screen_, &x), 0);
  var_mat_dims(2, &rows, &columns, 1);
  EXPECT_EQ(rows, 999u);
  CalcValue added = {};
  ASSERT_EQ(var_mat_get(2, &added, 999, 1, 1), 0);
  EXPECT_EQ(std::memcmp(added.b, x.bytes, 12), 0);
  // The view starts at row 996 and its entry 3 is 4: the fourth row from there is the new row 999.
  EXPECT_EQ(screen_.table_view[0], 996u);
  EXPECT_EQ(screen_.table_view[3], 4u);
  // A full table is no error: the call returns 0 and the row count stays.
  EXPECT_EQ(gscr_trace_add_table_row(&screen_, &x), 0);
  var_mat_dims(2, &rows, &columns, 1);
  EXPECT_EQ(rows, 999u);
}

TEST_F(TraceTest, PanSnapsBoundsTo13Digits) {
  // Seven moves are added up so that rounding left over from a single move would show in the
  // bounds.
  for (int k = 0; k < 7; ++k) ASSERT_EQ(graph_pan_window_x(30021), 0);
  uint8_t w[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  EXPECT_TRUE(is(w, "-0.7"));  // -6.3 + 7 x 0.8
  // The right bound moves by the same amount: 6.3 + 5.6 = 11.9.
  EXPECT_TRUE(is(w + 12, "11.9"));
}

TEST_F(TraceTest, RecursionTableColumns) {
  struct Case {
    int k;
    uint32_t flags;
    int first, second;
  };
  // The two results are the columns of a cell's first and second value, equal when it has only
  // one. With flag 1, k = 2 gives columns 2 and 3 and k = 4 the same two in reverse; flag 0x10
  // moves k = 10 from column 2 to 3.
  const Case cases[] = {{1, 0, 2, 2}, {5, 0, 3, 3}, {10, 0, 2, 2},    {10, 0x10, 3, 3}, {2, 1, 2, 3},
                        {4, 1, 3, 2}, {7, 4, 2, 2}, {5, 0x100, 4, 4}, {20, 0x10, 3, 5}};
  for (const Case& c : cases) {
    int first = 0, second = 0;
    gscr_cell_position(c.k, c.flags, &first, &second);
    EXPECT_EQ(first, c.first) << c.k << " " << c.flags;
    EXPECT_EQ(second, c.second) << c.k << " " << c.flags;
  }
  app("@RECUR");
  EXPECT_EQ(gscr_recur_trace_mode(), 1);
  app("@GRAPH");
  EXPECT_EQ(gscr_recur_trace_mode(), 0);
  GraphFuncTableEntry block[4] = {};
  // A nonzero style is planted so that the zero below must have been written by the call.
  block[0].style = 9;
  gscr_recur_func_table(&screen_, block, 32);
  EXPECT_EQ(block[0].style, 0);  // nothing selected: an empty table
}
TEST_F(TraceTest, IntegralBetweenLimits) {
  const std::vector<uint8_t> square = tokens("X^<2>");
  const BcdReal zero = r("0"), one = r("1"), three = r("3");
  CalcValue v = {};
  // All bits are set beforehand, so the value afterwards shows which ones the integral keeps.
  g_setup_record[74] = 0xFF;
  // The upper limit is passed before the lower one: X^2 from 0 to 3 gives +9, and the reverse
  // order would give -9.
  EXPECT_EQ(gsolv_integral(square.data(), &v, &screen_, &three, &zero, 0, 0, nullptr), 0);
  EXPECT_TRUE(is(v.b, "9"));
  EXPECT_EQ(g_setup_record[74], 0xA0);  // only bits 5 and 7 kept
  // Equal limits: 0 without an evaluation (a text that cannot be evaluated).
  const std::vector<uint8_t> broken = tokens("X+");
  // The filler makes sure that the 0 is really written and was not there before.
  std::memset(v.b, 0x55, sizeof v.b);
  EXPECT_EQ(gsolv_integral(broken.data(), &v, &screen_, &one, &one, 0, 0, nullptr), 0);
  EXPECT_TRUE(is(v.b, "0"));
  // With different limits the same text fails, which proves that the equal limits above returned
  // before evaluating it.
  EXPECT_NE(gsolv_integral(broken.data(), &v, &screen_, &zero, &one, 0, 0, nullptr), 0);
}

// The limits ROOT and ISECT offer: every crossing inside the window, to
// well below a dot, ascending, a point met twice once; a pole is none.
TEST_F(TraceTest, IntegralLimitPointsAreTheCrossings) {
  using namespace plot_real;
  // The expected zeros of sin X are multiples of pi, so the angle unit must be radians.
  g_setup_record[SETUP_ANGLE] = 1;  // radians
  struct Case {
    std::vector<std::pair<const char*, uint16_t>> functions;
    uint32_t variant;
    std::vector<const char*> points;
  } cases[] = {
      {{{"X^<2>-2", kY}}, KEY_INTEGRAL_ROOT, {"-1.4142135623731", "1.4142135623731"}},
      {{{"sin X", kY}},
       KEY_INTEGRAL_ROOT,
       {"-6.2831853071796", "-3.1415926535898", "0", "3.1415926535898", "6.2831853071796"}},
      {{{"1/X", kY}}, KEY_INTEGRAL_ROOT, {}},
      {{{"X^<2>", kY}, {"X+2", kY}, {"1", kY}}, KEY_INTEGRAL_INTSECT, {"-1", "1", "2"}},
  };
  const BcdReal close = r("1E-11");
  for (const Case& c : cases) {
    functions(c.functions);
    BcdReal points[kGscrIntegralPoints];
    const int n = gscr_integral_limit_points(&screen_, 0, 1, c.variant, points, kGscrIntegralPoints);
    // Stopping on a wrong count also keeps the loop below inside the list of expected points.
    ASSERT_EQ(n, static_cast<int>(c.points.size())) << c.functions[0].first;
    for (int k = 0; k < n; ++k) {
      const BcdReal d = op(points[k], kSub, r(c.points[k]));
      // Testing both d and 0 - d against the bound checks the size of the difference whatever its
      // sign.
      EXPECT_TRUE(holds(d, kLess, close) && holds(op(zero(), kSub, d), kLess, close))
          << c.functions[0].first << " " << c.points[k];
    }
    // functions() sets only as many numbers as its own list has. A graph left from a longer case
    // would stay in the table and add crossings.
    for (int f = 1; f <= static_cast<int>(c.functions.size()); ++f) graph_func_delete(f);
  }
}

// ---- the rows of the add-to-table trace

class TraceTableTest : public TraceTest {
 protected:
  static constexpr uint8_t kMatA = 1;
  // GRAPHTBL of `columns` columns and one row, the screen's table. A
  // function changed after it would discard it; the item made moves the
  // functions' texts, whose handles the trace reloads before each row.
  void table(uint32_t columns) {
    // This one-argument table() hides the base class's table(), which returns the function
    // entries.
    ASSERT_EQ(var_mat_create(kGraphTableMatrix, 1, columns, 1), 0);
    screen_.table_matrix = kGraphTableMatrix;
    gscr_refresh_func_flags(&screen_);
  }
  void derivative(bool on) {
    // Bit 0x80 of arrangement turns the derivative columns on; the angle unit in the low bits is
    // left alone.
    screen_.arrangement = static_cast<uint8_t>(on ? screen_.arrangement | 0x80 : screen_.arrangement & ~0x80);
  }
  // Row 1 of GRAPHTBL against `want`: a decimal, "-" a cell left zero,
  // "E" an error value, "*" any other number.
  void expect_row(const std::vector<const char*>& want) {
    // Columns count from 1. Columns beyond the end of the list are not checked, so a test may give
    // only the ones it cares about.
    for (uint32_t c = 1; c <= want.size(); ++c) {
      CalcValue v = {};
      ASSERT_EQ(var_mat_get(kGraphTableMatrix, &v, 1, c, 1), 0);
      const std::string w = want[c - 1];
      const bool error = v.b[0] == 0xF0;
      if (w == "E")
        EXPECT_TRUE(error) << "column " << c;
      else if (w == "*")
        EXPECT_TRUE(!error && !is(v.b, "0")) << "column " << c;
      else
        EXPECT_TRUE(is(v.b, w == "-" ? "0" : w.c_str())) << "column " << c << " want " << w;
    }
  }
  // Evaluates every table function at the value and writes the results to row 1, so a second call
  // overwrites the first. The return is 0 or the error code.
  int write(const char* value) {
    const BcdReal v = r(value);
    return trace_table_row_write(&screen_, &v, 1);
  }
};

TEST_F(TraceTableTest, YFunctionsFillTheirColumnsWithAndWithoutDerivatives) {
  functions({{"X^<2>", kY}, {"3X", kY}});
  // Five columns are one for x plus two for each function. Without derivatives x and the two
  // values fill columns 1 to 3. With them each value is followed by its slope, so 3X moves from
  // column 3 to 4.
  table(5);
  EXPECT_EQ(write("2"), 0);
  expect_row({"2", "4", "6", "-", "-"});
  derivative(true);
  EXPECT_EQ(write("2"), 0);
  expect_row({"2", "4", "4", "6", "3"});
}

TEST_F(TraceTableTest, ParametricEntriesTakeTwoOrFiveColumns) {
  functions({{"1", kParam}});
  const std::vector<uint8_t> pair = {'T', 0xF6, 'T', 0xA8, '2', 0};  // X = T, Y = T^2
  ASSERT_EQ(graph_func_set_text(pair.data(), 1), 0);
  graph_build_func_table(&screen_, GFUNC_SEL_GRAPH);
  // Six columns are T plus the five a parametric entry takes with derivatives: X, Y and the three
  // slopes. Without them only X and Y are written.
  table(6);
  EXPECT_EQ(write("3"), 0);
  expect_row({"3", "3", "9", "-", "-", "-"});
  derivative(true);
  EXPECT_EQ(write("3"), 0);
  // dX/dT = 1, dY/dT = 6, dY/dX = 6.
  expect_row({"3", "3", "9", "1", "6", "6"});
}

TEST_F(TraceTableTest, PolarEntriesTakeOneOrThreeColumnsAfterTheirIndex) {
  functions({{"X", kY}, {"2", kPolar}});
  table(7);
  screen_.arrangement = static_cast<uint8_t>((screen_.arrangement & ~3) | 1);  // radians
  EXPECT_EQ(write("1"), 0);
  expect_row({"1", "1", "2"});
  derivative(true);
  // At theta = 1 radian, dr/dtheta is 0, so column 6 reads like an untouched cell. dY/dX is -cos 1
  // / sin 1, about -0.64, and needs only to be some nonzero number.
  EXPECT_EQ(write("1"), 0);
  // Y= at 2 and 3; r, dr/dtheta and dY/dX of entry 1 at 5, 6 and 7.
  expect_row({"1", "1", "1", "-", "2", "-", "*"});
}

TEST_F(TraceTableTest, AnUndefinedPointIsWrittenAsAnErrorValue) {
  functions({{"Sqrt(X)", kY}});
  table(2);
  // An undefined value does not stop the row: the call returns 0, x is stored and the error goes
  // into the cell.
  EXPECT_EQ(write("-1"), 0);
  expect_row({"-1", "E"});
}

TEST_F(TraceTableTest, ARowWiderThanTheTableDeletesItAndTheStateItems) {
  functions({{"X^<2>", kY}});
  table(2);
  derivative(true);
  ASSERT_EQ(gscr_grpmode_write(3), 0);
  uint32_t rows = 0, columns = 0;
  // Shows that the table exists before the write, so its absence afterwards is the write's doing.
  ASSERT_EQ(var_mat_dims(kGraphTableMatrix, &rows, &columns, 1), 0);
  // With the derivative on, one Y= function needs three columns and the table has two. The write
  // does not cut the row short but deletes the table, and the graph mode of 3 goes back to 0.
  EXPECT_EQ(write("2"), ERR_DIMENSION);
  EXPECT_NE(var_mat_dims(kGraphTableMatrix, &rows, &columns, 1), 0);
  EXPECT_EQ(gscr_grpmode_read(), 0);
}

TEST_F(TraceTableTest, AStoppingEvaluationDeletesTheTable) {
  functions({{"X", kY}});
  // A token string the evaluator refuses with a syntax error.
  const std::vector<uint8_t> broken = {'X', 0x89, 0x89, 0};
  ASSERT_EQ(graph_func_set_text(broken.data(), 1), 0);
  graph_build_func_table(&screen_, GFUNC_SEL_GRAPH);
  table(2);
  // A syntax error, unlike an undefined point, ends the row with a nonzero code and takes the
  // whole table with it.
  EXPECT_NE(write("1"), 0);
  uint32_t rows = 0, columns = 0;
  EXPECT_NE(var_mat_dims(kGraphTableMatrix, &rows, &columns, 1), 0);
}

TEST_F(TraceTableTest, AnElementOutsideTheMatrixIsRefusedAndNothingChanges) {
  ASSERT_EQ(var_mat_create(kMatA, 2, 2, 1), 0);
  char name[9] = {};
  var_mat_item_name(kMatA, name);
  // The stored item is kept byte for byte, so a stray write to any element would be noticed.
  const std::vector<uint8_t> before = item("main", name);
  ASSERT_FALSE(before.empty());
  const BcdReal v = r("7");
  // Rows and columns count from 1 to 2. The places lie just below and just above each range, and
  // in the last one row + 1 would wrap to 0 in 32 bits.
  const uint32_t places[][2] = {{0, 1}, {1, 0}, {3, 1}, {1, 3}, {0xFFFFFFFF, 1}};
  for (const auto& p : places) EXPECT_EQ(table_matrix_write(&v, kMatA, p[0], p[1]), ERR_DIMENSION) << p[0];
  EXPECT_EQ(item("main", name), before);
  // The last element is still inside: both upper bounds are inclusive.
  EXPECT_EQ(table_matrix_write(&v, kMatA, 2, 2), 0);
  CalcValue got = {};
  ASSERT_EQ(var_mat_get(kMatA, &got, 2, 2, 1), 0);
  EXPECT_TRUE(is(got.b, "7"));
  // A matrix that does not exist: the storage layer's code, not 9.
  const int missing = table_matrix_write(&v, 2, 1, 1);
  EXPECT_NE(missing, 0);
  EXPECT_NE(missing, ERR_DIMENSION);
}
}  // namespace
