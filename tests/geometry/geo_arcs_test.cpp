// Arcs in-process: images under a reflection and a rotation, the objects a
// semicircle makes to keep its centre between its ends, the chord an
// ordinary arc owns, names and parameters beyond the ends.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }
bool close(const BcdWork& a, const char* b) {
  return geo_num_less(geo_num_abs(geo_num_sub(a, n(b))), n("0.000000001"));
}
GeoPoint pt(const char* x, const char* y) { return {n(x), n(y)}; }

class GeoArcs : public ::testing::Test {
 protected:
  template <class T>
  T* add(T* o) {
    geo_doc_add_object(&doc, o);
    return o;
  }
  gpoint* point(const char* x, const char* y, const char* name) {
    gpoint* p = add(new (std::nothrow) gpoint(pt(x, y)));
    p->set_name(name);
    return p;
  }
  std::vector<garc*> arcs() {
    std::vector<garc*> out;
    for (gobject* o = doc.store.all_objects.first(); o; o = doc.store.all_objects.next())
      if (o->class_tag() == 1) out.push_back(static_cast<garc*>(o));
    return out;
  }

  GeometryDocument doc;
};

// A reflection reverses the sense of turn: the image's ends are swapped so
// it still runs counter-clockwise over the mirrored quarter; a rotation
// keeps them. Both keep the sweep and the arc code.
TEST_F(GeoArcs, ImagesKeepTheCounterClockwiseSense) {
  gpoint* c = point("0", "0", "O");
  gpoint* s = point("2", "0", "A");
  gpoint* e = point("0", "2", "B");
  garc* arc = add(new (std::nothrow) garc(c, s, e, 0, 5));
  greflection* mirror = add(new (std::nothrow) greflection);  // in the y axis
  mirror->rebuild();
  grotation* quarter = add(new (std::nothrow) grotation);
  quarter->amount = n("1.57079632679490");
  quarter->rebuild();
  struct Case {
    gtransform* map;
    const char* start[2];
    const char* end[2];
  } cases[] = {{mirror, {"0", "2"}, {"-2", "0"}}, {quarter, {"0", "2"}, {"-2", "0"}}};
  for (const Case& k : cases) {
    const size_t before = arcs().size();
    arc->make_image(&doc, k.map, nullptr, 1, 2, 3);
    const std::vector<garc*> all = arcs();
    ASSERT_EQ(all.size(), before + 1);
    garc* image = nullptr;
    for (garc* a : all)
      if (a != arc && a->link == nullptr && a->arc_code == 5 && a->end_object && a->on_object &&
          close(a->on_object->point().x, k.start[0]) && close(a->on_object->point().y, k.start[1]))
        image = a;
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(close(image->end_object->point().x, k.end[0]) && close(image->end_object->point().y, k.end[1]));
    BcdWork sweep;
    garc::sweep_angle(*image, &sweep);
    EXPECT_TRUE(close(sweep, "1.5707963267949"));
    EXPECT_EQ(image->end_incidence, nullptr);  // removed from an ordinary arc's image
    EXPECT_EQ(image->line_colour(), 2);
  }
}

// A semicircle ties its centre to the midpoint of its ends and carries its
// end incidence on a hidden point held to the end by a zero distance.
TEST_F(GeoArcs, SemicircleMakesItsImpliedObjects) {
  gpoint* s = point("2", "0", "A");
  gpoint* e = point("-2", "0", "B");
  gpoint* c = point("0", "0", "O");
  garc* semi = add(new (std::nothrow) garc(c, s, e, 1, 0));
  ASSERT_NE(semi->midpoint_relation, nullptr);
  EXPECT_EQ(semi->midpoint_relation->class_tag(), 44);
  ASSERT_NE(semi->hidden_end, nullptr);
  EXPECT_FALSE(semi->hidden_end->flags1 & gflag1::kVisible);
  EXPECT_TRUE(semi->hidden_end->flags2 & gflag2::kHiddenAuxiliary);
  EXPECT_TRUE(close(semi->hidden_end->point().x, "-2"));
  ASSERT_NE(semi->end_incidence, nullptr);
  ASSERT_NE(semi->end_tie, nullptr);
  EXPECT_EQ(semi->end_tie->class_tag(), 29);
  ASSERT_NE(semi->end_segment, nullptr);
  ASSERT_NE(semi->chord_segment, nullptr);
  EXPECT_EQ(garc::chord(*semi), semi->chord_segment);  // no second chord
  BcdWork area;
  garc::segment_area(*semi, &area);
  EXPECT_TRUE(close(area, "6.28318530717959"));  // half of pi r^2
}

// An ordinary arc makes its chord on first use and keeps it out of the
// document; its name is its ends' names; parameters beyond the ends fall
// outside [0, 1].
TEST_F(GeoArcs, ChordNamesAndParameters) {
  gpoint* c = point("0", "0", "O");
  gpoint* s = point("1", "0", "A");
  gpoint* e = point("0", "1", "B");
  garc* arc = add(new (std::nothrow) garc(c, s, e, 0, 0));
  const int32_t objects = doc.store.all_objects.count;
  gsegment* chord = garc::chord(*arc);
  ASSERT_NE(chord, nullptr);
  EXPECT_EQ(garc::chord(*arc), chord);
  EXPECT_EQ(doc.store.all_objects.count, objects);
  char buffer[64];
  EXPECT_STREQ(arc->name_text(buffer), "AB");
  EXPECT_STREQ(arc->snap_text(buffer), "snap to arc");
  BcdWork t;
  arc->nearest_point(pt("-1", "0"), &t);
  EXPECT_TRUE(geo_num_less(kGeoOne, t));
  arc->nearest_point(pt("0", "-1"), &t);
  EXPECT_TRUE(geo_num_less(kGeoOne, t) || geo_num_is_negative(t));
  const GeoPoint m = arc->point_at(kGeoHalf);
  EXPECT_TRUE(close(m.x, "0.707106781186548") && close(m.y, "0.707106781186548"));
  // A zero radius answers a zero segment area instead of dividing by it.
  garc dot(c, c, c, 0, 0);
  BcdWork area = n("7");
  garc::segment_area(dot, &area);
  EXPECT_TRUE(close(area, "0"));
  EXPECT_EQ(garc::point_count(dot, 1), 2);
}

}  // namespace
