#pragma once
// Playback of a document's animations on firmware timer slot 5: the timer
// only flags a tick and queues key 31; whatever reads that key advances
// the animations on the firmware thread.
#include <atomic>
#include <cstdint>

class GeometryDocument;
class GeoEditorState;
class GeoAnimationSet;

constexpr int32_t kGeoAnimTimerSlot = 5;
constexpr uint32_t kGeoAnimTimerMs = 500;
constexpr uint16_t kGeoAnimTickKey = 31;
// The kernel state byte while playback runs: key waits record no resume point.
constexpr uint8_t kGeoAnimKernelState = 3;

// Set by the timer (another thread), read and cleared on the firmware
// thread; process-wide so that a late tick never touches a freed editor.
extern std::atomic<uint8_t> g_geo_anim_tick_pending;

// The timer's callback: the tick flag and key 31, nothing else.
void geo_anim_timer_tick();

enum GeoAnimGoResult : int32_t { kGeoAnimStarted = 0, kGeoAnimNoAnimation = 1, kGeoAnimBadRange = 2 };
// Stops any playback, then starts it in the mode (0 once, 1 repeat): the
// timer, the kernel state byte, the playing flag, every animation and
// trace from its start, recording on. The caller shows the boxes of the
// refusals.
GeoAnimGoResult geo_anim_go(GeometryDocument* doc, GeoEditorState* editor, int32_t mode);
// Nothing while no playback runs; else the timer deleted, the kernel state
// byte 0, the animations synchronised, recording off, the trace plots
// redrawn from scratch, the document recomputed, an armed break disarmed
// (its request and last key cleared), the screen redrawn and its drawing
// area kept in the screen backup, the tick flag clear.
void geo_anim_stop(GeometryDocument* doc, GeoEditorState* editor);
// Every trace plot forgets its cached drawing (drawn whole next time).
void geo_anim_invalidate_plots(GeoAnimationSet* set);
