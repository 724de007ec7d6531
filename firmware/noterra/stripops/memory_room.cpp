// The room test of the strip operations.
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/storage/vars/vars.h"

int notr_main_memory_has_room(uint32_t n) {
  uint32_t total = 0, used = 0, free_bytes = 0;
  return var_memory_usage(&total, &used, &free_bytes) == VAR_OK && free_bytes >= n ? 1 : 0;
}
