// Selections in-process: where a point being placed lands, which objects
// stand as entities 0 and 1, the store protocol's conflict path, the angle
// at a common vertex, re-anchoring a plain transform, reference counts,
// remembered kinds, text copies and the stored records of every class.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/commands/geo_annotation_commands.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/selection/geo_group_selections.h"
#include "firmware/geometry/ui/selection/geo_pair_selections.h"
#include "firmware/geometry/ui/selection/geo_selection_archive.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "tests/geometry/geo_doc_roundtrip.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"
#include "tests/geometry/geo_test_select.h"

namespace {

// Drives selections as the screens do, but without any drawing: a test puts objects into a fresh
// document, selects some of them and asks the resulting selection for its menu code, entities,
// values and texts. Storing a value goes through the same selection, with set_kind choosing first
// what the value means. A rebuilt selection replaces the document's current one, so a pointer from
// an earlier select is good only while someone else holds a reference. The record tests write
// selections to a memory item named REC and read them back, and they share that name between
// steps.
BcdWork n(const char* text) { return geo_test_number(text); }
GeoPoint pt(const char* x, const char* y) { return {n(x), n(y)}; }
// The difference must be strictly below 1E-9, since solved coordinates and angles carry rounding
// errors.
bool near(const BcdWork& a, const char* b) { return geo_num_less(geo_num_abs(geo_num_sub(a, n(b))), n("0.000000001")); }
// The pick area of half-width 0.1 about (x, y).
NumRect around(const char* x, const char* y) {
  const BcdWork cx = n(x), cy = n(y), d = n("0.1");
  // The order is low x, high x, high y, low y: about (3, 1) this gives 2.9, 3.1, 1.1, 0.9.
  return {geo_num_sub(cx, d), geo_num_add(cx, d), geo_num_add(cy, d), geo_num_sub(cy, d), 1};
}

class GeoSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
    // Remembered kinds live outside the document. Without this reset a kind set in one test would
    // decide what a selection opens on in the next.
    geo_selection_reset_remembered();
    geo_selection_install();
    geo_doc_roundtrip::open_document("SEL");
    doc = geo_document;
    ASSERT_NE(doc, nullptr);
  }
  void TearDown() override { geo_doc_roundtrip::close_document(); }

  // Added to the document and shown.
  template <class T>
  T* shown(T* o) {
    // Both lists are needed: the document's store holds the object, while the selector looks
    // through the display list alone. A test that wants an object kept out of picking adds it to
    // the document only.
    geo_doc_add_object(doc, o);
    doc->store.display_list.append(o);
    return o;
  }
  // Not passed through shown(), because geo_doc_add_point_at already puts the point where the
  // selector finds it.
  gobject* point(const char* x, const char* y) { return geo_doc_add_point_at(doc, pt(x, y)); }
  // The coefficients are those of ax + by + c = 0, so 1, 0, -3 is the vertical line x = 3.
  gobject* line(const char* a, const char* b, const char* c) {
    return shown(new (std::nothrow) gline(GeoLine{n(a), n(b), n(c)}));
  }
  // The segment refers to the two point objects themselves, so segments given the same point share
  // a vertex and follow it when it moves.
  gobject* segment(gobject* p, gobject* q) { return shown(new (std::nothrow) gsegment(p, q)); }
  gobject* circle(const char* x, const char* y, const char* r) {
    return shown(new (std::nothrow) gbasic_circle(GeoCircle{pt(x, y), n(r)}));
  }
  // The objects selected, the current selection rebuilt.
  GeometrySelection* select(std::vector<gobject*> objects) { return geo_test_select(doc, objects); }
  GeometryDocument* doc = nullptr;
};

// The segment lies on y = 1 and the line on x = 3, so they cross at (3, 1). Clearing bit 0 of the
// mask (0x1FE) turns that crossing into a plain hit on the segment, and clearing bit 1 (0x1FD)
// makes the point at the origin invisible to the pick.
TEST_F(GeoSelection, PointBeingPlacedLandsOnPointObjectOrCrossing) {
  gobject* p = point("0", "0");
  gobject* s = segment(point("-5", "1"), point("5", "1"));
  gobject* l = line("1", "0", "-3");
  struct Case {
    const char *x, *y;
    uint32_t mask;
    int32_t result;
    gobject *a, *b;
  };
  const Case cases[] = {
      {"0", "0", 0x1FF, kGeoPickPoint, p, nullptr},
      {"-2", "1", 0x1FF, kGeoPickOnObject, s, nullptr},
      {"3", "1", 0x1FF, kGeoPickCrossing, s, l},
      {"3", "1", 0x1FE, kGeoPickOnObject, s, nullptr},
      {"3", "-2", 0x1FF, kGeoPickOnObject, l, nullptr},
      {"1", "-2", 0x1FF, kGeoPickNothing, nullptr, nullptr},
      {"0", "0", 0x1FD, kGeoPickNothing, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    GeometryObjectSelector selector(&doc->store.display_list, c.mask);
    // Both outputs start as a real object, so an expected null proves that the selector writes
    // them even when it finds nothing.
    gobject *a = p, *b = p;
    EXPECT_EQ(selector.pick_for_point(around(c.x, c.y), &a, &b), c.result) << c.x << "," << c.y << " " << c.mask;
    EXPECT_EQ(a, c.a) << c.x << "," << c.y;
    EXPECT_EQ(b, c.b) << c.x << "," << c.y;
  }
}

TEST_F(GeoSelection, EntitiesComeInTheSelectorsOrder) {
  gobject* a = point("0", "0");
  gobject* b = point("4", "0");
  gobject* s = segment(a, b);
  gobject* l = line("0", "1", "-1");
  gobject* c = circle("9", "9", "1");
  struct Case {
    std::vector<gobject*> chosen;
    int32_t code;
    gobject *first, *second;
  };
  // Each pair is chosen in the reverse of the order expected from entity(), so the selection has
  // to sort by itself. A point with a circle shares the menu code of a point with a line-like
  // object.
  const Case cases[] = {
      {{s, l}, kMenuLineAndLine, l, s},   {{c, a}, kMenuPointAndLinear, a, c}, {{c, l}, kMenuLineAndCircle, l, c},
      {{b, a}, kMenuPointAndPoint, a, b}, {{s}, kMenuSegment, s, nullptr},
  };
  for (const Case& k : cases) {
    GeometrySelection* sel = select(k.chosen);
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->menu_code(), k.code);
    EXPECT_EQ(sel->entity(0), k.first) << k.code;
    EXPECT_EQ(sel->entity(1), k.second) << k.code;
    EXPECT_EQ(sel->entity(2), nullptr);
  }
  auto* pair = dynamic_cast<LineAndLineGeometrySelection*>(select({s, l}));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->acute_only, 1);
}

TEST_F(GeoSelection, UnsatisfiableRelationStaysSelectedAndNotStored) {
  gobject* a = point("0", "0");
  gobject* b = point("3", "0");
  // With both ends pinned 3 apart, no movement can bring the segment to the length 1 asked for
  // below.
  for (gobject* p : {a, b}) p->flags2 = static_cast<uint16_t>((p->flags2 | gflag2::kPinned) & ~gflag2::kHeld);
  gobject* s = segment(a, b);
  GeometrySelection* sel = select({s});
  sel->set_kind(kKindLength);
  // Counted before the store, because the relation joins the document even though the result says
  // it was not stored. It is the newest object and therefore stands at the front of the list, and
  // the selection mark passes from the segment to it.
  const int32_t before = static_cast<int32_t>(doc->store.all_objects.members().size());
  EXPECT_EQ(sel->store_measurement(doc, "1" /* the token text of 1 */), kGeoStoreNotStored);
  EXPECT_EQ(sel->stored, 0);
  const std::vector<gobject*> after = doc->store.all_objects.members();
  ASSERT_EQ(static_cast<int32_t>(after.size()), before + 1);
  gobject* added = after.front();
  EXPECT_EQ(added->class_tag(), 29);
  EXPECT_TRUE(added->is_selected());
  EXPECT_FALSE(s->is_selected());
  // The same relation again is found, not added twice.
  EXPECT_TRUE(sel->exists(doc));
}

TEST_F(GeoSelection, AngleAtCommonVertexAndItsStore) {
  gobject* v = point("0", "0");
  gobject* a = point("1", "0");
  // The point lies at cos 120 and sin 120 degrees on the unit circle, so the angle at v is 120 and
  // the other angle 180 - 120 = 60.
  gobject* b = point("-0.5", "0.866025403784439");
  gobject* s1 = segment(v, a);
  gobject* s2 = segment(v, b);
  auto* sel = dynamic_cast<SegmentAndSegmentGeometrySelection*>(select({s1, s2}));
  ASSERT_NE(sel, nullptr);
  gobject *cv = nullptr, *ca = nullptr, *cb = nullptr;
  // The outer ends come in the order of the segments: ca belongs to s1 and cb to s2.
  ASSERT_TRUE(sel->common_vertex(&cv, &ca, &cb));
  EXPECT_EQ(cv, v);
  EXPECT_EQ(ca, a);
  EXPECT_EQ(cb, b);
  BcdWork angle;
  sel->value(&angle, kKindAngle);
  EXPECT_TRUE(near(angle, "120"));
  sel->value(&angle, kKindOtherAngle);
  EXPECT_TRUE(near(angle, "60"));
  // Imposing 90 degrees keeps the vertex where it is.
  sel->set_kind(kKindAngle);
  EXPECT_EQ(sel->store_measurement(doc, "90"), kGeoStoreDone);
  EXPECT_TRUE(near(v->point().x, "0") && near(v->point().y, "0"));
  EXPECT_TRUE(a->is_defined() && b->is_defined());
  // The same selection is asked again without a rebuild; it measures the objects as they now
  // stand, so it reports the imposed 90 and not the earlier 120.
  sel->value(&angle, kKindAngle);
  EXPECT_TRUE(near(angle, "90"));
}

TEST_F(GeoSelection, InfinitySpellingsOfASlopeMakeTheLineVertical) {
  struct Case {
    const char* text;
    const char* b;  // the normal's y after the store: 0 for vertical
  };
  // All three spellings end in the infinity character, the last two behind a minus in either of
  // its codes, 0x99 or 0x87.
  const Case cases[] = {{"\x7F\x53", "0"}, {"\x99\x7F\x53", "0"}, {"\x87\x7F\x53", "0"}};
  for (const Case& c : cases) {
    // A fresh line of slope -0.75 for each case, so that a vertical result comes from this store
    // and not from the previous one.
    gobject* l = line("0.6", "0.8", "0");
    GeometrySelection* sel = select({l});
    sel->set_kind(kKindSlope);
    EXPECT_EQ(sel->store_measurement(doc, c.text), kGeoStoreDone) << c.text;
    EXPECT_TRUE(near(l->params().b, c.b)) << c.text;
    SelectionText t{};
    sel->value_text(&t, kKindSlope);
    // The sign survives although both infinities give a vertical line, and both minus codes read
    // back as 0x87.
    const bool up = c.text[0] == '\x7F';
    EXPECT_STREQ(t.text, up ? "\x7F\x53" : "\x87\x7F\x53") << c.text;
  }
}

TEST_F(GeoSelection, ZeroLengthSegmentMakesTheAngleUndefined) {
  gobject* v = point("1", "1");
  // The second point has the coordinates of v but is another object, so the segment has length 0
  // and no direction to measure from. The value then carries error 14 in place of an angle.
  gobject* s1 = segment(v, point("1", "1"));
  gobject* s2 = segment(v, point("3", "1"));
  GeometrySelection* sel = select({s1, s2});
  BcdWork angle;
  sel->value(&angle, kKindAngle);
  EXPECT_EQ(geo_num_note_error(angle), 14);
}

TEST_F(GeoSelection, TransformActionReanchorsPlainTransform) {
  gobject* p = point("1", "0");
  gobject* q = point("2", "0");
  gtransform* t = new (std::nothrow) gtransform;
  ASSERT_NE(t, nullptr);
  // Added to the document but not to the display list, and linked so that q is the image of p. The
  // lookup below is directed: it finds the transform from p to q and nothing from q to p.
  geo_doc_add_object(doc, t);
  geo_doc_link_image(doc, t, p, q);
  GeometrySelection* sel = select({p, q});
  ASSERT_EQ(sel->menu_code(), kMenuPointAndPoint);
  EXPECT_EQ(geo_find_image_transform(p, q), t);
  EXPECT_EQ(geo_find_image_transform(q, p), nullptr);
  sel->set_kind(kKindLength);
  // An ordinary kind has no action to carry out, and the false answer tells the caller so.
  EXPECT_FALSE(sel->apply_kind_action(geo_editor));
  sel->set_kind(kKindTransformAction);
  // Bit 2 is cleared first, so finding it set afterwards shows that the action did it.
  t->flags1 = static_cast<uint16_t>(t->flags1 & ~(1u << 2));
  EXPECT_TRUE(sel->apply_kind_action(geo_editor));
  // The action kind does not stay: the selection ends on the length, and so does the remembered
  // kind, so the next pair of points opens on a measurement and not on an action.
  EXPECT_EQ(sel->kind, kKindLength);
  EXPECT_TRUE(t->flags1 & (1u << 2));
  EXPECT_EQ(geo_remembered_kind(kMenuPointAndPoint), kKindLength);
}

// Counts its deletions.
struct CountedSelection : GeometrySelection {
  // The counter belongs to the test and must outlive the object, because the destructor writes to
  // it.
  explicit CountedSelection(int* deleted) : deleted_(deleted) {}
  ~CountedSelection() override { ++*deleted_; }
  int* deleted_;
};

TEST_F(GeoSelection, ReferencesKeepTheSelectionUntilTheLastHolderLetsGo) {
  int deleted = 0;
  CountedSelection* s = new (std::nothrow) CountedSelection(&deleted);
  ASSERT_NE(s, nullptr);
  // A new selection starts at 0 references, not 1, so whoever creates it has to take it before a
  // release can balance. The release that brings the count back to 0 deletes the object.
  EXPECT_EQ(s->ref_count, 0);
  geo_selection_take(s);
  geo_selection_take(s);
  EXPECT_EQ(s->ref_count, 2);
  geo_selection_release(s);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(s->ref_count, 1);
  geo_selection_release(s);
  EXPECT_EQ(deleted, 1);
  // A rebuild: the new selection holds one reference, the old one goes.
  gobject* a = point("0", "0");
  GeometrySelection* first = select({a});
  EXPECT_EQ(first->ref_count, 1);
  geo_selection_take(first);  // a measurement keeps it
  GeometrySelection* second = select({a});
  // The extra reference keeps the first selection alive through the rebuild, so its address cannot
  // be reused and its count may still be read. Without it the next line would read freed memory.
  EXPECT_NE(second, first);
  EXPECT_EQ(first->ref_count, 1);
  geo_selection_release(first);
  EXPECT_EQ(second->ref_count, 1);
}

TEST_F(GeoSelection, NewSelectionOpensOnTheKindLastSet) {
  gobject* s = segment(point("0", "0"), point("1", "1"));
  EXPECT_EQ(select({s})->kind, kKindLength);
  // The kind is set on a selection that the next select replaces, so the slope can only come from
  // what is remembered. The circle still opens on its radius, since kinds are remembered for each
  // menu code separately.
  select({s})->set_kind(kKindSlope);
  EXPECT_EQ(select({s})->kind, kKindSlope);
  gobject* c = circle("0", "0", "1");
  EXPECT_EQ(select({c})->kind, kKindRadius);
  select({});
  EXPECT_EQ(doc->selection, nullptr);
}

TEST_F(GeoSelection, TextCopiesNeverSplitACharacter) {
  SelectionText t{kSelectionPlainCodePage, {}};
  std::memset(t.text, 'a', 5);
  t.text[5] = '\x7F';
  t.text[6] = 'S';
  t.text[7] = 0;
  char out[8];
  struct Case {
    uint32_t capacity;
    const char* want;
  };
  // The text takes 7 bytes and its terminator an eighth. With capacity 7 there is room for 6
  // bytes, which would end on the lead byte 0x7F, so the whole character is dropped; capacity 1
  // leaves only the terminator.
  const Case cases[] = {{8, "aaaaa\x7FS"}, {7, "aaaaa"}, {6, "aaaaa"}, {3, "aa"}, {1, ""}};
  for (const Case& c : cases) {
    // Filled with a visible letter so that a copy without its terminator shows up in the
    // comparison.
    std::memset(out, 'z', sizeof out);
    geo_selection_text_copy(out, c.capacity, t);
    EXPECT_STREQ(out, c.want) << c.capacity;
  }
}

// Calculator texts reach the selection text whole: a function's "Y=" with
// Xmin inside (its second byte is 0) and the name of a point.
TEST_F(GeoSelection, SelectionTextsKeepTwoByteCharactersWhole) {
  auto bytes = [](const SelectionText& t) {
    // strlen would stop at a second byte of 0. str_length_n steps over two-byte characters as
    // units and stays within the size of the text.
    return std::string(t.text, static_cast<size_t>(str_length_n(t.text, static_cast<int>(kSelectionTextSize))));
  };
  // X + Xmin + 1 in six bytes. The 0 is appended as a single character, because a literal
  // converted to a string would end at it.
  const std::string xmin_plus_one = std::string("X\x89\x7F") + '\0' + "\x89" + "1";
  gfunction* f = shown(new (std::nothrow) gfunction);
  ASSERT_TRUE(f->set_expression(xmin_plus_one.c_str()));
  SelectionText t{};
  GeometrySelection* s = select({f});
  ASSERT_NE(s, nullptr);
  s->value_text(&t, kKindGraphEquation);
  EXPECT_EQ(bytes(t), "Y=" + xmin_plus_one);

  gobject* p = point("1", "2");
  const std::string name = std::string("P\x7F") + '\0' + "Q";
  p->set_name(name.c_str());
  s = select({p});
  ASSERT_NE(s, nullptr);
  s->value_text(&t, kKindName);
  EXPECT_EQ(bytes(t), name);
}

// A plain text is read within its own buffer only: a lead byte just before
// that buffer's end has no second byte to take.
TEST(GeoSelectionText, PlainTextsAreReadWithinTheirOwnBuffer) {
  auto bytes = [](const SelectionText& t) {
    return std::string(t.text, static_cast<size_t>(str_length_n(t.text, static_cast<int>(kSelectionTextSize))));
  };
  SelectionText t{};
  struct Case {
    std::string buffer;
    std::string want;
  };
  // The expected lengths follow from kSelectionTextSize. A text of 300 letters is cut to leave
  // room for the terminator, so 300 has to stay above that size. In the last case one byte is
  // free, too little for the two-byte character, which is dropped whole.
  const Case cases[] = {
      {std::string("AB\0", 3), "AB"},
      {std::string("A\x7F\0B\0", 5), std::string("A\x7F\0B", 4)},
      {std::string("A\xE5\0", 3), "A"},  // the lead's second byte would be the terminator
      {std::string("A\xE5", 2), "A"},    // nor past the buffer
      {std::string(300, 'a'), std::string(kSelectionTextSize - 1, 'a')},
      {std::string(kSelectionTextSize - 2, 'a') + "\xE5\x41", std::string(kSelectionTextSize - 2, 'a')},
  };
  for (const Case& c : cases) {
    // On the heap, its own size: a read past it is caught.
    std::vector<char> buffer(c.buffer.begin(), c.buffer.end());
    // The size is passed because some of these buffers have no terminator to stop at.
    sel_text_plain(&t, buffer.data(), buffer.size());
    EXPECT_EQ(bytes(t), c.want) << c.buffer.size();
  }
}

// The selection's record with null references, then what reading it back
// and writing it again gives.
std::vector<uint8_t> record(GeometrySelection* s) {
  CPWriteMainMemFile file("REC");
  // The record is written twice with the same calls, once before begin_write_pass and once after
  // it. The second run is skipped when the file did not get as far as writing.
  geo_selection_write(file, s);
  file.begin_write_pass();
  if (file.writing()) geo_selection_write(file, s);
  std::vector<uint8_t> bytes = geo_test_item_bytes("REC");
  // Cut to the length written, so that whatever the item holds behind the record does not enter
  // the comparisons.
  bytes.resize(file.position());
  return bytes;
}

TEST_F(GeoSelection, EveryClassReadsBackToTheSameRecord) {
  // The gaps at 9, 10, 11 and 20 are codes that name no selection; the next test expects them to
  // be refused.
  const uint32_t codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25};
  for (uint32_t code : codes) {
    GeometrySelection* s = geo_selection_new(code);
    ASSERT_NE(s, nullptr) << code;
    EXPECT_EQ(s->menu_code(), static_cast<int32_t>(code));
    s->kind = 7;
    // Classes with a flag of their own get it set, so the comparison of the two records covers
    // more than the code and the kind.
    if (auto* pair = dynamic_cast<LineAndLineGeometrySelection*>(s)) pair->folded = 1;
    if (auto* pair = dynamic_cast<CircleAndCircleGeometrySelection*>(s)) pair->both_circles = 1;
    const std::vector<uint8_t> written = record(s);
    ASSERT_GE(written.size(), 8u) << code;
    // Code and kind are four bytes each with the high byte first, so small values sit in bytes 3
    // and 7.
    EXPECT_EQ(written[3], code);
    EXPECT_EQ(written[7], 7);
    ASSERT_TRUE(geo_test_put_item("REC", written));
    CPReadMainMemFile reader("REC");
    reader.factory().add(new (std::nothrow) gobject_factory);
    GeometrySelection* back = geo_selection_read(reader);
    ASSERT_NE(back, nullptr) << code;
    // The reader must stop exactly at the end: a byte too many or too few would shift whatever
    // follows the selection in a real file.
    EXPECT_EQ(reader.position(), written.size()) << code;
    EXPECT_EQ(back->ref_count, 1);
    EXPECT_EQ(record(back), written) << code;
    // The selection read back already holds one reference and goes by release, while s was never
    // taken and is deleted directly.
    geo_selection_release(back);
    delete s;
  }
}

TEST_F(GeoSelection, RecordsOfUnknownCodesAndWrongObjectsAreDamaged) {
  for (uint32_t code : {9u, 10u, 11u, 20u, 26u, 0xFFFFFFFFu}) {
    // A minimal record, the code with its high byte first and a kind of 0, so nothing but the code
    // can be at fault.
    ASSERT_TRUE(geo_test_put_item("REC", {static_cast<uint8_t>(code >> 24), static_cast<uint8_t>(code >> 16),
                                          static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code), 0, 0, 0, 0}));
    CPReadMainMemFile reader("REC");
    EXPECT_EQ(geo_selection_read(reader), nullptr) << code;
    EXPECT_EQ(reader.error(), kGeoReadDamaged) << code;
  }
  // A circle selection whose object is a point.
  gpoint p(pt("1", "2"));
  CircleGeometrySelection wrong(&p);
  ASSERT_TRUE(geo_test_put_item("REC", record(&wrong)));
  CPReadMainMemFile reader("REC");
  // With the factory the stored point can be built again, so the refusal comes from its class not
  // fitting a circle selection.
  reader.factory().add(new (std::nothrow) gobject_factory);
  EXPECT_EQ(geo_selection_read(reader), nullptr);
  EXPECT_EQ(reader.error(), kGeoReadDamaged);
  // Objects built before the refusal stay in the reader's table and are the test's to delete.
  // Entry 0 is skipped.
  for (int32_t i = 1; i < reader.object_table_size(); ++i) delete static_cast<gobject*>(reader.object_at(i));
}

TEST_F(GeoSelection, PickTakesAMeasurementThatKeepsItsLabel) {
  gobject* v = point("0", "0");
  gobject* s1 = segment(v, point("4", "0"));
  gobject* s2 = segment(v, point("0", "4"));
  GeometrySelection* angle = select({s1, s2});
  ASSERT_NE(angle, nullptr);
  gmeasurement plain(pt("1", "1"), angle, kGeoAttachNone);
  gmeasurement mark(pt("1", "1"), angle, kGeoAttachAngleMark);
  GeometryObjectSelector selector(&doc->store.display_list, 0x1FF);
  // Away from the segment's midpoint: only the mark replaces it.
  const NumRect tap = around("0.5", "0");
  EXPECT_TRUE(selector.prefers(&mark, s1, tap));
  EXPECT_FALSE(selector.prefers(&plain, s1, tap));
  // A point keeps its precedence even over the angle mark.
  EXPECT_FALSE(selector.prefers(&mark, v, tap));
}

TEST_F(GeoSelection, RefusedExpressionLeavesTheCursorAtTheBadReference) {
  gexpression* e = geo_doc_add_expression(doc, pt("0", "0"));
  ASSERT_NE(e, nullptr);
  GeometrySelection* sel = select({e});
  ASSERT_NE(sel, nullptr);
  ASSERT_EQ(sel->menu_code(), kMenuExpression);
  sel->set_kind(kKindExpressionValue);
  // The token texts of 3+4 and 12+@9+1 (0x89 is "+").
  EXPECT_EQ(sel->store_measurement(doc, "3\2114"), kGeoStoreDone);
  // The stored expression is evaluated, 3 + 4 = 7, and it is also the text that has to survive the
  // refused store below.
  BcdWork v;
  sel->value(&v, kKindExpressionValue);
  EXPECT_TRUE(near(v, "7"));
  // A value no position can have, so the 5 found later must come from the refused store.
  geo_selection_error_pos = -1;
  // The refusal's box closes on EXIT (column 4, row 8 of the key matrix).
  ASSERT_EQ(key_post_matrix(4, 8, 0, 0), 1u);
  // "@9" names nothing: the "+" after it ends the reference.
  EXPECT_EQ(sel->store_measurement(doc, "12\211@9\2111"), kGeoStoreRejected);
  // Counted in bytes from 0: 1, 2, plus, @, 9 fill 0 to 4, and the plus that ends the reference is
  // byte 5.
  EXPECT_EQ(geo_selection_error_pos, 5);
  SelectionText t{};
  sel->value_text(&t, kKindExpressionValue);
  EXPECT_STREQ(t.text, "3\2114");
}

TEST_F(GeoSelection, MeasurementOfItselfComesToAnEnd) {
  // Only a damaged file makes one; its texts must still come to an end.
  auto* sel = new (std::nothrow) MeasurementGeometrySelection(nullptr);
  ASSERT_NE(sel, nullptr);
  gmeasurement* m = new (std::nothrow) gmeasurement(pt("0", "0"), sel, kGeoAttachNone);
  ASSERT_NE(m, nullptr);
  // The loop can only be closed afterwards, since the measurement needs its selection when it is
  // built.
  sel->object_a = m;
  sel->set_kind(kKindLength);
  m->set_text("M=");
  SelectionText t{};
  sel->value_text(&t, kKindLength);
  // The label appears twice and then the nesting stops, whether the text is asked of the selection
  // or of the measurement.
  EXPECT_STREQ(t.text, "M=M=");
  char shown[kGeoMeasureTextSize];
  m->value_text(shown, sizeof shown);
  EXPECT_STREQ(shown, "M=M=");
  delete m;
}

}  // namespace
