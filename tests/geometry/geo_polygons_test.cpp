// Polygons in-process: the measures of a triangle, of a polygon with a
// hidden vertex and of a ring of two arcs.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/polygons/gpolygon_build.h"
#include "firmware/geometry/model/objects/relations/derived.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }
bool close(const BcdWork& a, const char* b) {
  return geo_num_less(geo_num_abs(geo_num_sub(a, n(b))), n("0.000000001"));
}

class GeoPolygons : public ::testing::Test {
 protected:
  gpoint* point(const char* x, const char* y) {
    gpoint* p = new (std::nothrow) gpoint({n(x), n(y)});
    geo_doc_add_object(&doc, p);
    return p;
  }
  gpolygon* polygon(std::initializer_list<gobject*> vertices) {
    gpolygon* p = new (std::nothrow) gpolygon;
    for (gobject* v : vertices) p->vertices.append(v);
    geo_doc_add_object(&doc, p);
    return p;
  }
  GeometryDocument doc;
};

TEST_F(GeoPolygons, TriangleMeasuresAndHiddenVertex) {
  gpoint* c = point("1", "3");
  gpolygon* t = polygon({point("0", "0"), point("4", "0"), c});
  BcdWork v;
  gpolygon::area(*t, &v);
  EXPECT_TRUE(close(v, "6"));
  gpolygon::perimeter(*t, &v);
  EXPECT_TRUE(close(v, "11.4049183472877"));  // 4 + sqrt 10 + sqrt 18
  const GeoPoint m = t->centre();
  EXPECT_TRUE(close(m.x, "2") && close(m.y, "1.5"));
  c->flags1 = static_cast<uint16_t>(c->flags1 & ~gflag1::kVisible);
  gpolygon::area(*t, &v);
  EXPECT_TRUE(close(v, "0"));
  gpolygon::perimeter(*t, &v);
  EXPECT_TRUE(close(v, "0"));
}

// Two arcs from A to B bulging the same way (radius 1 and radius sqrt 2
// about different centres): the ring's area is the difference of their
// segment areas.
TEST_F(GeoPolygons, ArcRingAreaIsTheDifferenceOfTheSegments) {
  gpoint* a = point("1", "0");
  gpoint* b = point("-1", "0");
  garc* half = new (std::nothrow) garc(point("0", "0"), a, b, 0, 0);
  garc* flat = new (std::nothrow) garc(point("0", "-1"), a, b, 0, 0);
  geo_doc_add_object(&doc, half);
  geo_doc_add_object(&doc, flat);
  gpolygon* ring = polygon({a, b});
  ring->arcs.append(half);
  ring->arcs.append(flat);
  ring->arc_ring = 1;
  BcdWork s1, s2, v;
  garc::segment_area(*half, &s1);
  garc::segment_area(*flat, &s2);
  gpolygon::area(*ring, &v);
  EXPECT_TRUE(close(geo_num_sub(v, geo_num_abs(geo_num_sub(s1, s2))), "0"));
  EXPECT_TRUE(close(v, "1"));  // pi/2 - (pi/2 - 1)
}

// A crossing answer is kept only while the figure stays as tested: after
// a vertex moves the test runs again.
TEST_F(GeoPolygons, SelfCrossingFollowsTheFigure) {
  gpoint* d = point("0", "2");
  gpolygon* q = polygon({point("0", "0"), point("2", "2"), point("2", "0"), d});
  EXPECT_EQ(q->crossing, 2);
  EXPECT_TRUE(q->is_self_intersecting());
  EXPECT_EQ(q->crossing, 1);
  EXPECT_TRUE(q->is_self_intersecting());
  d->set_point({n("0"), n("-2")});
  EXPECT_FALSE(q->is_self_intersecting());
  EXPECT_EQ(q->crossing, 0);
  d->change = 0;  // the bit cleared by a redraw: the changed boundary still counts
  d->set_point({n("0"), n("2")});
  d->change = 0;
  EXPECT_TRUE(q->is_self_intersecting());
  gpolygon* t = polygon({point("0", "0"), point("4", "0"), point("1", "3")});
  EXPECT_FALSE(t->is_self_intersecting());
  gpolygon* two = polygon({point("0", "0"), point("1", "0")});
  EXPECT_FALSE(two->is_self_intersecting());
  gpolygon* none = polygon({});
  EXPECT_FALSE(none->is_self_intersecting());
  EXPECT_EQ(none->crossing, 2);
}

// Straight edges give one point each plus the closing vertex; an arc edge
// gives its polyline, run backwards when the arc runs the other way.
TEST_F(GeoPolygons, BoundaryPolylineWithAnArcEdge) {
  gpoint* a = point("1", "0");
  gpoint* b = point("0", "1");
  gpoint* c = point("-1", "-1");
  gpolygon* t = polygon({a, b, c});
  EXPECT_EQ(t->boundary_point_count(), 4);
  garc* quarter = new (std::nothrow) garc(point("0", "0"), a, b, 0, 0);
  geo_doc_add_object(&doc, quarter);
  t->arcs.append(quarter);
  const int32_t arc_n = garc::point_count(*quarter, 1);
  EXPECT_EQ(arc_n, 19);
  const int32_t n = t->boundary_point_count();
  EXPECT_EQ(n, 1 + (arc_n - 1) + 1 + 1);
  std::vector<GeoPoint> p(n);
  EXPECT_EQ(t->boundary_points(p.data(), n), n);
  EXPECT_TRUE(close(p[0].x, "1") && close(p[0].y, "0"));
  EXPECT_TRUE(close(p[arc_n - 1].x, "0") && close(p[arc_n - 1].y, "1"));
  EXPECT_TRUE(close(p[arc_n].x, "-1") && close(p[arc_n].y, "-1"));
  EXPECT_TRUE(close(p[n - 1].x, "1") && close(p[n - 1].y, "0"));
  EXPECT_FALSE(t->is_self_intersecting());
  // The same arc listed for the edge b -> a: written from a to b reversed.
  gpolygon* r = polygon({b, a, c});
  r->arcs.append(quarter);
  std::vector<GeoPoint> q(r->boundary_point_count());
  EXPECT_EQ(r->boundary_points(q.data(), static_cast<int32_t>(q.size())), static_cast<int32_t>(q.size()));
  EXPECT_TRUE(close(q[0].x, "0") && close(q[0].y, "1"));
  EXPECT_TRUE(geo_num_equal(q[1].x, p[arc_n - 2].x) && geo_num_equal(q[1].y, p[arc_n - 2].y));
  EXPECT_TRUE(close(q[arc_n - 1].x, "1") && close(q[arc_n - 1].y, "0"));
  // A short array takes what fits.
  GeoPoint few[5];
  EXPECT_EQ(t->boundary_points(few, 5), 5);
}

// A ring of four points A, B, C, D joined by segments AB, BC, CD (and DA
// when closed), listed in a shuffled order.
class GeoPolygonBuild : public GeoPolygons {
 protected:
  gsegment* segment(gobject* a, gobject* b) {
    gsegment* s = new (std::nothrow) gsegment(a, b);
    geo_doc_add_object(&doc, s);
    return s;
  }
  void ring(bool closed) {
    a = point("0", "0");
    b = point("2", "0");
    c = point("2", "2");
    d = point("0", "2");
    ab = segment(a, b);
    bc = segment(b, c);
    cd = segment(c, d);
    da = closed ? segment(d, a) : nullptr;
    for (gobject* o : {a, c, d, b}) list.append(o);
    for (gobject* o : {static_cast<gobject*>(ab), static_cast<gobject*>(bc), static_cast<gobject*>(cd)}) list.append(o);
    if (da) list.append(da);
  }
  static void select(std::initializer_list<gobject*> objects) {
    for (gobject* o : objects) o->flags1 |= gflag1::kSelected;
  }
  std::vector<gobject*> vertices(gpolygon* p) { return p ? p->vertices.members() : std::vector<gobject*>{}; }
  gpoint *a, *b, *c, *d;
  gsegment *ab, *bc, *cd, *da;
  gob_list list;
};

TEST_F(GeoPolygonBuild, PointsChainThroughTheirSegments) {
  ring(true);
  select({a, c, d, b});
  gpolygon* p = geo_polygon_from_selection(&doc, list);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(vertices(p), (std::vector<gobject*>{a, d, c, b}));  // A and D share DA
  EXPECT_EQ(p->crossing, 2);
  BcdWork v;
  gpolygon::area(*p, &v);
  EXPECT_TRUE(close(v, "4"));
  delete p;
}

TEST_F(GeoPolygonBuild, MissingLinkOrForeignObjectGivesNone) {
  ring(false);
  select({a, b, c, d});
  EXPECT_EQ(geo_polygon_from_selection(&doc, list), nullptr);
  // Three selected points need no chain.
  d->flags1 = static_cast<uint16_t>(d->flags1 & ~gflag1::kSelected);
  gpolygon* t = geo_polygon_from_selection(&doc, list);
  EXPECT_EQ(vertices(t), (std::vector<gobject*>{a, c, b}));
  delete t;
  select({ab});  // a segment among the points: neither way applies
  EXPECT_EQ(geo_polygon_from_points(&doc, list), nullptr);
}

TEST_F(GeoPolygonBuild, EdgesGiveTheirSharedEnds) {
  ring(true);
  select({cd, ab, bc});
  EXPECT_EQ(geo_polygon_from_edges(&doc, list), nullptr);  // three edges that do not close
  select({da});
  gpolygon* p = geo_polygon_from_edges(&doc, list);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(vertices(p).size(), 4u);
  EXPECT_FALSE(p->is_self_intersecting());
  gpoint* e = point("5", "5");  // a selected point that ends no edge
  list.append(e);
  select({e});
  EXPECT_EQ(geo_polygon_from_edges(&doc, list), nullptr);
  delete p;
}

TEST_F(GeoPolygonBuild, MarksSelectionAndUndo) {
  ring(true);
  select({a, b, c, d});
  gpolygon* p = geo_polygon_from_selection(&doc, list);
  ASSERT_NE(p, nullptr);
  // A moving segment between two vertices moves the polygon.
  bc->flags0 |= gflag0::kMoveMark;
  p->mark_from_inputs();
  EXPECT_TRUE(p->flags0 & gflag0::kMoveMark);
  p->select_from_ends();
  EXPECT_TRUE(p->flags1 & gflag1::kSelectedThroughParts);
  gpolygon* same = geo_polygon_from_selection(&doc, list);
  EXPECT_TRUE(p->same_polygon(*same));
  same->vertices.remove(d);
  EXPECT_FALSE(p->same_polygon(*same));
  p->flags1 |= gflag1::kSelected;
  p->save_for_undo();
  p->flags1 = static_cast<uint16_t>(p->flags1 & ~gflag1::kVisible);
  EXPECT_EQ(p->swap_saved_state(), 0);
  EXPECT_TRUE(p->visible());
  EXPECT_FALSE(p->is_selected());
  delete same;
  delete p;
}

// Two vertices joined by a segment: the joining segment passes its mark,
// another segment through a vertex does not.
TEST_F(GeoPolygonBuild, TwoVertexMarksFollowOnlyTheJoiningSegment) {
  ring(true);
  gpolygon* p = polygon({a, b});
  da->flags0 |= gflag0::kMoveMark;
  p->mark_from_inputs();
  EXPECT_FALSE(p->flags0 & gflag0::kMoveMark);
  ab->flags0 |= gflag0::kMoveMark;
  p->mark_from_inputs();
  EXPECT_TRUE(p->flags0 & gflag0::kMoveMark);
}

TEST_F(GeoPolygonBuild, CurveTangentIsFoundFromTheCurve) {
  ring(true);
  EXPECT_FALSE(geo_has_curve_tangent(ab, a));
  gcurve_tangent* t = new (std::nothrow) gcurve_tangent(ab, a, cd);
  geo_doc_add_object(&doc, t);
  EXPECT_TRUE(geo_has_curve_tangent(ab, a));
  EXPECT_FALSE(geo_has_curve_tangent(ab, b));
  EXPECT_FALSE(geo_has_curve_tangent(bc, a));
}

}  // namespace
