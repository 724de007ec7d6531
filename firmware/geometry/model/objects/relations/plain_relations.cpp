/*
 * Checks the ends of the ellipse and polygon relations and stores the vertex index of a polygon
 * point. Each check asks edge first and then wants a second end with the right class tag, so a
 * relation without a second end is refused.
 */
#include "firmware/geometry/model/objects/relations/plain_relations.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/objects/relations/relation_records.h"

namespace {
constexpr int32_t kTagEllipse3Points = 3;
constexpr int32_t kTagNgon = 54;

bool second_end_is(const edge& r, int32_t tag) { return r.second_end && r.second_end->class_tag() == tag; }
}  // namespace

bool gellipse_center::ends_acceptable() const {
  return edge::ends_acceptable() && second_end_is(*this, kTagEllipse3Points);
}

bool gellipse_axis_point::ends_acceptable() const {
  return edge::ends_acceptable() && second_end_is(*this, kTagEllipse3Points);
}

bool gngon_center::ends_acceptable() const { return edge::ends_acceptable() && second_end_is(*this, kTagNgon); }

bool gngon_point::ends_acceptable() const { return edge::ends_acceptable() && second_end_is(*this, kTagNgon); }

void gngon_point::write(CPWriteFile& file) {
  edge::write(file);
  geo_relation_write_u16(file, index);
}

// Keeps the order of write. Only 16 bits are stored, so an index of 65537 would come back as 1.
void gngon_point::read(CPReadFile& file) {
  edge::read(file);
  index = geo_relation_read_u16(file);
}
