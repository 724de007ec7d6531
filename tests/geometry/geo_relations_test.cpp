// Relations, congruences, derived objects, the recipe list and its shared
// rules, and the document's walks (cascades, congruence groups, the plan)
// in-process, with real lines, segments and circles and stand-in recipes.
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/construction_list.h"
#include "firmware/geometry/model/constructions/construction_rules.h"
#include "firmware/geometry/model/constructions/point/point_constructions.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/congruence.h"
#include "firmware/geometry/model/objects/relations/derived.h"
#include "firmware/geometry/model/objects/relations/gangle_marks.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_doc_roundtrip.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

// Tests the relations between geometry objects and the walks a document makes over them. The main
// fixture puts heap objects into a GeometryDocument and then drives removal, congruence numbering
// or geo_doc_update(), whose result plan() reads as a list of recipes. A second fixture writes
// objects to a memory item and reads them back to check records, including damaged ones. The last
// part covers parallel marks, image pairs and the planner's choice of the point to release, partly
// with small subclasses that stand in for real recipes. Lines are the coefficients a, b, c of ax +
// by + c = 0.
BcdWork n(const char* text) { return geo_test_number(text); }
bool same(const BcdWork& a, const char* b) { return geo_test_same(a, n(b)); }
GeoPoint pt(const char* x, const char* y) { return {n(x), n(y)}; }
GeoLine line(const char* a, const char* b, const char* c) { return {n(a), n(b), n(c)}; }

// A circle (tag 5) with the given centre and radius.
class CircleAt : public gcircle {
 public:
  CircleAt(const GeoPoint& c, const BcdWork& r) { set_circle(c, r); }
};

// A document with helpers that add objects to it.
class GeoRelations : public ::testing::Test {
 protected:
  // Returns the pointer with its concrete type, so a test can create an object, add it and keep it
  // in one expression.
  template <class T>
  T* add(T* o) {
    geo_doc_add_object(&doc, o);
    return o;
  }
  gpoint* point(const char* x, const char* y) { return add(new (std::nothrow) gpoint(pt(x, y))); }
  gsegment* segment(gobject* p, gobject* q) { return add(new (std::nothrow) gsegment(p, q)); }
  // Segments make their implied incidences when they are added.
  gsegment* segment_with_incidences(gobject* p, gobject* q) { return segment(p, q); }
  // Reads the object's state before looking in the list, so o must still be allocated. That holds
  // after a walk that only marks objects; after a real removal use live().
  bool removed(const gobject* o) const { return o->state() == kGeoStateRemoved || !live(o); }
  // Compares addresses and never reads through o, so it may be asked about an object that has
  // already been deleted. The const_cast is there because first() and next() walk the list through
  // non-const calls.
  bool live(const gobject* o) const {
    gob_list& all = const_cast<GeometryDocument&>(doc).store.all_objects;
    for (gobject* x = all.first(); x; x = all.next())
      if (x == o) return true;
    return false;
  }
  // Copies the recipe pointers in list order, which is the order of computing. The recipes still
  // belong to the document, so call this again after each update instead of keeping the result.
  std::vector<construction*> plan() {
    std::vector<construction*> out;
    for (construction* c = doc.store.recipes->first(); c; c = doc.store.recipes->next()) out.push_back(c);
    return out;
  }

  GeometryDocument doc;
};

// ---- relations ---------------------------------------------------------------------------

TEST_F(GeoRelations, RelationWithoutSecondEndUsesItsFirstEnd) {
  gpoint* p = point("0", "0");
  // A radius relation has a single end. Adding it to the document already lists it in p's
  // relations, and both the move mark and the selection must reach it from p alone.
  gobject* r = add(new (std::nothrow) gradius(p, n("2")));
  ASSERT_NE(p->relations, nullptr);
  EXPECT_TRUE(p->relations->contains(r));
  p->flags0 |= gflag0::kMoveMark;
  r->mark_from_inputs();
  EXPECT_TRUE(r->flags0 & gflag0::kMoveMark);
  p->flags1 |= gflag1::kSelected;
  r->select_from_ends();
  EXPECT_TRUE(r->flags1 & gflag1::kSelectedThroughParts);
  r->detach();
  EXPECT_FALSE(p->relations->contains(r));
  gob_list copies;
  EXPECT_EQ(r->duplicate(&copies), nullptr);  // radius relations are not cloned
}

TEST_F(GeoRelations, AttachingMakesTheListAndDetachingWithoutOneDoesNothing) {
  gpoint a(pt("0", "0")), b(pt("1", "0"));
  gincidence r(&a, &b);
  // Detaching before anything was attached must not create a relation list on the ends.
  r.detach();
  EXPECT_EQ(a.relations, nullptr);
  r.attach_to_ends();
  ASSERT_NE(a.relations, nullptr);
  ASSERT_NE(b.relations, nullptr);
  EXPECT_EQ(a.relations->count, 1);
  r.detach();
  // The list made by attaching stays, now empty.
  EXPECT_EQ(a.relations->count, 0);
}

TEST_F(GeoRelations, DuplicationReturnsOneCopyAPassAndNothingForABareEdge) {
  gpoint* a = point("0", "0");
  gpoint* b = point("1", "0");
  gdistance* d = add(new (std::nothrow) gdistance(a, b, n("1")));
  gob_list copies;
  gobject* first = d->duplicate(&copies);
  ASSERT_NE(first, nullptr);
  // The copies list is what makes the second call recognise the object as done: it returns the
  // same copy and adds nothing.
  EXPECT_EQ(d->duplicate(&copies), first);
  EXPECT_EQ(copies.count, 3);  // both points and the relation
  EXPECT_EQ(first->flags0, d->flags0);
  edge bare(a, b);
  EXPECT_EQ(bare.duplicate(&copies), nullptr);
  // The copies were not added to the document, so they are deleted here.
  for (gobject* o = copies.begin(); o; o = copies.next()) delete o;
}

TEST_F(GeoRelations, WeightsOfThePlainAndMeasuredClasses) {
  gpoint* p = point("0", "0");
  gpoint* q = point("1", "0");
  gline* l1 = add(new (std::nothrow) gline(line("1", "0", "0")));
  gline* l2 = add(new (std::nothrow) gline(line("1", "0", "-2")));
  // The weight is the number of constraints a relation counts for. A distance depends on its ends:
  // 2 between two lines, 1 between a point and a line. The relations are not added to the
  // document, so the loop deletes them.
  struct Case {
    edge* r;
    int32_t weight;
  } cases[] = {
      {new (std::nothrow) gopposite(p, q), 0},
      {new (std::nothrow) gconcentric(p, q), 2},
      {new (std::nothrow) gincidence(p, l1), 1},
      {new (std::nothrow) gdistance(l1, l2, n("2")), 2},
      {new (std::nothrow) gdistance(p, l1, n("2")), 1},
      {new (std::nothrow) gngon_point(p, q, 3), 2},
      {new (std::nothrow) gvector_difference(p, q, pt("1", "0")), 2},
      {new (std::nothrow) gradius(p, n("1")), 1},
      {new (std::nothrow) gangle(l1, l2, n("0")), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.r->weight(), c.weight) << c.r->class_tag();
    delete c.r;
  }
}

TEST_F(GeoRelations, MeasuredDistances) {
  gpoint* p = point("1", "1");
  gpoint* q = point("1", "1");
  gline* l = add(new (std::nothrow) gline(line("0", "1", "-4")));  // y = 4
  gline* m = add(new (std::nothrow) gline(line("0", "1", "2")));   // y = -2
  EXPECT_TRUE(same(gdistance(p, q, n("1")).measure(), "0"));
  // The point (1, 1) is 4 - 1 = 3 below the line y = 4, in whichever order the ends are given. The
  // two lines are 4 - (-2) = 6 apart.
  EXPECT_TRUE(same(gdistance(p, l, n("1")).measure(), "3"));
  EXPECT_TRUE(same(gdistance(l, p, n("1")).measure(), "3"));
  EXPECT_TRUE(same(gdistance(l, m, n("1")).measure(), "6"));
  CircleAt c(pt("0", "0"), n("1"));
  // With a circle as one end measure() gives 0.
  EXPECT_TRUE(same(gdistance(&c, p, n("1")).measure(), "0"));
}

TEST_F(GeoRelations, ValueApplicability) {
  gpoint* p = point("0", "0");
  gpoint* q = point("1", "0");
  gcongruence4 g;
  // Any value but 0 can rescale, however small: the view decides whether
  // the figure can follow it.
  gdistance zero(p, q, n("0")), tiny(p, q, n("0.00000000005")), least(p, q, n("0.0000000001")),
      to_congruence(p, &g, n("3"));
  // A length of 0 has no factor that turns it into another length.
  EXPECT_FALSE(edge_value_applicable(&zero));
  EXPECT_TRUE(edge_value_applicable(&tiny));
  EXPECT_TRUE(edge_value_applicable(&least));
  // The value 3 would be usable; the refusal comes from the second end being a congruence.
  EXPECT_FALSE(edge_value_applicable(&to_congruence));
}

TEST_F(GeoRelations, AngleFlags) {
  // Crossing at the origin; the base points' midpoint (1, 1) lies on the
  // positive side of both lines.
  gline l1(line("1", "0", "0"));     // x = 0, normal (1, 0)
  gline l2(line("0", "1", "0"));     // y = 0, normal (0, 1)
  // From here on the lines are x = -1 and y = -1 and cross at (-1, -1). Their positive sides are x
  // > -1 and y > -1.
  l1.set_line(line("1", "0", "1"));  // x = -1: positive at x > -1
  l2.set_line(line("0", "1", "1"));  // y = -1
  bool a = false, b = false;
  gangle_orientation_flags(&l1, &l2, &a, &b);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);  // the cross product (1, 0) x (0, 1) = 1 is positive, inverted
  // Swapping the lines turns the cross product into -1, which flips the second flag and leaves the
  // first as it was.
  gangle_orientation_flags(&l2, &l1, &a, &b);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
}

TEST_F(GeoRelations, AnimationFraction) {
  gpoint* p = point("0", "0");
  gpoint* q = point("1", "0");
  ganimation a(p, q, n("0"), n("0"), n("10"));
  // The fraction is the place of the value within the range: (2.5 - 0) / (10 - 0) = 0.25.
  EXPECT_TRUE(same(ganimation_fraction(&a, n("2.5")), "0.25"));
  ganimation empty(p, q, n("0"), n("3"), n("3"));
  // A range from 3 to 3 has no length to divide by, so the fraction is 0.
  EXPECT_TRUE(same(ganimation_fraction(&empty, n("5")), "0"));
}

// Four parallel lines; (L1, L2) carries mark 3.
TEST_F(GeoRelations, NeighbourSearchFollowsSecondEnds) {
  gline* l[4];
  for (auto& x : l) x = add(new (std::nothrow) gline(line("1", "0", "0")));
  gangle* marked = add(new (std::nothrow) gangle(l[0], l[1], n("0")));
  marked->mark_number = 3;
  gangle* middle = add(new (std::nothrow) gangle(l[1], l[2], n("0")));
  gangle* last = add(new (std::nothrow) gangle(l[2], l[3], n("0")));
  // The search goes from a relation's first end to a relation that has this line as its second
  // end: from (L3, L4) to (L2, L3), then to (L1, L2), which carries the mark.
  EXPECT_EQ(gangle_find_marked_neighbour(last, nullptr), marked);
  // Made the other way round, the search stops at the middle relation.
  middle->detach();
  // Now L3 is a first end in both relations that touch it, so no relation leads on from there.
  gangle* turned = add(new (std::nothrow) gangle(l[2], l[1], n("0")));
  EXPECT_EQ(gangle_find_marked_neighbour(last, nullptr), nullptr);
  (void)turned;
}

TEST_F(GeoRelations, NeighbourSearchEndsOnATriangle) {
  gline* l[3];
  for (auto& x : l) x = add(new (std::nothrow) gline(line("1", "0", "0")));
  gangle* r = nullptr;
  // The relations (0, 1), (1, 2) and (2, 0) close a ring without a mark; the search has to return
  // empty-handed instead of going round.
  for (int i = 0; i < 3; ++i) r = add(new (std::nothrow) gangle(l[i], l[(i + 1) % 3], n("1")));
  EXPECT_EQ(gangle_find_marked_neighbour(r, nullptr), nullptr);
}

// ---- records -------------------------------------------------------------------------------

class GeoRelationRecords : public GeoRelations {
 protected:
  // The memory must exist and be fresh before a test writes its item.
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
  }
  // The objects pass through the file twice, before and after begin_write_pass(), and in the same
  // order both times.
  void write(std::vector<gobject*> objects) {
    CPWriteMainMemFile file("REL");
    for (gobject* o : objects) file.write_object(o);
    file.begin_write_pass();
    for (gobject* o : objects) file.write_object(o);
    ASSERT_EQ(file.error(), 0);
  }
  // The first object of the item (the reader's objects kept in `read_`).
  gobject* read(uint16_t version = 2) {
    CPReadMainMemFile file("REL");
    // The version is set before reading because it decides how a record is laid out; the same item
    // can be read as version 1 or 2.
    file.document_version = version;
    file.factory().add(new (std::nothrow) gobject_factory);
    gobject* o = static_cast<gobject*>(file.read_object(geo_accepts_object));
    error = file.error();
    // Takes every object of the table, those reached by references included, so that TearDown()
    // can delete them even when the read was refused. Index 0 is skipped.
    for (int32_t i = 1; i < file.object_table_size(); ++i) read_.push_back(static_cast<gobject*>(file.object_at(i)));
    return o;
  }
  void TearDown() override {
    for (gobject* o : read_) delete o;
  }
  std::vector<gobject*> read_;
  int32_t error = 0;
};

// Damaged records: the reader is refused (error 25).
TEST_F(GeoRelationRecords, AngleWithoutFirstEndIsDamage) {
  gangle a(nullptr, nullptr, n("0"));
  write({&a});
  read();
  EXPECT_EQ(error, kCPErrorReadPastEnd);
}

TEST_F(GeoRelationRecords, NgonPointWithAPointForPolygonIsDamage) {
  gpoint* p = point("0", "0");
  // The constructor takes a point in the polygon's place without complaint; the reader is the one
  // that refuses it.
  gpoint* q = point("1", "0");
  gngon_point r(p, q, 3);
  write({&r});
  read();
  EXPECT_EQ(error, kCPErrorReadPastEnd);
}

TEST_F(GeoRelationRecords, AngleReadFromVersionOneHasVariantZero) {
  gpoint* p = point("0", "0");
  gpoint* q = point("1", "0");
  gangle* a = new (std::nothrow) gangle(p, q, n("1"));
  a->variant = 1;
  write({a});
  gangle* two = static_cast<gangle*>(read(2));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->variant, 1u);
  EXPECT_TRUE(same(two->value_, "1"));
  // The same item, this time read as version 1: the stored variant 1 is not taken over.
  gangle* one = static_cast<gangle*>(read(1));
  ASSERT_NE(one, nullptr);  // the flag blocks of version 1 are shorter; the rest reads
  EXPECT_EQ(one->variant, 0u);
  // This angle was never added to the document, so the test deletes it.
  delete a;
}

TEST_F(GeoRelationRecords, Congruence3FindsItsSharedPointAgain) {
  gpoint* p = point("0", "0");
  gpoint* a = point("1", "0");
  gpoint* b = point("0", "1");
  gsegment* pa = segment(p, a);
  gsegment* bp = segment(b, p);
  // The segments share p, as the first end of one and the second end of the other. A shared end
  // gives the three-point congruence, tag 31; four separate ends give tag 32.
  gcongruence* g = geo_doc_add_congruence(&doc, pa, bp);
  ASSERT_EQ(g->class_tag(), 31);
  write({g});
  gcongruence3* got = static_cast<gcongruence3*>(read());
  ASSERT_NE(got, nullptr) << error;
  ASSERT_NE(got->shared, nullptr);
  // Reading makes new objects, so the points are compared by position and not by address.
  EXPECT_TRUE(geo_pt_equal(got->shared->point(), p->point()));
  EXPECT_TRUE(geo_pt_equal(got->a->point(), a->point()));
  EXPECT_TRUE(geo_pt_equal(got->b->point(), b->point()));
}

TEST_F(GeoRelationRecords, AngleBisectorKeepsItsSides) {
  gline* l1 = add(new (std::nothrow) gline(line("1", "0", "0")));
  gline* l2 = add(new (std::nothrow) gline(line("0", "1", "0")));
  gangle_bisector* g = new (std::nothrow) gangle_bisector(l1, l2, 1);
  g->side1 = 1;
  g->side2 = -1;
  g->object[0] = g->object[1] = nullptr;  // lines are not readable yet
  write({g});
  const std::vector<uint8_t> bytes = geo_test_item_bytes("REL");
  // Tag, flags, empty name, six null references, then the side bits 10.
  ASSERT_GE(bytes.size(), 2u + 2 + 6 + 2 + 12 + 1);
  // The offset is the sum of the parts before it, 2 + 2 + 6 + 2 + 12 = 24. The top two bits hold
  // the sides in order: side1 = 1 gives 1, side2 = -1 gives 0, so 10 followed by zeros is 0x80.
  EXPECT_EQ(bytes[2 + 2 + 6 + 2 + 12], 0x80);
  gangle_bisector* got = static_cast<gangle_bisector*>(read());
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->side1, 1);
  EXPECT_EQ(got->side2, -1);
  delete g;
}

// ---- congruence objects ------------------------------------------------------------------------

TEST_F(GeoRelations, Congruence4ChoosesItsMovingPoint) {
  gpoint* p[4] = {point("0", "0"), point("1", "0"), point("0", "2"), point("1", "2")};
  gcongruence* g = geo_doc_add_congruence(&doc, segment(p[0], p[1]), segment(p[2], p[3]));
  ASSERT_EQ(g->class_tag(), 32);
  gcongruence4* c = static_cast<gcongruence4*>(g);
  construction* out = nullptr;
  // The count is written by hand to stand in for counting. With 4 constraints nothing may move and
  // out must stay null; with 3 one point can be computed from the others.
  c->constraint_count = 4;
  EXPECT_FALSE(c->free_construction(&out, true));
  EXPECT_EQ(out, nullptr);
  c->constraint_count = 3;
  ASSERT_TRUE(c->free_construction(&out, true));
  auto* r = dynamic_cast<construct_congruence_endpoint*>(out);
  ASSERT_NE(r, nullptr);
  // D moves: A, B and C, with D's relation.
  EXPECT_EQ((std::vector<gobject*>{r->a, r->b, r->c, r->distance}),
            (std::vector<gobject*>{p[0], p[1], p[2], c->relation[3]}));
  // The caller owns the recipe, and the next call overwrites out, so it is deleted first.
  delete out;
  // With B's relation placed the choice passes from D to B: the recipe now takes C, D and A, with
  // B's relation.
  c->relation[1]->flags0 |= gflag0::kPlaced;
  ASSERT_TRUE(c->free_construction(&out, true));
  r = dynamic_cast<construct_congruence_endpoint*>(out);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ((std::vector<gobject*>{r->a, r->b, r->c, r->distance}),
            (std::vector<gobject*>{p[2], p[3], p[0], c->relation[1]}));
  delete out;
}

TEST_F(GeoRelations, DetachedCongruenceForgetsItsRelationsOnly) {
  gpoint* p[4] = {point("0", "0"), point("1", "0"), point("0", "2"), point("1", "2")};
  gcongruence4* c = static_cast<gcongruence4*>(geo_doc_add_congruence(&doc, segment(p[0], p[1]), segment(p[2], p[3])));
  // Kept aside because detach() clears the array. The relation itself goes on pointing at the
  // congruence, as the check after it shows.
  edge* r = c->relation[0];
  c->detach();
  for (edge* x : c->relation) EXPECT_EQ(x, nullptr);
  EXPECT_EQ(r->second_end, c);
  gob_list copies;
  // A copy made after detaching has no relations to take over, so its array is empty too.
  gcongruence4* copy = static_cast<gcongruence4*>(c->duplicate(&copies));
  ASSERT_NE(copy, nullptr);
  for (edge* x : copy->relation) EXPECT_EQ(x, nullptr);
  for (gobject* o = copies.begin(); o; o = copies.next()) delete o;
}

// ---- derived objects -------------------------------------------------------------------------

TEST_F(GeoRelations, MidpointRecomputesByItsPlacedRelation) {
  gpoint* a = point("0", "0");
  gpoint* b = point("2", "0");
  gpoint* m = point("1", "0");
  gmidpoint* g = add(new (std::nothrow) gmidpoint(a, b, m));
  construction* out = nullptr;
  // The midpoint offers no recipe at 3 constraints and does so at 4, unlike the four-point
  // congruence above.
  g->constraint_count = 3;
  EXPECT_FALSE(g->free_construction(&out, true));
  EXPECT_EQ(out, nullptr);
  g->constraint_count = 4;
  struct Case {
    int placed;  // which relation carries the placed bit (-1 none)
    gobject* result;
    int32_t mode;
  } cases[] = {{-1, a, 0}, {1, b, 0}, {2, m, 1}};
  for (const Case& c : cases) {
    // Clears the bits of the previous case, so that just the relation named by this case decides.
    for (edge* r : g->relation) r->flags0 = static_cast<uint16_t>(r->flags0 & ~gflag0::kPlaced);
    if (c.placed >= 0) g->relation[c.placed]->flags0 |= gflag0::kPlaced;
    ASSERT_TRUE(g->free_construction(&out, true));
    auto* r = dynamic_cast<construct_mid_point*>(out);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result(), c.result) << c.placed;
    // Mode 0 finds an end from the other end and the middle, as in 2 * (1, 0) - (2, 0) = (0, 0)
    // for a. Mode 1 finds the middle itself.
    EXPECT_EQ(r->mode, c.mode) << c.placed;
    delete out;
  }
}

TEST_F(GeoRelations, DerivedDuplicatesOnceAndBisectorKeepsItsLine) {
  gpoint* a = point("0", "0");
  gpoint* b = point("2", "0");
  gline* l = add(new (std::nothrow) gline(line("1", "0", "-1")));
  const int32_t before = doc.store.display_list.count;
  // A line passed in is used as it is, so the display list does not grow. With null in its place,
  // as below, the bisector makes its own line.
  gperpendicular_bisector* g = add(new (std::nothrow) gperpendicular_bisector(a, b, l));
  EXPECT_EQ(g->object[2], l);
  EXPECT_EQ(doc.store.display_list.count, before);
  gperpendicular_bisector* made = add(new (std::nothrow) gperpendicular_bisector(a, b, nullptr));
  ASSERT_NE(made->object[2], nullptr);  // a new line, shown
  EXPECT_EQ(doc.store.display_list.count, before + 1);
  gob_list copies;
  gobject* copy = g->duplicate(&copies);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(g->duplicate(&copies), copy);
  for (gobject* o = copies.begin(); o; o = copies.next()) delete o;
}

// ---- constructions ------------------------------------------------------------------------

TEST_F(GeoRelations, ConstructionListWalks) {
  construction_list list;
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(list.next(), nullptr);
  gpoint p(pt("1", "2"));
  construction* c = new (std::nothrow) null_construction(&p);
  list.prepend(c);
  EXPECT_EQ(list.first(), c);
  EXPECT_EQ(list.next(), nullptr);
  p.set_defined(false);
  // The point starts undefined and without weight, so the defined state and the weight of 2
  // checked below can only come from the list's calls. The position must survive them.
  p.flags0 = static_cast<uint16_t>(p.flags0 & ~gflag0::kWeightMask);
  list.style_all();
  list.attach_all();
  EXPECT_TRUE(p.is_defined());
  EXPECT_EQ(p.weight(), 2);
  EXPECT_TRUE(geo_pt_equal(p.point(), pt("1", "2")));
}

// A recipe whose input is undefined is invalidated instead of computed.
class CountingRecipe : public null_construction {
 public:
  using null_construction::null_construction;
  // A recipe with no input set counts as undefined too.
  bool inputs_defined() const override { return input && input->is_defined(); }
  void compute() override { ++computed; }
  void invalidate_result() override {
    ++invalidated;
    // Counting replaces the inherited method, so the result is still invalidated here; the test
    // checks its state afterwards.
    geo_cons_invalidate(result());
  }
  gobject* input = nullptr;
  int computed = 0;
  int invalidated = 0;
};

TEST_F(GeoRelations, RecomputeSkipsRecipesWithUndefinedInputs) {
  gpoint in(pt("0", "0")), out(pt("3", "4"));
  in.set_defined(false);
  construction_list list;
  CountingRecipe* r = new (std::nothrow) CountingRecipe(&out);
  r->input = &in;
  list.prepend(r);
  geo_doc_recompute(&list);
  EXPECT_EQ(r->computed, 0);
  EXPECT_EQ(r->invalidated, 1);
  EXPECT_FALSE(out.is_defined());
  // Invalidation takes away the defined state and leaves the last position in place.
  EXPECT_TRUE(geo_pt_equal(out.point(), pt("3", "4")));
}

TEST_F(GeoRelations, RelationSideTable) {
  gpoint on(pt("0", "0")), below(pt("0", "-1"));
  gline x_axis(line("0", "1", "0"));
  // Both pairs have radius 2. The centres of c1 and c2 are 2 apart, which already counts as apart
  // (-1); those of c1 and c3 are 1 apart and give 1.
  CircleAt c1(pt("0", "0"), n("2")), c2(pt("2", "0"), n("2")), c3(pt("1", "0"), n("2"));
  gline par1(line("0", "1", "0")), par2(line("0", "1", "-3"));
  // Swapping a point and a line keeps the side, while swapping two parallel lines reverses it. A
  // relation without a second end gives -1.
  struct Case {
    gobject* a;
    gobject* b;
    int32_t side;
  } cases[] = {
      {&on, &x_axis, -1},                                          // on the line: v = 0
      {&below, &x_axis, 1}, {&x_axis, &below, 1}, {&c1, &c2, -1},  // one radius apart: apart
      {&c1, &c3, 1},        {&par1, &par2, -1},   {&par2, &par1, 1}, {&on, nullptr, -1},
  };
  for (const Case& c : cases) {
    gincidence r(c.a, c.b);
    EXPECT_EQ(geo_cons_relation_side(&r), c.side) << c.a->class_tag();
  }
}

TEST_F(GeoRelations, CentreOffsetTable) {
  CircleAt c1(pt("0", "0"), n("5")), c2(pt("9", "0"), n("2"));
  gline l(line("0", "1", "0"));
  gtangency tcc(&c1, &c2), tcl(&c1, &l);
  gdistance dcc(&c1, &c2, n("1")), dcl(&c1, &l, n("1")), dll(&l, &l, n("4"));
  gincidence icc(&c2, &c1);
  // For two circles side 1 subtracts and side -1 adds: 5 - 2 = 3 and 5 + 2 = 7 for a tangency, 5 -
  // 2 - 1 = 2 and 5 + 2 + 1 = 8 with a distance of 1. Against a line the radius and the distance
  // add up, 5 + 1 = 6, and side 1 makes the sum negative.
  struct Case {
    const edge* r;
    int32_t side;
    const char* want;
  } cases[] = {
      {&tcc, 1, "3"},  {&tcc, -1, "7"}, {&tcl, 1, "-5"}, {&tcl, -1, "5"}, {&dcc, 1, "2"}, {&dcc, -1, "8"},
      {&dcl, 1, "-6"}, {&dcl, -1, "6"}, {&dll, 1, "-4"}, {&dll, 0, "4"},  {&icc, 1, "2"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(same(geo_cons_centre_offset(c.r, c.side), c.want)) << c.r->class_tag() << " " << c.side;
}

TEST_F(GeoRelations, OffsetRadiusAndRadiusSignTables) {
  CircleAt c(pt("0", "0"), n("5"));
  gpoint p(pt("1", "1"));
  gline l(line("0", "1", "0"));
  gdistance dc(&p, &c, n("2")), dl(&p, &l, n("2")), dp(&c, &p, n("2"));
  // Side 1 lies inside the circle, 5 - 2 = 3, and side -1 outside, 5 + 2 = 7. A line has no radius
  // to add, so the distance 2 remains.
  EXPECT_TRUE(same(geo_cons_offset_radius(&dc, &c, 1), "3"));
  EXPECT_TRUE(same(geo_cons_offset_radius(&dc, &c, -1), "7"));
  EXPECT_TRUE(same(geo_cons_offset_radius(&dl, &l, 1), "2"));
  EXPECT_TRUE(same(geo_cons_offset_radius(&dp, &p, 1), "2"));  // a point: the value
  CircleAt result(pt("3", "3"), n("1"));
  gdistance to_circle(&result, &c, n("1")), to_line(&result, &l, n("1")), point_to_line(&p, &l, n("1"));
  // The last argument reverses the sign against a circle but not against a line. A result that is
  // a point has no radius and gives 0.
  EXPECT_EQ(geo_cons_radius_sign(&to_circle, &result, 0), 1);
  EXPECT_EQ(geo_cons_radius_sign(&to_circle, &result, 1), -1);
  EXPECT_EQ(geo_cons_radius_sign(&to_line, &result, 1), 1);
  EXPECT_EQ(geo_cons_radius_sign(&point_to_line, &p, 1), 0);
}

// ---- the document's walks -----------------------------------------------------------------------

TEST_F(GeoRelations, RemovingAPointTakesWhatOnlyItNeeded) {
  gpoint* p = point("0", "0");
  gpoint* q = point("1", "0");
  gpoint* r = point("0", "1");
  gpoint* t = point("5", "5");
  gsegment* pq = segment_with_incidences(p, q);
  gsegment* pr = segment_with_incidences(p, r);
  // This relation keeps r alive after its segment to p is gone, and t with it. q has no such tie
  // and goes with its segment.
  gdistance* rt = add(new (std::nothrow) gdistance(r, t, n("3")));
  // A measure on a segment falls with the segment, although its other end t stays.
  gdistance* measure = add(new (std::nothrow) gdistance(pq, t, n("1")));
  // This walk only marks the objects, so their states can still be read below.
  geo_doc_mark_related(&doc.store, p);
  for (gobject* o : std::vector<gobject*>{p, q, pq, pr, measure}) EXPECT_TRUE(removed(o)) << o->class_tag();
  for (gobject* o : std::vector<gobject*>{r, t, rt}) EXPECT_FALSE(removed(o)) << o->class_tag();
  for (gobject* rel = p->relations->begin(); rel; rel = p->relations->next()) EXPECT_TRUE(removed(rel));
}

TEST_F(GeoRelations, CascadeEndsOnRelationsThatTieEachOther) {
  gpoint* p = point("0", "0");
  gincidence* a = add(new (std::nothrow) gincidence(p, nullptr));
  gincidence* b = add(new (std::nothrow) gincidence(a, nullptr));
  // The second end is written after both relations were added, so a must be attached again to
  // appear in b's list. Removing p then leads to a, to b and back to a, and the walk has to stop
  // there.
  a->second_end = b;  // a closed chain
  a->attach_to_ends();
  geo_doc_remove_object(&doc.store, p);
  // Only live() may be used here, since the objects may already be deleted.
  EXPECT_FALSE(live(a));
  EXPECT_FALSE(live(b));
}

TEST_F(GeoRelations, CongruenceGroupsMergeAndCloseUp) {
  gsegment* s[5];
  // Each segment gets its own two points, so the congruences are the only ties between the
  // segments.
  for (int i = 0; i < 5; ++i) s[i] = segment(point("0", "0"), point("1", "1"));
  geo_doc_add_congruence(&doc, s[0], s[1]);
  gcongruence* bc = geo_doc_add_congruence(&doc, s[1], s[2]);
  geo_doc_add_congruence(&doc, s[3], s[4]);
  auto groups = [&] {
    std::vector<int32_t> g;
    for (gsegment* x : s) g.push_back(x->group);
    return g;
  };
  // The newest congruence is numbered first: d-e 1, the chain a-b-c 2.
  EXPECT_EQ(groups(), (std::vector<int32_t>{2, 2, 2, 1, 1}));
  EXPECT_EQ(geo_doc_max_congruence(&doc.store), 2);
  // Without b-c the chain shrinks to a-b, which keeps number 2, and c falls back to 0, the value
  // for no group.
  geo_doc_remove_object(&doc.store, bc);
  // c is in no congruence now; the numbers close up.
  EXPECT_EQ(groups(), (std::vector<int32_t>{2, 2, 0, 1, 1}));
}

TEST_F(GeoRelations, PlanOfFreeObjectsIsTheirNullConstructions) {
  gpoint* a = point("0", "0");
  gpoint* b = point("1", "0");
  EXPECT_EQ(geo_doc_update(&doc.store), 0);
  std::vector<construction*> p = plan();
  ASSERT_EQ(p.size(), 2u);
  // The order of two independent points is left open, so either one is accepted.
  EXPECT_TRUE((p[0]->result() == a && p[1]->result() == b) || (p[0]->result() == b && p[1]->result() == a));
}

TEST_F(GeoRelations, DraggedPointStaysWhileAnotherCanBeReleased) {
  gpoint* a = add(new (std::nothrow) gpoint(pt("0", "0")));
  gpoint* b = add(new (std::nothrow) gpoint(pt("2", "0")));
  add(new (std::nothrow) gincidence(a, b));
  // The incidence can be met by moving either point. Preparing the drag of b makes the planner
  // release a.
  geo_doc_prepare_drag(&doc.store, b);
  ASSERT_EQ(geo_doc_update(&doc.store), 0);
  std::vector<construction*> p = plan();
  ASSERT_EQ(p.size(), 2u);
  // a is released and placed first (last in the list, computed from b);
  // b keeps its place.
  EXPECT_EQ(p[0]->result(), b);
  EXPECT_NE(dynamic_cast<construct_c_d*>(p[1]), nullptr);
  EXPECT_EQ(p[1]->result(), a);
  // Dragging a instead releases b.
  geo_doc_prepare_drag(&doc.store, a);
  ASSERT_EQ(geo_doc_update(&doc.store), 0);
  // The update has built a new plan, so the recipes are fetched again.
  p = plan();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1]->result(), b);
  EXPECT_NE(dynamic_cast<construct_c_d*>(p[1]), nullptr);
}

TEST_F(GeoRelations, OverConstrainedPointKeepsTheOldPlan) {
  gpoint* a = point("0", "0");
  gpoint* b = point("1", "0");
  // A first successful update leaves a plan that the failing one below must not replace.
  ASSERT_EQ(geo_doc_update(&doc.store), 0);
  construction_list* old = doc.store.recipes;
  add(new (std::nothrow) gconcentric(a, b));
  // Together with the concentric relation this ties the same two points twice with weight 2 each,
  // 4 constraints in all, and neither point can be released.
  add(new (std::nothrow) gngon_point(a, b, 1));
  // A result of 1 reports the failure, where 0 is success. The recipe list stays the same object,
  // and the error is also stored in the document.
  EXPECT_EQ(geo_doc_update(&doc.store), 1);
  EXPECT_EQ(doc.store.recipes, old);
  EXPECT_EQ(doc.store.construction_error, 1);
}

TEST_F(GeoRelations, ClearingConstraintsKeepsImpliedRelations) {
  gpoint* p = point("0", "0");
  gpoint* q = point("1", "0");
  p->flags2 |= gflag2::kPinned;
  gdistance* d = add(new (std::nothrow) gdistance(p, q, n("1")));
  gconcentric* c = add(new (std::nothrow) gconcentric(p, q));  // never marks itself
  geo_doc_clear_constraints(&doc.store);
  EXPECT_FALSE(live(d));
  EXPECT_TRUE(live(c));
  // Clearing also takes the pin off a point, in addition to removing relations.
  EXPECT_FALSE(p->flags2 & gflag2::kPinned);
}

}  // namespace

// A document of relations and a midpoint, saved, then 2,000 mutations of
// its item: each one that loads must plan, drag, cascade and clear to the
// end, and keep its bytes when refused.
TEST(GeoRelationItems, MutatedRelationItemsWalkToTheEnd) {
  ASSERT_TRUE(calc_memory_create());
  geo_test_fresh_memory();
  geo_doc_roundtrip::open_document("SEED");
  GeometryDocument* d = geo_document;
  gpoint* p[4];
  for (int i = 0; i < 4; ++i) p[i] = geo_doc_add_point_at(d, {geo_num_from_int(i), geo_num_from_int(i % 2)});
  geo_doc_add_object(d, new (std::nothrow) gmidpoint(p[0], p[1], p[2]));
  geo_doc_add_object(d, new (std::nothrow) gdistance(p[0], p[3], n("3")));
  geo_doc_add_object(d, new (std::nothrow) gangle(p[0], p[1], n("1")));
  geo_doc_add_object(d, new (std::nothrow) ganimation(p[3], p[0], n("0"), n("0"), n("10")));
  geo_doc_add_object(d, new (std::nothrow) gconcentric(p[1], p[2]));
  // Objects were added one by one, so the lists are rebuilt before the document is saved as the
  // seed.
  geo_doc_rebuild_lists(d);
  ASSERT_TRUE(geo_doc_save("SEED"));
  const std::vector<uint8_t> seed = geo_test_item_bytes("SEED");
  // The seed document is closed first; from here on only its bytes are used.
  geo_doc_roundtrip::close_document();
  // A fixed seed gives the same mutations in each run, so a failing one can be found again.
  std::mt19937 rng(144);
  int failed = 0;
  for (int k = 0; k < 2000; ++k) {
    std::vector<uint8_t> m = seed;
    // One to three edits. Each one either flips a single bit or writes a random byte, which may
    // happen to equal the old one.
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && !m.empty(); ++e) {
      const size_t at = rng() % m.size();
      if (rng() % 2)
        m[at] = static_cast<uint8_t>(m[at] ^ (1u << (rng() % 8)));
      else
        m[at] = static_cast<uint8_t>(rng());
    }
    // Failures are counted and checked once after the loop, so one bad item does not end the run.
    if (!geo_doc_roundtrip::holds("MUT", m.data(), m.size())) ++failed;
    // The item is stored anew for the walk, which is skipped if storing it fails.
    if (geo_test_put_item("MUT", m)) geo_doc_roundtrip::walk("MUT");
  }
  EXPECT_EQ(failed, 0);
}

// The marks before drawing: numbers 1-20 for separate parallel pairs, at
// most 19 angles a number, shared numbers through chains.
class GeoParallelNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
    // Opening the document also provides the editor that the mark preparation takes as its
    // argument.
    geo_doc_roundtrip::open_document("MARKS");
    ASSERT_NE(geo_editor, nullptr);
  }
  void TearDown() override { geo_doc_roundtrip::close_document(); }
  // Puts the object into the document and on its display list as well.
  template <class T>
  T* shown(T* o) {
    geo_doc_add_object(geo_document, o);
    geo_document->store.display_list.append(o);
    return o;
  }
  gline* horizontal(int i) {
    // The remainder takes the sign of -i, so c runs through 0, -1, -2 and the line is y = i % 3.
    // For i = 4, c = -1 and y = 1. Lines may coincide, yet each is an object of its own.
    return shown(new (std::nothrow) gline({geo_num_zero(), kGeoOne, geo_num_from_int(-i % 3)}));
  }
};

TEST_F(GeoParallelNumbers, TwentyFirstSeparatePairGetsNoNumber) {
  std::vector<gangle*> angles;
  // The indices 2i and 2i + 1 are used once each, so no two angles share a line and each pair
  // needs its own number.
  for (int i = 0; i < 21; ++i)
    angles.push_back(shown(new (std::nothrow) gangle(horizontal(2 * i), horizontal(2 * i + 1), n("0"))));
  geo_redraw_prepare_marks(geo_editor);
  std::vector<uint32_t> numbers;
  for (gangle* g : angles) numbers.push_back(g->mark_number);
  // The newest is met first: it takes 1; the oldest finds no number left.
  EXPECT_EQ(numbers.front(), 0u);
  EXPECT_EQ(numbers.back(), 1u);
  // Angle i gets 21 - i: number 1 for the last one, 20 for the second, and none is left for the
  // first.
  EXPECT_EQ(numbers[1], 20u);
}

TEST_F(GeoParallelNumbers, TwentiethAngleOfANumberLosesIt) {
  gline* hub = horizontal(0);
  std::vector<gangle*> angles;
  // All twenty angles have the hub as their second end, so they are linked and share number 1, of
  // which 19 can carry it.
  for (int i = 0; i < 20; ++i) angles.push_back(shown(new (std::nothrow) gangle(horizontal(i + 1), hub, n("0"))));
  geo_redraw_prepare_marks(geo_editor);
  int kept = 0;
  for (gangle* g : angles) kept += g->mark_number == 1 ? 1 : 0;
  EXPECT_EQ(kept, 19);
  EXPECT_EQ(angles.front()->mark_number, 0u);  // met last
}

// ---- image relations ------------------------------------------------------------------------

// A point whose copy under any transformation is one unit to the right.
class ShiftedPoint : public gpoint {
 public:
  using gpoint::gpoint;
  gobject* transformed_copy(gobject*) override { return new (std::nothrow) gpoint(geo_pt_add(point(), pt("1", "0"))); }
};

TEST_F(GeoRelations, ImagePairIsTwinnedAndDetachesAsOne) {
  // A plain point serves as the transformation, because ShiftedPoint ignores the argument it is
  // given.
  gpoint* t = point("0", "0");
  ShiftedPoint* source = add(new (std::nothrow) ShiftedPoint(pt("2", "3")));
  doc.store.display_list.append(source);
  source->set_name("P");
  gobject* image = geo_doc_add_transformed_copy(&doc, source, t, 1, 2, 3);
  ASSERT_NE(image, nullptr);
  EXPECT_STREQ(image->name, "P'");
  EXPECT_EQ(image->label_colour(), 1);
  EXPECT_EQ(image->line_colour(), 2);
  EXPECT_TRUE(doc.store.display_list.contains(image));
  EXPECT_TRUE(geo_pt_equal(image->point(), pt("3", "3")));
  // Asked again, the existing image comes back.
  EXPECT_EQ(geo_doc_add_transformed_copy(&doc, source, t, 1, 2, 3), image);
  gimage* r1 = nullptr;
  // Looks for the source side of the pair among the source's relations; tag 40 is an image
  // relation.
  for (gobject* r = source->relations->first(); r; r = source->relations->next())
    if (r->class_tag() == 40) r1 = static_cast<gimage*>(r);
  ASSERT_NE(r1, nullptr);
  gimage* r2 = r1->twin;
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->twin, r1);
  EXPECT_EQ(r1->direction, 1u);
  EXPECT_EQ(r2->direction, 0u);
  EXPECT_EQ(r1->weight(), 2);
  // Each side is listed in the other's relations, so a walk that reaches one side also finds its
  // twin.
  EXPECT_TRUE(r1->relations->contains(r2));
  EXPECT_TRUE(r2->relations->contains(r1));
  // Detaching the image side alone must clear both twin pointers and both list entries.
  r2->detach();
  EXPECT_EQ(r1->twin, nullptr);
  EXPECT_EQ(r2->twin, nullptr);
  EXPECT_FALSE(r1->relations->contains(r2));
  EXPECT_FALSE(r2->relations->contains(r1));
}

TEST_F(GeoRelationRecords, ImagePairReadsBackTwinned) {
  // A real transformation is needed here, since the reader refuses an image pair without one.
  gtranslation* t = add(new (std::nothrow) gtranslation);
  gpoint* a = point("1", "0");
  gpoint* b = point("2", "0");
  geo_doc_link_image(&doc, t, a, b);
  gimage* r1 = static_cast<gimage*>(a->relations->first());
  // Only the source side is written by name; its twin has to come along through the reference and
  // be linked both ways again.
  write({r1});
  gimage* got = static_cast<gimage*>(read());
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(error, 0);
  ASSERT_NE(got->twin, nullptr);
  EXPECT_EQ(got->twin->twin, got);
  EXPECT_EQ(got->direction, 1u);
  ASSERT_NE(got->relations, nullptr);
  EXPECT_TRUE(got->relations->contains(got->twin));
  EXPECT_TRUE(got->twin->relations->contains(got));
}

// An image pair whose first end is no transformation is damage.
TEST_F(GeoRelationRecords, ImagePairOfANonTransformationIsDamage) {
  gpoint* t = point("0", "0");
  gpoint* a = point("1", "0");
  gpoint* b = point("2", "0");
  geo_doc_link_image(&doc, t, a, b);
  write({a->relations->first()});
  read();
  EXPECT_EQ(error, 25);
  // A definition whose first end is a point is refused in the same way.
  gtransform_definition* def = add(new (std::nothrow) gtransform_definition(a, b));
  write({def});
  read();
  EXPECT_EQ(error, 25);
}

// A damaged record may lack a relation: the object then offers no recipe
// instead of reading it.
TEST_F(GeoRelations, MissingRelationsMeanNoRecipe) {
  gpoint* p[4] = {point("0", "0"), point("1", "0"), point("0", "2"), point("1", "2")};
  gcongruence4* c = static_cast<gcongruence4*>(geo_doc_add_congruence(&doc, segment(p[0], p[1]), segment(p[2], p[3])));
  gmidpoint* m = add(new (std::nothrow) gmidpoint(p[0], p[1], p[2]));
  c->relation[2] = nullptr;
  m->relation[0] = nullptr;
  // These are the counts at which the two objects offer a recipe when complete, so the null
  // relation is the only reason for the refusal.
  c->constraint_count = 3;
  m->constraint_count = 4;
  construction* out = nullptr;
  EXPECT_FALSE(c->free_construction(&out, true));
  EXPECT_FALSE(m->free_construction(&out, true));
  EXPECT_EQ(out, nullptr);
}

// The pixels of the work area that are not white.
std::set<std::pair<int, int>> inked() {
  // Rows are counted from the top of the work area, not of the screen.
  std::set<std::pair<int, int>> p;
  for (int y = 0; y < kWorkHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (video_read(x, y + kWorkTop) != kWhite) p.insert({x, y});
  return p;
}

// Clears the work area before each drawing, so that inked() returns just the pixels of that
// drawing.
void white() {
  for (int y = 0; y < kWorkHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) video_write(x, y + kWorkTop, kWhite);
}

// Both lines of a parallel pair get the same chevrons, the second placed at
// the foot of the anchor the first one chose.
TEST(GeoParallelMarks, BothLinesShowTheSameChevrons) {
  ASSERT_TRUE(calc_memory_create());
  const NumRect world = {n("-7.64"), n("7.68"), n("3.84"), n("-3.8"), 1};
  GeoDrawContext view;
  geo_draw_context_init(&view, world);
  geo_draw_context_set_window(&view, 0, 0, 383, 191);
  geo_view_show_rect(&view, world);
  gline upper(line("0", "1", "-1")), lower(line("0", "1", "1"));
  gangle g(&upper, &lower, n("0"));
  g.mark_number = 3;
  white();
  // The last argument picks the line to draw on. The upper line y = 1 goes first, then the lower
  // one y = -1.
  gangle_draw_parallel_marks(&g, view, &upper);
  const std::set<std::pair<int, int>> first = inked();
  white();
  gangle_draw_parallel_marks(&g, view, &lower);
  const std::set<std::pair<int, int>> second = inked();
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  // The set is ordered by column and then by row, so begin() is the top pixel of the leftmost
  // column in both drawings and their difference is the vertical shift. It is positive because
  // rows grow downwards.
  const int dy = second.begin()->second - first.begin()->second;
  EXPECT_GT(dy, 0);
  std::set<std::pair<int, int>> moved;
  // Moving every pixel by the same amount must give the second drawing exactly, so shape and
  // column agree as well as the count.
  for (const auto& p : first) moved.insert({p.first, p.second + dy});
  EXPECT_EQ(moved, second);
  // A mark number of zero draws nothing.
  g.mark_number = 0;
  white();
  gangle_draw_parallel_marks(&g, view, &upper);
  EXPECT_TRUE(inked().empty());
}

// A point with a recipe for 1-3 constraints once it is not held.
class ReleasablePoint : public gpoint {
 public:
  using gpoint::gpoint;
  // While the point is held, or has no constraint or more than 3, the answer is left to gpoint.
  // With create false the call only asks whether a recipe exists and builds none.
  bool free_construction(construction** out, bool create) override {
    if ((flags2 & gflag2::kHeld) || constraint_count < 1 || constraint_count > 3)
      return gpoint::free_construction(out, create);
    if (create && out) *out = new (std::nothrow) null_construction(this);
    return true;
  }
};

// A circle free without constraints and computed with one.
class OneRecipeCircle : public CircleAt {
 public:
  using CircleAt::CircleAt;
  // One constraint is the limit here; with two or more the circle cannot be placed until something
  // else is released.
  bool free_construction(construction** out, bool create) override {
    if (constraint_count > 1) return false;
    if (create && out) *out = new (std::nothrow) null_construction(this);
    return true;
  }
};

// In the tangency selection (mode 5) a selected point on two touching
// circles is released before any other held point.
TEST_F(GeoRelations, TangencySelectionReleasesItsPointFirst) {
  // p = (0, 2) is where the circles about (0, 0) and (0, 4) with radius 2 touch, so all three
  // relations hold from the start.
  ReleasablePoint* p = add(new (std::nothrow) ReleasablePoint(pt("0", "2")));
  OneRecipeCircle* c1 = add(new (std::nothrow) OneRecipeCircle(pt("0", "0"), n("2")));
  OneRecipeCircle* c2 = add(new (std::nothrow) OneRecipeCircle(pt("0", "4"), n("2")));
  add(new (std::nothrow) gtangency(c1, c2));
  add(new (std::nothrow) gincidence(p, c1));
  add(new (std::nothrow) gincidence(p, c2));
  ReleasablePoint* q = add(new (std::nothrow) ReleasablePoint(pt("5", "0")));
  ReleasablePoint* r = add(new (std::nothrow) ReleasablePoint(pt("6", "0")));
  // An independent pair that also needs one point released, so the planner has a choice of where
  // to begin.
  add(new (std::nothrow) gincidence(q, r));
  p->flags1 |= gflag1::kSelected;
  uint32_t (*saved)() = geo_planner_selection_mode;
  for (uint32_t mode : {0u, 5u}) {
    // A lambda with a capture does not convert to a plain function pointer, so the mode is passed
    // through a static variable.
    static uint32_t chosen;
    chosen = mode;
    geo_planner_selection_mode = [] { return chosen; };
    // Nothing in the figure changes between the rounds, so the document is marked as changed to
    // have it planned again.
    doc.store.changed = 1;
    ASSERT_EQ(geo_doc_update(&doc.store), 0) << mode;
    // The first object placed is the last recipe.
    const std::vector<construction*> list = plan();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back()->result(), mode == 5 ? static_cast<gobject*>(p) : static_cast<gobject*>(r)) << mode;
  }
  // The hook is shared by the whole process, so the earlier function is put back.
  geo_planner_selection_mode = saved;
}
