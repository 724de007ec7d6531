/*
 * Writes and reads the small pieces, a 16-bit number or a pair of flags, that go into larger
 * object records.
 */
#include "firmware/geometry/model/objects/relations/relation_records.h"

#include "firmware/geometry/model/archive/cp_file.h"

void geo_relation_write_u16(CPWriteFile& file, uint32_t value) { file.write_u16(static_cast<uint16_t>(value)); }

uint32_t geo_relation_read_u16(CPReadFile& file) { return file.read_u16(); }

void geo_two_flags_write(CPWriteFile& file, bool first, bool second) {
  file.bits().begin_block(1);
  file.bits().write_field(1, first ? 1 : 0);
  file.bits().write_field(1, second ? 1 : 0);
  geo_file_flush_bits(file);
}

void geo_two_flags_read(CPReadFile& file, bool* first, bool* second) {
  file.begin_fields(1);
  *first = file.bits().read_field(1) != 0;
  *second = file.bits().read_field(1) != 0;
  // Skips the unused six bits, matching the writer's flush, so that the next field starts on a
  // byte boundary.
  file.bits().align();
}
