// The view's repaint in-process: grids and their column cut, the trace
// marker, the layers of the Geometry view in modes 16 and 18, the picture
// moved up for the bottom bar, and the graph objects' undo and duplication.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/model/view/geo_front_lists.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/graph/simple_graph.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

BcdWork n(const char* text) { return geo_test_number(text); }

class GeoView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_bar_shown = 0;
    // The edges are left, right, top and bottom. 15.32 over 383 pixel steps and 7.64 over 191 both
    // give 0.04 per pixel, so the origin falls on pixel (191, 96) and the points used below land
    // on whole pixels.
    const NumRect world = {n("-7.64"), n("7.68"), n("3.84"), n("-3.8"), 1};
    geo_draw_context_init(&ctx, world);
    geo_draw_context_set_window(&ctx, 0, 0, 383, 191);
    geo_view_show_rect(&ctx, world);
    disp_fill_rows(0, kWhite);
  }
  // The bar flag is a global that outlives the fixture, so it is cleared after each test as well
  // as before.
  void TearDown() override { geo_bar_shown = 0; }
  // With rgb 0 it collects whatever is not white, so black cannot be asked for by itself. Rows
  // count from the top of the work area, which makes the pairs comparable with the pixels from
  // at().
  static Pixels inked(uint16_t rgb = 0) {
    Pixels p;
    for (int y = 0; y < kWorkHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const uint16_t v = video_read(x, y + kWorkTop);
        if (rgb ? v == rgb : v != kWhite) p.insert({x, y});
      }
    return p;
  }
  GeoPixel at(const char* x, const char* y) const { return geo_view_to_pixel(ctx, {n(x), n(y)}); }
  GeoDrawContext ctx;
};

// A graph that draws nothing of its own.
class PlainGraph : public GeoGraph {
 public:
  // Null because the tests here never copy a PlainGraph.
  GeoGraph* clone() const override { return nullptr; }
};

TEST_F(GeoView, GridsStopPast25ColumnsAndPickTheDotStyleByWidth) {
  const uint16_t cyan = palette_colour(3);
  struct Case {
    const char* step;
    bool dots;  // any grid at all
    int style;  // 2: the dot at the origin reaches two pixels right
  };
  // The window is 15.32 wide: 25 steps of 0.6 do not reach its right edge.
  const Case cases[] = {{"0.6", false, 0}, {"0.62", true, 1}, {"1.9", true, 1}, {"1.92", true, 2}, {"0", false, 0}};
  for (const Case& c : cases) {
    for (int kind : {1, 2}) {
      SCOPED_TRACE(std::string(c.step) + (kind == 1 ? " dots" : " lines"));
      disp_fill_rows(0, kWhite);
      PlainGraph g;
      g.grid_step = n(c.step);
      if (kind == 1)
        geo_graph_draw_dot_grid(&g, ctx);
      else
        geo_graph_draw_line_grid(&g, ctx);
      const Pixels p = inked(cyan);
      EXPECT_EQ(!p.empty(), c.dots);
      // All ink must be cyan ink: a pixel of another colour would make the first set larger.
      EXPECT_EQ(inked().size(), p.size());
      if (kind == 1 && c.dots) {
        const GeoPixel o = at("0", "0");
        EXPECT_TRUE(p.count({o.x, o.y}));
        EXPECT_EQ(p.count({o.x + 2, o.y}) == 1, c.style == 2);
      }
    }
  }
}

TEST_F(GeoView, MarkerDrawsItsMarkAndLabelOnlyWhenEnabledPlacedAndInside) {
  PlainGraph g;
  g.marker_point = {n("1"), n("1")};
  struct Case {
    uint16_t options;
    const char* x;
    bool drawn;
  };
  // Either flag alone draws nothing. In the last case both are set, but x = 9 lies beyond the
  // right edge at 7.68.
  const Case cases[] = {{kGeoMarkerEnabled, "1", false},
                        {kGeoMarkerPlaced, "1", false},
                        {kGeoMarkerEnabled | kGeoMarkerPlaced, "1", true},
                        {kGeoMarkerEnabled | kGeoMarkerPlaced, "9", false}};
  for (const Case& c : cases) {
    disp_fill_rows(0, kWhite);
    g.options = c.options;
    g.marker_point.x = n(c.x);
    // The last argument is a set of bits: 1 draws the mark, 2 the label, 3 both.
    g.draw_marker(ctx, 3);
    EXPECT_EQ(!inked().empty(), c.drawn) << c.options << " " << c.x;
  }
  // Mark only, then label only: the label leans into the view (above right
  // of a point in the lower left part), away from the mark.
  g.marker_point = {n("-5"), n("-2")};
  // This is pixel (66, 146), so the label has to start at column 70 or later and stay above row
  // 146. Both option flags are still set from the last case of the loop.
  const GeoPixel q = at("-5", "-2");
  disp_fill_rows(0, kWhite);
  g.draw_marker(ctx, 1);
  const Pixels mark = inked();
  EXPECT_TRUE(mark.count({q.x, q.y}));
  disp_fill_rows(0, kWhite);
  g.draw_marker(ctx, 2);
  const Pixels label = inked();
  ASSERT_FALSE(label.empty());
  for (const auto& [x, y] : label) {
    EXPECT_GE(x, q.x + 4);
    EXPECT_LT(y, q.y);
  }
  // The tangent marker: the line y = x across the view.
  disp_fill_rows(0, kWhite);
  g.options = kGeoMarkerEnabled | kGeoMarkerPlaced | (1u << kGeoMarkerKindShift);
  g.marker_point = {n("-2"), n("-2")};
  g.marker_parameter = n("-2");
  g.draw_marker(ctx, 1);
  // The window is 192 rows high and y = x inks about one pixel in each of them, well over 150. A
  // mark by itself would stay far below that.
  EXPECT_GT(inked().size(), 150u);
  // Three units away from the marker in each direction, so ink here comes from the line and not
  // from a mark at the point.
  const GeoPixel o = at("1", "1");
  EXPECT_TRUE(inked().count({o.x, o.y}));
}

// Two objects over the view: a plot from (-6, -3) to (6, 3) and a point.
struct Scene {
  Scene() : plot(new (std::nothrow) gpointplot(2)), point(new (std::nothrow) gpoint({n("2"), n("-2")})) {
    plot->append({n("-6"), n("-3")});
    plot->append({n("6"), n("3")});
    list.append(plot);
    list.append(point);
  }
  ~Scene() {
    // The scene owns both objects and the list only refers to them, so the list is emptied before
    // they are deleted.
    list.clear();
    delete plot;
    delete point;
  }
  gob_list list;
  gpointplot* plot;
  gpoint* point;
};

TEST_F(GeoView, Mode16HidesSelectedObjectsButPointsAndMode18DrawsNoMarksAfter) {
  Scene s;
  SimpleGeometryView view(&s.list);
  // The middle of the plot's segment stands for the plot. At x = 2 the segment is at y = 1, clear
  // of the point at (2, -2), so each pixel tells about one object.
  const GeoPixel p = at("2", "-2"), mid = at("0", "0");
  auto draw = [&](uint16_t mode) {
    disp_fill_rows(0, kWhite);
    // The mode stays in the context after the call, and later direct calls on the view run in it.
    ctx.mode = mode;
    view.draw_contents(ctx);
    return inked();
  };
  const Pixels plain = draw(1);
  EXPECT_TRUE(plain.count({mid.x, mid.y}));
  EXPECT_TRUE(plain.count({p.x, p.y}));
  s.plot->flags1 |= gflag1::kSelected;
  s.point->flags1 |= gflag1::kSelected;
  const Pixels hidden = draw(kGeoModeHideSelected);
  EXPECT_FALSE(hidden.count({mid.x, mid.y}));
  EXPECT_TRUE(hidden.count({p.x, p.y}));
  // The underlay and the overlay skip hidden objects too.
  disp_fill_rows(0, kWhite);
  // Still in the hiding mode left by the last draw, with both objects selected.
  view.draw_overlay(ctx);
  view.draw_underlay(ctx);
  EXPECT_TRUE(inked().empty());
  // Highlighted, not selected: the boxes go over the drawing after it in
  // mode 1; mode 18 leaves them out.
  s.plot->flags1 = static_cast<uint16_t>((s.plot->flags1 & ~gflag1::kSelected) | gflag1::kHighlight);
  s.point->flags1 = static_cast<uint16_t>(s.point->flags1 & ~gflag1::kSelected);
  // Highlighting adds marks in mode 1, while the picture mode must match the first drawing, made
  // with neither flag set, pixel for pixel.
  EXPECT_NE(draw(1), plain);
  EXPECT_EQ(draw(kGeoModePicture), plain);
}

TEST_F(GeoView, PictureMovesUp14RowsWhileTheBarIsShownExceptInMode18) {
  gob_list none;
  SimpleGeometryView view(&none);
  // A 384 x 192 picture whose row r holds the value r + 1 in every pixel.
  std::vector<uint8_t> pixels(kGeoBackdropBytes);
  for (int r = 0; r < 192; ++r)
    for (int x = 0; x < 384; ++x) {
      pixels[(r * 384 + x) * 2] = 0;
      // Pixels are stored high byte first. The values run from 1 to 192, so they fit in the low
      // byte, and each row can be told from the others and from white.
      pixels[(r * 384 + x) * 2 + 1] = static_cast<uint8_t>(r + 1);
    }
  uint8_t header[32] = {};
  // Width and height, also high byte first: 384 is 1 * 256 + 128.
  header[8] = 384 >> 8, header[9] = 384 & 255, header[10] = 0, header[11] = 192;
  // Data even one byte short is refused; the full size is accepted on the next line.
  EXPECT_FALSE(geo_view_set_backdrop_kind1(&view, header, pixels.data(), kGeoBackdropBytes - 1, 0, 1));
  ASSERT_TRUE(geo_view_set_backdrop_kind1(&view, header, pixels.data(), kGeoBackdropBytes, 0, 1));
  auto row_value = [](int y) { return video_read(5, y + kWorkTop); };
  // The direct case has to come first, because the view stays rendered once
  // geo_view_render_backdrop has run.
  for (bool rendered : {false, true}) {
    SCOPED_TRACE(rendered ? "rendered" : "direct");
    if (rendered) geo_view_render_backdrop(&view);
    EXPECT_EQ(view.backdrop_rendered, rendered ? 1u : 0u);
    for (uint16_t mode : {uint16_t{1}, kGeoModePicture}) {
      geo_bar_shown = 1;
      disp_fill_rows(0, kWhite);
      ctx.mode = mode;
      view.draw_backdrop(ctx);
      // With the shift of 14, screen row 0 shows picture row 14, value 15, and the last picture
      // row, value 192, lands on screen row 177. The rows below it keep the white fill.
      const int shift = mode == kGeoModePicture ? 0 : kGeoBarShift;
      EXPECT_EQ(row_value(0), 1 + shift) << mode;
      EXPECT_EQ(row_value(191 - shift), 192) << mode;
      if (shift) {
        EXPECT_EQ(row_value(191), kWhite) << mode;
      }
    }
  }
  geo_bar_shown = 0;
  disp_fill_rows(0, kWhite);
  ctx.mode = 1;
  view.draw_backdrop(ctx);
  EXPECT_EQ(row_value(0), 1);
}

TEST_F(GeoView, UndoSwapsGraphsFlagsAndNameAndDuplicateLinksOneCopy) {
  gfunction f;
  ASSERT_TRUE(f.set_expression("X"));
  f.set_name("f");
  f.save_for_undo();
  GeoGraph* first = f.graph;
  // Saving shares the graph instead of copying it, so both pointers are equal until set_expression
  // puts a new graph in place. The old one then lives on through saved_graph alone.
  EXPECT_EQ(f.saved_graph, first);
  ASSERT_TRUE(f.set_expression("Y"));
  GeoGraph* second = f.graph;
  EXPECT_NE(second, first);
  EXPECT_EQ(f.saved_graph, first);  // the saved graph outlives the change
  f.flags1 = static_cast<uint16_t>(f.flags1 & ~gflag1::kVisible);
  f.set_name("g");
  // The two graph pointers trade places, and the name and the visible flag come back with the
  // first graph. Nothing is lost, so the next swap returns to Y.
  EXPECT_EQ(f.swap_saved_state(), 0);
  EXPECT_EQ(f.graph, first);
  EXPECT_EQ(f.saved_graph, second);
  EXPECT_TRUE(f.visible());
  EXPECT_STREQ(f.name, "f");
  EXPECT_TRUE(f.change & gchange::kMoved);
  EXPECT_STREQ(f.expression(), "X");
  f.swap_saved_state();
  EXPECT_STREQ(f.expression(), "Y");
  // A second save drops the older saved graph.
  f.save_for_undo();
  // The graph of X is no longer held by f from here on, so the pointer first is not used again.
  EXPECT_EQ(f.saved_graph, f.graph);

  gob_list list;
  gobject* copy = f.duplicate(&list);
  ASSERT_NE(copy, nullptr);
  // The first call leaves a link from f to its copy. The second call follows that link, so it
  // returns the same object and the list does not grow.
  EXPECT_EQ(f.duplicate(&list), copy);
  EXPECT_EQ(list.count, 1);
  auto* g = static_cast<gfunction*>(copy);
  EXPECT_NE(g->graph, f.graph);
  EXPECT_STREQ(g->expression(), "Y");
  EXPECT_EQ(g->flags0, f.flags0);
  EXPECT_EQ(g->flags1, f.flags1);
  EXPECT_EQ(g->flags2, f.flags2);
  // The link is cut before the copy is deleted, or f would go on pointing at it. The list gives up
  // its entry first for the same reason.
  f.clear_link();
  list.clear();
  delete copy;
}

TEST_F(GeoView, EmptyViewFitsTheDefaultWindowAndOnePointWidensBothRanges) {
  Scene s;
  gob_list one;
  one.append(s.point);
  struct Case {
    gob_list* list;
    const char* x[2];
    const char* y[2];
  };
  gob_list none;
  // A lone point has no extent, so the default window is moved to be placed around it: (2, -2)
  // turns -7.64 to 7.68 into -5.64 to 9.68, and -3.8 to 3.84 into -5.8 to 1.84.
  const Case cases[] = {{&none, {"-7.64", "7.68"}, {"-3.8", "3.84"}}, {&one, {"-5.64", "9.68"}, {"-5.8", "1.84"}}};
  for (const Case& c : cases) {
    SimpleGeometryView view(c.list);
    GeoRange x, y;
    view.fit_window(&x, &y);
    EXPECT_TRUE(geo_num_equal(x.low, n(c.x[0])) && geo_num_equal(x.high, n(c.x[1])));
    EXPECT_TRUE(geo_num_equal(y.low, n(c.y[0])) && geo_num_equal(y.high, n(c.y[1])));
  }
  // The point belongs to the scene, and this list only borrowed it.
  one.clear();
}

// Keeps a tally of living instances in the test's own variable, so that deletions can be seen from
// outside.
class Counted : public GeoListedObject {
 public:
  explicit Counted(int32_t n, int* alive) : n_(n), alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }
  int32_t list_count() const override { return n_; }

 private:
  int32_t n_;
  int* alive_;
};

TEST_F(GeoView, FrontListsAnswerTheLargestCountAndDeleteEverything) {
  CPList list;
  int alive = 0;
  EXPECT_EQ(geo_list_max_count(list), 0);
  // The largest value is in the middle and one is negative, so taking the first, the last or the
  // smallest entry would fail.
  for (int32_t v : {-4, 7, 3}) {
    // The list holds boxes and each box holds the pointer to an object, hence the double
    // indirection. After geo_list_delete_all the tally must fall from 3 to 0, which shows that the
    // objects went too and not just the entries.
    auto** box = static_cast<GeoListedObject**>(geo_heap_alloc(sizeof(GeoListedObject*)));
    ASSERT_NE(box, nullptr);
    *box = new (std::nothrow) Counted(v, &alive);
    list.append(box);
  }
  EXPECT_EQ(geo_list_max_count(list), 7);
  geo_list_delete_all(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(alive, 0);
}

}  // namespace
