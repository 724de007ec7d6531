#pragma once
// What every recipe does with its relations and objects: the result as a
// parameter-block object, the input at a relation's other end (told that it
// is one), whether an object is there and defined, and handing a new
// recipe to the planner.
#include <new>

#include "firmware/geometry/model/constructions/construction.h"

class edge;
class gobject;
class gbasic_geomobj;

// The object as a parameter-block object; null for any other.
gbasic_geomobj* geo_cons_basic(gobject* o);
bool geo_cons_defined(const gobject* o);
// The relation's end that is not the result, after adjust_to_input; null
// for a null relation or end.
gobject* geo_cons_attach_input(edge* relation, gobject* result);

// A recipe exists: with create, a new Recipe(args...) goes to *out (null
// when memory runs out). Always true.
template <class Recipe, class... Args>
bool geo_cons_offer(construction** out, bool create, Args... args) {
  if (create && out) *out = new (std::nothrow) Recipe(args...);
  return true;
}
