#include "firmware/geometry/model/objects/gobject_record.h"

#include "firmware/geometry/model/archive/cp_file.h"

namespace {
// One field of the flag blocks: `bits` bits of flag word `word` from bit
// `low` up, written high bit first; `old_bits` is its width in the 4-byte
// form of versions 0 and 1 (0: not stored there).
struct FlagField {
  uint8_t word;
  uint8_t low;
  uint8_t bits;
  uint8_t old_bits;
};

// In stored order, byte 0 bit 7 to byte 5 bit 1.
constexpr FlagField kFields[] = {
    {0, 0, 1, 1},  {0, 1, 1, 1},  {0, 2, 4, 4},  {0, 6, 2, 2},                                 // byte 0
    {0, 8, 1, 1},  {1, 6, 1, 1},  {0, 10, 1, 1}, {0, 11, 1, 1}, {1, 5, 1, 1},  {0, 13, 3, 3},  // byte 1
    {1, 0, 1, 1},  {1, 1, 1, 1},  {1, 2, 1, 1},  {1, 3, 1, 1},  {1, 4, 1, 1},  {0, 9, 1, 1},
    {1, 7, 1, 1},  {1, 8, 1, 1},                                                              // byte 2
    {1, 9, 1, 1},  {1, 10, 1, 1}, {1, 11, 1, 1}, {1, 12, 3, 1}, {1, 15, 1, 1}, {2, 0, 1, 1},  // byte 3
    {2, 1, 1, 1},  {2, 2, 1, 1},  {2, 3, 1, 0},  {2, 4, 3, 0},  {2, 7, 3, 0},                 // byte 4
    {2, 10, 3, 0}, {2, 13, 2, 0}, {2, 15, 1, 0},                                              // byte 5
};
constexpr int32_t kBlockSize = 2;

uint32_t mask_of(int bits) { return (1u << bits) - 1u; }
}  // namespace

void geo_flag_blocks_write(CPWriteFile& file, const uint16_t fw[3]) {
  file.bits().begin_block(kBlockSize);
  for (const FlagField& f : kFields) file.bits().write_field(f.bits, (fw[f.word] >> f.low) & mask_of(f.bits));
  geo_file_flush_bits(file);
}

void geo_flag_blocks_read(CPReadFile& file, uint16_t fw[3], uint16_t document_version) {
  const bool old_form = document_version < 2;
  file.begin_fields(kBlockSize);
  for (const FlagField& f : kFields) {
    const int bits = old_form ? f.old_bits : f.bits;
    if (bits == 0) continue;
    const uint32_t v = file.bits().read_field(bits) & mask_of(f.bits);
    const uint32_t m = mask_of(f.bits) << f.low;
    fw[f.word] = static_cast<uint16_t>((fw[f.word] & ~m) | (v << f.low));
  }
  file.bits().align();
  if (old_form) {
    fw[1] = static_cast<uint16_t>((fw[1] & ~(7u << 12)) | (1u << 12));
    fw[2] = static_cast<uint16_t>((fw[2] & 0x000Fu) | 0x0C00u);
  }
}

void geo_record_write_point(CPWriteFile& file, const GeoPoint& p) {
  file.write_number(p.x);
  file.write_number(p.y);
}

GeoPoint geo_record_read_point(CPReadFile& file) {
  GeoPoint p;
  p.x = file.read_number();
  p.y = file.read_number();
  return p;
}
