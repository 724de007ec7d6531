#pragma once
// The parameter block of points, lines, circles, vectors and the
// congruence and annotation objects: a kind word, then three numbers.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"

class CPWriteFile;
class CPReadFile;

// What the three numbers mean (the class tags of the families).
enum GeoParamsKind : uint32_t {
  kGeoParamsCircle = 5,   // centre x, centre y, radius
  kGeoParamsLine = 6,     // a, b, c of a x + b y + c = 0, (a, b) a unit normal
  kGeoParamsPoint = 7,    // x, y, 0 (or a curve parameter a construction keeps)
  kGeoParamsVector = 13,  // x, y, 0
};

struct GeoParams3 {
  uint32_t kind;
  BcdWork x;
  BcdWork y;
  BcdWork r;
};

void geo_params3_point(GeoParams3& block, const GeoPoint& p);
void geo_params3_vector(GeoParams3& block, const GeoPoint& v);
void geo_params3_line(GeoParams3& block, const GeoLine& l);
// Kind and numbers of the source (the numbers zeroed first).
void geo_params3_copy(GeoParams3& destination, const GeoParams3& source);
// The block's image: centres, points and vectors mapped (the translation
// applies to vectors too), radii scaled, lines mapped and renormalised;
// other kinds unchanged.
void geo_params3_transform(const GeoTransform& xf, GeoParams3& block);
// Same kind (5..13) and every compared number within 1E-10 (radius and c
// only for circles and lines); kinds 8 to 12 never compare equal.
bool geo_params3_same(const GeoParams3& a, const GeoParams3& b);
// Kind as u16, then the three numbers (38 bytes).
void geo_params3_write(CPWriteFile& file, const GeoParams3& block);
void geo_params3_read(CPReadFile& file, GeoParams3& block);
