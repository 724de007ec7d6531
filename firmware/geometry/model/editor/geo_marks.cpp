// The marks prepared before every drawing: tick marks of congruent
// segments switched on where the congruence is shown, and parallel lines
// numbered (1-20 chevrons) so that lines parallel through a chain of angle
// relations share one number.
#include <initializer_list>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/relations/congruence.h"
#include "firmware/geometry/model/objects/relations/gangle_marks.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagAngle = 33;
// The highest number given out; it also sizes the counters at the end.
constexpr uint32_t kMaxMark = 20;
// Angles of one number beyond these lose their mark.
constexpr int32_t kKeptPerNumber = 19;

void clear_mark(gangle* g) {
  g->mark_number = 0;
  g->mark_anchor = {geo_num_zero(), geo_num_zero()};
}
}  // namespace

void geo_redraw_prepare_marks(GeoEditorState* editor) {
  GeometryDocument* doc = editor ? editor->document : nullptr;
  view_window* holder = editor ? editor->holder : nullptr;
  if (!doc || !holder || !holder->context) return;
  GeoObjectStore& store = doc->store;
  // A copy of the list is walked, so helpers that use the list's own cursor cannot disturb the
  // loops.
  std::vector<gobject*> objects;
  for (gobject* o = store.all_objects.first(); o; o = store.all_objects.next()) objects.push_back(o);
  // Angles that are not displayed lose their marks before numbering starts, so their old numbers
  // are not there for the neighbour search to find.
  for (gobject* o : objects)
    if (o->class_tag() == kTagAngle && !store.display_list.contains(o)) clear_mark(static_cast<gangle*>(o));
  uint32_t next = 1;
  std::vector<gangle*> collected;
  for (gobject* o : objects) {
    const int32_t tag = o->class_tag();
    if (tag == kGeoTagCongruence3 || tag == kGeoTagCongruence4) {
      const gcongruence* c = static_cast<const gcongruence*>(o);
      // The mark is switched off as well as on, so hiding a part of the congruence removes it from
      // both segments.
      const uint8_t on = c->all_visible() ? 1 : 0;
      for (gobject* s : {c->first_segment, c->second_segment})
        if (s) s->set_congruence_mark(on);
    } else if (tag == kTagAngle) {
      gangle* g = static_cast<gangle*>(o);
      if (!gangle_parallel_mark_visible(g, *holder->context)) continue;
      // A marked neighbour passes on its number and anchor; only an angle without one takes a new
      // number.
      if (const gangle* found = gangle_find_marked_neighbour(g, nullptr)) {
        g->mark_number = found->mark_number;
        g->mark_anchor = found->mark_anchor;
      } else if (next <= kMaxMark) {
        // After number 20 is given out next is 21, and further angles without a marked neighbour
        // are skipped.
        g->mark_number = next++;
      } else {
        continue;
      }
      collected.push_back(g);
    }
  }
  // Slots 0 to 20, so that a mark number serves directly as the index.
  int32_t per_number[kMaxMark + 1] = {};
  for (gangle* g : collected) {
    if (g->mark_number > kMaxMark) continue;
    // The first 19 angles of a number, in store order, keep it; the 20th raises the count to 20
    // and is cleared.
    if (++per_number[g->mark_number] > kKeptPerNumber) clear_mark(g);
  }
}
