// The figure lines of `orvantis-probe scene geodoc`: lines, segments,
// vectors, rays and circles added to the current document, their setters,
// and the nearest point, point at a parameter and hit test of an object.
#include <new>
#include <string>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/conics/gellipse3points.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

std::string handle(gobject* o) { return o ? "#" + std::to_string(geodoc_handle(o)) : "none"; }
std::string num(const BcdWork& x) { return geo_number_text(x); }

// A kind number: 0 to 4294967295.
bool integer_word(const std::string& s, long* out) {
  // The digits-only test turns away signs and spaces, which stol would accept, and a word that
  // would make it throw for lack of digits. The length cap bounds the value before the final
  // comparison, which refuses 4294967296.
  if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::stol(s);
  return *out <= 0xFFFFFFFFL;
}

bool numbers(const Words& w, size_t from, size_t count, BcdWork* out) {
  // The word count must be exactly from plus count, so a caller whose line has more words after
  // the numbers has to pass a shortened copy.
  if (w.size() != from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!geo_parse_number(w[from + i], out[i])) return false;
  return true;
}

// A new figure: added to the document and shown.
template <class T>
T* shown(GeometryDocument* d, T* o) {
  // Null passes straight through, so a caller can hand over a nothrow new directly and test only
  // the returned pointer.
  if (!o) return nullptr;
  geo_doc_add_object(d, o);
  d->store.display_list.append(o);
  return o;
}

bool is_figure_word(const std::string& n) {
  return n == "line" || n == "segment" || n == "vector" || n == "ray" || n == "circle" || n == "gcircle" ||
         n == "xform" || n == "setpos" || n == "setline" || n == "setradius" || n == "nearest" || n == "pointat" ||
         n == "hit" || n == "conic" || n == "ellipse3" || n == "semiaxes" || n == "area" || n == "perimeter";
}

bool add_figure(GeometryDocument* d, const Words& w, std::string* out) {
  const std::string& name = w[0];
  BcdWork v[3];
  if (name == "line") {
    if (!numbers(w, 1, 3, v)) return false;
    gline* l = shown(d, new (std::nothrow) gline({v[0], v[1], v[2]}));
    *out = handle(l);
    return l != nullptr;
  }
  if (name == "circle") {
    if (!numbers(w, 1, 3, v)) return false;
    // The first two numbers are the centre and the third is the radius.
    gbasic_circle* c = shown(d, new (std::nothrow) gbasic_circle({{v[0], v[1]}, v[2]}));
    *out = handle(c);
    return c != nullptr;
  }
  if (name == "conic") {
    BcdWork c[6];
    long kind = 0;
    // numbers wants an exact word count, so it gets a copy of the first seven words, the name and
    // six coordinates. The eighth word is the kind and is parsed on its own. The size test comes
    // first because the copy needs seven words to exist.
    if (w.size() != 8 || !numbers(Words(w.begin(), w.begin() + 7), 1, 6, c) || !integer_word(w[7], &kind)) return false;
    const GeoConicShape shape =
        geo_conic_shape_make({c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, static_cast<uint32_t>(kind));
    gellipse* e = shown(d, new (std::nothrow) gellipse(shape));
    *out = handle(e);
    return e != nullptr;
  }
  if (name == "ellipse3") {
    gobject* p[3] = {};
    // With any word count but four the loop never runs, the three pointers stay null and the test
    // below refuses the line.
    for (size_t i = 0; i < 3 && w.size() == 4; ++i) p[i] = geodoc_object(w[i + 1]);
    if (!p[0] || !p[1] || !p[2]) return false;
    gellipse3points* e = shown(d, new (std::nothrow) gellipse3points(p[0], p[1], p[2]));
    *out = handle(e);
    return e != nullptr;
  }
  // The names left here, gcircle, segment, vector and ray, each take exactly two object handles.
  if (w.size() != 3) return false;
  gobject* a = geodoc_object(w[1]);
  gobject* b = geodoc_object(w[2]);
  if (!a || !b) return false;
  if (name == "gcircle") {
    gcircle* c = shown(d, new (std::nothrow) gcircle(a, b));
    // The relations are read from the new circle below, so a failed allocation has to leave here.
    if (!c) return false;
    // Handles in order: the circle first, then its relations.
    *out = handle(c);
    *out += " rel=" + handle(c->incidence_relation);
    *out += "," + handle(c->concentric_relation);
    return true;
  }
  // Vector and ray are held through their gsegment base, so the three share the adding and the
  // answer below. A failed allocation leaves s null, and shown then returns null.
  gsegment* s = nullptr;
  if (name == "segment") s = new (std::nothrow) gsegment(a, b);
  if (name == "vector") s = new (std::nothrow) gvector(a, b);
  if (name == "ray") s = new (std::nothrow) gsemi_infinite_line(a, b);
  if (!shown(d, s)) return false;
  *out = handle(s);
  *out += " inc=" + handle(s->start_incidence);
  *out += "," + handle(s->end_incidence);
  return true;
}

// The measures of a conic: `semiaxes` -> A,B (larger first), `area`,
// `perimeter`.
bool conic_measure(const Words& w, std::string* out) {
  // Only objects that cast to gellipse are measured; a wrong word count, an unknown handle or
  // another type ends in the same null.
  const gellipse* e = w.size() == 2 ? dynamic_cast<const gellipse*>(geodoc_object(w[1])) : nullptr;
  if (!e) return false;
  BcdWork a, b;
  if (w[0] == "semiaxes") {
    gellipse::semi_axes(*e, &a, &b);
    *out = num(a) + "," + num(b);
  } else {
    (w[0] == "area" ? gellipse::area : gellipse::perimeter)(*e, &a);
    *out = num(a);
  }
  return true;
}

// xform rotation CX CY ANGLE | dilation CX CY F | reflection A B C |
// translation VX VY: the transformation object, rebuilt and added.
bool add_transform(GeometryDocument* d, const Words& w, std::string* out) {
  BcdWork v[3];
  // A missing kind becomes an empty string, which matches no branch and is refused.
  const std::string kind = w.size() >= 2 ? w[1] : "";
  gtransform* t = nullptr;
  if ((kind == "rotation" || kind == "dilation") && numbers(w, 2, 3, v)) {
    // The cast gives both arms of the choice a common type. The two kinds share their fields: a
    // centre and one amount, the angle for a rotation or the factor for a dilation.
    gcentral_transform* c = kind == "rotation" ? static_cast<gcentral_transform*>(new (std::nothrow) grotation)
                                               : new (std::nothrow) gdilatation;
    if (c) {
      c->centre_point = {v[0], v[1]};
      c->amount = v[2];
    }
    t = c;
  } else if (kind == "reflection" && numbers(w, 2, 3, v)) {
    greflection* r = new (std::nothrow) greflection;
    if (r) r->mirror = {v[0], v[1], v[2]};
    t = r;
  } else if (kind == "translation" && numbers(w, 2, 2, v)) {
    // A translation takes two numbers where the other kinds take three, so "xform translation 1 2"
    // has four words.
    gtranslation* s = new (std::nothrow) gtranslation;
    if (s) s->shift = {v[0], v[1]};
    t = s;
  } else {
    return false;
  }
  if (!t) return false;
  // The fields are set directly on the object, so rebuild has to run after them, and it runs
  // before the document receives the object. Unlike the figures, a transformation is not put in
  // the display list.
  t->rebuild();
  geo_doc_add_object(d, t);
  *out = handle(t);
  return true;
}

bool object_op(const Words& w, std::string* out) {
  const std::string& name = w[0];
  gobject* o = w.size() >= 2 ? geodoc_object(w[1]) : nullptr;
  // Null for an object that is no gbasic_geomobj. The three setters need this type, while nearest,
  // pointat and hit work on any object through o.
  gbasic_geomobj* b = dynamic_cast<gbasic_geomobj*>(o);
  BcdWork v[4];
  if (!o) return false;
  // Word counts are checked inside numbers, so a wrong count or a bad number fails the condition,
  // falls through the chain and is refused. A setter that runs leaves the chain and answers "0".
  if (name == "setpos" && b && numbers(w, 2, 2, v)) {
    b->set_point({v[0], v[1]});
  } else if (name == "setline" && b && numbers(w, 2, 3, v)) {
    b->set_line({v[0], v[1], v[2]});
  } else if (name == "setradius" && b && numbers(w, 2, 1, v)) {
    b->set_parameter(v[0]);
  } else if (name == "nearest" && numbers(w, 2, 2, v)) {
    // t receives the parameter of the nearest point and is printed after it; it starts at zero.
    BcdWork t{};
    const GeoPoint p = o->nearest_point({v[0], v[1]}, &t);
    *out = num(p.x) + "," + num(p.y) + " t=" + num(t);
    return true;
  } else if (name == "pointat" && numbers(w, 2, 1, v)) {
    const GeoPoint p = o->point_at(v[0]);
    *out = num(p.x) + "," + num(p.y);
    return true;
  } else if (name == "hit" && numbers(w, 2, 4, v)) {
    // The pick rectangle takes its words in the order left, right, top, bottom.
    const NumRect pick{v[0], v[1], v[2], v[3], 1};
    *out = o->hit_test(pick) ? "1" : "0";
    return true;
  } else {
    return false;
  }
  *out = "0";
  return true;
}
}  // namespace

bool geodoc_figure_op(const Words& w, std::string* out, bool* handled) {
  *handled = is_figure_word(w[0]);
  if (!*handled) return false;
  GeometryDocument* d = geo_editor ? geo_editor->document : nullptr;
  // Checked for every figure word, so even the measures and object calls that take no document
  // fail without one.
  if (!d) return false;
  const std::string& n = w[0];
  if (n == "setpos" || n == "setline" || n == "setradius" || n == "nearest" || n == "pointat" || n == "hit")
    return object_op(w, out);
  // Area and perimeter are claimed here by name alone, and conic_measure refuses them for an
  // object that is not a conic.
  if (n == "semiaxes" || n == "area" || n == "perimeter") return conic_measure(w, out);
  if (n == "xform") return add_transform(d, w, out);
  return add_figure(d, w, out);
}
