// The Geometry workspace: opening and closing on an item, saving after a
// command (a failed save, a refused item), and the handlers that do and do
// not save, queue the expression key or wait for a pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/menus/geo_menus.h"
#include "firmware/screen/video_state.h"
#include "tests/geoworkspace/geo_workspace_fixture.h"

namespace {

// Helpers for the workspace tests, which judge the code from outside: the bytes stored under the
// item's name tell whether a save happened, and the fixture's count of key waits tells how many
// boxes were shown.
class GeoWorkspace : public GeoWorkspaceFixture {
 protected:
  // Needs an open workspace, because geo_document is null without one. The document's store holds
  // the new point, so the pointer must not be used after closing.
  static gpoint* add_point(int32_t x, int32_t y) {
    return geo_doc_add_point_at(geo_document, {geo_num_from_int(x), geo_num_from_int(y)});
  }
  // The walk uses the list's own position, as next() takes no argument, so don't call this from
  // inside another walk over the same list.
  static int live_objects() {
    int n = 0;
    gob_list& all = geo_document->store.all_objects;
    for (gobject* o = all.first(); o; o = all.next()) ++n;
    return n;
  }
  static std::string title() { return disp_status_title(1, nullptr, nullptr); }
  // Items of "@GEOM" take the free room, largest first, until not even 4
  // bytes fit.
  static void fill_memory() {
    // The number runs on through all sizes, which keeps the names F0, F1 and so on distinct. Each
    // size from 4 MiB downwards is written until it no longer fits, then halved, so the last
    // rounds use up the small gaps.
    int n = 0;
    for (uint32_t size = 1u << 22; size >= 4; size /= 2)
      while (mm_write_item(kGeoDocumentFolder, ("F" + std::to_string(n)).c_str(), 1, size, nullptr) == MM_OK) ++n;
  }
  // A saved item with one point, cut to its first half: its load fails.
  static std::vector<uint8_t> damaged_item(const char* item) {
    open(item);
    add_point(1, 2);
    geo_commit();
    geo_workspace_close();
    std::vector<uint8_t> bytes = geo_test_item_bytes(item);
    // The division comes first, then the mask rounds down to a multiple of four: 150 bytes become
    // 75 and then 72.
    bytes.resize(bytes.size() / 2 & ~size_t{3});
    EXPECT_TRUE(geo_test_put_item(item, bytes));
    return bytes;
  }
};

TEST_F(GeoWorkspace, OpenCommitCloseAndOpenAgain) {
  open("T");
  // A missing item is not an error. The workspace opens with a new document, and the check at the
  // end of the test finds that no box was shown.
  EXPECT_FALSE(geo_doc_last_load().loaded);  // no item yet
  EXPECT_EQ(geo_editor->document, geo_document);
  add_point(1, 2);
  geo_workspace_close();
  EXPECT_EQ(geo_document, nullptr);
  EXPECT_EQ(geo_editor, nullptr);
  EXPECT_FALSE(geo_test_item_bytes("T").empty());  // close saved it
  open("T");
  EXPECT_TRUE(geo_doc_last_load().loaded);
  EXPECT_EQ(live_objects(), 1);
  open("T");  // the old workspace goes first
  EXPECT_EQ(live_objects(), 1);
  EXPECT_EQ(key_waits(), 0);
}

// Both calls have to accept a closed workspace. The fixture depends on it too, since its TearDown
// closes whether or not the test opened anything.
TEST_F(GeoWorkspace, CloseWithoutAWorkspaceDoesNothing) {
  geo_workspace_close();
  geo_commit();
  EXPECT_TRUE(geo_test_item_bytes("T").empty());
  EXPECT_EQ(key_waits(), 0);
}

TEST_F(GeoWorkspace, ARefusedItemKeepsItsBytesAndShowsTheLoadsError) {
  const std::vector<uint8_t> cut = damaged_item("T");
  open("T");
  ASSERT_FALSE(geo_doc_last_load().loaded);
  ASSERT_NE(geo_doc_last_load().error, 0);
  ASSERT_NE(geo_doc_last_load().error, 4);
  sink().clear();
  // The handler returns 1 although its save is refused; the box is the only sign. The waits are
  // counted before closing, because closing over a refused item shows a box of its own.
  EXPECT_EQ(geo_cmd_show_all(), 1);
  EXPECT_EQ(key_waits(), 1);  // one error box
  EXPECT_FALSE(sink().saw_part("Memory ERROR"));
  geo_workspace_close();
  EXPECT_EQ(geo_test_item_bytes("T"), cut);
}

// Closing over a refused item says so as the handlers do: the document
// shown is not kept.
TEST_F(GeoWorkspace, ClosingOverARefusedItemShowsTheLoadsError) {
  const std::vector<uint8_t> cut = damaged_item("T");
  open("T");
  const int32_t error = geo_doc_last_load().error;
  ASSERT_NE(error, 0);
  geo_workspace_close();
  EXPECT_EQ(key_waits(), 1);
  EXPECT_EQ(geo_test_item_bytes("T"), cut);
  // The refusal is kept by item name and outlives the workspace. This is why the fixture clears
  // the note for "T" before each test.
  EXPECT_EQ(geo_doc_save_refusal("T"), error);
}

// Once the damaged item is gone, the refusal goes with it: whether it is
// deleted under the open workspace or an open finds no item of its name,
// the new document is saved under the name.
TEST_F(GeoWorkspace, ADeletedDamagedItemNoLongerRefusesItsName) {
  // The first round leaves the workspace open, so the commit itself has to notice that the item is
  // gone. The second opens again and expects the refusal to be lifted by that alone.
  for (bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "opened again" : "deleted under the workspace");
    damaged_item("T");
    open("T");
    ASSERT_NE(geo_doc_save_refusal("T"), 0);
    ASSERT_EQ(mm_delete_item(kGeoDocumentFolder, "T"), MM_OK);
    if (reopen) {
      open("T");
      EXPECT_EQ(geo_doc_save_refusal("T"), 0);
    }
    // Waits add up over both rounds, and closing over the damaged item may have shown a box, so
    // only the difference from here on counts.
    const int before = key_waits();
    add_point(3, 4);
    const int objects = live_objects();
    geo_commit();
    EXPECT_EQ(key_waits(), before);
    geo_workspace_close();
    EXPECT_EQ(key_waits(), before);
    open("T");
    EXPECT_TRUE(geo_doc_last_load().loaded);
    EXPECT_EQ(live_objects(), objects);
    geo_workspace_close();
    mm_delete_item(kGeoDocumentFolder, "T");
  }
}

TEST_F(GeoWorkspace, AFailedSaveShowsMemoryErrorAndKeepsTheDocument) {
  open("T");
  add_point(1, 2);
  // Memory is filled only after the document is open and has its point, so the save is the step
  // that runs out of room. The failed save must leave no partial item behind.
  fill_memory();
  sink().clear();
  geo_commit();
  EXPECT_EQ(key_waits(), 1);
  EXPECT_TRUE(sink().saw_part("Memory ERROR"));
  EXPECT_EQ(live_objects(), 1);
  EXPECT_TRUE(geo_test_item_bytes("T").empty());
}

TEST_F(GeoWorkspace, AnItemOfAnotherTypeIsNeverSavedOver) {
  // The item is stored with type 1 and four bytes that must come through both the commit and the
  // close unchanged.
  ASSERT_TRUE(geo_test_put_item("T", {1, 2, 3, 4}, 1));
  open("T");
  add_point(1, 2);
  geo_commit();
  EXPECT_EQ(key_waits(), 1);
  geo_workspace_close();
  EXPECT_EQ(geo_test_item_bytes("T"), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(GeoWorkspace, WhichHandlersSave) {
  struct Case {
    GeoMenuOp op;
    bool saves;
  };
  const Case cases[] = {
      {geo_cmd_perp_bisector, true},     {geo_cmd_midpoint, true},      {geo_cmd_intersection, true},
      {geo_cmd_angle_bisector, true},    {geo_cmd_perpendicular, true}, {geo_cmd_parallel, true},
      {geo_cmd_attached_angle, true},    {geo_cmd_reflection, true},    {geo_cmd_translate_by_vector, true},
      {geo_cmd_rotation, true},          {geo_cmd_dilation, true},      {geo_cmd_clear_constraints, true},
      {geo_cmd_show_all, true},          {geo_cmd_hide, true},          {geo_cmd_add_animation, true},
      {geo_cmd_replace_animation, true}, {geo_cmd_add_trace, true},     {geo_cmd_expression, true},
      {geo_cmd_tangent, false},          {geo_cmd_to_front, false},     {geo_cmd_to_back, false},
      {geo_cmd_all_text, false},         {geo_cmd_animate_once, false}, {geo_cmd_animate_repeat, false},
  };
  open("T");
  for (const Case& c : cases) {
    SCOPED_TRACE(geo_handler_name(c.op));
    // The item is deleted before each handler, so finding it afterwards proves that this very
    // handler saved.
    mm_delete_item(kGeoDocumentFolder, "T");
    // The expression handler leaves a key in the queue, and the fixture posts EXIT only when the
    // queue is empty. Without the flush a later box would be given that key first.
    key_flush();
    EXPECT_EQ(c.op(), 1);
    EXPECT_EQ(!geo_test_item_bytes("T").empty(), c.saves);
  }
}

TEST_F(GeoWorkspace, PerpendicularWithoutALineAndPointShowsItsBoxAndSaves) {
  open("T");
  for (GeoMenuOp op : {geo_cmd_perpendicular, geo_cmd_parallel}) {
    mm_delete_item(kGeoDocumentFolder, "T");
    sink().clear();
    const int before = key_waits();
    op();
    EXPECT_EQ(key_waits(), before + 1);
    EXPECT_TRUE(sink().saw("a line and point."));
    // Saving follows the box even though nothing was constructed, so the item exists with an
    // unchanged document.
    EXPECT_FALSE(geo_test_item_bytes("T").empty());
  }
}

TEST_F(GeoWorkspace, PickPromptsSetTheFilterTitleAndStatusWord) {
  struct Case {
    uint32_t title, command;
    uint32_t filter;
    const char* prompt;
  };
  const Case cases[] = {
      {343, 40, 12, "Select Axis"},        {343, 42, 64, "Select Vector"},      {343, 43, 2, "Sel Rotation Center"},
      {343, 45, 2, "Sel Rotation Center"}, {343, 44, 2, "Sel Dilation Center"}, {342, 36, 48, "Select Curve"},
  };
  open("T");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    // Filter and status word start at values that no case expects, so the results below must come
    // from the handler. The filters are bit masks: 12 is 8 + 4 and 48 is 32 + 16.
    geo_document->selector_mask = 511;
    disp_status_state(0, 0, nullptr, nullptr);
    // Handlers are fetched by menu and command, as a user would reach them, so the test also fails
    // if a command is tied to the wrong handler.
    GeoMenuOp op = geo_menu_handler(c.title, c.command);
    ASSERT_NE(op, nullptr);
    op();
    EXPECT_EQ(geo_document->selector_mask, c.filter);
    std::string t = title();
    while (!t.empty() && t.back() == ' ') t.pop_back();
    EXPECT_EQ(t, c.prompt);
    EXPECT_EQ(disp_status_state(2, 0, nullptr, nullptr), 259u);
  }
}

TEST_F(GeoWorkspace, ExpressionQueuesItsKeyUnlessTheQueueIsFull) {
  open("T");
  // Mode 13 and a pixel position stand for a tool in use. The handler must end it, giving mode 2
  // and x at -1, and leave the flag at 1.
  geo_tool.mode = 13;
  geo_tool.x = 5;
  geo_cmd_expression();
  std::vector<KeyEvent> q = key_queue_snapshot();
  ASSERT_EQ(q.size(), 1u);
  // The queued event has -2 for both column and row, which is no place on the key matrix; its
  // meaning lies in the code alone.
  EXPECT_EQ(q[0].column, -2);
  EXPECT_EQ(q[0].row, -2);
  EXPECT_EQ(q[0].code, 30016);
  EXPECT_EQ(geo_tool.mode, 2);
  EXPECT_EQ(geo_tool.x, -1);
  EXPECT_EQ(geo_tool.flag, 1);

  while (key_queue_count() < kKeyQueueSize) key_push_code(1, 2);
  mm_delete_item(kGeoDocumentFolder, "T");
  // With no free slot the key is dropped and the queue keeps its length, but the handler still
  // saves.
  geo_cmd_expression();
  EXPECT_EQ(key_queue_count(), kKeyQueueSize);
  EXPECT_FALSE(geo_test_item_bytes("T").empty());
  key_flush();
}

TEST_F(GeoWorkspace, ShowAllAndHide) {
  open("T");
  gpoint* a = add_point(1, 2);
  gpoint* b = add_point(3, 4);
  // The cast is needed because the bit operation works in int, while the flags are 16 bits wide.
  a->flags1 = static_cast<uint16_t>(a->flags1 & ~gflag1::kVisible);
  b->flags1 = static_cast<uint16_t>(b->flags1 | gflag1::kSelected);
  geo_cmd_show_all();
  EXPECT_TRUE(a->flags1 & gflag1::kVisible);
  geo_cmd_hide();
  EXPECT_FALSE(b->flags1 & gflag1::kVisible);  // it was selected
  EXPECT_TRUE(a->flags1 & gflag1::kVisible);
  // Hiding also ends the selection, so no hidden object stays selected for the next command to act
  // on.
  EXPECT_FALSE(b->flags1 & gflag1::kSelected);
}

TEST_F(GeoWorkspace, AnimateTakesTheBarAwayAndAsksForARepaintWhenSet) {
  open("T");
  for (GeoMenuOp op : {geo_cmd_animate_once, geo_cmd_animate_repeat}) {
    // One count per value of the flag. The handler may ask for repaints of its own, so the test
    // requires just one more with the flag set than without.
    int repaints[2] = {};
    for (uint32_t flag : {0u, 1u}) {
      geo_bar_shown = 1;
      geo_host_repaint = flag;
      sink().repaints = 0;
      op();  // no animation: its own box
      EXPECT_EQ(geo_bar_shown, 0u);
      repaints[flag] = sink().repaints;
    }
    EXPECT_EQ(repaints[1], repaints[0] + 1);
  }
  geo_host_repaint = 0;
}

TEST_F(GeoWorkspace, HandlersWithoutAWorkspaceDoNothing) {
  // No workspace is opened here, so each handler meets a null document. It must still return 1,
  // and the check after the loop makes sure that none of them wrote an item.
  for (int32_t i = 0; i < kGeoHandlerNameCount; ++i) {
    SCOPED_TRACE(kGeoHandlerNames[i].name);
    EXPECT_EQ(kGeoHandlerNames[i].op(), 1);
  }
  EXPECT_TRUE(geo_test_item_bytes("T").empty());
  key_flush();
}

}  // namespace
