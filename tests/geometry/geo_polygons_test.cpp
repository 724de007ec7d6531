// Polygons in-process: the measures of a triangle, of a polygon with a
// hidden vertex and of a ring of two arcs.
#include <gtest/gtest.h>

#include <new>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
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

}  // namespace
