/*
 * One shared, replaceable table of makers, filled on the first call.
 */
#include "firmware/geometry/model/constructions/recipe_makers.h"

#include "firmware/geometry/model/constructions/point/point_constructions.h"

GeoRecipeMakers& geo_recipe_makers() {
  static GeoRecipeMakers makers = geo_point_recipe_makers();
  return makers;
}
