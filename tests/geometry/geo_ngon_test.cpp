// Regular polygons in-process: the vertex recipes on a table of squares
// and hexagons, the choice of recipe by the tied relations, and a copy.
#include <gtest/gtest.h>

#include <new>

#include "firmware/geometry/model/constructions/ngon/ngon_constructions.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/polygons/gngon.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }
bool near(const GeoPoint& p, const char* x, const char* y) {
  const BcdWork tol = n("0.000000001");
  return geo_num_less(geo_num_abs(geo_num_sub(p.x, n(x))), tol) &&
         geo_num_less(geo_num_abs(geo_num_sub(p.y, n(y))), tol);
}

class GeoNgon : public ::testing::Test {
 protected:
  gpoint* point(const char* x, const char* y) {
    gpoint* p = new (std::nothrow) gpoint({n(x), n(y)});
    geo_doc_add_object(&doc, p);
    return p;
  }
  gngon* square(int32_t count = 4) {
    gngon* g = new (std::nothrow) gngon(point("0", "0"), point("1", "0"), count);
    geo_doc_add_object(&doc, g);
    return g;
  }
  gngon_point* tie(gobject* p, gngon* g, uint32_t k) {
    gngon_point* r = new (std::nothrow) gngon_point(p, g, k);
    geo_doc_add_object(&doc, r);
    return r;
  }
  GeometryDocument doc;
};

TEST_F(GeoNgon, TwoTiedVerticesPlaceThePolygon) {
  struct Case {
    int32_t count;
    const char *x1, *y1;
    uint32_t k1;
    const char *x2, *y2;
    uint32_t k2;
    const char *cx, *cy, *vx, *vy;  // centre and first vertex
  };
  const Case cases[] = {
      {4, "1", "0", 0, "0", "1", 1, "1", "1", "1", "0"},
      {4, "1", "0", 1, "0", "1", 2, "1", "1", "2", "1"},
      {4, "1", "0", 0, "-1", "0", 2, "0", "0", "1", "0"},
      {4, "1", "0", 0, "0", "-1", 3, "1", "-1", "1", "0"},
      {4, "1", "0", 0, "0", "1", 3, "0", "0", "1", "0"},
      {6, "1", "0", 0, "0", "1", 1, "1.36602540378444", "1.36602540378444", "1", "0"},
      {4, "1", "0", 3, "-1", "0", 1, "0", "0", "0", "-1"},
      {4, "2", "3", 1, "2", "3", 1, "2", "3", "2", "3"},  // the same vertex twice: the centre on the point
  };
  for (const Case& c : cases) {
    gngon* g = square(c.count);
    gngon_point* r1 = tie(point(c.x1, c.y1), g, c.k1);
    gngon_point* r2 = tie(point(c.x2, c.y2), g, c.k2);
    construct_ngon_p_p recipe(r1, r2, g);
    recipe.attach_to_relation_end();
    ASSERT_TRUE(recipe.inputs_defined());
    recipe.compute();
    EXPECT_TRUE(near(g->centre_point->point(), c.cx, c.cy)) << c.count << " k " << c.k1 << "," << c.k2;
    EXPECT_TRUE(near(g->first_vertex->point(), c.vx, c.vy)) << c.count << " k " << c.k1 << "," << c.k2;
    EXPECT_TRUE(g->is_defined());
  }
}

TEST_F(GeoNgon, OneVertexTurnsThePolygonAndPointsGoToVertices) {
  gngon* g = square();
  construct_ngon_p turn(tie(point("0", "1"), g, 1), g);
  turn.attach_to_relation_end();
  turn.compute();
  EXPECT_TRUE(near(g->first_vertex->point(), "-1", "0"));
  gngon* h = square();
  gpoint* q = point("5", "5");
  construct_c_ngon_special_point place(tie(q, h, 1), q);
  place.attach_to_relation_end();
  ASSERT_TRUE(place.inputs_defined());
  place.compute();
  EXPECT_TRUE(near(q->point(), "0", "-1"));
  // No vertices: the angles are undefined numbers, and nothing traps.
  gngon* empty = square(0);
  gpoint* r = point("1", "1");
  construct_c_ngon_special_point none(tie(r, empty, 1), r);
  none.attach_to_relation_end();
  none.compute();
}

TEST_F(GeoNgon, RecipeChosenByTheTiedRelations) {
  struct Case {
    int32_t centre, points, other;  // relations attached
    bool answers;
    const char* recipe;  // the class made, or "" for the null recipe
  };
  const Case cases[] = {
      {0, 0, 0, true, ""},  {1, 0, 0, true, ""},   {0, 1, 0, true, "p"},
      {1, 1, 0, true, "p"}, {0, 2, 0, true, "pp"}, {0, 0, 1, false, nullptr},
  };
  for (const Case& c : cases) {
    gngon* g = square();
    if (c.points) tie(point("1", "0"), g, 0);
    if (c.centre) {
      gngon_center* r = new (std::nothrow) gngon_center(point("0", "0"), g);
      geo_doc_add_object(&doc, r);
    }
    if (c.points > 1) tie(point("0", "1"), g, 1);
    if (c.other) {
      gincidence* r = new (std::nothrow) gincidence(point("0", "0"), g);
      geo_doc_add_object(&doc, r);
    }
    g->count_constraints();
    construction* made = nullptr;
    EXPECT_EQ(g->free_construction(&made, true), c.answers) << c.centre << c.points << c.other;
    if (!c.answers) continue;
    ASSERT_NE(made, nullptr);
    const std::string want = c.recipe;
    const bool right = want == "p"    ? dynamic_cast<construct_ngon_p*>(made) != nullptr
                       : want == "pp" ? dynamic_cast<construct_ngon_p_p*>(made) != nullptr
                                      : dynamic_cast<null_construction*>(made) != nullptr;
    EXPECT_TRUE(right) << c.centre << c.points << c.other;
    delete made;
  }
}

TEST_F(GeoNgon, MovingATiedVertexMarksThePolygonAndCopiesKeepTheCount) {
  gngon* g = square(12);
  gpoint* v = point("0", "1");
  tie(v, g, 3);
  g->mark_from_inputs();
  EXPECT_FALSE(g->flags0 & gflag0::kMoveMark);
  v->flags0 |= gflag0::kMoveMark;
  g->mark_from_inputs();
  EXPECT_TRUE(g->flags0 & gflag0::kMoveMark);
  gob_list copies;
  gngon* copy = static_cast<gngon*>(g->duplicate(&copies));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->vertex_count, 12);
  EXPECT_NE(copy->centre_point, g->centre_point);
  EXPECT_TRUE(near(copy->first_vertex->point(), "1", "0"));
}

// A point tied to a vertex by a relation of kind 34 and nothing else takes
// the special-point recipe; with a second relation the point's table has
// no recipe. In a document a point the update does not hold is carried to
// its vertex (a held one stays and turns the polygon instead).
TEST_F(GeoNgon, TiedPointIsPlacedOnItsVertex) {
  gngon* g = square();
  gpoint* q = point("5", "5");
  gngon_point* r = tie(q, g, 1);
  EXPECT_EQ(r->pick_kind(), 34);
  q->flags2 = static_cast<uint16_t>(q->flags2 & ~gflag2::kHeld);  // new points start held
  q->count_constraints();
  construction* made = nullptr;
  ASSERT_TRUE(q->free_construction(&made, true));
  EXPECT_NE(dynamic_cast<construct_c_ngon_special_point*>(made), nullptr);
  delete made;
  gpoint* other = point("7", "7");
  gincidence* extra = new (std::nothrow) gincidence(q, other);
  geo_doc_add_object(&doc, extra);
  q->count_constraints();
  made = nullptr;
  EXPECT_FALSE(q->free_construction(&made, false));

  geo_doc_remove_object(&doc.store, extra);
  // A point the update may not hold; the polygon's centre and first vertex
  // stay where they are.
  q->flags2 = static_cast<uint16_t>(q->flags2 & ~(gflag2::kHeld | gflag2::kMayBeHeld));
  g->centre_point->flags2 |= gflag2::kPinned;
  g->first_vertex->flags2 |= gflag2::kPinned;
  ASSERT_EQ(geo_doc_update(&doc.store), 0);
  EXPECT_TRUE(near(q->point(), "0", "-1"));
}

}  // namespace
