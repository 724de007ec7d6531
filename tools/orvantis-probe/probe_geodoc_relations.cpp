// The relation lines of `orvantis-probe scene geodoc`: rel, relu, derived,
// congruence, cascade, cascade-simple, clearcons, drag, update, plan,
// dmeasure, frac, applicable, flags and dup, on the current document; and
// the relation fields that `show` appends.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/constructions/construction_list.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/congruence.h"
#include "firmware/geometry/model/objects/relations/derived.h"
#include "firmware/geometry/model/objects/relations/gangle_marks.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// Parses the relation lines of the geodoc scene, builds or looks up the objects they name and
// prints what the document's relation functions do with them. geodoc_relation_op picks a branch by
// the first word; the helpers turn words into unattached relations, which the branch then hands to
// the open document. Its two results keep a bad line (handled true, return false) apart from a
// line that belongs elsewhere (handled false). Printing an object may give it a new handle, so
// handle numbers depend on the order of output. geodoc_relation_fields is a separate entry, called
// for the objects that `show` prints.
std::string handle(gobject* o) { return o ? "#" + std::to_string(geodoc_handle(o)) : "none"; }
std::string num(const BcdWork& x) { return geo_number_text(x); }

// The words must end right after the numbers, so this also refuses extra words: `rel radius #1
// 2.5` has 4 words, which matches from 3 plus count 1.
bool numbers(const Words& w, size_t from, size_t count, BcdWork* out) {
  if (w.size() != from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!geo_parse_number(w[from + i], out[i])) return false;
  return true;
}

// Unlike numbers(), this accepts words after the last object, so the caller has to check the rest
// of the line. An unknown name or a freed handle fails the whole call.
bool objects(const Words& w, size_t from, size_t count, gobject** out) {
  if (w.size() < from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!(out[i] = geodoc_object(w[from + i]))) return false;
  return true;
}

// The relation of `rel CLASS #a [#b] [ARGS]` (words from 1), unattached;
// null for bad arguments.
edge* make_relation(const Words& w) {
  if (w.size() < 3) return nullptr;
  const std::string& c = w[1];
  gobject* e[2] = {};
  BcdWork v[3];
  // One end and numbers.
  if (c == "radius" && objects(w, 2, 1, e) && numbers(w, 3, 1, v)) return new (std::nothrow) gradius(e[0], v[0]);
  if (c == "direction" && objects(w, 2, 1, e) && numbers(w, 3, 2, v))
    return new (std::nothrow) gdirection(e[0], {v[0], v[1]});
  if (!objects(w, 2, 2, e)) return nullptr;
  // objects() has made sure of at least 4 words, so the unsigned subtraction cannot wrap. `rel
  // distance #1 #2 5` has 5 words and leaves rest at 1.
  const size_t rest = w.size() - 4;
  if (rest == 0) {
    if (c == "incidence") return new (std::nothrow) gincidence(e[0], e[1]);
    if (c == "tangency") return new (std::nothrow) gtangency(e[0], e[1]);
    if (c == "ellipsetangency") return new (std::nothrow) gellipse_tangency(e[0], e[1]);
    if (c == "concentric") return new (std::nothrow) gconcentric(e[0], e[1]);
    if (c == "ellipsecenter") return new (std::nothrow) gellipse_center(e[0], e[1]);
    if (c == "ellipseaxis") return new (std::nothrow) gellipse_axis_point(e[0], e[1]);
    if (c == "dependency") return new (std::nothrow) gdependency(e[0], e[1]);
    if (c == "opposite") return new (std::nothrow) gopposite(e[0], e[1]);
    if (c == "ngoncenter") return new (std::nothrow) gngon_center(e[0], e[1]);
    if (c == "oncurve") return new (std::nothrow) gon_curve(e[0], e[1]);
    return nullptr;
  }
  if (c == "ngonpoint" && rest == 1) {
    char* end = nullptr;
    const long k = std::strtol(w[4].c_str(), &end, 10);
    // A nonzero *end means that something follows the digits, as in `3x`.
    if (*end || k < 0 || k > 0xFFFF) return nullptr;
    return new (std::nothrow) gngon_point(e[0], e[1], static_cast<uint32_t>(k));
  }
  if (c == "distance" && numbers(w, 4, 1, v)) return new (std::nothrow) gdistance(e[0], e[1], v[0]);
  if (c == "angle" && numbers(w, 4, 1, v)) return new (std::nothrow) gangle(e[0], e[1], v[0]);
  if (c == "vecdiff" && numbers(w, 4, 2, v)) return new (std::nothrow) gvector_difference(e[0], e[1], {v[0], v[1]});
  if (c == "animation" && numbers(w, 4, 3, v)) return new (std::nothrow) ganimation(e[0], e[1], v[0], v[1], v[2]);
  return nullptr;
}

// derived midpoint|perpbis|anglebis SIDE|tangent #a #b #c
gderived* make_derived(const Words& w) {
  gobject* o[3] = {};
  if (w.size() == 5 && objects(w, 2, 3, o)) {
    if (w[1] == "midpoint") return new (std::nothrow) gmidpoint(o[0], o[1], o[2]);
    if (w[1] == "perpbis") return new (std::nothrow) gperpendicular_bisector(o[0], o[1], o[2]);
    if (w[1] == "tangent") return new (std::nothrow) gcurve_tangent(o[0], o[1], o[2]);
  }
  // The side word moves the objects one place on, to word 3. Only the exact words 1 and -1 are
  // taken, so `+1` makes the line bad.
  if (w.size() == 6 && w[1] == "anglebis" && (w[2] == "1" || w[2] == "-1") && objects(w, 3, 3, o)) {
    gangle_bisector* b = new (std::nothrow) gangle_bisector(o[0], o[1], w[2] == "1" ? 1 : -1);
    // The constructor takes two objects and the side, so the third object is stored here, before
    // the bisector reaches the document.
    if (b) b->object[2] = o[2];
    return b;
  }
  return nullptr;
}

std::string class_name(const construction* c) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so the unique_ptr must release it with std::free
  // and not with delete. If demangling fails, the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(*c).name();
}

std::string plan(GeoObjectStore& store) {
  std::string s;
  // A missing recipe list gives an empty result, while a list without constructions gives `empty`,
  // so the output tells the two cases apart.
  if (!store.recipes) return s;
  for (construction* c = store.recipes->first(); c; c = store.recipes->next())
    s += (s.empty() ? "" : " ") + class_name(c) + ":" + handle(c->result());
  return s.empty() ? "empty" : s;
}

// Copies of the objects in one pass (links cleared first): the handles of
// every object the pass made, in list order.
std::string duplicate(GeometryDocument* d, const std::vector<gobject*>& sources) {
  for (gobject* o = d->store.all_objects.begin(); o; o = d->store.all_objects.next()) o->clear_link();
  gob_list copies;
  std::string s;
  // A failed copy prints 0 and the loop goes on, so the digits line up with the sources: if the
  // second of two fails, the result starts with `1 0 list`.
  for (gobject* o : sources) s += std::string(s.empty() ? "" : " ") + (o->duplicate(&copies) ? "1" : "0");
  s += " list";
  for (gobject* o = copies.begin(); o; o = copies.next()) s += " " + handle(o);
  return s;
}

// Gives null for an unknown object and for one that is no relation; the callers turn both into a
// bad line.
edge* relation_arg(const std::string& word) {
  gobject* o = geodoc_object(word);
  return o && o->is_relation() ? static_cast<edge*>(o) : nullptr;
}
}  // namespace

bool geodoc_relation_op(const Words& w, std::string* out, bool* handled) {
  const std::string& name = w[0];
  *handled = true;
  GeometryDocument* d = geo_editor ? geo_editor->document : nullptr;
  // Without a document the listed lines are refused at once, because their branches use d. The
  // others go on: dmeasure, frac, applicable and flags work on the objects alone, and dup tests d
  // itself.
  if (!d) {
    *handled = name == "rel" || name == "relu" || name == "derived" || name == "congruence" || name == "cascade" ||
               name == "cascade-simple" || name == "clearcons" || name == "drag" || name == "update" || name == "plan";
    if (*handled) return false;
  }
  gobject* o[2] = {};
  BcdWork v[2];
  if (name == "rel" || name == "relu") {
    edge* r = make_relation(w);
    if (!r) return false;
    if (name == "rel") {
      geo_doc_add_object(d, r);
      *out = handle(r);
    } else if (gobject* same = geo_doc_add_relation_unique(d, r)) {
      delete r;  // not added: the document does not own it
      *out = "existing " + handle(same);
    } else {
      *out = handle(r);
    }
  } else if (name == "derived") {
    gderived* g = make_derived(w);
    if (!g) return false;
    geo_doc_add_object(d, g);
    *out = handle(g) + " rel=";
    // The slots are read after the derived object has joined the document. An empty slot prints
    // `none`, as in `#7 rel=#8,#9,none`.
    for (int i = 0; i < 3; ++i) *out += (i ? "," : "") + handle(g->relation[i]);
  } else if (name == "congruence") {
    if (w.size() != 3 || !objects(w, 1, 2, o)) return false;
    gcongruence* c = geo_doc_add_congruence(d, o[0], o[1]);
    if (!c) return false;
    *out = handle(c);
  } else if (name == "cascade" || name == "cascade-simple") {
    if (w.size() != 2 || !objects(w, 1, 1, o)) return false;
    if (name == "cascade")
      geo_doc_remove_object(&d->store, o[0]);
    else
      geo_doc_remove_object_simple(&d->store, o[0]);
    *out = "0";
  } else if (name == "clearcons" && w.size() == 1) {
    geo_doc_clear_constraints(&d->store);
    *out = "0";
  } else if (name == "drag") {
    if ((w.size() != 2 && w.size() != 4) || !objects(w, 1, 1, o)) return false;
    // Preparation comes before the move. `drag #1` stops after it, so that a later line can look
    // at the plan or update; `drag #1 3 4` also moves the point to (3,4), updates and prints the
    // update's result.
    geo_doc_prepare_drag(&d->store, o[0]);
    if (w.size() == 4) {
      gbasic_geomobj* b = dynamic_cast<gbasic_geomobj*>(o[0]);
      if (!b || !numbers(w, 2, 2, v)) return false;
      b->set_point({v[0], v[1]});
      *out = std::to_string(geo_doc_update(&d->store));
    } else {
      *out = "0";
    }
  } else if (name == "update" && w.size() == 1) {
    *out = std::to_string(geo_doc_update(&d->store));
  } else if (name == "plan" && w.size() == 1) {
    *out = plan(d->store);
  } else if (name == "dmeasure") {
    edge* r = w.size() == 2 ? relation_arg(w[1]) : nullptr;
    if (!r || !r->is_distance()) return false;
    *out = num(static_cast<gdistance*>(r)->measure());
  } else if (name == "frac") {
    edge* r = w.size() == 3 ? relation_arg(w[1]) : nullptr;
    if (!r || r->class_tag() != kTraits_ganimation.tag || !numbers(w, 2, 1, v)) return false;
    *out = num(ganimation_fraction(static_cast<ganimation*>(r), v[0]));
  } else if (name == "applicable") {
    edge* r = w.size() == 2 ? relation_arg(w[1]) : nullptr;
    if (!r) return false;
    *out = edge_value_applicable(r) ? "1" : "0";
  } else if (name == "flags") {
    if (w.size() != 3 || !objects(w, 1, 2, o)) return false;
    bool a = false, b = false;
    gangle_orientation_flags(o[0], o[1], &a, &b);
    *out = std::string(a ? "1" : "0") + "," + (b ? "1" : "0");
  } else if (name == "dup") {
    std::vector<gobject*> sources;
    // The words are all resolved before anything is copied, so one unknown object refuses the line
    // without making copies.
    for (size_t i = 1; i < w.size(); ++i) {
      gobject* s = geodoc_object(w[i]);
      if (!s) return false;
      sources.push_back(s);
    }
    if (sources.empty() || !d) return false;
    *out = duplicate(d, sources);
  } else {
    *handled = false;
    // With handled false, run_line offers the line to the next group instead of reporting it as
    // bad here.
    return false;
  }
  return true;
}

std::string geodoc_relation_fields(gobject* o) {
  std::string s;
  if (o->is_relation()) {
    const edge* r = static_cast<const edge*>(o);
    s += " ends=" + handle(r->first_end) + "," + handle(r->second_end);
  }
  // The tag decides which downcasts below are valid. A tag added to one of these tests needs a
  // class that derives from the target of its cast.
  const int32_t tag = o->class_tag();
  if (tag == kTraits_gdistance.tag || tag == kTraits_gangle.tag || tag == kTraits_gradius.tag)
    s += " value=" + num(static_cast<const edge*>(o)->relation_value());
  if (tag == kTraits_gdirection.tag || tag == kTraits_gvector_difference.tag) {
    const GeoPoint p = o->vector();
    s += " vector=" + num(p.x) + "," + num(p.y);
  }
  // Both classes are read through gon_curve, so ganimation has to stay derived from it.
  if (tag == kTraits_gon_curve.tag || tag == kTraits_ganimation.tag)
    s += " mode=" + std::to_string(static_cast<const gon_curve*>(o)->mode);
  if (tag == kTraits_gngon_point.tag) s += " index=" + std::to_string(static_cast<const gngon_point*>(o)->index);
  if (tag == kTraits_gangle.tag) {
    const gangle* g = static_cast<const gangle*>(o);
    s += std::string(" flags=") + (g->flag_a ? "1" : "0") + "," + (g->flag_b ? "1" : "0") +
         " variant=" + std::to_string(g->variant);
  }
  // Only these two tags are read as a gcongruence. The next line prints a field of the same name
  // for an object of whatever class whose congruence_group() is positive.
  if (tag == 31 || tag == 32) s += " group=" + std::to_string(static_cast<const gcongruence*>(o)->tick_count());
  if (o->congruence_group() > 0) s += " group=" + std::to_string(o->congruence_group());
  return s;
}
