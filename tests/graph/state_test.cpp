// The graph screen's state items, the program graph ring, the colour items
// and the Recursion formulas.
#include <string>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/state/recur_formulas.h"
#include "tests/graph/graph_fixture.h"

namespace {
using State = GraphTest;

// Puts n at the head of both four-byte halves, so points pushed with different n compare unequal.
std::vector<uint8_t> point(uint8_t n) { return {n, 0, 0, 0, n, 0, 0, 0}; }

TEST_F(State, PlotKeepsTheLastTwoPoints) {
  // Point 3 pushes point 1 out. The read gives the count and the newest point first, so out holds
  // 3, then 2.
  for (uint8_t n = 1; n <= 3; ++n) ASSERT_EQ(gscr_plot_push(point(n).data()), 0);
  uint8_t out[16];
  EXPECT_EQ(gscr_plot_read(out), 2);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), point(3));
  EXPECT_EQ(std::vector<uint8_t>(out + 8, out + 16), point(2));
  EXPECT_EQ(gscr_plot_undo(), 0);
  EXPECT_EQ(gscr_plot_read(out), 1);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), point(2));
  // The slot freed by the undo reads as 0xFF bytes, not as the point that lay there.
  EXPECT_EQ(std::vector<uint8_t>(out + 8, out + 16), std::vector<uint8_t>(8, 0xFF));
  EXPECT_EQ(gscr_plot_undo(), 0);
  // Undoing the last point deletes the item itself, and a further undo returns 4 because nothing
  // is left.
  EXPECT_FALSE(exists("@APLWORK", "PLOT"));
  EXPECT_EQ(gscr_plot_undo(), 4);
}

TEST_F(State, CoordinateRecordsStackAndTheLastPopDeletes) {
  uint8_t record[kGscrCoordRecord];
  for (uint8_t n = 1; n <= 2; ++n) {
    std::memset(record, n, sizeof record);
    ASSERT_EQ(gscr_coordval_push(record), 0);
  }
  const auto bytes = item("@APLWORK", "COORDVAL");
  ASSERT_EQ(bytes.size(), 120u);
  // The caller filled record 2 with 2s, yet bytes 48 and 49 of its stored copy are 1 and 0: the
  // push writes these itself. Byte 47 is still the caller's.
  EXPECT_EQ(bytes[60 + 48], 1);
  EXPECT_EQ(bytes[60 + 49], 0);
  EXPECT_EQ(bytes[60 + 47], 2);
  EXPECT_EQ(gscr_coordval_count(), 2);
  gscr_coordval_pop();
  gscr_coordval_pop();
  EXPECT_EQ(gscr_coordval_count(), 0);
  EXPECT_FALSE(exists("@APLWORK", "COORDVAL"));
  // An imported stack counts whole records only, and a push keeps them.
  put("@APLWORK", "COORDVAL", 211, 132);
  EXPECT_EQ(gscr_coordval_count(), 2);
  // 132 bytes hold two records of 60 and a tail of 12. The push drops the tail and appends, giving
  // 3 x 60 = 180.
  ASSERT_EQ(gscr_coordval_push(record), 0);
  EXPECT_EQ(item("@APLWORK", "COORDVAL").size(), 180u);
}

TEST_F(State, ProgramGraphsAreNumberedAroundTheRing) {
  // Byte 0 is the ring position and byte 1 the number of graphs, here full at 30.
  const uint8_t head[4] = {5, 30, 0, 0};
  put_bytes("@APLWORK", "COMGRAPH", 211, head, 4);
  struct Case {
    int k;
    bool direct;
    const char* name;
  } cases[] = {{0, false, "COM4"},  {1, false, "COM4"}, {2, false, "COM5"},
               {30, false, "COM3"}, {0, true, "COM4"},  {7, true, "COM7"}};
  // With position 5, graph 1 is the slot before it, COM4, and graph 2 is COM5. Graph 30 is 5 + 28
  // = 33, which wraps to COM3. A direct k above 0 names its slot itself, so 7 gives COM7.
  for (const auto& c : cases) {
    char name[12] = {};
    EXPECT_EQ(gscr_comgraph_item_name(c.k, name, c.direct), 0);
    EXPECT_EQ(std::string(name), c.name) << c.k;
  }
  char name[12];
  EXPECT_EQ(gscr_comgraph_item_name(31, name), 1);
  // Below 30 graphs, graph k >= 2 lies in slot k - 1.
  const uint8_t partial[4] = {1, 3, 0, 0};
  put_bytes("@APLWORK", "COMGRAPH", 211, partial, 4);
  EXPECT_EQ(gscr_comgraph_item_name(1, name), 0);
  EXPECT_EQ(std::string(name), "COM3");
  EXPECT_EQ(gscr_comgraph_item_name(3, name), 0);
  EXPECT_EQ(std::string(name), "COM2");
  // Bytes 0 and 1 are the type, low byte first (0x0108 = 264), byte 3 is the style and the text
  // starts at byte 4.
  const uint8_t graph[8] = {0x08, 0x01, 0x80, 3, 'X', 0, 0, 0};
  put_bytes("@APLWORK", "COM3", 211, graph, 8);
  EXPECT_EQ(gscr_comgraph_type(1), 264);
  EXPECT_EQ(gscr_comgraph_style(1), 3);
  uint8_t text[kGscrProgramGraphs * 9] = {};
  EXPECT_EQ(std::string(reinterpret_cast<char*>(gscr_comgraph_read_text(1, text))), "X");
  gscr_clear_state_items();
  EXPECT_EQ(gscr_comgraph_count(), 0);
  EXPECT_FALSE(exists("@APLWORK", "COM3"));
}

TEST_F(State, ColoursComeFromTheItemOrItsDefaults) {
  EXPECT_EQ(graph_color_item_default(7, "GCOLOR", 2), 4);
  EXPECT_EQ(graph_color_item_default(3, "GRECUR", 2), 2);
  EXPECT_EQ(graph_color_item_default(32, "GCONICS", 2), 255);
  EXPECT_EQ(graph_color_item_default(30, "OTHER", 255), 1);
  EXPECT_EQ(graph_color_item_default(21, "GCOLOR", 2), 0);
  EXPECT_EQ(graph_color_write(2, 2, "GRECUR", 6), 0);
  // The first write creates the item from the defaults and changes only position 2. Position 4 is
  // then refused with 4.
  EXPECT_EQ(item("main", "GRECUR"), (std::vector<uint8_t>{1, 6, 2, 0}));
  EXPECT_EQ(graph_color_write(4, 2, "GRECUR", 6), 4);
  // A colour item of another size reads as missing; the next write replaces it.
  put("main", "GCOLOR", 200, 12, 7);
  EXPECT_EQ(graph_color_item_default(1, "GCOLOR", 2), 1);
  EXPECT_EQ(graph_color_write(1, 2, "GCOLOR", 3), 0);
  EXPECT_EQ(item("main", "GCOLOR").size(), 20u);
  // Position 2 is back at its default 4, not the 7 given to put, so nothing of the wrongly sized
  // item is carried over.
  EXPECT_EQ(graph_color_item_default(2, "GCOLOR", 2), 4);
}

TEST_F(State, WorkItemsOfAnotherSizeReadAsMissing) {
  put("@APLWORK", "PLOT", 211, 24);
  put("@APLWORK", "BOXZOOM", 211, 12);
  put("@APLWORK", "GRPMODE", 211, 8, 5);
  uint8_t out[16];
  EXPECT_EQ(gscr_plot_read(out), 0);
  EXPECT_EQ(gscr_boxzoom_read(out), 4);
  EXPECT_EQ(gscr_grpmode_read(), 0);
  // A push onto the 24-byte item starts a new one of 20 bytes.
  ASSERT_EQ(gscr_plot_push(point(1).data()), 0);
  EXPECT_EQ(item("@APLWORK", "PLOT").size(), 20u);
  const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Indexes run from 0 to 29 and others return 28. The item's number is the index plus one, so 29
  // writes GRPPNT30.
  EXPECT_EQ(gscr_grppnt_write(30, data), 28);
  EXPECT_EQ(gscr_grppnt_write(-1, data), 28);
  EXPECT_EQ(gscr_grppnt_write(29, data), 0);
  EXPECT_EQ(item("@APLWORK", "GRPPNT30").size(), 8u);
  gscr_clear_state_items();
  EXPECT_FALSE(exists("@APLWORK", "GRPPNT30"));
}

TEST_F(State, RecursionFormulasAndTheirOlderTypeBits) {
  EXPECT_EQ(recur_formula_set_style(2, 5, 1), 0);
  // Setting a style on a missing formula creates it with type 0x0904, low byte first, and the
  // style in byte 3.
  EXPECT_EQ(item("main", "BN"), (std::vector<uint8_t>{0x04, 0x09, 0, 5}));
  const uint8_t an[8] = {0x04, 0x09, 0x13, 2, 'n', 0, 0, 0};  // selected, older type 3
  put_bytes("main", "AN", 200, an, 8);
  const uint8_t cn[8] = {0x04, 0x09, 0x06, 2, 'n', 0, 0, 0};  // older type 6: out of range
  put_bytes("main", "CN", 200, cn, 8);
  g_setup_record[48] = 0;
  recur_formula_migrate_flags();
  // Only AN supplies a usable type: its older 3 becomes 2 in the setup. The low bits are cleared
  // in both items, so 0x13 keeps just the selection bit 0x10.
  EXPECT_EQ(g_setup_record[48], 2);
  EXPECT_EQ(item("main", "AN")[2], 0x10);
  EXPECT_EQ(item("main", "CN")[2], 0x00);
  EXPECT_TRUE(recur_formula_is_selected(1));
  uint8_t text[kGscrProgramGraphs * 9];
  EXPECT_EQ(std::string(reinterpret_cast<char*>(recur_formula_read_text(1, text))), "n");
}

TEST_F(State, SketchStyleAndColourFromTheSetup) {
  // Bytes 5 and 255 lie past the last style and fall back to 2, the style of byte 0.
  const uint8_t styles[][2] = {{0, 2}, {1, 3}, {2, 5}, {3, 8}, {4, 18}, {5, 2}, {255, 2}};
  for (const auto& s : styles) EXPECT_EQ(gscr_sketch_style(s[0]), s[1]) << int{s[0]};
  // Colours 0 to 7 pass through unchanged; 8 falls back to 0.
  const uint8_t colours[][2] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}};
  for (const auto& c : colours) EXPECT_EQ(gscr_sketch_colour(c[0]), c[1]) << int{c[0]};
}
}  // namespace
