/*
 * Turns world lines, rays, arc marks and circles into pixels. Infinite lines and rays are first
 * cut to a segment and curves become chords or a pixel ring; geo_draw_segment then clips each
 * piece in world coordinates before converting it. geo_draw_line_px picks the route by line width:
 * the shape routine for width 1, stacked or stepped lines for the rest. Rings and stepped lines
 * write through geo_put_pixel, which clips pixel by pixel. Nothing is kept between calls; view,
 * scale, window and width come from the context.
 */
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"

#include <cstdlib>
#include <utility>

#include "firmware/geometry/numerics/draw/geo_draw_pixels.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/video_memory.h"

namespace {

void thin_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t rgb) {
  geo_shape_draw(geo_shape_line(x1, y1, x2, y2, SHAPE_LINE, PATTERN_PLAIN, SHAPE_OP_SET), rgb);
}

// A line that is neither horizontal nor vertical, stepped from both ends
// toward the middle; each position paints the run -half..+extra across.
// Both ends share one error term, so the state of step k has a closed form
// and only the steps whose major coordinate can meet the window are walked
// (ends far beyond the screen cost nothing).
void diagonal_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const CPRect& window, uint16_t rgb, int32_t width) {
  // The ends must differ, since major is a divisor below; geo_draw_thick_line_px sends equal rows
  // or columns elsewhere.
  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // (major, minor) of both ends, the major increasing from the first.
  int64_t a_major = x_major ? x1 : y1, a_minor = x_major ? y1 : x1;
  int64_t b_major = x_major ? x2 : y2, b_minor = x_major ? y2 : x2;
  // With the ends ordered, a line covers the same pixels whichever end is given first.
  if (a_major > b_major) {
    std::swap(a_major, b_major);
    std::swap(a_minor, b_minor);
  }
  const int64_t major = b_major - a_major, minor = std::llabs(b_minor - a_minor);
  const int64_t towards = b_minor > a_minor ? 1 : -1;
  // Width 3 paints -1..2 and width 2 paints -1..1, while 0 and 1 paint position 0 alone.
  const int64_t half = width / 2, extra = width > 1 ? (width & 1) + half : 0;
  const int64_t error0 = major >> 1;
  auto run = [&](int64_t along, int64_t across) {
    for (int64_t k = -half; k <= extra; ++k) {
      if (x_major)
        geo_put_pixel(window, along, across + k, rgb);
      else
        geo_put_pixel(window, across + k, along, rgb);
    }
  };
  // Minor steps taken before step k: the error stays in 0..major-1 after
  // each test, so k - 1 additions of `minor` decide them.
  auto steps_before = [&](int64_t k) -> int64_t {
    if (k == 0) return 0;
    // With 32-bit ends, k can approach 2^31 and minor 2^32, so the product may not fit 64 bits.
    // For (0, 0) to (5, 2), error0 is 2 and steps_before(2) is (2 + 2) / 5 = 0.
    return static_cast<int64_t>((error0 + static_cast<__int128>(k - 1) * minor) / major);
  };
  // The error as step k finds it, before its own test, so it can be major or more: in the same
  // example error_at(2) is 2 + 4 - 0 = 6, and step 2 moves both ends across.
  auto error_at = [&](int64_t k) -> int64_t {
    return static_cast<int64_t>(error0 + static_cast<__int128>(k) * minor -
                                static_cast<__int128>(steps_before(k)) * major);
  };
  // Steps 0..count-1 have the first end below the second.
  const int64_t count = (major + 1) / 2;
  auto walk = [&](int64_t from, int64_t to) {
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, count - 1);
    if (from > to) return;
    const int64_t taken = steps_before(from);
    int64_t am = a_minor + taken * towards, bm = b_minor - taken * towards, error = error_at(from);
    // From (0, 0) to (5, 2) the pairs are (0, 0) with (5, 2), (1, 0) with (4, 2), and (2, 1) with
    // (3, 1).
    for (int64_t k = from; k <= to; ++k) {
      if (error >= major) {
        am += towards;
        bm -= towards;
        error -= major;
      }
      run(a_major + k, am);
      run(b_major - k, bm);
      error += minor;
    }
  };
  const int64_t lo = std::max<int64_t>(x_major ? window.left : window.top, 0);
  const int64_t hi =
      std::min<int64_t>(x_major ? window.right : window.bottom, x_major ? kScreenWidth - 1 : kWorkHeight - 1);
  // The steps whose first end, then those whose second end, can be seen.
  int64_t f0 = lo - a_major, f1 = hi - a_major, s0 = b_major - hi, s1 = b_major - lo;
  if (f0 > s0) {
    std::swap(f0, s0);
    std::swap(f1, s1);
  }
  // Ranges that overlap or touch are walked as one, so no step runs twice; otherwise the unseen
  // steps between them are skipped. On a major axis of 0..1000, a visible stretch of 100..200
  // gives steps 100..200 and 800..900, and walk drops the second because count is 500.
  if (s0 <= f1 + 1) {
    walk(f0, std::max(f1, s1));
  } else {
    walk(f0, f1);
    walk(s0, s1);
  }
  if (major % 2 == 0) {
    // The ends meet on the middle position.
    int64_t am = a_minor + steps_before(count) * towards;
    // walk stops at count - 1, so the test belonging to the middle step has to be made here.
    if (error_at(count) >= major) am += towards;
    run(a_major + count, am);
  }
}

}  // namespace

void geo_draw_thick_hline_px(int32_t x1, int32_t x2, int32_t y, int colour, int32_t width) {
  const uint16_t rgb = geo_palette(colour);
  // Width 4 covers rows y - 1 to y + 2, the spare row going below; width 0 draws nothing. The
  // 64-bit sum keeps rows near the int32_t limits from wrapping before clamp32.
  const int64_t y0 = int64_t{y} - (int64_t{width} - 1) / 2;
  for (int64_t k = 0; k < width; ++k) thin_line(x1, clamp32(y0 + k), x2, clamp32(y0 + k), rgb);
}

void geo_draw_thick_vline_px(int32_t y1, int32_t y2, int32_t x, int colour, int32_t width) {
  const uint16_t rgb = geo_palette(colour);
  const int64_t x0 = int64_t{x} - (int64_t{width} - 1) / 2;
  for (int64_t k = 0; k < width; ++k) thin_line(clamp32(x0 + k), y1, clamp32(x0 + k), y2, rgb);
}

void geo_draw_thick_line_px(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CPRect& window, int colour,
                            int32_t width) {
  if (y1 == y2) {
    geo_draw_thick_hline_px(x1, x2, y1, colour, width);
  } else if (x1 == x2) {
    geo_draw_thick_vline_px(y1, y2, x1, colour, width);
  } else {
    diagonal_line(x1, y1, x2, y2, window, geo_palette(colour), width);
  }
}

void geo_draw_line_px(const GeoDrawContext& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour) {
  if (c.line_width == 1)
    thin_line(x1, y1, x2, y2, geo_palette(colour));
  else
    geo_draw_thick_line_px(x1, y1, x2, y2, geo_draw_window(c), colour, c.line_width);
}

void geo_draw_line_unclipped(const GeoDrawContext& c, const GeoPoint& a, const GeoPoint& b, int colour) {
  const GeoPixel p = geo_view_to_pixel(c, a), q = geo_view_to_pixel(c, b);
  geo_draw_line_px(c, p.x, p.y, q.x, q.y, colour);
}

void geo_draw_segment(const GeoDrawContext& c, const GeoSegment& segment, int colour) {
  GeoSegment seen;
  // Clipping comes before the conversion so that ends far outside the view never have to be
  // expressed as pixels.
  if (!geo_clip_segment(segment, c.view, &seen)) return;
  int32_t px[4];
  geo_view_segment_to_pixels(c, seen, px);
  geo_draw_line_px(c, px[0], px[1], px[2], px[3], colour);
}

void geo_draw_line(const GeoDrawContext& c, const BcdWork& a, const BcdWork& b, const BcdWork& cc, int colour) {
  GeoPoint p, q;
  if (!geo_line_clip_to_rect(c.view, a, b, cc, 1, &p, &q)) return;
  geo_draw_segment(c, geo_segment_from_points(p, q), colour);
}

// Solves the line equation at the edge the ray heads for, dividing by the coefficient of larger
// magnitude; a and b must not both be zero. With a = 2, b = 1, c = 0 and a bottom edge at -10, the
// ray runs along (1, -2) and x is -(1 * -10 + 0) / 2 = 5. The other coordinate is not checked, so
// the point may lie past a side of the view; geo_draw_ray leaves that to the clipping in
// geo_draw_segment.
int32_t geo_ray_exit_point(const GeoDrawContext& c, const GeoPoint& p, const BcdWork& a, const BcdWork& b,
                           const BcdWork& cc, GeoPoint* exit) {
  const NumRect& v = c.view;
  if (geo_num_less(geo_num_abs(b), geo_num_abs(a))) {
    // Steeper than 45 degrees: it leaves through the bottom (a > 0) or the top.
    const bool down = geo_num_less(geo_num_zero(), a);
    if (down ? geo_num_less(p.y, v.bottom) : geo_num_less(v.top, p.y)) return 0;
    exit->y = down ? v.bottom : v.top;
    exit->x = geo_num_div(geo_num_neg(geo_num_add(geo_num_mul(b, exit->y), cc)), a);
    return 1;
  }
  const bool right = geo_num_less(geo_num_zero(), b);
  if (right ? geo_num_less(v.right, p.x) : geo_num_less(p.x, v.left)) return 0;
  exit->x = right ? v.right : v.left;
  exit->y = geo_num_div(geo_num_neg(geo_num_add(geo_num_mul(a, exit->x), cc)), b);
  return 1;
}

void geo_draw_ray(const GeoDrawContext& c, const GeoPoint& p, const BcdWork& a, const BcdWork& b, const BcdWork& cc,
                  int colour) {
  GeoPoint e1, e2, exit;
  // Only the yes or no matters here: e1 and e2 are not used, as the ray starts at p.
  if (!geo_line_clip_to_rect(c.view, a, b, cc, 1, &e1, &e2)) return;
  if (!geo_ray_exit_point(c, p, a, b, cc, &exit)) return;
  geo_draw_segment(c, geo_segment_from_points(p, exit), colour);
}

void geo_draw_arc_chords(const GeoDrawContext& c, const GeoPoint& p0, const GeoPoint& centre, const BcdWork& a1,
                         const BcdWork& a2, int colour) {
  BcdWork sweep = geo_num_sub(a2, a1);
  // An arc across the zero angle gives a negative difference: from 350 to 20 degrees it is -330,
  // and one full turn makes it 30, or 5 degrees a chord. One turn is enough only while the angles
  // are less than a turn apart.
  if (geo_num_is_negative(sweep)) sweep = geo_num_add(sweep, kGeoTwoPi);
  const GeoTransform turn = geo_xf_rotation_about(geo_num_div(sweep, geo_num_from_int(6)), centre);
  GeoPoint at = p0;
  // p0 fixes both the radius and the start, so it has to lie at angle a1; each chord begins
  // exactly where the last one ended.
  for (int k = 0; k < 6; ++k) {
    const GeoPoint next = geo_xf_apply(turn, at);
    geo_draw_segment(c, geo_segment_from_points(at, next), colour);
    at = next;
  }
}

void geo_draw_circle(const GeoDrawContext& c, const GeoPoint& centre, const BcdWork& r, int colour) {
  const GeoPixel px = geo_view_to_pixel(c, centre);
  // The pixel radius uses the x scale alone. It is held in 64 bits so that the sums in the
  // bounding-box test cannot overflow.
  const int64_t cx = px.x, cy = px.y, rp = geo_num_to_int(geo_num_mul(r, c.scale_x));
  if (cx - rp > c.window_right || cy - rp > c.window_bottom || cy + rp < c.window_top || cx + rp < c.window_left)
    return;
  const int32_t w = c.line_width;
  if (rp < 384) {
    // The ring grows inward from its outer radius, so half the width is added to centre it on rp:
    // width 3 at rp 10 paints radii 11, 10 and 9.
    geo_draw_ring_px(c, static_cast<int32_t>(cx), static_cast<int32_t>(cy), clamp32((w - 1) / 2 + rp), colour, w);
    return;
  }
  // Far too big for a pixel walk: 36 chords.
  const GeoTransform turn = geo_xf_rotation_about(geo_num_div(kGeoTwoPi, geo_num_from_int(36)), centre);
  // Chords of 10 degrees, starting at the rightmost point. At a pixel radius of 384 a chord strays
  // about 384 * (1 - cos 5) = 1.5 pixels from the circle.
  GeoPoint at = {geo_num_add(centre.x, r), centre.y};
  for (int k = 0; k < 36; ++k) {
    const GeoPoint next = geo_xf_apply(turn, at);
    geo_draw_segment(c, geo_segment_from_points(at, next), colour);
    at = next;
  }
}

void geo_draw_ring_px(const GeoDrawContext& c, int32_t cx32, int32_t cy32, int32_t outer, int colour, int32_t width) {
  const CPRect window = geo_draw_window(c);
  const uint16_t rgb = geo_palette(colour);
  const int64_t cx = cx32, cy = cy32, r = outer;
  int64_t w = width;
  auto put = [&](int64_t x, int64_t y) { geo_put_pixel(window, x, y, rgb); };
  // The inward runs below stop at distance 1 once w is cut to r, so the centre needs its own
  // pixel.
  if (w >= r) {
    put(cx, cy);
    w = r;
  }
  for (int64_t k = 0; k < w; ++k) {
    put(cx, cy + r - k);
    put(cx, cy - r + k);
    put(cx + r - k, cy);
    put(cx - r + k, cy);
  }
  GeoMidpointWalk walk(r);
  if (walk.y > 1) {
    while (walk.x < walk.y) {
      const int64_t x = walk.x, y = walk.y;
      // Columns cx +- x down to distance x from cy; rows cy +- x only while
      // beyond distance x from cx (the diagonal belongs to the columns).
      for (int64_t k = 0; k < w && y - k >= x; ++k) {
        put(cx + x, cy + y - k);
        put(cx - x, cy + y - k);
        put(cx + x, cy - y + k);
        put(cx - x, cy - y + k);
      }
      for (int64_t k = 0; k < w && y - k > x; ++k) {
        put(cx + y - k, cy + x);
        put(cx + y - k, cy - x);
        put(cx - y + k, cy + x);
        put(cx - y + k, cy - x);
      }
      walk.half_step();
      // A half step can leave x where it was; a second is then taken before the next pass reads
      // the position.
      if (walk.x == x) walk.half_step();
    }
  }
  // The loop ends as soon as x reaches y, which leaves the outermost diagonal pixel of each
  // quadrant to be set here.
  if (walk.x == walk.y) {
    put(cx + walk.x, cy + walk.y);
    put(cx - walk.x, cy + walk.y);
    put(cx + walk.x, cy - walk.y);
    put(cx - walk.x, cy - walk.y);
  }
}
