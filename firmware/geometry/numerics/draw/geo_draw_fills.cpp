/*
 * Draws points, round marks and filled polygons in pixels. geo_fill_polygon converts world points,
 * geo_fill_polygon_px closes the outline and cuts its box to the window, and
 * geo_fill_polygon_spans fills it row by row from two edge lists, pending and active.
 * geo_draw_point_mark fills a disc by rows from a midpoint walk. Colours come from the palette,
 * and a halftone pattern may turn into a 50 percent blend when translucent drawing is on.
 * Temporary arrays and edges come from the Geometry heap; when one cannot be allocated, the
 * polygon is not drawn.
 */
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"

#include <algorithm>
#include <cstring>

#include "bitmap/draw_blend.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_pixels.h"
#include "firmware/geometry/numerics/draw/geo_draw_services.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/video_memory.h"

namespace {

// Pattern 1 alone selects the halftone; other values draw plain.
uint8_t dash_of(int pattern) { return pattern == 1 ? PATTERN_HALFTONE : PATTERN_PLAIN; }

void row_line(int64_t x1, int64_t y, int64_t x2, uint8_t dash, uint16_t rgb, int32_t alpha) {
  geo_shape_draw(geo_shape_line(clamp32(x1), clamp32(y), clamp32(x2), clamp32(y), SHAPE_LINE, dash, SHAPE_OP_SET), rgb,
                 alpha);
}

}  // namespace

void geo_draw_circle_px(int32_t x, int32_t y, int32_t radius, int colour) {
  ShapeDesc desc = geo_shape_line(x, y, radius, 0, SHAPE_CIRCLE, PATTERN_PLAIN, SHAPE_OP_SET);
  desc.width_class = 1;
  geo_shape_draw(desc, geo_palette(colour));
}

void geo_draw_point(const GeoDrawContext& c, int32_t size, const GeoPoint& p, int colour) {
  // A point outside the view is dropped before conversion, so a mark whose centre is just outside
  // does not show its inner part.
  if (!geo_rect_contains(c.view, p)) return;
  const GeoPixel px = geo_view_to_pixel(c, p);
  if (size <= 0) {
    geo_put_pixel(geo_work_area(), px.x, px.y, geo_palette(colour));
  } else if (size == 1) {
    // Size 1 is a circle of radius 1 with its centre pixel set separately, as the circle shape is
    // drawn first and the centre goes on top.
    geo_draw_circle_px(px.x, px.y, 1, colour);
    geo_put_pixel(geo_work_area(), px.x, px.y, geo_palette(colour));
  } else {
    geo_draw_point_mark(c, px.x, px.y, size, colour, 0, 0);
  }
}

void geo_blend_pixel(int32_t x, int32_t y, int colour) {
  if (!video_in_work_area(x, y)) return;
  // Coordinates are relative to the work area, while video memory rows start kWorkTop higher up
  // the count; the read and the write must use the same shifted row.
  const int row = y + kWorkTop;
  video_write(x, row, disp_blend(video_read(x, row), geo_palette(colour), 50));
}

void geo_draw_hspan(int32_t x1, int32_t y, int32_t x2, uint8_t dash, int colour, const NumRect& window) {
  const BcdWork row = geo_num_from_int(y);
  GeoSegment seen;
  // The clipper only decides whether the row is drawn at all. The row then goes out with its full
  // x1 to x2, and `seen` is not used further.
  if (!geo_clip_segment(geo_segment_make(geo_num_from_int(x1), row, geo_num_from_int(x2), row), window, &seen)) return;
  row_line(x1, y, x2, dash, geo_palette(colour), 0);
}

void geo_draw_hspan_blend(int32_t x1, int32_t y, int32_t x2, int colour, const NumRect& window) {
  const BcdWork row = geo_num_from_int(y);
  GeoSegment seen;
  if (!geo_clip_segment(geo_segment_make(geo_num_from_int(x1), row, geo_num_from_int(x2), row), window, &seen)) return;
  row_line(x1, y, x2, PATTERN_PLAIN, geo_palette(colour), 50);
}

// Fills a disc by its rows: first the middle row, then the two poles, then pairs of rows above and
// below the centre while the walk goes from the middle towards the diagonal, and last the pair on
// the diagonal if the walk ends exactly there.
void geo_draw_point_mark(const GeoDrawContext& c, int32_t cx32, int32_t cy32, int32_t r32, int colour, int pattern,
                         int allow_translucent) {
  const CPRect w = geo_draw_window(c);
  const NumRect window = geo_rect_from_points({geo_num_from_int(w.left), geo_num_from_int(w.top)},
                                              {geo_num_from_int(w.right), geo_num_from_int(w.bottom)});
  const uint8_t dash = dash_of(pattern);
  // Blending needs the caller's permission, the translucent setting and the halftone pattern
  // together; otherwise the halftone is drawn as a dash.
  const bool blended = allow_translucent && geo_draw_translucent() && dash == PATTERN_HALFTONE;
  const uint16_t rgb = geo_palette(colour);
  // The walk's rows: solid and blended, or with the dash.
  const int64_t cx = cx32, cy = cy32, r = r32;
  auto span = [&](int64_t x1, int64_t y, int64_t x2) {
    if (blended)
      geo_draw_hspan_blend(clamp32(x1), clamp32(y), clamp32(x2), colour, window);
    else
      geo_draw_hspan(clamp32(x1), clamp32(y), clamp32(x2), dash, colour, window);
  };
  // A row of the walk: the screen layer's dashed line, or its 50 percent one.
  auto walk_row = [&](int64_t x1, int64_t y, int64_t x2) {
    if (blended)
      disp_draw_line_faint(clamp32(x1), clamp32(y), clamp32(x2), clamp32(y), colour);
    else
      disp_draw_line_styled(clamp32(x1), clamp32(y), clamp32(x2), clamp32(y), dash, colour);
  };
  // A row of the walk, cut to the window.
  auto window_row = [&](int64_t x1, int64_t y, int64_t x2) {
    const int64_t from = std::max<int64_t>(x1, w.left), to = std::min<int64_t>(x2, w.right);
    if (y < w.top || y > w.bottom || from > to) return;
    walk_row(from, y, to);
  };
  // The rows that the walk leaves behind, through the shape routine only.
  auto left_row = [&](int64_t x1, int64_t y, int64_t x2) { walk_row(x1, y, x2); };
  auto single = [&](int64_t x, int64_t y) {
    if (x < w.left || x > w.right || y < w.top || y > w.bottom) return;
    if (blended) {
      geo_blend_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
    } else {
      ShapeDesc dot = geo_shape_line(clamp32(x), clamp32(y), clamp32(x), clamp32(y), SHAPE_DOT, dash, SHAPE_OP_SET);
      geo_shape_draw(dot, rgb);
    }
  };
  span(cx - r, cy, cx + r);
  GeoMidpointWalk walk(r);
  if (walk.y < r) {
    single(cx, cy - r);
    single(cx, cy + r);
  }
  if (walk.y > 1) {
    while (walk.x < walk.y) {
      // Circle points mirror across the diagonal: at a distance walk.x from the centre row the
      // half width is walk.y. The rows at distance walk.y, with half width walk.x, are drawn
      // further down.
      window_row(cx - walk.y, cy + walk.x, cx + walk.y);
      window_row(cx - walk.y, cy - walk.x, cx + walk.y);
      const int64_t x = walk.x;
      for (int half = 0; half < 2; ++half) {
        // Saved because the half step may change walk.y, and the rows to draw when it reports true
        // are those at the old distance.
        const int64_t old_y = walk.y;
        if (walk.half_step()) {
          left_row(cx - walk.x, cy + old_y, cx + walk.x);
          left_row(cx - walk.x, cy - old_y, cx + walk.x);
        }
        if (walk.x != x) break;
      }
    }
  }
  if (walk.x == walk.y) {
    span(cx - walk.x, cy + walk.y, cx + walk.x);
    span(cx - walk.x, cy - walk.y, cx + walk.x);
  }
}

namespace {

// An edge of the scan-line fill, one row of pixels a step.
struct Edge {
  Edge* next;
  int64_t x;          // where the edge crosses the current row
  int64_t first_row;  // its upper end's row
  int64_t step;       // whole pixels of x a row
  int64_t direction;  // +1 or -1
  // Stays above -rows and at most 0 between rows; make_edge starts it in this range and advance
  // brings it back.
  int64_t error;
  int64_t remainder;  // the part of |dx| that the whole steps leave
  int64_t rows;       // dy
  int64_t rows_left;
};

void free_list(Edge* e) {
  while (e) {
    // Read before the edge is freed.
    Edge* next = e->next;
    geo_heap_free(e);
    e = next;
  }
}

// Before the first edge that `before` says comes after e.
template <typename Before>
void insert(Edge** list, Edge* e, Before before) {
  // Holding the address of the link, not of an edge, makes insertion at the head the same as
  // anywhere else.
  Edge** at = list;
  while (*at && !before(e, *at)) at = &(*at)->next;
  e->next = *at;
  *at = e;
}

// Advances an edge k rows (k below its rows left) in closed form: each row
// adds the remainder to the error and carries one direction step when it
// turns positive, which never happens twice in a row.
void advance(Edge* e, int64_t k) {
  // k times the remainder can pass 64 bits when both are near 2^32. With rows 10, remainder 3,
  // error 0 and k = 5, the total is 15, the carries are (15 + 9) / 10 = 2 and the new error is -5,
  // as five single rows would give.
  const __int128 total = static_cast<__int128>(e->error) + static_cast<__int128>(k) * e->remainder;
  const __int128 carries = total > 0 ? (total + e->rows - 1) / e->rows : 0;
  e->x = static_cast<int64_t>(e->x + static_cast<__int128>(k) * e->step + carries * e->direction);
  e->error = static_cast<int64_t>(total - carries * e->rows);
  e->rows_left -= k;
}

// k rows down for every active edge; finished edges are dropped.
void advance_all(Edge** active, int64_t k) {
  for (Edge** at = active; *at;) {
    Edge* e = *at;
    // An edge is gone on the row of its lower end, so at a corner where one edge ends and the next
    // begins, just one of them counts. This also keeps k below rows_left for advance.
    if (e->rows_left <= k) {
      *at = e->next;
      geo_heap_free(e);
    } else {
      advance(e, k);
      at = &e->next;
    }
  }
}

// Adjacent swaps (of the contents) until the list is sorted by x.
void sort_by_x(Edge* list) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (Edge* e = list; e && e->next; e = e->next) {
      if (e->x > e->next->x) {
        Edge* n = e->next;
        std::swap(*e, *n);
        // Swapping the contents has swapped the links as well; this puts them back so that e still
        // leads to n and n to the rest.
        std::swap(e->next, n->next);
        swapped = true;
      }
    }
  }
}

// The two ends must lie on different rows, since dy is a divisor here and in advance; the caller
// skips horizontal sides.
Edge* make_edge(const GeoPixelPoint& p, const GeoPixelPoint& q) {
  const GeoPixelPoint& upper = p.y < q.y ? p : q;
  const GeoPixelPoint& lower = p.y < q.y ? q : p;
  Edge* e = static_cast<Edge*>(geo_heap_alloc(sizeof(Edge)));
  if (!e) return nullptr;
  const int64_t dx = int64_t{lower.x} - upper.x, dy = int64_t{lower.y} - upper.y;
  const int64_t adx = dx < 0 ? -dx : dx;
  e->next = nullptr;
  e->x = upper.x;
  e->first_row = upper.y;
  e->direction = dx > 0 ? 1 : -1;
  // The two starting errors make x the exact crossing rounded up in both directions. For 3 pixels
  // over 10 rows, a rightward edge moves on row 1 (0.3 becomes 1), a leftward one on row 4 (-1.2
  // becomes -1).
  e->error = dx < 0 ? 1 - dy : 0;
  // A side wider than tall moves several pixels a row: 7 over 2 rows has step 3 and remainder 1.
  // Otherwise the movement comes from the carries alone.
  if (dy < adx) {
    e->step = e->direction * (adx / dy);
    e->remainder = adx % dy;
  } else {
    e->step = 0;
    e->remainder = adx;
  }
  e->rows = e->rows_left = dy;
  return e;
}

}  // namespace

// Keeps pending edges ordered by first row and then x, and active edges ordered by x. On each row,
// edges starting there become active, the gaps between pairs of crossings are drawn, and the
// active edges move one row down. Each edge belongs to exactly one list and is freed by
// advance_all or at the end.
void geo_fill_polygon_spans(const CPRect& clip, const GeoPixelPoint* points, int32_t count, int colour, int pattern) {
  if (!points || count <= 0) return;
  uint8_t dash = dash_of(pattern);
  int32_t alpha = 0;
  // With translucent drawing on, the halftone is replaced by plain rows at 50 percent.
  if (dash == PATTERN_HALFTONE && geo_draw_translucent()) {
    dash = PATTERN_PLAIN;
    alpha = 50;
  }
  const uint16_t rgb = geo_palette(colour);
  Edge* pending = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const GeoPixelPoint& prev = points[i == 0 ? count - 1 : i - 1];
    // Horizontal sides add no crossing. This also drops the side of no length between a closing
    // point and the first point it repeats.
    if (prev.y == points[i].y) continue;
    Edge* e = make_edge(prev, points[i]);
    if (!e) {
      free_list(pending);
      return;
    }
    insert(&pending, e, [](const Edge* a, const Edge* b) {
      return b->first_row > a->first_row || (b->first_row == a->first_row && b->x >= a->x);
    });
  }
  Edge* active = nullptr;
  int64_t row = pending ? pending->first_row : 0;
  while (pending || active) {
    // Rows above the clip rectangle draw nothing: skip them at once.
    if (row < clip.top && !(pending && pending->first_row == row)) {
      // The jump stops at the next pending edge, because an edge has to become active on its own
      // first row for its x to be right.
      const int64_t target = pending ? std::min<int64_t>(clip.top, pending->first_row) : clip.top;
      advance_all(&active, target - row);
      sort_by_x(active);
      row = target;
      if (!pending && !active) break;
    }
    while (pending && pending->first_row == row) {
      Edge* e = pending;
      pending = e->next;
      insert(&active, e, [](const Edge* a, const Edge* b) { return b->x >= a->x; });
    }
    if (row >= clip.top && row <= clip.bottom) {
      // Crossings are taken two at a time, so areas enclosed twice by the outline stay empty.
      for (Edge* e = active; e && e->next; e = e->next->next) {
        const int64_t start = std::max<int64_t>(e->x, clip.left);
        // The pixel of the right crossing is left out: crossings 4 and 8 fill 4 to 7. Crossings 4
        // and 5 leave a single pixel, which the test below does not draw.
        const int64_t end = std::min<int64_t>(e->next->x - 1, clip.right);
        if (start < end) row_line(start, row, end, dash, rgb, alpha);
      }
    }
    // Nothing below the clip rectangle is drawn.
    if (row >= clip.bottom) break;
    advance_all(&active, 1);
    sort_by_x(active);
    ++row;
  }
  // Leaving at the bottom of the clip can leave edges in both lists.
  free_list(pending);
  free_list(active);
}

void geo_fill_polygon_px(const GeoDrawContext& c, const GeoPixelPoint* points, int32_t count, int colour, int pattern) {
  if (!points || count <= 0) return;
  const GeoPixelPoint* pts = points;
  GeoPixelPoint* closed = nullptr;
  int32_t n = count;
  const GeoPixelPoint& first = points[0];
  const GeoPixelPoint& last = points[count - 1];
  // The outline is closed in a copy, as the caller's points are const; the first point is repeated
  // behind the last.
  if (last.x != first.x || last.y != first.y) {
    closed = static_cast<GeoPixelPoint*>(geo_heap_alloc((size_t{static_cast<uint32_t>(count)} + 1) * sizeof *closed));
    if (!closed) return;
    std::memcpy(closed, points, size_t{static_cast<uint32_t>(count)} * sizeof *closed);
    closed[count] = first;
    pts = closed;
    ++n;
  }
  CPRect box{kScreenWidth - 1, kWorkHeight - 1, 0, 0};
  for (int32_t i = 0; i < n; ++i) {
    box.left = std::min(box.left, pts[i].x);
    box.top = std::min(box.top, pts[i].y);
    box.right = std::max(box.right, pts[i].x);
    box.bottom = std::max(box.bottom, pts[i].y);
  }
  const CPRect w = geo_draw_window(c);
  const bool meets = box.left <= w.right && box.right >= w.left && box.top <= w.bottom && box.bottom >= w.top;
  // Counts the closing point, so a triangle has n = 4 and an outline of two points is not filled.
  if (n > 3 && meets) {
    const CPRect clip{std::max(box.left, w.left), std::max(box.top, w.top), std::min(box.right, w.right),
                      std::min(box.bottom, w.bottom)};
    geo_fill_polygon_spans(clip, pts, n, colour, pattern);
  }
  geo_heap_free(closed);
}

void geo_fill_polygon(const GeoDrawContext& c, const GeoPoint* points, int32_t count, int colour, int pattern) {
  if (!points || count <= 0) return;
  const size_t bytes = size_t{static_cast<uint32_t>(count)} * sizeof(GeoPixelPoint);
  auto* px = static_cast<GeoPixelPoint*>(geo_heap_alloc(bytes));
  if (!px) return;
  std::memset(px, 0, bytes);
  // The box starts one pixel outside the window on each side, reversed. Points all to the right
  // leave box.left at window_right + 1, so the overlap test below fails and the fill is skipped.
  CPRect box{c.window_right + 1, c.window_bottom + 1, c.window_left - 1, c.window_top - 1};
  for (int32_t i = 0; i < count; ++i) {
    const GeoPixel p = geo_view_to_pixel(c, points[i]);
    px[i] = {p.x, p.y};
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  if (box.left <= c.window_right && box.right >= c.window_left && box.top <= c.window_bottom &&
      box.bottom >= c.window_top)
    geo_fill_polygon_px(c, px, count, colour, pattern);
  geo_heap_free(px);
}
