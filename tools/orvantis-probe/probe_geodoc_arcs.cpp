// The arc and polygon lines of `orvantis-probe scene geodoc`: `arc` adds
// an arc of a circle, `arcinfo` answers its measures; a polygon's area,
// perimeter, centre and self-crossing answer.
#include <cstdlib>
#include <new>
#include <string>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/polygons/gngon.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/polygons/gpolygon_build.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

std::string num(const BcdWork& x) { return geo_number_text(x); }

// arc #c #s #e [semi] [CODE]: CODE 0-7.
bool add_arc(GeometryDocument* d, const Words& w, std::string* out) {
  // Three handles are required and two options may follow, so the line has four to six words. Any
  // handle that names no object refuses the line before an arc is made.
  if (w.size() < 4 || w.size() > 6) return false;
  gobject* c = geodoc_object(w[1]);
  gobject* s = geodoc_object(w[2]);
  gobject* e = geodoc_object(w[3]);
  if (!c || !s || !e) return false;
  int32_t semi = 0, code = 0;
  for (size_t i = 4; i < w.size(); ++i) {
    // The word semi counts only as the fifth word and the code only as the last one, so "arc #1 #2
    // #3 semi 5" gives semi 1 and code 5, while "arc #1 #2 #3 5 semi" is refused because the 5 is
    // not last.
    if (w[i] == "semi" && !semi && i == 4) {
      semi = 1;
    } else if (i == w.size() - 1 && w[i].size() == 1 && w[i][0] >= '0' && w[i][0] <= '7') {
      code = w[i][0] - '0';
    } else {
      return false;
    }
  }
  garc* a = new (std::nothrow) garc(c, s, e, semi, code);
  if (!a) return false;
  // The arc goes into the document first and into the display list second, the same two steps as
  // for the polygon and the ngon below.
  geo_doc_add_object(d, a);
  d->store.display_list.append(a);
  *out = "#" + std::to_string(geodoc_handle(a));
  return true;
}

bool arc_info(const Words& w, std::string* out) {
  // dynamic_cast of a null pointer gives null, so the one test below covers a wrong word count, an
  // unknown handle and an object that is not an arc.
  const garc* a = w.size() == 2 ? dynamic_cast<const garc*>(geodoc_object(w[1])) : nullptr;
  if (!a) return false;
  BcdWork sweep, length, area;
  GeoPoint middle;
  garc::sweep_angle(*a, &sweep);
  garc::arc_length(*a, &length);
  garc::segment_area(*a, &area);
  garc::middle_point(*a, &middle);
  *out = "sweep=" + num(sweep) + " length=" + num(length) + " segarea=" + num(area) + " middle=" + num(middle.x) + "," +
         num(middle.y) + " count=" + std::to_string(garc::point_count(*a, 1));
  return true;
}
// polygon: built from the selection over the display list, added and
// appended -> #n, or none.
bool add_polygon(GeometryDocument* d, const Words& w, std::string* out) {
  if (w.size() != 1) return false;
  gpolygon* p = geo_polygon_from_selection(d, d->store.display_list);
  // A selection that gives no polygon is a valid answer, so the line succeeds with "none" and the
  // document gets no new object.
  if (!p) {
    *out = "none";
    return true;
  }
  geo_doc_add_object(d, p);
  d->store.display_list.append(p);
  *out = "#" + std::to_string(geodoc_handle(p));
  return true;
}

// ngon #c #v N: a regular polygon, added and appended -> #n.
bool add_ngon(GeometryDocument* d, const Words& w, std::string* out) {
  if (w.size() != 4) return false;
  gobject* c = geodoc_object(w[1]);
  gobject* v = geodoc_object(w[2]);
  char* end = nullptr;
  const long n = std::strtol(w[3].c_str(), &end, 10);
  // strtol leaves end on the first character it could not read, so "5x" is refused by *end. An
  // empty word leaves end on the terminator and needs its own test. The range check comes before
  // the cast to int32_t.
  if (!c || !v || !end || *end || w[3].empty() || n < 0 || n > 0xFFFF) return false;
  gngon* g = new (std::nothrow) gngon(c, v, static_cast<int32_t>(n));
  if (!g) return false;
  geo_doc_add_object(d, g);
  d->store.display_list.append(g);
  *out = "#" + std::to_string(geodoc_handle(g));
  return true;
}

// area / perimeter / centre / selfx #n of a polygon (conics answer area
// and perimeter elsewhere).
bool polygon_measure(const Words& w, std::string* out, bool* handled) {
  // Null for a wrong word count, an unknown handle or an object that is not a polygon. In that
  // case area and perimeter are left unhandled, so that another handler can answer them for a
  // conic, while centre and selfx stay claimed here and fail.
  gpolygon* p = w.size() == 2 ? dynamic_cast<gpolygon*>(geodoc_object(w[1])) : nullptr;
  *handled = p || w[0] == "centre" || w[0] == "selfx";
  if (!p) return false;
  BcdWork v;
  if (w[0] == "area" || w[0] == "perimeter") {
    (w[0] == "area" ? gpolygon::area : gpolygon::perimeter)(*p, &v);
    *out = num(v);
  } else if (w[0] == "centre") {
    const GeoPoint c = p->centre();
    *out = num(c.x) + "," + num(c.y);
  } else {
    *out = p->is_self_intersecting() ? "1" : "0";
  }
  return true;
}
}  // namespace

std::string geodoc_polygon_fields(gobject* o) {
  // The gngon test comes first, so a regular polygon is described by its centre, first vertex and
  // vertex count and never reaches the vertex and arc lists below.
  if (const gngon* g = dynamic_cast<const gngon*>(o))
    return " centre=#" + std::to_string(geodoc_handle(g->centre_point)) + " first=#" +
           std::to_string(geodoc_handle(g->first_vertex)) + " n=" + std::to_string(g->vertex_count);
  gpolygon* p = dynamic_cast<gpolygon*>(o);
  if (!p) return "";
  auto handles = [](gob_list& list) {
    std::string s;
    // The separator depends on whether the text is still empty: members 3, 4 and 5 give
    // "#3,#4,#5", and an empty list gives an empty string.
    for (gobject* m : list.members()) s += (s.empty() ? "#" : ",#") + std::to_string(geodoc_handle(m));
    return s;
  };
  return " vertices=" + handles(p->vertices) + " arcs=" + handles(p->arcs) + " ring=" + std::to_string(p->arc_ring);
}

bool geodoc_arc_op(const Words& w, std::string* out, bool* handled) {
  // These four words skip the document check below, since polygon_measure reads only the object
  // behind the handle and decides itself whether the word is handled.
  if (w[0] == "area" || w[0] == "perimeter" || w[0] == "centre" || w[0] == "selfx")
    return polygon_measure(w, out, handled);
  *handled = w[0] == "arc" || w[0] == "arcinfo" || w[0] == "polygon" || w[0] == "ngon";
  if (!*handled) return false;
  GeometryDocument* d = geo_editor ? geo_editor->document : nullptr;
  // The word is already marked as handled, so a missing editor or document is a failed line and
  // not an unknown one.
  if (!d) return false;
  if (w[0] == "polygon") return add_polygon(d, w, out);
  if (w[0] == "ngon") return add_ngon(d, w, out);
  return w[0] == "arc" ? add_arc(d, w, out) : arc_info(w, out);
}
