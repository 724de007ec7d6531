// The drawing layer in-process: thick lines against a plain two-ended walk,
// far coordinates, windows and texts that reach beyond the screen (the
// sanitized build is the judge of every write), and fills without memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

using Pixels = std::set<std::pair<int64_t, int64_t>>;

// Fills the rows above kWorkTop before each drawing, so a stray write there shows up as a changed
// value.
constexpr uint16_t kStatusSentinel = 0x1234;

class GeoDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    // The spans fit the window exactly: 15.32 units over 383 pixel steps and 7.64 over 191 are
    // both 0.04 a pixel, so one unit is 25 pixels on either axis.
    const NumRect world = {geo_test_number("-7.64"), geo_test_number("7.68"), geo_test_number("3.84"),
                           geo_test_number("-3.8"), 1};
    geo_draw_context_init(&ctx, world);
    geo_draw_context_set_window(&ctx, 0, 0, 383, 191);
    geo_view_show_rect(&ctx, world);
    white();
  }
  static void white() {
    for (int row = 0; row < kScreenHeight; ++row)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, row < kWorkTop ? kStatusSentinel : kWhite);
  }
  // The pixels of the work area that are not white.
  static Pixels inked() {
    // Rows are shifted by kWorkTop, so the set holds work-area coordinates, the same ones the
    // drawing calls and reference_diagonal take.
    Pixels p;
    for (int y = 0; y < kWorkHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (video_read(x, y + kWorkTop) != kWhite) p.insert({x, y});
    return p;
  }
  static bool status_untouched() {
    for (int row = 0; row < kWorkTop; ++row)
      for (int x = 0; x < kScreenWidth; ++x)
        if (video_read(x, row) != kStatusSentinel) return false;
    return true;
  }
  GeoDrawContext ctx;
};

// Every step of the two-ended walk, painting what falls into the window.
Pixels reference_diagonal(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const CPRect& w, int width) {
  Pixels out;
  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  int64_t am = x_major ? x1 : y1, an = x_major ? y1 : x1, bm = x_major ? x2 : y2, bn = x_major ? y2 : x2;
  // The ends are ordered along the major axis first, because the sign t below is taken from the
  // ordered pair.
  if (am > bm) std::swap(am, bm), std::swap(an, bn);
  const int64_t major = bm - am, minor = std::llabs(bn - an), t = bn > an ? 1 : -1;
  // Widths 0 and 1 give a single pixel across. From 2 up the run is width + 1 pixels, lopsided
  // when the width is odd: 3 gives -1..2, 4 gives -2..2.
  const int64_t half = width / 2, extra = width > 1 ? (width & 1) + half : 0;
  auto run = [&](int64_t along, int64_t across) {
    for (int64_t k = -half; k <= extra; ++k) {
      const int64_t x = x_major ? along : across + k, y = x_major ? across + k : along;
      if (x >= w.left && x <= w.right && y >= w.top && y <= w.bottom && video_in_work_area(x, y)) out.insert({x, y});
    }
  };
  // Starting at half the major length centres the steps. For (0,0) to (4,2), e runs 2, 4 (step,
  // back to 0), 2, which gives y = 0, 1, 1, 1, 2.
  int64_t e = major >> 1;
  while (am < bm) {
    // One error term moves both ends, in opposite directions, so the two halves mirror each other.
    if (e >= major) an += t, bn -= t, e -= major;
    run(am, an);
    run(bm, bn);
    e += minor, ++am, --bm;
  }
  // An even major length leaves one middle pixel, stepped from the lower end. With an odd length
  // the ends have already crossed and nothing remains.
  if (am == bm) {
    if (e >= major) an += t;
    run(am, an);
  }
  return out;
}

TEST_F(GeoDraw, ThickDiagonalsWalkOnlyWhatTheWindowShows) {
  std::mt19937 rng(136);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 300; ++i) {
    int x1 = pick(-150, 530), y1 = pick(-150, 340), x2 = pick(-150, 530), y2 = pick(-150, 340);
    // Horizontal, vertical and single-point cases are left out; only true diagonals are compared
    // with the reference.
    if (x1 == x2 || y1 == y2) continue;
    // The ranges overlap, so left may exceed right or top exceed bottom. Such a window is empty
    // and must give no ink.
    const CPRect w = {pick(-20, 200), pick(-20, 100), pick(150, 400), pick(80, 210)};
    const int width = pick(0, 6);
    white();
    geo_draw_thick_line_px(x1, y1, x2, y2, w, 0, width);
    ASSERT_EQ(inked(), reference_diagonal(x1, y1, x2, y2, w, width))
        << x1 << "," << y1 << " " << x2 << "," << y2 << " width " << width << " window " << w.left << "," << w.top
        << "," << w.right << "," << w.bottom;
  }
  // Ends two thousand million pixels away: the visible part only.
  white();
  const CPRect w = {10, 10, 300, 150};
  // The x span of 4000000000 does not fit in 32 bits. The line runs close to y = x / 2, so it
  // crosses the window, for instance near (100, 50). Only containment is checked, as the reference
  // would need thousands of millions of steps.
  geo_draw_thick_line_px(-2000000000, -1000000000, 2000000000, 1000000001, w, 0, 3);
  const Pixels p = inked();
  EXPECT_FALSE(p.empty());
  for (const auto& [x, y] : p) EXPECT_TRUE(x >= 10 && x <= 300 && y >= 10 && y <= 150) << x << "," << y;
}

TEST_F(GeoDraw, NothingIsWrittenOutsideTheWorkArea) {
  // A window asked beyond the screen is kept inside the work area.
  geo_draw_context_set_window(&ctx, -50, -50, 1000, 1000);
  EXPECT_EQ(ctx.window_left, 0);
  EXPECT_EQ(ctx.window_top, 0);
  EXPECT_EQ(ctx.window_right, 383);
  EXPECT_EQ(ctx.window_bottom, 191);
  ctx.line_width = 9;
  geo_draw_ring_px(ctx, 0, 0, 60, 0, 9);
  geo_draw_ring_px(ctx, 383, 191, 60, 0, 70);
  // Row 2 is nearer the top edge than half the line width of 9, so an uncut line would spill into
  // the status rows.
  geo_draw_line_px(ctx, -10, 2, 500, 2, 0);
  geo_draw_line_px(ctx, 381, -40, 381, 300, 0);
  geo_draw_line_px(ctx, -100, -30, 500, 250, 0);
  geo_draw_point_mark(ctx, 0, 0, 40, 1, 1, 1);
  geo_draw_point_mark(ctx, 383, 191, 40, 1, 0, 0);
  geo_draw_circle(ctx, {geo_test_number("7.68"), geo_test_number("3.84")}, geo_test_number("2"), 2);
  geo_draw_circle(ctx, {geo_num_plus_inf(), geo_num_undefined()}, geo_num_plus_inf(), 2);
  // Differences between these corners reach 4294967294, beyond 32-bit range, so edge arithmetic in
  // plain int would overflow.
  const GeoPixelPoint far[] = {{-2147483647, 5}, {2147483647, -2147483647}, {100, 2147483647}};
  geo_fill_polygon_px(ctx, far, 3, 3, 1);
  EXPECT_TRUE(status_untouched());
  // Guards against passing merely because every call drew nothing.
  EXPECT_FALSE(inked().empty());
}

TEST_F(GeoDraw, AFillWithoutMemoryDrawsNothingAndKeepsNone) {
  const GeoPoint triangle[] = {{geo_test_number("-3"), geo_test_number("-2")},
                               {geo_test_number("3"), geo_test_number("-2")},
                               {geo_test_number("0"), geo_test_number("3")}};
  const uint32_t before = host_heap_total();
  // The pixel array, the closing copy, the first edge.
  for (uint32_t n = 1; n <= 3; ++n) {
    white();
    // Armed just before the fill and cleared right after it, so that only the fill's own
    // allocations are counted and later ones succeed.
    geo_heap_fail_nth(n);
    geo_fill_polygon(ctx, triangle, 3, 0, 0);
    geo_heap_fail_nth(0);
    EXPECT_TRUE(inked().empty()) << "allocation " << n;
    // When a later allocation fails, the earlier ones must already have been released for the
    // total to match.
    EXPECT_EQ(host_heap_total(), before) << "allocation " << n;
  }
  white();
  geo_fill_polygon(ctx, triangle, 3, 0, 0);
  // Shows that the empty results above came from the failures. The triangle covers 15 square
  // units, about 9375 pixels at 625 a unit, so 1000 is a loose lower bound.
  EXPECT_GT(inked().size(), 1000u);
  EXPECT_EQ(host_heap_total(), before);
}

TEST_F(GeoDraw, LongTextsAreCutToTheExpansionBuffer) {
  const std::string long_text(300, 'A');
  const CPRect box = geo_draw_label(ctx, long_text.c_str(), {geo_num_zero(), geo_num_zero()}, 1, 0);
  const std::string shown(63, 'A');
  // The box must measure the 63 characters kept, not the 300 passed in.
  EXPECT_EQ(box.right - box.left, font_string_width(shown.c_str(), 0x200));
  geo_draw_text(long_text.c_str(), {-3000, 20, 0, 0}, 17, 0);
  geo_draw_text(long_text.c_str(), {-100, 20, 0, 0}, 17, 0);
  EXPECT_TRUE(status_untouched());
  // A saturated pixel position gives a box at the integer limits, no overflow.
  const CPRect far = geo_draw_label(ctx, "A", {geo_num_plus_inf(), geo_num_minus_inf()}, 7, 5);
  EXPECT_EQ(far.left, 2147483647);
  // Pixel rows grow downwards while world y grows upwards, so minus infinity lands at the largest
  // row.
  EXPECT_EQ(far.top, 2147483647);
}

}  // namespace
