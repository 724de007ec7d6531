/*
 * Stores a SimpleDataSet in an archive and rebuilds it, the reader mirroring the writer's order:
 * capacity, count, bit alignment, values. A failed read ends in refuse, which frees the partial
 * set and returns null.
 */
#include "firmware/geometry/numerics/datasets/geo_dataset_record.h"

namespace {

void write_integer(CPWriteFile& file, uint32_t v) {
  if (file.wide_integers)
    file.write_u32(v);
  else
    file.write_u16(static_cast<uint16_t>(v));
}

uint32_t read_integer(CPReadFile& file) { return file.wide_integers ? file.read_u32() : file.read_u16(); }

SimpleDataSet* refuse(CPReadFile& file, SimpleDataSet* set) {
  delete set;
  // An error that the archive already carries is kept.
  if (!file.error()) file.set_error(kCPErrorReadPastEnd);
  return nullptr;
}

}  // namespace

void dataset_write(CPWriteFile& file, const SimpleDataSet& set) {
  write_integer(file, set.capacity);
  write_integer(file, set.count_);
  geo_file_flush_bits(file);
  for (uint32_t k = 0; k < set.count_; ++k) file.write_number(set.values[k]);
}

SimpleDataSet* dataset_read(CPReadFile& file) {
  const uint32_t capacity = read_integer(file);
  const uint32_t count = read_integer(file);
  // Checked before allocating, so a damaged record cannot ask for a huge array and the appends
  // below cannot run out of room.
  if (file.error() || capacity > kDataSetMostValues || count > capacity) return refuse(file, nullptr);
  auto* set = new (std::nothrow) SimpleDataSet(capacity);
  if (!set || !set->holds_values()) return refuse(file, set);
  file.bits().align();
  for (uint32_t k = 0; k < count; ++k) {
    const BcdWork x = file.read_number();
    if (file.error()) return refuse(file, set);
    set->append(x);
  }
  return set;
}
