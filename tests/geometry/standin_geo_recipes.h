#pragma once
// Stand-ins for the recipes that the relation classes choose (mid points,
// bisectors, reflections, tangents, congruence constructions), until
// those recipe classes land. A stand-in recipe is a null construction
// that remembers which recipe was chosen and with which objects.
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/constructions/recipe_makers.h"
#include "firmware/geometry/model/objects/relations/edge.h"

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
  }
  ~StandinRecipeMakers() { geo_recipe_makers() = GeoRecipeMakers{}; }
};
