// Lines, segments, vectors, rays and circles in-process: their data and
// copies, the recipe each chooses by its relations, the circle and line
// recipes on their branches, and what their drawing puts on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/conic/conic_constructions.h"
#include "firmware/geometry/model/constructions/line/line_constructions.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/conics/gellipse3points.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_apollonius.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }
bool close(const BcdWork& a, const char* b) {
  return geo_num_less(geo_num_abs(geo_num_sub(a, n(b))), n("0.000000001"));
}
bool at(const gobject* o, const char* x, const char* y) { return close(o->point().x, x) && close(o->point().y, y); }
GeoPoint pt(const char* x, const char* y) { return {n(x), n(y)}; }
GeoLine line(const char* a, const char* b, const char* c) { return {n(a), n(b), n(c)}; }
std::string text(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// A circle (tag 5) with the given centre and radius and no defining points.
class CircleAt : public gcircle {
 public:
  CircleAt(const GeoPoint& c, const BcdWork& r) { set_circle(c, r); }
};

class GeoFigures : public ::testing::Test {
 protected:
  template <class T>
  T* add(T* o) {
    geo_doc_add_object(&doc, o);
    return o;
  }
  gpoint* point(const char* x, const char* y) { return add(new (std::nothrow) gpoint(pt(x, y))); }
  // A point that recipes may move (not held).
  gpoint* loose(const char* x, const char* y) {
    gpoint* p = point(x, y);
    p->flags2 = static_cast<uint16_t>(p->flags2 & ~gflag2::kHeld);
    return p;
  }
  gline* pinned_line(const char* a, const char* b, const char* c) {
    gline* l = add(new (std::nothrow) gline(line(a, b, c)));
    l->flags2 |= gflag2::kPinned;
    return l;
  }
  // The recipe the object offers now (owned by the test), or null.
  construction* recipe(gobject* o) {
    o->count_constraints();
    construction* c = nullptr;
    if (!o->free_construction(&c, true)) return nullptr;
    owned.emplace_back(c);
    return c;
  }
  void TearDown() override {
    for (construction* c : owned) delete c;
  }

  GeometryDocument doc;
  std::vector<construction*> owned;
};

// ---- lines and segments ---------------------------------------------------------------

TEST_F(GeoFigures, SegmentOnCoincidentPointsKeepsTheNormalOneZero) {
  gpoint* p = point("1", "1");
  gsegment s(p, p);
  EXPECT_TRUE(close(s.params().a, "1") && close(s.params().b, "0") && close(s.params().c, "-1"));
  BcdWork t = n("7");
  s.nearest_point(pt("4", "5"), &t);
  EXPECT_TRUE(close(t, "0"));
}

TEST_F(GeoFigures, DefinitionsOfSegmentsAndVectors) {
  gpoint* a = point("0", "0");
  gpoint* b = point("1", "0");
  gsegment s1(a, b), s2(b, a);
  gvector v1(a, b), v2(b, a), v3(a, b);
  EXPECT_TRUE(s1.same_definition(&s2));
  EXPECT_FALSE(v1.same_definition(&v2));
  EXPECT_TRUE(v1.same_definition(&v3));
  EXPECT_FALSE(s1.same_definition(&v3));
  EXPECT_TRUE(v1.flags1 & gflag1::kLabelShown);
  EXPECT_FALSE(s1.flags1 & gflag1::kLabelShown);
  EXPECT_EQ(s1.common_end(&v2), a);
  EXPECT_TRUE(close(s1.vector().x, "1"));
  // A line's direction is its normal turned a quarter clockwise.
  gline l(line("0", "1", "-2"));
  EXPECT_TRUE(close(l.vector().x, "1") && close(l.vector().y, "0"));
  EXPECT_TRUE(close(l.base_point().y, "2"));
}

TEST_F(GeoFigures, DuplicatesKeepFlagsNotNamesAndCopyPointsFirst) {
  gline l(line("0", "1", "0"));
  l.set_name("L");
  l.flags2 |= 0x0380;
  gob_list copies;
  gobject* c = l.duplicate(&copies);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->flags2, l.flags2);
  EXPECT_EQ(c->name[0], 0);
  EXPECT_EQ(l.duplicate(&copies), c);
  gpoint* a = point("0", "0");
  gpoint* b = point("2", "0");
  gsegment s(a, b);
  gobject* d = s.duplicate(&copies);
  ASSERT_NE(d, nullptr);
  std::vector<gobject*> order;
  for (gobject* o = copies.first(); o; o = copies.next()) order.push_back(o);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[1], a->link);
  EXPECT_EQ(order[2], b->link);
  EXPECT_EQ(order[3], d);
  EXPECT_EQ(static_cast<gsegment*>(d)->start, a->link);
  for (gobject* o : order) delete o;
}

TEST_F(GeoFigures, AddedSegmentTiesItsPointsByIncidence) {
  gpoint* a = point("0", "0");
  gpoint* b = point("3", "4");
  gsegment* s = add(new (std::nothrow) gsegment(a, b));
  ASSERT_NE(s->start_incidence, nullptr);
  EXPECT_EQ(s->start_incidence->class_tag(), 27);
  EXPECT_EQ(static_cast<edge*>(s->end_incidence)->first_end, b);
  s->count_constraints();
  EXPECT_EQ(s->constraint_count, 2);
  s->detach();
  EXPECT_EQ(s->start_incidence, nullptr);
}

// ---- drawing ----------------------------------------------------------------------------

class GeoFigureDrawing : public GeoFigures {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    const NumRect world = {n("-7.64"), n("7.68"), n("3.84"), n("-3.8"), 1};
    geo_draw_context_init(&view, world);
    geo_draw_context_set_window(&view, 0, 0, 383, 191);
    geo_view_show_rect(&view, world);
    for (int y = 0; y < kWorkHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, y + kWorkTop, kWhite);
  }
  std::set<std::pair<int, int>> inked() const {
    std::set<std::pair<int, int>> p;
    for (int y = 0; y < kWorkHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (video_read(x, y + kWorkTop) != kWhite) p.insert({x, y});
    return p;
  }
  GeoDrawContext view;
};

TEST_F(GeoFigureDrawing, TickMarksSpreadAboutTheMidpoint) {
  gpoint* a = point("-4", "0");
  gpoint* b = point("4", "0");
  const GeoPixel mid = geo_view_to_pixel(view, pt("0", "0"));
  struct Case {
    int32_t group;
    std::vector<int> columns;  // relative to the midpoint's
  };
  for (const Case& c : {Case{3, {-6, 0, 6}}, Case{2, {-3, 3}}, Case{1, {0}}}) {
    SetUp();
    gsegment s(a, b);
    s.set_congruence_group(c.group);
    s.set_congruence_mark(1);
    s.draw_marks(view);
    s.draw(view, 0);
    std::set<int> columns;
    for (const auto& p : inked())
      if (p.second < mid.y - 3) columns.insert(p.first - mid.x);
    EXPECT_EQ(columns, std::set<int>(c.columns.begin(), c.columns.end())) << c.group;
  }
  // Without the mark no ticks are drawn.
  SetUp();
  gsegment s(a, b);
  s.set_congruence_group(3);
  s.draw_marks(view);
  s.draw(view, 0);
  for (const auto& p : inked()) EXPECT_GE(p.second, mid.y - 3);
}

// The marks under an object: a line's parallel chevrons; ticks only for
// segments (not vectors).
TEST_F(GeoFigureDrawing, MarksUnderLinesAndSegments) {
  gline* upper = add(new (std::nothrow) gline(line("0", "1", "-1")));
  gline* lower = add(new (std::nothrow) gline(line("0", "1", "1")));
  gangle* g = add(new (std::nothrow) gangle(upper, lower, n("0")));
  g->mark_number = 2;
  upper->draw_marks(view);
  EXPECT_FALSE(inked().empty());
  SetUp();
  g->mark_number = 0;
  upper->draw_marks(view);
  EXPECT_TRUE(inked().empty());
  gvector v(point("-4", "0"), point("4", "0"));
  v.set_congruence_group(3);
  v.set_congruence_mark(1);
  v.draw_marks(view);
  EXPECT_TRUE(inked().empty());
}

TEST_F(GeoFigureDrawing, SelectedLineIsTwoPixelsWider) {
  int rows[2];
  for (int selected = 0; selected < 2; ++selected) {
    SetUp();
    gline l(line("0", "1", "0"));
    if (selected) l.flags1 |= gflag1::kSelected;
    l.draw(view, 0);
    rows[selected] = 0;
    for (const auto& p : inked()) rows[selected] += p.first == 100;
  }
  EXPECT_EQ(rows[1], rows[0] + 2);
}

// A polygon is always filled (its filled bit is not consulted), but not
// while a vertex is hidden nor with a boundary of three points or fewer.
TEST_F(GeoFigureDrawing, PolygonFillNeedsShownVerticesAndFourPoints) {
  gpoint* c = point("1", "3");
  gpolygon t;
  for (gobject* v :
       {static_cast<gobject*>(point("0", "0")), static_cast<gobject*>(point("3", "0")), static_cast<gobject*>(c)})
    t.vertices.append(v);
  t.draw_extras(view);
  const size_t full = inked().size();
  EXPECT_GT(full, 100u);
  SetUp();
  c->flags1 = static_cast<uint16_t>(c->flags1 & ~gflag1::kVisible);
  t.draw_extras(view);
  EXPECT_TRUE(inked().empty());
  SetUp();
  gpolygon two;
  two.vertices.append(point("0", "0"));
  two.vertices.append(point("3", "0"));
  two.draw_extras(view);
  EXPECT_TRUE(inked().empty());
}

TEST_F(GeoFigureDrawing, FilledCircleCoveringTheViewFillsTheWindow) {
  gbasic_circle big({pt("0", "0"), n("100")});
  big.flags2 |= gflag2::kFilled | (1u << gflag2::kFillColourShift);
  big.draw_extras(view);
  // The polygon fill leaves the last row and column to the outline.
  EXPECT_GE(inked().size(), static_cast<size_t>(383 * 191));
  // Centre pixel (240, 100), radius 260 pixels: the corner (0, 0) lies
  // exactly on the circle and counts as outside, so the disc is drawn (it
  // reaches the last row and column, which the window polygon leaves).
  for (const auto& [radius, disc] : {std::pair{"10.4", true}, {"10.44", false}}) {
    SetUp();
    gbasic_circle edge_case({pt("1.96", "-0.16"), n(radius)});
    edge_case.flags2 |= gflag2::kFilled | (1u << gflag2::kFillColourShift);
    edge_case.draw_extras(view);
    EXPECT_EQ(inked().count({383, 191}), disc ? 1u : 0u) << radius;
  }
  SetUp();
  gbasic_circle small({pt("0", "0"), n("1")});
  small.flags2 |= gflag2::kFilled | (1u << gflag2::kFillColourShift);
  small.draw_extras(view);
  const size_t disc = inked().size();
  EXPECT_GT(disc, 1500u);
  EXPECT_LT(disc, 2500u);  // about pi 25^2
}

// ---- circles ----------------------------------------------------------------------------

TEST_F(GeoFigures, CircleBasics) {
  gbasic_circle c;
  EXPECT_TRUE(close(c.radius(), "1") && at(&c, "0", "0"));
  EXPECT_TRUE(c.flags1 & gflag1::kLabelShown);
  EXPECT_FALSE(c.flags1 & gflag1::kFixedSize);
  EXPECT_EQ(c.kind_code(), 5);
  c.flags1 |= 0x2;
  EXPECT_EQ(c.kind_code(), 10);
  for (const auto& [colour, shown] : {std::pair{0, 6}, {7, 0}, {3, 4}}) EXPECT_EQ(geo_alternate_colour(colour), shown);
  // The point at a quarter turn and the nearest point with its parameter.
  CircleAt d(pt("1", "1"), n("2"));
  const GeoPoint q = d.point_at(n("0.25"));
  EXPECT_TRUE(close(q.x, "1") && close(q.y, "3"));
  BcdWork t;
  const GeoPoint f = d.nearest_point(pt("-5", "1"), &t);
  EXPECT_TRUE(close(f.x, "-1") && close(f.y, "1") && close(t, "0.5"));
}

TEST_F(GeoFigures, CircleOnPointsAndItsImages) {
  gpoint* c = point("1", "1");
  gpoint* p = point("4", "5");
  gcircle* k = add(new (std::nothrow) gcircle(c, p));
  EXPECT_TRUE(close(k->radius(), "5"));
  EXPECT_FALSE(k->is_defining_point(c));
  EXPECT_TRUE(k->is_defining_point(p));
  ASSERT_NE(k->incidence_relation, nullptr);
  EXPECT_EQ(k->concentric_relation->weight(), 2);
  k->count_constraints();
  EXPECT_EQ(k->constraint_count, 3);
  // A reflection keeps the radius positive.
  gbasic_circle image;
  k->transform_in_place(&image, geo_xf_mirror_x(), 0, 0);
  EXPECT_TRUE(close(image.radius(), "5"));
  EXPECT_TRUE(image.is_defined());
}

// Images under a map: a line's image is a line on the mapped carrier; a
// circle's keeps a positive radius and takes the colours given.
TEST_F(GeoFigures, ImagesOfLinesAndCircles) {
  gtranslation* shift = add(new (std::nothrow) gtranslation);
  shift->shift = pt("0", "2");
  shift->rebuild();
  gline* l = add(new (std::nothrow) gline(line("0", "1", "-1")));
  l->set_name("L");
  doc.store.display_list.append(l);
  l->make_image(&doc, shift, nullptr, 1, 2, 3);
  gobject* image = doc.store.all_objects.first();
  for (gobject* o = image; o; o = doc.store.all_objects.next())
    if (o->class_tag() == 6 && o != l) image = o;
  ASSERT_NE(image, l);
  EXPECT_TRUE(close(image->params().c, "-3"));  // y = 3
  EXPECT_STREQ(image->name, "L'");
  EXPECT_EQ(image->line_colour(), 2);
  // The excluded object makes no image.
  gline* fixed = add(new (std::nothrow) gline(line("1", "0", "0")));
  const int32_t before = doc.store.all_objects.count;
  fixed->make_image(&doc, shift, fixed, 0, 0, 0);
  EXPECT_EQ(doc.store.all_objects.count, before);
  greflection* mirror = add(new (std::nothrow) greflection);  // in the y axis
  mirror->rebuild();
  gbasic_circle* c = add(new (std::nothrow) gbasic_circle({pt("1", "2"), n("3")}));
  c->make_image(&doc, mirror, nullptr, 4, 5, 6);
  gobject* circle = nullptr;
  for (gobject* o = doc.store.all_objects.first(); o; o = doc.store.all_objects.next())
    if (o->class_tag() == 4 && o != c) circle = o;
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(close(circle->radius(), "3"));
  EXPECT_TRUE(close(geo_num_abs(circle->point().x), "1") || close(geo_num_abs(circle->point().y), "2"));
  EXPECT_EQ((circle->flags2 >> gflag2::kFillColourShift) & 7, 6);
}

// A segment's image under a rotation: images of both points (found again,
// not made twice, when asked a second time), a segment between them in the
// colours given and a linked image pair for each point.
TEST_F(GeoFigures, ImagesOfSegmentsAndPoints) {
  grotation* quarter = add(new (std::nothrow) grotation);
  quarter->amount = n("1.57079632679490");
  quarter->rebuild();
  gpoint* a = point("1", "0");
  gpoint* b = point("2", "0");
  a->set_name("A");
  doc.store.display_list.append(a);
  doc.store.display_list.append(b);
  gsegment* s = add(new (std::nothrow) gsegment(a, b));
  doc.store.display_list.append(s);
  s->make_image(&doc, quarter, nullptr, 1, 2, 3);
  std::vector<gpoint*> points;
  std::vector<gimage*> pairs;
  gobject* segment = nullptr;
  for (gobject* o = doc.store.all_objects.first(); o; o = doc.store.all_objects.next()) {
    if (o->class_tag() == 7 && o != a && o != b) points.push_back(static_cast<gpoint*>(o));
    if (o->class_tag() == 40) pairs.push_back(static_cast<gimage*>(o));
    if (o->class_tag() == 10 && o != s) segment = o;
  }
  ASSERT_EQ(points.size(), 2u);
  if (geo_num_less(points[1]->point().y, points[0]->point().y)) std::swap(points[0], points[1]);
  EXPECT_TRUE(close(points[0]->point().x, "0") && close(points[0]->point().y, "1"));
  EXPECT_TRUE(close(points[1]->point().x, "0") && close(points[1]->point().y, "2"));
  EXPECT_STREQ(points[0]->name, "A'");
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->line_colour(), 2);
  ASSERT_EQ(pairs.size(), 4u);
  for (gimage* g : pairs) {
    ASSERT_NE(g->twin, nullptr);
    EXPECT_EQ(g->twin->twin, g);
    EXPECT_EQ(g->first_end, quarter);
    EXPECT_EQ(g->direction, (g->second_end == a || g->second_end == b) ? 1u : 0u);
  }
  // The point's image is found again; the point itself, when excluded,
  // makes none.
  const int32_t before = doc.store.all_objects.count;
  a->make_image(&doc, quarter, nullptr, 0, 0, 0);
  a->make_image(&doc, quarter, a, 0, 0, 0);
  EXPECT_EQ(doc.store.all_objects.count, before);
  EXPECT_EQ(a->transformed_copy(a), nullptr);  // a point has no map
}

// ---- recipe choice ----------------------------------------------------------------------

template <class R>
bool is(construction* c) {
  return dynamic_cast<R*>(c) != nullptr;
}

TEST_F(GeoFigures, PointAndCircleRecipesByCount) {
  // A free (held) point: the null construction.
  gpoint* free_point = point("0", "0");
  EXPECT_TRUE(is<null_construction>(recipe(free_point)));
  // Held with one more relation: over-constrained.
  gline* l1 = pinned_line("1", "0", "0");
  gline* l2 = pinned_line("0", "1", "0");
  add(new (std::nothrow) gincidence(free_point, l1));
  EXPECT_EQ(recipe(free_point), nullptr);
  // On two lines (points keep their size).
  gpoint* p = loose("1", "1");
  add(new (std::nothrow) gincidence(p, l1));
  add(new (std::nothrow) gincidence(p, l2));
  EXPECT_TRUE(is<construct_c_d_d>(recipe(p)));
  EXPECT_FALSE(is<construct_c_d_d_free_radius>(recipe(p)));
  // A circle through two points changes its size.
  gpoint* a = point("0", "0");
  gpoint* b = point("2", "0");
  gbasic_circle* c = add(new (std::nothrow) gbasic_circle({pt("1", "1"), n("2")}));
  add(new (std::nothrow) gincidence(a, c));
  add(new (std::nothrow) gincidence(b, c));
  EXPECT_TRUE(is<construct_c_d_d_free_radius>(recipe(c)));
  // Through a point with a given radius: the incidence, then the radius.
  gbasic_circle* d = add(new (std::nothrow) gbasic_circle({pt("5", "1"), n("2")}));
  gincidence* on = add(new (std::nothrow) gincidence(a, d));
  gradius* r = add(new (std::nothrow) gradius(d, n("3")));
  construction* dr = recipe(d);
  ASSERT_TRUE(is<construct_c_d_radius>(dr));
  EXPECT_EQ(static_cast<construct_c_d_radius*>(dr)->relation, on);
  EXPECT_EQ(static_cast<construct_c_d_radius*>(dr)->radius_relation, r);
  // Four constraints: none.
  add(new (std::nothrow) gincidence(b, d));
  add(new (std::nothrow) gincidence(p, d));
  EXPECT_EQ(recipe(d), nullptr);
}

TEST_F(GeoFigures, ConcentricPairsAndMissingRelations) {
  gpoint* m = point("0", "0");
  gpoint* q = point("3", "0");
  gbasic_circle* c = add(new (std::nothrow) gbasic_circle({pt("0", "0"), n("2")}));
  add(new (std::nothrow) gconcentric(m, c));
  gincidence* through_centre = add(new (std::nothrow) gincidence(m, c));
  EXPECT_EQ(recipe(c), nullptr);
  through_centre->set_state(kGeoStateRemoved);
  c->relations->remove(through_centre);
  add(new (std::nothrow) gincidence(q, c));
  EXPECT_TRUE(is<construct_c_concentric_d>(recipe(c)));
  // Two distances to concentric objects are never solved together.
  gbasic_circle* e = add(new (std::nothrow) gbasic_circle({pt("0", "0"), n("1")}));
  gbasic_circle* f = add(new (std::nothrow) gbasic_circle({pt("0", "0"), n("3")}));
  add(new (std::nothrow) gconcentric(e, f));
  gpoint* p = loose("0", "2");
  add(new (std::nothrow) gincidence(p, e));
  add(new (std::nothrow) gincidence(p, f));
  EXPECT_EQ(recipe(p), nullptr);
  // A count that promises relations the list does not hold: no recipe.
  gpoint* lone = loose("5", "5");
  add(new (std::nothrow) gincidence(lone, e));
  lone->count_constraints();
  lone->constraint_count = 2;
  construction* out = nullptr;
  EXPECT_FALSE(lone->free_construction(&out, true));
  lone->constraint_count = 3;
  EXPECT_FALSE(lone->free_construction(&out, true));
  EXPECT_EQ(out, nullptr);
}

TEST_F(GeoFigures, LineRecipesByRelations) {
  gpoint* a = point("0", "0");
  gpoint* b = point("2", "1");
  gline* l = add(new (std::nothrow) gline(line("0", "1", "-1")));
  gdirection* dir = add(new (std::nothrow) gdirection(l, pt("1", "1")));
  EXPECT_TRUE(is<construct_l_dir>(recipe(l)));
  add(new (std::nothrow) gincidence(a, l));
  EXPECT_TRUE(is<construct_l_dir_d>(recipe(l)));
  dir->set_state(kGeoStateRemoved);
  l->relations->remove(dir);
  EXPECT_TRUE(is<construct_l_d>(recipe(l)));
  add(new (std::nothrow) gincidence(b, l));
  construction* two = recipe(l);
  EXPECT_TRUE(is<construct_l_d_d>(two));
  EXPECT_FALSE(two->is_special());
  gline* m = add(new (std::nothrow) gline(line("1", "0", "0")));
  gline* k = add(new (std::nothrow) gline(line("0", "1", "-3")));
  add(new (std::nothrow) gangle(m, k, n("0.5")));
  add(new (std::nothrow) gincidence(a, k));
  construction* special = recipe(k);
  ASSERT_TRUE(is<construct_l_a_d>(special));
  EXPECT_TRUE(special->is_special());
  k->flags2 |= gflag2::kPinned;
  EXPECT_EQ(recipe(k), nullptr);  // pinned with two more: over-constrained
}

// ---- circle recipes ---------------------------------------------------------------------

TEST_F(GeoFigures, IncircleOfThreeLines) {
  gline* x0 = pinned_line("1", "0", "0");
  gline* y0 = pinned_line("0", "1", "0");
  gline* slant = pinned_line("0.6", "0.8", "-2.4");  // 3x + 4y = 12
  CircleAt c(pt("1.2", "0.9"), n("0.5"));
  gtangency t1(x0, &c), t2(y0, &c), t3(slant, &c);
  construct_c_d_d_d r(&t1, &t2, &t3, &c);
  r.attach_to_relation_end();
  EXPECT_EQ(r.branch, 1);
  EXPECT_TRUE(r.inputs_defined());
  EXPECT_TRUE(r.is_solvable());
  r.compute();
  EXPECT_TRUE(at(&c, "1", "1"));
  EXPECT_TRUE(close(c.radius(), "1"));
  EXPECT_TRUE(c.is_defined());
}

// The incircle of other triangles: the centre weighs the vertices by the
// opposite sides' lengths; the radius is the area over half the perimeter.
TEST_F(GeoFigures, IncirclesOfTriangles) {
  const double triangles[][6] = {{0, 0, 4, 0, 0, 3}, {-2, -1, 5, 0.5, 1, 4}, {0.3, 2.2, -3.1, -1.7, 2.9, -0.4}};
  for (const auto& t : triangles) {
    const double x[3] = {t[0], t[2], t[4]}, y[3] = {t[1], t[3], t[5]};
    double side[3], cx = 0, cy = 0, perimeter = 0;
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      side[i] = std::hypot(x[j] - x[k], y[j] - y[k]);  // opposite vertex i
      perimeter += side[i];
    }
    for (int i = 0; i < 3; ++i) {
      cx += side[i] * x[i] / perimeter;
      cy += side[i] * y[i] / perimeter;
    }
    const double area = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
    gline* l[3];
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const double a = y[j] - y[i], b = x[i] - x[j], norm = std::hypot(a, b);
      const double c = -(a * x[i] + b * y[i]) / norm;
      l[i] = pinned_line(text(a / norm).c_str(), text(b / norm).c_str(), text(c).c_str());
    }
    // Start near the centroid, inside the triangle.
    const double gx = (x[0] + x[1] + x[2]) / 3, gy = (y[0] + y[1] + y[2]) / 3;
    CircleAt c(pt(text(gx).c_str(), text(gy).c_str()), n("0.1"));
    gtangency t1(l[0], &c), t2(l[1], &c), t3(l[2], &c);
    construct_c_d_d_d r(&t1, &t2, &t3, &c);
    r.attach_to_relation_end();
    r.compute();
    EXPECT_TRUE(at(&c, text(cx).c_str(), text(cy).c_str())) << t[2];
    EXPECT_TRUE(close(c.radius(), text(area / (perimeter / 2)).c_str())) << t[2];
  }
}

TEST_F(GeoFigures, CircleTouchingTwoLinesThroughAPointKeepsItsBranch) {
  gline* x0 = pinned_line("1", "0", "0");
  gline* y0 = pinned_line("0", "1", "0");
  gpoint* p = point("2", "1");
  // (r - 2)^2 + (r - 1)^2 = r^2: r = 1 or r = 5.
  struct Case {
    const char* x;
    const char* r;
  };
  for (const Case& k : {Case{"1.2", "1"}, Case{"4.5", "5"}}) {
    CircleAt c(pt(k.x, k.x), n("0.5"));
    gtangency t1(x0, &c), t2(y0, &c);
    gincidence on(p, &c);
    construct_c_d_d_d r(&t1, &t2, &on, &c);
    r.attach_to_relation_end();
    r.compute();
    EXPECT_TRUE(close(c.radius(), k.r)) << k.x;
    EXPECT_TRUE(at(&c, k.r, k.r)) << k.x;
  }
}

TEST_F(GeoFigures, TwoLinesAndARadius) {
  gline* x0 = pinned_line("1", "0", "0");
  gline* y0 = pinned_line("0", "1", "0");
  CircleAt c(pt("1.5", "1.5"), n("1"));
  gtangency t1(x0, &c), t2(y0, &c);
  gradius radius(&c, n("2"));
  construct_c_d_d_d r(&t1, &t2, &radius, &c);
  r.attach_to_relation_end();
  EXPECT_TRUE(r.is_solvable());
  r.compute();
  EXPECT_TRUE(close(c.radius(), "2"));
  EXPECT_TRUE(at(&c, "2", "2"));
  // In the third quadrant the same relations place it there.
  CircleAt d(pt("-1", "-3"), n("1"));
  gtangency u1(x0, &d), u2(y0, &d);
  gradius radius2(&d, n("2"));
  construct_c_d_d_d s(&u1, &u2, &radius2, &d);
  s.attach_to_relation_end();
  s.compute();
  EXPECT_TRUE(at(&d, "-2", "-2"));
}

TEST_F(GeoFigures, PointOnTwoCirclesThatNoLongerMeetIsFitted) {
  CircleAt c1(pt("0", "0"), n("1")), c2(pt("4", "0"), n("1"));
  gpoint p(pt("2", "0.1"));
  p.flags1 = static_cast<uint16_t>(p.flags1 & ~gflag1::kFixedSize);
  gincidence i1(&p, &c1), i2(&p, &c2);
  construct_c_d_d_free_radius r(&i1, &i2, nullptr, &p);
  r.attach_to_relation_end();
  r.compute();
  EXPECT_TRUE(at(&p, "2", "0"));
  EXPECT_TRUE(close(p.current.r, "1"));
  // Two points too far apart are not fitted: no solution.
  gpoint a(pt("0", "0")), b(pt("4", "0"));
  gpoint q(pt("2", "0.1"));
  gdistance d1(&q, &a, n("1")), d2(&q, &b, n("1"));
  construct_c_d_d_free_radius s(&d1, &d2, nullptr, &q);
  s.attach_to_relation_end();
  EXPECT_FALSE(s.is_solvable());
  s.compute();
  EXPECT_FALSE(q.is_defined());
}

// Of two solutions only the one with a positive radius is taken, whatever
// the branch; centres on one line are told apart by their side of it.
TEST_F(GeoFigures, ApolloniusPrefersAPositiveRadius) {
  // |c| = r, |c - (4, 0)| = -r, |c - (0, 4)| = r: c = (2, 2), r = +-sqrt 8.
  const GeoApolloniusRound k[3] = {{pt("0", "0"), n("0"), 1}, {pt("4", "0"), n("0"), -1}, {pt("0", "4"), n("0"), 1}};
  for (int32_t branch : {1, -1}) {
    int32_t fail = 1;
    const GeoCircle c = geo_apollonius_ccc(k, branch, &fail);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(close(c.centre.x, "2") && close(c.centre.y, "2")) << branch;
    EXPECT_TRUE(close(c.radius, "2.82842712474619")) << branch;
  }
  const GeoPoint on_line[3] = {pt("0", "0"), pt("2", "0"), pt("5", "0")};
  const BcdWork radii[3] = {n("1"), n("1"), n("1")};
  EXPECT_EQ(geo_apollonius_branch_ccc(pt("1", "3"), on_line, radii), 1);
  EXPECT_EQ(geo_apollonius_branch_ccc(pt("1", "-3"), on_line, radii), -1);
  // The first two coinciding: the side of the line to the third.
  const GeoPoint twice[3] = {pt("0", "0"), pt("0", "0"), pt("0", "5")};
  EXPECT_EQ(geo_apollonius_branch_ccc(pt("-1", "1"), twice, radii), 1);
}

// Radius signs that cancel: the radius cannot be fitted and stays; the
// circles that do not meet leave the circle undefined.
TEST_F(GeoFigures, FreeRadiusWithCancellingSignsFails) {
  CircleAt c1(pt("0", "0"), n("1")), c2(pt("10", "0"), n("1"));
  CircleAt c(pt("9", "0"), n("3"));  // apart from c1, overlapping c2
  c.flags1 = static_cast<uint16_t>(c.flags1 & ~gflag1::kFixedSize);
  gtangency t1(&c1, &c), t2(&c2, &c);
  construct_c_d_d_free_radius r(&t1, &t2, nullptr, &c);
  r.attach_to_relation_end();
  EXPECT_FALSE(r.is_solvable());
  r.compute();
  EXPECT_FALSE(c.is_defined());
  EXPECT_TRUE(close(c.radius(), "3"));
}

TEST_F(GeoFigures, PointFollowsATurningLine) {
  gline l(line("0", "1", "-1"));
  gpoint p(pt("3", "1"));
  gincidence on(&p, &l);
  construct_c_d r(&on, &p);
  r.attach_to_relation_end();
  // A small turn only moves the point onto the line.
  l.set_line(line("0.001", "0.9999995", "-1"));
  r.compute();
  EXPECT_TRUE(close(geo_line_eval(p.point(), l.params()), "0"));
  EXPECT_TRUE(geo_num_less(geo_num_abs(geo_num_sub(p.point().x, n("3"))), n("0.01")));
  // A quarter turn carries the point round the crossing of the two lines.
  gline k(line("0", "1", "-1"));
  gpoint q(pt("3", "1"));
  gincidence on_k(&q, &k);
  construct_c_d s(&on_k, &q);
  s.attach_to_relation_end();
  k.set_line(line("1", "0", "-1"));
  s.compute();
  EXPECT_TRUE(at(&q, "1", "-1"));
}

TEST_F(GeoFigures, ConcentricAndRadiusRecipes) {
  gpoint m(pt("0", "0"));
  CircleAt around(pt("1", "0"), n("5"));  // contains m
  CircleAt c(pt("2", "2"), n("1"));
  gconcentric about(&m, &c);
  gtangency touch(&around, &c);
  construct_c_concentric_d r(&about, &touch, &c);
  r.attach_to_relation_end();
  r.compute();
  EXPECT_TRUE(at(&c, "0", "0"));
  EXPECT_TRUE(c.is_defined());
  // A negative radius leaves the circle undefined until a setter defines it.
  gradius negative(&c, n("-1"));
  construct_c_radius k(&negative, &c);
  k.compute();
  EXPECT_FALSE(c.is_defined());
  construct_c_concentric_radius kr(&about, &negative, &c);
  kr.attach_to_relation_end();
  kr.compute();
  EXPECT_FALSE(c.is_defined());
}

// ---- line recipes -----------------------------------------------------------------------

TEST_F(GeoFigures, LineAtAngleTurnsAboutItsCrossingOrItsBasePoint) {
  gline ref(line("0", "1", "0"));  // y = 0
  gline l(line("1", "0", "-2"));   // x = 2
  gangle zero(&ref, &l, n("0"));
  construct_l_a r(&zero, &l);
  r.attach_to_relation_end();
  r.compute();
  // Parallel wanted: turned about its own base point (2, 0).
  EXPECT_TRUE(close(geo_line_eval(pt("2", "0"), l.params()), "0"));
  EXPECT_TRUE(close(l.params().a, "0"));
  // Flag A adds pi: the normal points the other way.
  gline k(line("1", "0", "-2"));
  gangle flipped(&ref, &k, n("0"));
  flipped.flag_a = true;
  construct_l_a s(&flipped, &k);
  s.attach_to_relation_end();
  s.compute();
  EXPECT_TRUE(close(k.params().b, "-1"));
}

// At an angle to a line and through a point: flag A turns it half round.
TEST_F(GeoFigures, LineAtAngleAndDistance) {
  gline ref(line("0", "1", "0"));
  gpoint p(pt("1", "2"));
  for (const bool flag_a : {false, true}) {
    gline l(line("1", "0", "0"));
    gangle a(&ref, &l, n("0.5"));
    a.flag_a = flag_a;
    gincidence on(&p, &l);
    construct_l_a_d r(&a, &on, &l);
    r.attach_to_relation_end();
    r.compute();
    EXPECT_TRUE(close(geo_line_eval(p.point(), l.params()), "0")) << flag_a;
    // The normal is the reference's turned by the angle (plus pi with A).
    const BcdWork expected_b = geo_num_cos(n("0.5"));
    EXPECT_TRUE(close(geo_num_sub(l.params().b, flag_a ? geo_num_neg(expected_b) : expected_b), "0")) << flag_a;
  }
}

TEST_F(GeoFigures, ParallelKeepsItsNormalDirection) {
  gline m(line("0", "1", "0"));
  gline l(line("0", "-1", "2"));  // y = 2 with the normal pointing down
  gdistance d(&l, &m, n("2"));
  construct_l_parallel_d r(&d, &l);
  r.attach_to_relation_end();
  EXPECT_EQ(r.orientation, 0);
  m.set_line(line("0", "1", "-1"));
  r.compute();
  EXPECT_TRUE(close(l.params().b, "-1") && close(l.params().c, "3"));
}

TEST_F(GeoFigures, CommonTangentOfTwoCircles) {
  CircleAt c1(pt("0", "0"), n("1")), c2(pt("4", "0"), n("1"));
  gline l(line("0", "1", "-1.2"));
  gtangency t1(&c1, &l), t2(&c2, &l);
  construct_l_d_d r(&t1, &t2, &l);
  r.attach_to_relation_end();
  ASSERT_TRUE(r.is_solvable());
  r.compute();
  EXPECT_TRUE(close(geo_num_abs(l.params().c), "1") && close(l.params().a, "0"));
  // A line input is not a recipe input: no solution.
  gline other(line("1", "0", "0"));
  gincidence on(&other, &l);
  construct_l_d_d s(&t1, &on, &l);
  s.attach_to_relation_end();
  EXPECT_FALSE(s.is_solvable());
}

// An animated point whose animation goes stays on its circle through an
// incidence that the circle keeps as its own.
TEST_F(GeoFigures, PromotedIncidenceIsTheCirclesOwn) {
  gpoint* c = point("0", "0");
  gpoint* p = point("2", "0");
  gcircle* k = add(new (std::nothrow) gcircle(c, p));
  gon_curve on(p, k);
  edge_promote_to_incidence(&on, &doc);
  ASSERT_NE(k->incidence_relation, nullptr);
  EXPECT_EQ(static_cast<edge*>(k->incidence_relation)->first_end, p);
  // A point that does not define the curve gets nothing.
  gpoint* q = point("0", "2");
  gobject* before = k->incidence_relation;
  gon_curve off(q, k);
  edge_promote_to_incidence(&off, &doc);
  EXPECT_EQ(k->incidence_relation, before);
}

// ---- records ----------------------------------------------------------------------------

// Records of segments and circles read back, and refused (error 25) when
// their points are not points or their implied relations not of their
// class.
class GeoFigureRecords : public GeoFigures {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
  }
  // The error of reading back the object written first, and that object.
  int32_t round_trip(gobject* o, gobject** back = nullptr) {
    {
      CPWriteMainMemFile file("FIG");
      file.write_object(o);
      file.begin_write_pass();
      file.write_object(o);
      if (file.error()) return -1;
    }
    CPReadMainMemFile file("FIG");
    file.document_version = 2;
    file.factory().add(new (std::nothrow) gobject_factory);
    gobject* got = static_cast<gobject*>(file.read_object(geo_accepts_object));
    const int32_t error = file.error();
    for (int32_t i = 1; i < file.object_table_size(); ++i) read.push_back(static_cast<gobject*>(file.object_at(i)));
    if (back) *back = got;
    return error;
  }
  void TearDown() override {
    for (gobject* o : read) delete o;
    GeoFigures::TearDown();
  }
  std::vector<gobject*> read;
};

TEST_F(GeoFigureRecords, SegmentAndCircleReadBack) {
  gpoint* a = point("0", "0");
  gpoint* b = point("3", "4");
  gvector* v = add(new (std::nothrow) gvector(a, b));
  v->set_congruence_group(0x12345);
  gobject* got = nullptr;
  ASSERT_EQ(round_trip(v, &got), 0);
  ASSERT_EQ(got->class_tag(), 13);
  gvector* w = static_cast<gvector*>(got);
  EXPECT_EQ(w->congruence_group(), 0x2345);  // the low 16 bits are stored
  EXPECT_TRUE(at(w->start, "0", "0") && at(w->end, "3", "4"));
  ASSERT_NE(w->start_incidence, nullptr);
  EXPECT_EQ(static_cast<edge*>(w->start_incidence)->second_end, w);
  EXPECT_TRUE(close(w->previous.x, "-0.8"));
  gcircle* k = add(new (std::nothrow) gcircle(a, b));
  ASSERT_EQ(round_trip(k, &got), 0);
  ASSERT_EQ(got->class_tag(), 5);
  EXPECT_TRUE(close(got->radius(), "5"));
  EXPECT_EQ(static_cast<gcircle*>(got)->incidence_relation->class_tag(), 27);
  EXPECT_EQ(static_cast<gcircle*>(got)->concentric_relation->class_tag(), 37);
}

TEST_F(GeoFigureRecords, WrongClassesAreDamage) {
  gpoint* a = point("0", "0");
  gpoint* b = point("3", "4");
  gline* l = add(new (std::nothrow) gline(line("0", "1", "0")));
  gsegment* on_line = add(new (std::nothrow) gsegment(a, b));
  on_line->start = l;
  EXPECT_EQ(round_trip(on_line), kCPErrorReadPastEnd);
  gsegment* odd = add(new (std::nothrow) gsegment(a, b));
  odd->end_incidence = add(new (std::nothrow) gtangency(b, odd));
  EXPECT_EQ(round_trip(odd), kCPErrorReadPastEnd);
  gsegment* bare = add(new (std::nothrow) gsegment(a, b));
  bare->end = nullptr;
  EXPECT_EQ(round_trip(bare), kCPErrorReadPastEnd);
  gcircle* about_line = add(new (std::nothrow) gcircle(a, b));
  about_line->centre_object = l;
  EXPECT_EQ(round_trip(about_line), kCPErrorReadPastEnd);
}

// ---- tangents to conics -----------------------------------------------------------------

class GeoConicTangents : public GeoFigures {
 protected:
  // The unit circle as a conic.
  gellipse conic{geo_conic_shape_make(pt("0", "0"), pt("1", "0"), pt("0", "1"), 0)};
  // Whether l touches the unit circle.
  static bool touches(const GeoLine& l) {
    return close(geo_num_abs(l.c), "1") && close(geo_num_add(geo_num_mul(l.a, l.a), geo_num_mul(l.b, l.b)), "1");
  }
};

TEST_F(GeoConicTangents, ThroughAPointOutsideOnOrInside) {
  struct Case {
    const char* x;
    int count;  // 0: none, else the line touches and passes through the point
  };
  for (const Case& k : {Case{"2", 2}, Case{"1", 1}, Case{"0.5", 0}}) {
    gpoint p(pt(k.x, "0"));
    gline l(line("0.6", "0.8", "-1.2"));
    gincidence on(&p, &l);
    gellipse_tangency t(&l, &conic);
    construct_l_tp_tangent_to_conic r(&on, &t, &l);
    r.attach_to_relation_end();
    r.compute();
    if (k.count == 0) {
      EXPECT_FALSE(l.is_defined()) << k.x;
      continue;
    }
    EXPECT_TRUE(l.is_defined()) << k.x;
    EXPECT_TRUE(touches(l.params())) << k.x;
    EXPECT_TRUE(close(geo_line_eval(p.point(), l.params()), "0")) << k.x;
  }
  // The recorded side keeps the tangent on its side of the centre.
  gpoint p(pt("2", "0"));
  gline upper(line("0.5", "0.866025403784439", "-1"));
  gincidence on(&p, &upper);
  gellipse_tangency t(&upper, &conic);
  construct_l_tp_tangent_to_conic r(&on, &t, &upper);
  r.attach_to_relation_end();
  const int32_t side = r.branch;
  p.set_point(pt("3", "0"));
  r.compute();
  EXPECT_TRUE(touches(upper.params()));
  r.attach_to_relation_end();
  EXPECT_EQ(r.branch, side);
}

TEST_F(GeoConicTangents, WithTheLinesDirectionTheNearestOne) {
  gline l(line("0", "1", "-0.8"));  // y = 0.8
  gellipse_tangency t(&l, &conic);
  construct_l_tangent_to_conic r(&t, &l);
  r.attach_to_relation_end();
  r.compute();
  EXPECT_TRUE(close(l.params().b, "1") && close(l.params().c, "-1"));  // y = 1
  l.set_line(line("0", "1", "0.7"));
  r.compute();
  EXPECT_TRUE(close(l.params().c, "1"));  // y = -1
  // Equally far from both: the solver's first (x = 1 before x = -1).
  gline v(line("1", "0", "0"));
  gellipse_tangency tv(&v, &conic);
  construct_l_tangent_to_conic rv(&tv, &v);
  rv.attach_to_relation_end();
  rv.compute();
  EXPECT_TRUE(close(v.params().c, "-1"));
  // A conic-less input leaves the line undefined.
  gpoint not_conic(pt("0", "0"));
  gellipse_tangency u(&l, &not_conic);
  construct_l_tangent_to_conic s(&u, &l);
  s.attach_to_relation_end();
  s.compute();
  EXPECT_FALSE(l.is_defined());
}

TEST_F(GeoConicTangents, LinesChooseTheConicRecipes) {
  gline* l = add(new (std::nothrow) gline(line("0", "1", "-1")));
  gellipse* c = add(new (std::nothrow) gellipse(conic.shape));
  add(new (std::nothrow) gellipse_tangency(l, c));
  EXPECT_TRUE(is<construct_l_tangent_to_conic>(recipe(l)));
  gpoint* p = point("2", "1");
  add(new (std::nothrow) gincidence(p, l));
  construction* tp = recipe(l);
  ASSERT_TRUE(is<construct_l_tp_tangent_to_conic>(tp));
  tp->set_result_style();
  EXPECT_EQ(l->weight(), 1);
}

}  // namespace

// ---- conic objects ----------------------------------------------------------------------

namespace {
GeoConicShape conic_of(const char* x0, const char* y0, const char* x1, const char* y1, const char* x2, const char* y2,
                       uint32_t kind) {
  return geo_conic_shape_make(pt(x0, y0), pt(x1, y1), pt(x2, y2), kind);
}
}  // namespace

TEST_F(GeoFigures, NewConicIsTheUnitCircleAndMeasuresItsAxes) {
  gellipse fresh;
  EXPECT_TRUE(at(&fresh, "0", "0") && close(fresh.shape.p1.x, "1") && close(fresh.shape.p2.y, "1"));
  EXPECT_EQ(fresh.shape.kind, 0u);
  EXPECT_EQ(fresh.saved_shape.kind, 0u);
  struct Case {
    GeoConicShape shape;
    double a, b;
  };
  for (const Case& c :
       {Case{conic_of("0", "0", "1", "0", "0", "1", 0), 1, 1}, Case{conic_of("0", "0", "2", "0", "0", "1", 0), 2, 1},
        // The second axis longer: the larger comes first.
        Case{conic_of("1", "1", "1", "2", "4", "1", 0), 3, 1}}) {
    gellipse e(c.shape);
    BcdWork a, b, area, perimeter;
    gellipse::semi_axes(e, &a, &b);
    gellipse::area(e, &area);
    gellipse::perimeter(e, &perimeter);
    EXPECT_TRUE(close(a, text(c.a).c_str()) && close(b, text(c.b).c_str())) << c.a;
    EXPECT_TRUE(close(area, text(M_PI * c.a * c.b).c_str())) << c.a;
    EXPECT_TRUE(close(perimeter, text(2 * M_PI * std::sqrt((c.a * c.a + c.b * c.b) / 2)).c_str())) << c.a;
  }
}

TEST_F(GeoFigures, ConicsMatchCirclesAndNameThemselvesEllipses) {
  gellipse e(conic_of("1", "2", "4", "2", "1", "5", 0));
  gbasic_circle same({pt("1", "2"), n("3")}), other({pt("1", "2"), n("2")});
  gpoint p(pt("0", "0"));
  EXPECT_TRUE(e.compatible_with(&same));
  EXPECT_FALSE(e.compatible_with(&p));
  EXPECT_TRUE(e.same_geometry(&same));
  EXPECT_FALSE(e.same_geometry(&other));
  EXPECT_FALSE(e.same_geometry(&p));
  e.copy_geometry(&other);
  EXPECT_TRUE(e.same_geometry(&other) && close(e.saved_shape.p1.x, "3"));
  gellipse h(conic_of("0", "0", "1", "0", "0", "1", 1));
  char buffer[kGeoNameTextSize];
  EXPECT_STREQ(h.name_text(buffer), "ellipse");
  h.set_name("H");
  EXPECT_STREQ(h.snap_text(buffer), "snap to ellipseH");
}

TEST_F(GeoFigures, ConicUndoTangentAndBox) {
  gellipse e(conic_of("0", "0", "1", "0", "0", "1", 0));
  e.save_for_undo();
  e.transform_params(geo_xf_translation(pt("2", "0")));
  EXPECT_TRUE(at(&e, "2", "0"));
  EXPECT_EQ(e.swap_saved_state(), 0);
  EXPECT_TRUE(at(&e, "0", "0") && close(e.saved_shape.p0.x, "2"));
  // The tangent at the point nearest (3, 0) is x = 1.
  const GeoLine t = e.tangent_line(pt("3", "0"), nullptr);
  EXPECT_TRUE(close(geo_num_abs(t.a), "1") && close(t.b, "0") && close(geo_num_add(t.c, t.a), "0"));
  // An ellipse turned by 90 degrees: semi-axes 2 (along y) and 1.
  gellipse turned(conic_of("1", "1", "1", "3", "0", "1", 0));
  NumRect box;
  GeoDrawContext view;
  ASSERT_TRUE(turned.bounding_rect(&box, view));
  EXPECT_TRUE(close(box.left, "0") && close(box.right, "2") && close(box.top, "3") && close(box.bottom, "-1"));
  gellipse h(conic_of("0", "0", "1", "0", "0", "1", 1));
  EXPECT_FALSE(h.bounding_rect(&box, view));
}

TEST_F(GeoFigureRecords, ConicShapeAndKindReadBack) {
  for (uint32_t kind : {0u, 1u, 2u, 3u, 7u}) {
    gellipse* e = add(new (std::nothrow) gellipse(conic_of("1.5", "-2", "4", "-2", "1.5", "1", kind)));
    gobject* got = nullptr;
    ASSERT_EQ(round_trip(e, &got), 0) << kind;
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->class_tag(), 2);
    GeoConicShape s;
    ASSERT_TRUE(got->conic_shape(&s));
    EXPECT_EQ(s.kind, kind);
    EXPECT_TRUE(close(s.p0.x, "1.5") && close(s.p1.x, "4") && close(s.p2.y, "1")) << kind;
  }
}

TEST_F(GeoFigureDrawing, ConicsDrawTheirKinds) {
  struct Case {
    const char* what;
    GeoConicShape shape;
    bool ink;
  };
  const Case cases[] = {
      {"ellipse", conic_of("0", "0", "2", "0", "0", "1", 0), true},
      {"far ellipse", conic_of("100", "100", "101", "100", "100", "101", 0), false},
      // Encloses the view: every chord clips away.
      {"enclosing ellipse", conic_of("0", "0", "100", "0", "0", "100", 0), false},
      // Radius 200 turned by 5 degrees: only the chord between the 85 and
      // 95 degree samples crosses the view, and no sample lies in it.
      {"zoomed ellipse",
       conic_of("0", "-200", "199.238939618349", "-182.568851450468", "-17.4311485495316", "-0.761060381650879", 0),
       true},
      {"hyperbola", conic_of("0", "0", "1", "0", "0", "1", 1), true},
      {"parabola", conic_of("0", "0", "0.25", "0", "0", "0", 2), true},
      {"line pair", conic_of("0", "0", "1", "1", "1", "-1", 3), true},
      {"no kind", conic_of("0", "0", "1", "0", "0", "1", 9), false},
  };
  for (const Case& c : cases) {
    SetUp();
    gellipse e(c.shape);
    e.flags1 = static_cast<uint16_t>(e.flags1 & ~gflag1::kLabelShown);
    e.draw(view, 0);
    EXPECT_EQ(!inked().empty(), c.ink) << c.what;
  }
  // The hyperbola's two branches lie on both sides of x = 0.
  SetUp();
  gellipse h(conic_of("0", "0", "1", "0", "0", "1", 1));
  h.draw(view, 0);
  const GeoPixel centre = geo_view_to_pixel(view, pt("0", "0"));
  bool left = false, right = false;
  for (const auto& p : inked()) (p.first < centre.x ? left : right) = true;
  EXPECT_TRUE(left && right);
}

// ---- conic recipes ----------------------------------------------------------------------

class GeoConicRecipes : public GeoFigures {
 protected:
  gellipse* conic(const GeoConicShape& s) { return add(new (std::nothrow) gellipse(s)); }
  // The recipe the conic chooses, attached and computed.
  construction* run(gellipse* c) {
    construction* r = recipe(c);
    if (!r) return nullptr;
    r->attach_to_relation_end();
    r->compute();
    return r;
  }
  static bool shape_is(const GeoConicShape& s, const std::vector<double>& v) {
    const BcdWork* got[6] = {&s.p0.x, &s.p0.y, &s.p1.x, &s.p1.y, &s.p2.x, &s.p2.y};
    for (int i = 0; i < 6; ++i)
      if (!geo_num_less(geo_num_abs(geo_num_sub(*got[i], n(text(v[i]).c_str()))), n("0.0000001"))) return false;
    return true;
  }
};

TEST_F(GeoConicRecipes, ThroughAPointKeepsFociOrFocus) {
  struct Case {
    GeoConicShape shape;
    const char *x, *y;
    std::vector<double> want;
    uint32_t kind;
  };
  const Case cases[] = {
      {conic_of("0", "0", "0", "1", "0", "0", 2), "2", "3", {0, 2 - std::sqrt(2.0), 0, 1, 0, 0}, 2},
      {conic_of("0", "0", "0", "1", "0", "0", 2), "2", "-3", {0, std::sqrt(5.0) - 1, 0, 1, 0, 0}, 2},
      {conic_of("0", "0", "5", "0", "0", "4", 0), "0", "5", {0, 0, std::sqrt(34.0), 0, 0, 5}, 0},
      {conic_of("0", "0", "3", "0", "0", "4", 1), "4", "0", {0, 0, 4, 0, 0, 3}, 1},
      // A pair of lines becomes the unit circle.
      {conic_of("0", "0", "1", "1", "1", "-1", 3), "4", "0", {0, 0, 1, 0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    gellipse* e = conic(c.shape);
    add(new (std::nothrow) gon_curve(point(c.x, c.y), e));
    construction* r = run(e);
    ASSERT_TRUE(is<construct_central_conic_oncurve>(r));
    EXPECT_TRUE(shape_is(e->shape, c.want)) << c.x << "," << c.y << " kind " << c.shape.kind;
    EXPECT_EQ(e->shape.kind, c.kind);
    EXPECT_TRUE(e->change & gchange::kMoved);
  }
}

TEST_F(GeoConicRecipes, CentreAndAxisPointsFixTheEllipse) {
  const GeoConicShape s = conic_of("0", "0", "5", "0", "0", "4", 0);
  struct Case {
    const char* what;
    std::vector<const char*> centre, axes;  // x, y pairs
    std::vector<double> want;
  };
  // The centre on the circle over (6, 0) and (0, 3), toward the present
  // centre from the midpoint of the present axis ends.
  const double h = std::sqrt(11.25), wx = -2.5 / std::sqrt(10.25), wy = -2 / std::sqrt(10.25);
  const Case cases[] = {
      {"axes unchanged", {}, {"5", "0", "0", "4"}, {0, 0, 5, 0, 0, 4}},
      {"axes moved", {}, {"6", "0", "0", "3"}, {3 + h * wx, 1.5 + h * wy, 6, 0, 0, 3}},
      {"centre, first axis", {"0", "0"}, {"6", "0"}, {0, 0, 6, 0, 0, 4}},
      {"centre, along the second axis", {"0", "0"}, {"0", "6"}, {0, 0, 0, 6, -5, 0}},
      {"centre and both axes", {"1", "1"}, {"4", "1", "1", "3"}, {1, 1, 4, 1, 1, 3}},
      {"centre alone moves it", {"2", "1"}, {}, {2, 1, 7, 1, 2, 5}},
      {"one axis end moves it", {}, {"7", "1"}, {2, 1, 7, 1, 2, 5}},
  };
  for (const Case& c : cases) {
    gellipse* e = conic(s);
    if (!c.centre.empty()) add(new (std::nothrow) gellipse_center(point(c.centre[0], c.centre[1]), e));
    for (size_t i = 0; i < c.axes.size(); i += 2)
      add(new (std::nothrow) gellipse_axis_point(point(c.axes[i], c.axes[i + 1]), e));
    ASSERT_NE(run(e), nullptr) << c.what;
    EXPECT_TRUE(shape_is(e->shape, c.want)) << c.what;
    EXPECT_EQ(e->shape.kind, 0u) << c.what;
  }
  // A fixed conic with one relation has no recipe.
  gellipse* fixed = conic(s);
  fixed->flags2 |= gflag2::kPinned;
  add(new (std::nothrow) gellipse_axis_point(point("1", "1"), fixed));
  EXPECT_EQ(recipe(fixed), nullptr);
}

TEST_F(GeoConicRecipes, PointsGoToTheCentreOrAnAxisEnd) {
  gellipse* e = conic(conic_of("0", "0", "5", "0", "0", "4", 0));
  struct Case {
    const char *x, *y;
    int32_t axis, side;
  };
  for (const Case& c : {Case{"5", "0", 1, 1}, Case{"-5", "0", 1, -1}, Case{"0", "4", 2, 1}, Case{"0", "-4", 2, -1},
                        Case{"3", "3", 1, 1}, Case{"0", "0", 2, -1}, Case{"4", "5", 2, 1}}) {
    gpoint* p = loose(c.x, c.y);
    gellipse_center* r = add(new (std::nothrow) gellipse_center(p, e));
    construct_c_ellipse_special_point recipe(r, p, false);
    EXPECT_EQ(recipe.axis, c.axis) << c.x << "," << c.y;
    recipe.attach_to_relation_end();
    EXPECT_EQ(recipe.side, c.side) << c.x << "," << c.y;
  }
  gpoint* p = loose("-4", "1");
  gellipse_center* r = add(new (std::nothrow) gellipse_center(p, e));
  construct_c_ellipse_special_point on_axis(r, p, false);
  on_axis.attach_to_relation_end();
  on_axis.compute();
  EXPECT_TRUE(at(p, "-5", "0"));
  construct_c_ellipse_special_point on_centre(r, p, true);
  on_centre.compute();
  EXPECT_TRUE(at(p, "0", "0"));
  // A three-point ellipse's own axis points name their axes.
  gpoint* a1 = loose("0", "3");
  gpoint* a2 = loose("5", "0");
  gellipse3points* three = add(new (std::nothrow) gellipse3points(point("0", "0"), a1, a2));
  // The second one dragged along the first axis still ends the second.
  a2->set_point(pt("0", "2"));
  auto* r1 = static_cast<edge*>(three->first_axis_relation);
  auto* r2 = static_cast<edge*>(three->second_axis_relation);
  EXPECT_EQ(construct_c_ellipse_special_point(r1, a1, false).axis, 1);
  EXPECT_EQ(construct_c_ellipse_special_point(r2, a2, false).axis, 2);
}

// ---- ellipses on three points -------------------------------------------------------------

TEST_F(GeoFigureDrawing, ThreePointEllipseOnItsCentreDrawsTheDiameter) {
  gpoint* c = point("0", "0");
  gpoint* a1 = point("2", "0");
  gpoint* a2 = point("0", "1");
  gellipse3points e(c, a1, a2);
  e.flags1 = static_cast<uint16_t>(e.flags1 & ~gflag1::kLabelShown);
  e.draw(view, 0);
  const size_t outline = inked().size();
  const GeoPixel top = geo_view_to_pixel(view, pt("0", "1"));
  // The first axis end dragged onto the centre: the vertical diameter.
  a1->set_point(pt("0", "0"));
  SetUp();
  e.draw(view, 0);
  std::set<int> columns;
  for (const auto& p : inked()) columns.insert(p.first);
  EXPECT_EQ(columns, std::set<int>{top.x});
  EXPECT_EQ(inked().size(), 51u);  // 2 units at 25 pixels, both ends
  EXPECT_GT(outline, inked().size());
}

TEST_F(GeoFigures, ThreePointEllipseTiesItsPoints) {
  gpoint* c = point("1", "1");
  gpoint* a1 = point("4", "1");
  gpoint* a2 = point("1", "3");
  gellipse3points* e = add(new (std::nothrow) gellipse3points(c, a1, a2));
  ASSERT_TRUE(e->first_axis_segment && e->second_axis_segment && e->right_angle && e->centre_relation);
  EXPECT_FALSE(e->first_axis_segment->visible());
  EXPECT_TRUE(geo_num_is_zero(geo_num_sub(static_cast<gangle*>(e->right_angle)->relation_value(), kGeoHalfPi)));
  EXPECT_TRUE(e->is_defining_point(a1) && e->is_defining_point(a2));
  EXPECT_FALSE(e->is_defining_point(c));
  e->count_constraints();
  EXPECT_EQ(e->constraint_count, 4);
  // The points move; the recipe keeps them as first and second axis ends.
  a1->set_point(pt("5", "1"));
  construction* r = recipe(e);
  ASSERT_TRUE(is<construct_ellipse_c_ax_ax>(r));
  r->attach_to_relation_end();
  r->compute();
  EXPECT_TRUE(close(e->shape.p1.x, "5") && close(e->shape.p2.y, "3"));
  // A copied circle moves the three points onto it.
  gbasic_circle circle({pt("0", "0"), n("2")});
  e->copy_geometry(&circle);
  EXPECT_TRUE(at(c, "0", "0") && geo_num_is_zero(geo_num_sub(geo_pt_distance(c->point(), a1->point()), n("2"))));
}

TEST_F(GeoFigureRecords, ThreePointEllipseReadsItsReferences) {
  gpoint* c = point("1", "1");
  gellipse3points* e = add(new (std::nothrow) gellipse3points(c, point("4", "1"), point("1", "3")));
  gobject* got = nullptr;
  ASSERT_EQ(round_trip(e, &got), 0);
  gellipse3points* back = dynamic_cast<gellipse3points*>(got);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->right_angle && back->right_angle->class_tag() == 33);
  EXPECT_TRUE(back->first_axis_segment && back->first_axis_segment->class_tag() == 10);
  // A segment where a point belongs, or a missing point, is refused.
  gellipse3points* wrong = add(new (std::nothrow) gellipse3points(c, point("4", "1"), point("1", "3")));
  wrong->first_axis_object = wrong->first_axis_segment;
  EXPECT_EQ(round_trip(wrong), kCPErrorReadPastEnd);
  gellipse3points* bare = add(new (std::nothrow) gellipse3points());
  EXPECT_EQ(round_trip(bare), kCPErrorReadPastEnd);
}

// The label: a conic's on its centre, a three-point ellipse's halfway
// along its shorter semi-axis (the pixels a shown label adds).
TEST_F(GeoFigureDrawing, ConicLabelsSitOnCentreOrMinorAxis) {
  gpoint* c = point("0", "0");
  gpoint* a1 = point("2", "0");
  gpoint* a2 = point("0", "1");
  gellipse plain(conic_of("0", "0", "2", "0", "0", "1", 0));
  gellipse3points three(c, a1, a2);
  struct Case {
    gellipse* conic;
    GeoPoint anchor;
  };
  for (const Case& k : {Case{&plain, pt("0", "0")}, Case{&three, pt("0", "0.5")}}) {
    std::set<std::pair<int, int>> with, without;
    for (bool shown : {false, true}) {
      SetUp();
      k.conic->set_name("E");
      k.conic->flags1 =
          static_cast<uint16_t>(shown ? k.conic->flags1 | gflag1::kLabelShown : k.conic->flags1 & ~gflag1::kLabelShown);
      k.conic->draw(view, 0);
      (shown ? with : without) = inked();
    }
    int lowest = -1, left = 1000, right = -1;
    for (const auto& p : with) {
      if (without.count(p)) continue;
      lowest = std::max(lowest, p.second);
      left = std::min(left, p.first);
      right = std::max(right, p.first);
    }
    const GeoPixel at = geo_view_to_pixel(view, k.anchor);
    ASSERT_GE(lowest, 0) << "no label";
    EXPECT_LE(lowest, at.y - 1);
    EXPECT_GE(lowest, at.y - 4);
    EXPECT_LE(std::abs((left + right) / 2 - at.x), 3);
  }
}
