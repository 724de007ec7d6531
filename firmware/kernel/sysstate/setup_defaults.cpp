/*
 * Derives the default of a SETUP byte from its index and writes all 200 defaults on a reset.
 */
#include "firmware/kernel/sysstate/setup_defaults.h"

#include "firmware/kernel/kern_storage_services.h"
#include "firmware/kernel/setup_record.h"
#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"

uint8_t setup_default_byte(int16_t index) {
  if (index < 0 || index >= 200) return 0;
  if (index >= 12 && index <= 15) return 255;
  if (index >= 35 && index <= 39) return 1;
  if (index >= 50 && index <= 58) return 255;
  switch (index) {
    case 19: case 26: case 46: case 48: case 49: case 82: case 84: case 90: case 91: case 93:
      return 1;
    case 21: case 88:
      return 2;
    case 28: case 29: case 34:
      return 3;
    case 92:
      // The region is read at the call, so a later region change reaches the record at the next
      // reset.
      return host_region.load() == 2 ? 1 : 0;
    case 198:
      return 10;
    default:
      return 0;
  }
}

// Also the first step of restoring a short, 100-byte SETUP block.
void setup_reset() {
  for (int16_t i = 0; i < 200; ++i) g_setup_record[i] = setup_default_byte(i);
  kstore_background_forget();
}
