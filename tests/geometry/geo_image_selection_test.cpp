// Images of the selection under a translation: a semicircle brings its own
// chord and end segment (those of the source are not imaged twice), and
// the outline of an area gives an image area in the mapped fill colour;
// restacking an area moves its polygon with the outline.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/polygons/gpolygon_build.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_doc_roundtrip.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }
bool near(const BcdWork& a, const char* b) { return geo_num_less(geo_num_abs(geo_num_sub(a, n(b))), n("1E-9")) == 1; }

class GeoImageSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
    geo_doc_roundtrip::open_document("IMAGES");
    doc = geo_document;
    kept_maker = geo_selection_maker;
    geo_selection_install();
    shift = new (std::nothrow) gtranslation;
    shift->shift = {n("10"), n("0")};
    shift->rebuild();
    geo_doc_add_object(doc, shift);
  }
  void TearDown() override {
    geo_selection_release(doc->selection);
    doc->selection = nullptr;
    geo_selection_maker = kept_maker;
    geo_doc_roundtrip::close_document();
  }
  gpoint* point(const char* x, const char* y) { return geo_doc_add_point_at(doc, {n(x), n(y)}); }
  gsegment* segment(gobject* a, gobject* b) {
    gsegment* s = new (std::nothrow) gsegment(a, b);
    geo_doc_add_object(doc, s);
    doc->store.display_list.append(s);
    return s;
  }
  int32_t count(int32_t tag) {
    int32_t k = 0;
    for (gobject* o : doc->store.all_objects.members()) k += o->class_tag() == tag ? 1 : 0;
    return k;
  }
  static void select(std::initializer_list<gobject*> objects) {
    for (gobject* o : objects) o->flags1 |= gflag1::kSelected;
  }

  GeometryDocument* doc = nullptr;
  gtranslation* shift = nullptr;
  GeoSelectionMaker kept_maker = nullptr;
};

TEST_F(GeoImageSelection, SemicircleImagesItsOwnChordAndEndSegment) {
  gpoint* s = point("2", "0");
  gpoint* e = point("-2", "0");
  gpoint* c = point("0", "0");
  garc* semi = new (std::nothrow) garc(c, s, e, 1, 0);
  geo_doc_add_object(doc, semi);
  doc->store.display_list.append(semi);
  ASSERT_NE(semi->chord_segment, nullptr);
  ASSERT_NE(semi->end_segment, nullptr);
  select({semi, semi->chord_segment, semi->end_segment});
  doc->after_load();
  const int32_t segments = count(10), arcs = count(1);
  geo_doc_transform_selection(doc, shift);

  // One image arc with its own chord and end segment: no image of the
  // source's chord or end segment besides.
  EXPECT_EQ(count(1), arcs + 1);
  EXPECT_EQ(count(10), segments + 2);
  // The parts set aside are selected again.
  EXPECT_TRUE(semi->chord_segment->is_selected());
  EXPECT_TRUE(semi->end_segment->is_selected());
  EXPECT_TRUE(semi->is_selected());
}

// Triangle A(0,0) B(2,0) C(0,2) with its area in fill colour 1, pattern 2;
// its outline selected.
struct Triangle {
  gpoint *a, *b, *c;
  gsegment *ab, *bc, *ca;
  gpolygon* area;
};

TEST_F(GeoImageSelection, OutlineOfAnAreaGivesAnImageArea) {
  Triangle t;
  t.a = point("0", "0");
  t.b = point("2", "0");
  t.c = point("0", "2");
  t.ab = segment(t.a, t.b);
  t.bc = segment(t.b, t.c);
  t.ca = segment(t.c, t.a);
  select({t.ab, t.bc, t.ca});
  t.area = geo_polygon_from_selection(doc, doc->store.display_list);
  ASSERT_NE(t.area, nullptr);
  geo_set_colours(t.area, 0, 0, 1);
  t.area->flags2 =
      static_cast<uint16_t>((t.area->flags2 & ~(3u << gflag2::kFillPatternShift)) | (2u << gflag2::kFillPatternShift));
  geo_doc_add_object(doc, t.area);
  doc->store.display_list.append(t.area);
  doc->after_load();
  ASSERT_EQ(doc->selection->menu_code(), 6);

  geo_doc_transform_selection(doc, shift);
  ASSERT_EQ(count(8), 2);
  gpolygon* image = nullptr;
  for (gobject* o : doc->store.display_list.members())
    if (o->class_tag() == 8 && o != t.area) image = static_cast<gpolygon*>(o);
  ASSERT_NE(image, nullptr);
  // Its vertices are the images (10 to the right), not the source's.
  for (gobject* v : image->vertices.members()) {
    EXPECT_NE(v, t.a);
    EXPECT_NE(v, t.b);
    EXPECT_NE(v, t.c);
  }
  BcdWork area;
  gpolygon::area(*image, &area);
  EXPECT_TRUE(near(area, "2"));
  EXPECT_EQ((image->flags2 >> gflag2::kFillColourShift) & 7, 3);  // 1 -> 3
  EXPECT_EQ((image->flags2 >> gflag2::kFillPatternShift) & 3, 2);
  // The outline is selected again, no mark left behind.
  for (gobject* o : doc->store.display_list.members()) {
    EXPECT_EQ(o->flags0 & (gflag0::kMoveMark | gflag0::kInputMark), 0);
    const bool outline = o == t.ab || o == t.bc || o == t.ca;
    EXPECT_EQ(o->is_selected(), outline);
  }
}

TEST_F(GeoImageSelection, RestackingAnAreaMovesItsPolygon) {
  gpoint* a = point("0", "0");
  gpoint* b = point("2", "0");
  gpoint* c = point("0", "2");
  gsegment* ab = segment(a, b);
  gsegment* bc = segment(b, c);
  gsegment* ca = segment(c, a);
  select({ab, bc, ca});
  gpolygon* area = geo_polygon_from_selection(doc, doc->store.display_list);
  ASSERT_NE(area, nullptr);
  geo_doc_add_object(doc, area);
  doc->store.display_list.prepend_object(area);
  doc->after_load();
  ASSERT_EQ(doc->selection->menu_code(), 6);
  geo_model::geo_cmd_restack(doc, 1);
  // To the front: the outline in its order, then the area on top.
  std::vector<gobject*> order = doc->store.display_list.members();
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order[3], ab);
  EXPECT_EQ(order[4], bc);
  EXPECT_EQ(order[5], ca);
  EXPECT_EQ(order[6], area);
  geo_model::geo_cmd_restack(doc, 0);
  order = doc->store.display_list.members();
  EXPECT_EQ(order[0], ab);
  EXPECT_EQ(order[1], bc);
  EXPECT_EQ(order[2], ca);
  EXPECT_EQ(order[3], area);
  EXPECT_EQ(order[4], a);
}

}  // namespace
