// Texts, expressions, measurements and angle marks in-process: number
// formats, the label box, pins, limited appends, and the angle mark's
// square, label distance under zoom, and undo of its side and drag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/attached_angle.h"
#include "firmware/geometry/ui/annotations/gannotation.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

// Checks annotations against a view set up directly, without opening a document. Most expectations
// are in pixels: objects are created in world coordinates, drawn, and then their anchors or the
// video memory are compared with positions worked out from the view. Drawing is part of the state,
// because it places labels and moves pinned anchors, so it has to come before positions are read.
// The angle mark tests build on the same view and add two crossing lines with a mark and a label
// that refer to each other.
BcdWork n(const char* text) { return geo_test_number(text); }
GeoPoint pt(const char* x, const char* y) { return {n(x), n(y)}; }

class GeoAnnotations : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    show(world);
  }
  // Starts the view afresh and sets its pixel window before fitting the rectangle, since the scale
  // follows from both. Tests call it again to zoom.
  void show(const NumRect& r) {
    geo_draw_context_init(&view, r);
    geo_draw_context_set_window(&view, 0, 0, 383, 191);
    geo_view_show_rect(&view, r);
  }
  // Chosen so that a pixel is 0.04 wide and high: 15.32 / 383 across and 7.64 / 191 down. The
  // distances in the angle mark tests depend on this scale.
  const NumRect world = {n("-7.64"), n("7.68"), n("3.84"), n("-3.8"), 1};
  GeoDrawContext view;
};

// A format is a pair of kind and digits, and a new annotation starts with kind 1 and 2 digits,
// packed here as 102. After clearing, the plain query reports none for both, while the query with
// true resolves this to the usable pair 0, 0.
TEST_F(GeoAnnotations, NumberFormatsAreStoredClearedOrRefused) {
  gannotation a(pt("0", "0"));
  int32_t k = 0, d = 0;
  a.get_number_format(&k, &d, false);
  EXPECT_EQ(k * 100 + d, 102);
  a.clear_number_format();
  a.get_number_format(&k, &d, false);
  EXPECT_EQ(k, kGeoFormatNone);
  EXPECT_EQ(d, kGeoFormatNone);
  a.get_number_format(&k, &d, true);
  EXPECT_EQ(k * 100 + d, 0);
  struct Case {
    int32_t kind, digits;
    bool accepted;
    int32_t want_kind, want_digits;  // after the call, from (2, 5)
  };
  for (const Case& c : {Case{0, 1, true, 0, 1}, Case{2, 9, true, 2, 9}, Case{3, 7, true, -999, -999},
                        Case{-999, -999, true, -999, -999}, Case{2, -1, false, 2, 5}, Case{4, 0, false, 2, 5},
                        Case{-999, 0, false, 2, 5}, Case{1, 16, false, 2, 5}}) {
    // Each case starts from (2, 5), so a refused call can be recognised by the pair staying as it
    // was. Kind 3 is accepted but stores no format, and none is accepted only when both values say
    // so.
    ASSERT_TRUE(a.set_number_format(2, 5));
    EXPECT_EQ(a.set_number_format(c.kind, c.digits), c.accepted) << c.kind << "," << c.digits;
    a.get_number_format(&k, &d, false);
    EXPECT_EQ(k, c.want_kind) << c.kind << "," << c.digits;
    EXPECT_EQ(d, c.want_digits) << c.kind << "," << c.digits;
  }
}

// The box is fixed relative to the anchor pixel: from 1 to the right up to the text width less 3,
// and from 17 above to 1 below. Changing the label's drawing offsets means changing these numbers
// too.
TEST_F(GeoAnnotations, LabelBoxSpansTheDrawnText) {
  gannotation a(pt("1", "1"));
  a.set_text("HELLO");
  a.draw(view, 0);
  const GeoPixel at = geo_view_to_pixel(view, a.point());
  const int32_t w = geo_label_width("HELLO");
  const CPRect box = geo_view_rect_to_pixels(view, a.label_box());
  EXPECT_EQ(box.left, at.x + 1);
  EXPECT_EQ(box.right, at.x + w - 3);
  EXPECT_EQ(box.top, at.y - 17);
  EXPECT_EQ(box.bottom, at.y + 1);
  // A rectangle made from one point twice has no extent, so the hits depend on the box alone. The
  // first point lies 3 pixels into the text, and the second 8 pixels past the right edge of the
  // box.
  const GeoPoint inside = geo_view_from_pixel(view, {at.x + 3, at.y - 5});
  EXPECT_EQ(a.hit_test(geo_rect_from_points(inside, inside)), &a);
  const GeoPoint outside = geo_view_from_pixel(view, {at.x + w + 5, at.y - 5});
  EXPECT_EQ(a.hit_test(geo_rect_from_points(outside, outside)), nullptr);
}

// Pinning ties the text to a pixel of the screen. Such a text must not influence the fitted view,
// so it reports no bounding rectangle until it is unpinned.
TEST_F(GeoAnnotations, PinnedTextKeepsItsPixelAndLeavesTheFit) {
  gannotation a(pt("1", "1"));
  NumRect r;
  EXPECT_TRUE(a.bounding_rect(&r, view));
  const GeoPixel before = geo_view_to_pixel(view, a.point());
  a.set_pinned(view, true);
  EXPECT_FALSE(a.bounding_rect(&r, view));
  show({n("-2"), n("2"), n("1"), n("-1"), 1});
  // The pinned text finds its new world position when it is drawn, so the anchor is read only
  // after this call.
  a.draw(view, 0);
  const GeoPixel after = geo_view_to_pixel(view, a.point());
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_FALSE(geo_test_same(a.point().x, n("1")));  // the world anchor followed the view
  a.set_pinned(view, false);
  EXPECT_TRUE(a.bounding_rect(&r, view));
}

// A text holds at most 31 bytes, and a null pointer stores an empty text.
TEST_F(GeoAnnotations, TextsAreCutAtWholeCharacters) {
  gannotation a(pt("0", "0"));
  const std::string forty(40, 'A');
  a.set_text(forty.c_str());
  EXPECT_EQ(std::strlen(a.text()), 31u);
  // The 31st byte is the first half of a two-byte character, so cutting there would leave half a
  // character; the whole character goes and 30 bytes remain. The literal is split because C would
  // otherwise be read as part of the hex escape.
  const std::string split = std::string(30, 'B') +
                            "\xE5"
                            "C";
  a.set_text(split.c_str());
  EXPECT_EQ(std::string(a.text()), std::string(30, 'B'));
  a.set_text(nullptr);
  EXPECT_EQ(a.text()[0], 0);
}

TEST_F(GeoAnnotations, ExpressionEntryTagsStandLeftOfTheLabel) {
  gexpression e(pt("0", "0"));
  e.set_name("12");
  e.set_text("EXPR=");
  // Whitens the work area, draws in the given mode and counts inked pixels from the anchor
  // leftwards over the width of the tag. Clearing on each call keeps the ink of one mode out of
  // the count for the next.
  auto ink_left = [&](uint16_t mode) {
    for (int y = 0; y < kWorkHeight; ++y)
      for (int x = 0; x < 384; ++x) video_write(x, y + kWorkTop, kWhite);
    view.mode = mode;
    e.draw(view, 0);
    const GeoPixel at = geo_view_to_pixel(view, e.point());
    int n = 0;
    for (int y = at.y - 13; y <= at.y; ++y)
      for (int x = at.x - geo_label_width("@12"); x <= at.x; ++x) n += video_read(x, y + kWorkTop) != kWhite;
    return n;
  };
  EXPECT_EQ(ink_left(1), 0);
  EXPECT_GT(ink_left(kGeoViewExprEntry), 0);
}

// The limit is in bytes, and the ellipsis is a two-byte character that has to fit within it.
// Adding CDE to AB with a limit of 4 therefore leaves only AB before the ellipsis. If the cut
// would split a character it moves back by one, so the result may be a byte shorter than the
// limit.
TEST(GeoTextAppendLimited, AppendsOrEndsWithTheEllipsis) {
  struct Case {
    const char* start;
    const char* add;
    size_t max;
    bool whole;
    const char* want;
  };
  for (const Case& c : {Case{"AB", "CD", 4, true, "ABCD"}, Case{"AB", "CDE", 4, false, "AB\xE6\x91"},
                        Case{"", "ABCDEFGH", 6, false, "ABCD\xE6\x91"},
                        // byte max - 2 would be the second byte of a character
                        Case{"A", "\xE6\xACXYZ", 4, false, "A\xE6\x91"}, Case{"", "", 3, true, ""}}) {
    char buffer[16] = {};
    std::strcpy(buffer, c.start);
    EXPECT_EQ(text_append_limited(buffer, c.add, c.max), c.whole) << c.add;
    EXPECT_EQ(std::string(buffer), std::string(c.want)) << c.add;
    EXPECT_LE(std::strlen(buffer), c.max);
  }
}

// Two lines, as a selection of two lines answers them.
class TwoLines : public GeometrySelection {
 public:
  // The two objects are members of the base class, so they are assigned in the body and cannot be
  // set in an initialiser list.
  TwoLines(gobject* a, gobject* b) {
    object_a = a;
    object_b = b;
  }
  int32_t menu_code() const override { return 16; }
  gobject* entity(int32_t i) const override { return i == 0 ? object_a : i == 1 ? object_b : nullptr; }
};

class GeoAngleMarks : public GeoAnnotations {
 protected:
  void SetUp() override {
    // The base fixture has to run first, as it creates the memory and the view the marks are drawn
    // in.
    GeoAnnotations::SetUp();
    x_axis = new (std::nothrow) gline(GeoLine{n("0"), n("1"), n("0")});
    y_axis = new (std::nothrow) gline(GeoLine{n("-1"), n("0"), n("0")});
    pair = new (std::nothrow) TwoLines(x_axis, y_axis);
    mark = new (std::nothrow) gmeasurement(pt("0", "0"), pair, kGeoAttachAngleMark);
    label = new (std::nothrow) gmeasurement(pt("0", "0"), pair, kGeoAttachAngleLabel);
    // The two are linked both ways: the mark takes its text from the label, and the label finds
    // the mark it belongs to.
    geo_angle_mark_of(mark)->partner_a = label;
    label->attachment()->partner_b = mark;
  }
  // The measurements go before the lines because their shared selection points to those lines. The
  // selection is not deleted here, as the measurements hold the references to it and free it.
  void TearDown() override {
    delete label;
    delete mark;
    delete x_axis;
    delete y_axis;
  }
  AttachedAngleLabel* text() { return static_cast<AttachedAngleLabel*>(label->attachment()); }
  // The label's distance from the vertex in pixels of the view.
  double pixels_out() {
    // The label's point is placed by drawing, so without this call the distance would be that of
    // the previous view. Callers also rely on it to have a current point to drag from.
    label->draw(view, 0);
    const GeoPixel v = geo_view_to_pixel(view, pt("0", "0"));
    const GeoPixel p = geo_view_to_pixel(view, label->point());
    return std::hypot(p.x - v.x, p.y - v.y);
  }
  gline* x_axis = nullptr;
  gline* y_axis = nullptr;
  TwoLines* pair = nullptr;
  gmeasurement* mark = nullptr;
  gmeasurement* label = nullptr;
};

TEST_F(GeoAngleMarks, RightAngleDrawsTheSquareAndItsRays) {
  geo_angle_mark_of(mark)->angle_side = 2;  // the quarter of +x and +y
  for (int y = 0; y < kWorkHeight; ++y)
    for (int x = 0; x < 384; ++x) video_write(x, y + kWorkTop, kWhite);
  mark->draw(view, 0);
  const GeoPixel v = geo_view_to_pixel(view, pt("0", "0"));
  auto ink = [&](int dx, int dy) { return video_read(v.x + dx, v.y + dy + kWorkTop) != kWhite; };
  EXPECT_TRUE(ink(18, -9));  // the square's side at 0.75 x 24 pixels
  EXPECT_TRUE(ink(9, -18));
  EXPECT_FALSE(ink(12, -12));  // no arc through the middle
  EXPECT_TRUE(ink(28, 0));     // the rays reach 1.2 x 24 pixels
  EXPECT_FALSE(ink(31, 0));
}

TEST_F(GeoAngleMarks, ParallelLinesDrawNothing) {
  // Declared before the measurement so that it is destroyed after it, since the selection inside
  // refers to this line. Parallel lines have no vertex, so no geometry is produced.
  gline parallel(GeoLine{n("0"), n("1"), n("-1")});
  // The measurement holds the only reference and frees the selection.
  TwoLines* both = new (std::nothrow) TwoLines(x_axis, &parallel);
  AngleMarkGeometry g;
  gmeasurement m(pt("0", "0"), both, kGeoAttachAngleMark);
  EXPECT_FALSE(angle_mark_geometry(m, 0, &view, &g));
}

// Each side number has to lead to a point on its bisector that leads back to the same number;
// dragging a mark to another quarter needs this to be consistent. Here the geometry is computed
// without a view.
TEST_F(GeoAngleMarks, FourSidesAreFourAnglesFoundAgainAtTheirPoints) {
  for (uint32_t side = 0; side < 4; ++side) {
    AngleMarkGeometry g;
    ASSERT_TRUE(angle_mark_geometry(*mark, side, nullptr, &g));
    EXPECT_EQ(angle_side_at(*mark, g.bisector_rim), side);
    // The value depends on the angle unit, so a right angle is accepted in degrees or in radians.
    EXPECT_TRUE(geo_num_is_zero(geo_num_sub(angle_value(g), n("90"))) ||
                geo_num_is_zero(geo_num_sub(angle_value(g), n("1.5707963267949"))));
  }
}

TEST_F(GeoAngleMarks, DraggedLabelKeepsItsPixelDistanceWhenZoomed) {
  geo_angle_mark_of(mark)->angle_side = 2;
  EXPECT_NEAR(pixels_out(), 48, 1);
  // The target is 1.697 x 1.414 = 2.4 units from the vertex, and 2.4 / 0.04 gives 60 pixels. The
  // distance is stored in pixels, so it stays 60 when the zoom halves the units per pixel.
  ASSERT_TRUE(label->drag(label->point(), pt("1.69705627484771", "1.69705627484771")));
  EXPECT_TRUE(geo_num_is_zero(geo_num_sub(text()->distance, n("60"))));
  EXPECT_NEAR(pixels_out(), 60, 1);
  const GeoPixel v = geo_view_to_pixel(view, pt("0", "0"));
  const GeoPixel before = geo_view_to_pixel(view, label->point());
  // Zoom 2, the vertex keeping its pixel.
  show({n("-3.82"), n("3.84"), n("1.92"), n("-1.9"), 1});
  // Fitting the new rectangle alone could move the vertex to another pixel. Anchoring it where it
  // was lets the label's pixel be compared directly.
  geo_view_anchor_px(&view, v.x, v.y, pt("0", "0"));
  EXPECT_NEAR(pixels_out(), 60, 1);
  const GeoPixel after = geo_view_to_pixel(view, label->point());
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
}

// A mark answers with the text of its label partner, but only if the partner really is a label.
// With itself or a line in that place it must use its own text, for reading as well as for
// setting.
TEST_F(GeoAngleMarks, PartnersOfTheWrongKindLendNoText) {
  label->set_text("L");
  EXPECT_EQ(std::string(mark->text()), "L");
  // A mark whose label is itself, or another mark, answers with its own.
  AttachedAngleSymbol* symbol = geo_angle_mark_of(mark);
  // The qualified call bypasses the partner and writes the mark's own text, which is what the
  // fallback has to return.
  mark->gannotation::set_text("M");
  for (gobject* wrong : {static_cast<gobject*>(mark), static_cast<gobject*>(x_axis)}) {
    symbol->partner_a = wrong;
    EXPECT_EQ(std::string(mark->text()), "M");
    mark->set_text("N");
    EXPECT_EQ(std::string(mark->gannotation::text()), "N");
    mark->gannotation::set_text("M");
  }
}

TEST_F(GeoAngleMarks, UndoRestoresTheSideAndTheDrag) {
  AttachedAngleSymbol* symbol = geo_angle_mark_of(mark);
  symbol->angle_side = 2;
  // Places the label before its state is saved, so the drag below starts from a real position.
  label->draw(view, 0);
  mark->save_for_undo();
  label->save_for_undo();
  ASSERT_TRUE(mark->drag(pt("1", "1"), pt("1", "-1")));  // into the quarter of +x and -y
  EXPECT_EQ(symbol->angle_side, 0u);
  // Moves the label to the opposite side of the vertex, about 71 pixels out, so both its turn and
  // its distance differ from the saved state.
  ASSERT_TRUE(label->drag(label->point(), pt("-2", "2")));
  EXPECT_FALSE(geo_num_is_zero(text()->turn));
  // Mark and label each keep their own saved state, so both have to be swapped for the side, the
  // turn and the 48 pixels to come back together.
  mark->swap_saved_state();
  label->swap_saved_state();
  EXPECT_EQ(symbol->angle_side, 2u);
  EXPECT_TRUE(geo_num_is_zero(text()->turn));
  EXPECT_TRUE(geo_num_is_zero(geo_num_sub(text()->distance, n("48"))));
}

}  // namespace
