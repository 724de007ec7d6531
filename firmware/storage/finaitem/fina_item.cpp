/*
 * Reads the stored Finance item whole or one real at a time, with the same size and marker check
 * behind both.
 */
#include "firmware/storage/finaitem/fina_item.h"

#include <cstring>

#include "firmware/storage/vars/vars.h"

bool fina_mem_read_current(uint8_t bytes[kFinaMemSize]) {
  uint32_t size = 0;
  if (var_find_named(kFinaFolder, kFinaItem, &size) != VAR_OK || size != kFinaMemSize) return false;
  if (var_read_current(1, kFinaMemSize, bytes) != VAR_OK) return false;
  return (bytes[kFinaOffMarker] | bytes[kFinaOffMarker + 1] << 8) == kFinaMarker;
}

bool fina_mem_read_real(int slot, uint8_t real[12]) {
  uint8_t bytes[kFinaMemSize];
  if (slot < 0 || slot >= kFinaRealCount || !fina_mem_read_current(bytes)) return false;
  // Slot 18 covers bytes 216 to 227, the last before the dates.
  std::memcpy(real, bytes + 12 * slot, 12);
  return true;
}
