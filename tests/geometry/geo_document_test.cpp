// The Geometry document, its stored item and the editor state in-process:
// defaults, undo, scale fixing, the background path, the module factory,
// the selection-mode table, the redraw's guard and view flags, the view
// following a world transform, saves that keep the old item, and 5,000
// mutated document items loaded and saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "host/core/calc_ram.h"
#include "platform/clock.h"
#include "tests/geometry/geo_doc_roundtrip.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }
bool same(const BcdWork& a, const char* b) { return geo_test_same(a, n(b)); }
// An absolute and strict tolerance: a difference of exactly 0.05 fails. It is meant for view
// edges, because the view refits the window it is given and may round it.
bool near(const BcdWork& a, const char* b) { return geo_num_less(geo_num_abs(geo_num_sub(a, n(b))), n("0.05")); }

// The tests share the globals geo_document, geo_editor and geo_selection_maker. SetUp gives each
// test fresh memory, and TearDown deletes the editor and then the document, so an opened document
// does not reach the next test. Tests that need no editor declare a GeometryDocument of their own
// on the stack.
class GeoDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs without calculator
    // memory.
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
    geo_selection_maker = nullptr;
  }
  void TearDown() override {
    geo_doc_roundtrip::close_document();
    geo_selection_maker = nullptr;
  }
  // The returned document belongs to the global geo_document: a test must not delete it, and the
  // pointer dangles after the next open or close_document.
  GeometryDocument* open(const char* item = "DOC") {
    geo_doc_roundtrip::open_document(item);
    return geo_document;
  }
};

TEST_F(GeoDocument, NewDocumentHasTheDefaults) {
  GeometryDocument d;
  EXPECT_TRUE(same(d.view_window.left, "-7.64"));
  EXPECT_TRUE(same(d.view_window.right, "7.68"));
  EXPECT_TRUE(same(d.view_window.top, "3.84"));
  EXPECT_TRUE(same(d.view_window.bottom, "-3.8"));
  EXPECT_TRUE(same(d.length_scale, "1"));
  EXPECT_EQ(d.selector_mask, 0x1FFu);
  const uint16_t style[] = {0, 1, 0, 254, 1};
  for (int i = 0; i < kGeoStyleCount; ++i) {
    EXPECT_EQ(d.style[i].current, style[i]);
    EXPECT_EQ(d.style[i].saved, style[i]);
  }
  EXPECT_EQ(d.store.transform_changed, 1);
  EXPECT_EQ(d.background_path[0], 0);
}

TEST_F(GeoDocument, UndoTogglesTheLastStep) {
  GeometryDocument d;
  geo_doc_undo(&d);  // nothing to undo: nothing happens
  EXPECT_EQ(d.store.undo_status, kGeoUndoNone);
  geo_doc_rebuild_lists(&d);
  gpoint* p = geo_doc_add_point_at(&d, {n("3"), n("3")});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->state(), kGeoStateAdded);
  // Changed after the point is added, so the colour belongs to the step being undone: the first
  // undo brings back 0 and the second brings back 4, in time with the point's state.
  d.style[kGeoStyleLineColour].current = 4;
  geo_doc_undo(&d);
  EXPECT_EQ(p->state(), kGeoStateRemoved);
  EXPECT_EQ(d.store.undo_status, kGeoRedoPossible);
  // The test does not rebuild the lists after the undo, so the undo itself has to bring the
  // display list up to date.
  EXPECT_EQ(d.store.display_list.first(), nullptr);
  EXPECT_EQ(d.style[kGeoStyleLineColour].current, 0);
  geo_doc_undo(&d);
  EXPECT_EQ(p->state(), kGeoStateAdded);
  EXPECT_EQ(d.store.undo_status, kGeoUndoPossible);
  EXPECT_EQ(d.store.display_list.first(), p);
  EXPECT_EQ(d.style[kGeoStyleLineColour].current, 4);
}

TEST_F(GeoDocument, PurgedObjectsStayAliveUntilTheDocumentGoes) {
  GeometryDocument d;
  geo_doc_rebuild_lists(&d);
  gpoint* p = geo_doc_add_point_at(&d, {n("1"), n("1")});
  geo_doc_undo(&d);
  geo_doc_rebuild_lists(&d);  // purges the removed point from every list
  EXPECT_EQ(d.store.all_objects.begin(), nullptr);
  // Ownership is separate from list membership: the point is in no list now, but the store still
  // answers for it, which is why p may be read below.
  EXPECT_TRUE(d.store.owns(p));
  EXPECT_STREQ(p->name, "A");  // still readable: nothing freed it
}

TEST_F(GeoDocument, NewPointsTakeTheDefaultStyle) {
  GeometryDocument d;
  d.style[kGeoStyleLabelColour].current = 5;
  d.style[kGeoStyleLineStyle].current = 3;
  d.style[kGeoStyleLineColour].current = 2;
  gpoint* p = geo_doc_add_point_at(&d, {n("0"), n("0")});
  EXPECT_EQ(p->label_colour(), 5);
  EXPECT_EQ(p->line_style(), 3);
  EXPECT_EQ(p->line_colour(), 2);
  // The colour field is three bits wide, so the default 254 is stored as 254 & 7 = 6.
  EXPECT_EQ((p->flags2 >> gflag2::kFillColourShift) & 7, 254 & 7);
  EXPECT_EQ((p->flags2 >> gflag2::kFillPatternShift) & 3, 1);
  EXPECT_EQ(p->flags2 & 0xF, 0x6);  // held and may be held stay
}

struct ScaleCase {
  int pinned;
  const char* moved_x;  // where the point at (3, 1) goes
};

TEST_F(GeoDocument, FirstLengthConstraintScalesTheDrawing) {
  // Wanted 5, present 2: a factor of 2.5 about the origin, about the one
  // pinned point at (1, 1), or nothing with two pinned points.
  const ScaleCase cases[] = {{0, "7.5"}, {1, "6"}, {2, "3"}};
  // With factor 5 / 2 = 2.5, x = 3 becomes 3 * 2.5 = 7.5 about the origin, or 1 + (3 - 1) * 2.5 =
  // 6 about the pin at x = 1. Each round needs a new document, because only the first length
  // scales.
  for (const ScaleCase& c : cases) {
    GeometryDocument d;
    for (int i = 0; i < c.pinned; ++i) {
      gpoint* pin = geo_doc_add_point_at(&d, {n("1"), n("1")});
      pin->flags2 |= gflag2::kPinned;
    }
    gpoint* p = geo_doc_add_point_at(&d, {n("3"), n("1")});
    geo_doc_fix_scale(&d.store, n("5"), n("2"));
    EXPECT_TRUE(same(p->point().x, c.moved_x)) << c.pinned << " pinned";
    EXPECT_EQ(d.store.scale_constraints, 1);
    // A second length only counts.
    geo_doc_fix_scale(&d.store, n("7"), n("2"));
    // Had the second call scaled too, its factor 7 / 2 = 3.5 would have taken 7.5 to 26.25.
    EXPECT_TRUE(same(p->point().x, c.moved_x));
    EXPECT_EQ(d.store.scale_constraints, 2);
  }
  GeometryDocument d;
  gpoint* p = geo_doc_add_point_at(&d, {n("3"), n("1")});
  // A present length of 0 gives no factor, as 5 / 0 has no value, yet the constraint still counts.
  geo_doc_fix_scale(&d.store, n("5"), n("0"));  // a zero length: counted only
  EXPECT_TRUE(same(p->point().x, "3"));
  EXPECT_EQ(d.store.scale_constraints, 1);
}

TEST_F(GeoDocument, BackgroundPathEndsAtItsFirstEndUnit) {
  GeometryDocument d;
  // 0x1FF is an ordinary unit that keeps only its low byte, 0xFF. The full 16-bit 0xFFFF ends the
  // path, so the 'c' after it must not be copied.
  const uint16_t ended[] = {'a', 'b', 0x1FF, 0xFFFF, 'c', 0};
  geo_doc_set_background_path(&d, ended);
  EXPECT_EQ(std::string(d.background_path), "ab\xFF");
  // The whole tail of the buffer is checked, not just the terminator.
  for (size_t i = 3; i < kGeoPathSize; ++i) ASSERT_EQ(d.background_path[i], 0) << i;
  std::vector<uint16_t> longer(300, 'x');
  longer.push_back(0);
  geo_doc_set_background_path(&d, longer.data());
  // A path that is too long is cut, with the last byte kept for the terminating zero.
  EXPECT_EQ(std::string(d.background_path).size(), kGeoPathSize - 1);
}

TEST_F(GeoDocument, ModuleFactoryMakesOnlyTheDocument) {
  GeometryModuleFactory f;
  // 205 and 207 are the neighbours of the one accepted tag, and 7 is a tag that gobject_factory
  // does accept.
  for (int32_t tag : {0, 7, 205, 207, 65535}) EXPECT_EQ(f.create(tag), nullptr) << tag;
  CPSequenceableObject* d = f.create(206);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->archive_tag(), 206);
  delete d;
}

// A selection object that answers a given code.
class CodeSelection : public GeometrySelection {
 public:
  CodeSelection(int32_t c, bool polygon) : code_(c), polygon_(polygon) {
    // This one reference stands for the document's selection field, which takes the object over;
    // geo_selection_release gives it up when the next object replaces it.
    ref_count = 1;
    kind = 16;
  }
  int32_t menu_code() const override { return code_; }
  bool polygon_test() override { return polygon_; }
  int32_t code_;
  bool polygon_;
};

TEST_F(GeoDocument, SelectionModeFollowsTheCode) {
  GeometryDocument* d = open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(geo_editor_selection_mode(geo_editor), 0u);  // no selection object
  // Indexed by menu code. Entry 0 only fills the place, as the loop starts at 1.
  const uint32_t want[26] = {0, 1, 21, 2, 3, 4, 17, 5, 6, 0, 0, 0, 0, 11, 16, 16, 15, 13, 7, 12, 0, 0, 18, 19, 20, 22};
  for (int32_t code = 1; code <= 25; ++code) {
    CodeSelection* s = new (std::nothrow) CodeSelection(code, false);
    geo_selection_release(d->selection);
    d->selection = s;
    EXPECT_EQ(geo_editor_selection_mode(geo_editor), want[code]) << code;
    if (code == 18) {
      // The constructor set kind to 16, so a 2 here was written by the mode query itself: the call
      // changes the selection as well as answering.
      EXPECT_EQ(s->kind, 2);  // no rotation or dilation: plain
    }
  }
  // Code 17 is the one tried with both polygon answers: 13 in the table without a polygon, 14 with
  // one.
  CodeSelection* polygon = new (std::nothrow) CodeSelection(17, true);
  geo_selection_release(d->selection);
  d->selection = polygon;
  EXPECT_EQ(geo_editor_selection_mode(geo_editor), 14u);
}

TEST_F(GeoDocument, RedrawLeavesTheBottomBarGuardCleared) {
  open();
  // Nonzero values go in first, so the zeros afterwards can only come from the redraw.
  geo_editor->bottom_bar_guard = 1;
  geo_editor->second_redraw_word = 7;
  geo_redraw(geo_editor);
  EXPECT_EQ(geo_editor->bottom_bar_guard, 0);
  EXPECT_EQ(geo_editor->second_redraw_word, 0u);
  EXPECT_EQ(geo_editor->holder->resized, 0);
}

TEST_F(GeoDocument, DisplayModeSetsTheViewFlags) {
  GeometryDocument* d = open();
  struct {
    uint32_t mode;
    uint16_t set, clear;
  } cases[] = {{0, 0, kGeoShowAxes | kGeoShowScaleLines | kGeoEndLabels},
               {1, kGeoShowAxes, kGeoShowScaleLines | kGeoEndLabels},
               {2, kGeoShowAxes | kGeoEndLabels, kGeoShowScaleLines}};
  for (const auto& c : cases) {
    d->display_mode = c.mode;
    d->display_flags = 2;
    // Switched on by hand so that the clear check means something: every mode here has to turn the
    // scale lines off again.
    geo_editor->holder->view->options |= kGeoShowScaleLines;
    geo_editor_apply_view_settings(geo_editor);
    const uint16_t options = geo_editor->holder->view->options;
    EXPECT_EQ(options & c.set, c.set) << c.mode;
    EXPECT_EQ(options & c.clear, 0) << c.mode;
    EXPECT_EQ((options & kGeoGridKindMask) >> kGeoGridKindShift, 2) << c.mode;
  }
}

TEST_F(GeoDocument, ViewFollowsTheWorldTransform) {
  GeometryDocument* d = open();
  geo_doc_add_point_at(d, {n("1"), n("0")});
  geo_doc_fix_scale(&d->store, n("4"), n("2"));  // doubles the drawing about the origin
  const SimpleGeometryView* v = geo_editor->holder->view;
  // The default window doubles with the drawing: -7.64 becomes -15.28, 7.68 becomes 15.36 and 3.84
  // becomes 7.68. No view call is made in between, so the scaling must reach the view by itself.
  EXPECT_TRUE(near(v->x_min, "-15.28"));
  EXPECT_TRUE(near(v->x_max, "15.36"));
  EXPECT_TRUE(near(v->y_max, "7.68"));
}

TEST_F(GeoDocument, SavingTwiceGivesTheSameBytes) {
  GeometryDocument* d = open("TWICE");
  geo_doc_add_point_at(d, {n("1"), n("2")});
  int32_t error = 0;
  ASSERT_TRUE(geo_doc_save("TWICE", &error)) << error;
  const std::vector<uint8_t> once = geo_test_item_bytes("TWICE");
  ASSERT_TRUE(geo_doc_save("TWICE", &error)) << error;
  EXPECT_EQ(geo_test_item_bytes("TWICE"), once);
  // The hex escape ends before G, which is no hex digit, so the name is byte 1 followed by
  // GEOSAVE.
  EXPECT_EQ(geo_test_item_bytes("\x01GEOSAVE"), std::vector<uint8_t>{});  // no temporary left
}

TEST_F(GeoDocument, FailedLoadsAreNeverSavedOver) {
  // A newer version, a record cut short, a root that is no document and a
  // null root: each is refused and the item keeps its bytes.
  const std::vector<std::vector<uint8_t>> items = {{0x00, 0x01, 0x00, 0xCE, 0x00, 0x03},
                                                   {0x00, 0x01, 0x00, 0xCE, 0x00, 0x02, 0x00},
                                                   {0x00, 0x01, 0x00, 0x07, 0x00, 0x02},
                                                   {0x00, 0x00, 0x00, 0x00}};
  // Bytes 0-1 are the reference number and bytes 2-3 the class tag: 0x00CE is 206, the document,
  // and 0x0007 a point. The version follows, 3 in the first item and 2 in the next two.
  for (const auto& bytes : items) {
    ASSERT_TRUE(geo_test_put_item("BAD", bytes));
    // Read back instead of compared with the input, because item sizes are rounded up to 4: six
    // bytes are stored as eight.
    const std::vector<uint8_t> before = geo_test_item_bytes("BAD");
    const GeoDocLoadResult r = geo_doc_roundtrip::open_document("BAD");
    EXPECT_FALSE(r.loaded) << geo_test_hex(bytes);
    // Gives the document in memory something to save, so the refusal does not depend on it being
    // empty.
    geo_doc_add_point_at(geo_document, {n("0"), n("0")});
    int32_t error = 0;
    EXPECT_FALSE(geo_doc_save("BAD", &error)) << geo_test_hex(bytes);
    EXPECT_EQ(error, r.error);
    EXPECT_EQ(geo_test_item_bytes("BAD"), before) << geo_test_hex(bytes);
  }
}

TEST_F(GeoDocument, FiveThousandMutatedItemsKeepTheirBytes) {
  // A mutated view reports its error in a box; on the virtual clock its key
  // wait does not pause 10 ms a look at the queue.
  struct VirtualClock {
    // The member initialiser runs before the constructor body, so this records the mode from
    // before the switch. The destructor puts it back even when an ASSERT leaves the test early.
    ClockMode was = plat_clock_mode();
    VirtualClock() { plat_clock_set_mode(ClockMode::Virtual); }
    ~VirtualClock() { plat_clock_set_mode(was); }
  } clock;
  GeometryDocument* d = open("SEED");
  d->settings_word = 5;
  const uint16_t path[] = {'p', 'i', 'c', 0};
  geo_doc_set_background_path(d, path);
  for (int i = 0; i < 3; ++i) geo_doc_add_point_at(d, {geo_num_from_int(i), geo_num_from_int(-i)});
  geo_doc_rebuild_lists(d);
  ASSERT_TRUE(geo_doc_save("SEED"));
  const std::vector<uint8_t> seed = geo_test_item_bytes("SEED");
  // From here d dangles; holds() opens and closes documents of its own through the same globals.
  geo_doc_roundtrip::close_document();
  // A fixed seed gives the same mutations on every run, so a reported mutation number can be
  // reproduced.
  std::mt19937 rng(2026);
  int failed = 0;
  for (int k = 0; k < 5000; ++k) {
    std::vector<uint8_t> m = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An earlier cut may have emptied the item, and rng() % m.size() would then divide by zero.
    for (int e = 0; e < edits && !m.empty(); ++e) {
      const size_t at = rng() % m.size();
      switch (rng() % 4) {
        case 0:
          m[at] = static_cast<uint8_t>(m[at] ^ (1u << (rng() % 8)));
          break;
        case 1:
          m[at] = static_cast<uint8_t>(rng());
          break;
        case 2:
          // at is below the size, so this always shortens the item, down to nothing when at is 0;
          // holds() passes an empty item without loading it.
          m.resize(at);
          break;
        default:
          m.insert(m.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
          break;
      }
    }
    if (!geo_doc_roundtrip::holds("MUT", m.data(), m.size())) {
      // Only the first five failures print their bytes; the rest are just counted for the final
      // check.
      if (++failed <= 5) ADD_FAILURE() << "mutation " << k << ": " << geo_test_hex(m);
    }
  }
  EXPECT_EQ(failed, 0);
}

}  // namespace
