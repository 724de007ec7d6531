// Plot coordinates: the integer step on the packed digits, world to pixel
// with the out-of-area flags, pixel to world and polar conversion.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/setup/graph_setup.h"
#include "tests/graph/graph_fixture.h"

namespace {
// Checks the conversions between world coordinates, held as packed decimal numbers, and pixel
// positions. Most tests walk a table: a decimal text becomes a number, goes through one
// conversion, and both the return code and the output are compared. Outputs are preset to a marker
// such as 99 or -9999, so a position that must stay unwritten shows up. The fixture loads the
// initial window, whose scale is 30 pixels to a unit with the origin at column 192, row 96.
BcdReal r(const char* text) { return num_real_from_text(text); }

class CoordsTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);  // INITIAL: Xmin -6.3, Xdot 12.6/378
  }
  GraphScreen screen_{};
  const PlotWindow* plot() const { return &screen_.plot_window; }
};

// A half goes toward plus infinity: 2.5 gives 3, but -2.5 gives -2, and only -2.51 reaches -3. The
// size limit applies to the input, not to the result: 999.6 may round up to 1000, while 1000
// itself is refused with 1, or -1 when negative, and out keeps its 99.
TEST(GraphBcdToInt, RoundsHalfUpOnThePackedDigits) {
  struct Case {
    const char* value;
    int result;
    int32_t out;
  } cases[] = {
      {"0", 0, 0},        {"2.5", 0, 3},       {"-2.5", 0, -2},      {"-2.51", 0, -3},    {"-2.56", 0, -3},
      {"0.04", 0, 0},     {"-0.04", 0, 0},     {"0.5", 0, 1},        {"-0.5", 0, 0},      {"-0.51", 0, -1},
      {"999.6", 0, 1000}, {"-999.5", 0, -999}, {"-999.6", 0, -1000}, {"1000", 1, 99},     {"-1000", -1, 99},
      {"1e50", 1, 99},    {"-1e-50", 0, 0},    {"123.456", 0, 123},  {"0.0999999", 0, 0}, {"0.1", 0, 0},
  };
  for (const Case& c : cases) {
    int32_t out = 99;
    const BcdReal v = r(c.value);
    EXPECT_EQ(graph_bcd_to_int(&v, &out), c.result) << c.value;
    EXPECT_EQ(out, c.out) << c.value;
  }
  // An error value is no position.
  BcdReal err{};
  err.bytes[0] = 0xF0;
  err.bytes[1] = 3;
  int32_t out = 99;
  // An error value shares the return code 1 with numbers that are too large on the positive side.
  EXPECT_EQ(graph_bcd_to_int(&err, &out), 1);
  EXPECT_EQ(out, 99);
}

// At full width the column is 192 + 30x, so 6.3 gives 381, the last one inside. A near miss is
// flagged and still written (6.4 gives 384), while 1e50 is flagged and leaves the marker. At half
// width the last column is 189. The wide form also accepts about one screen more on each side:
// -378 and 765 pass, -384 and 768 are flagged.
TEST_F(CoordsTest, WorldToPixelFlagsAndPositions) {
  struct Case {
    const char* x;
    uint32_t flags;
    bool wide;
    uint16_t result;
    int32_t column;  // -9999: not written
  } cases[] = {
      {"-6.3", 0, false, 0, 3},
      {"6.3", 0, false, 0, 381},
      {"0", 0, false, 0, 192},
      {"6.4", 0, false, PLOT_RIGHT, 384},
      {"-6.35", 0, false, PLOT_LEFT, 2},
      {"1e50", 0, false, PLOT_RIGHT, -9999},
      {"-1e50", 0, false, PLOT_LEFT, -9999},
      {"6.37", GSCR_HALF_WIDTH, false, PLOT_RIGHT, 190},
      {"6.3", GSCR_HALF_WIDTH, false, 0, 189},
      {"6.4", 0, true, 0, 384},
      {"19.1", 0, true, 0, 765},
      {"19.2", 0, true, PLOT_RIGHT, 768},
      {"-19", 0, true, 0, -378},
      {"-19.2", 0, true, PLOT_LEFT, -384},
  };
  for (const Case& c : cases) {
    int32_t column = -9999;
    const BcdReal x = r(c.x);
    const uint16_t got =
        c.wide ? graph_x_to_col_wide(&x, plot(), &column, c.flags) : graph_x_to_col(&x, plot(), &column, c.flags);
    EXPECT_EQ(got, c.result) << c.x;
    EXPECT_EQ(column, c.column) << c.x;
  }
}

// The row is 96 - 30y, so 3.1 gives row 3 and -3.1 gives row 189. The plain form flags rows 0 and
// 192; the wide form takes -189 and 381 and flags -192.
TEST_F(CoordsTest, RowsGrowDownwardAndUndefinedValuesAreFlagged) {
  struct Case {
    const char* y;
    bool wide;
    uint16_t result;
    int32_t row;
  } cases[] = {
      {"-3.1", false, 0, 189},
      {"3.1", false, 0, 3},
      {"0", false, 0, 96},
      {"3.2", false, PLOT_ABOVE, 0},
      {"-3.2", false, PLOT_BELOW, 192},
      {"1e60", false, PLOT_ABOVE, -9999},
      {"-1e60", false, PLOT_BELOW, -9999},
      {"9.5", true, 0, -189},
      {"-9.5", true, 0, 381},
      {"9.6", true, PLOT_ABOVE, -192},
  };
  for (const Case& c : cases) {
    int32_t row = -9999;
    const BcdReal y = r(c.y);
    EXPECT_EQ(c.wide ? graph_y_to_row_wide(&y, plot(), &row) : graph_y_to_row(&y, plot(), &row), c.result) << c.y;
    EXPECT_EQ(row, c.row) << c.y;
  }
  BcdReal err{};
  err.bytes[0] = 0xF0;
  err.bytes[1] = 17;
  // One marker serves both calls: each axis reports its own undefined flag and neither may write a
  // position.
  int32_t pos = -9999;
  EXPECT_EQ(graph_y_to_row(&err, plot(), &pos), PLOT_Y_UNDEFINED);
  EXPECT_EQ(graph_x_to_col(&err, plot(), &pos, 0), PLOT_X_UNDEFINED);
  EXPECT_EQ(pos, -9999);
}

TEST_F(CoordsTest, PixelToWorldKeepsTheEdges) {
  BcdReal x;
  graph_col_to_world_x(381, plot(), 0, &x);
  EXPECT_TRUE(is(x.bytes, "6.3"));
  // Column 189 is the right edge at half width, so it must give the same Xmax as column 381 at
  // full width.
  graph_col_to_world_x(189, plot(), GSCR_HALF_WIDTH, &x);
  EXPECT_TRUE(is(x.bytes, "6.3"));
  graph_col_to_world_x(3, plot(), 0, &x);
  EXPECT_TRUE(is(x.bytes, "-6.3"));
  graph_col_to_world_x(192, plot(), 0, &x);
  EXPECT_TRUE(is(x.bytes, "0"));
  // A window whose dot is rounded still ends at Xmax.
  screen_.plot_window.xmax = r("1");
  screen_.plot_window.xmin = r("0");
  screen_.plot_window.xdot = r("0.00264550264550265");
  // Column 381 is 378 dots from Xmin, and 378 times this rounded dot is 1.0000000000000017. The
  // last column must therefore yield Xmax itself, not the product.
  graph_col_to_world_x(381, plot(), 0, &x);
  EXPECT_TRUE(is(x.bytes, "1"));
  BcdReal y;
  graph_row_to_world_y(189, plot(), &y);
  EXPECT_TRUE(is(y.bytes, "-3.1"));
  graph_row_to_world_y(96, plot(), &y);
  EXPECT_TRUE(is(y.bytes, "0"));
}

// All 12 bytes are compared, so a stray last digit from the sine or cosine would fail. Radius 2 at
// 90 degrees must give exactly (0, 2), and at 30 degrees a y of exactly 1.
TEST(GraphPolar, EachStepIsTidied) {
  BcdReal x, y;
  const BcdReal two = r("2"), ninety = r("90"), thirty = r("30");
  graph_polar_to_xy(&two, &ninety, 0, &x, &y);
  EXPECT_EQ(std::memcmp(x.bytes, BcdReal{}.bytes, 12), 0);
  EXPECT_EQ(std::memcmp(y.bytes, two.bytes, 12), 0);
  graph_polar_to_xy(&two, &thirty, 0, &x, &y);
  const BcdReal one = r("1");
  EXPECT_EQ(std::memcmp(y.bytes, one.bytes, 12), 0);
}
}  // namespace
