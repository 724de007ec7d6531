// The screen set-up: the working window from "VWIN"/"VWINR" with its
// refusals and repairs, and the display options from the SETUP record.
#include <cstring>

#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "tests/graph/graph_fixture.h"

namespace {
// Checks how vwin_setup turns a stored view window into screen_.plot_window, and how settings
// bytes become display options. The window tests write values to the store, run the set-up, then
// compare the working window and often the stored one too, since a repair does not always reach
// the store. The option tests write g_setup_record directly and load again. The application folder
// and the settings record are global, while screen_ belongs to one test and carries its flags from
// one set-up call to the next.
class SetupTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GRAPH");
  }
  // "VWIN" made from INITIAL with the values set (index, text).
  static void window(std::initializer_list<std::pair<int, const char*>> values, int which = 1) {
    ASSERT_EQ(vwin_reset_initial(which), 0);
    for (const auto& [index, text] : values)
      ASSERT_EQ(vwin_write_value("VWIN", real(text).data(), index, which), 0) << index;
  }
  static std::vector<uint8_t> stored(int index, int which = 1) {
    uint8_t v[12];
    // ASSERT_EQ cannot stand in a function that returns a value, so a failed read is recorded and
    // the test goes on.
    EXPECT_EQ(vwin_read_value("VWIN", v, index, which), 0);
    return {v, v + 12};
  }
  GraphScreen screen_{};
};

TEST_F(SetupTest, RefusesWindowsThatCannotBeDrawn) {
  // Across 378 column steps, 1 to 1.000000000001 moves about 2.6E-15 a column, below the 1E-14
  // step of a 15-digit number near 1; 1 to 1.0001 moves about 2.6E-7 and passes.
  struct Case {
    std::vector<std::pair<int, const char*>> values;
    int result;
  } cases[] = {
      {{}, 0},
      {{{1, "-6.3"}}, 69},                      // Xmax = Xmin
      {{{5, "-3.1"}}, 69},                      // Ymax = Ymin
      {{{3, "0"}}, 69},                         // Xdot 0
      {{{10, "0"}}, 69},                        // half-width dot 0
      {{{9, "0"}}, 69},                         // pitch 0
      {{{0, "1"}, {1, "1.000000000001"}}, 69},  // 15 digits cannot tell the columns apart
      {{{0, "1"}, {1, "1.0001"}}, 0},
      {{{4, "100"}, {5, "100.00000000001"}}, 69},
      {{{4, "0"}, {5, "1e-13"}}, 0},  // one end zero: its own scale
  };
  for (const Case& c : cases) {
    // Without a fresh start the pitch 0 of one case would still refuse the later windows that
    // expect 0. screen_ is not reset here.
    SetUp();
    for (const auto& [index, text] : c.values) ASSERT_EQ(vwin_write_value("VWIN", real(text).data(), index, 1), 0);
    EXPECT_EQ(vwin_setup(&screen_, 1), c.result) << c.values.size();
  }
}

TEST_F(SetupTest, MendsScalesAndPitchInPlaceAndInTheStore) {
  // Tmin 0 to Tmax -6.28 runs downward, so pitch 0.1 must become -0.1; the scales just lose their
  // sign.
  window({{2, "-2"}, {6, "-0.5"}, {7, "0"}, {8, "-6.28"}, {9, "0.1"}});
  ASSERT_EQ(vwin_save_previous(0), 0);
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  EXPECT_TRUE(is(screen_.plot_window.xscl.bytes, "2"));
  EXPECT_TRUE(is(screen_.plot_window.yscl.bytes, "0.5"));
  EXPECT_TRUE(is(screen_.plot_window.tpitch.bytes, "-0.1"));
  EXPECT_TRUE(is(stored(2).data(), "2"));
  EXPECT_TRUE(is(stored(6).data(), "0.5"));
  EXPECT_TRUE(is(stored(9).data(), "-0.1"));
  // No previous window may remain once the set-up has changed the store, although one was saved
  // just before.
  EXPECT_FALSE(exists("@APLWORK", "PREVWIN"));

  // A pitch pointing the wrong way up is mended too; a right one is kept.
  window({{7, "0"}, {8, "6"}, {9, "-1"}});
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  EXPECT_TRUE(is(screen_.plot_window.tpitch.bytes, "1"));
  window({{7, "6"}, {8, "0"}, {9, "-1"}});
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  EXPECT_TRUE(is(screen_.plot_window.tpitch.bytes, "-1"));

  // A mended scale that may not be stored is drawn, the store left alone.
  window({{2, "-1e98"}});
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  EXPECT_TRUE(is(screen_.plot_window.xscl.bytes, "1e98"));
  EXPECT_TRUE(is(stored(2).data(), "-1e98"));
}

TEST_F(SetupTest, ReversedAxesAndTheRightWindow) {
  window({{0, "5"}, {1, "-5"}});
  // The Y flag is stale: the set-up must clear it, set the X flag for 5 to -5, and keep the
  // half-width flag.
  screen_.flags = GSCR_Y_REVERSED | GSCR_HALF_WIDTH;
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  EXPECT_EQ(screen_.flags, GSCR_X_REVERSED | GSCR_HALF_WIDTH);
  // INITIAL spans 6.2 in Y over the 186 steps between rows 3 and 189: 6.2 / 186, to 15 digits.
  EXPECT_TRUE(is(screen_.plot_window.ydot.bytes, "0.0333333333333333"));
  EXPECT_TRUE(is(screen_.plot_window.tmin_work.bytes, "0"));

  // A missing "VWINR" is made from INITIAL.
  EXPECT_FALSE(exists("main", "VWINR"));
  ASSERT_EQ(vwin_setup(&screen_, 0), 0);
  EXPECT_TRUE(exists("main", "VWINR"));
  EXPECT_TRUE(is(screen_.plot_window.xmin.bytes, "-6.3"));
  // The first call left this flag set in the same screen_.
  EXPECT_EQ(screen_.flags & GSCR_X_REVERSED, 0u);
}

TEST_F(SetupTest, DisplayOptionsFollowTheSettings) {
  graph_load_display_options(&screen_);
  EXPECT_EQ(screen_.readout, 0x05);
  EXPECT_EQ(screen_.arrangement, 0x11);
  EXPECT_EQ(screen_.line_style, 2);
  EXPECT_EQ(screen_.colour, 2);

  const std::pair<int, int> changes[] = {{25, 1}, {26, 0}, {27, 1}, {30, 1}, {33, 1}, {34, 1},
                                         {35, 0}, {84, 0}, {85, 1}, {86, 4}, {88, 9}, {19, 2}};
  for (const auto& [byte, value] : changes) g_setup_record[byte] = static_cast<uint8_t>(value);
  // Filled first, so the 0 expected below proves that the load clears the flags.
  screen_.flags = 0xFF;
  graph_load_display_options(&screen_);
  EXPECT_EQ(screen_.readout, 0x38);
  EXPECT_EQ(screen_.arrangement, 0xCA);
  EXPECT_EQ(screen_.line_style, 18);
  EXPECT_EQ(screen_.colour, 0);
  EXPECT_EQ(screen_.flags, 0u);
  for (uint32_t w : screen_.table_view) EXPECT_EQ(w, 1u);
}

TEST_F(SetupTest, ArrangementByApplicationAndLabelMode) {
  // For @GRAPH, byte34 values 0, 1, 2 give 1, 2, 3, and the larger ones tried give 0. For @TABLE,
  // byte49 decides between 3 and 0 while byte34 stays 1.
  struct Case {
    const char* app;
    int byte34, byte49, arrangement;
  } cases[] = {
      {"@GRAPH", 0, 0, 1}, {"@GRAPH", 1, 0, 2}, {"@GRAPH", 2, 0, 3}, {"@GRAPH", 3, 0, 0}, {"@GRAPH", 7, 0, 0},
      {"@TABLE", 1, 0, 3}, {"@TABLE", 1, 1, 0}, {"@RECUR", 0, 0, 3}, {"@DYNA", 2, 1, 3},
  };
  for (const Case& c : cases) {
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", c.app);
    g_setup_record[SETUP_DUAL_SCREEN] = static_cast<uint8_t>(c.byte34);
    g_setup_record[SETUP_TABLE_DUAL] = static_cast<uint8_t>(c.byte49);
    EXPECT_EQ(graph_arrangement(), c.arrangement) << c.app << " " << c.byte34;
  }
  // Pairs of setting and label mode; the setting is not passed straight through, as 3 gives 2 and
  // 2 gives 0.
  const int modes[][2] = {{0, 0}, {1, 1}, {3, 2}, {2, 0}};
  for (const auto& m : modes) {
    g_setup_record[SETUP_AXES] = static_cast<uint8_t>(m[0]);
    EXPECT_EQ(graph_label_mode(), m[1]);
  }
}
}  // namespace
