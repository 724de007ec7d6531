// The Geometry screens' pieces that need few keys: the rows of Edit
// Animations, the t0/t1 range rule, deleting by row, the table's columns,
// the repaint requests of the screens, Store Picture and a failed reload,
// and the background picture loaded on the retry after the whole heap was
// released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/dialogs/geo_background.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/screens/geo_anim_rows.h"
#include "firmware/geometry/ui/screens/geo_anim_settings.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/geometry/ui/screens/geo_table_columns.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/key_queue.h"
#include "tests/geometry/geo_doc_roundtrip.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"
#include "tests/support/temp_storage.h"

namespace {

BcdWork n(const char* text) { return geo_test_number(text); }

struct GeoScreens : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
    g_msg_language = 0;
    geo_doc_roundtrip::open_document("SCREENS");
    doc = geo_document;
  }
  void TearDown() override { geo_doc_roundtrip::close_document(); }

  // A point animated along a line from 0 to 1; the animation.
  ganimation* animate(gobject* curve = nullptr) {
    gpoint* p = geo_doc_add_point_at(doc, {n("0"), n("0")});
    if (!curve) curve = geo_doc_add_point_at(doc, {n("1"), n("0")});
    auto* a = new (std::nothrow) ganimation(p, curve, n("0"), n("0"), n("1"));
    geo_doc_add_object(doc, a);
    doc->animations.animations.append(a);
    return a;
  }
  void trace(gobject* p) {
    auto* e = new (std::nothrow) GeoTraceEntry;
    e->object = p;
    e->plot = new (std::nothrow) gpointplot(21);
    geo_doc_add_object(doc, e->plot);
    doc->animations.traces.append(e);
  }
  std::vector<int> rows() {
    uint8_t codes[kGeoAnimRowMax];
    const int32_t count = geo_anim_build_rows(doc, codes);
    for (int32_t i = count; i < kGeoAnimRowMax; ++i) EXPECT_EQ(codes[i], 0) << "byte " << i;
    return std::vector<int>(codes, codes + count);
  }
  static std::vector<uint8_t> real(const char* text) {
    const BcdWork w = geo_test_number(text);
    BcdReal r;
    num_from_work(&w, &r);
    return std::vector<uint8_t>(r.bytes, r.bytes + 12);
  }

  GeometryDocument* doc = nullptr;
};

TEST_F(GeoScreens, RowsOfAnEmptyDocumentAreTheSettingsAndTwoHeadings) {
  EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 34}));
}

TEST_F(GeoScreens, RowsListTenAnimationsAndTenTracesAtMost) {
  for (int i = 0; i < 11; ++i) animate();
  for (int i = 0; i < 11; ++i) trace(geo_doc_add_point_at(doc, {n("2"), n("2")}));
  const std::vector<int> r = rows();
  ASSERT_EQ(r.size(), 44u);
  EXPECT_EQ(r[3], 4);
  EXPECT_EQ(r[4], 14);
  EXPECT_EQ(r[5], 24);
  EXPECT_EQ(r[3 + 27], 13);
  EXPECT_EQ(r[33], 34);
  EXPECT_EQ(r[34], 35);
  EXPECT_EQ(r[43], 44);
}

TEST_F(GeoScreens, RowTextsShowSettingsNamesAndParameters) {
  ganimation* a = animate();
  a->first_end->set_name("P");
  char label[64], value[40];
  uint16_t cp = 0;
  geo_anim_row_texts(doc, kRowTimes, label, sizeof label, value, sizeof value, &cp);
  EXPECT_STREQ(label, "Times");
  EXPECT_STREQ(value, "10");
  geo_anim_row_texts(doc, kRowSteps, label, sizeof label, value, sizeof value, &cp);
  EXPECT_STREQ(value, "20");
  geo_anim_row_texts(doc, kRowAnimFirst, label, sizeof label, value, sizeof value, &cp);
  EXPECT_STREQ(label, "  P");
  geo_anim_row_texts(doc, kRowT1First, label, sizeof label, value, sizeof value, &cp);
  EXPECT_STREQ(label, "    t1   :");
  EXPECT_STREQ(value, "1");
}

// A t0/t1 value given fewer cells (beside a scroll arrow) is rounded, never
// cut, until it fits; with no limit it shows whole.
TEST_F(GeoScreens, ParameterValueRoundedIntoItsCells) {
  ganimation* a = animate();
  const struct {
    const char* value;
    int cells;
    const char* shown;
  } cases[] = {
      {"9.87654321098", 0, "9.87654321"},
      {"9.87654321098", 8, "9.876543"},
      // \207: the negative sign 0x87.
      {"-0.123456789012", 8, "\2070.12346"},
      {"-9.99999999999", 8, "\20710"},
      {"0.25", 8, "0.25"},
      {"7", 1, "7"},
      // The ten-power mark, raised minus and raised digits: a cell each.
      {"0.000012345678", 8, "1.23\xE6\xFC\xE6\xFE\xE5\xC0\xE5\xC5"},
      {"0.000012345678", 0, "1.2345\xE6\xFC\xE6\xFE\xE5\xC0\xE5\xC5"},
      {"-1.5E-12", 8, "0"},
  };
  for (const auto& c : cases) {
    a->end = n(c.value);
    char label[64], value[40];
    uint16_t cp = 0;
    geo_anim_row_texts(doc, kRowT1First, label, sizeof label, value, sizeof value, &cp, c.cells);
    EXPECT_STREQ(value, c.shown) << c.value << " in " << c.cells;
  }
}

// t0/t1 stay within -10..10 unless an end is a function graph.
TEST_F(GeoScreens, ParameterRangeRule) {
  animate();
  const struct {
    const char* value;
    bool allowed;
  } cases[] = {{"10", true}, {"-10", true}, {"10.1", false}, {"-10.000001", false}, {"0", true}};
  for (const auto& c : cases)
    EXPECT_EQ(geo_anim_value_allowed(doc, kRowT0First, real(c.value).data()), c.allowed) << c.value;
  EXPECT_FALSE(geo_anim_value_allowed(doc, kRowTimes, real("1").data()));
}

TEST_F(GeoScreens, ParameterOnAFunctionGraphMayLeaveTheRange) {
  auto* graph = new (std::nothrow) gfunction;
  geo_doc_add_object(doc, graph);
  animate(graph);
  for (const char* v : {"10.1", "-250", "1E6"})
    EXPECT_TRUE(geo_anim_value_allowed(doc, kRowT1First, real(v).data())) << v;
}

TEST_F(GeoScreens, DeletingByRowRemovesThatAnimationOrTrace) {
  ganimation* first = animate();
  ganimation* second = animate();
  trace(first->first_end);
  trace(second->first_end);
  EXPECT_FALSE(geo_anim_delete_row(doc, kRowTimes));
  ASSERT_TRUE(geo_anim_delete_row(doc, kRowAnimFirst));
  EXPECT_EQ(geo_anim_listed(doc, 0), second);
  EXPECT_EQ(geo_anim_listed(doc, 1), nullptr);
  ASSERT_TRUE(geo_anim_delete_row(doc, kRowTraceFirst + 1));
  EXPECT_EQ(geo_trace_listed(doc, 0)->object, first->first_end);
  EXPECT_EQ(geo_trace_listed(doc, 1), nullptr);
  EXPECT_EQ(doc->animations.changed, 1);
  ASSERT_TRUE(geo_anim_delete_row(doc, kRowTraces));
  EXPECT_EQ(geo_trace_listed(doc, 0), nullptr);
  ASSERT_TRUE(geo_anim_delete_row(doc, kRowAnimations));
  EXPECT_EQ(geo_anim_listed(doc, 0), nullptr);
  EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 34}));
}

TEST_F(GeoScreens, TableColumnsGiveStoredValuesAndErrors) {
  geo_editor->table = new (std::nothrow) GeomTableList;
  auto* c = new (std::nothrow) SimpleDataSet(3);
  c->append(n("1.5"));
  c->append(geo_num_error(3));
  auto* d = new (std::nothrow) SimpleDataSet(1);
  d->append(n("2"));
  geo_editor->table->append(c);
  geo_editor->table->append(d);
  EXPECT_EQ(geo_table_count(geo_editor->table), 2);
  EXPECT_EQ(geo_table_longest(geo_editor->table), 2);
  EXPECT_EQ(geo_table_column(geo_editor->table, 2), d);
  EXPECT_EQ(geo_table_column(geo_editor->table, 3), nullptr);
  const CalcValue e = geo_table_value(c, 1);
  EXPECT_TRUE(val_is_error(e.b));
  EXPECT_EQ(e.b[1], 3);
  EXPECT_FALSE(val_is_error(geo_table_value(c, 0).b));
  geo_table_remove(geo_editor->table, c);
  EXPECT_EQ(geo_table_count(geo_editor->table), 1);
  geo_table_empty();
  EXPECT_EQ(geo_editor->table, nullptr);
}

// A document with a point and a background picture too large for what the
// heap has left: the reload saves it, releases the heap and reads the
// picture on the second attempt into a workspace built from "@GEOM".
TEST_F(GeoScreens, BackgroundLoadsOnTheRetryAfterTheHeapIsReleased) {
  std::filesystem::path docs, root;
  make_temp_storage("geobg", &docs, &root);
  std::vector<uint8_t> image(384 * 192 * 2);
  for (size_t i = 0; i < image.size(); i += 2) image[i] = static_cast<uint8_t>(i / 768);
  auto path = fls_path_from_text("\\\\fls0\\BG.g3p");
  ASSERT_EQ(pict_write_image_file(path.data(), 384, 192, 16, 1, 1, image.data()), 0);

  geo_doc_add_point_at(doc, {n("1"), n("2")});
  const char text[] = "\\\\fls0\\BG.g3p";
  std::vector<uint16_t> units(text, text + sizeof text);
  geo_doc_set_background_path(doc, units.data());

  // Ballast until the picture's buffer no longer fits.
  const uint32_t generation = host_heap_generation();
  const uint32_t block = 16384;
  while (host_heap_alloc(block)) {
  }
  for (int i = 0; i < 4; ++i) host_heap_alloc(1024);
  ASSERT_LT(kHeapBudget - host_heap_total(), kPictScreenBytes);

  EXPECT_EQ(geo_background_reload(0), 1);
  EXPECT_GT(host_heap_generation(), generation);
  ASSERT_NE(geo_editor, nullptr);
  ASSERT_NE(geo_document, nullptr);
  EXPECT_EQ(geo_editor->document, geo_document);
  EXPECT_EQ(geo_doc_roundtrip::live_objects(), 1);
  EXPECT_STREQ(geo_document->background_path, "\\\\fls0\\BG.g3p");
  const SimpleGeometryView* view = geo_editor->holder->view;
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->backdrop_data, nullptr);
  EXPECT_EQ(view->backdrop_data, geo_background_buffer());
  EXPECT_EQ(view->picture_width, 384);
  EXPECT_EQ(view->picture_height, 192);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), view->backdrop_data)) << "the picture's pixels as stored";
  std::filesystem::remove_all(docs);
}

// Neither an empty path, a missing file nor a path that leaves the storage
// memory loads anything, and none of them says so.
TEST_F(GeoScreens, BackgroundWithoutAFileLoadsNothing) {
  std::filesystem::path docs, root;
  make_temp_storage("geobg", &docs, &root);
  g_kern_colour_request = 0;
  EXPECT_EQ(geo_background_reload(1), 0);
  EXPECT_EQ(g_kern_colour_request, 0) << "no path: nothing done";
  for (const char* text : {"\\\\fls0\\none.g3p", "\\\\fls0\\..\\..\\outside.g3p", "/etc/passwd"}) {
    std::vector<uint16_t> units(text, text + std::strlen(text) + 1);
    geo_doc_set_background_path(geo_document, units.data());
    g_kern_colour_request = 0;
    EXPECT_EQ(geo_background_reload(1), 0) << text;
    // No picture is shown: the next key wait repaints in eight colours.
    EXPECT_EQ(g_kern_colour_request, 0x8000) << text;
  }
  std::filesystem::remove_all(docs);
}

// Every screen that takes over the work area asks the next key wait for a
// repaint in eight colours.
TEST_F(GeoScreens, ScreenEntryAsksForARepaint) {
  g_kern_colour_request = 0;
  GeoScreenFrame frame(0, nullptr);
  EXPECT_EQ(g_kern_colour_request, 0x8000);
}

// Store Picture gives the screen the colour mode it found back however the
// command ends: a full-colour screen at once, an eight-colour one through
// the next key wait.
TEST_F(GeoScreens, StorePictureGivesTheColourModeBack) {
  std::filesystem::path docs, root;
  make_temp_storage("geopict", &docs, &root);
  const struct {
    uint8_t full;      // the screen's mode when the command starts
    uint16_t pending;  // a repaint request waiting for the next key wait
    std::vector<uint16_t> keys;
    uint8_t full_after;
    uint16_t request_after;
  } cases[] = {
      {1, 0, {KEY_DOWN, KEY_EXE, KEY_EXIT}, 1, 0},  // the browser left
      {1, 0, {KEY_EXIT}, 1, 0},                     // no target chosen
      // The browser's icons switch to full colour: eight colours again at
      // the next key wait.
      {0, 0, {KEY_DOWN, KEY_EXE, KEY_EXIT}, 1, 0x8000},
      // Switched to eight colours by the popup's key wait: full colour at once.
      {1, 0x8000, {KEY_EXIT}, 1, 0},
  };
  for (const auto& c : cases) {
    key_flush();
    for (uint16_t k : c.keys) key_push_code(k, 2);
    g_kern_full_colour = c.full;
    g_kern_colour_request = c.pending;
    EXPECT_EQ(geo_store_picture(), 1);
    EXPECT_EQ(g_kern_full_colour, c.full_after) << c.keys.size() << " keys from " << int{c.full};
    EXPECT_EQ(g_kern_colour_request, c.request_after) << c.keys.size() << " keys from " << int{c.full};
  }
  key_flush();
  std::filesystem::remove_all(docs);
}

}  // namespace
