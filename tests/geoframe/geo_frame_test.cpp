// The Geometry screen frame in-process: the view window's aspect, refusal
// and resize, the stored window record, the bottom bar and its icons, the
// status line (escaped under a code-page language), unit suffixes and the
// screen restore's order.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/frame/geo_mode_icons.h"
#include "firmware/geometry/ui/frame/geo_status_line.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/menus/geo_menus.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "firmware/geometry/ui/view/geo_table_list.h"
#include "firmware/geometry/ui/view/view_window.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "tests/geometry/geo_test_numbers.h"
#include "tests/geometry/geo_test_select.h"
#include "tests/geoworkspace/geo_workspace_fixture.h"

namespace {
BcdWork n(const char* text) { return geo_test_number(text); }
// The tolerance is absolute, 1E-9, whatever the size of the values. It suits window edges, but two
// different lengths near 1E-10 would count as equal, so the scaling test compares quotients
// instead.
bool near(const BcdWork& a, const BcdWork& b) { return geo_num_less(geo_num_abs(geo_num_sub(a, b)), n("0.000000001")); }

// Codes of the message boxes raised so far, in order. It is global because the hook is a plain
// function without a context. It only grows, so a test that counts boxes clears it first.
std::vector<uint16_t> g_boxes;
void watch_box(uint16_t code, const GeoMsgLine*, int32_t) { g_boxes.push_back(code); }

// The host sink that also notes, at each whole-screen repaint, whether the
// bar's top line was on the screen.
class RestoreSink : public GeoWorkspaceSink {
 public:
  // The pixel is sampled before the message goes on to the base sink, so the note shows the screen
  // as the host finds it. Column 200, row 164 lies on the bar's top line, one row above the arrows
  // at row 165.
  intptr_t on_message(uint32_t code, uintptr_t w, intptr_t l) override {
    if (code == HM_REPAINT) bar_at_repaint.push_back(video_read(200, kWorkTop + 164) != kWhite);
    return GeoWorkspaceSink::on_message(code, w, l);
  }
  // One entry for each repaint message, so the size gives the number of repaints and the value
  // tells whether the bar came first.
  std::vector<bool> bar_at_repaint;
};

class GeoFrame : public GeoWorkspaceFixture {
 protected:
  // The base fixture comes first, since the document opened here stands on it. The watch is set
  // after the document is open, and clearing the list drops codes left by an earlier test. Tests
  // start with the bar hidden and turn it on themselves.
  void SetUp() override {
    GeoWorkspaceFixture::SetUp();
    geo_selection_install();
    open("T");
    g_boxes.clear();
    geo_box_watch = watch_box;
    geo_bar_shown = 0;
  }
  // The hook, the bar flag and the language are globals that outlive the fixture. They go back to
  // their resting values here, so a test that fails halfway does not change the next one.
  void TearDown() override {
    geo_box_watch = nullptr;
    geo_bar_shown = 0;
    msg_set_language(0);
    GeoWorkspaceFixture::TearDown();
  }
  static view_window* holder() { return geo_editor->holder; }
  static SimpleGeometryView* graph() { return holder()->view; }
  // The edges go in the order left, right, top, bottom. A nonzero show asks for a message box when
  // the window is refused; with 0 the refusal is silent.
  static void set_window(const char* l, const char* r, const char* t, const char* b, int32_t show) {
    view_window_set(holder(), NumRect{n(l), n(r), n(t), n(b), 1}, show);
  }
  // The end points must exist before the segment that refers to them. The segment is then entered
  // twice, in the document and in its display list, as are the other figures these tests build by
  // hand.
  static gobject* segment(const char* x1, const char* y1, const char* x2, const char* y2) {
    GeometryDocument* d = geo_document;
    gobject* p = geo_doc_add_point_at(d, {n(x1), n(y1)});
    gobject* q = geo_doc_add_point_at(d, {n(x2), n(y2)});
    gobject* s = new (std::nothrow) gsegment(p, q);
    geo_doc_add_object(d, s);
    d->store.display_list.append(s);
    return s;
  }
  static GeometrySelection* select(std::vector<gobject*> objects) { return geo_test_select(geo_document, objects); }
  static std::string title() {
    uint32_t words[3] = {};
    return disp_status_title(1, nullptr, words);
  }
  static uint32_t status_word() { return disp_status_state(2, 0, nullptr, nullptr); }
  // Whether the drawing above the bar and right of its mode icon shows
  // anything.
  static bool drawing_inked() {
    // The scan stops above row 150, where the mode icon starts, and begins at column 49, where the
    // bar's left arrow starts. Ink from the bar itself therefore cannot pass for a drawn figure.
    for (int32_t y = 0; y < 149; ++y)
      for (int32_t x = 49; x < 384; ++x)
        if (video_read(x, kWorkTop + y) != kWhite) return true;
    return false;
  }
  // Whether the work area at (x, y) shows the 4-bit picture.
  static bool shows(const uint8_t* data, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Two pixels share a byte and an odd width rounds up to a whole one: a row 5 pixels wide takes
    // 3 bytes. The left pixel of a pair is in the high four bits.
    const int32_t stride = (width + 1) / 2;
    for (int32_t r = 0; r < height; ++r)
      for (int32_t c = 0; c < width; ++c) {
        const uint8_t byte = data[r * stride + c / 2];
        const int index = c % 2 ? byte & 15 : byte >> 4;
        if (video_read(x + c, kWorkTop + y + r) != palette_colour(index)) return false;
      }
    return true;
  }
};

TEST_F(GeoFrame, NewWindowKeepsOneUnitEquallyLongOnBothAxes) {
  // The default window is 15.32 wide over 383 pixel steps and 7.64 high over 191, which makes 0.04
  // per step on both axes.
  EXPECT_TRUE(near(graph()->x_min, n("-7.64")));
  EXPECT_TRUE(near(graph()->x_max, n("7.68")));
  EXPECT_TRUE(near(graph()->y_min, n("-3.8")));
  EXPECT_TRUE(near(graph()->y_max, n("3.84")));
  set_window("0", "10", "1", "0", 1);
  // The width asked for is kept and the height follows from it: 10 * 191 / 383 is about 4.987, not
  // the 1 that was passed in.
  const BcdWork height = geo_num_div(geo_num_mul(n("10"), n("191")), n("383"));
  EXPECT_TRUE(near(graph()->x_min, n("0")));
  EXPECT_TRUE(near(graph()->x_max, n("10")));
  EXPECT_TRUE(near(geo_num_sub(graph()->y_max, graph()->y_min), height));
  // The sum of the edges is twice the centre. The centre stays at 0.5, so the range grows evenly
  // to about -1.99..2.99.
  EXPECT_TRUE(near(geo_num_add(graph()->y_max, graph()->y_min), n("1")));
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(GeoFrame, RefusedWindowLeavesTheOldOneAndShowsTheCodeOnlyWhenAsked) {
  set_window("0", "10", "1", "0", 1);
  // The bottom edge is read back after the accepted window, because the aspect has moved it away
  // from the 0 passed in.
  const BcdWork y_min = graph()->y_min;
  // In turn: no width, left and right swapped, a right edge too far out, and a centre of 1E-10
  // beside a width of 1.
  struct Case {
    const char *l, *r, *t, *b;
  } cases[] = {{"1", "1", "1", "0"}, {"5", "1", "1", "0"}, {"0", "3000000", "1", "0"}, {"1", "2", "2E-10", "0"}};
  for (int show : {0, 1})
    for (const Case& c : cases) {
      g_boxes.clear();
      set_window(c.l, c.r, c.t, c.b, show);
      EXPECT_TRUE(near(graph()->x_min, n("0"))) << c.l << " " << c.r << " " << show;
      EXPECT_TRUE(near(graph()->x_max, n("10"))) << c.l << " " << c.r;
      EXPECT_TRUE(near(graph()->y_min, y_min)) << c.l << " " << c.r;
      // Comparing the whole list proves exactly one box with code 28 when asked, and none at all
      // otherwise.
      EXPECT_EQ(g_boxes, show ? std::vector<uint16_t>{28} : std::vector<uint16_t>{}) << c.l << " " << c.r;
    }
}

TEST_F(GeoFrame, WindowRecordZeroesATinyCentreAndMarksWhatIsNotANumber) {
  BcdReal record[3];
  // The centre is 5E-12 for a width of 1, below the limit of 1E-10, so the third entry of the
  // record must be zero in each of its bytes and the record must still pass the check.
  geo_view_window_record(NumRect{n("1"), n("2"), n("1E-11"), n("0"), 1}, record);
  for (uint8_t b : record[2].bytes) EXPECT_EQ(b, 0);
  EXPECT_EQ(geo_check_window(record), 0);
  // An infinite right edge lands in the second entry as an error value. The check then answers 28,
  // the same code a refused window shows.
  geo_view_window_record(NumRect{n("1"), geo_num_plus_inf(), n("1"), n("0"), 1}, record);
  EXPECT_TRUE(num_is_error_value(&record[1]));
  EXPECT_EQ(geo_check_window(record), 28);
  geo_view_window_record(NumRect{n("1"), n("2"), geo_num_undefined(), n("0"), 1}, record);
  EXPECT_EQ(geo_check_window(record), 28);
}

TEST_F(GeoFrame, WindowRecordCentreIsZeroBelowATenBillionthOfTheWidth) {
  // The limit goes with the width. A centre of 1E-9 is kept in a window 0.002 wide, where the
  // limit is 2E-13, while about -5E-11 is dropped in one 200000 wide, where it is 2E-5.
  struct Case {
    const char *l, *r, *t, *b;
    bool zero;
  } cases[] = {
      // The window symmetric about y = 0 that the aspect gives +-1E6: its
      // centre -5E-9 is round-off, and the window can be shown again.
      {"-1000000", "1000000", "4.98694516971279E5", "-4.9869451697128E5", true},
      {"-100000", "100000", "4.98694516971E4", "-4.98694516972E4", true},
      {"0.001", "0.003", "2E-9", "0", false},
      {"-1", "1", "3E-9", "1E-9", false},
  };
  for (const Case& c : cases) {
    BcdReal record[3];
    geo_view_window_record(NumRect{n(c.l), n(c.r), n(c.t), n(c.b), 1}, record);
    bool zero = true;
    for (uint8_t b : record[2].bytes) zero = zero && b == 0;
    EXPECT_EQ(zero, c.zero) << c.l << " " << c.t;
    EXPECT_EQ(geo_check_window(record), 0) << c.l << " " << c.t;
    g_boxes.clear();
    // The same edges also go through the real setter, so a record that passes the check is shown
    // to belong to a window that can be set without a box.
    set_window(c.l, c.r, c.t, c.b, 1);
    EXPECT_TRUE(near(graph()->x_min, n(c.l))) << c.l;
    EXPECT_TRUE(g_boxes.empty()) << c.l;
  }
}

// A first length on a figure of the default window (or of one 2E6 wide):
// the figure and the window scale together when the scaled window can be
// shown; otherwise the value is refused once with the window's code and
// nothing changes. However small, a length or ratio other than 0 is
// never taken unscaled.
struct FirstLengthCase {
  // Picks the figure to build: a circle of radius 2, a segment of length 1, or a vector along that
  // same segment.
  const char* figure;
  int32_t kind;
  const char* text;
  // The value typed divided by the figure's present size: radius 250000 on the circle of radius 2
  // gives 125000, and components 3,4 on the vector of length 1 give 5.
  const char* factor;  // null: refused
  bool wide = false;   // the window -1E6..1E6 instead of the default one
};

// The test library finds this by its name and signature and uses it to describe a parameter;
// without it a failing case would be listed as raw bytes.
void PrintTo(const FirstLengthCase& c, std::ostream* os) { *os << c.figure << " " << c.text; }

class GeoFrameFirstLength : public GeoFrame, public ::testing::WithParamInterface<FirstLengthCase> {};

TEST_P(GeoFrameFirstLength, FigureAndWindowScaleOnlyWhenTheViewCanFollow) {
  const FirstLengthCase& c = GetParam();
  GeometryDocument* d = geo_document;
  // This has to come before the edges are saved below. The aspect changes the height asked for, so
  // the test compares with what the view holds and not with these numbers.
  if (c.wide) set_window("-1000000", "1000000", "500000", "-500000", 1);
  // A point apart from the measured figure. Its coordinates show whether the whole drawing was
  // scaled and not just the selected object.
  gobject* watched = geo_doc_add_point_at(d, {n("1"), n("1")});
  gobject* figure = nullptr;
  const std::string name = c.figure;
  if (name == "circle") {
    figure = new (std::nothrow) gbasic_circle({{n("0"), n("0")}, n("2")});
    geo_doc_add_object(d, figure);
    d->store.display_list.append(figure);
  } else {
    figure = segment("1", "1", "2", "1");
    if (name == "vector") {
      gsegment* s = static_cast<gsegment*>(figure);
      // The vector takes over the segment's two end points, so it runs from (1,1) to (2,1) and has
      // length 1.
      figure = new (std::nothrow) gvector(s->start, s->end);
      geo_doc_add_object(d, figure);
      d->store.display_list.append(figure);
    }
  }
  GeometrySelection* sel = select({figure});
  ASSERT_NE(sel, nullptr);
  sel->set_kind(c.kind);
  // Saved before the measurement is stored, since an accepted value changes the view these edges
  // are read from.
  const NumRect before{graph()->x_min, graph()->x_max, graph()->y_max, graph()->y_min, 1};
  g_boxes.clear();
  // Typed as the calculator spells it: the exponent token and its minus.
  std::string typed = c.text;
  for (char& ch : typed) {
    if (ch == 'E') ch = '\x0F';
    if (ch == '-') ch = static_cast<char>(0x99);
  }
  const int32_t result = sel->store_measurement(d, typed.c_str());
  // A refused case uses the factor 1, so the same scaling checks below then prove that the point
  // and the window stayed as they were.
  const BcdWork k = c.factor ? n(c.factor) : n("1");
  // Dividing by the expected value makes the check relative, which holds for tiny results too. The
  // expected value must not be 0.
  const auto scaled = [&](const BcdWork& v, const BcdWork& want) {
    // The plain quotient: a scaled value may lie under 1E-10.
    return geo_num_is_zero(geo_num_sub(geo_num_div_plain(v, geo_num_mul(want, k)), n("1")));
  };
  EXPECT_EQ(result, c.factor ? kGeoStoreDone : kGeoStoreRejected) << c.text;
  EXPECT_EQ(sel->stored, c.factor ? 1 : 0) << c.text;
  EXPECT_EQ(g_boxes, c.factor ? std::vector<uint16_t>{} : std::vector<uint16_t>{28}) << c.text;
  EXPECT_EQ(d->store.scale_constraints, c.factor ? 1 : 0) << c.text;
  EXPECT_TRUE(scaled(watched->point().x, n("1")) && scaled(watched->point().y, n("1"))) << c.text;
  EXPECT_TRUE(scaled(graph()->x_min, before.left) && scaled(graph()->x_max, before.right)) << c.text;
  EXPECT_TRUE(scaled(graph()->y_min, before.bottom)) << c.text;
}

// Acceptance depends on the scaled window, not on the length alone. From the default width of
// 15.32, factor 1000 gives 15320 and is taken, while 500000 gives about 7.7 million and is
// refused. From a width of 2E6, factor 1E-10 leaves 2E-4 and is taken, but 3E-11 leaves 6E-5 and
// is refused.
INSTANTIATE_TEST_SUITE_P(LengthsRadiiComponents, GeoFrameFirstLength,
                         ::testing::Values(FirstLengthCase{"segment", kKindLength, "1000000", nullptr},
                                           FirstLengthCase{"segment", kKindLength, "500000", nullptr},
                                           FirstLengthCase{"segment", kKindLength, "0.000001", nullptr},
                                           FirstLengthCase{"segment", kKindLength, "1000", "1000"},
                                           FirstLengthCase{"segment", kKindLength, "0.001", "0.001"},
                                           FirstLengthCase{"circle", kKindRadius, "999999", nullptr},
                                           FirstLengthCase{"circle", kKindRadius, "0.000001", nullptr},
                                           FirstLengthCase{"circle", kKindRadius, "250000", "125000"},
                                           FirstLengthCase{"vector", kKindEquation, "300000,400000", nullptr},
                                           FirstLengthCase{"vector", kKindEquation, "3,4", "5"},
                                           // Lengths and ratios under 1E-10.
                                           FirstLengthCase{"segment", kKindLength, "1.5E-10", nullptr},
                                           FirstLengthCase{"segment", kKindLength, "5E-11", nullptr},
                                           FirstLengthCase{"circle", kKindRadius, "1.5E-10", nullptr},
                                           FirstLengthCase{"vector", kKindEquation, "3E-12,4E-12", nullptr},
                                           FirstLengthCase{"segment", kKindLength, "1E-10", "1E-10", true},
                                           FirstLengthCase{"segment", kKindLength, "3E-11", nullptr, true},
                                           FirstLengthCase{"circle", kKindRadius, "1.5E-10", "7.5E-11", true},
                                           FirstLengthCase{"vector", kKindEquation, "6E-11,8E-11", "1E-10", true}));

TEST_F(GeoFrame, ResizedIsSetOnlyWhenTheAreaChangesSize) {
  holder()->resized = 0;
  // A value put in by hand, so that the check after the bar appears can tell whether the resize
  // rewrote the mode.
  holder()->context->mode = 16;
  // The area is already the full one, so setting it again must not raise the flag.
  view_window_set_area(holder(), kGeoFullArea);
  EXPECT_EQ(holder()->resized, 0);
  geo_view_set_bar(1);
  EXPECT_EQ(holder()->resized, 1);
  EXPECT_EQ(holder()->area.bottom, kGeoBarAreaBottom);
  EXPECT_EQ(holder()->context->window_bottom, kGeoBarAreaBottom);
  EXPECT_EQ(holder()->context->mode, 16);  // the view's mode word stays
  // One unit as long as before on both axes: the window lost height only.
  EXPECT_TRUE(near(graph()->x_min, n("-7.64")));
  // With the bar shown 163 pixel steps remain of the 191, and at 0.04 each the view is 6.52 high.
  EXPECT_TRUE(near(geo_num_sub(graph()->y_max, graph()->y_min), geo_num_mul(n("0.04"), n("163"))));
  holder()->resized = 0;
  geo_view_set_bar(1);
  EXPECT_EQ(holder()->resized, 0);
  geo_view_set_bar(0);
  EXPECT_EQ(holder()->resized, 1);
  EXPECT_EQ(holder()->area.bottom, kGeoFullArea.bottom);
}

TEST_F(GeoFrame, AxesModeOutsideItsRangeChangesNothing) {
  graph()->options = static_cast<uint16_t>(kGeoShowAxes | kGeoShowScaleLines);
  // Both display options are on beforehand, so a mode wrongly applied would show as a lost bit.
  holder()->axes_mode = 3;
  view_window_apply_axes_mode(holder());
  EXPECT_EQ(graph()->options, kGeoShowAxes | kGeoShowScaleLines);
}

TEST_F(GeoFrame, BarIsNotDrawnWhileHiddenEvenWhenAsked) {
  disp_fill_rows(0, kWhite);
  geo_draw_bottom_bar();
  // The scan starts at row 140, ten rows above the mode icon, to catch stray drawing too. The
  // assertion stops at the first inked pixel instead of reporting thousands.
  for (int y = 140; y < kWorkHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(video_read(x, kWorkTop + y), kWhite) << x << "," << y;
}

TEST_F(GeoFrame, BarIconsFollowTheToolTheSelectionAndTheFigure) {
  geo_bar_shown = 1;
  geo_draw_bottom_bar();
  EXPECT_TRUE(shows(kGeoBlankModeIcon, 0, 150, kGeoModeIconWidth, kGeoModeIconHeight));
  EXPECT_TRUE(shows(kGeoArrowLeft, 49, 165, kGeoArrowWidth, kGeoArrowHeight));
  EXPECT_TRUE(shows(kGeoArrowRight, 363, 165, kGeoArrowWidth, kGeoArrowHeight));
  // The tool's mode decides first: 16 shows the expression icon with nothing selected, while under
  // mode 2 the icon below follows the kind of the selection.
  geo_tool.mode = 16;
  geo_draw_bottom_bar();
  EXPECT_TRUE(shows(geo_mode_icon(kGeoExpressionIconCode), 0, 150, kGeoModeIconWidth, kGeoModeIconHeight));
  geo_tool.mode = 2;
  GeometrySelection* sel = select({segment("0", "0", "3", "4")});
  ASSERT_NE(sel, nullptr);
  sel->set_kind(2);
  geo_draw_bottom_bar();
  EXPECT_TRUE(shows(geo_mode_icon(2), 0, 150, kGeoModeIconWidth, kGeoModeIconHeight));
  EXPECT_TRUE(shows(kGeoStateOpen, 335, 165, kGeoStateIconSize, kGeoStateIconSize));
  EXPECT_TRUE(sink().saw("5"));  // the length in the value field
  // A null text stores the measurement without a typed value. The length of 5 is then held, which
  // turns the state icon from open to held.
  ASSERT_EQ(sel->store_measurement(geo_document, nullptr), kGeoStoreDone);
  geo_draw_bottom_bar();
  EXPECT_TRUE(shows(kGeoStateHeld, 335, 165, kGeoStateIconSize, kGeoStateIconSize));
}

TEST_F(GeoFrame, LengthsAreasAndAnglesTakeTheDocumentsUnits) {
  // Kinds 2, 6 and 27 take the length unit, kind 7 the length unit with a square sign, and kinds
  // 12 and 22 the angle unit. Kind 4, unit 0, unit 15 and a cleared show byte add nothing.
  struct Case {
    int32_t kind;
    uint32_t length;
    uint8_t angle, show;
    const char* suffix;
  } cases[] = {{2, 0, 0, 1, ""},    {7, 0, 0, 1, ""},       {2, 2, 0, 1, "cm"},    {6, 8, 0, 1, "mi"},
               {27, 5, 0, 1, "in"}, {7, 2, 0, 1, "cm\x8B"}, {12, 2, 0, 1, "\x9C"}, {22, 2, 1, 1, "rad"},
               {12, 2, 0, 0, ""},   {4, 2, 0, 1, ""},       {2, 15, 0, 1, ""}};
  for (const Case& c : cases) {
    geo_document->settings_word = c.length;
    geo_document->settings_byte1 = c.angle;
    geo_document->settings_byte2 = c.show;
    char text[kMsgTextMax + 1] = "1.5";
    geo_unit_suffix(c.kind, text);
    EXPECT_EQ(std::string(text), std::string("1.5") + c.suffix) << c.kind << " " << c.length;
  }
  // The text never grows past a message's length.
  geo_document->settings_word = 2;
  // Filled to the last character before the terminator, so there is no room for even one byte of a
  // suffix.
  char full[kMsgTextMax + 1];
  std::memset(full, '9', kMsgTextMax);
  full[kMsgTextMax] = 0;
  geo_unit_suffix(7, full);
  EXPECT_EQ(std::strlen(full), static_cast<size_t>(kMsgTextMax));
  // A unit that does not fit whole is left off, never cut ("c" of "cm").
  for (size_t room : {1u, 2u, 3u}) {
    std::memset(full, '9', kMsgTextMax - room);
    full[kMsgTextMax - room] = 0;
    geo_unit_suffix(7, full);
    EXPECT_EQ(std::string(full + kMsgTextMax - room), room == 3 ? "cm\x8B" : "") << room;
    // Puts the terminator back where the digits end, which removes the area suffix so that the
    // length suffix meets the same room.
    full[kMsgTextMax - room] = 0;
    geo_unit_suffix(2, full);
    EXPECT_EQ(std::string(full + kMsgTextMax - room), room >= 2 ? "cm" : "") << room;
  }
}

TEST_F(GeoFrame, MeasureTextOfASegmentCarriesTheLengthUnit) {
  GeometrySelection* sel = select({segment("0", "0", "3", "4")});
  ASSERT_NE(sel, nullptr);
  sel->set_kind(2);
  geo_document->settings_word = 2;
  MsgText text;
  EXPECT_EQ(geo_measure_text(&text), 0);
  EXPECT_EQ(std::string(text.text), "5cm");
  // The text still holds "5cm" from the call above, so an empty result proves that the call clears
  // it when nothing is selected.
  select({});
  geo_measure_text(&text);
  EXPECT_EQ(std::string(text.text), "");
}

TEST_F(GeoFrame, EscapesPrecedeTwoByteCharactersAndThePrintersOwnCodes) {
  // The capacity counts the terminator. In the row with capacity 5, "a" plus the four bytes of an
  // escaped pair plus the terminator would need 6, so the pair is left out. Likewise "ab" with one
  // escaped byte needs 5 and only 4 are there.
  struct Case {
    const char* text;
    size_t capacity;
    const char* escaped;
  } cases[] = {{"AB", 16, "AB"},
               {"\x87"
                "1",
                16,
                "\\\x87"
                "1"},
               {"x\x7F\x53y", 16, "x\\\x7F\\\x53y"},
               {"\xE6\x0A", 16, "\\\xE6\\\x0A"},
               {"\x9C\x0F\xCD\x88", 16, "\\\x9C\\\x0F\\\xCD\x88"},
               {"a\x7F\x53", 5, "a"},  // a two-byte character is escaped whole or not at all
               {"ab\x87", 4, "ab"}};
  for (const Case& c : cases) {
    char out[16];
    geo_status_escape(c.text, out, c.capacity);
    EXPECT_EQ(std::string(out), c.escaped) << c.text;
  }
}

TEST_F(GeoFrame, StatusLineOfASelectionIsEscapedUnderACodePageLanguage) {
  GeometryDocument* d = geo_document;
  gobject* p = geo_doc_add_point_at(d, {n("-1.5"), n("2")});
  GeometrySelection* sel = select({p});
  ASSERT_NE(sel, nullptr);
  sel->set_kind(1);
  GeoToolState tool;
  tool.mode = 2;
  geo_status_for_tool(&tool);
  const std::string english = title();
  // The negative coordinate brings the byte 0x87 into the title. Without this assertion the loop
  // further down could pass by finding nothing to check.
  ASSERT_NE(english.find('\x87'), std::string::npos) << english;
  EXPECT_EQ(english.find('\\'), std::string::npos);
  EXPECT_EQ(status_word(), 259u);
  msg_set_language(5);
  ASSERT_EQ(msg_current_code_page(), 936);
  geo_status_for_tool(&tool);
  const std::string escaped = title();
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '\x87') {
      EXPECT_TRUE(i > 0 && escaped[i - 1] == '\\') << escaped;
    }
  }
  // Exactly one backslash was added: the title has a single byte that needs escaping, and nothing
  // else may change.
  EXPECT_EQ(escaped.size(), english.size() + 1);
}

TEST_F(GeoFrame, StatusLineShowsThePromptOrIconOfTheToolAndNothingElse) {
  // The state word goes with what is shown: 259 for a prompt, 771 where an icon stands beside it,
  // and 19 for an empty line. Message 0 means that no prompt is expected.
  struct Case {
    uint16_t mode, sub_mode_b;
    int32_t message;
    uint32_t state;
  } cases[] = {{13, 43, 327, 259}, {13, 45, 327, 259}, {13, 44, 328, 259}, {12, 36, 324, 259},
               {12, 37, 0, 19},    {13, 46, 0, 19},    {2, 0, 0, 19},      {16, 0, 208, 771}};
  for (const Case& c : cases) {
    GeoToolState tool;
    tool.mode = c.mode;
    tool.sub_mode_b = c.sub_mode_b;
    // Empties the line first, so a prompt left by the previous row cannot satisfy this one.
    geo_status_title("", 0);
    geo_status_for_tool(&tool);
    MsgText prompt{};
    if (c.message) geo_msg_text(c.message, &prompt);
    EXPECT_EQ(title(), std::string(prompt.text)) << c.mode << "/" << c.sub_mode_b;
    EXPECT_EQ(status_word(), c.state) << c.mode << "/" << c.sub_mode_b;
  }
  // This relies on the row with mode 16 being the last, since it is the one that puts the
  // expression icon in the first slot.
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, kGeoExpressionStatusIcon);
}

TEST_F(GeoFrame, RestoreRepaintsTheDrawingThenTheBarThenAsksTheHost) {
  RestoreSink restore;
  host_set_sink(&restore);
  geo_bar_shown = 1;
  geo_host_repaint = 1;
  // Nonzero on purpose: the restore has to reset both drag words and the resized flag, which is
  // checked below.
  geo_editor->drag_words[0] = geo_editor->drag_words[1] = 7;
  holder()->resized = 1;
  geo_doc_add_point_at(geo_document, {n("0"), n("0")});
  disp_fill_rows(0, kWhite);
  geo_screen_restore();
  // A single true entry says two things: the host was asked once, and the bar was already on the
  // screen at that moment.
  EXPECT_EQ(restore.bar_at_repaint, std::vector<bool>{true});
  EXPECT_EQ(holder()->resized, 0);
  EXPECT_EQ(geo_editor->drag_words[0], 0);
  EXPECT_EQ(geo_editor->drag_words[1], 0);
  const GeoPixel origin = geo_view_to_pixel(*holder()->context, {n("0"), n("0")});
  EXPECT_NE(video_read(origin.x, kWorkTop + origin.y), kWhite);  // the point is drawn
  // The editor's guard keeps the bar from being drawn over itself.
  geo_host_repaint = 0;
  disp_fill_rows(0, kWhite);
  geo_editor->bottom_bar_guard = 1;
  geo_screen_restore();
  EXPECT_EQ(video_read(200, kWorkTop + 164), kWhite);
  EXPECT_EQ(geo_editor->bottom_bar_guard, 1);
  geo_editor->bottom_bar_guard = 0;
  // The second restore ran with the host repaint flag off, so the count is still the one from the
  // first.
  EXPECT_EQ(restore.bar_at_repaint.size(), 1u);
  // The local sink ends with this function, so the host must get the fixture's own back first or
  // it would keep a pointer to a dead object.
  host_set_sink(&sink());
}

TEST_F(GeoFrame, RestoreWhileTheSystemIsBusyShowsTheBusyFrame) {
  const uint32_t ready = kern_ready_word;
  kern_ready_word = 0;
  // Forgetting the busy frame and clearing the dirty flag make sure that both results below come
  // from this restore and not from earlier drawing.
  sbar_busy_forget();
  g_sbar_dirty = 0;
  geo_screen_restore();
  EXPECT_TRUE(sbar_busy_shown());
  EXPECT_EQ(g_sbar_dirty, 1u);
  // The ready word is a global of the kernel; left at 0, it would make later tests see a busy
  // system.
  kern_ready_word = ready;
}
}  // namespace

namespace {
TEST_F(GeoFrame, MarkedTableColumnsAreRemovedAndTheOthersKeepTheirOrder) {
  // A null table must be accepted and do nothing.
  geo_table_list_remove_marked(nullptr);
  GeomTableList* table = new (std::nothrow) GeomTableList;
  ASSERT_NE(table, nullptr);
  geo_editor->table = table;
  DataSet* columns[4] = {};
  for (DataSet*& c : columns) {
    c = new (std::nothrow) SimpleDataSet(2);
    table->append(c);
  }
  // Marked: the first, the third and the last.
  int i = 0;
  // The walk is bounded by the count and does not look for a null link, so it relies on count
  // matching the nodes appended above.
  for (CPListNode* node = table->head(); i < table->count; node = node->next, ++i)
    if (i != 1) node->flags = kGeoTableRemoveMark;
  geo_table_list_remove_marked(table);
  ASSERT_EQ(table->count, 1);
  EXPECT_EQ(table->head()->element, columns[1]);
  // With no marks left a second pass must remove nothing, which also shows that the surviving
  // column carries no mark.
  geo_table_list_remove_marked(table);
  EXPECT_EQ(table->count, 1);
}
}  // namespace

namespace {
TEST_F(GeoFrame, StatusLineOfAFunctionGraphShowsTheEquationIcon) {
  gfunction* f = new (std::nothrow) gfunction;
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->set_expression("X"));
  geo_doc_add_object(geo_document, f);
  geo_document->store.display_list.append(f);
  GeometrySelection* sel = select({f});
  ASSERT_NE(sel, nullptr);
  ASSERT_EQ(sel->menu_code(), 8);
  GeoToolState tool;
  tool.mode = 1;
  // The slot may still hold an icon from an earlier test, so it is emptied before the status line
  // is asked to fill it.
  g_sbar_app_icons[0] = SbarAppIcon{};
  geo_status_for_tool(&tool);
  EXPECT_NE(title(), "");
  EXPECT_EQ(status_word(), 771u);
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, kGeoEquationStatusIcon);
  EXPECT_EQ(g_sbar_app_icons[0].width, kGeoEquationIconWidth);
  EXPECT_EQ(g_sbar_app_icons[0].offset, 314);
  uint32_t words[3] = {};
  disp_status_title(1, nullptr, words);
  EXPECT_EQ(words[0] >> 16, 35u);  // the title value beside the icon
}
}  // namespace

// Adding an animation and clearing the constraints change the figure behind
// the selection: both end with the selection mode derived again, the bar
// drawn and the screen redrawn; clearing also empties the status line.
TEST_F(GeoFrame, FigureChangingHandlersEndWithModeBarAndRedraw) {
  gobject* s = segment("0", "0", "4", "0");
  gobject* p = geo_doc_add_point_at(geo_document, {n("1"), n("2")});
  geo_bar_shown = 1;
  // The order matters: the animation added by the first handler is what the second one clears, and
  // the check after the loop depends on it.
  for (GeoMenuOp op : {geo_cmd_add_animation, geo_cmd_clear_constraints}) {
    ASSERT_NE(select({p, s}), nullptr);
    // A value put in to be overwritten: if it is still there afterwards, the handler did not
    // derive the mode again.
    geo_editor->selection_mode = 99;
    geo_status_title("stale", 0);
    // Wipes the whole screen to white, so any ink found below was drawn by the handler itself.
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    op();
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.size();
    EXPECT_NE(geo_editor->selection_mode, 99u);
    EXPECT_NE(video_read(200, kWorkTop + 164), kWhite);  // the bar's top line
    EXPECT_TRUE(drawing_inked()) << "the figure drawn again";
  }
  // Checked after the loop because only clearing the constraints has to empty the line; the text
  // "stale" was set just before that handler ran.
  EXPECT_EQ(title(), "");
  EXPECT_EQ(geo_document->animations.animations.first(), nullptr);  // cleared again
}
