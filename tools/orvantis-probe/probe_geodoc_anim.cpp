// The `anim` and `waitkey` lines of `orvantis-probe scene geodoc`: the
// current document's animations, their ticks and settings, traces and
// playback on the firmware timer.
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/animation/geo_anim_playback.h"
#include "firmware/geometry/model/animation/geo_anim_table.h"
#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/commands/geo_anim_commands.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// Takes plain decimal digits only, so a sign or a space is refused. The limit of 9 characters
// keeps std::stol from throwing, as 999999999 fits even a 32-bit long. *out keeps its old value on
// failure.
bool small_int(const std::string& s, int32_t lo, int32_t hi, int32_t* out) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  const long v = std::stol(s);
  if (v < lo || v > hi) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// anim add #p #curve START END: appended as Add Animation appends it.
bool add(GeometryDocument* d, const Words& w, std::string* out) {
  // The six words include "anim" and "add", so the objects are words 2 and 3 and the two numbers
  // words 4 and 5. All of them are checked before anything is allocated.
  if (w.size() != 6) return false;
  gobject* p = geodoc_object(w[2]);
  gobject* c = geodoc_object(w[3]);
  BcdWork start, end;
  if (!p || !c || !geo_parse_number(w[4], start) || !geo_parse_number(w[5], end)) return false;
  ganimation* a = new (std::nothrow) ganimation(p, c, start, start, end);
  if (!a) return false;
  geo_doc_add_object(d, a);
  d->animations.animations.append(a);
  // The count passed is the one the set already holds, so the setting stays as it was. The call
  // comes after the append so that it runs with the new animation in the list.
  geo_anim_set_steps(&d->animations, d->animations.steps);
  *out = "#" + std::to_string(geodoc_handle(a));
  return true;
}

// Gives "none" for an empty list and also when the first member is not a ganimation. The state is
// not looked at, so a removed animation that is still listed first is the one reported, although
// live_animations leaves it out.
std::string first_current(GeoAnimationSet* set) {
  gobject* o = set->animations.first();
  const ganimation* a = o ? dynamic_cast<const ganimation*>(o) : nullptr;
  return a ? geo_number_text(a->current) : "none";
}

bool ticks(GeoAnimationSet* set, const Words& w, std::string* out) {
  int32_t k = 0;
  if (w.size() != 3 || !small_int(w[2], 1, 1000000, &k)) return false;
  int32_t n = 0;
  bool last = true;
  // The tick that returns false ends the loop but is still counted: with K = 5 and a third tick
  // returning false, the result starts "3 last=0".
  while (n < k && last) {
    last = geo_anim_tick(set);
    ++n;
  }
  *out = std::to_string(n) + " last=" + (last ? "1" : "0") + " cur=" + first_current(set);
  return true;
}

// anim play K: keys read and handed to the workspace, as the key loop does,
// until K timer keys were taken, playback ended or another key came.
bool play(GeoAnimationSet* set, const Words& w, std::string* out) {
  int32_t k = 0;
  if (w.size() != 3 || !small_int(w[2], 1, 10000, &k)) return false;
  int32_t n = 0;
  // Starting with the tick key means that no " key=" is added when the loop never runs and so no
  // key is read.
  uint32_t code = kGeoAnimTickKey;
  // The editor and its playing flag are tested again on each pass, because the key handed over in
  // the pass before may have ended playback.
  while (n < k && geo_editor && geo_editor->playing) {
    key_read(&code, 0, nullptr);
    // A key the workspace does not take leaves the loop before the count goes up. It has already
    // been read, so the " key=" field below is what tells the caller about it.
    if (!geo_workspace_tick_key(code)) break;
    ++n;
  }
  const bool playing = geo_editor && geo_editor->playing;
  *out = std::to_string(n) + " playing=" + (playing ? "1" : "0") + " cur=" + first_current(set);
  if (code != kGeoAnimTickKey) *out += " key=" + std::to_string(code);
  return true;
}

// Animations not removed (removed ones stay listed until the next undo point).
int32_t live_animations(GeoAnimationSet& s) {
  int32_t n = 0;
  // first() and next() take no position, so the list itself keeps the place of the walk. Starting
  // another walk of the same list inside this loop would disturb it.
  for (gobject* o = s.animations.first(); o; o = s.animations.next())
    if (o->state() != kGeoStateRemoved) ++n;
  return n;
}

// The set comes by non-const reference because counting the live animations walks its list. Most
// fields are printed raw, but anims leaves out removed animations, and tick and kstate are globals
// outside the set.
std::string state(GeoAnimationSet& s) {
  return "steps=" + std::to_string(s.steps) + " mode=" + std::to_string(s.mode) +
         " mult=" + std::to_string(s.multiplier) + " step=" + std::to_string(s.current_step) +
         " limit=" + std::to_string(s.repeat_limit) + " repeats=" + std::to_string(s.repeat_count) +
         " rec=" + std::to_string(s.recording) + " changed=" + std::to_string(s.changed) +
         " stepsch=" + std::to_string(s.steps_changed) + " anims=" + std::to_string(live_animations(s)) +
         " traces=" + std::to_string(s.trace_count()) + " tick=" + std::to_string(g_geo_anim_tick_pending.load()) +
         " kstate=" + std::to_string(g_kern_guard);
}

// Word 0 is "anim", so the operation is word 1 and its arguments start at word 2. A known name
// with a wrong word count or a value out of range matches no branch and ends in the final else:
// "anim mode 3" returns false and changes nothing.
bool anim_op(GeometryDocument* d, const Words& w, std::string* out) {
  if (w.size() < 2) return false;
  GeoAnimationSet* set = &d->animations;
  const std::string& n = w[1];
  int32_t v = 0;
  if (n == "add") return add(d, w, out);
  if (n == "tick") return ticks(set, w, out);
  if (n == "play") return play(set, w, out);
  if (n == "state" && w.size() == 2) {
    *out = state(*set);
  } else if (n == "steps" && w.size() == 3 && small_int(w[2], kGeoAnimMinSteps, kGeoAnimMaxSteps, &v)) {
    geo_anim_set_steps(set, v);
    *out = "0";
  } else if (n == "mode" && w.size() == 3 && small_int(w[2], 0, 2, &v)) {
    // Mode and limit are stored straight into their fields, while steps goes through
    // geo_anim_set_steps.
    set->mode = v;
    *out = "0";
  } else if (n == "limit" && w.size() == 3 && small_int(w[2], 0, 0xFFFF, &v)) {
    set->repeat_limit = v;
    *out = "0";
  } else if (n == "reset" && w.size() == 2) {
    geo_anim_reset(set);
    *out = "0";
  } else if (n == "sync" && w.size() == 2) {
    geo_anim_sync_step(set);
    *out = "0";
  } else if (n == "trace" && w.size() == 3) {
    gobject* p = geodoc_object(w[2]);
    if (!p) return false;
    // The result is the number of traces after the call, not a handle.
    geo_anim_add_trace(d, p);
    *out = std::to_string(set->trace_count());
  } else if (n == "go" && w.size() == 3 && small_int(w[2], 0, 1, &v)) {
    *out = std::to_string(geo_model::geo_cmd_anim_go(d, geo_editor, v));
  } else if (n == "table" && w.size() == 2) {
    *out = std::to_string(geo_anim_add_table(d, geo_editor));
  } else if (n == "stop" && w.size() == 2) {
    geo_anim_stop(d, geo_editor);
    *out = "0";
  } else {
    return false;
  }
  return true;
}
}  // namespace

bool geodoc_anim_op(const Words& w, std::string* out, bool* handled) {
  *handled = !w.empty() && (w[0] == "anim" || w[0] == "waitkey");
  if (!*handled) return false;
  // Handled before the document is looked up, so waitkey works with no editor open.
  if (w[0] == "waitkey") {
    if (w.size() != 1) return false;
    uint32_t code = 0;
    // The return value, which tells a character from a key, is dropped, so only the code is
    // printed. The code can be 0 when a function-key menu took the key.
    key_read(&code, 0, nullptr);
    *out = std::to_string(code);
    return true;
  }
  GeometryDocument* d = geo_editor ? geo_editor->document : nullptr;
  // With no current document the line fails, but *handled stays true, so the caller sees a bad
  // line and not an unknown word.
  return d && anim_op(d, w, out);
}
