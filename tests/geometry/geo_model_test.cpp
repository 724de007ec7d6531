// The Geometry model's objects, lists and name generators: the common
// object record, the list iteration and its whole-list operations, list
// records written and read back (cut short too), parameter blocks, points
// and the naming schemes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/name_generators.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/conics/gellipse.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {
BcdWork N(const char* text) { return geo_test_number(text); }
GeoPoint P(const char* x, const char* y) { return {N(x), N(y)}; }

// A relation-like object for the tests: a ce_type and a weight of choice.
struct TestRelation : gobject {
  int32_t type;
  // The weight replaces whatever weight gobject put into flags0; the other bits of the word stay
  // as the base constructor left them.
  explicit TestRelation(int32_t t, int32_t weight = 0) : type(t) {
    flags0 = static_cast<uint16_t>((flags0 & ~gflag0::kWeightMask) | (weight << gflag0::kWeightShift));
  }
  int32_t ce_type() const override { return type; }
};

// Uses the list's own iterator, so a call restarts any iteration already running on that list.
// Objects in the removed state are passed over by first() and next() and do not appear in the
// result.
std::vector<gobject*> walk(gob_list& list) {
  std::vector<gobject*> out;
  for (gobject* o = list.first(); o; o = list.next()) out.push_back(o);
  return out;
}

// Writes `write` in both passes into item NAME; returns the item's bytes.
template <class F>
std::vector<uint8_t> two_passes(const char* name, F write) {
  // The callable runs twice against the same file object, so it must write the same data each time
  // and must not consume what it writes. The bytes are fetched while the file object still exists,
  // since the return value is built before locals are destroyed.
  CPWriteMainMemFile file(name);
  write(file);
  file.begin_write_pass();
  write(file);
  return geo_test_item_bytes(name);
}

// ---- lists ------------------------------------------------------------------------------

TEST(GeoLists, EmptyAndAllRemovedLists) {
  gob_list list;
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(list.count_visible_polygons(), 0);
  GeoDrawContext view{};
  NumRect r = geo_rect_set(N("1"), N("2"), N("3"), N("4"));
  const NumRect before = r;
  // With nothing to bound, the call answers false and leaves the caller's rectangle alone; the
  // byte comparison below would show even a partial write.
  EXPECT_FALSE(list.bounding_rect(&r, view));
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  gob_list fresh;
  gpoint lone;
  fresh.insert_at_iterator(&lone);  // never iterated: nothing
  EXPECT_EQ(fresh.count, 0);

  geo_test_fresh_memory();
  gpoint a, b;
  // Removed objects stay linked in the list until a purge. Until then iteration skips them and the
  // written record leaves them out, so the list reads as empty although both points are still in
  // it.
  a.set_state(kGeoStateRemoved);
  b.set_state(kGeoStateRemoved);
  list.append(&a);
  list.append(&b);
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(geo_test_hex(two_passes("EMPTY", [&](CPWriteFile& f) { list.write(f); })), "03 00 00 00");
  // Without a name generator the purge just unlinks and gives no names back. The points are
  // locals, so it must not delete them; a is still read afterwards for its purged mark.
  EXPECT_TRUE(list.purge_removed(nullptr));
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(a.change & gchange::kPurged);
}

// Appending to this list is an insertion by ce_type. Trace: 5a; then 3 goes before it; 9 goes
// last; 5b goes before the equal 5a, which gives 3, 5b, 5a, 9.
TEST(GeoLists, SortedInsertionAndInsertBefore) {
  sorted_by_ce_type_gob_list list;
  TestRelation r5a(5), r3(3), r9(9), r5b(5);
  for (gobject* o : {static_cast<gobject*>(&r5a), static_cast<gobject*>(&r3), static_cast<gobject*>(&r9),
                     static_cast<gobject*>(&r5b)})
    list.append(o);
  // Equal ce_types: the newer first; larger than all: last.
  EXPECT_EQ(walk(list), (std::vector<gobject*>{&r3, &r5b, &r5a, &r9}));

  // The plain list stores bare pointers and compares addresses, so the values of the ints play no
  // part.
  CPList plain;
  int a = 1, b = 2, c = 3, missing = 4;
  plain.append(&a);
  plain.append(&b);
  plain.insert_before(&b, &c);              // a c b
  plain.insert_before(&missing, &missing);  // not in the list: prepended
  std::vector<void*> order;
  // Follows the nodes directly and stops by count, so a wrong count after the insertions would
  // show up here as well as a wrong order.
  CPListNode* n = plain.head();
  for (int i = 0; i < plain.count; ++i, n = n->next) order.push_back(n->element);
  EXPECT_EQ(order, (std::vector<void*>{&missing, &a, &c, &b}));
  plain.remove(&c);
  EXPECT_EQ(plain.count, 3);
}

// The list carries its own iteration position. Clearing, removing or copying over the list drops
// that position, so next() answers null instead of following a node that may be gone. Code that
// changes a list inside a loop has to start again with first().
TEST(GeoLists, ChangingTheChainEndsTheRunningIteration) {
  gob_list list;
  gpoint a, b, c;
  list.append(&a);
  list.append(&b);
  list.append(&c);
  EXPECT_EQ(list.first(), &a);
  list.clear();
  EXPECT_EQ(list.next(), nullptr);  // nothing freed is touched (ASan)
  list.append(&a);
  list.append(&b);
  EXPECT_EQ(list.first(), &a);
  // b is not the object returned last, yet removing it still ends the iteration.
  list.remove(&b);
  EXPECT_EQ(list.next(), nullptr);
  gob_list other;
  other.append(&c);
  EXPECT_EQ(list.first(), &a);
  // The old contents are replaced, not extended: a is gone and just the pointer to c remains.
  list.copy_from(other);
  EXPECT_EQ(list.next(), nullptr);
  EXPECT_EQ(walk(list), (std::vector<gobject*>{&c}));
  // Inserting at the iterator puts the object before the one returned last.
  list.append(&a);
  EXPECT_EQ(list.first(), &c);
  // Unlike the changes above, this insertion keeps the iteration alive. The position stays on c,
  // so b lands before it and the following next() still gives a.
  list.insert_at_iterator(&b);
  EXPECT_EQ(list.next(), &a);
  EXPECT_EQ(walk(list), (std::vector<gobject*>{&b, &c, &a}));
}

TEST(GeoLists, SelectionRemovalAndUndo) {
  gob_list list;
  gpoint a, b;
  // Class tag 8 is what the list operations look at to recognise a polygon; the rest of the object
  // is an ordinary test relation.
  struct Polygon : TestRelation {
    Polygon() : TestRelation(0) {}
    int32_t class_tag() const override { return 8; }
  } polygon;
  list.append(&a);
  list.append(&b);
  list.append(&polygon);
  // Selecting the whole list leaves out polygons.
  list.set_selected_all(true);
  EXPECT_TRUE(a.is_selected());
  EXPECT_FALSE(polygon.is_selected());
  polygon.flags1 |= gflag1::kSelected;
  // Deselecting does reach a polygon, so the two directions are not mirror images: the bit set by
  // hand on the line above is cleared here.
  list.set_selected_all(false);
  EXPECT_FALSE(polygon.is_selected());
  EXPECT_EQ(list.count_visible_polygons(), 1);

  // The input mark chooses what mark_removed takes: a carries it and becomes removed, b does not
  // and stays ordinary.
  a.flags0 |= gflag0::kInputMark;
  list.mark_removed();
  EXPECT_EQ(a.state(), kGeoStateRemoved);
  EXPECT_EQ(b.state(), kGeoStateOrdinary);

  b.set_state(kGeoStateAdded);
  // The saved state is taken before the point and the name change, so it holds the empty name that
  // the swaps further down bring back.
  b.save_for_undo();
  b.set_point(P("5", "6"));
  b.set_name("B");
  const uint16_t b_flags1 = b.flags1;
  // For objects added or removed by a command, the swap exchanges the two states: a goes from
  // removed to added, b from added to removed. A second swap restores both, so the same call
  // serves undo and redo.
  EXPECT_TRUE(list.undo_swap());
  EXPECT_EQ(a.state(), kGeoStateAdded);
  EXPECT_EQ(b.state(), kGeoStateRemoved);
  EXPECT_TRUE(list.undo_swap());
  EXPECT_EQ(a.state(), kGeoStateRemoved);
  EXPECT_EQ(b.state(), kGeoStateAdded);
  EXPECT_EQ(b.flags1, b_flags1);
  // An ordinary object swaps its saved state; twice restores it.
  a.set_state(kGeoStateOrdinary);
  // Once b is ordinary, the swap works on its contents instead of its state: the first call brings
  // back the empty name, the second returns B and x = 5.
  b.set_state(kGeoStateOrdinary);
  list.undo_swap();
  EXPECT_STREQ(b.name, "");
  list.undo_swap();
  EXPECT_STREQ(b.name, "B");
  EXPECT_TRUE(geo_test_same(b.point().x, N("5")));
}

// A generator can take back just the name it gave out last, because it keeps a counter and no
// record of gaps. Purging B while C is in use therefore leaves the counter alone, and the next
// name is D.
TEST(GeoLists, PurgeGivesTheLastNameBack) {
  GeometryNameGenerator names;
  gob_list list;
  gpoint a, b, c;
  char name[kGeoGeneratedNameSize];
  for (gpoint* p : {&a, &b, &c}) {
    p->set_name(names.slot(kGeoPointNameSlot)->next_name(name));
    list.append(p);
  }
  b.set_state(kGeoStateRemoved);
  list.purge_removed(&names);
  EXPECT_STREQ(names.slot(kGeoPointNameSlot)->next_name(name), "D");  // B is not given back
  // The check above has used up D. It must go back first, or C would not be the last name given
  // out and the purge below could not return it.
  names.slot(kGeoPointNameSlot)->release_name("D");
  c.set_state(kGeoStateRemoved);
  list.purge_removed(&names);
  EXPECT_STREQ(names.slot(kGeoPointNameSlot)->next_name(name), "C");
  EXPECT_EQ(walk(list), (std::vector<gobject*>{&a}));
}

// A list of three points written, read back whole and cut inside the third
// record (two objects, error 25).
TEST(GeoLists, ListRecordsReadBackAndStopAtACut) {
  geo_test_fresh_memory();
  gpoint p1(P("1", "2")), p2(P("3", "4")), p3(P("5", "6"));
  p1.set_name("A");
  p2.set_name("B");
  p3.set_name("C");
  gob_list list;
  list.append(&p1);
  list.append(&p2);
  list.append(&p3);
  const std::vector<uint8_t> bytes = two_passes("L", [&](CPWriteFile& f) { list.write(f); });
  // One leading byte, three records of 2 + 49 bytes and two closing bytes: 1 + 153 + 2 = 156. The
  // cut below relies on these sizes.
  ASSERT_EQ(bytes.size(), 1u + 3u * (2u + 49u) + 2u);

  // The second length is 1 + 2 * 51 + 20 = 123 bytes: two whole records and 20 bytes of the third.
  // The objects read before the cut must stay usable in the list.
  for (size_t cut : {bytes.size(), size_t{1 + 2 * 51 + 20}}) {
    ASSERT_TRUE(geo_test_put_item("L2", std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
    CPReadMainMemFile reader("L2");
    reader.factory().add(new (std::nothrow) gobject_factory);
    gob_list read;
    read.read(reader, true);
    const std::vector<gobject*> got = walk(read);
    ASSERT_EQ(got.size(), cut == bytes.size() ? 3u : 2u);
    EXPECT_EQ(reader.error(), cut == bytes.size() ? 0 : kCPErrorReadPastEnd);
    EXPECT_STREQ(got[1]->name, "B");
    EXPECT_TRUE(geo_test_same(got[1]->point().y, N("4")));
    // The list does not own what it read, so the objects are freed through the reader's table. Its
    // entries are counted from 1 here.
    for (int32_t i = 1; i < reader.object_table_size(); ++i) delete reader.object_at(i);
  }
}

// ---- objects ------------------------------------------------------------------------------

TEST(GeoObjects, NamesAndPrimes) {
  gpoint p, q;
  // Twenty letters are cut to the 14 bytes that a name can hold.
  p.set_name("ABCDEFGHIJKLMNOPQRST");
  EXPECT_STREQ(p.name, "ABCDEFGHIJKLMN");
  // Thirteen letters and a two-byte character need 15 bytes. Keeping 14 would leave half a
  // character, so the whole character is dropped and 13 letters remain.
  p.set_name("ABCDEFGHIJKLM\xE5\x41");  // the two-byte character does not fit
  EXPECT_STREQ(p.name, "ABCDEFGHIJKLM");
  p.set_name("");
  EXPECT_STREQ(p.name, "");
  q.set_name("X");
  q.set_primed_name(p);  // empty: unchanged
  EXPECT_STREQ(q.name, "X");
  p.set_name("A");
  q.set_primed_name(p);
  EXPECT_STREQ(q.name, "A'");
  p.set_name("ABCDEFGHIJKLMN");
  // The source name already fills all 14 bytes; the prime has no room and is left off, and the
  // letters are kept.
  q.set_primed_name(p);
  EXPECT_STREQ(q.name, "ABCDEFGHIJKLMN");

  char text[kGeoNameTextSize];
  p.set_name("A");
  EXPECT_STREQ(p.name_text(text), "point A");
  EXPECT_STREQ(p.snap_text(text), "snap to A");
  p.set_name("");
  EXPECT_STREQ(p.name_text(text), "point ");
  EXPECT_STREQ(p.snap_text(text), "snap to ");
}

// Names are calculator text: Xmin's second byte is 0, others' D8 or FF.
// Primes and the texts that show a name keep such a character whole.
TEST(GeoObjects, NamesWithTwoByteCharactersStayWhole) {
  // The length comes from str_length_n, bounded by the buffer size, because strlen would stop at a
  // zero that is the second byte of a character.
  auto bytes = [](const char* s, size_t size) {
    return std::string(s, static_cast<size_t>(str_length_n(s, static_cast<int>(size))));
  };
  // The zero byte is added as a separate char: a C string literal converted to std::string would
  // end at it and lose the Q.
  const std::string names[] = {std::string("A\x7F") + '\0' + "Q", "A\xE5\xD8Q", "\xF7\xFFZ"};
  for (const std::string& name : names) {
    gpoint p, q;
    p.set_name(name.c_str());
    ASSERT_EQ(bytes(p.name, kGeoNameSize), name);
    q.set_primed_name(p);
    EXPECT_EQ(bytes(q.name, kGeoNameSize), name + "'");
    gellipse e;
    gvector v;
    gsemi_infinite_line r;
    garc a;
    for (gobject* o : std::initializer_list<gobject*>{&e, &v, &r, &a}) o->set_name(name.c_str());
    // The arc's name text is built from the names of these two points, p's and then q's primed
    // one, while its snap text uses the arc's own name. The expected strings in the table depend
    // on both pointers being set.
    a.on_object = &p;
    a.end_object = &q;
    const struct {
      std::function<char*(char*)> text;
      std::string want;
    } cases[] = {
        {[&](char* b) { return e.snap_text(b); }, "snap to ellipse" + name},
        {[&](char* b) { return v.name_text(b); }, "vector " + name},
        {[&](char* b) { return v.snap_text(b); }, "snap to vector" + name},
        {[&](char* b) { return r.name_text(b); }, "ray " + name},
        {[&](char* b) { return r.snap_text(b); }, "snap to ray" + name},
        {[&](char* b) { return a.name_text(b); }, name + name + "'"},
        {[&](char* b) { return a.snap_text(b); }, "snap to arc" + name},
        {[&](char* b) { return p.name_text(b); }, "point " + name},
    };
    for (const auto& c : cases) {
      char text[kGeoNameTextSize];
      // The buffer is new in each round; zeroing it keeps indeterminate bytes behind the text from
      // being counted as part of it.
      std::memset(text, 0, sizeof text);
      EXPECT_EQ(bytes(c.text(text), sizeof text), c.want);
    }
  }
}

TEST(GeoObjects, ConstraintsCompatibilityAndTheFreeRecipe) {
  gpoint p;
  EXPECT_EQ(p.flags1, 0x9064);
  EXPECT_EQ(p.flags2, 0x0C06);
  // The point is now pinned and no longer held, unlike the default point named other below.
  p.flags2 = static_cast<uint16_t>((p.flags2 | gflag2::kPinned) & ~gflag2::kHeld);
  p.relations = new (std::nothrow) sorted_by_ce_type_gob_list;
  // The second number is the weight, that is, how many constraints the relation costs the point.
  // The removed relation gets the large weight 4 so that counting it by mistake would be obvious.
  TestRelation incidence(21, 1), removed(21, 4);
  removed.set_state(kGeoStateRemoved);
  p.relations->append(&incidence);
  p.relations->append(&removed);
  p.flags0 |= gflag0::kPlaced | gflag0::kQueued;
  p.count_constraints();
  // The incidence gives 1 and the point itself 2. Had the removed relation counted, the sum would
  // be 7. Counting also clears the placed and queued flags set just before, ready for a new
  // solving pass.
  EXPECT_EQ(p.constraint_count, 3);
  EXPECT_FALSE(p.flags0 & (gflag0::kPlaced | gflag0::kQueued));
  // Equal ce_types put the newer relation first, so the removed one stands ahead of the incidence
  // in this list and has to be skipped to get this answer.
  EXPECT_EQ(p.first_unplaced_relation(), &incidence);
  incidence.flags0 |= gflag0::kPlaced;
  EXPECT_EQ(p.first_unplaced_relation(), nullptr);
  gpoint other;
  // Compatibility is not symmetric: it depends on which of the two points is asked.
  EXPECT_FALSE(p.compatible_with(&other));
  EXPECT_TRUE(other.compatible_with(&p));

  // Free (held, 2 constraints): the null construction, which defines it.
  other.count_constraints();
  construction* recipe = nullptr;
  EXPECT_TRUE(other.free_construction(&recipe, true));
  ASSERT_NE(recipe, nullptr);
  // Cleared first, so that the defined state seen after compute() must come from the construction.
  // The caller owns the construction and deletes it.
  other.set_defined(false);
  recipe->compute();
  EXPECT_TRUE(other.is_defined());
  delete recipe;
  // A null pointer is accepted here, where just the yes or no answer is wanted and no construction
  // is to be made.
  EXPECT_FALSE(p.free_construction(nullptr, false));  // 3 constraints: not free
}

TEST(GeoObjects, SelectionMarksOfVisibleDefinedObjectsOnly) {
  // Overrides the drawing itself and counts the calls, so the test sees the decision of
  // draw_highlight_if_selected without needing a screen.
  struct Counting : gpoint {
    int calls = 0;
    void draw_highlight(GeoDrawContext&, int32_t) override { ++calls; }
  } p;
  GeoDrawContext view{};
  p.draw_highlight_if_selected(view);
  EXPECT_EQ(p.calls, 0);
  p.flags1 |= gflag1::kHighlight;
  p.draw_highlight_if_selected(view);
  EXPECT_EQ(p.calls, 1);
  p.flags1 = static_cast<uint16_t>(p.flags1 & ~gflag1::kVisible);
  p.draw_highlight_if_selected(view);
  // Visible again and now selected as well, but undefined: the count must stay at 1.
  p.flags1 |= gflag1::kVisible | gflag1::kSelected;
  p.set_defined(false);
  p.draw_highlight_if_selected(view);
  EXPECT_EQ(p.calls, 1);
}

// Tags without a class behind them answer null, so a reader meeting such a tag in a document gets
// no object rather than a wrong one.
TEST(GeoObjects, FactoryAnswersOnlyForBuiltClasses) {
  gobject* p = geo_object_create(7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->class_tag(), 7);
  delete p;
  EXPECT_STREQ(geo_object_class_name(7), "gpoint");
  for (int32_t tag : {0, 9, 12, 14, 16, 19, 20, 26, 30, 35, 45, 47, 52, 59, 64, 65535})
    EXPECT_EQ(geo_object_create(tag), nullptr) << tag;
  // The line-and-conic tangency is read back like the other plain relations.
  gobject* t = geo_object_create(63);
  ASSERT_NE(t, nullptr);
  // The class tag 63 and the ce_type 37 are separate numberings; one cannot be used in place of
  // the other.
  EXPECT_EQ(t->ce_type(), 37);
  delete t;
}

TEST(GeoObjects, FlagBlocksOfOldDocumentsGetDefaultStyles) {
  geo_test_fresh_memory();
  // 00 07, four flag bytes, empty name, a point block.
  std::vector<uint8_t> bytes = {0x00, 0x01, 0x00, 0x07, 0x88, 0x48, 0x20, 0xFF, 0x00, 0x00, 0x00, 0x07};
  // The point block's remaining 36 bytes are zero, which makes the item 48 bytes long.
  bytes.resize(bytes.size() + 36, 0);
  ASSERT_TRUE(geo_test_put_item("OLD", bytes));
  CPReadMainMemFile reader("OLD");
  // The version must be set before the object is read, since it decides how the flag bytes are
  // taken apart.
  reader.document_version = 1;
  reader.factory().add(new (std::nothrow) gobject_factory);
  gobject* p = static_cast<gobject*>(reader.read_object());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reader.error(), 0);
  // Byte 3 FF: fw1 b9-11, one line-style bit, b15, fw2 b0-2.
  EXPECT_EQ(p->flags1 & 0xFE00, 0x9E00);  // line style 1
  // A new point starts with 0x0C06. The three low bits come from the record and turn 6 into 7; the
  // 0x0C00 part is the default left in place.
  EXPECT_EQ(p->flags2, 0x0C07);           // b0-2 read, b3 kept, fill colour 3
  delete p;
}

TEST(GeoObjects, ParameterBlocks) {
  gpoint p;
  // A negative radius makes the object undefined, while a radius of 0 is accepted and makes it
  // defined again.
  p.set_circle(P("0", "0"), N("-1"));
  EXPECT_FALSE(p.is_defined());
  p.set_circle(P("0", "0"), N("0"));
  EXPECT_TRUE(p.is_defined());
  // set_parameter can clear the defined state for a negative value but does not restore it: after
  // -2 the valid value 2 leaves the object undefined until set_defined is called. An undefined
  // number is not treated as negative and changes nothing in that state.
  p.set_parameter(N("-2"));
  EXPECT_FALSE(p.is_defined());
  p.set_parameter(N("2"));
  EXPECT_FALSE(p.is_defined());  // not set again
  p.set_defined(true);
  p.set_parameter(geo_num_undefined());
  EXPECT_TRUE(p.is_defined());
  // Setting a parameter first moves the old value to the previous block, so the 2 is found there
  // after the undefined number was set.
  EXPECT_TRUE(geo_test_same(p.previous.r, N("2")));

  GeoParams3 a{}, b{};
  geo_params3_point(a, P("1", "1"));
  // Blocks are compared with a tolerance: a difference of 5E-11 still counts as the same, one of
  // 1E-10 does not.
  geo_params3_point(b, {geo_num_add(N("1"), N("5E-11")), N("1")});
  EXPECT_TRUE(geo_params3_same(a, b));
  geo_params3_point(b, {geo_num_add(N("1"), N("1E-10")), N("1")});
  EXPECT_FALSE(geo_params3_same(a, b));
  geo_params3_line(a, {N("0"), N("1"), N("-2")});
  // Both triples describe the line y = 2, but the comparison goes by coefficients and does not
  // allow for a common factor of -1.
  geo_params3_line(b, {N("0"), N("-1"), N("2")});
  EXPECT_FALSE(geo_params3_same(a, b));

  GeoParams3 v{};
  geo_params3_vector(v, P("1", "2"));
  // The translation is applied to a vector's components as to a point's: y becomes 2 + 20 = 22,
  // and the kind is kept.
  geo_params3_transform(geo_xf_translation(P("10", "20")), v);
  EXPECT_EQ(v.kind, kGeoParamsVector);
  EXPECT_TRUE(geo_test_same(v.y, N("22")));
  // Kind 8 is one that the transform does not handle; the block must pass through with its numbers
  // unchanged.
  GeoParams3 odd{8, N("1"), N("2"), N("3")};
  geo_params3_transform(geo_xf_rotation_about(N("1"), P("3", "4")), odd);
  EXPECT_TRUE(geo_test_same(odd.x, N("1")) && geo_test_same(odd.r, N("3")));

  // The undo swap exchanges geometry, flag words 1 and 2 and the name.
  gpoint q(P("1", "2"));
  q.set_name("Q");
  q.save_for_undo();
  q.set_point(P("7", "8"));
  q.flags1 |= gflag1::kSelected;
  q.set_name("R");
  // Cleared so that the moved bit checked below can only come from the swap.
  q.change = 0;
  q.swap_saved_state();
  EXPECT_TRUE(q.change & gchange::kMoved);
  EXPECT_STREQ(q.name, "Q");
  EXPECT_FALSE(q.is_selected());
  q.swap_saved_state();
  EXPECT_STREQ(q.name, "R");
  EXPECT_TRUE(geo_test_same(q.point().x, N("7")));
  // The previous block as a line.
  const GeoLine saved = geo_line_from_saved_params(q);
  EXPECT_TRUE(geo_test_same(saved.a, N("1")) && geo_test_same(saved.b, N("2")));
}

TEST(GeoObjects, PointsHitDuplicateAndBound) {
  gpoint p(P("1", "2"));
  // The point's x = 1 and y = 2 are both limits of this rectangle, so it sits exactly on a corner;
  // the limits count as inside.
  const NumRect edge = geo_rect_set(N("1"), N("3"), N("4"), N("2"));
  EXPECT_EQ(p.hit_test(edge), &p);  // on the edge
  gpoint u({geo_num_undefined(), N("2")});
  EXPECT_EQ(u.hit_test(edge), nullptr);
  p.flags1 = static_cast<uint16_t>(p.flags1 & ~gflag1::kVisible);
  EXPECT_EQ(p.hit_test(edge), nullptr);

  gob_list copies;
  p.set_name("A");
  gobject* c1 = p.duplicate(&copies);
  // The first call leaves a link from p to its copy. A second call finds the link and returns the
  // same object, so an object shared by several others is copied once and listed once.
  EXPECT_EQ(p.duplicate(&copies), c1);
  EXPECT_EQ(copies.count, 1);
  EXPECT_STREQ(c1->name, "A");
  EXPECT_EQ(c1->flags1, p.flags1);
  // The link must go before the copy is deleted, or p would keep pointing at freed memory.
  p.clear_link();
  delete c1;

  GeoDrawContext view{};
  NumRect r;
  // p is still hidden here: visibility stops hits but not the bounding rectangle, which for a
  // point has its left at x and its top at y.
  EXPECT_TRUE(p.bounding_rect(&r, view));
  EXPECT_TRUE(geo_test_same(r.left, N("1")) && geo_test_same(r.top, N("2")));
  EXPECT_EQ(geo_alternate_colour(0), 6);
  EXPECT_EQ(geo_alternate_colour(3), 4);
}

// ---- names ----------------------------------------------------------------------------------

TEST(GeoNames, AlphabetNames) {
  // The index is written in base count, but a leading digit d of a longer name means the d-th
  // letter, since it is never 0. So 675 = 25 * 26 + 25 gives Y and Z, and 676, with digits 1, 0,
  // 0, is already AAA: names from ZA to ZZ do not occur. With six letters from r, 35 has digits 5,
  // 5 and gives vw.
  const struct {
    uint8_t first;
    int32_t count;
    int32_t index;
    const char* name;
  } cases[] = {{'A', 26, 0, "A"},     {'A', 26, 25, "Z"},    {'A', 26, 26, "AA"},  {'A', 26, 27, "AB"},
               {'A', 26, 51, "AZ"},   {'A', 26, 52, "BA"},   {'A', 26, 675, "YZ"}, {'A', 26, 676, "AAA"},
               {'A', 26, 701, "AAZ"}, {'A', 26, 702, "ABA"}, {'r', 6, 35, "vw"},   {'r', 6, 36, "rrr"}};
  char out[kGeoGeneratedNameSize];
  for (const auto& c : cases)
    EXPECT_STREQ(AlphabetNameGenerator(c.first, c.count).name_for(c.index, out), c.name) << c.index;
}

TEST(GeoNames, SimpleAndMeasurementSchemes) {
  char out[kGeoGeneratedNameSize];
  SimpleNameGenerator l("L");
  EXPECT_STREQ(l.next_name(out), "L0");
  l.release_name("L0");
  EXPECT_STREQ(l.next_name(out), "L0");
  l.next_name(out);
  l.next_name(out);  // counter 3
  // Neither call changes the counter: L has no number, and 7 is not the number given out last,
  // which is 2.
  l.release_name("L");
  l.release_name("L7");
  EXPECT_EQ(l.counter, 3);
  l.release_name("L2x");  // the number stops at the first non-digit
  EXPECT_EQ(l.counter, 2);

  // A prefix with Xmin (second byte 0) stays whole before the number.
  const std::string xmin = std::string("P\x7F") + '\0' + "Q";
  SimpleNameGenerator x(xmin.c_str());
  x.next_name(out);
  EXPECT_EQ(std::string(out, static_cast<size_t>(str_length_n(out, static_cast<int>(sizeof out)))), xmin + "0");
  x.release_name(out);
  EXPECT_EQ(x.counter, 0);

  MeasurementNameGenerator m;
  EXPECT_STREQ(m.next_name(out), "1");
  m.release_name("1");
  m.reset();
  // Measurements are numbered from 1, so a reset goes back to 1 and not to 0.
  EXPECT_EQ(m.counter, 1);

  GeometryNameGenerator g;
  NameGenerator* points = g.slot(kGeoPointNameSlot);
  for (int i = 0; i < 26; ++i) points->next_name(out);
  EXPECT_STREQ(points->next_name(out), "AA");
  // The reset restarts the schemes in place; the pointer fetched before it is used again
  // afterwards.
  g.reset();
  EXPECT_STREQ(points->next_name(out), "A");
}

TEST(GeoNames, RecordOfAFreshGeneratorAndItsReading) {
  geo_test_fresh_memory();
  GeometryNameGenerator g;
  const std::vector<uint8_t> bytes = two_passes("GEN", [&](CPWriteFile& f) { g.write(f); });
  EXPECT_EQ(geo_test_hex(bytes),
            "00 01 00 01 76 00 00 00 02 00 00 72 00 06 00 02 00 00 41 00 1A 00 01 00 01 4C 00 00 "
            "00 01 00 01 43 00 00 00 01 00 01 75 00 00 00 01 00 01 58 00 00 00 01 00 01 59 00 00 "
            "00 04 00 01");

  // Read back after using the schemes; an unknown kind or a letter count
  // of 1 is refused and leaves the slot's scheme.
  char out[kGeoGeneratedNameSize];
  // Two names, A and B, are used up so that the counter in the record differs from a new one; the
  // reader must then continue with C.
  g.slot(3)->next_name(out);
  g.slot(3)->next_name(out);
  const std::vector<uint8_t> used = two_passes("GEN2", [&](CPWriteFile& f) { g.write(f); });
  GeometryNameGenerator h;
  {
    CPReadMainMemFile reader("GEN2");
    h.read(reader);
    EXPECT_EQ(reader.error(), 0);
    EXPECT_STREQ(h.slot(3)->next_name(out), "C");
  }
  std::vector<uint8_t> bad = used;
  // Slot 3's entry begins at byte 14, and the low byte of its letter count lies six bytes further,
  // at index 20.
  bad[14 + 6] = 1;  // slot 3's letter count 26 -> 1
  ASSERT_TRUE(geo_test_put_item("BAD", bad));
  GeometryNameGenerator k;
  {
    CPReadMainMemFile reader("BAD");
    k.read(reader);
    // The item is not cut short; a refused value is reported with the same error as a read past
    // the end.
    EXPECT_EQ(reader.error(), kCPErrorReadPastEnd);
    EXPECT_STREQ(k.slot(3)->next_name(out), "A");
    // The refused entry must not leave a hole: after the failed read each slot still has a scheme
    // that callers can use without a check.
    for (int32_t n = 1; n <= kGeoNameSlots; ++n) EXPECT_NE(k.slot(n), nullptr);
  }
}
}  // namespace

namespace {
// 10,000 list items with a few bytes changed (a fixed seed): every read
// stays inside its item and frees what it made (run under the sanitizers).
TEST(GeoLists, MutatedListItemsReadSafely) {
  geo_test_fresh_memory();
  gpoint p1(P("1", "2")), p2(P("3", "4")), p3(P("5", "6"));
  p1.set_name("A");
  p2.set_name("ABCDEFGHIJKLMN");
  gob_list list;
  list.append(&p1);
  list.append(&p2);
  list.append(&p3);
  // The first point is listed twice, so the record also holds a repeated object, and a complete
  // reading has four entries for three objects.
  list.append(&p1);
  const std::vector<uint8_t> bytes = two_passes("SEED", [&](CPWriteFile& f) { list.write(f); });
  uint32_t seed = 12345;
  // A linear congruential generator, so a failing round can be repeated exactly. The shift drops
  // the low bits, which repeat after short periods in such a generator.
  auto random = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  int32_t complete = 0;
  for (int i = 0; i < 10000; ++i) {
    std::vector<uint8_t> item = bytes;
    for (uint32_t k = random(4) + 1; k > 0; --k) item[random(static_cast<uint32_t>(item.size()))] = random(256);
    // About one item in four is also cut to a random shorter length, which can be 0.
    if (random(4) == 0) item.resize(random(static_cast<uint32_t>(item.size())));
    ASSERT_TRUE(item.empty() || geo_test_put_item("MUT", item));
    // An empty item is not stored, so the one from the round before must be deleted, or the reader
    // would read that again.
    if (item.empty()) mm_delete_item(kGeoDocumentFolder, "MUT");
    CPReadMainMemFile reader("MUT");
    reader.factory().add(new (std::nothrow) gobject_factory);
    gob_list read;
    read.read(reader, true);
    int32_t n = 0;
    for (gobject* o = read.first(); o; o = read.next()) {
      ++n;
      // Even from damaged bytes a name must come out terminated within its limit.
      ASSERT_LE(std::strlen(o->name), kGeoNameMaxBytes);
    }
    complete += reader.error() == 0 && n == 4;
    // Freed through the table and not the list, where one object can stand several times and would
    // be deleted twice.
    for (int32_t k = 1; k < reader.object_table_size(); ++k) delete reader.object_at(k);
  }
  // Without this check a reader that refused all items would pass the test.
  EXPECT_GT(complete, 0);
}
}  // namespace
