#pragma once
// Stand-in for the front end's selection object until the selection menus
// land; that change deletes this file and switches `scene geodoc` and the
// Geometry tests to the real selector. It answers the menu code from the
// classes of the selected objects of the display list, in selection order:
// one segment 1, a point and a linear object 13, a linear object and a
// circle 14, two circles 15, two lines 16, two segments 17, two points 18,
// anything else 21.
#include <cstdint>
#include <new>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject.h"

class StandinGeoSelection : public GeometrySelection {
 public:
  int32_t menu_code() const override { return code_; }
  gobject* entity(int32_t i) const override { return i == 0 || i == 1 ? objects_[i] : nullptr; }

  static GeometrySelection* make(gob_list* display, uint32_t) {
    StandinGeoSelection* s = new (std::nothrow) StandinGeoSelection;
    if (!s) return nullptr;
    int32_t n = 0;
    for (gobject* o = display->first(); o; o = display->next()) {
      if (!o->is_selected()) continue;
      if (n < 2) s->objects_[n] = o;
      ++n;
    }
    s->code_ = n == 1 || n == 2 ? code_of(s->objects_[0], n == 2 ? s->objects_[1] : nullptr) : 21;
    s->ref_count = 1;
    return s;
  }

 private:
  enum Group { kOther, kPoint, kSegment, kLine, kLinear, kCircle };
  static Group group(const gobject* o) {
    switch (o->class_tag()) {
      case 7:
        return kPoint;
      case 10:
        return kSegment;
      case 6:
        return kLine;
      case 11:
      case 13:
        return kLinear;
      case 4:
      case 5:
        return kCircle;
      default:
        return kOther;
    }
  }
  static bool linear(Group g) { return g == kSegment || g == kLine || g == kLinear; }
  static int32_t code_of(const gobject* a, const gobject* b) {
    const Group x = group(a);
    if (!b) return x == kSegment ? 1 : 21;
    const Group y = group(b);
    if ((x == kPoint && linear(y)) || (y == kPoint && linear(x))) return 13;
    if ((linear(x) && y == kCircle) || (x == kCircle && linear(y))) return 14;
    if (x == kCircle && y == kCircle) return 15;
    if (x == kLine && y == kLine) return 16;
    if (x == kSegment && y == kSegment) return 17;
    if (x == kPoint && y == kPoint) return 18;
    return 21;
  }
  int32_t code_ = 21;
  gobject* objects_[2] = {};
};
