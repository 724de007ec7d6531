// Picture Plot markers drawn into an overlay plane: where the filled square
// lands, how the plane's edges and a split layout's halves cut it, which
// value each colour code draws, and that transparent pixels keep an earlier
// marker.
#include <gtest/gtest.h>

#include <vector>

#include "firmware/statgraph/pictplot/markers/pplot_markers.h"

namespace {
constexpr PplotClip kWhole = {0, 384};

struct Plane {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kPplotPlaneBytes, 0xFF);
  int at(int x, int y) const {
    const uint8_t b = bytes[y * 192 + x / 2];
    return x % 2 ? b & 0x0F : b >> 4;
  }
  int count(int value) const {
    int n = 0;
    for (int y = 0; y < kPplotPlaneRows; ++y)
      for (int x = 0; x < kPplotPlaneWidth; ++x) n += at(x, y) == value;
    return n;
  }
};

// Plot Type 2 is the 7 x 7 square of cell columns and rows 6-12.
TEST(PplotMarkers, FilledSquareCentredOnThePoint) {
  Plane p;
  pplot_draw_cell(p.bytes.data(), 2, 4, 100, 100, kWhole);
  EXPECT_EQ(p.count(4), 49);
  for (int d : {-3, 3}) {
    EXPECT_EQ(p.at(100 + d, 100 + d), 4);
    EXPECT_EQ(p.at(100 + d + (d > 0 ? 1 : -1), 100), 15);
  }
}

TEST(PplotMarkers, CutAtTheEdgesAndTheHalves) {
  struct Case {
    int column, row;
    PplotClip clip;
    int pixels;  // of the 49 of the square
    int min_x, max_x;
  };
  const Case cases[] = {
      {2, 50, kWhole, 7 * 6, 0, 5},            // square columns -1..5: one cut
      {50, 190, kWhole, 7 * 5, 47, 53},        // rows 187-193: two below 191 cut
      {190, 50, {0, 191}, 7 * 4, 187, 190},    // the left half stops before 191
      {195, 50, {194, 384}, 7 * 5, 194, 198},  // the right half starts at 194
      {-20, 50, kWhole, 0, 0, 0},
      {50, 500, kWhole, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Plane p;
    pplot_draw_cell(p.bytes.data(), 2, 1, c.column, c.row, c.clip);
    EXPECT_EQ(p.count(1), c.pixels) << c.column << "," << c.row;
    for (int y = 0; y < kPplotPlaneRows; ++y)
      for (int x = 0; x < kPplotPlaneWidth; ++x)
        if (p.at(x, y) == 1) {
          EXPECT_GE(x, c.min_x) << c.column;
          EXPECT_LE(x, c.max_x) << c.column;
        }
  }
}

TEST(PplotMarkers, ColourCodesAndTransparency) {
  const int cases[][2] = {{0, 0}, {6, 6}, {7, 7}, {8, 0}, {-1, 0}, {200, 0}};
  for (const auto& c : cases) {
    Plane p;
    pplot_draw_cell(p.bytes.data(), 2, c[0], 40, 40, kWhole);
    EXPECT_EQ(p.count(c[1]), 49) << "colour " << c[0];
  }
  // A hollow square over a filled one: the filled one shows through the hole.
  Plane p;
  pplot_draw_cell(p.bytes.data(), 2, 3, 60, 60, kWhole);
  pplot_draw_cell(p.bytes.data(), 0, 5, 60, 60, kWhole);
  EXPECT_EQ(p.at(60, 60), 3);
  EXPECT_EQ(p.at(56, 60), 5);
  EXPECT_EQ(p.count(3), 25);  // the 5 x 5 inside of the hollow square
  // Shapes outside 0-4 draw nothing.
  Plane q;
  pplot_draw_cell(q.bytes.data(), 5, 1, 60, 60, kWhole);
  EXPECT_EQ(q.count(15), kPplotPlaneWidth * kPplotPlaneRows);
}
}  // namespace
