#include "firmware/geometry/model/constructions/recipe_makers.h"

GeoRecipeMakers& geo_recipe_makers() {
  static GeoRecipeMakers makers{};
  return makers;
}
