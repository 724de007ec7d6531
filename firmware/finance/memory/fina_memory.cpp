/*
 * Keeps the Finance record in a named variable and converts it between the struct and a fixed byte
 * layout. One table of member pointers drives both directions for the reals, while dates and small
 * integers go through 16-bit helpers at set offsets. Ensuring creates or replaces the item,
 * loading falls back to defaults without creating it, and storing overwrites its bytes.
 */
#include "firmware/finance/memory/fina_memory.h"

#include <cstring>

#include "firmware/finance/fina_real.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
// The reals in the item's order, 12 bytes each from offset 0.
constexpr BcdReal FinaMemory::*kReals[] = {
    &FinaMemory::n,    &FinaMemory::rate,   &FinaMemory::pv,   &FinaMemory::pmt,      &FinaMemory::fv,
    &FinaMemory::py,   &FinaMemory::cy,     &FinaMemory::pm1,  &FinaMemory::pm2,      &FinaMemory::cost,
    &FinaMemory::sell, &FinaMemory::margin, &FinaMemory::days, &FinaMemory::dep_year, &FinaMemory::first_year_months,
    &FinaMemory::rdv,  &FinaMemory::cpn,    &FinaMemory::prc,  &FinaMemory::yld};
// The 19 reals fill 228 bytes, so a real added to the table without moving the dates' offset stops
// the build.
static_assert(sizeof kReals / sizeof kReals[0] * 12 == kFinaOffDates);

void put16(uint8_t* p, int32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// The cast restores the sign: a list number of -1 is stored as FF FF and reads back as -1.
int16_t get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

void put_date(uint8_t* p, const FinaDate& d) {
  put16(p, d.day);
  put16(p + 2, d.month);
  put16(p + 4, d.year);
}
FinaDate get_date(const uint8_t* p) { return {get16(p), get16(p + 2), get16(p + 4)}; }

int create_default() {
  uint8_t bytes[kFinaMemSize];
  fina_mem_to_bytes(fina_mem_default(), bytes);
  return var_create_in_folder(kFinaFolder, kFinaItem, kFinaMemSize, bytes);
}
}  // namespace

void fina_mem_to_bytes(const FinaMemory& m, uint8_t out[kFinaMemSize]) {
  for (size_t k = 0; k < sizeof kReals / sizeof kReals[0]; ++k) std::memcpy(out + 12 * k, (m.*kReals[k]).bytes, 12);
  put_date(out + kFinaOffDates, m.d1);
  put_date(out + kFinaOffDates + 6, m.d2);
  put16(out + kFinaOffListNumber, m.list_number);
  put16(out + kFinaOffCouponFreq, m.coupon_freq);
  put16(out + kFinaOffReserved, static_cast<int32_t>(m.reserved & 0xFFFF));
  put16(out + kFinaOffReserved + 2, static_cast<int32_t>(m.reserved >> 16));
  put16(out + kFinaOffReserved2, m.reserved2);
  put16(out + kFinaOffMarker, m.marker);
}

void fina_mem_from_bytes(const uint8_t in[kFinaMemSize], FinaMemory* m) {
  for (size_t k = 0; k < sizeof kReals / sizeof kReals[0]; ++k) std::memcpy((m->*kReals[k]).bytes, in + 12 * k, 12);
  m->d1 = get_date(in + kFinaOffDates);
  m->d2 = get_date(in + kFinaOffDates + 6);
  m->list_number = get16(in + kFinaOffListNumber);
  m->coupon_freq = get16(in + kFinaOffCouponFreq);
  // Each half is made unsigned before joining; otherwise a low half of 0x8000 would extend its
  // sign and overwrite the upper half.
  m->reserved = static_cast<uint16_t>(get16(in + kFinaOffReserved)) |
                uint32_t{static_cast<uint16_t>(get16(in + kFinaOffReserved + 2))} << 16;
  m->reserved2 = static_cast<uint16_t>(get16(in + kFinaOffReserved2));
  m->marker = static_cast<uint16_t>(get16(in + kFinaOffMarker));
}

FinaMemory fina_mem_default() {
  // Fields not set below stay zero.
  FinaMemory m{};
  const BcdReal twelve = fina_int(12), one = fina_int(1);
  m.py = m.cy = m.first_year_months = twelve;
  m.days = m.dep_year = one;
  m.d1 = m.d2 = {1, 1, 1997};
  m.list_number = 1;
  m.coupon_freq = g_setup_record[SETUP_PERIODS_PER_YEAR];
  m.reserved2 = 101;
  m.marker = kFinaMarker;
  return m;
}

int fina_mem_ensure() {
  // Creating comes first, and its "exists" answer serves as the lookup.
  const int created = create_default();
  if (created == VAR_OK) return 0;
  if (created != VAR_NAMED_EXISTS) return ERR_MEMORY;
  uint8_t bytes[kFinaMemSize];
  if (fina_mem_read_current(bytes)) return 0;
  // A stale layout goes with the whole folder. Clearing frees at least the
  // old item, so only a smaller one can leave too little room: then the
  // folder stays as it was.
  uint32_t size = 0;
  var_find_named(kFinaFolder, kFinaItem, &size);
  // Sizes are rounded up to a multiple of 4, so 249 bytes count as 252.
  const uint32_t held = (size + 3) & ~3u;
  // Testing held first keeps the unsigned subtraction from wrapping. An old item of 100 bytes
  // needs 152 more free.
  if (held < kFinaMemSize && mm_free_space() < kFinaMemSize - held) return ERR_MEMORY;
  var_clear_folder();
  return create_default() == VAR_OK ? 0 : ERR_MEMORY;
}

void fina_mem_load(FinaMemory* m) {
  uint8_t bytes[kFinaMemSize];
  if (fina_mem_read_current(bytes))
    fina_mem_from_bytes(bytes, m);
  else
    *m = fina_mem_default();
  // SETUP wins over the stored frequency, so a change there takes effect at the next load.
  m->coupon_freq = g_setup_record[SETUP_PERIODS_PER_YEAR];
}

int fina_mem_store(const FinaMemory& m) {
  uint8_t bytes[kFinaMemSize];
  fina_mem_to_bytes(m, bytes);
  const int code = var_write_named_bytes(kFinaFolder, kFinaItem, bytes, 0, kFinaMemSize);
  // Codes up to VAR_GREW count as success and are reported as 0.
  return code <= VAR_GREW ? 0 : code;
}
