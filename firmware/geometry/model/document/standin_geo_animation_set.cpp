/*
 * Writes the two settings followed by a fixed empty record, and reads the same layout back in the
 * same order.
 */
#include "firmware/geometry/model/document/standin_geo_animation_set.h"

#include "firmware/geometry/model/archive/cp_file.h"

void GeoAnimationSet::write(CPWriteFile& file) const {
  file.write_u16(steps);
  file.write_u16(repeat_limit);
  file.write_byte(3);
  file.write_u16(0);
  file.write_u16(0);
}

void GeoAnimationSet::read(CPReadFile& file) {
  steps = file.read_u16();
  repeat_limit = file.read_u16();
  file.read_byte();  // list version
  const uint16_t first = file.read_u16();
  const uint16_t traces = file.read_u16();
  // An earlier file error is kept, since counts from failed reads mean nothing.
  if (!file.error() && (first != 0 || traces != 0)) file.set_error(kCPErrorReadPastEnd);
}
