/*
 * Fills, maps, compares and stores the block of a kind word and three numbers. The kind decides
 * what the numbers mean, so mapping and comparison branch on it, while copying and file access
 * treat all blocks alike.
 */
#include "firmware/geometry/model/objects/geo_params3.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_number.h"

void geo_params3_point(GeoParams3& block, const GeoPoint& p) {
  block.kind = kGeoParamsPoint;
  block.x = p.x;
  block.y = p.y;
  block.r = geo_num_zero();
}

void geo_params3_vector(GeoParams3& block, const GeoPoint& v) {
  geo_params3_point(block, v);
  block.kind = kGeoParamsVector;
}

void geo_params3_line(GeoParams3& block, const GeoLine& l) {
  block.kind = kGeoParamsLine;
  block.x = l.a;
  block.y = l.b;
  block.r = l.c;
}

// The two blocks must be different objects, since zeroing the destination would also clear a
// shared source.
void geo_params3_copy(GeoParams3& destination, const GeoParams3& source) {
  destination.x = destination.y = destination.r = geo_num_zero();
  destination = source;
}

void geo_params3_transform(const GeoTransform& xf, GeoParams3& block) {
  switch (block.kind) {
    case kGeoParamsCircle: {
      const GeoPoint c = geo_xf_apply(xf, {block.x, block.y});
      block.x = c.x;
      block.y = c.y;
      // Only the size of the map matters to a radius: 3 under scale 2 becomes 6.
      block.r = geo_num_mul(block.r, xf.scale);
      break;
    }
    case kGeoParamsLine:
      geo_params3_line(block, geo_xf_apply_line(xf, geo_line_from_params3(block)));
      break;
    case kGeoParamsPoint:
      // Rebuilding the block sets the third number to 0, so a curve parameter kept there does not
      // outlast a transform.
      geo_params3_point(block, geo_xf_apply(xf, {block.x, block.y}));
      break;
    case kGeoParamsVector:
      geo_params3_vector(block, geo_xf_apply(xf, {block.x, block.y}));
      break;
    default:
      break;
  }
}

bool geo_params3_same(const GeoParams3& a, const GeoParams3& b) {
  if (a.kind != b.kind || a.kind < 5 || a.kind > 13) return false;
  if (a.kind == kGeoParamsCircle || a.kind == kGeoParamsLine) {
    // Lines are compared number by number, so (1, 0, -2) and (-1, 0, 2) differ although they cover
    // the same points.
    if (!geo_num_is_zero(geo_num_sub(b.r, a.r))) return false;
  } else if (a.kind != kGeoParamsPoint && a.kind != kGeoParamsVector) {
    return false;
  }
  return geo_num_is_zero(geo_num_sub(b.x, a.x)) && geo_num_is_zero(geo_num_sub(b.y, a.y));
}

void geo_params3_write(CPWriteFile& file, const GeoParams3& block) {
  file.write_u16(static_cast<uint16_t>(block.kind));
  file.write_number(block.x);
  file.write_number(block.y);
  file.write_number(block.r);
}

// Must read in the order geo_params3_write uses; the kind is taken as found.
void geo_params3_read(CPReadFile& file, GeoParams3& block) {
  block.kind = file.read_u16();
  block.x = file.read_number();
  block.y = file.read_number();
  block.r = file.read_number();
}
