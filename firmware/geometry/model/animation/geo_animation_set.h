#pragma once
// The animations of a Geometry document: points run along curves from a
// start to an end parameter in a number of steps, all together, and traced
// points leave their positions in point plots. The set holds the
// animations (relations of the document), its own trace entries and the
// playback settings, and stores them with the document.
#include <cstdint>

#include "firmware/geometry/model/cp_list.h"
#include "firmware/geometry/model/gob_list.h"

class CPWriteFile;
class CPReadFile;
class gobject;
class gpointplot;
class ganimation;

constexpr int32_t kGeoAnimMaxAnimations = 10;
constexpr int32_t kGeoAnimMaxTraces = 10;
// The step counts the front end offers; stored counts outside are clamped.
constexpr int32_t kGeoAnimMinSteps = 2;
constexpr int32_t kGeoAnimMaxSteps = 100;

// A trace's own undo state, beside its plot object's.
enum GeoTraceState : int32_t { kGeoTraceKept = 0, kGeoTraceRemoved = 1, kGeoTraceAdded = 2 };

struct GeoTraceEntry : GeoHeapObject {
  GeoTraceEntry() = default;
  GeoTraceEntry(const GeoTraceEntry&) = delete;
  GeoTraceEntry& operator=(const GeoTraceEntry&) = delete;
  ~GeoTraceEntry();

  gobject* object = nullptr;   // the traced point
  gpointplot* plot = nullptr;  // collects the traced positions; an object of the document
  int32_t state = kGeoTraceKept;
  // Stand in for object and plot until a read entry's references arrive;
  // owned here because they never join the document.
  gobject* placeholder_object = nullptr;
  gpointplot* placeholder_plot = nullptr;
};

// The set's trace entries, in order; the list owns them.
class GeoTraceList : public CPList {
 public:
  ~GeoTraceList() override { clear(); }
  GeoTraceEntry* at(const CPListNode* node) const { return static_cast<GeoTraceEntry*>(node->element); }
  // Frees the entries the predicate picks and unlinks them.
  template <class Pick>
  void drop_if(Pick pick);
  void clear();
};

class GeoAnimationSet {
 public:
  GeoAnimationSet();
  GeoAnimationSet(const GeoAnimationSet&) = delete;
  GeoAnimationSet& operator=(const GeoAnimationSet&) = delete;
  ~GeoAnimationSet();

  // Steps, repeat limit, the animation list, the live traces' references.
  void write(CPWriteFile& file);
  // Animations must be animation relations, traced objects points and
  // plots point plots (error 25 otherwise); then synchronised.
  void read(CPReadFile& file);
  // Traces that are not removed.
  int32_t trace_count() const;

  gob_list animations;
  GeoTraceList traces;
  int32_t mode = 1;  // 0 stop at the end, 1 start again, other: keep counting
  int32_t multiplier = 1;
  int32_t steps = 20;
  int32_t current_step = 0;
  int32_t repeat_limit = 10;  // passes in mode 1; 0 without limit
  int32_t repeat_count = 0;
  uint8_t recording = 0;
  uint8_t changed = 0;
  uint8_t steps_changed = 0;
};

// step = (end - start) / (n - 1) for every animation; a new n marks the
// steps changed.
void geo_anim_set_steps(GeoAnimationSet* set, int32_t n);
// False when some animation's range is shorter than 1E-10.
bool geo_anim_ranges_valid(GeoAnimationSet* set);
// One step of playback; false when playback ends.
bool geo_anim_tick(GeoAnimationSet* set);
// Every animation back to its start, step 0, multiplier 1.
void geo_anim_reset(GeoAnimationSet* set);
// Parameters and current step from the points' present positions.
void geo_anim_sync_step(GeoAnimationSet* set);
// Removed animations leave the list; removed trace entries are freed; the
// others become kept.
void geo_anim_purge_traces(GeoAnimationSet* set);
// Undo and redo: removed <-> added.
void geo_anim_swap_trace_states(GeoAnimationSet* set);
// Appends the present position of every live trace to its plot.
void geo_anim_record_traces(GeoAnimationSet* set);

// Calls f(entry) for every trace entry, in order.
template <class F>
void geo_anim_each_trace(const GeoAnimationSet* set, F f) {
  const CPListNode* head = set->traces.head();
  for (const CPListNode* n = head; n; n = n->next == head ? nullptr : n->next) f(*set->traces.at(n));
}

template <class Pick>
void GeoTraceList::drop_if(Pick pick) {
  for (CPListNode* n = head(); n;) {
    GeoTraceEntry* e = at(n);
    if (!pick(*e)) {
      n = n == tail ? nullptr : n->next;
      continue;
    }
    const bool last = n == tail;
    CPListNode* following = last ? nullptr : n->next;
    remove(e);
    delete e;
    n = following;
  }
}
