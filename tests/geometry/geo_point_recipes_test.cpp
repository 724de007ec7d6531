// The recipes of derived points and lines, images under transformations,
// the transformations' parameters, vector differences, points on curves and
// animated points, each on a small figure.
#include <gtest/gtest.h>

#include <memory>

#include "firmware/geometry/model/constructions/point/point_constructions.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {
// Tests recipes in two ways. The first tests build a recipe by hand from the addresses of its
// inputs and its result, call compute() and read the result object back; a recipe that takes its
// side or curve from the figure gets attach_to_relation_end() before compute(). The later tests
// attach relations to their ends, ask the object itself for a recipe through offered() and check
// the class and inputs of what comes back. Lines are the coefficients a, b, c of ax + by + c = 0,
// so {1, 0, -1} is x = 1.
BcdWork n(const char* text) { return geo_test_number(text); }
GeoPoint pt(const char* x, const char* y) { return GeoPoint{n(x), n(y)}; }

// The bound itself still counts as close, and only an answer of exactly 1 from the comparison is
// accepted.
bool close(const BcdWork& a, const char* b) {
  return geo_num_less_equal(geo_num_abs(geo_num_sub(a, n(b))), n("1E-12")) == 1;
}
bool at(const gobject& o, const char* x, const char* y) { return close(o.point().x, x) && close(o.point().y, y); }
}  // namespace

TEST(GeoPointRecipes, MidpointAndFarEnd) {
  gpoint a(pt("1", "1")), b(pt("0", "0")), r;
  // Mode 1 writes the middle of the two points: (1 + 0) / 2 = 0.5 in both coordinates.
  construct_mid_point mid(&a, &b, &r, 1);
  ASSERT_TRUE(mid.inputs_defined());
  mid.compute();
  EXPECT_TRUE(at(r, "0.5", "0.5"));
  // Mode 0 takes the first point as the middle and finds the far end: 2 * (1, 1) - (0, 0) = (2,
  // 2).
  construct_mid_point far(&a, &b, &r, 0);
  far.compute();
  EXPECT_TRUE(at(r, "2", "2"));
  EXPECT_TRUE(r.is_defined());
  // Clearing this one bit on an input is enough for inputs_defined() to refuse the recipe.
  a.flags0 = static_cast<uint16_t>(a.flags0 & ~gflag0::kDefinedCopy);
  EXPECT_FALSE(far.inputs_defined());
}

TEST(GeoPointRecipes, BisectorKeepsItsNormalForCoincidingPoints) {
  gpoint a(pt("0", "0")), b(pt("2", "0"));
  gline l(GeoLine{n("0"), n("1"), n("0")});
  construct_perpendicular_bisector bis(&a, &b, &l);
  bis.compute();
  // The bisector x = 1 may come out as (1, 0, -1) or (-1, 0, 1). The second half ties the sign of
  // c to that of a, so both forms pass and a mixed one fails.
  EXPECT_TRUE(close(geo_num_abs(l.params().a), "1") && close(l.params().c, "-1") == close(l.params().a, "1"));
  gpoint c(pt("3", "4")), d(pt("3", "4"));
  construct_perpendicular_bisector same(&c, &d, &l);
  const GeoLine before = l.params();
  same.compute();
  EXPECT_TRUE(close(l.params().a, "0") || geo_test_same(l.params().a, before.a));
}

TEST(GeoPointRecipes, ReflectionOfPointsAndOrientedLines) {
  gline mirror(GeoLine{n("1"), n("0"), n("-1")});  // x = 1
  gpoint p(pt("3", "2")), image;
  construct_reflection of_point(&mirror, &p, &image);
  of_point.attach_to_relation_end();
  EXPECT_EQ(of_point.side, 0);
  of_point.compute();
  EXPECT_TRUE(at(image, "-1", "2"));
  // A line's image keeps the orientation the image had when attached.
  gline source(GeoLine{n("1"), n("0"), n("-3")});  // x = 3
  // The image starts as x = -1 with its normal towards positive x; attaching reads this
  // orientation into side.
  gline line_image(GeoLine{n("1"), n("0"), n("1")});
  construct_reflection of_line(&mirror, &source, &line_image);
  of_line.attach_to_relation_end();
  const int32_t side = of_line.side;
  EXPECT_NE(side, 0);
  of_line.compute();
  const GeoLine first = line_image.params();
  EXPECT_TRUE(close(geo_num_abs(first.c), "1"));  // x = -1
  line_image.set_line(geo_line_negate(first));    // turned round
  // Negating all three coefficients leaves the same line with its normal reversed. Attaching again
  // is what refreshes side; compute() then keeps the new direction, so each coefficient plus its
  // earlier value gives 0.
  of_line.attach_to_relation_end();
  EXPECT_EQ(of_line.side, -side);
  of_line.compute();
  EXPECT_TRUE(close(geo_num_add(line_image.params().a, first.a), "0"));
  EXPECT_TRUE(close(geo_num_add(line_image.params().c, first.c), "0"));
}

TEST(GeoPointRecipes, ImagesUseTheInverseWhenAsked) {
  gtranslation t;
  t.shift = pt("1", "2");
  // The shift was written straight into the field, so rebuild() runs before a recipe applies the
  // translation.
  t.rebuild();
  gpoint p(pt("5", "5")), image;
  construct_transformation_image forward(&t, &p, &image, 0);
  forward.attach_to_relation_end();
  ASSERT_TRUE(forward.inputs_defined());
  forward.compute();
  EXPECT_TRUE(at(image, "6", "7"));
  // The last argument 1 asks for the inverse: (5, 5) - (1, 2) = (4, 3), where the forward image
  // was (6, 7).
  construct_transformation_image back(&t, &p, &image, 1);
  back.compute();
  EXPECT_TRUE(at(image, "4", "3"));
}

TEST(GeoPointRecipes, TransformationsFromTheirDefiningObjects) {
  gpoint c(pt("2", "3")), centre;
  grotation r;
  r.amount = n("0");
  construct_central_transform_p from_point(&c, &r);
  ASSERT_TRUE(from_point.inputs_defined());
  from_point.compute();
  EXPECT_TRUE(geo_test_same(r.centre().y, n("3")));
  EXPECT_TRUE(r.is_defined());
  // The reverse of the recipe above: the centre that was copied from c into the rotation is now
  // written out to a point.
  construct_p_central_transform to_point(&r, &centre);
  to_point.compute();
  EXPECT_TRUE(at(centre, "2", "3"));

  gpoint a(pt("0", "0")), b(pt("4", "0"));
  greflection m;
  // The mirror is the one that carries a to b, here x = 2, so the origin lands on (4, 0).
  construct_reflection_p_p between(&a, &b, &m);
  between.compute();
  const GeoPoint img = geo_xf_apply(m.current, pt("0", "0"));
  EXPECT_TRUE(close(img.x, "4") && close(img.y, "0"));
  // The same reflection object is defined anew by the line y = 1, which sends y = 0 to 2 * 1 - 0 =
  // 2.
  gline l(GeoLine{n("0"), n("1"), n("-1")});
  construct_reflection_l from_line(&l, &m);
  from_line.compute();
  EXPECT_TRUE(close(geo_xf_apply(m.current, pt("0", "0")).y, "2"));

  gpoint v(pt("-1", "5"));  // a point's vector is its position
  gtranslation t;
  construct_translation_v from_vector(&v, &t);
  from_vector.compute();
  EXPECT_TRUE(close(t.current.m[2], "-1") && close(t.current.m[5], "5"));
}

TEST(GeoPointRecipes, VectorDifferenceBothWays) {
  gpoint other(pt("1", "1")), result;
  gvector_difference rel(&other, &result, pt("2", "-3"));
  for (int32_t negate : {0, 1}) {
    // Cleared in each round, so that the check below proves compute() itself marks the result as
    // defined.
    result.flags1 = static_cast<uint16_t>(result.flags1 & ~gflag1::kDefined);
    // Without negate the vector is added, (1, 1) + (2, -3) = (3, -2); with it the vector is
    // subtracted, giving (-1, 4).
    construct_p_vector_difference r(&rel, &other, &result, negate);
    r.compute();
    EXPECT_TRUE(negate ? at(result, "-1", "4") : at(result, "3", "-2"));
    EXPECT_TRUE(result.is_defined());
  }
}

TEST(GeoPointRecipes, PointsOnCurvesAndAnimations) {
  gpoint s1(pt("0", "0")), s2(pt("4", "0"));
  gsegment seg(&s1, &s2);
  seg.set_line(GeoLine{n("0"), n("1"), n("0")});
  gpoint p(pt("3", "2"));
  gon_curve on(&p, &seg);
  construct_p_on_curve r(&on, &p);
  // Fills in r.curve from the relation; compute() projects the point onto that curve.
  r.attach_to_relation_end();
  EXPECT_EQ(r.curve, &seg);
  r.compute();
  EXPECT_TRUE(at(p, "3", "0"));
  // The foot (3, 0) lies 3 of 4 units along the segment, hence 0.75.
  EXPECT_TRUE(close(p.current.r, "0.75"));
  // Another mode keeps the position and the parameter.
  p.set_point(pt("5", "0"));
  // 0.3 does not fit x = 5 on a segment from 0 to 4, so a parameter worked out again would show.
  p.set_third_param(n("0.3"));
  on.mode = 1;
  r.compute();
  EXPECT_TRUE(at(p, "5", "0"));
  EXPECT_TRUE(close(p.current.r, "0.3"));

  gline line(GeoLine{n("0"), n("1"), n("0")});
  gpoint q;
  ganimation anim(&q, &line, n("0"), n("0"), n("1"));
  construct_p_animation moving(&anim, &q);
  moving.attach_to_relation_end();
  anim.current = n("0.5");
  moving.compute();
  EXPECT_TRUE(q.is_defined());
  // Where the curve has no point the animated point is undefined.
  gbasic_circle none({pt("0", "0"), n("1")});
  none.current.r = geo_num_div(n("0"), n("0"));
  // The curve is replaced directly, past the relation. q is still defined from the call before, so
  // compute() has to take that state away.
  moving.curve = &none;
  moving.compute();
  EXPECT_FALSE(q.is_defined());
}

TEST(GeoPointRecipes, TangentOnlyOfConics) {
  gline line(GeoLine{n("0"), n("1"), n("0")});
  gpoint p(pt("1", "0")), l;
  gline tangent(GeoLine{n("1"), n("0"), n("0")});
  construct_curve_tangent t(&line, &p, &tangent);
  // The curve handed over is a straight line, so compute() must leave the result undefined.
  t.compute();
  EXPECT_FALSE(tangent.is_defined());
}

// ---- which recipe an object offers ------------------------------------------------------

namespace {
// The recipe the object offers with its relations counted now (owned by
// the caller), or null.
construction* offered(gobject* o) {
  // The counts come first because free_construction() decides by them.
  o->count_constraints();
  construction* c = nullptr;
  if (!o->free_construction(&c, true)) return nullptr;
  return c;
}
}  // namespace

TEST(GeoPointRecipes, ImagesAndTransformsChooseTheirRecipes) {
  grotation r;
  gpoint a(pt("1", "0")), image(pt("0", "1")), centre(pt("0", "0"));
  a.flags2 = image.flags2 = 0;  // neither held nor pinned
  gimage source_side(&r, &a, 1), image_side(&r, &image, 0);
  source_side.twin = &image_side;
  image_side.twin = &source_side;
  source_side.attach_to_ends();
  image_side.attach_to_ends();
  std::unique_ptr<construction> c(offered(&image));
  auto* img = dynamic_cast<construct_transformation_image*>(c.get());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->source, &a);
  EXPECT_EQ(img->result(), &image);
  EXPECT_EQ(img->invert, 0);
  // The source side is computed back through the inverse.
  image.flags0 |= gflag0::kPlaced;
  // With the image placed and the source's own relation not, a becomes the object to compute.
  source_side.flags0 = static_cast<uint16_t>(source_side.flags0 & ~gflag0::kPlaced);
  c.reset(offered(&a));
  img = dynamic_cast<construct_transformation_image*>(c.get());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->source, &image);
  EXPECT_EQ(img->invert, 1);
  // Without a twin there is no recipe.
  image_side.twin = nullptr;
  EXPECT_EQ(offered(&image), nullptr);
  image_side.twin = &source_side;

  source_side.detach();
  image_side.detach();

  // A rotation defined by its centre point; the point on a rotation's centre.
  grotation by_centre;
  gtransform_definition def(&by_centre, &centre);
  // The weight is set before the relation is attached and counted.
  def.set_weight(2);
  def.attach_to_ends();
  c.reset(offered(&by_centre));
  EXPECT_NE(dynamic_cast<construct_central_transform_p*>(c.get()), nullptr);
  centre.flags2 = 0;
  c.reset(offered(&centre));
  EXPECT_NE(dynamic_cast<construct_p_central_transform*>(c.get()), nullptr);
  def.detach();
}

TEST(GeoPointRecipes, ReflectionByTwoImagesNeedsTwoPoints) {
  greflection m;
  gpoint p(pt("0", "0")), q(pt("2", "0"));
  gline l(GeoLine{n("1"), n("0"), n("0")});
  // The last argument is the direction: 1 marks the source side, 0 the image side. That order, not
  // the order of attaching, decides which point comes first in the recipe.
  gimage rp(&m, &p, 0), rq(&m, &q, 1), rl(&m, &l, 1);
  rp.attach_to_ends();
  rq.attach_to_ends();
  std::unique_ptr<construction> c(offered(&m));
  auto* pp = dynamic_cast<construct_reflection_p_p*>(c.get());
  ASSERT_NE(pp, nullptr);
  EXPECT_EQ(pp->first, &q);  // the source side first
  EXPECT_EQ(pp->second, &p);
  rq.detach();
  // One point image and one line image remain, and they give no recipe.
  rl.attach_to_ends();
  EXPECT_EQ(offered(&m), nullptr);
  rp.detach();
  rl.detach();
}

TEST(GeoPointRecipes, PointsChooseDifferenceCurveAndAnimationRecipes) {
  gpoint other(pt("1", "1")), p(pt("0", "0"));
  p.flags2 = 0;
  gvector_difference diff(&p, &other, pt("1", "0"));  // p is the first end
  diff.attach_to_ends();
  std::unique_ptr<construction> c(offered(&p));
  auto* d = dynamic_cast<construct_p_vector_difference*>(c.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->other, &other);
  // The relation says second end = first end + vector, so its first end is found by subtracting:
  // (1, 1) - (1, 0) = (0, 1).
  EXPECT_EQ(d->negate, 1);
  // Each relation leaves p before the next one is attached, so a single relation decides the
  // recipe.
  diff.detach();

  gline line(GeoLine{n("0"), n("1"), n("0")});
  gon_curve on(&p, &line);
  on.attach_to_ends();
  c.reset(offered(&p));
  EXPECT_NE(dynamic_cast<construct_p_on_curve*>(c.get()), nullptr);
  on.detach();
  ganimation anim(&p, &line, n("0"), n("0"), n("1"));
  anim.attach_to_ends();
  c.reset(offered(&p));
  EXPECT_NE(dynamic_cast<construct_p_animation*>(c.get()), nullptr);
  // Only points are animated.
  gbasic_circle circle({pt("0", "0"), n("1")});
  circle.flags2 = 0;
  ganimation round(&circle, &line, n("0"), n("0"), n("1"));
  round.attach_to_ends();
  EXPECT_EQ(offered(&circle), nullptr);
  anim.detach();
  round.detach();
}
