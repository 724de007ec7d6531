/*
 * Plays a document's animations in lockstep, feeds their traces and stores the set in an archive.
 * geo_anim_reset puts each parameter at its start and derives the step sizes; geo_anim_tick then
 * moves each parameter by one step and decides whether playback ends, goes on or begins a new
 * pass. geo_anim_sync_step works the other way, finding the parameters and the step number from
 * the animations' home values. Undo only swaps marks on the trace entries; geo_anim_purge_traces
 * frees the ones marked removed.
 */
#include "firmware/geometry/model/animation/geo_animation_set.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

constexpr int32_t kPointPlotTag = 18;
// Each stored trace is two references of two bytes.
constexpr uint32_t kTraceRecordBytes = 4;

bool accepts_animation(int32_t tag) { return tag == kTraits_ganimation.tag; }
bool accepts_point(int32_t tag) { return tag == kGeoTagPoint; }
bool accepts_point_plot(int32_t tag) { return tag == kPointPlotTag; }

ganimation* as_animation(gobject* o) { return static_cast<ganimation*>(o); }

bool trace_live(const GeoTraceEntry& e) {
  return e.state != kGeoTraceRemoved && e.object && e.object->state() != kGeoStateRemoved;
}

}  // namespace

// object and plot are not deleted: they belong to the document or equal one of the placeholders
// freed here.
GeoTraceEntry::~GeoTraceEntry() {
  delete placeholder_object;
  delete placeholder_plot;
}

void GeoTraceList::clear() {
  drop_if([](const GeoTraceEntry&) { return true; });
}

GeoAnimationSet::GeoAnimationSet() {
  steps = 0;  // so that the first count counts as a change, then cleared
  geo_anim_set_steps(this, 20);
  steps_changed = 0;
}

GeoAnimationSet::~GeoAnimationSet() = default;

int32_t GeoAnimationSet::trace_count() const {
  int32_t n = 0;
  geo_anim_each_trace(this, [&n](const GeoTraceEntry& e) {
    if (e.state != kGeoTraceRemoved) ++n;
  });
  return n;
}

void geo_anim_set_steps(GeoAnimationSet* set, int32_t n) {
  // With n = 21 there are 20 intervals, so a range from 0 to 10 gives a step of 0.5. The division
  // runs even when n is unchanged, which lets geo_anim_reset pick up a new start or end.
  const BcdWork intervals = geo_num_from_int(n - 1);
  for (gobject* o = set->animations.first(); o; o = set->animations.next()) {
    ganimation* a = as_animation(o);
    a->step = geo_num_div(geo_num_sub(a->end, a->start), intervals);
  }
  if (n != set->steps) {
    set->steps = n;
    set->steps_changed = 1;
  }
}

bool geo_anim_ranges_valid(GeoAnimationSet* set) {
  for (gobject* o = set->animations.first(); o; o = set->animations.next()) {
    ganimation* a = as_animation(o);
    // A zero range gives a step of 0, so playback would not move that parameter.
    if (geo_num_is_zero(geo_num_sub(a->end, a->start))) return false;
  }
  return true;
}

void geo_anim_reset(GeoAnimationSet* set) {
  geo_anim_set_steps(set, set->steps);
  for (gobject* o = set->animations.first(); o; o = set->animations.next()) {
    ganimation* a = as_animation(o);
    a->current = a->start;
  }
  set->current_step = 0;
  set->multiplier = 1;
  set->steps_changed = 0;
}

bool geo_anim_tick(GeoAnimationSet* set) {
  // A step count changed since the last tick ends playback before any parameter moves. The flag is
  // used up here, so a following tick advances as usual.
  if (set->steps_changed) {
    set->steps_changed = 0;
    return false;
  }
  const BcdWork multiplier = geo_num_from_int(set->multiplier);
  for (gobject* o = set->animations.first(); o; o = set->animations.next()) {
    ganimation* a = as_animation(o);
    a->current = geo_num_add(a->current, geo_num_mul(a->step, multiplier));
  }
  if (set->recording) geo_anim_record_traces(set);
  // After a reset with 20 steps, ticks 1 to 19 return here; the twentieth goes on to the mode
  // checks.
  if (++set->current_step < set->steps) return true;
  if (set->mode == 0) return false;
  if (set->mode != 1) return true;
  if (set->repeat_limit != 0) {
    // geo_anim_reset does not clear repeat_count, so it adds up over the passes: counted from 0
    // with a limit of 10, the tenth completed pass ends playback.
    if (++set->repeat_count >= set->repeat_limit) return false;
  }
  geo_anim_reset(set);
  // Traces are recorded during the first pass only.
  set->recording = 0;
  return true;
}

void geo_anim_sync_step(GeoAnimationSet* set) {
  set->multiplier = 1;
  BcdWork sum = geo_num_zero();
  int32_t count = 0;
  for (gobject* o = set->animations.first(); o; o = set->animations.next()) {
    ganimation* a = as_animation(o);
    sum = geo_num_add(sum, ganimation_fraction(a, a->home));
    ++count;
  }
  // The mean puts all animations at one common fraction t of their own ranges; an empty list gives
  // 0. Start 2, end 6 and t = 0.25 give 1.5 + 1.5 = 3, and with 20 steps 0.25 * 19 = 4.75 becomes
  // step 4.
  const BcdWork t = count ? geo_num_div(sum, geo_num_from_int(count)) : geo_num_zero();
  const BcdWork one_minus_t = geo_num_sub(geo_num_from_int(1), t);
  for (gobject* o = set->animations.first(); o; o = set->animations.next()) {
    ganimation* a = as_animation(o);
    a->current = geo_num_add(geo_num_mul(a->end, t), geo_num_mul(one_minus_t, a->start));
  }
  const BcdWork at = geo_num_mul(t, geo_num_from_int(set->steps - 1));
  int32_t step = 0;
  if (geo_num_kind(at) == kGeoFinite) step = geo_num_to_int(geo_num_floor(at));
  if (step < 0) step = 0;
  if (step > set->steps) step = set->steps;
  set->current_step = step;
}

void geo_anim_purge_traces(GeoAnimationSet* set) {
  bool purged = false;
  for (gobject* o = set->animations.begin(); o;) {
    gobject* following = set->animations.next();
    if (o->state() == kGeoStateRemoved) {
      set->animations.remove(o);
      purged = true;
      // Removing ends the iteration: walk again from the start.
      following = set->animations.begin();
    }
    o = following;
  }
  if (purged) set->changed = 1;
  // The drop must come before the states are reset, or removed entries would turn into kept ones
  // and stay.
  set->traces.drop_if([](const GeoTraceEntry& e) { return e.state == kGeoTraceRemoved; });
  geo_anim_each_trace(set, [](GeoTraceEntry& e) { e.state = kGeoTraceKept; });
}

void geo_anim_swap_trace_states(GeoAnimationSet* set) {
  geo_anim_each_trace(set, [](GeoTraceEntry& e) {
    if (e.state == kGeoTraceRemoved)
      e.state = kGeoTraceAdded;
    else if (e.state == kGeoTraceAdded)
      e.state = kGeoTraceRemoved;
  });
  set->changed = 1;
}

void geo_anim_record_traces(GeoAnimationSet* set) {
  geo_anim_each_trace(set, [](GeoTraceEntry& e) {
    if (trace_live(e) && e.plot) e.plot->record(e.object->point());
  });
}

void GeoAnimationSet::write(CPWriteFile& file) {
  file.write_u16(static_cast<uint16_t>(steps));
  file.write_u16(static_cast<uint16_t>(repeat_limit));
  animations.write(file);
  // The count and the loop below both test the entry's state alone, so the count equals the number
  // of pairs that follow, as read expects.
  file.write_u16(static_cast<uint16_t>(trace_count()));
  geo_anim_each_trace(this, [&file](GeoTraceEntry& e) {
    if (e.state == kGeoTraceRemoved) return;
    file.write_object(e.object);
    file.write_object(e.plot);
  });
  changed = 1;
}

void GeoAnimationSet::read(CPReadFile& file) {
  if (file.error()) return;
  // The store was emptied before its objects were read: nothing held from
  // an earlier record may stay.
  animations.clear();
  traces.clear();
  int32_t n = file.read_u16();
  // Stored counts of 0 or 1 give no finite step; large ones huge plots.
  if (n < kGeoAnimMinSteps) n = kGeoAnimMinSteps;
  if (n > kGeoAnimMaxSteps) n = kGeoAnimMaxSteps;
  steps = n;
  repeat_limit = file.read_u16();
  animations.read(file, false, accepts_animation);
  const uint32_t count = file.read_u16();
  if (file.error()) return;
  const uint32_t remaining = file.size() > file.position() ? file.size() - file.position() : 0;
  // A pair of references takes at least four bytes, so 10 remaining bytes can hold two traces and
  // a count of 3 is refused before any entry is allocated.
  if (count > remaining / kTraceRecordBytes) {
    file.set_error(kCPErrorReadPastEnd);
    return;
  }
  for (uint32_t i = 0; i < count && !file.error(); ++i) {
    GeoTraceEntry* e = new (std::nothrow) GeoTraceEntry;
    if (!e) {
      file.set_error(kCPErrorReadPastEnd);
      return;
    }
    // Placeholders stay where a reference reads as null.
    e->placeholder_object = new (std::nothrow) gpoint;
    e->placeholder_plot = new (std::nothrow) gpointplot(3u);
    e->object = e->placeholder_object;
    e->plot = e->placeholder_plot;
    if (auto* o = file.read_object(accepts_point)) e->object = static_cast<gobject*>(o);
    if (auto* p = file.read_object(accepts_point_plot)) e->plot = static_cast<gpointplot*>(p);
    // The entry is not in the list yet, so it must be freed here. Its destructor takes the
    // placeholders along but leaves objects that came from the archive.
    if (file.error()) {
      delete e;
      return;
    }
    const int32_t before = traces.count;
    traces.append(e);
    if (traces.count == before) {
      delete e;
      file.set_error(kCPErrorReadPastEnd);
      return;
    }
  }
  changed = 1;
  geo_anim_sync_step(this);
}
