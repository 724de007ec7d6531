// The animation set: playback steps, synchronisation, trace undo states and
// the animations and traces stored with a document.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "firmware/geometry/model/animation/geo_anim_playback.h"
#include "firmware/geometry/model/animation/geo_anim_table.h"
#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/commands/geo_anim_commands.h"
#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/geo_screen_backup.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/timers/timers.h"
#include "firmware/screen/video_state.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "tests/geometry/geo_doc_roundtrip.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"
#include "tests/geometry/geo_test_select.h"

namespace {

// Exercises the animations of a geometry document: parameter stepping, trace recording, undo,
// saving and loading, timer-driven playback, and the table columns filled from a run. The fixture
// opens a fresh document with one animated point, and the tests change its animation set directly
// or through the geo_anim calls. Undo states settle when geo_doc_rebuild_lists runs, so several
// tests call it before the change they want to undo. Playback is driven by hand: a timer dispatch
// marks a tick as pending and queues a key, and handling that key takes the step. Editor, timer,
// key queue and screen are globals, so tests flush or restore what they touch.
BcdWork n(const char* text) { return geo_test_number(text); }

// Compares within an absolute 1E-13, because steps such as 1/19 have no exact decimal form and
// their rounding adds up over a run. Tests that need an exact match use geo_test_same instead.
bool near(const BcdWork& a, const BcdWork& b) { return geo_num_less(geo_num_abs(geo_num_sub(a, b)), n("1E-13")) == 1; }

// A document with points (0, 0) and (10, 0) and the second animated
// from parameter 0 to 1 along the first.
struct GeoAnimation : ::testing::Test {
  // The order matters: the calculator memory must exist before it is reset, and geo_document is
  // read only after the document has been opened.
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    geo_test_fresh_memory();
    geo_doc_roundtrip::open_document("ANIM");
    doc = geo_document;
    a = geo_doc_add_point_at(doc, {geo_num_from_int(0), geo_num_from_int(0)});
    b = geo_doc_add_point_at(doc, {geo_num_from_int(10), geo_num_from_int(0)});
    anim = new (std::nothrow) ganimation(b, a, n("0"), n("0"), n("1"));
    geo_doc_add_object(doc, anim);
    // The animation goes into two places: the document's store, which holds it as an object, and
    // the animation list, which playback and the table read. Tests that clear only the list leave
    // the object in the store.
    doc->animations.animations.append(anim);
  }
  void TearDown() override { geo_doc_roundtrip::close_document(); }

  // A trace of the point into a plot of the document, as added since the
  // last undo point.
  GeoTraceEntry* trace(gobject* p) {
    // Builds the entry by hand instead of through geo_anim_add_trace, so a test gets the pointer
    // back and can follow its state. The plot is sized from the step count at this moment, steps +
    // 1 positions, so a test that wants another size must change the steps first.
    auto* e = new (std::nothrow) GeoTraceEntry;
    e->object = p;
    e->plot = new (std::nothrow) gpointplot(static_cast<uint32_t>(doc->animations.steps + 1));
    geo_doc_add_object(doc, e->plot);
    // The added state is what lets the next geo_doc_undo take the trace away. Once a list rebuild
    // has turned it into kept, the entry counts as settled.
    e->state = kGeoTraceAdded;
    doc->animations.traces.append(e);
    return e;
  }

  GeometryDocument* doc = nullptr;
  gpoint* a = nullptr;
  gpoint* b = nullptr;
  ganimation* anim = nullptr;
};

// The range is divided by steps - 1, so the first and last steps fall exactly on start and end: a
// step of 1/19 means 20 positions. Nineteen ticks lead from 0 to 1.
TEST_F(GeoAnimation, OncePlaybackStopsAfterTheLastStep) {
  GeoAnimationSet& set = doc->animations;
  set.mode = 0;
  geo_anim_reset(&set);
  EXPECT_TRUE(near(anim->current, n("0")));
  EXPECT_TRUE(near(anim->step, geo_num_div(n("1"), n("19"))));
  for (int i = 0; i < 19; ++i) EXPECT_TRUE(geo_anim_tick(&set)) << "tick " << i + 1;
  EXPECT_TRUE(near(anim->current, n("1")));
  // The twentieth tick reports the end, yet it has still advanced the parameter, which now stands
  // one step beyond the range at 20/19. Callers must go by the return value and not by the
  // parameter.
  EXPECT_FALSE(geo_anim_tick(&set));
  EXPECT_TRUE(near(anim->current, geo_num_div(n("20"), n("19"))));
}

// One pass takes 20 ticks, so a limit of 10 ends on tick 200 and a limit of 1 on tick 20. A limit
// of 0 means no limit: 500 ticks, or 25 passes, go by without an end.
TEST_F(GeoAnimation, RepeatPlaybackEndsAtItsLimitOrNever) {
  GeoAnimationSet& set = doc->animations;
  struct Case {
    int32_t limit;
    int32_t ticks;
    int32_t ran;  // ticks up to and including the first false one
  };
  for (const Case c : {Case{10, 250, 200}, Case{0, 500, 500}, Case{1, 50, 20}}) {
    set.mode = 1;
    set.repeat_limit = c.limit;
    // The count of finished passes lives in the set, so it is cleared for each case; otherwise the
    // passes of the previous case would count toward the next limit.
    set.repeat_count = 0;
    geo_anim_reset(&set);
    int32_t ran = 0;
    while (ran < c.ticks) {
      // Counted before the tick, so that the tick returning false is included in the total, as the
      // expected numbers require.
      ++ran;
      if (!geo_anim_tick(&set)) break;
    }
    EXPECT_EQ(ran, c.ran) << "limit " << c.limit;
  }
}

// A changed step count makes the current step size stale. The next tick therefore returns false
// and leaves the parameter exactly where it was, and only the tick after that moves again.
TEST_F(GeoAnimation, NewStepCountStopsTheNextTickWithoutMoving) {
  GeoAnimationSet& set = doc->animations;
  geo_anim_reset(&set);
  ASSERT_TRUE(geo_anim_tick(&set));
  const BcdWork before = anim->current;
  geo_anim_set_steps(&set, 10);
  EXPECT_FALSE(geo_anim_tick(&set));
  EXPECT_TRUE(geo_test_same(anim->current, before));
  EXPECT_TRUE(geo_anim_tick(&set));
}

// With 21 steps the range 0 to 1 has 20 intervals of 0.05, so a home of 0.25 lies at step 0.25 /
// 0.05 = 5. Syncing also puts the multiplier back to 1.
TEST_F(GeoAnimation, SyncPlacesTheStepFromTheHomeParameter) {
  GeoAnimationSet& set = doc->animations;
  anim->home = n("0.25");
  geo_anim_set_steps(&set, 21);
  set.multiplier = 3;
  geo_anim_sync_step(&set);
  EXPECT_EQ(set.current_step, 5);
  EXPECT_EQ(set.multiplier, 1);
  EXPECT_TRUE(near(anim->current, n("0.25")));

  // Without an animation there is no home parameter to derive a step from, so the stale 7 falls
  // back to 0.
  set.animations.clear();
  set.current_step = 7;
  geo_anim_sync_step(&set);
  EXPECT_EQ(set.current_step, 0);
}

// The check works with a tolerance: a range of 1E-11 is not exactly zero but is still refused as
// having no length.
TEST_F(GeoAnimation, ZeroLengthRangeIsRefused) {
  EXPECT_TRUE(geo_anim_ranges_valid(&doc->animations));
  anim->end = n("0.00000000001");
  EXPECT_FALSE(geo_anim_ranges_valid(&doc->animations));
}

TEST_F(GeoAnimation, UndoAndRedoOfATrace) {
  // Settles what the fixture added, so that the trace made next is the change since the last undo
  // point.
  geo_doc_rebuild_lists(doc);
  GeoTraceEntry* e = trace(b);
  // Undo toggles instead of deleting. The entry stays allocated with its state set to removed,
  // which is why e can still be read, and trace_count() leaves it out. A second undo acts as redo
  // and brings the same entry back.
  geo_doc_undo(doc);
  EXPECT_EQ(e->state, kGeoTraceRemoved);
  EXPECT_EQ(doc->animations.trace_count(), 0);
  geo_doc_undo(doc);
  EXPECT_EQ(e->state, kGeoTraceAdded);
  // Rebuilding the lists closes the undo window: an added trace becomes a kept one and goes on
  // being counted.
  geo_doc_rebuild_lists(doc);
  EXPECT_EQ(e->state, kGeoTraceKept);
  EXPECT_EQ(doc->animations.trace_count(), 1);
}

// The time column counts each recorded position even when the plot is full, while the x and y
// columns stop at their capacity. After five recordings into three places the counts are 5, 3 and
// 3.
TEST_F(GeoAnimation, FullPlotKeepsCountingWithoutStoring) {
  GeoAnimationSet& set = doc->animations;
  // Must come before the trace is made, since the helper takes the plot's size from the step
  // count.
  geo_anim_set_steps(&set, 2);
  GeoTraceEntry* e = trace(b);  // room for 3 positions
  for (int i = 0; i < 5; ++i) geo_anim_record_traces(&set);
  EXPECT_EQ(e->plot->plot()->t_set->count(), 5);
  EXPECT_EQ(e->plot->plot()->x_set->count(), 3);
  EXPECT_EQ(e->plot->plot()->y_set->count(), 3);
}

TEST_F(GeoAnimation, AnimationsAndTracesLoadWithTheDocument) {
  trace(b);
  doc->animations.repeat_limit = 4;
  geo_anim_set_steps(&doc->animations, 30);
  // Settles the new trace before saving, so the document is stored with its lists in their final
  // state.
  geo_doc_rebuild_lists(doc);
  ASSERT_TRUE(geo_doc_save("ANIM"));
  ASSERT_TRUE(geo_doc_roundtrip::open_document("ANIM").loaded);
  // Taken from geo_document, because doc still points to the document the fixture opened before
  // this load.
  GeoAnimationSet& set = geo_document->animations;
  EXPECT_EQ(set.steps, 30);
  EXPECT_EQ(set.repeat_limit, 4);
  int32_t count = 0;
  // next() takes no argument, so the position is kept in the list itself. The body must not start
  // another walk over the same list; contains() is called on a different one.
  for (gobject* o = set.animations.first(); o; o = set.animations.next()) {
    EXPECT_EQ(o->class_tag(), kTraits_ganimation.tag);
    // The loaded list has to refer to objects of the loaded store, not to separate copies.
    EXPECT_TRUE(geo_document->store.all_objects.contains(o));
    ++count;
  }
  EXPECT_EQ(count, 1);
  EXPECT_EQ(set.trace_count(), 1);
  const std::vector<uint8_t> item = geo_test_item_bytes("ANIM");
  EXPECT_TRUE(geo_doc_roundtrip::holds("ANIM2", item.data(), item.size()));
}

TEST_F(GeoAnimation, AddedTraceUndoesAndResetsInTheObjectsColours) {
  geo_doc_rebuild_lists(doc);
  // The OR can only set bits, so the colour field ends up as 5 only because it held no conflicting
  // bits before. The cast brings the widened result back to the 16-bit flags.
  b->flags2 = static_cast<uint16_t>(b->flags2 | (5u << gflag2::kLineColourShift));
  geo_anim_add_trace(doc, b);
  // A null object is accepted and adds nothing, so the count below stays at 1.
  geo_anim_add_trace(doc, nullptr);
  GeoAnimationSet& set = doc->animations;
  ASSERT_EQ(set.traces.count, 1);
  GeoTraceEntry* e = set.traces.at(set.traces.head());
  EXPECT_EQ(e->state, kGeoTraceAdded);
  EXPECT_TRUE(doc->store.display_list.contains(e->plot));
  EXPECT_EQ(set.steps_changed, 1);
  // Resetting gives the plot the line colour of the traced object, here 5. The plot is reached
  // through the entry again after the call instead of through a pointer held from before.
  geo_anim_reset_traces(doc);
  EXPECT_EQ(e->plot->line_colour(), 5);
  geo_doc_undo(doc);
  EXPECT_EQ(set.trace_count(), 0);
  geo_doc_undo(doc);
  EXPECT_EQ(set.trace_count(), 1);
}

// Removal only marks: the objects keep existing with the removed state, so their state can still
// be read, and the list rebuild at the end is what empties both lists.
TEST_F(GeoAnimation, RemovingAnimationsAndTraces) {
  auto* second = new (std::nothrow) ganimation(a, b, n("0"), n("0"), n("1"));
  geo_doc_add_object(doc, second);
  doc->animations.animations.append(second);
  trace(b);
  // Positions count from 0, so 1 is the second animation and the fixture's own must stay
  // untouched.
  geo_anim_remove_at(doc, 1);
  EXPECT_EQ(second->state(), kGeoStateRemoved);
  EXPECT_NE(anim->state(), kGeoStateRemoved);
  geo_anim_remove_all(doc);
  EXPECT_EQ(anim->state(), kGeoStateRemoved);
  geo_anim_remove_traces(doc);
  EXPECT_EQ(doc->animations.trace_count(), 0);
  // Removing traces raises steps_changed just as adding one does.
  EXPECT_EQ(doc->animations.steps_changed, 1);
  geo_doc_rebuild_lists(doc);
  EXPECT_EQ(doc->animations.animations.first(), nullptr);
  EXPECT_EQ(doc->animations.traces.count, 0);
}

// Follows one start, tick and stop through the globals involved. Starting creates the timer, sets
// the kernel state and turns on playing and recording; stopping has to take back the timer, the
// kernel state, the playing flag and a tick still pending.
TEST_F(GeoAnimation, PlaybackRunsOnTheTimerAndStops) {
  key_flush();
  ASSERT_NE(geo_editor, nullptr);
  EXPECT_EQ(geo_anim_go(doc, geo_editor, 0), kGeoAnimStarted);
  EXPECT_EQ(timer_exists(kGeoAnimTimerSlot), 1u);
  EXPECT_EQ(g_kern_guard, kGeoAnimKernelState);
  EXPECT_EQ(geo_editor->playing, 1);
  EXPECT_EQ(doc->animations.recording, 1);
  // The timer does not step the animation itself. It marks a tick as pending and queues one key,
  // and the step waits until that key is handled.
  timer_dispatch(kTimerIdBase + kGeoAnimTimerSlot);
  EXPECT_EQ(g_geo_anim_tick_pending.load(), 1);
  // The queue was flushed at the start, so the single key found here can only come from the
  // dispatch.
  const std::vector<KeyEvent> keys = key_queue_snapshot();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].code, kGeoAnimTickKey);
  geo_anim_stop(doc, geo_editor);
  EXPECT_EQ(timer_exists(kGeoAnimTimerSlot), 0u);
  EXPECT_EQ(g_kern_guard, 0);
  EXPECT_EQ(geo_editor->playing, 0);
  EXPECT_EQ(g_geo_anim_tick_pending.load(), 0);
  // Stopping withdraws the pending mark, and the test removes the key that is still queued.
  key_flush();

  // The refusals are tried in this order because the range check needs an animation to look at;
  // clearing the list first would hide it. Neither refusal may leave a timer behind.
  anim->end = anim->start;
  EXPECT_EQ(geo_anim_go(doc, geo_editor, 1), kGeoAnimBadRange);
  doc->animations.animations.clear();
  EXPECT_EQ(geo_anim_go(doc, geo_editor, 1), kGeoAnimNoAnimation);
  EXPECT_EQ(timer_exists(kGeoAnimTimerSlot), 0u);
}

TEST_F(GeoAnimation, TimerKeyStepsPlaybackUntilItsEnd) {
  key_flush();
  ASSERT_NE(geo_editor, nullptr);
  GeoAnimationSet& set = doc->animations;
  GeoTraceEntry* e = trace(b);
  // Not the timer's key, and the timer's key while nothing plays.
  EXPECT_FALSE(geo_workspace_tick_key(30004));
  // A pending tick is set on purpose, so that the missing playback is the only reason for not
  // stepping. The key is still consumed, as the true result shows, and must not travel on as an
  // ordinary key.
  g_geo_anim_tick_pending.store(1);
  EXPECT_TRUE(geo_workspace_tick_key(kGeoAnimTickKey));
  EXPECT_EQ(set.current_step, 0);
  // Cleared again, or the key sent after the start would find a tick behind it and take a step.
  g_geo_anim_tick_pending.store(0);

  ASSERT_EQ(geo_anim_go(doc, geo_editor, 0), kGeoAnimStarted);
  // A key left over from before the start has no tick behind it.
  EXPECT_TRUE(geo_workspace_tick_key(kGeoAnimTickKey));
  EXPECT_EQ(set.current_step, 0);
  // Each round pairs one dispatch with one key, and handling the key uses up the pending mark.
  // After steps - 1 rounds the parameter is at its end but playback is still on, because the end
  // is only reported by the following tick.
  for (int i = 1; i < set.steps; ++i) {
    timer_dispatch(kTimerIdBase + kGeoAnimTimerSlot);
    EXPECT_TRUE(geo_workspace_tick_key(kGeoAnimTickKey));
    EXPECT_EQ(set.current_step, i);
    EXPECT_EQ(g_geo_anim_tick_pending.load(), 0);
  }
  EXPECT_TRUE(near(anim->current, n("1")));
  EXPECT_EQ(geo_editor->playing, 1);
  // Every step recorded where the point stood.
  EXPECT_EQ(e->plot->plot()->t_set->count(), set.steps - 1);
  // The last step ends playback: the timer gone, the kernel state back.
  timer_dispatch(kTimerIdBase + kGeoAnimTimerSlot);
  EXPECT_TRUE(geo_workspace_tick_key(kGeoAnimTickKey));
  EXPECT_EQ(geo_editor->playing, 0);
  EXPECT_EQ(timer_exists(kGeoAnimTimerSlot), 0u);
  EXPECT_EQ(g_kern_guard, 0);
  EXPECT_EQ(set.recording, 0);
  // The handler is called directly with the key code, so the keys queued by the dispatches were
  // never read and are dropped here.
  key_flush();
}

// Add Animation and Clear Constraints show what they changed themselves
// (their menu handlers do not redraw).
TEST_F(GeoAnimation, AddAnimationAndClearConstraintsRedraw) {
  ASSERT_NE(geo_editor, nullptr);
  ASSERT_NE(g_video_memory, nullptr);
  // The selection maker is a global shared with other tests, so it is kept here and put back at
  // the end.
  const GeoSelectionMaker kept = geo_selection_maker;
  // Makes selections come from the front end, so that the commands below see a real point and
  // segment pair instead of a test double.
  geo_selection_install();
  gsegment* s = new (std::nothrow) gsegment(a, b);
  geo_doc_add_object(doc, s);
  doc->store.display_list.append(s);
  // Placed at (5, 1), off the segment from (0, 0) to (10, 0), so that point and path are distinct
  // on the screen.
  gpoint* p = geo_doc_add_point_at(doc, {n("5"), n("1")});
  geo_doc_update(&doc->store);
  // A pixel of the drawing area far from the figure.
  const size_t far = (30 * kScreenWidth + 2) * 2;
  // Fills the whole screen with one byte value, so that a redraw shows up even at a pixel where
  // the figure draws nothing.
  auto scribble = [] { std::memset(g_video_memory, 0x5A, kScreenWidth * kScreenHeight * 2); };
  scribble();
  geo_test_select(doc, {p, s});
  geo_model::geo_cmd_add_animation(doc, 0);
  // The fixture's animation and the new one.
  ASSERT_EQ(doc->animations.animations.count, 2);
  EXPECT_NE(g_video_memory[far], 0x5A);

  geo_status_title("Busy", 0);
  // Cleared just before the command, after the title was set, so that a mark found later comes
  // from the command and not from setting the title.
  g_sbar_dirty = 0;
  scribble();
  geo_model::geo_cmd_clear_constraints(doc);
  EXPECT_STREQ(disp_status_title(1, nullptr, nullptr), "");
  EXPECT_NE(g_sbar_dirty, 0u);
  EXPECT_NE(g_video_memory[far], 0x5A);
  geo_selection_maker = kept;
}

// Stopping must clear a break pressed during playback, or it would take effect after playback is
// over. It must also leave the screen backup equal to the redrawn drawing area.
TEST_F(GeoAnimation, StopDisarmsTheBreakAndKeepsTheDrawingArea) {
  key_flush();
  ASSERT_NE(geo_editor, nullptr);
  ASSERT_NE(g_video_memory, nullptr);
  ASSERT_EQ(geo_anim_go(doc, geo_editor, 1), kGeoAnimStarted);
  // AC/ON armed and pressed while playing.
  g_breaks_armed = 1;
  g_break_request = 1;
  g_key_number = 7;
  for (int row = 0; row < kScreenHeight; ++row)
    std::memset(g_video_memory + row * kScreenWidth * 2, 0x5A, kScreenWidth * 2);
  geo_anim_stop(doc, geo_editor);
  // Only the lowest bit is checked, as the disarming concerns that bit.
  EXPECT_EQ(g_breaks_armed.load() & 1, 0);
  EXPECT_EQ(g_break_request.load(), 0);
  EXPECT_EQ(g_key_number.load(), 0);
  // The drawing area as the redraw left it.
  const uint8_t* backup = geo_screen_backup();
  // The backup starts at screen row 24, so the comparison skips the 24 rows above the drawing
  // area.
  EXPECT_EQ(std::memcmp(backup, g_video_memory + 24 * kGeoScreenBackupRowBytes,
                        kGeoScreenBackupRows * kGeoScreenBackupRowBytes),
            0);
  // Rows 24 to 215: every row filled with its own number.
  for (int row = 0; row < kScreenHeight; ++row)
    std::memset(g_video_memory + row * kScreenWidth * 2, row, kScreenWidth * 2);
  geo_screen_backup_save();
  // Since each row holds its own number, the first and last bytes of the backup tell which rows
  // were copied: 24 and, 192 rows on, 24 + 191 = 215.
  EXPECT_EQ(backup[0], 24);
  EXPECT_EQ(backup[kGeoScreenBackupRows * kGeoScreenBackupRowBytes - 1], 215);

  // Without playback nothing is touched.
  g_breaks_armed = 1;
  g_break_request = 1;
  // A stop without a running playback returns with the break still armed and requested, since
  // those may belong to something else.
  geo_anim_stop(doc, geo_editor);
  EXPECT_EQ(g_breaks_armed.load(), 1);
  EXPECT_EQ(g_break_request.load(), 1);
  // These globals outlive the test, so they are cleared by hand after the stop has left them
  // alone.
  g_breaks_armed = 0;
  g_break_request = 0;
  key_flush();
}

// A selection of one point that offers its position, or a value (its x)
// under a kind label, or nothing.
struct TableSelection : GeometrySelection {
  TableSelection(gobject* p, int32_t what, int32_t selection_code = 2)
      : point(p), offers(what), sel_code(selection_code) {}
  // The code decides whether a table accepts the selection at all: 2 is taken, while 21 and 12 are
  // answered as no selection, whatever the object offers.
  int32_t menu_code() const override { return sel_code; }
  gobject* entity(int32_t i) const override { return i == 0 ? point : nullptr; }
  bool kind_is_coordinates() override { return offers == 2; }
  // A position also counts as numeric, so code that asks both questions has to try coordinates
  // first to get two columns.
  bool kind_is_numeric() override { return offers >= 1; }
  // Read from the point at the time of the call, so the answer follows the point while the table
  // runs the animation through its steps.
  void position(GeoPoint* at) override { *at = point->point(); }
  void value(BcdWork* v, int32_t) override { *v = point->point().x; }
  const char* kind_label(int32_t) override { return "Length"; }
  // Borrowed: the document owns the point, and the selection does not free it.
  gobject* point;
  int32_t offers;  // 0 nothing, 1 a value, 2 a position (and a value)
  int32_t sel_code;
};

// A position gives the two columns X and Y, and a value gives one column under the kind's label.
// An object with nothing to measure, or a selection code that is not accepted, leaves the editor
// without a table.
TEST_F(GeoAnimation, AddTableFillsNamedColumnsOverEverySteps) {
  ASSERT_NE(geo_editor, nullptr);
  doc->animations.steps = 10;
  struct Case {
    int32_t offers, code, result, columns;
    const char* names[2];
  };
  const Case cases[] = {
      {2, 2, kGeoTableTwoColumns, 2, {"X", "Y"}}, {1, 2, kGeoTableOneColumn, 1, {"Length", ""}},
      {0, 2, kGeoTableNothingToMeasure, 0, {}},   {2, 21, kGeoTableNoSelection, 0, {}},
      {2, 12, kGeoTableNoSelection, 0, {}},
  };
  for (const Case& c : cases) {
    // Each case starts without a table, so the column count belongs to that case alone. The
    // pointer is nulled because the deletion cannot reset it, and the old selection is released
    // before its pointer is replaced.
    geo_table_delete(geo_editor->table);
    geo_editor->table = nullptr;
    geo_selection_release(doc->selection);
    doc->selection = geo_selection_take(new (std::nothrow) TableSelection(b, c.offers, c.code));
    EXPECT_EQ(geo_anim_add_table(doc, geo_editor), c.result) << c.offers << " " << c.code;
    const int32_t made = geo_editor->table ? geo_editor->table->count : 0;
    ASSERT_EQ(made, c.columns) << c.offers;
    int32_t i = 0;
    // Bounded by the column count and not by a null node, and the head is read only when a table
    // was made.
    for (CPListNode* node = made ? geo_editor->table->head() : nullptr; i < made; node = node->next, ++i) {
      auto* column = static_cast<SimpleDataSet*>(node->element);
      EXPECT_STREQ(column->name, c.names[i]);
      // Room for steps + 1 values, although a run fills only one per step: 10 of 11.
      EXPECT_EQ(column->capacity, 11u);
      // One value at every position from start to end.
      EXPECT_EQ(column->count(), 10);
      EXPECT_EQ(node->flags & kGeoTableRemoveMark, 0);
    }
  }
  // The selection left by the last case would be refused as well, so this answer shows that a
  // missing animation is checked before the selection.
  doc->animations.animations.clear();
  EXPECT_EQ(geo_anim_add_table(doc, geo_editor), kGeoTableNoAnimation);
}

// With the front end's selections: a point gives its coordinates, two
// points their distance under the kind's label, one value per step.
TEST_F(GeoAnimation, AddTableColumnsOfTheFrontEndsSelections) {
  ASSERT_NE(geo_editor, nullptr);
  const GeoSelectionMaker kept = geo_selection_maker;
  geo_selection_install();
  // B runs along A in the fixture: not here.
  doc->animations.animations.clear();
  // Taken out of the store as well as the list, so b stays at (10, 0) and the segment keeps its
  // length.
  geo_doc_remove_object(&doc->store, anim);
  gsegment* s = new (std::nothrow) gsegment(a, b);
  geo_doc_add_object(doc, s);
  doc->store.display_list.append(s);
  gpoint* p = geo_doc_add_point_at(doc, {n("0"), n("0")});
  // Runs from one end of the segment to the other, so p goes from (0, 0) to (10, 0). Its x and its
  // distance from a both grow from 0 to 10, while its y stays 0.
  ganimation* run = new (std::nothrow) ganimation(p, s, n("0"), n("0"), n("1"));
  geo_doc_add_object(doc, run);
  doc->animations.animations.append(run);
  geo_anim_set_steps(&doc->animations, 10);
  struct Case {
    std::vector<gobject*> selected;
    int32_t result;
    const char* names[2];
    const char* last[2];  // the values of the last step
  };
  const Case cases[] = {{{p}, kGeoTableTwoColumns, {"X", "Y"}, {"10", "0"}},
                        {{a, p}, kGeoTableOneColumn, {"Distance", ""}, {"10", ""}}};
  for (const Case& c : cases) {
    geo_table_delete(geo_editor->table);
    geo_editor->table = nullptr;
    // Selection is expressed through a flag on each object. The flags of the previous case are
    // cleared first, then the new ones are set, and after_load() follows so that the document's
    // selection is made from the final flags.
    for (gobject* o : doc->store.display_list.members()) o->flags1 &= static_cast<uint16_t>(~gflag1::kSelected);
    for (gobject* o : c.selected) o->flags1 |= gflag1::kSelected;
    doc->after_load();
    ASSERT_EQ(geo_anim_add_table(doc, geo_editor), c.result);
    int32_t i = 0;
    for (CPListNode* node = geo_editor->table->head(); i < geo_editor->table->count; node = node->next, ++i) {
      auto* column = static_cast<SimpleDataSet*>(node->element);
      EXPECT_STREQ(column->name, c.names[i]);
      ASSERT_EQ(column->count(), 10);
      EXPECT_TRUE(near(column->value(0), n("0")));
      // The tenth value, index 9, is the one at the end of the range, because 10 steps span it in
      // 9 intervals.
      EXPECT_TRUE(near(column->value(9), n(c.last[i]))) << c.names[i];
    }
  }
  geo_selection_maker = kept;
}

// A table holds 26 columns. Twelve additions of two columns give 24, the thirteenth fills it to
// 26, and the next is refused.
TEST_F(GeoAnimation, AddTableRefusesAFullTable) {
  ASSERT_NE(geo_editor, nullptr);
  doc->selection = geo_selection_take(new (std::nothrow) TableSelection(b, 2));
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(geo_anim_add_table(doc, geo_editor), kGeoTableTwoColumns) << i;
  EXPECT_EQ(geo_editor->table->count, 24);
  EXPECT_EQ(geo_anim_add_table(doc, geo_editor), kGeoTableTwoColumns);
  EXPECT_EQ(geo_anim_add_table(doc, geo_editor), kGeoTableFull);
  // Switches the live selection to a single value, to show that not even one more column fits. The
  // cast relies on the selection being the TableSelection created above.
  static_cast<TableSelection*>(doc->selection)->offers = 1;
  EXPECT_EQ(geo_anim_add_table(doc, geo_editor), kGeoTableFull);  // 26 columns
}

// Stored step counts outside what the front end offers are clamped.
TEST_F(GeoAnimation, StoredStepCountsAreClampedOnLoad) {
  // Loading keeps the count within 2 to 100, and a value inside, such as 50, passes unchanged. The
  // lower bound matters because the step size divides by steps - 1, which would be 0 for a single
  // step.
  for (const auto& [stored, loaded] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{65535, 100}, std::pair{50, 50}}) {
    geo_doc_roundtrip::open_document("STEPS");
    // Written straight into the field, so that the out-of-range value reaches the stored document.
    geo_document->animations.steps = stored;
    ASSERT_TRUE(geo_doc_save("STEPS"));
    ASSERT_TRUE(geo_doc_roundtrip::open_document("STEPS").loaded) << stored;
    EXPECT_EQ(geo_document->animations.steps, loaded) << stored;
  }
}

}  // namespace
