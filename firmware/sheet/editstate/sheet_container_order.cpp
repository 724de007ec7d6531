// The byte order of the condition container as a stream stores it: the
// header's counts and sizes, the extras table's entries, and in each extras
// record its slot count and the 16-bit offset of every slot are big-endian;
// everything else is as in memory. One walker serves both directions.
#include <utility>

#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_item.h"

namespace {
void swap16(uint8_t* p) { std::swap(p[0], p[1]); }
void swap32(uint8_t* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

// A field read in memory order: swapped first when it comes stored (0),
// after when it goes to stored order (1).
uint32_t take16(uint8_t* p, int direction) {
  if (direction == 0) swap16(p);
  uint32_t v = sheet_get16(p);
  if (direction == 1) swap16(p);
  return v;
}
uint32_t take32(uint8_t* p, int direction) {
  if (direction == 0) swap32(p);
  uint32_t v = sheet_get32(p);
  if (direction == 1) swap32(p);
  return v;
}
}  // namespace

bool sheet_swap_container(uint8_t* c, uint32_t size, int direction) {
  if (size < kSheetHeaderSize) return false;
  uint32_t count[3];
  for (int k = 0; k < 3; ++k) {
    int16_t v = static_cast<int16_t>(take16(c + 2 + 2 * k, direction));
    count[k] = v < 0 || v > kSheetColumns ? 0xFFFF : static_cast<uint32_t>(v);
  }
  const uint64_t column_bytes = take32(c + kSheetColumnBytesAt, direction);
  const uint64_t spare_bytes = take32(c + kSheetSpareBytesAt, direction);
  const uint32_t n = count[0], l = count[1], h = count[2];
  if (n > kSheetColumns || l > kSheetColumns || h > kSheetColumns) return false;
  const uint64_t table = kSheetHeaderSize + 4ull * (n + l);
  uint64_t at = table + 4ull * h + column_bytes + spare_bytes;
  if (table + 4ull * h > size) return false;
  for (uint32_t e = 0; e < h; ++e) {
    const uint32_t entry = take32(c + table + 4 * e, direction);
    if (!entry) continue;
    if (entry < 4 || at + entry > size) return false;
    uint8_t* rec = c + at;
    const uint64_t r = take32(rec, direction);
    if (4 + 4 * r > entry) return false;
    for (uint64_t k = 1; k <= r; ++k) swap16(rec + 4 * k);
    at += entry;
  }
  return true;
}
