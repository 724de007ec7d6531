#include "firmware/expr/mathio/prepare/mathio_prepare.h"

int expr_prepare_buffer(uint8_t* buffer, bool stop_at_first_end, uint32_t flags) {
  (void)buffer, (void)stop_at_first_end, (void)flags;
  return 0;
}
