/*
 * Starts and stops the timed playback of a document's animations. The timer callback touches no
 * document: it raises an atomic flag and queues a key, and the stepping is left to whoever reads
 * that key. Start and stop mirror each other over the timer slot, g_kern_guard, editor->playing
 * and the set's recording flag, so a change to one side needs its counterpart in the other.
 */
#include "firmware/geometry/model/animation/geo_anim_playback.h"

#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/ui/geo_screen_backup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/timers/timers.h"
#include "host/core/key_queue.h"

std::atomic<uint8_t> g_geo_anim_tick_pending{0};

void geo_anim_timer_tick() {
  g_geo_anim_tick_pending.store(1);
  key_push_direct(kGeoAnimTickKey);
}

GeoAnimGoResult geo_anim_go(GeometryDocument* doc, GeoEditorState* editor, int32_t mode) {
  // Frees the slot if this editor was playing, so the timer_exists check below meets only a timer
  // that playback here did not leave behind.
  geo_anim_stop(doc, editor);
  GeoAnimationSet* set = &doc->animations;
  if (!set->animations.first()) return kGeoAnimNoAnimation;
  if (!geo_anim_ranges_valid(set)) return kGeoAnimBadRange;
  // A slot held by someone else: playback does not start.
  if (timer_exists(kGeoAnimTimerSlot)) return kGeoAnimStarted;
  {
    TimerRecord* timer = timer_map_find(kGeoAnimTimerSlot);
    timer->handler = geo_anim_timer_tick;
    timer->interval = kGeoAnimTimerMs;
    // Cleared before the timer starts, so that a tick left from an earlier run is not taken for
    // one of this run.
    g_geo_anim_tick_pending.store(0);
    timer_start(kGeoAnimTimerSlot);
    g_kern_guard = kGeoAnimKernelState;
    if (editor) editor->playing = 1;
  }
  geo_anim_reset(set);
  geo_anim_reset_traces(doc);
  set->recording = 1;
  set->mode = mode;
  set->repeat_count = 0;
  geo_doc_update(&doc->store);
  if (editor) geo_redraw(editor);
  return kGeoAnimStarted;
}

void geo_anim_stop(GeometryDocument* doc, GeoEditorState* editor) {
  if (!editor || !editor->playing) return;
  timer_delete(kGeoAnimTimerSlot);
  g_kern_guard = 0;
  editor->playing = 0;
  GeoAnimationSet* set = &doc->animations;
  geo_anim_sync_step(set);
  // Recording goes off before the recompute below, which therefore runs as an ordinary update and
  // not as a playback step.
  set->recording = 0;
  geo_anim_invalidate_plots(set);
  geo_doc_update(&doc->store);
  // An AC/ON armed during playback must not break what comes next.
  break_disarm();
  geo_redraw(editor);
  geo_screen_backup_save();
  g_geo_anim_tick_pending.store(0);
}

void geo_anim_invalidate_plots(GeoAnimationSet* set) {
  geo_anim_each_trace(set, [](GeoTraceEntry& e) {
    if (e.plot) e.plot->force_redraw = 1;
  });
}
