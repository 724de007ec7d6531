// Ending a Geometry tool: every `how` on every mode the front end tests,
// what each mode leaves behind (a redraw, expression entry, two pending
// objects) and the pending pick of mode 9.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"
#include "tests/geoworkspace/geo_workspace_fixture.h"

namespace {

class GeoToolReset : public GeoWorkspaceFixture {
 protected:
  void SetUp() override {
    GeoWorkspaceFixture::SetUp();
    open("T");
  }
  // A state with every pixel position set and odd sub-modes.
  static GeoToolState busy(uint16_t mode, uint16_t sub_mode_a = 5, uint16_t sub_mode_b = 6) {
    GeoToolState s;
    s.x = 10, s.y = 11;
    s.second = {12, 13};
    s.third = {14, 15};
    s.mode = mode;
    s.sub_mode_a = sub_mode_a;
    s.sub_mode_b = sub_mode_b;
    s.flag = 7;
    return s;
  }
  // Marks that a redraw clears, and a filter and title that the reset to
  // selecting replaces.
  void arm() {
    geo_editor->second_redraw_word = 1;
    geo_document->selector_mask = 48;
    geo_status_title("Busy", 0);
    g_sbar_dirty = 0;
    view_mode() = 16;
  }
  uint16_t& view_mode() { return geo_editor->holder->context->mode; }
  bool redrawn() const { return geo_editor->second_redraw_word == 0; }
  static std::string title() { return disp_status_title(1, nullptr, nullptr); }
};

void expect_no_pixels(const GeoToolState& s) {
  EXPECT_EQ(s.x, -1);
  EXPECT_EQ(s.y, -1);
  EXPECT_EQ(s.second.x, -1);
  EXPECT_EQ(s.second.y, -1);
  EXPECT_EQ(s.third.x, -1);
  EXPECT_EQ(s.third.y, -1);
}

TEST_F(GeoToolReset, EveryHowOnEveryMode) {
  struct Case {
    uint16_t mode;
    uint16_t sub_mode_a;
    int32_t how;
    bool redraw;     // the mode's end redraws
    bool to_select;  // mode 2, filter 511, title cleared, status bar dirty
    bool sub_reset;  // flag 0, sub-modes 1 and 40
  };
  const Case cases[] = {
      // how 2: back to selecting, flag and sub-modes kept.
      {1, 5, 2, false, true, false},
      {2, 5, 2, false, true, false},
      {3, 5, 2, true, true, false},
      {11, 5, 2, true, true, false},
      {12, 5, 2, false, true, false},
      {13, 5, 2, false, true, false},
      {18, 5, 2, false, true, false},
      // how 3: only the pixel positions (and the mode's own end).
      {1, 5, 3, false, false, false},
      {3, 5, 3, true, false, false},
      {9, 9, 3, false, false, false},
      {13, 5, 3, false, false, false},
      // how 4 outside mode 9: as how 2 (the mode's end runs once more).
      {2, 5, 4, false, true, false},
      {11, 5, 4, true, true, false},
      {13, 5, 4, false, true, false},
      // how 4 in mode 9 with another sub-mode: only the pixel positions.
      {9, 5, 4, false, false, false},
      // Any other how: the flag and sub-modes start again.
      {2, 5, 0, false, true, true},
      {3, 5, 7, true, true, true},
      {12, 5, -1, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " sub " << c.sub_mode_a << " how " << c.how);
    arm();
    GeoToolState s = busy(c.mode, c.sub_mode_a);
    geo_tool_reset(&s, c.how);
    expect_no_pixels(s);
    EXPECT_EQ(redrawn(), c.redraw);
    EXPECT_EQ(s.mode, c.to_select ? 2 : c.mode);
    EXPECT_EQ(geo_document->selector_mask, c.to_select ? 511u : 48u);
    EXPECT_EQ(view_mode(), c.to_select ? 2 : 16);
    EXPECT_EQ(title(), c.to_select ? "" : "Busy");
    if (c.to_select) {
      EXPECT_NE(g_sbar_dirty, 0u);
    }
    EXPECT_EQ(s.flag, c.sub_reset ? 0 : 7);
    EXPECT_EQ(s.sub_mode_a, c.sub_reset ? 1 : c.sub_mode_a);
    EXPECT_EQ(s.sub_mode_b, c.sub_reset ? 40 : 6);
  }
}

TEST_F(GeoToolReset, PendingPickOfMode9EndsWithHow4) {
  arm();
  GeoToolState s = busy(9, 9);
  geo_tool_reset(&s, 4);
  expect_no_pixels(s);
  EXPECT_EQ(s.mode, 9);  // the tool stays; its pick is over
  EXPECT_EQ(s.flag, 0);
  EXPECT_EQ(s.sub_mode_a, 9);
  EXPECT_EQ(geo_document->selector_mask, 511u);
  EXPECT_EQ(title(), "Busy");
}

TEST_F(GeoToolReset, ExpressionEntryEndsWithTheBarAndTheTextGone) {
  for (uint32_t repaint : {0u, 1u}) {
    SCOPED_TRACE(repaint);
    arm();
    geo_host_repaint = repaint;
    geo_bar_shown = 1;
    ASSERT_NE(geo_editor_text_buffer(geo_editor), nullptr);
    gpoint pending;
    geo_editor->pending[0] = &pending;  // cleared, not freed
    geo_entry_expression = &pending;
    sink().repaints = 0;
    GeoToolState s = busy(16);
    geo_tool_reset(&s, 3);
    expect_no_pixels(s);
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(view_mode(), 2);
    EXPECT_EQ(geo_bar_shown, 0u);
    EXPECT_EQ(geo_editor->text_buffer, nullptr);
    EXPECT_EQ(geo_editor->pending[0], nullptr);
    EXPECT_EQ(geo_entry_expression, nullptr);
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(sink().repaints, static_cast<int>(repaint));
  }
  geo_host_repaint = 0;
}

TEST_F(GeoToolReset, TwoPendingObjectsAreDeleted) {
  arm();
  geo_editor->pending[0] = new (std::nothrow) gpoint;
  geo_editor->pending[1] = new (std::nothrow) gpoint;
  GeoToolState s = busy(17);
  geo_tool_reset(&s, 3);
  EXPECT_EQ(geo_editor->pending[0], nullptr);
  EXPECT_EQ(geo_editor->pending[1], nullptr);
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(view_mode(), 2);
  EXPECT_TRUE(redrawn());
}

TEST_F(GeoToolReset, WithoutAWorkspaceOnlyTheStateChanges) {
  geo_workspace_close();
  for (uint16_t mode : {3, 16, 17}) {
    GeoToolState s = busy(mode);
    geo_tool_reset(&s, 2);
    expect_no_pixels(s);
    EXPECT_EQ(s.mode, 2);
  }
}

}  // namespace
