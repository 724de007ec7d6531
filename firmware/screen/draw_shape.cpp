#include "firmware/screen/draw_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bitmap/draw_blend.h"
#include "firmware/screen/video_memory.h"

namespace {
struct Brush {
  uint16_t colour;
  int32_t size;
  int on_off;
  int32_t alpha;
};

uint16_t combine(uint16_t c, uint16_t under, uint8_t op, int on_off, uint16_t given) {
  if (op < SHAPE_OP_OR || op > SHAPE_OP_XOR) return c;
  if (on_off == 1) {
    bool d = c != kWhite, u = under != kWhite, r;
    r = op == SHAPE_OP_OR ? (d || u) : op == SHAPE_OP_AND ? (d && u) : (d != u);
    return r ? given : kWhite;
  }
  return op == SHAPE_OP_OR ? (c | under) : op == SHAPE_OP_AND ? (c & under) : (c ^ under);
}

// One square dot at the pen's position.
void draw_dot(const ShapePen* pen, const ShapeDesc* desc, const Brush& b) {
  if (!video_in_work_area(pen->x, pen->y)) return;
  uint16_t c = b.colour;
  if (desc->kind == SHAPE_DASH_FIRST || desc->kind == SHAPE_GAP_FIRST) {
    // A period of 0 (no dash, no gap) has no phase: r stays 0.
    uint64_t period = uint64_t{desc->dash} + desc->gap;
    uint64_t r = period ? pen->dot_counter % period : 0;
    if (desc->kind == SHAPE_DASH_FIRST)
      c = (r > 0 && r <= desc->dash) ? c : kWhite;
    else
      c = (r > 0 && r <= desc->gap) ? kWhite : c;
  } else if (desc->pattern == PATTERN_ERASE) {
    c = kWhite;
  }
  bool to_video = pen->flags & 1;
  bool read_under = to_video && (desc->op != SHAPE_OP_SET || b.alpha > 0);
  // Only the part of the dot inside the work area is walked.
  const int64_t y_end = std::min<int64_t>(int64_t{pen->y} + b.size, kWorkHeight);
  const int64_t x_end = std::min<int64_t>(int64_t{pen->x} + b.size, kScreenWidth);
  for (int64_t y = std::max<int64_t>(pen->y, 0); y < y_end; ++y) {
    for (int64_t x = std::max<int64_t>(pen->x, 0); x < x_end; ++x) {
      int px = static_cast<int>(x), row = static_cast<int>(y) + kWorkTop;
      uint16_t under = read_under ? video_read(px, row) : 0;
      uint16_t v = combine(c, under, desc->op, b.on_off, b.colour);
      if (desc->pattern == PATTERN_HALFTONE && ((x + y) & 1)) v = kWhite;
      if (b.alpha > 0) v = disp_blend(under, v, b.alpha);
      if (to_video)
        video_write(px, row, v);
      else
        video_notify_host(px, row, v);
    }
  }
}

// The steps k of a walk from p0 by `step` (a dot of side s each) that may
// touch 0..limit-1, clamped to 0..last.
void visible_steps(int64_t p0, int64_t step, int64_t s, int64_t limit, int64_t last, int64_t* lo, int64_t* hi) {
  if (step == 0) {
    *lo = 0, *hi = last;
    return;
  }
  const int64_t a = step > 0 ? (-s - p0) / s - 1 : (p0 - limit) / s - 1;
  const int64_t b = step > 0 ? (limit - p0) / s + 1 : (p0 + s) / s + 1;
  *lo = std::max<int64_t>(a, 0);
  *hi = std::min<int64_t>(b, last);
}

// A Bresenham walk in dots of side s. Step k lies k dots along the major
// axis and floor((2 minor k + major) / (2 major)) dots along the other, so
// only the steps that can reach the work area are visited: the first by that
// division, the next ones by the error term of the walk.
void draw_line(ShapePen* pen, const ShapeDesc* desc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Brush& b) {
  int64_t s = b.size;
  int64_t dx = std::llabs(int64_t{x2} - x1) / s, dy = std::llabs(int64_t{y2} - y1) / s;
  int64_t sx = x2 > x1 ? s : x2 < x1 ? -s : 0, sy = y2 > y1 ? s : y2 < y1 ? -s : 0;
  bool y_major = dy > dx;
  int64_t major = y_major ? dy : dx, minor = y_major ? dx : dy;
  // The across position of step k and its remainder (2 minor k + major) mod (2 major).
  auto across_at = [&](int64_t k, int64_t* rest) {
    *rest = 0;
    if (!major) return int64_t{0};
    const __int128 n = __int128{2} * minor * k + major;
    *rest = static_cast<int64_t>(n % (__int128{2} * major));
    return static_cast<int64_t>(n / (__int128{2} * major));
  };
  auto place = [&](int64_t along, int64_t across) {
    pen->x = clamp32(x1 + (y_major ? across : along) * sx);
    pen->y = clamp32(y1 + (y_major ? along : across) * sy);
    pen->dot_counter = static_cast<uint32_t>(along + 1);
  };
  int64_t lo, hi, rest;
  if (y_major)
    visible_steps(y1, sy, s, kWorkHeight, major, &lo, &hi);
  else
    visible_steps(x1, sx, s, kScreenWidth, major, &lo, &hi);
  if (lo <= hi) {
    // minor <= major, so a step moves the across position by one at most.
    int64_t across = across_at(lo, &rest);
    for (int64_t k = lo;; ++k) {
      place(k, across);
      draw_dot(pen, desc, b);
      if (k == hi) break;
      rest += 2 * minor;
      if (rest >= 2 * major) rest -= 2 * major, ++across;
    }
  }
  place(major, across_at(major, &rest));  // the pen ends on the last dot, counted
}

// Whether a ring of radius r drawn with dots of side s can touch the work
// area: it misses it when the area lies wholly inside the ring or wholly
// outside it (distances compared squared, in floating point with a margin).
bool ring_meets_work_area(int64_t cx, int64_t cy, int64_t r, int64_t s) {
  auto sq = [](double v) { return v * v; };
  const double nx = std::clamp<double>(static_cast<double>(cx), 0, kScreenWidth - 1);
  const double ny = std::clamp<double>(static_cast<double>(cy), 0, kWorkHeight - 1);
  const double near = std::sqrt(sq(nx - cx) + sq(ny - cy));
  const double fx =
      std::max(std::fabs(static_cast<double>(cx)), std::fabs(static_cast<double>(cx) - (kScreenWidth - 1)));
  const double fy =
      std::max(std::fabs(static_cast<double>(cy)), std::fabs(static_cast<double>(cy) - (kWorkHeight - 1)));
  const double far = std::sqrt(sq(fx) + sq(fy));
  const double margin = 2.0 * static_cast<double>(s) + 2;
  return static_cast<double>(r) + margin >= near && static_cast<double>(r) - margin <= far;
}

Brush brush(uint16_t colour, int32_t size, int on_off, int32_t alpha) { return {colour, size, on_off, alpha}; }
}  // namespace

void disp_draw_line_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                          int32_t alpha) {
  if (!pen || !desc || dot_size < 1) return;
  draw_line(pen, desc, desc->x1, desc->y1, desc->x2, desc->y2, brush(colour, dot_size, on_off, alpha));
}

void disp_draw_frame_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                           int32_t) {
  if (!pen || !desc || dot_size < 1) return;
  Brush b = brush(colour, dot_size, on_off, 0);
  draw_line(pen, desc, desc->x1, desc->y1, desc->x2, desc->y1, b);
  // The sides keep the dot counter where the top edge left it.
  int64_t s = dot_size, step = desc->y1 > desc->y2 ? -s : s;
  // Side dots k = 1.. lie at y1 + k step; only those that can reach the work area are walked.
  const int64_t last = step > 0 ? (int64_t{desc->y2} - s - desc->y1) / s : (int64_t{desc->y1} - desc->y2 - s) / s;
  int64_t lo, hi;
  visible_steps(desc->y1, step, s, kWorkHeight, last, &lo, &hi);
  for (int64_t k = std::max<int64_t>(lo, 1); k <= hi; ++k) {
    const int64_t y = desc->y1 + k * step;
    pen->y = static_cast<int32_t>(y);
    pen->x = desc->x1;
    draw_dot(pen, desc, b);
    pen->x = desc->x2;
    draw_dot(pen, desc, b);
  }
  draw_line(pen, desc, desc->x1, desc->y2, desc->x2, desc->y2, b);
}

void disp_draw_circle_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                            int32_t) {
  if (!pen || !desc || dot_size < 1 || desc->x2 < 0) return;
  Brush b = brush(colour, dot_size, on_off, 0);
  const int64_t cx = desc->x1, cy = desc->y1, s = dot_size, r = desc->x2;
  if (!ring_meets_work_area(cx, cy, r, s)) return;
  int64_t x = 0, y = r, x2 = 0, d = 2 - 2 * r;
  auto dot = [&](int64_t px, int64_t py) {
    pen->x = clamp32(px);
    pen->y = clamp32(py);
    draw_dot(pen, desc, b);
  };
  auto diagonal = [&] {
    y -= s;
    x += s;
    x2 += 2 * s;
    d += x2 - 2 * y + 2;
  };
  while (y >= 0) {
    dot(cx + x, cy - y);
    dot(cx + x, cy + y);
    dot(cx - x, cy + y);
    dot(cx - x, cy - y);
    if (d < 0) {
      int64_t e = 2 * (d + y) - 1;
      if (e <= 0) {
        x += s;
        x2 += 2 * s;
        d += x2 + 1;
      } else {
        diagonal();
      }
    } else if (d > 0) {
      y -= s;
      int64_t e = 2 * d - 2 * x - 1;
      if (e > 0) {
        d += 1 - 2 * y;
      } else {
        x += s;
        x2 += 2 * s;
        d += x2 - 2 * y + 2;
      }
    } else {
      diagonal();
    }
  }
}

void disp_draw_shape(ShapePen* pen, const ShapeDesc* desc, uint16_t colour, int32_t dot_size, int on_off,
                     int32_t alpha) {
  if (!pen || !desc || dot_size < 1) return;
  switch (desc->kind) {
    case SHAPE_DOT:
      pen->x = desc->x1;
      pen->y = desc->y1;
      draw_dot(pen, desc, brush(colour, dot_size, on_off, alpha));
      break;
    case SHAPE_LINE:
    case SHAPE_DASH_FIRST:
    case SHAPE_GAP_FIRST:
      disp_draw_line_shape(pen, desc, colour, dot_size, on_off, alpha);
      break;
    case SHAPE_FRAME:
      disp_draw_frame_shape(pen, desc, colour, dot_size, on_off, alpha);
      break;
    case SHAPE_CIRCLE:
      disp_draw_circle_shape(pen, desc, colour, dot_size, on_off, alpha);
      break;
    default:
      break;
  }
}

namespace {
void helper_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t pattern, uint16_t colour, int32_t size,
                 int32_t alpha) {
  ShapeDesc desc{x1, y1, x2, y2, 2, SHAPE_LINE, pattern, SHAPE_OP_SET, 0, 0};
  ShapePen pen{1, x1, y1, 0};
  disp_draw_shape(&pen, &desc, colour, size, 0, alpha);
}
}  // namespace

void disp_draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour_index) {
  helper_line(x1, y1, x2, y2, PATTERN_PLAIN, palette_colour(colour_index), 1, 0);
}
void disp_draw_line_styled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t pattern, int colour_index) {
  helper_line(x1, y1, x2, y2, pattern, palette_colour(colour_index), 1, 0);
}
void disp_draw_line_faint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour_index) {
  helper_line(x1, y1, x2, y2, PATTERN_PLAIN, palette_colour(colour_index), 1, 50);
}
void disp_draw_line_white(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  helper_line(x1, y1, x2, y2, PATTERN_ERASE, kWhite, 1, 0);
}
void disp_draw_centre_guide() { helper_line(191, 0, 191, 191, PATTERN_PLAIN, 0xF81F, 2, 0); }
