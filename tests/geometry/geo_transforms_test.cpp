// The transformation objects: the maps they rebuild from their parameters,
// their records (the matrix read back from its first two rows, the central
// transforms' trailing word only from version 2), undo and move marks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {
BcdWork n(const char* text) { return geo_test_number(text); }
GeoPoint pt(const char* x, const char* y) { return GeoPoint{n(x), n(y)}; }

// An absolute tolerance of 1E-12, for mapped points that may carry rounding from the trigonometry
// or the products. Whole maps are compared exactly by same_maps instead.
bool close(const BcdWork& a, const BcdWork& b) {
  return geo_num_less_equal(geo_num_abs(geo_num_sub(a, b)), n("1E-12")) == 1;
}

// Compares all nine entries of the map and of its inverse digit for digit. The determinant and the
// scale are not looked at, so tests that care check them separately.
bool same_maps(const GeoTransform& a, const GeoTransform& b) {
  for (int i = 0; i < 9; ++i)
    if (!geo_test_same(a.m[i], b.m[i]) || !geo_test_same(a.inv[i], b.inv[i])) return false;
  return true;
}

// Writes the object into item T and reads it back with the given document
// version.
std::unique_ptr<gobject> round_trip(gobject& o, uint16_t version) {
  geo_test_fresh_memory();
  CPWriteMainMemFile out("T");
  // The object goes through twice: the pass before begin_write_pass brings the byte counter to the
  // record's length, the pass after it stores the bytes. Both must write the same object in the
  // same state.
  out.write_object(&o);
  out.begin_write_pass();
  out.write_object(&o);
  CPReadMainMemFile in("T");
  // Set before read_object, because the readers choose the fields they expect by this version.
  in.document_version = version;
  in.factory().add(new (std::nothrow) gobject_factory);
  std::unique_ptr<gobject> back(static_cast<gobject*>(in.read_object()));
  // An error here does not stop the helper, and the result may be null, so callers assert on it
  // before they use it.
  EXPECT_EQ(in.error(), 0);
  return back;
}
}  // namespace

TEST(GeoTransforms, RebuildGivesEachClassItsMap) {
  grotation r;
  r.centre_point = pt("0", "0");
  // A quarter turn, pi/2 rounded to 14 digits. It takes (1, 0) to (0, 1) with a tiny residue in x,
  // which is why the check uses close.
  r.amount = n("1.5707963267949");
  r.rebuild();
  EXPECT_TRUE(r.is_defined());
  EXPECT_TRUE(r.flags0 & gflag0::kDefinedCopy);
  const GeoPoint p = geo_xf_apply(*r.transformation(), pt("1", "0"));
  EXPECT_TRUE(close(p.x, n("0")) && close(p.y, n("1")));

  gdilatation d;
  // From the centre (1, 1) with factor 3, the point (2, 1) goes to (1 + 3 * 1, 1 + 3 * 0) = (4,
  // 1).
  d.centre_point = pt("1", "1");
  d.amount = n("3");
  d.rebuild();
  const GeoPoint q = geo_xf_apply(d.current, pt("2", "1"));
  EXPECT_TRUE(close(q.x, n("4")) && close(q.y, n("1")));

  greflection m;  // the default mirror is the y axis
  m.rebuild();
  const GeoPoint s = geo_xf_apply(m.current, pt("2", "5"));
  EXPECT_TRUE(close(s.x, n("-2")) && close(s.y, n("5")));

  gtranslation t;
  t.shift = pt("-1", "4");
  t.rebuild();
  const GeoPoint u = geo_xf_apply(t.current, pt("2", "5"));
  EXPECT_TRUE(close(u.x, n("1")) && close(u.y, n("9")));

  // Only the parametric classes answer true; a plain transform its flag.
  EXPECT_TRUE(r.is_parametric() && d.is_parametric() && m.is_parametric() && t.is_parametric());
  EXPECT_FALSE(gtransform().is_parametric());
  EXPECT_TRUE(gtransform(1).is_parametric());
}

TEST(GeoTransforms, FactoryMakesEveryTransformClass) {
  const struct {
    int32_t tag;
    int32_t kind;
  } cases[] = {{21, 0}, {22, 0}, {23, 0}, {24, 7}, {25, 6}};
  for (const auto& c : cases) {
    std::unique_ptr<gobject> o(geo_object_create(c.tag));
    ASSERT_NE(o, nullptr) << c.tag;
    EXPECT_EQ(o->class_tag(), c.tag);
    EXPECT_EQ(o->ce_type(), c.kind) << c.tag;
    ASSERT_NE(o->transformation(), nullptr);
    EXPECT_TRUE(same_maps(*o->transformation(), geo_xf_identity())) << c.tag;
    // Reads the field, not is_parametric(): the parametric classes answer true there although
    // their stored flag is clear. The cast relies on each tag in the table making a gtransform.
    EXPECT_FALSE(static_cast<gtransform*>(o.get())->parametric);
  }
}

TEST(GeoTransforms, RotationByZeroIsTheIdentityAndReadsBackTheSame) {
  grotation r;
  r.centre_point = pt("3", "-2");
  r.amount = n("0");
  r.rebuild();
  // With the centre at (3, -2) the offsets must cancel exactly, 3 - 3 in x and -2 + 2 in y, so an
  // exact comparison is fair here.
  EXPECT_TRUE(same_maps(r.current, geo_xf_identity()));
  r.amount = n("0.7");
  r.rebuild();
  std::unique_ptr<gobject> back = round_trip(r, 2);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->class_tag(), 24);
  EXPECT_TRUE(same_maps(*back->transformation(), r.current));
  EXPECT_TRUE(geo_test_same(back->value(), n("0.7")));
  EXPECT_TRUE(geo_test_same(back->centre().x, n("3")));
}

// Reads the common part and the matrix as version 2, the rest as the
// version under test.
struct VersionedDilatation : gdilatation {
  // The calls follow the order of the record: the common part and the matrix first, then the
  // parameters. The version changes between them, so that only the second part is read
  // differently.
  void read(CPReadFile& file) override {
    gtransform::read(file);
    file.document_version = params_version;
    read_params(file);
  }
  // Static because the factory makes the object inside read_object, where the test has no instance
  // to set beforehand.
  static uint16_t params_version;
};
uint16_t VersionedDilatation::params_version = 2;

struct VersionedFactory : gobject_factory {
  CPSequenceableObject* create(int32_t tag) override {
    // Replaces the dilatation alone; other tags still get their usual class.
    return tag == 25 ? new (std::nothrow) VersionedDilatation : gobject_factory::create(tag);
  }
};

TEST(GeoTransforms, CentralTransformsStoreTheirWordFromVersionTwo) {
  gdilatation d;
  d.amount = n("2");
  // Four different bytes, so a swapped byte order would show as well as a lost word.
  d.word = 0x01020304;
  geo_test_fresh_memory();
  CPWriteMainMemFile out("T");
  out.write_object(&d);
  // Taken between the two passes, when the counter holds the length of the whole record, its
  // trailing word included.
  const uint32_t written = out.byte_counter();
  out.begin_write_pass();
  out.write_object(&d);
  // One stored item is read under both versions. Version 1 leaves the last 4 bytes unread and the
  // word at 0; version 2 consumes the full length.
  for (uint16_t version : {1, 2}) {
    VersionedDilatation::params_version = version;
    CPReadMainMemFile in("T");
    in.factory().add(new (std::nothrow) VersionedFactory);
    std::unique_ptr<gobject> back(static_cast<gobject*>(in.read_object()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(in.error(), 0);
    EXPECT_TRUE(geo_test_same(back->value(), n("2")));
    // Version 1 stops before the word.
    EXPECT_EQ(in.position(), version == 1 ? written - 4 : written) << version;
    EXPECT_EQ(static_cast<gcentral_transform*>(back.get())->word, version == 1 ? 0u : 0x01020304u);
  }
}

TEST(GeoTransforms, StoredThirdRowsAreReadAsZeroZeroOne) {
  gtransform t;
  // Entry 2 is the x offset, 5 in the map and -5 in its inverse. It must survive, while the sevens
  // put in the third rows below must not.
  t.current.m[2] = n("5");
  t.current.inv[2] = n("-5");
  for (int i = 6; i < 9; ++i) {
    t.current.m[i] = n("7");
    t.current.inv[i] = n("-7");
  }
  std::unique_ptr<gobject> back = round_trip(t, 2);
  ASSERT_NE(back, nullptr);
  const GeoTransform& m = *back->transformation();
  EXPECT_TRUE(geo_test_same(m.m[2], n("5")));
  EXPECT_TRUE(geo_test_same(m.inv[2], n("-5")));
  EXPECT_TRUE(geo_num_is_zero(m.m[6]) && geo_num_is_zero(m.m[7]) && geo_test_same(m.m[8], n("1")));
  EXPECT_TRUE(geo_num_is_zero(m.inv[6]) && geo_num_is_zero(m.inv[7]) && geo_test_same(m.inv[8], n("1")));
  // The rows as read are 1 0 5, 0 1 0 and 0 0 1, whose determinant is 1.
  EXPECT_TRUE(geo_test_same(m.det, n("1")));
}

TEST(GeoTransforms, ReflectionAndTranslationRecordsKeepTheirParameters) {
  greflection m;
  m.mirror = GeoLine{n("0"), n("1"), n("-2")};
  m.rebuild();
  std::unique_ptr<gobject> back = round_trip(m, 2);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(geo_test_same(back->params().c, n("-2")));
  EXPECT_TRUE(same_maps(*back->transformation(), m.current));
  gtranslation t;
  t.shift = pt("1.5", "-3");
  t.rebuild();
  // Assigning frees the reflection read earlier, and round_trip formats the memory again, so the
  // two records never meet.
  back = round_trip(t, 2);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(geo_test_same(back->vector().y, n("-3")));
  EXPECT_TRUE(same_maps(*back->transformation(), t.current));
}

TEST(GeoTransforms, SingularDilatationGivesUndefinedImagesWithoutATrap) {
  gdilatation d;
  // Factor 0 sends (4, 4) to the default centre (0, 0), and such a map has no inverse. Reaching
  // the checks at all shows that rebuild coped with it.
  d.amount = n("0");
  d.rebuild();
  const GeoPoint p = geo_xf_apply(d.current, pt("4", "4"));
  EXPECT_TRUE(geo_num_is_zero(p.x) && geo_num_is_zero(p.y));
  EXPECT_TRUE(geo_num_is_zero(d.current.scale));
}

TEST(GeoTransforms, UndoSwapsMapParametersFlagsAndName) {
  gtranslation t;
  t.shift = pt("1", "0");
  t.rebuild();
  t.set_name("T");
  t.save_for_undo();
  t.shift = pt("0", "5");
  t.rebuild();
  t.set_name("U");
  // The swap exchanges the current and the saved state, so a second swap brings back the shift (0,
  // 5) and the name U. Entries 2 and 5 of the map hold the x and y shifts.
  EXPECT_EQ(t.swap_saved_state(), 0);
  EXPECT_TRUE(geo_test_same(t.vector().x, n("1")));
  EXPECT_TRUE(geo_test_same(t.current.m[2], n("1")));
  EXPECT_STREQ(t.name, "T");
  EXPECT_EQ(t.change & gchange::kMoved, 0);
  t.swap_saved_state();
  EXPECT_TRUE(geo_test_same(t.current.m[5], n("5")));
  EXPECT_STREQ(t.name, "U");

  grotation r;
  r.amount = n("1");
  r.save_for_undo();
  r.transform_params(geo_xf_translation(pt("2", "3")));  // from the saved centre
  EXPECT_TRUE(geo_test_same(r.centre().x, n("2")));
  // The same move again starts from the saved centre (0, 0), so y is 3; adding to the moved centre
  // would give 6.
  r.transform_params(geo_xf_translation(pt("2", "3")));
  EXPECT_TRUE(geo_test_same(r.centre().y, n("3")));
}

TEST(GeoTransforms, MovesWithAMovingDefiningObjectOnly) {
  gtranslation t;
  gpoint a, b;
  gtransform_definition def(&t, &a);
  gimage img(&t, &b, 1);
  def.attach_to_ends();
  img.attach_to_ends();
  // Only b, the image, is moving at first. The mark must not travel from an image back to its
  // transform; a, which defines t, passes it on.
  b.flags0 |= gflag0::kMoveMark;
  t.mark_from_inputs();
  EXPECT_FALSE(t.flags0 & gflag0::kMoveMark);
  a.flags0 |= gflag0::kMoveMark;
  t.mark_from_inputs();
  EXPECT_TRUE(t.flags0 & gflag0::kMoveMark);
  // The relations come off while the transform and both points they join still exist.
  def.detach();
  img.detach();
}
