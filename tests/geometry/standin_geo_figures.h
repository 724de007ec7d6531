#pragma once
// Stand-ins for the lines, segments and circles of the Geometry model and
// for the recipes that the relation classes choose, until those classes
// land: just enough geometry for the relation, planner and cascade tests.
// A stand-in recipe is a null construction that remembers which recipe
// was chosen and with which objects.
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/constructions/recipe_makers.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"

// An infinite line (tag 6, kind 6, ce_type 9) on a x + b y + c = 0.
class StandinLine : public gbasic_geomobj {
 public:
  StandinLine() { current.kind = previous.kind = 6; }
  explicit StandinLine(const GeoLine& l) : StandinLine() { set_line(l); }
  int32_t class_tag() const override { return 6; }
  int32_t ce_type() const override { return 9; }
  // The direction: the normal turned a quarter clockwise.
  GeoPoint vector() const override { return {current.y, geo_num_neg(current.x)}; }
  gobject* duplicate(gob_list* list) override {
    if (link) return link;
    StandinLine* copy = new (std::nothrow) StandinLine(params());
    if (list) list->append(copy);
    link = copy;
    return copy;
  }
};

// A segment between two points (tag 10, kind 10): it takes the move mark
// from its points and hands its points the input mark.
class StandinSegment : public StandinLine {
 public:
  StandinSegment() { current.kind = previous.kind = 10; }
  StandinSegment(gobject* p, gobject* q) : StandinSegment() {
    start = p;
    end = q;
    GeoLine fallback{geo_num_from_int(1), geo_num_zero(), geo_num_zero()};
    set_line(geo_line_through_points(p->point(), q->point(), fallback));
    current.kind = 10;
  }
  int32_t class_tag() const override { return 10; }
  gobject* segment_start() const override { return start; }
  gobject* segment_end() const override { return end; }
  int32_t congruence_group() const override { return group; }
  void set_congruence_group(int32_t n) override { group = n; }
  GeoPoint base_point() const override { return geo_midpoint(start->point(), end->point()); }
  void mark_from_inputs() override {
    for (gobject* p : {start, end})
      if (p && (p->flags0 & gflag0::kMoveMark)) flags0 |= gflag0::kMoveMark;
  }
  void mark_inputs() override {
    if (!(flags0 & gflag0::kMoveMark)) return;
    for (gobject* p : {start, end})
      if (p) p->flags0 |= gflag0::kInputMark;
  }
  void write(CPWriteFile& file) override {
    gbasic_geomobj::write(file);
    file.write_object(start);
    file.write_object(end);
  }
  void read(CPReadFile& file) override {
    gbasic_geomobj::read(file);
    start = static_cast<gobject*>(file.read_object(geo_accepts_object));
    end = static_cast<gobject*>(file.read_object(geo_accepts_object));
  }
  gobject* duplicate(gob_list* list) override {
    if (link) return link;
    StandinSegment* copy = new (std::nothrow) StandinSegment(start->duplicate(list), end->duplicate(list));
    if (list) list->append(copy);
    link = copy;
    return copy;
  }

  gobject* start = nullptr;
  gobject* end = nullptr;
  int32_t group = 0;
};

// A circle (tag 5, kind 5, ce_type 10).
class StandinCircle : public gbasic_geomobj {
 public:
  StandinCircle(const GeoPoint& c, const BcdWork& r) {
    current.kind = previous.kind = 5;
    set_circle(c, r);
  }
  int32_t class_tag() const override { return 5; }
  int32_t ce_type() const override { return 10; }
};

// Makes stand-in segments for tag 10 when a record is read.
class StandinSegmentFactory : public CPObjectFactory {
 public:
  CPSequenceableObject* create(int32_t tag) override { return tag == 10 ? new (std::nothrow) StandinSegment : nullptr; }
  int32_t factory_id() override { return 90; }
};

// A chosen recipe: the null construction of its result, with the recipe's
// name and objects.
class StandinRecipe : public null_construction {
 public:
  StandinRecipe(const char* recipe, gobject* result, std::vector<gobject*> inputs, int32_t branch = 0)
      : null_construction(result), name(recipe), objects(std::move(inputs)), mode(branch) {}
  std::string name;
  std::vector<gobject*> objects;
  int32_t mode;
};

// Registers stand-in makers for every recipe the relation classes choose;
// unregisters them when it goes.
struct StandinRecipeMakers {
  StandinRecipeMakers() {
    GeoRecipeMakers& m = geo_recipe_makers();
    m.mid_point = [](gobject* a, gobject* b, gobject* r, int32_t mode) -> construction* {
      return new (std::nothrow) StandinRecipe("mid_point", r, {a, b}, mode);
    };
    m.perpendicular_bisector = [](gobject* a, gobject* b, gobject* l) -> construction* {
      return new (std::nothrow) StandinRecipe("perpendicular_bisector", l, {a, b});
    };
    m.reflection = [](gobject* mirror, gobject* source, gobject* image) -> construction* {
      return new (std::nothrow) StandinRecipe("reflection", image, {mirror, source});
    };
    m.angle_bisector_mid_line = [](gobject* l1, gobject* l2, gobject* l, int32_t, int32_t) -> construction* {
      return new (std::nothrow) StandinRecipe("angle_bisector_mid_line", l, {l1, l2});
    };
    m.curve_tangent = [](gobject* curve, gobject* point, gobject* line) -> construction* {
      return new (std::nothrow) StandinRecipe("curve_tangent", line, {curve, point});
    };
    m.congruence_endpoint = [](gobject* a, gobject* b, gobject* c, edge* r, gobject* g) -> construction* {
      return new (std::nothrow) StandinRecipe("congruence_endpoint", g, {a, b, c, static_cast<gobject*>(r)});
    };
    m.congruence_midpoint = [](gobject* a, gobject* b, gobject* g) -> construction* {
      return new (std::nothrow) StandinRecipe("congruence_midpoint", g, {a, b});
    };
    m.line = [](GeometryDocument*, const GeoLine& l) -> gobject* { return new (std::nothrow) StandinLine(l); };
  }
  ~StandinRecipeMakers() { geo_recipe_makers() = GeoRecipeMakers{}; }
};

// A point whose recipe for one constraint is a stand-in "c_d" (the circle
// recipes are not built yet): the planner tests need a point that can be
// released.
class StandinMovablePoint : public gpoint {
 public:
  using gpoint::gpoint;
  bool free_construction(construction** out, bool create) override {
    if (constraint_count != 1) return gpoint::free_construction(out, create);
    if (create && out) *out = new (std::nothrow) StandinRecipe("c_d", this, {});
    return true;
  }
};
